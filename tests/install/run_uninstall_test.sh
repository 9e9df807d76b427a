#!/bin/sh
# make uninstall beside the user's own files: it removes what make install
# wrote and nothing else.
# usage: run_uninstall_test.sh SOURCE_DIR BUILD_DIR
# Checks, each into a fresh temp folder: with nothing installed it says
# "nothing to remove" and creates nothing; a patch of the user's in kova/ and
# one in kova/examples/ stay, with their folders, and so does an installed
# patch the user changed, while every other installed file goes; a folder
# left with none of the user's files goes; so with DESTDIR before PDLIBDIR;
# a manifest line naming a file outside kova/ removes nothing; installing
# again removes the files of the earlier install first.
src="$1" build="$2"
unset MAKEFLAGS MFLAGS MAKELEVEL
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0
kova_make() { make --no-print-directory -C "$src" PREBUILT=1 EXTERNALS_BUILD="$build" "$@"; }
# The files and folders under $1, one a line, sorted.
left() { (cd "$1" && find . -mindepth 1 | sed 's|^\./||' | sort | tr '\n' ' '); }
expect_left() {
    got=$(left "$1")
    [ "$got" = "$2" ] || { echo "FAIL: $3: left '$got', not '$2'"; fail=1; }
}

# Nothing installed.
out=$(kova_make uninstall PDLIBDIR="$tmp/none" 2>&1) || { echo "FAIL: uninstall with nothing installed failed"; fail=1; }
printf '%s\n' "$out" | grep -q "^nothing to remove" || { echo "FAIL: no 'nothing to remove' in: $out"; fail=1; }
[ ! -e "$tmp/none" ] || { echo "FAIL: uninstall created $tmp/none"; fail=1; }

# The user's files in both installed folders, and an installed patch changed.
lib="$tmp/lib"
kova_make install PDLIBDIR="$lib" >/dev/null || { echo "FAIL: make install"; exit 1; }
echo "#N canvas 0 50 450 300 12;" > "$lib/kova/mine.pd"
echo "#N canvas 0 50 450 300 12;" > "$lib/kova/examples/my_edit.pd"
echo "#X text 20 20 my note;" >> "$lib/kova/examples/demo.pd"
out=$(kova_make uninstall PDLIBDIR="$lib" 2>&1) || { echo "FAIL: make uninstall: $out"; fail=1; }
printf '%s\n' "$out"
expect_left "$lib" "kova kova/examples kova/examples/demo.pd kova/examples/my_edit.pd kova/mine.pd " \
    "uninstall beside the user's files"
printf '%s\n' "$out" | grep -qF "kept $lib/kova/examples/demo.pd: changed since it was installed" ||
    { echo "FAIL: the changed demo.pd is not named as kept"; fail=1; }
out=$(kova_make uninstall PDLIBDIR="$lib" 2>&1)
printf '%s\n' "$out" | grep -q "^nothing to remove" || { echo "FAIL: a second uninstall said: $out"; fail=1; }
rm -rf "$lib"

# A file of the user's in kova/ alone: kova/examples/ goes.
kova_make install PDLIBDIR="$lib" >/dev/null
echo "#N canvas 0 50 450 300 12;" > "$lib/kova/mine.pd"
kova_make uninstall PDLIBDIR="$lib" >/dev/null
expect_left "$lib" "kova kova/mine.pd " "uninstall beside a file in kova/ alone"
rm -rf "$lib"

# A packager's staging folder: DESTDIR before PDLIBDIR.
stage="$tmp/stage"
kova_make install DESTDIR="$stage" PDLIBDIR="$tmp/prefix" >/dev/null
echo "#N canvas 0 50 450 300 12;" > "$stage$tmp/prefix/kova/examples/my_edit.pd"
kova_make uninstall DESTDIR="$stage" PDLIBDIR="$tmp/prefix" >/dev/null
expect_left "$stage$tmp/prefix" "kova kova/examples kova/examples/my_edit.pd " "uninstall with DESTDIR"
[ ! -e "$tmp/prefix" ] || { echo "FAIL: DESTDIR install or uninstall wrote into PDLIBDIR itself"; fail=1; }

# Manifest lines that name files outside kova/ (an absolute path, a path up
# out of it), with the right digests: nothing outside is removed.
kova_make install PDLIBDIR="$lib" >/dev/null
echo "not kova's" > "$tmp/victim"
sum=$(sha256sum < "$tmp/victim" | cut -d' ' -f1)
printf '%s  %s\n%s  %s\n' "$sum" "../../victim" "$sum" "$tmp/victim" >> "$lib/kova/.kova-manifest"
kova_make uninstall PDLIBDIR="$lib" >/dev/null
[ -f "$tmp/victim" ] || { echo "FAIL: uninstall removed a file outside kova/ that its manifest named"; fail=1; }
expect_left "$lib" "" "uninstall with lines outside kova/ in its manifest"

# Installing again: what the earlier install wrote (here a binary no longer
# built) is removed first, so that uninstall leaves nothing behind.
kova_make install PDLIBDIR="$lib" >/dev/null
cp "$lib/kova/mass.pd_linux" "$lib/kova/old.pd_linux"
(cd "$lib/kova" && sha256sum old.pd_linux) >> "$lib/kova/.kova-manifest"
kova_make install PDLIBDIR="$lib" >/dev/null
[ ! -e "$lib/kova/old.pd_linux" ] || { echo "FAIL: installing again kept the earlier install's old.pd_linux"; fail=1; }
kova_make uninstall PDLIBDIR="$lib" >/dev/null
expect_left "$lib" "" "uninstall after installing twice"

[ $fail -eq 0 ] && echo "PASS: uninstall removes what install wrote and keeps the user's files"
exit $fail
