/*
 * Lists the serial ports and keeps the type, address and line settings of each, in step with the
 * settings store. Type and address live in the port's entry, the line settings on a QSerialPort
 * object that serves as a value holder. Getters and setters work on the active row: normally the
 * current index, or m_activeRow while a background port is exported, restored or reloaded. A
 * setter changes the value first and then stores it, so the store's own announcement finds nothing
 * left to change. Call setAvailablePorts(), if at all, before init().
 */
#include "iserialportssettingspresenter.h"

#include "isettings.h"
#include "presentationlogging.h"
#include "presenterregistration.h"
#include "ishellpresenter.h"
#include "restoredgroup.h"
#include "tableitem.h"
#include "tablemodel.h"

#include <QCoreApplication>
#include <QSerialPortInfo>
#include <QSettings>
#include <QSignalBlocker>

#include <utility>

namespace Pelmora {

namespace {

// Translation context for optionsForValues(); it has to stay equal to the context in the
// translation files, or the lookup gives back the source text.
const char translationContext[] = "Pelmora::ISerialPortsSettingsPresenter";

// These keys name the values in the settings store as well as in exported files, so renaming one
// loses touch with data already written.
const QString typeKey = QStringLiteral("type");
const QString commAddressKey = QStringLiteral("commAddress");
const QString baudRateKey = QStringLiteral("baudRate");
const QString dataBitsKey = QStringLiteral("dataBits");
const QString flowControlKey = QStringLiteral("flowControl");
const QString parityKey = QStringLiteral("parity");
const QString stopBitsKey = QStringLiteral("stopBits");

using TextTable = std::initializer_list<std::pair<int, const char *>>;

// Option order is list order; -1 is the enumerations' Unknown member.
const TextTable baudTable = {{1200, "1200"},   {2400, "2400"},   {4800, "4800"},
                             {9600, "9600"},   {19200, "19200"}, {38400, "38400"},
                             {57600, "57600"}, {115200, "115200"}, {-1, "Unknown"}};
const TextTable dataBitsTable = {{5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}, {-1, "Unknown"}};
const TextTable flowControlTable = {{0, "None"}, {1, "Hardware"}, {2, "Software"}, {-1, "Unknown"}};
// The numbers are QSerialPort's enumeration values, not list positions: "Odd" is value 3 but index
// 2, and there is no value 1.
const TextTable parityTable = {{0, "None"},  {2, "Even"}, {3, "Odd"},
                               {4, "Space"}, {5, "Mark"}, {-1, "Unknown"}};
// Sorted by size for the reader, not by value: QSerialPort numbers one and a half stop bits 3 and
// two stop bits 2, so "1.5" has index 1 and "2" has index 2.
const TextTable stopBitsTable = {{1, "1"}, {3, "1.5"}, {2, "2"}, {-1, "Unknown"}};

// Fills the two views of one table: value to text for reading the port, and the ordered list whose
// positions the screens use as indexes. Both are cleared first, so a language change can build
// them again without doubling the list.
void buildOptions(const TextTable &table, QHash<int, QString> &texts, QStringList &list)
{
    texts.clear();
    list.clear();
    for (const auto &option : table) {
        const QString text = QString::fromLatin1(option.second);
        texts.insert(option.first, text);
        list.append(text);
    }
}

// Needs a table with at least one option. The first row therefore doubles as the default, and
// reordering a table that is used here changes that default.
QString firstText(const TextTable &table)
{
    return QString::fromLatin1(table.begin()->second);
}

QStringList builtInTypes()
{
    return {QStringLiteral("RS-232"), QStringLiteral("RS-485")};
}

// The option text at index, or an empty text for an index outside the list.
QString optionText(const QStringList &options, int index)
{
    return index >= 0 && index < options.size() ? options.at(index) : QString();
}

// On Windows COM3 becomes \\.\COM3. Elsewhere ttyS1 becomes /dev/ttyS1, while a name that already
// starts with a slash is kept as a full path.
QString deviceLocation(const QString &portName)
{
#ifdef Q_OS_WIN
    return QStringLiteral("\\\\.\\") + portName;
#else
    return portName.startsWith(QLatin1Char('/')) ? portName : QStringLiteral("/dev/") + portName;
#endif
}

} // namespace

ISerialPortsSettingsPresenter::ISerialPortsSettingsPresenter(ISettings &settings)
    : m_settings(settings)
    , m_ports(new QelModels::TableModel(2, this))
{
    setHeaders();
    registerPresenterType<ISerialPortsSettingsPresenter>("ISerialPortsSettingsPresenter");
    // Connected before any port exists; handleLabelChanged() returns early while the entry list is
    // empty.
    connect(&m_settings, &ISettings::customLabelChanged, this, &ISerialPortsSettingsPresenter::handleLabelChanged);
}

ISerialPortsSettingsPresenter::~ISerialPortsSettingsPresenter() = default;

void ISerialPortsSettingsPresenter::setHeaders()
{
    m_ports->setHeaderData(0, Qt::Horizontal, tr("Name"), Qt::DisplayRole);
    m_ports->setHeaderData(1, Qt::Horizontal, tr("Location"), Qt::DisplayRole);
}

// The names are read only when init() lists the ports, so a later call has no effect on the table.
// The flag is kept apart from the list so that an empty list means "no ports" and not "ask this
// computer".
void ISerialPortsSettingsPresenter::setAvailablePorts(const QStringList &portNames)
{
    m_injectedPorts = portNames;
    m_portsInjected = true;
}

QList<ISerialPortsSettingsPresenter::PortSource> ISerialPortsSettingsPresenter::portsToList() const
{
    QList<PortSource> ports;
    if (m_portsInjected) {
        for (const QString &name : m_injectedPorts)
            ports.append({name, deviceLocation(name)});
        return ports;
    }
    const auto infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : infos)
        ports.append({info.portName(), info.systemLocation()});
    return ports;
}

