# Sourced by the tests that run the real program under servers of their own: fail, a
# scratch folder, the processes it starts (pids) stopped and the folder removed on exit,
# and await.
fail() { echo "FAIL: $*" >&2; exit 1; }

scratch=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

# Waits up to 10 s for a command to succeed; fails the same way if it never does.
await() {
    for _ in $(seq 100); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
    return 1
}
