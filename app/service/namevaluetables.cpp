/*
 * Shows three status records as two-column tables, decoding each record's bytes at fixed offsets
 * into a list of values. A label array sets the rows of each table and their order, and the
 * constructor puts one blank value in the list per label, so a cell can be read before any record
 * has been. The table's timer drives refresh(), which copies the record, decodes it in label order
 * and signals the value column. Labels are translated whenever a cell is read rather than stored,
 * so only the values are held as state.
 */
#include "namevaluetables.h"

#include "recordcopy_p.h"
#include "recordfield.h"

#include <iterator>

namespace App {

namespace {

constexpr int NameColumn = 0;
constexpr int ValueColumn = 1;
constexpr int NumColumns = 2;
constexpr int RefreshInterval = 5000; // ms

// The row order here is the order in which refresh() fills the values. The context has to match
// the class name with its namespace, since tr() in data() looks the label up under it.
const char *const inputContactLabels[] = {
    QT_TRANSLATE_NOOP("App::InputContactModel", "Internal Contact 1"),
    QT_TRANSLATE_NOOP("App::InputContactModel", "Internal Contact 2"),
    QT_TRANSLATE_NOOP("App::InputContactModel", "Internal Contact 3"),
    QT_TRANSLATE_NOOP("App::InputContactModel", "Internal Contact 4"),
    QT_TRANSLATE_NOOP("App::InputContactModel", "Internal Contact 5"),
    QT_TRANSLATE_NOOP("App::InputContactModel", "Internal Contact 6"),
    QT_TRANSLATE_NOOP("App::InputContactModel", "Internal Contact 7"),
    QT_TRANSLATE_NOOP("App::InputContactModel", "Internal Contact 8"),
    QT_TRANSLATE_NOOP("App::InputContactModel", "External Contact 1"),
    QT_TRANSLATE_NOOP("App::InputContactModel", "External Contact 2"),
    QT_TRANSLATE_NOOP("App::InputContactModel", "Structure Version"),
};
constexpr int NumInputContactRows = int(std::size(inputContactLabels));
// The last label is the change counter and not a contact, so 11 labels leave 10 contacts.
constexpr int NumContacts = NumInputContactRows - 1;
constexpr int ContactWidth = 30;

// Goes row by row with the list refresh() assigns: nine labels, nine values. A label added here
// alone would let data() read past the end of the values.
const char *const firmwareUpdateLabels[] = {
    QT_TRANSLATE_NOOP("App::FirmwareUpdateModel", "Update In Process"),
    QT_TRANSLATE_NOOP("App::FirmwareUpdateModel", "Version"),
    QT_TRANSLATE_NOOP("App::FirmwareUpdateModel", "Image File"),
    QT_TRANSLATE_NOOP("App::FirmwareUpdateModel", "State"),
    QT_TRANSLATE_NOOP("App::FirmwareUpdateModel", "Core Number"),
    QT_TRANSLATE_NOOP("App::FirmwareUpdateModel", "Type"),
    QT_TRANSLATE_NOOP("App::FirmwareUpdateModel", "Progress Percent"),
    QT_TRANSLATE_NOOP("App::FirmwareUpdateModel", "FCS"),
    QT_TRANSLATE_NOOP("App::FirmwareUpdateModel", "Structure Version"),
};
constexpr int NumFirmwareUpdateRows = int(std::size(firmwareUpdateLabels));

const char *const sysInfoLabels[] = {
    QT_TRANSLATE_NOOP("App::SYSInfoModel", "Model"),
    QT_TRANSLATE_NOOP("App::SYSInfoModel", "kVA Rating"),
    QT_TRANSLATE_NOOP("App::SYSInfoModel", "Model Number"),
    QT_TRANSLATE_NOOP("App::SYSInfoModel", "Serial Number"),
    QT_TRANSLATE_NOOP("App::SYSInfoModel", "Site ID"),
    QT_TRANSLATE_NOOP("App::SYSInfoModel", "Tag ID"),
    QT_TRANSLATE_NOOP("App::SYSInfoModel", "System Status"),
    QT_TRANSLATE_NOOP("App::SYSInfoModel", "Mains Event Master"),
    QT_TRANSLATE_NOOP("App::SYSInfoModel", "Test Mode Active"),
    QT_TRANSLATE_NOOP("App::SYSInfoModel", "Structure Version"),
};
constexpr int NumSysInfoRows = int(std::size(sysInfoLabels));
// Six texts of 30 bytes fill bytes 0 to 179, which is why the 16-bit values in refresh() begin at
// 180.
constexpr int NumSysInfoTexts = 6;
constexpr int SysInfoTextWidth = 30;

// The explicit type makes the variant hold an unsigned short whatever integer type the reader
// returns.
QVariant unsigned16(const QByteArray &record, int offset)
{
    return QVariant::fromValue<ushort>(RecordBytes::u16(record, offset));
}

// A table has no rows or columns below a cell.
int tableCount(const QModelIndex &parent, int count)
{
    return parent.isValid() ? 0 : count;
}

// The row limit guards the unchecked look-ups in the label array and the value list that follow in
// data(). Negative rows and columns are already ruled out by isValid().
bool isDisplayCell(const QModelIndex &index, int role, int rows)
{
    return role == Qt::DisplayRole && index.isValid() && index.row() < rows && index.column() < NumColumns;
}

// The table is the timer's parent and deletes it. The first timeout comes a full interval after
// construction, so the values stay blank until then unless refresh() is called sooner.
QTimer *startRefreshTimer(QObject *table)
{
    auto *timer = new QTimer(table);
    timer->setInterval(RefreshInterval);
    timer->start();
    return timer;
}

} // namespace

// Input contacts.

InputContactModel::InputContactModel(QObject *parent)
    : QelModels::AbstractTableModel(parent)
{
    // One entry per row from the start, because data() indexes the list by row and refresh()
    // overwrites entries in place.
    for (int row = 0; row < NumInputContactRows; ++row)
        values.append(QString());
    // Starting the timer before connecting it loses no tick, as timeouts are delivered only from
    // the event loop.
    refreshTimer = startRefreshTimer(this);
    connect(refreshTimer, &QTimer::timeout, this, &InputContactModel::refresh);
}

InputContactModel::~InputContactModel() = default;

QVariant InputContactModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section == NameColumn)
        return tr("Name");
    if (section == ValueColumn)
        return tr("Value");
    return {};
}