// Builds the entries and table rows, then loads the stored values of each port. Meant to run once:
// entries, rows and connections are added without clearing earlier ones. The option lists come
// first, because loading turns stored texts into list indexes and would find none in empty lists.
void ISerialPortsSettingsPresenter::init()
{
    m_types = builtInTypes();
    initBauds();
    initDataBits();
    initFlowControl();
    initParity();
    initStopBits();

    const QString labelGroup = customLabelGroup();
    const QVariantMap labels = m_settings.getCustomLabelList(labelGroup);
    const QList<PortSource> ports = portsToList();
    for (const PortSource &source : ports) {
        // The unit's own console port is never offered.
        if (source.name.toUpper().contains(QLatin1String("TTYO0")))
            continue;
        SerialPortEntry entry;
        entry.port = new QSerialPort(this);
        entry.port->setPortName(source.location);
        // QSerialPort gives back the short name: /dev/ttyS1 becomes ttyS1. That short name is the
        // settings group, the label key and the export prefix.
        entry.name = entry.port->portName();
        // The entry's position in m_entries and its table row are the same number, which
        // activeEntry() and name() rely on. With ttyO0 skipped, ttyO1 gets row 0 and ttyO2 row 1.
        entry.row = m_entries.size();
        m_settings.setGroupOperation(entry.name, IShellPresenter::ChangeSerialPorts);

        QString shown = entry.name;
        // A port without a label entry gets an empty one, so that it appears among the labels. An
        // existing label is left as it is, and an empty one shows the port name.
        if (!labels.contains(entry.name)) {
            m_settings.setCustomLabel(labelGroup, qMakePair(entry.name, QVariant()));
        } else {
            const QString label = labels.value(entry.name).toString();
            if (!label.isEmpty())
                shown = label;
        }
        auto *item = new QelModels::TableItem(2);
        item->setData(0, shown, Qt::DisplayRole);
        item->setData(1, source.location, Qt::DisplayRole);
        m_ports->appendRow(item);
        // Appended before loading, because the setters reach the entry through its row and would
        // find nothing otherwise.
        m_entries.append(entry);

        // Loaded as the current port, unannounced, so the setters below act
        // on it; they store only what differs from a fresh entry and port.
        m_currentIndex = entry.row;
        // With nothing stored, the baud rate goes from QSerialPort's initial 9600 to the default
        // 115200 and is stored, while data bits are already 8 and cause no write.
        for (const QString &key : {typeKey, commAddressKey, baudRateKey, dataBitsKey, flowControlKey, parityKey,
                                   stopBitsKey})
            loadSetting(key);

        // Connected after loading, so the line settings loaded above do not reach the relay slots.
        connect(entry.port, &QSerialPort::baudRateChanged, this, &ISerialPortsSettingsPresenter::onBaudRateChanged);
        connect(entry.port, &QSerialPort::dataBitsChanged, this, &ISerialPortsSettingsPresenter::onDataBitsChanged);
        connect(entry.port, &QSerialPort::flowControlChanged, this,
                &ISerialPortsSettingsPresenter::onFlowControlChanged);
        connect(entry.port, &QSerialPort::parityChanged, this, &ISerialPortsSettingsPresenter::onParityChanged);
        connect(entry.port, &QSerialPort::stopBitsChanged, this, &ISerialPortsSettingsPresenter::onStopBitsChanged);
    }
    // Only now, so the writes made while loading do not come back here.
    connect(&m_settings, &ISettings::valueChanged, this,
            &ISerialPortsSettingsPresenter::handleSerialPortSettingChanged);
}

