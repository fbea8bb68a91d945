/*
 * Tests presenters through the item models they own. init() builds fresh fake settings and formats
 * before a test runs; the test then constructs its presenter on them, drives it with plain calls
 * and reads the outcome back from the models and from signal spies. The alarm tests give the
 * presenter a six-column table before the init() that connects the views to it, then append rows,
 * select or filter. The audit log tests work on real files in temporary directories, and the
 * remaining ones check that models die with their presenter and how selections and language
 * changes are announced.
 */
#include "fakepresenters.h"
#include "fakesettings.h"

#include "activealarmfiltermodel.h"
#include "activefaultfiltermodel.h"
#include "auditlogmodel.h"
#include "customlabelsdetailsproxy.h"
#include "customlabelslistproxy.h"
#include "iauditlogpresenter.h"
#include "icustomlabelspresenter.h"
#include "iformatssettings.h"
#include "iorsanaservicesoperationspresenter.h"
#include "iserialportssettingspresenter.h"
#include "inetworksettingspresenter.h"
#include "orsanaservicesstatusmodel.h"
#include "presentationmanager.h"
#include "selectedalarmfiltermodel.h"
#include "tableitem.h"
#include "tablemodel.h"
#include "unacknowledgedalarmfiltermodel.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Pelmora;

namespace {

// The numbers are written out here, so they have to equal the roles the filter models read. They
// lie above Qt::UserRole (256) and so cannot collide with Qt's own roles.
enum AlarmRole { Acknowledged = 299, SeverityRole = 300, StateRole = 301 };
// Only the columns the tests fill; alarmRow() leaves the other three of its six columns unset.
enum AlarmColumn { DateColumn = 0, CodeColumn = 2, ComponentColumn = 3 };

// Filled by brace lists in member order, so moving a member silently changes the meaning of the
// int values in the calls below.
struct Alarm
{
    int code;
    int severity;
    int state;
    QString component;
    // A list of four values leaves this at 0, an alarm nobody has acknowledged; a fifth value of 1
    // marks it as acknowledged.
    int acknowledged = 0;
};

// Severity, state and acknowledgement are extra roles on the date cell, not columns of their own.
// Callers hand the new item straight to appendRow() and keep no pointer to it.
QelModels::TableItem *alarmRow(const Alarm &alarm)
{
    // Six columns, the same number the tests pass to their TableModel.
    auto *item = new QelModels::TableItem(6);
    item->setData(DateColumn, QStringLiteral("2026-01-01 10:00:00"), Qt::DisplayRole);
    item->setData(DateColumn, alarm.acknowledged, Acknowledged);
    item->setData(DateColumn, alarm.severity, SeverityRole);
    item->setData(DateColumn, alarm.state, StateRole);
    item->setData(CodeColumn, alarm.code, Qt::DisplayRole);
    item->setData(ComponentColumn, alarm.component, Qt::DisplayRole);
    return item;
}

// Source rows behind the proxy rows, ascending.
QList<int> sourceRows(const QSortFilterProxyModel &proxy)
{
    // Mapping back to the source makes the result say which alarms pass the filter, whatever their
    // place in the view.
    QList<int> rows;
    for (int row = 0; row < proxy.rowCount(); ++row)
        rows << proxy.mapToSource(proxy.index(row, 0)).row();
    // Sorting removes the view's own order: a view showing source rows 4 and 1 gives {1, 4}.
    std::sort(rows.begin(), rows.end());
    return rows;
}

QString cell(const QAbstractItemModel &model, int row, int column)
{
    // Numbers become text here, so an alarm code of 3 has to be compared with "3".
    return model.index(row, column).data().toString();
}

QByteArray readAll(const QString &path)
{
    // A file that cannot be opened reads as empty, so a missing export shows up as a failed marker
    // check in the caller.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt Test runs the private slots as tests, apart from the three reserved names at the top and the
// _data function, which supplies rows for the test it is named after.
class tst_PresenterModels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test, while init() and cleanup() run around each test function
    // and around each data row.
    void initTestCase();
    void init();
    void cleanup();

    // The four alarm views are the presenter's children and get the alarm
    // table as source on init; without a table they stay without one.
    void alarmViewsOwnedAndFed();
    // Each selection call shows its result in the selected-alarm view at once.
    void selectedViewFollowsSelection();
    // Severity and component filters apply once the filter change completes.
    void completeFilterChangeRefilters();
    // Rows entering or leaving the active view sort it again a second later.
    void activeViewResortsAfterRowChanges();

    // Logins, logouts and events are logged under the role's name; only
    // registered event types are logged.
    void auditLogEvents();
    // The export goes to destination/name.<format in lower case>.
    void auditLogExport_data();
    void auditLogExport();
    // A destination folder that does not exist makes the export return false.
    void auditLogExportFailure();
    // Clearing empties the table and removes the file; an entry logged afterwards is found again
    // by a second presenter.
    void auditLogClear();

    // The status model dies with its presenter, an update touches the date and time row, and a
    // language change covers the whole table in one signal.
    void orsanaStatusModelOwned();
    // Both models are children of the presenter and are deleted with it.
    void customLabelProxiesOwned();
    // The group list is filled once all presenters are initialised; the
    // selected index picks the details group; a language change or an
    // import selects the same group again.
    void customLabelGroupsAndSelection();

private:
    // Declared before m_formats, which is built on it, so that destruction in reverse order
    // removes the dependent object first.
    std::unique_ptr<FakeSettings> m_settings;
    std::unique_ptr<IFormatsSettings> m_formats;
    // Shared by several audit log tests and kept as long as the test object, so each of them puts
    // its own prefix before the file name.
    QTemporaryDir m_dir;
};

// Has to come before the first spy on a model signal: QSignalSpy stores the arguments as QVariants
// and cannot record a type the meta-object system does not know.
void tst_PresenterModels::initTestCase()
{
    // Spied model signals carry these.
    qRegisterMetaType<QList<QPersistentModelIndex>>();
    qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>();
    qRegisterMetaType<Qt::Orientation>();
}

void tst_PresenterModels::init()
{
    // New settings for each run keep values written by one test from reaching the next; the
    // formats refer to them and therefore come second.
    m_settings = std::make_unique<FakeSettings>();
    m_formats = std::make_unique<IFormatsSettings>(*m_settings);
}

void tst_PresenterModels::cleanup()
{
    // Reverse order of init(): the formats were constructed with a reference to the settings.
    m_formats.reset();
    m_settings.reset();
}

void tst_PresenterModels::alarmViewsOwnedAndFed()
{
    FakeAlarmListPanelPresenter presenter(*m_formats);
    // The order matters further down, where views[0] is expected to be the active view and
    // views[2] the selected one.
    QSortFilterProxyModel *views[] = {presenter.activeAlarmFilterModel(), presenter.unacknowledgedAlarmFilterModel(),
                                      presenter.selectedAlarmFilterModel(), presenter.activeFaultFilterModel()};
    // Declared after the presenter, so the testers are gone before the presenter deletes the views
    // they watch.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    for (QSortFilterProxyModel *view : views) {
        QVERIFY(view);
        QCOMPARE(view->parent(), &presenter);
        QVERIFY(!view->sourceModel());
        testers.push_back(std::make_unique<QAbstractItemModelTester>(view));
    }
    QCOMPARE(presenter.activeAlarmListModel(), views[0]);
    QCOMPARE(presenter.selectedAlarmListModel(), views[2]);

