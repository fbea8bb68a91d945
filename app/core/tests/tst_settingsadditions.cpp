#include "settings.h"

#include "settingsfixture.h"
#include "standinpresenters.h"

#include <gbldata.h>

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace App;

namespace {

// The group the store keeps its own settings in. Reading it with getValue gives the raw entry,
// invalid if the key is absent, with no default put in its place.
const QString all = QStringLiteral("All");

// A store on a fresh file with the stand-in unit configuration handed over.
struct StoreWithUnit
{
    // The presenter takes the store by reference, so the store is declared, and built, first.
    // Members are destroyed in reverse order, so the presenter normally goes before the store; a
    // test that needs it to outlive the store must release the pointer first.
    explicit StoreWithUnit(const SettingsFixture &fixture, const QString &name = QStringLiteral("additions.ini"))
        : store(fixture.path(name), true)
        , unit(new StandInConfigureUnitPresenter(store))
    {
        // The store gets a plain pointer here; ownership stays with the unique_ptr.
        store.setConfigPresenter(unit.get());
    }
    Settings store;
    std::unique_ptr<StandInConfigureUnitPresenter> unit;
};

// The program's unit configuration over a store on a fresh file, on an
// empty device store. Without a presentation there is no user: its writes
// are the program's own.
struct StoreWithProgramUnit
{
    // Being the first member of the fixture, this one is built before the store and the unit and
    // destroyed after both, so release_share() runs once before either exists and once after both
    // are gone. Moving the member down would change that.
    struct EmptyDeviceStore
    {
        EmptyDeviceStore() { release_share(); }
        ~EmptyDeviceStore() { release_share(); }
    };

    // The unit is built on a store that exists already, and only then made known to it, because
    // the two refer to each other.
    explicit StoreWithProgramUnit(const SettingsFixture &fixture)
        : store(fixture.path(QStringLiteral("unit.ini")), true)
        , unit(nullptr, store)
    {
        store.setConfigPresenter(&unit);
    }
    // A destructor's body runs before the members are destroyed, so the store lets go of the
    // presenter while both are still alive. Without this the store, which is destroyed after the
    // unit, would be left with a pointer to a destroyed object.
    ~StoreWithProgramUnit() { store.setConfigPresenter(nullptr); }

    EmptyDeviceStore deviceStore;
    Settings store;
    ConfigureUnitPresenter unit;
    // Declared last so that the scope opens once the unit is complete, covers everything a test
    // does, and closes before the unit is destroyed.
    const ConfigureUnitPresenter::WriteScope noUser{unit};
};

} // namespace

// Qt Test runs each private slot as a test, and a slot named with the suffix _data fills the table
// for the test of the same name, which then runs once per row. A new test therefore needs only its
// slot here, and must keep the exact name pairing.
class tst_SettingsAdditions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Keys: the interface's below 126, the first enumerator name above.
    void keyForSetting_data();
    void keyForSetting();
    // The catalogue of the program's own settings.
    void additionCatalogue_data();
    void additionCatalogue();
    void isSupported_data();
    void isSupported();
    void visibility();
    // Time, UTCTime and Date read their defaults; durations read as date-times.
    void derivedValues();
    // init() lists every supported addition in the "Settings" labels and
    // drops unsupported ones; a custom label wins in settingLabel.
    void customLabelEntries();
    // Proxy writes wait 500 ms after the last one, then go to the unit
    // configuration: validated, written, saved; never stored in "All".
    void systemProxySave_data();
    void systemProxySave();
    // The proxies' metadata is the unit configuration's.
    void systemProxyMetadata();
    // A single write of a unit configuration value meets its board row's
    // rule as it lands: a refusal waits for no save and reports no success.
    void systemValueJudgedAsItLands_data();
    void systemValueJudgedAsItLands();
    // A waiting save can run at once; a store destroyed with the presenter
    // alive saves too; without a presenter the values wait.
    void pendingSystemValues();
    // The program's unit configuration over the store: a proxy's save
    // reaches the device records, a cleared breaker leaves no key behind and
    // an output contact that signalled EPO goes back to none.
    void unitConfigurationOverTheStore();
    // A Save of the unit settings screen with the program's unit
    // configuration, or the same values written one by one and saved by
    // the configuration timer: a Save the validation refuses stores none of
    // its system values and says why; a valid one stores them and commits
    // XFM 1's record.
    void unitScreenSave_data();
    void unitScreenSave();
    // A model number sets the product texts.
    void modelNumber_data();
    void modelNumber();
    // A model number saved and the unit built anew from it: the name the
    // model number gave follows the rating XFM 1 has after the build; a
    // name the user chose stays.
    void unitNameAfterBuild_data();
    void unitNameAfterBuild();
    void dependentSettings();
    // The clock's settings read the moment, whatever a file holds under
    // their keys.
    void clockReadsTheMoment();
    void timeConfigurationFollowsProtocol_data();
    void timeConfigurationFollowsProtocol();
    void thresholds_data();
    void thresholds();
    // Older files are brought to format 4, newer ones kept aside and
    // emptied, or kept.
    void migration_data();
    void migration();
};

void tst_SettingsAdditions::keyForSetting_data()
{
    // Values are streamed into a row in the order of these columns, while QFETCH finds them by
    // name and exact type. A string literal streamed into a row arrives as a QString, which is why
    // the key column is declared as one.
    QTest::addColumn<int>("setting");
    QTest::addColumn<QString>("key");

    QTest::newRow("interface id") << 77 << "SettingsFormatVersion";
    QTest::newRow("first addition") << 126 << "XfmrModelNumber";
    // Number 136 has more than one enumerator name; the first one declared is the key, so
    // reordering the names in the enumeration would change the key the store uses.
    QTest::newRow("first proxy, not its alias") << 136 << "SystemEventLatching";
    QTest::newRow("last proxy") << 149 << "XfmrInstalled";
    QTest::newRow("range start") << 150 << "OutputContact1ContactSource";
    QTest::newRow("string range start") << 154 << "InputContactCustomer1String";
    QTest::newRow("last delay") << 183 << "InputContactInternal8Delay";
    // The count enumerator still has a name and so a key, although it is no setting. From 185 on,
    // and below zero, the key is empty.
    QTest::newRow("count") << 184 << "NumAdditionalSettings";
    QTest::newRow("past the end") << 185 << "";
    QTest::newRow("negative") << -1 << "";
}

void tst_SettingsAdditions::keyForSetting()
{
    QFETCH(int, setting);
    QFETCH(QString, key);
    SettingsFixture fixture;
    Settings store(fixture.path("keys.ini"), true);
    QCOMPARE(store.keyForSetting(setting), key);
}

