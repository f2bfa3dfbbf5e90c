// hirei-cue: the cue's tone on the default audio output, through Qt Multimedia.

#include "desktop/cue_player.h"

#include "desktop/cue_tone.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <array>
#include <cstddef>
#include <memory>

namespace {

// The tone as a data URL: it stays in memory, so the program writes no file and leaves
// none behind when it ends at once on Quit.
QUrl toneUrl()
{
    return QUrl(QStringLiteral("data:audio/wav;base64,") + QString::fromLatin1(CueTone::wav().toBase64()));
}

class SoundEffectPlayer final : public CuePlayer {
public:
    SoundEffectPlayer()
    {
        static_assert(CueTone::LengthMs <= Players * CueTone::ToneMs,
            "cues come at least a tone apart, so each player's sound has ended before its next turn");
        const QUrl tone = toneUrl();
        for (auto& player : m_players) {
            player = std::make_unique<QSoundEffect>();
            player->setSource(tone);
        }
    }

    void play() override
    {
        m_players[m_next]->play();
        m_next = (m_next + 1) % m_players.size();
    }

private:
    // Qt 6.4 loses or cuts a sound that is started again while its last stream is
    // still open, as it is at every cue at the pace 0.2. The cues take turns over
    // several players, so that each one is idle again before its next turn.
    static constexpr std::size_t Players = 5;
    std::array<std::unique_ptr<QSoundEffect>, Players> m_players;
    std::size_t m_next = 0;
};

} // namespace

extern "C" Q_DECL_EXPORT CuePlayer* hireiNewCuePlayer()
{
    if (QMediaDevices::audioOutputs().isEmpty())
        return nullptr;
    return new SoundEffectPlayer;
}
