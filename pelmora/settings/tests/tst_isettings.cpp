/*
 * Checks the settings base class ISettings through MemorySettings, a concrete subclass whose
 * storage the tests can read and fill directly. A table of expected entries drives one catalogue
 * check per setting identifier, and smaller data tables cover the conversions between option
 * indexes, stored values, durations and formats. The later tests follow a write from the optional
 * cache to the store, and compare the signals, in emission order, with lists of text that a
 * logging object collects. Each test function builds its own settings object, so no stored value
 * or cached edit passes from one test to the next. The order in which a test attaches the log
 * matters, because what was emitted before that is not recorded.
 */
#include "memorysettings.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using Pelmora::ISettings;

namespace {

// One expected catalogue entry; unset members take the "none" answers.
struct Expected
{
    // Has to equal the entry's position in the table, because catalogue() finds its entry by row
    // index. catalogue_data() checks this before it adds a row.
    int id;
    QString key;
    QString type;
    QString label;
    QString suffix;
    // The answer expected for a setting without limits is -1, so an entry that leaves out range()
    // still checks that minimumValue() and maximumValue() report none.
    double min = -1;
    double max = -1;
    int decimals = -1;
    // Identifier of the setting that decides whether this one is shown, with -1 for a setting that
    // does not depend on another. Entry 13 holds 12 here and "Time" in visibilityValue.
    int visibility = -1;
    QVariant visibilityValue;
    // Left invalid when the setting is expected to have no default. The type counts as well as the
    // value, so def(300) and def("300") are different expectations.
    QVariant defaultValue;
    bool defaultByTypeOnly = false; // clock- or locale-dependent default
    QStringList values;

