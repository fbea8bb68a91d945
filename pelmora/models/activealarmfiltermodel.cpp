/*
 * Filters alarm rows by state, severity and component, and sorts them by the key list set for the
 * sort column. lessThan first lets prepareKeys settle the keys and the date format, then compares
 * numbers or text indices from a cache of cells filled on demand. Handlers on the source's signals
 * shift, reset or drop cached cells so that they stay lined up with the source rows. The filter
 * and sort setters only store state, so the caller has to rerun the filter or the sort afterwards.
 */
#include "activealarmfiltermodel.h"

#include "modelslogging.h"
#include "iformatssettings.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <limits>

namespace Pelmora {

namespace {

template<typename T>
int sign(T left, T right)
{
    // Compared rather than subtracted, because a difference with the lowest qint64, the value of
    // an unparsed date, could overflow.
    return left < right ? -1 : (right < left ? 1 : 0);
}

// Bool, floating point and other types are left out, so a display key whose left cell holds one
// becomes Other and is passed over in compareByKey.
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

// Bounds of the kept texts and collator answers; past them both start
// anew, as the texts of long-gone alarms would otherwise pile up.
constexpr int KeptTextsOverRows = 1024;
constexpr int KeptTextOrders = 1 << 16;

} // namespace

ActiveAlarmFilterModel::ActiveAlarmFilterModel(const IFormatsSettings &formats, QObject *parent)
    : QelModels::FilterProxyModel(parent)
    , m_formats(formats)
    , m_collator(QLocale())
{
    // Numeric mode puts "Pump 2" before "Pump 10". Texts that tie under the collator leave the
    // decision to the next key.
    m_collator.setNumericMode(true);
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    setDynamicSortFilter(true);
    // A date text without an offset is read as local time, so the same text means another instant
    // once the zone changes.
    connect(&m_formats, &IFormatsSettings::timeZoneChanged, this, &ActiveAlarmFilterModel::clearInstantCache);
}

void ActiveAlarmFilterModel::setSourceModel(QAbstractItemModel *model)
{
    if (model == sourceModel())
        return;
    // The handles are kept because the drop lambda could not be named in a disconnect call. Only
    // this class's own connections end here; those of the base are left to the base.
    for (const QMetaObject::Connection &connection : qAsConst(m_sourceConnections))
        disconnect(connection);
    m_sourceConnections.clear();
    dropKeyCells();
    // Connected before the base's own handlers, which sort the changed rows
    // at once: the kept cells must follow the change first.
    if (model) {
        using Model = QAbstractItemModel;
        const auto drop = [this] { dropKeyCells(); };
        // Inserted, removed and changed rows can be patched in place. The other signals may
        // renumber rows or columns at will, so they empty the cache.
        m_sourceConnections = {
            connect(model, &Model::rowsInserted, this, &ActiveAlarmFilterModel::keyRowsInserted),
            connect(model, &Model::rowsRemoved, this, &ActiveAlarmFilterModel::keyRowsRemoved),
            connect(model, &Model::dataChanged, this, &ActiveAlarmFilterModel::keyDataChanged),
            connect(model, &Model::rowsMoved, this, drop),
            connect(model, &Model::columnsInserted, this, drop),
            connect(model, &Model::columnsRemoved, this, drop),
            connect(model, &Model::columnsMoved, this, drop),
            connect(model, &Model::layoutChanged, this, drop),
            connect(model, &Model::modelReset, this, drop),
        };
    }
    QelModels::FilterProxyModel::setSourceModel(model);
}

ActiveAlarmFilterModel::~ActiveAlarmFilterModel() = default;

void ActiveAlarmFilterModel::setSeverityFilter(int severity, bool enabled)
{
    // Shifting a 32-bit value by a negative count or by 32 and more is undefined, so such a
    // severity leaves the mask as it was.
    if (severity < 0 || severity > 31) {
        qCWarning(lcPelmoraModels) << "severity out of range:" << severity;
        return;
    }
    // Severity 3 gives bit 0x8; disabling it turns a full mask into 0xfffffff7.
    const quint32 bit = 1u << severity;
    if (enabled)
        m_severityMask |= bit;
    else
        m_severityMask &= ~bit;
}

void ActiveAlarmFilterModel::setComponentFilter(const QString &component, bool enabled)
{
    // The list and the set must hold the same names: the list is what callers get and what the
    // emptiness test reads, the set answers the row test. Disabling the last name empties both,
    // which shows all components again.
    if (!enabled) {
        m_components.removeAll(component);
        m_componentSet.remove(component);
    } else if (!m_componentSet.contains(component)) {
        m_components.append(component);
        m_componentSet.insert(component);
    }
}

void ActiveAlarmFilterModel::setDynamicColumnSorting(const ColumnSortDescription &description)
{
    m_sortDescription = description;
    // m_keys stays as it is until prepareKeys replaces it together with the cells. Until then the
    // row handlers still compute the stride that the kept cells were laid out with.
    m_keysCurrent = false;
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
    // A sort reads every cell anew, whatever the source announced.
    dropKeyCells();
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
    // Only state 0 is shown. A cell without this role converts to 0 as well and passes.
    if (cell.data(AlarmStateRole).toInt() != 0)
        return false;
    const int severity = cell.data(SeverityRole).toInt();
    // The range test has to come before the shift. A severity without a bit in the mask is hidden,
    // whatever the mask holds.
    if (severity < 0 || severity > 31 || !(m_severityMask & (1u << severity)))
        return false;
    if (m_components.isEmpty())
        return true;
    const QString component =
        source->index(sourceRow, ComponentColumn, sourceParent).data(Qt::DisplayRole).toString();
    return m_componentSet.contains(component);
}

void ActiveAlarmFilterModel::prepareKeys() const
{
    // Keys and cells are replaced together: a row takes one cell per key plus one, so cells laid
    // out for two keys would be misread with three.
    if (!m_keysCurrent || m_keysColumn != sortColumn()) {
        dropKeyCells();
        m_keysColumn = sortColumn();
        // With an empty key list the rows are ordered by the integer of column 0 alone.
        m_keys = m_sortDescription.value(m_keysColumn);
        m_keysCurrent = true;
        m_keysReadDates = std::any_of(m_keys.cbegin(), m_keys.cend(), [](const ColumnRoleOrder &key) {
            return key.role == ColumnRoleOrder::DateTimeKey;
        });
    }
    // Dates are read with the formats of this moment.
    if (m_keysReadDates) {
        const QString date = m_formats.dateFormatString();
        const QString time = m_formats.timeFormatString();
        if (!m_cellsFormatsKnown || date != m_cellsDateFormat || time != m_cellsTimeFormat) {
            dropKeyCells();
            m_cellsFormatsKnown = true;
            m_cellsDateFormat = date;
            m_cellsTimeFormat = time;
            m_cellsDateTimeFormat = date + QLatin1Char(' ') + time;
        }
    }
    // With 100 rows the limit is 1224 texts. The check sits here, before any cell is read for this
    // comparison, because a drop halfway through would invalidate the text indices compareByKey is
    // holding.
    if (m_texts.size() > 2 * sourceModel()->rowCount() + KeptTextsOverRows || m_textOrder.size() > KeptTextOrders)
        dropKeyCells();
}

void ActiveAlarmFilterModel::dropKeyCells() const
{
    // These four belong together: cells hold indices into m_texts, and m_textOrder is keyed by
    // pairs of them. Clearing the texts alone would let old indices point at new texts. m_instants
    // stays, since a parsed date depends only on text, format and time zone, and so a new sort
    // need not parse it again.
    m_cells.clear();
    m_texts.clear();
    m_textIndex.clear();
    m_textOrder.clear();
}

ActiveAlarmFilterModel::KeyCell &ActiveAlarmFilterModel::keyCell(int row, int k) const
{
    const size_t stride = size_t(m_keys.size()) + 1;
    // With two keys the stride is 3, so row 4 under key 1 is cell 13.
    const size_t at = size_t(row) * stride + size_t(k);
    if (at >= m_cells.size())
        m_cells.resize(std::max(at + 1, size_t(sourceModel()->rowCount()) * stride));
    KeyCell &cell = m_cells[at];
    if (cell.kind != KeyCell::Unread)
        return cell;
    const QAbstractItemModel *source = sourceModel();
    // The extra cell after the keys is the tie-breaker. A column 0 text that is no integer counts
    // as 0.
    if (k == m_keys.size()) {
        cell.number = source->index(row, 0).data(Qt::DisplayRole).toInt();
        cell.kind = KeyCell::Integer;
        return cell;
    }
    const ColumnRoleOrder &key = m_keys.at(k);
    const QModelIndex index = source->index(row, key.column);
    switch (key.role) {
    case 0: {
        // Only the type of the left value decides how two cells compare.
        const QVariant value = index.data(Qt::DisplayRole);
        if (value.userType() == QMetaType::QString) {
            cell.kind = KeyCell::Text;
            cell.text = internText(value.toString());
        } else {
            cell.kind = holdsInteger(value) ? KeyCell::Integer : KeyCell::Other;
        }
        // Filled for texts too, since this cell may stand to the right of an integer one: "12"
        // then counts as 12, and "abc" as 0.
        cell.number = value.toLongLong();
        break;
    }
    case ColumnRoleOrder::SeverityKey:
        cell.number = index.data(SeverityRole).toInt();
        cell.kind = KeyCell::Integer;
        break;
    case ColumnRoleOrder::DateTimeKey:
        // The format is already set, because prepareKeys fills it whenever the key list has a date
        // key.
        cell.number = instantOf(index.data(Qt::DisplayRole).toString(), m_cellsDateTimeFormat);
        cell.kind = KeyCell::Integer;
        break;
    default:
        cell.kind = KeyCell::Other;
        break;
    }
    return cell;
}

int ActiveAlarmFilterModel::textOf(int row, int k) const
{
    // A right cell that is not a text still needs one when the left cell is, so its display text
    // is fetched on first use. internText touches only the text tables, so this reference stays
    // valid across the call.
    KeyCell &cell = keyCell(row, k);
    if (cell.text < 0) {
        const QModelIndex index = sourceModel()->index(row, m_keys.at(k).column);
        cell.text = internText(index.data(Qt::DisplayRole).toString());
    }
    return cell.text;
}

int ActiveAlarmFilterModel::internText(const QString &text) const
{
    const auto found = m_textIndex.constFind(text);
    // Equal texts share one index, which lets compareTexts see equality without asking the
    // collator.
    if (found != m_textIndex.cend())
        return *found;
    // Texts are only appended until dropKeyCells clears the list, so an index keeps its meaning as
    // long as the cells that hold it.
    const int index = m_texts.size();
    m_texts.append(text);
    m_textIndex.insert(text, index);
    return index;
}

int ActiveAlarmFilterModel::compareTexts(int left, int right) const
{
    if (left == right)
        return 0;
    // The left index fills the upper 32 bits and the right one the lower: 2 and 5 give 8589934597.
    // The reversed pair has a key and an answer of its own.
    const quint64 pair = quint64(quint32(left)) << 32 | quint32(right);
    const auto found = m_textOrder.constFind(pair);
    if (found != m_textOrder.cend())
        return *found;
    const int order = m_collator.compare(m_texts.at(left), m_texts.at(right));
    m_textOrder.insert(pair, order);
    return order;
}

int ActiveAlarmFilterModel::compareByKey(int leftRow, int rightRow, int k, bool *skipped) const
{
    // A copy: reading the right cell may grow the kept cells.
    const KeyCell left = keyCell(leftRow, k);
    *skipped = false;
    switch (left.kind) {
    case KeyCell::Text:
        return compareTexts(left.text, textOf(rightRow, k));
    case KeyCell::Integer:
        return sign(left.number, keyCell(rightRow, k).number);
    default:
        *skipped = true;
        return 0;
    }
}

// A text that does not parse sorts before every date, so that the order
// stays consistent.
qint64 ActiveAlarmFilterModel::instantOf(const QString &text, const QString &format) const
{
    // The table serves one format at a time, as the same digits can give another date when day and
    // month swap places.
    if (format != m_instantsFormat) {
        m_instants.clear();
        m_instantsFormat = format;
    }
    const auto found = m_instants.constFind(text);
    if (found != m_instants.cend())
        return *found;
    // Cleared before the insert, so the newest text is kept. Losing the rest only costs parsing
    // them again.
    if (m_instants.size() > 2 * sourceModel()->rowCount() + 1024)
        m_instants.clear();
    const QDateTime instant = QDateTime::fromString(text, format);
    const qint64 value = instant.isValid() ? instant.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
    m_instants.insert(text, value);
    return value;
}

void ActiveAlarmFilterModel::clearInstantCache()
{
    // Both caches have to go, as the cells hold copies of the old instants. Nothing is sorted
    // here; the new zone counts from the next comparison on.
    m_instants.clear();
    dropKeyCells();
}

void ActiveAlarmFilterModel::keyRowsInserted(const QModelIndex &parent, int first, int last)
{
    // Rows past the kept cells are read when first compared.
    const size_t stride = size_t(m_keys.size()) + 1;
    // With a stride of 3, inserting rows 2 to 3 puts six unread cells at position 6, and the
    // former row 2 is found as row 4.
    const size_t at = size_t(first) * stride;
    // Cells exist for top-level rows only, so changes below a parent do not shift them.
    if (parent.isValid() || first < 0 || last < first || at >= m_cells.size())
        return;
    m_cells.insert(m_cells.begin() + std::ptrdiff_t(at), size_t(last - first + 1) * stride, KeyCell());
}

void ActiveAlarmFilterModel::keyRowsRemoved(const QModelIndex &parent, int first, int last)
{
    const size_t stride = size_t(m_keys.size()) + 1;
    const size_t begin = size_t(first) * stride;
    if (parent.isValid() || first < 0 || last < first || begin >= m_cells.size())
        return;
    // The cells may end before the last source row, so the range is cut to what is kept: removing
    // rows 2 to 3 at stride 3 erases cells 6 to 11 at most.
    const size_t end = std::min(m_cells.size(), size_t(last + 1) * stride);
    m_cells.erase(m_cells.begin() + std::ptrdiff_t(begin), m_cells.begin() + std::ptrdiff_t(end));
}

void ActiveAlarmFilterModel::keyDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    // Without valid corners the changed range is unknown, so nothing kept can be relied on.
    if (!topLeft.isValid() || !bottomRight.isValid()) {
        dropKeyCells();
        return;
    }
    if (topLeft.parent().isValid())
        return;
    // Whole rows are reset whatever columns changed, since the keys of one row may read several
    // columns. The cells are read again when next compared.
    const size_t stride = size_t(m_keys.size()) + 1;
    const size_t begin = size_t(std::max(0, topLeft.row())) * stride;
    const size_t end = std::min(m_cells.size(), size_t(bottomRight.row() + 1) * stride);
    for (size_t at = begin; at < end; ++at)
        m_cells[at] = KeyCell();
}

bool ActiveAlarmFilterModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    prepareKeys();
    const int count = m_keys.size();
    // The first key that tells the rows apart decides; later keys count only after ties and
    // skipped keys.
    for (int k = 0; k < count; ++k) {
        bool skipped = false;
        const int c = compareByKey(left.row(), right.row(), k, &skipped);
        if (skipped || c == 0)
            continue;
        // c is not zero here. For a descending key and c = 1 both sides are false, so the result
        // is true and the left row with the larger value counts as less.
        return (c < 0) == (m_keys.at(k).order == Qt::AscendingOrder);
    }
    return keyCell(left.row(), count).number < keyCell(right.row(), count).number;
}

} // namespace Pelmora
