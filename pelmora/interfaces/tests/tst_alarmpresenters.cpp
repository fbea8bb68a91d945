/*
 * Checks the alarm list and alarm details presenters against small in-memory tables. Before each
 * test, and each row of a data-driven test, init() builds a chain of settings, formats, presenter
 * and table, and cleanup() takes it down. A test then changes the table or calls the presenter as
 * the panels would, and compares the filtered views, the stored state and the signals caught by
 * spies. Rows carry an alarm code that equals their row number, so a list of codes tells which
 * rows a view shows. The sort test depends on real elapsed time and needs a running event loop.
 */
#include "fakepresenters.h"
#include "fakesettings.h"

#include "activealarmfiltermodel.h"
#include "iformatssettings.h"
#include "selectedalarmfiltermodel.h"
#include "tableitem.h"
#include "tablemodel.h"

#include <QAbstractItemModelTester>
#include <QElapsedTimer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace Pelmora;
using P = IAlarmListPanelPresenter;

namespace {

// Custom roles, above Qt::UserRole (256) so they can't clash with Qt's own. The values must match
// the ones the presenter's filters read, or rows built here would be filtered wrongly.
enum AlarmRole { AcknowledgedRole = 299, SeverityRole = 300, StateRole = 301 };
// The columns the tests fill; the table has six, and the others stay without data.
enum AlarmColumn { DateColumn = 0, CodeColumn = 2, ComponentColumn = 3 };

// Builds one unacknowledged alarm. Severity and state are not columns of their own but extra roles
// on the date cell, so a test that changes the state later must write to DateColumn with
// StateRole.
QelModels::TableItem *alarmRow(int code, int severity, int state, const QString &component)
{
    // Six cells, to match the column count the table is created with in init().
    auto *item = new QelModels::TableItem(6);
    item->setData(DateColumn, QStringLiteral("2026-01-01 10:00:00"), Qt::DisplayRole);
    item->setData(DateColumn, 0, AcknowledgedRole);
    item->setData(DateColumn, severity, SeverityRole);
    item->setData(DateColumn, state, StateRole);
    item->setData(CodeColumn, code, Qt::DisplayRole);
    item->setData(ComponentColumn, component, Qt::DisplayRole);
    return item;
}

// Alarm codes shown by a view, ascending.
QList<int> shownCodes(const QAbstractItemModel &view)
{
    // Sorting makes the comparison independent of the view's own order, so callers check which
    // rows are shown, not how they are arranged.
    QList<int> codes;
    for (int row = 0; row < view.rowCount(); ++row)
        codes << view.index(row, CodeColumn).data().toInt();
    std::sort(codes.begin(), codes.end());
    return codes;
}

// First argument of each recorded emission, in the order emitted. The signal must have at least
// one argument, since at(0) is not checked.
QList<int> intArguments(const QSignalSpy &spy)
{
    QList<int> values;
    for (const QList<QVariant> &call : spy)
        values << call.at(0).toInt();
    return values;
}

// Counts the calls of the virtual clearSelection the base makes itself.
class AlarmListPresenter : public FakeAlarmListPanelPresenter
{
public:
    using FakeAlarmListPanelPresenter::FakeAlarmListPanelPresenter;
    // Tells the paths apart: an empty setSelectedAlarms() goes through clearSelection() and
    // counts, while selectAlarm(-1) empties the selection without it. A direct call from a test
    // counts as well.
    int clears = 0;
    void clearSelection() override
    {
        ++clears;
        // The forward does the real work; without it the selection would stay filled and only the
        // counter would move.
        FakeAlarmListPanelPresenter::clearSelection();
    }
};

// Details over a table of its own, to see the language change reach it.
class AlarmDetailsPresenter : public FakeAlarmDetailsPanelPresenter
{
public:
    // Two columns, which lets the language test tell one signal for the whole header from one
    // signal per column.
    QelModels::TableModel details{2};
    QelModels::AbstractTableModel *alarmDetailsModel() override { return &details; }
};

} // namespace

