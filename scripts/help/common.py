"""The frame every kova help patch shares, laid out as Pd's own reference
help patches (doc/5.reference): the object and its one-line purpose at the
top with a [pd reference] subpatch at the right, a rule, the example the
content writer draws, a rule, a "see also" row of object boxes and the
library version at the bottom.

    from common import HelpPatch
    h = HelpPatch("mass", "a point mass of a wired model")
    c = h.canvas                     # draw the example from y = h.top down
    ...
    h.reference(inlets=[("1st", [("bang", "output the position")])],
                outlets=[("1st", [("list", "position and force")])],
                arguments=[("symbol", "Id (default none)")],
                aliases=["masse"])
    return h.finish(see_also=["link", "kova"])

table() lays out the same two columns (word, what it does) anywhere, e.g.
in a family-of-messages subpatch; header() draws a section bar.
"""

from pdpatch import Canvas, metrics

VERSION = "@KOVA_TAG@"
MARGIN = 6
RULE = "#000000"
BAR = "#202020"
SUBBAR = "#7c7c7c"
LABEL_CHAR = 8  # width of a character of a bar's label (font 13)


def header(canvas, y, label, width=None, thick=5):
    """A section bar labelled `label` (e.g. "INLETS:"); returns the y where
    the section's content starts."""
    width = width or canvas.width - 2 * MARGIN - 20
    canvas.cnv(MARGIN + 2, y, width, thick, color=BAR if thick > 1 else SUBBAR,
               label=label, label_y=18 if thick > 2 else 12, font=13)
    return y + (30 if thick > 2 else 8)


def table(canvas, x, y, rows, key_chars=None, width_chars=None, gap=6):
    """Rows of (word, description) as two columns of comments; the word
    column is as wide as its longest word (at most `key_chars`, then the
    description starts on the next line). Returns the y under the table."""
    cw, _ = metrics(canvas.font)
    width_chars = width_chars or (canvas.width - x - 30) // cw
    longest = max((len(k) for k, _ in rows), default=0)
    key_chars = min(key_chars or 28, longest)
    desc_x = x + (key_chars + 2) * cw + 8
    desc_chars = max(20, width_chars - key_chars - 2)
    for key, desc in rows:
        k = canvas.text(x, y, key)
        dy = y if len(key) <= key_chars else canvas.below(k, 0)
        d = canvas.text(desc_x, dy, "- " + desc, width=None if len(desc) + 2 <= desc_chars
                        else desc_chars)
        y = max(canvas.below(k, gap), canvas.below(d, gap))
    return y


class HelpPatch:
    """A help patch for class `name` under construction; `canvas` is the
    main canvas, `top` the first free y under the title rule."""

    def __init__(self, name, purpose, width=700, height=600, font=12, title=None):
        self.name = name
        c = self.canvas = Canvas(width, height, font)
        cw, _ = metrics(font)
        t = c.obj(25, 12, title or name)
        click_chars = len("<= click")
        ref_w = (len("pd reference") + 1) * cw + 4
        ref_x = width - MARGIN - 20 - ref_w - (click_chars + 1) * cw - 8
        self.ref = c.subpatch(ref_x, 10, "reference", width=600, height=400)
        c.text(c.right_of(self.ref.box, 6), 10, "<= click")
        px = c.right_of(t, 8)
        text = "- " + purpose
        room = (ref_x - px - 10) // cw
        p = c.text(px, 12, text, width=None if len(text) <= room else room)
        rule = max(42, c.below(p, 6))
        c.cnv(MARGIN, rule, width - 2 * MARGIN - 10, 1, color=RULE)
        self.top = rule + 16

    def reference(self, inlets=(), outlets=(), arguments=(), aliases=(), notes=None):
        """Fill [pd reference]: inlets and outlets as [(label, [(message,
        what it does), ...]), ...], arguments as [(type, what, with its
        default), ...] (numbered in order), aliases as names; `notes` is
        a last comment."""
        r = self.ref
        cw, _ = metrics(r.font)
        t = r.obj(22, 12, self.name)
        r.text(r.right_of(t, 8), 12, "- reference")
        # the rows start right of the longest port label ("2nd...:") drawn
        # on a thin bar at their first line
        labels = [label for _, ports in (("", inlets), ("", outlets)) if len(ports) > 1
                  for label, _ in ports]
        key_x = max([70] + [MARGIN + 10 + (len(l) + 1) * LABEL_CHAR + 14 for l in labels])
        y = 50
        for title, ports in (("INLETS:", inlets), ("OUTLETS:", outlets)):
            if not ports:
                continue
            y = header(r, y, title if len(ports) > 1 else title[:-2] + ":")
            for label, rows in ports:
                if len(ports) > 1:
                    y = header(r, y, label + ":", thick=1)
                y = table(r, key_x, y, rows) + 4
        if arguments:
            y = header(r, y, "ARGUMENTS:" if len(arguments) > 1 else "ARGUMENT:")
            y = table(r, 70, y, [("%d) %s" % (i + 1, kind), what)
                                 for i, (kind, what) in enumerate(arguments)]) + 4
        if aliases:
            y = header(r, y, "ALIASES:" if len(aliases) > 1 else "ALIAS:")
            x = 70
            for a in aliases:
                b = r.obj(x, y, a)
                x = r.right_of(b, 12)
            y = r.below(b, 14)
        if notes:
            n = r.text(22, y, notes, width=(r.width - 60) // cw)
            y = r.below(n, 12)
        r.cnv(MARGIN + 2, y, r.width - 2 * MARGIN - 20, 5, color=BAR)
        r.height = y + 30

    def finish(self, see_also=()):
        """Close the patch: bottom rule under the lowest box, "see also"
        row, version; returns the main canvas."""
        c = self.canvas
        cw, _ = metrics(c.font)
        bottom = max(b.y + b.h for b in c.boxes) + 16
        c.cnv(MARGIN, bottom, c.width - 2 * MARGIN - 10, 1, color=RULE)
        y = bottom + 10
        s = c.text(20, y, "see also:")
        x = c.right_of(s, 6)
        for name in see_also:
            b = c.obj(x, y, name)
            x = c.right_of(b, 8)
        version = "kova " + VERSION
        vx = c.width - MARGIN - 20 - len(version) * cw - 4
        v = c.text(max(vx, x + 20), y, version)
        c.width = max(c.width, c.right_of(v, 20))
        c.height = c.below(v, 30)
        return c
