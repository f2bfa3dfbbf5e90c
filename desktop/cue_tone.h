#pragma once

#include "engine/cue_tone.h"

#include <QByteArray>

// The cue's sound, made here rather than shipped: the engine's tone as a 16-bit mono PCM
// WAV file. Silence pads it to 500 ms: Qt 6.4's QSoundEffect on PulseAudio ends its
// stream with the last 150 ms or so still buffered, and they are lost. A bare 100 ms
// sound is never heard, padded to 250 ms the tone is cut to 80 ms; from 270 ms on it is
// whole.
namespace CueTone {

inline constexpr int SampleRate = 48000;
inline constexpr int LengthMs = 500;

QByteArray wav();

} // namespace CueTone