    // The setters return a reference to the object they were called on, so calls can be chained on
    // the temporary that e() returns. The finished entry is copied into the list before that
    // temporary is destroyed.
    Expected &range(double lo, double hi) { min = lo; max = hi; return *this; }
    Expected &dec(int d) { decimals = d; return *this; }
    Expected &unit(const QString &s) { suffix = s; return *this; }
    // Stores the value as a QString so that it compares as text with what visibilityValue()
    // returns.
    Expected &shownWhen(int setting, const char *value) { visibility = setting; visibilityValue = QString::fromLatin1(value); return *this; }
    Expected &def(const QVariant &v) { defaultValue = v; return *this; }
    // For defaults that depend on the machine or the moment. The argument serves as a sample of
    // the type: QDate() asks for some date, QString() for some text that is not empty.
    Expected &defOfType(const QVariant &v) { defaultValue = v; defaultByTypeOnly = true; return *this; }
    Expected &opts(const QStringList &l) { values = l; return *this; }
};

// Starts an entry with the members that are compared for each setting; the chained setters add the
// rest. A label left out becomes an empty string, which compares equal to a null QString, so it
// states that the setting has no label.
Expected e(int id, const char *key, const char *type, const char *label = "")
{
    Expected x;
    x.id = id;
    x.key = QString::fromLatin1(key);
    x.type = QString::fromLatin1(type);
    x.label = QString::fromUtf8(label);
    return x;
}

// Pending edits of a settings screen: n entries, none edited.
QVariantList pendingEdits(int n)
{
    // The position in the list is the setting identifier, and an invalid QVariant means that
    // setting has no pending edit. To hold an edit of setting 86 the list needs at least 87
    // entries.
    QVariantList list;
    for (int i = 0; i < n; ++i)
        list.append(QVariant());
    return list;
}

// The order gives the option index: 0 is "No" and 1 is "Yes". The "breaker switch" row of
// valueForOption_data() relies on it.
const QStringList noYes = {"No", "Yes"};
// The leading space belongs to the suffix, since the suffix is compared character for character.
const QString degreeC = QStringLiteral(" \u00b0C");

QStringList capacities()
{
    // Runs downwards from "100%" to "10%" in steps of 5, which makes 19 entries. In the pattern
    // "%1%" the last percent sign is plain text that arg() leaves alone.
    QStringList l;
    for (int p = 100; p >= 10; p -= 5)
        l << QStringLiteral("%1%").arg(p);
    return l;
}

QStringList alarmWindows()
{
    // The two fixed entries take indexes 0 and 1, and the loop goes on with 2, so each index
    // equals its number of days: index 3 is "Timeout After 3 Days". The day count 1 is written out
    // because its text has the singular "Day". The last index is 14.
    QStringList l = {"Never", "Timeout After 1 Day"};
    for (int d = 2; d <= 14; ++d)
        l << QStringLiteral("Timeout After %1 Days").arg(d);
    return l;
}

QList<Expected> expectedCatalogue()
{
    // A sample for defOfType(), so the wording is not compared with the real default; that default
    // just has to be a text that is not empty.
    const QString contact = QStringLiteral("text");
    // Entries stand in identifier order from 0 to 93 without gaps; an entry added in the middle
    // shifts the ones after it and has to match the enumeration. The timeouts hold seconds as
    // default, so 300 goes with the five-minute option. Conditions can form a chain: 59 depends on
    // the value of 86, and 60 and 61 depend on the value of 59.
    QList<Expected> t = {
        e(0, "AlarmWindowTimeout", "combo", "Alarm Window Timeout").def(0).opts(alarmWindows()),
        e(1, "AudibleAlarm", "switch", "Audible Alarm Enabled").def("Yes").opts(noYes),
        e(2, "AutoLogoutTimer", "combo", "Auto-Logout Timer").def(300).opts({"Logout After 1 Minute", "Logout After 2 Minutes", "Logout After 3 Minutes", "Logout After 4 Minutes", "Logout After 5 Minutes", "Logout After 10 Minutes", "Logout After 15 Minutes"}),
        e(3, "BacklightOff", "combo", "Backlight Off Timer").def(300).opts({"Off After 2 Minutes", "Off After 5 Minutes", "Off After 10 Minutes", "Off After 20 Minutes", "Off After 30 Minutes", "Off After 45 Minutes", "Off After 60 Minutes"}),
        e(4, "BatteryManufacturer", "text", "Manufacturer"),
        e(5, "BatteryModel", "int", "Model"),
        e(6, "BatterySerialNumber", "int", "Serial Number"),
        e(7, "BatteryCellNumber", "int", "Cell Number"),
        e(8, "BatteryNominalCellVoltage", "int", "Nominal Cell Voltage"),
        e(9, "BatteryType", "combo", "Battery Type").def("Default").opts({"Default"}),
        e(10, "BatteryTestDayOfWeek", "combo", "Test Day of Week").opts({"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"}),
        e(11, "BatteryTestTimeOfDay", "time", "Test Time of Day").defOfType(QString()),
        e(12, "BatteryTestDurationType", "switch", "Test Duration Type").def("Time").opts({"Time", "Capacity"}),
        e(13, "BatteryTestDurationTime", "duration", "Test Duration Time").shownWhen(12, "Time"),
        e(14, "BatteryTestDurationCapacity", "combo", "Test To Remaining Capacity").shownWhen(12, "Capacity").opts(capacities()),
        e(15, "BatteryMinimumCellVoltage", "double", "Minimum Cell Voltage").unit(" volts/cell").range(1.75, 1.95).dec(2).def(1.75),
        e(16, "BatteryTestCycle", "int", "Test Cycle").unit(" weeks").range(1, 52).def(1),
        e(17, "LowBatteryWarningType", "switch", "Warning Type").def("Voltage").opts({"Time", "Voltage"}),
        e(18, "LowBatteryWarningRemainingTime", "duration", "Runtime Remaining").shownWhen(17, "Time").def("00hh : 02mm : 00ss"),
        e(19, "LowBatteryWarningMinCellVoltage", "double", "Minimum Cell Voltage").unit(" volts/cell").dec(2).shownWhen(17, "Voltage").def(1.65),
        e(20, "BatteryAutomaticDisconnect", "switch", "Automatic Disconnect Enabled").def("Yes").opts(noYes),
        e(21, "BatteryDisconnectTemperatureLimit", "slider", "Disconnect Temperature Limit").unit(degreeC).range(35, 100).shownWhen(20, "Yes").def(70),
        e(22, "BatteryWarningTemperatureLimit", "slider", "Warning Temperature Limit").unit(degreeC).range(25, 100).shownWhen(20, "Yes").def(65),
        e(23, "Bypass", "text", "Bypass"),
        e(24, "BypassKvaRating", "text", "Bypass kVA Rating"),
        e(25, "BottomMeter", "").def("BatteryMeter"),
        e(26, "CheckTSCalibration", "", "Check TS Calibration").def(false),
        e(27, "Country", "combo", "Country"),
        e(28, "ContentConfigData", "text").def(R"([{"hgs":"1,1","name":"Default View 1","panels":"1,2","wds":"0.5,0.5"}])"),
        e(29, "ContentConfigDefaultIndex", "int").def(0),
        e(30, "Date", "date", "Date").defOfType(QDate()),
        e(31, "DateFormat", "combo", "Date Format").defOfType(QString()).opts({"MM dd yy", "MM dd yyyy", "MM-dd-yy", "MM-dd-yyyy", "MM.dd.yy", "MM.dd.yyyy", "M/d/yy", "M/d/yyyy", "MM/dd/yy", "MM/dd/yyyy", "dd MM yy", "dd MM yyyy", "dd-MM-yy", "dd-MM-yyyy", "dd.MM.yy", "dd.MM.yyyy", "dd/MM/yy", "dd/MM/yyyy", "yy MM dd", "yy-MM-dd", "yy.MM.dd", "yy/MM/dd", "yyyy MM dd", "yyyy-MM-dd", "yyyy.MM.dd", "yyyy/MM/dd", "yy/M/d", "yyyy/M/d"}),
        e(32, "DisplayTouchBeep", "combo", "Display Touch Beep").def("Yes").opts(noYes),
        e(33, "DnsServer", "ipv4", "DNS Server"),
        e(34, "EnergySavingsConfig", "combo", "Energy Savings Configuration"),
        e(35, "EqualizeChargeDuration", "slider", "Equalize Charge Duration").unit(" Hr").range(1, 48).def(1),
        e(36, "EqualizeChargeVoltage", "double", "Equalize Charge Voltage").unit(" volts/cell").range(2.3, 2.5).dec(2).def(2.35),
        e(37, "FontName", "text", "Font Name"),
        e(38, "FontSize", "combo", "Font Size").opts({"Large"}),
        e(39, "GaugeTable", "").def("GaugeVoltage"),
        e(40, "GettingStartedVisible", "", "Getting Started Visible").def(true),
        e(41, "InactivityTimer", "combo", "Inactivity Timer").def(300).opts({"Never", "Idle After 1 Minute", "Idle After 2 Minutes", "Idle After 3 Minutes", "Idle After 4 Minutes", "Idle After 5 Minutes"}),
        e(42, "InputWiringType", "switch", "Single Input").def("Yes").opts(noYes),
        e(43, "KvaPerModule", "text", "kVA Per Module"),
        e(44, "KvaRating", "text", "kVA Rating"),
        e(45, "KvaCapacity", ""),
        e(46, "Language", "combo", "Language").def("English"),
        e(47, "OrsanaServiceLocalContactInformation", "text", "Local Orsana Contact").defOfType(contact),
        e(48, "OrsanaServiceLocalName", "text", "Local Orsana Service Name").def("Orsana Support"),
        e(49, "LocationId", "text", "Location Id"),
        e(50, "ManualBatteryTestDurationType", "switch", "Test Duration Type").def("Time").opts({"Time", "Capacity"}),
        e(51, "ManualBatteryTestDurationTime", "duration", "Test Duration Time").shownWhen(50, "Time"),
        e(52, "ManualBatteryTestDurationCapacity", "combo", "Test To Remaining Capacity").shownWhen(50, "Capacity").opts(capacities()),
        e(53, "ManualBatteryMinimumCellVoltage", "double", "Minimum Cell Voltage").unit(" volts/cell").range(1.75, 1.95).dec(2).def(1.75),
        e(54, "MeasurementSystem", "combo", "Measurement System").def("Metric").opts({"Imperial", "Metric"}),
        e(55, "MenuUsageHistory", ""),
        e(56, "ModelNumber", "text", "Model Number"),
        e(57, "ModelType", "text", "Model Type"),
        e(58, "ModuleNumber", "text", "Module Number"),
        e(59, "NetworkTimeType", "combo", "Time Configuration").shownWhen(86, "Network").def("None").opts({"IP Address", "DNS", "None"}),
        e(60, "NetworkTimeDNS", "text", "NTP Domain Name").shownWhen(59, "DNS"),
        e(61, "NetworkTimeIP", "ipv4", "NTP IP Address").shownWhen(59, "IP Address"),
        e(62, "NextServiceDate", "date", "Next Service Date"),
        e(63, "NominalFrequency", "text", "Nominal Frequency"),
        e(64, "NominalVoltage", "text", "Nominal Voltage"),
        e(65, "ParameterButtons", "").def("Load,InputVoltage,Bypass,BatteryCharge"),
        e(66, "PinAdmin", "text", "Admin PIN").def("7081"),
        e(67, "PinOperator", "text", "Operator PIN").def("8072"),
        e(68, "PinService", "text", "Service PIN").def("9071"),
        e(69, "ScreenBrightness", "combo", "Display Brightness").def("80%").opts({"20%", "40%", "60%", "80%", "100%"}),
        e(70, "ScreenResolution", "combo", "Screen Resolution").def("Maximum").opts({"Maximum"}),
        e(71, "Screensaver", "combo", "Active Alarm Screensaver").opts({"Never"}),
        e(72, "SerialNumber", "text", "Serial Number"),
        e(73, "ServiceWebSiteContactInformation", "text", "WebSite Contact").defOfType(contact),
        e(74, "ServiceMonitoringContactInformation", "text", "Monitoring Contact").defOfType(contact),
        e(75, "ServiceLocalContactInformation", "text", "Local Contact").defOfType(contact),
        e(76, "ServiceLocalName", "text", "Local Service Name").defOfType(contact),
        e(77, "SettingsFormatVersion", "int").def(1),
        // The look the build ships in the program folder.
        e(78, "SkinName", "combo", "Theme").def("Dark_Gray_9").opts({"Dark_Gray_9"}),
        e(79, "StatusControlVisible", "").def(true),
        e(80, "StatusIndicatorBrightness", "combo", "Status Indicator Brightness").def("80%").opts({"Off", "20%", "40%", "60%", "80%", "100%"}),
        e(81, "SystemIdentification", "text", "System Identification"),
        e(82, "TagNumber", "text", "Tag Number"),
        e(83, "Time", "time", "Local Time").defOfType(QDateTime()),
        e(84, "UTCTime", "text", "UTC Time").defOfType(QString()),
        e(85, "TimeFormat", "combo", "Time Format").defOfType(QString()).opts({"h:mm AP", "h:mm ap", "hh:mm", "hh:mm:ss", "hh:mm:ss.zzz", "hhmm", "APh:mm"}),
        e(86, "TimeProtocol", "combo", "Time Protocol").def("Manual").opts({"Manual", "Network", "Sorvel", "Orsana"}),
        e(87, "TimeZone", "combo", "Time Zone").defOfType(QString()),
        e(88, "TimeZoneCountry", "combo", "Time Zone Country").defOfType(QString()),
        e(89, "TimeZoneRegion", "combo", "Time Zone Region").defOfType(QString()),
        e(90, "TopMeter", "").def("LoadMeter"),
        e(91, "UnitName", "text", "Unit Name").def("Unit1"),
        e(92, "UnitVersion", "text", "Unit Version"),
        e(93, "WarrantyExpiration", "date", "Warranty Exp. Date"),
    };
    // Pairs of key and label for switches that differ in nothing else. Their identifiers come from
    // their position, so the order here is part of the expectation. Texts are compared exactly,
    // including the space at the end of the Q12 label.
    const char *breakers[][2] = {
        {"BackFeedBreaker", "BFB - Back feed breaker"},
        {"BackFeedDisconnect", "BFD - BackFeed Disconnect"},
        {"RectifierInputBreakerCB1", "CB1 - Rectifier input breaker"},
        {"InvertOutputBreaker", "CB2 - Inverter output breaker"},
        {"InternalBypassBreaker", "CB3 - Internal bypass breaker"},
        {"StaticSwitchDisconnectSwitch", "SW1 - Static switch disconnect switch"},
        {"ModuleBatteryDisconnect", "MBD - Module battery disconnect"},
        {"BypassInputBreaker", "BIB - Bypass input breaker"},
        {"RectifierInputBreaker", "RIB - Rectifier input breaker"},
        {"InverterOutputBreaker", "IOB - Inverter output breaker"},
        {"RectifierFeedBreaker", "RFB - Rectifier feed breaker"},
        {"UpsInputBreaker", "UIB - UPS input breaker"},
        {"MaintenanceBypassBreaker", "MBB - Maintenance bypass breaker"},
        {"MaintenanceIsolationBreaker", "MIB - Maintenance isolation breaker"},
        {"SystemBypassBreaker", "SBB - System bypass breaker"},
        {"UpsSystemOutputBreaker", "UOB - UPS system output breaker"},
        {"ModuleOutputBreaker", "MOB - Module output breaker"},
        {"LoadBankBreaker", "LBB - Load bank breaker"},
        {"BatteryIsolationSwitch", "QS90 - Battery isolation switch"},
        {"RemoteBackFeedBreaker", "RBB - Remote BackFeed Breaker"},
        {"InputIsolator", "QS1 - Input isolator"},
        {"BypassIsolator", "QS2 - Bypass isolator"},
        {"MaintenanceBypassIsolatorQ3", "QS3 - Maintenance bypass isolator"},
        {"OutputIsolator", "QS4 - Output isolator"},
        {"InputTransformerIsolator", "Q12 - Input transformer isolator "},
        {"BypassTransformerIsolator", "Q21 - Bypass transformer isolator"},
        {"BypassIsolatorQ22", "Q22 - Bypass isolator"},
        {"OutputIsolatorQEN", "QEN - Output isolator"},
        {"MaintenanceBypassIsolatorQBP", "QBP - Maintenance bypass isolator"},
        {"OutputIsolationSwitch", "QOP - Output isolation switch"},
        {"StaticSwitchDisconnectSwitchQ33", "Q33 - Static switch disconnect switch"},
        {"BatteryCircuitBreaker", "BCB - Battery circuit breaker"},
    };
    // Continues after the 94 entries above. The 32 pairs take 94 to 125; the seventeenth,
    // "ModuleOutputBreaker", gets 110.
    int id = 94;
    for (const auto &b : breakers)
        t << e(id++, b[0], "switch", b[1]).def("No").opts(noYes);
    // Follows directly on the last breaker and closes the table. It expects no type, label,
    // default or options.
    t << e(126, "CUSTOM_SETTING", "");
    return t;
}

// Records the settings signals as "name(args)" in emission order.
class SignalLog : public QObject
{
public:
    // Public so that a test can compare the whole list at once, or clear it between two phases.
    QStringList entries;

