#!/bin/sh
# make demo as on a fresh clone: a copy of the source tree without any build
# folder. It must pass, name the patch it runs, print the demo's last line
# and build the externals alone (no GoogleTest, harness, benchmark or
# sanitizer build); pointed at a broken patch it must fail and show Pd's
# console. The copy has no git, as an export: every class's version line
# names the release of CMakeLists.txt and no revision ("kova version 0.1.0").
# usage: run_demo_test.sh SOURCE_DIR JOBS PD
src="$1" jobs="$2" pd="$3"
here=$(cd "$(dirname "$0")" && pwd)
unset MAKEFLAGS MFLAGS MAKELEVEL
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0

# The tracked and untracked (not ignored) files, as a clone of this tree has them.
mkdir "$tmp/clone"
(cd "$src" && git ls-files -z --cached --others --exclude-standard) |
    (cd "$src" && xargs -0 cp --parents -t "$tmp/clone" 2>/dev/null)
[ -f "$tmp/clone/Makefile" ] || { echo "FAIL: could not copy the source tree"; exit 1; }
cd "$tmp/clone" || exit 1
# No repository above the copy either.
unset GIT_DIR GIT_WORK_TREE
export GIT_CEILING_DIRECTORIES="$tmp"

out=$(make demo JOBS="$jobs" 2>&1)
status=$?
printf '%s\n' "$out"
[ $status -eq 0 ] || { echo "FAIL: make demo exited with $status"; fail=1; }
printf '%s\n' "$out" | grep -q "^== make demo: .*examples/demo\.pd" || { echo "FAIL: make demo does not name its patch"; fail=1; }
printf '%s\n' "$out" | grep -qxF "step: 60 0 1.01427 2.04656 3.12221 4.23943 5.12221 6.04656 7.01427 8" ||
    { echo "FAIL: the demo's last line is missing"; fail=1; }
builds=$(ls -d build*)
[ "$builds" = build-externals ] || { echo "FAIL: make demo made the build folders: $builds"; fail=1; }
[ "$(ls build-externals/externals/*.pd_linux | wc -l)" -eq 30 ] || { echo "FAIL: not 30 externals built"; fail=1; }
tests=$(find build-externals -iname '*gtest*' -o -iname '*harness*' -o -iname '*bench*' -o -name '*_unit*' \
    -o -name 'googletest' -o -name 'tests' | head -5)
[ -z "$tests" ] || { echo "FAIL: make demo built test code: $tests"; fail=1; }

# The README's Pd command lines, as written, after make demo: each folder
# they name exists and each patch they open creates every object (headless,
# without the sound card, quitting once the patch has loaded).
commands=$(sed -n 's/^    \(pd -[^#]*[^ #]\) *$/\1/p' README.md)
[ -n "$commands" ] || { echo "FAIL: no Pd command lines found in README.md"; fail=1; }
printf '%s\n' "$commands" | while IFS= read -r command; do
    args=${command#pd }
    out=$(eval "timeout 60 $pd -batch -nrt -noprefs -nosound -nomidi -stderr -nogui -send 'pd quit' $args" 2>&1)
    status=$?
    if [ $status -ne 0 ] || printf '%s\n' "$out" | grep -q "couldn't create\|^error: "; then
        printf '%s\n' "$out"
        echo "FAIL: the README's '$command' (exit $status)"
        exit 1
    fi
    echo "README command ran: $command"
done || fail=1

# The version lines of the export: the whole-library test with the release
# alone in place of the version.
release=$(sed -n 's/^project(kova VERSION \([^ )]*\).*/\1/p' CMakeLists.txt)
sed "s/@KOVA_VERSION@/$release/" "$src/tests/library/library_expected.txt.in" > "$tmp/expected.txt"
"$src/tests/library/run_library_test.sh" "$pd" build-externals/externals "$src/tests/library/library.pd" \
    "$tmp/expected.txt" > "$tmp/library.log" ||
    { cat "$tmp/library.log"; echo "FAIL: the version lines of a build without git"; fail=1; }

# Broken demos: each must fail with its line on the console.
for case in "uncreatable.pd|couldn't create" "error_line.pd|error: kova masses number exceeded" "quits.pd|exited with 3"; do
    patch=${case%%|*} line=${case#*|}
    out=$(make demo PREBUILT=1 DEMO_PATCH="$here/$patch" 2>&1)
    status=$?
    if [ $status -eq 0 ] || ! printf '%s\n' "$out" | grep -qF -- "$line"; then
        printf '%s\n' "$out"
        echo "FAIL: make demo on $patch exited with $status, or without '$line'"; fail=1
    fi
done

[ $fail -eq 0 ] && echo "PASS: make demo builds the externals alone, runs the demo and fails on a broken one"
exit $fail
