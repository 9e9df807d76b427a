#!/bin/sh
# The summary that ends make test (scripts/run-tests.py), on two small ctest
# folders: one whose tests pass, one with a failing test among passing ones.
# usage: run_summary_test.sh SOURCE_DIR
# Checks: all passing, it says so, counts each folder's tests by the folder
# that adds them and exits 0; with a failure, it shows the failed test's
# output and name, says how many of how many failed, exits non-zero, and
# the log holds ctest's lines; a folder with no tests is a failure.
# (grep -E patterns.)
src="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0
# project NAME TEST...: a configured ctest folder NAME-build whose tests,
# "name:command", are added from its subfolder part/.
project() {
    name=$1; shift
    mkdir -p "$tmp/$name/part"
    printf 'cmake_minimum_required(VERSION 3.25)\nproject(%s LANGUAGES NONE)\nenable_testing()\nadd_subdirectory(part)\n' \
        "$name" > "$tmp/$name/CMakeLists.txt"
    : > "$tmp/$name/part/CMakeLists.txt"
    for t in "$@"; do
        printf 'add_test(NAME %s COMMAND sh -c "%s")\n' "${t%%:*}" "${t#*:}" >> "$tmp/$name/part/CMakeLists.txt"
    done
    cmake -S "$tmp/$name" -B "$tmp/$name-build" >/dev/null || { echo "FAIL: cannot configure $name"; exit 1; }
}
summary() { python3 "$src/scripts/run-tests.py" --log "$tmp/log" --jobs 2 "$@"; }
has() { printf '%s\n' "$out" | grep -qE -- "$1" || { echo "FAIL: no '$1' in the summary"; fail=1; }; }

project good "one:true" "two:true"
project mixed "fine:true" "broken:echo the broken one speaks; exit 3"
mkdir "$tmp/none"

cd "$tmp" || exit 1
out=$(summary good-build); status=$?
printf '%s\n' "$out"
[ $status -eq 0 ] || { echo "FAIL: all passing, it exited with $status"; fail=1; }
has "== make test: all 2 tests passed"
has "good-build/ +2 passed in"
has ": part 2"

out=$(summary good-build mixed-build); status=$?
printf '%s\n' "$out"
[ $status -ne 0 ] || { echo "FAIL: a test failed and it exited with 0"; fail=1; }
has "== FAILED broken in mixed-build/"
has "the broken one speaks"
has "== make test: 1 of 4 tests FAILED"
has " 1 FAILED: broken$"
[ "$(printf '%s\n' "$out" | tail -n 1)" = "  every line of the builds and of the tests: $tmp/log" ] ||
    { echo "FAIL: the summary does not end with the log's name"; fail=1; }
grep -q "tests passed, 1 tests failed out of 2" "$tmp/log" || { echo "FAIL: ctest's lines are not in the log"; fail=1; }

out=$(summary good-build none 2>&1); status=$?
[ $status -ne 0 ] || { echo "FAIL: a folder without tests and it exited with 0"; fail=1; }
has "none/ +no tests ran"

[ $fail -eq 0 ] && echo "PASS: the summary counts, names the failed tests with their output, and fails on failure"
exit $fail
