"""Help patches of the interactors: actField2D, actWall2D, actBar2D,
actRing2D, actField3D, actSheet3D, actRing3D, actTube3D, actBall3D.

One builder draws every interactor help: three masses of one name that the
interactor pushes while the model runs, a few setters to try, and the list it
sends as a table (index, name, creation argument, default, setter, role) in
[pd parameters]. Each class is its table and its example below.
"""

from functools import partial

from classes import aliases
from elements import AXES, Help, fit, stepper, unpacked

MASSES = "$0-masses"


class Atom:
    """One atom of the list: its name, creation argument (None: none),
    default, the setters that write it, and what it does at the mass."""

    def __init__(self, name, argument, default, setters, role):
        self.name, self.argument, self.default = name, argument, default
        self.setters, self.role = setters, role


def setter_names(cell):
    """The setters a "set by" cell names ("setX, setXY" -> both; "none: ..."
    -> none)."""
    return [s for s in cell.split(", ") if s.startswith(("set", "d")) and " " not in s]


def _atoms(rows, first_argument=1):
    """Rows (name, default, setters, role), creation arguments counted on
    from first_argument; a row whose default is a string has no argument
    (the string is its default)."""
    atoms, argument = [], first_argument
    for name, default, setters, role in rows:
        if isinstance(default, str):
            atoms.append(Atom(name, None, default, setters, role))
        else:
            atoms.append(Atom(name, argument, default, setters, role))
            argument += 1
    return atoms


# The list of actWall2D and actBar2D.
LINE = [
    ("X1", -1, "setX1", "X of end 1"),
    ("Y1", 0, "setY1", "Y of end 1"),
    ("X2", 1, "setX2", "X of end 2"),
    ("Y2", 0, "setY2", "Y of end 2"),
    ("Pmax", 1, "setPmax", "depth of the active layer behind the line"),
    ("FN", 0, "setFN", "constant force along the normal"),
    ("FT", 0, "setFT", "constant force along the line, against end 1 to end 2"),
    ("KN", 0, "setKN", "force along the normal per unit of depth"),
    ("DN", 0, "setDN", "damping of the speed along the normal"),
    ("DT", 0, "setDT", "damping of the speed along the line"),
    ("dN", 0, "setdN", "displacement along the normal"),
    ("dT", 0, "setdT", "displacement along the line, against end 1 to end 2"),
]
LINE_NOTE = ("The normal points to the left of the way from end 1 to end 2, the active layer lies "
             "on the other side, less than Pmax deep.")


def _oriented(what, point):
    return [
        ("VX", 1, "setVX, setVXYZ", "%s, X" % what),
        ("VY", 0, "setVY, setVXYZ", "%s, Y" % what),
        ("VZ", 0, "setVZ, setVXYZ", "%s, Z (all three sent as set)" % what),
        ("X", 0, "setX, setXYZ", "%s, X" % point),
        ("Y", 0, "setY, setXYZ", "%s, Y" % point),
        ("Z", 0, "setZ, setXYZ", "%s, Z" % point),
    ]


def _centre(axes, setter):
    return [(a, 0, "set%s, %s" % (a, setter), "centre %s" % a) for a in axes]


def _prev_centre(axes):
    return [("prevCentre" + a, "as " + a, "none: each bang", "centre %s at the bang before" % a) for a in axes]


def _field(axes, bound, force_setter, shift_setter, last_shift_argument=True):
    """The list of a field: forces, random amplitudes, damping, an unread
    atom, the zone and the displacements, per axis."""
    rows = [("F" + a, 0, "setF%s, %s" % (a, force_setter), "constant force on " + a) for a in axes]
    rows += [("RndF" + a, 0, "setRndF" + a, "amplitude of a random force on " + a) for a in axes]
    rows += [("D", 0, "setD", "damping of the mass's own motion"), ("reserved", "0", "none", "not read")]
    for a in axes:
        rows += [(a + "min", -bound, "set%smin" % a, "zone: lower %s bound" % a),
                 (a + "max", bound, "set%smax" % a, "zone: upper %s bound" % a)]
    rows += [("d" + a, 0, "setd%s, %s" % (a, shift_setter), "displacement on " + a) for a in axes]
    if not last_shift_argument:
        name, _, setters, role = rows[-1]
        rows[-1] = (name, "0", setters, role + " (no creation argument)")
    return rows


