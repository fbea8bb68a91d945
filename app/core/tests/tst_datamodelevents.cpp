#include "datamodelfixture.h"

#include <eventdblogmodel.h>
#include <orsana.h>
#include <sqlhelper.h>
#include <stdoutcapture.h>

#include <QSignalSpy>
#include <QtTest>

using Model::DataModel;

class tst_DataModelEvents : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Texts and attributes of known codes, input contacts and unknown codes.
    void eventTexts_data();
    void eventTexts();
    // Clearing prints its notice and empties the database; a database that
    // cannot be cleared is reported by its result.
    void clearEventLog();
    // The four remote-service commands, each relayed with its argument.
    void orsanaRelays_data();
    void orsanaRelays();
    // Interval and status are announced only when they change.
    void orsanaValues();
    // The offered upgrade versions and the shell's signals.
    void upgradeVersions();
};

void tst_DataModelEvents::eventTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("longText");
    QTest::addColumn<QString>("shortText");
    QTest::addColumn<QString>("withContacts");
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("parameters");
    QTest::addColumn<int>("alarmBit");

    QTest::newRow("102") << 102 << "Phase Overcurrent" << "Ph Overcurrent" << "Ph Overcurrent" << 2 << "A"
                         << true << 8;
    QTest::newRow("22") << 22 << "Communication Bus Error" << "Comm Bus Error" << "Comm Bus Error" << 1 << ""
                        << true << 15;
    QTest::newRow("1") << 1 << "System Power Up" << "Sys Power Up" << "Sys Power Up" << 0 << "" << false << -1;
    QTest::newRow("603, contact text") << 603 << "Pump room" << "Int Input Contact 4" << "Pump room" << 2 << ""
                                       << false << 47;
    QTest::newRow("600, default text") << 600 << "TVSS Status" << "Int Input Contact 1" << "TVSS Status" << 2
                                       << "" << false << 44;
    QTest::newRow("609, customer contact") << 609 << "Smoke" << "Ext Input Contact 2" << "Smoke" << 2 << ""
                                           << false << 53;
    QTest::newRow("9999, unknown") << 9999 << "Long Desc 9999" << "Short Desc 9999" << "Short Desc 9999" << 0
                                   << "Unit 9999" << false << -1;
}

void tst_DataModelEvents::eventTexts()
{
    QFETCH(int, code);
    QFETCH(QString, longText);
    QFETCH(QString, shortText);
    QFETCH(QString, withContacts);
    QFETCH(int, category);
    QFETCH(QString, unit);
    QFETCH(bool, parameters);
    QFETCH(int, alarmBit);

    DataModelFixture f;
    f.store.preset(159, QStringLiteral("Pump room")); // internal contact 4
    f.store.preset(155, QStringLiteral("Smoke"));     // customer contact 2
    f.start();
    const DataModel &model = *f.model;
    QCOMPARE(model.eventLongDescription(code), longText);
    QCOMPARE(model.eventShortDescription(code), shortText);
    QCOMPARE(model.eventShortDescriptionWithContacts(code), withContacts);
    QCOMPARE(model.eventCategory(code), category);
    QCOMPARE(model.eventUnit(code), unit);
    QCOMPARE(model.eventHasParameters(code), parameters);
    QCOMPARE(model.eventAlarmBit(code), alarmBit);
}

void tst_DataModelEvents::clearEventLog()
{
    DataModelFixture f;
    {
        SqlHelper db;
        QCOMPARE(db.createDatabase(), 0);
        EventLogRecord row;
        row.Time = 1700000000;
        row.EventId = 102;
        QCOMPARE(db.insertEventLogRecordBulk({row, row}), 0);
        QCOMPARE(db.countRecords(3), 2);
    }
    f.start();
    f.model->updateDbData();
    QCOMPARE(f.model->eventLog()->records().size(), 2);

    StdoutCapture out;
    QCOMPARE(f.model->clearEventLog(), 0);
    QCOMPARE(out.text(), QByteArray("Sending clear Event Log to PBMs\n"));
    QCOMPARE(SqlHelper().countRecords(3), 0);
    QCOMPARE(f.model->eventLog()->records().size(), 0);

    // Without a database the failure is the result.
    QVERIFY(QFile::remove(SqlHelper().databasePath()));
    StdoutCapture again;
    QVERIFY(f.model->clearEventLog() != 0);
    QVERIFY(again.text().startsWith("Sending clear Event Log to PBMs\n"));
}

