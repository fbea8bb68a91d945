/*
 * Checks what the presenter tells the property list about the row of a setting, from its editor
 * type to whether it can be edited. Each row of attributes_data() chains onto a Meta only what
 * differs from the defaults, and attributes() compares all the fields, so an attribute that
 * appears where none is expected fails as well. Many answers depend on the selected board, so the
 * tests built on UnitConfigFixture select one before they query. The others cover custom labels, a
 * model that hides rows, translation at query time and rounding.
 */
#include "markingtranslator.h"
#include "unitconfigfixture.h"

#include <QCoreApplication>
#include <QTest>

namespace {

// Everything the property list asks about one setting; the defaults are the
// "none" answers.
struct Meta
{
    QString type;
    QString label;
    QString suffix;
    // Number of the setting that decides whether the row shows. It is independent of
    // visibilityValue: some rows give a value and leave this at -1.
    int visibilitySetting = -1;
    // Invalid by default, which is not the same as an empty string; transformerHidesEpoContacts()
    // relies on the difference.
    QVariant visibilityValue;
    double minimum = -1;
    double maximum = -1;
    int decimals = -1;
    double round = 0;
    QString pattern;
    QVariant params;
    int indent = 0;
    bool readOnly = false;

    // The setters return *this so that they can be chained on the temporary from row(). That
    // reference lasts only to the end of the full expression, within which the data row copies the
    // Meta.
    Meta &is(const char *t, const char *l) { type = QLatin1String(t); label = QLatin1String(l); return *this; }
    Meta &withSuffix(const char *s) { suffix = QLatin1String(s); return *this; }
    Meta &visibleWhen(int setting, const QVariant &value = QStringLiteral("Yes"))
    {
        visibilitySetting = setting;
        visibilityValue = value;
        return *this;
    }
    // Sets the value alone, for rows that answer "Yes" without naming a deciding setting.
    Meta &visibleValue(const QVariant &value = QStringLiteral("Yes")) { visibilityValue = value; return *this; }
    Meta &limits(double low, double high) { minimum = low; maximum = high; return *this; }
    // The rounding value is half a step of the last decimal place, 0.1 / 2 = 0.05, so the two
    // fields have to change together.
    Meta &oneDecimal() { decimals = 1; round = 0.05; return *this; }
    Meta &matching(const char *p) { pattern = QLatin1String(p); return *this; }
    Meta &describedAs(const char *p) { params = QString::fromLatin1(p); return *this; }
    Meta &indented(int level) { indent = level; return *this; }
    Meta &fixed() { readOnly = true; return *this; }
};

Meta row() { return {}; }
// Returns by value: the Meta is copied before the temporary it was built on is destroyed.
Meta header(const char *label) { return row().is("text", label).fixed(); }

// Row of the details list for a member of branch breaker k (1..84).
int branch(int k, int member) { return 37 * k + 1 + member; }
// k runs from 1 to 12. For k = 1 the head 448 becomes 3727 + 448 = 4175, the number after marker
// 4174. branch() takes the same steps of 37 from another start: its k = 1 adds 38, so 448 becomes
// 486.
int subfeed(int k, int member) { return 3727 + 37 * (k - 1) + member; }

// Lists the boards with this one enabled and selects its row.
void select(UnitConfigFixture &fixture, int board)
{
    fixture.selectBoard(board);
}

} // namespace

// Lets QTest carry a Meta in a data column. The macro specializes a Qt template, so it has to
// stand at global scope, after the unnamed namespace closes and before addColumn<Meta>().
Q_DECLARE_METATYPE(Meta)

// A presenter whose decimals differ; its rounding must follow.
class TwoDecimalsPresenter : public App::ConfigureUnitPresenter
{
public:
    using App::ConfigureUnitPresenter::ConfigureUnitPresenter;
    // Ignores the setting, so any number reports two decimals. The test works only if
    // decimalsRound() reaches this override through the virtual call.
    int decimals(int) override { return 2; }
};