void tst_SettingsAdditions::additionCatalogue_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QVariant>("defaultValue");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");

    // Both output contacts share this list, and the order counts: the test checks that the first
    // entry is option 0 and the last, EPO, is option 5.
    const QStringList sources = {"None", "Summary (Any active alarm)", "Transformer Overtemp Warning",
                                 "Transformer Overtemp Alarm", "Breaker Trip (Bell asserted)", "EPO"};
    const QStringList internal = {"Disabled", "TVSS Status", "Fan Fault", "Ground Fault"};
    // In these rows -1 for decimals, minimum and maximum means the setting has no such limit, and
    // an invalid default means that a fresh store has no value to give.
    QTest::newRow("model number") << 126 << "text" << "XFMR Model Number" << QVariant() << QStringList() << false
                                  << -1 << -1.0 << -1.0;
    QTest::newRow("restart procedure") << 131 << "combo" << "Restart Procedure" << QVariant("Manual")
                                       << QStringList({"Manual", "Auto"}) << true << -1 << -1.0 << -1.0;
    QTest::newRow("voltage module") << 133 << "combo" << "Voltage Measurement Module" << QVariant("480V")
                                    << QStringList({"480V", "600V"}) << true << -1 << -1.0 << -1.0;
    QTest::newRow("output contact 1") << 150 << "combo" << "Output Contact 1"
                                      << QVariant("Summary (Any active alarm)") << sources << false << -1 << -1.0
                                      << -1.0;
    QTest::newRow("output contact 2") << 151 << "combo" << "Output Contact 2" << QVariant("None") << sources << false
                                      << -1 << -1.0 << -1.0;
    // The only row with a decimal place, so the only one for which a rounding of 0.05 is expected.
    // Its type is empty, unlike that of the other rows.
    QTest::newRow("hold duration") << 153 << "" << "Output Contact Hold Duration 2" << QVariant(0.5) << QStringList()
                                   << false << 1 << 0.1 << 5.0;
    QTest::newRow("external contact") << 155 << "text" << "External Input Contact 2" << QVariant("Disabled")
                                      << QStringList({"Disabled"}) << false << -1 << -1.0 << -1.0;
    QTest::newRow("internal contact 2") << 157 << "text" << "Internal Input Contact 2" << QVariant("Fan Fault")
                                        << internal << false << -1 << -1.0 << -1.0;
    QTest::newRow("internal contact 8") << 163 << "text" << "Internal Input Contact 8" << QVariant("Disabled")
                                        << internal << false << -1 << -1.0 << -1.0;
    QTest::newRow("form type") << 170 << "combo" << "Input Form Type" << QVariant("Form A")
                               << QStringList({"Form A", "Form B"}) << false << -1 << -1.0 << -1.0;
    // The delay has limits of 0 and 255 but no decimals, and its default is the text 5, not a
    // number.
    QTest::newRow("contact delay") << 180 << "int" << "Internal Input Contact 5 Delay" << QVariant("5")
                                   << QStringList() << false << -1 << 0.0 << 255.0;
    // An interface setting among the additions: it must offer all three protocols, with Manual as
    // the default.
    QTest::newRow("time protocol keeps three") << int(Settings::TimeProtocol) << "combo" << "Time Protocol"
                                               << QVariant("Manual") << QStringList({"Manual", "Network", "Sorvel"})
                                               << false << -1 << -1.0 << -1.0;
}

void tst_SettingsAdditions::additionCatalogue()
{
    QFETCH(int, setting);
    QFETCH(QString, type);
    QFETCH(QString, label);
    QFETCH(QVariant, defaultValue);
    QFETCH(QStringList, options);
    QFETCH(bool, readOnly);
    QFETCH(int, decimals);
    QFETCH(double, minimum);
    QFETCH(double, maximum);

    SettingsFixture fixture;
    Settings store(fixture.path("catalogue.ini"), true);
    QCOMPARE(store.settingType(setting), type);
    QCOMPARE(store.settingLabel(setting), label);
    QCOMPARE(store.defaultValueForSetting(setting), defaultValue);
    // Nothing has been written to the fresh file, so the value read must be the default.
    QCOMPARE(store.settingValue(setting), defaultValue);
    QCOMPARE(store.valuesForSetting(setting), options);
    // Read-only holds whatever changed values are passed.
    QCOMPARE(store.readOnly(setting, QVariantList({QStringLiteral("x"), 1})), readOnly);
    QCOMPARE(store.decimals(setting), decimals);
    QCOMPARE(store.minimumValue(setting), minimum);
    QCOMPARE(store.maximumValue(setting), maximum);
    // The rounding is half of the last shown digit: one decimal place gives 0.05, and a setting
    // without decimals gives 0.
    QCOMPARE(store.decimalsRound(setting), decimals > 0 ? 0.05 : 0.0);
    // The option calls are checked in both directions, from value to index and from index to
    // value. Settings without options are skipped because first() and last() need a list that
    // isn't empty.
    if (!options.isEmpty()) {
        QCOMPARE(store.optionForValue(setting, options.last(), QVariantList()), options.size() - 1);
        QCOMPARE(store.valueForOption(setting, 0), QVariant(options.first()));
    }
}

void tst_SettingsAdditions::isSupported_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<bool>("supported");
    // The numbers are picked at the edges of supported ranges: 3 is in and 4 is out, 126 is in and
    // 125 is out, 183 is in and the count at 184 is out.
    const QList<int> supported = {0, 3, 25, 28, 31, 39, 45, 49, 54, 56, 59, 61, 63, 65, 69,
                                  72, 80, 82, 86, 88, 91, 126, 135, 150, 183};
    // Of the proxies, 136 to 149, the first, one in the middle and the last are sampled. They have
    // keys but count as unsupported, while their neighbours 135 and 150 are supported.
    const QList<int> unsupported = {4, 24, 26, 27, 32, 38, 40, 44, 50, 53, 57, 58, 62, 64, 70,
                                    71, 81, 87, 92, 125, 136, 143, 149, 184};
    for (int setting : supported)
        QTest::addRow("%d supported", setting) << setting << true;
    // The number goes into the row name so that a failure says which setting it was.
    for (int setting : unsupported)
        QTest::addRow("%d unsupported", setting) << setting << false;
}

void tst_SettingsAdditions::isSupported()
{
    QFETCH(int, setting);
    QFETCH(bool, supported);
    SettingsFixture fixture;
    Settings store(fixture.path("supported.ini"), true);
    QCOMPARE(store.isSupported(setting), supported);
}

void tst_SettingsAdditions::visibility()
{
    SettingsFixture fixture;
    Settings store(fixture.path("visibility.ini"), true);
    // Each pair is a setting and the switch that decides whether it is shown. All of them are
    // shown on the value Yes, and the two EPO enables share one switch.
    const QList<QPair<int, int>> rules = {
        {Settings::SystemInputVoltage, Settings::XfmrInstalled},
        {Settings::SystemOverVoltageSetpoint, Settings::SystemOverVoltageEnable},
        {Settings::SystemUnderVoltageSetpoint, Settings::SystemUnderVoltageEnable},
        {Settings::SystemFrequencyDeviationSetpoint, Settings::SystemFrequencyDeviationEnable},
        {Settings::SystemLEPOEnabled, Settings::SystemEPOInstalled},
        {Settings::SystemREPOEnabled, Settings::SystemEPOInstalled}};
    for (const auto &rule : rules) {
        QCOMPARE(store.visibilitySetting(rule.first), rule.second);
        QCOMPARE(store.visibilityValue(rule.first), QVariant(QStringLiteral("Yes")));
    }
    // A result of -1 means that no other setting decides the visibility. The time server's DNS
    // name hangs on the network time type, not on a Yes or No switch.
    QCOMPARE(store.visibilitySetting(Settings::SystemVoltage), -1);
    QCOMPARE(store.visibilitySetting(Settings::NetworkTimeDNS), int(Settings::NetworkTimeType));
}

void tst_SettingsAdditions::derivedValues()
{
    SettingsFixture fixture;
    Settings store(fixture.path("derived.ini"), true);
    // An entry is planted under the key of a derived setting. The store must not hand it back,
    // which shows that the value is worked out on reading and not looked up.
    store.setValue(all, QStringLiteral("UTCTime"), QStringLiteral("stored"));
    QVERIFY(store.settingValue(Settings::UTCTime) != QVariant(QStringLiteral("stored")));
    QCOMPARE(store.settingValue(Settings::Date), QVariant(QDate::currentDate()));

    // The unit letters are part of the stored text: 01hh : 02mm : 00ss is read as one hour and two
    // minutes and comes back as 01:02 on today's date.
    store.setValue(all, QStringLiteral("BatteryTestDurationTime"), QStringLiteral("01hh : 02mm : 00ss"));
    QCOMPARE(store.settingValue(Settings::BatteryTestDurationTime),
             QVariant(QDateTime(QDate::currentDate(), QTime(1, 2))));
}

