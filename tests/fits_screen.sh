#!/usr/bin/env bash
# The window on a screen smaller than the design under a real window manager: the window
# opens as large as fits with the manager's frame around it, the whole frame on the screen,
# and shows the picture that drill-shot draws at the window's size. Opened full screen
# (--full-screen), it comes back from Esc as large as fits too.
# usage: fits_screen.sh WINDOW_MANAGER SCREEN_SIZE PROGRAM DRILL_SHOT FIND_PICTURE SCREENSHOT DESIGN
# WINDOW_MANAGER: openbox or xfwm4; SCREEN_SIZE: WIDTHxHEIGHT; SCREENSHOT: where the grab of
# the screen is kept, as a PNG; DESIGN: the build's design.json.
set -euo pipefail
window_manager=$1 screen_size=$2 program_file=$3 drill_shot=$4 find_picture=$5 screenshot=$6 design_file=$7
source "$(dirname "$0")/scratch_run.sh"

own_session
start_xvfb
start_window_manager "$window_manager"

# start_program [ARGUMENT]...: the program on the display, as $program, its window as $window.
start_program() {
    QT_QPA_PLATFORM=xcb "$program_file" "$@" 2>"$scratch/hirei.log" &
    program=$!
    pids+=($program)
    window=$(visible "^$title\$") || fail "no window; the program said: $(cat "$scratch/hirei.log")"
}
start_program

# "X Y WIDTH HEIGHT" of window $1 on the screen.
placed() {
    xwininfo -id "$1" | awk -F: '
        /Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 }
        /Width/ { w = $2 } /Height/ { h = $2 } END { print x + 0, y + 0, w + 0, h + 0 }'
}
# The window manager's frame: the window's ancestor right below the root.
frame_of() {
    local id=$1 parent root
    root=$(xwininfo -root | awk '/Window id/ { print $4 }')
    while parent=$(xwininfo -children -id "$id" | awk '/Parent window id/ { print $4 }') && [ "$parent" != "$root" ]; do
        id=$parent
    done
    echo "$id"
}
framed() { frame=$(frame_of "$window") && [ "$frame" != "$window" ]; }
await framed || fail "$window_manager put no frame around the window"

# The frame on the screen, as large as fits: a pixel more of the design's size in either
# direction, scaled as the window is, would put it off the screen.
read -r design_width design_height < <(design window.width window.height)
fits() {
    local inside_x inside_y inside_width inside_height frame_x frame_y frame_width frame_height
    read -r inside_x inside_y inside_width inside_height < <(placed "$window")
    read -r frame_x frame_y frame_width frame_height < <(placed "$frame")
    awk -v screen="$screen_size" -v x="$frame_x" -v y="$frame_y" -v w="$frame_width" -v h="$frame_height" \
        -v inside_w="$inside_width" -v inside_h="$inside_height" -v dw="$design_width" -v dh="$design_height" '
        BEGIN {
            split(screen, s, "x")
            on_screen = x >= 0 && y >= 0 && x + w <= s[1] && y + h <= s[2]
            # Another pixel of width or height (in the design aspect) would overflow.
            largest = x + w + 1 > s[1] || y + h + dh / dw > s[2]
            # The window keeps the design aspect, to a pixel of rounding.
            aspect = inside_h - inside_w * dh / dw
            exit !(on_screen && largest && aspect > -1 && aspect < 1)
        }'
}
await fits || fail "under $window_manager on $screen_size the frame stands at $(placed "$frame"), the window at $(placed "$window")"
read -r x y width height < <(placed "$window")
echo "under $window_manager on $screen_size: frame at $(placed "$frame"), window at $x $y $width $height"

# The screen shows the design scaled to the window, as drill-shot draws it at that size.
# Laid out again at its fitted size, the window draws the edges of the panel's large type
# a few shades apart from drill-shot's (as after full screen), so a channel may differ by
# a shade: a design drawn at another scale or place differs by far more.
shade=40
"$drill_shot" --size "${width}x${height}" --out "$scratch/fitted.png" 2>/dev/null || fail "drill-shot drew no picture"
grab() {
    xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$screenshot" &&
        [ "$("$find_picture" "$screenshot" "$scratch/fitted.png" "$shade")" = "$x,$y" ]
}
await grab || fail "the window does not show drill-shot's picture at ${width}x${height}; see $screenshot"
echo "the window shows the design at ${width}x${height}"
kill -0 "$program" 2>/dev/null || fail "the program has ended"

stop_program
start_program --full-screen
full_screen() { xprop -id "$window" _NET_WM_STATE | grep -q '_NET_WM_STATE_FULLSCREEN'; }
await full_screen || fail "--full-screen did not open the window full screen"
xdotool windowactivate --sync "$window" key Escape
await framed || fail "after Esc $window_manager put no frame around the window"
# The manager may pass through other sizes on its way back, so both are awaited together.
as_when_opened() { fits && [ "$(placed "$window" | cut -d' ' -f3-)" = "$width $height" ]; }
await as_when_opened || fail "opened full screen, after Esc the frame stands at $(placed "$frame"), the window at $(placed "$window"), not $width $height as when opened"
echo "opened full screen, after Esc: frame at $(placed "$frame"), window at $(placed "$window")"
