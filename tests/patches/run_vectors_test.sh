#!/bin/sh
# The vector level in the version lines, and KOVA_VECTORS capping it: opens
# PATCH (a kova2d, a kova3d, a kova~ and a mass) in a stock batch Pd, once
# per value of the variable.
# usage: run_vectors_test.sh PD EXTERNALS_DIR PATCH README [native]
# The best level is the one kova~ (kernels up to avx512) names with the
# variable unset; with "native" (Pd runs on this processor, not emulated) it
# must also be the best that /proc/cpuinfo lists. The README's example of
# the line on a value that names no level must be what kova2d prints.
pd="$1" externals="$2" patch="$3" readme="$4" native="$5"
fail=0
run() { KOVA_VECTORS="$1" timeout 60 $pd -nogui -batch -nrt -noprefs -nosound -nomidi -stderr -verbose \
    -path "$externals" -open "$patch" 2>&1; }
level() { printf '%s\n' "$1" | sed -n "s/^verbose(4): $2 version .* \([a-z0-9]*\)\$/\1/p"; }
rank() { case "$1" in plain) echo 0 ;; avx2) echo 1 ;; avx512) echo 2 ;; *) echo 9 ;; esac; }
lowest() { if [ "$(rank "$1")" -le "$(rank "$2")" ]; then echo "$1"; else echo "$2"; fi; }
expect() { # output, class, level, case
    got=$(level "$1" "$2")
    [ "$got" = "$3" ] || { echo "FAIL: $4: $2 runs '$got', not $3"; fail=1; }
}

out=$(env -u KOVA_VECTORS timeout 60 $pd -nogui -batch -nrt -noprefs -nosound -nomidi -stderr -verbose \
    -path "$externals" -open "$patch" 2>&1)
best=$(level "$out" 'kova~')
[ "$(rank "$best")" -le 2 ] || { printf '%s\n' "$out"; echo "FAIL: kova~ names no level"; exit 1; }
if [ "$native" = native ]; then
    cpu=plain
    grep -qw avx2 /proc/cpuinfo && cpu=avx2
    grep -qw avx2 /proc/cpuinfo && grep -qw avx512f /proc/cpuinfo && cpu=avx512
    [ "$best" = "$cpu" ] || { echo "FAIL: kova~ runs $best on a processor with $cpu"; fail=1; }
fi
echo "best level: $best"

for wanted in plain avx2 avx512; do
    out=$(run $wanted)
    runs=$(lowest "$wanted" "$best")
    expect "$out" 'kova~' "$runs" "KOVA_VECTORS=$wanted"
    expect "$out" kova2d "$(lowest "$runs" avx2)" "KOVA_VECTORS=$wanted"
    expect "$out" kova3d "$(lowest "$runs" avx2)" "KOVA_VECTORS=$wanted"
    expect "$out" mass plain "KOVA_VECTORS=$wanted"
    if printf '%s\n' "$out" | grep -q "is not a vector level"; then echo "FAIL: $wanted reported"; fail=1; fi
done

# A value that names no level: one line from each class with kernels, not
# only under -verbose, and the best level run.
out=$(run fast)
expect "$out" 'kova~' "$best" "KOVA_VECTORS=fast"
expect "$out" kova2d "$(lowest "$best" avx2)" "KOVA_VECTORS=fast"
for class in kova2d kova3d 'kova~'; do
    line="$class: KOVA_VECTORS=fast is not a vector level (plain, avx2, avx512): running"
    n=$(printf '%s\n' "$out" | grep -cF -- "$line")
    [ "$n" -eq 1 ] || { printf '%s\n' "$out"; echo "FAIL: '$line' printed $n times"; fail=1; }
done
n=$(printf '%s\n' "$out" | grep -c "is not a vector level")
[ "$n" -eq 3 ] || { echo "FAIL: $n lines on the unknown level, not 3"; fail=1; }
example=$(sed -n 's/^`\(kova2d: KOVA_VECTORS=fast [^`]*\)`.*/\1/p' "$readme")
[ -n "$example" ] || { echo "FAIL: the README shows no example of the line"; fail=1; }
if [ "$(lowest "$best" avx2)" = avx2 ] && ! printf '%s\n' "$out" | grep -qxF -- "$example"; then
    echo "FAIL: the README's '$example' is not what kova2d prints"; fail=1
fi

[ $fail -eq 0 ] && echo "PASS: the version lines name the level, KOVA_VECTORS caps it"
exit $fail