void tst_SettingsAdditions::customLabelEntries()
{
    SettingsFixture fixture;
    Settings store(fixture.path("labels.ini"), true);
    // Both labels go in before init() so that it has one entry to drop and one to leave alone.
    // SystemFrequency is a proxy and therefore unsupported; HIBNoMonitoring is supported and keeps
    // its text.
    store.setCustomLabel(Settings::CustomLabelsName, qMakePair(QStringLiteral("SystemFrequency"), QVariant("old")));
    store.setCustomLabel(Settings::CustomLabelsName, qMakePair(QStringLiteral("HIBNoMonitoring"), QVariant("Mine")));
    store.init();

    const QVariantMap labels = store.getCustomLabelList(Settings::CustomLabelsName);
    QVERIFY(!labels.contains(QStringLiteral("SystemFrequency")));
    // The entry's presence is checked apart from its value, since a map returns an invalid value
    // for a missing key as well. An entry with an invalid value is a setting listed without a
    // custom label.
    QVERIFY(labels.contains(QStringLiteral("XfmrModelNumber")));
    QVERIFY(!labels.value(QStringLiteral("XfmrModelNumber")).isValid());
    QVERIFY(labels.contains(QStringLiteral("InputContactInternal8Delay")));
    QVERIFY(!labels.contains(QStringLiteral("NumAdditionalSettings")));
    QCOMPARE(store.settingLabel(Settings::HIBNoMonitoring), QStringLiteral("Mine"));
    // Passing false leaves the custom label out, so the built-in text is still reachable after a
    // user has renamed the setting.
    QCOMPARE(store.settingLabel(Settings::HIBNoMonitoring, false), QStringLiteral("No Monitoring"));
}

void tst_SettingsAdditions::systemProxySave_data()
{
    QTest::addColumn<int>("setting");
    // The test writes the three values one after the other, but only the last may turn up as a set
    // call. The first and last are equal, so the value in between must leave no trace either.
    QTest::addColumn<QStringList>("values"); // three in a row, each an option of the setting
    QTest::addColumn<QStringList>("calls");

    // A recorded call reads as the verb, the group number and, for a set, the setting number and
    // value. Here setting 16 of group 0 gets 50 Hz. Both groups are validated before anything is
    // written, and the save comes last.
    QTest::newRow("frequency") << int(Settings::SystemFrequency) << QStringList({"50 Hz", "60 Hz", "50 Hz"})
                               << QStringList({"validate 0", "validate 3", "set 0 16 50 Hz", "save 0"});
    // With what follows it, then XFM 1's records built again from the store.
    QTest::newRow("transformer installed")
            << int(Settings::XfmrInstalled) << QStringList({"No", "Yes", "No"})
            << QStringList({"validate 0", "validate 3", "set 3 4621 No", "set 3 27 System", "set 3 4626 No",
                            "set 3 4627 No", "set 3 4628 No", "validate 3", "save 3"});
}

void tst_SettingsAdditions::systemProxySave()
{
    QFETCH(int, setting);
    QFETCH(QStringList, values);
    QFETCH(QStringList, calls);

    SettingsFixture fixture;
    StoreWithUnit s(fixture);
    // The spy has to be in place before the first write, since it records only signals sent after
    // it was created.
    QSignalSpy changed(&s.store, &Settings::settingChanged);
    QElapsedTimer clock;
    clock.start();
    for (const QString &value : qAsConst(values)) {
        s.store.setSettingValue(setting, value);
        // Before the save has reached the unit configuration, the store already answers with the
        // value that waits.
        QCOMPARE(s.store.settingValue(setting), QVariant(value));
        QTest::qWait(130);
    }
    // The loop waits 130 ms after each write, the last one included, so taking that off gives
    // about the moment of the last write.
    const qint64 lastWrite = clock.elapsed() - 130;
    // Around 390 ms have passed since the first write and 130 since the last, so nothing may have
    // reached the unit configuration yet, not even a validation.
    QVERIFY(s.unit->calls.isEmpty());
    // The macro keeps the event loop running while it polls, which the store's timer needs in
    // order to fire.
    QTRY_VERIFY_WITH_TIMEOUT(!s.unit->calls.isEmpty(), 2000);
    // This tells a timer restarted by each write from one started by the first. The last write
    // falls at about 260 ms, so a timer started once would fire some 240 ms after it; a restarted
    // one takes 500. The limit of 470 leaves room for timer inaccuracy.
    QVERIFY2(clock.elapsed() - lastWrite >= 470, qPrintable(QString::number(clock.elapsed() - lastWrite)));
    QCOMPARE(s.unit->calls, calls);
    // The values handed to validation are kept by group and setting: 3 and 4621 for the
    // transformer switch, 0 and 16 for the frequency. Validation must see the new value, not the
    // one stored before.
    QCOMPARE(s.unit->validated.value(setting == Settings::XfmrInstalled ? 3 : 0).value(setting == Settings::XfmrInstalled ? 4621 : 16),
             QVariant(values.last()));

    // After the save the store's own group still has no entry for the proxy, settingChanged was
    // never sent, and nothing is left waiting.
    QVERIFY(!s.store.getValue(all, s.store.keyForSetting(setting)).isValid());
    QCOMPARE(changed.count(), 0);
    QVERIFY(!s.store.hasPendingSystemValues());
    // Now the unit configuration answers.
    QCOMPARE(s.store.settingValue(setting), QVariant(values.last()));
}

void tst_SettingsAdditions::systemValueJudgedAsItLands_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("kept"); // invalid: refused

    // A default-constructed variant is invalid, and the test reads that as a refusal, in which
    // case the old value has to stay.
    const QVariant refused;
    QTest::newRow("frequency not an option") << int(Settings::SystemFrequency) << QVariant("77 Hz") << refused;
    QTest::newRow("threshold above its range") << int(Settings::SystemOverVoltageSetpoint) << QVariant(101) << refused;
    QTest::newRow("threshold no number") << int(Settings::SystemOverVoltageSetpoint) << QVariant("abc") << refused;
    // Within the range but off the step, so a check of the limits alone would let it through.
    QTest::newRow("deviation between steps") << int(Settings::SystemFrequencyDeviationSetpoint) << QVariant("0.15")
                                             << refused;
    QTest::newRow("transformer not an option") << int(Settings::XfmrInstalled) << QVariant("Maybe") << refused;
    // The value is turned into the setting's own type as it lands: the text 10.0 becomes the
    // integer 10, and 0.7 in the next row becomes a double.
    QTest::newRow("threshold spelled 10.0") << int(Settings::SystemOverVoltageSetpoint) << QVariant("10.0")
                                            << QVariant(10);
    QTest::newRow("deviation on its step") << int(Settings::SystemFrequencyDeviationSetpoint) << QVariant("0.7")
                                           << QVariant(0.7);
}

