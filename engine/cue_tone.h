#pragma once

#include <vector>

// The cue's tone, the same in every toolkit: a clean 1 kHz tone of 100 ms with 5 ms
// raised-cosine edges, so that it does not click.
namespace CueTone {

inline constexpr int FrequencyHz = 1000;
inline constexpr int ToneMs = 100;
inline constexpr int FadeMs = 5;
// Half of full scale: clearly audible, with room left for the desktop's own mixing.
inline constexpr double Peak = 0.5;

// The tone at `sampleRate` samples a second, each between -Peak and Peak.
std::vector<double> samples(int sampleRate);

} // namespace CueTone
