"""What the library's objects, and Pd on their behalf, print on the console
for bad input: the rows of the README's table "reported on Pd's console".

Each row is (lines, when, cases[, unchecked]): the lines as the README shows them, when
they are printed, and the cases that print them, each (object, messages,
lines): an object made in a fresh patch, the messages sent to it (none: the
lines come while the object is created) and the console lines, in order, as
Pd prints them without its "error: " or "verbose(N): " prefix; unchecked
names the lines of the first column that no patch can make Pd print.
make_readme.py writes the README's table from the first two columns;
check_reference.py makes every case in Pd and finds its lines, and checks
that every console line the first column shows in backquotes is printed by
one of the row's cases (NAME standing for any word) or is unchecked.
"""

MODEL = "mass a 1 1 0, mass b 1 1 1, link l 0 1"  # a link of length 1
TABLE = "console-small"  # a float array of 4 points, made by check_reference.py


def _symbol_for_float(obj, message):
    selector = message.split()[0]
    return (obj, [message], ["bad arguments for message '%s' to object '%s'" % (selector, obj.split()[0])])


# Lines only a 64-bit Pd prints: in a 32-bit one, sizes too large for its
# memory are refused before Pd is asked for them.
ON_64_BIT_ONLY = {"pd: getbytes() failed -- out of memory"}

