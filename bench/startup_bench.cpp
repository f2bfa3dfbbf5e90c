// startup-bench: how long the program takes from process start to the first paint of its
// window, and how much memory it has resident then, beside three baselines of the same
// size: a bare Qt window (bare-window), one that shows a label in the design's font at
// 96 px (font-window), what any program with this type pays for its font, and one that
// shows the start screen's captions as plain labels (text-window), what the text the
// program shows costs without its controls. It starts
// an Xvfb of its own and, where PulseAudio is installed, a sound server with a null
// sink, as a learner's desktop has an audio output; then it starts the four in turn,
// several times each, and watches the X server: a window has had its first paint when
// its pixels are no longer the black of the empty screen. Another build of the program,
// given as the one argument, is measured in the same turns, so that a change can be put
// beside what it changed. The last line of the output is one JSON object of the medians.

#include "engine/form1.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int runsEach = 20;
constexpr unsigned windowWidth = Form1::Window.width;
constexpr unsigned windowHeight = Form1::Window.height;
constexpr auto patience = std::chrono::seconds(20);

// posix_spawnp with the arguments given as strings, its output and errors to /dev/null.
pid_t spawn(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

void stop(pid_t pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

bool onPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    for (std::size_t start = 0; start <= folders.size();) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        if (access((folders.substr(start, end - start) + "/" + name).c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// Starts Xvfb on a free display, with a black screen, and points DISPLAY at it.
pid_t startXvfb()
{
    int display[2];
    if (pipe(display) != 0)
        return -1;
    // -displayfd writes to a descriptor that the server inherits.
    const pid_t pid = spawn({"Xvfb", "-displayfd", std::to_string(display[1]), "-br", "-nolisten", "tcp", "-screen",
                             "0", "1280x800x24"});
    close(display[1]);
    std::string number;
    char c;
    while (pid > 0 && read(display[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(display[0]);
    if (number.empty()) {
        stop(pid);
        return -1;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return pid;
}

// Starts a PulseAudio server with a null sink under `runtime`, for the programs to find.
pid_t startSoundServer(const std::string& runtime)
{
    const std::string socket = runtime + "/pulse/native";
    setenv("PULSE_SERVER", ("unix:" + socket).c_str(), 1);
    const pid_t pid = spawn({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "-L",
                             "module-native-protocol-unix", "-L", "module-null-sink sink_name=bench"});
    for (const auto until = Clock::now() + patience; Clock::now() < until;) {
        if (access(socket.c_str(), F_OK) == 0)
            return pid;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    stop(pid);
    return -1;
}

long residentKilobytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

struct Sample {
    double milliseconds;
    long kilobytes;
};

// Starts `program` and waits for its window to be mapped and then painted.
std::optional<Sample> measure(Display* x, const std::string& program)
{
    const Window root = DefaultRootWindow(x);
    XSync(x, True); // forget the events of the runs before
    const auto started = Clock::now();
    const pid_t pid = spawn({program});
    if (pid < 0)
        return std::nullopt;
    const auto until = started + patience;

    Window window = 0;
    while (!window && Clock::now() < until) {
        while (XPending(x)) {
            XEvent event;
            XNextEvent(x, &event);
            XWindowAttributes attributes;
            if (event.type == MapNotify && event.xmap.event == root &&
                XGetWindowAttributes(x, event.xmap.window, &attributes) && attributes.width == int(windowWidth) &&
                attributes.height == int(windowHeight))
                window = event.xmap.window;
        }
        if (!window)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    // A pixel near the middle, where neither window has a control's border.
    bool painted = false;
    while (window && !painted && Clock::now() < until) {
        if (XImage* pixel = XGetImage(x, window, 4, windowHeight / 2, 1, 1, AllPlanes, ZPixmap)) {
            painted = XGetPixel(pixel, 0, 0) != 0;
            XDestroyImage(pixel);
        }
        if (!painted)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    const auto paintedAt = Clock::now();
    const long kilobytes = residentKilobytes(pid);
    stop(pid);
    if (!painted)
        return std::nullopt;
    return Sample{std::chrono::duration<double, std::milli>(paintedAt - started).count(), kilobytes};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// An X error (a window that went away while it was looked at) is not fatal here.
int ignoreXError(Display*, XErrorEvent*)
{
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // A home and runtime folder of its own, so that nothing of the user's desktop joins in.
    char scratchTemplate[] = "/tmp/startup-bench-XXXXXX";
    const char* scratch = mkdtemp(scratchTemplate);
    if (!scratch) {
        std::perror("startup-bench");
        return 2;
    }
    const std::string home = std::string(scratch) + "/home", runtime = std::string(scratch) + "/run";
    mkdir(home.c_str(), 0700);
    mkdir(runtime.c_str(), 0700);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    unsetenv("WAYLAND_DISPLAY");

    int status = 0;
    const pid_t xvfb = startXvfb();
    const bool sound = onPath("pulseaudio");
    const pid_t soundServer = sound ? startSoundServer(runtime) : 0;
    Display* x = xvfb > 0 ? XOpenDisplay(nullptr) : nullptr;
    if (!x || soundServer < 0) {
        std::fprintf(stderr, "startup-bench: could not start %s\n", x ? "PulseAudio" : "Xvfb");
        status = 2;
    }

    struct Measured {
        const char* name;
        const char* path;
        std::vector<double> milliseconds, kilobytes;
    };
    std::vector<Measured> programs = {{"hirei", HIREI_PATH, {}, {}},
                                      {"bare-window", BARE_WINDOW_PATH, {}, {}},
                                      {"font-window", FONT_WINDOW_PATH, {}, {}},
                                      {"text-window", TEXT_WINDOW_PATH, {}, {}}};
    const bool other = argc > 1;
    if (other)
        programs.push_back({"other", argv[1], {}, {}});
    if (status == 0) {
        XSetErrorHandler(ignoreXError);
        XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
        // One unmeasured run of each first, so that all start from a warm file cache.
        for (int run = -1; run < runsEach && status == 0; ++run) {
            for (Measured& program : programs) {
                const auto sample = measure(x, program.path);
                if (!sample) {
                    std::fprintf(stderr, "startup-bench: no painted window from %s\n", program.path);
                    status = 1;
                    break;
                }
                if (run < 0)
                    continue;
                program.milliseconds.push_back(sample->milliseconds);
                program.kilobytes.push_back(double(sample->kilobytes));
            }
        }
    }
    if (x)
        XCloseDisplay(x);
    stop(soundServer);
    stop(xvfb);
    std::filesystem::remove_all(scratch);
    if (status != 0)
        return status;

    double start[5], rss[5];
    for (std::size_t i = 0; i < programs.size(); ++i) {
        start[i] = median(programs[i].milliseconds);
        rss[i] = median(programs[i].kilobytes) / 1024;
    }
    std::printf("startup-bench: Xvfb%s, median of %d runs each\n", sound ? " and a PulseAudio null sink" : "",
                runsEach);
    std::printf("%-36s %8s %12s %12s %12s %14s %14s %14s", "", "hirei", "bare-window", "font-window", "text-window",
                "ratio to bare", "ratio to font", "ratio to text");
    if (other)
        std::printf(" %10s %14s", "other", "other to font");
    std::printf("\n");
    const auto row = [other](const char* what, const double (&figures)[5]) {
        std::printf("%-36s %8.1f %12.1f %12.1f %12.1f %14.2f %14.2f %14.2f", what, figures[0], figures[1], figures[2],
                    figures[3], figures[0] / figures[1], figures[0] / figures[2], figures[0] / figures[3]);
        if (other)
            std::printf(" %10.1f %14.2f", figures[4], figures[4] / figures[2]);
        std::printf("\n");
    };
    row("process start to first paint (ms)", start);
    row("resident memory then (MiB)", rss);
    if (other)
        std::printf("other: %s\n", argv[1]);
    std::printf("{\"startup_ms\":%.2f,\"startup_ms_bare\":%.2f,\"startup_ms_font\":%.2f,"
                "\"startup_ratio\":%.3f,\"startup_ratio_font\":%.3f,"
                "\"rss_mib\":%.2f,\"rss_mib_bare\":%.2f,\"rss_mib_font\":%.2f,"
                "\"rss_ratio\":%.3f,\"rss_ratio_font\":%.3f,\"audio_output\":%s,"
                "\"startup_ms_text\":%.2f,\"startup_ratio_text\":%.3f,\"rss_mib_text\":%.2f,\"rss_ratio_text\":%.3f",
                start[0], start[1], start[2], start[0] / start[1], start[0] / start[2], rss[0], rss[1], rss[2],
                rss[0] / rss[1], rss[0] / rss[2], sound ? "true" : "false", start[3], start[0] / start[3], rss[3],
                rss[0] / rss[3]);
    if (other)
        std::printf(",\"other_startup_ms\":%.2f,\"other_startup_ratio_font\":%.3f,"
                    "\"other_rss_mib\":%.2f,\"other_rss_ratio_font\":%.3f",
                    start[4], start[4] / start[2], rss[4], rss[4] / rss[2]);
    std::printf("}\n");
    return 0;
}
