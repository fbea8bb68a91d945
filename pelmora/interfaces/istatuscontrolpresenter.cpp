/*
 * Routes raw load and battery readings to the upper and lower half of a gauge and keeps the user's
 * meter and centre reading choices in the settings. init() restores those choices, wires the
 * signals through relay() and announces the result. From then on a raw reading's change signal
 * re-emits the matching signals of each half showing that meter, and the half's getters fetch the
 * value through the routed functions, so no reading is cached here. The setters ask mayChange()
 * before altering state, then store and signal. The centre works on a bit set of selected tables,
 * of which one is current and nextTable() moves on.
 */
#include "istatuscontrolpresenter.h"

#include "abstracttablemodel.h"
#include "ishellpresenter.h"
#include "isettings.h"
#include "presenterregistration.h"

#include <QMetaEnum>

#include <cmath>

namespace Pelmora {

namespace {

// Must match the number of GaugeTable values, since loops and index checks use it as the bound for
// tableAt().
const int centreReadingCount = 8;

// Turns a centre reading index into its bit: index 3 gives 1 << 3 = 8, which is GaugeVA. It checks
// nothing, so callers keep the index within 0 to 7.
IStatusControlPresenter::GaugeTable tableAt(int index)
{
    return IStatusControlPresenter::GaugeTable(1 << index);
}

// The enumerator's own name is what goes into the settings, and meterFromName() reads it back.
// Renaming an enumerator therefore makes values already stored under the old name unreadable.
QString meterName(IStatusControlPresenter::GaugeMeter meter)
{
    return QString::fromLatin1(QMetaEnum::fromType<IStatusControlPresenter::GaugeMeter>().valueToKey(meter));
}

// A name that is no meter name gives -1, a meter that is none of the three.
IStatusControlPresenter::GaugeMeter meterFromName(const QString &name)
{
    return IStatusControlPresenter::GaugeMeter(
        QMetaEnum::fromType<IStatusControlPresenter::GaugeMeter>().keyToValue(name.toLatin1().constData()));
}

} // namespace

// The entries are matched to the GaugeSignals fields by position alone. They all have the same
// type, so two swapped lines would still compile and relay the wrong signal.
const IStatusControlPresenter::GaugeSignals IStatusControlPresenter::topGauge = {
    &IStatusControlPresenter::topMeterChanged,
    &IStatusControlPresenter::topPercentChanged,
    &IStatusControlPresenter::topValueChanged,
    &IStatusControlPresenter::topAvailableChanged,
    &IStatusControlPresenter::supportsTopAsPercentChanged,
    &IStatusControlPresenter::topCriticalChanged,
    &IStatusControlPresenter::topWarningChanged,
    &IStatusControlPresenter::topTitleChanged,
    &IStatusControlPresenter::topSubTitleChanged,
    &IStatusControlPresenter::topMeterDirectionChanged,
};

// Same field order as topGauge, with the signals of the lower half.
const IStatusControlPresenter::GaugeSignals IStatusControlPresenter::bottomGauge = {
    &IStatusControlPresenter::bottomMeterChanged,
    &IStatusControlPresenter::bottomPercentChanged,
    &IStatusControlPresenter::bottomValueChanged,
    &IStatusControlPresenter::bottomAvailableChanged,
    &IStatusControlPresenter::supportsBottomAsPercentChanged,
    &IStatusControlPresenter::bottomCriticalChanged,
    &IStatusControlPresenter::bottomWarningChanged,
    &IStatusControlPresenter::bottomTitleChanged,
    &IStatusControlPresenter::bottomSubTitleChanged,
    &IStatusControlPresenter::bottomMeterDirectionChanged,
};

IStatusControlPresenter::IStatusControlPresenter(ISettings &settings)
    : m_settings(settings)
{
    registerPresenterType<IStatusControlPresenter>("IStatusControlPresenter");
    // currentTableChanged carries a GaugeTable, and a queued connection can deliver such an
    // argument only once its type is registered.
    qRegisterMetaType<GaugeTable>();
}

IStatusControlPresenter::~IStatusControlPresenter() = default;

// Restores state without writing any setting. The signals come last, so that listeners read the
// restored values and the relays made just before pass the meter changes on to the dependent
// properties.
void IStatusControlPresenter::init()
{
    const QMetaEnum tables = QMetaEnum::fromType<GaugeTable>();
    const QString stored = m_settings.settingValue(ISettings::GaugeTable).toString();
    int selection = 0;
    // An empty setting is not accepted as an empty selection, because at least one reading has to
    // be selected.
    bool valid = !stored.isEmpty();
    const QStringList names = stored.split(QLatin1Char('|'));
    for (const QString &name : names) {
        bool ok = false;
        const int value = tables.keyToValue(name.toLatin1().constData(), &ok);
        // One unknown name discards the whole stored list, not just that entry, and the selection
        // falls back to GaugeVoltage alone.
        if (!ok) {
            valid = false;
            break;
        }
        // The names add up to a bit set: GaugeVoltage|GaugeKW becomes 1 | 4 = 5.
        selection |= value;
    }
    m_selectedTables = valid ? selection : int(GaugeVoltage);
    // The centre starts at the selected reading with the lowest index, whatever the stored order.
    // GaugeKW|GaugeCurrent gives 6, so index 1, GaugeCurrent, is shown first.
    for (int i = 0; i < centreReadingCount; ++i) {
        if (m_selectedTables & tableAt(i)) {
            m_currentTable = tableAt(i);
            break;
        }
    }

    m_topMeter = meterFromName(m_settings.settingValue(ISettings::TopMeter).toString());
    m_bottomMeter = meterFromName(m_settings.settingValue(ISettings::BottomMeter).toString());
    // The relays are set up even when the stored meter equals the member's default, since nothing
    // is connected before this.
    relay(topGauge, m_topMeter, m_topRelays);
    relay(bottomGauge, m_bottomMeter, m_bottomRelays);

    Q_EMIT gaugeTableChanged();
    Q_EMIT topMeterChanged();
    Q_EMIT bottomMeterChanged();
}

void IStatusControlPresenter::handleLanguageChanged()
{
    // The model may be null, in which case there is nothing to retranslate.
    if (QelModels::AbstractTableModel *table = statusControlTableModel())
        table->handleLanguageChanged();
}

// Rewires one half of the gauge to the given meter by chaining signals to signals. The connections
// are recorded in the caller's list, one list per half, so that the next call can undo just these
// and leave the other half alone.
void IStatusControlPresenter::relay(const GaugeSignals &gauge, GaugeMeter meter,
                                    QList<QMetaObject::Connection> &connections)
{
    // Without this, readings of the former meter would go on triggering this half, and the
    // connections made again below would fire twice.
    for (const QMetaObject::Connection &connection : qAsConst(connections))
        disconnect(connection);
    connections.clear();

    using Signal = void (IStatusControlPresenter::*)();
    auto drive = [&](Signal source, std::initializer_list<Signal> targets) {
        for (Signal target : targets)
            connections.append(connect(this, source, this, target));
    };

    // Another meter changes everything the half shows, so this group is connected for every meter,
    // None included.
    drive(gauge.meterChanged,
          {gauge.percentChanged, gauge.valueChanged, gauge.availableChanged, gauge.supportsPercentChanged,
           gauge.criticalChanged, gauge.warningChanged, gauge.titleChanged, gauge.subTitleChanged,
           gauge.directionChanged});

    // These stay null for None or an unknown meter. The early return below keeps them from
    // reaching connect().
    Signal percent = nullptr;
    Signal value = nullptr;
    Signal available = nullptr;
    Signal supportsPercent = nullptr;
    if (meter == LoadMeter) {
        percent = &IStatusControlPresenter::loadPercentChanged;
        value = &IStatusControlPresenter::loadPowerChanged;
        available = &IStatusControlPresenter::loadAvailableChanged;
        supportsPercent = &IStatusControlPresenter::supportsLoadAsPercentChanged;
    } else if (meter == BatteryMeter) {
        percent = &IStatusControlPresenter::batteryPercentChanged;
        value = &IStatusControlPresenter::batteryTimeChanged;
        available = &IStatusControlPresenter::batteryInfoAvailableChanged;
        supportsPercent = &IStatusControlPresenter::supportsBatteryAsPercentChanged;
    } else {
        return;
    }
    // Targets follow what the texts are built from: title() prints the percentage and subTitle()
    // the value, while availability affects both. A new input to either text needs its signal
    // added here, or bound views keep the old text.
    drive(percent, {gauge.percentChanged, gauge.titleChanged});
    drive(value, {gauge.valueChanged, gauge.subTitleChanged});
    drive(available, {gauge.titleChanged, gauge.subTitleChanged, gauge.availableChanged});
    drive(supportsPercent, {gauge.titleChanged, gauge.subTitleChanged, gauge.supportsPercentChanged});
}

// The four range functions give whole percents, while the thresholds themselves are fractions: 10
// here corresponds to a level of 0.10. The warning and critical ranges overlap, so they don't
// enforce the order of the two levels; thresholdsRefusal() does.
int IStatusControlPresenter::criticalThresholdMin(GaugeMeter meter) const
{
    switch (meter) {
    case LoadMeter:
        return 10;
    default:
        return 0;
    }
}

int IStatusControlPresenter::criticalThresholdMax(GaugeMeter meter) const
{
    switch (meter) {
    case LoadMeter:
        // A load's critical level may lie above full load, while its warning level stops at 100.
        return 105;
    case BatteryMeter:
        return 90;
    default:
        return 100;
    }
}

int IStatusControlPresenter::warningThresholdMin(GaugeMeter meter) const
{
    switch (meter) {
    case LoadMeter:
    case BatteryMeter:
        return 10;
    default:
        return 0;
    }
}

int IStatusControlPresenter::warningThresholdMax(GaugeMeter meter) const
{
    switch (meter) {
    case LoadMeter:
        return 100;
    case BatteryMeter:
        return 90;
    default:
        return 100;
    }
}

QString IStatusControlPresenter::warningBelowCriticalText()
{
    return tr("Warning:\nWarning Threshold Must be Less Than Critical Threshold.\n"
              "Please Adjust Warning Threshold or Critical Threshold.");
}

QString IStatusControlPresenter::warningAboveCriticalText()
{
    return tr("Warning:\nWarning Threshold Must be Greater Than Critical Threshold.\n"
              "Please Adjust Warning Threshold or Critical Threshold.");
}

// Checks the top half first and returns the first refusal found, so a fault in both halves reports
// only the top one. A half set to None, or to an unknown meter, is accepted with any levels.
QString IStatusControlPresenter::thresholdsRefusal(int topMeter, double topWarning, double topCritical,
                                                   int bottomMeter, double bottomWarning, double bottomCritical) const
{
    const struct
    {
        int meter;
        double warning;
        double critical;
    } halves[] = {{topMeter, topWarning, topCritical}, {bottomMeter, bottomWarning, bottomCritical}};
    for (const auto &half : halves) {
        // Equal levels are refused too: a load warning at 0.80 needs a critical level above 0.80.
        if (half.meter == LoadMeter && half.warning >= half.critical)
            return warningBelowCriticalText();
        // The battery runs the other way, as it gets worse while falling: a warning at 0.30 with a
        // critical level of 0.20 passes, and 0.20 with 0.20 does not.
        if (half.meter == BatteryMeter && half.warning <= half.critical)
            return warningAboveCriticalText();
    }
    return {};
}

bool IStatusControlPresenter::saveThresholds(int topMeter, double topWarning, double topCritical, int bottomMeter,
                                             double bottomWarning, double bottomCritical)
{
    // Both halves are checked before the first setter runs, so a refusal can't leave some of the
    // levels changed. Any non-empty text counts as a refusal, which an override of
    // thresholdsRefusal() has to respect.
    if (!thresholdsRefusal(topMeter, topWarning, topCritical, bottomMeter, bottomWarning, bottomCritical).isEmpty())
        return false;
    setTopWarning(topWarning);
    setTopCritical(topCritical);
    setBottomWarning(bottomWarning);
    setBottomCritical(bottomCritical);
    return true;
}

// Both halves offer the same meters, but each list begins with the meter that half has by default.
QList<int> IStatusControlPresenter::supportedTopMeters() const
{
    return {LoadMeter, BatteryMeter, None};
}

QList<int> IStatusControlPresenter::supportedBottomMeters() const
{
    return {BatteryMeter, LoadMeter, None};
}

bool IStatusControlPresenter::mayChange() const
{
    return m_settings.operationAllowed(IShellPresenter::SetUpGauge, QStringLiteral("the status gauge"));
}

void IStatusControlPresenter::setTopMeter(GaugeMeter meter)
{
    // The comparison comes first, so choosing the present meter again asks for no permission and
    // writes nothing.
    if (meter == m_topMeter || !mayChange())
        return;
    m_topMeter = meter;
    // Has to precede the signal below: topMeterChanged reaches the percentage, title and other
    // properties of this half through the relays made here.
    relay(topGauge, meter, m_topRelays);
    m_settings.setSettingValue(ISettings::TopMeter, meterName(meter));
    Q_EMIT topMeterChanged();
}

void IStatusControlPresenter::setBottomMeter(GaugeMeter meter)
{
    if (meter == m_bottomMeter || !mayChange())
        return;
    m_bottomMeter = meter;
    relay(bottomGauge, meter, m_bottomRelays);
    m_settings.setSettingValue(ISettings::BottomMeter, meterName(meter));
    Q_EMIT bottomMeterChanged();
}

// The routed functions pick the raw reading for a meter at the time of the call. None and unknown
// meters give 0 or false, so a caller needing to tell a real 0 from no meter must look at the
// meter itself.
double IStatusControlPresenter::routedPercent(GaugeMeter meter) const
{
    switch (meter) {
    case LoadMeter:
        return loadPercent();
    case BatteryMeter:
        return batteryPercent();
    default:
        return 0;
    }
}

double IStatusControlPresenter::routedValue(GaugeMeter meter) const
{
    switch (meter) {
    case LoadMeter:
        return loadPower();
    case BatteryMeter:
        return batteryTime();
    default:
        return 0;
    }
}

bool IStatusControlPresenter::routedAvailable(GaugeMeter meter) const
{
    switch (meter) {
    case LoadMeter:
        return isLoadAvailable();
    case BatteryMeter:
        return isBatteryInfoAvailable();
    default:
        return false;
    }
}

bool IStatusControlPresenter::routedSupportsPercent(GaugeMeter meter) const
{
    switch (meter) {
    case LoadMeter:
        return supportsLoadAsPercent();
    case BatteryMeter:
        return supportsBatteryAsPercent();
    default:
        return false;
    }
}

QString IStatusControlPresenter::title(GaugeMeter meter) const
{
    if (meter != LoadMeter && meter != BatteryMeter)
        return QString();
    // The title is left blank rather than showing 0% when the percentage is unsupported or
    // unavailable.
    if (!routedSupportsPercent(meter) || !routedAvailable(meter))
        return QString();
    // The reading is a fraction, so 0.42 is shown as 42%.
    return tr("%1%").arg(QString::number(routedPercent(meter) * 100, 'f', 0));
}

// Unlike title(), this names the missing source when the reading is unavailable, and it doesn't
// depend on percentage support.
QString IStatusControlPresenter::subTitle(GaugeMeter meter) const
{
    switch (meter) {
    case BatteryMeter:
        if (!routedAvailable(meter))
            return tr("BATTERY\nUNAVAILABLE");
        return getRemainingTime(routedValue(meter));
    case LoadMeter:
        if (!routedAvailable(meter))
            return tr("LOAD\nUNAVAILABLE");
        return tr("Load: %1 kW").arg(QString::number(routedValue(meter), 'f', 0));
    default:
        return QString();
    }
}

// The two halves differ when no meter is shown: None gives FrowardDirection here and
// ReverseDirection in bottomMeterDirection(). A load or a battery gets the same direction in
// either half.
IStatusControlPresenter::MeterDirection IStatusControlPresenter::topMeterDirection() const
{
    return m_topMeter == BatteryMeter ? ReverseDirection : FrowardDirection;
}

IStatusControlPresenter::MeterDirection IStatusControlPresenter::bottomMeterDirection() const
{
    return m_bottomMeter == LoadMeter ? FrowardDirection : ReverseDirection;
}

int IStatusControlPresenter::centerReadingsCount() const
{
    return centreReadingCount;
}

void IStatusControlPresenter::setGaugeTable(GaugeTable table)
{
    if (table == m_gaugeTable || !mayChange())
        return;
    m_gaugeTable = table;
    storeSelectedTables();
    Q_EMIT gaugeTableChanged();
}

QString IStatusControlPresenter::gaugeMeterToString(GaugeMeter meter) const
{
    switch (meter) {
    case LoadMeter:
        return tr("LOAD");
    case BatteryMeter:
        return tr("BATTERY");
    case None:
        return tr("NONE");
    }
    // Reached by a meter outside the enumerators, such as the -1 that an unreadable setting loads
    // as.
    return QString();
}

QString IStatusControlPresenter::gaugeTableToString(GaugeTable table) const
{
    switch (table) {
    case GaugeVoltage:
        return tr("Voltage(input, output, bypass)");
    case GaugeCurrent:
        return tr("Current(input, output, bypass)");
    case GaugeKW:
        return tr("kW(input, output, bypass)");
    case GaugeVA:
        return tr("kVA(input, output, bypass)");
    case GaugeLoadVA:
        return tr("Load(kW, Current, kVA)");
    case GaugeLoadCurrent:
        return tr("Load(kW, Voltage, Current)");
    case GaugeLoadPercentVA:
        return tr("Load(% Load, Current, kVA)");
    case GaugeLoadPercentCurrent:
        return tr("Load(% Load, Voltage, Current)");
    }
    return QString();
}

QString IStatusControlPresenter::gaugeTableToString(int index) const
{
    // The check also keeps the shift in tableAt() within range. Index 6 gives 64, the text of
    // GaugeLoadPercentVA.
    if (index < 0 || index >= centreReadingCount)
        return QString();
    return gaugeTableToString(tableAt(index));
}

void IStatusControlPresenter::nextTable()
{
    // The current table is held as a bit value, so its index has to be searched for before
    // stepping.
    int current = 0;
    while (current < centreReadingCount && tableAt(current) != m_currentTable)
        ++current;
    // Tries the seven other readings in index order, wrapping at the end. With GaugeVoltage and
    // GaugeKW selected and GaugeKW (index 2) shown, steps 1 to 5 find nothing and step 6 gives (2
    // + 6) % 8 = 0, GaugeVoltage. If no other is selected, the current one stays, and the signal
    // is emitted all the same.
    for (int step = 1; step < centreReadingCount; ++step) {
        const GaugeTable candidate = tableAt((current + step) % centreReadingCount);
        if (m_selectedTables & candidate) {
            m_currentTable = candidate;
            break;
        }
    }
    Q_EMIT currentTableChanged(m_currentTable);
}

bool IStatusControlPresenter::isCenterReadingSelected(int index) const
{
    if (index < 0 || index >= centreReadingCount)
        return false;
    return m_selectedTables & tableAt(index);
}

void IStatusControlPresenter::selectCenterReading(int index, bool selected)
{
    if (index < 0 || index >= centreReadingCount || !mayChange())
        return;
    const GaugeTable table = tableAt(index);
    if (selected) {
        m_selectedTables |= table;
    } else {
        // Deselecting an unselected reading changes nothing, and the last selected one is kept, so
        // the set can't become empty here.
        if (!(m_selectedTables & table) || m_selectedTables == table)
            return;
        // The check above guarantees another selected reading for nextTable() to find, so the
        // centre doesn't stay on the one being removed.
        if (table == m_currentTable)
            nextTable();
        // Clears just this bit: with 5 selected, removing GaugeVoltage leaves 5 & ~1 = 4.
        m_selectedTables &= ~table;
    }
    storeSelectedTables();
    Q_EMIT gaugeTableChanged();
}

// Writes the names in index order joined by a bar, the form init() parses; a selection of 5 is
// stored as GaugeVoltage|GaugeKW. Enumerator names are used rather than the translated texts, so
// the setting doesn't depend on the language.
void IStatusControlPresenter::storeSelectedTables()
{
    const QMetaEnum tables = QMetaEnum::fromType<GaugeTable>();
    QStringList names;
    for (int i = 0; i < centreReadingCount; ++i) {
        if (m_selectedTables & tableAt(i))
            names.append(QString::fromLatin1(tables.valueToKey(tableAt(i))));
    }
    m_settings.setSettingValue(ISettings::GaugeTable, names.join(QLatin1Char('|')));
}

QString IStatusControlPresenter::getRemainingTime(double hours) const
{
    // Not a time at all reads as unknown, as a negative one does.
    if (!std::isfinite(hours) || hours < 0)
        return tr("Battery: ---");
    // Rounding to whole seconds before splitting keeps the parts consistent: 0.99999 hours is
    // 3599.96 seconds, which becomes 3600 and reads 01:00:00, not 00:59:60.
    const qint64 seconds = std::llround(hours * 3600);
    const qint64 h = seconds / 3600;
    const qint64 m = (seconds / 60) % 60;
    const qint64 s = seconds % 60;
    if (h == 0 && m == 0 && s == 0)
        return tr("Battery: 0 Sec");
    const QLatin1Char zero('0');
    // Two digits is a minimum width, not a limit: 1.5 hours reads 01:30:00 and 100 hours reads
    // 100:00:00.
    return tr("Battery: %1:%2:%3").arg(h, 2, 10, zero).arg(m, 2, 10, zero).arg(s, 2, 10, zero);
}

} // namespace Pelmora
