// Runs the behaviour tests of the alarm and event log screens in
// quick/tst_*.qml over the program's alarm list, alarm details and event
// log presenters, on a data model wired as the program wires it (settings
// in memory, the real unit configuration, a shell whose role the tests
// set). The context object "fixture" plays the unit: it raises alarms and
// fills the event database. With VCE_SCREENSHOT_DIR set, the tests also
// save a picture of each screen there (run them under xvfb-run for that;
// give -input as an absolute path: the fixture works in a scratch folder).

#include "datamodelfixture.h"

#include <alarmentries.h>
#include <alarmlistpanelpresenter.h>
#include <eventlogrecord.h>
#include <sqlhelper.h>
#include <upseventlogpresenter.h>

#include <QCoreApplication>
#include <QDir>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

#include <memory>

namespace {

// What the screens' tests ask of the unit.
class ScreenFixture : public QObject
{
    Q_OBJECT
public:
    // screenshotDir: where pictures go, empty for none.
    ScreenFixture(const QString &screenshotDir, QObject *parent)
        : QObject(parent)
        , m_screenshotDir(screenshotDir)
    {
        fillEventDatabase();
        f.start();
        f.model->updateDbData();
        auto *list = new App::AlarmListPanelPresenter(f.model.get(), &f.store, f.formats);
        f.pm.registerAlarmListPanelPresenter(list);
        f.pm.registerAlarmDetailsPanelPresenter(new App::AlarmDetailsPanelPresenter);
        auto *events = new App::UpsEventLogPresenter(f.model.get());
        f.pm.registerUpsEventLogPresenter(events);
        list->init();
        events->init();
        m_list = list;
    }

    void attach(QQmlEngine *engine)
    {
        f.pm.registerQmlTypes(engine);
        f.pm.registerTools(engine->rootContext());
        QQmlContext *context = engine->rootContext();
        context->setContextProperty(QStringLiteral("Presentation"), &f.pm);
        context->setContextProperty(QStringLiteral("Settings"), &f.store);
        context->setContextProperty(QStringLiteral("skinToUse"), QStringLiteral("default"));
        context->setContextProperty(QStringLiteral("fixture"), this);
        context->setContextProperty(QStringLiteral("screenshotDir"), m_screenshotDir);
    }

    Q_INVOKABLE void setUserRole(int role)
    {
        f.shell->role = Pelmora::IShellPresenter::UserRole(role);
        Q_EMIT f.shell->userRoleChanged();
        // Entering or leaving the service role empties the data model's
        // event list until its next poll; the poll comes now.
        f.model->updateDbData();
    }
    // The system board lets events latch, which offers "Reset Fault".
    Q_INVOKABLE void setLatching(bool on)
    {
        f.put(Board::SYSTEM, Unit::EventLatchingEnabled,
              f.unit->valueForOption(Board::SYSTEM, Unit::EventLatchingEnabled, on ? 1 : 0));
    }
    // An alarm of a panel board, named as the board; the alarm table shows
    // it once refreshed.
    Q_INVOKABLE void addAlarm(int board, const QString &name, int code)
    {
        f.put(board, Unit::BoardName, name);
        const Model::DataModel::BoardAddress address = Model::DataModel::boardAddress(board);
        f.model->alarmEntries().add(alarm(address.node, address.side, 0, code));
    }
    Q_INVOKABLE void removeAllAlarms()
    {
        Model::AlarmEntries &entries = f.model->alarmEntries();
        while (entries.activeCount() > 0) {
            const Model::AlarmEntry entry = *entries.activeAt(0);
            entries.remove(entry);
        }
    }
    // The alarm table's rows now, without waiting for its refresh.
    Q_INVOKABLE void refreshAlarms()
    {
        static_cast<AppModel::AlarmListModel *>(m_list->alarmListModel())->refreshAlarmList();
    }
    // Events in the database, whoever may see them.
    Q_INVOKABLE int eventCount() const { return SqlHelper().countRecords(3); }

private:
    // Two events that became active ("ON") and two that cleared ("OFF").
    static void fillEventDatabase()
    {
        SqlHelper db;
        db.createDatabase();
        QVector<EventLogRecord> rows;
        for (int i = 0; i < 4; ++i) {
            EventLogRecord row;
            row.Time = 1700000000 + 60 * i;
            row.EventId = 102;
            row.ActiveClear = i % 2 == 0 ? 1 : 0;
            rows.append(row);
        }
        db.insertEventLogRecordBulk(rows);
    }

    QString m_screenshotDir;
    DataModelFixture f; // works in a scratch folder from here on
    App::AlarmListPanelPresenter *m_list = nullptr; // owned by the presentation manager
};

} // namespace

class Setup : public QObject
{
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        // Resolved before the fixture moves to its scratch folder.
        const QString dir = qEnvironmentVariable("VCE_SCREENSHOT_DIR");
        // A child of the application, gone before the application is.
        m_fixture = new ScreenFixture(dir.isEmpty() ? QString() : QDir(dir).absolutePath(),
                                      QCoreApplication::instance());
    }
    void qmlEngineAvailable(QQmlEngine *engine) { m_fixture->attach(engine); }

private:
    ScreenFixture *m_fixture = nullptr;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_alarmscreens_quick, Setup)

#include "tst_alarmscreens_quick.moc"
