#!/bin/sh
# The mesh example as a user runs it: opened in a stock batch Pd, it first
# draws the mesh at rest; turned on and plucked, its drawn links move off the
# grid in X and in Y and stay in view. mesh2d_probe.pd prints every drawn
# link (x1 y1 x2 y2) two seconds after loading, then quits Pd.
# usage: run_mesh_test.sh PD EXTERNALS_DIR EXAMPLE PROBE
# With EXTERNALS_DIR "", Pd is given no path (the example finds its classes).
pd="$1" externals="$2" example="$3" probe="$4"
run() {
    timeout 60 "$pd" -nogui -batch -nrt -noprefs -nosound -nomidi -stderr \
        ${externals:+-path "$externals"} -open "$example" -open "$probe" "$@" 2>&1
}
fail=0
rest=$(run)
printf '%s\n' "$rest" | grep -q "couldn't create\|^error: " && { echo "FAIL: error at rest"; fail=1; }
printf '%s\n' "$rest" | awk '/^link:/ { n++; dx = $4 - $2; dy = $5 - $3
        if ($2 != int($2) || $3 != int($3) || dx * dx + dy * dy != 1) bad++ }
    END { printf "at rest: %d links drawn, %d off the grid\n", n, bad; exit !(n == 84 && bad == 0) }' || fail=1
moved=$(run -send "mesh-run 1" -send "mesh force 24 0.25 0.35")
printf '%s\n' "$moved" | grep -q "couldn't create\|^error: " && { echo "FAIL: error when running"; fail=1; }
printf '%s\n' "$moved" | awk 'function off(v) { d = v - int(v + 0.5); return d > 0.01 || d < -0.01 }
    function out(v) { return !(v >= -0.5 && v <= 6.5) }
    /^link:/ { n++; for (i = 2; i <= 5; i++) if (out($i)) outside++
        if (off($2) || off($4)) inX++; if (off($3) || off($5)) inY++ }
    END { printf "running: %d links drawn, %d moved in X, %d in Y, %d ends out of view\n", n, inX, inY, outside
        exit !(n == 84 && inX > 0 && inY > 0 && outside == 0) }' || fail=1
[ $fail -eq 0 ] && echo "PASS: the mesh is drawn at rest and moves in X and Y" || echo "FAIL"
exit $fail
