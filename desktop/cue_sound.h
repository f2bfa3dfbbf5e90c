#pragma once

#include <QElapsedTimer>

#include <array>
#include <cstddef>
#include <memory>

class QSoundEffect;

// The cue as the learner hears it: the program's own tone on the default audio
// output, or the platform beep where the desktop has no audio output at all.
class CueSound {
public:
    // Needs the QApplication. Loads the tone here, once, so that play() only starts it.
    CueSound();
    ~CueSound();

    // Returns at once; the tone plays on while the caller goes on.
    void play();

private:
    // Qt 6.4 loses or cuts a sound that is started again while its last stream is
    // still open, as it is at every cue at the pace 0.2. The cues take turns over
    // several players, so that each one is idle again before its next turn.
    static constexpr std::size_t Players = 5;
    std::array<std::unique_ptr<QSoundEffect>, Players> m_players; // empty without an audio output
    std::size_t m_next = 0;
    QElapsedTimer m_sinceTone;
};