// Indexes held by the screens stay valid, because the lists are rebuilt from the same tables in
// the same order. The types are not rebuilt.
void ISerialPortsSettingsPresenter::handleLanguageChanged()
{
    setHeaders();
    initBauds();
    initDataBits();
    initFlowControl();
    initParity();
    initStopBits();
}

QString ISerialPortsSettingsPresenter::customLabelGroup() const
{
    return QStringLiteral("Serial Ports");
}

// Writes the settings of all listed ports under keys such as ttyS1/baudRate. The getters answer
// for the active row, so m_activeRow is pointed at one port after another and put back at the end;
// the current index does not move and the screens notice nothing.
bool ISerialPortsSettingsPresenter::exportSettings(QSettings &settings)
{
    const int previous = m_activeRow;
    for (const SerialPortEntry &entry : qAsConst(m_entries)) {
        m_activeRow = entry.row;
        const QString prefix = entry.name + QLatin1Char('/');
        const QVariantMap shown = shownValues();
        for (auto it = shown.cbegin(); it != shown.cend(); ++it)
            settings.setValue(prefix + it.key(), it.value());
    }
    m_activeRow = previous;
    return true;
}

// Values of the active port as the screens show them: option texts rather than indexes, and the
// address as a number. An index of -1 gives an empty text.
QVariantMap ISerialPortsSettingsPresenter::shownValues() const
{
    return {{typeKey, optionText(types(), currentType())},
            {commAddressKey, currentCommAddress()},
            {baudRateKey, optionText(baudRates(), currentBaudRate())},
            {dataBitsKey, optionText(dataBits(), currentDataBits())},
            {flowControlKey, optionText(flowControl(), currentFlowControl())},
            {parityKey, optionText(parity(), currentParity())},
            {stopBitsKey, optionText(stopBits(), currentStopBits())}};
}

// Takes over each port's values from another settings source through the ordinary setters, which
// store and announce them. With apply false the values are still looked up and checked, but no
// setter runs, so a caller can learn through notTaken what would be left out before anything
// changes.
void ISerialPortsSettingsPresenter::restoreSettings(const ISettings &source, QStringList *notTaken, bool apply)
{
    // An importer who may not change the ports takes none of their changes,
    // and is told which.
    const bool mayChangePorts = m_settings.mayRun(IShellPresenter::ChangeSerialPorts);
    const int previous = m_activeRow;
    for (int n = 0; n < m_entries.size(); ++n) {
        // Each port updated as the export reads it; only the shown one is
        // announced.
        m_activeRow = m_entries.at(n).row;
        const RestoredGroup group(source, m_entries.at(n).name, notTaken);
        if (!mayChangePorts) {
            // The current values are passed along so that the group can compare them with the
            // source's; the port itself is then skipped whole.
            group.refuseChanges(shownValues());
            continue;
        }
        const std::optional<int> type = group.option(typeKey, types());
        // The optional is tested for presence, not for its number, so index 0 (RS-232 in the
        // built-in list) is applied too.
        if (type && apply)
            setCurrentType(*type);
        // The range of this port, as the setter holds it.
        const auto takes = [this](int address) { return acceptsCommAddress(address); };
        const std::optional<int> address = group.number(commAddressKey, takes);
        if (address && apply)
            setCurrentCommAddress(*address);
        using S = ISerialPortsSettingsPresenter;
        // Pairs each key with its option list and setter, so the five line settings share one
        // loop. The key references stay valid because they refer to the constants at the top.
        const struct
        {
            const QString &key;
            LineSetting kind;
            void (S::*setter)(int);
        } lines[] = {{baudRateKey, LineSetting::BaudRate, &S::setCurrentBaudRate},
                     {dataBitsKey, LineSetting::DataBits, &S::setCurrentDataBits},
                     {flowControlKey, LineSetting::FlowControl, &S::setCurrentFlowControl},
                     {parityKey, LineSetting::Parity, &S::setCurrentParity},
                     {stopBitsKey, LineSetting::StopBits, &S::setCurrentStopBits}};
        for (const auto &line : lines) {
            const std::optional<int> index = group.option(line.key, options(line.kind));
            if (index && apply)
                (this->*line.setter)(*index);
        }
    }
    m_activeRow = previous;
}