void tst_SettingsAdditions::systemValueJudgedAsItLands()
{
    QFETCH(int, setting);
    QFETCH(QVariant, value);
    QFETCH(QVariant, kept);

    SettingsFixture fixture;
    StoreWithUnit s(fixture);
    // Read before the write, as a refused value must leave exactly this answer behind.
    const QVariant before = s.store.settingValue(setting);
    // The expected warning is announced before the write that causes it. Qt Test fails the row if
    // the message never comes, so this also checks that a refusal is reported.
    if (!kept.isValid())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not changed:")));
    QCOMPARE(s.store.setSettingValue(setting, value), kept.isValid());
    // A refused value must not join the waiting ones, or the next save would carry it along.
    QCOMPARE(s.store.hasPendingSystemValues(), kept.isValid());
    const QVariant now = s.store.settingValue(setting);
    QCOMPARE(now, kept.isValid() ? kept : before);
    // Variants holding the same number in different types can compare equal, so the type is
    // checked on its own. An integer setting that came back as a double would pass the line above.
    QCOMPARE(now.userType(), (kept.isValid() ? kept : before).userType());
    // Runs the save at once. After a refusal there is nothing to save, so the presenter must not
    // be called at all.
    s.store.savePendingConfiguration();
    QCOMPARE(s.unit->calls.isEmpty(), !kept.isValid());
}

void tst_SettingsAdditions::systemProxyMetadata()
{
    SettingsFixture fixture;
    StoreWithUnit s(fixture);
    // Written straight into the group and key the unit configuration reads, past the proxy, so
    // that the proxy's answer can only have come from there.
    s.store.setValue(QStringLiteral("SYSTEM"), QStringLiteral("Frequency"), QStringLiteral("60 Hz"));

    QCOMPARE(s.store.settingValue(Settings::SystemFrequency), QVariant(QStringLiteral("60 Hz")));
    QCOMPARE(s.store.settingType(Settings::SystemFrequency), QStringLiteral("combo"));
    QCOMPARE(s.store.settingLabel(Settings::SystemFrequency), QStringLiteral("Unit setting 16"));
    QCOMPARE(s.store.valuesForSetting(Settings::SystemFrequency), QStringList({"50 Hz", "60 Hz"}));
    QCOMPARE(s.store.optionForValue(Settings::SystemFrequency, QStringLiteral("60 Hz"), QVariantList()), 1);
    QCOMPARE(s.store.valueForOption(Settings::SystemFrequency, 0), QVariant(QStringLiteral("50 Hz")));
    // Whether a proxy can be edited is also the presenter's answer, and it differs between two
    // settings of the same group.
    QCOMPARE(s.store.readOnly(Settings::SystemVoltage), true);
    QCOMPARE(s.store.readOnly(Settings::SystemFrequency), false);
    QCOMPARE(s.store.defaultValueForSetting(Settings::SystemEPOInstalled), QVariant(QStringLiteral("No")));
    QCOMPARE(s.store.defaultValueForSetting(Settings::XfmrInstalled), QVariant(QStringLiteral("Yes")));
}

void tst_SettingsAdditions::pendingSystemValues()
{
    SettingsFixture fixture;
    {
        // Each block that follows uses a file of its own, so that values saved in one can't be
        // read in the next.
        StoreWithUnit s(fixture, QStringLiteral("now.ini"));
        s.store.setSettingValue(Settings::SystemEPOInstalled, QStringLiteral("Yes"));
        // No waiting here: the calls must all have been made by the time this returns, and the
        // calls are compared straight away.
        s.store.savePendingConfiguration();
        // The EPO's enables and contacts, left open, stand at their defaults
        // already; the records are built again from the store.
        QCOMPARE(s.unit->calls, QStringList({"validate 0", "validate 3", "set 0 8 Yes", "validate 0", "save 0"}));
        QVERIFY(!s.store.hasPendingSystemValues());
    }
    {
        // Held by pointer so that the test can decide when the store is destroyed.
        auto s = std::make_unique<StoreWithUnit>(fixture, QStringLiteral("destroyed.ini"));
        s->store.setSettingValue(Settings::SystemLEPOEnabled, QStringLiteral("Yes"));
        // Taken out of the fixture first, so that reset() destroys the store while the presenter
        // lives on. The store's last save then has a presenter to go to, and its calls can be read
        // afterwards. The test now owns the object and deletes it below.
        StandInConfigureUnitPresenter *unit = s->unit.release();
        s.reset();
        // The first two calls are the validations of the two groups, so they are skipped and only
        // the write and the save are compared.
        QCOMPARE(unit->calls.mid(2), QStringList({"set 0 12 Yes", "save 0"}));
        delete unit;
    }
    {
        Settings store(fixture.path("nopresenter.ini"), true);
        store.setSettingValue(Settings::SystemREPOEnabled, QStringLiteral("Yes"));
        // A save without a presenter warns and keeps the value waiting instead of dropping it; the
        // same value is then delivered once a presenter has been set.
        QTest::ignoreMessage(QtWarningMsg, "System settings wait for the unit configuration presenter");
        store.savePendingConfiguration();
        QVERIFY(store.hasPendingSystemValues());

        StandInConfigureUnitPresenter unit(store);
        store.setConfigPresenter(&unit);
        // Setting the presenter is followed by an explicit save, so the test does not depend on
        // the timer.
        store.savePendingConfiguration();
        QCOMPARE(unit.calls.mid(2), QStringList({"set 0 13 Yes", "save 0"}));
    }
}

void tst_SettingsAdditions::unitScreenSave_data()
{
    QTest::addColumn<bool>("oneSave"); // else one write per value and the timer's save
    QTest::addColumn<bool>("input2Alone");
    QTest::addColumn<QString>("overVoltage");
    QTest::addColumn<QString>("refusal"); // empty: the Save is taken

    // The texts are matched as part of the save results for a single Save, and as part of a logged
    // warning when the timer saves.
    const QString inputs = QStringLiteral("Input 1 must be enabled if Input 2 is enabled");
    const QString range = QStringLiteral("Overvoltage Fault: \"150\" is outside its range");
    QTest::newRow("valid") << true << false << "10" << QString();
    QTest::newRow("input 2 without input 1") << true << true << "10" << inputs;
    QTest::newRow("threshold above its range") << true << false << "150" << range;
    // There is no single-write row for the threshold out of range: such a value is refused as it
    // lands, while this test expects every single write to be taken. The rule about the inputs
    // spans two settings, so it shows only when the whole configuration is validated.
    QTest::newRow("single writes, valid") << false << false << "10" << QString();
    QTest::newRow("single writes, input 2 without input 1") << false << true << "10" << inputs;
}

