#!/usr/bin/env bash
# The README's set-up on fresh machines, of Debian 12 and of Debian 13. For each release a
# minimal Debian (apt, git and the CA certificates) is bootstrapped with mmdebstrap from
# this machine's Debian mirror, with its own apt settings on how to reach it and its CA
# bundle, and copied into a root for each check; each root gets a clone of the checkout's
# HEAD in /root/hirei. There, as root with a clean environment:
#   start    "bash scripts/dev.sh start" must build and leave the program running (on Qt's
#            offscreen platform); the .deb is then made there, as the README says
#   package  that .deb, installed by apt into a root of the same release that has nothing
#            else, must start and keep running
#   web      "bash scripts/dev.sh web" must build the site and serve it at
#            http://localhost:8080/ (one release at a time: they share the port)
#   test     "bash scripts/dev.sh test" must pass, on Debian 13 (this machine's own run of
#            it is the one on Debian 12)
# so that each command is shown to work alone on each release. The checks run at once
# where they can. Only proc, sys and dev are mounted in a root (and, in the test's root, the
# lock of the tests that listen to Orca, shared with this machine's); everything is unmounted
# and removed on every way out. It needs root (mmdebstrap, chroot and mounts), and runs
# itself through sudo otherwise; CTest runs it as the test fresh_machine:
#   cmake --workflow --preset fresh
set -euo pipefail
checkout=$(cd "$(dirname "$0")/.." && pwd)
source "$checkout/tests/orca_lock.sh"
began=$SECONDS
# Codename and version of each release tried; the last is the one whose dev.sh test runs.
releases=(bookworm trixie)
declare -A version=([bookworm]=12 [trixie]=13)
test_release=trixie

if [ "$(id -u)" -ne 0 ]; then
    exec sudo bash "$0" "$@"
fi
if curl -s -o /dev/null http://localhost:8080/; then
    echo "fresh-machine: FAIL: port 8080, where dev.sh web serves, is already taken" >&2
    exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/fresh-machine.XXXXXX")
roots=()
process_groups=()
passed=0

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
        # A root's own mounts (as the test root's fresh-machine roots would make) go first.
        grep -o " $root/[^ ]*" /proc/self/mountinfo | sort -r | while read -r mount; do
            umount "$mount" || umount --lazy "$mount"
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

pass() {
    echo "fresh-machine: PASS $*"
    passed=$((passed + 1))
}

# Debian's own sources of this machine (its suites named by its codename), for the release
# given: a deb822 file or a one-line entry whose every suite is this machine's codename, or
# that with a suffix such as -updates, with the codename replaced. Other sources (a vendor's
# repository) are left out: a fresh Debian has none.
host_codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
write_sources() {
    local release=$1 out=$2 file
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        awk -v host="$host_codename" '
            BEGIN { RS = ""; ORS = "\n\n" }
            {
                n = split($0, lines, "\n"); ours = 0
                for (i = 1; i <= n; i++) if (lines[i] ~ /^Suites:/) {
                    k = split(substr(lines[i], 8), suites, " "); ours = k > 0
                    for (j = 1; j <= k; j++) if (suites[j] !~ "^" host "(-[a-z]+)?$") ours = 0
                }
                if (ours) print
            }' "$file"
    done | sed "s/\b$host_codename\b/$release/g" >"$out"
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        awk -v host="$host_codename" '$1 == "deb" && $0 !~ /\[/ && $3 ~ "^" host "(-[a-z]+)?$"' "$file"
    done | sed "s/\b$host_codename\b/$release/g" >"${out%.sources}.list"
    [ -s "$out" ] || [ -s "${out%.sources}.list" ] || fail "no Debian sources of $host_codename found on this machine"
}

