// pacing-bench: what a wait costs. The real window runs drills offscreen on the desktop's
// platform (its tick count, event processing and blocking wait) and, side by side in the
// same run, on a polling baseline: the same platform with a wait that returns at once, so
// that Wait spins on the tick count and the event queue as a pure polling design does.
//
// Measured, for both: CPU seconds (user + system, getrusage) per wall second of drilling
// at waits of 20 ms and of 1000 ms; how long after the tick count reached its deadline
// each wait ended; how long a click on 答えあり, posted from another thread at a random
// moment inside a wait, takes until its press reaches the check box (input latency) and
// until the check box has handled the click. These drills run with the window not shown;
// a last pair shows it, to put the painting of the panel's large text beside them. The
// shown drill is recorded as what its panel shows at every wait, and replayed at the same
// times into the same panel labels with no engine: the drill's CPU over the replay's is
// what the program adds to the least that showing those changes costs. The last line of
// the output is one JSON object of the figures; the exit status is 1 if any pause ended
// early.

#include "desktop/desktop_platform.h"
#include "desktop/desktop_window.h"
#include "desktop/widgets/panel_label.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QPushButton>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The desktop's platform with each wait's deadline and end recorded. A wait begins with
// the first tick read after the window announces it, and ends when Wait's last sleep has
// returned; `blocking` false turns the sleep into an immediate return, the baseline.
class BenchPlatform final : public Platform {
public:
    struct Wait {
        Clock::time_point deadline; // when the tick count reached the wait's end
        Clock::time_point end;
    };

    bool blocking = true;
    std::vector<Wait> waits;

    void beginWait(int ms)
    {
        endWait();
        m_ms = ms;
        m_starting = true;
    }

    void endWait()
    {
        if (m_open)
            waits.push_back({m_deadline, m_lastWake});
        m_open = false;
    }

    std::uint32_t tickCount() override
    {
        const std::uint32_t tick = m_desktop.tickCount();
        if (m_starting) {
            // The whole count of milliseconds whose low 32 bits the tick count shows.
            const auto now = std::chrono::floor<std::chrono::milliseconds>(Clock::now());
            const auto start = now - std::chrono::milliseconds(
                                         ticksSince(tick, static_cast<std::uint32_t>(now.time_since_epoch().count())));
            m_deadline = start + std::chrono::milliseconds(m_ms);
            m_starting = false;
            m_open = true;
        }
        return tick;
    }
    void processEvents() override { m_desktop.processEvents(); }
    void waitForEvents(std::uint32_t deadline) override
    {
        if (blocking)
            m_desktop.waitForEvents(deadline);
        m_lastWake = Clock::now();
    }
    void beep() override { m_desktop.beep(); }
    [[noreturn]] void endProgram() override { m_desktop.endProgram(); }
    float randomDraw() override { return m_desktop.randomDraw(); }
    void seedDraws(std::uint32_t seed) override { m_desktop.seedDraws(seed); }

private:
    DesktopPlatform m_desktop;
    int m_ms = 0;
    bool m_starting = false;
    bool m_open = false;
    Clock::time_point m_deadline;
    Clock::time_point m_lastWake;
};

// Posts a press and a release of the left button from its own thread at a given moment,
// as input arrives from outside while the window sleeps.
class ClickPoster {
public:
    ClickPoster()
        : m_thread([this] { run(); })
    {
    }
    ~ClickPoster()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }

    // The events are made here, on the window's thread, and only posted by the poster.
    void clickAt(Clock::time_point at, QWidget* target)
    {
        const QPointF centre = QRectF(target->rect()).center();
        const QPointF global = target->mapToGlobal(centre);
        std::lock_guard lock(m_mutex);
        m_job = Job{at, target,
                    new QMouseEvent(QEvent::MouseButtonPress, centre, centre, global, Qt::LeftButton, Qt::LeftButton,
                                    Qt::NoModifier),
                    new QMouseEvent(QEvent::MouseButtonRelease, centre, centre, global, Qt::LeftButton,
                                    Qt::NoButton, Qt::NoModifier)};
        m_wake.notify_one();
    }

    Clock::time_point postedAt() const { return Clock::time_point(Clock::duration(m_postedAt.load())); }