QStringList ISerialPortsSettingsPresenter::types() const
{
    return m_types;
}

int ISerialPortsSettingsPresenter::currentType() const
{
    const SerialPortEntry *entry = activeEntry();
    return entry ? entry->type : -1;
}

// Depends on the list order: index 0 is RS-232 in the built-in types, for which no address
// applies, and RS-485 at index 1 allows one. Without an active port the answer is true.
bool ISerialPortsSettingsPresenter::commAddressAllowed() const
{
    const SerialPortEntry *entry = activeEntry();
    return !entry || entry->type != 0;
}

QStringList ISerialPortsSettingsPresenter::baudRates() const
{
    return m_baudRates;
}

QStringList ISerialPortsSettingsPresenter::dataBits() const
{
    return m_dataBits;
}

QStringList ISerialPortsSettingsPresenter::flowControl() const
{
    return m_flowControl;
}

QStringList ISerialPortsSettingsPresenter::parity() const
{
    return m_parity;
}

QStringList ISerialPortsSettingsPresenter::stopBits() const
{
    return m_stopBits;
}

void ISerialPortsSettingsPresenter::setCurrentType(int type)
{
    SerialPortEntry *entry = activeEntry();
    const QStringList options = types();
    // The permission is asked last, so a value that is invalid or already set returns without
    // reaching that check. Before init() the type list is empty and every index is refused.
    if (!entry || type < 0 || type >= options.size() || currentType() == type || !mayChange())
        return;
    // The entry changes before the store: the store's announcement comes
    // back to handleSerialPortSettingChanged, which must find it current.
    entry->type = type;
    m_settings.setValue(entry->name, typeKey, options.at(type));
    // While a background port is restored or reloaded its value is still stored, but the signal
    // stays off, since the screens would take it for the shown port's.
    if (isShownRow())
        Q_EMIT currentTypeChanged(type);
}

void ISerialPortsSettingsPresenter::setCurrentCommAddress(int address)
{
    SerialPortEntry *entry = activeEntry();
    // An unchanged address returns before the range check, so the warning below appears only for a
    // real attempt to change it.
    if (!entry || currentCommAddress() == address || !mayChange())
        return;
    if (!acceptsCommAddress(address)) {
        qCWarning(lcPresentation) << "serial port" << entry->name << "refused communication address" << address
                                  << "outside" << minimumCommAddress() << "to" << MaxCommAddress;
        return;
    }
    entry->commAddress = address;
    m_settings.setValue(entry->name, commAddressKey, address);
    if (isShownRow())
        Q_EMIT currentCommAddressChanged(address);
}

void ISerialPortsSettingsPresenter::setCurrentBaudRate(int baudRate)
{
    setLineSetting(LineSetting::BaudRate, baudRate);
}

void ISerialPortsSettingsPresenter::setCurrentDataBits(int dataBits)
{
    setLineSetting(LineSetting::DataBits, dataBits);
}

void ISerialPortsSettingsPresenter::setCurrentFlowControl(int flowControl)
{
    setLineSetting(LineSetting::FlowControl, flowControl);
}

void ISerialPortsSettingsPresenter::setCurrentParity(int parity)
{
    setLineSetting(LineSetting::Parity, parity);
}

