// The program's event log presenter on a data model wired as the program
// wires it: the export files byte by byte, clearing, and the filter
// rebuilds that settings and role changes start.

#include "datamodelfixture.h"
#include "eventdbfixture.h"

#include <exportpath.h>
#include <fakepresenters.h>
#include <sqlhelper.h>
#include <eventdblogmodel.h>
#include <upseventlogpresenter.h>

#include <QTimer>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

Q_DECLARE_METATYPE(EventLogRecord)

namespace {

EventLogRecord record(int time, int event, int sourceMac, int component, int sub, int p1 = 0, int p2 = 0,
                      int active = 1)
{
    EventLogRecord r;
    r.Time = time;
    r.Millisecs = 250;
    r.UserLevel = 0;
    r.SourceMac = quint16(sourceMac);
    r.Component = quint16(component);
    r.SubComponent = quint16(sub);
    r.EventId = quint16(event);
    r.ActiveClear = active;
    r.Parametric1 = quint16(p1);
    r.Parametric2 = quint16(p2);
    return r;
}

const QByteArray Header = "Date/Time,Type,ID,Status,Component,SubComp,Description,\n";

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class tst_UpsEventLogPresenter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void serviceExport_data();
    void serviceExport();
    // A board name that a spreadsheet would run as a formula is written as
    // text; an ordinary one as it is.
    void namesAsText_data();
    void namesAsText();
    void exportPaths_data();
    void exportPaths();
    void failedExportKeepsTheOldFile();
    // A unit that has no event log yet exports an empty one (its versions
    // and the header), and the export makes no database; a link where the
    // database would be, leading nowhere, is a log that cannot be read.
    void exportWithoutDatabase_data();
    void exportWithoutDatabase();
    // A file that is not the unit's database (EventLog a view over a query
    // of its own) exports nothing of it: the export fails, as for a
    // database that cannot be read.
    void exportRefusesWhatIsNotTheUnits();
    void clearIsTheServiceRoles();
    // A clear that did not happen (another writer keeps its lock, a link
    // at the database's name) is said on the screen and leaves the list and
    // the database as they are; a writer that lets go within a moment
    // leaves the clear done.
    void clearThatFailsIsSaid_data();
    void clearThatFailsIsSaid();
    void settingsBurstRebuildsOnceAfterTheLast();
    // A filter set under one role is not the next one's: each login and
    // logout shows every event again, at once.
    void roleChangeShowsEveryEvent();
    void filterNames();

private:
    QString out(const QString &name) const { return f->files.path(name); }
    void setRole(Pelmora::IShellPresenter::UserRole role)
    {
        f->shell->role = role;
        Q_EMIT f->shell->userRoleChanged();
    }

    std::unique_ptr<DataModelFixture> f;
    std::unique_ptr<App::UpsEventLogPresenter> log;
    QStandardItemModel versions;
    FakeAboutPresenter *about = nullptr;
};

void tst_UpsEventLogPresenter::initTestCase()
{
    qputenv("TZ", "UTC");
    versions.setHorizontalHeaderLabels({QStringLiteral("Component"), QStringLiteral("Version")});
    versions.appendRow({new QStandardItem(QStringLiteral("Display")), new QStandardItem(QStringLiteral("1.2"))});
}

void tst_UpsEventLogPresenter::init()
{
    f = std::make_unique<DataModelFixture>();
    about = new FakeAboutPresenter;
    about->versions = &versions;
    f->pm.registerAboutPresenter(about);
    // The data model's event database, in the fixture's scratch folder.
    QCOMPARE(SqlHelper().createDatabase(), 0);
    f->start();
    log = std::make_unique<App::UpsEventLogPresenter>(f->model.get());
    log->init();
}

void tst_UpsEventLogPresenter::cleanup()
{
    log.reset();
    f.reset();
}

