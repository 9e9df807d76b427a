"""Help patch of kova~, the audio-rate engine: a plucked string to hear,
behind a volume guard, and [pd messages] with every message on a second
object that has two inlets, two outlets and four steps per sample."""

from functools import partial

from elements import Help, fit

# Ten masses in a row: 0 and 9 fixed (mass 0 never moves in kova~ anyway),
# 1 to 8 of mass 1, joined by nine links; the sound is mass 3's position.
STRING = [
    ", ".join(["reset", "mass 0 0"] + ["mass 1 0"] * 8 + ["mass 0 0"]),
    ", ".join("link %d %d 0.05 0.002" % (i, i + 1) for i in range(9)),
    "outPos 0 3 1",
]

MESSAGES = [
    ("reset", "empties every table, inlets, outlets and steps stay"),
    ("mass 0 0", "appends a mass: M, position, M 0 or less is a fixed mass"),
    ("mass 1 0", "mass 1 at 0"),
    ("mass 1 0.5", "mass 1 at 0.5"),
    ("link 0 1 0.01 0.001", "appends a link: mass 1, mass 2, stiffness K, damping D"),
    ("link 1 2 0.01 0.001", "masses are their indices, from 0 in the order made"),
    ("NLlink 0 2 0.001 0 2 0 -1 1", "a non-linear link, 8 floats: mass 1, mass 2, K, D, Pow, "
     "L, Lmin, Lmax, the force K |x|^Pow acts only while Lmin < x - L < Lmax"),
    ("inPos 0 0 0.5", "tap: channel, mass, gain, signal inlet 0 sets mass 0's position"),
    ("inForce 1 1 1", "tap: signal inlet 1 adds a force to mass 1"),
    ("outPos 0 1 1", "tap: mass 1's position into signal outlet 0"),
    ("outSpeed 1 2 10", "tap: mass 2's speed into signal outlet 1, taps on one outlet add"),
    ("posX 1 0.2", "puts mass 1 at 0.2 (its speed stays)"),
    ("forceX 2 0.01", "adds a force to mass 2 for the next step"),
    ("bang", "adds the force 1 to every mass"),
    ("0.01", "a float adds that force to every mass"),
]


def _messages_subpatch(c, x, y):
    sub = c.subpatch(x, y, "messages", width=860, height=640)
    c.text(c.right_of(sub, 8), y, "<= every message, on an object with 2 inlets, 2 outlets "
           "and 4 steps per sample")
    intro = sub.text(10, 10, "Every message of kova~, on an object with 2 signal inlets, 2 signal "
                     "outlets and 4 steps per audio sample. Click them from the top: reset, then "
                     "the masses, the links and the taps. Messages act at once, the network moves "
                     "only while DSP is on.", width=110)
    y = sub.below(intro, 14)
    boxes = []
    for text, what in MESSAGES:
        box = sub.msg(60, y, text)
        line = sub.text(290, y, what, width=78)
        boxes.append(box)
        y = max(sub.below(box, 6), sub.below(line, 6))
    drive = sub.obj(160, y + 10, "osc~ 110")
    level = sub.obj(600, sub.below(drive), "*~ 0.01")
    sub.text(sub.right_of(drive, 10), drive.y, "into inlet 1")
    engine = sub.obj(10, sub.below(level, 20), "kova~ 2 2 4")
    for box in boxes:
        sub.connect(box, 0, engine, 0)
    sub.connect(drive, 0, level, 0)
    sub.connect(level, 0, engine, 1)
    sub.text(sub.right_of(engine, 10), engine.y, "inlets, outlets, steps per sample")
    meters = []
    for outlet, mx in ((0, 10), (1, 200)):
        env = sub.obj(mx, sub.below(engine, 30), "env~")
        atom = sub.floatatom(mx, sub.below(env), width=6)
        sub.connect(engine, outlet, env, 0)
        sub.connect(env, 0, atom, 0)
        meters.append(sub.text(sub.right_of(atom, 6), atom.y, "outlet %d, dB" % outlet))
    sub.text(10, sub.below(meters[0], 20), "Errors, on Pd's console: \"wrong argument number for "
             "NLlink\" when an NLlink has other than 8 floats (nothing is added), \"to many mass\" "
             "(link, NLlink, inPos, ...) when a table is full: 9999 masses, links or NLlinks, 999 "
             "taps of each kind. Indices out of range are clamped: a mass index to the masses "
             "made (the next one included), a channel to the inlets or outlets there are.",
             width=110)
    fit(sub)


def body(c, help, x, y):
    """The string, its plucks and the volume guard, then [pd messages]."""
    # Everything that feeds the engine stands 40 px to its right, so that
    # the cords into it pass left of the boxes.
    bx = x + 40
    load = c.obj(bx, y, "loadbang")
    order = c.obj(bx, c.below(load), "t b b b")
    c.connect(load, 0, order, 0)
    built = []
    by = c.below(order, 14)
    for i, text in enumerate(STRING):
        box = c.msg(bx, by, text)
        c.connect(order, len(STRING) - 1 - i, box, 0)
        built.append(box)
        by = c.below(box, 8)
    note = c.text(bx, by, "builds a string of ten masses when the patch opens (click the boxes "
                  "from the top to build it again): masses 0 and 9 hold still, mass 3 is heard.",
                  width=76)
    py = c.below(note, 14)
    plucks = [("posX 6 1", "pluck: moves mass 6 away"),
              ("forceX 2 0.3", "strike mass 2"),
              ("posX 6 0.2", "a softer pluck")]
    boxes = []
    px = x + 200
    for text, what in plucks:
        box = c.msg(px, py, text)
        c.text(px + 110, py, what)
        boxes.append(box)
        py = c.below(box, 6)
    engine = c.obj(x, py + 20, "kova~")
    for box in built:
        c.connect(box, 0, engine, 0)
    for box in boxes:
        c.connect(box, 0, engine, 0)
    c.text(c.right_of(engine, 12), engine.y, "1 signal inlet, 1 signal outlet, 1 step per sample")
    guard = c.obj(x, c.below(engine, 20), "*~ 0.1")
    c.text(c.right_of(guard, 12), guard.y, "volume guard: keep it low before DSP goes on")
    dac = c.obj(x, c.below(guard, 20), "dac~")
    c.connect(engine, 0, guard, 0)
    c.connect(guard, 0, dac, 0)
    c.connect(guard, 0, dac, 1)
    on = c.msg(x + 200, dac.y, "; pd dsp 1")
    off = c.msg(c.right_of(on, 14), dac.y, "; pd dsp 0")
    c.text(c.right_of(off, 12), dac.y, "DSP on and off: the string moves only while DSP is on")
    _messages_subpatch(c, x, c.below(off, 24))
    return c.below(off, 60)


HELPS = [Help(
    "kova~", "a one-dimensional network of masses and links, stepped at audio rate",
    arguments=[("float", "signal inlets, 1 to 20", "1"), ("float", "signal outlets, 1 to 20", "1"),
               ("float", "steps per audio sample, at least 1", "1")],
    inlets=[["signal: channel 0 of the inPos and inForce taps", "bang: adds the force 1 to every mass",
             "float: adds that force to every mass", "messages: see [pd messages]"],
            ("2nd...", ["signal: channels 1 and up, one inlet each (argument 1)"])],
    outlets=["signal: channel 0 of the outPos and outSpeed taps",
             ("2nd...", "signal: channels 1 and up, one outlet each (argument 2)")],
    see_also=["kova", "mass", "link"],
)]


PATCHES = {h.name + "-help.pd": partial(h.build, body, 820) for h in HELPS}