    presenter.init(); // no table yet
    for (QSortFilterProxyModel *view : views)
        QVERIFY(!view->sourceModel());
    QCOMPARE(presenter.alarmCount(), 0);

    // Declared after the presenter, so the table is destroyed while the views still exist; a proxy
    // model then drops its source by itself.
    QelModels::TableModel table(6);
    presenter.table = &table;
    presenter.components = QStringList{QStringLiteral("Inverter"), QStringLiteral("Rectifier")};
    presenter.init();
    for (QSortFilterProxyModel *view : views) {
        QCOMPARE(view->sourceModel(), &table);
        // With this on, a proxy filters and sorts again by itself when source data changes.
        QVERIFY(view->dynamicSortFilter());
    }
    // Every component shown: the empty list, which also lets through a
    // component listed later.
    QCOMPARE(presenter.activeAlarmFilterModel()->componentList(), QStringList());
    QVERIFY(!presenter.activeAlarmFilterModel()->dynamicColumnSorting().isEmpty());

    // Created after the presenter has its table, so nothing but the three appended rows accounts
    // for the three signals checked below.
    QSignalSpy counts(&presenter, &IAlarmListPanelPresenter::alarmCountChanged);
    QVERIFY(counts.isValid());
    table.appendRow(alarmRow({1, IAlarmListPanelPresenter::Fault, IAlarmListPanelPresenter::Active,
                              QStringLiteral("Inverter"), 1}));
    table.appendRow(alarmRow({2, IAlarmListPanelPresenter::Alarm, IAlarmListPanelPresenter::Active,
                              QStringLiteral("Rectifier")}));
    table.appendRow(alarmRow({3, IAlarmListPanelPresenter::Fault, IAlarmListPanelPresenter::Cleared,
                              QStringLiteral("Inverter")}));
    QCOMPARE(counts.count(), 3);
    QCOMPARE(presenter.alarmCount(), 3);
    // Alarms 1 and 2 are active, which gives 2, and of these only alarm 1 is a fault, which gives
    // 1. Of the faults 1 and 3 only alarm 3 is unacknowledged, and it counts although it is
    // cleared.
    QCOMPARE(presenter.activeAlarmCount(), 2);
    QCOMPARE(presenter.activeFaultCount(), 1);
    QCOMPARE(presenter.unacknowledgedFaultCount(), 1);