private:
    struct Job {
        Clock::time_point at;
        QWidget* target;
        QEvent* press;
        QEvent* release;
    };

    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stop || m_job; });
            if (!m_job)
                return; // stopped with nothing left to post
            const Job job = *m_job;
            m_job.reset();
            lock.unlock();
            std::this_thread::sleep_until(job.at);
            m_postedAt.store(Clock::now().time_since_epoch().count());
            QCoreApplication::postEvent(job.target, job.press);
            QCoreApplication::postEvent(job.target, job.release);
            lock.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<Job> m_job;
    bool m_stop = false;
    std::atomic<Clock::rep> m_postedAt{0};
    std::thread m_thread;
};

struct Stats {
    double median = 0;
    double p99 = 0;
    double max = 0;
};

Stats stats(std::vector<double> values)
{
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    const auto rank = [&](double q) {
        const auto index = static_cast<std::size_t>(std::ceil(q * double(values.size()))) - 1;
        return values[std::min(index, values.size() - 1)];
    };
    return {rank(0.5), rank(0.99), values.back()};
}

// What one panel label shows.
struct LabelState {
    std::string caption;
    int left = 0;
    int top = 0;
    bool visible = true;
    double points = 0;

    bool operator==(const LabelState&) const = default;
};

// A drill as its window shows it: the panel at its start and at each wait's start, when
// that wait began and how long it was, and the panel as the drill left it.
struct Recording {
    struct Step {
        std::uint32_t tick;
        int ms;
        std::vector<LabelState> panel;
    };
    std::uint32_t startTick = 0;
    std::vector<LabelState> start;
    std::vector<Step> steps;
    std::vector<LabelState> end;
};

// One way of pausing, measured over its drills.
struct Run {
    double cpuPerSecondShort = 0;
    double cpuPerSecondLong = 0;
    double cpuPerSecondPainted = 0;
    std::vector<double> overshootMs;
    std::vector<double> latencyMs; // post to the press reaching 答えあり
    std::vector<double> clickMs;   // post to the end of the click's handling
    int waits = 0;
    int earlyEnds = 0;
};

class Bench final : public QObject, private FormObserver {
public:
    Bench()
    {
        m_form.muteBox().setValue(1); // no beeps: the figures are the waits' own
        m_form.addObserver(*this);
        m_answers->installEventFilter(this);
        QObject::connect(m_answers, &QCheckBox::clicked, [this] {
            if (m_poster)
                m_clicks.push_back(milliseconds(Clock::now() - m_poster->postedAt()));
        });
    }

    void showWindow() { m_window.show(); }

    // Runs one drill and returns its CPU seconds per wall second; its waits go to `run`,
    // and what its panel shows to `recording` if given.
    double drill(bool blocking, const char* pace, int count, Run& run, bool clicks = false,
                 Recording* recording = nullptr)
    {
        m_platform.blocking = blocking;
        m_platform.waits.clear();
        m_presses.clear();
        m_clicks.clear();
        std::optional<ClickPoster> poster;
        if (clicks)
            m_poster = &poster.emplace();
        m_form.paceBox().setText(pace);
        m_form.countBox().setText(std::to_string(count));

        m_recording = recording;
        if (recording) {
            recording->start = panelState();
            recording->startTick = m_platform.tickCount();
        }
        const double cpu0 = cpuSeconds();
        const auto wall0 = Clock::now();
        m_form.startButton().click();
        m_platform.endWait();
        const double wall = std::chrono::duration<double>(Clock::now() - wall0).count();
        const double cpu = cpuSeconds() - cpu0;
        if (recording)
            recording->end = panelState();
        m_recording = nullptr;

        // The last click may still be on its way: it is let in and not counted.
        poster.reset();
        m_poster = nullptr;
        QCoreApplication::processEvents();
        for (const auto& wait : m_platform.waits) {
            run.overshootMs.push_back(milliseconds(wait.end - wait.deadline));
            run.earlyEnds += wait.end < wait.deadline;
        }
        run.waits += int(m_platform.waits.size());
        run.latencyMs.insert(run.latencyMs.end(), m_presses.begin(), m_presses.end());
        run.clickMs.insert(run.clickMs.end(), m_clicks.begin(), m_clicks.end());
        return cpu / wall;
    }

