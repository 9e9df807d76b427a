"""Help content of the three message engines: kova, kova2d and kova3d.

Each engine's help is a live model on the main canvas (a string of masses
stepped by a [metro], its positions drawn into arrays) and one subpatch per
family of messages. Every family lists all of its selectors as a table of
comments (selectors, argument forms, what they do) and has message boxes for
the main forms; the boxes reach the one engine of the patch through
[s $0-engine], so they act on the model that the main canvas shows.

The descriptions are data (Family, Section, Row); draw_family() lays them out.
"""

from common import HelpPatch
from creation import arguments, form
from pdpatch import Canvas

SEND = "s $0-engine"      # every family subpatch talks to the engine through this
TICK = "$0-tick"          # the main loop bangs this after each step

# Columns of a selector table: x position and width in characters.
COLUMNS = ((20, 28), (230, 30), (455, 44))
WIDE = ((20, 44), (340, 15), (455, 44))  # for families of many selectors with short arguments
SHEET_WIDTH = 790
STRING = 16               # masses in the example string
FAMILY_PITCH = 28         # vertical step between the lines of family subpatches
FAMILY_TEXT_X = 260       # where a family's summary starts, right of its pages
WINDOW_HEIGHT = 980       # a family page fits a window this high ...
PAGE_MARGIN = 6           # ... with this much under its lowest box
PAGE_TOP = 46             # where the sections of a continued page start


class Row:
    """One line of a selector table: the selectors (all of them named), their
    argument forms, and what they do."""

    def __init__(self, selectors, args, what):
        self.selectors, self.args, self.what = selectors, args, what


class Section:
    """A group of related selectors: boxes to click, then their table."""

    def __init__(self, heading, clicks=(), rows=(), note=None, drag=None, columns=COLUMNS,
                 header=("selectors", "arguments", "what they do")):
        self.heading, self.clicks, self.rows, self.note = heading, list(clicks), list(rows), note
        self.columns, self.header = columns, header
        self.drag = drag  # a message with $1 .. $n, fed by n number boxes


class Array:
    """A named array shown in a family subpatch (source or target of the boxes)."""

    def __init__(self, name, size, caption, values=None, top=1, bottom=-1, live=None,
                 style="polygon"):
        self.name, self.size, self.caption, self.values = name, size, caption, values
        self.top, self.bottom = top, bottom
        self.style = style  # "points" for words that interleave coordinates
        self.live = live  # a message sent to the engine at every step of the model


class Family:
    def __init__(self, name, summary, intro, sections, arrays=(), columns=None, field=None):
        self.name, self.summary, self.intro = name, summary, intro
        self.sections, self.arrays = list(sections), list(arrays)
        self.field = field  # a message sent after every step while a toggle is on
        for s in self.sections if columns else ():
            s.columns = columns


def selectors_of(families):
    """Every selector word a list of families names in its tables."""
    out = set()
    for f in families:
        for s in f.sections:
            for r in s.rows:
                out.update(r.selectors.split())
    return out


# ---------------------------------------------------------------------------
# Layout


def _width(c, text):
    """How wide a message box with this text is on canvas c."""
    return Canvas(font=c.font).msg(0, 0, text).w


def _click_rows(c, y, clicks, left=20, right=SHEET_WIDTH - 20):
    """Message boxes side by side, wrapped into rows; each row fans into its
    own [s ...] below it. A click is a message text, or (text, send) for a
    box that talks to another receiver than the engine; such a box starts a
    row of its own. Returns the y under the last row."""
    row, x, send = [], left, SEND
    for click in clicks:
        text, to = (click, SEND) if isinstance(click, str) else click
        if row and (to != send or x + _width(c, text) > right):
            y = _flush(c, row, send, left)
            x = left
        send = to
        row.append(c.msg(x, y, text))
        x = c.right_of(row[-1], gap=12)
    if row:
        y = _flush(c, row, send, left)
    return y


def _flush(c, row, send, left):
    bottom = max(c.below(m, gap=0) for m in row)
    s = c.obj(left, bottom + 26, send)
    for m in row:
        c.connect(m, 0, s, 0)
    del row[:]
    return c.below(s, gap=12)


def _drag(c, y, message):
    """Number boxes feeding a message with $1 .. $n (every box is hot)."""
    n = message.count("$")
    labels = [c.text(20 + 70 * k, y, "xyz"[k]) for k in range(n)]
    y = c.below(labels[0], gap=2)
    atoms = [c.floatatom(20 + 70 * k, y, width=8) for k in range(n)]
    y = c.below(atoms[0], gap=10)
    if n > 1:
        pack = c.obj(20, y + 10 * (n - 1) + 20, "pack" + " f" * n)
        for k, atom in enumerate(atoms[1:], 1):
            t = c.obj(atom.x, y, "t b f")
            c.connect(atom, 0, t, 0)
            c.connect(t, 1, pack, k)
            c.connect(t, 0, pack, 0)
        c.connect(atoms[0], 0, pack, 0)
        y = c.below(pack, gap=10)
        src = pack
    else:
        src = atoms[0]
    m = c.msg(20, y, message)
    c.connect(src, 0, m, 0)
    s = c.obj(20, c.below(m, gap=10), SEND)
    c.connect(m, 0, s, 0)
    return c.below(s, gap=12)


def _field(c, y, field):
    """A toggle that lets a message reach the engine after every step;
    field is (message, what it does)."""
    message, what = field
    t = c.text(20, y, "-- a lasting field --", width=60)
    t = c.text(20, c.below(t, gap=8), "Turn the model on, then this toggle: the box below is sent after "
               "every step.", width=90)
    y = c.below(t, gap=10)
    r = c.obj(20, y, "r " + TICK)
    tgl = c.toggle(c.right_of(r, gap=40), y)
    c.text(c.right_of(tgl, gap=6), y, "on - off")
    sp = c.obj(20, c.below(r, gap=16), "spigot")
    m = c.msg(20, c.below(sp, gap=12), message)
    c.text(c.right_of(m, gap=14), m.y, what, width=50)
    s = c.obj(20, c.below(m, gap=12), SEND)
    c.connect(tgl, 0, sp, 1)
    c.connect(r, 0, sp, 0)
    c.connect(sp, 0, m, 0)
    c.connect(m, 0, s, 0)
    return c.below(s, gap=20)


def _table(c, y, rows, columns):
    for r in rows:
        cells = (r.selectors, r.args or "no arguments", r.what)
        boxes = [c.text(x, y, t, width=w) for (x, w), t in zip(columns, cells)]
        y = max(c.below(b, gap=4) for b in boxes)
    return y


def _section(c, y, s):
    """One section on a family page from y down: heading, boxes, table.
    Returns the y under it."""
    t = c.text(20, y, "-- %s --" % s.heading, width=100)
    y = c.below(t, gap=8)
    if s.clicks:
        y = _click_rows(c, y, s.clicks)
    if s.note:
        t = c.text(20, y, s.note, width=108)
        y = c.below(t, gap=8)
    if s.drag:
        y = _drag(c, y, s.drag)
    if s.rows:
        h = [c.text(x, y, t, width=w) for (x, w), t in zip(s.columns, s.header)]
        y = max(c.below(b, gap=4) for b in h)
        y = _table(c, y, s.rows, s.columns)
    return y + 14


def _height(font, draw):
    """How far down draw(canvas, y) reaches from y = 0, on a scratch canvas."""
    return draw(Canvas(font=font), 0)


def _fitting(font, s, room):
    """`s` cut in two where its first part fills at most `room` pixels:
    (the part that fits, the rest continued, or None). The first part
    keeps at least one row."""
    for k in range(len(s.rows), 0, -1):
        head = Section(s.heading, s.clicks, s.rows[:k], s.note, s.drag, s.columns, s.header)
        if k == 1 or _height(font, lambda c, y: _section(c, y, head)) <= room:
            break
    if k == len(s.rows):
        return head, None
    return head, Section(s.heading + " (continued)", rows=s.rows[k:], columns=s.columns,
                         header=s.header)


