#!/usr/bin/env bash
# Full screen under a real window manager (openbox, as on LXDE and LXQt): F11 has the
# window manager make the window full screen, covering the screen with the picture
# drill-shot draws at the screen's size, with no focus frame; Esc, and F11 again, bring
# back the window exactly where and as large as it stood.
# usage: full_screen.sh PROGRAM DRILL_SHOT FIND_PICTURE SCREENSHOT DESIGN
# SCREENSHOT: where the full-screen grab of the screen is kept, as a PNG; DESIGN: the
# build's design.json.
set -euo pipefail
program_file=$1 drill_shot=$2 find_picture=$3 screenshot=$4 design_file=$5
source "$(dirname "$0")/scratch_run.sh"

"$drill_shot" --size "$screen_size" --out "$scratch/full-screen.png" 2>/dev/null || fail "drill-shot drew no picture"

own_session
start_xvfb
start_window_manager openbox

QT_QPA_PLATFORM=xcb "$program_file" 2>"$scratch/hirei.log" &
program=$!
pids+=($program)
window=$(visible "^$title\$") || fail "no window; the program said: $(cat "$scratch/hirei.log")"
xdotool windowactivate --sync "$window"

# "X,Y WxH" of the window's inside, on the screen.
geometry() {
    xdotool getwindowgeometry "$window" \
        | awk -F '[ ,]+' '/Position/ { p = $3 "," $4 } /Geometry/ { g = $3 } END { print p, g }'
}
full_screen() { xprop -id "$window" _NET_WM_STATE | grep -q '_NET_WM_STATE_FULLSCREEN'; }
# Whether the window stands at $1, full screen or not as $2 says.
in_state() { [ "$(geometry)" = "$1" ] && if [ "$2" = full ]; then full_screen; else ! full_screen; fi; }

normal=$(geometry)
[ "${normal#* }" = "$(design window.width)x$(design window.height)" ] || fail "the window opened at $normal"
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
    await in_state "0,0 $screen_size" full \
        || fail "after F11 the window stands at $(geometry), its state: $(xprop -id "$window" _NET_WM_STATE)"
    if [ "$leave" = Escape ]; then
        await grab || fail "the full screen does not show the window's picture at the screen's size; see $screenshot"
    fi
    echo "F11: full screen in the window manager's state, covering the screen"

    xdotool key "$leave"
    await in_state "$normal" normal \
        || fail "after $leave the window stands at $(geometry), not $normal; its state: $(xprop -id "$window" _NET_WM_STATE)"
    echo "$leave: back at $normal"
done
kill -0 "$program" 2>/dev/null || fail "the program has ended"