int InputContactModel::columnCount(const QModelIndex &parent) const
{
    return tableCount(parent, NumColumns);
}

int InputContactModel::rowCount(const QModelIndex &parent) const
{
    return tableCount(parent, NumInputContactRows);
}

QVariant InputContactModel::data(const QModelIndex &index, int role) const
{
    if (!isDisplayCell(index, role, NumInputContactRows))
        return {};
    if (index.column() == NameColumn)
        return tr(inputContactLabels[index.row()]);
    return values.at(index.row());
}

void InputContactModel::refresh()
{
    const QByteArray record = recordCopy(GblDataReadInputContactRecord);
    // An empty copy keeps the last values on show and also skips the signal.
    if (record.isEmpty())
        return;
    const int counter = RecordBytes::lastWord(record);
    if (counter != lastCounter) {
        for (int row = 0; row < NumContacts; ++row) {
            // Contacts lie back to back in 30-byte fields: row 8, the first external contact, is
            // read from byte 240.
            const QString text = RecordBytes::text(record, ContactWidth * row, ContactWidth);
            values[row] = text.isEmpty() ? QStringLiteral("---") : text;
        }
        // Row 10, just after the contacts; kept as text because this table's values are a string
        // list.
        values[NumContacts] = QString::number(counter);
        lastCounter = counter;
    }
    // Only the value column is named, as the labels do not depend on the record. The empty role
    // list means that every role may have changed.
    Q_EMIT dataChanged(index(0, ValueColumn), index(NumInputContactRows - 1, ValueColumn), {});
}

// Firmware update.

FirmwareUpdateModel::FirmwareUpdateModel(QObject *parent)
    : QelModels::AbstractTableModel(parent)
{
    for (int row = 0; row < NumFirmwareUpdateRows; ++row)
        values.append(QVariant());
    refreshTimer = startRefreshTimer(this);
    connect(refreshTimer, &QTimer::timeout, this, &FirmwareUpdateModel::refresh);
}

