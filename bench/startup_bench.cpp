// startup-bench: how long the program takes from process start to the first paint of its
// window, and how much memory is resident then, beside a bare Qt window of the same size.
// It starts its own Xvfb and runs itself again as the probe, alternately the program's
// start-up (as in app/main.cpp) and the bare window's, several times each. The last line
// of the output is one JSON object of the medians.
//
//     startup-bench            run the comparison (needs Xvfb on the PATH)
//     startup-bench --probe form|bare
//                              start one window, print "<monotonic ns at first paint> <VmRSS kB>"

#include "app/desktop_platform.h"
#include "app/form1.h"

#include <QApplication>
#include <QTimer>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int runsEach = 20;

long residentKilobytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// Reports once the first paint of `window` has been done and flushed, then ends.
class FirstPaint final : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, [] {
                const auto now = Clock::now().time_since_epoch();
                std::printf("%lld %ld\n", static_cast<long long>(std::chrono::nanoseconds(now).count()),
                            residentKilobytes());
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    bool m_seen = false;
};

int probe(int argc, char* argv[], bool form)
{
    QApplication app(argc, argv);
    FirstPaint firstPaint;
    QTimer::singleShot(std::chrono::seconds(20), [] { std::_Exit(1); }); // no paint: no report
    if (form) {
        DesktopPlatform platform;
        Form1 window(platform);
        window.installEventFilter(&firstPaint);
        window.show();
        return app.exec();
    }
    QWidget window;
    window.resize(1108, 598);
    window.installEventFilter(&firstPaint);
    window.show();
    return app.exec();
}

// posix_spawnp with the arguments given as strings.
int spawn(pid_t& pid, const std::vector<std::string>& arguments, const posix_spawn_file_actions_t& actions)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    return posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
}

struct Sample {
    double milliseconds;
    long kilobytes;
};

// Runs the probe once and reads what it reports.
bool runProbe(const std::string& self, const char* kind, Sample& sample)
{
    int out[2];
    if (pipe(out) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);

    const auto started = Clock::now();
    pid_t pid = 0;
    const int spawned = spawn(pid, {self, "--probe", kind}, actions);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return false;
    }
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, std::size_t(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);

    long long paintedNs = 0;
    if (std::sscanf(text.c_str(), "%lld %ld", &paintedNs, &sample.kilobytes) != 2)
        return false;
    const auto painted = Clock::time_point(std::chrono::nanoseconds(paintedNs));
    sample.milliseconds = std::chrono::duration<double, std::milli>(painted - started).count();
    return true;
}

// Starts Xvfb on a free display and points DISPLAY at it.
pid_t startXvfb()
{
    int display[2];
    if (pipe(display) != 0)
        return -1;
    const std::string fd = std::to_string(display[1]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, display[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned =
        spawn(pid, {"Xvfb", "-displayfd", fd, "-nolisten", "tcp", "-screen", "0", "1280x800x24"}, actions);
    posix_spawn_file_actions_destroy(&actions);
    close(display[1]);
    if (spawned != 0) {
        close(display[0]);
        return -1;
    }
    std::string number;
    char c;
    while (read(display[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(display[0]);
    if (number.empty()) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return -1;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return pid;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 3 && std::strcmp(argv[1], "--probe") == 0)
        return probe(argc, argv, std::strcmp(argv[2], "form") == 0);
    if (argc != 1) {
        std::fprintf(stderr, "usage: startup-bench [--probe form|bare]\n");
        return 2;
    }

    const pid_t xvfb = startXvfb();
    if (xvfb < 0) {
        std::fprintf(stderr, "startup-bench: could not start Xvfb\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();

    std::vector<double> formMs, bareMs, formKb, bareKb;
    bool failed = false;
    // One unmeasured run of each first, so that both start from a warm file cache.
    for (int run = -1; run < runsEach && !failed; ++run) {
        for (const bool form : {true, false}) {
            Sample sample{};
            if (!runProbe(self, form ? "form" : "bare", sample)) {
                failed = true;
                break;
            }
            if (run < 0)
                continue;
            (form ? formMs : bareMs).push_back(sample.milliseconds);
            (form ? formKb : bareKb).push_back(double(sample.kilobytes));
        }
    }
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
    if (failed) {
        std::fprintf(stderr, "startup-bench: a probe did not report its first paint\n");
        return 1;
    }

    const double formStart = median(formMs), bareStart = median(bareMs);
    const double formRss = median(formKb) / 1024, bareRss = median(bareKb) / 1024;
    std::printf("startup-bench: Xvfb, Qt %s, median of %d runs each\n", qVersion(), runsEach);
    std::printf("%-36s %10s %10s %8s\n", "", "hirei", "bare", "ratio");
    std::printf("%-36s %10.1f %10.1f %8.2f\n", "process start to first paint (ms)", formStart, bareStart,
                formStart / bareStart);
    std::printf("%-36s %10.1f %10.1f %8.2f\n", "resident memory then (MiB)", formRss, bareRss, formRss / bareRss);
    std::printf("{\"startup_ms\":%.2f,\"startup_ms_bare\":%.2f,\"startup_ratio\":%.3f,"
                "\"rss_mib\":%.2f,\"rss_mib_bare\":%.2f,\"rss_ratio\":%.3f}\n",
                formStart, bareStart, formStart / bareStart, formRss, bareRss, formRss / bareRss);
    return 0;
}