# Those of this machine's apt settings that no package installed and that tell how to
# acquire (a mirror's proxy, the dates of a snapshot's lists).
apt_settings=()
for file in /etc/apt/apt.conf.d/*; do
    if ! dpkg-query -S "$file" >/dev/null 2>&1 && grep -q '^[[:space:]]*Acquire' "$file"; then
        apt_settings+=(--aptopt="$file")
    fi
done

# bootstrap RELEASE: a minimal root of RELEASE in $work/RELEASE with a clone of HEAD.
bootstrap() {
    local release=$1 base=$work/$1
    write_sources "$release" "$work/$release.sources"
    local sources=()
    for file in "$work/$release.sources" "$work/$release.list"; do
        [ -s "$file" ] && sources+=("$file")
    done
    if ! mmdebstrap --quiet --variant=apt --include=git,ca-certificates "${apt_settings[@]}" \
        "$release" "$base" "${sources[@]}" >"$work/$release-mmdebstrap.log" 2>&1; then
        tail -n 30 "$work/$release-mmdebstrap.log"
        return 1
    fi
    cp /etc/ssl/certs/ca-certificates.crt "$base/etc/ssl/certs/ca-certificates.crt"
    # As in any chroot, packages' services are not started: they would run on this machine.
    printf '#!/bin/sh\nexit 101\n' >"$base/usr/sbin/policy-rc.d"
    chmod +x "$base/usr/sbin/policy-rc.d"
    git -c advice.detachedHead=false clone --quiet "$checkout" "$base/root/hirei"
}

# make_root RELEASE NAME: a copy of RELEASE's base, mounted, in $work/RELEASE-NAME.
make_root() {
    local root=$work/$1-$2
    cp -a "$work/$1" "$root"
    roots+=("$root")
    mount -t proc proc "$root/proc"
    mount -t sysfs sysfs "$root/sys"
    mount --bind /dev "$root/dev"
}

# in_root ROOT COMMAND [VARIABLE=VALUE]...: runs the shell COMMAND in ~/hirei in ROOT as
# a newcomer would, as root with a clean environment (and those variables), in the
# background in a process group of its own, into ROOT.log.
in_root() {
    local root=$1 command=$2
    shift 2
    setsid chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        HOME=/root LANG=C.UTF-8 "$@" bash -c "cd ~/hirei && $command" \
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

# await_exec NAME PID LOG COMMAND-LINE: waits until PID has built and replaced itself by
# COMMAND-LINE; fails if it ends before, or if an hour has passed since the bootstrap
# began, as when a step hangs.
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

# keeps_running NAME PID LOG COMMAND-LINE: PID is still COMMAND-LINE 5 s on.
keeps_running() {
    sleep 5
    if ! running "$2" || [ "$(command_line "$2")" != "$4 " ]; then
        tail -n 30 "$3"
        fail "the program that $1 started did not keep running (log above)"
    fi
}

# await_end NAME PID LOG: waits until PID ends, within the hour; fails unless with 0.
await_end() {
    local name=$1 pid=$2 log=$3
    while running "$pid"; do
        [ $((SECONDS - began)) -lt 3600 ] || { tail -n 30 "$log"; fail "$name took over an hour"; }
        sleep 5
    done
    wait "$pid" || { tail -n 40 "$log"; fail "$name failed (log above)"; }
}

echo "fresh-machine: bootstrapping Debian ${version[bookworm]} and ${version[trixie]}"
for release in "${releases[@]}"; do
    bootstrap "$release" &
    process_groups+=($!)
done
for pid in "${process_groups[@]}"; do
    wait "$pid" || fail "mmdebstrap could not bootstrap a release (log above)"
done
process_groups=()
echo "fresh-machine: testing commit $(git -C "$work/${releases[0]}/root/hirei" log -1 --format='%h %s')"

declare -A start_pid
if [ -n "$test_release" ]; then
    make_root "$test_release" test
    # One Orca runs on the whole machine, a root's included: the root's Orca tests take
    # turns with this machine's by sharing their lock file.
    touch "$(orca_lock_file)" "$(orca_lock_file "$work/$test_release-test/tmp")"
    mount --bind "$(orca_lock_file)" "$(orca_lock_file "$work/$test_release-test/tmp")"
    # Its own fresh-machine test is this one: dev.sh test leaves out the fresh workflow.
    in_root "$work/$test_release-test" 'exec bash scripts/dev.sh test' CI=true HIREI_FRESH_MACHINE_DONE=1
    test_pid=$!
fi
for release in "${releases[@]}"; do
    make_root "$release" start
    make_root "$release" package
    in_root "$work/$release-start" 'exec bash scripts/dev.sh start' QT_QPA_PLATFORM=offscreen
    start_pid[$release]=$!
done
echo "fresh-machine: running dev.sh start, web and test, each in a root of its own"

# The program's own notice of a missing design font, which start must have installed.
start_checks() {
    local release=$1 root=$work/$1-start name="dev.sh start on Debian ${version[$1]}"
    await_exec "$name" "${start_pid[$release]}" "$root.log" ./build/desktop/hirei
    keeps_running "$name" "${start_pid[$release]}" "$root.log" ./build/desktop/hirei
    if grep -q 'sudo apt install fonts-ipafont-gothic' "$root.log"; then
        fail "the program started by $name finds no IPA P Gothic"
    fi
    kill -- "-${start_pid[$release]}"
    pass "$name: built, and the program runs"
}

# The README's packaging step in the start root, then the .deb installed by apt alone.
package_checks() {
    local release=$1 name="the .deb of Debian ${version[$1]}" deb
    chroot "$work/$release-start" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive bash -c 'cd ~/hirei && apt-get install -y -qq --no-install-recommends dpkg-dev file &&
            cpack --config build/CPackConfig.cmake -B /root/package' >"$work/$release-cpack.log" 2>&1 ||
        { tail -n 30 "$work/$release-cpack.log"; fail "$name could not be made (log above)"; }
    deb=$(cd "$work/$release-start/root/package" && ls hirei_*.deb)
    cp "$work/$release-start/root/package/$deb" "$work/$release-package/root/"
    in_root "$work/$release-package" "apt-get update -qq && apt-get install -y -qq --no-install-recommends /root/$deb &&
        exec hirei" DEBIAN_FRONTEND=noninteractive QT_QPA_PLATFORM=offscreen
    local pid=$!
    await_exec "$name" "$pid" "$work/$release-package.log" hirei
    keeps_running "$name" "$pid" "$work/$release-package.log" hirei
    kill -- "-$pid"
    pass "$name: installed by apt on a bare Debian ${version[$release]}, and the program runs"
}

web_checks() {
    local release=$1 root=$work/$1-web name="dev.sh web on Debian ${version[$1]}"
    make_root "$release" web
    in_root "$root" 'exec bash scripts/dev.sh web'
    local pid=$!
    await_exec "$name" "$pid" "$root.log" "node web/serve.mjs build-web/web/site 8080"
    local site=$root/root/hirei/build-web/web/site
    curl -sS --retry 30 --retry-delay 1 --retry-connrefused -o "$work/index.html" http://localhost:8080/ ||
        fail "nothing answered at http://localhost:8080/ ($name)"
    local wasm_type
    wasm_type=$(curl -sS -o "$work/hirei.wasm" -w '%{content_type}' http://localhost:8080/hirei.wasm)
    cmp -s "$work/index.html" "$site/index.html" || fail "http://localhost:8080/ is not the built index.html ($name)"
    cmp -s "$work/hirei.wasm" "$site/hirei.wasm" || fail "http://localhost:8080/hirei.wasm is not the built module ($name)"
    [ "$wasm_type" = application/wasm ] || fail "hirei.wasm is served as '$wasm_type', not application/wasm ($name)"
    kill -- "-$pid"
    while curl -s -o /dev/null http://localhost:8080/; do sleep 1; done
    pass "$name: built, and http://localhost:8080/ serves the site"
}

for release in "${releases[@]}"; do
    web_checks "$release"
done
for release in "${releases[@]}"; do
    start_checks "$release"
    package_checks "$release"
done
if [ -n "$test_release" ]; then
    await_end "dev.sh test on Debian ${version[$test_release]}" "$test_pid" "$work/$test_release-test.log"
    grep -E '^[0-9]+% tests passed' "$work/$test_release-test.log" | sed 's/^/fresh-machine: Debian 13 dev.sh test: /'
    pass "dev.sh test on Debian ${version[$test_release]}: every test passes"
fi

echo "fresh-machine: $passed passed, 0 failed ($((SECONDS - began)) s)"
