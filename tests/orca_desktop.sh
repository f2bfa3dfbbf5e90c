#!/usr/bin/env bash
# The real program as a blind pupil hears it through Orca, under openbox on an X server,
# a D-Bus session and an accessibility bus of the test's own: what Orca spoke is read
# from its voice's file (orca_session.sh) and checked by orca_desktop.py against the
# engine's sentences (drill-trace --speech) of the same seeded drill.
# usage: orca_desktop.sh PROGRAM DRILL_TRACE DESIGN
set -euo pipefail
program_file=$1 drill_trace=$2 design_file=$3
here=$(dirname "$0")
source "$here/scratch_run.sh"

# B after the first question and B again after 一時停止: paused and resumed in the first
# question's first pause, which its 2 s leave the keys time for.
drill=(--mode 5 --seed 11 --count 2 --answers --mute --pace 2)
"$drill_trace" --speech "${drill[@]:2}" --at 1:pause --at 1:pause 5 >"$scratch/trace.jsonl" || fail "drill-trace failed"

source "$here/orca_session.sh"
QT_QPA_PLATFORM=xcb "$program_file" "${drill[@]}" 2>"$scratch/hirei.log" &
pids+=($!)
window=$(visible "^$title\$") || fail "no window; the program said: $(cat "$scratch/hirei.log")"

export heard
# Debian's python3, as the other tests use.
PYTHONPATH=$here /usr/bin/python3 "$here/orca_desktop.py" "$scratch/trace.jsonl" "${drill[@]}" || { orca_said; fail "Orca said otherwise (above)"; }
