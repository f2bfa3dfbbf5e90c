#!/usr/bin/env bash
# The page as a blind pupil hears it through Orca in a real browser, Firefox ESR or
# Chromium, on the sessions of orca_session.sh: orca_web.py checks what Orca spoke against
# the engine's sentences (drill-trace --speech) of the same seeded drill.
# usage: orca_web.sh firefox|chromium SITE DRILL_TRACE DESIGN
set -euo pipefail
browser=$1 site=$2 drill_trace=$3 design_file=$4
here=$(dirname "$0")
source "$here/scratch_run.sh"

# B after the first question and again after 一時停止: held and resumed in the first
# question's first wait, which its 2 s leave the keys time for.
"$drill_trace" --speech --seed 11 --count 2 --answers --mute --pace 2 --at 1:pause --at 1:pause 5 \
    >"$scratch/trace.jsonl" || fail "drill-trace failed"

source "$here/orca_session.sh"
# The site served on a free port of the loopback.
node "$here/../web/serve.mjs" "$site" 0 >"$scratch/serve.log" 2>&1 &
pids+=($!)
served() { grep -q '^Serving' "$scratch/serve.log"; }
await served || fail "the site is not served: $(cat "$scratch/serve.log")"
url="$(grep -o 'http://[^ ]*' "$scratch/serve.log")?mode=5&seed=11&count=2&answers=1&mute=1&pace=2"

# Each browser with a profile in the scratch folder, its accessibility on for Orca.
case $browser in
firefox)
    mkdir -p "$scratch/profile"
    GNOME_ACCESSIBILITY=1 firefox-esr --no-remote --new-instance --profile "$scratch/profile" "$url" \
        >"$scratch/browser.log" 2>&1 &
    ;;
chromium)
    sandbox=()
    [ "$(id -u)" = 0 ] && sandbox=(--no-sandbox)
    chromium "${sandbox[@]}" --user-data-dir="$scratch/profile" --no-first-run --no-default-browser-check \
        --disable-translate --force-renderer-accessibility "$url" >"$scratch/browser.log" 2>&1 &
    ;;
*) fail "no browser named $browser" ;;
esac
pids+=($!)

export heard
PYTHONPATH=$here /usr/bin/python3 "$here/orca_web.py" "$scratch/trace.jsonl" || { orca_said; fail "Orca said otherwise (above)"; }