void ISerialPortsSettingsPresenter::setCurrentStopBits(int stopBits)
{
    setLineSetting(LineSetting::StopBits, stopBits);
}

// The defaults come from this class's own lists, not from a subclass's.
QVariant ISerialPortsSettingsPresenter::defaultType(const QString &)
{
    return builtInTypes().constFirst();
}

QVariant ISerialPortsSettingsPresenter::defaultCommAddress(const QString &)
{
    return 1;
}

// Has to match a text in the baud table, here index 7; loadSetting() looks it up in the list like
// a stored value.
QVariant ISerialPortsSettingsPresenter::defaultBaudRate(const QString &)
{
    return QStringLiteral("115200");
}

QVariant ISerialPortsSettingsPresenter::defaultDataBits(const QString &)
{
    return QStringLiteral("8");
}

QVariant ISerialPortsSettingsPresenter::defaultFlowControl(const QString &)
{
    return firstText(flowControlTable);
}

QVariant ISerialPortsSettingsPresenter::defaultParity(const QString &)
{
    return firstText(parityTable);
}

QVariant ISerialPortsSettingsPresenter::defaultStopBits(const QString &)
{
    return firstText(stopBitsTable);
}

QelModels::AbstractTableModel *ISerialPortsSettingsPresenter::serialPorts() const
{
    return m_ports;
}

int ISerialPortsSettingsPresenter::currentIndex() const
{
    return m_currentIndex;
}

QString ISerialPortsSettingsPresenter::name() const
{
    const SerialPortEntry *entry = activeEntry();
    // An index outside the list has no entry, hence an empty name. Otherwise the text comes from
    // the table, so a custom label shows up here, whereas portName() keeps the name used as
    // settings group.
    if (!entry)
        return {};
    return m_ports->data(m_ports->index(entry->row, 0), Qt::DisplayRole).toString();
}

QString ISerialPortsSettingsPresenter::portName() const
{
    const SerialPortEntry *entry = activeEntry();
    return entry ? entry->name : QString();
}

int ISerialPortsSettingsPresenter::minimumCommAddress() const
{
    return MinCommAddress;
}

// The one range rule for setting, loading and restoring an address; both limits are included.
bool ISerialPortsSettingsPresenter::acceptsCommAddress(int address) const
{
    return address >= minimumCommAddress() && address <= MaxCommAddress;
}

int ISerialPortsSettingsPresenter::currentCommAddress() const
{
    const SerialPortEntry *entry = activeEntry();
    return entry ? entry->commAddress : -1;
}

int ISerialPortsSettingsPresenter::currentBaudRate() const
{
    return lineSettingIndex(LineSetting::BaudRate);
}

int ISerialPortsSettingsPresenter::currentDataBits() const
{
    return lineSettingIndex(LineSetting::DataBits);
}

int ISerialPortsSettingsPresenter::currentFlowControl() const
{
    return lineSettingIndex(LineSetting::FlowControl);
}

int ISerialPortsSettingsPresenter::currentParity() const
{
    return lineSettingIndex(LineSetting::Parity);
}

int ISerialPortsSettingsPresenter::currentStopBits() const
{
    return lineSettingIndex(LineSetting::StopBits);
}

// Translates texts one by one and keeps their order, so indexes into the result match those of the
// input. A text without a translation comes back unchanged.
QStringList ISerialPortsSettingsPresenter::optionsForValues(const QStringList &values) const
{
    QStringList translated;
    translated.reserve(values.size());
    for (const QString &value : values)
        translated.append(QCoreApplication::translate(translationContext, value.toUtf8().constData()));
    return translated;
}

void ISerialPortsSettingsPresenter::initBauds()
{
    buildOptions(baudTable, m_baudTexts, m_baudRates);
}

void ISerialPortsSettingsPresenter::initDataBits()
{
    buildOptions(dataBitsTable, m_dataBitsTexts, m_dataBits);
}

void ISerialPortsSettingsPresenter::initFlowControl()
{
    buildOptions(flowControlTable, m_flowControlTexts, m_flowControl);
}

void ISerialPortsSettingsPresenter::initParity()
{
    buildOptions(parityTable, m_parityTexts, m_parity);
}

