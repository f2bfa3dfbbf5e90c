#!/usr/bin/env bash
# The teacher's remote on the built program, full screen under a real window manager
# (openbox): in a drill of 600 s pauses, PageDown and → show each next step at once, the
# screens the same and in the same order as drill-shot draws the drill of the same seed,
# and in the second question PageUp shows the first as it stood at its last step, paused,
# and PageDown the step it left; in a drill of 5 s pauses, B and PageDown show the next
# step paused with 一時停止, the screen unchanged for 3 s, and Pause lets the drill go on
# to its next step. With the keys where a click leaves the focus: B in the pace box, its
# text selected, pauses and leaves the text; Space after a click on スタート steps, and
# does not start the drill again at 第１問; ← on a mode button changes no mode. Esc with a
# list open closes the list and keeps full screen.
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
shot "$scratch/back-5.png" --pace 600 "${drill[@]}" --at 5:back --held
shot "$scratch/paused-1.png" --pace 600 "${drill[@]}" --at 1:pause --held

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

# open_program ARGUMENTS...: the program full screen with those options.
open_program() {
    QT_QPA_PLATFORM=xcb "$program_file" --full-screen --mode 0 "$@" 2>"$scratch/hirei.log" &
    program=$!
    pids+=($program)
    window=$(visible "^$title\$") || fail "no window; the program said: $(cat "$scratch/hirei.log")"
    xdotool windowactivate --sync "$window"
    await full_screen_now || fail "the window is not full screen"
}
# run ARGUMENTS...: the program full screen in a drill with those options, started by a
# click on スタート, which takes the focus to the panel.
run() {
    open_program "$@"
    click_full_screen Command1
}
full_screen_now() { xprop -id "$window" _NET_WM_STATE | grep -q '_NET_WM_STATE_FULLSCREEN'; }

run --pace 600 "${drill[@]}"
for n in $(seq "$steps"); do
    await shows "$scratch/pause-$n.png" || fail "step $n does not show drill-shot's pause $n"
    if [ "$n" = 5 ]; then
        xdotool key Prior
        await shows "$scratch/back-5.png" || fail "PageUp in pause 5 does not show question 1's last step, paused"
        xdotool key Next
        await shows "$scratch/pause-5.png" || fail "PageDown after PageUp does not show pause 5 again"
        echo "pause 5: PageUp shows question 1's last step, paused; PageDown pause 5 again"
    fi
    if [ $((n % 2)) = 1 ]; then key=Next; else key=Right; fi
    xdotool key "$key"
    echo "pause $n of 600 s shown, ended by $key"
done
stop_program

# Space on the panel, where the click on スタート took the focus, steps the drill; ← on a
# mode button, clicked, goes back (nothing to go back to in question 1) and leaves the mode.
run --pace 600 "${drill[@]}"
await shows "$scratch/pause-1.png" || fail "スタート does not show pause 1"
xdotool key space
await shows "$scratch/pause-2.png" || fail "Space after a click on スタート does not show pause 2"
click_full_screen "Option1(0)"
xdotool key Left
sleep 1
shows "$scratch/pause-2.png" || fail "← on a mode button changed the screen (the mode, or a frame)"
xdotool key Right
await shows "$scratch/pause-3.png" || fail "→ on a mode button does not show pause 3"
echo "Space after スタート: pause 2; ← on a mode button: the same mode; →: pause 3"
stop_program

# B in the pace box with its text selected: paused, and the text as it was once the
# focus leaves the box (which clears the selection).
run --pace 600 "${drill[@]}"
click_full_screen Combo1
xdotool key ctrl+a b
click_full_screen Picture1
await shows "$scratch/paused-1.png" || fail "B in the pace box, its text selected, does not pause pause 1 with the text kept"
echo "B in the pace box, its text selected: paused, the text kept"
stop_program

# A list opened from the keyboard is a window of its own; Esc closes it and leaves the
# window full screen; Esc again, nothing open, leaves full screen.
open_program
windows() { xdotool search --onlyvisible --pid "$program" 2>/dev/null | wc -l; }
alone=$(windows)
click_full_screen Combo2
xdotool key alt+Down
list_open() { [ "$(windows)" -gt "$alone" ]; }
await list_open || fail "Alt+Down in the count box opens no list"
xdotool key Escape
list_closed() { [ "$(windows)" = "$alone" ]; }
await list_closed || fail "Esc does not close the list"
sleep 1
full_screen_now || fail "Esc with a list open left full screen"
xdotool key Escape
full_screen_left() { ! full_screen_now; }
await full_screen_left || fail "Esc with nothing open does not leave full screen"
echo "Esc closes the list and keeps full screen; Esc again leaves it"
stop_program

# Paused, PageDown shows the next step, and the drill stays there with 一時停止 shown.
run --pace 5 "${drill[@]}"
click_full_screen Picture1
xdotool key b Next
await shows "$scratch/paused-2.png" || fail "B then PageDown do not show pause 2 paused as drill-shot draws it"
sleep 3
shows "$scratch/paused-2.png" || fail "the paused screen changed within 3 s"
echo "B, PageDown: pause 2 paused, the screen unchanged for 3 s"
xdotool key Pause
await shows "$scratch/paced-3.png" || fail "after Pause the drill does not go on to pause 3 with no sign"
echo "Pause: the drill goes on"
