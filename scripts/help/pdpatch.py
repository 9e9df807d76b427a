"""Write Pd patches from Python, with the box sizes Pd 0.53 draws.

    from pdpatch import Canvas, write
    c = Canvas(width=700, height=600, font=12)
    m = c.msg(20, 20, "mass fixed 0 1 0")
    k = c.obj(20, c.below(m), "kova 10 20")
    c.connect(m, 0, k, 0)
    write("help/x-help.pd", c)

Texts are written as they are typed into a box in Pd: "," ";" and "$1" are
escaped for the file here ("; pd dsp 1" is a message to the receiver pd).
A trailing width, as Pd's ", f N", is the `width` argument, in characters.

Every Box knows its rectangle on screen (.x .y .w .h, pixels) from the
metrics below; `read()` and `rectangles()` give the same rectangles for a
patch file, so generator and checker agree on what overlaps.
"""

import re

import classes

# Box metrics of Pd 0.53.1's GUI (Tk, DejaVu Sans Mono), per canvas font
# size: (character width, line height). Calibrated on renders: a small
# external printed gobj_getrect() of every box of patches open in the GUI
# under Xvfb (checked against the screenshots); 420 boxes of random text
# (commas, semicolons, $1, long words, widths) at fonts 8, 10, 12, 16 and
# 24 all matched the sizes computed here to the pixel. For instance:
#   font 12: "abcde" is 39 px wide (5*7+4), one line 20 px high, two lines
#            35 (15 per line + 5); a comment line is 15 px + 2.
#   font 10: "abcde" 34 px (5*6+4), one line 18, two lines 31 (13 + 5).
# Object and message boxes are at least 3 characters wide, comments not.
# A message box draws its flag a quarter of its height past its right edge.
# Number and symbol boxes: width*char+2 wide, one line + 4 high.
# Text wraps at 60 characters unless a width is given (then at that width,
# and the box is exactly that wide), at the last space that fits.
FONT_METRICS = {8: (5, 10), 10: (6, 13), 12: (7, 15), 16: (10, 19),
                24: (14, 29), 36: (22, 44)}
TEXT_MARGIN_X = 4
BOX_MARGIN_Y = 5
COMMENT_MARGIN_Y = 3  # 2 below the lines, plus Pd draws comments 1 px low
ATOM_MARGIN_X = 2
ATOM_MARGIN_Y = 4
MIN_BOX_CHARS = 3
WRAP_CHARS = 60

_FLOAT = re.compile(r"^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$")


def metrics(font):
    """(character width, line height) at a canvas font size; Pd takes the
    nearest size it has at or below the one asked for."""
    sizes = [s for s in sorted(FONT_METRICS) if s <= font] or [8]
    return FONT_METRICS[sizes[-1]]


# ---------------------------------------------------------------- text ---

def escape(text):
    """Typed box text -> the tokens Pd saves ("," ";" "$" escaped)."""
    out = []
    for word in text.split():
        if word.startswith("\\") and len(word) > 1:  # already escaped
            out.append(word)
            continue
        for part in re.split(r"([,;])", word):
            if part == ",":
                out.append("\\,")
            elif part == ";":
                out.append("\\;")
            elif part:
                out.append(part.replace("$", "\\$"))
    return out


def display_text(tokens):
    """Saved tokens -> the text Pd shows in the box (as binbuf_gettext)."""
    buf = ""
    for tok in tokens:
        if tok in ("\\,", "\\;"):
            if buf.endswith(" "):
                buf = buf[:-1]
            buf += tok[1] + ("\n" if tok == "\\;" else " ")
            continue
        shown = tok.replace("\\", "")
        if _FLOAT.match(shown):
            shown = "%g" % float(shown)
        buf += shown + " "
    return buf[:-1] if buf.endswith(" ") else buf


def wrap(text, limit):
    """Lines of `text` as Pd's rtext breaks them at `limit` characters."""
    lines, rest = [], text
    while rest:
        nl = rest.find("\n", 0, limit)
        if nl >= 0:
            lines.append(rest[:nl])
            rest = rest[nl + 1:]
            continue
        if len(rest) <= limit:
            lines.append(rest)
            break
        sp = rest.rfind(" ", 0, limit + 1)
        if sp < 0:
            lines.append(rest[:limit])
            rest = rest[limit:]
        else:
            lines.append(rest[:sp])
            rest = rest[sp + 1:]
    return lines or [""]