void tst_UpsEventLogPresenter::serviceExport_data()
{
    QTest::addColumn<QVector<EventLogRecord>>("records");
    QTest::addColumn<QByteArray>("lines");
    // 1 000 000 000 s after the epoch is Sep 09 2001 01:46:40 UTC.
    QTest::newRow("empty database") << QVector<EventLogRecord>{} << QByteArray();
    QTest::newRow("unknown node")
        << QVector<EventLogRecord>{record(1000000000, 106, 7, 0, 0, 3, 4)}
        << QByteArray("Sep 09 2001 01:46:40.250 UTC,Fault,106,ON,Unknown Component,Unknown SubComponent,"
                      "Output Freq Deviation: 3 4,\n");
    QTest::newRow("input mode past the known ones")
        << QVector<EventLogRecord>{record(1000000000, 2, 5, 0, 0, 9)}
        << QByteArray("Sep 09 2001 01:46:40.250 UTC,Fault,2,ON,System,,System Shutdown EPO: Unknown(9),\n");
    QTest::newRow("clock set value over both parameters")
        << QVector<EventLogRecord>{record(1000000000, 15, 5, 0, 0, 1, 2, 0)}
        << QByteArray("Sep 09 2001 01:46:40.250 UTC,Status,15,OFF,XFM 2,,System Clock Set: 65538,\n");
    // A user's board name with a comma stays one field.
    QTest::newRow("comma in a name")
        << QVector<EventLogRecord>{record(1000000000, 106, 24, 1, 0, 3, 4)}
        << QByteArray("Sep 09 2001 01:46:40.250 UTC,Fault,106,ON,\"Panel, east\",,Output Freq Deviation: 3 4,\n");
    QTest::newRow("newest first")
        << QVector<EventLogRecord>{record(1000000000, 1, 5, 0, 0), record(1000000100, 3, 5, 0, 0)}
        << QByteArray("Sep 09 2001 01:48:20.250 UTC,Status,3,ON,XFM 2,,System Power Fail,\n"
                      "Sep 09 2001 01:46:40.250 UTC,Status,1,ON,XFM 2,,System Power Up,\n");
}

void tst_UpsEventLogPresenter::serviceExport()
{
    QFETCH(QVector<EventLogRecord>, records);
    QFETCH(QByteArray, lines);
    if (!records.isEmpty())
        QCOMPARE(SqlHelper().insertEventLogRecordBulk(records), 0);
    f->put(5, Unit::BoardName, QStringLiteral("Panel, east"));
    setRole(Pelmora::IShellPresenter::ServiceRole);

    QVERIFY(log->exportFile(QStringLiteral("log"), f->files.path(QString()), QStringLiteral("CSV")));
    const QByteArray expected = "Component,Version,\nDisplay,1.2,\n\n" + Header + lines;
    QCOMPARE(readAll(out(QStringLiteral("log.csv"))), expected);
}

void tst_UpsEventLogPresenter::namesAsText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("field");
    QTest::newRow("equals") << "=HYPERLINK(\"http://x/\"&A1,\"Open\")"
                            << QByteArray("\"'=HYPERLINK(\"\"http://x/\"\"&A1,\"\"Open\"\")\"");
    QTest::newRow("plus") << "+1+1" << QByteArray("\"'+1+1\"");
    QTest::newRow("minus") << "-2+3" << QByteArray("\"'-2+3\"");
    QTest::newRow("at sign") << "@SUM(1+1)" << QByteArray("\"'@SUM(1+1)\"");
    QTest::newRow("ordinary") << "East" << QByteArray("East");
}

void tst_UpsEventLogPresenter::namesAsText()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, field);
    QCOMPARE(SqlHelper().insertEventLogRecordBulk({record(1000000000, 106, 24, 1, 0, 3, 4)}), 0);
    f->put(5, Unit::BoardName, name);
    setRole(Pelmora::IShellPresenter::ServiceRole);

    QVERIFY(log->exportFile(QStringLiteral("log"), f->files.path(QString()), QStringLiteral("CSV")));
    QCOMPARE(readAll(out(QStringLiteral("log.csv"))),
             "Component,Version,\nDisplay,1.2,\n\n" + Header + "Sep 09 2001 01:46:40.250 UTC,Fault,106,ON," + field
                 + ",,Output Freq Deviation: 3 4,\n");
}

