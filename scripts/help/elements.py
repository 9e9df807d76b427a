"""Help patches of the element objects: mass, body2D, body3D, link, spring2D,
spring3D, spanMeter2D, spanMeter3D.

Every element help shows the same small model of its dimension, wired with
patch cords: an anchor, a mobile mass, the link between them and (in 2D and
3D) a span meter in a second link's place. A toggle steps it, a message box
plucks it. The class's messages sit in a column beside the model and reach
the one object of that class through its name.

The helpers at the top (the help record, the stepper, the unpacked display,
the message column) serve the interactor and probe helps as well.
"""

from functools import partial

from classes import aliases
from common import HelpPatch


class Help:
    """What one help patch says about its class. Inlets and outlets are
    lists of rows "message: what it does", one list per inlet or outlet;
    arguments are (type, what, default)."""

    def __init__(self, name, purpose, **fields):
        self.name = name
        self.purpose = purpose
        self.aliases = []
        self.arguments = []
        self.inlets = []
        self.outlets = []
        self.see_also = []
        self.__dict__.update(fields)

    def build(self, draw, width):
        """The help patch: the common frame around what draw(canvas, help,
        x, y) puts on the main canvas."""
        patch = HelpPatch(self.name, self.purpose, width=width)
        draw(patch.canvas, self, 20, patch.top)
        patch.reference(inlets=_ports(self.inlets), outlets=_ports(self.outlets),
                        arguments=[(kind, "%s (default %s)" % (what, default))
                                   for kind, what, default in self.arguments],
                        aliases=self.aliases)
        return patch.finish(see_also=self.see_also)


ORDINALS = ["1st", "2nd", "3rd", "4th"]


def _ports(ports):
    """Rows "message: what" of each inlet or outlet -> the frame's form. A
    port is its list of rows, a single row, or (label, rows)."""
    labelled = []
    for i, port in enumerate(ports):
        label, rows = port if isinstance(port, tuple) else (ORDINALS[i], port)
        rows = [rows] if isinstance(rows, str) else rows
        labelled.append((label, [tuple(row.split(": ", 1)) for row in rows]))
    return labelled


def stepper(c, x, y, names):
    """run toggle -> [metro 20] -> [t b ...]: one outlet per name, fired
    right to left, so the last name acts first. A name gets an [s name]
    below; None leaves the outlet for a cord. Returns the [t] and the [s]
    boxes (None where a cord goes)."""
    toggle = c.toggle(x, y)
    c.text(c.right_of(toggle, 6), y, "run")
    metro = c.obj(x, c.below(toggle), "metro 20")
    trigger = c.obj(x, c.below(metro), "t" + " b" * len(names))
    c.connect(toggle, 0, metro, 0)
    c.connect(metro, 0, trigger, 0)
    sends = []
    sx = x
    for i, name in enumerate(names):
        if name is None:
            sends.append(None)
            continue
        s = c.obj(sx, c.below(trigger, 14), "s %s" % name)
        c.connect(trigger, i, s, 0)
        sends.append(s)
        sx = c.right_of(s, 14)
    return trigger, sends


def unpacked(c, x, y, source, outlet, selector, axes, label=None, label_below=False):
    """[route selector] -> [unpack] -> one number box per axis and a label,
    beside them or below. Returns the lowest box."""
    route = c.obj(x, y, "route %s" % selector)
    unpack = c.obj(x, c.below(route), "unpack" + " f" * len(axes))
    c.connect(source, outlet, route, 0)
    c.connect(route, 0, unpack, 0)
    ax, ay = x, c.below(unpack)
    for i in range(len(axes)):
        atom = c.floatatom(ax, ay, width=8)
        c.connect(unpack, i, atom, 0)
        ax = c.right_of(atom, 4)
    text = label or "%s %s" % (selector, " ".join(axes))
    return c.text(x, c.below(atom, 2), text) if label_below else c.text(ax + 4, ay, text)


def fit(canvas, margin=30):
    """Sizes a subpatch's window to what is drawn on it."""
    canvas.width = max(b.x + b.w for b in canvas.boxes) + margin
    canvas.height = max(b.y + b.h for b in canvas.boxes) + margin
    return canvas


SEND_DX = 90  # how far left of a message column its [s] boxes stand


