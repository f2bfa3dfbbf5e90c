#!/usr/bin/env bash
# Full screen under a real window manager (openbox, as on LXDE and LXQt): F11 has the
# window manager make the window full screen, covering the screen with the picture
# drill-shot draws at the screen's size, with no focus frame; Esc, and F11 again, bring
# back the window exactly where and as large as it stood.
# usage: full_screen.sh PROGRAM DRILL_SHOT FIND_PICTURE SCREENSHOT
# SCREENSHOT: where the full-screen grab of the screen is kept, as a PNG.
set -euo pipefail
program_file=$1 drill_shot=$2 find_picture=$3 screenshot=$4
source "$(dirname "$0")/scratch_run.sh"

"$drill_shot" --size 1280x800 --out "$scratch/full-screen.png" 2>/dev/null || fail "drill-shot drew no picture"

mkdir -m 700 "$scratch/run" "$scratch/home"
export HOME=$scratch/home XDG_RUNTIME_DIR=$scratch/run
unset DISPLAY WAYLAND_DISPLAY
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
pids+=($!)
await test -s "$scratch/display" || fail "no X server"
export DISPLAY=:$(cat "$scratch/display")
openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
pids+=($!)
managed() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
await managed || fail "no window manager; openbox said: $(cat "$scratch/openbox.log")"

QT_QPA_PLATFORM=xcb "$program_file" 2>"$scratch/hirei.log" &
program=$!
pids+=($program)
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^比例と反比例　by Tarvelo$' | head -n 1) \
    || fail "no window; the program said: $(cat "$scratch/hirei.log")"
xdotool windowactivate --sync "$window"

# "X,Y WxH" of the window's inside, on the screen.
geometry() {
    xdotool getwindowgeometry "$window" \
        | awk -F '[ ,]+' '/Position/ { p = $3 "," $4 } /Geometry/ { g = $3 } END { print p, g }'
}
full_screen() { xprop -id "$window" _NET_WM_STATE | grep -q '_NET_WM_STATE_FULLSCREEN'; }
# Waits until the window stands at $1, full screen or not as $2 says.
await_state() {
    for _ in $(seq 100); do
        if [ "$(geometry)" = "$1" ] && { if [ "$2" = full ]; then full_screen; else ! full_screen; fi; }; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

normal=$(geometry)
[ "${normal#* }" = 1108x598 ] || fail "the window opened at $normal"
full_screen && fail "the window opened full screen"
echo "the window stands at $normal"

# The first time, the screen shows the window alone, as drill-shot draws it at the
# screen's size. (Once back from full screen, the window draws the edges of the panel's
# large type a shade apart from drill-shot's.)
grab() {
    xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$screenshot" &&
        [ "$("$find_picture" "$screenshot" "$scratch/full-screen.png")" = 0,0 ]
}
for leave in Escape F11; do
    xdotool key F11
    await_state "0,0 1280x800" full \
        || fail "after F11 the window stands at $(geometry), its state: $(xprop -id "$window" _NET_WM_STATE)"
    if [ "$leave" = Escape ]; then
        await grab || fail "the full screen does not show the window's picture at the screen's size; see $screenshot"
    fi
    echo "F11: full screen in the window manager's state, covering the screen"

    xdotool key "$leave"
    await_state "$normal" normal \
        || fail "after $leave the window stands at $(geometry), not $normal; its state: $(xprop -id "$window" _NET_WM_STATE)"
    echo "$leave: back at $normal"
done
kill -0 "$program" 2>/dev/null || fail "the program has ended"