class tst_SettingMetadata : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Editor type, label, suffix, visibility, limits, decimals, pattern,
    // unit description, indentation and read-only state of each kind of row,
    // for the board that is selected.
    void attributes_data();
    void attributes();
    // Custom labels of the selected board rename a base member for every
    // block; the EPO contact labels carry the contact source.
    void labels();
    // A transformer unit hides the EPO contact rows.
    void transformerHidesEpoContacts();
    // Labels and unit descriptions are translated, stored option texts never.
    void translation();
    // The rounding half-step follows the decimals of the presenter in use.
    void roundingFollowsDecimals();
};

void tst_SettingMetadata::attributes_data()
{
    QTest::addColumn<int>("board");
    QTest::addColumn<int>("setting");
    QTest::addColumn<Meta>("meta");

    // "Yes" with no deciding setting: visibilitySetting() stays at -1 while visibilityValue() is
    // still valid.
    QTest::newRow("Enabled") << 0 << 0 << row().is("switch", "Enabled").visibleValue();
    QTest::newRow("COV level") << 0 << 1 << row().is("slider", "COV Level").withSuffix(" %").limits(0.1, 2).oneDecimal().visibleValue();
    QTest::newRow("EPO header") << 0 << 9 << row().is("text", "Assign EPO Output Contact").visibleWhen(8).fixed();
    // The label joins the contact's number and its source, which is None here because nothing is
    // preset.
    QTest::newRow("EPO contact 2") << 0 << 11 << row().is("switch", "2: None").visibleWhen(8).indented(1);
    QTest::newRow("frequency deviation") << 0 << 17 << row().is("slider", "Frequency Deviation").withSuffix(" Hz").visibleWhen(18).limits(0.1, 5).oneDecimal();
    // The deciding setting may lie far from the row: 19 depends on 4621.
    QTest::newRow("input voltage") << 0 << 19 << row().is("combo", "Input Voltage Rating").visibleWhen(4621);
    // A threshold is shown while its own enable switch is on: 21 follows 23, and 22 follows 24.
    QTest::newRow("overvoltage") << 1 << 21 << row().is("slider", "Overvoltage Fault").withSuffix(" %").visibleWhen(23).limits(0, 100).describedAs("above nominal");
    QTest::newRow("undervoltage") << 0 << 22 << row().is("slider", "Undervoltage Fault").withSuffix(" %").visibleWhen(24).limits(0, 100).describedAs("below nominal");
    QTest::newRow("overvoltage enable") << 0 << 23 << row().is("switch", "Overvoltage Fault Enabled").visibleValue();
    QTest::newRow("panel installed") << 5 << 26 << row().is("switch", "Panel Installed").visibleValue();
    // The same number differs by board: indented under setting 26 on a PBM, not indented on an
    // SFM, and without a deciding setting on an input. The pattern demands at least one character
    // that is not white space, so an empty or blank name does not match.
    QTest::newRow("panel name, PBM") << 5 << 27 << row().is("text", "Panel Name").visibleWhen(26).indented(1).matching("^.*\\S.*$");
    QTest::newRow("panel name, SFM") << 17 << 27 << row().is("text", "Panel Name").visibleWhen(26).matching("^.*\\S.*$");
    QTest::newRow("panel name, input") << 1 << 27 << row().is("text", "Panel Name").visibleValue().matching("^.*\\S.*$");
    QTest::newRow("logical panel id") << 5 << 28 << row().is("int", "Logical Panel ID").visibleWhen(26).limits(0, 12).indented(1);
    // The upper limit depends on the board: 84 on the A side of a PBM, 42 on the B side and 12
    // elsewhere in these rows.
    QTest::newRow("poles, A side") << 5 << 30 << row().is("int", "Number of Poles").visibleWhen(26).limits(0, 84).indented(1);
    QTest::newRow("poles, B side") << 6 << 30 << row().is("int", "Number of Poles").visibleWhen(26).limits(0, 42).indented(1);
    QTest::newRow("poles, SFM") << 17 << 30 << row().is("int", "Number of Poles").visibleWhen(26).limits(0, 12);
    QTest::newRow("poles, system") << 0 << 30 << row().is("int", "Number of Poles").visibleValue().limits(0, 12);
    QTest::newRow("branch 2 interface") << 6 << 34 << row().is("combo", "Branch 2 CT Interface").visibleValue().indented(1);
    QTest::newRow("PBM mains CTs") << 5 << 35 << header("Panel Mains CTs");
    QTest::newRow("PBM branch 1 CTs") << 5 << 84 << header("Panel Branch 1 CTs");
    QTest::newRow("PBM spare CTs") << 5 << 422 << header("Panel Spare CTs");
    QTest::newRow("SFM mains CTs") << 17 << 3595 << header("Panel Mains CTs");
    // Two blocks of 41 past the first subfeed marker lead to the third, 3726, hence the 3 in the
    // label.
    QTest::newRow("subfeed 3 CTs") << 17 << 3644 + 82 << header("Input 3 CTs");
    QTest::newRow("transformer CTs") << 3 << 4633 << header("Transformer Mains CTs");
    QTest::newRow("CT label") << 5 << 36 << row().is("text", "CT Label").indented(1).fixed();
    // Member 42 of the first CT of subfeed 1: 3645 is that CT's label, base 36, and 6 more gives
    // 42.
    QTest::newRow("CT level") << 17 << 3645 + 6
                              << row().is("double", "Auto-Zero Level").withSuffix(" A").limits(0, 65535).indented(2);
    // The last number of the space. Marker 4633 + 1 + 4 * 8 + 7 = 4673, so this is base 43 of the
    // fifth CT.
    QTest::newRow("CT polarity") << 3 << 4673 << row().is("switch", "Polarity Invert").indented(2);
    QTest::newRow("panel mains breaker") << 5 << 447 << header("Panel Mains Breaker");
    QTest::newRow("branch breakers") << 5 << 485 << header("Panel Branch Breakers");
    QTest::newRow("SFM mains breaker") << 17 << 4136 << header("Panel Mains Breaker");
    QTest::newRow("subfeed breakers") << 17 << 4174 << header("Subfeed Breakers");
    // The head of a breaker has an empty type but still a label. The number in it counts from 1
    // within its region, so both mains breakers are Breaker 1, and 893 = 486 + 37 * 11 is Breaker
    // 12.
    QTest::newRow("panel mains breaker head") << 5 << 448 << row().is("", "Breaker 1").indented(1).fixed();
    QTest::newRow("branch breaker 12 head") << 5 << 893 << row().is("", "Breaker 12").indented(1).fixed();
    QTest::newRow("SFM mains breaker head") << 17 << 4137 << row().is("", "Breaker 1").indented(1).fixed();
    QTest::newRow("subfeed breaker 12 head") << 17 << subfeed(12, 448) << row().is("", "Breaker 12").indented(1).fixed();
    // Indentation comes from the board as well as the number: the head indented on a PBM is flush
    // on a transformer.
    QTest::newRow("head on a transformer") << 3 << 448 << row().is("", "Breaker 1").fixed();
    QTest::newRow("logical id, panel mains") << 5 << 450 << row().is("int", "Logical Breaker ID").limits(0, 36).indented(2);
    // 4139 is member 450 of the SFM mains breaker, the one breaker here whose id stops at 2 and
    // not 36.
    QTest::newRow("logical id, SFM mains") << 17 << 4139 << row().is("int", "Logical Breaker ID").limits(0, 2).indented(2);
    QTest::newRow("logical id, subfeed") << 17 << subfeed(3, 450) << row().is("int", "Logical Breaker ID").limits(0, 36).indented(2);
    QTest::newRow("breaker name") << 5 << branch(9, 451) << row().is("text", "Breaker Name").matching("^.*\\S.*$").indented(2);
    QTest::newRow("rating") << 5 << 452 << row().is("int", "Rating").withSuffix(" A").limits(0, 65535).indented(2);
    // The numbers that land in record fields have ranges the fields hold.
    QTest::newRow("starting slot") << 5 << branch(2, 453) << row().is("int", "Starting Slot").limits(0, 84).indented(2).fixed();
    // The limit follows the number of slots, 12 for subfeeds against 84 for branches, and the row
    // is read-only in both.
    QTest::newRow("subfeed starting slot") << 17 << subfeed(2, 453) << row().is("int", "Starting Slot").limits(0, 12).indented(2).fixed();
    QTest::newRow("number of breaker poles") << 5 << branch(2, 454) << row().is("int", "Number of Poles").limits(1, 4).indented(2);
    QTest::newRow("placement") << 17 << 4144 << row().is("int", "Placement").limits(0, 15).indented(2);
    QTest::newRow("CT primary ratio") << 5 << 37 << row().is("int", "Primary Ratio").limits(0, 65535).indented(2);
    QTest::newRow("CT secondary ratio") << 3 << 4636 << row().is("int", "Secondary Ratio").limits(0, 65535).indented(2);
    QTest::newRow("BAM address") << 17 << 4157 << row().is("combo", "BAM CAN Address").indented(2).fixed();
    QTest::newRow("BAM position") << 17 << 4158 << row().is("combo", "BAM Position").indented(2);
    // Member 470 depends on member 476 of the same breaker.
    QTest::newRow("overcurrent fault") << 5 << 470 << row().is("slider", "Overcurrent Fault").withSuffix(" %").visibleWhen(476).limits(0, 100).describedAs("of rated").indented(2);
    // The deciding number moves with the block: branch 3 turns 473 into 585 and 480 into 592.
    // Pointing at 480 itself would tie the row to the mains breaker.
    QTest::newRow("neutral warning threshold, branch 3") << 5 << branch(3, 473) << row().is("slider", "Neutral Overcurrent Warning").withSuffix(" %").visibleWhen(branch(3, 480)).limits(0, 100).describedAs("of rated").indented(2);
    QTest::newRow("ground threshold") << 17 << 4163 << row().is("slider", "Ground Overcurrent").withSuffix(" A").visibleWhen(4170).limits(0, 100).indented(2);
    // The two mains breakers give "Yes" with no deciding setting, while branches and subfeeds
    // depend on member 478 of their own block: for branch 7, 735 follows 738.
    QTest::newRow("under-current, panel mains") << 5 << 475 << row().is("slider", "Undercurrent Fault").withSuffix(" %").visibleValue().limits(0, 100).describedAs("of rated").indented(2);
    QTest::newRow("under-current, SFM mains") << 17 << 4164 << row().is("slider", "Undercurrent Fault").withSuffix(" %").visibleValue().limits(0, 100).describedAs("of rated").indented(2);
    QTest::newRow("under-current, branch 7") << 5 << branch(7, 475) << row().is("slider", "Undercurrent Fault").withSuffix(" %").visibleWhen(branch(7, 478)).limits(0, 100).describedAs("of rated").indented(2);
    QTest::newRow("under-current, subfeed 2") << 17 << subfeed(2, 475) << row().is("slider", "Undercurrent Fault").withSuffix(" %").visibleWhen(subfeed(2, 478)).limits(0, 100).describedAs("of rated").indented(2);
    // Here the branches are the exception: both mains breakers and the subfeeds depend on their
    // own member 456, as 4169 does on 4145, but a branch names no deciding setting.
    QTest::newRow("neutral warning, panel mains") << 5 << 480 << row().is("switch", "Neut Overcurr Warning Enabled").visibleWhen(456).indented(2);
    QTest::newRow("neutral warning, branch") << 5 << branch(40, 480) << row().is("switch", "Neut Overcurr Warning Enabled").visibleValue().indented(2);
    QTest::newRow("neutral warning, SFM mains") << 17 << 4169 << row().is("switch", "Neut Overcurr Warning Enabled").visibleWhen(4145).indented(2);
    QTest::newRow("neutral warning, subfeed") << 17 << subfeed(12, 480) << row().is("switch", "Neut Overcurr Warning Enabled").visibleWhen(subfeed(12, 456)).indented(2);
    QTest::newRow("trip on an input") << 1 << 482 << row().is("switch", "Tripped Enabled");
    QTest::newRow("branch 84 hysteresis") << 5 << 3593 << row().is("int", "Event Detect Delay").withSuffix(" s").limits(0, 65535).indented(2);
    // Numbers that only mark a place in the space answer with the defaults throughout, even where
    // they have a storage key, as 3594 does.
    QTest::newRow("SFM unit marker") << 17 << 3594 << row();
    QTest::newRow("end of subfeed breakers") << 17 << 4619 << row();
    QTest::newRow("transformer unit marker") << 3 << 4620 << row();
    QTest::newRow("power rating") << 3 << 4622 << row().is("slider", "Output Power Rating").withSuffix(" kVA").limits(0, 1200);
    QTest::newRow("current rating") << 3 << 4623 << row().is("int", "Output Current Rating").withSuffix(" A").limits(0, 65535);
    QTest::newRow("THD threshold") << 1 << 4624 << row().is("slider", "Voltage Over THD").withSuffix(" %").visibleWhen(4625).limits(3, 99);
    // Visible under a condition and read-only at once: the two answers are independent.
    QTest::newRow("high temperature fault") << 3 << 4626 << row().is("switch", "High Temp Fault Enabled").visibleWhen(4621).fixed();
    QTest::newRow("sensor fail") << 3 << 4628 << row().is("switch", "Temp Sensor Fail Enabled").fixed();
    QTest::newRow("shutdown level") << 2 << 4631 << row().is("slider", "Undervoltage Shutdown Level").withSuffix(" %").limits(50, 85);
    QTest::newRow("shutdown delay") << 2 << 4632 << row().is("slider", "Undervoltage Shutdown Delay").withSuffix(" cycles").limits(1, 10);
    // A number past the end or below 0 has to give the defaults as well.
    QTest::newRow("end of the space") << 0 << 4674 << row();
    QTest::newRow("negative") << 0 << -1 << row();
}