CLASSES = [
    dict(name="actField2D", purpose="a uniform field of forces in a box of the plane", dim=2,
         selector="interactor_ambient_2D",
         atoms=_atoms(_field("XY", 100000, "setFXY", "setdXY")),
         note="The field acts on the masses strictly inside its zone.",
         example="0.002 0 0 0 0 -1 1 -1 1", says="a force 0.002 along X, in the square from -1 to 1",
         masses=[(-0.5, 0.5), (0, 0), (0.5, -1.5)],
         tries=["setFXY 0 0.002", "setFXY 0.002 0", "setRndFX 0.01"]),
    dict(name="actWall2D", purpose="a line of the plane that pushes the masses behind it", dim=2,
         selector="interactor_line_2D", atoms=_atoms(LINE), note=LINE_NOTE,
         example="-1 0 1 0 1 0 0 0.01", says="the X axis, KN 0.01: pushes masses below it up",
         masses=[(-3, -0.3), (0, -0.6), (2, -0.9)],
         tries=["setKN 0.02", "setKN 0.01", "setY2 0.5"]),
    dict(name="actBar2D", purpose="a segment of the plane that pushes the masses behind it", dim=2,
         selector="interactor_segment_2D", atoms=_atoms(LINE),
         note=LINE_NOTE + " A bar acts only between its ends.",
         example="-1 0 1 0 1 0 0 0.01", says="from (-1, 0) to (1, 0), KN 0.01",
         masses=[(-0.5, -0.3), (0.5, -0.6), (2, -0.9)],
         tries=["setX2 3", "setX2 1", "setFN 0.002"]),
    dict(name="actRing2D", purpose="a ring of the plane with a centre that may move", dim=2,
         selector="interactor_circle_2D",
         atoms=_atoms(_centre("XY", "setXY") + [
             ("Rmin", 0, "setRmin", "inner bound of the distance from the centre"),
             ("Rmax", 1, "setRmax", "outer bound of the distance from the centre"),
             ("FN", 0, "setFN", "constant radial force"),
             ("FT", 0, "setFT", "constant tangential force"),
             ("KN", 0, "setKN", "radial force per unit of depth below Rmax"),
             ("KT", 0, "setKT", "tangential force per unit of depth below Rmax"),
             ("RN", 0, "setRN", "radial force divided by the distance"),
             ("RT", 0, "setRT", "tangential force divided by the distance"),
             ("DN", 0, "setDN", "damping of the radial speed"),
             ("DT", 0, "setDT", "damping of the tangential speed"),
             ("dRN", 0, "setdRN", "radial displacement divided by the distance"),
             ("dRT", 0, "setdRT", "tangential displacement divided by the distance"),
         ] + _prev_centre("XY") + [
             ("D", 0, "setD", "damping of the change of distance to a moving centre"),
             ("G", 0, "setG", "radial force divided by the squared distance"),
             ("dN", 0, "setdN", "radial displacement"),
             ("dT", 0, "setdT", "tangential displacement"),
         ]),
         note="Masses strictly between Rmin and Rmax from the centre are pushed. Each bang also "
              "sends the centre of the bang before, so that the masses feel the ring move.",
         example="0 0 0 1 0 0 0.01", says="centre (0, 0), radius 1, KN 0.01: pushes out",
         masses=[(0.3, 0), (0, -0.5), (-0.6, 0.6)],
         tries=["setXY 0.5 0", "setXY 0 0", "setFT 0.002"]),
    dict(name="actField3D", purpose="a uniform field of forces in a box of space", dim=3,
         selector="interactor_ambient_3D",
         atoms=_atoms(_field("XYZ", 10000, "setFXYZ", "dXYZ", last_shift_argument=False)),
         note="The field acts on the masses strictly inside its zone.",
         example="0 0 0.002 0 0 0 0 -1 1 -1 1 -1 1", says="a force 0.002 along Z, in the cube from -1 to 1",
         masses=[(-0.5, 0.5, 0), (0, 0, -0.5), (0.5, 0, -1.5)],
         tries=["setFXYZ 0.002 0 0", "setFXYZ 0 0 0.002", "setRndFZ 0.01"]),
    dict(name="actSheet3D", purpose="a plane of space that pushes the masses behind it", dim=3,
         selector="interactor_plane_3D",
         atoms=_atoms(_oriented("normal of the plane", "point of the plane") + [
             ("FN", 0, "setFN", "constant force along the normal"),
             ("KN", 0, "setKN", "force along the normal per unit of depth"),
             ("D", 0, "setD", "damping of the change of depth"),
             ("Pmax", 10000, "setPmax", "depth of the active layer behind the plane"),
             ("dN", 0, "setdN", "displacement along the normal"),
             ("dKN", 0, "setdKN", "displacement along the normal per unit of depth"),
         ]),
         note="The active layer lies behind the plane, against its normal, less than Pmax deep.",
         example="0 0 1 0 0 0 0 0.01 0 1", says="the plane Z = 0, layer 1 deep, KN 0.01: pushes up",
         masses=[(0, 0, -0.3), (1, 1, -0.6), (-1, 0, -1.5)],
         tries=["setPmax 2", "setPmax 1", "setVXYZ 0 1 1"]),
    dict(name="actRing3D", purpose="a flat ring of space that pushes the masses behind it", dim=3,
         selector="interactor_circle_3D",
         atoms=_atoms(_oriented("normal of the ring's plane", "centre") + [
             ("Rmin", 0, "setRmin", "inner bound of the distance from the centre in the plane"),
             ("Rmax", 1, "setRmax", "outer bound of that distance"),
             ("FN", 0, "setFN", "constant force along the normal"),
             ("KN", 0, "setKN", "force along the normal per unit of depth"),
             ("D", 0, "setD", "damping of the change of depth"),
             ("Pmax", 10000, "setPmax", "depth of the active layer behind the plane"),
             ("dN", 0, "setdN", "displacement along the normal"),
             ("dKN", 0, "setdKN", "displacement along the normal per unit of depth"),
         ]),
         note="It acts as a sheet, on the masses whose distance from the normal through the "
              "centre lies strictly between Rmin and Rmax.",
         example="0 0 1 0 0 0 0 1 0 0.01 0 1", says="in the plane Z = 0, radius 1, KN 0.01",
         masses=[(0.5, 0, -0.3), (0, -0.3, -0.6), (2, 0, -0.5)],
         tries=["setRmax 3", "setRmax 1", "setFN 0.002"]),
    dict(name="actTube3D", purpose="a cylinder of space that pushes the masses in its wall", dim=3,
         selector="interactor_cylinder_3D",
         atoms=_atoms(_oriented("direction of the axis", "point of the axis") + [
             ("Rmin", 0, "setRmin", "inner bound of the distance from the axis"),
             ("Rmax", 1, "setRmax", "outer bound of the distance from the axis"),
             ("FN", 0, "setFN", "constant radial force"),
             ("KN", 0, "setKN", "radial force per unit of depth below Rmax"),
             ("D", 0, "setD", "damping of the change of distance from the axis"),
             ("RN", 0, "setRN", "radial force divided by the distance"),
             ("G", 0, "setG", "radial force divided by the squared distance"),
             ("Pmin", -1000, "setPmin", "lower bound of the position along the axis"),
             ("Pmax", 1000, "setPmax", "upper bound of the position along the axis"),
             ("FT", 0, "setFT", "constant force around the axis"),
             ("KT", 0, "setKT", "force around the axis per unit of depth below Rmax"),
             ("dN", 0, "setdN", "radial displacement"),
             ("dT", 0, "setdT", "displacement around the axis"),
             ("dKN", 0, "setdKN", "radial displacement per unit of depth below Rmax"),
             ("dKT", 0, "setdKT", "displacement around the axis per unit of depth below Rmax"),
         ]),
         note="Masses strictly between Rmin and Rmax from the axis, and between Pmin and Pmax "
              "along it, are pushed.",
         example="0 0 1 0 0 0 0 1 0 0.01", says="axis Z through the origin, radius 1, KN 0.01",
         masses=[(0.3, 0, 0), (0, -0.5, 1), (0.4, 0.4, -1)],
         tries=["setFT 0.002", "setFT 0", "setRmax 2"]),
    dict(name="actBall3D", purpose="a ball of space with a centre that may move", dim=3,
         selector="interactor_sphere_3D",
         atoms=_atoms(_centre("XYZ", "setXYZ") + [
             ("Rmin", 0, "setRmin", "inner bound of the distance from the centre"),
             ("Rmax", 1, "setRmax", "outer bound of the distance from the centre"),
             ("FN", 0, "setFN", "constant radial force"),
             ("KN", 0, "setKN", "radial force per unit of depth below Rmax"),
             ("FRN", 0, "setFRN", "radial force divided by the distance"),
             ("DN", 0, "setDN", "damping of the radial speed"),
             ("dN", 0, "setdN", "radial displacement"),
         ] + _prev_centre("XYZ") + [
             ("G", 0, "setG", "radial force divided by the squared distance"),
             ("dKN", 0, "setdKN", "radial displacement per unit of depth below Rmax"),
             ("dRN", 0, "setdRN", "radial displacement divided by the distance"),
             ("dGN", 0, "setdGN", "radial displacement divided by the squared distance"),
         ]),
         note="Masses strictly between Rmin and Rmax from the centre are pushed. Each bang also "
              "sends the centre of the bang before.",
         example="0 0 0 0 1 0 0.01", says="centre (0, 0, 0), radius 1, KN 0.01: pushes out",
         masses=[(0.3, 0, 0), (0, -0.5, 0.2), (-0.4, 0.4, -0.4)],
         tries=["setXYZ 0.5 0 0", "setXYZ 0 0 0", "setRmax 2"]),
]


