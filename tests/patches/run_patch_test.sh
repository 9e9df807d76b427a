#!/bin/sh
# Opens a patch in a stock batch Pd with the built externals on its path and
# checks that the console shows the expected line.
# usage: run_patch_test.sh PD EXTERNALS_DIR PATCH EXPECTED_LINE
pd="$1" externals="$2" patch="$3" expected="$4"
out=$(timeout 60 "$pd" -nogui -batch -nrt -noprefs -nosound -nomidi -stderr -verbose \
    -path "$externals" -open "$patch" 2>&1)
status=$?
printf '%s\n' "$out"
if [ $status -ne 0 ]; then
    echo "FAIL: pd exited with $status"
    exit 1
fi
if printf '%s\n' "$out" | grep -qF -- "$expected"; then
    echo "PASS: found '$expected'"
    exit 0
fi
echo "FAIL: '$expected' not printed"
exit 1
