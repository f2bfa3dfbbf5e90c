#include "desktop/cue_sound.h"

#include "desktop/cue_tone.h"

#include <QApplication>
#include <QLibrary>

CueSound::CueSound()
{
    // Found from the program's own folder, as it is installed beside it: the same
    // relative place in the build tree, the install tree and the package.
    QLibrary library(QCoreApplication::applicationDirPath() + QStringLiteral("/" HIREI_CUE_LIBRARY));
    const auto newPlayer = reinterpret_cast<NewCuePlayer>(library.resolve(NewCuePlayerSymbol));
    if (newPlayer)
        m_player.reset(newPlayer());
    else
        qWarning("hirei: %s; the cue is the platform beep", qUtf8Printable(library.errorString()));
}

CueSound::~CueSound() = default;

void CueSound::play()
{
    if (!m_player) {
        QApplication::beep();
        return;
    }
    // A cue that comes while the tone still sounds is heard in it, as two system
    // beeps in a row make one: the two cues that open an inverse y-value question.
    if (m_sinceTone.isValid() && m_sinceTone.elapsed() < CueTone::ToneMs)
        return;
    m_sinceTone.start();
    m_player->play();
}