    // Records from the moment it is created, so a test makes its changes first and attaches the
    // log afterwards when the earlier signals are of no interest. The log is the context object of
    // the connections, which therefore end when it is destroyed.
    explicit SignalLog(ISettings *s)
    {
        connect(s, &ISettings::settingChanged, this, [this](int id) { add("settingChanged", id); });
        connect(s, &ISettings::settingRolledBack, this, [this](int id) { add("settingRolledBack", id); });
        // Group and key are joined by a comma without a space, and the expected strings have to be
        // written the same way: "valueChanged(eth0,IP)".
        connect(s, &ISettings::valueChanged, this,
                [this](const QString &g, const QString &k) { add("valueChanged", g + QLatin1Char(',') + k); });
        connect(s, &ISettings::valueRolledBack, this,
                [this](const QString &g, const QString &k) { add("valueRolledBack", g + QLatin1Char(',') + k); });
        connect(s, &ISettings::customLabelChanged, this,
                [this](const QString &g) { add("customLabelChanged", g); });
        // Recorded so that an emission would show up in the comparisons. The list expected in
        // flush() has no such entry, so flushCache() called on its own must not emit it here.
        connect(s, &ISettings::flushComplete, this, [this] { entries << QStringLiteral("flushComplete()"); });
        connect(s, &ISettings::useSettingsCacheChanged, this,
                [this] { entries << QStringLiteral("useSettingsCacheChanged()"); });
    }

private:
    // Takes a QVariant so that integer identifiers and text share one path; toString() turns 78
    // into "78".
    void add(const char *name, const QVariant &arg)
    {
        // Passing both texts in one arg() call fills the markers in a single pass, so a "%2"
        // inside a name would not be replaced by the argument.
        entries << QStringLiteral("%1(%2)").arg(QLatin1String(name), arg.toString());
    }
};

} // namespace

class tst_ISettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every identifier's key, type, label, suffix, limits, visibility,
    // default and value list are those of the catalogue.
    void catalogue_data();
    void catalogue();
    // Keys and labels convert both ways through the enumerator names.
    void keysAndLabels();
    // A custom label of the "Settings" group replaces a built-in label
    // only when asked for and not empty.
    void customSettingLabel();
    // Editor parameters follow the setting type and the stored formats.
    void params_data();
    void params();
    // Option index and stored value convert both ways, with the special
    // forms of the timeouts and of the alarm window.
    void valueForOption_data();
    void valueForOption();
    void optionForValue_data();
    void optionForValue();
    // The network-time choices and the read-only state follow the pending
    // or stored time protocol.
    void networkTimeOptions();
    void readOnlyFollowsProtocol_data();
    void readOnlyFollowsProtocol();
    // A new time protocol decides which value the network-time choice takes; a setting that does
    // not follow the protocol gets an invalid value.
    void settingValueUpdated();
    // Stored durations turn into a time of today (or later days).
    void convertDuration_data();
    void convertDuration();
    // Zone defaults split at the first "/".
    void zoneDefaults();
    // The time and date format defaults are always one of the options; a
    // stored format is left as it is.
    void timeFormatDefault_data();
    void timeFormatDefault();
    void dateFormatDefault_data();
    void dateFormatDefault();
    void storedFormatKept_data();
    void storedFormatKept();
    // Without the cache, the base leaves storage and signals to the store.
    void uncachedWrites();
    // With the cache on, setting writes signal at once and read back,
    // value writes stay silent; an invalid cached value is not read.
    void cachedWrites();
    // Switching the cache off discards it with the rollback signals in
    // ascending order; switching it on again discards silently.
    void rollback();
    void switchOnDiscardsSilently();
    // The flag set alone, as a save run sets it for its writes, is
    // announced when it changes.
    void cacheFlagAlone();
    // A flush writes everything through in order, signals once each,
    // skips the zone part keys and leaves the cache on.
    void flush();
    // Custom labels: add, change, remove, merge, the stored map and the
    // signals around it, also through the write cache.
    void customLabels();
    void customLabelsThroughCache();
    // init brings the "Settings" labels in line with the supported ids.
    void initSyncsSettingsLabels();
    // Bad input: unknown identifiers and out-of-range options are refused
    // with a warning, a non-map label value reads as empty.
    void badInput();
    // QML sees the enumeration through "ISettings" and cannot create it.
    void qmlRegistration();
};