def message_column(c, x, y, rows, name, width=32, text_dx=140):
    """Message boxes one under the other, each with its line of text (a
    text of (words, n) is one comment beside this box and the n - 1 under
    it, which have none), into
    [s name] boxes below and left of them: a run of boxes shares one [s]
    while every cord of the run passes left of the boxes under its own (a
    cord leaves a box at its left edge, so it must fall far enough left in
    the gap to the next box). Returns the last [s] box."""
    placed, shared, left = [], None, 0
    for text, what in rows:
        box = c.msg(x, y, text)
        placed.append(box)
        if isinstance(what, tuple):
            shared, left = c.text(x + text_dx, y, what[0], width=width), what[1]
        elif what:
            shared, left = c.text(x + text_dx, y, what, width=width), 1
        left -= 1
        y = c.below(box, 8)
        if shared and left <= 0:
            y, shared = max(y, c.below(shared, 6)), None
    send = None
    while placed:
        run = [placed.pop(0)]
        while placed and _clear(run + placed[:1], placed[0].y + placed[0].h + 6):
            run.append(placed.pop(0))
        send = c.obj(x - SEND_DX, run[-1].y + run[-1].h + 6, "s %s" % name)
        for box in run:
            c.connect(box, 0, send, 0)
    return send


def _clear(run, send_y):
    """Do the cords of a run of boxes into an [s] at send_y pass left of
    the next box of the run? (From 3 px inside the box to 2 px clear.)"""
    for box, below in zip(run, run[1:]):
        drop = send_y - (box.y + box.h)
        if SEND_DX * (below.y - box.y - box.h) < 5 * drop:
            return False
    return True


# --- the model --------------------------------------------------------------

ANCHOR, MASS, LINK, METER = "$0-anchor", "$0-mass", "$0-link", "$0-meter"
AXES = {1: "X", 2: "XY", 3: "XYZ"}


def _floats(values, dim):
    return " ".join(str(v) for v in values[:dim])


