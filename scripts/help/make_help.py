#!/usr/bin/env python3
"""Rewrite the help patches in help/ from their descriptions.

Description modules live beside this file: engines.py (kova, kova2d,
kova3d), audio.py (kova~), elements.py, interactors.py, probes.py. Each
defines

    PATCHES = {"<class>-help.pd": builder, ...}

where a builder takes no argument and returns a pdpatch.Canvas, usually
made with common.HelpPatch (title, [pd reference], see also, version). A
module that is not there yet is skipped. This script also writes
kova-overview.pd (every class as an object box, by kind) and kova-meta.pd,
and the examples of examples.py (EXAMPLES, same form) into examples/.
Where a patch shows the version it writes @KOVA_TAG@; the build copies
help/*.pd beside the externals with the tag filled in.

Commands, from the repository root:
    python3 scripts/help/make_help.py                 # rewrite help/*.pd
    python3 scripts/help/make_help.py kova-help.pd    # only the ones named
    python3 scripts/help/check.py [patch...]          # the help checks of
        make test (open, click every message box, selectors named, no
        overlap) on the patches named, or on all; needs the build in build/
    scripts/render-patches.sh OUTDIR [patch...]       # PNGs from Pd's GUI
"""

import importlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from pdpatch import Canvas, write  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
HELP_DIR = os.path.join(ROOT, "help")
EXAMPLES_DIR = os.path.join(ROOT, "examples")
MODULES = ["engines", "audio", "elements", "interactors", "probes"]

# Every class of the library by kind, with the line the overview shows.
CLASSES = [
    ("Engines: a whole model in one object, stepped by bang", [
        ("kova", "masses and links on a line"),
        ("kova2d", "masses and links in the plane, with hinges and interactions"),
        ("kova3d", "masses and links in space, with interactions"),
    ]),
    ("Audio engine: a model stepped once per sample", [
        ("kova~", "masses and links at audio rate, signal in and out"),
    ]),
    ("Elements: one object per mass or link, wired in the patch", [
        ("mass", "a mass on a line"),
        ("body2D", "a mass in the plane, pushed by interactors"),
        ("body3D", "a mass in space, pushed by interactors"),
        ("link", "a link between two masses on a line"),
        ("spring2D", "a link between two masses in the plane"),
        ("spring3D", "a link between two masses in space"),
        ("spanMeter2D", "the length and direction between two 2D positions"),
        ("spanMeter3D", "the length and direction between two 3D positions"),
    ]),
    ("Interactors: push every body2D/body3D of a name", [
        ("actField2D", "a uniform force in the plane"),
        ("actField3D", "a uniform force in space"),
        ("actWall2D", "a line in the plane"),
        ("actBar2D", "a segment in the plane"),
        ("actRing2D", "a circle in the plane"),
        ("actRing3D", "a circle in space"),
        ("actSheet3D", "a plane in space"),
        ("actTube3D", "a cylinder in space"),
        ("actBall3D", "a sphere in space"),
    ]),
    ("Probes: is a position inside a shape?", [
        ("probeWall2D", "a side of a line in the plane"),
        ("probeBar2D", "near a segment in the plane"),
        ("probeRing2D", "inside a ring in the plane"),
        ("probeTile2D", "inside a rectangle in the plane"),
        ("probeRing3D", "near a circle in space"),
        ("probeSheet3D", "near a plane in space"),
        ("probeTube3D", "inside a cylinder in space"),
        ("probeBall3D", "inside a sphere in space"),
        ("probeBox3D", "inside a box in space"),
    ]),
]


def overview():
    c = Canvas(width=640, height=900, font=12)
    t = c.text(20, 12, "kova: physical models for Pd. Right-click an object, "
               "then Help, to open its help patch.", width=80)
    c.text(20, c.below(t, 4), "version @KOVA_TAG@")
    y = c.below(t, 34)
    for title, classes in CLASSES:
        c.cnv(8, y, 600, 24, color="#e0e0e0")
        c.text(14, y + 3, title)
        y += 32
        for name, what in classes:
            b = c.obj(30, y, name)
            c.text(150, y, what)
            y = c.below(b, 6)
        y += 12
    c.height = y + 20
    return c


def meta():
    c = Canvas(width=400, height=200, font=12)
    m = c.subpatch(20, 20, "META", width=460, height=200)
    lines = [("NAME", "kova"),
             ("DESCRIPTION", "physical models of masses and links: whole-model "
              "engines, an audio engine, element, interactor and probe objects"),
             ("VERSION", "@KOVA_TAG@"),
             ("LICENSE", "BSD-3-Clause"),
             ("AUTHOR", "the kova developers")]
    y = 10
    for key, value in lines:
        b = m.text(10, y, key + " " + value)
        y = m.below(b, 6)
    c.text(20, c.below(m, 10), "the library's description for Pd's deken "
           "and help browser", width=45)
    return c


def patches():
    """{file name: (folder, builder)} of every patch there is a description of."""
    found = {"kova-overview.pd": (HELP_DIR, overview), "kova-meta.pd": (HELP_DIR, meta)}
    for name in MODULES:
        if os.path.exists(os.path.join(HERE, name + ".py")):
            for patch, builder in importlib.import_module(name).PATCHES.items():
                found[patch] = (HELP_DIR, builder)
    for patch, builder in importlib.import_module("examples").EXAMPLES.items():
        found[patch] = (EXAMPLES_DIR, builder)
    return found


def main(names):
    todo = patches()
    unknown = [n for n in names if n not in todo]
    if unknown:
        sys.exit("no description for: " + " ".join(unknown))
    for name in names or sorted(todo):
        folder, builder = todo[name]
        os.makedirs(folder, exist_ok=True)
        write(os.path.join(folder, name), builder())
        print("wrote %s/%s" % (os.path.basename(folder), name))


if __name__ == "__main__":
    main(sys.argv[1:])