    // A new language shows every component again, under its new name.
    presenter.activeAlarmFilterModel()->setComponentFilter(QStringLiteral("Rectifier"), true);
    presenter.components = QStringList{QStringLiteral("Onduleur"), QStringLiteral("Redresseur")};
    presenter.handleLanguageChanged();
    // The filter works with component names, and "Rectifier", set just before, is in neither place
    // of the new list; an empty list shows everything.
    QCOMPARE(presenter.activeAlarmFilterModel()->componentList(), QStringList());

    // A second init adds no second connection.
    presenter.init();
    table.removeRow(0);
    // One removed row moves the count from 3 to 4; a doubled connection would make it 5. It also
    // means that neither the language change nor the repeated init() announced a count.
    QCOMPARE(counts.count(), 4);
}

void tst_PresenterModels::selectedViewFollowsSelection()
{
    FakeAlarmListPanelPresenter presenter(*m_formats);
    SelectedAlarmFilterModel *selected = presenter.selectedAlarmFilterModel();
    QAbstractItemModelTester tester(selected);
    QelModels::TableModel table(6);
    presenter.table = &table;
    presenter.init();
    // Code and source row coincide from 0 to 4, so the numbers in the selection calls below name
    // the same alarm either way.
    for (int code = 0; code < 5; ++code)
        table.appendRow(alarmRow({code, IAlarmListPanelPresenter::Alarm, IAlarmListPanelPresenter::Active,
                                  QStringLiteral("Inverter")}));
    // Without a selection the view is empty; it does not fall back to showing the whole table.
    QCOMPARE(selected->rowCount(), 0);

    presenter.selectAlarm(4);
    presenter.selectAlarm(1);
    // Selecting 4 twice leaves one entry at its first place, so the selection reads {4, 1}, while
    // sourceRows() sorts it to {1, 4}.
    presenter.selectAlarm(4);
    QCOMPARE(presenter.selection(), QList<int>({4, 1}));
    QCOMPARE(sourceRows(*selected), QList<int>({1, 4}));

    presenter.unselectAlarm(4);
    QCOMPARE(sourceRows(*selected), QList<int>({1}));
    presenter.unselectAlarm(3); // not selected
    QCOMPARE(sourceRows(*selected), QList<int>({1}));

    // Replaces the selection instead of adding to it: alarm 1 was still selected and is gone
    // afterwards.
    presenter.setSelectedAlarms({0, 2, 3});
    QCOMPARE(sourceRows(*selected), QList<int>({0, 2, 3}));

    // -1 means no alarm and empties the selection, here of three alarms.
    presenter.selectAlarm(-1);
    QCOMPARE(selected->rowCount(), 0);

    // Something is selected first, so that the empty list has an effect to show.
    presenter.setSelectedAlarms({2});
    presenter.setSelectedAlarms({});
    QVERIFY(presenter.selection().isEmpty());
    QCOMPARE(selected->rowCount(), 0);

    presenter.selectAlarm(3);
    presenter.clearSelection();
    QCOMPARE(selected->rowCount(), 0);
}

