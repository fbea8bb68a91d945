#include "activealarmfiltermodel.h"

#include "modelslogging.h"
#include "iformatssettings.h"

#include <QDateTime>
#include <QLocale>

#include <limits>

namespace Pelmora {

namespace {

template<typename T>
int sign(T left, T right)
{
    return left < right ? -1 : (right < left ? 1 : 0);
}

bool holdsInteger(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

} // namespace

ActiveAlarmFilterModel::ActiveAlarmFilterModel(const IFormatsSettings &formats, QObject *parent)
    : QelModels::FilterProxyModel(parent)
    , m_formats(formats)
    , m_collator(QLocale())
{
    m_collator.setNumericMode(true);
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    setDynamicSortFilter(true);
    connect(&m_formats, &IFormatsSettings::timeZoneChanged, this, &ActiveAlarmFilterModel::clearInstantCache);
}

ActiveAlarmFilterModel::~ActiveAlarmFilterModel() = default;

void ActiveAlarmFilterModel::setSeverityFilter(int severity, bool enabled)
{
    if (severity < 0 || severity > 31) {
        qCWarning(lcPelmoraModels) << "severity out of range:" << severity;
        return;
    }
    const quint32 bit = 1u << severity;
    if (enabled)
        m_severityMask |= bit;
    else
        m_severityMask &= ~bit;
}

void ActiveAlarmFilterModel::setComponentFilter(const QString &component, bool enabled)
{
    if (!enabled)
        m_components.removeAll(component);
    else if (!m_components.contains(component))
        m_components.append(component);
}

void ActiveAlarmFilterModel::setDynamicColumnSorting(const ColumnSortDescription &description)
{
    m_sortDescription = description;
}

int ActiveAlarmFilterModel::sourceRow(int proxyRow) const
{
    const QModelIndex source = mapToSource(index(proxyRow, 0));
    return source.isValid() ? source.row() : -1;
}

int ActiveAlarmFilterModel::proxyRow(int sourceRow) const
{
    const QAbstractItemModel *source = sourceModel();
    if (!source)
        return -1;
    const QModelIndex proxy = mapFromSource(source->index(sourceRow, 0));
    return proxy.isValid() ? proxy.row() : -1;
}

void ActiveAlarmFilterModel::sort(int column, Qt::SortOrder order)
{
    // The base skips a sort on the current column and order while dynamic
    // sorting is on; rebuilding the mapping sorts anew.
    if (dynamicSortFilter() && column == sortColumn() && order == sortOrder())
        invalidate();
    else
        QSortFilterProxyModel::sort(column, order);
    // Views bound to the rows refresh on a layout change.
    Q_EMIT layoutAboutToBeChanged();
    Q_EMIT layoutChanged();
}

bool ActiveAlarmFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QAbstractItemModel *source = sourceModel();
    if (!source)
        return false;
    const QModelIndex cell = source->index(sourceRow, 0, sourceParent);
    if (cell.data(AlarmStateRole).toInt() != 0)
        return false;
    const int severity = cell.data(SeverityRole).toInt();
    if (severity < 0 || severity > 31 || !(m_severityMask & (1u << severity)))
        return false;
    if (m_components.isEmpty())
        return true;
    const QString component =
        source->index(sourceRow, ComponentColumn, sourceParent).data(Qt::DisplayRole).toString();
    return m_components.contains(component);
}

int ActiveAlarmFilterModel::compareByKey(int leftRow, int rightRow, const ColumnRoleOrder &key,
                                         bool *skipped) const
{
    const QAbstractItemModel *source = sourceModel();
    const QModelIndex left = source->index(leftRow, key.column);
    const QModelIndex right = source->index(rightRow, key.column);
    *skipped = false;
    switch (key.role) {
    case 0: {
        const QVariant lv = left.data(Qt::DisplayRole);
        const QVariant rv = right.data(Qt::DisplayRole);
        if (lv.userType() == QMetaType::QString)
            return m_collator.compare(lv.toString(), rv.toString());
        if (holdsInteger(lv))
            return sign(lv.toLongLong(), rv.toLongLong());
        break;
    }
    case ColumnRoleOrder::SeverityKey:
        return sign(left.data(SeverityRole).toInt(), right.data(SeverityRole).toInt());
    case ColumnRoleOrder::DateTimeKey: {
        const QString format = m_formats.dateFormatString() + QLatin1Char(' ') + m_formats.timeFormatString();
        return sign(instantOf(left.data(Qt::DisplayRole).toString(), format),
                    instantOf(right.data(Qt::DisplayRole).toString(), format));
    }
    default:
        break;
    }
    *skipped = true;
    return 0;
}

// A text that does not parse sorts before every date, so that the order
// stays consistent.
qint64 ActiveAlarmFilterModel::instantOf(const QString &text, const QString &format) const
{
    if (format != m_instantsFormat) {
        m_instants.clear();
        m_instantsFormat = format;
    }
    const auto found = m_instants.constFind(text);
    if (found != m_instants.cend())
        return *found;
    if (m_instants.size() > 2 * sourceModel()->rowCount() + 1024)
        m_instants.clear();
    const QDateTime instant = QDateTime::fromString(text, format);
    const qint64 value = instant.isValid() ? instant.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
    m_instants.insert(text, value);
    return value;
}

void ActiveAlarmFilterModel::clearInstantCache()
{
    m_instants.clear();
}

bool ActiveAlarmFilterModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const QList<ColumnRoleOrder> keys = m_sortDescription.value(sortColumn());
    for (const ColumnRoleOrder &key : keys) {
        bool skipped = false;
        const int c = compareByKey(left.row(), right.row(), key, &skipped);
        if (skipped || c == 0)
            continue;
        return (c < 0) == (key.order == Qt::AscendingOrder);
    }
    const QAbstractItemModel *source = sourceModel();
    return source->index(left.row(), 0).data(Qt::DisplayRole).toInt()
        < source->index(right.row(), 0).data(Qt::DisplayRole).toInt();
}

} // namespace Pelmora
