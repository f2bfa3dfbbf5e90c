/*
 * Replays a drill on virtual time: a wait moves the tick straight to the next scheduled event or
 * to the deadline, without sleeping. A scheduled action joins the pending queue during a wait, and
 * processEvents runs it afterwards. Draws come from the seeded generator once there is one,
 * otherwise from the list in turn.
 */
#include "tools/scripted_platform.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void stop(const char* why)
{
    std::fflush(stdout);
    std::fprintf(stderr, "scripted platform: %s\n", why);
    std::abort();
}

} // namespace

ScriptedPlatform::ScriptedPlatform(std::vector<float> draws, std::uint32_t startTick)
    : m_draws(std::move(draws))
    , m_now(startTick)
{
}

void ScriptedPlatform::processEvents()
{
    // An action may process events itself (a nested drill), taking the ones after it.
    while (!m_pending.empty()) {
        Action action = std::move(m_pending.front());
        // Removed before it runs, so that a nested call does not run it again.
        m_pending.pop_front();
        action();
    }
}

void ScriptedPlatform::queueAfter(std::int32_t ms, Action action)
{
    m_scheduled.push_back({m_now + static_cast<std::uint32_t>(ms), std::move(action)});
}

void ScriptedPlatform::waitForEvents(std::uint32_t deadline)
{
    if (!m_pending.empty())
        return;
    // The earliest scheduled event that comes by the deadline wakes the window at its tick.
    const auto first = std::min_element(m_scheduled.begin(), m_scheduled.end(), [this](const auto& a, const auto& b) {
        // On equal ticks min_element keeps the first, so such events come in the order they were
        // scheduled.
        return ticksSince(m_now, a.tick) < ticksSince(m_now, b.tick);
    });
    if (first != m_scheduled.end() && ticksSince(first->tick, deadline) >= 0) {
        // An overdue event, say for tick 90 at tick 100, is delivered without turning the clock
        // back.
        if (ticksSince(m_now, first->tick) > 0)
            m_now = first->tick;
        m_pending.push_back(std::move(first->action));
        m_scheduled.erase(first);
        return;
    }
    if (ticksSince(m_now, deadline) > 0) {
        if (onIdle)
            onIdle();
        if (m_pending.empty())
            m_now = deadline;
    }
}

void ScriptedPlatform::beep()
{
    if (onBeep)
        onBeep();
}

void ScriptedPlatform::endProgram()
{
    if (onEnd)
        onEnd();
    // Reached when onEnd is unset or returns, as this function must not.
    stop("the program ended");
}

float ScriptedPlatform::randomDraw()
{
    if (m_seeded)
        return m_seeded->next();
    if (m_next >= m_draws.size()) {
        if (onDrawsExhausted)
            onDrawsExhausted();
        stop("the scripted draws ran out");
    }
    return m_draws[m_next++];
}
