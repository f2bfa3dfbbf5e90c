#!/usr/bin/env bash
# The installed program, as a learner meets it: started from its install folder on a
# display of its own, it opens its window, runs a drill from a click on スタート, and its
# cues reach a PulseAudio null sink as tones of the intended length, pitch and level.
# Quit ends it.
# usage: heard_cue.sh PREFIX APP_ID DESIGN
# DESIGN: the build's design.json.
set -euo pipefail
prefix=$(realpath "$1") id=$2 design_file=$3
source "$(dirname "$0")/scratch_run.sh"

for file in bin/hirei share/applications/$id.desktop share/icons/hicolor/scalable/apps/$id.svg \
            share/icons/hicolor/48x48/apps/$id.png share/metainfo/$id.metainfo.xml; do
    [ -e "$prefix/$file" ] || fail "not installed: $prefix/$file"
done

# A display and a sound server of this test's own, whoever runs it.
own_session
export PULSE_SERVER=unix:$scratch/run/pulse/native
start_xvfb
# The sink's own rate and no rewinds: its monitor then records every sample the program sends.
pulseaudio -n --daemonize=no --exit-idle-time=-1 --log-target=file:"$scratch/pulseaudio.log" \
    -L module-native-protocol-unix -L "module-null-sink sink_name=cue rate=48000 channels=1 norewinds=1" &
pids+=($!)
await pactl info || fail "no sound server"

# Record before the program starts; a short latency keeps the null sink from buffering seconds.
parec --device=cue.monitor --latency-msec=10 --format=s16le --rate=48000 --channels=1 --raw \
    >"$scratch/cue.raw" &
recorder=$!
pids+=($recorder)
sleep 0.5

XDG_DATA_DIRS=$prefix/share:/usr/share QT_QPA_PLATFORM=xcb "$prefix/bin/hirei" 2>"$scratch/hirei.log" &
program=$!
pids+=($program)
window=$(visible "^$title\$") || fail "no window; the program said: $(cat "$scratch/hirei.log")"
geometry=$(xdotool getwindowgeometry "$window" | awk '/Geometry/ { print $2 }')
designed=$(design window.width)x$(design window.height)
[ "$geometry" = "$designed" ] || fail "window of $geometry, designed $designed"
# The icon is set after the first paint, so it may come a moment after the window.
# grep reads all of xprop's long output: with -q it could stop early and, under pipefail,
# xprop's broken pipe would fail the check.
has_icon() { xprop -id "$window" _NET_WM_ICON | grep 'Icon (48 x 48)' >/dev/null; }
await has_icon || fail "the window has not found its installed icon"
# X11 docks match the window to its desktop entry by its class.
class=$(sed -n 's/^StartupWMClass=//p' "$prefix/share/applications/$id.desktop")
xprop -id "$window" WM_CLASS | grep -q "\"$class\"\$" || fail "the window's class is not the entry's $class"
echo "window $window, $geometry, with its 48 px icon and the class $class"

# type_into NAME TEXT: TEXT typed over the text of box NAME, clicked a quarter of the way
# into it, clear of its arrow button.
type_into() {
    local box_left box_top box_width box_height
    read -r box_left box_top box_width box_height < <(place "$1")
    xdotool mousemove --window "$window" $((box_left + box_width / 4)) $((box_top + box_height / 2)) click 1
    xdotool key ctrl+a type "$2"
}
# Each drill of one question: three tones, one before each of its first three pauses.
type_into Combo2 1    # 出題数
# スタート at the start-up pace of 1 s; the drill ends after 4 s.
click Command1
sleep 5
# On the screen, the panel (Picture1, in its colour) shows the question in black type as
# tall as the 96 px of its line, within the designed box of the line (Label2(0)).
read -r left top < <(xdotool getwindowgeometry "$window" | awk -F '[ ,]+' '/Position/ { print $3, $4 }')
read -r panel_left panel_top panel_width panel_height < <(place Picture1)
xwd -root -silent | xwdtopnm 2>/dev/null | pamdepth 255 \
    | pamcut -left $((left + panel_left)) -top $((top + panel_top)) -width "$panel_width" -height "$panel_height" \
        -plain >"$scratch/panel.ppm"
