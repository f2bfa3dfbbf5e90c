#pragma once

#include <cstdint>
#include <optional>

// Everything the drill window takes from its surroundings. The program passes the
// desktop's; tests and tools pass a scripted one, so that any drill replays exactly.
class Platform {
public:
    virtual ~Platform() = default;

    // Milliseconds since a fixed start, as a 32-bit count that wraps.
    virtual std::uint32_t tickCount() = 0;
    // Handles every pending window event and returns when none is left.
    virtual void processEvents() = 0;
    // Sleeps until a window event is pending or the tick count reaches `deadline`,
    // returning at once when it already has. It only wakes the caller, who reads the
    // tick count again to decide; events that arrive meanwhile may be handled here.
    virtual void waitForEvents(std::uint32_t deadline) = 0;
    virtual void beep() = 0;
    // Ends the process at once with status 0; nothing of the caller runs after it.
    [[noreturn]] virtual void endProgram() = 0;
    // A uniform draw in [0, 1).
    virtual float randomDraw() = 0;
    // Draws from now on as the engine's generator seeded with `seed` draws (RandomDraws).
    virtual void seedDraws(std::uint32_t seed) = 0;
    // A seed for a drill that was given none, so that it can be run again; none where the
    // draws are scripted, which then go on as they are.
    virtual std::optional<std::uint32_t> freshDrillSeed() { return std::nullopt; }
};

// The signed distance from `start` to `now`, right across a wrap of the tick count.
constexpr std::int32_t ticksSince(std::uint32_t start, std::uint32_t now)
{
    return static_cast<std::int32_t>(now - start);
}