def _help(spec):
    dim, name = spec["dim"], spec["name"]
    body = "body%dD" % dim
    return Help(
        name, spec["purpose"], aliases=aliases(name), spec=spec,
        arguments=[("symbol", "target: the name of the %s masses to push" % body, "none")]
        + [("floats", "the atoms of the list that have a creation argument, in that order",
            "as [pd parameters] shows")],
        inlets=[["bang: sends the list to the masses of the target, then out",
                 "set...: the setters, see [pd parameters]"]],
        outlets=["%s: the %d atoms of the list" % (spec["selector"], len(spec["atoms"]))],
        see_also=[body] + [s["name"] for s in CLASSES if s["dim"] == dim and s["name"] != name][:3],
    )


HELPS = [_help(spec) for spec in CLASSES]


def parameters_subpatch(c, x, y, columns, rows, title, label):
    """[pd parameters], labelled on the canvas: one comment per cell;
    columns are (heading, width in pixels)."""
    sub = c.subpatch(x, y, "parameters", width=sum(w for _, w in columns) + 40,
                     height=90 + 22 * len(rows))
    c.text(c.right_of(sub, 8), y, "<= " + label)
    head = sub.text(10, 10, title, width=100)
    ty = sub.below(head, 14)
    for cells in [[h for h, _ in columns]] + rows:
        tx, low = 10, ty
        for text, (_, width) in zip(cells, columns):
            cell = sub.text(tx, ty, str(text), width=max(1, width // 7 - 1))
            tx += width
            low = max(low, sub.below(cell, 3))
        ty = low
    return fit(sub)


def _table(spec):
    rows = [[i, a.name, a.argument if a.argument is not None else "-", a.default, a.setters, a.role]
            for i, a in enumerate(spec["atoms"])]
    columns = [("index", 50), ("atom", 100), ("argument", 70), ("default", 70), ("set by", 160), ("role", 420)]
    return columns, rows


def body(c, help, x, y):
    """The masses of the target, pushed while the model runs, and the list."""
    spec = help.spec
    dim, axes = spec["dim"], AXES[spec["dim"]]
    trigger, sends = stepper(c, x, y, [MASSES, None])
    act = c.obj(x + 120, c.below(trigger, 14), "%s %s %s" % (spec["name"], MASSES, spec["example"]))
    c.connect(trigger, 1, act, 0)
    says = c.text(c.right_of(act, 12), act.y, spec["says"], width=40)
    tx = x + 250
    for text in spec["tries"]:
        box = c.msg(tx, y, text)
        c.connect(box, 0, act, 0)
        tx = c.right_of(box, 12)
    c.text(tx, y, "try")
    load = c.obj(x, c.below(says, 20), "loadbang")
    damp = c.msg(x, c.below(load), "setD 0.02")
    reset = c.msg(c.right_of(damp, 12), damp.y, "reset")
    to_masses = c.obj(x, c.below(damp, 16), "s %s" % MASSES)
    c.connect(load, 0, damp, 0)
    c.connect(damp, 0, to_masses, 0)
    c.connect(reset, 0, to_masses, 0)
    c.text(c.right_of(reset, 12), damp.y, "the masses slow down by themselves, reset puts them back", width=50)
    my = c.below(to_masses, 24)
    low = my
    pos = "position%dD" % dim
    for i, xyz in enumerate(spec["masses"]):
        mx = x + 250 * i
        mass = c.obj(mx, my, "body%dD %s 1 %s" % (dim, MASSES, " ".join("%g" % v for v in xyz)))
        shown = unpacked(c, mx, c.below(mass, 10), mass, 0, pos, axes, axes)
        low = max(low, c.below(shown, 10))
    note = c.text(x, low + 6, spec["note"] + " The outlet sends the same list, which may also go "
                  "straight into one mass. A coordinate that reads like 5e-24 is 0 but for the "
                  "tiny noise force every mass carries.", width=100)
    columns, rows = _table(spec)
    parameters_subpatch(c, x, c.below(note, 14), columns, rows,
                        "The %d atoms of %s, in the order it sends them. A setter with a "
                        "missing float sets 0, and a symbol as creation argument counts as 0, not as the default."
                        % (len(rows), spec["selector"]),
                        "the list atom by atom: index, name, creation argument, default, setters")
    return c.below(note, 50)


PATCHES = {h.name + "-help.pd": partial(h.build, body, 840) for h in HELPS}
