"""Every class of the library: its kind, the line the overview patch shows,
what the README's class table says of it, its aliases, inlets and outlets.

make_help.py draws the overview from KINDS, the help patches take their
aliases from aliases(), make_readme.py writes the README's class table from
CLASSES, and check_reference.py checks in Pd that exactly these classes are
built and that each alias creates an object of its class.
"""


class Class:
    def __init__(self, name, line, what, aliases, inlets, outlets):
        self.name, self.line, self.what = name, line, what
        self.aliases, self.inlets, self.outlets = list(aliases), inlets, outlets


def _act(name, line, what):
    return Class(name, line, what, ["kova." + name], "bang, setters", "its list")


def _probe(name, line, what, dim, distance=True):
    return Class(name, line, what, ["kova." + name], "position%dD, setters" % dim,
                 "inside, distance, change" if distance else "inside")


# (kind, its classes); the overview puts the first LEFT_KINDS kinds in its
# left column, the others right.
KINDS = [
    ("Engines: a whole model in one object, stepped by bang", [
        Class("kova", "masses and links on a line",
              "1D engine: tables of masses and links on one axis, a step per `bang`", [],
              "messages", "answers"),
        Class("kova2d", "in the plane, with hinges and interactions",
              "2D engine, with direction-bound links, hinges, index ranges, circle/line/table interactions",
              [], "messages", "answers"),
        Class("kova3d", "in space, with interactions",
              "3D engine, with direction-bound and tabulated links, spherical positions, "
              "plane/sphere/cylinder interactions", [], "messages", "answers"),
    ]),
    ("Audio engine: a model stepped every sample", [
        Class("kova~", "masses and links at audio rate",
              "audio-rate 1D engine, stepped per sample in the DSP chain", [],
              "1–20 signals (the first also messages)", "1–20 signals"),
    ]),
    ("Elements: one object per mass or link", [
        Class("mass", "a mass on a line", "one 1D mass", ["masse"], "force floats, messages",
              "position, force, velocity"),
        Class("body2D", "a mass in the plane, pushed by interactors",
              "one 2D mass, answers the 2D interactors", ["masse2D"], "forces, messages, interactor lists",
              "position2D, force, velocity"),
        Class("body3D", "a mass in space, pushed by interactors",
              "one 3D mass, answers the 3D interactors", ["masse3D"], "forces, messages, interactor lists",
              "position3D, force, velocity"),
        Class("link", "a link between two masses on a line", "one 1D link", ["lia"],
              "end 1 position, end 2 position", "force on end 1, on end 2"),
        Class("spring2D", "a link between two masses in the plane", "one 2D link", ["lia2D"],
              "end 1 position2D, end 2 position2D", "force2D on end 1, on end 2"),
        Class("spring3D", "a link between two masses in space", "one 3D link", ["lia3D"],
              "end 1 position3D, end 2 position3D", "force3D on end 1, on end 2"),
        Class("spanMeter2D", "measures a link's span in the plane", "measures a 2D span in a link's place",
              ["tLia2D"], "end 1, end 2", "length, change, angle, midpoint"),
        Class("spanMeter3D", "measures a link's span in space", "measures a 3D span in a link's place",
              ["tLia3D"], "end 1, end 2", "length, change, vector3D, midpoint"),
    ]),
    ("Interactors: push every body2D/body3D of a name", [
        _act("actField2D", "force, noise and damping in a box (plane)",
             "field: constant and random force, damping, displacement in a box"),
        _act("actField3D", "force, noise and damping in a box (space)", "the 3D field"),
        _act("actWall2D", "an infinite line in the plane", "line that pushes the masses behind it"),
        _act("actBar2D", "a segment in the plane", "segment that pushes the masses behind it"),
        _act("actRing2D", "a ring around a centre in the plane", "ring with a moving centre"),
        _act("actSheet3D", "a plane in space", "plane that pushes the masses behind it"),
        _act("actRing3D", "a flat ring in space", "flat ring in a plane"),
        _act("actTube3D", "a cylinder in space", "cylinder"),
        _act("actBall3D", "a sphere in space", "ball with a moving centre"),
    ]),
    ("Probes: is a position inside a shape?", [
        _probe("probeWall2D", "the layer behind a line (plane)", "behind a line?", 2),
        _probe("probeBar2D", "the layer behind a segment (plane)", "behind a segment?", 2),
        _probe("probeRing2D", "a ring in the plane", "inside a ring?", 2),
        _probe("probeTile2D", "a rectangle in the plane", "inside a rectangle?", 2, distance=False),
        _probe("probeSheet3D", "the layer behind a plane (space)", "behind a plane?", 3),
        _probe("probeRing3D", "that layer, limited to a ring (space)", "behind a flat ring?", 3),
        _probe("probeTube3D", "a hollow cylinder in space", "inside a cylinder?", 3),
        _probe("probeBall3D", "a spherical shell in space", "inside a ball?", 3),
        _probe("probeBox3D", "a box in space", "inside a box?", 3, distance=False),
    ]),
]
LEFT_KINDS = 3

CLASSES = [c for _, classes in KINDS for c in classes]
BY_NAME = {c.name: c for c in CLASSES}


def aliases(name):
    """The other names Pd knows the class by, once it is loaded."""
    return BY_NAME[name].aliases
