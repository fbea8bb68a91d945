// A burst of 1000 alarms entering the alarm table one by one, as the
// program's alarm model adds them: through the alarm list presenter's four
// views (active alarms sorted by component as the alarm panel starts,
// unacknowledged, selected, active faults) and the forced sort that follows
// the burst, against one plain QSortFilterProxyModel that sorts the same
// table on the same keys. Each iteration starts from an empty table.
#include "activealarmfiltermodel.h"
#include "ialarmlistpanelpresenter.h"
#include "iformatssettings.h"
#include "memorysettings.h"
#include "ratio.h"

#include <abstracttablemodel.h>

#include <QCollator>
#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QSortFilterProxyModel>
#include <QVector>

namespace {

// The same 1000 generated alarms go through one small table model in both benchmarks, once with
// the presenter's views attached and once with a single sorting proxy. Each iteration clears the
// table, appends row by row and reads a row count, so what is timed is mainly the work done in
// answer to the table's reset and insert signals. After the loop both results are checked against
// the same three sort keys, and main prints the ratio of the two times.
constexpr int Alarms = 1000;
constexpr int Components = 24;
// AlarmTable::data answers these roles without looking at the column, which is why the sort and
// the order check can ask for them on column 0.
enum Role { AcknowledgedRole = 299, SeverityRole = 300, StateRole = 301, InstantRole = 302 };
const QString dateFormat = QStringLiteral("MM/dd/yyyy");
const QString timeFormat = QStringLiteral("hh:mm:ss");

// One table row. makeAlarms fills it by position and four ints stand side by side, so reordering
// the fields still compiles but swaps their values.
struct Alarm
{
    QString when;
    qint64 instant;
    int severity;
    int state;
    int acknowledged;
    int code;
    QString component;
    QString subComponent;
};

QVector<Alarm> makeAlarms()
{
    const QDateTime start(QDate(2024, 3, 8), QTime(0, 0));
    QVector<Alarm> alarms;
    // 7919 and 1000 share no factor, so the product modulo 1000 hits each ten-minute slot from 0
    // to 999 once: i = 1 lands in slot 919, i = 2 in slot 838. No two alarms share an instant, so
    // the sort keys leave no ties.
    for (int i = 0; i < Alarms; ++i) {
        // Spread over a week, not in order.
        const QDateTime when = start.addSecs(qint64((i * 7919) % Alarms) * 600);
        // Module 0 is PBM 1 Side A, 1 is PBM 1 Side B and 23 is PBM 12 Side B. As 24 is a multiple
        // of 3, alarms of one component also share their severity, and the instant decides their
        // order.
        const int module = i % Components;
        // State is 1 for i = 9, 19, 29 and so on, 100 alarms in all; the check in
        // BM_PresenterViews counts on that share.
        alarms.append({when.toString(dateFormat + QLatin1Char(' ') + timeFormat), when.toMSecsSinceEpoch(), i % 3,
                       i % 10 == 9 ? 1 : 0, i % 4 == 0 ? 1 : 0, 100 + i % 300,
                       QStringLiteral("PBM %1 Side %2").arg(module / 2 + 1).arg(module % 2 ? 'B' : 'A'),
                       QStringLiteral("Breaker %1").arg(i % 42 + 1)});
    }
    return alarms;
}

// The alarm table as the views read it: display texts per column and the
// acknowledged, severity and state roles; role 302 the instant, for the
// plain proxy.
class AlarmTable : public QelModels::AbstractTableModel
{
public:
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // A valid parent asks for the children of a row; answering zero keeps the table flat.
        return parent.isValid() ? 0 : m_rows.size();
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : 6; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_rows.size())
            return QVariant();
        const Alarm &alarm = m_rows.at(index.row());
        switch (role) {
        case Qt::DisplayRole:
            switch (index.column()) {
            case 0:
                return alarm.when;
            case 1:
                return alarm.severity;
            case 2:
                return alarm.code;
            case 3:
                return alarm.component;
            case 4:
                return alarm.subComponent;
            // Column 5 shows the same text in every row.
            default:
                return QStringLiteral("Breaker Overload Alarm");
            }
        case AcknowledgedRole:
            return alarm.acknowledged;
        case SeverityRole:
            return alarm.severity;
        case StateRole:
            return alarm.state;
        case InstantRole:
            return alarm.instant;
        default:
            return QVariant();
        }
    }

    void append(const Alarm &alarm)
    {
        // The new row's number is the size before the append. Listeners read the row when
        // endInsertRows signals, so it must be in m_rows by then.
        beginInsertRows(QModelIndex(), m_rows.size(), m_rows.size());
        m_rows.append(alarm);
        endInsertRows();
    }
    void clear()
    {
        // One reset stands in for 1000 row removals. A QSortFilterProxyModel drops its row mapping
        // but keeps its sort column, so the next burst is sorted without another sort() call.
        beginResetModel();
        m_rows.clear();
        endResetModel();
    }

