#pragma once

#include "desktop/cue_player.h"

#include <QElapsedTimer>

#include <memory>

// The cue as the learner hears it: the program's own tone on the default audio output,
// played by the hirei-cue library, or the platform beep where the desktop has no audio
// output or the library cannot be opened.
class CueSound {
public:
    // Needs the QApplication. Opens the library and loads the tone here, once, so that
    // play() only starts it.
    CueSound();
    ~CueSound();

    // Returns at once; the tone plays on while the caller goes on.
    void play();

private:
    std::unique_ptr<CuePlayer> m_player; // empty for the platform beep
    QElapsedTimer m_sinceTone;
};
