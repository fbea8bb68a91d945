#include "csvfield.h"

#include <QtTest>

using Pelmora::csvField;

class tst_CsvField : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A field is quoted exactly when a reader would otherwise split it or
    // misread a quote; quotes inside are doubled.
    void field_data();
    void field();
};

void tst_CsvField::field_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::newRow("plain") << "PBM 1 Side A" << "PBM 1 Side A";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("blanks kept") << " x " << " x ";
    QTest::newRow("comma") << "Breaker open: PBM 1, side A" << "\"Breaker open: PBM 1, side A\"";
    QTest::newRow("quote") << "say \"hi\"" << "\"say \"\"hi\"\"\"";
    QTest::newRow("only a quote") << "\"" << "\"\"\"\"";
    QTest::newRow("line feed") << "one\ntwo" << "\"one\ntwo\"";
    QTest::newRow("carriage return") << "one\rtwo" << "\"one\rtwo\"";
    QTest::newRow("semicolon and tab") << "a;b\tc" << "a;b\tc";
    QTest::newRow("non-Latin text") << QString::fromUtf8("Überlast, Phase\xc2\xa0" "A")
                                    << QString::fromUtf8("\"Überlast, Phase\xc2\xa0" "A\"");
}

void tst_CsvField::field()
{
    QFETCH(QString, text);
    QFETCH(QString, field);
    QCOMPARE(csvField(text), field);
}

QTEST_GUILESS_MAIN(tst_CsvField)
#include "tst_csvfield.moc"
