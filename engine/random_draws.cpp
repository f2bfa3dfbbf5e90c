/*
 * Feeds drills from a 32-bit generator, seeded by the caller or by the clock.
 */
#include "engine/random_draws.h"

#include <chrono>
#include <ctime>

RandomDraws::RandomDraws(std::optional<std::uint32_t> seed)
    : m_generator(seed.value_or(timeOfDaySeed()))
{
}

float RandomDraws::next()
{
    // 24 random bits scaled by 2^-24: every float step in [0, 1), never 1 itself.
    return static_cast<float>(m_generator() >> 8) * 0x1p-24f;
}

std::uint32_t timeOfDaySeed()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const std::tm local = *std::localtime(&seconds);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    // At 01:00:02.500 this is 3602 × 1000 + 500 = 3602500; a whole day stays far below the 32-bit
    // limit.
    return static_cast<std::uint32_t>((local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) * 1000 + ms);
}
