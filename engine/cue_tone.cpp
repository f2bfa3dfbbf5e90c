/*
 * Builds the cue in memory as one buffer of sine samples, each scaled by an envelope that starts
 * at 0 and mirrors itself towards the end.
 */
#include "engine/cue_tone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace CueTone {

std::vector<double> samples(int sampleRate)
{
    const auto count = [sampleRate](int ms) { return static_cast<int>(std::lround(sampleRate * ms / 1000.0)); };
    const int toneSamples = count(ToneMs);
    // At 44100 samples a second the tone has 4410 samples and each fade 221, since lround takes
    // 220.5 away from zero.
    const int fadeSamples = count(FadeMs);
    std::vector<double> tone(toneSamples);
    for (int i = 0; i < toneSamples; ++i) {
        // Rising and falling as half a cosine over the fades, 1 between them.
        const int fromEdge = std::min(i, toneSamples - i);
        const double envelope =
            fromEdge >= fadeSamples ? 1.0 : 0.5 * (1.0 - std::cos(std::numbers::pi * fromEdge / fadeSamples));
        tone[i] = Peak * envelope * std::sin(2.0 * std::numbers::pi * FrequencyHz * i / sampleRate);
    }
    return tone;
}

} // namespace CueTone
