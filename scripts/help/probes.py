"""Help patches of the probes: probeRing2D, probeWall2D, probeBar2D,
probeTile2D, probeBall3D, probeSheet3D, probeRing3D, probeTube3D,
probeBox3D.

One builder draws every probe help: a point sweeping along a line through
the shape, into the probe, with its flag, distance and change shown, a few
setters to try, and its parameters as a table in [pd parameters]. Each class
is its table and its sweep below.
"""

from functools import partial

from classes import aliases
from elements import Help
from interactors import parameters_subpatch


def _oriented(what, point):
    return [("VX", 1, "setVX, setVXYZ", "%s, X (normalised at each position)" % what),
            ("VY", 0, "setVY, setVXYZ", "%s, Y" % what),
            ("VZ", 0, "setVZ, setVXYZ", "%s, Z" % what),
            ("X", 0, "setX, setXYZ", "%s, X" % point),
            ("Y", 0, "setY, setXYZ", "%s, Y" % point),
            ("Z", 0, "setZ, setXYZ", "%s, Z" % point)]


LINE = [("X1", -1, "setX1", "X of the first point"),
        ("Y1", 0, "setY1", "Y of the first point"),
        ("X2", 1, "setX2", "X of the second point"),
        ("Y2", 0, "setY2", "Y of the second point"),
        ("Pmax", 1, "setPmax", "depth of the layer behind the line")]
LINE_TEST = ("the signed distance from the line through the two points, positive on the side "
             "of the normal (the way from the first point to the second, turned left), inside "
             "when -Pmax < distance < 0")


def _box(axes):
    rows = []
    for a in axes:
        rows += [(a + "min", -1, "set%smin" % a, "lower %s bound" % a),
                 (a + "max", 1, "set%smax" % a, "upper %s bound" % a)]
    return rows


# name, the README's words for the distance it sends and when it is inside,
# purpose, dimension, parameter rows (name, default, setters, meaning), the
# test, the example's arguments and its sweep: the position message with $1
# where the moving coordinate goes.
CLASSES = [
    dict(name="probeRing2D", distance="from the centre", inside="Rmin ≤ d < Rmax",
         purpose="is a point of the plane in a ring around a centre?", dim=2,
         params=[("X", 0, "setX, setXY", "centre X"), ("Y", 0, "setY, setXY", "centre Y"),
                 ("Rmin", 0, "setRmin", "inner radius"), ("Rmax", 1, "setRmax", "outer radius")],
         test="the distance from the centre, inside when Rmin <= distance < Rmax",
         example="0 0 0.5 1.5", sweep="position2D $1 0.3", tries=["setXY 0.5 0", "setXY 0 0"]),
    dict(name="probeWall2D", distance="signed, from the line", inside="-Pmax < s < 0",
         purpose="is a point of the plane behind a line?", dim=2,
         params=LINE, test=LINE_TEST,
         example="", sweep="position2D 0.5 $1", tries=["setPmax 0.5", "setPmax 1"]),
    dict(name="probeBar2D", distance="signed, from the line", inside="as the wall, strictly between the ends",
         purpose="is a point of the plane behind a segment?", dim=2,
         params=LINE, test=LINE_TEST + ", and strictly between the two points along the line",
         example="", sweep="position2D $1 -0.5", tries=["setX2 1.5", "setX2 1"]),
    dict(name="probeTile2D", distance="none", inside="strictly inside",
         purpose="is a point of the plane inside a rectangle?", dim=2,
         params=_box("XY"), test="inside when Xmin < x < Xmax and Ymin < y < Ymax",
         example="", sweep="position2D $1 0.5", tries=["setXmax 0.5", "setXmax 1"]),
    dict(name="probeBall3D", distance="from the centre", inside="Rmin < d < Rmax",
         purpose="is a point of space in a ball around a centre?", dim=3,
         params=[("X", 0, "setX, setXYZ", "centre X"), ("Y", 0, "setY, setXYZ", "centre Y"),
                 ("Z", 0, "setZ, setXYZ", "centre Z"),
                 ("Rmin", 0, "setRmin", "inner radius"), ("Rmax", 1, "setRmax", "outer radius")],
         test="the distance from the centre, inside when Rmin < distance < Rmax",
         example="0 0 0 0.5 1.5", sweep="position3D $1 0.3 0", tries=["setXYZ 0.5 0 0", "setXYZ 0 0 0"]),
    dict(name="probeSheet3D", distance="signed, from the plane", inside="-Pmax < s < 0",
         purpose="is a point of space behind a plane?", dim=3,
         params=_oriented("normal", "point of the plane") + [
             ("Pmax", 10000, "setPmax", "depth of the layer behind the plane")],
         test="the signed distance from the plane, positive on the side of the normal, "
              "inside when -Pmax < distance < 0",
         example="1 0 0 0 0 0 1", sweep="position3D $1 0 0", tries=["setVXYZ -1 0 0", "setVXYZ 1 0 0"]),
    dict(name="probeRing3D", distance="signed, from the plane", inside="as the sheet, and Rmin < rho < Rmax around the normal",
         purpose="is a point of space behind a flat ring?", dim=3,
         params=_oriented("normal", "centre") + [
             ("Rmin", 0, "setRmin", "inner radius around the normal through the centre"),
             ("Rmax", 1, "setRmax", "outer radius"),
             ("Pmax", 10000, "setPmax", "depth of the layer behind the plane")],
         test="the signed distance from the plane, inside when -Pmax < distance < 0 and the "
              "distance from the normal through the centre lies strictly between Rmin and Rmax",
         example="1 0 0 0 0 0 0 1 1", sweep="position3D $1 0.5 0", tries=["setRmax 0.4", "setRmax 1"]),
    dict(name="probeTube3D", distance="from the axis", inside="Rmin < r < Rmax, Pmin < p < Pmax",
         purpose="is a point of space in a hollow cylinder?", dim=3,
         params=_oriented("direction of the axis", "point of the axis") + [
             ("Rmin", 0, "setRmin", "inner radius"), ("Rmax", 1, "setRmax", "outer radius"),
             ("Pmin", -1000, "setPmin", "lower bound along the axis"),
             ("Pmax", 1000, "setPmax", "upper bound along the axis")],
         test="the distance from the axis, inside when Rmin < distance < Rmax and "
              "Pmin < position along the axis < Pmax",
         example="1 0 0 0 0 0 0.5 1.5", sweep="position3D 0 $1 0.3", tries=["setRmin 0", "setRmin 0.5"]),
    dict(name="probeBox3D", distance="none", inside="strictly inside",
         purpose="is a point of space inside a box?", dim=3,
         params=_box("XYZ"), test="inside when every coordinate lies strictly between its bounds",
         example="", sweep="position3D $1 0.5 0", tries=["setXmax 0.5", "setXmax 1"]),
]