void tst_SettingsAdditions::unitScreenSave()
{
    QFETCH(bool, oneSave);
    QFETCH(bool, input2Alone);
    QFETCH(QString, overVoltage);
    QFETCH(QString, refusal);

    using Unit = ConfigureUnitPresenter;
    SettingsFixture fixture;
    StoreWithProgramUnit s(fixture);
    Settings &store = s.store;
    Unit &unit = s.unit;
    // Planted directly, past all validation. The rating of 300 kVA is what the output current
    // expected further down is worked out from.
    store.setValue(QStringLiteral("XFM 1"), QStringLiteral("Enabled"), QStringLiteral("Yes"));
    store.setValue(QStringLiteral("XFM 1"), QStringLiteral("XfmrOutputPowerRating"), 300);
    // Input 2 is switched on and nothing is stored for input 1. The edits themselves are in order;
    // it is the state they are saved into that makes the validation refuse.
    if (input2Alone)
        store.setValue(QStringLiteral("INPUT 2"), QStringLiteral("Enabled"), QStringLiteral("Yes"));
    // Kept for the refused Save, which must leave the unit's name as it was although the name
    // itself is valid.
    const QVariant nameBefore = store.settingValue(Settings::UnitName);
    // saveSettings takes a map from the setting number, written as text, to the new value. One
    // name of the store's own is mixed with values of the unit configuration to show that they are
    // taken or refused together.
    const QVariantMap edits = {
            {QString::number(Settings::UnitName), QStringLiteral("Site North PDU")},
            {QString::number(Settings::SystemVoltage), QStringLiteral("480 V")},
            {QString::number(Settings::SystemOverVoltageSetpoint), overVoltage},
            // The unit's transformer switch, which XFM 1 holds.
            {QString::number(Settings::XfmrInstalled), QStringLiteral("No")}};

    if (oneSave) {
        QCOMPARE(store.saveSettings(edits), refusal.isEmpty());
        QVERIFY2(store.lastSaveResults().contains(refusal), qPrintable(store.lastSaveResults()));
    } else {
        // The message contains characters that mean something in a regular expression, so it is
        // escaped to be matched literally.
        if (!refusal.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(refusal)));
        // Every write is accepted on its own, even in the refused row, because each value is valid
        // by itself. The refusal comes later, from the timer's save.
        for (auto it = edits.cbegin(); it != edits.cend(); ++it)
            QVERIFY(store.setSettingValue(it.key().toInt(), it.value()));
        // The waiting values are gone after a refusal as well as after a save, so this ends in
        // both cases; a refused set is dropped and not tried again.
        QTRY_VERIFY_WITH_TIMEOUT(!store.hasPendingSystemValues(), 2000);
    }

    XfmUnitConfig record;
    // Record 0 is XFM 1's. It is read after either way of saving, since a refused save must not
    // have written it.
    GblDataReadXfmUnitConfig(&record, 0);
    if (refusal.isEmpty()) {
        QCOMPARE(store.settingValue(Settings::UnitName), QVariant(QStringLiteral("Site North PDU")));
        QCOMPARE(unit.settingValue(Unit::SYSTEM, Unit::MainsVoltageRating), QVariant(QStringLiteral("480 V")));
        QCOMPARE(unit.settingValue(Unit::SYSTEM, Unit::OverVoltageAlarmThreshold), QVariant(overVoltage));
        // A three-phase current worked out from rating and voltage: 300 kVA divided by 1.732 times
        // 480 V is 360.8 A, rounded to 361. The device record must hold the same figures.
        QCOMPARE(unit.settingValue(Unit::START_XFM, Unit::XfmrOutputCurrentRating), QVariant(361));
        QCOMPARE(record.mainOutputVoltageRating, quint16(480));
        QCOMPARE(record.mainCurrentRating, quint16(361));
        QCOMPARE(unit.settingValue(Unit::START_XFM, Unit::XfmrInstalled), QVariant(QStringLiteral("No")));
        // The switch is offered as a system setting but belongs to XFM 1, so its value may be
        // stored there only, with nothing under the system group.
        QCOMPARE(store.getValue(Unit::settingGroup(Unit::SYSTEM, Unit::XfmrInstalled),
                                Unit::settingKey(Unit::XfmrInstalled)),
                 QVariant());
        QVERIFY(!(record.flags & XfmUnitConfig::XfmrInstalled));
        // A checksum other than zero shows that the record was really committed; in the refused
        // case below it must still be zero.
        QVERIFY(record.fcs != 0);
        // What follows holds for refused rows only.
        return;
    }
    // A single write of the name is its own save; the screen's Save is one.
    QCOMPARE(store.settingValue(Settings::UnitName),
             oneSave ? nameBefore : QVariant(QStringLiteral("Site North PDU")));
    // Read raw, because settingValue could answer with a default. An invalid result proves that
    // nothing was stored.
    for (int setting : {Unit::MainsVoltageRating, Unit::OverVoltageAlarmThreshold})
        QCOMPARE(store.getValue(Unit::settingGroup(Unit::SYSTEM, setting), Unit::settingKey(setting)), QVariant());
    // Neither the switch from the edits nor the current that would have been worked out from them
    // may be left behind in XFM 1.
    for (const char *key : {"XfmrOutputCurrentRating", "XfmrInstalled"})
        QCOMPARE(store.getValue(QStringLiteral("XFM 1"), QString::fromLatin1(key)), QVariant());
    QCOMPARE(record.fcs, quint16(0));
    // No save may be left waiting in the unit configuration either, or the refused values could
    // still arrive later.
    QVERIFY(!unit.savePending());
}

void tst_SettingsAdditions::modelNumber_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QVariant>("modelType");
    QTest::addColumn<QVariant>("kva");
    QTest::addColumn<QVariant>("unitName");

    // A marker the test stores in every product text first. Finding it afterwards means the model
    // number did not write that setting at all, which is different from writing an empty value or
    // zero.
    const QVariant untouched(QStringLiteral("untouched"));
    // Case does not matter, and the third and fourth characters are the rating code: 30 gives 300.
    // The name shows 150kVA all the same, because it takes the rating XFM 1 has in the store and
    // not the one in the model number.
    QTest::newRow("lower-case transformer, code 30") << "qs30ab" << QVariant("Telsaro QUESSA") << QVariant(300)
                                                     << QVariant("150kVA Telsaro QUESSA");
    QTest::newRow("code M1") << "QKM1" << QVariant("Telsaro QUESSA") << QVariant(1100)
                             << QVariant("150kVA Telsaro QUESSA");
    // A code that isn't known still names the product line, but the capacity and rating are
    // written as 0.
    QTest::newRow("unknown code") << "QW99-1" << QVariant("Telsaro QUESSA") << QVariant(0)
                                  << QVariant("150kVA Telsaro QUESSA");
    // Too short to hold a rating code, so none of the four settings is written.
    QTest::newRow("three characters") << "QS3" << untouched << untouched << untouched;
    // Here the type and the name are the product line alone, and the two ratings are left as they
    // were, even though the number contains 225.
    QTest::newRow("other product line") << "PDU-225" << QVariant("Telsaro VANDREL") << untouched
                                        << QVariant("Telsaro VANDREL");
}

void tst_SettingsAdditions::modelNumber()
{
    QFETCH(QString, model);
    QFETCH(QVariant, modelType);
    QFETCH(QVariant, kva);
    QFETCH(QVariant, unitName);

    SettingsFixture fixture;
    StoreWithUnit s(fixture);
    // A rating of 150 matches none of the codes in the rows, so a name built from the wrong source
    // would show.
    s.store.setValue(QStringLiteral("XFM 1"), QStringLiteral("XfmrOutputPowerRating"), 150);
    // setValue stores the markers without any of the effects a write through setSettingValue has.
    for (int setting : {Settings::ModelType, Settings::KvaCapacity, Settings::KvaRating, Settings::UnitName})
        s.store.setValue(all, s.store.keyForSetting(setting), QStringLiteral("untouched"));

    s.store.setSettingValue(Settings::ModelNumber, model);
    QCOMPARE(s.store.settingValue(Settings::ModelNumber), QVariant(model));
    // The results are read raw, so that a default or derived answer can't hide a setting that was
    // never written.
    QCOMPARE(s.store.getValue(all, QStringLiteral("ModelType")), modelType);
    QCOMPARE(s.store.getValue(all, QStringLiteral("KvaCapacity")), kva);
    QCOMPARE(s.store.getValue(all, QStringLiteral("KvaRating")), kva);
    QCOMPARE(s.store.getValue(all, QStringLiteral("UnitName")), unitName);
}

