/*
 * Exercises the status messages of a data model through Qt Test: their texts, their reference
 * counts, and the header status and shell code that follow from the messages held. Each test
 * function, and each data row of the header test, builds and starts its own fixture, so counts and
 * recorded codes do not carry over. Messages are addressed by their position in the yellow and red
 * lists, which makes that order part of what is tested. Evaluation is either called directly or
 * awaited through the model's timer.
 */
#include "datamodelfixture.h"
#include "statusmessage.h"

#include <systemmodelobject.h>

#include <QSignalSpy>
#include <QtTest>

#include <cstring>

using Model::DataModel;
using Model::StatusMessage;

class tst_StatusMessages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // 18 yellow and 55 red messages with their texts.
    void texts();
    // Every reference counts; only the last removal announces itself, and
    // removing a reference that is not held does nothing.
    void references();
    // The header: the highest colour held decides, a running event test
    // counts as a warning.
    void header_data();
    void header();
    // A burst of reference changes is evaluated once, a second after it began.
    void oneEvaluationPerBurst();
    // The contact messages show the contact settings as stored, read again
    // by retranslateStatusMessages.
    void contactTexts();
};

void tst_StatusMessages::texts()
{
    DataModelFixture f;
    f.start();
    const QList<StatusMessage *> &yellow = f.model->yellowStatusMessages();
    const QList<StatusMessage *> &red = f.model->redStatusMessages();
    // A failed QCOMPARE leaves the function, so checking the sizes first keeps the fixed indexes
    // below, up to red 54, in range.
    QCOMPARE(yellow.size(), 18);
    QCOMPARE(red.size(), 55);
    QCOMPARE(yellow[0]->message(), QStringLiteral("Overvoltage"));
    QCOMPARE(yellow[14]->message(), QStringLiteral("System Power Anomaly"));
    QCOMPARE(yellow[17]->message(), QStringLiteral("System Communication Error"));
    QCOMPARE(red[16]->message(), QStringLiteral("Breaker Accessory Error"));
    QCOMPARE(red[40]->message(), QStringLiteral("System Configuration Error"));
    QCOMPARE(red[41]->message(), QStringLiteral("System Firmware Incompatibility"));
    QCOMPARE(red[43]->message(), QStringLiteral("System Communication Error"));
    QCOMPARE(red[54]->message(), QStringLiteral("EPO Active"));
    for (const StatusMessage *message : red + yellow)
        QCOMPARE(message->refCount(), 0);
}

void tst_StatusMessages::references()
{
    DataModelFixture f;
    f.start();
    StatusMessage *message = f.model->redStatusMessages().at(8);
    QObject board;
    QObject other;
    QSignalSpy changed(message, &StatusMessage::refChanged);

    // The same object added twice counts twice, and each addition emits refChanged.
    message->setReference(&board, true);
    message->setReference(&board, true);
    QCOMPARE(message->refCount(), 2);
    QCOMPARE(changed.count(), 2);

    message->setReference(&other, false);
    QCOMPARE(message->refCount(), 2);
    QCOMPARE(changed.count(), 2);

    // Going from 2 to 1 is silent. Going from 1 to 0 emits, which takes the spy from 2 to 3, and
    // the surplus removal after that leaves it at 3.
    message->setReference(&board, false);
    QCOMPARE(message->refCount(), 1);
    QCOMPARE(changed.count(), 2);
    message->setReference(&board, false);
    QCOMPARE(message->refCount(), 0);
    QCOMPARE(changed.count(), 3);
    message->setReference(&board, false);
    QCOMPARE(changed.count(), 3);
}

void tst_StatusMessages::header_data()
{
    QTest::addColumn<QList<int>>("yellow");
    QTest::addColumn<QList<int>>("red");
    QTest::addColumn<int>("testMode");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("code");

    // The status is expected in the system info record, the code at the shell. They differ for
    // red: 32 in the record, 41 at the shell.
    QTest::newRow("nothing held") << QList<int>{} << QList<int>{} << 0 << 1 << 0;
    QTest::newRow("test mode active") << QList<int>{} << QList<int>{} << 1 << 16 << 16;
    QTest::newRow("yellow 0") << QList<int>{0} << QList<int>{} << 0 << 16 << 16;
    QTest::newRow("yellow 17") << QList<int>{17} << QList<int>{} << 0 << 16 << 16;
    QTest::newRow("red 54") << QList<int>{} << QList<int>{54} << 0 << 32 << 41;
    QTest::newRow("red and yellow") << QList<int>{3, 9} << QList<int>{0} << 0 << 32 << 41;
    QTest::newRow("red in test mode") << QList<int>{} << QList<int>{12} << 1 << 32 << 41;
}

