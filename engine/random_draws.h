#pragma once

#include <cstdint>
#include <optional>
#include <random>

// The random draws of the program's own platforms, the desktop's and the page's: the same
// seed gives the same draws on both.
class RandomDraws {
public:
    // Draws from `seed`, or without one from the time of day.
    explicit RandomDraws(std::optional<std::uint32_t> seed);

    // A uniform draw in [0, 1), as Platform::randomDraw.
    float next();
    // A seed drawn from these draws, for a drill of its own.
    std::uint32_t nextSeed() { return static_cast<std::uint32_t>(m_generator()); }

private:
    std::mt19937 m_generator;
};

// The local clock time of day in milliseconds since midnight, without the date.
std::uint32_t timeOfDaySeed();
