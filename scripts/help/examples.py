"""The example patches in examples/ that are generated (make_help.py writes
them beside the help patches): EXAMPLES = {"<name>.pd": builder}."""

from pdpatch import Canvas


def declare_library(c, x, y):
    """[declare -path ..] at (x, y): opened from kova/examples/ (installed,
    or unpacked from the package), the patch finds the classes in kova/
    with no path of the user's. Pd takes the declaration from the record
    at the top of the file, the one it writes when it saves the box."""
    c.lines.insert(0, "#X declare -path ..;")
    return c.obj(x, y, "declare -path ..")


def audio_string():
    """41 masses with fixed ends, plucked every 1.5 s, heard at mass 7."""
    n = 41
    build = (["mass 0 0"] + ["mass 1 0"] * (n - 2) + ["mass 0 0"] +
             ["link %d %d 0.3 0.0005" % (i, i + 1) for i in range(n - 1)] +
             ["outPos 0 7 1"])
    c = Canvas(width=760, height=560, font=12)
    about = c.text(30, 14, "A string of 41 masses with both ends fixed, plucked every "
                   "1.5 seconds at mass 13 and heard at mass 7 (about 300 Hz at 44.1 "
                   "kHz). Turn DSP on to hear it.", width=80)
    lb = c.obj(30, c.below(about, 16), "loadbang")
    metro = c.obj(30, c.below(lb, 30), "metro 1500")
    pluck = c.msg(30, c.below(metro, 14), "forceX 13 1")
    strings = c.msg(160, c.below(lb, 30), ", ".join(build), width=72)
    k = c.obj(30, c.below(strings, 24), "kova~")
    gain = c.obj(30, c.below(k, 14), "*~ 0.5")
    clip = c.obj(30, c.below(gain, 14), "clip~ -1 1")
    dac = c.obj(30, c.below(clip, 14), "dac~")
    on = c.msg(160, k.y, "; pd dsp 1")
    off = c.msg(c.right_of(on, 10), k.y, "; pd dsp 0")
    c.text(c.right_of(off, 10), k.y, "DSP on / off")
    c.height = c.below(dac, 40)
    c.chain(lb, strings, k, gain, clip, dac)
    c.chain(lb, metro, pluck, k)
    c.connect(clip, 0, dac, 1)
    declare_library(c, 160, lb.y)
    return c


MESH_SIDE = 7          # masses per row and column; the border is fixed
MESH_K, MESH_D = 0.05, 0.002


def mesh_model():
    """The messages that build the mesh: masses row by row, then the
    links along the rows and along the columns."""
    n = MESH_SIDE
    msgs = ["reset"]
    for row in range(n):
        for col in range(n):
            border = row in (0, n - 1) or col in (0, n - 1)
            msgs.append("mass %s %d 1 %d %d" % ("border" if border else "mesh",
                                                0 if border else 1, col, row))
    links = []
    for row in range(n):
        for col in range(n - 1):
            links.append((row * n + col, row * n + col + 1))
    for col in range(n):
        for row in range(n - 1):
            links.append((row * n + col, (row + 1) * n + col))
    msgs += ["link mesh %d %d %g %g" % (a, b, MESH_K, MESH_D) for a, b in links]
    return msgs, len(links)


