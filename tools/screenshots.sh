#!/usr/bin/env bash
# Renders the README's screenshots with drill-shot: the window at start-up, one
# question of each kind with its answer, and a question full screen at 1920×1080. Usage: tools/screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
shot="${1:-build}/tools/drill-shot"
one=(--answers --count 1 --pace 2.0)
"$shot" --out docs/start-screen.png
"$shot" --out docs/constant.png --pause 4 "${one[@]}" --draws 0.8,0.1,0.3 0
"$shot" --out docs/equation.png --pause 4 "${one[@]}" --draws 0.5,0.1,0.3,0.9 4
"$shot" --out docs/value-new-formula.png --pause 4 "${one[@]}" --draws 0.0,0.1,0.5,0.5 5
"$shot" --out docs/value-fixed-formula.png --pause 4 "${one[@]}" --draws 0.1,0.25,0.9,0.3,0.2 9
"$shot" --out docs/full-screen.png --size 1920x1080 --pause 4 "${one[@]}" --draws 0.0,0.5,0.5,0.5 5
