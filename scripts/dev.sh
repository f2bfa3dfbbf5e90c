#!/usr/bin/env bash
# Set-up for a Debian 12 machine: installs what is missing, builds, then starts the
# program (start) or runs the whole test suite (test).
set -euo pipefail
cd "$(dirname "$0")/.."

install_missing() {
    local wanted missing=()
    mapfile -t wanted < <(grep -v -e '^#' -e '^$' scripts/debian-packages)
    for package in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build --parallel
}

case "${1:-}" in
start)
    install_missing
    build
    exec ./build/hirei
    ;;
test)
    install_missing
    build
    ctest --test-dir build --output-on-failure --parallel "$(nproc)"
    ;;
*)
    echo "usage: scripts/dev.sh start|test" >&2
    exit 2
    ;;
esac