    // Shows a recorded drill's panel again at the same times, into the same labels, by
    // the same desktop platform's waits, with no engine; returns its CPU seconds per wall
    // second. Each label is written only when what it shows has changed.
    double replay(const Recording& recording)
    {
        std::vector<PanelLabel*> widgets;
        for (const ui::Label* label : panelLabels())
            widgets.push_back(m_window.widgetOf<PanelLabel>(*label));
        std::vector<LabelState> shown(widgets.size());
        const std::string noText;
        const auto show = [&](const std::vector<LabelState>& panel) {
            for (std::size_t i = 0; i < panel.size(); ++i) {
                if (panel[i] == shown[i])
                    continue;
                const LabelState& label = panel[i];
                widgets[i]->showState({label.caption, label.left, label.top, label.visible, label.points, 0, noText},
                                      m_window.scale());
                shown[i] = label;
            }
        };
        show(recording.start);
        QCoreApplication::processEvents();

        m_platform.blocking = true;
        const double cpu0 = cpuSeconds();
        const auto wall0 = Clock::now();
        const std::uint32_t start = m_platform.tickCount();
        for (const Recording::Step& step : recording.steps) {
            show(step.panel);
            // The wait as the drill's Wait makes it, to the same moment after the start.
            const std::uint32_t deadline = start + (step.tick - recording.startTick) + std::uint32_t(step.ms);
            for (std::uint32_t t = m_platform.tickCount(); ticksSince(t, deadline) > 0;) {
                t = m_platform.tickCount();
                m_platform.processEvents();
                m_platform.waitForEvents(deadline);
            }
        }
        show(recording.end);
        const double wall = std::chrono::duration<double>(Clock::now() - wall0).count();
        const double cpu = cpuSeconds() - cpu0;
        QCoreApplication::processEvents();
        return cpu / wall;
    }

protected:
    void waitStarting(int ms) override
    {
        if (m_recording)
            m_recording->steps.push_back({m_platform.tickCount(), ms, panelState()});
        m_platform.beginWait(ms);
        if (m_poster && ms > 4) {
            std::uniform_int_distribution<int> offset(1000, (ms - 3) * 1000);
            m_poster->clickAt(Clock::now() + std::chrono::microseconds(offset(m_random)), m_answers);
        }
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress && m_poster)
            m_presses.push_back(milliseconds(Clock::now() - m_poster->postedAt()));
        return false;
    }

private:
    std::vector<const ui::Label*> panelLabels() const
    {
        std::vector<const ui::Label*> labels;
        for (const ui::Control* control : m_form.controls())
            if (control->kind() == ui::Kind::Label && control->design().inPanel)
                labels.push_back(static_cast<const ui::Label*>(control));
        return labels;
    }

    std::vector<LabelState> panelState() const
    {
        std::vector<LabelState> panel;
        for (const ui::Label* label : panelLabels())
            panel.push_back({label->caption(), label->left(), label->top(), label->visible(), label->fontSize()});
        return panel;
    }

    BenchPlatform m_platform;
    Form1 m_form{m_platform};
    DesktopWindow m_window{m_form};
    QCheckBox* m_answers = m_window.widgetOf<QCheckBox>(m_form.answersBox());
    ClickPoster* m_poster = nullptr;
    Recording* m_recording = nullptr;
    std::vector<double> m_presses;
    std::vector<double> m_clicks;
    std::mt19937 m_random{20240601};
};

