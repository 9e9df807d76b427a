#!/bin/sh
# Opens the whole-library patch in one stock batch Pd with -verbose and checks
# that every line of EXPECTED_FILE was printed, that every object was created
# and that nothing reported an error.
# usage: run_library_test.sh PD EXTERNALS_DIR PATCH EXPECTED_FILE
pd="$1" externals="$2" patch="$3" expected="$4"
# The version lines name the vector level each class runs: capped to plain,
# they read the same on every processor.
out=$(KOVA_VECTORS=plain timeout 60 "$pd" -nogui -batch -nrt -noprefs -nosound -nomidi -stderr -verbose \
    -path "$externals" -open "$patch" 2>&1)
status=$?
printf '%s\n' "$out" | grep -v '^verbose(4): \(tried\|/\)'
fail=0
[ $status -ne 0 ] && { echo "FAIL: pd exited with $status"; fail=1; }
if printf '%s\n' "$out" | grep -q "couldn't create\|^error: "; then
    echo "FAIL: an object was not created or reported an error"
    fail=1
fi
while IFS= read -r line; do
    [ -z "$line" ] && continue
    printf '%s\n' "$out" | grep -qxF -- "$line" || { echo "FAIL: missing '$line'"; fail=1; }
done < "$expected"
[ $fail -eq 0 ] && echo "PASS: every class loaded, created and answered"
exit $fail