def _pages(font, family, first_top, first_top_bare):
    """The sections of a family cut into pages that fit a window: a list of
    lists of sections (a section too long for what is left of a page goes
    on the next one, a section taller than a page is cut between rows).
    The first page's sections start at first_top, under its arrays and
    field, which end at first_top_bare when there are none."""
    bottom = WINDOW_HEIGHT - PAGE_MARGIN
    pages, page, y = [], [], first_top
    todo = list(family.sections)
    while todo:
        s = todo.pop(0)
        h = _height(font, lambda c, y0: _section(c, y0, s))
        if y + h > bottom and page:
            pages.append(page)
            page, y = [], PAGE_TOP
        if y + h > bottom:
            head, rest = _fitting(font, s, bottom - y)
            if (rest is None or len(rest.rows) < 2) and y > first_top_bare and h <= bottom - PAGE_TOP:
                # rather than a row alone on the next page, the whole
                # section there, under no other
                pages.append(page)
                page, y = [s], PAGE_TOP + h
                continue
            s = head
            if rest:
                todo.insert(0, rest)
            h = _height(font, lambda c, y0: _section(c, y0, s))
        page.append(s)
        y += h
    return pages + [page]


def draw_family(parent, x, y, engine, family):
    """The subpatches of a family in an engine's help: [pd <family.name>]
    with the arrays its boxes use, then the sections with their boxes and
    tables; the sections that do not fit its window go on [pd
    <family.name>-2] and so on, beside it on the parent's line at y, which
    ends with the family's summary. Returns the y of the next line."""
    page_names = []

    def page(name):
        px = parent.right_of(parent.boxes[-1], 8) if page_names else x
        c = parent.subpatch(px, y, name, width=SHEET_WIDTH + 20, height=WINDOW_HEIGHT)
        page_names.append(name)
        return c

    c = page(family.name)
    t = c.text(20, 12, "%s: %s" % (engine, family.summary), width=100)
    y0 = c.below(t, gap=6)
    t = c.text(20, y0, family.intro, width=108)
    y0 = bare = c.below(t, gap=14)
    if family.arrays:
        y0 = _arrays(c, y0, family.arrays)
    if family.field:
        y0 = _field(c, y0, family.field)
    for k, sections in enumerate(_pages(c.font, family, y0, bare)):
        if k:
            c = page("%s-%d" % (family.name, k + 1))
            t = c.text(20, 12, "%s: %s - continued from [pd %s]" % (engine, family.summary,
                                                                     page_names[-2]), width=100)
            y0 = c.below(t, gap=14)
        for s in sections:
            y0 = _section(c, y0, s)
        c.height = min(y0 + PAGE_MARGIN, WINDOW_HEIGHT)
    parent.text(x + FAMILY_TEXT_X, y, family.summary, width=72)
    return y + FAMILY_PITCH


def _arrays(c, y, arrays):
    """The arrays side by side, each with its caption (and, for a live one,
    the message that rewrites it after every step); then the box that gives
    the source arrays their values."""
    x, bottom = 20, y
    for a in arrays:
        if x + 220 > SHEET_WIDTH:  # a new row of arrays
            x, y = 20, bottom
        g = c.array(a.name, a.size, x, y + 22, w=220, h=110, ymin=a.bottom, ymax=a.top, style=a.style)
        t = c.text(x, c.below(g, gap=8), a.caption, width=31)
        low = c.below(t, gap=10)
        if a.live:
            r = c.obj(x, low, "r " + TICK)
            m = c.msg(x, c.below(r, gap=8), a.live)
            s = c.obj(x, c.below(m, gap=8), SEND)
            c.connect(r, 0, m, 0)
            c.connect(m, 0, s, 0)
            low = c.below(s, gap=10)
        bottom = max(bottom, low)
        x += 260
    filled = [a for a in arrays if a.values is not None]
    if filled:
        # arrays are not saved with the patch: their values come at load
        lb = c.obj(20, bottom, "loadbang")
        m = c.msg(20, c.below(lb, gap=8), " ".join("; %s 0 %s" % (a.name, " ".join("%g" % v for v in a.values))
                                                   for a in filled))
        c.connect(lb, 0, m, 0)
        t = c.text(c.right_of(m, gap=14), m.y, "the values of the arrays, set when the patch opens", width=30)
        bottom = max(c.below(m, gap=10), c.below(t, gap=10))
    return bottom + 14


# ---------------------------------------------------------------------------
# The example on the main canvas: a string of masses between two fixed ends.


def string_model(engine):
    """The messages that build the example string, as one message box text."""
    dims = {"kova": 1, "kova2d": 2, "kova3d": 3}[engine]
    msgs = ["reset"]
    for i in range(STRING):
        fixed = i in (0, STRING - 1)
        pos = ["0"] if dims == 1 else [str(i)] + ["0"] * (dims - 1)
        msgs.append(" ".join(["mass", "fix" if fixed else "m", "0" if fixed else "1", "1"] + pos))
    k = "0.3 0.005" if dims == 1 else "0.5 0.01"
    for i in range(STRING - 1):
        msgs.append("link s %d %d %s" % (i, i + 1, k))
    if dims > 1:
        msgs.append("setL s 0.5")  # every link is named s: a string under tension
    msgs.append("setDEnv 0.002")
    return msgs


def draw_example(c, x, y, engine, views, pluck, families):
    """The live model: toggle, metro, the engine, arrays drawn at each step.
    views: (array name, table output selector, caption) drawn at each step.
    Returns the y under the example."""
    t = c.text(x, y, "A string of %d masses between two fixed ends, built when the patch opens. "
               "Turn it on, then pluck it:" % STRING, width=56)
    y = c.below(t, gap=14)
    tgl = c.toggle(x, y)
    c.text(c.right_of(tgl, gap=6), y, "run", width=None)
    pl, px = [], x + 100
    for p in pluck:
        pl.append(c.msg(px, y, p))
        px = c.right_of(pl[-1], gap=14)
    c.text(px, y, "pluck", width=None)
    # the plucks reach the engine through [r $0-engine], clear of the boxes
    # that draw the arrays
    pluck_send = c.obj(pl[0].x, c.below(pl[0], gap=12), SEND)
    metro = c.obj(x, y + 32, "metro 20")
    trig = c.obj(x, c.below(metro, gap=12), "t b b b")
    dx, draws = x + 130, []
    for name, sel, _ in views:
        draws.append(c.msg(dx, c.below(trig, gap=16), "%s %s" % (sel, name)))
        dx = c.right_of(draws[-1], gap=12)
    tick = c.obj(x, c.below(draws[0], gap=16), "s " + TICK)
    recv = c.obj(x + 280, c.below(draws[0], gap=16), "r $0-engine")
    eng = c.obj(x + 130, c.below(tick, gap=16), "%s 100 200" % engine)
    t = c.text(c.right_of(eng, gap=14), eng.y, "room for 100 masses and 200 links (default 10000 each)", width=34)
    prn = c.obj(x + 130, max(c.below(eng, gap=14), c.below(t, gap=6)), "print %s" % engine)
    t = c.text(c.right_of(prn, gap=14), prn.y, "answers go to the Pd console", width=34)
    c.connect(tgl, 0, metro, 0)
    c.connect(metro, 0, trig, 0)
    c.connect(trig, 0, tick, 0)
    for m in draws:
        c.connect(trig, 1, m, 0)
        c.connect(m, 0, eng, 0)
    c.connect(trig, 2, eng, 0)
    for p in pl:
        c.connect(p, 0, pluck_send, 0)
    c.connect(recv, 0, eng, 0)
    c.connect(eng, 0, prn, 0)
    y = max(c.below(prn, gap=24), c.below(t, gap=18))

    # the builder, in its own subpatch: it runs when the patch opens and
    # again on the rebuild bang
    rb = c.bang(x, y)
    s = c.obj(c.right_of(rb, gap=10), y, "s $0-rebuild")
    c.connect(rb, 0, s, 0)
    t = c.text(c.right_of(s, gap=10), y, "rebuild the string after playing with the messages", width=50)
    y = max(c.below(s, gap=12), c.below(t, gap=8))
    model = c.subpatch(x, y, "model", width=600, height=400)
    draw_model(model, engine)
    c.text(x + 110, y, "the messages that build it", width=40)
    yend = y + 44

    # the arrays, to the right
    gx, gy = max(520, c.right_of(draws[-1], gap=24)), pl[0].y - 44
    for name, _, caption in views:
        g = c.array(name, STRING, gx, gy, w=220, h=110, ymin=-1, ymax=1)
        t = c.text(gx, c.below(g, gap=8), caption, width=31)
        gy = c.below(t, gap=26)

    # the families
    t = c.text(x, max(yend, gy), "Messages, one subpatch per family (click to open):", width=60)
    y = c.below(t, gap=10)
    for f in families:
        y = draw_family(c, x, y, engine, f)
    return y


