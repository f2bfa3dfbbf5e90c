#pragma once

#include <QtGlobal>

#include <chrono>
#include <memory>
#include <optional>

// Linux wakes by a timerfd; elsewhere, or with the CMake option HIREI_PORTABLE_WAKER, by
// a precise Qt timer, so that this machine builds and tests that branch too.
#if defined(Q_OS_LINUX) && !defined(HIREI_PORTABLE_WAKER)
#define HIREI_WAKER_TIMERFD
#endif

class QSocketNotifier;
class QTimer;

// Lets the window's thread sleep in its event queue until an event arrives or a moment
// of the steady clock has come. It only wakes the thread; the caller decides by its own
// clock whether that moment has really come.
class DeadlineWaker {
public:
    using Clock = std::chrono::steady_clock;

    DeadlineWaker();
    ~DeadlineWaker();
    DeadlineWaker(const DeadlineWaker&) = delete;
    DeadlineWaker& operator=(const DeadlineWaker&) = delete;

    // Handles window events, sleeping until at least one arrives or `deadline` comes;
    // returns at once if it already has. Handlers may call it again (a nested drill):
    // the inner call wakes for its own deadline, then the outer one's is set again.
    void waitUntil(Clock::time_point deadline);

private:
    // Wakes the thread at `deadline` and then every millisecond until disarmed: a
    // nested wait may consume one wake-up that the outer wait still sleeps for. False
    // when no wake-up can be set.
    bool arm(Clock::time_point deadline);
    void disarm();

    std::optional<Clock::time_point> m_armed; // the deadline of the innermost wait running
#ifdef HIREI_WAKER_TIMERFD
    int m_timerFd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
#else
    std::unique_ptr<QTimer> m_timer;
#endif
};
