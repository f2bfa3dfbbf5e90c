#pragma once

#include <QByteArray>

// The cue's sound, made here rather than shipped: a clean 1 kHz tone of 100 ms with
// 5 ms raised-cosine edges, so it does not click, as a 16-bit mono PCM WAV file.
// Silence pads it to 300 ms: Qt 6.4's QSoundEffect on PulseAudio stops the stream
// before PulseAudio's 125 ms pre-buffer fills, and a bare 100 ms sound is never heard.
namespace CueTone {

inline constexpr int SampleRate = 48000;
inline constexpr int FrequencyHz = 1000;
inline constexpr int ToneMs = 100;
inline constexpr int FadeMs = 5;
inline constexpr int LengthMs = 300;
// Half of full scale: clearly audible, with room left for the desktop's own mixing.
inline constexpr double Peak = 0.5;

QByteArray wav();

} // namespace CueTone