void tst_SettingsAdditions::unitNameAfterBuild_data()
{
    QTest::addColumn<QString>("firstTransformer");
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("transformer");
    QTest::addColumn<int>("rating");
    QTest::addColumn<QString>("unitName");

    // The rating code is the 23 or 30 inside each number. Transformer code 23 builds a rating of
    // 225, and 30 builds 300.
    const QString unit23 = QStringLiteral("QS23AAAAAAA3AAAA");
    const QString xfmr23 = QStringLiteral("XXX23XXY41000000000");
    const QString xfmr30 = QStringLiteral("XXX30XXY41000000000");
    // XFM 1 keeps its factory rating, 300, where no transformer number
    // builds it.
    QTest::newRow("fresh unit, transformer of 225 kVA")
            << QString() << QString() << unit23 << xfmr23 << 225 << "225kVA Telsaro QUESSA";
    QTest::newRow("transformer of 300 kVA")
            << xfmr23 << QString() << QStringLiteral("QS30AAAAAAA3AAAA") << xfmr30 << 300 << "300kVA Telsaro QUESSA";
    // The model number still has code 23, yet the name must say 300kVA: it follows XFM 1 after the
    // build, which is back at its factory rating.
    QTest::newRow("transformer number removed")
            << xfmr23 << QString() << unit23 << QString() << 300 << "300kVA Telsaro QUESSA";
    QTest::newRow("same rating") << xfmr23 << QString() << unit23 << xfmr23 << 225 << "225kVA Telsaro QUESSA";
    // An empty model number means that the step is left out, so only the transformer number
    // changes. The rating goes from 225 to 300 while the chosen name stays.
    QTest::newRow("chosen name, only the transformer number removed")
            << xfmr23 << "North Hall" << QString() << QString() << 300 << "North Hall";
    QTest::newRow("another product line")
            << xfmr23 << QString() << QStringLiteral("PDU-225") << QString() << 300 << "Telsaro VANDREL";
}

void tst_SettingsAdditions::unitNameAfterBuild()
{
    QFETCH(QString, firstTransformer);
    QFETCH(QString, userName);
    QFETCH(QString, model);
    QFETCH(QString, transformer);
    QFETCH(int, rating);
    QFETCH(QString, unitName);

    using Unit = ConfigureUnitPresenter;
    SettingsFixture fixture;
    StoreWithProgramUnit s(fixture);
    Settings &store = s.store;
    Unit &unit = s.unit;
    // A model-number save as the welcome page's wizard makes it: the model
    // numbers stored, then the unit built from them.
    const auto save = [&](const QString &modelNumber, const QString &transformerNumber) {
        // An empty model number is skipped, but an empty transformer number is written, since that
        // is how a row removes it.
        if (!modelNumber.isEmpty())
            store.setSettingValue(Settings::ModelNumber, modelNumber);
        store.setSettingValue(Settings::XfmrModelNumber, transformerNumber);
        // The build has to come after both numbers are stored, as it reads them from the store.
        unit.executeCreateDefaultConfig();
    };
    // Brings the unit to a known starting point with a name given by the model number, and checks
    // it, so that a later difference can only come from the second save.
    if (!firstTransformer.isEmpty()) {
        save(QStringLiteral("QS23AAAAAAA3AAAA"), firstTransformer);
        QCOMPARE(store.settingValue(Settings::UnitName), QVariant(QStringLiteral("225kVA Telsaro QUESSA")));
    }
    // Written between the two saves, over the name that the first one gave.
    if (!userName.isEmpty())
        store.setSettingValue(Settings::UnitName, userName);

    save(model, transformer);
    QCOMPARE(unit.settingValue(Unit::START_XFM, Unit::XfmrOutputPowerRating).toInt(), rating);
    QCOMPARE(store.settingValue(Settings::UnitName), QVariant(unitName));
}

void tst_SettingsAdditions::dependentSettings()
{
    SettingsFixture fixture;
    Settings store(fixture.path("dependent.ini"), true);
    // These are the settings a screen has to refresh when the model number is edited; the order of
    // the list is part of what is checked.
    QCOMPARE(store.settingsToUpdate(Settings::ModelNumber),
             QList<int>({Settings::ModelType, Settings::UnitName, Settings::KvaCapacity, Settings::KvaRating}));
    QCOMPARE(store.settingsToUpdate(Settings::TimeProtocol), QList<int>({Settings::NetworkTimeType}));

    // What the model number being typed gives, not the stored one: what
    // its write stores.
    store.setValue(all, QStringLiteral("ModelNumber"), QStringLiteral("qk50"));
    store.setValue(QStringLiteral("XFM 1"), QStringLiteral("XfmrOutputPowerRating"), 150);
    QCOMPARE(store.defaultValueForSetting(Settings::ModelType), QVariant(QStringLiteral("Telsaro QUESSA")));
    // The stored number qk50 belongs to one product line and the typed PDU to another, so an
    // answer worked out from the stored number would be seen at once.
    QCOMPARE(store.settingValueUpdated(Settings::ModelType, Settings::ModelNumber, QStringLiteral("PDU")),
             QVariant(QStringLiteral("Telsaro VANDREL")));
    QCOMPARE(store.settingValueUpdated(Settings::UnitName, Settings::ModelNumber, QStringLiteral("PDU")),
             QVariant(QStringLiteral("Telsaro VANDREL")));
    // The two ratings come from different places: the name takes 150 from XFM 1, while the setting
    // below takes 250 from code 25 of the typed number.
    QCOMPARE(store.settingValueUpdated(Settings::UnitName, Settings::ModelNumber, QStringLiteral("qw25")),
             QVariant(QStringLiteral("150kVA Telsaro QUESSA")));
    QCOMPARE(store.settingValueUpdated(Settings::KvaRating, Settings::ModelNumber, QStringLiteral("qw25")),
             QVariant(250));
    // Too short for a rating: nothing follows, each stays as it is.
    store.setValue(all, QStringLiteral("KvaRating"), QStringLiteral("500"));
    QCOMPARE(store.settingValueUpdated(Settings::KvaRating, Settings::ModelNumber, QStringLiteral("QS")),
             QVariant(QStringLiteral("500")));
    QCOMPARE(store.settingValueUpdated(Settings::NetworkTimeType, Settings::TimeProtocol, QStringLiteral("Network")),
             QVariant(QStringLiteral("IP Address")));
    // The list holds the values being edited, indexed by setting number, so it must reach at least
    // as far as the time protocol. The entries that aren't filled are invalid.
    QVariantList manual;
    for (int i = 0; i <= Settings::TimeProtocol; ++i)
        manual.append(QVariant());
    manual[Settings::TimeProtocol] = QStringLiteral("Manual");
    QCOMPARE(store.settingValueUpdated(Settings::NetworkTimeType, Settings::TimeProtocol, QStringLiteral("Manual"),
                                       manual),
             QVariant(QStringLiteral("None")));
}

void tst_SettingsAdditions::clockReadsTheMoment()
{
    SettingsFixture fixture;
    const QString file = fixture.path("clock.ini");
    // The file is already at version 4, so no migration touches it, and the old date and times are
    // really there when the store opens it.
    QVERIFY(writeEncrypted(file, "[All]\nSettingsFormatVersion=4\nDate=2001-02-03\nTime=01:02:03\n"
                                 "UTCTime=3:04 AM\n"));
    Settings store(file, true);
    const QDateTime now = QDateTime::currentDateTime();
    // One day of difference is allowed, because midnight may pass between the two readings.
    QVERIFY(qAbs(store.settingValue(Settings::Date).toDate().daysTo(now.date())) <= 1);
    const QDateTime time = store.settingValue(Settings::Time).toDateTime();
    QVERIFY(time.isValid());
    // A minute of slack covers a slow run, while the stored time from 2001 would be far outside
    // it.
    QVERIFY(qAbs(time.secsTo(now)) < 60);
    const QString utc = store.settingValue(Settings::UTCTime).toString();
    QVERIFY(!utc.isEmpty());
    QVERIFY2(utc != QLatin1String("3:04 AM"), qPrintable(utc));
}