void ISerialPortsSettingsPresenter::initStopBits()
{
    buildOptions(stopBitsTable, m_stopBitsTexts, m_stopBits);
}

// The index is not range-checked: one outside the list, such as -1, leaves no active port, and the
// signals below then carry -1 for the settings.
void ISerialPortsSettingsPresenter::setCurrentIndex(int index)
{
    if (index == m_currentIndex)
        return;
    // Changed before the signals, because the getters called for them read the port through this
    // index.
    m_currentIndex = index;
    Q_EMIT currentIndexChanged(index);
    // The settings shown are the new port's.
    Q_EMIT currentTypeChanged(currentType());
    Q_EMIT currentCommAddressChanged(currentCommAddress());
    Q_EMIT currentBaudRateChanged(currentBaudRate());
    Q_EMIT currentDataBitsChanged(currentDataBits());
    Q_EMIT currentFlowControlChanged(currentFlowControl());
    Q_EMIT currentParityChanged(currentParity());
    Q_EMIT currentStopBitsChanged(currentStopBits());
}

// Brings a port in line with a value changed in the store, wherever the change came from. When the
// change came from this class's own setter, loadSetting() arrives at the value already held and
// the setter returns, which ends the round trip.
void ISerialPortsSettingsPresenter::handleSerialPortSettingChanged(const QString &group, const QString &key)
{
    static const QStringList keys = {typeKey,       commAddressKey, baudRateKey, dataBitsKey,
                                     flowControlKey, parityKey,      stopBitsKey};
    if (!keys.contains(key))
        return;
    for (const SerialPortEntry &entry : qAsConst(m_entries)) {
        if (entry.name != group)
            continue;
        // Acts on the changed port without moving the current index, which
        // names the port the screens show and write to.
        const int previous = m_activeRow;
        m_activeRow = entry.row;
        loadSetting(key);
        m_activeRow = previous;
        return;
    }
}

void ISerialPortsSettingsPresenter::handleLabelChanged(const QString &group)
{
    // The empty check also guards constFirst() and constLast() below, which need at least one
    // entry.
    if (group != customLabelGroup() || m_entries.isEmpty())
        return;
    for (const SerialPortEntry &entry : qAsConst(m_entries)) {
        const QString label = m_settings.getCustomLabel(group, entry.name);
        QelModels::AbstractTableItem *item = m_ports->itemAt(entry.row);
        if (!item)
            continue;
        // One announcement for the whole column below, not one per row.
        const QSignalBlocker blocker(item);
        // Removing a label brings the port name back. Only the display text changes; the group
        // under which the settings are stored stays the port name.
        item->setData(0, label.isEmpty() ? entry.name : label, Qt::DisplayRole);
    }
    Q_EMIT m_ports->dataChanged(m_ports->index(m_entries.constFirst().row, 0),
                                m_ports->index(m_entries.constLast().row, 0));
}

// The rate and directions passed in are ignored: listeners expect a position in the option list,
// so 9600 is announced as index 3, read back through currentBaudRate(). The other relay slots work
// the same way.
void ISerialPortsSettingsPresenter::onBaudRateChanged(qint32, QSerialPort::Directions)
{
    if (isShownPort(sender()))
        Q_EMIT currentBaudRateChanged(currentBaudRate());
}

void ISerialPortsSettingsPresenter::onDataBitsChanged(QSerialPort::DataBits)
{
    if (isShownPort(sender()))
        Q_EMIT currentDataBitsChanged(currentDataBits());
}

void ISerialPortsSettingsPresenter::onFlowControlChanged(QSerialPort::FlowControl)
{
    if (isShownPort(sender()))
        Q_EMIT currentFlowControlChanged(currentFlowControl());
}

void ISerialPortsSettingsPresenter::onParityChanged(QSerialPort::Parity)
{
    if (isShownPort(sender()))
        Q_EMIT currentParityChanged(currentParity());
}

void ISerialPortsSettingsPresenter::onStopBitsChanged(QSerialPort::StopBits)
{
    if (isShownPort(sender()))
        Q_EMIT currentStopBitsChanged(currentStopBits());
}

// A row from zero up in m_activeRow takes precedence over the current index. Code that sets it
// must put the previous value back, or all getters and setters would go on working on that port.
int ISerialPortsSettingsPresenter::activeRow() const
{
    return m_activeRow >= 0 ? m_activeRow : m_currentIndex;
}