void tst_ISettings::catalogue_data()
{
    // The rows carry just an index, and catalogue() looks the entry up again. That way Expected
    // does not have to be declared as a metatype for the test data.
    QTest::addColumn<int>("index");
    const QList<Expected> table = expectedCatalogue();
    // The sum is 94 listed entries, 32 breakers and the custom one. On a mismatch QCOMPARE returns
    // at once, so no rows are added from a table with the wrong length.
    QCOMPARE(table.size(), 127);
    for (int i = 0; i < table.size(); ++i) {
        // Catches a gap, a repeated identifier or two swapped entries, any of which would make
        // catalogue() compare a setting with the wrong expectation.
        QCOMPARE(table.at(i).id, i);
        QTest::newRow(qPrintable(table.at(i).key)) << i;
    }
}

void tst_ISettings::catalogue()
{
    QFETCH(int, index);
    // Static, because the function runs once per row and the table would otherwise be built 127
    // times.
    static const QList<Expected> table = expectedCatalogue();
    const Expected &x = table.at(index);
    MemorySettings s;

    // With nothing stored, the answers below are those of the catalogue itself. This matters for
    // entry 59, whose value list gets shorter once the stored protocol is "Network".
    QCOMPARE(s.keyForSetting(x.id), x.key);
    QCOMPARE(s.settingType(x.id), x.type);
    QCOMPARE(s.settingLabel(x.id, false), x.label);
    QCOMPARE(s.suffixForSetting(x.id), x.suffix);
    // QCOMPARE compares doubles with a small relative tolerance, so limits such as 1.95 need not
    // agree to the last bit.
    QCOMPARE(s.minimumValue(x.id), x.min);
    QCOMPARE(s.maximumValue(x.id), x.max);
    QCOMPARE(s.decimals(x.id), x.decimals);
    QCOMPARE(s.visibilitySetting(x.id), x.visibility);
    QCOMPARE(s.visibilityValue(x.id), x.visibilityValue);
    // No entry of the table is expected to have a validator expression, which is why Expected has
    // no member for one.
    QCOMPARE(s.regExValidator(x.id), QString());
    QVERIFY(s.isSupported(x.id));
    QCOMPARE(s.valuesForSetting(x.id), x.values);

    const QVariant def = s.defaultValueForSetting(x.id);
    // The value of a clock- or locale-dependent default cannot be written down in advance, so its
    // type is checked and, for text, that there is some. The date default of entry 30 passes on
    // its type alone, whereas the time format of entry 85 also has to be a text that is not empty.
    if (x.defaultByTypeOnly) {
        QCOMPARE(def.userType(), x.defaultValue.userType());
        QVERIFY(!def.toString().isEmpty() || def.userType() != QMetaType::QString);
    } else {
        // The type is compared before the value because a QVariant comparison may convert numbers:
        // 300 and 300.0 count as equal there.
        QCOMPARE(def.userType(), x.defaultValue.userType());
        QCOMPARE(def, x.defaultValue);
    }
}

void tst_ISettings::keysAndLabels()
{
    MemorySettings s;
    // The highest identifier is 126, so 200 lies past the end and -1 before the start. Both give
    // an empty key instead of an index error.
    QCOMPARE(s.keyForSetting(200), QString());
    QCOMPARE(s.keyForSetting(-1), QString());
    QCOMPARE(s.settingType(-1), QString());
    QCOMPARE(s.settingLabelFromName(QStringLiteral("BatteryMinimumCellVoltage")), QStringLiteral("Minimum Cell Voltage"));
    QCOMPARE(s.settingLabelFromName(QStringLiteral("NoSuchSetting")), QString());
    // A setting without a built-in label stays without one even when custom labels are asked for,
    // as none is stored here.
    QCOMPARE(s.settingLabel(ISettings::ContentConfigData, true), QString());
    // The group name is part of the storage path of the labels, so changing it would leave labels
    // already stored under the old name unread.
    QCOMPARE(ISettings::CustomLabelsName, QStringLiteral("Settings"));
}

void tst_ISettings::customSettingLabel()
{
    MemorySettings s;
    // The label is filed under the setting's key, not its number. Identifier 15 below is the same
    // setting.
    s.setCustomLabel(QStringLiteral("Settings"), qMakePair(QStringLiteral("BatteryMinimumCellVoltage"), QVariant("Cell Floor")));
    QCOMPARE(s.settingLabel(15, true), QStringLiteral("Cell Floor"));
    // Leaving out the second argument has to mean the same as true.
    QCOMPARE(s.settingLabel(15), QStringLiteral("Cell Floor"));
    QCOMPARE(s.settingLabel(15, false), QStringLiteral("Minimum Cell Voltage"));
    // The lookup by name is expected to give the built-in label even while a custom one is stored.
    QCOMPARE(s.settingLabelFromName(QStringLiteral("BatteryMinimumCellVoltage")), QStringLiteral("Minimum Cell Voltage"));

    // The entry is still in the map, but its text is empty. The built-in label has to come back,
    // or the setting would be shown without a name.
    s.setCustomLabel(QStringLiteral("Settings"), qMakePair(QStringLiteral("BatteryMinimumCellVoltage"), QVariant(QString())));
    QCOMPARE(s.settingLabel(15, true), QStringLiteral("Minimum Cell Voltage"));
}

void tst_ISettings::params_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<QVariant>("expected");
    // Letters in single quotes are printed as they are, the others are replaced: two minutes come
    // out as "00hh : 02mm : 00ss", the same form as the stored default of setting 18.
    QTest::newRow("duration") << 13 << QVariant("hh'hh' : mm'mm' : ss'ss'");
    QTest::newRow("time of day") << 11 << QVariant("h:mm AP");
    QTest::newRow("local time") << 83 << QVariant("h:mm AP");
    QTest::newRow("date") << 30 << QVariant("dd/MM/yy");
    QTest::newRow("warranty date") << 93 << QVariant("dd/MM/yy");
    QTest::newRow("multiline contact") << 48 << QVariant("multiline");
    // An invalid QVariant means that the editor gets no parameter.
    QTest::newRow("single-line web site") << 73 << QVariant();
    // Setting 84 shows a time but has the type "text", and the type decides, so the stored time
    // format is not passed on.
    QTest::newRow("utc time is text") << 84 << QVariant();
}

void tst_ISettings::params()
{
    QFETCH(int, setting);
    QFETCH(QVariant, expected);
    MemorySettings s;
    // Stored for each row, because the time and date rows expect exactly these two texts back. The
    // duration row has a fixed pattern and does not depend on them.
    s.setSettingValue(ISettings::TimeFormat, "h:mm AP");
    s.setSettingValue(ISettings::DateFormat, "dd/MM/yy");
    QCOMPARE(s.params(setting), expected);
}