void tst_DataModelEvents::orsanaRelays_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<bool>("sampling");
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<int>("argument");

    QTest::newRow("switch from sampling") << "orsanaSwitchOperatingMode" << true
                                          << QByteArray(SIGNAL(orsanaServiceModeResetStart(int))) << 0;
    QTest::newRow("switch from service") << "orsanaSwitchOperatingMode" << false
                                         << QByteArray(SIGNAL(orsanaServiceModeResetStart(int))) << 1;
    QTest::newRow("reset delayed call") << "orsanaResetDelayedCall" << false
                                        << QByteArray(SIGNAL(orsanaResetDelayedCallStart())) << -1;
    QTest::newRow("manual call") << "orsanaManualCallRequest" << false
                                 << QByteArray(SIGNAL(orsanaManualCallStart())) << -1;
    QTest::newRow("reset data") << "orsanaResetData" << false << QByteArray(SIGNAL(orsanaResetDataStart())) << -1;
}

void tst_DataModelEvents::orsanaRelays()
{
    QFETCH(QString, slot);
    QFETCH(bool, sampling);
    QFETCH(QByteArray, signal);
    QFETCH(int, argument);

    DataModelFixture f;
    f.start();
    f.model->orsana()->operationMode.setValue(sampling);
    QSignalSpy relayed(f.model.get(), signal.constData());
    QSignalSpy modes(f.model.get(), &DataModel::orsanaServiceModeResetStart);
    QVERIFY(QMetaObject::invokeMethod(f.model.get(), slot.toLatin1().constData()));
    QCOMPARE(relayed.count(), 1);
    if (argument >= 0)
        QCOMPARE(relayed.at(0).at(0).toInt(), argument);
    else
        QCOMPARE(modes.count(), 0);
}

void tst_DataModelEvents::orsanaValues()
{
    DataModelFixture f;
    f.start();
    QSignalSpy interval(f.model.get(), &DataModel::orsanaIntervalValueChanged);
    QSignalSpy status(f.model.get(), &DataModel::orsanaStatusChanged);
    f.model->setOrsanaCallInterval(30);
    f.model->setOrsanaCallInterval(30);
    QCOMPARE(interval.count(), 1);
    QCOMPARE(interval.at(0).at(0).toInt(), 30);
    QCOMPARE(f.model->orsanaCallInterval(), 30);
    f.model->setOrsanaStatus(0);
    QCOMPARE(status.count(), 0);
    f.model->setOrsanaStatus(2);
    f.model->setOrsanaStatus(2);
    QCOMPARE(status.count(), 1);
}

void tst_DataModelEvents::upgradeVersions()
{
    DataModelFixture f;
    f.start();
    QStringList order;
    connect(f.shell, &Pelmora::IShellPresenter::availableUpgradeVersionsChanged, this,
            [&] { order << QStringLiteral("versions"); });
    connect(f.shell, &Pelmora::IShellPresenter::usbInserted, this, [&] { order << QStringLiteral("usb"); });

    QByteArray version("V01.400.02");
    Model::setAvailableUpgradeVersion(version.constData());
    version.fill('x'); // the list keeps its own copy
    QCOMPARE(Model::availableUpgradeVersions(), QStringList{"V01.400.02"});
    QCOMPARE(order, QStringList({"versions", "usb"}));

    Model::setAvailableUpgradeVersion("");
    QCOMPARE(Model::availableUpgradeVersions().size(), 1);
    QVERIFY(Model::availableUpgradeVersions().first().isNull());

    order.clear();
    Model::setAvailableUpgradeVersion(nullptr);
    QVERIFY(Model::availableUpgradeVersions().isEmpty());
    QCOMPARE(order, QStringList{"versions"});
}

QTEST_GUILESS_MAIN(tst_DataModelEvents)
#include "tst_datamodelevents.moc"
