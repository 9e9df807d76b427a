#!/bin/sh
# The help checks find each kind of fault in fixtures/mass-help.pd: two boxes
# overlapping, a box past its window, a cord through a box, a cord from a
# port its box does not have, an object whose ports the layout check does
# not know, an object that is not created, a failed connection, selectors
# of the class named nowhere, a message box in a subpatch whose click prints
# an error; and they leave alone what is right: selectors named only in a
# comment, a box with $1.
# usage: run_fixture_test.sh PYTHON CHECK_PY BUILD_DIR PD FIXTURE
python="$1" check="$2" build="$3" pd="$4" fixture="$5"
out=$("$python" "$check" --build "$build" --pd "$pd" "$fixture" 2>&1)
status=$?
printf '%s\n' "$out"
fail=0
[ $status -eq 1 ] || { echo "FAIL: check exited with $status, not 1"; fail=1; }
for expected in \
    "line 3 [bang] and line 4 [setM 2] overlap" \
    "line 15 [below the window] reaches (136, 410), past the window's 500 x 400" \
    "the cord line 3 [bang] outlet 0 -> line 7 [print] inlet 0 crosses line 6 [nosuchclass]" \
    "line 3 [bang] outlet 7 -> line 7 [print] inlet 0: line 3 [bang] has no such outlet" \
    "no ports known for line 6 [nosuchclass]" \
    "opening printed \"verbose(1): ... couldn't create\"" \
    "(message->print) connection failed" \
    "selector \"setX\" of mass is not named" \
    "clicking main/sub box 0 [; sub-target nosuchmethod 1( printed \"error: mass: no method for 'nosuchmethod'\""
do
    printf '%s\n' "$out" | grep -qF -- "$expected" || { echo "FAIL: not reported: $expected"; fail=1; }
done
for unexpected in 'selector "setK"' 'selector "setD"' '[$1('; do
    printf '%s\n' "$out" | grep -qF -- "$unexpected" && { echo "FAIL: reported: $unexpected"; fail=1; }
done
[ $fail -eq 0 ] && echo "PASS: every fault of the fixture reported, nothing else"
exit $fail
