// The cue's tone as the program plays it: read back from its WAV bytes.

#include "desktop/cue_tone.h"

#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace {

struct Wav {
    QByteArray riff, wave, fmtId, dataId;
    std::uint32_t riffSize = 0, fmtSize = 0, rate = 0, byteRate = 0, dataSize = 0;
    std::uint16_t encoding = 0, channels = 0, blockAlign = 0, bits = 0;
    std::vector<int> samples;
};

// Reads the canonical 44-byte header and the 16-bit samples after it.
Wav readWav(const QByteArray& file)
{
    const auto u16 = [&](int at) { return qFromLittleEndian<std::uint16_t>(file.constData() + at); };
    const auto u32 = [&](int at) { return qFromLittleEndian<std::uint32_t>(file.constData() + at); };
    Wav wav;
    if (file.size() < 44)
        return wav;
    wav.riff = file.mid(0, 4);
    wav.riffSize = u32(4);
    wav.wave = file.mid(8, 4);
    wav.fmtId = file.mid(12, 4);
    wav.fmtSize = u32(16);
    wav.encoding = u16(20);
    wav.channels = u16(22);
    wav.rate = u32(24);
    wav.byteRate = u32(28);
    wav.blockAlign = u16(32);
    wav.bits = u16(34);
    wav.dataId = file.mid(36, 4);
    wav.dataSize = u32(40);
    for (qsizetype at = 44; at + 1 < file.size(); at += 2)
        wav.samples.push_back(qFromLittleEndian<std::int16_t>(file.constData() + at));
    return wav;
}

double ms(std::size_t samples, std::uint32_t rate)
{
    return 1000.0 * static_cast<double>(samples) / rate;
}

} // namespace

class CueToneTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void format();
    void lengths();
    void pitch();
    void peakLevel();
    void fades_data();
    void fades();
    void noJumps();

private:
    Wav m_wav;
    std::size_t m_toneEnd = 0; // one past the tone's last sound
    int m_peak = 0;
};

void CueToneTest::initTestCase()
{
    const QByteArray file = CueTone::wav();
    m_wav = readWav(file);
    QVERIFY(!m_wav.samples.empty());
    const auto last = std::find_if(m_wav.samples.rbegin(), m_wav.samples.rend(), [](int s) { return s != 0; });
    m_toneEnd = static_cast<std::size_t>(m_wav.samples.rend() - last);
    for (int s : m_wav.samples)
        m_peak = std::max(m_peak, std::abs(s));
}

void CueToneTest::format()
{
    const QByteArray file = CueTone::wav();
    QCOMPARE(m_wav.riff, QByteArray("RIFF"));
    QCOMPARE(m_wav.riffSize, std::uint32_t(file.size() - 8));
    QCOMPARE(m_wav.wave, QByteArray("WAVE"));
    QCOMPARE(m_wav.fmtId, QByteArray("fmt "));
    QCOMPARE(m_wav.fmtSize, 16u);
    QCOMPARE(m_wav.encoding, std::uint16_t(1)); // integer PCM, which QSoundEffect decodes
    QCOMPARE(m_wav.channels, std::uint16_t(1));
    QCOMPARE(m_wav.bits, std::uint16_t(16));
    QVERIFY(m_wav.rate == 44100 || m_wav.rate == 48000);
    QCOMPARE(m_wav.blockAlign, std::uint16_t(2));
    QCOMPARE(m_wav.byteRate, m_wav.rate * 2);
    QCOMPARE(m_wav.dataId, QByteArray("data"));
    QCOMPARE(m_wav.dataSize, std::uint32_t(file.size() - 44));
}

void CueToneTest::lengths()
{
    const double tone = ms(m_toneEnd, m_wav.rate);
    QVERIFY2(tone >= 80 && tone <= 120, qPrintable(QStringLiteral("tone of %1 ms").arg(tone)));
    // The tone starts at once, with no silence in front.
    QVERIFY(std::any_of(m_wav.samples.begin(), m_wav.samples.begin() + m_wav.rate / 1000,
        [](int s) { return s != 0; }));
    // Qt 6.4 on PulseAudio loses the last 150 to 180 ms of a sound: the silence after
    // the tone has to cover them, with room to spare.
    const double after = ms(m_wav.samples.size() - m_toneEnd, m_wav.rate);
    QVERIFY2(after >= 250, qPrintable(QStringLiteral("%1 ms of silence after the tone").arg(after)));
}

void CueToneTest::pitch()
{
    int crossings = 0;
    for (std::size_t i = 1; i < m_toneEnd; ++i)
        crossings += (m_wav.samples[i - 1] < 0) != (m_wav.samples[i] < 0);
    const double hz = crossings / 2.0 / (ms(m_toneEnd, m_wav.rate) / 1000.0);
    QVERIFY2(std::abs(hz - 1000) <= 20, qPrintable(QStringLiteral("%1 Hz").arg(hz)));
}

void CueToneTest::peakLevel()
{
    // Half of full scale, -6 dBFS: plainly heard, and far from clipping.
    const double peak = m_peak / 32768.0;
    QVERIFY2(peak >= 0.45 && peak <= 0.55, qPrintable(QStringLiteral("peak %1").arg(peak)));
}

void CueToneTest::fades_data()
{
    QTest::addColumn<bool>("fromEnd");
    QTest::newRow("fade in") << false;
    QTest::newRow("fade out") << true;
}

// The loudest sample of each millisecond, counted from the tone's edge inwards, rises
// steadily to the full level within a few milliseconds: no step that would click.
void CueToneTest::fades()
{
    QFETCH(bool, fromEnd);
    const std::size_t perMs = m_wav.rate / 1000;
    const auto loudestOfMs = [&](std::size_t k) {
        int loudest = 0;
        for (std::size_t i = k * perMs; i < (k + 1) * perMs; ++i)
            loudest = std::max(loudest, std::abs(m_wav.samples[fromEnd ? m_toneEnd - 1 - i : i]));
        return loudest;
    };
    QVERIFY2(loudestOfMs(0) < m_peak / 2, "the first millisecond is at full level: a click");
    std::size_t k = 1;
    while (loudestOfMs(k) < m_peak * 0.99) {
        QVERIFY(loudestOfMs(k) >= loudestOfMs(k - 1));
        ++k;
        QVERIFY2(k <= 20, "no full level within 20 ms");
    }
    QVERIFY2(k >= 2, qPrintable(QStringLiteral("full level after %1 ms").arg(k)));
}

void CueToneTest::noJumps()
{
    // No sample steps further than a 1 kHz sine at this level can: nowhere a click.
    const double steepest = m_peak * 2 * std::numbers::pi * 1000.0 / m_wav.rate;
    for (std::size_t i = 1; i < m_wav.samples.size(); ++i)
        QVERIFY(std::abs(m_wav.samples[i] - m_wav.samples[i - 1]) <= steepest * 1.05 + 1);
}

QTEST_GUILESS_MAIN(CueToneTest)
#include "test_cue_tone.moc"
