/*
 * Builds a mono 16-bit WAV file in memory: a 44-byte header, then the tone from
 * CueTone::samples(), filled up with silence to LengthMs.
 */
#include "desktop/cue_tone.h"

#include <QDataStream>
#include <QIODevice>

#include <cmath>
#include <cstdint>
#include <vector>

namespace CueTone {

QByteArray wav()
{
    constexpr int samples = SampleRate / 1000 * LengthMs;
    constexpr std::uint16_t channels = 1;
    constexpr std::uint16_t bytesPerSample = 2;
    constexpr std::uint32_t dataBytes = samples * channels * bytesPerSample;

    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    // RIFF numbers are little-endian, while QDataStream defaults to big-endian.
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // Counts what follows this field: 4 bytes of "WAVE", 24 of format chunk, 8 of data header.
    out << std::uint32_t(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    out << std::uint32_t(16) << std::uint16_t(1) << channels << std::uint32_t(SampleRate)
        << std::uint32_t(SampleRate * channels * bytesPerSample) << std::uint16_t(channels * bytesPerSample)
        << std::uint16_t(8 * bytesPerSample);
    out.writeRawData("data", 4);
    out << dataBytes;
    const std::vector<double> tone = CueTone::samples(SampleRate);
    for (int i = 0; i < samples; ++i) {
        // A longer tone is cut, as the header has already fixed the length.
        const double value = i < int(tone.size()) ? tone[i] : 0.0;
        // Needs values within -1 to 1: 0.5 becomes 16384.
        out << static_cast<std::int16_t>(std::lround(value * 32767.0));
    }
    return file;
}

} // namespace CueTone