// Qt Test finds the private slots by name: init() and cleanup() run around each test, and a slot
// ending in _data supplies the rows for the test of the same name.
class tst_AlarmPresenters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    // A burst of inserted alarms sorts the active view once, a second after
    // the first of them, not after the last.
    void burstSortsOnceAfterFirstInsert();
    // Selection operations as the alarm panels call them: the resulting
    // selection, the selected alarm, the signal arguments and the rows of
    // the selected-alarm view.
    void selection_data();
    void selection();
    // QML hands the selection over as a JavaScript array.
    void selectionFromQml();
    // Filters saved as the filter panel saves them (checked boxes first,
    // then the unchecked ones, then one completion), then shown all again.
    void filters_data();
    void filters();
    // An index that names no component leaves the component list alone.
    void componentFilterOutOfRange();
    void severityTexts_data();
    void severityTexts();
    // Counters follow the table; a fault reset is possible while a fault is
    // active.
    void countsFollowTable();
    void sectionSizesSignalOnChange();

    // The details presenter keeps a selection of its own.
    void detailsSelection();
    void detailsLanguageChange();

private:
    // Each object depends on an earlier one by reference or pointer, except the table, which the
    // presenter points to although it is declared last. That is why cleanup() resets them
    // explicitly.
    std::unique_ptr<FakeSettings> m_settings;
    std::unique_ptr<IFormatsSettings> m_formats;
    std::unique_ptr<AlarmListPresenter> m_presenter;
    std::unique_ptr<QelModels::TableModel> m_table;
};

void tst_AlarmPresenters::init()
{
    // Built in order of dependence: the formats take the settings by reference, and the presenter
    // takes the formats.
    m_settings = std::make_unique<FakeSettings>();
    m_formats = std::make_unique<IFormatsSettings>(*m_settings);
    m_presenter = std::make_unique<AlarmListPresenter>(*m_formats);
    m_table = std::make_unique<QelModels::TableModel>(6);
    m_presenter->table = m_table.get();
    m_presenter->components = QStringList{QStringLiteral("Inverter"), QStringLiteral("Rectifier"), QStringLiteral("Fan")};
    // Comes after the table and the components are assigned, so the presenter's set-up finds the
    // table rather than null.
    m_presenter->init();
}

void tst_AlarmPresenters::cleanup()
{
    // The presenter goes first, as it holds a bare pointer to the table and a reference to the
    // formats. Default member destruction would delete the table before it.
    m_presenter.reset();
    m_table.reset();
    m_formats.reset();
    m_settings.reset();
}

void tst_AlarmPresenters::burstSortsOnceAfterFirstInsert()
{
    QAbstractItemModel *active = m_presenter->activeAlarmListModel();
    // Checks the view's consistency on each change it signals, and fails the test when an index or
    // row count doesn't add up.
    QAbstractItemModelTester tester(active);
    QSignalSpy sorted(active, &QAbstractItemModel::layoutChanged);
    QVERIFY(sorted.isValid());

    QElapsedTimer clock;
    clock.start();
    // This first row starts the one-second delay, so the clock must be started before it.
    m_table->appendRow(alarmRow(0, P::Alarm, P::Active, QStringLiteral("Inverter")));
    // The other nine arrive 0.7 s later; restarting the delay for each
    // would put the sort at 1.7 s or later.
    QVERIFY(!sorted.wait(700));
    for (int code = 1; code < 10; ++code)
        m_table->appendRow(alarmRow(code, P::Alarm, P::Active, QStringLiteral("Inverter")));
    // No sort may have run yet: adding the nine rows must not trigger one at once.
    QCOMPARE(sorted.count(), 0);

    // Returns as soon as the sort signals, so the elapsed time below is that of the sort, not of
    // the timeout.
    QVERIFY(sorted.wait(3000));
    // The lower limit is 1000 ms less the 5 %; the upper one stays below the 1.7 s that a
    // restarted delay would need.
    const qint64 elapsed = clock.elapsed();
    // A coarse timer may fire up to 5 % early.
    QVERIFY2(elapsed >= 950 && elapsed < 1600, qPrintable(QString::number(elapsed)));
    // One sort may emit layoutChanged more than once, so the count after it serves as the baseline
    // instead of a fixed 1.
    const int signalsOfOneSort = sorted.count();
    // Longer than the one-second delay, so a second sort started by the later rows would show up
    // here.
    QVERIFY(!sorted.wait(1500));
    QCOMPARE(sorted.count(), signalsOfOneSort);
    QCOMPARE(active->rowCount(), 10);
}