private:
    QVector<Alarm> m_rows;
};

// Supplies the table and the component names, answers the notification settings with constants and
// ignores changes to them. It holds only a reference to the table, which must outlive it.
class AlarmListPresenter : public Pelmora::IAlarmListPanelPresenter
{
public:
    AlarmListPresenter(const Pelmora::IFormatsSettings &formats, AlarmTable &table)
        : IAlarmListPanelPresenter(formats)
        , m_table(table)
    {
        // Numbered as in makeAlarms, so the 24 names match the texts of the component column;
        // change both together.
        for (int module = 0; module < Components; ++module)
            m_components << QStringLiteral("PBM %1 Side %2").arg(module / 2 + 1).arg(module % 2 ? 'B' : 'A');
    }
    QelModels::AbstractTableModel *alarmListModel() const override { return &m_table; }
    int componentFiltersCount() const override { return m_components.size(); }
    // An index out of range gives an empty string.
    QString componentFilterToString(int index) const override { return m_components.value(index); }
    Notification notification() const override { return AlarmNotification; }
    bool activateBuzzer() const override { return true; }
    int activationDelayTime() const override { return 1; }
    bool latching() const override { return false; }
    bool rotate() const override { return true; }
    void setNotification(Notification) override {}
    void setActivateBuzzer(bool) override {}
    void setActivationDelayTime(int) override {}
    void setLatching(bool) override {}
    void setRotate(bool) override {}
    void silenceAlarms() override {}

private:
    AlarmTable &m_table;
    QStringList m_components;
};

// Component ascending, severity descending, time descending: the presenter's
// keys for the component column, read the cheapest way a plain proxy can.
class PlainAlarmSort : public QSortFilterProxyModel
{
public:
    // The default locale is taken here, once, so main has to set it before a benchmark builds this
    // proxy.
    PlainAlarmSort()
        : m_collator(QLocale())
    {
        // Digits compare as numbers: PBM 2 comes before PBM 10, which plain text order would put
        // first.
        m_collator.setNumericMode(true);
        m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    }

protected:
    // Reads fixed columns and roles by row, whatever column is being sorted. The two descending
    // keys are turned round in here, so the proxy must be sorted ascending; a descending sort
    // would reverse all three.
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override
    {
        const QAbstractItemModel *source = sourceModel();
        const int component = m_collator.compare(source->index(left.row(), 3).data().toString(),
                                                 source->index(right.row(), 3).data().toString());
        if (component != 0)
            return component < 0;
        const int leftSeverity = source->index(left.row(), 0).data(SeverityRole).toInt();
        const int rightSeverity = source->index(right.row(), 0).data(SeverityRole).toInt();
        if (leftSeverity != rightSeverity)
            return leftSeverity > rightSeverity;
        // Strictly greater puts the newer alarm first and never makes a row less than itself,
        // which sorting relies on.
        return source->index(left.row(), 0).data(InstantRole).toLongLong()
            > source->index(right.row(), 0).data(InstantRole).toLongLong();
    }

private:
    QCollator m_collator;
};