void tst_SettingMetadata::attributes()
{
    QFETCH(int, board);
    QFETCH(int, setting);
    QFETCH(Meta, meta);

    UnitConfigFixture fixture;
    Presenter &presenter = *fixture.presenter;
    // Comes before the queries, because type, limits, indentation and visibility are answered for
    // the selected board. The check after it stops the row early if the selection did not take
    // effect, so later mismatches are not blamed on the wrong board.
    select(fixture, board);
    QCOMPARE(int(presenter.selectedBoard()), board);

    QCOMPARE(presenter.settingType(setting), meta.type);
    QCOMPARE(presenter.settingLabel(setting), meta.label);
    QCOMPARE(presenter.suffixForSetting(setting), meta.suffix);
    QCOMPARE(presenter.visibilitySetting(setting), meta.visibilitySetting);
    QCOMPARE(presenter.visibilityValue(setting), meta.visibilityValue);
    QCOMPARE(presenter.minimumValue(setting), meta.minimum);
    QCOMPARE(presenter.maximumValue(setting), meta.maximum);
    QCOMPARE(presenter.decimals(setting), meta.decimals);
    QCOMPARE(presenter.decimalsRound(setting), meta.round);
    QCOMPARE(presenter.regExValidator(setting), meta.pattern);
    QCOMPARE(presenter.params(setting), meta.params);
    QCOMPARE(presenter.indentLevel(setting), meta.indent);
    QCOMPARE(presenter.readOnly(setting), meta.readOnly);
    // The overload with a list has to give the same answer even when the list is not empty.
    QCOMPARE(presenter.readOnly(setting, QVariantList{QStringLiteral("pending")}), meta.readOnly);
}