def text_size(kind, tokens, width, font):
    """(w, h) in pixels of an obj, msg or text box, flag included."""
    cw, lh = metrics(font)
    lines = wrap(display_text(tokens), width or WRAP_CHARS)
    cols = width or max(len(line) for line in lines)
    if kind != "text":
        cols = max(cols, MIN_BOX_CHARS)
    w = cols * cw + TEXT_MARGIN_X
    if kind == "text":
        return w, len(lines) * lh + COMMENT_MARGIN_Y
    h = len(lines) * lh + BOX_MARGIN_Y
    if kind == "msg":
        w += h // 4
    return w, h


def graph_rect(x, y, w, h, names, font):
    """(x, y, w, h) of a graph of arrays placed at (x, y), w by h: Pd draws
    each array's name on a line of its own above the graph."""
    cw, lh = metrics(font)
    top = y - lh * len(names)
    return x, top, max([w] + [len(n) * cw for n in names]), y + h - top


def atom_size(width, font):
    cw, lh = metrics(font)
    return max(width, 1) * cw + ATOM_MARGIN_X, lh + ATOM_MARGIN_Y


# ----------------------------------------------------------- generator ---

class Box:
    """One box on a canvas: its index for connections and its rectangle."""

    def __init__(self, canvas, index, x, y, w, h):
        self.canvas, self.index = canvas, index
        self.x, self.y, self.w, self.h = x, y, w, h


def _fmt(v):
    return str(int(v)) if float(v).is_integer() else "%g" % v


