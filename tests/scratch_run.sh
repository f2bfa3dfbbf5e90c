# Sourced by the tests that run the real program under servers of their own, once they
# have set design_file to the build's design.json: fail, a scratch folder, the processes
# it starts (pids) stopped and the folder removed on exit, await, the design read from
# its file, a session, an X server and a window manager (openbox or xfwm4) of the test's
# own, an accessibility bus, and the program's window found, clicked and quit.
fail() { echo "FAIL: $*" >&2; exit 1; }

scratch=$(mktemp -d)
pids=()
# What the session started of itself (xfwm4's D-Bus autolaunched, and xfconfd writing into
# the scratch home) is no child of the test: it is found by the session's runtime folder in
# its environment, and ended, before the folder is removed.
# (The commands that look are started without it, so as not to find themselves.)
session_processes() {
    (
        unset XDG_RUNTIME_DIR
        grep -lzx "XDG_RUNTIME_DIR=$scratch/run" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3
    ) || true
}
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    local left
    for _ in $(seq 100); do
        left=$(session_processes)
        [ -z "$left" ] && break
        kill $left 2>/dev/null || true
        sleep 0.1
    done
    rm -rf "$scratch"
}
trap cleanup EXIT

# Waits up to 10 s for a command to succeed; fails the same way if it never does.
await() {
    for _ in $(seq 100); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
    return 1
}

# design KEY...: the values at the dotted KEYs of the design ("window.caption",
# "controls.Command1.place.left"), on one line, parted by spaces; node reads the JSON.
design() {
    node -e '
        const [file, ...keys] = process.argv.slice(1);
        const design = JSON.parse(require("fs").readFileSync(file, "utf8"));
        const values = keys.map((key) => key.split(".").reduce((part, name) => part?.[name], design));
        const missing = keys.filter((_, i) => values[i] === undefined);
        if (missing.length) { console.error(`the design has no ${missing.join(", ")}`); process.exit(1); }
        console.log(values.join(" "));' "$design_file" "$@"
}
command -v node >/dev/null || fail "node, which reads the design, is not installed"
[ -s "${design_file:-}" ] || fail "no design file: '${design_file:-}'"
# The window's title, and the place of control NAME on the window: "LEFT TOP WIDTH HEIGHT".
title=$(design window.caption) || fail "the design has no window caption"
place() { design "controls.$1.place."{left,top,width,height}; }

# The screen of the test's own servers.
screen_size=${screen_size:-1280x800}

# A home and a runtime folder of the test's own, and no display yet.
own_session() {
    mkdir -m 700 "$scratch/run" "$scratch/home"
    export HOME=$scratch/home XDG_RUNTIME_DIR=$scratch/run
    unset DISPLAY WAYLAND_DISPLAY
}

# An Xvfb of the test's own at screen_size, as DISPLAY, once it answers a client. It takes
# the first display number free (-displayfd names it once the line ends), and never resets
# when its last client leaves, which would drop a client connecting meanwhile.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "${screen_size}x24" -nolisten tcp -noreset 3>"$scratch/display" 2>"$scratch/xvfb.log" &
    pids+=($!)
    named() { [ "$(tail -c 1 "$scratch/display")" = "" ] && [ -s "$scratch/display" ]; }
    await named || fail "no X server; Xvfb said: $(cat "$scratch/xvfb.log")"
    export DISPLAY=:$(cat "$scratch/display")
    await xprop -root || fail "the X server on $DISPLAY does not answer; Xvfb said: $(cat "$scratch/xvfb.log")"
}

# start_window_manager openbox|xfwm4: openbox (as on LXDE and LXQt) or xfwm4 (Xfce's)
# managing the test's X server, once it does; its log in the scratch folder. xfwm4 runs
# without its compositor, so that a grab of the screen shows the windows as drawn.
start_window_manager() {
    case $1 in
    openbox) openbox --sm-disable >"$scratch/$1.log" 2>&1 & ;;
    xfwm4) xfwm4 --compositor=off >"$scratch/$1.log" 2>&1 & ;;
    *) fail "no window manager named $1" ;;
    esac
    pids+=($!)
    managed() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
    await managed || fail "no window manager; $1 said: $(cat "$scratch/$1.log")"
}

# A D-Bus session of the test's own, and the accessibility bus that screen readers and
# programs meet on.
start_accessibility_bus() {
    eval "$(dbus-launch --sh-syntax)"
    pids+=("$DBUS_SESSION_BUS_PID")
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$scratch/at-spi.log" 2>&1 &
    pids+=($!)
}

# visible PATTERN: the id of the first window shown whose name matches PATTERN, once
# there is one (up to 20 s); fails if none comes. A window that goes while xdotool looks
# (a program's passing windows) ends that look with an X error; the next look goes on.
visible() {
    local id
    for _ in $(seq 40); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
        [ -n "$id" ] && echo "$id" && return 0
        sleep 0.5
    done
    return 1
}

# click NAME: a click on the middle of control NAME in the program's window, $window.
click() {
    local left top width height
    read -r left top width height < <(place "$1")
    xdotool mousemove --window "$window" $((left + width / 2)) $((top + height / 2)) click 1
}

ended() { ! kill -0 "$1" 2>/dev/null; }
# Ends the program, $program, and waits until its window has left the screen, so that the
# next program's window, found by the same title, is not taken for it.
stop_program() {
    kill "$program"
    wait "$program" 2>/dev/null || true
    gone() { ! xdotool search --onlyvisible --name "^$title\$"; }
    await gone || fail "the program's window stays on the screen after it ended"
}
# 終了 clicked in $window must end the program, $program, at once, with status 0.
quit_program() {
    click Command2
    await ended "$program" || fail "the program did not end on 終了"
    wait "$program" || fail "the program ended with status $?"
}
