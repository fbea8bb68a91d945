#include "activealarmfiltermodel.h"
#include "activefaultfiltermodel.h"
#include "ialarmlistpanelpresenter.h"
#include "iformatssettings.h"
#include "memorysettings.h"
#include "selectedalarmfiltermodel.h"
#include "unacknowledgedalarmfiltermodel.h"

#include <QAbstractItemModelTester>
#include <QLocale>
#include <QStandardItemModel>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace Pelmora;

namespace {

// The selection is the interface's own; the program's part answers nothing.
class AlarmListPresenter : public IAlarmListPanelPresenter
{
public:
    using IAlarmListPanelPresenter::IAlarmListPanelPresenter;
    QelModels::AbstractTableModel *alarmListModel() const override { return nullptr; }
    Notification notification() const override { return AlarmNotification; }
    bool activateBuzzer() const override { return false; }
    int activationDelayTime() const override { return 0; }
    bool latching() const override { return false; }
    bool rotate() const override { return false; }
    void setNotification(Notification) override {}
    void setActivateBuzzer(bool) override {}
    void setActivationDelayTime(int) override {}
    void setLatching(bool) override {}
    void setRotate(bool) override {}
    void silenceAlarms() override {}
};

enum Column { DateColumn = 0, UnusedColumn = 1, CodeColumn = 2, ComponentColumn = 3 };
enum Role { Acknowledged = 299, Severity = 300, State = 301 };

struct Alarm
{
    const char *date; // MM/dd/yyyy hh:mm:ss
    int code;         // unique, names the row in the checks
    const char *component;
    int severity;
    int state;
    int acknowledged;
};

// The alarm list, newest first as the program's model holds it; the date
// texts are not in order on purpose.
const Alarm alarms[] = {
    {"01/01/2024 00:00:00", 12, "PBM 10", 2, 0, 0},
    {"12/31/2023 23:59:59", 5, "PBM 2", 1, 0, 1},
    {"02/01/2024 08:00:00", 7, "pbm 2", 0, 0, 0},
    {"11/15/2023 10:30:00", 3, "Input 1", 2, 1, 0}, // cleared
    {"06/01/2024 12:00:00", 9, "SFM 1", 2, 0, 1},
    {"03/03/2024 03:03:03", 1, "Input 1", 1, 0, 0},
};

QList<QStandardItem *> alarmRow(const Alarm &alarm)
{
    QList<QStandardItem *> cells;
    for (int column = 0; column < 6; ++column)
        cells.append(new QStandardItem);
    cells[DateColumn]->setData(QString::fromLatin1(alarm.date), Qt::DisplayRole);
    cells[CodeColumn]->setData(alarm.code, Qt::DisplayRole);
    cells[ComponentColumn]->setData(QString::fromLatin1(alarm.component), Qt::DisplayRole);
    cells[4]->setData(QStringLiteral("sub"), Qt::DisplayRole);
    cells[5]->setData(QStringLiteral("description"), Qt::DisplayRole);
    cells[DateColumn]->setData(alarm.acknowledged, Acknowledged);
    cells[DateColumn]->setData(alarm.severity, Severity);
    cells[DateColumn]->setData(alarm.state, State);
    return cells;
}

void fill(QStandardItemModel &source)
{
    for (const Alarm &alarm : alarms)
        source.appendRow(alarmRow(alarm));
}

// A filter over the alarms of fill(), watched by the model tester from
// before its source is set.
struct FilledProxy
{
    explicit FilledProxy(const IFormatsSettings &formats)
        : proxy(formats)
    {
        proxy.setSourceModel(&source);
        fill(source);
    }