void tst_UpsEventLogPresenter::exportPaths_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("written");
    QTest::newRow("extension added") << "log" << "log.csv";
    QTest::newRow("extension typed") << "log.csv" << "log.csv";
    QTest::newRow("extension typed in capitals") << "log.CSV" << "log.CSV";
    QTest::newRow("parent folder") << "../x" << "";
    QTest::newRow("parent name alone") << ".." << "";
    QTest::newRow("slash") << "sub/x" << "";
    QTest::newRow("backslash") << "sub\\x" << "";
    QTest::newRow("empty") << "" << "";
}

void tst_UpsEventLogPresenter::exportPaths()
{
    QFETCH(QString, fileName);
    QFETCH(QString, written);
    QDir(f->files.path(QString())).mkpath(QStringLiteral("dest/sub"));
    const QString destination = out(QStringLiteral("dest"));
    QCOMPARE(log->exportFile(fileName, destination, QStringLiteral("CSV")), !written.isEmpty());
    QStringList files = QDir(destination).entryList(QDir::Files) + QDir(destination + "/sub").entryList(QDir::Files)
                        + QDir(f->files.path(QString())).entryList(QDir::Files);
    QCOMPARE(files, written.isEmpty() ? QStringList() : QStringList{written});
}

void tst_UpsEventLogPresenter::failedExportKeepsTheOldFile()
{
    const QString path = out(QStringLiteral("log.csv"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old export\n");
    }
    // A folder that does not exist.
    QVERIFY(!log->exportFile(QStringLiteral("log"), out(QStringLiteral("missing")), QStringLiteral("CSV")));

    // A database that cannot be read: the service role's export fails
    // instead of leaving a file cut short.
    setRole(Pelmora::IShellPresenter::ServiceRole);
    {
        QFile db(QStringLiteral("events.sqlite"));
        QVERIFY(db.open(QIODevice::WriteOnly | QIODevice::Truncate));
        db.write(QByteArray(4096, 'x'));
    }
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("database cannot be read"));
    QVERIFY(!log->exportFile(QStringLiteral("log"), f->files.path(QString()), QStringLiteral("CSV")));
    QCOMPARE(readAll(path), QByteArray("old export\n"));
}

void tst_UpsEventLogPresenter::exportWithoutDatabase_data()
{
    QTest::addColumn<bool>("dangling"); // a link to nothing in the database's place
    QTest::addColumn<QString>("failure");
    QTest::newRow("none yet") << false << QString();
    QTest::newRow("link to nothing") << true << QStringLiteral("The event log cannot be read.");
}

void tst_UpsEventLogPresenter::exportWithoutDatabase()
{
    QFETCH(bool, dangling);
    QFETCH(QString, failure);
    const QString database = SqlHelper().databasePath();
    QVERIFY(QFile::remove(database));
    if (dangling)
        QVERIFY(QFile::link(f->files.path(QStringLiteral("gone.sqlite")), database));
    setRole(Pelmora::IShellPresenter::ServiceRole);

    if (dangling)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("database cannot be read"));
    const bool exported = log->exportFile(QStringLiteral("log"), f->files.path(QString()), QStringLiteral("CSV"));
    QCOMPARE(Pelmora::takeExportFailure(), failure);
    QCOMPARE(exported, failure.isEmpty());
    QCOMPARE(readAll(out(QStringLiteral("log.csv"))),
             exported ? "Component,Version,\nDisplay,1.2,\n\n" + Header : QByteArray("<missing>"));
    // Nothing made where the database would be, nor where the link leads.
    QCOMPARE(QFileInfo(database).isSymLink(), dangling);
    QVERIFY(!QFileInfo::exists(database));
}

void tst_UpsEventLogPresenter::exportRefusesWhatIsNotTheUnits()
{
    QCOMPARE(EventDbFixture::execute(SqlHelper().databasePath(),
                                     "DROP TABLE EventLog; CREATE VIEW EventLog AS WITH RECURSIVE n(i) AS "
                                     "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) SELECT i AS Idx, "
                                     "i AS Time, 0 AS Millisecs, 0 AS UserLevel, 5 AS SourceMac, 0 AS Component, "
                                     "0 AS SubComponent, 1 AS EventId, 1 AS ActiveClear, 0 AS Parametric1, "
                                     "0 AS Parametric2 FROM n"),
             0);
    setRole(Pelmora::IShellPresenter::ServiceRole);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("database cannot be read.*EventLog is a view"));
    QVERIFY(!log->exportFile(QStringLiteral("log"), f->files.path(QString()), QStringLiteral("CSV")));
    QCOMPARE(Pelmora::takeExportFailure(), QStringLiteral("The event log cannot be read."));
    QCOMPARE(readAll(out(QStringLiteral("log.csv"))), QByteArray("<missing>"));
}

