// The inverse-proportion tables and the decoding of their cells.

#include "engine/inverse_tables.h"

#include <QTest>

#include <numeric>

namespace {

// Exact comparison: a denominator of 2.9999999999999982 must not pass for 3.
QString exactText(double value)
{
    // Seventeen significant digits tell any two different doubles apart, whereas QCOMPARE on the
    // doubles themselves is fuzzy and would let rounding noise through.
    return QString::number(value, 'g', 17);
}

} // namespace

class InverseTablesTest : public QObject {
    Q_OBJECT

private slots:
    void constants();
    void cellIsTheReducedQuotient_data();
    void cellIsTheReducedQuotient();
    void decode_data();
    void decode();
};

// Column 0 of both tables holds the row's constant; the columns after it hold the x values in one
// and the encoded y values in the other.
void InverseTablesTest::constants()
{
    const double expected[InverseTableSize] = {2, 4, 6, 8, 9, 10, 12};
    for (int row = 0; row < InverseTableSize; ++row) {
        QCOMPARE(exactText(XTable[row][0]), exactText(expected[row]));
        QCOMPARE(exactText(YTable[row][0]), exactText(XTable[row][0]));
        // Starting at 1 and rising strictly rules out a zero or repeated x within a row.
        QCOMPARE(exactText(XTable[row][1]), QStringLiteral("1"));
        for (int column = 2; column < InverseTableSize; ++column)
            QVERIFY2(XTable[row][column] > XTable[row][column - 1],
                     qPrintable(QStringLiteral("row %1, column %2").arg(row).arg(column)));
    }
}

void InverseTablesTest::cellIsTheReducedQuotient_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    for (int row = 0; row < InverseTableSize; ++row) {
        // Column 0 is skipped because it holds the constant, not a quotient.
        for (int column = 1; column < InverseTableSize; ++column)
            QTest::addRow("row %d column %d", row, column) << row << column;
    }
}

// Works out a / x in lowest terms from XTable alone and expects the YTable cell at the same place
// to decode to it. For example, a = 12 and x = 8 share 4, so the cell must decode to 3 over 2.
void InverseTablesTest::cellIsTheReducedQuotient()
{
    QFETCH(int, row);
    QFETCH(int, column);
    const double a = XTable[row][0];
    const double x = XTable[row][column];
    // Both values must be whole, or the casts below would truncate them and the gcd would describe
    // other numbers.
    QCOMPARE(exactText(a), exactText(double(static_cast<long long>(a))));
    QCOMPARE(exactText(x), exactText(double(static_cast<long long>(x))));

    const long long common = std::gcd(static_cast<long long>(a), static_cast<long long>(x));
    const double p = static_cast<long long>(a) / common;
    const double q = static_cast<long long>(x) / common;

    const TableValue y = decodeTableValue(YTable[row][column]);
    QCOMPARE(exactText(y.numerator), exactText(p));
    QCOMPARE(exactText(y.denominator), exactText(q));
}

void InverseTablesTest::decode_data()
{
    QTest::addColumn<double>("cell");
    QTest::addColumn<double>("numerator");
    QTest::addColumn<double>("denominator");

    // The whole part is the numerator and the digit after the point the denominator, so 1.2 means
    // 1/2.
    QTest::newRow("1.2") << 1.2 << 1.0 << 2.0;
    QTest::newRow("3.2, numerator above denominator") << 3.2 << 3.0 << 2.0;
    QTest::newRow("3.4") << 3.4 << 3.0 << 4.0;
    QTest::newRow("4.5") << 4.5 << 4.0 << 5.0;
    // 10 × 0.3 comes out just under and just over 3 for these two.
    QTest::newRow("2.3") << 2.3 << 2.0 << 3.0;
    QTest::newRow("1.3") << 1.3 << 1.0 << 3.0;
    // With no digit after the point the denominator is 1, not 0.
    QTest::newRow("whole 1") << 1.0 << 1.0 << 1.0;
    QTest::newRow("whole 12") << 12.0 << 12.0 << 1.0;
}

void InverseTablesTest::decode()
{
    QFETCH(double, cell);
    QFETCH(double, numerator);
    QFETCH(double, denominator);

    const TableValue y = decodeTableValue(cell);
    QCOMPARE(exactText(y.numerator), exactText(numerator));
    QCOMPARE(exactText(y.denominator), exactText(denominator));
}

QTEST_GUILESS_MAIN(InverseTablesTest)
#include "test_inverse_tables.moc"