void tst_ISettings::valueForOption_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<int>("option");
    QTest::addColumn<QVariant>("expected");
    // Index 5 is "Logout After 10 Minutes", and the value is in seconds: 10 * 60 = 600.
    QTest::newRow("auto-logout 5") << 2 << 5 << QVariant(600);
    // The list has seven entries, 0 to 6. An index outside it, on either side, gives 300, the
    // default of the setting.
    QTest::newRow("auto-logout past end") << 2 << 9 << QVariant(300);
    QTest::newRow("auto-logout negative") << 2 << -1 << QVariant(300);
    // "Never" is kept as -1, which no real number of seconds can be mistaken for.
    QTest::newRow("inactivity never") << 41 << 0 << QVariant(-1);
    // Here the list ends at index 5, and an index past it gives 60, one minute, not the default of
    // 300.
    QTest::newRow("inactivity past end") << 41 << 7 << QVariant(60);
    // The index is handed back as the number of days without a check against the list, whose last
    // index is 14.
    QTest::newRow("alarm window is the index") << 0 << 20 << QVariant(20);
    // Without a value list there is nothing to choose from, and the result is an invalid QVariant
    // without a value of any type.
    QTest::newRow("no list") << 7 << 0 << QVariant();
    QTest::newRow("text without list") << 4 << 0 << QVariant();
    // Setting 9 has a single option. An index past the end of an ordinary list gives a QVariant
    // that holds a null string, unlike the invalid one of a setting without a list.
    QTest::newRow("past the list") << 9 << 5 << QVariant(QString());
    QTest::newRow("measurement") << 54 << 1 << QVariant("Metric");
    QTest::newRow("breaker switch") << 110 << 1 << QVariant("Yes");
}

void tst_ISettings::valueForOption()
{
    QFETCH(int, setting);
    QFETCH(int, option);
    QFETCH(QVariant, expected);
    MemorySettings s;
    // The pair picks out the "past the list" row. The message has to be announced before the call,
    // and the test fails if the warning does not come, so the line must not run for rows that give
    // none.
    if (setting == 9 && option == 5)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("option 5 is out of range"));
    const QVariant v = s.valueForOption(setting, option);
    // Validity and nullness are checked besides the value, to keep "no list", an invalid QVariant,
    // apart from "index out of range", which is a valid one holding a null string.
    QCOMPARE(v.isValid(), expected.isValid());
    QCOMPARE(v, expected);
    QCOMPARE(v.isNull(), expected.isNull());
}

void tst_ISettings::optionForValue_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("translated");
    QTest::addColumn<int>("expected");
    // 2700 seconds are 45 minutes, the sixth entry of the list, so index 5.
    QTest::newRow("backlight 2700") << 3 << QVariant(2700) << false << 5;
    // A number of seconds that fits no option selects the first one, so the result 0 does not tell
    // an unknown value from a stored 120.
    QTest::newRow("backlight unknown") << 3 << QVariant(999) << false << 0;
    QTest::newRow("backlight 120") << 3 << QVariant(120) << false << 0;
    // The same 120 seconds mean another index here, because the logout list starts at one minute
    // and the backlight list at two.
    QTest::newRow("auto-logout 120") << 2 << QVariant(120) << false << 1;
    QTest::newRow("auto-logout 60") << 2 << QVariant(60) << false << 0;
    QTest::newRow("inactivity never") << 41 << QVariant(-1) << false << 0;
    // The way back does not exist for the alarm window: valueForOption() returns the index as the
    // value, yet a stored 3 finds no option.
    QTest::newRow("alarm window days") << 0 << QVariant(3) << false << -1;
    QTest::newRow("Metric") << 54 << QVariant("Metric") << false << 1;
    QTest::newRow("Imperial") << 54 << QVariant("Imperial") << false << 0;
    QTest::newRow("metric is case-sensitive") << 54 << QVariant("metric") << false << -1;
    // The test installs no translator, so the translated list has the same text as the
    // untranslated one and the index stays 1.
    QTest::newRow("translated Metric") << 54 << QVariant("Metric") << true << 1;
    // A setting whose type has no list gives -1 whatever kind of value is passed.
    QTest::newRow("double setting") << 15 << QVariant(1.8) << false << -1;
    QTest::newRow("date setting") << 30 << QVariant(QDate(2020, 1, 1)) << false << -1;
    QTest::newRow("empty list") << 4 << QVariant("x") << false << -1;
}

void tst_ISettings::optionForValue()
{
    QFETCH(int, setting);
    QFETCH(QVariant, value);
    QFETCH(bool, translated);
    QFETCH(int, expected);
    MemorySettings s;
    QCOMPARE(s.optionForValue(setting, value, translated), expected);
}

void tst_ISettings::networkTimeOptions()
{
    MemorySettings s;
    // 87 entries, so that index 86, the time protocol, is the last one.
    QVariantList pending = pendingEdits(87);
    pending[86] = QStringLiteral("Network");
    // A pending edit wins over the store, which is still empty here. With the protocol at
    // "Network" the choice "None" drops out.
    QCOMPARE(s.valuesForSetting(59, pending), QStringList({"IP Address", "DNS"}));
    QCOMPARE(s.valuesForSetting(59), QStringList({"IP Address", "DNS", "None"}));

    s.setSettingValue(ISettings::TimeProtocol, "Network");
    QCOMPARE(s.valuesForSetting(59), QStringList({"IP Address", "DNS"}));
    // Too short to have an index 86. The protocol then has to be taken from the store, which says
    // "Network", and not read past the end of the list.
    const QVariantList shortList = pendingEdits(50);
    QCOMPARE(s.valuesForSetting(59, shortList), QStringList({"IP Address", "DNS"}));
    // Names the settings to be refreshed after a change of the protocol. Just the direct dependant
    // is listed; 60 and 61, which are shown depending on 59, are not.
    QCOMPARE(s.settingsToUpdate(86), QList<int>{59});
    // 59 controls the visibility of 60 and 61, but their values do not follow from it, so the list
    // is empty.
    QCOMPARE(s.settingsToUpdate(59), QList<int>());
}

void tst_ISettings::readOnlyFollowsProtocol_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<bool>("timeReadOnly");
    QTest::newRow("Manual") << "Manual" << false;
    QTest::newRow("Network") << "Network" << true;
    QTest::newRow("Sorvel") << "Sorvel" << true;
    QTest::newRow("Orsana") << "Orsana" << true;
    // A protocol that is not one of the options leaves date and time editable.
    QTest::newRow("unknown protocol") << "Carrier Pigeon" << false;
}

void tst_ISettings::readOnlyFollowsProtocol()
{
    QFETCH(QString, protocol);
    QFETCH(bool, timeReadOnly);
    MemorySettings s;
    // Goes through the store, so readOnly() finds the protocol there and needs no list of pending
    // edits.
    s.setSettingValue(ISettings::TimeProtocol, protocol);
    QCOMPARE(s.readOnly(ISettings::Time), timeReadOnly);
    QCOMPARE(s.readOnly(ISettings::Date), timeReadOnly);
    // The last two checks hold in all rows: UTC time can never be edited and the unit name always
    // can, whichever protocol is stored.
    QVERIFY(s.readOnly(ISettings::UTCTime));
    QVERIFY(!s.readOnly(ISettings::UnitName));
}

void tst_ISettings::settingValueUpdated()
{
    MemorySettings s;
    // The pending protocol is "Manual", so the list of 59 has three entries and "None" exists at
    // index 2.
    QVariantList manual = pendingEdits(87);
    manual[86] = QStringLiteral("Manual");
    // The arguments are the setting to update, the setting that changed, its new value and the
    // pending edits. "Network" selects the first choice, "Manual" the entry at index 2.
    QCOMPARE(s.settingValueUpdated(59, 86, "Network", manual), QVariant("IP Address"));
    QCOMPARE(s.settingValueUpdated(59, 86, "Manual", manual), QVariant("None"));
    // 60 depends on 59 and not on 86, so a change of the protocol has no new value for it.
    QVERIFY(!s.settingValueUpdated(60, 86, "Network", manual).isValid());

    // With the stored protocol at Network the list of 59 has two entries,
    // so option 2 is past its end.
    s.setSettingValue(ISettings::TimeProtocol, "Network");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("option 2 is out of range"));
    // The empty list of pending edits makes the call fall back on the stored protocol. The result
    // is the null string of an index out of range, not the text "None".
    const QVariant v = s.settingValueUpdated(59, 86, "Manual", QVariantList());
    QCOMPARE(v, QVariant(QString()));
}

