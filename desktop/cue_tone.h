#pragma once

#include <QByteArray>

// The cue's sound, made here rather than shipped: a clean 1 kHz tone of 100 ms with
// 5 ms raised-cosine edges, so it does not click, as a 16-bit mono PCM WAV file.
// Silence pads it to 500 ms: Qt 6.4's QSoundEffect on PulseAudio ends its stream with
// the last 150 ms or so still buffered, and they are lost. A bare 100 ms sound is never
// heard, padded to 250 ms the tone is cut to 80 ms; from 270 ms on it is whole.
namespace CueTone {

inline constexpr int SampleRate = 48000;
inline constexpr int FrequencyHz = 1000;
inline constexpr int ToneMs = 100;
inline constexpr int FadeMs = 5;
inline constexpr int LengthMs = 500;
// Half of full scale: clearly audible, with room left for the desktop's own mixing.
inline constexpr double Peak = 0.5;

QByteArray wav();

} // namespace CueTone
