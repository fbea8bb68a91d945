#include "fcs16.h"

#include <QtTest>

#include <array>

class tst_Fcs16 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The check value of RFC 1662 on "123456789": running value, stored
    // bytes and good residue.
    void rfcCheckValue();
    // The lookup table equals the bitwise definition and the RFC's printout.
    void tableMatchesRfc();
    // Continuing an FCS over a second range equals one pass over both.
    void updateContinues();
    // Empty and too short ranges.
    void emptyRanges();
    // Any single flipped bit of a checksummed record is detected.
    void detectsSingleBitErrors();
};

void tst_Fcs16::rfcCheckValue()
{
    const QByteArray digits("123456789");
    QCOMPARE(Fcs16(digits.constData(), 9), quint16(0x6F91));
    QVERIFY(Fcs16Matches(digits.constData(), 9, 0x6F91));
    QVERIFY(!Fcs16Matches(digits.constData(), 9, 0x906E));

    QByteArray record = digits + QByteArray(2, '\xAA');
    Fcs16Append(record.data(), std::size_t(record.size()));
    QCOMPARE(record.left(9), digits);
    QCOMPARE(quint8(record.at(9)), quint8(0x6E));
    QCOMPARE(quint8(record.at(10)), quint8(0x90));
    QCOMPARE(Fcs16(record.constData(), 11), Fcs16GoodResidue);
    QCOMPARE(Fcs16GoodResidue, quint16(0xF0B8));
    QVERIFY(Fcs16Check(record.constData(), 11));
}

void tst_Fcs16::tableMatchesRfc()
{
    // From a zero start value one byte b yields table[b].
    auto entry = [](unsigned b) {
        const quint8 byte = quint8(b);
        return Fcs16Update(0, &byte, 1);
    };
    for (unsigned b = 0; b < 256; ++b) {
        unsigned v = b;
        for (int i = 0; i < 8; ++i)
            v = (v & 1) ? (v >> 1) ^ 0x8408 : v >> 1;
        QCOMPARE(entry(b), quint16(v));
    }
    const std::array<std::pair<unsigned, quint16>, 8> printed = {{
            {0x00, 0x0000}, {0x01, 0x1189}, {0x07, 0x74BF}, {0x08, 0x8C48},
            {0x80, 0x8408}, {0xF8, 0x7BC7}, {0xFE, 0x1EF1}, {0xFF, 0x0F78},
    }};
    for (const auto &[index, value] : printed)
        QCOMPARE(entry(index), value);
}

void tst_Fcs16::updateContinues()
{
    const QByteArray a("power distribution");
    const QByteArray b(" unit record");
    const QByteArray both = a + b;
    QCOMPARE(Fcs16Update(Fcs16(a.constData(), std::size_t(a.size())), b.constData(),
                         std::size_t(b.size())),
             Fcs16(both.constData(), std::size_t(both.size())));
    QCOMPARE(Fcs16Update(0x1234, nullptr, 0), quint16(0x1234));
}

void tst_Fcs16::emptyRanges()
{
    QCOMPARE(Fcs16(nullptr, 0), Fcs16Initial);
    QVERIFY(!Fcs16Check(nullptr, 0));

    quint8 one[1] = {0x5A};
    Fcs16Append(one, 1);
    QCOMPARE(one[0], quint8(0x5A));

    // Two bytes: the FCS of nothing, complemented.
    quint8 two[2] = {};
    Fcs16Append(two, 2);
    QCOMPARE(two[0], quint8(0x00));
    QCOMPARE(two[1], quint8(0x00));
    QVERIFY(Fcs16Check(two, 2));
}

void tst_Fcs16::detectsSingleBitErrors()
{
    std::array<quint8, 52> record{};
    for (std::size_t i = 0; i < record.size() - 2; ++i)
        record[i] = quint8(i * 37 + 11);
    Fcs16Append(record.data(), record.size());
    QVERIFY(Fcs16Check(record.data(), record.size()));

    for (std::size_t i = 0; i < record.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            auto corrupted = record;
            corrupted[i] ^= quint8(1u << bit);
            QVERIFY2(!Fcs16Check(corrupted.data(), corrupted.size()),
                     qPrintable(QStringLiteral("byte %1 bit %2").arg(i).arg(bit)));
        }
    }
}

QTEST_GUILESS_MAIN(tst_Fcs16)
#include "tst_fcs16.moc"
