#!/bin/sh
# Renders patches in Pd's GUI under Xvfb to PNG files in OUTDIR: each
# patch's window, then each of its subpatches opened (one Pd run per window,
# so each picture shows the patch as a user opening it sees it).
# usage: scripts/render-patches.sh OUTDIR [--send MSG]... [--click X,Y]... [--wait S] [patch...]
# (the options: see scripts/help/render.py)
# Without patches: the help, overview and meta patches of the build
# (build/externals/*.pd) and examples/*.pd. Needs a build (make build) and
# Debian's puredata-gui, xvfb, imagemagick and x11-utils. The X display is
# :$KOVA_DISPLAY (default 22); an Xvfb is started there unless one runs.
exec python3 "$(dirname "$0")/help/render.py" "$@"
