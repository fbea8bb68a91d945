#include "datamodelfixture.h"
#include "eventdbfixture.h"

#include <eventdblogmodel.h>
#include <orsana.h>
#include <sqlhelper.h>
#include <stdoutcapture.h>

#include <QSignalSpy>
#include <QtTest>

#include <functional>

using Model::DataModel;

namespace {

// Runs work from the event loop, as the program's timers and clicks do,
// and waits for it.
void fromEventLoop(const std::function<void()> &work)
{
    bool done = false;
    QTimer::singleShot(0, [&] {
        work();
        done = true;
    });
    while (!done)
        QTest::qWait(5);
}

// How long the GUI thread was held at once, and how much more memory the
// process took at its peak, from a start to the poll after a login.
struct StartMeasure
{
    qint64 blockMs = -1;
    qint64 grownKb = -1;
};

// Starts the data model on the working folder's database as the program
// does, waits for its first poll (6 s after the start), logs the service
// user in and waits for the next; the list holds `listed` records after
// each poll.
void startAndLogin(DataModelFixture &f, int listed, StartMeasure &measure)
{
    QVERIFY(EventDbFixture::resetPeakMemory());
    const qint64 resident = EventDbFixture::statusKb("VmRSS");
    EventDbFixture::BlockProbe probe;
    f.start();
    auto *poll = f.model->findChild<QTimer *>(QStringLiteral("dbUpdateTimer"));
    QVERIFY(poll && poll->isActive());
    QSignalSpy polls(poll, &QTimer::timeout);
    QTRY_COMPARE_WITH_TIMEOUT(polls.count(), 1, 20000);
    QCOMPARE(f.model->eventLog()->records().size(), listed);

    f.shell->role = Pelmora::IShellPresenter::ServiceRole;
    Q_EMIT f.shell->userRoleChanged();
    QCOMPARE(f.model->eventLog()->levelFilter(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(polls.count(), 2, 20000);
    QCOMPARE(f.model->eventLog()->records().size(), listed);
    measure.blockMs = probe.longestMs();
    measure.grownKb = EventDbFixture::statusKb("VmHWM") - resident;
}

} // namespace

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
    // A database of a million rows of the unit's schema is read at the
    // start and after a login without holding the GUI thread or taking
    // the memory of its rows.
    void largeDatabaseRead();
    // A database made to run on or to fill memory (a view, a trigger, a
    // huge value) is refused or bounded: the program answers, a clear is
    // refused or done, and the refusal is said once.
    void hostileDatabaseAnswers_data();
    void hostileDatabaseAnswers();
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

void tst_DataModelEvents::largeDatabaseRead()
{
    StartMeasure without;
    {
        DataModelFixture f;
        startAndLogin(f, 0, without);
        if (QTest::currentTestFailed())
            return;
    }
    StartMeasure with;
    {
        DataModelFixture f;
        // Everyone's events and service events take turns.
        QCOMPARE(SqlHelper().createDatabase(), 0);
        QCOMPARE(EventDbFixture::addEvents(SqlHelper().databasePath(), 1000000, "i % 2"), 0);
        startAndLogin(f, Model::EventDbLogModel::MaxRecords, with);
        if (QTest::currentTestFailed())
            return;
        // The newest first, each level's own.
        QCOMPARE(f.model->eventLog()->records().constFirst()->time, 1600000000 + 1000000);
        QCOMPARE(f.model->eventLog()->records().constLast()->time, 1600000000 + 1000000 - 999);
    }
    qInfo("GUI thread held %lld ms at most (%lld ms without the database); %lld kB more at the peak "
          "(%lld kB without)",
          with.blockMs, without.blockMs, with.grownKb, without.grownKb);
    QVERIFY2(with.blockMs < 1000, qPrintable(QStringLiteral("held %1 ms").arg(with.blockMs)));
    QVERIFY2(with.grownKb - without.grownKb < 150 * 1024,
             qPrintable(QStringLiteral("%1 kB more").arg(with.grownKb - without.grownKb)));
}

void tst_DataModelEvents::hostileDatabaseAnswers_data()
{
    QTest::addColumn<QByteArray>("sql");
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<QByteArray>("said"); // by the access layer, once

    // Recursions that end, only long after anyone would wait.
    const QByteArray longQuery = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000000) ";
    QTest::newRow("EventLog a view over a long query")
        << "DROP TABLE EventLog; CREATE VIEW EventLog AS " + longQuery
               + "SELECT i AS Idx, 0 AS Time, 0 AS Millisecs, 0 AS UserLevel, 0 AS SourceMac, 0 AS Component, "
                 "0 AS SubComponent, 0 AS EventId, 0 AS ActiveClear, 0 AS Parametric1, 0 AS Parametric2 FROM n"
        << false << QByteArray("Could not open Event Log Database: events.sqlite (EventLog is a view, not a table)");
    QTest::newRow("a long trigger before a delete")
        << "CREATE TRIGGER hold BEFORE DELETE ON EventLog BEGIN SELECT count(*) FROM (" + longQuery
               + "SELECT i FROM n); END"
        << false
        << QByteArray("Could not open Event Log Database: events.sqlite (It holds a trigger that is not the unit's)");
    QTest::newRow("one row holding 200 MB")
        << QByteArray("UPDATE EventLog SET Parametric1 = zeroblob(200000000)") << true
        << QByteArray("SQL Failure: SharedFiles\\SqlHelper sqlSingleQueryWithCallBack");
}

void tst_DataModelEvents::hostileDatabaseAnswers()
{
    QFETCH(QByteArray, sql);
    QFETCH(bool, cleared);
    QFETCH(QByteArray, said);

    DataModelFixture f;
    const QString path = SqlHelper().databasePath();
    QCOMPARE(SqlHelper().createDatabase(), 0);
    EventLogRecord row;
    row.Time = 1700000000;
    row.EventId = 102;
    QCOMPARE(SqlHelper().insertEventLogRecord(row), 0);
    QCOMPARE(EventDbFixture::execute(path, sql), 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.size() < 1000000 ? file.readAll() : QByteArray();
    f.start();
    Model::EventDbLogModel *log = f.model->eventLog();

    QVERIFY(EventDbFixture::resetPeakMemory());
    const qint64 resident = EventDbFixture::statusKb("VmRSS");
    StdoutCapture out;
    qint64 pollBlockMs = 0;
    {
        EventDbFixture::BlockProbe probe;
        for (int poll = 0; poll < 3; ++poll)
            fromEventLoop([&] { f.model->updateDbData(); });
        pollBlockMs = probe.longestMs();
    }
    const int listed = log->records().size();
    int result = -1;
    qint64 clearBlockMs = 0;
    {
        EventDbFixture::BlockProbe probe;
        fromEventLoop([&] { result = f.model->clearEventLog(); });
        clearBlockMs = probe.longestMs();
    }
    const QByteArray printed = out.text();
    const qint64 grownKb = EventDbFixture::statusKb("VmHWM") - resident;

    QVERIFY2(pollBlockMs < 1000, qPrintable(QStringLiteral("polls held %1 ms").arg(pollBlockMs)));
    // A clear that is done takes what freeing the file's pages takes; one
    // refused is refused at once.
    if (!cleared)
        QVERIFY2(clearBlockMs < 1000, qPrintable(QStringLiteral("the clear held %1 ms").arg(clearBlockMs)));
    QVERIFY2(grownKb < 150 * 1024, qPrintable(QStringLiteral("%1 kB more").arg(grownKb)));
    QVERIFY2(printed.count(said) == 1, printed.constData());
    QCOMPARE(result == 0, cleared);
    if (cleared) {
        QCOMPARE(log->records().size(), 0);
        QCOMPARE(SqlHelper().countRecords(3), 0);
    } else {
        // Nothing changed: the list, nor the file.
        QCOMPARE(log->records().size(), listed);
        QVERIFY(file.seek(0));
        QCOMPARE(file.readAll(), before);
    }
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
