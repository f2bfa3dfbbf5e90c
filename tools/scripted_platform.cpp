#include "scripted_platform.h"

#include <QtGlobal>

#include <cstdlib>

ScriptedPlatform::ScriptedPlatform(std::vector<float> draws, std::uint32_t startTick)
    : m_draws(std::move(draws))
    , m_now(startTick)
{
}

void ScriptedPlatform::setDraws(std::vector<float> draws)
{
    m_draws = std::move(draws);
    m_next = 0;
}

void ScriptedPlatform::processEvents()
{
    // An action may process events itself (a nested drill), taking the ones after it.
    while (!m_pending.empty()) {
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
    qFatal("the program ended");
}

float ScriptedPlatform::randomDraw()
{
    if (m_next >= m_draws.size()) {
        if (onDrawsExhausted)
            onDrawsExhausted();
        qFatal("the scripted draws ran out after %zu", m_draws.size());
    }
    return m_draws[m_next++];
}
