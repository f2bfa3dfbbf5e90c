#!/usr/bin/env bash
# The teacher's remote on the built program, full screen under a real window manager
# (openbox): in a drill of 600 s pauses, PageDown and → show each next step at once, the
# screens the same and in the same order as drill-shot draws the drill of the same seed;
# in a drill of 5 s pauses, B and PageDown show the next step paused with 一時停止, the
# screen unchanged for 3 s, and Pause lets the drill go on to its next step.
# usage: remote_keys.sh PROGRAM DRILL_SHOT FIND_PICTURE DESIGN
set -euo pipefail
program_file=$1 drill_shot=$2 find_picture=$3 design_file=$4
source "$(dirname "$0")/scratch_run.sh"

drill=(--count 2 --seed 7)
steps=8 # two questions of the constant mode, four pauses each
# shot OUT ARGUMENTS...: drill-shot's picture of the drill at the screen's size, as the
# window full screen draws it.
shot() {
    local out=$1
    shift
    "$drill_shot" --out "$out" --size "$screen_size" "$@" 0 2>/dev/null || fail "drill-shot drew no $out"
}
for n in $(seq "$steps"); do
    shot "$scratch/pause-$n.png" --pace 600 "${drill[@]}" --pause "$n"
done
shot "$scratch/paused-2.png" --pace 5 "${drill[@]}" --at 1:pause --at 1:step --pause 2
shot "$scratch/paced-3.png" --pace 5 "${drill[@]}" --pause 3

own_session
start_xvfb
start_window_manager openbox

grab() { xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$scratch/screen.png"; }
# shows PICTURE: whether the screen shows it now, filling the screen; the edges of the
# type drawn anew may stand a few levels apart from drill-shot's, a different caption or
# sign far more.
shows() { grab && [ "$("$find_picture" "$scratch/screen.png" "$1" 32)" = 0,0 ]; }

# click_full_screen NAME: a click in the middle of control NAME, on the full screen.
click_full_screen() {
    read -r left top width height < <(place "$1")
    read -r x y < <(awk -v w="${screen_size%x*}" -v h="${screen_size#*x}" -v dw="$(design window.width)" \
        -v dh="$(design window.height)" -v cx=$((left + width / 2)) -v cy=$((top + height / 2)) \
        'BEGIN { s = w / dw < h / dh ? w / dw : h / dh; printf "%d %d\n", (w - dw * s) / 2 + cx * s, (h - dh * s) / 2 + cy * s }')
    xdotool mousemove "$x" "$y" click 1
}

# run ARGUMENTS...: the program full screen in a drill with those options, started by a
# click on スタート; a click on the panel then takes the focus back there, as at start.
run() {
    QT_QPA_PLATFORM=xcb "$program_file" --full-screen --mode 0 "$@" 2>"$scratch/hirei.log" &
    program=$!
    pids+=($program)
    window=$(visible "^$title\$") || fail "no window; the program said: $(cat "$scratch/hirei.log")"
    xdotool windowactivate --sync "$window"
    await full_screen_now || fail "the window is not full screen"
    click_full_screen Command1
    click_full_screen Picture1
}
full_screen_now() { xprop -id "$window" _NET_WM_STATE | grep -q '_NET_WM_STATE_FULLSCREEN'; }

run --pace 600 "${drill[@]}"
for n in $(seq "$steps"); do
    await shows "$scratch/pause-$n.png" || fail "step $n does not show drill-shot's pause $n"
    if [ $((n % 2)) = 1 ]; then key=Next; else key=Right; fi
    xdotool key "$key"
    echo "pause $n of 600 s shown, ended by $key"
done
stop_program

# Paused, PageDown shows the next step, and the drill stays there with 一時停止 shown.
run --pace 5 "${drill[@]}"
xdotool key b Next
await shows "$scratch/paused-2.png" || fail "B then PageDown do not show pause 2 paused as drill-shot draws it"
sleep 3
shows "$scratch/paused-2.png" || fail "the paused screen changed within 3 s"
echo "B, PageDown: pause 2 paused, the screen unchanged for 3 s"
xdotool key Pause
await shows "$scratch/paced-3.png" || fail "after Pause the drill does not go on to pause 3 with no sign"
echo "Pause: the drill goes on"
