#!/usr/bin/env python3
"""The work of scripts/render-patches.sh (see there): PNGs of patches as
Pd's GUI draws them, one file per window:
OUTDIR/<patch>.png and OUTDIR/<patch>--<subpatch>.png.

Options before the patches: --send MSG (Pd's -send, repeatable), --click
X,Y (a click of the mouse at X,Y of the patch's main window, as on a
toggle or a message box there; repeatable, in order, after the sends) and
--wait SECONDS (default 1) before each picture, to show a patch running:
    scripts/render-patches.sh /tmp/png --send "mesh-run 1" \
        --send "mesh force 24 0.25 0.35" --wait 3 examples/mesh2d.pd
took doc/mesh2d.png, and
    scripts/render-patches.sh /tmp/png --click 25,110 --click 125,110 \
        help/kova2d-help.pd
shows the engine's help running and plucked (its toggle, then a pluck)."""

import glob
import os
import re
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.dirname(os.path.dirname(HERE))

import pdpatch  # noqa: E402

NEEDED = [("pd", "puredata-core"), ("Xvfb", "xvfb"), ("import", "imagemagick"),
          ("xwininfo", "x11-utils")]


def missing_tools():
    missing = [pkg for tool, pkg in NEEDED if not shutil.which(tool)]
    if not os.path.exists("/usr/lib/puredata/tcl/pd-gui.tcl") and not shutil.which("pd-gui"):
        missing.append("puredata-gui")
    return missing


def windows(env):
    """{title: window id} of the Pd patch windows on the display."""
    out = subprocess.run(["xwininfo", "-root", "-tree"], env=env, stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, text=True).stdout
    found = {}
    for m in re.finditer(r'(0x[0-9a-f]+) "(.*)": \("[^"]*" "PatchWindow"\)', out):
        found[m.group(2)] = m.group(1)
    return found


def subpatches(path):
    """Names of the subpatches of a patch (not the graphs holding arrays)."""
    with open(path) as f:
        root = pdpatch.read(f.read())
    return [c.name for c in pdpatch.canvases(root)
            if c.parent is not None and not c.name.startswith("(subpatch)")]


def shoot(patch, sub, png, env, externals, sends, wait, clicks=()):
    """Opens `patch` (and its subpatch `sub`), waits for the window, saves it."""
    cmd = ["pd", "-noprefs", "-nosound", "-nomidi", "-path", externals, "-open", patch]
    main = "pd-" + os.path.basename(patch)
    for msg in sends:
        cmd += ["-send", msg]
    for x, y in clicks:
        cmd += ["-send", "%s mouse %d %d 1 0" % (main, x, y), "-send", "%s mouseup %d %d 1 0" % (main, x, y)]
    if sub:
        cmd += ["-send", "pd-%s vis 1" % sub]
    pd = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    title = "%s  - %s" % (sub or os.path.basename(patch), os.path.dirname(os.path.abspath(patch)))
    try:
        for _ in range(100):
            wid = windows(env).get(title)
            if wid:
                break
            time.sleep(0.1)
        else:
            print("FAIL: no window \"%s\"" % title)
            return False
        time.sleep(wait)  # let the GUI draw everything (and the model move)
        subprocess.run(["import", "-window", wid, png], env=env, check=True)
        return True
    finally:
        pd.kill()
        pd.wait()


def main():
    args, sends, clicks, wait = sys.argv[1:], [], [], 1.0
    if not args:
        sys.exit("usage: scripts/render-patches.sh OUTDIR [--send MSG]... [--click X,Y]... "
                 "[--wait S] [patch...]")
    outdir, args = args[0], args[1:]
    while args[:1] in (["--send"], ["--click"], ["--wait"]) and len(args) > 1:
        if args[0] == "--send":
            sends.append(args[1])
        elif args[0] == "--click":
            clicks.append(tuple(int(v) for v in args[1].split(",")))
        else:
            wait = float(args[1])
        args = args[2:]
    patches = args
    missing = missing_tools()
    if missing:
        sys.exit("missing: %s (apt-get install %s)" % (", ".join(missing), " ".join(missing)))
    externals = os.path.join(ROOT, "build", "externals")
    if not patches:
        patches = sorted(glob.glob(os.path.join(externals, "*.pd"))) + \
            sorted(glob.glob(os.path.join(ROOT, "examples", "*.pd")))
    os.makedirs(outdir, exist_ok=True)
    display = ":" + os.environ.get("KOVA_DISPLAY", "22")
    env = dict(os.environ, DISPLAY=display)
    xvfb = None
    if subprocess.run(["xwininfo", "-root"], env=env, stdout=subprocess.DEVNULL,
                      stderr=subprocess.DEVNULL).returncode != 0:
        xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1600x1200x24"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1)
    ok = True
    try:
        for patch in patches:
            base = os.path.basename(patch)[:-3]
            for sub in [None] + subpatches(patch):
                name = base + ("--" + re.sub(r"[^A-Za-z0-9_.~-]+", "_", sub) if sub else "")
                png = os.path.join(outdir, name + ".png")
                if shoot(patch, sub, png, env, externals, sends, wait, clicks):
                    print("wrote " + png)
                else:
                    ok = False
    finally:
        if xvfb:
            xvfb.kill()
            xvfb.wait()
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