void tst_UpsEventLogPresenter::clearIsTheServiceRoles()
{
    QCOMPARE(SqlHelper().insertEventLogRecord(record(1000000000, 1, 5, 0, 0)), 0);
    for (auto role : {Pelmora::IShellPresenter::ObserverRole, Pelmora::IShellPresenter::OperatorRole,
                      Pelmora::IShellPresenter::AdminRole}) {
        setRole(role);
        QTest::ignoreMessage(QtWarningMsg, "clearing the event log refused: it needs the service role");
        log->clearEventLog();
        QCOMPARE(SqlHelper().countRecords(3), 1);
    }
    setRole(Pelmora::IShellPresenter::ServiceRole);
    log->clearEventLog();
    QCOMPARE(SqlHelper().countRecords(3), 0);
}

void tst_UpsEventLogPresenter::clearThatFailsIsSaid_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message"); // empty: cleared
    QTest::newRow("another writer lets go soon") << "brief lock" << QString();
    QTest::newRow("another writer keeps its lock")
        << "lock" << "The event log was not cleared: database is locked.\n\nIts events are kept.";
    QTest::newRow("a link at the database's name")
        << "link" << "The event log was not cleared: Is a symbolic link.\n\nIts events are kept.";
}

void tst_UpsEventLogPresenter::clearThatFailsIsSaid()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);

    const QString path = SqlHelper().databasePath();
    QCOMPARE(SqlHelper().insertEventLogRecordBulk({record(1000000000, 1, 5, 0, 0), record(1000000100, 3, 5, 0, 0)}),
             0);
    // The user's own database, which a link at the name leads to.
    const QString users = out(QStringLiteral("users.sqlite"));
    if (kind == QLatin1String("link")) {
        QVERIFY(QFile::rename(path, users));
        QVERIFY(QFile::link(users, path));
    }
    setRole(Pelmora::IShellPresenter::ServiceRole);
    f->model->updateDbData();
    QAbstractItemModel *table = log->upsEventLogModel();
    QCOMPARE(table->rowCount(), 2);

    QSignalSpy said(f->shell, &Pelmora::IShellPresenter::showMessagePanel);
    {
        std::unique_ptr<EventDbFixture::LockHolder> writer;
        if (kind.endsWith(QLatin1String("lock"))) {
            writer = std::make_unique<EventDbFixture::LockHolder>(
                path, kind == QLatin1String("brief lock") ? SqlHelper::WriteBusyMs / 4 : -1);
            QVERIFY(writer->holds());
        }
        if (!message.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("ClearLog error"));
        log->clearEventLog();
    }

    if (message.isEmpty()) {
        QCOMPARE(said.count(), 0);
        QCOMPARE(table->rowCount(), 0);
        QCOMPARE(SqlHelper().countRecords(3), 0);
        return;
    }
    QCOMPARE(said.count(), 1);
    QCOMPARE(said.first().at(0).toString(), QStringLiteral("EVENT LOG"));
    QCOMPARE(said.first().at(1).toString(), message);
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(SqlHelper().countRecords(3), 2);
    f->model->updateDbData();
    QCOMPARE(table->rowCount(), 2);
    // Read through the link: the user's database holds its rows.
    QCOMPARE(QFileInfo(path).isSymLink(), kind == QLatin1String("link"));
}