void tst_ISettings::convertDuration_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("days");
    QTest::addColumn<QTime>("time");
    // Each part is read by its unit letters: 0 hours, 2 minutes, 0 seconds, counted from the start
    // of today.
    QTest::newRow("stored default") << "00hh : 02mm : 00ss" << 0 << QTime(0, 2, 0);
    // A day part moves the date instead of the time, so one day and 30 minutes is tomorrow at
    // 00:30:15.
    QTest::newRow("day, minutes, seconds") << "1dd : 00hh : 30mm : 15ss" << 1 << QTime(0, 30, 15);
    // A number without unit letters adds nothing, and the result is midnight of today.
    QTest::newRow("no unit letters") << "12 : 30" << 0 << QTime(0, 0);
    // The units are case-sensitive; "05HH" is passed over like a part without a unit.
    QTest::newRow("upper-case units") << "05HH : 10MM" << 0 << QTime(0, 0);
    // The unit is recognised but its number is not, and the part counts as zero.
    QTest::newRow("not a number") << "xxhh" << 0 << QTime(0, 0);
}

void tst_ISettings::convertDuration()
{
    QFETCH(QString, text);
    QFETCH(int, days);
    QFETCH(QTime, time);
    MemorySettings s;
    // Read before the call, so that a change of date during the call can be noticed afterwards.
    const QDate today = QDate::currentDate();
    const QDateTime result = s.convertDuration(text);
    // Skips the row only if the result is off and the calendar day has really changed meanwhile.
    // On any other day difference the comparisons below fail as they should.
    if (result.date() != today.addDays(days) && QDate::currentDate() != today)
        QSKIP("midnight passed during the test");
    QCOMPARE(result.date(), today.addDays(days));
    QCOMPARE(result.time(), time);
}

void tst_ISettings::zoneDefaults()
{
    // A derived class that changes the zone default changes both parts.
    struct ZoneSettings : MemorySettings
    {
        QString zone;
        // Replaces one default and passes the others on. The base class then works out 88 and 89
        // from the zone, and it has to ask for the zone through this virtual function; a direct
        // use of its own zone would miss the override.
        QVariant defaultValueForSetting(int setting) const override
        {
            if (setting == TimeZone)
                return zone;
            return MemorySettings::defaultValueForSetting(setting);
        }
    } s;
    s.zone = QStringLiteral("America/New York");
    QCOMPARE(s.defaultValueForSetting(88), QVariant("America"));
    QCOMPARE(s.defaultValueForSetting(89), QVariant("New York"));
    // Two slashes: the text before the first is the country part, and the whole remainder,
    // including the second slash, is the region.
    s.zone = QStringLiteral("America/Argentina/Buenos Aires");
    QCOMPARE(s.defaultValueForSetting(88), QVariant("America"));
    QCOMPARE(s.defaultValueForSetting(89), QVariant("Argentina/Buenos Aires"));
    // Two settings without a default, one without a type and one with an option list, both give an
    // invalid value. The first option is not put in its place.
    QVERIFY(!s.defaultValueForSetting(126).isValid());
    QVERIFY(!s.defaultValueForSetting(10).isValid());
}

void tst_ISettings::timeFormatDefault_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("format");
    QTest::newRow("en_US, an option") << QLocale(QStringLiteral("en_US")) << "h:mm AP";
    // In Qt time formats "hh" counts 0 to 23 when there is no AM/PM part, so a 24-hour locale can
    // be served by the lower-case options "hh:mm" and "hh:mm:ss".
    QTest::newRow("C, 24 hours with seconds") << QLocale::c() << "hh:mm:ss";
    QTest::newRow("de_DE, 24 hours") << QLocale(QStringLiteral("de_DE")) << "hh:mm";
    QTest::newRow("en_GB, 24 hours") << QLocale(QStringLiteral("en_GB")) << "hh:mm";
    // A locale whose own format has no counterpart in the list still has to get a listed one, here
    // "hh:mm".
    QTest::newRow("ja_JP, no option alike") << QLocale(QStringLiteral("ja_JP")) << "hh:mm";
}

void tst_ISettings::timeFormatDefault()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, format);
    MemorySettings s;
    // The locale is passed in, so the result does not depend on the language settings of the
    // machine that runs the test.
    QCOMPARE(s.timeFormatDefault(locale), format);
}

void tst_ISettings::dateFormatDefault_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("format");
    QTest::newRow("en_US, an option") << QLocale(QStringLiteral("en_US")) << "M/d/yy";
    QTest::newRow("de_DE, an option") << QLocale(QStringLiteral("de_DE")) << "dd.MM.yy";
    // The options are purely numeric, so a format with month names has no match and the first
    // entry of the list is taken.
    QTest::newRow("C, month names: the first option") << QLocale::c() << "MM dd yy";
    // Falls back to the first option as well; no attempt is made to find a date format with the
    // same order of parts.
    QTest::newRow("ko_KR, no option alike") << QLocale(QStringLiteral("ko_KR")) << "MM dd yy";
}

void tst_ISettings::dateFormatDefault()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, format);
    MemorySettings s;
    QCOMPARE(s.dateFormatDefault(locale), format);
}

void tst_ISettings::storedFormatKept_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<QString>("unlisted");
    // The cast to int is needed because the column was declared as int and the test data checks
    // the exact type. "HH:mm" is not an option, although "hh:mm" is one.
    QTest::newRow("time") << int(ISettings::TimeFormat) << "HH:mm";
    QTest::newRow("date") << int(ISettings::DateFormat) << "d MMM yyyy";
}

void tst_ISettings::storedFormatKept()
{
    QFETCH(int, setting);
    QFETCH(QString, unlisted);
    MemorySettings s;
    // The tests run under C.UTF-8, whose own short formats are no options.
    const QVariant def = s.defaultValueForSetting(setting);
    // On failure the message shows the format that was missing from the list.
    QVERIFY2(s.valuesForSetting(setting).contains(def.toString()), qPrintable(def.toString()));
    // A setting that was never stored reads as its default.
    QCOMPARE(s.settingValue(setting), def);

    // Puts the value into the store without an entry in the list of writes, as if it had been
    // there from the start. That is what makes the check for an empty list at the end meaningful.
    s.preset(setting, unlisted);
    QCOMPARE(s.settingValue(setting), QVariant(unlisted));
    QCOMPARE(s.storedSetting(setting), QVariant(unlisted));
    // Reading an unlisted format must not correct it by writing a default back.
    QVERIFY(s.written.isEmpty());
}

void tst_ISettings::uncachedWrites()
{
    MemorySettings s;
    SignalLog log(&s);
    // The qualified name calls the base version and not the override. Its false says that the
    // value was not taken, so a derived store has to save it and emit the signal itself.
    QVERIFY(!s.ISettings::setSettingValue(ISettings::SkinName, "Blue"));
    QVERIFY(log.entries.isEmpty());

    s.setSettingValue(ISettings::SkinName, "Blue");
    QCOMPARE(s.storedSetting(ISettings::SkinName), QVariant("Blue"));
    QCOMPARE(s.settingValue(ISettings::SkinName), QVariant("Blue"));
    s.setValue("eth0", "IP", "10.0.0.1");
    // A value in the group "All" is written without valueChanged: the comparison below has an
    // entry for "eth0" and none for this line.
    s.setValue("All", "Other", 1);
    QCOMPARE(log.entries, QStringList({"settingChanged(78)", "valueChanged(eth0,IP)"}));
}