void tst_PresenterModels::completeFilterChangeRefilters()
{
    FakeAlarmListPanelPresenter presenter(*m_formats);
    ActiveAlarmFilterModel *active = presenter.activeAlarmFilterModel();
    QAbstractItemModelTester tester(active);
    QelModels::TableModel table(6);
    presenter.table = &table;
    presenter.init();
    table.appendRow(alarmRow({0, IAlarmListPanelPresenter::Status, IAlarmListPanelPresenter::Active,
                              QStringLiteral("Inverter")}));
    table.appendRow(alarmRow({1, IAlarmListPanelPresenter::Alarm, IAlarmListPanelPresenter::Active,
                              QStringLiteral("Rectifier")}));
    table.appendRow(alarmRow({2, IAlarmListPanelPresenter::Fault, IAlarmListPanelPresenter::Active,
                              QStringLiteral("Inverter")}));
    // Starting point: with no filter set, the three severities and both components pass.
    QCOMPARE(sourceRows(*active), QList<int>({0, 1, 2}));

    // For severities false hides one; for components true puts one on the list of those shown.
    active->setSeverityFilter(IAlarmListPanelPresenter::Alarm, false);
    active->setComponentFilter(QStringLiteral("Inverter"), true);
    QCOMPARE(active->rowCount(), 3); // until the change completes
    presenter.completeFilterChange();
    // Rows 0 and 2 belong to "Inverter" and are not of severity Alarm. Row 1 fails on both counts.
    QCOMPARE(sourceRows(*active), QList<int>({0, 2}));
    // The count follows the filtered view: the three alarms in the table are still active, yet it
    // drops to 2.
    QCOMPARE(presenter.activeAlarmCount(), 2);
}

