#!/bin/sh
# Loads the class from a patch in a stock batch Pd and checks that its version
# line goes to the verbose channel at level 4: hidden while Pd's verbosity is
# 3, shown once it is 4.
# usage: run_version_test.sh PD EXTERNALS_DIR PATCH EXPECTED_LINE
pd="$1" externals="$2" patch="$3" expected="$4"
run() {
    timeout 60 "$pd" -nogui -batch -nrt -noprefs -nosound -nomidi -stderr "$@" \
        -path "$externals" -open "$patch" 2>&1
}
quiet=$(run -verbose -verbose -verbose) || { printf '%s\n' "$quiet"; echo "FAIL: pd failed"; exit 1; }
loud=$(run -verbose -verbose -verbose -verbose) || { printf '%s\n' "$loud"; echo "FAIL: pd failed"; exit 1; }
printf '%s\n' "$loud"
if printf '%s\n' "$quiet" | grep -qF -- "$expected"; then
    echo "FAIL: '$expected' printed below verbosity 4"
    exit 1
fi
if ! printf '%s\n' "$loud" | grep -qF -- "$expected"; then
    echo "FAIL: '$expected' not printed at verbosity 4"
    exit 1
fi
echo "PASS: '$expected' at verbosity 4 only"