void tst_SettingMetadata::labels()
{
    UnitConfigFixture fixture;
    Presenter &presenter = *fixture.presenter;
    fixture.store.preset(UnitSettingsStore::OutputContact1ContactSource, QStringLiteral("EPO"));
    select(fixture, 0);
    QCOMPARE(presenter.settingLabel(Presenter::EPOOutputContact1), QStringLiteral("1: EPO"));
    QCOMPARE(presenter.settingLabel(Presenter::EPOOutputContact2), QStringLiteral("2: None"));

    // Custom labels are filed under the board name and the setting's key. This one replaces the
    // whole text, so the leading "1: " disappears too.
    fixture.store.setCustomLabel(QStringLiteral("SYSTEM"),
                                 qMakePair(QStringLiteral("EPOOutputContact1"), QVariant(QStringLiteral("Shunt trip"))));
    QCOMPARE(presenter.settingLabel(Presenter::EPOOutputContact1), QStringLiteral("Shunt trip"));

    // A custom label of a board's key names that member of every block.
    fixture.store.setCustomLabel(QStringLiteral("PBM 1 - Unit and A Side"),
                                 qMakePair(QStringLiteral("BreakerRating"), QVariant(QStringLiteral("Amps"))));
    // One label on the key covers the mains rating 452 and the rating of branch 84, number 37 * 84
    // + 1 + 452 = 3561. The SYSTEM label does not apply while a PBM is selected, so the contact
    // reads "1: EPO" again, and the B side, a board of its own, keeps "Rating".
    select(fixture, 5);
    QCOMPARE(presenter.settingLabel(452), QStringLiteral("Amps"));
    QCOMPARE(presenter.settingLabel(branch(84, 452)), QStringLiteral("Amps"));
    QCOMPARE(presenter.settingLabel(Presenter::EPOOutputContact1), QStringLiteral("1: EPO"));
    select(fixture, 6);
    QCOMPARE(presenter.settingLabel(452), QStringLiteral("Rating"));
}

