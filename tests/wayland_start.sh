#!/usr/bin/env bash
# The installed program on a Wayland session without X: under a headless Weston of its
# own, with no DISPLAY, it starts on Qt's Wayland plugin, names its window and app id,
# and the compositor shows its window as drill-shot draws it at start-up, pixel for pixel.
# usage: wayland_start.sh PREFIX APP_ID DRILL_SHOT FIND_PICTURE DESIGN
# DESIGN: the build's design.json.
set -euo pipefail
prefix=$(realpath "$1") id=$2 drill_shot=$3 find_picture=$4 design_file=$5
source "$(dirname "$0")/scratch_run.sh"

"$drill_shot" --out "$scratch/start-up.png" 2>/dev/null || fail "drill-shot drew no start-up picture"

own_session
export WAYLAND_DISPLAY=wayland-hirei
# The pixman renderer gives the headless output pixels; --debug lets the screenshooter in.
weston --backend=headless-backend.so --use-pixman --width="${screen_size%x*}" --height="${screen_size#*x}" --idle-time=0 \
    --socket="$WAYLAND_DISPLAY" --debug >"$scratch/weston.log" 2>&1 &
pids+=($!)
await test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" || fail "no Weston; it said: $(cat "$scratch/weston.log")"

# WAYLAND_DEBUG logs every request the program makes to the compositor, naming objects
# as wl_surface@13 (libwayland before 1.23) or wl_surface#13.
QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 "$prefix/bin/hirei" 2>"$scratch/hirei.log" &
program=$!
pids+=($program)
shown() { grep -q 'wl_surface[@#][0-9]*\.attach(wl_buffer[@#]' "$scratch/hirei.log"; }
await shown || fail "no window buffer; the program said: $(grep -v '^\[' "$scratch/hirei.log")"
grep -q "xdg_toplevel[@#]" "$scratch/hirei.log" || fail "the window is no xdg_toplevel"
grep -qF ".set_title(\"$title\")" "$scratch/hirei.log" || fail "the window's title is not set"
grep -qF ".set_app_id(\"$id\")" "$scratch/hirei.log" || fail "the window's app id is not $id"
if grep -v '^\[' "$scratch/hirei.log" | grep -i 'qpa\|plugin\|wayland'; then
    fail "the program reported a platform problem"
fi

# The window's first frames may still be on their way: look again until it shows.
screenshot() {
    rm -f "$scratch"/shots/*.png
    (cd "$scratch/shots" && weston-screenshooter) &&
        "$find_picture" "$scratch"/shots/wayland-screenshot-*.png "$scratch/start-up.png" >"$scratch/place"
}
mkdir "$scratch/shots"
await screenshot || fail "the screen does not show the start-up window"
kill -0 "$program" 2>/dev/null || fail "the program has ended"
echo "on Wayland without X: the window titled and named $id, shown at $(cat "$scratch/place")"
