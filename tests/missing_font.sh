#!/usr/bin/env bash
# The program started where IPA P Gothic is not installed (a font configuration that
# lacks it): it says so once on standard error, its window shows with the box over it,
# and once the box is closed it runs on until 終了.
# usage: missing_font.sh PROGRAM FONTCONFIG_FILE
set -euo pipefail
program_file=$1
export FONTCONFIG_FILE=$(realpath "$2")
source "$(dirname "$0")/scratch_run.sh"

mkdir -m 700 "$scratch/run" "$scratch/home"
export HOME=$scratch/home XDG_RUNTIME_DIR=$scratch/run
unset DISPLAY WAYLAND_DISPLAY
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$scratch/display")

QT_QPA_PLATFORM=xcb "$program_file" 2>"$scratch/hirei.log" &
program=$!
pids+=($program)
visible() { timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -n 1; }
window=$(visible '^比例と反比例　by Tarvelo$') || fail "no window; the program said: $(cat "$scratch/hirei.log")"
box=$(visible 'Font missing$') || fail "no box; the program said: $(cat "$scratch/hirei.log")"
xprop -id "$box" WM_TRANSIENT_FOR | grep -q "window id # $(printf '0x%x' "$window")" \
    || fail "the box does not stand over the window"

[ "$(grep -c 'fonts-ipafont-gothic' "$scratch/hirei.log")" = 2 ] || fail "not said once in each language:
$(cat "$scratch/hirei.log")"
grep -q '^hirei: 日本語のフォント IPA Pゴシック（IPAPGothic）が入っていません。' "$scratch/hirei.log" \
    || fail "not said in Japanese"
grep -q '^hirei: The Japanese font IPA P Gothic (IPAPGothic) is not installed' "$scratch/hirei.log" \
    || fail "not said in English"
echo "said once in each language; window $window with the box $box over it"

# Return presses the box's OK; the window stays and answers 終了 (Command2 at 1008,16, 73x49).
xdotool windowfocus --sync "$box" key Return
for _ in $(seq 100); do xdotool search --onlyvisible --name 'Font missing$' >/dev/null || break; sleep 0.1; done
xdotool search --onlyvisible --name 'Font missing$' >/dev/null && fail "the box did not close"
xdotool search --onlyvisible --name '^比例と反比例　by Tarvelo$' >/dev/null || fail "the window went with the box"
xdotool mousemove --window "$window" 1044 40 click 1
for _ in $(seq 100); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
kill -0 "$program" 2>/dev/null && fail "the program did not end on 終了"
wait "$program" || fail "the program ended with status $?"
echo "the box closed, and the program ran on until 終了"
