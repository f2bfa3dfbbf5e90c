#include "desktop/desktop_platform.h"

#include <QApplication>
#include <QTime>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

// Seeds from the clock time of day, without the date.
std::uint32_t timeOfDaySeed()
{
    return static_cast<std::uint32_t>(QTime::currentTime().msecsSinceStartOfDay());
}

} // namespace

DesktopPlatform::DesktopPlatform(std::optional<std::uint32_t> seed)
    : m_generator(seed.value_or(timeOfDaySeed()))
{
}

std::uint32_t DesktopPlatform::tickCount()
{
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count();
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
    std::fflush(nullptr);
    std::_Exit(0);
}

float DesktopPlatform::randomDraw()
{
    // 24 random bits scaled by 2^-24: every float step in [0, 1), never 1 itself.
    return static_cast<float>(m_generator() >> 8) * 0x1p-24f;
}
