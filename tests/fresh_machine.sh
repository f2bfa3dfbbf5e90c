#!/usr/bin/env bash
# The README's set-up on a fresh machine. A minimal Debian 12 (apt, git and the CA
# certificates) is bootstrapped with mmdebstrap from this machine's apt sources, with its
# own apt settings on how to reach them and its CA bundle, and copied into two roots;
# each gets a clone of the checkout's HEAD in /root/hirei. There, as root with a clean
# environment, in one root "bash scripts/dev.sh start" must build and leave the program
# running (on Qt's offscreen platform), in the other "bash scripts/dev.sh web" must build
# the site and serve it at http://localhost:8080/, so that each command is shown to work
# alone. The two run at once. Only proc, sys and dev are mounted in a root; everything is
# unmounted and removed on every way out.
#   bash tests/fresh_machine.sh        (as root)
set -euo pipefail
checkout=$(cd "$(dirname "$0")/.." && pwd)
began=$SECONDS

if [ "$(id -u)" -ne 0 ]; then
    echo "fresh-machine: needs root (mmdebstrap, chroot and mounts)" >&2
    exit 2
fi
if curl -s -o /dev/null http://localhost:8080/; then
    echo "fresh-machine: FAIL: port 8080, where dev.sh web serves, is already taken" >&2
    exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/fresh-machine.XXXXXX")
roots=("$work/start" "$work/web")
process_groups=()

# Ends what runs in the roots, unmounts them and removes everything, but never a root
# that is still mounted.
clean_up() {
    local pid process root
    for pid in "${process_groups[@]}"; do
        kill -- "-$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    for process in /proc/[0-9]*; do
        root=$(readlink "$process/root" 2>/dev/null) || continue
        case "$root" in "$work"/*) kill -KILL "${process#/proc/}" 2>/dev/null || true ;; esac
    done
    for root in "${roots[@]}"; do
        for mount in dev sys proc; do
            if mountpoint -q "$root/$mount"; then
                umount "$root/$mount" || umount --lazy "$root/$mount"
            fi
        done
    done
    if grep -q " $work/" /proc/self/mountinfo; then
        echo "fresh-machine: $work is still mounted; not removed" >&2
    else
        rm -rf --one-file-system "$work"
    fi
}
trap clean_up EXIT
trap 'exit 1' INT TERM HUP

fail() {
    echo "fresh-machine: FAIL: $*"
    exit 1
}

# The machine's apt sources, and those of its apt settings that no package installed and
# that tell how to acquire (a mirror's proxy, the dates of a snapshot's lists).
sources=()
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && sources+=("$file")
done
apt_settings=()
for file in /etc/apt/apt.conf.d/*; do
    if ! dpkg-query -S "$file" >/dev/null 2>&1 && grep -q '^[[:space:]]*Acquire' "$file"; then
        apt_settings+=(--aptopt="$file")
    fi
done

echo "fresh-machine: bootstrapping Debian 12"
base=${roots[0]}
if ! mmdebstrap --quiet --variant=apt --include=git,ca-certificates "${apt_settings[@]}" \
    bookworm "$base" "${sources[@]}" >"$work/mmdebstrap.log" 2>&1; then
    tail -n 30 "$work/mmdebstrap.log"
    fail "mmdebstrap could not bootstrap Debian 12"
fi
cp /etc/ssl/certs/ca-certificates.crt "$base/etc/ssl/certs/ca-certificates.crt"
# As in any chroot, packages' services are not started: they would run on this machine.
printf '#!/bin/sh\nexit 101\n' >"$base/usr/sbin/policy-rc.d"
chmod +x "$base/usr/sbin/policy-rc.d"
git -c advice.detachedHead=false clone --quiet "$checkout" "$base/root/hirei"
echo "fresh-machine: testing commit $(git -C "$base/root/hirei" log -1 --format='%h %s')"

cp -a "$base" "${roots[1]}"
for root in "${roots[@]}"; do
    mount -t proc proc "$root/proc"
    mount -t sysfs sysfs "$root/sys"
    mount --bind /dev "$root/dev"
done

# run_dev_sh ROOT COMMAND [VARIABLE=VALUE]...: runs "bash scripts/dev.sh COMMAND" in
# ~/hirei in ROOT as a newcomer would, as root with a clean environment (and those
# variables), in the background in a process group of its own, into ROOT.log.
run_dev_sh() {
    local root=$1 command=$2
    shift 2
    setsid chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        HOME=/root LANG=C.UTF-8 "$@" bash -c 'cd ~/hirei && exec bash scripts/dev.sh "$0"' "$command" \
        >"$root.log" 2>&1 </dev/null &
    process_groups+=($!)
}

running() {
    local state
    state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f1)
    [ -n "$state" ] && [ "$state" != Z ]
}

command_line() {
    tr '\0' ' ' 2>/dev/null <"/proc/$1/cmdline"
}

# await_exec NAME PID LOG COMMAND-LINE: waits until dev.sh, PID, has built and replaced
# itself by COMMAND-LINE; fails if it ends before, or if an hour has passed since the
# bootstrap began, as when a step hangs.
await_exec() {
    local name=$1 pid=$2 log=$3 expected="$4 "
    while [ "$(command_line "$pid")" != "$expected" ]; do
        if ! running "$pid" || [ $((SECONDS - began)) -ge 3600 ]; then
            tail -n 30 "$log"
            fail "$name did not get to run $4 (log above)"
        fi
        sleep 2
    done
}

run_dev_sh "$work/start" start QT_QPA_PLATFORM=offscreen
start_pid=$!
run_dev_sh "$work/web" web
web_pid=$!

echo "fresh-machine: running dev.sh start and dev.sh web, each in a root of its own"
await_exec "dev.sh start" "$start_pid" "$work/start.log" ./build/desktop/hirei
sleep 5
if ! running "$start_pid" || [ "$(command_line "$start_pid")" != "./build/desktop/hirei " ]; then
    tail -n 30 "$work/start.log"
    fail "the program that dev.sh start started did not keep running (log above)"
fi
# The program's own notice of a missing design font, which start must have installed.
if grep -q 'sudo apt install fonts-ipafont-gothic' "$work/start.log"; then
    fail "the program started by dev.sh start finds no IPA P Gothic"
fi
echo "fresh-machine: PASS dev.sh start: built, and the program runs"
kill -- "-$start_pid"

await_exec "dev.sh web" "$web_pid" "$work/web.log" "node web/serve.mjs build-web/web/site 8080"
site=$work/web/root/hirei/build-web/web/site
curl -sS --retry 30 --retry-delay 1 --retry-connrefused -o "$work/index.html" http://localhost:8080/ ||
    fail "nothing answered at http://localhost:8080/"
wasm_type=$(curl -sS -o "$work/hirei.wasm" -w '%{content_type}' http://localhost:8080/hirei.wasm)
cmp -s "$work/index.html" "$site/index.html" || fail "http://localhost:8080/ is not the built index.html"
cmp -s "$work/hirei.wasm" "$site/hirei.wasm" || fail "http://localhost:8080/hirei.wasm is not the built module"
[ "$wasm_type" = application/wasm ] || fail "hirei.wasm is served as '$wasm_type', not application/wasm"
echo "fresh-machine: PASS dev.sh web: built, and http://localhost:8080/ serves the site"
kill -- "-$web_pid"

echo "fresh-machine: 2 passed, 0 failed ($((SECONDS - began)) s)"