def draw_model(c, engine):
    """[pd model]: the one message box that builds the example string."""
    lb = c.obj(20, 14, "loadbang")
    rb = c.obj(c.right_of(lb, gap=20), 14, "r $0-rebuild")
    m = c.msg(20, c.below(lb, gap=14), ", ".join(string_model(engine)))
    s = c.obj(20, c.below(m, gap=14), SEND)
    c.connect(lb, 0, m, 0)
    c.connect(rb, 0, m, 0)
    c.connect(m, 0, s, 0)
    tension = ("setL s 0.5 gives every link a rest length shorter than its length, so the string is "
               "under tension. " if engine != "kova" else
               "All masses start at 0, so every link starts at rest with the length 0. ")
    t = c.text(20, c.below(s, gap=16),
               "reset empties the model. Masses 0 and %d are fixed (mobile 0) and named fix - the others are "
               "named m. Each link s joins two neighbours. %ssetDEnv damps every mass a little. The boxes of "
               "the family subpatches use these names." % (STRING - 1, tension), width=70)
    c.height = c.below(t, gap=20)


# ---------------------------------------------------------------------------
# The options of the test messages, in every engine


def test_options(dims):
    """Two sections: the options a mass test and a link test take."""
    axes = "XYZ"[:dims]
    ax = lambda *names: " ".join(n % c for c in axes for n in names)
    point = " ".join("xyz"[:dims])
    flat = dims == 2
    num = [Row("numSup numInf", "t", "its index >= t - < t")] if flat else []
    cmp = "value >= t - value < t"
    mass = [Row("Id", "s", "its Id is s"), Row("mobile", "t", "its mobile flag equals t"),
            Row(ax("pos%sSup", "pos%sInf"), "t", "position on that axis: " + cmp),
            Row(ax("speed%sSup", "speed%sInf"), "t", "speed on that axis: " + cmp)]
    if dims == 1:
        mass += [Row("speedSup speedInf", "t", "the same as speedXSup speedXInf"),
                 Row("forceSup forceInf forceXSup forceXInf", "t", "force accumulator: " + cmp),
                 Row("distanceInf distanceSup", "x r", "distance to x: < r - >= r")]
    else:
        mass += [Row("speedSup speedInf", "t", "size of the speed: " + cmp),
                 Row(ax("force%sSup", "force%sInf"), "t", "force accumulator on that axis: " + cmp),
                 Row("forceSup forceInf", "t", "sum of the squares of the force: " + cmp
                     + " (t 0 passes every mass)"),
                 Row("distanceCircleInf distanceCircleSup", point + " r", "distance to the point: < r - >= r")]
    mass += [Row("massSup massInf", "t", "mass M: " + cmp),
             Row("nbLinkSup nbLinkInf nbLinkEqual", "n", "number of its links: > n - < n - = n"),
             Row("nbLinkNameSup nbLinkNameInf nbLinkNameEqual", "Id n", "the same, counting links of that Id")] + num
    link = [Row("Id", "s", "its Id is s"), Row("active", "t", "its active flag equals t")]
    if dims == 1:
        link += [Row("forceSup forceInf forceXSup forceXInf", "t", "force of its last step: " + cmp),
                 Row("lengthSup lengthInf", "t", "signed length of its last step: " + cmp),
                 Row("lengthXSup lengthXInf", "t", "distance of its ends now: " + cmp)]
    else:
        link += [Row(ax("force%sSup", "force%sInf"), "t", "force of its last step on that axis: " + cmp),
                 Row("forceSup forceInf", "t", "size of that force: " + cmp),
                 Row("lengthSup lengthInf", "t", "length of its last step%s: %s" % (" (a hinge: angle)" if flat else "", cmp)),
                 Row(ax("length%sSup", "length%sInf"), "t", "distance of its ends on that axis now: " + cmp)]
    link += [Row("connectedTo", "index | Id", "one of its ends is that mass")] + num
    header = ("option", "arguments", "passes when")
    return [Section("mass options", rows=mass, header=header, columns=WIDE,
                    note="The options follow the name (the array for the T forms, the index for the N forms). An element passes when every option passes."),
            Section("link options", rows=link, header=header, columns=WIDE)]


# ---------------------------------------------------------------------------
# The families of kova, the engine on one axis.

# Deletion is the same in the three engines: the boxes remove what the
# creation boxes added, then reset and rebuild the example string.
DELETION_CLICKS = ["delLink 15", "delLink t", "delMass 16", "delMass b", "reset", ("bang", "s $0-rebuild")]
DELETION_ROWS = [Row("delLink", "index | Id", "remove one link or every link of that Id"),
                 Row("delMass", "index | Id", "remove masses and every link attached to them"),
                 Row("reset", "", "empty both tables and restore the bounds - the capacities stay")]
DELETION_NOTE = "The bang under reset builds the example string again."