void tst_ISettings::cachedWrites()
{
    MemorySettings s;
    // Stored before the cache is switched on, so that the cached "Red" can be told apart from the
    // stored "Blue".
    s.setSettingValue(ISettings::SkinName, "Blue");
    s.setUseSettingsCache(true);
    SignalLog log(&s);

    // True means that the cache has taken the value, so a derived class must not store it as well.
    QVERIFY(s.ISettings::setSettingValue(ISettings::SkinName, "Red"));
    QCOMPARE(log.entries, QStringList({"settingChanged(78)"}));
    QCOMPARE(s.settingValue(ISettings::SkinName), QVariant("Red"));
    QCOMPARE(s.storedSetting(ISettings::SkinName), QVariant("Blue"));

    s.setValue("eth0", "IP", "10.0.0.2");
    // Still the single entry from the setting: a value write into the cache gives no signal until
    // it is flushed or rolled back.
    QCOMPARE(log.entries.size(), 1);
    QCOMPARE(s.getValue("eth0", "IP", QVariant()), QVariant("10.0.0.2"));
    // The store files values under "group/key"; this path must not exist while the value is just
    // cached.
    QVERIFY(!s.stored.contains("eth0/IP"));
    QCOMPARE(s.getCachedValue("eth0", "IP", "none"), QVariant("10.0.0.2"));
    // The third argument comes back when the cache has no such key.
    QCOMPARE(s.getCachedValue("eth0", "Mask", "none"), QVariant("none"));

    // An invalid cached value falls through to the stored one.
    s.setSettingValue(ISettings::SkinName, QVariant());
    QCOMPARE(s.settingValue(ISettings::SkinName), QVariant("Blue"));
}

void tst_ISettings::rollback()
{
    MemorySettings s;
    s.setUseSettingsCache(true);
    // Written in the order 78, 46, so the ascending order expected below cannot come from the
    // order of the writes.
    s.setSettingValue(78, "Red");
    s.setSettingValue(46, "Deutsch");
    s.setValue("eth0", "IP", "10.0.0.3");
    SignalLog log(&s);

    s.setUseSettingsCache(false);
    // The flag is announced first, so a receiver that reads a value in answer to the later signals
    // already finds the cache switched off. Each discarded entry then gives a changed signal
    // followed by its rollback signal, settings before values.
    QCOMPARE(log.entries, QStringList({"useSettingsCacheChanged()",
                                       "settingChanged(46)", "settingRolledBack(46)",
                                       "settingChanged(78)", "settingRolledBack(78)",
                                       "valueChanged(eth0,IP)", "valueRolledBack(eth0,IP)"}));
    QVERIFY(!s.useSettingsCache());
    // Nothing was ever stored, so the setting reads as its default again.
    QCOMPARE(s.settingValue(78), QVariant("Dark_Gray_9"));
    QCOMPARE(s.getCachedValue("eth0", "IP", "gone"), QVariant("gone"));
    QVERIFY(s.stored.isEmpty());
}

void tst_ISettings::switchOnDiscardsSilently()
{
    MemorySettings s;
    s.setUseSettingsCache(true);
    s.setSettingValue(78, "Red");
    s.setValue("eth0", "IP", "10.0.0.3");
    SignalLog log(&s);
    // The flag is already true, so there is no change to announce, but the pending edits are
    // dropped all the same. Calling this in the middle of editing loses them without notice.
    s.setUseSettingsCache(true);
    QVERIFY(log.entries.isEmpty());
    QCOMPARE(s.settingValue(78), QVariant("Dark_Gray_9"));
    QCOMPARE(s.getCachedValue("eth0", "IP", "gone"), QVariant("gone"));
}

void tst_ISettings::cacheFlagAlone()
{
    MemorySettings s;
    SignalLog log(&s);
    s.setUseSettingsCacheFlag(true);
    // Repeats the value to show that an unchanged flag is not announced: three calls give two
    // entries, one for switching on and one for switching off.
    s.setUseSettingsCacheFlag(true);
    QVERIFY(s.useSettingsCache());
    s.setUseSettingsCacheFlag(false);
    QCOMPARE(log.entries, QStringList({"useSettingsCacheChanged()", "useSettingsCacheChanged()"}));
}

void tst_ISettings::flush()
{
    MemorySettings s;
    s.setUseSettingsCache(true);
    s.setSettingValue(78, "Red");
    s.setSettingValue(46, "Deutsch");
    s.setValue("eth0", "IP", "10.0.0.4");
    // The country and region are parts of the zone setting. They are cached like other values, but
    // the flush must leave them out of the store.
    s.setValue("All", "TimeZoneCountry", "Europe");
    s.setValue("All", "TimeZoneRegion", "Paris");
    // Written as a plain value under the key that holds a group's labels, so that getCustomLabel()
    // can find it after the flush.
    s.setValue("Serial Ports", "CustomLabels", QVariantMap{{"COM1", "Front"}});
    // Drops whatever was recorded while the cache was being filled, so that the count below covers
    // the flush alone.
    s.written.clear();
    SignalLog log(&s);

    s.flushCache();
    // Groups are flushed in sorted order, where "Serial Ports" comes before "eth0" because
    // capitals sort first. The ordinary key appears twice, since its write to the store emits
    // valueChanged too, as uncachedWrites() shows. A write of the "CustomLabels" key does not, so
    // that entry appears once.
    QCOMPARE(log.entries, QStringList({"settingChanged(46)", "settingChanged(78)",
                                       "valueChanged(Serial Ports,CustomLabels)",
                                       "valueChanged(eth0,IP)", "valueChanged(eth0,IP)"}));
    // Only writes of settings are recorded here, each with its identifier first; the values are
    // checked through the stored map instead.
    QCOMPARE(s.written.size(), 2);
    QCOMPARE(s.written.at(0).first, 46);
    QCOMPARE(s.written.at(1).first, 78);
    QCOMPARE(s.storedSetting(46), QVariant("Deutsch"));
    QCOMPARE(s.storedSetting(78), QVariant("Red"));
    QCOMPARE(s.stored.value("eth0/IP"), QVariant("10.0.0.4"));
    QVERIFY(!s.stored.contains("All/TimeZoneCountry"));
    QVERIFY(!s.stored.contains("All/TimeZoneRegion"));
    QCOMPARE(s.getCustomLabel("Serial Ports", "COM1"), QStringLiteral("Front"));
    // The cache stays on but empty after a flush, so further edits are collected again without
    // switching it on anew.
    QVERIFY(s.useSettingsCache());

    // Nothing is left to roll back; the switch itself is announced.
    log.entries.clear();
    s.setUseSettingsCache(false);
    QCOMPARE(log.entries, QStringList{"useSettingsCacheChanged()"});
}