void tst_SettingsAdditions::timeConfigurationFollowsProtocol_data()
{
    // Stored protocol and time configuration, then the writes: a map of
    // protocol and configuration as one Save, or each value on its own (in
    // the order given), and what the store holds after.
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("oneSave");
    QTest::addColumn<QStringList>("writes"); // protocol, type; empty: not written
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QStringList>("stored");
    // In this mode the writes are collected and only take effect together on flushCache(), so the
    // two values must not be judged one at a time.
    QTest::addColumn<bool>("cached"); // each value on its own into the write cache, then flushed

    // Keeps the rows short; the cache flag is left out except by the rows that need it.
    const auto row = [](const char *name, const char *protocol, const char *type, bool oneSave,
                        const QStringList &writes, bool taken, const QStringList &stored, bool cached = false) {
        QTest::newRow(name) << QString::fromLatin1(protocol) << QString::fromLatin1(type) << oneSave << writes
                            << taken << stored << cached;
    };
    row("network alone leaves no None", "Manual", "None", false, {"Network", ""}, true, {"Network", "IP Address"});
    // Written alone, the protocol sets what the screens propose with it.
    row("network alone takes the address", "Manual", "DNS", false, {"Network", ""}, true, {"Network", "IP Address"});
    row("manual alone names no server", "Network", "IP Address", false, {"Manual", ""}, true, {"Manual", "None"});
    // The only single write that is refused: None is no choice while the protocol is Network, and
    // the stored DNS must stay.
    row("None refused under network", "Network", "DNS", false, {"", "None"}, false, {"Network", "DNS"});
    row("save: network with DNS", "Manual", "None", true, {"Network", "DNS"}, true, {"Network", "DNS"});
    row("save: manual with None", "Network", "IP Address", true, {"Manual", "None"}, true, {"Manual", "None"});
    // The protocol alone would be acceptable, but the pair is not, so the Save must leave both
    // values as they were.
    row("save: network with None refused", "Manual", "DNS", true, {"Network", "None"}, false, {"Manual", "DNS"});
    // The getting-started wizard's way: the cache flushed in one go.
    row("cache: network with DNS", "Manual", "None", false, {"Network", "DNS"}, true, {"Network", "DNS"}, true);
    row("cache: manual with None", "Network", "DNS", false, {"Manual", "None"}, true, {"Manual", "None"}, true);
}

void tst_SettingsAdditions::timeConfigurationFollowsProtocol()
{
    QFETCH(QString, protocol);
    QFETCH(QString, type);
    QFETCH(bool, oneSave);
    QFETCH(QStringList, writes);
    QFETCH(bool, taken);
    QFETCH(QStringList, stored);
    QFETCH(bool, cached);

    SettingsFixture fixture;
    Settings store(fixture.path(QStringLiteral("clock.ini")), true);
    // The starting values are planted directly, so that no rule changes one because of the other.
    store.setValue(all, store.keyForSetting(Settings::TimeProtocol), protocol);
    store.setValue(all, store.keyForSetting(Settings::NetworkTimeType), type);

    // The order matches the entries in a row, protocol first and configuration second, and it is
    // also the order of the single writes.
    const int ids[] = {Settings::TimeProtocol, Settings::NetworkTimeType};
    if (oneSave) {
        QVariantMap save;
        for (int i = 0; i < 2; ++i)
            save.insert(QString::number(ids[i]), writes.at(i));
        QCOMPARE(store.saveSettings(save), taken);
    } else {
        // Registered only for a refused single write; a refused Save reports through its return
        // value here.
        if (!taken)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not one of its options")));
        store.setUseSettingsCache(cached);
        for (int i = 0; i < 2; ++i) {
            if (!writes.at(i).isEmpty())
                QCOMPARE(store.setSettingValue(ids[i], writes.at(i)), taken);
        }
        // Only now are the two values applied. With Network and DNS the result must be DNS, not
        // the IP Address that a protocol written alone would bring.
        if (cached)
            store.flushCache();
    }
    QCOMPARE(store.settingValue(Settings::TimeProtocol).toString(), stored.at(0));
    QCOMPARE(store.settingValue(Settings::NetworkTimeType).toString(), stored.at(1));
    // What stands is always one of the options the protocol offers.
    QVERIFY(store.valuesForSetting(Settings::NetworkTimeType).contains(stored.at(1)));
}

void tst_SettingsAdditions::thresholds_data()
{
    QTest::addColumn<int>("threshold");
    // What a store without an entry answers. It is a default per threshold, not zero throughout.
    QTest::addColumn<double>("empty");
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("level");

    QTest::newRow("no threshold") << int(Settings::NoThreashold) << 0.0 << "Thresholds/NoThreashold" << 12.5;
    QTest::newRow("temperature") << int(Settings::Temperature) << 40.0 << "Thresholds/Temperature" << 12.5;
    QTest::newRow("load kW") << int(Settings::LoadKw) << 90.0 << "Thresholds/LoadKw" << 12.5;
    QTest::newRow("battery time") << int(Settings::BatteryTimeRemaining) << 5.0 << "Thresholds/BatteryTimeRemaining"
                                  << 12.5;
    QTest::newRow("top warning") << int(Settings::TopWarning) << 8000.0 << "Thresholds/TopWarning" << 1250.5;
    QTest::newRow("bottom critical") << int(Settings::BottomCritical) << 9000.0 << "Thresholds/BottomCritical"
                                     << 10500.0;
    // A number without an enumerator has no key, so it can't be stored: the write returns false,
    // sends no signal, and the value still reads as 0.
    QTest::newRow("no enumerator") << 14 << 0.0 << "" << 12.5;
}

void tst_SettingsAdditions::thresholds()
{
    QFETCH(int, threshold);
    QFETCH(double, empty);
    QFETCH(QString, key);
    QFETCH(double, level);

    SettingsFixture fixture;
    Settings store(fixture.path("thresholds.ini"), true);
    QCOMPARE(store.thresholdValue(Settings::Threshold(threshold)), empty);

    // The type must be registered so that the spy can record the signal's argument as a variant.
    qRegisterMetaType<Settings::Threshold>();
    QSignalSpy changed(&store, &Settings::thresholdChanged);
    QSignalSpy valueChanged(&store, &Settings::valueChanged);
    QCOMPARE(store.setThresholdValue(Settings::Threshold(threshold), level), !key.isEmpty());
    // Thresholds have a signal of their own; a write must not send the general one, whether it is
    // taken or not.
    QCOMPARE(valueChanged.count(), 0);
    if (key.isEmpty()) {
        QCOMPARE(changed.count(), 0);
        QCOMPARE(store.thresholdValue(Settings::Threshold(threshold)), 0.0);
        return;
    }
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().value<Settings::Threshold>(), Settings::Threshold(threshold));
    // The entry is stored in the same group as the settings, with the prefix Thresholds/ in its
    // key.
    QCOMPARE(store.getValue(all, key), QVariant(level));
    QCOMPARE(store.thresholdValue(Settings::Threshold(threshold)), level);
}