// Whether a view shows its rows in the order of the component column's keys.
bool inKeyOrder(const QAbstractItemModel &view)
{
    // Must be set up like the collator in PlainAlarmSort, or rows in the right order could be
    // rejected.
    QCollator collator{QLocale()};
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Comparing neighbours is enough because the order is transitive. With no row or one, the loop
    // does not run and the answer is true.
    for (int row = 1; row < view.rowCount(); ++row) {
        const QModelIndex a = view.index(row - 1, 0);
        const QModelIndex b = view.index(row, 0);
        const int component = collator.compare(view.index(row - 1, 3).data().toString(),
                                               view.index(row, 3).data().toString());
        if (component != 0) {
            if (component > 0)
                return false;
            // A smaller component above settles the pair; severity and time count only between
            // equal components.
            continue;
        }
        const int severityA = a.data(SeverityRole).toInt();
        const int severityB = b.data(SeverityRole).toInt();
        if (severityA != severityB) {
            if (severityA < severityB)
                return false;
            continue;
        }
        if (a.data(InstantRole).toLongLong() < b.data(InstantRole).toLongLong())
            return false;
    }
    return true;
}

void BM_PresenterViews(benchmark::State &state)
{
    MemorySettings settings;
    // Stored ahead of formats.init(), and the same two formats makeAlarms writes its time texts
    // with.
    settings.stored.insert(QStringLiteral("All/DateFormat"), dateFormat);
    settings.stored.insert(QStringLiteral("All/TimeFormat"), timeFormat);
    Pelmora::IFormatsSettings formats(settings);
    formats.init();
    const QVector<Alarm> alarms = makeAlarms();
    AlarmTable table;
    AlarmListPresenter presenter(formats, table);
    presenter.init();
    presenter.activeAlarmFilterModel()->sort(3, Qt::AscendingOrder);
    // The table is still empty here, yet the check after the loop wants exactly one selected row,
    // so the selection has to outlast each clear and refill.
    presenter.selectAlarm(5);
    for (auto _ : state) {
        table.clear();
        for (const Alarm &alarm : alarms)
            table.append(alarm);
        // What the force-sort timer runs a second later.
        presenter.activeAlarmFilterModel()->forceSort();
        benchmark::DoNotOptimize(presenter.activeAlarmCount());
    }
    // Checked outside the timed loop, on the rows of the last burst: 1000 - 1000 / 10 = 900 active
    // alarms.
    if (presenter.activeAlarmCount() != Alarms - Alarms / 10 || presenter.selectedAlarmListModel()->rowCount() != 1
        || !inKeyOrder(*presenter.activeAlarmListModel()))
        state.SkipWithError("wrong rows shown");
    state.SetItemsProcessed(state.iterations() * Alarms);
}

void BM_PlainSortProxy(benchmark::State &state)
{
    const QVector<Alarm> alarms = makeAlarms();
    AlarmTable table;
    PlainAlarmSort proxy;
    proxy.setSourceModel(&table);
    // Each row is sorted into place as it arrives, so no sort has to follow the burst.
    proxy.setDynamicSortFilter(true);
    proxy.sort(3, Qt::AscendingOrder);
    for (auto _ : state) {
        table.clear();
        for (const Alarm &alarm : alarms)
            table.append(alarm);
        benchmark::DoNotOptimize(proxy.rowCount());
    }
    // This proxy filters nothing, so all 1000 rows must show.
    if (proxy.rowCount() != Alarms || !inKeyOrder(proxy))
        state.SkipWithError("wrong rows shown");
    state.SetItemsProcessed(state.iterations() * Alarms);
}

} // namespace

// The function names become the benchmark names that main passes to printRatio as strings; rename
// both together.
BENCHMARK(BM_PresenterViews)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSortProxy)->Unit(benchmark::kMillisecond);

// The most the ratio may be; printed with it, and scripts/bench reads it there.
constexpr double Limit = 1.5;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Must come before the run, since the collators copy the default locale when they are built.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    return VceBench::runWithRatios(argc, argv, [](const VceBench::RatioReporter &times) {
        times.printRatio("alarm list presenter's views against one sorting proxy, 1000 alarms", "BM_PresenterViews",
                         "BM_PlainSortProxy", Limit);
    });
}