FirmwareUpdateModel::~FirmwareUpdateModel() = default;

QVariant FirmwareUpdateModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section == NameColumn)
        return tr("Name");
    if (section == ValueColumn)
        return tr("Value");
    return {};
}

int FirmwareUpdateModel::columnCount(const QModelIndex &parent) const
{
    return tableCount(parent, NumColumns);
}

int FirmwareUpdateModel::rowCount(const QModelIndex &parent) const
{
    return tableCount(parent, NumFirmwareUpdateRows);
}

QVariant FirmwareUpdateModel::data(const QModelIndex &index, int role) const
{
    if (!isDisplayCell(index, role, NumFirmwareUpdateRows))
        return {};
    if (index.column() == NameColumn)
        return tr(firmwareUpdateLabels[index.row()]);
    return values.at(index.row());
}

void FirmwareUpdateModel::refresh()
{
    const QByteArray record = recordCopy(GblDataReadFirmwareUpdateRecord);
    // Without a record the old values and the old counter both stay, so the next successful read
    // is still compared with what is on show.
    if (record.isEmpty())
        return;
    const int counter = RecordBytes::lastWord(record);
    if (counter == lastCounter)
        return;
    // The fields are contiguous: a signed 32-bit number at 0, so 0xFFFFFFFF shows as -1, then
    // texts at 4 to 35 and 36 to 155, then six 16-bit values from 156 to 166. The entries must
    // stay in label order.
    values = {
        int(qint32(RecordBytes::u32(record, 0))),
        RecordBytes::latin1Text(record, 4, 32),
        RecordBytes::latin1Text(record, 36, 120),
        unsigned16(record, 156),
        unsigned16(record, 158),
        unsigned16(record, 160),
        unsigned16(record, 162),
        unsigned16(record, 164),
        unsigned16(record, 166),
    };
    // Stored once the values are replaced, so later calls return early until the counter moves
    // again.
    lastCounter = counter;
    Q_EMIT dataChanged(index(0, ValueColumn), index(NumFirmwareUpdateRows - 1, ValueColumn), {});
}

// System information.

SYSInfoModel::SYSInfoModel(QObject *parent)
    : QelModels::AbstractTableModel(parent)
{
    for (int row = 0; row < NumSysInfoRows; ++row)
        values.append(QVariant());
    refreshTimer = startRefreshTimer(this);
    connect(refreshTimer, &QTimer::timeout, this, &SYSInfoModel::refresh);
}

SYSInfoModel::~SYSInfoModel() = default;

QVariant SYSInfoModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section == NameColumn)
        return tr("Name");
    if (section == ValueColumn)
        return tr("Value");
    return {};
}

int SYSInfoModel::columnCount(const QModelIndex &parent) const
{
    return tableCount(parent, NumColumns);
}

int SYSInfoModel::rowCount(const QModelIndex &parent) const
{
    return tableCount(parent, NumSysInfoRows);
}

QVariant SYSInfoModel::data(const QModelIndex &index, int role) const
{
    if (!isDisplayCell(index, role, NumSysInfoRows))
        return {};
    if (index.column() == NameColumn)
        return tr(sysInfoLabels[index.row()]);
    return values.at(index.row());
}

void SYSInfoModel::refresh()
{
    const QByteArray record = recordCopy(GblDataReadSystemInfoRecord);
    if (record.isEmpty())
        return;
    const int counter = RecordBytes::lastWord(record);
    if (counter == lastCounter)
        return;
    // Built aside and assigned whole, so the list on show keeps one entry per label: six texts and
    // four numbers make the ten rows.
    QVariantList fresh;
    // The last text, number 5, starts at byte 150 and ends at 179.
    for (int text = 0; text < NumSysInfoTexts; ++text)
        fresh.append(RecordBytes::text(record, SysInfoTextWidth * text, SysInfoTextWidth));
    // Offsets 180, 182, 184 and 186 give the last four rows, from system status to structure
    // version.
    for (int offset = 180; offset <= 186; offset += 2)
        fresh.append(unsigned16(record, offset));
    values = fresh;
    lastCounter = counter;
    Q_EMIT dataChanged(index(0, ValueColumn), index(NumSysInfoRows - 1, ValueColumn), {});
}

} // namespace App
