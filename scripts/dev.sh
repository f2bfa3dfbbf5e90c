#!/usr/bin/env bash
# Set-up for a Debian 12 or 13 machine, run in a checkout of the repository. start installs
# what building and running need, builds, then starts the program; web installs what the
# web edition needs, builds it and serves it at http://localhost:8080/; test installs
# every package listed and runs the whole test suite, a workflow preset of
# CMakePresets.json for each part: the normal build, again a build with AddressSanitizer
# and UndefinedBehaviorSanitizer, the pacing tests in a build with the portable waker, the
# web edition under node and in Chromium, Firefox ESR and WebKitGTK, about 30 seconds of
# fuzzing the number boxes and 15 of the settings table, then start, web and the .deb on
# freshly bootstrapped Debian 12 and 13, and test on Debian 13 (tests/fresh_machine.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

# as_root COMMAND...: runs COMMAND as root, through sudo unless already root.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

# install_missing [SET]...: installs what is missing of those sets in
# scripts/debian-packages, or of every set (see scripts/package-set.sh).
install_missing() {
    local wanted missing=()
    mapfile -t wanted < <(bash scripts/package-set.sh "$@")
    for package in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET: configures and builds one of CMakePresets.json's configurations, such as
# default in build/ or web in build-web/.
build() {
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1"
}

# The site's vendored QR code library, exactly as web/package-lock.json pins it; the web
# tests' own packages are installed by their CTest test web_npm_ci, with the npm found
# here. Debian's nodejs comes without npm, a node from elsewhere often with its own.
install_site_packages() {
    if ! command -v npm >/dev/null; then
        as_root apt-get update -qq
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends npm
    fi
    (cd web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
}

case "${1:-}" in
start)
    install_missing build run
    build default
    exec ./build/desktop/hirei
    ;;
web)
    install_missing web
    install_site_packages
    build web
    exec node web/serve.mjs build-web/web/site 8080
    ;;
test)
    install_missing
    install_site_packages
    # Each workflow configures, builds and runs its tests: the normal build, the one with
    # the sanitizers, the pacing tests with the wait of systems without timerfd on both of
    # Qt's Unix event dispatchers, the web edition (which also shows that nothing of Qt or
    # of glibc creeps into the engine; its parity test needs default's drill-trace), the
    # fuzzing, and the set-up on fresh machines. In the fresh machine's own root, the
    # fresh-machine test is the one running this.
    presets=(default sanitize portable-waker web fuzz)
    [ -n "${HIREI_FRESH_MACHINE_DONE:-}" ] || presets+=(fresh)
    export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}
    for preset in "${presets[@]}"; do
        cmake --workflow --preset "$preset"
    done
    ;;
*)
    echo "usage: scripts/dev.sh start|web|test" >&2
    exit 2
    ;;
esac
