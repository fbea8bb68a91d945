/*
 * Narrows the model's active alarms to those that concern one selected board and item, and serves
 * them as a flat three-column table. A selection change or a cleared alarm rebuilds m_rows at
 * once, while markDirty() only sets a flag that the timer's refreshAlarmList() picks up. Each of
 * these paths puts rebuild() between beginResetModel() and endResetModel(), which rebuild() leaves
 * to its caller. Texts and severity are looked up in data() on every read, so a format change
 * needs no rebuild.
 */
#include "filteredeventdatamodel.h"

#include "datamodel.h"

#include <boardindex.h>
#include <iformatssettings.h>
#include <mains.h>

namespace App {

namespace {

enum Column { DateTimeColumn, SeverityIconColumn, DescriptionColumn, ColumnCount };

// boardOfEntry() gives -1 for this address, so markDirty() and rebuild() must test for it
// separately.
constexpr int SystemLevelAddress = -2;
constexpr int InputNode = 4;

} // namespace

FilteredEventDataModel::FilteredEventDataModel(QObject *parent, Model::DataModel *model)
    : AbstractTableModel(parent)
    , m_model(model)
{
    if (m_model) {
        connect(&m_model->alarmEntries(), &Model::AlarmEntries::alarmCleared, this,
                &FilteredEventDataModel::handleAlarmsChanged);
        if (Pelmora::IFormatsSettings *formats = m_model->formatsSettings()) {
            connect(formats, &Pelmora::IFormatsSettings::dateFormatChanged, this,
                    &FilteredEventDataModel::onFormatChanged);
            connect(formats, &Pelmora::IFormatsSettings::timeFormatChanged, this,
                    &FilteredEventDataModel::onFormatChanged);
            connect(formats, &Pelmora::IFormatsSettings::timeZoneChanged, this,
                    &FilteredEventDataModel::onFormatChanged);
        }
    }
    // Runs without a model too; the tick then finds nothing dirty, or rebuild() leaves the table
    // empty.
    m_timer.setInterval(RefreshInterval);
    connect(&m_timer, &QTimer::timeout, this, &FilteredEventDataModel::refreshAlarmList);
    m_timer.start();
}

FilteredEventDataModel::~FilteredEventDataModel()
{
    m_timer.stop();
    m_rows.clear();
}

// Addresses 24 to 29 carry two boards each, told apart by side: address 25 with side 1 gives
// START_PBM + 3. Addresses 32 to 37 map to boards 17 to 22, and 4 and 5 to boards 3 and 4.
int FilteredEventDataModel::boardOfEntry(const Model::AlarmEntry &entry)
{
    const int a = entry.address;
    if (a >= 24 && a <= 29)
        return BoardIndex::START_PBM + 2 * (a - 24) + entry.side;
    if (a >= 32 && a <= 37)
        return a - 15;
    if (a == 4 || a == 5)
        return a - 1;
    return -1;
}

void FilteredEventDataModel::setBoard(int board)
{
    // Set before rebuild(), which filters by it; the item stays as it was, so changing both
    // rebuilds twice.
    m_board = board;
    beginResetModel();
    rebuild();
    endResetModel();
}

void FilteredEventDataModel::setItem(int item)
{
    m_item = item;
    beginResetModel();
    rebuild();
    endResetModel();
}

QList<int> FilteredEventDataModel::sectionSizes() const
{
    const bool wide = m_board >= BoardIndex::INPUT_1 && m_board <= BoardIndex::START_XFM;
    // The widths add up to 776 when wide and to 388 otherwise.
    return {195, 35, wide ? 546 : 158};
}

// Coarser than rebuild(): a system-level entry marks any selection, even one whose rows will leave
// it out, which costs one extra reset.
void FilteredEventDataModel::markDirty(const Model::AlarmEntry &entry)
{
    if ((boardOfEntry(entry) == m_board && entry.slot == m_item) || entry.address == SystemLevelAddress
        || (m_board == BoardIndex::INPUT_1 && entry.address == InputNode && entry.slot == 1)
        || (m_board == BoardIndex::INPUT_2 && entry.address == InputNode && entry.slot == 2)) {
        m_dirty = true;
    }
}

void FilteredEventDataModel::rebuild()
{
    m_rows.clear();
    if (!m_model)
        return;
    const Model::AlarmEntries &entries = m_model->alarmEntries();
    const bool inputSelected = m_board == BoardIndex::INPUT_1 || m_board == BoardIndex::INPUT_2;
    for (int i = 0; i < entries.activeCount(); ++i) {
        const Model::AlarmEntry &e = *entries.activeAt(i);
        if (boardOfEntry(e) == m_board && e.slot == m_item) {
            m_rows.append(e);
            // Keeps an entry that also meets a later test from being added twice.
            continue;
        }
        if (e.address == SystemLevelAddress) {
            if (inputSelected)
                continue;
            // Item 0 of any board but the inputs lists system-level alarms. Other items do so only
            // on a present SFM without a panel board, and presence is tested before board() is
            // dereferenced.
            if (m_item == 0) {
                m_rows.append(e);
            } else if (BoardIndex::isSfm(m_board) && m_model->isBoardPresent(m_board)
                       && !m_model->board(m_board)->panelBoard) {
                m_rows.append(e);
            }
            continue;
        }
        if ((m_board == BoardIndex::INPUT_1 && e.address == InputNode && e.slot == 1)
            || (m_board == BoardIndex::INPUT_2 && e.address == InputNode && e.slot == 2)) {
            m_rows.append(e);
        }
    }
}

void FilteredEventDataModel::handleAlarmsChanged()
{
    beginResetModel();
    rebuild();
    endResetModel();
}

void FilteredEventDataModel::refreshAlarmList()
{
    if (!m_dirty)
        return;
    beginResetModel();
    rebuild();
    endResetModel();
    // Only this path clears the flag, so a mark still pending after setBoard() or setItem() causes
    // one more rebuild.
    m_dirty = false;
}

// The rows hold raw times, so announcing the date column is enough; the empty role list means all
// roles.
void FilteredEventDataModel::onFormatChanged()
{
    const int rows = rowCount();
    // An empty table has no cells to announce.
    if (rows > 0)
        Q_EMIT dataChanged(index(0, DateTimeColumn), index(rows - 1, DateTimeColumn), {});
}

int FilteredEventDataModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int FilteredEventDataModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FilteredEventDataModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    switch (section) {
    case DateTimeColumn:
        return tr("Date/Time");
    case SeverityIconColumn:
        return QString();
    case DescriptionColumn:
        return tr("Description");
    default:
        return {};
    }
}

QVariant FilteredEventDataModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // Rows run backwards through m_rows: with three entries, row 0 reads index 2, the last one
    // appended. The index check above keeps this in range.
    const Model::AlarmEntry &e = m_rows.at(m_rows.size() - 1 - index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case DateTimeColumn:
            return QStringLiteral("%1 %2").arg(Model::DataModel::dateText(m_model, e.time),
                                              Model::DataModel::timeText(m_model, e.time));
        case DescriptionColumn:
            return m_model ? m_model->eventShortDescriptionWithContacts(e.eventCode) : QString();
        default:
            return {};
        }
    case AcknowledgedRole:
    case AlarmStateRole:
        return 0;
    case SeverityRole:
        return m_model ? m_model->eventCategory(e.eventCode) : 0;
    default:
        return {};
    }
}

QHash<int, QByteArray> FilteredEventDataModel::roleNames() const
{
    return {{AcknowledgedRole, "acknowledged"}, {SeverityRole, "severity"}, {AlarmStateRole, "alarmState"}};
}

} // namespace App
