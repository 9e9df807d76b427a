#!/bin/sh
# Installs the built library as a user would, then loads it in a fresh batch
# Pd that knows nothing but the installed folder.
# usage: run_install_test.sh SOURCE_DIR BUILD_DIR LIBRARY_TEST PD PATCH EXPECTED
#   LIBRARY_TEST PD PATCH EXPECTED: the whole-library patch test and its
#   arguments, run with -path <installed>/kova in place of the build folder.
# Checks: "make install PDLIBDIR=<temp>" copies every binary and patch of the
# build, the examples, README.md and LICENSE; the library test passes from
# there with HOME an empty folder, and the examples open and run from there
# with no -path at all (check_examples.sh); installed under a HOME's default folder,
# [declare -path kova] and the kova/ prefix find the classes; "make
# uninstall" leaves the temp folder empty; DESTDIR stages the same files.
src="$1" build="$2" library_test="$3" pd="$4" patch="$5" expected="$6"
here=$(cd "$(dirname "$0")" && pwd)
unset MAKEFLAGS MFLAGS MAKELEVEL
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/lib" "$tmp/home"
fail=0
kova_make() { make --no-print-directory -C "$src" PREBUILT=1 EXTERNALS_BUILD="$build" "$@"; }

kova_make install PDLIBDIR="$tmp/lib" || { echo "FAIL: make install"; exit 1; }
kova="$tmp/lib/kova"
for f in "$build"/externals/*.pd_linux "$build"/externals/*.pd; do
    [ -e "$f" ] || continue
    cmp -s "$f" "$kova/$(basename "$f")" || { echo "FAIL: $(basename "$f") not installed"; fail=1; }
done
for f in "$src"/examples/*.pd; do
    cmp -s "$f" "$kova/examples/$(basename "$f")" || { echo "FAIL: examples/$(basename "$f") not installed"; fail=1; }
done
for f in README.md LICENSE; do
    cmp -s "$src/$f" "$kova/$f" || { echo "FAIL: $f not installed"; fail=1; }
done
# The meta patch, once the build writes one, names the licence of LICENSE.
if [ -e "$kova/kova-meta.pd" ]; then
    grep -q 'LICENSE[^;]*BSD' "$kova/kova-meta.pd" || { echo "FAIL: kova-meta.pd names no BSD licence"; fail=1; }
fi
[ "$(ls "$kova"/*.pd_linux | wc -l)" -eq 30 ] || { echo "FAIL: not 30 binaries installed"; fail=1; }

HOME="$tmp/home" "$library_test" "$pd" "$kova" "$patch" "$expected" || { echo "FAIL: load from the installed folder"; fail=1; }
HOME="$tmp/home" "$here/check_examples.sh" "$pd" "$kova/examples" "$src/tests/help/run_mesh_test.sh" \
    "$src/tests/help/mesh2d_probe.pd" || { echo "FAIL: the installed examples"; fail=1; }
[ -z "$(ls -A "$tmp/home")" ] || { echo "FAIL: Pd wrote into HOME"; fail=1; }

kova_make uninstall PDLIBDIR="$tmp/lib" || { echo "FAIL: make uninstall"; fail=1; }
left=$(find "$tmp/lib" -mindepth 1)
[ -z "$left" ] || { echo "FAIL: make uninstall left:"; echo "$left"; fail=1; }

# The default folder, as a user's Pd finds it with no path given.
HOME="$tmp/home" kova_make install >/dev/null || { echo "FAIL: make install into HOME"; fail=1; }
for p in declare_path kova_prefix; do
    out=$(HOME="$tmp/home" timeout 60 "$pd" -nogui -batch -nrt -noprefs -nosound -nomidi -stderr -verbose \
        -open "$here/$p.pd" -send "pd quit" 2>&1)
    n=$(printf '%s\n' "$out" | grep -c ' version ')
    if printf '%s\n' "$out" | grep -q "couldn't create\|^error: " || [ "$n" -ne 3 ]; then
        printf '%s\n' "$out" | grep -v 'tried\|^verbose(4): /'
        echo "FAIL: $p.pd did not find the installed classes"; fail=1
    fi
done
HOME="$tmp/home" kova_make uninstall >/dev/null
left=$(find "$tmp/home" -mindepth 1 -not -path "$tmp/home/.local" -not -path "$tmp/home/.local/lib" \
    -not -path "$tmp/home/.local/lib/pd" -not -path "$tmp/home/.local/lib/pd/extra")
[ -z "$left" ] || { echo "FAIL: make uninstall left in HOME:"; echo "$left"; fail=1; }

# A packager's staging folder: DESTDIR before PDLIBDIR, nothing outside it
# (PDLIBDIR lies in the temp folder too, should DESTDIR be dropped).
mkdir "$tmp/stage"
kova_make install DESTDIR="$tmp/stage" PDLIBDIR="$tmp/prefix" >/dev/null &&
    cmp -s "$build/externals/kova.pd_linux" "$tmp/stage$tmp/prefix/kova/kova.pd_linux" &&
    [ ! -e "$tmp/prefix" ] || { echo "FAIL: make install with DESTDIR"; fail=1; }
kova_make uninstall DESTDIR="$tmp/stage" PDLIBDIR="$tmp/prefix" >/dev/null
[ -z "$(find "$tmp/stage" -type f)" ] || { echo "FAIL: make uninstall with DESTDIR left files"; fail=1; }

[ $fail -eq 0 ] && echo "PASS: installed, loaded from the installed folder, uninstalled"
exit $fail
