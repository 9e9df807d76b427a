#!/usr/bin/env python3
"""The help checks of `make test`, runnable on a few patches.

    python3 scripts/help/check.py [--build DIR] [--only WHAT] [patch...]

Without patches: every help, overview and meta patch of the build
(DIR/externals/*.pd, the copies Pd finds beside the binaries) and every
examples/*.pd. WHAT is one of
  layout    from the patch text with Pd's box metrics at the canvas font
            (pdpatch.py: calibration): no two boxes of one canvas overlap,
            every box lies within its window's saved size (no scrolling to
            find it), no cord's line passes through a comment or a box
            other than its two ends
  pd        in a batch Pd with the built externals (tests/help/help_check):
            opening prints no error, no "couldn't create", no failed
            connection; clicking every message box in file order prints no
            error and no "no method for" (examples/ are only opened);
            a <class>-help.pd names every
            selector its class registers; every object of the library
            finds its help patch beside its external (right-click, Help)
  complete  every class built has its help patch
  ports     the inlets and outlets the layout check counts for each object
            the patches have (pdpatch.PORTS) are those Pd makes: in a batch
            Pd, a cord to the last one is made and one past it fails
The default runs layout and pd. DIR is build/ of the repository by default
(run `make build` first); the sanitized build (build-asan) runs the pd
checks with --pd-env for the runtimes Pd must preload, a cross build's
with --pd for the target's Pd under emulation. Exits non-zero on
any fault.
"""

import argparse
import glob
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.dirname(os.path.dirname(HERE))

import pdpatch  # noqa: E402

PD_FLAGS = ["-nogui", "-batch", "-nrt", "-noprefs", "-nosound", "-nomidi", "-stderr"]


def describe(box):
    text = box.text or box.kind
    return "line %d [%s]" % (box.line, text if len(text) <= 50 else text[:47] + "...")


def check_layout(paths):
    faults = 0
    for path in paths:
        with open(path) as f:
            root = pdpatch.read(f.read())
        for canvas in pdpatch.canvases(root):
            where = canvas.name or "main"
            for a, b in pdpatch.overlaps(canvas):
                faults += 1
                print("FAIL %s: on canvas %s, %s and %s overlap" % (path, where, describe(a), describe(b)))
            if canvas.name and canvas.name.startswith("(subpatch)"):
                continue  # an array's graph: its window is not opened
            for b in pdpatch.outside(canvas):
                faults += 1
                print("FAIL %s: on canvas %s, %s reaches (%d, %d), past the window's %d x %d"
                      % (path, where, describe(b), b.x + b.w, b.y + b.h, canvas.width, canvas.height))
            for (src, outlet, dst, inlet), box, seg in pdpatch.crossings(canvas):
                faults += 1
                cord = "%s outlet %d -> %s inlet %d" % (describe(canvas.boxes[src]), outlet,
                                                       describe(canvas.boxes[dst]), inlet)
                if seg is None:
                    print("FAIL %s: on canvas %s, %s: no ports known for %s (pdpatch.PORTS)"
                          % (path, where, cord, describe(box)))
                elif isinstance(seg, str):
                    print("FAIL %s: on canvas %s, %s: %s has no such %s" % (path, where, cord, describe(box), seg))
                else:
                    print("FAIL %s: on canvas %s, the cord %s crosses %s" % (path, where, cord, describe(box)))
    return faults


def check_in_pd(paths, build, pd="pd", pd_env=()):
    plugin = os.path.join(build, "tests", "kova_help_check")
    if not os.path.exists(plugin + ".pd_linux"):
        print("FAIL: no %s.pd_linux: build the tests first (make build)" % plugin)
        return 1
    # Examples are opened; their message boxes are the steps of a demo
    # (often sent by a loadbang already), not a list of forms to try.
    words = [("open:" if os.path.basename(os.path.dirname(os.path.abspath(p))) == "examples"
              else "") + os.path.abspath(p) for p in paths]
    env = dict(os.environ, KOVA_HELP_PATCHES=" ".join(words))
    env.update(v.split("=", 1) for v in pd_env)
    cmd = [pd] + PD_FLAGS + ["-path", os.path.join(build, "externals"), "-lib", plugin]
    try:
        run = subprocess.run(["timeout", "300"] + cmd, env=env, stdout=subprocess.PIPE,
                             stderr=subprocess.STDOUT, text=True)
    except FileNotFoundError:
        print("FAIL: no %s" % pd)
        return 1
    out = run.stdout.splitlines()
    for line in out:
        if line.startswith(("FAIL", "help check:")):
            print(line)
    if run.returncode != 0 and not any(l.startswith("FAIL") for l in out):
        print("\n".join(out[-40:]))
        print("FAIL: pd exited with %d" % run.returncode)
        return max(run.returncode, 1)
    return run.returncode


