#!/usr/bin/env bash
# The program started where IPA P Gothic is not installed (a font configuration that
# lacks it): it says so once on standard error, its window shows with the box over it,
# and once the box is closed it runs on until 終了.
# usage: missing_font.sh PROGRAM FONTCONFIG_FILE DESIGN
# DESIGN: the build's design.json.
set -euo pipefail
program_file=$1 design_file=$3
export FONTCONFIG_FILE=$(realpath "$2")
source "$(dirname "$0")/scratch_run.sh"

own_session
start_xvfb

QT_QPA_PLATFORM=xcb "$program_file" 2>"$scratch/hirei.log" &
program=$!
pids+=($program)
window=$(visible "^$title\$") || fail "no window; the program said: $(cat "$scratch/hirei.log")"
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

# Return presses the box's OK; the window stays and answers 終了.
xdotool windowfocus --sync "$box" key Return
box_gone() { ! xdotool search --onlyvisible --name 'Font missing$'; }
await box_gone || fail "the box did not close"
xdotool search --onlyvisible --name "^$title\$" >/dev/null || fail "the window went with the box"
quit_program
echo "the box closed, and the program ran on until 終了"
