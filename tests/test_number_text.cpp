// Reading the pace and count boxes.

#include "engine/number_text.h"

#include <QTest>

#include <cmath>
#include <limits>

// Checks the two readers of the settings boxes, `leadingNumber()` for the number a text begins
// with and `paceMilliseconds()` for a pace in seconds turned into whole milliseconds. Each `_data`
// slot fills a table of text and expected value, and Qt Test runs the slot of the same name once
// for each row. The texts are passed on as UTF-8, so full-width digits arrive as several bytes
// each.
class NumberTextTest : public QObject {
    Q_OBJECT

private slots:
    void leadingNumber_data();
    void leadingNumber();
    void paceMilliseconds_data();
    void paceMilliseconds();
};

void NumberTextTest::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    const double infinity = std::numeric_limits<double>::infinity();
    // Reading stops at the first character that cannot continue the number: "1.2.3" gives 1.2,
    // "2.5e3" gives 2.5, and "- 7" gives 0 because the blank comes before any digit.
    const struct {
        const char* name;
        const char16_t* text;
        double expected;
    } rows[] = {
        {"pace entry", u"0.2", 0.2},      {"pace entry ending in a point", u"10.", 10},
        {"count entry", u"100", 100},     {"fraction", u"2.9", 2.9},
        {"negative", u"-5", -5},          {"plus sign", u"+4", 4},
        {"leading blanks", u"   3", 3},   {"point first", u".5", 0.5},
        {"letters", u"abc", 0},           {"empty", u"", 0},
        {"sign alone", u"-", 0},          {"point alone", u".", 0},
        {"trailing text", u"12問", 12},   {"second point ends it", u"1.2.3", 1.2},
        {"no exponent", u"2.5e3", 2.5},   {"blank inside ends it", u"1 2", 1},
        {"sign after blank", u" -7", -7}, {"blank after sign ends it", u"- 7", 0},
        {"full-width digits", u"２０", 20}, {"full-width point and minus", u"－０．５", -0.5},
        {"full-width plus", u"＋３", 3},   {"ideographic blank", u"\u3000７", 7},
        {"a comma is no point", u"1,5", 1},
    };
    for (const auto& row : rows)
        QTest::newRow(row.name) << QString::fromUtf16(row.text) << row.expected;
    // 1e400 is above the largest double, about 1.8e308, so infinity is expected, not an error or
    // 0.
    QTest::newRow("one and four hundred zeros") << (u'1' + QString(400, u'0')) << infinity;
    QTest::newRow("far below the smallest double") << (QStringLiteral("0.") + QString(400, u'0') + u'1') << 0.0;
    QTest::newRow("a million digits") << QString(1000000, u'7') << infinity;
}

void NumberTextTest::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    // The `::` is needed: inside the class the plain name finds the slot, which takes no
    // arguments.
    QCOMPARE(::leadingNumber(text.toStdString()), expected);
}

void NumberTextTest::paceMilliseconds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    constexpr int highest = std::numeric_limits<std::int32_t>::max();
    constexpr int lowest = std::numeric_limits<std::int32_t>::min();
    // Seconds times 1000, ties going to the even neighbour: 0.0005 is 0.5 ms and gives 0, 0.0015
    // is 1.5 ms and gives 2.
    const struct {
        const char* name;
        const char16_t* text;
        int expected;
    } rows[] = {
        {"start-up text", u"1", 1000},
        {"fastest entry", u"0.2", 200},
        {"slowest entry", u"10.", 10000},
        {"every entry below it", u"2.5", 2500},
        {"zero", u"0", 0},
        {"negative", u"-1", -1000},
        {"letters", u"x", 0},
        {"half a millisecond rounds to even zero", u"0.0005", 0},
        {"one and a half rounds to even two", u"0.0015", 2},
        {"a fraction of a millisecond", u"0.0012", 1},
        {"largest that fits", u"2147483.647", highest},
        {"beyond the range", u"99999999", highest},
        {"far below the range", u"-99999999", lowest},
    };
    for (const auto& row : rows)
        QTest::newRow(row.name) << QString::fromUtf16(row.text) << row.expected;
    // Too large even for a double, so the limit must hold for an infinite value too.
    QTest::newRow("four hundred digits") << QString(400, u'9') << highest;
}

void NumberTextTest::paceMilliseconds()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(::paceMilliseconds(text.toStdString()), expected);
}

QTEST_APPLESS_MAIN(NumberTextTest)
#include "test_number_text.moc"