def kova_families():
    a = "kova-help-"  # prefix of the arrays this help patch owns
    return [
        Family("creation", "creation, deletion and rewiring of masses and links",
               "Masses and links live in two tables inside the object, in creation order: index 0, 1, 2 ... "
               "Deleting an element moves the later ones down. Ends of links are given by mass index or by "
               "mass Id (a name that many elements may share). A new link starts at rest: its rest length is "
               "its length at creation (signed: position of end 1 minus position of end 2).",
               [Section("creation",
                        ["mass a 1 1 0.5", "mass b 0 1 2", "link s 7 8 0.3 0.005", "link t a b 0.1",
                         "tabLink curve 7 9 %skcurve 1 %sdcurve 1" % (a, a)],
                        [Row("mass", form(arguments("kova", "mass")),
                             "add a mass: Id - mobile 1 or fixed 0 - mass M - position X"),
                         Row("link", form(arguments("kova", "link")),
                             "add a link: stiffness K - damping D - exponent Pow - it acts while "
                             "Lmin <= length < Lmax. Ends by index or Id: two Ids link every mass of one to "
                             "every mass of the other"),
                         Row("tabLink", form(arguments("kova", "tabLink")),
                             "add a link whose elastic and damping forces are read from two arrays (looked up "
                             "at every step) at length / LK and length change / LD")],
                        "A full table prints: kova masses number exceeded - please increase max masses "
                        "number (and overwrites the last slot). Two equal ends make no link."),
                Section("deletion", DELETION_CLICKS, DELETION_ROWS, DELETION_NOTE),
                Section("rewiring",
                        ["setEnd1 0 1", "setEnd2 t 3", "setEnd 0 0 1"],
                        [Row("setEnd1 setEnd2", "link mass | Id mass",
                             "move end 1 (or end 2) of a link onto another mass (the mass index is clamped)"),
                         Row("setEnd", "link mass1 mass2 | Id mass1 mass2",
                             "move both ends - the rest length stays as it was")])],
               [Array(a + "kcurve", 8, "K curve of the tabLink: force at length 0 .. 1 (read with the sign "
                      "of the length)", [0, 0.1, 0.2, 0.35, 0.5, 0.7, 0.9, 1.2], 1.2, -0.1),
                Array(a + "dcurve", 8, "D curve of the tabLink: force at length change 0 .. 1",
                      [0, 0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.07], 0.1, -0.01)]),
        Family("setters", "selection and parameter setters",
               "The first atoms pick the elements. index: a float, clamped into the table (index 7 of 3 "
               "links is link 2). Id: a symbol - every element of that Id. Array fill: the values come from "
               "an array - Id array [scale] gives the k-th element of that Id word k times scale - offset "
               "array [scale] gives element offset + k word k. A value takes effect at the next step.",
               [Section("links",
                        ["setK 0 0.5", "setK s 0.3", "setK s %sfill" % a, "setK 4 %sfill 0.5" % a, "setD s 0.005",
                         "setPow s 1", "setL 7 0", "setL 7", "addL 7 0.1", "setLCurrent 7", "setLCurrent 0 0.5",
                         "setLKTab 0 2", "setLDTab 0 2", "setLinkId 14 end"],
                        [Row("setK setD setPow", "index v | Id v | Id array [scale] | offset array [scale]",
                             "stiffness - damping - exponent of links"),
                         Row("setL addL", "index v | Id v | Id array [scale] | index | Id",
                             "set (or add to) the rest length - with an index or Id alone: the current length "
                             "end2 - end1 (the opposite sign of the length a link starts with)"),
                         Row("setLCurrent", "index [ratio] | Id [ratio]",
                             "move the rest length toward the length of the last step (ratio 1: all the way)"),
                         Row("setLKTab setLDTab", "index v | Id v",
                             "length scale of the K or D curve of a tabLink (a value <= 0 gives 1)"),
                         Row("setLinkId", "index newId | Id newId", "rename links")]),
                Section("masses",
                        ["setDEnv 0.002", "setDEnv m 0.01", "setDEnv 1 %sfill" % a, "setOverdamp m 0.1",
                         "setFixed 3", "setMobile 3", "setMassId 5 five", "setMassId five m"],
                        [Row("setDEnv", "v | index v | Id v | Id array [scale] | offset array [scale]",
                             "damping against the environment - a float alone sets every mass"),
                         Row("setOverdamp", "index v | Id v",
                             "extra factor on the forces that oppose the motion"),
                         Row("setFixed setMobile", "index | Id", "stop a mass (it keeps its speed) or free it"),
                         Row("setMassId", "index newId | Id newId", "rename masses")])],
               [Array(a + "fill", 4, "the values of the array fills", [0.1, 0.2, 0.3, 0.4], 0.5, 0)]),
        Family("motion", "motion state, external forces and bounds",
               "These messages act on masses from outside, between two steps: place them, give them a speed, "
               "push them. Placing a mass clears its speed and force. Forces are added to the accumulator "
               "that the next step integrates. X in a selector names the only axis: posX is pos.",
               [Section("position and speed",
                        ["pos 7 0.8", "pos m %splace" % a, "pos 2 %splace 0.5" % a, "addPos 7 -0.2",
                         "setSpeed 7 0.05", "setForce 7 0"],
                        [Row("pos posX setPos setPosX", "index x | Id x | Id array [scale] | offset array [scale]",
                             "place masses - speed and force become 0 - a fixed mass moves too"),
                         Row("addPos addPosX", "index dx | Id dx", "move masses - speed and force stay"),
                         Row("setSpeed setSpeedX", "index v | Id v", "set the speed (position change per step)"),
                         Row("setForce setForceX", "index f | Id f", "replace the force accumulator")]),
                Section("forces",
                        ["force 7 0.2", "force m -0.01", "force m %splace 0.01" % a],
                        [Row("force forceX", "index f | Id f | Id array [scale]",
                             "add a force for the next step")]),
                Section("bounds",
                        ["min -0.5", "max 0.5", "min -1000000", "max 1000000"],
                        [Row("min minX Xmin", "x", "lowest position of every moving mass (default -1e+06)"),
                         Row("max maxX Xmax", "x", "highest position (default 1e+06) - no argument gives 0")])],
               [Array(a + "place", 4, "positions for the array forms of pos", [0.2, -0.2, 0.4, -0.4], 0.5, -0.5)]),
        Family("information", "element information and the console listing",
               "Every stored parameter of chosen masses or links, one message each - an index is clamped into "
               "the table. print lists the whole model on the Pd console.",
               [Section("information",
                        ["massInfo 7", "massInfo fix", "linkInfo 0", "linkInfo", "massNumber", "massNumber m",
                         "linkNumber s", "print", "infosL"],
                        [Row("massInfo", "[index | Id]",
                             "answers massInfo index Id mobile M dEnv position speed force"),
                         Row("linkInfo", "[index | Id]",
                             "answers linkInfo link index Id active end1 end2 K D Pow L Lmin Lmax - for a "
                             "tabLink: linkInfo tabLink index Id active end1 end2 K D KTab LKTab DTab LDTab"),
                         Row("massNumber linkNumber", "[Id]", "how many masses (links) - of one Id or in all"),
                         Row("print infosL", "", "list every mass and link on the console")])]),
        Family("queries", "queries: one answer per element",
               "Each element answers with its own message. An index outside the table answers nothing.",
               [Section("get",
                        ["get massesPos", "get massesPos 7", "get massesPosName m", "get massesSpeeds 7",
                         "get massesForcesName fix", "get linksPos 0", "get linksPosName s"],
                        [Row("get", "attribute [index | Id]",
                             "attributes: massesPos massesSpeeds massesForces linksPos - answered as e.g. "
                             "massesPos (all) massesPosNo (index) massesPosId (Id) with the index first. "
                             "massesPosName massesSpeedsName massesForcesName linksPosName put the Id first. "
                             "A link answer carries both end positions")],
                        "Any other attribute prints: not get attribute"),
                Section("per element",
                        ["massPos 7", "massSpeed m", "massForce fix", "linkPos 7", "linkEnd", "linkLength s"],
                        [Row("massPos massSpeed massForce", "[index | Id]",
                             "answers e.g. massPos Id index position"),
                         Row("linkPos linkEnd linkLength", "[index | Id]",
                             "answers Id index and: the midpoint - both end positions - the length end1 - end2")])]),
        Family("lists", "lists: one message for many elements",
               "One value per element in one list. The mass lists take an index, an Id or nothing (all) - "
               "the link lists an Id or nothing. Each pair of selectors is one message, answered under the "
               "name its row gives. Link lengths are end 2 minus end 1.",
               [Section("selected elements",
                        ["massPosL", "massPosL m", "massSpeedXL 7", "massForceL fix", "linkPosL", "linkLengthL s",
                         "linkPosSpeedL", "linkLengthSpeedXL s"],
                        [Row("massPosL massPosXL", "[index | Id]", "positions - answer massPosXL"),
                         Row("massSpeedL massSpeedXL", "[index | Id]", "speeds - answer massSpeedXL"),
                         Row("massForceL massForceXL", "[index | Id]", "force accumulators - answer massForceXL"),
                         Row("linkPosL linkPosXL", "[Id]", "midpoints of links - answer linkPosXL"),
                         Row("linkLengthL linkLengthXL", "[Id]", "lengths end2 - end1 - answer linkLengthXL"),
                         Row("linkPosSpeedL linkPosSpeedXL", "[Id]", "mean speed of the two ends - answer linkPosSpeedXL"),
                         Row("linkLengthSpeedL linkLengthSpeedXL", "[Id]",
                             "speed of end 2 minus speed of end 1 - answer linkLengthSpeedXL")]),
                Section("whole model",
                        ["massesPosL", "massesSpeedsL", "massesForcesXL", "linksPosL", "linksLengthL",
                         "linksPosSpeedXL", "linksLengthSpeedL"],
                        [Row("massesPosL massesPosXL", "", "every position - answer massesPosL"),
                         Row("massesSpeedsL massesSpeedsXL", "", "every speed - answer massesSpeedsL"),
                         Row("massesForcesL massesForcesXL", "", "every force - answer massesForcesL"),
                         Row("linksPosL linksPosXL linksLengthL linksLengthXL", "",
                             "every midpoint or length - answers linksPosXL and linksLengthXL"),
                         Row("linksPosSpeedL linksPosSpeedXL linksLengthSpeedL linksLengthSpeedXL", "",
                             "every mean end speed or speed difference - answers linksPosSpeedXL and "
                             "linksLengthSpeedXL")])], columns=WIDE),
        Family("tables", "tables: values written into arrays",
               "array [Id]: write one value per element (two for the link ends) into a named array, from "
               "word 0, as many as fit, then redraw it. With an Id only the elements of that Id are "
               "written, packed from the first word. Each row is one message with up to four spellings.",
               [Section("masses",
                        ["massesPosT %stable" % a, "massesSpeedsT %stable m" % a, "massesForcesT %stable" % a],
                        [Row("massesPosT massesPosXT massPosT massPosXT", "array [Id]", "positions"),
                         Row("massesSpeedsT massesSpeedsXT massSpeedT massSpeedXT", "array [Id]", "speeds"),
                         Row("massesForcesT massesForcesXT massForceT massForceXT", "array [Id]",
                             "force accumulators")]),
                Section("links",
                        ["linksPosT %stable" % a, "linksLengthT %stable s" % a, "linksEndT %stable" % a,
                         "linkEnd2T %stable" % a],
                        [Row("linksPosT linksPosXT linkPosT linkPosXT", "array [Id]", "midpoints"),
                         Row("linksLengthT linksLengthXT linkLengthT linkLengthXT", "array [Id]",
                             "lengths end2 - end1"),
                         Row("linksPosSpeedT linksPosSpeedXT linkPosSpeedT linkPosSpeedXT", "array [Id]",
                             "mean speeds of the ends"),
                         Row("linksLengthSpeedT linksLengthSpeedXT linkLengthSpeedT linkLengthSpeedXT",
                             "array [Id]", "speed differences of the ends"),
                         Row("linksEndT linkEndXT", "array [Id]", "two words per link: end 1 then end 2"),
                         Row("linkEnd1T linkEnd1XT linkEnd2T linkEnd2XT", "array [Id]",
                             "position of end 1 - of end 2")],
                        "A missing array prints: ... no such array")],
               [Array(a + "table", 16, "target of the boxes below", None, 1, -1),
                Array(a + "ends", 30, "live: linksEndT after every step - words 2i and 2i+1 hold the two ends "
                      "of link i", None, 1, -1, live="linksEndT %sends" % a)], columns=WIDE),
        Family("statistics", "statistics: means and deviations",
               "Mean or population standard deviation of one quantity over all masses or links, or over the "
               "elements of one Id. An empty selection answers nan for masses and 0 for links.",
               [Section("masses",
                        ["massPosMean", "massPosStd m", "massSpeedMean", "massForceStd", "massesPosMean",
                         "massesSpeedsStd m"],
                        [Row("massPosMean massPosStd", "[Id]", "position"),
                         Row("massSpeedMean massSpeedStd", "[Id]", "speed"),
                         Row("massForceMean massForceStd", "[Id]", "force accumulator"),
                         Row("massesPosMean massesPosStd massesSpeedsMean massesSpeedsStd massesForcesMean "
                             "massesForcesStd", "[Id]", "the same values answered under these names")]),
                Section("links",
                        ["linkPosMean", "linkLengthMean s", "linkLengthStd", "linkPosSpeedMean",
                         "linkLengthSpeedStd"],
                        [Row("linkPosMean linkPosStd", "[Id]", "midpoint"),
                         Row("linkLengthMean linkLengthStd", "[Id]",
                             "two values: the length end1 - end2 now and the length stored at the last step"),
                         Row("linkPosSpeedMean linkPosSpeedStd", "[Id]", "mean speed of the ends"),
                         Row("linkLengthSpeedMean linkLengthSpeedStd", "[Id]",
                             "absolute speed difference of the ends")])]),
        Family("tests", "tests: masses and links that meet conditions",
               "name option args option args ...: every option must pass. The name comes back first in "
               "each answer. An unknown option word prints an error and stops the test.",
               [Section("test messages",
                        ["testMass right posXSup 0.1", "testMassNumber fixed mobile 0", "testMassL m Id m",
                         "testMassN seven 7 posXInf 0", "testMassT %sflags posXSup 0" % a,
                         "testLink far lengthXSup 0.2", "testLinkNumber at0 connectedTo 0",
                         "testLinkL s Id s", "testLinkN one 1 active 1", "testLinkT %sflags connectedTo fix" % a],
                        [Row("testMass testLink", "name options", "answers name index for each element that passes"),
                         Row("testMassT testLinkT", "array options", "writes 1 or 0 per element into the array"),
                         Row("testMassL testLinkL", "name options", "answers name and one 1 or 0 per element"),
                         Row("testMassN testLinkN", "name index options", "tests one element: name index 1|0"),
                         Row("testMassNumber testLinkNumber", "name options", "answers name and the count")]),
                ] + test_options(1),
               [Array(a + "flags", 16, "flags written by testMassT and testLinkT", None, 1.2, -0.2)]),
        Family("nearest", "nearest mass, grabbing and distances",
               "The ranking key of a mass for a point x is its position minus x (signed, not its distance): "
               "the smallest key wins, so closestMass finds the mass with the lowest position.",
               [Section("nearest mass",
                        ["closestMass 0", "closestMass 0 m", "closestMassN 3 0", "massDistance 0 15",
                         "massDistance 7", "massDistance fix"],
                        [Row("closestMass", "x [Id]", "answers closestMass index position - the mass is "
                             "remembered for grabMass"),
                         Row("closestMassN", "[n] [x]", "answers closestMassN with n pairs index key - keys ascending"),
                         Row("massDistance", "[index | Id] [index | Id]",
                             "answers distance i j posX(i) - posX(j) for each pair - no argument: every pair")]),
                Section("grabbing",
                        ["grabMass 0.5 1", "grabMass 0.3 1", "grabMass 0 1", "grabMass 0 0"],
                        [Row("grabMass", "x g", "g 1 takes the chosen mass and puts it at x - then each "
                             "call with g 1 drags it to x - g 0 lets it go")],
                        "Drag with the number box:", drag="grabMass $1 1")]),
    ]


