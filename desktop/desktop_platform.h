#pragma once

#include "desktop/cue_sound.h"
#include "desktop/deadline_waker.h"
#include "engine/platform.h"
#include "engine/random_draws.h"

#include <QObject>

#include <optional>

// The platform of the real program: steady clock, Qt's event loop, the cue sound.
class DesktopPlatform final : public Platform {
public:
    // Draws from the time of day, each drill from a seed of its own (freshDrillSeed).
    DesktopPlatform();

    // Loads the cue's sound, once; the program calls it when the window's first paint is
    // done, so that start-up does only what that paint needs. A cue that comes before it
    // waits in the event queue, where the drill's wait lets it load and sound, so that
    // the drill keeps its time.
    void prepareCue();

    std::uint32_t tickCount() override;
    void processEvents() override;
    void waitForEvents(std::uint32_t deadline) override;
    void beep() override;
    [[noreturn]] void endProgram() override;
    float randomDraw() override;
    void seedDraws(std::uint32_t seed) override { m_draws = RandomDraws(seed); }
    std::optional<std::uint32_t> freshDrillSeed() override { return m_draws.nextSeed(); }

private:
    RandomDraws m_draws;
    std::optional<CueSound> m_cue;
    QObject m_waitingCues; // the context of the cues that wait for the sound to load
    DeadlineWaker m_waker;
};
