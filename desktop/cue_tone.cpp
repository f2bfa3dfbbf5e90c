#include "desktop/cue_tone.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace CueTone {

namespace {

// The tone's envelope at sample `i`: rising and falling as half a cosine over the
// fades, 1 between them and 0 after the tone.
double envelope(int i)
{
    constexpr int toneSamples = SampleRate / 1000 * ToneMs;
    constexpr int fadeSamples = SampleRate / 1000 * FadeMs;
    const int fromEdge = std::min(i, toneSamples - i);
    if (fromEdge <= 0)
        return 0.0;
    if (fromEdge >= fadeSamples)
        return 1.0;
    return 0.5 * (1.0 - std::cos(std::numbers::pi * fromEdge / fadeSamples));
}

} // namespace

QByteArray wav()
{
    constexpr int samples = SampleRate / 1000 * LengthMs;
    constexpr std::uint16_t channels = 1;
    constexpr std::uint16_t bytesPerSample = 2;
    constexpr std::uint32_t dataBytes = samples * channels * bytesPerSample;

    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << std::uint32_t(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    out << std::uint32_t(16) << std::uint16_t(1) << channels << std::uint32_t(SampleRate)
        << std::uint32_t(SampleRate * channels * bytesPerSample) << std::uint16_t(channels * bytesPerSample)
        << std::uint16_t(8 * bytesPerSample);
    out.writeRawData("data", 4);
    out << dataBytes;
    for (int i = 0; i < samples; ++i) {
        const double phase = 2.0 * std::numbers::pi * FrequencyHz * i / SampleRate;
        const double value = Peak * envelope(i) * std::sin(phase);
        out << static_cast<std::int16_t>(std::lround(value * 32767.0));
    }
    return file;
}

} // namespace CueTone
