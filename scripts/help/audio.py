"""Help patch of kova~, the audio-rate engine: a plucked string to hear,
behind a volume guard, and [pd messages] with every message on a second
object that has two inlets, two outlets and four steps per sample."""

from functools import partial

from elements import Help, fit, message_column

# Ten masses in a row: 0 and 9 fixed (mass 0 never moves in kova~ anyway),
# 1 to 8 of mass 1, joined by nine links; the sound is mass 3's position.
STRING = [
    ", ".join(["reset", "mass 0 0"] + ["mass 1 0"] * 8 + ["mass 0 0"]),
    ", ".join("link %d %d 0.05 0.002" % (i, i + 1) for i in range(9)),
    "outPos 0 3 1",
    "posX 6 1",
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
    send = message_column(sub, 100, sub.below(intro, 14), MESSAGES, "$0-voice", width=70, text_dx=230)
    y = sub.below(send, 0)
    drive = sub.obj(160, y + 10, "osc~ 110")
    level = sub.obj(600, sub.below(drive), "*~ 0.01")
    sub.text(sub.right_of(drive, 10), drive.y, "into inlet 1")
    voice = sub.obj(10, drive.y, "r $0-voice")
    engine = sub.obj(10, sub.below(level, 20), "kova~ 2 2 4")
    sub.connect(voice, 0, engine, 0)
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


SCOPE = "kova~-help-scope"  # the last 1024 samples of the sound, while DSP is on
SCOPE_SIZE = 1024


def body(c, help, x, y):
    """The string, its plucks, the volume guard and what the sound does (a
    level and a scope), then [pd messages]."""
    # Everything that feeds the engine stands 40 px to its right, so that
    # the cords into it pass left of the boxes.
    bx = x + 40
    load = c.obj(bx, y, "loadbang")
    build = c.msg(bx, c.below(load, 14), ", ".join(STRING))
    c.connect(load, 0, build, 0)
    note = c.text(bx, c.below(build, 10), "builds a string of ten masses and plucks it when the patch "
                  "opens (click the box to do it again): masses 0 and 9 hold still, mass 3 is heard.",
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
    for box in [build] + boxes:
        c.connect(box, 0, engine, 0)
    c.text(c.right_of(engine, 12), engine.y, "1 signal inlet, 1 signal outlet, 1 step per sample")
    guard = c.obj(x, c.below(engine, 30), "*~ 0.1")
    c.text(c.right_of(guard, 12), guard.y, "volume guard: keep it low before DSP goes on", width=24)
    dac = c.obj(x, c.below(guard, 40), "dac~")
    c.connect(engine, 0, guard, 0)
    c.connect(guard, 0, dac, 0)
    c.connect(guard, 0, dac, 1)
    on = c.msg(x, c.below(dac, 24), "; pd dsp 1")
    off = c.msg(c.right_of(on, 14), on.y, "; pd dsp 0")
    t = c.text(c.right_of(off, 12), on.y, "DSP on and off: the string moves only while DSP is on",
               width=26)
    # what the sound does: its level, and its last samples in a scope
    env = c.obj(x + 270, guard.y, "env~")
    level = c.floatatom(env.x, c.below(env, 8), width=6)
    c.text(c.right_of(level, 6), level.y, "level, dB")
    c.connect(engine, 0, env, 0)
    c.connect(env, 0, level, 0)
    write = c.obj(x + 420, guard.y, "tabwrite~ " + SCOPE)
    clock = c.obj(x + 600, engine.y, "metro 250")
    start = c.obj(clock.x, clock.y - 40, "loadbang")
    c.connect(engine, 0, write, 0)
    c.connect(clock, 0, write, 0)
    c.connect(start, 0, clock, 0)
    graph = c.array(SCOPE, SCOPE_SIZE, write.x, c.below(write, 36), w=300, h=100, ymin=-0.5, ymax=0.5)
    c.text(graph.x, c.below(graph, 4), "mass 3, the last %d samples, every 250 ms" % SCOPE_SIZE)
    _messages_subpatch(c, x, max(c.below(t, 24), c.below(graph, 30)))
    return max(c.below(t, 60), c.below(graph, 66))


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