REPORTED = [
    ("`kova masses number exceeded, please increase max masses number` (and `links`, `kova2d`, `kova3d`)",
     "a full table: the last slot is overwritten",
     [("kova 1 1", ["mass", "mass"], ["kova masses number exceeded, please increase max masses number"]),
      ("kova 2 1", ["mass a 1 1 0", "mass b 1 1 1", "link l 0 1", "link l 1 0"],
       ["kova links number exceeded, please increase max links number"]),
      ("kova2d 1 1", ["mass", "mass"], ["kova2d masses number exceeded, please increase max masses number"]),
      ("kova3d 1 1", ["mass", "mass"], ["kova3d masses number exceeded, please increase max masses number"])]),
    ("`pd: getbytes() failed -- out of memory` (Pd's own, once or more; a 32-bit Pd is refused so large a "
     "size before it asks for the memory, without this line), then `kova: cannot allocate 1e+38 "
     "masses and 1e+38 links`, then Pd's `kova 1e+38 1e+38` and `... couldn't create`",
     "the capacities asked for cannot be allocated: the object is not created",
     [("kova 1e+38 1e+38", [], ["pd: getbytes() failed -- out of memory",
                                "kova: cannot allocate 1e+38 masses and 1e+38 links",
                                "kova 1e+38 1e+38", "... couldn't create"])]),
    ("`NAME: no such array`, `NAME: bad template for tabwrite`, `NAME: bad template for tabLink`",
     "an array output, array fill or tabulated link names no float array",
     [("kova", [MODEL, "massesPosT nosuch"], ["nosuch: no such array"]),
      ("kova", [MODEL, "tabLink t 0 1 nosuch 1 " + TABLE + " 1", "bang"], ["nosuch: no such array"]),
      ("kova", [MODEL, "setK l nosuch"], ["nosuch: no such array"])],
     # Every array Pd 0.53 makes holds floats: the template lines guard
     # against arrays of another kind.
     ["NAME: bad template for tabwrite", "NAME: bad template for tabLink"]),
    ("`bad argument for iCircle` (`iLine`, `iPlane`, `iSphere`, `iCylinder`)",
     "an interaction message that cannot be read",
     [("kova2d", ["iCircle"], ["bad argument for iCircle"]),
      ("kova2d", ["iLine"], ["bad argument for iLine"]),
      ("kova3d", ["iPlane"], ["bad argument for iPlane"]),
      ("kova3d", ["iSphere"], ["bad argument for iSphere"]),
      ("kova3d", ["iCylinder"], ["bad argument for iCylinder"])]),
    ("`bad argument for iTable`, `not enough point in tables for iTable`",
     "an `iMatrix` message that cannot be read, or whose tables hold fewer than sizeX × sizeY points "
     "(the lines name `iTable`, not `iMatrix`)",
     [("kova2d", ["iMatrix m 1"], ["bad argument for iTable"]),
      ("kova2d", ["iMatrix m 0.05 0 16 -1 1 4 4 " + TABLE], ["not enough point in tables for iTable"])]),
    ("`Option \"WORD\" not reconized, stoping test`, `bad argument for connectedTo`",
     "an unknown test option, or `connectedTo` without its mass",
     [("kova", [MODEL, "testMass q WORD 1"], ["Option \"WORD\" not reconized, stoping test"]),
      ("kova", [MODEL, "testLink q connectedTo"], ["bad argument for connectedTo"])]),
    ("`not get attribute`", "`get` with an unknown attribute",
     [("kova", [MODEL, "get bogus"], ["not get attribute"])]),
    ("`to many mass` (`link`, `NLlink`, `inPos`, `inForce`, `outPos`, `outSpeed`)", "a full `kova~` table",
     [("kova~", [", ".join(["mass 1 0"] * 10000)], ["to many mass"])]),
    ("`wrong argument number for NLlink`", "`NLlink` without exactly 8 atoms",
     [("kova~", ["NLlink 0 1"], ["wrong argument number for NLlink"])]),
    ("`bad ambient interraction message` (`plane`, `circle`, `cylinder` in place of `ambient`), "
     "`bad interact_3D_sphere message`; at a `body2D` `bad ambient interraction message`, "
     "`bad interact_2D_line message` (`segment`, `circle` in place of `line`)",
     "an interactor list of another length than the interactor sends, at a `body3D` or `body2D`",
     [("body3D b", ["interactor_ambient_3D 1"], ["bad ambient interraction message"]),
      ("body3D b", ["interactor_plane_3D 1"], ["bad plane interraction message"]),
      ("body3D b", ["interactor_circle_3D 1"], ["bad circle interraction message"]),
      ("body3D b", ["interactor_cylinder_3D 1"], ["bad cylinder interraction message"]),
      ("body3D b", ["interactor_sphere_3D 1"], ["bad interact_3D_sphere message"]),
      ("body2D b", ["interactor_ambient_2D 1"], ["bad ambient interraction message"]),
      ("body2D b", ["interactor_line_2D 1"], ["bad interact_2D_line message"]),
      ("body2D b", ["interactor_segment_2D 1"], ["bad interact_2D_segment message"]),
      ("body2D b", ["interactor_circle_2D 1"], ["bad interact_2D_circle message"])]),
    ("`bad arguments for message 'link' to object 'objectmaker'`, then `link 1 2` and `... couldn't create` "
     "(Pd's own)",
     "`[link 1 2]`: a number in place of a link's or span meter's name (`lia`, `spring2D`, `spanMeter3D`, "
     "... name themselves in the line)",
     [("link 1 2", [], ["bad arguments for message 'link' to object 'objectmaker'", "link 1 2",
                        "... couldn't create"]),
      ("spanMeter3D 3", [], ["bad arguments for message 'spanMeter3D' to object 'objectmaker'",
                             "spanMeter3D 3", "... couldn't create"])]),
    ("`bad arguments for message 'setRmax' to object 'probeRing2D'` (Pd's own, with the message and class)",
     "a symbol where a float goes in a message of `kova~` (`mass a 1`, `posX a 1`), of an element object "
     "(`setK a`, `force2D a 1`), of an interactor or probe (`setRmax a`, `position2D a 1`), or in an "
     "engine's bounds and `grabMass` (`min a`): the message is dropped",
     [_symbol_for_float("probeRing2D", "setRmax a"), _symbol_for_float("probeRing2D", "position2D a 1"),
      _symbol_for_float("kova~", "mass a 1"), _symbol_for_float("kova~", "posX a 1"),
      _symbol_for_float("link l", "setK a"), _symbol_for_float("body2D b", "force2D a 1"),
      _symbol_for_float("actRing2D", "setRmax a"), _symbol_for_float("kova2d", "min a"),
      _symbol_for_float("kova3d", "grabMass a 1")]),
    ("`probeBar2D: no method for 'setXY'` (Pd's own)",
     "a setter the probe or interactor does not have (the tables above list each one's setters)",
     [("probeBar2D", ["setXY 1 2"], ["probeBar2D: no method for 'setXY'"]),
      ("actWall2D", ["setXY 1 2"], ["actWall2D: no method for 'setXY'"])]),
]