void printRow(const char* name, double blocking, double polling, int decimals)
{
    std::printf("%-40s %10.*f %10.*f %10.4f\n", name, decimals, blocking, decimals, polling,
                polling > 0 ? blocking / polling : 0.0);
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Bench bench;

    Run warmUp, blocking, polling;
    // Fills the caches of fonts and text layouts, for both ways alike.
    bench.drill(true, "0.02", 3, warmUp);
    bench.drill(false, "0.02", 3, warmUp);

    // The window is not shown at first, so that what is measured is the pausing and
    // the steps' label writes; the painting of its large text comes last, on its own.
    blocking.cpuPerSecondShort = bench.drill(true, "0.02", 50, blocking);
    polling.cpuPerSecondShort = bench.drill(false, "0.02", 15, polling);
    blocking.cpuPerSecondLong = bench.drill(true, "1.0", 1, blocking);
    polling.cpuPerSecondLong = bench.drill(false, "1.0", 1, polling);
    bench.drill(true, "0.02", 75, blocking, true);
    bench.drill(false, "0.02", 25, polling, true);

    bench.showWindow();
    bench.drill(true, "0.02", 2, warmUp);
    Recording shown;
    blocking.cpuPerSecondPainted = bench.drill(true, "0.02", 20, warmUp, false, &shown);
    const double replayCpuPerSecond = bench.replay(shown);
    polling.cpuPerSecondPainted = bench.drill(false, "0.02", 5, warmUp);

    const Stats overshoot = stats(blocking.overshootMs);
    const Stats overshootPolling = stats(polling.overshootMs);
    const Stats latency = stats(blocking.latencyMs);
    const Stats latencyPolling = stats(polling.latencyMs);
    const Stats click = stats(blocking.clickMs);
    const Stats clickPolling = stats(polling.clickMs);
    const int earlyEnds = blocking.earlyEnds + polling.earlyEnds + warmUp.earlyEnds;
    const char* dispatcher = QAbstractEventDispatcher::instance()->metaObject()->className();

    std::printf("pacing-bench: the desktop window offscreen, Qt %s, %s\n", qVersion(), dispatcher);
    std::printf("%-40s %10s %10s %10s\n", "", "blocking", "polling", "ratio");
    printRow("CPU s per s, 20 ms pauses", blocking.cpuPerSecondShort, polling.cpuPerSecondShort, 4);
    printRow("CPU s per s, 1000 ms pauses", blocking.cpuPerSecondLong, polling.cpuPerSecondLong, 4);
    printRow("pause overshoot, median (ms)", overshoot.median, overshootPolling.median, 3);
    printRow("pause overshoot, p99 (ms)", overshoot.p99, overshootPolling.p99, 3);
    printRow("pause overshoot, max (ms)", overshoot.max, overshootPolling.max, 3);
    printRow("input latency, median (ms)", latency.median, latencyPolling.median, 3);
    printRow("input latency, p99 (ms)", latency.p99, latencyPolling.p99, 3);
    printRow("click handled, median (ms)", click.median, clickPolling.median, 3);
    printRow("click handled, p99 (ms)", click.p99, clickPolling.p99, 3);
    printRow("CPU s per s, 20 ms pauses, window shown", blocking.cpuPerSecondPainted, polling.cpuPerSecondPainted, 4);
    std::printf("%-40s %10.4f %10s %10.4f\n", "the same drill replayed, no engine", replayCpuPerSecond, "",
                blocking.cpuPerSecondPainted / replayCpuPerSecond);
    std::printf("%-40s %10d %10d\n", "pauses measured", blocking.waits, polling.waits);
    std::printf("%-40s %10zu %10zu\n", "clicks measured", blocking.latencyMs.size(), polling.latencyMs.size());
    std::printf("%-40s %10d\n", "pauses that ended early (all drills)", earlyEnds);

    const QJsonObject figures{
        {"cpu_per_s_short", blocking.cpuPerSecondShort},
        {"cpu_per_s_long", blocking.cpuPerSecondLong},
        {"cpu_ratio_short", blocking.cpuPerSecondShort / polling.cpuPerSecondShort},
        {"cpu_ratio_long", blocking.cpuPerSecondLong / polling.cpuPerSecondLong},
        {"overshoot_ms_median", overshoot.median},
        {"overshoot_ms_p99", overshoot.p99},
        {"overshoot_ms_max", overshoot.max},
        {"latency_ms_median", latency.median},
        {"latency_ms_p99", latency.p99},
        {"click_ms_p99", click.p99},
        {"cpu_per_s_short_shown", blocking.cpuPerSecondPainted},
        {"cpu_ratio_short_shown", blocking.cpuPerSecondPainted / polling.cpuPerSecondPainted},
        {"replay_cpu_per_s_short_shown", replayCpuPerSecond},
        {"cpu_shown_to_replay", blocking.cpuPerSecondPainted / replayCpuPerSecond},
        {"replay_steps", int(shown.steps.size())},
        {"baseline_cpu_per_s_short", polling.cpuPerSecondShort},
        {"baseline_cpu_per_s_long", polling.cpuPerSecondLong},
        {"baseline_overshoot_ms_p99", overshootPolling.p99},
        {"baseline_latency_ms_p99", latencyPolling.p99},
        {"pauses", blocking.waits},
        {"early_ends", earlyEnds},
        {"dispatcher", QString::fromLatin1(dispatcher)},
    };
    std::printf("%s\n", QJsonDocument(figures).toJson(QJsonDocument::Compact).constData());
    return earlyEnds == 0 ? 0 : 1;
}
