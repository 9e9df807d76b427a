#!/bin/sh
# Packs the built library for Pd's package manager and loads it from the
# unpacked package.
# usage: run_dek_test.sh SOURCE_DIR BUILD_DIR LIBRARY_TEST PD PATCH EXPECTED
# Checks: "make dek" writes one .dek whose name parses as deken's
# "<name>[v<version>](<os>-<cpu>-<float bits>).dek", with the build's tag as
# version and the binaries' own architecture, and a .sha256 of it beside; the
# zip holds the one folder kova/ with what make install writes; the library
# test passes from the unpacked kova/ with HOME an empty folder; unpacked into
# Pd's own folder of a HOME holding nothing else, the examples open and run
# with no -path (check_examples.sh).
src="$1" build="$2" library_test="$3" pd="$4" patch="$5" expected="$6"
here=$(cd "$(dirname "$0")" && pwd)
unset MAKEFLAGS MFLAGS MAKELEVEL
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/out" "$tmp/unpacked" "$tmp/installed" "$tmp/home"
fail=0

make --no-print-directory -C "$src" PREBUILT=1 EXTERNALS_BUILD="$build" DEK_DIR="$tmp/out" dek || { echo "FAIL: make dek"; exit 1; }
count=$(ls "$tmp/out" | grep -c '\.dek$')
[ "$count" -eq 1 ] || { echo "FAIL: $count .dek files written"; exit 1; }
dek=$(ls "$tmp/out" | grep '\.dek$')
echo "package: $dek"

tag=$(cat "$build/kova_tag.txt")
python3 "$here/check_dek.py" "$tmp/out/$dek" "${tag#v}" "$build"/externals/kova.pd_linux || fail=1

make --no-print-directory -C "$src" PREBUILT=1 EXTERNALS_BUILD="$build" PDLIBDIR="$tmp/installed" install >/dev/null
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "$tmp/out/$dek" "$tmp/unpacked"
diff -r "$tmp/installed/kova" "$tmp/unpacked/kova" || { echo "FAIL: the package is not what make install writes"; fail=1; }

HOME="$tmp/home" "$library_test" "$pd" "$tmp/unpacked/kova" "$patch" "$expected" || { echo "FAIL: load from the package"; fail=1; }
# Unpacked where Pd looks by itself, as Pd's package manager puts it.
extra="$tmp/user/.local/lib/pd/extra"
mkdir -p "$extra" && cp -r "$tmp/unpacked/kova" "$extra/"
HOME="$tmp/user" "$here/check_examples.sh" "$pd" "$extra/kova/examples" "$src/tests/help/run_mesh_test.sh" \
    "$src/tests/help/mesh2d_probe.pd" || { echo "FAIL: the examples of the package"; fail=1; }

[ $fail -eq 0 ] && echo "PASS: $dek packs the installed folder and loads from it"
exit $fail