void tst_AlarmPresenters::selection_data()
{
    // Each call is an operation and its row numbers, separated by spaces. The other columns are
    // the final selection, the final selected alarm (-1 for none), the argument of each
    // selectedAlarmChanged, and the number of clearSelection() calls.
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QList<int>>("selection");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QList<int>>("emitted");
    QTest::addColumn<int>("clears");

    // Selecting row 4 again leaves the list at 4, 1 but still signals and makes 4 the selected
    // alarm, so the selected alarm need not be the last entry of the list.
    QTest::newRow("select appends, once per row")
        << QStringList{"select 4", "select 1", "select 4"} << QList<int>{4, 1} << 4 << QList<int>{4, 1, 4} << 0;
    QTest::newRow("select -1 empties") << QStringList{"select 2", "select -1"} << QList<int>{} << -1
                                       << QList<int>{2, -1} << 0;
    QTest::newRow("unselecting an unselected row emits nothing")
        << QStringList{"select 2", "unselect 3"} << QList<int>{2} << 2 << QList<int>{2} << 0;
    // Removing the first 1 from 1, 2, 1 leaves 2, 1. The last row left is 1, so 1 is signalled
    // again although it is the row just unselected.
    QTest::newRow("unselect drops the first occurrence only")
        << QStringList{"set 1 2 1", "unselect 1"} << QList<int>{2, 1} << 1 << QList<int>{1, 1} << 0;
    QTest::newRow("unselect falls back to the last row left")
        << QStringList{"select 1", "select 2", "unselect 2"} << QList<int>{1} << 1 << QList<int>{1, 2, 1} << 0;
    QTest::newRow("unselecting the only row") << QStringList{"select 5", "unselect 5"} << QList<int>{} << -1
                                              << QList<int>{5, -1} << 0;
    // A set signals once, with its last row, and not once per row.
    QTest::newRow("set keeps order and duplicates")
        << QStringList{"set 3 0 3"} << QList<int>{3, 0, 3} << 3 << QList<int>{3} << 0;
    // The word "set" alone splits into an operation and no rows, which gives setSelectedAlarms()
    // an empty list.
    QTest::newRow("empty set clears") << QStringList{"select 2", "set"} << QList<int>{} << -1
                                      << QList<int>{2, -1} << 1;
    QTest::newRow("clear") << QStringList{"set 1 2", "clear"} << QList<int>{} << -1 << QList<int>{2, -1} << 1;
}

void tst_AlarmPresenters::selection()
{
    QFETCH(QStringList, calls);
    QFETCH(QList<int>, selection);
    QFETCH(int, selected);
    QFETCH(QList<int>, emitted);
    QFETCH(int, clears);

    QAbstractItemModelTester tester(m_presenter->selectedAlarmListModel());
    for (int code = 0; code < 6; ++code)
        m_table->appendRow(alarmRow(code, P::Alarm, P::Active, QStringLiteral("Inverter")));
    // Created after the rows are added, so only the calls under test are recorded.
    QSignalSpy changed(m_presenter.get(), &P::selectedAlarmChanged);

    for (const QString &call : calls) {
        QStringList words = call.split(QLatin1Char(' '));
        const QString operation = words.takeFirst();
        if (operation == QLatin1String("select")) {
            m_presenter->selectAlarm(words.at(0).toInt());
        } else if (operation == QLatin1String("unselect")) {
            m_presenter->unselectAlarm(words.at(0).toInt());
        } else if (operation == QLatin1String("set")) {
            QVariantList rows;
            for (const QString &word : qAsConst(words))
                rows << word.toInt();
            m_presenter->setSelectedAlarms(rows);
        } else {
            // Reached by "clear", the one operation without a branch above; it has no row numbers
            // to read.
            m_presenter->clearSelection();
        }
    }

    QCOMPARE(m_presenter->selection(), selection);
    QCOMPARE(m_presenter->selectedAlarm(), selected);
    QCOMPARE(intArguments(changed), emitted);
    QCOMPARE(m_presenter->clears, clears);
    // The selected view shows a row once however often it is selected. Selection 3, 0, 3 becomes
    // 0, 3, 3 by sorting and 0, 3 by unique(), which only drops neighbouring duplicates and so
    // needs the sort first.
    QList<int> rows = selection;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // The alarm codes equal the table rows.
    QCOMPARE(shownCodes(*m_presenter->selectedAlarmListModel()), rows);
}

