#include "desktop/deadline_waker.h"

#include <QCoreApplication>

#include <utility>

#ifdef HIREI_WAKER_TIMERFD
#include <QSocketNotifier>

#include <sys/timerfd.h>
#include <unistd.h>

#include <cstdint>
#else
#include <QTimer>

#include <algorithm>
#endif

DeadlineWaker::DeadlineWaker() = default;

DeadlineWaker::~DeadlineWaker()
{
#ifdef HIREI_WAKER_TIMERFD
    m_notifier.reset();
    if (m_timerFd >= 0)
        ::close(m_timerFd);
#endif
}

void DeadlineWaker::waitUntil(Clock::time_point deadline)
{
    // Without a wake-up of its own the caller simply polls again.
    if (Clock::now() >= deadline || !arm(deadline))
        return;
    const std::optional<Clock::time_point> enclosing = std::exchange(m_armed, deadline);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    m_armed = enclosing;
    if (enclosing)
        arm(*enclosing);
    else
        disarm();
}

#ifdef HIREI_WAKER_TIMERFD

// A timerfd on the clock behind std::chrono::steady_clock, set for the exact moment:
// a Qt timer would count whole milliseconds from when it starts and wake up to 1 ms late.
bool DeadlineWaker::arm(Clock::time_point deadline)
{
    if (m_timerFd < 0) {
        m_timerFd = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        if (m_timerFd < 0)
            return false;
        m_notifier = std::make_unique<QSocketNotifier>(m_timerFd, QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [fd = m_timerFd] {
            std::uint64_t expirations;
            [[maybe_unused]] const auto read = ::read(fd, &expirations, sizeof expirations);
        });
    }
    const auto sinceEpoch = deadline.time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch);
    itimerspec setting{};
    setting.it_value.tv_sec = seconds.count();
    setting.it_value.tv_nsec = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch - seconds).count();
    setting.it_interval.tv_nsec = 1'000'000;
    return ::timerfd_settime(m_timerFd, TFD_TIMER_ABSTIME, &setting, nullptr) == 0;
}

void DeadlineWaker::disarm()
{
    const itimerspec off{};
    ::timerfd_settime(m_timerFd, 0, &off, nullptr);
}

#else

bool DeadlineWaker::arm(Clock::time_point deadline)
{
    if (!m_timer) {
        m_timer = std::make_unique<QTimer>();
        m_timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(m_timer.get(), &QTimer::timeout, [timer = m_timer.get()] { timer->setInterval(1); });
    }
    // Rounded up: waking a millisecond early would only cost the caller one more poll.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    m_timer->start(std::max<std::chrono::milliseconds>(left, std::chrono::milliseconds(0)));
    return true;
}

void DeadlineWaker::disarm()
{
    m_timer->stop();
}

#endif
