#!/bin/sh
# Opens a patch in a stock batch Pd with the built externals on its path and
# checks the console for a line.
# usage: run_patch_test.sh PD EXTERNALS_DIR PATCH EXPECTED_LINE [quiet]
# With "quiet", Pd runs without -verbose and the line must not appear.
pd="$1" externals="$2" patch="$3" expected="$4" mode="$5"
verbosity=-verbose
[ "$mode" = quiet ] && verbosity=
out=$(timeout 60 "$pd" -nogui -batch -nrt -noprefs -nosound -nomidi -stderr $verbosity \
    -path "$externals" -open "$patch" 2>&1)
status=$?
printf '%s\n' "$out"
if [ $status -ne 0 ]; then
    echo "FAIL: pd exited with $status"
    exit 1
fi
if printf '%s\n' "$out" | grep -qF -- "$expected"; then found=yes; else found=no; fi
if [ "$mode" = quiet ]; then
    [ $found = no ] && { echo "PASS: '$expected' not printed"; exit 0; }
    echo "FAIL: '$expected' printed without -verbose"
    exit 1
fi
[ $found = yes ] && { echo "PASS: found '$expected'"; exit 0; }
echo "FAIL: '$expected' not printed"
exit 1