def _arguments(params):
    return [("float", "%s: %s" % (name, meaning), str(default)) for name, default, _, meaning in params]


def _help(spec):
    distance = not spec["name"].startswith(("probeTile", "probeBox"))
    pos = "position%dD" % spec["dim"]
    outlets = ["float: 1 inside, 0 outside"]
    if distance:
        outlets += ["float: " + spec["test"].split(", inside")[0],
                    "float: the change of the distance since the last position"]
    return Help(
        spec["name"], spec["purpose"], aliases=aliases(spec["name"]), spec=spec, distance=distance,
        arguments=_arguments(spec["params"]),
        inlets=[["%s: the point to test, from a body%dD or any message of that form"
                 % (pos, spec["dim"]), "set...: the setters, see [pd parameters]"]],
        outlets=outlets,
        see_also=[s["name"] for s in CLASSES if s["dim"] == spec["dim"] and s["name"] != spec["name"]][:3]
        + ["body%dD" % spec["dim"]],
    )


HELPS = [_help(spec) for spec in CLASSES]


def body(c, help, x, y):
    """A point sweeping from -2 to 2 along one coordinate, through the probe."""
    spec = help.spec
    toggle = c.toggle(x, y)
    c.text(c.right_of(toggle, 6), y, "run: the point moves from -2 to 2, again and again", width=52)
    metro = c.obj(x, c.below(toggle), "metro 100")
    count = c.obj(x, c.below(metro), "f")
    plus = c.obj(c.right_of(count, 24), count.y, "+ 1")
    wrap = c.obj(x, c.below(count), "mod 41")
    scale = c.obj(x, c.below(wrap), "* 0.1")
    shift = c.obj(x, c.below(scale), "- 2")
    coord = c.floatatom(x, c.below(shift), width=6)
    c.text(c.right_of(coord, 8), coord.y, "the moving coordinate")
    for a, b in ((toggle, metro), (metro, count), (count, plus), (count, wrap),
                 (wrap, scale), (scale, shift), (shift, coord)):
        c.connect(a, 0, b, 0)
    c.connect(plus, 0, count, 1)
    move = c.msg(x, c.below(coord, 12), spec["sweep"])
    c.connect(coord, 0, move, 0)
    point = c.msg(c.right_of(move, 30), move.y, spec["sweep"].replace("$1", "0.7"))
    label = c.text(c.right_of(point, 8), point.y, "one point, try:")
    name = spec["name"] + (" " + spec["example"] if spec["example"] else "")
    probe = c.obj(x, c.below(move, 30), name)
    c.connect(move, 0, probe, 0)
    c.connect(point, 0, probe, 0)
    tx = c.right_of(label, 10)
    for text in spec["tries"]:
        box = c.msg(tx, move.y, text)
        c.connect(box, 0, probe, 0)
        tx = c.right_of(box, 12)
    oy = c.below(probe, 30)
    flag = c.toggle(x, oy)
    inside = c.floatatom(c.right_of(flag, 12), oy, width=3)
    c.connect(probe, 0, flag, 0)
    c.connect(probe, 0, inside, 0)
    labels = [(x, "inside")]
    if help.distance:
        dist = c.floatatom(x + 120, oy, width=8)
        change = c.floatatom(x + 240, oy, width=8)
        c.connect(probe, 1, dist, 0)
        c.connect(probe, 2, change, 0)
        labels += [(x + 120, "distance"), (x + 240, "change")]
    ly = c.below(inside, 4)
    for lx, text in labels:
        c.text(lx, ly, text)
    # No full stop after the test: it may end in a number, which Pd would
    # read as a float and print without its point.
    order = ("sends, right to left, the change, the distance, then the flag. The distance is"
             if help.distance else "sends the flag alone,")
    test = c.text(x, ly + 30, "%s %s %s" % (spec["name"], order, spec["test"]), width=90)
    rows = [[p[0], i + 1, p[1], p[2], p[3]] for i, p in enumerate(spec["params"])]
    columns = [("parameter", 80), ("argument", 70), ("default", 70), ("set by", 160), ("meaning", 420)]
    parameters_subpatch(c, x, c.below(test, 14), columns, rows,
                        "The parameters of %s. A setter with a missing float sets 0, a symbol "
                        "as creation argument counts as 0, not as the default." % spec["name"],
                        "the parameters: creation argument, default, setters")
    return c.below(test, 50)


PATCHES = {h.name + "-help.pd": partial(h.build, body, 840) for h in HELPS}