class Canvas:
    """A Pd canvas: the main patch or a subpatch ([pd name])."""

    def __init__(self, width=700, height=600, font=12, x=0, y=50,
                 name=None, parent=None):
        self.width, self.height, self.font = width, height, font
        self.wx, self.wy, self.name, self.parent = x, y, name, parent
        self.lines = []      # the canvas's records, each a list of strings
        self.count = 0       # boxes so far (the index of the next one)
        self.boxes = []
        self.connections = []
        self.box = None      # the [pd name] box on the parent
        self.coords = None   # graph on parent: the "#X coords" words

    # --- boxes
    def _add(self, lines, x, y, w, h):
        self.lines.extend(lines)
        b = Box(self, self.count, x, y, w, h)
        self.count += 1
        self.boxes.append(b)
        return b

    def _text_box(self, kind, x, y, text, width):
        tokens = escape(text)
        w, h = text_size(kind, tokens, width, self.font)
        body = " ".join(tokens) + (", f %d" % width if width else "")
        return self._add(["#X %s %d %d %s;" % (kind, x, y, body)], x, y, w, h)

    def obj(self, x, y, text, width=None):
        """Object box [text]."""
        return self._text_box("obj", x, y, text, width)

    def msg(self, x, y, text, width=None):
        """Message box; clicking it sends `text`."""
        return self._text_box("msg", x, y, text, width)

    def text(self, x, y, text, width=None):
        """Comment, wrapped at `width` characters (60 when None)."""
        return self._text_box("text", x, y, text, width)

    def floatatom(self, x, y, width=5, lo=0, hi=0, receive="-", send="-"):
        w, h = atom_size(width, self.font)
        return self._add(["#X floatatom %d %d %d %s %s 0 - %s %s 0;"
                          % (x, y, width, _fmt(lo), _fmt(hi), receive, send)],
                         x, y, w, h)

    def symbolatom(self, x, y, width=10, receive="-", send="-"):
        w, h = atom_size(width, self.font)
        return self._add(["#X symbolatom %d %d %d 0 0 0 - %s %s 0;"
                          % (x, y, width, receive, send)], x, y, w, h)

    def toggle(self, x, y, size=15, send="empty", receive="empty"):
        return self._add(["#X obj %d %d tgl %d 0 %s %s empty 17 7 0 10 "
                          "#fcfcfc #000000 #000000 0 1;"
                          % (x, y, size, send, receive)], x, y, size, size)

    def bang(self, x, y, size=15, send="empty", receive="empty"):
        return self._add(["#X obj %d %d bng %d 250 50 0 %s %s empty 17 7 0 10 "
                          "#fcfcfc #000000 #000000;"
                          % (x, y, size, send, receive)], x, y, size, size)

    def cnv(self, x, y, w, h, color="#e0e0e0", label="empty", label_y=12, font=12):
        """A coloured rectangle behind other boxes (a rule when h is 1-5),
        its label at (8, label_y) from its corner: not counted as
        overlapping anything. A label is one word (Pd saves no spaces in
        it): put longer titles in a comment on top."""
        if len(label.split()) != 1:
            raise ValueError("cnv label must be one word: %r" % label)
        return self._add(["#X obj %d %d cnv 1 %d %d empty empty %s 8 %d 0 %d "
                          "%s #000000 0;" % (x, y, w, h, label, label_y, font, color)],
                         x, y, w, h)

    def array(self, name, size, x, y, w=200, h=140, ymin=-1, ymax=1,
              style="polygon"):
        """A graph holding one array `name` of `size` floats, not saved
        with the patch. Its Box covers the name Pd draws above the graph.
        ymin is drawn at the bottom, ymax at the top. The plot style sits in
        bits 1-2 of the array's flags, where Pd 0.53 draws 0 as a polygon
        and 1 as points (checked on renders)."""
        flags = {"polygon": 0, "points": 2, "bezier": 4}[style]
        lx, ly, lw, lh = graph_rect(x, y, w, h, [name], self.font)
        return self._add([
            "#N canvas 0 50 450 250 (subpatch) 0;",
            "#X array %s %d float %d;" % (name, size, flags),
            "#X coords 0 %s %d %s %d %d 1 0 0;" % (_fmt(ymax), size, _fmt(ymin), w, h),
            "#X restore %d %d graph;" % (x, y)], lx, ly, lw, lh)

    def subpatch(self, x, y, name, width=600, height=500):
        """[pd name] at (x, y); returns the inner Canvas (its .box is the
        box on this canvas, to connect to its inlets and outlets)."""
        sub = Canvas(width, height, self.font, x=60 + (20 * len(self.boxes)) % 200,
                     y=80, name=name, parent=self)
        w, h = text_size("obj", escape("pd " + name), None, self.font)
        sub.box = self._add([sub], x, y, w, h)
        return sub

    def scalar(self, template, values):
        """A scalar of the data structure `template`, its fields `values`
        in the template's order (a gobj: it takes an index, has no box)."""
        return self._add(["#X scalar %s %s \\;;" % (template, " ".join(_fmt(v) for v in values))],
                         0, 0, 0, 0)

    def graph_on_parent(self, x1, y1, x2, y2, w, h, hide_name=True):
        """Show this subpatch on its parent as a w x h rectangle mapping
        x1..x2 (left to right) and y1..y2 (top to bottom): scalars drawn
        inside it use these units."""
        self.coords = "#X coords %s %s %s %s %d %d %d 0 0;" % (
            _fmt(x1), _fmt(y1), _fmt(x2), _fmt(y2), w, h, 3 if hide_name else 1)
        self.box.w, self.box.h = w, h

    def connect(self, src, outlet, dst, inlet):
        src = src.box if isinstance(src, Canvas) else src
        dst = dst.box if isinstance(dst, Canvas) else dst
        if src.canvas is not self or dst.canvas is not self:
            raise ValueError("connect: both boxes must be on this canvas")
        self.connections.append((src.index, outlet, dst.index, inlet))

    def chain(self, *boxes):
        """Connect each box's outlet 0 to the next one's inlet 0."""
        for a, b in zip(boxes, boxes[1:]):
            self.connect(a, 0, b, 0)

    # --- layout
    def below(self, box, gap=8):
        """y just under `box`."""
        box = box.box if isinstance(box, Canvas) else box
        return box.y + box.h + gap

    def right_of(self, box, gap=10):
        """x just right of `box` (a message box's flag included)."""
        box = box.box if isinstance(box, Canvas) else box
        return box.x + box.w + gap

    # --- output
    def _records(self):
        if self.parent is None:
            out = ["#N canvas %d %d %d %d %d;" % (self.wx, self.wy, self.width,
                                                  self.height, self.font)]
        else:
            out = ["#N canvas %d %d %d %d %s 0;" % (self.wx, self.wy, self.width,
                                                    self.height, self.name)]
        for line in self.lines:
            if isinstance(line, Canvas):
                out.extend(line._records())
                out.append("#X restore %d %d pd %s;" % (line.box.x, line.box.y,
                                                        " ".join(escape(line.name))))
            else:
                out.append(line)
        out.extend("#X connect %d %d %d %d;" % c for c in self.connections)
        if self.coords:
            out.append(self.coords)
        return out

    def render(self):
        """The patch as Pd's file text."""
        return "\n".join(self._records()) + "\n"


def write(path, canvas):
    with open(path, "w") as f:
        f.write(canvas.render())


# -------------------------------------------------------------- reader ---

