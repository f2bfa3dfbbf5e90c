#pragma once

#include "cue_sound.h"
#include "deadline_waker.h"
#include "platform.h"

#include <random>

// The platform of the real program: steady clock, Qt's event loop, the cue sound.
class DesktopPlatform final : public Platform {
public:
    DesktopPlatform();

    std::uint32_t tickCount() override;
    void processEvents() override;
    void waitForEvents(std::uint32_t deadline) override;
    void beep() override;
    [[noreturn]] void endProgram() override;
    float randomDraw() override;

private:
    std::mt19937 m_generator;
    CueSound m_cue;
    DeadlineWaker m_waker;
};