def mesh2d():
    """A kova2d mesh drawn as a data structure: one scalar per link, its
    two ends set from "linkEndT" after every step."""
    n = MESH_SIDE
    model, nlinks = mesh_model()
    c = Canvas(width=960, height=620, font=12)
    about = c.text(20, 12, "A %d by %d mesh of masses and links in the plane, its border "
                   "fixed. Turn it on, then pluck it: the masses move in X and Y. "
                   "Each step, \"linkEndT mesh-ends\" writes the two ends of every "
                   "link into the array mesh-ends (x1 y1 x2 y2 per link), and "
                   "[pd draw] copies them into the links drawn in [pd mesh-view]."
                   % (n, n), width=100)
    top = c.below(about, 16)

    # the template of a drawn link
    tpl = c.subpatch(20, top, "mesh-link", width=420, height=160)
    tpl.obj(20, 20, "struct mesh-link float x1 float y1 float x2 float y2")
    tpl.obj(20, 60, "drawpolygon 0 2 x1 y1 x2 y2")
    tpl.text(20, 100, "one link of the mesh, from (x1, y1) to (x2, y2)")
    c.text(c.right_of(tpl.box, 10), top, "the link drawn")

    # controls: the left column steps and draws, the right one builds and
    # plucks through [s mesh]
    run = c.toggle(20, c.below(tpl, 24), receive="mesh-run")
    c.text(c.right_of(run, 8), run.y, "run")
    metro = c.obj(20, c.below(run, 12), "metro 20")
    tick = c.obj(20, c.below(metro, 12), "t b b b")
    c.text(c.right_of(tick, 10), tick.y, "step, write the ends, draw")
    to_draw = c.obj(20, c.below(tick, 14), "s mesh-draw")
    step = c.msg(c.right_of(to_draw, 20), to_draw.y, "bang")
    ends = c.msg(c.right_of(step, 10), step.y, "linkEndT mesh-ends")
    inbox = c.obj(20, c.below(to_draw, 14), "r mesh")
    engine = c.obj(step.x, c.below(inbox, 10), "kova2d %d %d" % (n * n, nlinks))
    said = c.text(20, c.below(engine, 8), "[r mesh] takes messages for the model from anywhere",
                  width=30)
    table = c.obj(20, c.below(said, 12), "table mesh-ends %d" % (4 * nlinks))
    lb = c.obj(320, run.y, "loadbang")
    rebuild = c.msg(c.right_of(lb, 20), run.y, "bang")
    c.text(c.right_of(rebuild, 10), rebuild.y, "rebuild at rest")
    build = c.subpatch(320, c.below(lb, 14), "build", width=860, height=400)
    hint = c.text(320, c.below(build, 16), "pluck a mass in X and Y:")
    pluck = c.msg(340, c.below(hint, 6), "force 24 0.25 0.35")
    pluck2 = c.msg(340, c.below(pluck, 8), "force 16 -0.3 0.1")
    outbox = c.obj(250, c.below(pluck2, 12), "s mesh")
    draw = c.subpatch(20, c.below(table, 12), "draw", width=600, height=460)
    c.chain(run, metro, tick, to_draw)
    c.connect(tick, 2, step, 0)
    c.connect(tick, 1, ends, 0)
    for source in (step, ends, inbox):
        c.connect(source, 0, engine, 0)
    c.connect(pluck, 0, outbox, 0)
    c.connect(pluck2, 0, outbox, 0)
    c.chain(lb, build)
    c.chain(rebuild, build)

    # [pd build]: the model, then one step's ends for the first picture
    bi = build.obj(20, 20, "inlet")
    bt = build.obj(20, 50, "t b b b")
    build.text(build.right_of(bt, 20), 50, "build, write the ends, draw")
    bd = build.obj(20, 90, "s mesh-draw")
    be = build.msg(build.right_of(bd, 20), 90, "linkEndT mesh-ends")
    bm = build.msg(build.right_of(be, 20), 90, ", ".join(model), width=90)
    bo = build.obj(be.x, build.below(bm, 16), "s mesh")
    build.width = build.right_of(bm, 30)
    build.height = build.below(bo, 40)
    build.chain(bi, bt, bd)
    build.connect(bt, 2, bm, 0)
    build.connect(bt, 1, be, 0)
    build.chain(bm, bo)
    build.chain(be, bo)

    # [pd draw]: link i's scalar gets words 4i .. 4i+3 of mesh-ends
    d = draw
    dt = d.obj(20, 50, "t b b b")
    dr = d.obj(20, 20, "r mesh-draw")
    count = d.msg(20, 90, "%d" % nlinks)
    zero = d.msg(120, 90, "0")
    trav = d.msg(220, 90, "traverse pd-mesh-view")
    until = d.obj(20, 130, "until")
    f = d.obj(20, 160, "f", width=6)  # its right inlet clear of [until]
    inc = d.obj(80, 160, "+ 1")
    ti = d.obj(20, 190, "t f b")
    nxt = d.msg(330, 190, "next")
    times4 = d.obj(20, 230, "* 4")
    t4 = d.obj(20, 260, "t f f f f")
    offs = []
    for k in range(4):
        x = 20 + 140 * k
        o = d.obj(x, 300, "+ %d" % k) if k else None
        r = d.obj(x, 330, "tabread mesh-ends")
        offs.append((o, r))
    pk = d.obj(20, 370, "pack f f f f")
    # wide enough that its pointer inlet sits in the gap between the
    # second and third [tabread], under the [pointer]
    st = d.obj(20, 400, "set mesh-link x1 y1 x2 y2", width=39)
    ptr = d.obj(st.x + st.w - 7, 230, "pointer")
    d.height = d.below(st, 40)
    d.chain(dr, dt, count, until, f, ti, times4, t4)
    d.connect(dt, 2, trav, 0)
    d.connect(dt, 1, zero, 0)
    d.chain(trav, ptr)
    d.connect(zero, 0, f, 1)
    d.chain(f, inc)
    d.connect(inc, 0, f, 1)
    d.connect(ti, 1, nxt, 0)
    d.chain(nxt, ptr)
    d.connect(ptr, 0, st, 4)
    for k, (o, r) in enumerate(offs):
        if o:
            d.connect(t4, k, o, 0)
            d.chain(o, r)
        else:
            d.connect(t4, 0, r, 0)
        d.connect(r, 0, pk, k)
    d.chain(pk, st)

    # [pd mesh-view]: one scalar per link, shown on the parent in model units
    view = c.subpatch(560, top, "mesh-view", width=400, height=400)
    for _ in range(nlinks):
        view.scalar("mesh-link", [0, 0, 0, 0])
    view.graph_on_parent(-0.5, n - 0.5, n - 0.5, -0.5, 380, 380)
    c.height = max(c.below(view, 30), c.below(draw, 30))
    declare_library(c, 800, 12)
    return c


EXAMPLES = {"audio_string.pd": audio_string, "mesh2d.pd": mesh2d}
