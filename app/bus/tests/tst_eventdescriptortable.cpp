/*
 * Checks the event descriptor table against a tab-separated list read from the source directory,
 * in both directions. One data-driven test takes each row of the list and compares every field
 * with the table's entry, while another takes each key of the table and looks it up in the list,
 * so neither can gain or lose a code alone. Both parse the file through the same helper. The
 * look-up test has its own hand-written cases and does not read the file.
 */
#include "eventdescriptortable.h"

#include <QFile>
#include <QTest>

using Model::EventDescriptor;
using Model::eventDescriptorTable;

class tst_EventDescriptorTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every documented code is present with its texts, category, parameter
    // flag, unit and alarm index, and no other code is.
    void matchesDocumentedTable_data();
    void matchesDocumentedTable();
    void onlyDocumentedCodes();
    // Look-ups that readers rely on: absent codes fall back, shared texts
    // keep separate alarm indexes, odd spellings stay as they are.
    void lookups_data();
    void lookups();

private:
    static QList<QStringList> documentedRows();
};

QList<QStringList> tst_EventDescriptorTable::documentedRows()
{
    QFile file(QStringLiteral(SRCDIR "/eventdescriptors.tsv"));
    // An unreadable file gives no rows, which the count of 111 in the data function turns into a
    // failure.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QList<QStringList> rows;
    while (!file.atEnd()) {
        // readLine() keeps the newline, so one character is cut from every line. The last line
        // needs its newline too: without it an alarm index of 37 would be read as 3.
        const QString line = QString::fromUtf8(file.readLine()).chopped(1);
        if (!line.startsWith(QLatin1Char('#')))
            rows.append(line.split(QLatin1Char('\t')));
    }
    return rows;
}

void tst_EventDescriptorTable::matchesDocumentedTable_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shortName");
    QTest::addColumn<QString>("longName");
    QTest::addColumn<int>("category");
    QTest::addColumn<bool>("hasParameters");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("alarmBit");

    const QList<QStringList> rows = documentedRows();
    QCOMPARE(rows.size(), 111);
    for (const QStringList &r : rows) {
        // Guards the indexing up to r[6] below. An empty unit still counts, since split() keeps
        // empty fields.
        QCOMPARE(r.size(), 7);
        QTest::addRow("code %s", qPrintable(r[0]))
            << r[0].toInt() << r[1] << r[2] << r[3].toInt() << (r[4] == QLatin1String("yes"))
            << r[5] << r[6].toInt();
    }
}

void tst_EventDescriptorTable::matchesDocumentedTable()
{
    QFETCH(int, code);
    QFETCH(QString, shortName);
    QFETCH(QString, longName);
    QFETCH(int, category);
    QFETCH(bool, hasParameters);
    QFETCH(QString, unit);
    QFETCH(int, alarmBit);

    // Presence is checked first, so a missing code fails here and not as a puzzling text mismatch.
    QVERIFY(eventDescriptorTable.contains(code));
    const EventDescriptor d = eventDescriptorTable.value(code);
    QCOMPARE(d.shortName, shortName);
    QCOMPARE(d.longName, longName);
    QCOMPARE(d.category, category);
    QCOMPARE(d.hasParameters, hasParameters);
    QCOMPARE(d.unit, unit);
    QCOMPARE(d.alarmBit, alarmBit);
}

void tst_EventDescriptorTable::onlyDocumentedCodes()
{
    QSet<int> documented;
    for (const QStringList &r : documentedRows())
        documented.insert(r[0].toInt());
    // Equal counts and the loop together prove both sets equal. A code listed twice would leave at
    // most 110 in the set, and the loop would then meet a key outside it.
    QCOMPARE(eventDescriptorTable.size(), 111);
    for (auto it = eventDescriptorTable.cbegin(); it != eventDescriptorTable.cend(); ++it)
        QVERIFY2(documented.contains(it.key()), qPrintable(QString::number(it.key())));
}

void tst_EventDescriptorTable::lookups_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("shortName");
    QTest::addColumn<QString>("longName");
    QTest::addColumn<int>("alarmBit");

    // For an absent code the empty texts are not compared; the -1 is, against the fallback's alarm
    // index.
    QTest::newRow("unused system code 4") << 4 << false << "" << "" << -1;
    QTest::newRow("between ranges") << 150 << false << "" << "" << -1;
    // Codes 12 and 20 share both texts but expect 37 and 42, so a text cannot identify an alarm
    // index.
    QTest::newRow("comm fail 12") << 12 << true << "Comm Fail" << "Communication Failure" << 37;
    QTest::newRow("comm fail 20") << 20 << true << "Comm Fail" << "Communication Failure" << 42;
    QTest::newRow("rollover 336 spelling") << 336 << true << "Energy Rollver" << "Energy Measure Rollver" << -1;
    QTest::newRow("rollover 208 spelling") << 208 << true << "Energy Rollover" << "Energy Measure Rollover" << -1;
    // Both ends of the contact range lie 556 above their alarm index: 600 gives 44 and 609 gives
    // 53.
    QTest::newRow("first internal contact") << 600 << true << "Int Input Contact 1" << "Internal Input Contact 1" << 44;
    QTest::newRow("last external contact") << 609 << true << "Ext Input Contact 2" << "External Input Contact 2" << 53;
    QTest::newRow("past the contacts") << 610 << false << "" << "" << -1;
}

void tst_EventDescriptorTable::lookups()
{
    QFETCH(int, code);
    QFETCH(bool, present);
    QFETCH(QString, shortName);
    QFETCH(QString, longName);
    QFETCH(int, alarmBit);

    QCOMPARE(eventDescriptorTable.contains(code), present);
    // The code is part of both texts, so a result for 150 can be told from any other fallback.
    const EventDescriptor fallback(QStringLiteral("Long Desc %1").arg(code),
                                   QStringLiteral("Short Desc %1").arg(code),
                                   EventDescriptor::Status, false, QString());
    const EventDescriptor d = eventDescriptorTable.value(code, fallback);
    QCOMPARE(d.shortName, present ? shortName : fallback.shortName);
    QCOMPARE(d.longName, present ? longName : fallback.longName);
    QCOMPARE(d.alarmBit, alarmBit);
}

QTEST_GUILESS_MAIN(tst_EventDescriptorTable)
#include "tst_eventdescriptortable.moc"