void tst_SettingsAdditions::migration_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("clearNewer");
    QTest::addColumn<QVariantMap>("expected"); // key -> value; invalid: absent

    // Expected keys are written as group, slash and key, and the group may itself contain slashes;
    // the test splits at the last one.
    const QString mains = QStringLiteral("PBM 1 - Unit and A Side/PanelMainsBreaker/");
    // What the old file turns into after every step: MICI 3 becomes BAM 3 in the address only,
    // while the same kind of text under SYSTEM/Other stays. The event master loses its side, both
    // IN-LINE and IN-LINE RIGHT become IN-LINE LEFT, and the fault threshold is filled in with the
    // 80 of the other threshold.
    QVariantMap fullyMigrated = {
        {"All/SettingsFormatVersion", 4},
        {mains + "MICICanAddress", "BAM 3"},
        {"SYSTEM/Other", "MICI 8"},
        {"SYSTEM/MainsEventMaster", "PBM 2"},
        {"PBM 1 - Unit and A Side/PanelBoardLayout", "IN-LINE LEFT"},
        {"PBM 2 - Unit and A Side/PanelBoardLayout", "IN-LINE LEFT"},
        {mains + "NeutralOverCurrentThreshold", "80"},
        {mains + "NeutralOverCurrentFaultThreshold", "80"},
    };
    QTest::newRow("no version: from 1") << "" << true << fullyMigrated;
    QTest::newRow("version 1") << "1" << true << fullyMigrated;

    // A file at version 3 has the earlier steps behind it, so the address and the event master
    // stay as they are in the file. Only the panel layouts and the fault threshold change.
    QVariantMap third = fullyMigrated;
    third[mains + "MICICanAddress"] = "MICI 3";
    third["SYSTEM/MainsEventMaster"] = "PBM 2 - B Side";
    QTest::newRow("version 3: step 3 only") << "3" << true << third;

    // An emptied store carries the current version and none of the old entries; one missing key
    // stands for the rest.
    QVariantMap cleared = {{"All/SettingsFormatVersion", 4}, {mains + "MICICanAddress", QVariant()}};
    QTest::newRow("version 5 cleared") << "5" << true << cleared;

    // Kept means untouched: the version stays at 5, the layout keeps its old name, and no fault
    // threshold is added.
    QVariantMap kept = {{"All/SettingsFormatVersion", 5},
                        {mains + "MICICanAddress", "MICI 3"},
                        {"PBM 1 - Unit and A Side/PanelBoardLayout", "IN-LINE"},
                        {mains + "NeutralOverCurrentFaultThreshold", QVariant()}};
    QTest::newRow("version 5 kept") << "5" << false << kept;
}

void tst_SettingsAdditions::migration()
{
    QFETCH(QString, version);
    QFETCH(bool, clearNewer);
    QFETCH(QVariantMap, expected);

    QByteArray ini;
    // Leaving the section out altogether makes a file without a version, which has to be treated
    // as version 1.
    if (!version.isEmpty())
        ini += "[All]\nSettingsFormatVersion=" + version.toLatin1() + "\n\n";
    // Spaces in section names are written as %20, the way QSettings escapes them in ini files.
    ini += "[PBM%201%20-%20Unit%20and%20A%20Side]\nPanelBoardLayout=IN-LINE\n\n"
           "[PBM%201%20-%20Unit%20and%20A%20Side/PanelMainsBreaker]\nMICICanAddress=MICI 3\n"
           "NeutralOverCurrentThreshold=80\n\n"
           "[PBM%202%20-%20Unit%20and%20A%20Side]\nPanelBoardLayout=IN-LINE RIGHT\n\n"
           "[SYSTEM]\nMainsEventMaster=PBM 2 - B Side\nOther=MICI 8\n";

    SettingsFixture fixture;
    const QString file = fixture.path("old.ini");
    QVERIFY(writeEncrypted(file, ini));
    // The encrypted bytes, to compare with later. Comparing the file as it lies on disk shows
    // whether it was written at all, even with the same content.
    const QByteArray before = readBytes(file);
    {
        // The inner block destroys the store before the file is looked at again, so that anything
        // it still had to write is on disk.
        Settings store(file, clearNewer);
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            // Everything up to the last slash is the group and the rest is the key, so a breaker's
            // nested group stays whole.
            const QString group = it.key().section(QLatin1Char('/'), 0, -2);
            const QString key = it.key().section(QLatin1Char('/'), -1);
            QCOMPARE(store.getValue(group, key).toString(), it.value().toString());
            // An absent entry and an empty one both give an empty string, so their presence is
            // compared separately.
            QCOMPARE(store.getValue(group, key).isValid(), it.value().isValid());
        }
    }
    if (version == QLatin1String("5") && !clearNewer)
        QCOMPARE(readBytes(file), before);
    // A newer file is another program's: it is kept aside before the store
    // starts afresh.
    const QStringList aside = QDir(fixture.path(QString())).entryList({QStringLiteral("old.ini.newer-*")});
    // Exactly one copy is made, and only when a newer file is cleared. Older files are converted
    // in place and a kept one isn't copied.
    QCOMPARE(aside.size(), version == QLatin1String("5") && clearNewer ? 1 : 0);
    if (!aside.isEmpty())
        QCOMPARE(readBytes(fixture.path(aside.first())), before);
    // What the store read is what it wrote back.
    DecryptedIni written(file);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(written->value(it.key()).toString(), it.value().toString());
}

void tst_SettingsAdditions::unitConfigurationOverTheStore()
{
    using Unit = ConfigureUnitPresenter;
    SettingsFixture fixture;
    StoreWithProgramUnit s(fixture);
    Settings &store = s.store;
    Unit &unit = s.unit;
    store.setValue(QStringLiteral("XFM 1"), QStringLiteral("Enabled"), QStringLiteral("Yes"));

    // The first part follows one value all the way: written to the store's proxy, saved to the
    // unit configuration, and from there into the device record.
    store.setSettingValue(Settings::SystemFrequency, QStringLiteral("50 Hz"));
    store.savePendingConfiguration();
    QCOMPARE(unit.settingValue(Unit::SYSTEM, Unit::Frequency), QVariant(QStringLiteral("50 Hz")));
    XfmUnitConfig record;
    GblDataReadXfmUnitConfig(&record, 0);
    // The record holds tenths of a hertz, so 50 Hz is stored as 500.
    QCOMPARE(record.nominalFrequency, quint16(500));
    QVERIFY(record.fcs != 0);

    // The breaker's settings lie in one block of numbers per breaker; the offset finds the block
    // of breaker 3 and the constant picks the rating within it.
    const int rating = unit.getBreakerSettingOffset(Unit::START_PBM, 3) + Unit::BreakerRating;
    unit.setSettingValue(Unit::START_PBM, rating, 60);
    unit.clearBreaker(Unit::START_PBM, 3);
    // Breaker 3 is stored under index 2, as the groups count from zero. The raw read proves that
    // clearing removed the key; the next check gets 20, the default, where 60 had been set.
    QCOMPARE(store.getValue(QStringLiteral("PBM 1 - Unit and A Side/PanelBranchBreakers/2"),
                            QStringLiteral("BreakerRating")),
             QVariant());
    QCOMPARE(unit.settingValue(Unit::START_PBM, rating), QVariant(20));

    store.setSettingValue(Settings::OutputContact1ContactSource, QStringLiteral("EPO"));
    // This is written to the unit configuration, yet it has to change a setting of the store:
    // without an EPO installed, an output contact can't go on signalling one.
    unit.setSettingValue(Unit::SYSTEM, Unit::EPOInstalled, QStringLiteral("No"));
    QCOMPARE(store.settingValue(Settings::OutputContact1ContactSource), QVariant(QStringLiteral("None")));
}

// No test opens a window, so an application without a GUI is enough; it still provides the event
// loop the save timers need. The generated moc file is included below because the test class is
// declared in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_SettingsAdditions)
#include "tst_settingsadditions.moc"
