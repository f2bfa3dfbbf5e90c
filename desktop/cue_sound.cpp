#include "desktop/cue_sound.h"

#include "desktop/cue_tone.h"

#include <QApplication>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace {

// The tone as a data URL: it stays in memory, so the program writes no file and leaves
// none behind when it ends at once on Quit.
QUrl toneUrl()
{
    return QUrl(QStringLiteral("data:audio/wav;base64,") + QString::fromLatin1(CueTone::wav().toBase64()));
}

} // namespace

CueSound::CueSound()
{
    static_assert(CueTone::LengthMs <= Players * CueTone::ToneMs,
        "cues come at least a tone apart, so each player's sound has ended before its next turn");
    if (QMediaDevices::audioOutputs().isEmpty())
        return;
    const QUrl tone = toneUrl();
    for (auto& player : m_players) {
        player = std::make_unique<QSoundEffect>();
        player->setSource(tone);
    }
}

CueSound::~CueSound() = default;

void CueSound::play()
{
    if (!m_players[0]) {
        QApplication::beep();
        return;
    }
    // A cue that comes while the tone still sounds is heard in it, as two system
    // beeps in a row make one: the two cues that open an inverse y-value question.
    if (m_sinceTone.isValid() && m_sinceTone.elapsed() < CueTone::ToneMs)
        return;
    m_sinceTone.start();
    m_players[m_next]->play();
    m_next = (m_next + 1) % m_players.size();
}