void tst_SettingMetadata::transformerHidesEpoContacts()
{
    UnitConfigFixture fixture;
    fixture.store.preset(Pelmora::ISettings::ModelNumber, QStringLiteral("QW225"));
    select(fixture, 0);
    // The rows still name EPOInstalled as their deciding setting but ask for an empty string
    // instead of "Yes". The isValid() check keeps that apart from an invalid variant, which means
    // that there is no condition. Setting 8 itself keeps "Yes".
    for (int setting : {9, 10, 11}) {
        QCOMPARE(fixture.presenter->visibilitySetting(setting), int(Presenter::EPOInstalled));
        QCOMPARE(fixture.presenter->visibilityValue(setting), QVariant(QString()));
        QVERIFY(fixture.presenter->visibilityValue(setting).isValid());
    }
    QCOMPARE(fixture.presenter->visibilityValue(8), QVariant(QStringLiteral("Yes")));
}

void tst_SettingMetadata::translation()
{
    UnitConfigFixture fixture;
    Presenter &presenter = *fixture.presenter;
    fixture.store.preset(UnitSettingsStore::OutputContact1ContactSource, QStringLiteral("EPO"));
    select(fixture, 5);
    MarkingTranslator translator;
    // Installed after the board is selected, so the marks appear only if the texts are translated
    // when they are asked for and not kept from the selection.
    QCoreApplication::installTranslator(&translator);
    QCOMPARE(presenter.settingLabel(Presenter::COVLevel), QStringLiteral("DE:COV Level"));
    QCOMPARE(presenter.settingLabel(893), QStringLiteral("DE:Breaker 12"));
    QCOMPARE(presenter.settingLabel(3644 + 41), QStringLiteral("DE:Input 2 CTs"));
    // One mark stands in front of the whole label; the contact source inside it gets none of its
    // own.
    QCOMPARE(presenter.settingLabel(Presenter::EPOOutputContact1), QStringLiteral("DE:1: EPO"));
    QCOMPARE(presenter.params(470), QVariant(QStringLiteral("DE:of rated")));
    // Type names and option values are identifiers that other code and stored settings compare
    // with, so they have to come back unmarked.
    QCOMPARE(presenter.settingType(Presenter::Frequency), QStringLiteral("combo"));
    QCOMPARE(presenter.valueForOption(Presenter::Frequency, 0), QVariant(QStringLiteral("50 Hz")));
    QCOMPARE(presenter.valueForOption(Presenter::PanelBoardLayout, 2), QVariant(QStringLiteral("SIDE-BY-SIDE")));
    // Later tests would see marked labels if the translator stayed installed. A failed comparison
    // returns before this line, and then the QTranslator destructor removes it.
    QCoreApplication::removeTranslator(&translator);
}

void tst_SettingMetadata::roundingFollowsDecimals()
{
    // Declared before the presenter that is built on it, so it is destroyed after it.
    UnitSettingsStore store;
    TwoDecimalsPresenter presenter(nullptr, store);
    // Half a step at two decimals is 0.01 / 2 = 0.005; a fixed 0.05 would fail here.
    QCOMPARE(presenter.decimalsRound(Presenter::XfmrOutputPowerRating), 0.005);
}

QTEST_GUILESS_MAIN(tst_SettingMetadata)
#include "tst_settingmetadata.moc"
