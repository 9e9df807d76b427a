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
    python3 scripts/help/make_help.py --check         # the committed patches
        are what the descriptions make (a test of make test)
    python3 scripts/help/make_readme.py [--check]     # README.md's reference
        tables from the same descriptions (classes.py, creation.py,
        answers.py, interactors.py, probes.py)
    python3 scripts/help/check_reference.py           # those descriptions
        against fresh objects in Pd; needs the build in build/
    python3 scripts/help/check.py [patch...]          # the help checks of
        make test (open, click every message box, selectors named, no
        overlap) on the patches named, or on all; needs the build in build/
        (`cmake --build build` also refreshes the copies beside the externals)
    scripts/render-patches.sh OUTDIR [patch...]       # PNGs from Pd's GUI,
        under Xvfb on display :$KOVA_DISPLAY (default 22: set your own)
"""

import importlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from classes import KINDS, LEFT_KINDS  # noqa: E402
from pdpatch import Canvas, write  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
HELP_DIR = os.path.join(ROOT, "help")
EXAMPLES_DIR = os.path.join(ROOT, "examples")
MODULES = ["engines", "audio", "elements", "interactors", "probes"]

# Every class of the library by kind, with the line the overview shows.
CLASSES = [(kind, [(c.name, c.line) for c in classes]) for kind, classes in KINDS]


def overview():
    c = Canvas(width=1000, height=700, font=12)
    t = c.text(20, 12, "kova: physical models for Pd. Right-click an object, "
               "then Help, to open its help patch.", width=90)
    c.text(c.right_of(t, 30), 12, "version @KOVA_TAG@")
    top = c.below(t, 20)
    bottoms = []
    for column, kinds in enumerate((CLASSES[:LEFT_KINDS], CLASSES[LEFT_KINDS:])):
        x, y = 10 + 490 * column, top
        for title, classes in kinds:
            c.cnv(x, y, 470, 24, color="#e0e0e0")
            c.text(x + 6, y + 3, title)
            y += 32
            for name, what in classes:
                b = c.obj(x + 16, y, name)
                c.text(x + 130, y, what)
                y = c.below(b, 6)
            y += 12
        bottoms.append(y)
    c.height = max(bottoms) + 20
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
    check = names[:1] == ["--check"]
    names = names[1:] if check else names
    todo = patches()
    unknown = [n for n in names if n not in todo]
    if unknown:
        sys.exit("no description for: " + " ".join(unknown))
    stale = []
    for name in names or sorted(todo):
        folder, builder = todo[name]
        path = os.path.join(folder, name)
        shown = "%s/%s" % (os.path.basename(folder), name)
        if check:
            current = None
            if os.path.exists(path):
                with open(path) as f:
                    current = f.read()
            if current != builder().render():
                stale.append(shown)
            continue
        os.makedirs(folder, exist_ok=True)
        write(path, builder())
        print("wrote " + shown)
    if check:
        for shown in stale:
            print("FAIL: %s is not what its description makes: run make_help.py" % shown)
        print("%d patch(es) checked, %d stale" % (len(names or todo), len(stale)))
        sys.exit(1 if stale else 0)


if __name__ == "__main__":
    main(sys.argv[1:])