def model(c, x, y, dim):
    """The anchor, the mass, the link and (2D, 3D) the span meter. Returns
    the lowest box."""
    axes = AXES[dim]
    names = [MASS, LINK] + ([METER] if dim > 1 else [])
    _, sends = stepper(c, x, y, names)
    mx = x + 250
    pluck = c.msg(mx, y, "d%s %s" % (axes, _floats([0.5] if dim == 1 else [0, 0.5, 0.3], dim)))
    c.text(c.right_of(pluck), y, "pluck")
    row = c.below(sends[0], 30)
    if dim == 1:
        anchor = c.obj(x, row, "mass %s 1 0" % ANCHOR)
        mass = c.obj(mx, row, "mass %s 1 1" % MASS)
        link = c.obj(x, c.below(mass, 40), "link %s 1 0.05 0.001" % LINK)
    else:
        anchor = c.obj(x, row, "body%dD %s 0 %s" % (dim, ANCHOR, _floats([0, 0, 0], dim)))
        mass = c.obj(mx, row, "body%dD %s 1 %s" % (dim, MASS, _floats([1, 0, 0], dim)))
        link = c.obj(x, c.below(mass, 40), "spring%dD %s 1 0.05 0.001" % (dim, LINK))
        meter = c.obj(mx, link.y, "spanMeter%dD %s" % (dim, METER), width=30)
        c.connect(anchor, 0, meter, 0)
        c.connect(mass, 0, meter, 1)
    c.connect(anchor, 0, link, 0)
    c.connect(mass, 0, link, 1)
    c.connect(link, 1, mass, 0)
    c.connect(pluck, 0, sends[0], 0)
    note = c.text(x, c.below(link, 16), "the anchor is never banged: it sent its position once, "
                  "when the patch loaded, and stays there, the link's force on it is left unused.",
                  width=34)
    if dim == 1:
        position = c.floatatom(mx, link.y, width=8)
        c.connect(mass, 0, position, 0)
        shown = c.text(c.right_of(position, 8), position.y, "the mass")
        return note if note.y + note.h > shown.y + shown.h else shown
    pos = "position%dD" % dim
    # The mass's position beside it, right of the meter, clear of the cords
    # into the link and the meter.
    shown = unpacked(c, c.right_of(meter, 24), row + 30, mass, 0, pos, axes, "the mass",
                     label_below=True)
    # The meter's outlets: each display hangs under its outlet (the wide box
    # spreads them), so every cord runs straight down past the displays of
    # the outlets left of it. The midpoint (outlet 3) waits under the mass's
    # display; in 3D the direction (outlet 2) comes under the midpoint.
    y = c.below(meter, 16)
    outlet_x = [meter.x + (meter.w - 7) * k // 3 for k in range(4)]
    last = None
    for k, what in enumerate(["length", "change"] + (["angle"] if dim == 2 else [])):
        atom = c.floatatom(outlet_x[k], y, width=8)
        c.connect(meter, k, atom, 0)
        last = c.text(atom.x, c.below(atom, 2), what)
    y = max(c.below(last, 10), c.below(shown, 12))
    low = unpacked(c, outlet_x[3], y, meter, 3, pos, axes, "midpoint", label_below=True)
    if dim == 3:
        low = unpacked(c, outlet_x[2], c.below(low, 12), meter, 2, "vector3D", axes, "direction",
                       label_below=True)
    return low if low.y > note.y + note.h else note


# --- the classes --------------------------------------------------------------

def _mass_messages():
    return [
        ("bang", "one step: moves by the forces received since the last one"),
        ("0.01", "a float adds a force for the next step"),
        ("dX 0.2", "adds a displacement at the next step, without speed"),
        ("setX 1", "puts the mass at X, at rest, and sends the position"),
        ("setM 1", "mass: 0 freezes it (a displacement still moves it)"),
        ("setXmin -10", "lower bound of the position"),
        ("setXmax 10", "upper bound of the position"),
        ("resetF", "clears the force"),
        ("reset", "back to the creation position, at rest, sends it"),
        ("loadbang", "sends the creation position (Pd sends it on load)"),
    ]


def _body_messages(dim):
    axes = AXES[dim]
    rows = [
        ("bang", "one step (nothing while off)"),
        ("force%dD %s" % (dim, _floats([0.01, 0, 0], dim)), "adds a force for the next step"),
        ("d%s %s" % (axes, _floats([0.1, 0, 0], dim)), "adds a displacement at the next step"),
    ]
    rows += [("d%s 0.1" % a, "displacement on %s alone" % a) for a in axes]
    rows.append(("set%s %s" % (axes, _floats([1, 0, 0], dim)), "puts the mass there at rest, sends the position"))
    rows += [("set%s %s" % (a, v), "sets %s alone" % a) for a, v in zip(axes, [1, 0, 0])]
    for a in axes:
        rows.append(("set%smin -10" % a, "window: lower bound of %s" % a))
        rows.append(("set%smax 10" % a, "window: upper bound of %s" % a))
    rows += [
        ("setM 1", "mass: 0 freezes it (displacements still move it)"),
        ("setD 0", "damping of the mass's own motion"),
        ("setT 0", "static friction on the walls of the window (0: off)"),
        ("off", "bang does nothing, forces wait"),
        ("on", "steps again"),
        ("resetF", "clears the force and the displacement"),
        ("reset", "back to the creation position, on, friction off"),
        ("loadbang", "sends the position again (Pd sends it on load)"),
    ]
    return rows


def _ends(dim):
    pos = "position%dD" % dim
    return [(pos + " " + _floats([0, 0, 0], dim), "sets end 1 (the left inlet takes it)"),
            (pos + "2 " + _floats([1, 0, 0], dim), "sets end 2: the right inlet turns a %s into this" % pos)]


def _link_messages(dim):
    rows = [("bang", "sends the force on each end")]
    rows += _ends(dim) if dim > 1 else []
    rows += [
        ("setK 0.05", "stiffness"),
        ("setD 0.001", "damping of the change of length"),
        ("setD2 0", "damping of each end's own motion"),
        ("setL 1", "rest length"),
        ("setLmin 0", "shorter than this: no elastic force, no length damping"),
        ("setLmax 10000", "longer than this: the same"),
    ]
    if dim > 1:
        rows.append(("setM 1", "muscle: a factor on the rest length"))
    rows += [
        ("resetL", "rest length = the length now"),
        ("resetF", "forgets the motion of the ends so far"),
        ("reset", "both ends back to the origin"),
    ]
    return rows


def _meter_messages(dim):
    return [("bang", "measures and sends, right to left")] + _ends(dim) + [
        ("setK 1", ("these nine are a link's messages: answered and ignored, so that a message "
                    "to a group of links reaches the span meters in it harmlessly (setM, a "
                    "link's muscle, is not one)", 9)),
        ("setD 1", ""), ("setD2 1", ""), ("setL 1", ""), ("setLmin 0", ""),
        ("setLmax 10000", ""), ("reset", ""), ("resetL", ""), ("resetF", ""),
    ]


# One interactor per shape, placed so that it reaches the mass of the model.
INTERACTORS = {
    2: [("actField2D", "0 0.002", "interactor_ambient_2D", 12),
        ("actWall2D", "-1 0.5 3 0.5 1 0.002", "interactor_line_2D", 12),
        ("actBar2D", "-1 0.5 3 0.5 1 0.002", "interactor_segment_2D", 12),
        ("actRing2D", "1 0.5 0 1 0.002", "interactor_circle_2D", 20)],
    3: [("actField3D", "0 0 0.002", "interactor_ambient_3D", 17),
        ("actSheet3D", "0 0 1 0 0 0.5 0.002", "interactor_plane_3D", 12),
        ("actRing3D", "0 0 1 0.5 0 0.5 0 1 0.002", "interactor_circle_3D", 14),
        ("actTube3D", "0 0 1 0.5 0 0 0 1 0.002", "interactor_cylinder_3D", 21),
        ("actBall3D", "1 0 0.5 0 1 0.002", "interactor_sphere_3D", 17)],
}


def interactors_subpatch(c, x, y, dim):
    """[pd interactors]: one interactor of each shape aimed at the mass."""
    rows = INTERACTORS[dim]
    sub = c.subpatch(x, y, "interactors", width=720, height=150 + 40 * len(rows))
    c.text(c.right_of(sub, 8), y, "<= the lists of the %dD interactors, which a body%dD answers"
           % (dim, dim))
    intro = sub.text(10, 10, "A body%dD answers the lists of the %dD interactors. An interactor "
                     "sends its list, on bang, to every object bound to its first argument (here "
                     "the mass of the model) and then out of its outlet, which may also go "
                     "straight into one mass. Each bang below gives the mass one push: run the "
                     "model to see it move." % (dim, dim), width=90)
    y = sub.below(intro, 16)
    for cls, args, selector, count in rows:
        bang = sub.msg(10, y, "bang")
        act = sub.obj(sub.right_of(bang, 14), y, "%s %s %s" % (cls, MASS, args))
        sub.connect(bang, 0, act, 0)
        sub.text(sub.right_of(act, 14), y, "%s, %d floats" % (selector, count))
        y = sub.below(act, 12)
    sub.text(10, y + 6, "A list of another length is refused with an error on Pd's console "
             "(\"bad ambient interraction message\" and the like) and leaves the mass as it was.",
             width=90)
    fit(sub)


def _body(dim):
    space = "the plane" if dim == 2 else "space"
    axes = AXES[dim]
    pos = "position%dD" % dim
    return Help(
        "body%dD" % dim, "one point mass in %s, answers the %dD interactors" % (space, dim),
        aliases=aliases("body%dD" % dim), dim=dim, target=MASS,
        arguments=[("symbol", "name: messages and interactors sent to it reach every mass of that name", "none"),
                   ("float", "mass M (0 freezes it)", "1")]
        + [("float", "creation position %s" % a, "0") for a in axes]
        + [("float", "window: %s %s bound" % (side, a), value) for a in axes
           for side, value in (("lower", "-100000"), ("upper", "100000"))]
        + [("float", "static friction threshold on the window's walls", "0"),
           ("float", "damping D of the mass's own motion", "0")],
        inlets=[["force%dD: a force (from a spring%dD), added for the next step" % (dim, dim),
                 "bang: one step", "interactor_...: the interactor lists, see [pd interactors]",
                 "messages: the column beside the model"]],
        outlets=["%s %s: the position after each step, set and reset" % (pos, " ".join(axes)),
                 "force%dD: the force the step used, and its norm" % dim,
                 "velocity%dD: the displacement the step made, and its norm" % dim],
        messages=_body_messages(dim),
        see_also=["spring%dD" % dim, "spanMeter%dD" % dim, "actField%dD" % dim,
                  "probeRing2D" if dim == 2 else "probeBall3D", "kova%dd" % dim])


def _spring(dim):
    pos = "position%dD" % dim
    return Help(
        "spring%dD" % dim, "one visco-elastic link between two points in %s"
        % ("the plane" if dim == 2 else "space"),
        aliases=aliases("spring%dD" % dim), dim=dim, target=LINK,
        arguments=_link_arguments(),
        inlets=[["%s: end 1, from a body%dD" % (pos, dim), "bang: sends both forces",
                 "messages: the column beside the model"],
                ["%s: end 2 (taken as %s2)" % (pos, pos)]],
        outlets=["force%dD: the force on end 1%s" % (dim, "" if dim == 2 else ", sent first"),
                 "force%dD: the force on end 2%s" % (dim, ", sent first" if dim == 2 else "")],
        messages=_link_messages(dim),
        see_also=["body%dD" % dim, "spanMeter%dD" % dim, "link", "kova%dd" % dim])


def _meter(dim):
    pos = "position%dD" % dim
    return Help(
        "spanMeter%dD" % dim, "measures the span between two points in %s, in a link's place"
        % ("the plane" if dim == 2 else "space"),
        aliases=aliases("spanMeter%dD" % dim), dim=dim, target=METER,
        arguments=[("symbol", "name, bound as a link's is", "none")],
        inlets=[["%s: end 1" % pos, "bang: measures and sends", "messages: the column beside the model"],
                ["%s: end 2 (taken as %s2)" % (pos, pos)]],
        outlets=["float: the length",
                 "float: the change of length since the last bang, positive while it shortens",
                 "float: the direction in degrees, from 0 to 360 counter-clockwise from +X" if dim == 2
                 else "vector3D: the unit vector from end 1 to end 2",
                 "%s: the midpoint" % pos],
        messages=_meter_messages(dim),
        see_also=["spring%dD" % dim, "body%dD" % dim])


def _link_arguments():
    return [("symbol", "name: a message sent to it reaches every link of that name", "none"),
            ("float", "rest length L", "0"), ("float", "stiffness K", "0"),
            ("float", "damping D of the change of length", "0"),
            ("float", "damping D2 of each end's own motion", "0")]


HELPS = [
    Help("mass", "one point mass on one axis", aliases=aliases("mass"), dim=1, target=MASS,
         arguments=[("symbol", "name: a message sent to it reaches every mass of that name", "none"),
                    ("float", "mass M (0 or less gives 1)", "1"),
                    ("float", "creation position X", "0")],
         inlets=[["float: a force, added for the next step", "bang: one step",
                  "messages: the column beside the model"]],
         outlets=["float: the position, after each step, setX, reset and loadbang",
                  "float: the force the step used",
                  "float: the velocity, the displacement of the step before"],
         messages=_mass_messages(),
         see_also=["link", "body2D", "kova"]),
    Help("link", "one visco-elastic link between two points on one axis", aliases=aliases("link"), dim=1,
         target=LINK, arguments=_link_arguments(),
         inlets=[["float: position of end 1", "bang: sends both forces", "messages: the column beside the model"],
                 ["float: position of end 2"]],
         outlets=["float: the force on end 1, sent first", "float: the force on end 2"],
         messages=_link_messages(1),
         see_also=["mass", "spring2D", "kova"]),
    _body(2), _spring(2), _meter(2), _body(3), _spring(3), _meter(3),
]


def body(c, help, x, y):
    """Draws the model, the class's messages beside it and, for the masses,
    [pd interactors]. Returns the y below."""
    low = model(c, x, y, help.dim)
    col_x = c.width - 410  # the model's displays are wider in 2D and 3D
    head = c.text(col_x - 40, y, "messages, sent to the %s of the model through its name:"
                  % help.name, width=50)
    send = message_column(c, col_x, c.below(head, 8), help.messages, help.target)
    y = max(c.below(low, 20), c.below(send, 20))
    if help.name.startswith("body"):
        interactors_subpatch(c, x, y, help.dim)
        y += 40
    return y


PATCHES = {h.name + "-help.pd": partial(h.build, body, 1060 if h.dim == 1 else 1170) for h in HELPS}