def _records(text):
    """Records of a patch file: lists of tokens (escapes kept)."""
    recs, cur, tok, i = [], [], "", 0
    while i < len(text):
        ch = text[i]
        if ch == "\\" and i + 1 < len(text):
            tok += text[i:i + 2]
            i += 2
            continue
        if ch in " \t\n\r":
            if tok:
                cur.append(tok)
            tok = ""
        elif ch in ",;":
            if tok:
                cur.append(tok)
            tok = ""
            if ch == ";":
                recs.append(cur)
                cur = []
            else:
                cur.append(",")
        else:
            tok += ch
        i += 1
    return recs


class PatchBox:
    """A box read back from a patch file."""

    def __init__(self, kind, index, x, y, w, h, tokens, line, width=None):
        self.kind, self.index = kind, index
        self.x, self.y, self.w, self.h = x, y, w, h
        self.tokens, self.line, self.width = tokens, line, width
        self.inside = None  # the canvas of a [pd name] box or a graph

    @property
    def text(self):
        return display_text(self.tokens)

    def rects(self, font):
        """The rectangles the box covers: its whole rectangle, or for a
        comment one per line of text, as wide as that line."""
        if self.kind != "text":
            return [(self.x, self.y, self.w, self.h)]
        cw, lh = metrics(font)
        lines = wrap(self.text, self.width or WRAP_CHARS)
        out = []
        for i, line in enumerate(lines):
            h = lh + (COMMENT_MARGIN_Y if i == len(lines) - 1 else 0)
            out.append((self.x, self.y + i * lh, len(line) * cw + TEXT_MARGIN_X, h))
        return out


class PatchCanvas:
    def __init__(self, name, font, parent, width=0, height=0):
        self.name, self.font, self.parent = name, font, parent
        self.width, self.height = width, height  # of its window, as saved
        self.boxes, self.connections, self.subcanvases = [], [], []
        self.arrays = []  # names of the arrays a graph holds


def _split_width(tokens):
    if len(tokens) >= 3 and tokens[-3] == "," and tokens[-2] == "f":
        return tokens[:-3], int(tokens[-1])
    return tokens, None


def read(text):
    """A patch file's text -> its main PatchCanvas (subcanvases inside)."""
    root, stack, line = None, [], 0
    for rec in _records(text):
        line += 1
        if not rec:
            continue
        head = rec[0]
        if head == "#N" and rec[1] == "canvas":
            font = int(rec[6]) if not stack else stack[0].font
            name = " ".join(rec[6:-1]) if stack else None
            c = PatchCanvas(name, font, stack[-1] if stack else None,
                            int(float(rec[4])), int(float(rec[5])))
            if stack:
                stack[-1].subcanvases.append(c)
            else:
                root = c
            stack.append(c)
            continue
        if head != "#X":
            continue
        kind, cur = rec[1], stack[-1]
        if kind == "restore":
            sub = stack.pop()
            parent = stack[-1]
            x, y = int(float(rec[2])), int(float(rec[3]))
            if rec[4] == "graph" or getattr(sub, "gop", False):
                w, h = sub.graph_size
                if rec[4] == "graph":
                    x, y, w, h = graph_rect(x, y, w, h, sub.arrays, parent.font)
                parent.boxes.append(PatchBox("graph", len(parent.boxes), x, y, w, h,
                                             rec[4:], line))
            else:
                toks, width = _split_width(rec[4:])
                w, h = text_size("obj", toks, width, parent.font)
                parent.boxes.append(PatchBox("obj", len(parent.boxes), x, y, w, h,
                                             toks, line))
            sub.box = parent.boxes[-1]
            sub.box.inside = sub
        elif kind == "array":
            if not int(float(rec[5])) & 8:  # 8: the name is hidden
                cur.arrays.append(rec[2])
        elif kind == "coords":
            cur.graph_size = (int(float(rec[6])), int(float(rec[7])))
            cur.gop = len(rec) > 8 and int(float(rec[8])) != 0
        elif kind == "scalar":
            cur.boxes.append(PatchBox("scalar", len(cur.boxes), 0, 0, 0, 0, rec[2:], line))
        elif kind == "connect":
            cur.connections.append(tuple(int(v) for v in rec[2:6]))
        elif kind in ("obj", "msg", "text", "floatatom", "symbolatom", "listbox"):
            x, y = int(float(rec[2])), int(float(rec[3]))
            if kind in ("floatatom", "symbolatom", "listbox"):
                w, h = atom_size(int(rec[4]), cur.font)
                toks = rec[4:]  # width lo hi flag label receive send ...
                k = "atom"
            else:
                toks, width = _split_width(rec[4:])
                k = kind
                if kind == "obj" and toks and toks[0] in ("tgl", "bng"):
                    w = h = int(toks[1]) if len(toks) > 1 else 15
                    k = toks[0]
                elif kind == "obj" and toks and toks[0] in ("cnv", "my_canvas"):
                    w, h = (int(toks[2]), int(toks[3])) if len(toks) > 3 else (100, 60)
                    k = "cnv"
                else:
                    w, h = text_size(kind, toks, width, cur.font)
            cur.boxes.append(PatchBox(k, len(cur.boxes), x, y, w, h, toks, line, width))
    return root