const ISerialPortsSettingsPresenter::SerialPortEntry *ISerialPortsSettingsPresenter::activeEntry() const
{
    // Also covers an empty list and an index out of range by returning null, which callers test
    // before use.
    const int row = activeRow();
    return row >= 0 && row < m_entries.size() ? &m_entries.at(row) : nullptr;
}

ISerialPortsSettingsPresenter::SerialPortEntry *ISerialPortsSettingsPresenter::activeEntry()
{
    const int row = activeRow();
    return row >= 0 && row < m_entries.size() ? &m_entries[row] : nullptr;
}

bool ISerialPortsSettingsPresenter::isShownRow() const
{
    return activeRow() == m_currentIndex;
}

// Only changes of the port at the current index are announced; a port being
// updated in the background stays silent.
bool ISerialPortsSettingsPresenter::isShownPort(const QObject *port) const
{
    const SerialPortEntry *entry = activeEntry();
    return entry && port && entry->port == port && isShownRow();
}

// Reads one stored setting of the active port and hands its option index to
// the setter; a text that is not an option falls back to the default's.
void ISerialPortsSettingsPresenter::loadSetting(const QString &key)
{
    const QString group = portName();
    if (key == commAddressKey) {
        // Like an option text that is not in its list, a stored address
        // outside the range loads the default.
        const QVariant fallback = defaultCommAddress(group);
        bool isNumber = false;
        // A stored text such as "12" converts, while "abc" leaves isNumber false and is treated
        // like an address out of range: the default, 1 here, applies.
        int address = m_settings.getValue(group, key, fallback).toInt(&isNumber);
        if (!isNumber || !acceptsCommAddress(address)) {
            qCWarning(lcPresentation) << "serial port" << group << "stored communication address"
                                      << m_settings.getValue(group, key) << "is out of range; the default applies";
            address = fallback.toInt();
        }
        // Goes through the setter, so a default that replaces an unusable address is also written
        // back to the store when it differs from the current one.
        setCurrentCommAddress(address);
        return;
    }

    QVariant fallback;
    QStringList options;
    void (ISerialPortsSettingsPresenter::*setter)(int) = nullptr;
    if (key == typeKey) {
        fallback = defaultType(group);
        options = types();
        setter = &ISerialPortsSettingsPresenter::setCurrentType;
    } else if (key == baudRateKey) {
        fallback = defaultBaudRate(group);
        options = baudRates();
        setter = &ISerialPortsSettingsPresenter::setCurrentBaudRate;
    } else if (key == dataBitsKey) {
        fallback = defaultDataBits(group);
        options = dataBits();
        setter = &ISerialPortsSettingsPresenter::setCurrentDataBits;
    } else if (key == flowControlKey) {
        fallback = defaultFlowControl(group);
        options = flowControl();
        setter = &ISerialPortsSettingsPresenter::setCurrentFlowControl;
    } else if (key == parityKey) {
        fallback = defaultParity(group);
        options = parity();
        setter = &ISerialPortsSettingsPresenter::setCurrentParity;
    } else if (key == stopBitsKey) {
        fallback = defaultStopBits(group);
        options = stopBits();
        setter = &ISerialPortsSettingsPresenter::setCurrentStopBits;
    } else {
        return;
    }
    // Compared as text, so a stored "9600" is found at index 3 of the baud list, and "9601" leads
    // to the default.
    const QString text = m_settings.getValue(group, key, fallback).toString();
    int index = options.indexOf(text);
    if (index < 0)
        index = options.indexOf(fallback.toString());
    (this->*setter)(index);
}

QStringList ISerialPortsSettingsPresenter::options(LineSetting setting) const
{
    switch (setting) {
    case LineSetting::BaudRate:
        return baudRates();
    case LineSetting::DataBits:
        return dataBits();
    case LineSetting::FlowControl:
        return flowControl();
    case LineSetting::Parity:
        return parity();
    case LineSetting::StopBits:
        return stopBits();
    }
    // Reached only for a value outside the enumeration; setLineSetting() then finds no choice and
    // changes nothing.
    return {};
}