# ---------------------------------------------------------------------------
# The families of kova2d and kova3d: the same design in the plane and in space.


def _spelled(template, axes):
    """template with {c} replaced by each component: the vector (no letter),
    each axis, then Norm."""
    return " ".join(template.format(c=c) for c in [""] + list(axes) + ["Norm"])


def _vector(dims):
    return " ".join("xyz"[:dims])


def families_nd(engine, dims):
    a = engine + "-help-"
    axes = "XYZ"[:dims]
    v = _vector(dims)                      # "x y" or "x y z"
    flat = dims == 2                       # what only the plane engine has
    zeros = " ".join(["0"] * dims)
    vals = lambda *xs: " ".join(str(x) for x in xs[:dims])
    rng = "| from to v " if flat else ""
    creation = [
        Section("creation",
                ["mass a 1 1 %s" % vals(7, 0.5, 0.5), "mass b 0 1 %s" % vals(7, -1, 0), "link s 7 16 0.5 0.01",
                 "link t a b 0.1", "tLink up 7 16 0.5 0.01 %s" % vals(0, 1, 0),
                 "tabLink curve 7 17 %skcurve 1 %sdcurve 1" % (a, a)]
                + (["hinge h 6 7 8 0.01"] if flat else []),
                [Row("mass", form(arguments(engine, "mass")),
                     "add a mass: Id - mobile 1 or fixed 0 - mass M - position %s" % " ".join(axes)),
                 Row("link", form(arguments(engine, "link")),
                     "add a link: stiffness K - damping D - exponent Pow - it acts while "
                     "Lmin <= length < Lmax. Ends by index or Id: two Ids link every mass of one to every "
                     "mass of the other. The rest length is the distance at creation"),
                 Row("tLink", form(arguments(engine, "tLink")),
                     "a link whose force acts only along the fixed direction V (made a unit vector)"),
                 Row("tabLink", form(arguments(engine, "tabLink")),
                     "a link whose elastic and damping forces are read from two arrays (looked up at "
                     "every step) at length / LK and length change / LD")]
                + ([Row("hinge", form(arguments(engine, "hinge")),
                        "an angular spring at its vertex mass2 between the arms to mass1 and mass3 - its rest "
                        "angle is the angle at creation")] if flat else []),
                "A full table prints: %s masses number exceeded - please increase max masses number "
                "(and overwrites the last slot). Two equal ends make no link." % engine),
        Section("deletion", DELETION_CLICKS, DELETION_ROWS, DELETION_NOTE),
        Section("switching and rewiring",
                ["setInactive s", "setActive", "setInactive 0"] + (["setActive 0 14"] if flat else [])
                + ["setEnd1 0 1", "setEnd2 t 3", "setEnd 0 0 1"],
                [Row("setActive setInactive", "[index | Id%s]" % (" | from to" if flat else ""),
                     "put links in or out of the step - no argument: every link. setActive measures the "
                     "length again" + (". setActive takes from .. to - setInactive from .. to-1" if flat else "")),
                 Row("setEnd1 setEnd2", "link mass | Id mass",
                     "move end 1 (or end 2) of a link onto another mass (the mass index is clamped)"),
                 Row("setEnd", "link mass1 mass2 | Id mass1 mass2", "move both ends - the rest length stays")]),
    ]
    link_forms = "index v %s| Id v | Id array [scale] | offset array [scale]" % rng
    setters = [
        Section("links",
                ["setK 0 0.5", "setK s 0.3"] + (["setK 0 15 0.4"] if flat else [])
                + ["setK s %sfill" % a, "setK 4 %sfill 0.5" % a, "setD s 0.01", "setPow s 1", "setL 7 0.5",
                   "setL 7", "addL 7 0.1", "setLCurrent 7", "setLCurrent 0 0.5", "setLKTab 0 2", "setLDTab 0 2",
                   "setLinkId 14 end"],
                [Row("setK setD setPow", link_forms, "stiffness - damping - exponent of links"),
                 Row("setL addL", ("index v %s| Id v | Id array [scale] %s| index | Id"
                                   % (rng, "| offset array [scale] " if flat else "")),
                     "set (or add to) the rest length" + (" (a hinge: the rest angle)" if flat else "")
                     + " - an index or Id alone takes the length of the last step"),
                 Row("setLCurrent", "index [ratio] | Id [ratio]%s" % (" | from to ratio" if flat else ""),
                     "move the rest length toward the length of the last step (ratio 1: all the way)"),
                 Row("setLKTab setLDTab", "index v %s| Id v" % rng,
                     "length scale of the K or D curve of a tabLink (a value <= 0 gives 1)"),
                 Row("setLinkId", "index newId %s| Id newId" % ("| from to newId " if flat else ""),
                     "rename links")]),
        Section("masses",
                ["setDEnv 0.002", "setDEnv m 0.01", "setDEnvOffset 0", "setDEnv 1 %sfill" % a,
                 "setOverdamp m 0.1", "setFixed 3", "setMobile 3"] + (["setFixed 2 4", "setMobile 2 5"] if flat else [])
                + ["setMassId 5 five", "setMassId five m"],
                [Row("setDEnv", "v | " + link_forms, "damping against the environment - a float alone sets every mass"),
                 Row("setDEnvOffset", "v | " + link_forms,
                     "a constant force along the motion of each moving mass"),
                 Row("setOverdamp", "index v %s| Id v | Id array [scale]" % rng,
                     "extra factor on the forces that oppose the motion"),
                 Row("setFixed setMobile", "index | Id%s" % (" | from to" if flat else ""),
                     "stop a mass (it keeps its speed) or free it"
                     + (" - setFixed takes from .. to - setMobile from .. to-1" if flat else "")),
                 Row("setMassId", "index newId %s| Id newId" % ("| from to newId " if flat else ""),
                     "rename masses")])]
    one = lambda sel: " ".join(s % c for c in axes for s in sel)
    motion = [
        Section("position and speed",
                ["pos 7 %s" % vals(7, 0.8, 0.4), "pos 7 %splace" % a, "posY 7 0.6",
                 "addPos 7 %s" % vals(0, -0.2, 0.2), "setSpeed 7 %s" % vals(0, 0.05, 0),
                 "setSpeedY 7 -0.05", "setForce 7 %s" % zeros]
                + (["setPosSpherical 7 7 0.1 0.5"] if not flat else []),
                [Row("pos setPos", "index %s | Id %s | Id array [scale] | offset array [scale]" % (v, v),
                     "place masses - speed and force become 0 - an array gives %d words per mass" % dims),
                 Row(one(("pos%s", "setPos%s")), "index v | Id v | Id array [scale] | offset array [scale]",
                     "place on one axis - that axis' speed and force become 0")]
                + ([] if flat else [Row("setPosSpherical", "index r t p | Id r t p | Id array [scale] | "
                                        "offset array [scale]",
                                        "place in spherical coordinates: X = r cos t - Y = r sin t cos p - "
                                        "Z = r sin t sin p")])
                + [Row("addPos " + one(("addPos%s",)), "index %s | Id %s - one axis: index v | Id v" % (v, v),
                       "move masses - speed and force stay"),
                   Row("setSpeed " + one(("setSpeed%s",)), "index %s | Id %s - one axis: index v | Id v" % (v, v),
                       "set the speed (position change per step)"),
                   Row("setForce " + one(("setForce%s",)), "index %s | Id %s - one axis: index v | Id v" % (v, v),
                       "replace the force accumulator")]),
        Section("forces",
                ["force 7 %s" % vals(0, 0.3, 0.1), "forceY m -0.01", "force m %splace 0.01" % a],
                [Row("force " + one(("force%s",)), "index %s | Id %s | Id array [scale] - one axis: index v | "
                     "Id v | Id array [scale]" % (v, v), "add a force for the next step")]),
        Section("bounds",
                ["min %s" % " ".join(["-1"] * dims), "max %s" % " ".join(["16"] + ["1"] * (dims - 1)),
                 "minY -0.3", "min %s" % " ".join(["-1000000"] * dims), "max %s" % " ".join(["1000000"] * dims)],
                [Row("min max", v, "lowest - highest position of every moving mass (defaults -1e+06 and 1e+06)"),
                 Row(" ".join("min%s %smin max%s %smax" % (c, c, c, c) for c in axes), "v",
                     "one bound - no argument gives 0")])]
    mass_atoms = "index Id mobile M dEnv position speed force (%d values each)" % dims
    information = [
        Section("information",
                ["massInfo 7", "massInfo fix", "linkInfo 0", "linkInfo", "massNumber", "massNumber m",
                 "linkNumber s", "print", "infosL"],
                [Row("massInfo", "[index | Id]", "answers massInfo " + mass_atoms),
                 Row("linkInfo", "[index | Id]",
                     "answers linkInfo link index Id active end1 end2 K D Pow L Lmin Lmax - a tLink adds "
                     "its direction - a tabLink: ... K D KTab LKTab DTab LDTab"
                     + (". Hinges are not answered - without argument a last message linkNumber counts "
                        "every link" if flat else "")),
                 Row("massNumber linkNumber", "[Id]", "how many masses (links) - of one Id or in all"),
                 Row("print infosL", "", "list every mass and link on the console"
                     + (" (hinges too)" if flat else ""))])]
    queries = [
        Section("get",
                ["get massesPos", "get massesPos 7", "get massesPosName m", "get massesSpeeds 7",
                 "get massesForcesName fix", "get linksPos 0", "get linksPosName s"],
                [Row("get", "attribute [index | Id]",
                     "attributes: massesPos massesSpeeds massesForces - answered as e.g. massesPos (all) "
                     "massesPosNo (index) massesPosId (Id) with the index first. massesPosName "
                     "massesSpeedsName massesForcesName put the Id first. linksPos and linksPosName both "
                     "answer linksPosNo index and both end positions")],
                "Any other attribute prints: not get attribute"),
        Section("per element",
                ["massPos 7", "massSpeed m", "massForce fix", "linkPos 7", "linkEnd", "linkLength s"],
                [Row("massPos massSpeed massForce", "[index | Id]", "answers e.g. massPos Id index " + v),
                 Row("linkPos linkEnd linkLength", "[index | Id]",
                     "answers Id index and: the midpoint - both end positions - the vector end1 - end2 "
                     "and the length")])]
    mq = (("Pos", "Pos", "positions"), ("Speed", "Speeds", "speeds"), ("Force", "Forces", "force accumulators"))
    lq = (("Pos", "midpoints"), ("Length", "vectors end2 - end1"), ("PosSpeed", "mean end speeds"),
          ("LengthSpeed", "speed differences end2 - end1"))
    comps = "%s per element - %s - norm" % (v, " - ".join(axes))
    lists = [
        Section("selected elements",
                ["massPosL", "massPosL m", "massSpeedYL 7", "massForceNormL fix", "linkPosL", "linkLengthNormL s",
                 "linkPosSpeedL", "linkLengthSpeedXL s"],
                [Row(_spelled("mass%s{c}L" % s, axes), "[index | Id]", "%s: %s" % (d, comps)) for s, _, d in mq]
                + [Row(_spelled("link%s{c}L" % q, axes), "[Id]", "%s: %s" % (d, comps)) for q, d in lq]),
        Section("whole model",
                ["massesPosL", "massesSpeedsNormL", "massesForcesYL", "linksPosL", "linksLengthNormL",
                 "linksLengthSpeedL"],
                [Row(_spelled("masses%s{c}L" % p, axes), "", "%s of every mass: %s" % (d, comps)) for _, p, d in mq]
                + [Row(_spelled("links%s{c}L" % q, axes), "", "%s of every link: %s" % (d, comps)) for q, d in lq])]
    tab = lambda plural, singular: " ".join("%s %s" % (plural.format(c=c), singular.format(c=c))
                                            for c in [""] + list(axes) + ["Norm"])
    ends = " ".join("linkEnd%s%sT" % (e, c) for e in ("", "1", "2") for c in [""] + list(axes))
    tables = [
        Section("masses",
                ["massesPosT %stable" % a, "massesPosYT %stable m" % a, "massesSpeedsNormT %stable" % a,
                 "massesForcesT %stable" % a] + ([] if flat else ["massPosSphericalT %stable" % a]),
                [Row(tab("masses%s{c}T" % p, "mass%s{c}T" % s), "array [Id]",
                     "%s: %d words per mass (%s) - one component - the norm" % (d, dims, v)) for s, p, d in mq]
                + ([] if flat else [Row("massPosSphericalT", "array [Id]",
                                        "3 words per mass: r t p as setPosSpherical takes them")])),
        Section("links",
                ["linksPosT %stable" % a, "linksLengthNormT %stable s" % a, "linkEndT %stable" % a,
                 "linkEnd2YT %stable" % a] + (["linkEndForceNorm %stable" % a] if flat else []),
                [Row(tab("links%s{c}T" % q, "link%s{c}T" % q), "array [Id]",
                     "%s: %d words per link - one component - the norm" % (d, dims)) for q, d in lq]
                + [Row(ends, "array [Id]", "end positions: linkEndT writes both ends (%d words per link) - "
                       "linkEnd1T end 1 - linkEnd2T end 2 - a letter picks one axis" % (2 * dims))]
                + ([Row("linkEndForceNorm", "array [Id]",
                        "2 words per link: minus and plus the size of the force of its last step")] if flat else []),
                "A missing array prints: ... no such array")]
    stats = [
        Section("masses",
                ["massPosMean", "massPosStd m", "massSpeedMean", "massForceStd", "massesPosMean",
                 "massesSpeedsStd m"],
                [Row("massPosMean massPosStd", "[Id]", "position: %s and the mean norm" % " - ".join(axes)),
                 Row("massSpeedMean massSpeedStd", "[Id]",
                     "speed" + (" - answered as massSpeedsMean and massSpeedsStd" if flat else "")),
                 Row("massForceMean massForceStd", "[Id]",
                     "force accumulator - answered as massForcesMean and massForcesStd"),
                 Row("massesPosMean massesPosStd massesSpeedsMean massesSpeedsStd %s massesForcesStd"
                     % ("massesForcesMean" if flat else "massesForecesMean"), "[Id]",
                     "the same values under these names"
                     + ("" if flat else " - massesForecesMean answers massesForcesMean and massesSpeedsMean "
                        "answers massesFpeedsMean"))]),
        Section("links",
                ["linkPosMean", "linkLengthMean s", "linkLengthStd", "linkPosSpeedMean", "linkLengthSpeedStd"],
                [Row("linkPosMean linkPosStd", "[Id]", "midpoint and its norm"),
                 Row("linkLengthMean linkLengthStd", "[Id]",
                     "absolute extent on each axis and the length stored at the last step"),
                 Row("linkPosSpeedMean linkPosSpeedStd", "[Id]", "mean speed of the ends and its norm"),
                 Row("linkLengthSpeedMean linkLengthSpeedStd", "[Id]",
                     "absolute speed difference of the ends on each axis and its norm")])]
    tests = [
        Section("test messages",
                ["testMass up posYSup 0.1", "testMassNumber fixed mobile 0", "testMassL m Id m",
                 "testMassN seven 7 posYInf 0", "testMassT %sflags posYSup 0" % a,
                 "testLink long lengthSup 0.6", "testLinkNumber at0 connectedTo 0", "testLinkL s Id s",
                 "testLinkN one 1 active 1", "testLinkT %sflags connectedTo fix" % a],
                [Row("testMass testLink", "name options", "answers name index for each element that passes"
                     + (" - from the last element down" if flat else "")),
                 Row("testMassT testLinkT", "array options", "writes 1 or 0 per element into the array"),
                 Row("testMassL testLinkL", "name options", "answers name and one 1 or 0 per element"),
                 Row("testMassN testLinkN", "name index options", "tests one element: name index 1|0"),
                 Row("testMassNumber testLinkNumber", "name options", "answers name and the count")]),
    ] + test_options(dims)
    near_answer = ("kova2d_distance i j dx dy distance" if flat else "distance i j dx dy dz distance")
    nearest = [
        Section("nearest mass",
                ["closestMass %s" % vals(7, 0.5, 0), "closestMass %s m" % vals(3, 0, 0),
                 "closestMassN 3 %s" % vals(7, 0, 0), "massDistance 0 15", "massDistance 7", "massDistance fix"],
                [Row("closestMass", "%s [Id]" % v, "answers closestMass index %s - the mass is remembered for "
                     "grabMass" % v),
                 Row("closestMassN", "[n] %s%s" % (" ".join("[%s]" % c for c in "xyz"[:dims]), " [Id]" if flat else ""),
                     "answers closestMassN with n pairs index distance - nearest first"),
                 Row("massDistance", "[index | Id] [index | Id]",
                     "answers %s for each pair - no argument: every pair" % near_answer)]),
        Section("grabbing",
                ["grabMass %s 1" % vals(7, 0.3, 0), "grabMass %s 1" % vals(7, 0.6, 0), "grabMass %s 0" % zeros],
                [Row("grabMass", "%s g" % v, "g 1 takes the mass nearest to the point (without moving it) - "
                     "then each call with g 1 drags it there - g 0 lets it go")],
                "Drag with the number boxes:", drag="grabMass %s 1" % " ".join("$%d" % (k + 1) for k in range(dims)))]
    if flat:
        interactions = [
            Section("interactions",
                    ["iCircle -1 7 0 3 0.01", "iCircle m 7 0 0 0 1 0.01 0 -1", "iLine m 0 -0.5 15 -0.5 0.02",
                     "iMatrix m 0.05 0 16 -1 1 4 4 %spot" % a, "iMatrix m 0.05 0 16 -1 1 4 4 %sfx %sfy" % (a, a)],
                    [Row("iCircle", "target X Y R [K] [P] [Kt] [-] [Rmin] [Rmax]",
                         "push toward a circle: force -K e^P along the radius and -Kt e^P around the centre - "
                         "e: distance to the circle - acts where Rmin < e <= Rmax (0 and 1e+06)"),
                     Row("iLine", "target X1 Y1 X2 Y2 K [P] [Dmin] [Dmax]",
                         "push toward the line through two points: -K d^P across it"),
                     Row("iMatrix", "target K Xmin Xmax Ymin Ymax sizeX sizeY table [table]",
                         "a force field on a grid over the rectangle: two tables hold the X and Y force - one "
                         "table holds a potential whose differences give the force")],
                    "The target is -1 (every mass - not for iMatrix) - a mass index - or an Id. Each message "
                    "pushes once - send it before every step for a lasting field. Bad arguments print: bad "
                    "argument for iCircle (or iLine). iMatrix prints its own under the name iTable: bad "
                    "argument for iTable - and not enough point in tables for iTable when a table holds "
                    "fewer than sizeX x sizeY points.")]
        inter_arrays = [Array(a + "pot", 16, "potential on a 4 x 4 grid", [0, 0, 0, 0, 1, 1, 1, 1,
                              0, 0, 0, 0, -1, -1, -1, -1], 1.2, -1.2),
                        Array(a + "fx", 16, "force X on a 4 x 4 grid", [1, 0.5, -0.5, -1] * 4, 1.2, -1.2),
                        Array(a + "fy", 16, "force Y on a 4 x 4 grid", [1] * 8 + [-1] * 8, 1.2, -1.2)]
    else:
        interactions = [
            Section("interactions",
                    ["iPlane m 0 1 0 0 -0.5 0 0.02", "iSphere -1 7 0 0 2 0.02",
                     "iCylinder m 1 0 0 0 0 0 0.5 0.02 1 0.05 1"],
                    [Row("iPlane", "target nx ny nz px py pz K [P] [dmin] [dmax]",
                         "pull toward the plane through p with normal n: K (-d)^P along n - d: signed distance"),
                     Row("iSphere", "target cx cy cz R [K] [P] [Rmin] [Rmax]",
                         "push toward the sphere surface: (K (R - dist))^P along the radius"),
                     Row("iCylinder", "target ax ay az px py pz R Kn [Pn] [Kt] [Pt] [Rmin] [Rmax]",
                         "push toward the cylinder around the axis a through p - Kt swirls the masses "
                         "around the axis")],
                    "The target is -1 (every mass) - a mass index - or an Id. Each message pushes once - "
                    "send it before every step for a lasting field. Bad arguments print: bad argument for "
                    "iPlane (iSphere - iCylinder).")]
        inter_arrays = []
    field = ("iLine m 0 -3 15 -3 0.002" if flat else "iPlane m 0 1 0 0 -3 0 0.002",
             "draws every mass m a little toward %s: the string sags as under gravity"
             % ("the line Y = -3" if flat else "the plane Y = -3"))
    place = [7, 0.2, 0.3, 8, 0.4, 0.1, 9, 0.2, -0.1] if not flat else [7, 0.2, 8, 0.4, 9, 0.2]
    return [
        Family("creation", "creation, deletion and rewiring of masses and links",
               "Masses and links live in two tables inside the object, in creation order: index 0, 1, 2 ... "
               "Deleting an element moves the later ones down. Ends of links are given by mass index or by "
               "mass Id (a name that many elements may share).", creation,
               [Array(a + "kcurve", 8, "K curve of the tabLink: force at length 0 .. 1",
                      [0, 0.1, 0.2, 0.35, 0.5, 0.7, 0.9, 1.2], 1.2, -0.1),
                Array(a + "dcurve", 8, "D curve of the tabLink: force at length change 0 .. 1",
                      [0, 0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.07], 0.1, -0.01)]),
        Family("setters", "selection and parameter setters",
               "The first atoms pick the elements. index: a float, clamped into the table (index 7 of 3 links "
               "is link 2). Id: a symbol - every element of that Id. "
               + ("from to: the indices from .. to-1 (setLCurrent and setFixed include to). " if flat else "")
               + "Array fill: the values come from an array - Id array [scale] gives the k-th element of "
               "that Id word k times scale - offset array [scale] gives element offset + k word k. A value "
               "takes effect at the next step.", setters,
               [Array(a + "fill", 4, "the values of the array fills", [0.1, 0.2, 0.3, 0.4], 0.5, 0)]),
        Family("motion", "motion state, external forces and bounds",
               "These messages act on masses from outside, between two steps: place them, give them a speed, "
               "push them. Placing a mass clears its speed and force on the axes placed. Forces are added to "
               "the accumulator that the next step integrates.", motion,
               [Array(a + "place", len(place), "positions for the array forms of pos: %d words per mass" % dims,
                      place, 10, -1, style="points")]),
        Family("information", "element information and the console listing",
               "Every stored parameter of chosen masses or links, one message each - an index is clamped into "
               "the table. print lists the whole model on the Pd console.", information),
        Family("queries", "queries: one answer per element",
               "Each element answers with its own message. An index outside the table answers nothing.",
               queries),
        Family("lists", "lists: one message for many elements",
               "One message holds the values of many elements: %d atoms per element for a vector (no "
               "letter) - one for a component or a norm. The mass lists take an index - an Id - or nothing "
               "(all) - the link lists an Id or nothing. Each answer carries its own selector." % dims, lists,
               columns=WIDE),
        Family("tables", "tables: values written into arrays",
               "array [Id]: write the values of every element (or of the elements of one Id) into a named "
               "array from word 0, as many whole elements as fit, then redraw it. A vector takes %d "
               "consecutive words per element. The two spellings of a row are one message." % dims, tables,
               [Array(a + "table", 32, "target of the boxes below", None, 1, -1),
                Array(a + "xyz"[:dims], dims * STRING,
                      "live: massesPosT after every step - %s of mass i" % " - ".join(
                          "word %s holds %s" % ("%di" % dims if k == 0 else "%di+%d" % (dims, k), c)
                          for k, c in enumerate(axes)),
                      None, 16, -1, live="massesPosT %s" % (a + "xyz"[:dims]), style="points")]
               # the same motion one coordinate per array, where it shows
               + [Array(a + "live" + c.lower(), STRING, "live: massesPos%sT after every step - %s of "
                        "mass i in word i" % (c, c), None, 1, -1, live="massesPos%sT %slive%s" % (c, a, c.lower()))
                  for c in axes[1:]], columns=WIDE),
        Family("statistics", "statistics: means and deviations",
               "Mean or population standard deviation over all masses or links, or over the elements of one "
               "Id: %d values per answer. An empty selection answers nan for some mass statistics and 0 "
               "for links." % (dims + 1), stats),
        Family("tests", "tests: masses and links that meet conditions",
               "name option args option args ...: every option must pass. The name comes back first in each "
               "answer. An unknown option word prints an error and stops the test.", tests,
               [Array(a + "flags", STRING + 4, "flags written by testMassT and testLinkT", None, 1.2, -0.2)]),
        Family("nearest", "nearest mass, grabbing and distances",
               "Nearness is the distance to a point. The mass found by closestMass is also the one that "
               "grabMass drags.", nearest),
        Family("interactions", "interactions: force fields on masses",
               "Forces that depend on where each mass is, added to its accumulator at once.",
               interactions, inter_arrays, field=field),
    ]


