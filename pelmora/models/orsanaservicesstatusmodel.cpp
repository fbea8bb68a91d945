/*
 * Keeps a two-column table of labels and values in two parallel lists: m_rows holds the kind shown
 * in each row, m_values the value at the same position. The public setters find the row of their
 * kind, drop unchanged values and pass the rest to setValue(), which stores them and picks a model
 * reset or a dataChanged signal. An integer zero in the first row collapses the table to that row,
 * so rowCount() depends on data as well as on the list of kinds. Texts are made in data() at each
 * read, from the raw values, the current translation and the current formats.
 */
#include "orsanaservicesstatusmodel.h"

#include "modelslogging.h"
#include "iformatssettings.h"

namespace Pelmora {

namespace {

// Must equal the number of StatusRows enumerators: init() counts up to it and data() uses it as
// the bound for rowLabels.
constexpr int RowKinds = 9;

// Indexed by the StatusRows number, so the order must follow that enumeration. An entry left out
// would leave a null pointer in the last slot.
const char *const rowLabels[RowKinds] = {
    QT_TRANSLATE_NOOP("Pelmora::OrsanaServicesStatusModel", "Status"),
    QT_TRANSLATE_NOOP("Pelmora::OrsanaServicesStatusModel", "Operating Mode"),
    QT_TRANSLATE_NOOP("Pelmora::OrsanaServicesStatusModel", "Current Date/Time"),
    QT_TRANSLATE_NOOP("Pelmora::OrsanaServicesStatusModel", "Last Call"),
    QT_TRANSLATE_NOOP("Pelmora::OrsanaServicesStatusModel", "Next Scheduled Call"),
    QT_TRANSLATE_NOOP("Pelmora::OrsanaServicesStatusModel", "Delay Counter"),
    QT_TRANSLATE_NOOP("Pelmora::OrsanaServicesStatusModel", "Call Interval"),
    QT_TRANSLATE_NOOP("Pelmora::OrsanaServicesStatusModel", "Connection Status"),
    QT_TRANSLATE_NOOP("Pelmora::OrsanaServicesStatusModel", "Call Type"),
};

// Indexed by the OperatingStatus number. enumText() takes its limit from the array's length, so a
// text appended here widens the range that is shown.
const char *const operatingStatusTexts[] = {
    QT_TRANSLATE_NOOP("Pelmora::OrsanaServicesStatusModel", "Disabled"),
    QT_TRANSLATE_NOOP("Pelmora::OrsanaServicesStatusModel", "Enabled"),
    QT_TRANSLATE_NOOP("Pelmora::OrsanaServicesStatusModel", "Orsana Communication Failure"),
    QT_TRANSLATE_NOOP("Pelmora::OrsanaServicesStatusModel", "Device Communication Failure"),
};

const char *const operatingModeTexts[] = {
    QT_TRANSLATE_NOOP("Pelmora::OrsanaServicesStatusModel", "Normal"),
    QT_TRANSLATE_NOOP("Pelmora::OrsanaServicesStatusModel", "Service"),
};

// In the order of ConnectionStatus: 3 is SendingDataStage1 and reads "Sending Data - Stage 1".
const char *const connectionStatusTexts[] = {
    QT_TRANSLATE_NOOP("Pelmora::OrsanaServicesStatusModel", "Not Connected"),
    QT_TRANSLATE_NOOP("Pelmora::OrsanaServicesStatusModel", "Waiting for Connection"),
    QT_TRANSLATE_NOOP("Pelmora::OrsanaServicesStatusModel", "Connected"),
    QT_TRANSLATE_NOOP("Pelmora::OrsanaServicesStatusModel", "Sending Data - Stage 1"),
    QT_TRANSLATE_NOOP("Pelmora::OrsanaServicesStatusModel", "Sending Data - Stage 2"),
    QT_TRANSLATE_NOOP("Pelmora::OrsanaServicesStatusModel", "Receiving Data"),
    QT_TRANSLATE_NOOP("Pelmora::OrsanaServicesStatusModel", "UPS Online Session"),
    QT_TRANSLATE_NOOP("Pelmora::OrsanaServicesStatusModel", "Closing Connection"),
    QT_TRANSLATE_NOOP("Pelmora::OrsanaServicesStatusModel", "Call Delayed"),
    QT_TRANSLATE_NOOP("Pelmora::OrsanaServicesStatusModel", "Sending Measures"),
};

const char *const callTypeTexts[] = {
    QT_TRANSLATE_NOOP("Pelmora::OrsanaServicesStatusModel", "Undefined"),
    QT_TRANSLATE_NOOP("Pelmora::OrsanaServicesStatusModel", "Emergency Call"),
    QT_TRANSLATE_NOOP("Pelmora::OrsanaServicesStatusModel", "Routine Call"),
    QT_TRANSLATE_NOOP("Pelmora::OrsanaServicesStatusModel", "Manual Call"),
    QT_TRANSLATE_NOOP("Pelmora::OrsanaServicesStatusModel", "Buffer Full Call"),
};

// N is deduced from the array passed in, so each table brings its own bound. The tables hold
// untranslated source texts; tr() translates them at the time of reading.
template<size_t N>
QString enumText(const char *const (&texts)[N], const QVariant &value)
{
    // Unsigned, so one comparison covers both ends: a status of -1 is stored as 4294967295 and
    // fails like 4 does in a table of four texts.
    const uint n = value.toUInt();
    if (n >= N)
        return QStringLiteral("---");
    return OrsanaServicesStatusModel::tr(texts[n]);
}

// The type matters as well as the value. Dates do not convert to an integer, so a table that
// starts with a date row is not collapsed, while the numeric kinds start at 0 and do collapse it
// when first.
QVariant initialValue(OrsanaServicesStatusModel::StatusRows kind)
{
    switch (kind) {
    case OrsanaServicesStatusModel::CurrentDateTimeRow:
        // Only keeps the row's type right; data() reads the clock anew instead of using this
        // value.
        return QDateTime::currentDateTime();
    case OrsanaServicesStatusModel::LastCallRow:
    case OrsanaServicesStatusModel::NextScheduledCallRow:
        return QDateTime();
    default:
        return 0;
    }
}

} // namespace

OrsanaServicesStatusModel::OrsanaServicesStatusModel(const IFormatsSettings &formats, QObject *parent)
    : QelModels::AbstractTableModel(parent)
    , m_formats(formats)
{
    init();
}

OrsanaServicesStatusModel::~OrsanaServicesStatusModel() = default;

// Starts with every kind in enumeration order, so a kind's number is also its row until
// setSupportedStatuses() changes the list.
void OrsanaServicesStatusModel::init()
{
    for (int kind = 0; kind < RowKinds; ++kind)
        m_rows.append(StatusRows(kind));
    // Needs m_rows filled, as it adds one value per listed kind.
    initData();
    connect(&m_formats, &IFormatsSettings::dateFormatChanged, this, &OrsanaServicesStatusModel::onFormatsChanged);
    connect(&m_formats, &IFormatsSettings::timeFormatChanged, this, &OrsanaServicesStatusModel::onFormatsChanged);
    connect(&m_formats, &IFormatsSettings::timeZoneChanged, this, &OrsanaServicesStatusModel::onFormatsChanged);
}

// Rebuilds m_values to the length and order of m_rows. It emits nothing, so a caller with views
// attached has to wrap it in a model reset.
void OrsanaServicesStatusModel::initData()
{
    m_values.clear();
    for (StatusRows kind : qAsConst(m_rows))
        m_values.append(initialValue(kind));
}

void OrsanaServicesStatusModel::setSupportedStatuses(const QList<StatusRows> &rows)
{
    // Returning before the reset leaves the rows, their values and the attached views as they
    // were.
    if (rows.isEmpty()) {
        qCWarning(lcPelmoraModels) << "remote-service status table needs at least one row";
        return;
    }
    // Views attached already must learn of the new rows.
    beginResetModel();
    // Both lists change inside the reset, because a view that read between the two steps would
    // pair kinds with values of other rows.
    m_rows = rows;
    initData();
    endResetModel();
}

int OrsanaServicesStatusModel::findRowFromView(StatusRows kind) const
{
    return m_rows.indexOf(kind);
}

// True when the first row's value converts to an integer and is 0. The flag is needed because
// toInt() also gives 0 for a date or a missing value, and those must not collapse the table.
bool OrsanaServicesStatusModel::collapsed() const
{
    bool isInteger = false;
    const int first = m_values.value(0).toInt(&isInteger);
    return isInteger && first == 0;
}

int OrsanaServicesStatusModel::rowCount(const QModelIndex &parent) const
{
    // Cells have no children; a count under a valid parent would make the table look like a tree.
    if (parent.isValid())
        return 0;
    // With the initial nine kinds this is 1 while the status is 0 and 9 for any other status,
    // including numbers outside the enumeration.
    return collapsed() ? 1 : m_rows.size();
}

int OrsanaServicesStatusModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant OrsanaServicesStatusModel::headerData(int, Qt::Orientation, int) const
{
    return {};
}

QString OrsanaServicesStatusModel::dateTimeText(const QDateTime &dateTime) const
{
    return QStringLiteral("%1 %2").arg(m_formats.formatDate(dateTime), m_formats.formatTime(dateTime));
}

QVariant OrsanaServicesStatusModel::data(const QModelIndex &index, int role) const
{
    // The bound is the full list and not rowCount(), so a hidden row's value can still be read
    // through an index that points to it.
    if (!index.isValid() || role != Qt::DisplayRole || index.row() >= m_rows.size())
        return {};
    const StatusRows kind = m_rows.at(index.row());
    // The kinds come from the caller's list; a number outside the enumeration would index past
    // rowLabels.
    if (kind < 0 || kind >= RowKinds)
        return {};
    if (index.column() == 0)
        return tr(rowLabels[kind]);
    if (index.column() != 1)
        return {};
    const QVariant &value = m_values.at(index.row());
    switch (kind) {
    case StatusRow:
        return enumText(operatingStatusTexts, value);
    case OperatingModeRow:
        return enumText(operatingModeTexts, value);
    case ConnectionStatusRow:
        return enumText(connectionStatusTexts, value);
    case CallTypeRow:
        return enumText(callTypeTexts, value);
    case CurrentDateTimeRow:
        // Read at each call, so the time shown moves on only when a view asks again; update()
        // makes it do so.
        return dateTimeText(QDateTime::currentDateTime());
    case LastCallRow:
    case NextScheduledCallRow:
        return dateTimeText(value.toDateTime());
    case DelayCounterRow:
    case CallIntervalRow:
        return value;
    }
    return {};
}

// The row count hangs on the first row's value, so a change there resets
// the model; elsewhere only a row that is shown is announced.
void OrsanaServicesStatusModel::setValue(StatusRows kind, const QVariant &value)
{
    const int row = findRowFromView(kind);
    if (row < 0)
        return;
    // The reset begins before the value is stored because storing it can change rowCount() at
    // once, for example from 1 to 9 when the status goes from 0 to 1.
    if (kind == StatusRow || row == 0) {
        beginResetModel();
        m_values[row] = value;
        endResetModel();
        return;
    }
    // Stored even while the row is hidden: a delay of 5 set on a collapsed table goes to row 5
    // without a signal, and shows after the reset that expands the table.
    m_values[row] = value;
    if (row < rowCount()) {
        const QModelIndex cell = index(row, 1);
        // An empty role list tells views that any role may have changed.
        Q_EMIT dataChanged(cell, cell, {});
    }
}

// The comparison matters here, since passing on a repeated status would reset the model each time.
// It is made on unsigned numbers, the form in which the value is stored.
void OrsanaServicesStatusModel::setOperatingStatus(OperatingStatus status)
{
    const int row = findRowFromView(StatusRow);
    if (row >= 0 && m_values.at(row).toUInt() != uint(status))
        setValue(StatusRow, uint(status));
}

void OrsanaServicesStatusModel::setOperatingMode(OperatingMode mode)
{
    const int row = findRowFromView(OperatingModeRow);
    if (row >= 0 && m_values.at(row).toUInt() != uint(mode))
        setValue(OperatingModeRow, uint(mode));
}

// An invalid date equals the initial value, so setting one before any call is known changes
// nothing.
void OrsanaServicesStatusModel::setLastCall(const QDateTime &dateTime)
{
    const int row = findRowFromView(LastCallRow);
    if (row >= 0 && m_values.at(row).toDateTime() != dateTime)
        setValue(LastCallRow, dateTime);
}

void OrsanaServicesStatusModel::setNextCall(const QDateTime &dateTime)
{
    const int row = findRowFromView(NextScheduledCallRow);
    if (row >= 0 && m_values.at(row).toDateTime() != dateTime)
        setValue(NextScheduledCallRow, dateTime);
}

// The row starts at 0, so a first delay of 0 is not announced.
void OrsanaServicesStatusModel::setCallDelay(int delay)
{
    const int row = findRowFromView(DelayCounterRow);
    if (row >= 0 && m_values.at(row).toInt() != delay)
        setValue(DelayCounterRow, delay);
}

void OrsanaServicesStatusModel::setCallInterval(int minutes)
{
    const int row = findRowFromView(CallIntervalRow);
    if (row >= 0 && m_values.at(row).toInt() != minutes)
        setValue(CallIntervalRow, minutes);
}

void OrsanaServicesStatusModel::setConnectionStatus(ConnectionStatus status)
{
    const int row = findRowFromView(ConnectionStatusRow);
    if (row >= 0 && m_values.at(row).toUInt() != uint(status))
        setValue(ConnectionStatusRow, uint(status));
}

void OrsanaServicesStatusModel::setCallType(CallType type)
{
    const int row = findRowFromView(CallTypeRow);
    if (row >= 0 && m_values.at(row).toUInt() != uint(type))
        setValue(CallTypeRow, uint(type));
}

// Stores nothing. On a collapsed table with the clock in row 2 the test 2 < 1 fails, so no signal
// goes out for a row that views do not have.
void OrsanaServicesStatusModel::update()
{
    const int row = findRowFromView(CurrentDateTimeRow);
    if (row >= 0 && row < rowCount()) {
        const QModelIndex cell = index(row, 1);
        Q_EMIT dataChanged(cell, cell, {});
    }
}

void OrsanaServicesStatusModel::onFormatsChanged()
{
    update();
}

} // namespace Pelmora
