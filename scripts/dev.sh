#!/usr/bin/env bash
# Set-up for a Debian 12 machine, run in a checkout of the repository. start installs
# what building and running need, builds, then starts the program; web installs what the
# web edition needs, builds it and serves it at http://localhost:8080/; test installs
# every package listed and runs the whole test suite: in the normal build, again in a
# build with AddressSanitizer and UndefinedBehaviorSanitizer, the pacing tests in a build
# with the portable waker, the web edition under node and in Chromium, Firefox ESR and
# WebKitGTK, about 30 seconds of fuzzing the number boxes, then start and web on a freshly
# bootstrapped Debian 12.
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
# scripts/debian-packages, or of every set. A package is in each set that the heading
# above it names: the first line of a comment block, "# SET [SET]..." or "# SET...: why".
install_missing() {
    local wanted missing=()
    mapfile -t wanted < <(awk -v sets="$*" '
        BEGIN { for (i = split(sets, named, " "); i > 0; i--) chosen[named[i]] = 1 }
        /^#/ {
            if (!in_comment && match($0, /^# [a-z]+( [a-z]+)*(:|$)/)) {
                heading = substr($0, 3, RLENGTH - 2)
                sub(/:$/, "", heading)
                split(heading, package_sets, " ")
            }
            in_comment = 1
            next
        }
        { in_comment = 0 }
        /^$/ { next }
        sets == "" { print; next }
        { for (i in package_sets) if (package_sets[i] in chosen) { print; next } }' scripts/debian-packages)
    for package in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure FOLDER [CMAKE OPTION]...
configure() {
    local folder=$1
    shift
    cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

# build FOLDER [CMAKE OPTION]...
build() {
    configure "$@"
    cmake --build "$1" --parallel
}

# The wait as built where there is no timerfd: the pacing tests, on both of Qt's Unix
# event dispatchers.
portable_waker() {
    configure build-portable -DHIREI_PORTABLE_WAKER=ON
    cmake --build build-portable --parallel --target test_pacing
    ctest --test-dir build-portable --output-on-failure -R '^test_pacing'
}

# The web edition with emscripten: the site in build-web/web/site and drill-trace.js,
# which also shows that nothing of Qt or of glibc creeps into the engine.
build_web() {
    NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    NODE_PATH=/usr/share/nodejs cmake --build build-web --parallel
}

# The browser tests' npm packages, exactly as the lockfile pins them; no browser is
# downloaded: the tests drive Debian's chromium, firefox-esr and WebKitWebDriver.
# Debian's nodejs comes without npm, a node from elsewhere often with its own.
install_web_tests() {
    if ! command -v npm >/dev/null; then
        as_root apt-get update -qq
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends npm
    fi
    (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)
}

# drill-trace.js against drill-trace, then the page in the three browser engines.
web_tests() {
    install_web_tests
    (cd tests/web && node --test --test-concurrency=1)
}

# Runs every committed input once at its full length, then fuzzes for a bounded time.
# New inputs go to build-fuzz/corpus; a crash input to build-fuzz/findings, from where
# it belongs in fuzz/corpus once the fault is fixed.
fuzz() {
    build build-fuzz -DHIREI_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++-14
    local fuzzer=build-fuzz/fuzz/fuzz-number-text log=build-fuzz/fuzz.log findings=build-fuzz/findings/
    mkdir -p build-fuzz/corpus "$findings"
    if ! { "$fuzzer" -runs=0 -artifact_prefix="$findings" fuzz/corpus &&
        "$fuzzer" -dict=fuzz/number-text.dict -max_len=8192 -max_total_time=30 \
            -artifact_prefix="$findings" build-fuzz/corpus fuzz/corpus; } >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "fuzz-number-text found a fault; the input is in build-fuzz/findings/" >&2
        return 1
    fi
    grep '^Done' "$log" | tail -n 1 | sed 's/^/fuzz-number-text: /'
}

case "${1:-}" in
start)
    install_missing build run
    build build
    exec ./build/desktop/hirei
    ;;
web)
    install_missing web
    build_web
    exec node web/serve.mjs build-web/web/site 8080
    ;;
test)
    install_missing
    build build
    ctest --test-dir build --output-on-failure --parallel "$(nproc)"
    build build-sanitize -DHIREI_SANITIZE=ON
    ctest --test-dir build-sanitize --output-on-failure --parallel "$(nproc)"
    portable_waker
    build_web
    web_tests
    fuzz
    as_root bash tests/fresh_machine.sh
    ;;
*)
    echo "usage: scripts/dev.sh start|web|test" >&2
    exit 2
    ;;
esac