colour=$(design controls.Picture1.back)
read -r red green blue < <(printf '%d %d %d\n' "0x${colour:1:2}" "0x${colour:3:2}" "0x${colour:5:2}")
read -r line_left line_top line_width line_height < <(place 'Label2(0)')
read -r pixels background ink_rows < <(awk -v width="$panel_width" -v red="$red" -v green="$green" -v blue="$blue" \
    -v left="$line_left" -v top="$line_top" -v right=$((line_left + line_width)) -v bottom=$((line_top + line_height)) '
    NR > 3 { for (i = 1; i <= NF; ++i) { c[k++] = $i; if (k < 3) continue
                 k = 0; row = int(pixels / width); column = pixels % width; ++pixels
                 if (c[0] == red && c[1] == green && c[2] == blue) ++back
                 else if (c[0] < 64 && c[1] < 64 && c[2] < 64 &&
                          row >= top && row < bottom && column >= left && column < right) {
                     if (!ink || row < first) first = row; if (row > last) last = row; ink = 1 } } }
    END { print pixels + 0, pixels ? int(back * 100 / pixels) : 0, ink ? last - first + 1 : 0 }' "$scratch/panel.ppm")
[ "$pixels" -eq $((panel_width * panel_height)) ] || fail "the screen grab holds $pixels pixels of the panel"
[ "$background" -ge 50 ] || fail "the panel's colour covers only $background % of where the panel should be"
[ "$ink_rows" -ge 50 ] || fail "the question's line shows black type $ink_rows px tall"
echo "the panel shows the question in black type $ink_rows px tall"
# At the fastest pace in the list each cue follows 200 ms after the last one.
type_into Combo1 0.2  # 問題が出る速さ
click Command1
sleep 1.5
# ｙの値R under 反比例 (Option1(5)) opens with two cues at once, heard as one tone, not as
# two on top of each other.
click 'Option1(5)'
click Command1
sleep 1.5
quit_program
sleep 0.3
kill "$recorder"
wait "$recorder" 2>/dev/null || true

sox -t raw -r 48000 -e signed -b 16 -c 1 "$scratch/cue.raw" "$scratch/cue.wav"
echo "recorded $(soxi -D "$scratch/cue.wav") s"
# Each tone: from its first to its last sample above 1 % of full scale, tones being
# parted by at least 20 ms below it.
mapfile -t tones < <(sox "$scratch/cue.wav" -t dat - | awk '
    NR > 2 { t = $1; a = $2 < 0 ? -$2 : $2
             if (a > 0.01) { if (!on || t - last > 0.02) { if (on) print first, last; first = t; on = 1 }; last = t } }
    END { if (on) print first, last }')
[ ${#tones[@]} -eq 9 ] || fail "heard ${#tones[@]} tones, expected 9"
for tone in "${tones[@]}"; do
    read -r first last <<<"$tone"
    length=$(awk -v a="$first" -v b="$last" 'BEGIN { printf "%.1f", (b - a) * 1000 }')
    pitch=$(sox "$scratch/cue.wav" -n trim "$first" "=$last" stat 2>&1 | awk '/Rough/ { print $3 }')
    peak=$(sox "$scratch/cue.wav" -n trim "$first" "=$last" stat 2>&1 | awk '/Maximum amplitude/ { print $3 }')
    echo "tone at $first s: $length ms, $pitch Hz, peak $peak"
    awk -v l="$length" 'BEGIN { exit !(l >= 80 && l <= 120) }' || fail "a tone of $length ms"
    awk -v p="$pitch" 'BEGIN { exit !(p >= 980 && p <= 1020) }' || fail "a tone of $pitch Hz"
    awk -v p="$peak" 'BEGIN { exit !(p >= 0.45 && p <= 0.55) }' || fail "a tone at the level $peak"
done
echo "nine tones heard as intended"