    QStandardItemModel source;
    ActiveAlarmFilterModel proxy;
    QAbstractItemModelTester tester{&proxy};
};

// The alarm codes of the proxy's rows, top to bottom.
QList<int> codes(const QAbstractItemModel &model)
{
    QList<int> list;
    for (int row = 0; row < model.rowCount(); ++row)
        list.append(model.index(row, CodeColumn).data().toInt());
    return list;
}

ColumnRoleOrder key(int column, int role, Qt::SortOrder order = Qt::AscendingOrder)
{
    ColumnRoleOrder k;
    k.column = column;
    k.role = role;
    k.order = order;
    return k;
}

} // namespace

class tst_AlarmFilterModels : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();

    // A new active-alarm proxy shows every active row; without a source it
    // shows none and maps nothing.
    void activeShowsActiveRows();
    // Cleared severity bits hide their rows, but only after invalidate().
    void severityFilter_data();
    void severityFilter();
    // Components match whole and case-sensitively; the list holds no
    // duplicates and an empty list passes everything.
    void componentFilter();
    // The keys of the sort column decide in turn; texts collate numerically
    // without case, dates compare as instants, the proxy order reverses all.
    void multiKeySort_data();
    void multiKeySort();
    // New rows land in sorted place; a new description takes effect at the
    // next sort, also on the same column and order.
    void sortFollowsChanges();
    // Each row keeps its own sort keys when rows are removed or inserted
    // above it: rows added afterwards are placed by them.
    void keysFollowRowShifts_data();
    void keysFollowRowShifts();
    // Date keys read the current formats at each sort; a text that does not
    // parse sorts before every date.
    void dateKeyFollowsFormats();
    // sourceRow and proxyRow map through filter and sort; -1 outside.
    void rowMapping();
    // The selected-alarm proxy shows the rows of its presenter's selection
    // once invalidated, and none under any other parent.
    void selectedFollowsSelection();
    // Unacknowledged: role 299 set. Active faults: severity 2 and active.
    void unacknowledgedAndFaults();

private:
    std::unique_ptr<MemorySettings> m_settings;
    std::unique_ptr<IFormatsSettings> m_formats;
};

