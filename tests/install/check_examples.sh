#!/bin/sh
# The examples of an installed kova/ folder as a user opens them: a stock
# batch Pd with no -path, the HOME it is given, only the patch opened.
# usage: check_examples.sh PD EXAMPLES_DIR MESH_TEST MESH_PROBE
# Checks: every example opens with no "couldn't create" and no error line;
# demo.pd prints its last line; mesh2d.pd draws the mesh and moves it
# (MESH_TEST, with MESH_PROBE and no path); audio_string.pd, DSP on, sounds
# at its output (an [env~] patched onto its [clip~] prints a level).
pd="$1" examples="$2" mesh_test="$3" mesh_probe="$4"
fail=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
batch_pd() { timeout 60 "$pd" -nogui -batch -nrt -noprefs -nosound -nomidi -stderr "$@" 2>&1; }
errors() { printf '%s\n' "$1" | grep "couldn't create\|^error: \|connection failed"; }

for name in demo.pd mesh2d.pd audio_string.pd; do
    [ -f "$examples/$name" ] || { echo "FAIL: no $name in $examples"; fail=1; }
done
for patch in "$examples"/*.pd; do
    name=$(basename "$patch")
    out=$(batch_pd -open "$patch" -send "pd quit")
    if [ $? -ne 0 ] || errors "$out" >/dev/null; then
        printf '%s\n' "$out" | head -20
        echo "FAIL: $name does not open clean from $examples"; fail=1
    fi
    case "$name" in
        demo.pd)
            printf '%s\n' "$out" | grep -qxF "step: 60 0 1.01427 2.04656 3.12221 4.23943 5.12221 6.04656 7.01427 8" ||
                { echo "FAIL: demo.pd did not print its last line"; fail=1; } ;;
        mesh2d.pd)
            "$mesh_test" "$pd" "" "$patch" "$mesh_probe" || { echo "FAIL: mesh2d.pd does not move"; fail=1; } ;;
        audio_string.pd)
            # The new boxes are the canvas's next two: count the main
            # canvas's boxes (a subpatch is one, at its restore line).
            set -- $(awk '/^#N canvas/ { depth++; next }
                /^#X restore/ { if (--depth == 1) n++; next }
                depth == 1 && /^#X (obj|msg|text|floatatom|symbolatom|listbox|scalar) / {
                    if ($2 == "obj" && $5 == "clip~") clip = n; n++ }
                END { print (clip == "" ? -1 : clip), n }' "$patch")
            clip=$1 env=$2
            probe="$tmp/probe_audio.pd"
            cat > "$probe" <<EOF
#N canvas 0 50 450 300 12;
#X obj 20 20 loadbang;
#X msg 20 50 \; pd-audio_string.pd obj 400 520 env~ 4096 \; pd-audio_string.pd obj 400 550 print level \; pd-audio_string.pd connect $clip 0 $env 0 \; pd-audio_string.pd connect $env 0 $((env + 1)) 0 \; pd dsp 1;
#X obj 20 110 delay 3000;
#X msg 20 140 \; pd quit;
#X connect 0 0 1 0;
#X connect 0 0 2 0;
#X connect 2 0 3 0;
EOF
            out=$(batch_pd -open "$patch" -open "$probe")
            errors "$out" && { echo "FAIL: errors with audio_string.pd and DSP on"; fail=1; }
            printf '%s\n' "$out" | awk -v clip="$clip" '/^level:/ { n++; if ($2 + 0 > max) max = $2 + 0 }
                END { printf "audio_string.pd: %d levels, the loudest %.1f dB\n", n, max
                    exit !(clip >= 0 && n >= 30 && max > 60) }' || { echo "FAIL: audio_string.pd is silent"; fail=1; } ;;
    esac
done
[ $fail -eq 0 ] && echo "PASS: the examples of $examples open and run with no path"
exit $fail
