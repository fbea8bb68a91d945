/*
 * Keeps a table of the network interfaces and reads and writes the settings of one of them at a
 * time, the one at m_selectedInterface. That row index picks the entry of supportedInterfaces(),
 * whose name is the settings group, so export, import and init() walk the interfaces by moving the
 * index and then calling the ordinary getters and setters. Values are not cached: getters read the
 * store, and setters check form and permission, store, then announce. init() has to run before the
 * option indexes mean anything, because it fills the option lists they refer to.
 */
#include "inetworksettingspresenter.h"

#include "ipv4text.h"
#include "isettings.h"
#include "presentationlogging.h"
#include "presenterregistration.h"
#include "ishellpresenter.h"
#include "restoredgroup.h"
#include "tableitem.h"
#include "tablemodel.h"

#include <QCoreApplication>
#include <QSettings>
#include <QSignalBlocker>

#include <utility>

namespace Pelmora {

namespace {

// Equals the context tr() uses in this class, so optionsForValues() finds its texts beside the
// class's other translations.
const char translationContext[] = "Pelmora::INetworkSettingsPresenter";

// These names are used both in the settings store and in the exported file, as in "eth0/IpAddr".
// Changing one leaves values already stored or exported under the old name unread.
const QString statusKey = QStringLiteral("status");
const QString ipConfigKey = QStringLiteral("IpConfig");
const QString ipAddrKey = QStringLiteral("IpAddr");
const QString netmaskKey = QStringLiteral("Netmask");
const QString gatewayKey = QStringLiteral("Gateway");
const QString bitrateKey = QStringLiteral("Bitrate");

// IP configuration index of a static address.
constexpr int staticIpConfig = 1;

// The position in the list is the option index and the text is what gets stored, so "Enabled" is
// index 1. The texts stay untranslated to keep stored values independent of the language;
// optionsForValues() translates them for display.
QStringList builtInStatuses()
{
    return {QStringLiteral("Disabled"), QStringLiteral("Enabled")};
}

// "Static" must stay at the position named by staticIpConfig, since the address rules compare
// indexes and not texts.
QStringList builtInIpConfigs()
{
    return {QStringLiteral("DHCP"), QStringLiteral("Static")};
}

QString optionText(const QStringList &options, int index)
{
    // A stored text that is not an option has index -1, which gives an empty text here instead of
    // an out-of-range read.
    return index >= 0 && index < options.size() ? options.at(index) : QString();
}

// Whether `text` has the form of a value of the address key `key`: dotted
// IPv4, a mask one an interface can have; empty clears it.
bool hasAddressForm(const QString &key, const QString &text)
{
    if (text.isEmpty())
        return true;
    return key == netmaskKey ? isInterfaceNetmask(text) : isDottedIpv4(text);
}

// Whether `text` may be stored under the address key `key` of an interface
// that is static or not: of its form, and not empty for the address and
// mask of a static interface.
bool isAcceptedAddress(const QString &key, const QString &text, bool isStatic)
{
    // An empty gateway passes for either configuration, while an empty address or mask passes only
    // when the interface is not static.
    if (text.isEmpty())
        return !isStatic || key == gatewayKey;
    return hasAddressForm(key, text);
}

} // namespace

// Label changes are followed from construction on, value changes only from the end of init(). A
// label change that arrives before init() finds no rows and does nothing.
INetworkSettingsPresenter::INetworkSettingsPresenter(ISettings &settings)
    : m_settings(settings)
    , m_interfaces(new QelModels::TableModel(2, this))
{
    registerPresenterType<INetworkSettingsPresenter>("INetworkSettingsPresenter");
    connect(&m_settings, &ISettings::customLabelChanged, this, &INetworkSettingsPresenter::handleLabelChanged);
}

INetworkSettingsPresenter::~INetworkSettingsPresenter() = default;

// tr() resolves the text at the moment of the call, so the headers have to be set again after each
// language change.
void INetworkSettingsPresenter::setHeaders()
{
    m_interfaces->setHeaderData(0, Qt::Horizontal, tr("Name"), Qt::DisplayRole);
    m_interfaces->setHeaderData(1, Qt::Horizontal, tr("Interface"), Qt::DisplayRole);
}

// Meant to run once: it appends rows without clearing the table and adds a connection at the end.
void INetworkSettingsPresenter::init()
{
    // The option lists come first because the current indexes are looked up in them. With empty
    // lists currentIpConfig() would be -1 and setIpConfig() would ignore it.
    initStatuses();
    initIpConfigs();
    setHeaders();

    const QString labelGroup = customLabelGroup();
    const QVariantMap labels = m_settings.getCustomLabelList(labelGroup);
    const QList<QPair<int, QString>> interfaces = supportedInterfaces();
    for (int row = 0; row < interfaces.size(); ++row) {
        const int kind = interfaces.at(row).first;
        const QString &name = interfaces.at(row).second;
        QString shown = name;
        // An interface the label list does not know yet gets an entry without a value, and its own
        // name is shown. An existing but empty label also falls back to the name.
        if (!labels.contains(name)) {
            m_settings.setCustomLabel(labelGroup, qMakePair(name, QVariant()));
        } else {
            const QString label = labels.value(name).toString();
            if (!label.isEmpty())
                shown = label;
        }
        auto *item = new QelModels::TableItem(2);
        item->setData(0, shown, Qt::DisplayRole);
        item->setData(1, name, Qt::DisplayRole);
        m_interfaces->appendRow(item);
        m_settings.setGroupOperation(name, IShellPresenter::ChangeNetworkSettings);

        // Selected unannounced, so the setters below act on it. They write
        // the stored or default value back and announce it.
        m_selectedInterface = row;
        // The rate is forced because currentBitrate() already returns the default when nothing is
        // stored; without the force the values would compare equal and the default would not be
        // written.
        if (kind == CanInterface)
            setBitrate(currentBitrate(), true);
        else
            setIpConfig(currentIpConfig());
    }
    // The loop leaves the last row selected, row 3 with the four interfaces listed here, so the
    // selection goes back to the first row.
    if (!interfaces.isEmpty() && m_selectedInterface != 0) {
        m_selectedInterface = 0;
        Q_EMIT selectedInterfaceChanged(0);
    }
    // Connected after the loop so that the writes made there do not come back as outside changes.
    connect(&m_settings, &ISettings::valueChanged, this, &INetworkSettingsPresenter::handleNetworkSettingsChanged);
}

void INetworkSettingsPresenter::handleLanguageChanged()
{
    setHeaders();
    m_interfaces->handleLanguageChanged();
    initStatuses();
    initIpConfigs();
}

QString INetworkSettingsPresenter::customLabelGroup() const
{
    return QStringLiteral("Network Interfaces");
}

bool INetworkSettingsPresenter::exportSettings(QSettings &settings)
{
    // The getters know only the selected interface, so the index is moved without a signal and put
    // back afterwards. The screens do not see the selection move.
    const int previous = m_selectedInterface;
    const QList<QPair<int, QString>> interfaces = supportedInterfaces();
    for (int row = 0; row < interfaces.size(); ++row) {
        m_selectedInterface = row;
        // The prefix gives keys such as "can0/Bitrate", one group per interface.
        const QString prefix = interfaces.at(row).second + QLatin1Char('/');
        const QVariantMap shown = shownValues();
        for (auto it = shown.cbegin(); it != shown.cend(); ++it)
            settings.setValue(prefix + it.key(), it.value());
    }
    m_selectedInterface = previous;
    return true;
}

// Every interface gives all six keys, whatever its kind. A DHCP interface gives an empty address
// and mask even when the store still holds them, because the getters hide them.
QVariantMap INetworkSettingsPresenter::shownValues() const
{
    return {{ipConfigKey, optionText(m_ipConfigs, currentIpConfig())},
            {statusKey, optionText(m_statuses, currentStatus())},
            {ipAddrKey, currentIpAddr()},
            {netmaskKey, currentNetMask()},
            {gatewayKey, currentGateway()},
            {bitrateKey, currentBitrate()}};
}

// With `apply` false the same checks run and refusals are still collected, but no setter is
// called, so nothing is stored.
void INetworkSettingsPresenter::restoreSettings(const ISettings &source, QStringList *notTaken, bool apply)
{
    // An importer who may not change the interfaces takes none of their
    // changes, and is told which.
    const bool mayChangeInterfaces = m_settings.mayRun(IShellPresenter::ChangeNetworkSettings);
    // Put back at the end of the loop. The setters write to whichever row is selected, so each
    // pass has to select its own row first.
    const int previous = m_selectedInterface;
    const QList<QPair<int, QString>> interfaces = supportedInterfaces();
    for (int row = 0; row < interfaces.size(); ++row) {
        const RestoredGroup group(source, interfaces.at(row).second, notTaken);
        // Each interface selected unannounced, as the export does; only the
        // shown one tells the screens.
        const QSignalBlocker blocker(row == previous ? nullptr : this);
        m_selectedInterface = row;
        if (!mayChangeInterfaces) {
            group.refuseChanges(shownValues());
            continue;
        }
        const std::optional<int> status = group.option(statusKey, m_statuses);
        if (status && apply)
            setStatus(*status, false);
        const std::optional<int> ipConfig = group.option(ipConfigKey, m_ipConfigs);
        const bool toStatic = (ipConfig ? *ipConfig : currentIpConfig()) == staticIpConfig;
        // A DHCP interface first takes its configuration, which lets its
        // addresses go; a static one needs its address and mask first.
        if (ipConfig && !toStatic && apply)
            setIpConfig(*ipConfig);
        // Each key is paired with its setter so that one loop judges and stores all three. The key
        // references point at constants of this file, which outlive the array.
        const struct
        {
            const QString &key;
            void (INetworkSettingsPresenter::*setter)(const QString &);
        } addresses[] = {{ipAddrKey, &INetworkSettingsPresenter::setIpAddr},
                         {netmaskKey, &INetworkSettingsPresenter::setNetMask},
                         {gatewayKey, &INetworkSettingsPresenter::setGateway}};
        // The address and mask as they will stand, for a static interface.
        QString address = readText(ipAddrKey);
        // Read raw, since currentIpAddr() and currentNetMask() are empty under DHCP. An import
        // that brings only a mask can thus be combined with an address already stored.
        QString mask = readText(netmaskKey);
        for (const auto &entry : addresses) {
            const QVariant value = group.value(entry.key);
            if (!value.isValid())
                continue;
            // Judged as the interface will be, not as it is yet.
            if (!isAcceptedAddress(entry.key, value.toString(), toStatic)) {
                // A refused value leaves `address` and `mask` at the stored text, and the static
                // check after the loop judges that text.
                group.refuse(entry.key, value);
                continue;
            }
            if (entry.key == ipAddrKey)
                address = value.toString();
            else if (entry.key == netmaskKey)
                mask = value.toString();
            if (apply)
                (this->*entry.setter)(value.toString());
        }
        // Runs after the loop because only then are both final texts known. They are tested here
        // and not left to setIpConfig(), so that a run without `apply` reports the same refusal.
        if (ipConfig && toStatic) {
            if (isDottedIpv4(address) && isInterfaceNetmask(mask)) {
                if (apply)
                    setIpConfig(*ipConfig);
            }
            else
                group.refuse(ipConfigKey, group.value(ipConfigKey));
        }
        // The range test goes through the virtual isBitRateValid(), so an override limits imports
        // as well as the setter.
        const std::optional<int> bitrate
                = group.number(bitrateKey, [this](int value) { return isBitRateValid(value); });
        if (bitrate && apply)
            setBitrate(*bitrate, false);
    }
    m_selectedInterface = previous;
}

QelModels::AbstractTableModel *INetworkSettingsPresenter::networkInterfaceModel() const
{
    return m_interfaces;
}

bool INetworkSettingsPresenter::canStatusReadOnly() const
{
    return false;
}

bool INetworkSettingsPresenter::bitRateReadOnly() const
{
    return false;
}

bool INetworkSettingsPresenter::isBitRateValid(int bitrate) const
{
    // Both ends are included: 1000000 passes and 1000001 does not.
    return bitrate >= MinimumBitrate && bitrate <= MaximumBitrate;
}

void INetworkSettingsPresenter::setStatus(int index, bool force)
{
    // Permission is asked after the cheap checks because a refusal is logged, and an index outside
    // the list should not cause such an entry.
    if (selectedInterfaceName().isEmpty() || index < 0 || index >= m_statuses.size() || !mayChange())
        return;
    // `force` stores and announces a value that already stands, for example a default that was
    // never written.
    if (currentStatus() == index && !force)
        return;
    writeText(statusKey, m_statuses.at(index));
    Q_EMIT currentStatusChanged(index);
}

void INetworkSettingsPresenter::setIpConfig(int index)
{
    if (selectedInterfaceName().isEmpty() || index < 0 || index >= m_ipConfigs.size() || !mayChange())
        return;
    // An unchanged index skips both the address check and the write and goes straight to the
    // announcement. init() and handleNetworkSettingsChanged() use this to make the screens
    // refresh.
    if (currentIpConfig() != index) {
        // The address and mask must be in the store before the switch. A refused switch returns
        // without a signal and leaves the configuration as it was.
        if (index == staticIpConfig && !hasStaticAddress()) {
            qCWarning(lcPresentation) << "network interface" << selectedInterfaceName()
                                      << "refused Static: a static interface needs an address and a mask";
            return;
        }
        writeText(ipConfigKey, m_ipConfigs.at(index));
    }
    // Announced also when unchanged: the screens rebuild on it.
    Q_EMIT currentIPConfigChanged(index);
}

// An empty text clears the stored value, except the address and mask of a
// static interface; anything else must be dotted IPv4 (a mask also
// contiguous), or it is refused and nothing is stored.
void INetworkSettingsPresenter::setIpAddr(const QString &address)
{
    if (selectedInterfaceName().isEmpty() || !acceptsAddress(ipAddrKey, address)
        || readText(ipAddrKey) == address || !mayChange())
        return;
    writeText(ipAddrKey, address);
    Q_EMIT currentIPAddrChanged(address);
}

void INetworkSettingsPresenter::setNetMask(const QString &mask)
{
    // The raw text is compared here for the same reason as in setIpAddr().
    if (selectedInterfaceName().isEmpty() || !acceptsAddress(netmaskKey, mask) || readText(netmaskKey) == mask
        || !mayChange())
        return;
    writeText(netmaskKey, mask);
    Q_EMIT currentNetMaskChanged(mask);
}

bool INetworkSettingsPresenter::hasStaticAddress() const
{
    // Reads the raw texts because it is asked while the interface is still DHCP, when
    // currentIpAddr() and currentNetMask() return nothing.
    return isDottedIpv4(readText(ipAddrKey)) && isInterfaceNetmask(readText(netmaskKey));
}

void INetworkSettingsPresenter::setGateway(const QString &gateway)
{
    // currentGateway() does not depend on the configuration, so unlike the address and mask it can
    // serve for the comparison.
    if (selectedInterfaceName().isEmpty() || !acceptsAddress(gatewayKey, gateway)
        || currentGateway() == gateway || !mayChange())
        return;
    writeText(gatewayKey, gateway);
    Q_EMIT currentGatewayChanged(gateway);
}

void INetworkSettingsPresenter::setBitrate(int bitrate, bool force)
{
    const QString name = selectedInterfaceName();
    // The range is tested before the comparison, so a rate out of range is logged even when it
    // equals the stored one.
    if (name.isEmpty() || !acceptsBitrate(bitrate) || (currentBitrate() == bitrate && !force) || !mayChange())
        return;
    // Stored as a number and without writeText(). The change handler may hear of this write, but
    // it acts only on the IP configuration key.
    m_settings.setValue(name, bitrateKey, bitrate);
    Q_EMIT currentBitrateChanged(bitrate);
}

bool INetworkSettingsPresenter::mayChange() const
{
    return m_settings.operationAllowed(IShellPresenter::ChangeNetworkSettings, selectedInterfaceName());
}

bool INetworkSettingsPresenter::acceptsBitrate(int bitrate) const
{
    if (isBitRateValid(bitrate))
        return true;
    qCWarning(lcPresentation) << "network interface" << selectedInterfaceName() << "refused bit rate" << bitrate;
    return false;
}

QString INetworkSettingsPresenter::textRefusal(const QString &key, const QString &text) const
{
    if (key != ipAddrKey && key != netmaskKey && key != gatewayKey)
        return {};
    if (hasAddressForm(key, text))
        return {};
    return key == netmaskKey ? tr("is not a network mask") : tr("is not an IPv4 address");
}

// Judges by the configuration the interface has now, so the address and mask of a static interface
// can be replaced but not emptied.
bool INetworkSettingsPresenter::acceptsAddress(const QString &key, const QString &text) const
{
    if (isAcceptedAddress(key, text, currentIpConfig() == staticIpConfig))
        return true;
    if (text.isEmpty())
        qCWarning(lcPresentation) << "network interface" << selectedInterfaceName() << "refused an empty" << key
                                  << ": a static interface needs an address and a mask";
    else
        qCWarning(lcPresentation) << "network interface" << selectedInterfaceName() << "refused" << key << text;
    return false;
}

// The row number ties this list to the table and to m_selectedInterface, so an override must
// return the same order on each call. The names double as settings groups.
QList<QPair<int, QString>> INetworkSettingsPresenter::supportedInterfaces() const
{
    return {{EthernetInterface, QStringLiteral("eth0")},
            {EthernetInterface, QStringLiteral("eth1")},
            {CanInterface, QStringLiteral("can0")},
            {CanInterface, QStringLiteral("can1")}};
}

// The defaults come from this class's own lists, which exist before init.
QVariant INetworkSettingsPresenter::defaultStatus(const QString &)
{
    // The list is a temporary; the QVariant copies the text before the list is destroyed.
    return builtInStatuses().constFirst();
}

QVariant INetworkSettingsPresenter::defaultIpConfig(const QString &)
{
    return builtInIpConfigs().constFirst();
}

QVariant INetworkSettingsPresenter::defaultBitrate(const QString &)
{
    // An override must stay within isBitRateValid(), or init() has its default refused and nothing
    // is stored.
    return 125000;
}

int INetworkSettingsPresenter::selectedInterface() const
{
    return m_selectedInterface;
}

QStringList INetworkSettingsPresenter::statuses() const
{
    return m_statuses;
}

QStringList INetworkSettingsPresenter::ipConfigs() const
{
    return m_ipConfigs;
}

int INetworkSettingsPresenter::currentStatus() const
{
    const QString name = selectedInterfaceName();
    // The lookup needs an exact match: "Enabled" gives 1, and a translated or unknown text gives
    // -1.
    return m_statuses.indexOf(readText(statusKey, self()->defaultStatus(name)));
}

int INetworkSettingsPresenter::currentIpConfig() const
{
    const QString name = selectedInterfaceName();
    return m_ipConfigs.indexOf(
        readText(ipConfigKey, self()->defaultIpConfig(name)));
}

QString INetworkSettingsPresenter::currentIpAddr() const
{
    // Switching to DHCP only hides the address. The stored text stays and shows again when the
    // interface goes back to static.
    return currentIpConfig() == staticIpConfig ? readText(ipAddrKey) : QString();
}

QString INetworkSettingsPresenter::currentNetMask() const
{
    return currentIpConfig() == staticIpConfig ? readText(netmaskKey) : QString();
}

QString INetworkSettingsPresenter::currentGateway() const
{
    return readText(gatewayKey);
}

int INetworkSettingsPresenter::currentBitrate() const
{
    const QString name = selectedInterfaceName();
    // A stored value that is not a number converts to 0, which is itself within the accepted
    // range.
    return m_settings.getValue(name, bitrateKey, self()->defaultBitrate(name))
        .toInt();
}

int INetworkSettingsPresenter::type() const
{
    const QList<QPair<int, QString>> interfaces = supportedInterfaces();
    const int row = m_selectedInterface;
    return row >= 0 && row < interfaces.size() ? interfaces.at(row).first : int(EthernetInterface);
}

QString INetworkSettingsPresenter::mac() const
{
    return {};
}

QString INetworkSettingsPresenter::activeStatus() const
{
    return {};
}

QString INetworkSettingsPresenter::activeIP() const
{
    return currentIpAddr();
}

QStringList INetworkSettingsPresenter::optionsForValues(const QStringList &values) const
{
    QStringList translated;
    translated.reserve(values.size());
    // Order and length are kept, so an index into the result is also an index into the values. A
    // text without a translation comes back unchanged.
    for (const QString &value : values)
        translated.append(QCoreApplication::translate(translationContext, value.toUtf8().constData()));
    return translated;
}

void INetworkSettingsPresenter::initStatuses()
{
    m_statuses = builtInStatuses();
}

void INetworkSettingsPresenter::initIpConfigs()
{
    m_ipConfigs = builtInIpConfigs();
}

// Any index is accepted. One outside the list makes selectedInterfaceName() empty, and the setters
// then do nothing.
void INetworkSettingsPresenter::setSelectedInterface(int index)
{
    if (index == m_selectedInterface)
        return;
    // Set before any signal, because the getters called below, and slots that read back, must
    // already see the new interface.
    m_selectedInterface = index;
    Q_EMIT selectedInterfaceChanged(index);
    // The settings shown are the new interface's.
    Q_EMIT currentStatusChanged(currentStatus());
    Q_EMIT currentIPConfigChanged(currentIpConfig());
    Q_EMIT currentIPAddrChanged(currentIpAddr());
    Q_EMIT currentNetMaskChanged(currentNetMask());
    Q_EMIT currentGatewayChanged(currentGateway());
    Q_EMIT currentBitrateChanged(currentBitrate());
}

// The one-argument forms serve the writable properties and never force; a subclass changes the
// behaviour in the two-argument virtual.
void INetworkSettingsPresenter::setStatus(int index)
{
    setStatus(index, false);
}

void INetworkSettingsPresenter::setBitrate(int bitrate)
{
    setBitrate(bitrate, false);
}

void INetworkSettingsPresenter::handleNetworkSettingsChanged(const QString &group, const QString &key)
{
    // Only the shown interface answers: moving the selection to another one
    // unannounced would send the screens' next writes to the wrong group.
    if (m_writing || group.isEmpty() || group != selectedInterfaceName())
        return;
    // The value is already in the store, so setIpConfig() finds the index unchanged and only
    // announces it. A text that is not an option gives -1 and is ignored.
    if (key == ipConfigKey)
        setIpConfig(currentIpConfig());
}

void INetworkSettingsPresenter::handleLabelChanged(const QString &group)
{
    if (group != customLabelGroup())
        return;
    const QList<QPair<int, QString>> interfaces = supportedInterfaces();
    // The table is empty until init() has run, so the smaller of the two counts keeps itemAt()
    // within the rows that exist.
    const int rows = qMin(interfaces.size(), m_interfaces->rowCount());
    if (rows == 0)
        return;
    for (int row = 0; row < rows; ++row) {
        const QString &name = interfaces.at(row).second;
        const QString label = m_settings.getCustomLabel(group, name);
        QelModels::AbstractTableItem *item = m_interfaces->itemAt(row);
        // One announcement for the whole column below, not one per row.
        const QSignalBlocker blocker(item);
        item->setData(0, label.isEmpty() ? name : label, Qt::DisplayRole);
    }
    // With four rows this covers column 0 from row 0 to row 3. It is needed because the items were
    // silenced above, so their own changes told no one.
    Q_EMIT m_interfaces->dataChanged(m_interfaces->index(0, 0), m_interfaces->index(rows - 1, 0));
}

QString INetworkSettingsPresenter::selectedInterfaceName() const
{
    const QList<QPair<int, QString>> interfaces = supportedInterfaces();
    const int row = m_selectedInterface;
    // The empty name for a selection outside the list is what the setters test before they write.
    return row >= 0 && row < interfaces.size() ? interfaces.at(row).second : QString();
}

QString INetworkSettingsPresenter::readText(const QString &key, const QVariant &fallback) const
{
    return m_settings.getValue(selectedInterfaceName(), key, fallback).toString();
}

void INetworkSettingsPresenter::writeText(const QString &key, const QString &text)
{
    // The store's announcement of our own write is not news to us.
    const bool wasWriting = std::exchange(m_writing, true);
    // Without the flag, a write of the IP configuration would come back through
    // handleNetworkSettingsChanged() and be announced twice. The earlier flag value is put back,
    // not simply false, so a write nested in another does not end the outer one's protection.
    m_settings.setValue(selectedInterfaceName(), key, text);
    m_writing = wasWriting;
}

} // namespace Pelmora