def canvases(canvas):
    """The canvas and every canvas inside it, depth first."""
    yield canvas
    for sub in canvas.subcanvases:
        yield from canvases(sub)


def overlaps(canvas):
    """Pairs of boxes of this canvas that cover the same pixels, comments
    line by line (cnv rectangles, being backgrounds, and scalars are left
    out)."""
    boxes = [b for b in canvas.boxes if b.kind not in ("cnv", "scalar")]
    rects = [b.rects(canvas.font) for b in boxes]

    def meet(r, s):
        return r[0] < s[0] + s[2] and s[0] < r[0] + r[2] and r[1] < s[1] + s[3] and s[1] < r[1] + r[3]

    found = []
    for i, a in enumerate(boxes):
        for j in range(i + 1, len(boxes)):
            if any(meet(r, s) for r in rects[i] for s in rects[j]):
                found.append((a, boxes[j]))
    return found


# ------------------------------------------------------------- cords ---

# Inlets and outlets of the objects the patches connect, as a function of
# the creation arguments: (inlets, outlets). Pd computes them when it makes
# the object; here they come from this table (checked against Pd by
# check.py --only ports), for the cords' ends. The library's aliases (from
# classes.py) have the ports of their class.
def _n(args, default):
    return len(args) or default


def _channels(args, i):
    """kova~'s signal inlets or outlets: argument i, clamped to 1 .. 20."""
    try:
        v = int(float(args[i]))
    except (IndexError, ValueError):
        v = 0
    return min(max(v, 1), 20)


PORTS = {
    "s": lambda a: (1 if a else 2, 0), "r": lambda a: (0 if a else 1, 1),
    "t": lambda a: (1, _n(a, 2)), "route": lambda a: (2 if len(a) == 1 else 1, _n(a, 1) + 1),
    "sel": lambda a: (2 if len(a) == 1 else 1, _n(a, 1) + 1),
    "pack": lambda a: (_n(a, 2), 1), "unpack": lambda a: (1, _n(a, 2)),
    "metro": (2, 1), "loadbang": (0, 1), "f": (2, 1), "+": (2, 1), "-": (2, 1), "*": (2, 1),
    "/": (2, 1), "mod": (2, 1), "until": (2, 1), "spigot": (2, 1), "print": (1, 0),
    "tabread": (1, 1), "inlet": (0, 1), "outlet": (1, 0), "env~": (1, 1), "dac~": (2, 0),
    "*~": (2, 1), "osc~": (2, 1), "clip~": (3, 1), "tabwrite~": (1, 0), "bang": (1, 1),
    "snapshot~": (1, 1), "vu": (2, 2),
    "list": lambda a: {"split": (2, 3), "length": (1, 1), "trim": (1, 1)}.get((a or ["append"])[0], (2, 1)),
    "pointer": lambda a: (2, _n(a, 0) + 2), "set": lambda a: (max(len(a) - 1, 1) + 1, 0),
    "kova": (1, 1), "kova2d": (1, 1), "kova3d": (1, 1),
    "kova~": lambda a: (_channels(a, 0), _channels(a, 1)),
}
for _name in ("mass", "body2D", "body3D"):
    PORTS[_name] = (1, 3)
for _name in ("link", "spring2D", "spring3D"):
    PORTS[_name] = (2, 2)
for _name in ("spanMeter2D", "spanMeter3D"):
    PORTS[_name] = (2, 4)
for _name in ("actField2D", "actField3D", "actWall2D", "actBar2D", "actRing2D", "actSheet3D",
              "actRing3D", "actTube3D", "actBall3D", "probeTile2D", "probeBox3D"):
    PORTS[_name] = (1, 1)
for _name in ("probeWall2D", "probeBar2D", "probeRing2D", "probeSheet3D", "probeRing3D",
              "probeTube3D", "probeBall3D"):
    PORTS[_name] = (1, 3)