void tst_AlarmPresenters::selectionFromQml()
{
    QQmlEngine engine;
    // The context doesn't take ownership, so the presenter still belongs to the fixture and
    // outlives this local engine.
    engine.rootContext()->setContextProperty(QStringLiteral("presenter"), m_presenter.get());
    QSignalSpy changed(m_presenter.get(), &P::selectedAlarmChanged);
    auto evaluate = [&](const char *script) {
        QQmlExpression expression(engine.rootContext(), nullptr, QString::fromLatin1(script));
        const QVariant result = expression.evaluate();
        // A script error only warns here. The test still fails on it, because an invalid result
        // converts to 0 where 4 or 3 is expected, or the presenter's state doesn't change.
        if (expression.hasError())
            qWarning() << expression.error();
        return result;
    };

    evaluate("presenter.setSelectedAlarms([4, 1, 4])");
    QCOMPARE(m_presenter->selection(), QList<int>({4, 1, 4}));
    QCOMPARE(evaluate("presenter.selectedAlarm").toInt(), 4);
    QCOMPARE(evaluate("presenter.selection.length").toInt(), 3);

    evaluate("presenter.setSelectedAlarms([])");
    // One signal for each of the two set calls: 4 is the last row of the first array, and -1
    // stands for the empty one.
    QCOMPARE(intArguments(changed), QList<int>({4, -1}));
    QVERIFY(m_presenter->selection().isEmpty());
}

void tst_AlarmPresenters::filters_data()
{
    // The position in each list is the filter index passed to the presenter. Alarm 5 appears in no
    // expected list, as it is already cleared and the active view leaves it out.
    QTest::addColumn<QList<bool>>("severities"); // Status, Alarm, Fault checked
    QTest::addColumn<QList<bool>>("components"); // Inverter, Rectifier, Fan checked
    QTest::addColumn<QList<int>>("shown");

    const QList<bool> all{true, true, true};
    const QList<bool> none{false, false, false};
    // Battery offers no filter yet (its alarm came after the filter was
    // opened): every component checked is all of them, Battery too.
    QTest::newRow("everything checked") << all << all << QList<int>{0, 1, 2, 3, 4};
    // An empty component list lets every component pass.
    QTest::newRow("every component cleared") << all << none << QList<int>{0, 1, 2, 3, 4};
    // Unlike the components, an empty severity choice lets nothing pass.
    QTest::newRow("every severity cleared") << none << all << QList<int>{};
    QTest::newRow("faults only") << QList<bool>{false, false, true} << all << QList<int>{1, 3};
    QTest::newRow("inverter only") << all << QList<bool>{true, false, false} << QList<int>{0, 1};
    // Both filters must match: 0 is an inverter alarm but only a status, and 2 and 4 are neither
    // faults nor from a chosen component.
    QTest::newRow("inverter and fan faults") << QList<bool>{false, false, true} << QList<bool>{true, false, true}
                                             << QList<int>{1, 3};
    // A choice among the components leaves out one offered later.
    QTest::newRow("all but the fan") << all << QList<bool>{true, true, false} << QList<int>{0, 1, 2};
}