# ---------------------------------------------------------------------------
# The three engines


ENGINES = {
    "kova": dict(
        purpose="a mass-and-link model on one axis, stepped by bang",
        families=kova_families,
        views=[("kova-help-pos", "massesPosT", "position of each mass (index 0 .. 15)")],
        pluck=["pos 7 0.8", "force 3 -0.3"],
        see_also=["kova2d", "kova3d", "kova~", "mass", "link"]),
    "kova2d": dict(
        purpose="a mass-and-link model in the plane, stepped by bang",
        families=lambda: families_nd("kova2d", 2),
        views=[("kova2d-help-y", "massesPosYT", "Y of each mass - they sit at X = 0 .. 15")],
        pluck=["posY 7 0.8", "force 4 0 -0.4"],
        see_also=["kova", "kova3d", "body2D", "spring2D", "actRing2D"]),
    "kova3d": dict(
        purpose="a mass-and-link model in space, stepped by bang",
        families=lambda: families_nd("kova3d", 3),
        views=[("kova3d-help-y", "massesPosYT", "Y of each mass - they sit at X = 0 .. 15"),
               ("kova3d-help-z", "massesPosZT", "Z of each mass")],
        pluck=["pos 7 7 0.7 0.3", "force 4 0 -0.3 0.4"],
        see_also=["kova", "kova2d", "body3D", "spring3D", "actBall3D"]),
}

ARGUMENTS = [("float", "maximum number of masses (default 10000)"),
             ("float", "maximum number of links (default: the number of masses)")]
INLETS = [("1st", [("bang", "advance the model by one step"),
                   ("anything", "create, change and query the model: one subpatch per family")])]
OUTLETS = [("1st", [("anything", "the answers of the queries, each under its own selector")])]


def draw(engine):
    """The help patch of one engine, as a Canvas."""
    e = ENGINES[engine]
    h = HelpPatch(engine, e["purpose"], width=800, height=700)
    draw_example(h.canvas, 20, h.top, engine, e["views"], e["pluck"], e["families"]())
    h.reference(inlets=INLETS, outlets=OUTLETS, arguments=ARGUMENTS)
    return h.finish(see_also=e["see_also"])


PATCHES = {"%s-help.pd" % name: (lambda name=name: draw(name)) for name in ENGINES}
