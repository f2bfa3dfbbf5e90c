#!/usr/bin/env bash
# Set-up for a Debian 12 or 13 machine, run in a checkout of the repository. start installs
# what building and running need, builds, then starts the program; web installs what the
# web edition needs, builds it and serves it at http://localhost:8080/; test installs
# every package listed and runs the whole test suite: in the normal build, again in a
# build with AddressSanitizer and UndefinedBehaviorSanitizer, the pacing tests in a build
# with the portable waker, the web edition under node and in Chromium, Firefox ESR and
# WebKitGTK, about 30 seconds of fuzzing the number boxes and 15 of the settings table,
# then start, web and the .deb on freshly bootstrapped Debian 12 and 13, and test on
# Debian 13 (tests/fresh_machine.sh).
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

# The npm packages of FOLDER, exactly as its lockfile pins them: the site's vendored QR
# code library (web) or the browser tests' packages (tests/web). No browser is
# downloaded: the tests drive Debian's chromium, firefox-esr and WebKitWebDriver.
# Debian's nodejs comes without npm, a node from elsewhere often with its own.
install_npm_packages() {
    if ! command -v npm >/dev/null; then
        as_root apt-get update -qq
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends npm
    fi
    (cd "$1" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)
}

# drill-trace.js against drill-trace, then the page in the three browser engines.
web_tests() {
    install_npm_packages tests/web
    (cd tests/web && node --test --test-concurrency=1)
}

# fuzz_target NAME CORPUS DICT SECONDS: runs every committed input of fuzz-NAME once at
# its full length, then fuzzes for SECONDS. New inputs go to build-fuzz/corpus-NAME; a
# crash input to build-fuzz/findings, from where it belongs in CORPUS once the fault is
# fixed.
fuzz_target() {
    local fuzzer=build-fuzz/fuzz/fuzz-$1 corpus=$2 dict=$3 seconds=$4
    local log=build-fuzz/fuzz-$1.log found=build-fuzz/corpus-$1 findings=build-fuzz/findings/
    mkdir -p "$found" "$findings"
    if ! { "$fuzzer" -runs=0 -artifact_prefix="$findings" "$corpus" &&
        "$fuzzer" -dict="$dict" -max_len=8192 -max_total_time="$seconds" \
            -artifact_prefix="$findings" "$found" "$corpus"; } >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "fuzz-$1 found a fault; the input is in build-fuzz/findings/" >&2
        return 1
    fi
    grep '^Done' "$log" | tail -n 1 | sed "s/^/fuzz-$1: /"
}

# The number boxes' reading, then the settings table.
fuzz() {
    build fuzz
    fuzz_target number-text fuzz/corpus fuzz/number-text.dict 30
    fuzz_target settings fuzz/settings-corpus fuzz/settings.dict 15
}

case "${1:-}" in
start)
    install_missing build run
    build default
    exec ./build/desktop/hirei
    ;;
web)
    install_missing web
    install_npm_packages web
    build web
    exec node web/serve.mjs build-web/web/site 8080
    ;;
test)
    install_missing
    # Each workflow configures, builds and runs its tests: the normal build, the one with
    # the sanitizers, and the pacing tests with the wait of systems without timerfd on both
    # of Qt's Unix event dispatchers. The web build also shows that nothing of Qt or of
    # glibc creeps into the engine.
    install_npm_packages web
    export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}
    for preset in default sanitize portable-waker web; do
        cmake --workflow --preset "$preset"
    done
    web_tests
    fuzz
    # In the fresh machine's own root, the fresh-machine test is the one running it.
    [ -n "${HIREI_FRESH_MACHINE_DONE:-}" ] || as_root bash tests/fresh_machine.sh
    ;;
*)
    echo "usage: scripts/dev.sh start|web|test" >&2
    exit 2
    ;;
esac