void tst_AlarmPresenters::filters()
{
    QFETCH(QList<bool>, severities);
    QFETCH(QList<bool>, components);
    QFETCH(QList<int>, shown);

    QAbstractItemModel *active = m_presenter->activeAlarmListModel();
    QAbstractItemModelTester tester(active);
    m_table->appendRow(alarmRow(0, P::Status, P::Active, QStringLiteral("Inverter")));
    m_table->appendRow(alarmRow(1, P::Fault, P::Active, QStringLiteral("Inverter")));
    m_table->appendRow(alarmRow(2, P::Alarm, P::Active, QStringLiteral("Rectifier")));
    m_table->appendRow(alarmRow(3, P::Fault, P::Active, QStringLiteral("Fan")));
    m_table->appendRow(alarmRow(4, P::Alarm, P::Active, QStringLiteral("Battery")));
    m_table->appendRow(alarmRow(5, P::Fault, P::Cleared, QStringLiteral("Inverter")));

    // Two passes, setting first and unsetting second. For "faults only" the severity calls are (2,
    // true), then (0, false) and (1, false).
    for (bool checked : {true, false}) {
        for (int i = 0; i < m_presenter->severityFiltersCount(); ++i) {
            if (severities.at(i) == checked)
                m_presenter->setSeverityFilter(i, checked);
        }
        for (int i = 0; i < m_presenter->componentFiltersCount(); ++i) {
            if (components.at(i) == checked)
                m_presenter->setComponentFilter(i, checked);
        }
    }
    m_presenter->completeFilterChange();

    QCOMPARE(shownCodes(*active), shown);
    // The count follows the filters; it is not the number of active alarms in the table.
    QCOMPARE(m_presenter->activeAlarmCount(), shown.size());
    // With no component chosen the list is empty, which means no restriction, so each component
    // filter then reads as set although its box was unchecked.
    const bool noComponent = !components.contains(true);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(m_presenter->isSeverityFilterSet(i), severities.at(i));
        QCOMPARE(m_presenter->isComponentFilterSet(i), components.at(i) || noComponent);
    }

    // Whatever was filtered, everything shows again.
    m_presenter->showAllAlarms();
    // Takes effect without completeFilterChange(). Battery (4) is back although it has no filter
    // of its own, while the cleared alarm 5 stays out.
    QCOMPARE(shownCodes(*active), (QList<int>{0, 1, 2, 3, 4}));
    for (int i = 0; i < 3; ++i) {
        QVERIFY(m_presenter->isSeverityFilterSet(i));
        QVERIFY(m_presenter->isComponentFilterSet(i));
    }
}

void tst_AlarmPresenters::componentFilterOutOfRange()
{
    m_presenter->setComponentFilter(0, true);
    m_presenter->setComponentFilter(1, false);
    m_presenter->setComponentFilter(2, false);
    // The list already reflects the three calls above, before any completeFilterChange().
    const QStringList before = m_presenter->activeAlarmFilterModel()->componentList();
    QCOMPARE(before, QStringList{QStringLiteral("Inverter")});
    // Must precede the call that warns. It also makes the warning mandatory: the test fails if no
    // message matches.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no component filter 3"));
    // Index 3 is the first one past the three components, and -1 below tests the other end.
    m_presenter->setComponentFilter(3, true);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no component filter -1"));
    m_presenter->setComponentFilter(-1, true);
    QCOMPARE(m_presenter->activeAlarmFilterModel()->componentList(), before);
    QVERIFY(!m_presenter->isComponentFilterSet(3));
}

void tst_AlarmPresenters::severityTexts_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::newRow("status") << 0 << "Status";
    QTest::newRow("alarm") << 1 << "Alarm";
    QTest::newRow("fault") << 2 << "Fault";
    // Indexes outside 0 to 2 give an empty text rather than a neighbour's name.
    QTest::newRow("past the end") << 3 << "";
    QTest::newRow("negative") << -1 << "";
}

void tst_AlarmPresenters::severityTexts()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    QCOMPARE(m_presenter->severityFilterToString(index), text);
    // Filter index and severity value are the same number, so one table of rows serves both
    // functions.
    QCOMPARE(m_presenter->severityToString(P::Severity(index)), text);
    QCOMPARE(m_presenter->severityFiltersCount(), 3);
}

void tst_AlarmPresenters::countsFollowTable()
{
    // Created after init(), so signals from the set-up are not counted.
    QSignalSpy counts(m_presenter.get(), &P::alarmCountChanged);
    QVERIFY(m_presenter->showActiveFaultCount());
    QVERIFY(m_presenter->latchingSupported());
    QVERIFY(!m_presenter->resetFaultActive());

    m_table->appendRow(alarmRow(0, P::Alarm, P::Active, QStringLiteral("Fan")));
    // An active alarm of lower severity is not enough; only the fault added next makes a reset
    // possible.
    QVERIFY(!m_presenter->resetFaultActive());
    m_table->appendRow(alarmRow(1, P::Fault, P::Active, QStringLiteral("Fan")));
    QVERIFY(m_presenter->resetFaultActive());
    QCOMPARE(m_presenter->activeFaultCount(), 1);
    QCOMPARE(m_presenter->alarmCount(), 2);

    // The fault clears in place: the fault view follows, the table keeps
    // its rows.
    m_table->setData(m_table->index(1, DateColumn), int(P::Cleared), StateRole);
    QVERIFY(!m_presenter->resetFaultActive());

    m_table->removeRow(0);
    m_table->clear();
    // Two appends, the removal and the clear make 4; the state change in place adds none, since
    // the number of rows stayed the same.
    QCOMPARE(counts.count(), 4);
    QCOMPARE(m_presenter->alarmCount(), 0);
}