def check_ports(paths, build, pd="pd"):
    texts = set()
    for path in paths:
        with open(path) as f:
            root = pdpatch.read(f.read())
        for canvas in pdpatch.canvases(root):
            texts.update(" ".join(b.tokens) for b in canvas.boxes
                         if b.kind == "obj" and b.inside is None and pdpatch.ports(b) is not None)
    # an alias exists once its class is loaded: class names first
    texts = sorted(texts, key=lambda t: (t.split()[0] in pdpatch.ALIASES, t))
    # box 0 sends into every inlet, box 1 (a signal and control inlet)
    # takes every outlet; the boxes under test follow
    lines = ["#N canvas 0 50 400 300 12;", "#X msg 10 10 bang;", "#X obj 10 40 *~;"]
    expected = {}
    for i, text in enumerate(texts):
        lines.append("#X obj 10 %d %s;" % (80 + 30 * i, text))
        nin, nout = pdpatch.ports(pdpatch.read(lines[0] + "\n" + lines[-1]).boxes[0])
        for k in range(nin + 1):
            lines.append("#X connect 0 0 %d %d;" % (i + 2, k))
            expected[(0, 0, i + 2, k)] = (text, "inlet", k, k < nin)
        for k in range(nout + 1):
            lines.append("#X connect %d %d 1 0;" % (i + 2, k))
            expected[(i + 2, k, 1, 0)] = (text, "outlet", k, k < nout)
    patch = os.path.join(build, "tests", "ports-probe.pd")
    with open(patch, "w") as f:
        f.write("\n".join(lines) + "\n")
    cmd = [pd] + PD_FLAGS + ["-path", os.path.join(build, "externals"), "-open", patch, "-send", "pd quit"]
    run = subprocess.run(["timeout", "60"] + cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    failed = set()
    for m in re.finditer(r"(\d+) (\d+) (\d+) (\d+) \([^)]*\) connection failed", run.stdout):
        failed.add(tuple(int(v) for v in m.groups()))
    faults = 0
    for conn, (text, kind, k, exists) in sorted(expected.items()):
        if (conn in failed) == exists:
            faults += 1
            print("FAIL: [%s] %s %s %d (pdpatch.PORTS counts %s)"
                  % (text, "has no" if exists else "has an", kind, k, "it" if exists else "one fewer"))
    if "couldn't create" in run.stdout or run.returncode != 0:  # (loadbangs may print)
        faults += 1
        print(run.stdout[-2000:])
        print("FAIL: the probe patch did not load cleanly (pd exited with %d)" % run.returncode)
    print("help check: ports of %d objects checked" % len(texts))
    return faults


def check_complete(build):
    externals = os.path.join(build, "externals")
    classes = sorted(os.path.basename(p)[:-len(".pd_linux")]
                     for p in glob.glob(os.path.join(externals, "*.pd_linux")))
    missing = [c for c in classes if not os.path.exists(os.path.join(externals, c + "-help.pd"))]
    for c in missing:
        print("FAIL: %s has no help patch (help/%s-help.pd)" % (c, c))
    print("help check: %d classes, %d without help" % (len(classes), len(missing)))
    return len(missing) + (0 if classes else 1)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--only", choices=["layout", "pd", "complete", "ports"])
    ap.add_argument("--pd", default="pd", help="the Pd to run (default: pd on PATH)")
    ap.add_argument("--pd-env", action="append", default=[], metavar="NAME=VALUE",
                    help="set for Pd only (e.g. a sanitizer runtime to preload)")
    ap.add_argument("patches", nargs="*")
    args = ap.parse_args()
    paths = args.patches or (sorted(glob.glob(os.path.join(args.build, "externals", "*.pd"))) +
                             sorted(glob.glob(os.path.join(ROOT, "examples", "*.pd"))))
    faults = 0
    if args.only in (None, "layout"):
        faults += check_layout(paths)
    if args.only in (None, "pd"):
        faults += check_in_pd(paths, args.build, args.pd, args.pd_env)
    if args.only == "complete":
        faults += check_complete(args.build)
    if args.only == "ports":
        faults += check_ports(paths, args.build, args.pd)
    print("%s: %d fault(s)" % ("PASS" if faults == 0 else "FAIL", faults))
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
