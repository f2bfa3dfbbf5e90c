#!/usr/bin/env bash
# What a screen reader gets of the real program, over AT-SPI, under openbox on an X server
# and a D-Bus session of the test's own: every control's role and name, the mode buttons
# within their frames, and the panel's name at every pause of a seeded drill, which must
# be the engine's sentence there (drill-trace --speech), given once a step, and each
# question and answer said once.
# usage: screen_reader.sh PROGRAM DRILL_TRACE DESIGN
set -euo pipefail
program_file=$1 drill_trace=$2 design_file=$3
source "$(dirname "$0")/scratch_run.sh"

drill=(--seed 11 --count 2 --answers --mute --pace 0.3)
"$drill_trace" --speech "${drill[@]}" 5 >"$scratch/trace.jsonl" || fail "drill-trace failed"

own_session
start_xvfb
start_window_manager openbox

start_accessibility_bus

QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program_file" --mode 5 "${drill[@]:0:6}" --pace 0.3 \
    2>"$scratch/hirei.log" &
pids+=($!)
window=$(visible "^$title\$") || fail "no window; the program said: $(cat "$scratch/hirei.log")"

# Debian's python3, whose pyatspi the test set installs.
/usr/bin/python3 "$(dirname "$0")/screen_reader.py" "$scratch/trace.jsonl" "$design_file" || fail "the screen reader heard otherwise (above)"