void tst_AlarmPresenters::sectionSizesSignalOnChange()
{
    QSignalSpy sizes(m_presenter.get(), &P::alarmListSectionSizesChanged);
    QSignalSpy doubleSizes(m_presenter.get(), &P::alarmListDoubleRowSectionSizesChanged);
    m_presenter->setAlarmListSectionSizes({200, 35});
    m_presenter->setAlarmListSectionSizes({200, 35});
    m_presenter->setAlarmListDoubleRowSectionSizes({100});
    m_presenter->setAlarmListDoubleRowSectionSizes({100});
    m_presenter->setAlarmListDoubleRowSectionSizes({});
    // The repeated value is not signalled. The double-row list counts 2 because going from {100}
    // to the empty list is a change too.
    QCOMPARE(sizes.count(), 1);
    QCOMPARE(doubleSizes.count(), 2);
    QCOMPARE(m_presenter->alarmListSectionSizes(), QList<int>({200, 35}));
    QVERIFY(m_presenter->alarmListDoubleRowSectionSizes().isEmpty());
}

void tst_AlarmPresenters::detailsSelection()
{
    FakeAlarmDetailsPanelPresenter details;
    QCOMPARE(details.selectedAlarm(), -1);
    // Both signals write to one list, so their order relative to each other is checked, which two
    // separate spies could not show.
    QStringList order;
    connect(&details, &IAlarmDetailsPanelPresenter::selectedAlarmChanged, this,
            [&](int index) { order << QStringLiteral("alarm %1").arg(index); });
    connect(&details, &IAlarmDetailsPanelPresenter::commentsChanged, this, [&] { order << QStringLiteral("comments"); });

    details.setSelectedAlarm(3);
    // Setting the same alarm again signals again, unlike setSelection() below, which stays silent
    // when the list is unchanged.
    details.setSelectedAlarm(3);
    QCOMPARE(details.selection(), QList<int>{3});
    QCOMPARE(order, QStringList({"alarm 3", "comments", "alarm 3", "comments"}));

    // A new selection keeps the selected alarm and signals its last row.
    order.clear();
    details.setSelection({1, 2});
    details.setSelection({1, 2});
    QCOMPARE(order, QStringList{"alarm 2"});
    QCOMPARE(details.selectedAlarm(), 3);

    order.clear();
    // Emptying the selection signals -1 without "comments", as does clearSelection() at the end.
    // setSelectedAlarm() signals both, even for -1, which also leaves the selection empty.
    details.setSelection({});
    details.setSelectedAlarm(4);
    details.setSelectedAlarm(-1);
    QVERIFY(details.selection().isEmpty());
    details.setSelectedAlarm(5);
    details.clearSelection();
    QCOMPARE(order, QStringList({"alarm -1", "alarm 4", "comments", "alarm -1", "comments", "alarm 5", "comments",
                                 "alarm -1"}));
    QCOMPARE(details.selectedAlarm(), -1);
    QVERIFY(details.selection().isEmpty());
}

void tst_AlarmPresenters::detailsLanguageChange()
{
    AlarmDetailsPresenter details;
    QSignalSpy headers(&details.details, &QAbstractItemModel::headerDataChanged);
    // The base reaches the table through the virtual alarmDetailsModel(), and announces both
    // columns with a single headerDataChanged.
    details.handleLanguageChanged();
    QCOMPARE(headers.count(), 1);
}

// Supplies main() with an application object, which the timed waits and the QML engine need. The
// moc file is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_AlarmPresenters)
#include "tst_alarmpresenters.moc"
