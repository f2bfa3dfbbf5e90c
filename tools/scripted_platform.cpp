/*
 * Runs queued actions when events are processed, moves the clock straight to a deadline instead of
 * sleeping, and takes draws from the seeded generator if there is one, otherwise from the list in
 * order. If the end or draws hook is unset or returns, the process aborts.
 */
#include "tools/scripted_platform.h"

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
        // Removed from the queue before it runs, or a nested call would start the same action
        // again.
        Action action = std::move(m_pending.front());
        m_pending.pop_front();
        action();
    }
}

void ScriptedPlatform::waitForEvents(std::uint32_t deadline)
{
    if (m_pending.empty() && ticksSince(m_now, deadline) > 0)
        m_now = deadline;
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