void tst_PresenterModels::activeViewResortsAfterRowChanges()
{
    FakeAlarmListPanelPresenter presenter(*m_formats);
    ActiveAlarmFilterModel *active = presenter.activeAlarmFilterModel();
    QAbstractItemModelTester tester(active);
    QelModels::TableModel table(6);
    presenter.table = &table;
    presenter.init();
    // Sorting the still empty view sets the column and order that the later, delayed sorts use.
    active->sort(CodeColumn, Qt::AscendingOrder);
    // QSortFilterProxyModel announces a sort with layoutChanged, so this spy counts sorts; created
    // after the call above, it leaves that one out.
    QSignalSpy sorted(active, &QAbstractItemModel::layoutChanged);
    QVERIFY(sorted.isValid());

    // A burst of new alarms: the sort waits for the timer.
    for (int code : {7, 3, 5})
        table.appendRow(alarmRow({code, IAlarmListPanelPresenter::Alarm, IAlarmListPanelPresenter::Active,
                                  QStringLiteral("Inverter")}));
    QCOMPARE(active->rowCount(), 3);
    // Still zero, because control has not returned to the event loop and no timer could fire.
    QCOMPARE(sorted.count(), 0);
    // Runs the event loop while it waits. Five seconds leave ample room for the delay of one
    // second.
    QTRY_VERIFY_WITH_TIMEOUT(sorted.count() > 0, 5000);
    // Appended as 7, 3, 5 and shown as 3, 5, 7 once sorted.
    QCOMPARE(cell(*active, 0, CodeColumn), QStringLiteral("3"));
    QCOMPARE(cell(*active, 2, CodeColumn), QStringLiteral("7"));

    // A row leaving the view sorts it again too.
    sorted.clear();
    // Source row 0 is still code 7, since sorting the view does not move table rows; codes 3 and 5
    // remain.
    table.removeRow(0);
    QCOMPARE(sorted.count(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(sorted.count() > 0, 5000);

    // An alarm that enters the view after one it filters out.
    sorted.clear();
    table.appendRow(alarmRow({9, IAlarmListPanelPresenter::Alarm, IAlarmListPanelPresenter::Cleared,
                              QStringLiteral("Inverter")}));
    // The cleared alarm 9 is filtered out, so the view still holds codes 3 and 5.
    QCOMPARE(active->rowCount(), 2);
    table.appendRow(alarmRow({1, IAlarmListPanelPresenter::Alarm, IAlarmListPanelPresenter::Active,
                              QStringLiteral("Inverter")}));
    QTRY_VERIFY_WITH_TIMEOUT(sorted.count() > 0, 5000);
    // Code 1 was appended last in the table and reaches the top only through the sort.
    QCOMPARE(cell(*active, 0, CodeColumn), QStringLiteral("1"));
}

void tst_PresenterModels::auditLogEvents()
{
    QVERIFY(m_dir.isValid());
    // The presenter appends "AuditLog" to this base and ".xml" for the file, so the prefix keeps
    // this log apart from the others in the shared directory.
    const QString base = m_dir.filePath(QStringLiteral("events-"));
    IAuditLogPresenter presenter(*m_formats, base);
    QCOMPARE(presenter.fileBase(), base + QStringLiteral("AuditLog"));
    QAbstractItemModelTester tester(presenter.log());
    QCOMPARE(presenter.log()->parent(), &presenter);
    // In place before init(), which sets the default column widths and announces them once;
    // setting the same widths again announces nothing.
    QSignalSpy sizes(&presenter, &IAuditLogPresenter::sectionSizesChanged);
    presenter.init();
    QCOMPARE(presenter.sectionSizes(), QList<int>({20, 210, 130, -1}));
    QCOMPARE(sizes.count(), 1);
    presenter.setSectionSizes({20, 210, 130, -1});
    QCOMPARE(sizes.count(), 1);

    presenter.login(IShellPresenter::AdminRole);
    // Logging out does not forget the role: the two accepted events that follow are still listed
    // under Admin, until the next login.
    presenter.logout();
    presenter.logEvent(5, QStringLiteral("ignored")); // not registered
    // Type 2 is known without registration, and its extra text follows the type's name after a
    // colon. Type 100 below has no extra text and gets no colon.
    presenter.logEvent(2, QStringLiteral("v2.1"));
    presenter.addSupportedEventType(100, QStringLiteral("Batch Event Test Started"));
    presenter.logEvent(100, QString());
    presenter.login(IShellPresenter::ServiceRole);

    const QAbstractItemModel &log = *presenter.log();
    // Newest entry first, so the calls above read from the bottom up. The ignored event leaves no
    // row, which makes five.
    const QStringList expected = {
        QStringLiteral("Service|Logged In"), QStringLiteral("Admin|Batch Event Test Started"),
        QStringLiteral("Admin|Initiating Firmware Update: v2.1"), QStringLiteral("Admin|Logged Out"),
        QStringLiteral("Admin|Logged In"),
    };
    QStringList rows;
    for (int row = 0; row < log.rowCount(); ++row)
        rows << cell(log, row, AuditLogModel::UserColumn) + QLatin1Char('|') + cell(log, row, AuditLogModel::TypeColumn);
    QCOMPARE(rows, expected);
    // The file is there while the presenter is still alive, without any explicit save.
    QVERIFY(QFileInfo::exists(base + QStringLiteral("AuditLog.xml")));
}

// The marker is a piece of text found in one format but not in the other, which shows that the
// content fits the file extension.
void tst_PresenterModels::auditLogExport_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("marker");
    QTest::newRow("CSV") << QStringLiteral("CSV") << QStringLiteral("log.csv") << QByteArray("Admin,Logged In,");
    QTest::newRow("XML") << QStringLiteral("XML") << QStringLiteral("log.xml") << QByteArray("<events>");
    QTest::newRow("xml in lower case") << QStringLiteral("xml") << QStringLiteral("log.xml") << QByteArray("User=\"Admin\"");
}

void tst_PresenterModels::auditLogExport()
{
    QFETCH(QString, format);
    QFETCH(QString, fileName);
    QFETCH(QByteArray, marker);
    // A directory per data row: two rows export to log.xml, and a file left by the first would
    // hide a failed second export.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    IAuditLogPresenter presenter(*m_formats, dir.filePath(QString()));
    presenter.init();
    QCOMPARE(presenter.exportFormats(), QStringList({QStringLiteral("XML"), QStringLiteral("CSV")}));
    presenter.login(IShellPresenter::AdminRole);

    QVERIFY(presenter.exportFile(QStringLiteral("log"), dir.path(), format));
    const QByteArray content = readAll(dir.filePath(fileName));
    QVERIFY2(content.contains(marker), content.constData());
}

void tst_PresenterModels::auditLogExportFailure()
{
    QVERIFY(m_dir.isValid());
    IAuditLogPresenter presenter(*m_formats, m_dir.filePath(QStringLiteral("failure-")));
    presenter.init();
    presenter.login(IShellPresenter::OperatorRole);
    // The folder is never created, so the file cannot be opened; the logged login rules out an
    // empty log as the cause.
    QVERIFY(!presenter.exportFile(QStringLiteral("log"), m_dir.filePath(QStringLiteral("missing/folder")),
                                  QStringLiteral("CSV")));
}

void tst_PresenterModels::auditLogClear()
{
    QVERIFY(m_dir.isValid());
    const QString base = m_dir.filePath(QStringLiteral("clear-"));
    IAuditLogPresenter presenter(*m_formats, base);
    QAbstractItemModelTester tester(presenter.log());
    presenter.init();
    presenter.login(IShellPresenter::ObserverRole);
    QCOMPARE(presenter.log()->rowCount(), 1);
    presenter.clear();
    QCOMPARE(presenter.log()->rowCount(), 0);
    // The file goes too, so a presenter opened now would not bring the cleared entries back.
    QVERIFY(!QFileInfo::exists(base + QStringLiteral("AuditLog.xml")));

    // A new presenter on the same file starts from what was kept.
    presenter.logout();
    IAuditLogPresenter reopened(*m_formats, base);
    // The constructor alone loads the file, as init() is never called on this presenter. The one
    // row is the logout; the login from before clear() stays gone.
    QCOMPARE(reopened.log()->rowCount(), 1);
    QCOMPARE(cell(*reopened.log(), 0, AuditLogModel::UserColumn), QStringLiteral("Observer"));
}

void tst_PresenterModels::orsanaStatusModelOwned()
{
    PresentationManager manager(*m_settings);
    // Held by pointer so that it can be destroyed in the middle of the test, with the model
    // watched from outside.
    auto presenter = std::make_unique<FakeOrsanaServicesOperationsPresenter>(manager, *m_settings, *m_formats);
    // A QPointer turns null when its object is deleted, which is what the last check relies on.
    QPointer<QelModels::AbstractTableModel> model = presenter->statusModel();
    QVERIFY(model);
    QCOMPARE(model->parent(), presenter.get());
    QCOMPARE(presenter->orsanaServicesStatusModel(), model.data());
    QAbstractItemModelTester tester(model);

    // Set before the spy exists, so that the signals it causes are not counted with those of
    // update().
    presenter->orsanaServicesStatusModel()->setOperatingStatus(OrsanaServicesStatusModel::Enabled);
    QSignalSpy changed(model.data(), &QAbstractItemModel::dataChanged);
    presenter->update();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<QModelIndex>().row(), int(OrsanaServicesStatusModel::CurrentDateTimeRow));

    // A new language makes the views read every text again.
    changed.clear();
    presenter->handleLanguageChanged();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<QModelIndex>(), model->index(0, 0));
    // One signal spans the table from its first cell to column 1 of its last row, so a view needs
    // no signal per row.
    QCOMPARE(changed.at(0).at(1).value<QModelIndex>(), model->index(model->rowCount() - 1, 1));

    presenter.reset();
    QVERIFY(!model);
}