void tst_StatusMessages::header()
{
    QFETCH(QList<int>, yellow);
    QFETCH(QList<int>, red);
    QFETCH(int, testMode);
    QFETCH(int, status);
    QFETCH(int, code);

    DataModelFixture f;
    f.start();
    // The whole record is read, changed and written back so that the other fields keep their
    // values. The copy also supplies the counter value to compare with afterwards.
    SystemInfoRecord info = systemInfo();
    info.testModeActive = quint16(testMode);
    std::strcpy(info.model, "Unit 7");
    GblDataWriteSystemInfoRecord(&info);
    for (int i : yellow)
        f.model->yellowStatusMessages().at(i)->setReference(f.model->system(), true);
    for (int i : red)
        f.model->redStatusMessages().at(i)->setReference(f.model->system(), true);

    // Calling the slot directly avoids the one-second wait. The shell must then have recorded
    // exactly one code, so an additional evaluation would fail the row as well.
    f.model->onStatusHeaderTimeout();
    const SystemInfoRecord after = systemInfo();
    QCOMPARE(int(after.systemStatus), status);
    // The sum is computed as int; the cast wraps it like the 16-bit counter, so 65535 is followed
    // by 0.
    QCOMPARE(after.counter, quint16(info.counter + 1));
    QCOMPARE(QByteArray(after.model), QByteArray("Unit 7"));
    QCOMPARE(f.shell->statusCodes, QList<int>{code});
}

void tst_StatusMessages::oneEvaluationPerBurst()
{
    DataModelFixture f;
    f.start();
    // The first evaluation follows init by a second.
    QTRY_COMPARE(f.shell->statusCodes, QList<int>{0});
    // The timer is found by its object name, so renaming it in the model breaks this test.
    auto *timer = f.model->findChild<QTimer *>(QStringLiteral("statusHeaderTimer"));
    QVERIFY(timer);
    QVERIFY(!timer->isActive());

    QObject breaker;
    // Red 33 is added twice and removed once, so one reference remains and red outranks the held
    // yellow 12.
    f.model->yellowStatusMessages().at(12)->setReference(&breaker, true);
    f.model->redStatusMessages().at(33)->setReference(&breaker, true);
    f.model->redStatusMessages().at(33)->setReference(&breaker, true);
    f.model->redStatusMessages().at(33)->setReference(&breaker, false);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    // Still only the code from the first evaluation: setting references starts the timer but does
    // not evaluate at once.
    QCOMPARE(f.shell->statusCodes.size(), 1);

    // QTRY_COMPARE runs the event loop while it waits, which lets the timer fire. The idle timer
    // afterwards shows that no further evaluation is pending.
    QTRY_COMPARE(f.shell->statusCodes.size(), 2);
    QCOMPARE(f.shell->statusCodes.last(), int(Pelmora::IShellPresenter::Red));
    QVERIFY(!timer->isActive());
}

void tst_StatusMessages::contactTexts()
{
    DataModelFixture f;
    f.start();
    const QList<StatusMessage *> &red = f.model->redStatusMessages();
    QCOMPARE(red[44]->message(), QStringLiteral("TVSS Status"));
    QCOMPARE(red[46]->message(), QStringLiteral("Ground Fault"));
    QCOMPARE(red[51]->message(), QStringLiteral("Disabled"));
    QCOMPARE(red[52]->message(), QStringLiteral("Disabled"));

    // Keys 156 to 163 feed red 44 to 51, so key 156 shows at red 44 and key 163 at red 51. Keys
    // 154 and 155 come before them in the store but feed the later messages, red 52 and 53.
    for (int i = 0; i < 8; ++i)
        f.store.preset(156 + i, QStringLiteral("Internal %1").arg(i + 1));
    f.store.preset(154, QStringLiteral("Door"));
    f.store.preset(155, QStringLiteral("Smoke"));
    QSignalSpy door(red[52], &StatusMessage::messageChanged);
    QSignalSpy epo(red[54], &StatusMessage::messageChanged);
    // Unchanged until the texts are read again.
    QCOMPARE(red[52]->message(), QStringLiteral("Disabled"));

    f.model->retranslateStatusMessages();
    for (int i = 0; i < 8; ++i)
        QCOMPARE(red[44 + i]->message(), QStringLiteral("Internal %1").arg(i + 1));
    QCOMPARE(red[52]->message(), QStringLiteral("Door"));
    QCOMPARE(red[53]->message(), QStringLiteral("Smoke"));
    QCOMPARE(red[54]->message(), QStringLiteral("EPO Active"));
    QCOMPARE(door.count(), 1);
    // The text of red 54 stays the same when the messages are read again, so messageChanged must
    // not be emitted for it.
    QCOMPARE(epo.count(), 0);
}

QTEST_GUILESS_MAIN(tst_StatusMessages)
#include "tst_statusmessages.moc"
