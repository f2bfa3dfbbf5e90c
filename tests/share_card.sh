#!/usr/bin/env bash
# The share card as a tablet at the back of a classroom films it: the built program full
# screen on a 1920×1080 screen under openbox, S pressed in a drill; the screen grabbed,
# scaled to 1/8 (the screen in a 1920-wide camera frame from the back row), blurred
# (a Gaussian of σ = 1 pixel) and turned by 5° (not square-on), with netpbm; zbarimg reads
# from it the link that it reads from the whole grab. The picture read stays in
# SHARE_PICTURE, to be looked at.
# usage: share_card.sh PROGRAM DESIGN SHARE_PICTURE
set -euo pipefail
program_file=$1 design_file=$2 share_picture=$3
screen_size=1920x1080
source "$(dirname "$0")/scratch_run.sh"
command -v zbarimg >/dev/null || fail "zbarimg (zbar-tools) is not installed"

own_session
start_xvfb
start_window_manager openbox

QT_QPA_PLATFORM=xcb "$program_file" --full-screen --pace 600 --site https://example.jp/hirei/ \
    2>"$scratch/hirei.log" &
program=$!
pids+=($program)
window=$(visible "^$title\$") || fail "no window; the program said: $(cat "$scratch/hirei.log")"
xdotool windowactivate --sync "$window"
full_screen_now() { xprop -id "$window" _NET_WM_STATE | grep -q '_NET_WM_STATE_FULLSCREEN'; }
await full_screen_now || fail "the window is not full screen"
xdotool key F5 s

# read_whole: the link in the whole grab, once the card shows it.
read_whole() {
    xwd -root -silent | xwdtopnm 2>/dev/null >"$scratch/screen.pnm" &&
        link=$(zbarimg --quiet --raw "$scratch/screen.pnm") && [ -n "$link" ]
}
await read_whole || fail "zbarimg reads no code from the full screen"
case $link in https://example.jp/hirei/\?*seed=*) ;; *) fail "the code reads \"$link\", not a link of the site" ;; esac

pamgauss 5 5 -sigma=1 -tupletype=GRAYSCALE -maxval=255 >"$scratch/blur.pam"
pamscale 0.125 "$scratch/screen.pnm" | pnmconvol -nooffset -normalize "$scratch/blur.pam" 2>/dev/null |
    pnmrotate -background=white 5 | pnmtopng >"$share_picture" || fail "netpbm made no picture of the card"
read -r width height < <(pngtopnm "$share_picture" | pnmfile | awk '{ print $4, $6 }')
small=$(zbarimg --quiet --raw "$share_picture") || fail "zbarimg reads no code at 1/8 (${width}x$height), blurred and turned; see $share_picture"
[ "$small" = "$link" ] || fail "at 1/8 the code reads \"$small\", not \"$link\""
echo "the card at 1/8 (${width}x$height), blurred and turned 5°, reads $small"
