#pragma once

#include "engine/platform.h"
#include "engine/random_draws.h"

#include <deque>
#include <functional>
#include <optional>
#include <vector>

// A platform that replays a drill exactly: draws from a list (or from the engine's
// generator with a given seed, as a web link's seed draws them), a virtual tick count
// that moves only while the window sleeps, and window events that are actions queued
// by the script and carried out whenever the window processes its events.
class ScriptedPlatform final : public Platform {
public:
    using Action = std::function<void()>;

    explicit ScriptedPlatform(std::vector<float> draws = {}, std::uint32_t startTick = 0);

    // What the platform does at a beep, at the end of the program and when the draws
    // run out; the last two must not return.
    std::function<void()> onBeep;
    std::function<void()> onEnd;
    std::function<void()> onDrawsExhausted;
    // What the platform does when the window would sleep with no event pending or
    // scheduled; an event it queues wakes the window at once.
    std::function<void()> onIdle;

    // Queues an action as if it were a window event.
    void queue(Action action) { m_pending.push_back(std::move(action)); }
    // Queues an action as a window event that comes `ms` milliseconds from now.
    void queueAfter(std::int32_t ms, Action action);

    std::uint32_t tickCount() override { return m_now; }
    void processEvents() override;
    void waitForEvents(std::uint32_t deadline) override;
    void beep() override;
    [[noreturn]] void endProgram() override;
    float randomDraw() override;
    // Draws from the engine's generator seeded with `seed` in place of the list.
    void seedDraws(std::uint32_t seed) override { m_seeded.emplace(seed); }

private:
    std::vector<float> m_draws;
    std::size_t m_next = 0;
    std::optional<RandomDraws> m_seeded;
    std::uint32_t m_now;
    std::deque<Action> m_pending;
    struct Scheduled {
        std::uint32_t tick;
        Action action;
    };
    std::vector<Scheduled> m_scheduled;
};