void tst_UpsEventLogPresenter::settingsBurstRebuildsOnceAfterTheLast()
{
    // An exclusion stands until the filter is rebuilt.
    log->setFilter(App::UpsEventLogPresenter::StatusFilter, 1, true);
    QVERIFY(log->isFilterSet(App::UpsEventLogPresenter::StatusFilter, 1));

    auto *timer = log->findChild<QTimer *>(QStringLiteral("filterRebuildTimer"));
    QVERIFY(timer);
    QSignalSpy rebuilds(timer, &QTimer::timeout);
    f->put(5, Unit::BoardName, QStringLiteral("East"));
    QVERIFY(timer->isActive());
    QTRY_VERIFY(timer->remainingTime() < 700);
    QCOMPARE(rebuilds.count(), 0);
    f->put(7, Unit::Enabled, QStringLiteral("Yes"));
    // The second change put the rebuild off by a whole delay.
    QVERIFY(timer->remainingTime() > 800);
    QVERIFY(log->isFilterSet(App::UpsEventLogPresenter::StatusFilter, 1));
    QTRY_VERIFY(!log->isFilterSet(App::UpsEventLogPresenter::StatusFilter, 1));
    QCOMPARE(rebuilds.count(), 1);

    // A key the filter does not depend on starts nothing.
    log->setFilter(App::UpsEventLogPresenter::StatusFilter, 1, true);
    f->put(5, Unit::EventLatchingEnabled, QStringLiteral("Yes"));
    // Breaker enabling matters on subfeed boards only.
    log->valueChanged(Unit::settingGroup(Board(5), Unit::BreakerEnabled), Unit::settingKey(Unit::BreakerEnabled));
    QTest::qWait(1200);
    QVERIFY(log->isFilterSet(App::UpsEventLogPresenter::StatusFilter, 1));
    log->valueChanged(Unit::settingGroup(Board(17), Unit::BreakerEnabled), Unit::settingKey(Unit::BreakerEnabled));
    QTRY_VERIFY(!log->isFilterSet(App::UpsEventLogPresenter::StatusFilter, 1));
}

void tst_UpsEventLogPresenter::roleChangeShowsEveryEvent()
{
    using Shell = Pelmora::IShellPresenter;
    const QList<QPair<Shell::UserRole, Shell::UserRole>> changes{
            {Shell::ServiceRole, Shell::OperatorRole},
            {Shell::ObserverRole, Shell::AdminRole},
            {Shell::AdminRole, Shell::ObserverRole},
            {Shell::OperatorRole, Shell::OperatorRole}, // the next user's login
    };
    for (const auto &[from, to] : changes) {
        setRole(from);
        log->setFilter(App::UpsEventLogPresenter::StatusFilter, 0, true);
        setRole(to);
        QVERIFY2(!log->isFilterSet(App::UpsEventLogPresenter::StatusFilter, 0),
                     qPrintable(QStringLiteral("%1 to %2").arg(Shell::name(from), Shell::name(to))));
    }
}

void tst_UpsEventLogPresenter::filterNames()
{
    QCOMPARE(log->filterNames(App::UpsEventLogPresenter::StatusFilter), (QStringList{"OFF", "ON"}));
    QCOMPARE(log->filterNames(0), QStringList());
    // The filter panel's sections, in the same order in every run.
    QCOMPARE(log->typeList(), (QList<int>{App::UpsEventLogPresenter::StatusFilter,
                                          App::UpsEventLogPresenter::ComponentFilter}));
    QCOMPARE(log->typeToString(3), QStringLiteral("Status"));
    QCOMPARE(log->typeToString(4), QStringLiteral("Component"));
    QCOMPARE(log->filterNames(App::UpsEventLogPresenter::ComponentFilter), QStringList());
    for (int board : {5, 6, 7, 17, 18}) {
        f->put(board, Unit::Enabled, QStringLiteral("Yes"));
        f->put(board, Unit::PanelInstalled, QStringLiteral("Yes"));
    }
    f->put(5, Unit::BoardName, QStringLiteral("East"));
    // A sides bring their panel's number, every board its name, once each;
    // a board not enabled brings nothing.
    QCOMPARE(log->filterNames(App::UpsEventLogPresenter::ComponentFilter),
             (QStringList{"PBM 1", "East", "Monitor 1 - PANEL B", "PBM 2", "Monitor 2 - PANEL A", "SFM 1", "SFM 2"}));
    QCOMPARE(log->sectionSizes(), (QList<int>{200, 57, 38, 59, 106, 100, 220}));
    QCOMPARE(log->exportFormats(), QStringList{"CSV"});
}

QTEST_GUILESS_MAIN(tst_UpsEventLogPresenter)
#include "tst_upseventlogpresenter.moc"
