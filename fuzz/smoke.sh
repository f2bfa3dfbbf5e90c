#!/usr/bin/env bash
# usage: smoke.sh FUZZER CORPUS DICT SECONDS FOUND FINDINGS
# Runs every committed input of CORPUS once at its full length, then fuzzes for SECONDS
# with DICT. New inputs go to the folder FOUND; a crash input to the folder FINDINGS, from
# where it belongs in CORPUS once the fault is fixed. The log, beside FOUND and named by
# FUZZER, ends in the last run's summary; its tail is shown on a failure.
set -euo pipefail
fuzzer=$1 corpus=$2 dict=$3 seconds=$4 found=$5 findings=${6%/}/
name=$(basename "$fuzzer")
log=$(dirname "$found")/$name.log
mkdir -p "$found" "$findings"
if ! { "$fuzzer" -runs=0 -artifact_prefix="$findings" "$corpus" &&
    "$fuzzer" -dict="$dict" -max_len=8192 -max_total_time="$seconds" \
        -artifact_prefix="$findings" "$found" "$corpus"; } >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "$name found a fault; the input is in $findings" >&2
    exit 1
fi
grep '^Done' "$log" | tail -n 1 | sed "s/^/$name: /"
