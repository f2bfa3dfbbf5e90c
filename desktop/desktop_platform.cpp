/*
 * Turns the engine's tick deadlines into moments of the same steady clock that gives the ticks,
 * and holds early cues until their sound is loaded.
 */
#include "desktop/desktop_platform.h"

#include <QApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>

DesktopPlatform::DesktopPlatform()
    : m_draws(std::nullopt)
{
}

std::uint32_t DesktopPlatform::tickCount()
{
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count();
    // Keeps the low 32 bits, so the count wraps to 0 about every 49.7 days.
    return static_cast<std::uint32_t>(ms);
}

void DesktopPlatform::processEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void DesktopPlatform::waitForEvents(std::uint32_t deadline)
{
    // The tick count reaches `deadline` as the steady clock enters that millisecond.
    const auto now = std::chrono::floor<std::chrono::milliseconds>(DeadlineWaker::Clock::now());
    const std::int32_t left = ticksSince(static_cast<std::uint32_t>(now.time_since_epoch().count()), deadline);
    // Added to the floored time: at 1000.7 ms with 5 left, the wake-up is set for 1005.0, not
    // 1005.7.
    if (left > 0)
        m_waker.waitUntil(now + std::chrono::milliseconds(left));
}

void DesktopPlatform::prepareCue()
{
    if (!m_cue)
        m_cue.emplace();
}

void DesktopPlatform::beep()
{
    if (m_cue) {
        m_cue->play();
        return;
    }
    QTimer::singleShot(0, &m_waitingCues, [this] {
        prepareCue();
        m_cue->play();
    });
}

void DesktopPlatform::endProgram()
{
    // _Exit runs no destructors or exit handlers and need not write out stdio buffers, so they are
    // flushed first.
    std::fflush(nullptr);
    std::_Exit(0);
}

float DesktopPlatform::randomDraw()
{
    return m_draws.next();
}