void tst_PresenterModels::customLabelProxiesOwned()
{
    PresentationManager manager(*m_settings);
    auto presenter = std::make_unique<ICustomLabelsPresenter>(manager, *m_settings);
    QPointer<QelModels::AbstractTableModel> list = presenter->listModel();
    QPointer<CustomLabelsDetailsProxy> details = presenter->detailsModel();
    QVERIFY(list);
    QVERIFY(details);
    QCOMPARE(list->parent(), presenter.get());
    QCOMPARE(details->parent(), presenter.get());
    // Nothing is selected until init() runs.
    QCOMPARE(presenter->selectedIndex(), -1);
    presenter.reset();
    QVERIFY(!list);
    QVERIFY(!details);
}

void tst_PresenterModels::customLabelGroupsAndSelection()
{
    PresentationManager manager(*m_settings);
    ICustomLabelsPresenter presenter(manager, *m_settings);
    QAbstractItemModelTester tester(presenter.listModel());
    // The pointer is kept because the test later emits importComplete() on this object itself.
    auto *import = new FakeImportSettingsPresenter;
    manager.registerImportSettingsPresenter(import);
    manager.registerSerialPortsSettingsPresenter(new ISerialPortsSettingsPresenter(*m_settings));
    manager.registerNetworkSettingsPresenter(new INetworkSettingsPresenter(*m_settings));

    QSignalSpy selected(&presenter, &ICustomLabelsPresenter::selectedIndexChanged);
    QVERIFY(selected.isValid());
    presenter.init();
    // init() moves the index from -1 to 0 and announces it, before any group has been listed.
    QCOMPARE(presenter.selectedIndex(), 0);
    QCOMPARE(selected.count(), 1);

    // Emitted by hand, since no start-up sequence runs here; it is what makes the presenter fill
    // the group list.
    Q_EMIT manager.presentationManagerInitComplete();
    const QAbstractItemModel &list = *presenter.listModel();
    QStringList groups;
    for (int row = 0; row < list.rowCount(); ++row)
        groups << cell(list, row, 0);
    // Alphabetical order, not the order of registration, in which the serial ports came before the
    // network.
    QCOMPARE(groups, QStringList({QStringLiteral("Network Interfaces"), QStringLiteral("Serial Ports"),
                                  QStringLiteral("Settings")}));
    QCOMPARE(presenter.detailsModel()->selectedGroup(), QStringLiteral("Network Interfaces"));
    // Index 0 is announced a second time although the number is the same, because it now stands
    // for a listed group.
    QCOMPARE(selected.count(), 2);
    QCOMPARE(selected.last().at(0).toInt(), 0);

    presenter.setSelectedIndex(2);
    QCOMPARE(presenter.detailsModel()->selectedGroup(), QStringLiteral("Settings"));
    presenter.setSelectedIndex(2); // unchanged
    QCOMPARE(selected.count(), 3);
    // An index past the three groups is taken over and announced, and it leaves the details
    // without a group.
    presenter.setSelectedIndex(7);
    QCOMPARE(presenter.detailsModel()->selectedGroup(), QString());
    presenter.setSelectedIndex(1);

    presenter.handleLanguageChanged();
    // The count so far: init, groups listed, index 2, index 7, index 1 and now the language change
    // make six; the import below is the seventh.
    QCOMPARE(selected.count(), 6);
    QCOMPARE(selected.last().at(0).toInt(), 1);
    Q_EMIT import->importComplete();
    QCOMPARE(selected.count(), 7);
    QCOMPARE(presenter.detailsModel()->selectedGroup(), QStringLiteral("Serial Ports"));

    // Edited texts go to the selected group of the settings.
    QSignalSpy labels(m_settings.get(), &ISettings::customLabelChanged);
    // The presenter does not check the row name: an unknown one is passed on and reported once.
    presenter.setCustomLabels({{QStringLiteral("unknown row"), QStringLiteral("x")}});
    QCOMPARE(labels.count(), 1);
    QCOMPARE(labels.at(0).at(0).toString(), QStringLiteral("Serial Ports"));
}

// Generates main() with the application object that the delayed sort's timer needs in order to
// fire.
QTEST_MAIN(tst_PresenterModels)
#include "tst_presentermodels.moc"