const QHash<int, QString> &ISerialPortsSettingsPresenter::texts(LineSetting setting) const
{
    switch (setting) {
    case LineSetting::BaudRate:
        return m_baudTexts;
    case LineSetting::DataBits:
        return m_dataBitsTexts;
    case LineSetting::FlowControl:
        return m_flowControlTexts;
    case LineSetting::Parity:
        return m_parityTexts;
    case LineSetting::StopBits:
        // Leaves the switch for the return below, so that a reference to a member is returned on
        // every path.
        break;
    }
    return m_stopBitsTexts;
}

// Goes from the port's value to its text and from there to the list position: stop bits value 3
// gives "1.5", which is index 1. The detour is needed because values and positions differ. Returns
// -1 without an active port or when the value has no text.
int ISerialPortsSettingsPresenter::lineSettingIndex(LineSetting setting) const
{
    const SerialPortEntry *entry = activeEntry();
    if (!entry || !entry->port)
        return -1;
    const QSerialPort &port = *entry->port;
    const QHash<int, QString> &table = texts(setting);
    int value = -1;
    switch (setting) {
    case LineSetting::BaudRate:
        // For example, 250000 is not in the table, becomes -1 and shows as "Unknown", index 8.
        value = port.baudRate(QSerialPort::AllDirections);
        // A rate without an option of its own counts as Unknown.
        if (!table.contains(value))
            value = -1;
        break;
    case LineSetting::DataBits:
        value = port.dataBits();
        break;
    case LineSetting::FlowControl:
        value = port.flowControl();
        break;
    case LineSetting::Parity:
        value = port.parity();
        break;
    case LineSetting::StopBits:
        value = port.stopBits();
        break;
    }
    const QString text = table.value(value);
    return text.isEmpty() ? -1 : options(setting).indexOf(text);
}

// Asks for the active port by name, so during a restore or reload the answer concerns the port
// being worked on, not the one shown.
bool ISerialPortsSettingsPresenter::mayChange() const
{
    return m_settings.operationAllowed(IShellPresenter::ChangeSerialPorts, portName());
}

// Common path of the five line settings: checks the index, turns it into the port's value, sets it
// on the port object and stores the option text. An index equal to the current one changes
// nothing, which also ends the round trip through the store's announcement.
void ISerialPortsSettingsPresenter::setLineSetting(LineSetting setting, int index)
{
    const SerialPortEntry *entry = activeEntry();
    const QStringList choices = options(setting);
    if (!entry || !entry->port || index < 0 || index >= choices.size() || lineSettingIndex(setting) == index
        || !mayChange())
        return;
    // Name and port are copied out first: the port's setter emits a signal that runs other code,
    // and the entry is not read again after it.
    const QString group = entry->name;
    // The value stays on the port object, which the screens and the export
    // read; the device itself is never opened: the ports listed are the
    // unit's, not this computer's, and opening one would reconfigure (and
    // on close hang up) whatever device bears its name here.
    QSerialPort *port = entry->port;
    const QString text = choices.at(index);
    // Reverse lookup from text to value: index 2 of the parity list is "Odd", which gives 3. A
    // text that is missing from the table would give 0.
    const int value = texts(setting).key(text, 0);
    QString key;
    // The port announces the change itself; the relay slots pass it on.
    switch (setting) {
    case LineSetting::BaudRate:
        port->setBaudRate(value, QSerialPort::AllDirections);
        key = baudRateKey;
        break;
    case LineSetting::DataBits:
        port->setDataBits(static_cast<QSerialPort::DataBits>(value));
        key = dataBitsKey;
        break;
    case LineSetting::FlowControl:
        port->setFlowControl(static_cast<QSerialPort::FlowControl>(value));
        key = flowControlKey;
        break;
    case LineSetting::Parity:
        port->setParity(static_cast<QSerialPort::Parity>(value));
        key = parityKey;
        break;
    case LineSetting::StopBits:
        port->setStopBits(static_cast<QSerialPort::StopBits>(value));
        key = stopBitsKey;
        break;
    }
    // Stored after the port has changed, so the reload set off by the store finds the same index
    // and stops. The text is stored rather than the index, which keeps saved values valid if the
    // list order changes.
    m_settings.setValue(group, key, text);
}

} // namespace Pelmora