void tst_AlarmFilterModels::initTestCase()
{
    // Numeric collation needs a real locale; the tests run under C.UTF-8.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void tst_AlarmFilterModels::init()
{
    m_settings = std::make_unique<MemorySettings>();
    m_settings->stored.insert(QStringLiteral("All/DateFormat"), QStringLiteral("MM/dd/yyyy"));
    m_settings->stored.insert(QStringLiteral("All/TimeFormat"), QStringLiteral("hh:mm:ss"));
    m_formats = std::make_unique<IFormatsSettings>(*m_settings);
    m_formats->init();
    QCOMPARE(m_formats->dateFormatString(), QStringLiteral("MM/dd/yyyy"));
}

void tst_AlarmFilterModels::activeShowsActiveRows()
{
    ActiveAlarmFilterModel proxy(*m_formats);
    QAbstractItemModelTester tester(&proxy);
    QCOMPARE(proxy.rowCount(), 0);
    QCOMPARE(proxy.sourceRow(0), -1);
    QCOMPARE(proxy.proxyRow(0), -1);

    QStandardItemModel source;
    proxy.setSourceModel(&source);
    fill(source);
    QCOMPARE(codes(proxy), QList<int>({12, 5, 7, 9, 1}));
    QCOMPARE(proxy.severityMask(), 0xffffffffu);
    QVERIFY(proxy.componentList().isEmpty());

    // Clearing an alarm takes it out at once: the proxy filters dynamically.
    source.item(0, DateColumn)->setData(1, State);
    QCOMPARE(codes(proxy), QList<int>({5, 7, 9, 1}));
}

void tst_AlarmFilterModels::severityFilter_data()
{
    QTest::addColumn<QList<int>>("disabled");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("status off") << QList<int>{0} << QList<int>{12, 5, 9, 1};
    QTest::newRow("alarm off") << QList<int>{1} << QList<int>{12, 7, 9};
    QTest::newRow("fault off") << QList<int>{2} << QList<int>{5, 7, 1};
    QTest::newRow("all off") << QList<int>{0, 1, 2} << QList<int>{};
    QTest::newRow("unused bit off") << QList<int>{31} << QList<int>{12, 5, 7, 9, 1};
}

void tst_AlarmFilterModels::severityFilter()
{
    QFETCH(QList<int>, disabled);
    QFETCH(QList<int>, expected);
    FilledProxy filled(*m_formats);
    ActiveAlarmFilterModel &proxy = filled.proxy;

    for (int severity : disabled)
        proxy.setSeverityFilter(severity, false);
    QCOMPARE(proxy.rowCount(), 5); // not yet re-filtered
    proxy.invalidate();
    QCOMPARE(codes(proxy), expected);

    for (int severity : disabled)
        proxy.setSeverityFilter(severity, true);
    QCOMPARE(proxy.severityMask(), 0xffffffffu);
    proxy.invalidate();
    QCOMPARE(proxy.rowCount(), 5);
}

void tst_AlarmFilterModels::componentFilter()
{
    FilledProxy filled(*m_formats);
    ActiveAlarmFilterModel &proxy = filled.proxy;

    proxy.setComponentFilter(QStringLiteral("PBM 2"), true);
    proxy.setComponentFilter(QStringLiteral("PBM 2"), true);
    proxy.setComponentFilter(QStringLiteral("Input 1"), true);
    QCOMPARE(proxy.componentList(), QStringList({"PBM 2", "Input 1"}));
    proxy.invalidate();
    // "pbm 2" differs in case and "PBM 10" only starts alike; the cleared
    // "Input 1" stays out.
    QCOMPARE(codes(proxy), QList<int>({5, 1}));

    proxy.setComponentFilter(QStringLiteral("PBM 2"), false);
    QCOMPARE(proxy.componentList(), QStringList({"Input 1"}));
    proxy.invalidate();
    QCOMPARE(codes(proxy), QList<int>({1}));

    proxy.setComponentFilter(QStringLiteral("Input 1"), false);
    QVERIFY(proxy.componentList().isEmpty());
    proxy.invalidate();
    QCOMPARE(codes(proxy), QList<int>({12, 5, 7, 9, 1}));
}

void tst_AlarmFilterModels::multiKeySort_data()
{
    QTest::addColumn<QList<ColumnRoleOrder>>("keys");
    QTest::addColumn<int>("keysFor");
    QTest::addColumn<int>("sortColumn");
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::addColumn<QList<int>>("expected");

    const int date = ColumnRoleOrder::DateTimeKey;
    const int severity = ColumnRoleOrder::SeverityKey;
    const auto asc = Qt::AscendingOrder;
    const auto desc = Qt::DescendingOrder;

    // 12/31/2023 before 01/01/2024, and 11 months apart in text order.
    QTest::newRow("date ascending") << QList<ColumnRoleOrder>{key(0, date)} << 0 << 0 << asc
                                    << QList<int>{5, 12, 7, 1, 9};
    QTest::newRow("date key descending") << QList<ColumnRoleOrder>{key(0, date, desc)} << 0 << 0 << asc
                                         << QList<int>{9, 1, 7, 12, 5};
    // "PBM 2" == "pbm 2" < "PBM 10"; the code decides the tie.
    QTest::newRow("component numeric, no case")
        << QList<ColumnRoleOrder>{key(3, 0), key(2, 0)} << 0 << 0 << asc << QList<int>{1, 5, 7, 12, 9};
    QTest::newRow("severity down, then date")
        << QList<ColumnRoleOrder>{key(0, severity, desc), key(0, date)} << 0 << 0 << asc
        << QList<int>{12, 9, 5, 1, 7};
    QTest::newRow("integer key") << QList<ColumnRoleOrder>{key(2, 0)} << 0 << 0 << asc
                                 << QList<int>{1, 5, 7, 9, 12};
    // Dates read as integer 0: every row ties and the source order stays.
    QTest::newRow("empty description") << QList<ColumnRoleOrder>{} << 0 << 0 << asc
                                       << QList<int>{12, 5, 7, 9, 1};
    QTest::newRow("no entry for sort column") << QList<ColumnRoleOrder>{key(2, 0)} << 0 << 3 << asc
                                              << QList<int>{12, 5, 7, 9, 1};
    QTest::newRow("column without value skipped")
        << QList<ColumnRoleOrder>{key(UnusedColumn, 0, desc), key(2, 0)} << 0 << 0 << asc
        << QList<int>{1, 5, 7, 9, 12};
    QTest::newRow("unknown key kind skipped")
        << QList<ColumnRoleOrder>{key(2, 299), key(2, 0, desc)} << 0 << 0 << asc
        << QList<int>{12, 9, 7, 5, 1};
    QTest::newRow("proxy order reverses keys") << QList<ColumnRoleOrder>{key(2, 0)} << 0 << 0 << desc
                                               << QList<int>{12, 9, 7, 5, 1};
}

void tst_AlarmFilterModels::multiKeySort()
{
    QFETCH(QList<ColumnRoleOrder>, keys);
    QFETCH(int, keysFor);
    QFETCH(int, sortColumn);
    QFETCH(Qt::SortOrder, order);
    QFETCH(QList<int>, expected);

    FilledProxy filled(*m_formats);
    ActiveAlarmFilterModel &proxy = filled.proxy;

    ColumnSortDescription description;
    description.insert(keysFor, keys);
    proxy.setDynamicColumnSorting(description);
    proxy.sort(sortColumn, order);
    QCOMPARE(codes(proxy), expected);
}

void tst_AlarmFilterModels::sortFollowsChanges()
{
    FilledProxy filled(*m_formats);
    ActiveAlarmFilterModel &proxy = filled.proxy;
    QStandardItemModel &source = filled.source;
    proxy.setDynamicColumnSorting({{0, {key(2, 0)}}});
    QSignalSpy layout(&proxy, &QAbstractItemModel::layoutChanged);
    proxy.sort(0, Qt::AscendingOrder);
    QVERIFY(layout.count() >= 1);
    QCOMPARE(codes(proxy), QList<int>({1, 5, 7, 9, 12}));

    source.insertRow(0, alarmRow({"05/05/2024 05:05:05", 6, "XFM 1", 1, 0, 0}));
    QCOMPARE(codes(proxy), QList<int>({1, 5, 6, 7, 9, 12}));

    // Same column and order: the new keys still apply.
    proxy.setDynamicColumnSorting({{0, {key(2, 0, Qt::DescendingOrder)}}});
    QCOMPARE(codes(proxy), QList<int>({1, 5, 6, 7, 9, 12}));
    proxy.forceSort();
    QCOMPARE(codes(proxy), QList<int>({12, 9, 7, 6, 5, 1}));

    // A date format change shows at the next sort as well.
    proxy.setDynamicColumnSorting({{0, {key(0, ColumnRoleOrder::DateTimeKey)}}});
    proxy.forceSort();
    QCOMPARE(codes(proxy), QList<int>({5, 12, 7, 1, 6, 9}));

    // The keys read for a sort follow removed rows and changed cells.
    proxy.setDynamicColumnSorting({{0, {key(2, 0)}}});
    proxy.forceSort();
    QCOMPARE(codes(proxy), QList<int>({1, 5, 6, 7, 9, 12}));
    const QPersistentModelIndex lowest = proxy.mapToSource(proxy.index(0, CodeColumn));
    const QPersistentModelIndex highest = proxy.mapToSource(proxy.index(5, CodeColumn));
    source.removeRow(0); // code 6, above the others
    source.appendRow(alarmRow({"06/06/2024 06:06:06", 8, "XFM 1", 1, 0, 0}));
    QCOMPARE(codes(proxy), QList<int>({1, 5, 7, 8, 9, 12}));
    source.itemFromIndex(lowest)->setData(100, Qt::DisplayRole);
    source.itemFromIndex(highest)->setData(0, Qt::DisplayRole);
    proxy.forceSort();
    QCOMPARE(codes(proxy), QList<int>({0, 5, 7, 8, 9, 100}));
}

void tst_AlarmFilterModels::keysFollowRowShifts_data()
{
    QTest::addColumn<int>("removeAt");
    QTest::addColumn<int>("removeCount");
    QTest::addColumn<int>("insertAt"); // -1 none; the row inserted is code 6
    QTest::addColumn<QList<int>>("before");

    QTest::newRow("first removed") << 0 << 1 << -1 << QList<int>{1, 5, 7, 9};
    QTest::newRow("middle removed") << 2 << 1 << -1 << QList<int>{1, 5, 9, 12};
    QTest::newRow("two removed") << 0 << 2 << -1 << QList<int>{1, 7, 9};
    QTest::newRow("inserted first") << 0 << 0 << 0 << QList<int>{1, 5, 6, 7, 9, 12};
    QTest::newRow("inserted middle") << 0 << 0 << 2 << QList<int>{1, 5, 6, 7, 9, 12};
    QTest::newRow("removed, then inserted") << 1 << 1 << 0 << QList<int>{1, 6, 7, 9, 12};
}

void tst_AlarmFilterModels::keysFollowRowShifts()
{
    QFETCH(int, removeAt);
    QFETCH(int, removeCount);
    QFETCH(int, insertAt);
    QFETCH(QList<int>, before);

    FilledProxy filled(*m_formats);
    ActiveAlarmFilterModel &proxy = filled.proxy;
    QStandardItemModel &source = filled.source;
    proxy.setDynamicColumnSorting({{0, {key(CodeColumn, 0)}}});
    proxy.sort(0, Qt::AscendingOrder);
    QCOMPARE(codes(proxy), QList<int>({1, 5, 7, 9, 12}));

    if (removeCount > 0)
        source.removeRows(removeAt, removeCount);
    if (insertAt >= 0)
        source.insertRow(insertAt, alarmRow({"05/05/2024 05:05:05", 6, "XFM 1", 1, 0, 0}));
    QCOMPARE(codes(proxy), before);

    // Each new row is placed among the others by their kept keys.
    QList<int> expected = before;
    for (int code : {8, 2, 10, 13, 0}) {
        source.appendRow(alarmRow({"07/07/2024 07:07:07", code, "XFM 1", 1, 0, 0}));
        expected.insert(int(std::lower_bound(expected.begin(), expected.end(), code) - expected.begin()), code);
        QCOMPARE(codes(proxy), expected);
    }
}

void tst_AlarmFilterModels::dateKeyFollowsFormats()
{
    ActiveAlarmFilterModel proxy(*m_formats);
    QAbstractItemModelTester tester(&proxy);
    QStandardItemModel source;
    proxy.setSourceModel(&source);
    source.appendRow(alarmRow({"01/02/2024 00:00:00", 1, "A", 1, 0, 0}));
    source.appendRow(alarmRow({"01/15/2024 00:00:00", 2, "A", 1, 0, 0}));
    source.appendRow(alarmRow({"03/01/2024 00:00:00", 3, "A", 1, 0, 0}));
    proxy.setDynamicColumnSorting({{0, {key(0, ColumnRoleOrder::DateTimeKey)}}});
    proxy.sort(0);
    QCOMPARE(codes(proxy), QList<int>({1, 2, 3}));

    // Day first: 15 is no month, 03/01 is the 3rd of January.
    m_settings->setSettingValue(ISettings::DateFormat, QStringLiteral("dd/MM/yyyy"));
    QCOMPARE(m_formats->dateFormatString(), QStringLiteral("dd/MM/yyyy"));
    proxy.forceSort();
    QCOMPARE(codes(proxy), QList<int>({2, 3, 1}));
}

void tst_AlarmFilterModels::rowMapping()
{
    FilledProxy filled(*m_formats);
    ActiveAlarmFilterModel &proxy = filled.proxy;
    proxy.setDynamicColumnSorting({{0, {key(2, 0)}}});
    proxy.sort(0);

    // Proxy rows: codes 1, 5, 7, 9, 12 at source rows 5, 1, 2, 4, 0.
    const QList<int> sourceRows = {5, 1, 2, 4, 0};
    for (int row = 0; row < sourceRows.size(); ++row) {
        QCOMPARE(proxy.sourceRow(row), sourceRows.at(row));
        QCOMPARE(proxy.proxyRow(sourceRows.at(row)), row);
    }
    QCOMPARE(proxy.proxyRow(3), -1); // cleared, filtered out
    QCOMPARE(proxy.proxyRow(6), -1);
    QCOMPARE(proxy.sourceRow(5), -1);
    QCOMPARE(proxy.sourceRow(-1), -1);
}

void tst_AlarmFilterModels::unacknowledgedAndFaults()
{
    UnacknowledgedAlarmFilterModel unacknowledged;
    ActiveFaultFilterModel faults;
    QAbstractItemModelTester unacknowledgedTester(&unacknowledged);
    QAbstractItemModelTester faultsTester(&faults);
    QCOMPARE(unacknowledged.sourceRow(0), -1);

    QStandardItemModel source;
    unacknowledged.setSourceModel(&source);
    faults.setSourceModel(&source);
    fill(source);
    QCOMPARE(codes(unacknowledged), QList<int>({5, 9}));
    QCOMPARE(unacknowledged.sourceRow(1), 4);
    QCOMPARE(codes(faults), QList<int>({12, 9})); // 3 is a cleared fault

    // Like the program's model: nothing acknowledged, nothing shown.
    for (int row = 0; row < source.rowCount(); ++row)
        source.item(row, DateColumn)->setData(0, Acknowledged);
    QCOMPARE(unacknowledged.rowCount(), 0);

    source.item(3, DateColumn)->setData(0, State);
    QCOMPARE(codes(faults), QList<int>({12, 3, 9}));
}

void tst_AlarmFilterModels::selectedFollowsSelection()
{
    AlarmListPresenter presenter(*m_formats);
    auto *selected = new SelectedAlarmFilterModel(&presenter);
    QAbstractItemModelTester tester(selected);
    QCOMPARE(selected->sourceRow(0), -1);
    QStandardItemModel source;
    selected->setSourceModel(&source);
    fill(source);
    QCOMPARE(selected->rowCount(), 0);

    presenter.selectAlarm(4);
    presenter.selectAlarm(0);
    presenter.selectAlarm(4);
    QCOMPARE(presenter.selection(), QList<int>({4, 0}));
    selected->invalidate();
    QCOMPARE(codes(*selected), QList<int>({12, 9}));
    QCOMPARE(selected->sourceRow(1), 4);

    // A cleared alarm can be selected too.
    presenter.selectAlarm(3);
    presenter.unselectAlarm(0);
    selected->invalidate();
    QCOMPARE(codes(*selected), QList<int>({3, 9}));

    presenter.setSelectedAlarms({1, 2});
    selected->invalidate();
    QCOMPARE(codes(*selected), QList<int>({5, 7}));

    presenter.selectAlarm(-1);
    QVERIFY(presenter.selection().isEmpty());
    QCOMPARE(selected->rowCount(), 2); // until invalidated
    selected->invalidate();
    QCOMPARE(selected->rowCount(), 0);

    presenter.selectAlarm(1);
    presenter.clearSelection();
    selected->invalidate();
    QCOMPARE(selected->rowCount(), 0);

    QObject other;
    SelectedAlarmFilterModel orphan(&other);
    QAbstractItemModelTester orphanTester(&orphan);
    orphan.setSourceModel(&source);
    presenter.selectAlarm(1);
    QCOMPARE(orphan.rowCount(), 0);
}

QTEST_GUILESS_MAIN(tst_AlarmFilterModels)
#include "tst_alarmfiltermodels.moc"