void tst_ISettings::customLabels()
{
    MemorySettings s;
    SignalLog log(&s);
    const QString group = QStringLiteral("Serial Ports");

    // A group that was never stored gives an empty label.
    QCOMPARE(s.getCustomLabel(group, "COM1"), QString());
    s.setCustomLabel(group, qMakePair(QStringLiteral("COM1"), QVariant("Front")));
    s.setCustomLabel(group, qMakePair(QStringLiteral("COM2"), QVariant("Rear")));
    // The same key again replaces the text and adds no second entry.
    s.setCustomLabel(group, qMakePair(QStringLiteral("COM1"), QVariant("Front Panel")));
    QCOMPARE(s.getCustomLabel(group, "COM1"), QStringLiteral("Front Panel"));
    // All labels of a group are kept as one map under "group/CustomLabels", so changing a single
    // label writes the whole map.
    QCOMPARE(s.stored.value("Serial Ports/CustomLabels").toMap(),
             QVariantMap({{"COM1", "Front Panel"}, {"COM2", "Rear"}}));

    // Merges into the stored map: COM2 is overwritten, COM3 added, and COM1 stays although it is
    // not mentioned.
    s.setCustomLabels(group, {{"COM2", "Back"}, {"COM3", "Side"}});
    QCOMPARE(s.getCustomLabelList(group), QVariantMap({{"COM1", "Front Panel"}, {"COM2", "Back"}, {"COM3", "Side"}}));

    s.removeCustomLabel(group, "COM1");
    s.removeCustomLabel(group, "missing");
    QCOMPARE(s.getCustomLabelList(group), QVariantMap({{"COM2", "Back"}, {"COM3", "Side"}}));

    // An entry without text reads as empty.
    s.setCustomLabel(group, qMakePair(QStringLiteral("COM4"), QVariant()));
    QCOMPARE(s.getCustomLabel(group, "COM4"), QString());
    // An empty text does not remove the entry; that takes removeCustomLabel().
    QVERIFY(s.getCustomLabelList(group).contains("COM4"));

    // One change signal per write, a missing key's removal included, and
    // never valueChanged for the "CustomLabels" key.
    QCOMPARE(log.entries.size(), 7);
    // The seven signals come from four calls of setCustomLabel(), one merge and two removals.
    for (const QString &entry : qAsConst(log.entries))
        QCOMPARE(entry, QStringLiteral("customLabelChanged(Serial Ports)"));
}

void tst_ISettings::customLabelsThroughCache()
{
    MemorySettings s;
    const QString group = QStringLiteral("Network Interfaces");
    s.setUseSettingsCache(true);
    s.setCustomLabel(group, qMakePair(QStringLiteral("eth0"), QVariant("Uplink")));
    // The label is read back from the cache, since the store is still empty.
    QCOMPARE(s.getCustomLabel(group, "eth0"), QStringLiteral("Uplink"));
    QVERIFY(s.stored.isEmpty());

    SignalLog log(&s);
    s.setUseSettingsCache(false);
    // A rollback treats the labels as one cached value, so it is announced by the value signals
    // and not by customLabelChanged. A view of labels has to listen to both.
    QCOMPARE(log.entries, QStringList({"useSettingsCacheChanged()", "valueChanged(Network Interfaces,CustomLabels)",
                                       "valueRolledBack(Network Interfaces,CustomLabels)"}));
    QCOMPARE(s.getCustomLabel(group, "eth0"), QString());

    // Starts a second round on the same object: after the rollback an identical edit has to reach
    // the store through a flush.
    s.setUseSettingsCache(true);
    s.setCustomLabel(group, qMakePair(QStringLiteral("eth0"), QVariant("Uplink")));
    s.flushCache();
    QCOMPARE(s.stored.value("Network Interfaces/CustomLabels").toMap(), QVariantMap({{"eth0", "Uplink"}}));
}

void tst_ISettings::initSyncsSettingsLabels()
{
    MemorySettings s;
    // Put straight into the store, so that the labels exist before init() without a signal or a
    // recorded write.
    s.stored.insert("Settings/CustomLabels", QVariantMap{{"Bypass", "Feed"}, {"UnitName", "Name"}});
    // Two different cases: "Bypass" has a stored label that must go, while "KvaRating" has none
    // and must not be given one.
    s.unsupported = {ISettings::Bypass, ISettings::KvaRating};
    // Both spies have to exist before init(), because the signals they count are emitted during
    // that call.
    QSignalSpy labels(&s, &ISettings::customLabelChanged);
    QSignalSpy values(&s, &ISettings::valueChanged);

    s.init();
    const QVariantMap map = s.getCustomLabelList("Settings");
    // The kept "UnitName" and 123 new entries.
    QCOMPARE(map.size(), 124);
    QVERIFY(!map.contains("Bypass"));
    QVERIFY(!map.contains("KvaRating"));
    QCOMPARE(map.value("UnitName"), QVariant("Name"));
    QVERIFY(map.contains("TimeZone"));
    // A new entry has a key but no text. It reads as an empty label, so the built-in one is still
    // shown.
    QVERIFY(!map.value("TimeZone").isValid());
    QCOMPARE(labels.count(), 123 + 1); // 123 entries added, one removed
    // The labels are written under the key "CustomLabels", and such writes are announced by
    // customLabelChanged alone.
    QVERIFY(values.isEmpty());

    // The network time is applied once, as it reads; nothing is written,
    // so what the file holds (here nothing) stays until a write.
    QCOMPARE(s.settingValue(ISettings::NetworkTimeType), QVariant("None"));
    QCOMPARE(s.storedSetting(ISettings::NetworkTimeType), QVariant());
}

void tst_ISettings::badInput()
{
    MemorySettings s;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("setting 500 is not a known setting identifier"));
    // Calls the base version directly: the check of the identifier has to happen there, before the
    // value could reach a cache or a store.
    QVERIFY(!s.ISettings::setSettingValue(500, 1));
    // Accepts an invalid value as well as a null one; what counts is that a negative identifier
    // yields no content.
    QVERIFY(!s.settingValue(-7).isValid() || s.settingValue(-7).isNull());

    // The list has two entries, so 40 lies far past its end, and the warning must be announced
    // before the call that gives it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("option 40 is out of range"));
    QCOMPARE(s.valueForOption(ISettings::MeasurementSystem, 40), QVariant(QString()));

    // A number where a map is expected, as a damaged settings file might hold. Reading it has to
    // give an empty map and a warning.
    s.stored.insert("Serial Ports/CustomLabels", 42);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("custom labels of group .* are not a map"));
    QCOMPARE(s.getCustomLabelList("Serial Ports"), QVariantMap());

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("timeout of setting .* is not a number"));
    // A text that cannot be read as seconds selects the first option, like a number that fits
    // none.
    QCOMPARE(s.optionForValue(ISettings::BacklightOff, "soon"), 0);
}

void tst_ISettings::qmlRegistration()
{
    MemorySettings s;
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The enumerators are read through the type name, which needs no object. A name missing from
    // the registered enumeration would not convert to an integer property.
    component.setData("import QtQml 2.0\nimport Pelmora 1.0\n"
                      "QtObject { property int zone: ISettings.TimeZone; property int custom: ISettings.CUSTOM_SETTING }",
                      QUrl());
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    // create() hands the object over to the caller, so the pointer has to delete it. It is
    // declared after the engine and is therefore destroyed before it.
    std::unique_ptr<QObject> object(component.create());
    QVERIFY(object);
    // Ties the enumerators to their numbers: a shifted enumeration would still load in QML but
    // give another value here.
    QCOMPARE(object->property("zone").toInt(), 87);
    QCOMPARE(object->property("custom").toInt(), 126);

    QQmlComponent creating(&engine);
    creating.setData("import Pelmora 1.0\nISettings {}", QUrl());
    // The type is known to the engine but registered as not creatable, so the component reports an
    // error as soon as it is loaded; the text checked below is the reason given at registration.
    QVERIFY(creating.isError());
    QVERIFY2(creating.errorString().contains("Cannot Instantiate Settings Object"), qPrintable(creating.errorString()));
}

// Provides a main function with a QCoreApplication and no window system, so the tests also run
// without a display. The moc output is included after it because the class with Q_OBJECT is
// defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_ISettings)
#include "tst_isettings.moc"