ALIASES = {a: c.name for c in classes.CLASSES for a in c.aliases}  # alias: its class
PORTS.update((alias, PORTS[name]) for alias, name in ALIASES.items())
PORTS.update(trigger=PORTS["t"], send=PORTS["s"], receive=PORTS["r"], select=PORTS["sel"],
             float=PORTS["f"])

IOWIDTH, IOMIDDLE = 7, 3  # an inlet's width; a cord meets it this far in


def ports(box, font=12):
    """(inlets, outlets) of a box, or None for an object not in PORTS."""
    if box.kind in ("msg",):
        return 1, 1
    if box.kind == "atom":  # width lo hi flag label receive send
        receive, send = (box.tokens + ["-"] * 7)[5:7]
        return int(receive == "-"), int(send == "-")
    if box.kind in ("tgl", "bng"):
        send, receive = (box.tokens + ["empty"] * 7)[(3, 5)[box.kind == "bng"]:][:2]
        return int(receive == "empty"), int(send == "empty")
    if box.kind == "obj" and box.inside is not None:  # [pd name]
        kinds = [b.tokens[0] for b in box.inside.boxes if b.kind == "obj" and b.tokens]
        return (sum(k in ("inlet", "inlet~") for k in kinds),
                sum(k in ("outlet", "outlet~") for k in kinds))
    if box.kind != "obj" or not box.tokens:
        return 0, 0
    rule = PORTS.get(box.tokens[0].replace("\\", ""))
    if rule is None:
        return None
    return rule(box.tokens[1:]) if callable(rule) else rule


def cord(src, outlet, dst, inlet, nout, nin):
    """(x1, y1, x2, y2) of the straight cord Pd draws from an outlet of
    `src` to an inlet of `dst` (its ports spread over the box's width, a
    message box's flag left out)."""
    def port_x(box, k, n):
        w = box.w - (box.h // 4 if box.kind == "msg" else 0)
        return box.x + (w - IOWIDTH) * k // max(n - 1, 1) + IOMIDDLE
    return port_x(src, outlet, nout), src.y + src.h, port_x(dst, inlet, nin), dst.y


def _segment_meets(seg, rect, inset=1):
    """Does the segment pass through the rectangle (shrunk by `inset` on
    every side, so that a cord grazing an edge does not count)?"""
    x1, y1, x2, y2 = seg
    rx, ry, rw, rh = rect
    lo_x, hi_x, lo_y, hi_y = rx + inset, rx + rw - inset, ry + inset, ry + rh - inset
    if lo_x >= hi_x or lo_y >= hi_y:
        return False
    t0, t1 = 0.0, 1.0  # Liang-Barsky clipping
    for p, q in ((-(x2 - x1), x1 - lo_x), (x2 - x1, hi_x - x1),
                 (-(y2 - y1), y1 - lo_y), (y2 - y1, hi_y - y1)):
        if p == 0:
            if q < 0:
                return False
            continue
        t = q / p
        if p < 0:
            t0 = max(t0, t)
        else:
            t1 = min(t1, t)
        if t0 >= t1:
            return False
    return True


def crossings(canvas):
    """(connection, box crossed) for every cord of the canvas whose line
    passes through a box or comment other than its two ends (cnv
    backgrounds and scalars left out); (connection, box, None) for a cord
    whose end has unknown ports, and (connection, box, "outlet" or
    "inlet") for one from or to a port the box does not have."""
    found = []
    boxes = [b for b in canvas.boxes if b.kind not in ("cnv", "scalar")]
    for conn in canvas.connections:
        a, outlet, b, inlet = conn
        src, dst = canvas.boxes[a], canvas.boxes[b]
        ps, pd = ports(src), ports(dst)
        if ps is None or pd is None:
            found.append((conn, src if ps is None else dst, None))
            continue
        if outlet >= ps[1] or inlet >= pd[0]:
            found.append((conn, src if outlet >= ps[1] else dst,
                          "outlet" if outlet >= ps[1] else "inlet"))
            continue
        seg = cord(src, outlet, dst, inlet, ps[1], pd[0])
        for box in boxes:
            if box is src or box is dst:
                continue
            if any(_segment_meets(seg, r) for r in box.rects(canvas.font)):
                found.append((conn, box, seg))
    return found


def outside(canvas):
    """Boxes of the canvas that reach past its window's saved size."""
    return [b for b in canvas.boxes if b.kind != "scalar"
            and (b.x + b.w > canvas.width or b.y + b.h > canvas.height)]
