/*
 * Checks the meter tables for panels, inputs, the transformer, breakers and subfeeds against the
 * objects of one fixture unit, mostly by running the same slot for several kinds of table. A Kind
 * ties the helpers together: makeTable() builds the table, point() gives it an object, and
 * readings() returns the object whose values its cells should show. Expected texts are mostly
 * taken from those readings, so the tests check which reading lands in which cell and not its
 * number. The usual order is to seed the unit, build the table, attach a QAbstractItemModelTester
 * and then point the table, so that pointing itself runs under the tester's checks.
 */
#include "unitfixture.h"

#include <breakermeterdatamodel.h>
#include <inputmeterdatamodel.h>
#include <mainmeterdatamodel.h>
#include <sfmmeterdatamodel.h>
#include <transformermeterdatamodel.h>

#include <breaker.h>
#include <input.h>
#include <mains.h>
#include <sfmbreaker.h>
#include <xfm.h>

#include <doublevalue.h>
#include <tripledoublevalue.h>

#include <QAbstractItemModelTester>
#include <QSortFilterProxyModel>
#include <QTranslator>
#include <QtTest>

#include <memory>

using namespace ViewsTest;
using App::BaseMeterDataModel;

namespace {

// The text a cell shows when its row has no reading for that column, or when the reading has no
// data.
const QString Dash = QStringLiteral("---");
// Writing this number to a reading makes it count as missing; noDataMarker() sets it and expects
// Dash back.
constexpr double NoData = Pelmora::DoubleValue::NoData;

// One table class pointed at one object of the fixture unit.
enum Kind { Main, InputTable, Transformer, BreakerTable, BreakerNoNeutral, Subfeed };

// The enum value is the array index, so the names must follow the order of Kind, and a new kind
// needs a name here. The names become part of the data row tags.
const char *kindName(Kind kind)
{
    static const char *const names[] = {"main",    "input",   "transformer",
                                        "breaker", "breaker without neutral",
                                        "subfeed"};
    return names[kind];
}

// The loops that cover all kinds run over this list, so a new enum value is left out of them until
// it is added here.
const QList<Kind> AllKinds = {Main, InputTable, Transformer, BreakerTable, BreakerNoNeutral, Subfeed};

// The tables with an index of any row and column, for cells that index()
// refuses to make.
class RawIndexer
{
public:
    virtual ~RawIndexer() = default;
    virtual QModelIndex rawIndex(int row, int column) const = 0;
};

// Inherits from the table under test because createIndex() is protected in QAbstractItemModel. The
// second base is not a template, so code that holds just a BaseMeterDataModel can still reach
// rawIndex(), whichever table is behind it.
template<class Table>
class Probe : public Table, public RawIndexer
{
public:
    QModelIndex rawIndex(int row, int column) const override
    {
        // The explicit this-> is required: the base depends on the template parameter, so a bare
        // createIndex would not be looked up there.
        return this->createIndex(row, column);
    }
};

// Returns a table that points at nothing yet. Both breaker kinds share one class, because they
// differ only in the breaker that point() passes in.
std::unique_ptr<BaseMeterDataModel> makeTable(Kind kind)
{
    switch (kind) {
    case Main:
        return std::make_unique<Probe<App::MainMeterDataModel>>();
    case InputTable:
        return std::make_unique<Probe<App::InputMeterDataModel>>();
    case Transformer:
        return std::make_unique<Probe<App::TransformerMeterDataModel>>();
    case BreakerTable:
    case BreakerNoNeutral:
        return std::make_unique<Probe<App::BreakerMeterDataModel>>();
    case Subfeed:
        return std::make_unique<Probe<App::SFMMeterDataModel>>();
    }
    // Reached only by a value outside the enum, which gives a null table.
    return {};
}

// Casts sideways from one base of Probe to the other. It works for tables from makeTable(); one
// built without Probe would make this reference cast throw std::bad_cast.
QModelIndex rawIndex(const BaseMeterDataModel &table, int row, int column)
{
    return dynamic_cast<const RawIndexer &>(table).rawIndex(row, column);
}

// The breaker each breaker kind shows: 4 poles, with and without neutral.
QSharedPointer<model::Breaker> kindBreaker(const UnitFixture &unit, Kind kind)
{
    // Breaker 12 has a neutral and 16 has none. Every kind other than BreakerTable ends up with
    // 16, so callers should pass just the two breaker kinds.
    return unit.breaker(PbmInline, kind == BreakerTable ? 12 : 16);
}

// Points the table of a kind at its usual object; `other` picks a second
// object of the same sort (none for the transformer: the unit has one).
void point(BaseMeterDataModel &table, Kind kind, const UnitFixture &unit, bool other = false)
{
    // The static_casts below are unchecked, so kind must be the one the table was made with.
    switch (kind) {
    case Main:
        static_cast<App::MainMeterDataModel &>(table).setDataObject(
                unit.board(other ? PbmSideBySide : PbmInline));
        break;
    case InputTable:
        static_cast<App::InputMeterDataModel &>(table).setDataObject(unit.input(other ? 1 : 0));
        break;
    case Transformer:
        static_cast<App::TransformerMeterDataModel &>(table).setDataObject(
                other ? nullptr : unit.xfm1());
        break;
    case BreakerTable:
    case BreakerNoNeutral:
        // The pole count is an argument of its own and is not taken from the breaker. Breaker 6 is
        // listed with 3 poles in breakerPhases_data() and is still passed with 4 here.
        static_cast<App::BreakerMeterDataModel &>(table).setDataObject(
                4, other ? unit.breaker(PbmInline, 6) : kindBreaker(unit, kind));
        break;
    case Subfeed:
        // A subfeed table takes a board and a breaker number. Number 1 is used on both boards, so
        // the board alone makes the difference.
        static_cast<App::SFMMeterDataModel &>(table).setDataObject(
                unit.board(other ? SfmSubfeeds : SfmPanel), 1);
        break;
    }
}

// The object whose `values` name the readings of a kind's rows. A subfeed
// breaker lists its board's voltages too.
model::ModelObject *readings(const UnitFixture &unit, Kind kind, bool other = false)
{
    // Has to pick the same objects as point(), for `other` too; otherwise a table would be
    // compared with readings it does not show.
    switch (kind) {
    case Main:
        return unit.board(other ? PbmSideBySide : PbmInline);
    case InputTable:
        return unit.input(other ? 1 : 0);
    // The one null result: there is no second transformer, so callers that pass `other` have to
    // test for it.
    case Transformer:
        return other ? nullptr : unit.xfm1();
    case BreakerTable:
    case BreakerNoNeutral:
        // The shared pointer is a temporary, so the raw pointer returned does not keep the breaker
        // alive. It is good for as long as the unit holds the breaker.
        return (other ? unit.breaker(PbmInline, 6) : kindBreaker(unit, kind)).data();
    case Subfeed:
        return unit.breaker(other ? SfmSubfeeds : SfmPanel, 1).data();
    }
    return nullptr;
}

// Returns the first value that has both the wanted type and the name, or null. The type is part of
// the search: layout() asks for a single reading first and tries a triple of the same name if
// there is none. With Pelmora::Value as T, either sort matches.
template<class T>
T *reading(const model::ModelObject *object, const QString &name)
{
    for (Pelmora::Value *value : object->values) {
        auto *found = qobject_cast<T *>(value);
        if (found && found->name() == name)
            return found;
    }
    return nullptr;
}

// Moves one reading to a new number.
void touch(Pelmora::Value *value)
{
    // Adding 100 to the current number makes the new one differ, so there is a real change to
    // signal. For a triple the first phase is enough, and a value of neither type is left alone.
    if (auto *triple = qobject_cast<Pelmora::TripleDoubleValue *>(value))
        triple->setValue1Dbl(triple->value1() + 100);
    else if (auto *single = qobject_cast<Pelmora::DoubleValue *>(value))
        single->setValue(single->value() + 100);
}

// Reads a whole row through index() and data(), as a view would. Element 0 is the label, 1 to 3
// are the phases and 4 is the single value; a cell without an answer becomes an empty text.
QStringList rowTexts(const QAbstractItemModel &table, int row)
{
    QStringList texts;
    for (int column = 0; column < table.columnCount(); ++column)
        texts << table.index(row, column).data().toString();
    return texts;
}

// Translates one text of one context.
class OneTextTranslator : public QTranslator
{
public:
    // The context and source are kept as bare pointers, so they have to outlive the translator.
    // The string literals passed in this test do.
    OneTextTranslator(const char *context, const char *source, const QString &translation)
        : m_context(context), m_source(source), m_translation(translation)
    {
    }
    // A QTranslator with no file loaded reports itself empty, but this one has a text to offer
    // without a file.
    bool isEmpty() const override { return false; }
    // Context and source must both match. Otherwise the null string tells Qt that there is no
    // translation here, and it goes on to the next translator and at last to the source text.
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        return qstrcmp(context, m_context) == 0 && qstrcmp(source, m_source) == 0
                ? m_translation
                : QString();
    }

private:
    const char *m_context;
    const char *m_source;
    QString m_translation;
};

} // namespace

// Lets a Kind be stored in a QVariant, as addColumn<Kind>() and QFETCH need. The macro has to
// stand at global scope and before its first use in the class below.
Q_DECLARE_METATYPE(Kind)

class tst_MeterDataModels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every row shows its label, the phases of its three-phase reading and
    // its single reading, each from the right value of the right object.
    void layout_data();
    void layout();
    // Phase columns and rows of a breaker follow its poles and neutral,
    // unless every phase is asked for.
    void breakerPhases_data();
    void breakerPhases();
    // Only display-role cells inside the table of a pointed table answer.
    void invalidCells_data();
    void invalidCells();
    // A reading without data shows "---" in its own cell only.
    void noDataMarker_data();
    void noDataMarker();
    // One change of a watched reading signals every value cell, once.
    void updateSpansValueCells_data();
    void updateSpansValueCells();
    // Once pointed elsewhere, the previous object's changes are not signalled.
    void previousObjectSilent_data();
    void previousObjectSilent();
    // What pointing a table at an object, or at nothing, signals.
    void pointingSignals_data();
    void pointingSignals();
    // The component and sub-component of an export line.
    void names_data();
    void names();
    // Five horizontal header texts, nothing else.
    void headers_data();
    void headers();
    // quantityRows names each shown row once, for the quantity it shows.
    void quantityRows_data();
    void quantityRows();
    // Header texts translate in the base's context; the breaker's in its own.
    void headerTranslationContexts();
    // A view over the breaker table learns a row count that moved with the
    // breaker or its neutral.
    void breakerRowCountReachesViews();
    // A table whose object went away shows empty cells.
    void objectDestroyed();
};

// Holds the expected layout of each table as names of readings, which layout() turns into texts.
// The position within a list is the row number, so moving an entry here means that the table's row
// has moved.
void tst_MeterDataModels::layout_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("phases"); // three-phase reading; empty: "---"
    QTest::addColumn<QString>("value");  // single reading, or a phase 1; empty: "---"

    struct Row
    {
        const char *label;
        const char *phases;
        const char *value;
    };
    // The tag combines kind, row number and label, so a failure names the exact table row and no
    // two tags are alike.
    const auto add = [](Kind kind, const QList<Row> &rows) {
        for (int row = 0; row < rows.size(); ++row) {
            const Row &r = rows.at(row);
            QTest::addRow("%s %d %s", kindName(kind), row, r.label)
                    << kind << row << QString::fromUtf8(r.label) << QString::fromUtf8(r.phases)
                    << QString::fromUtf8(r.value);
        }
    };

    // Most rows fill either the phases or the value. Where both are named, the row mixes two
    // readings: the current load row shows Current Load in the phase columns and Load in the last
    // one.
    add(Main, {{"Current (A)", "Current", ""},
               {"Neutral Current (A)", "", "Neutral Current"},
               {"Ground Current (A)", "", "Ground Current"},
               {"Current Load (% A)", "Current Load", "Load"},
               {"Voltage (L-L) (V)", "Voltage (L-L)", ""},
               {"Voltage (L-N) (V)", "Voltage (L-N)", ""},
               {"Frequency (Hz)", "", "Frequency"},
               {"Real Power (kW)", "", "Real Power"},
               {"Apparent Power (kVA)", "", "Apparent Power"},
               {"Power Factor (Abs)", "Power Factor", "Power Factor Total"},
               {"Energy (kWh)", "", "Energy"},
               {"Peak Current (A)", "Peak Current", ""},
               {"Peak Demand (kW)", "", "Peak Demand"},
               {"Current Crest Factor", "Current Crest Factor", ""},
               {"iTHD (%)", "iTHD", ""},
               {"i 3rd Harmonic (%)", "i 3rd Harmonic", ""},
               {"i 5th Harmonic (%)", "i 5th Harmonic", ""},
               {"i 7th Harmonic (%)", "i 7th Harmonic", ""},
               {"i 9th Harmonic (%)", "i 9th Harmonic", ""},
               {"vTHD (%)", "vTHD", ""},
               {"v 3rd Harmonic (%)", "v 3rd Harmonic", ""},
               {"v 5th Harmonic (%)", "v 5th Harmonic", ""},
               {"v 7th Harmonic (%)", "v 7th Harmonic", ""},
               {"v 9th Harmonic (%)", "v 9th Harmonic", ""}});
    // An input has no currents or power, which leaves seven rows: the line voltage, the frequency
    // and the voltage harmonics.
    add(InputTable, {{"Voltage (L-L) (V)", "Voltage (L-L)", ""},
                     {"Frequency (Hz)", "", "Frequency"},
                     {"vTHD (%)", "vTHD", ""},
                     {"v 3rd Harmonic (%)", "v 3rd Harmonic", ""},
                     {"v 5th Harmonic (%)", "v 5th Harmonic", ""},
                     {"v 7th Harmonic (%)", "v 7th Harmonic", ""},
                     {"v 9th Harmonic (%)", "v 9th Harmonic", ""}});
    // The longest table, with 27 rows against the 24 of the main table. The extra three are the
    // input voltage, the load in % kVA, which has a row of its own here, and the K-factor.
    add(Transformer, {{"Input Voltage (L-L) (V)", "Input Voltage (L-L)", ""},
                      {"Output Voltage (L-L) (V)", "Output Voltage (L-L)", ""},
                      {"Output Voltage (L-N) (V)", "Output Voltage (L-N)", ""},
                      {"Current (A)", "Current", ""},
                      {"Neutral Current (A)", "", "Neutral Current"},
                      {"Ground Current (A)", "", "Ground Current"},
                      {"Current Load (% A)", "Current Load", ""},
                      {"Frequency (Hz)", "", "Frequency"},
                      {"Real Power (kW)", "", "Real Power"},
                      {"Apparent Power (kVA)", "", "Apparent Power"},
                      {"Load (% kVA)", "", "Load"},
                      {"Power Factor (Abs)", "Power Factor", "Power Factor Total"},
                      {"Energy (kWh)", "", "Energy"},
                      {"Peak Current (A)", "Peak Current", ""},
                      {"Peak Demand (kW)", "", "Peak Demand"},
                      {"Current Crest Factor", "Current Crest Factor", ""},
                      {"K-Factor", "K-Factor", "K-Factor Total"},
                      {"iTHD (%)", "iTHD", ""},
                      {"i 3rd Harmonic (%)", "i 3rd Harmonic", ""},
                      {"i 5th Harmonic (%)", "i 5th Harmonic", ""},
                      {"i 7th Harmonic (%)", "i 7th Harmonic", ""},
                      {"i 9th Harmonic (%)", "i 9th Harmonic", ""},
                      {"vTHD (%)", "vTHD", ""},
                      {"v 3rd Harmonic (%)", "v 3rd Harmonic", ""},
                      {"v 5th Harmonic (%)", "v 5th Harmonic", ""},
                      {"v 7th Harmonic (%)", "v 7th Harmonic", ""},
                      {"v 9th Harmonic (%)", "v 9th Harmonic", ""}});
    // For a breaker, the current load and the power factor are expected in the last column, with
    // no phase texts. The other tables that have these rows fill their phase columns.
    add(BreakerTable, {{"Current (A)", "Current", ""},
                       {"Neutral Current (A)", "", "Neutral Current"},
                       {"Current Load (% A)", "", "Current Load"},
                       {"Real Power (kW)", "", "Real Power"},
                       {"Power Factor (Abs)", "", "Power Factor"},
                       {"Energy (kWh)", "", "Energy"},
                       {"Peak Current (A)", "Peak Current", ""},
                       {"Peak Demand (kW)", "", "Peak Demand"}});
    // The neutral row is left out, the rows below it move up.
    add(BreakerNoNeutral, {{"Current (A)", "Current", ""},
                           {"Current Load (% A)", "", "Current Load"},
                           {"Real Power (kW)", "", "Real Power"},
                           {"Power Factor (Abs)", "", "Power Factor"},
                           {"Energy (kWh)", "", "Energy"},
                           {"Peak Current (A)", "Peak Current", ""},
                           {"Peak Demand (kW)", "", "Peak Demand"}});
    // Voltages, frequency and voltage harmonics are the board's; the
    // neutral current and power factors the subfeed breaker's own.
    add(Subfeed, {{"Current (A)", "Current", ""},
                  {"Neutral Current (A)", "", "Neutral Current"},
                  {"Ground Current (A)", "", "Ground Current"},
                  {"Current Load (% A)", "Current Load", ""},
                  {"Voltage (L-L) (V)", "Voltage (L-L)", ""},
                  {"Voltage (L-N) (V)", "Voltage (L-N)", ""},
                  {"Frequency (Hz)", "", "Frequency"},
                  {"Real Power (kW)", "", "Real Power"},
                  {"Apparent Power (kVA)", "", "Apparent Power"},
                  {"Power Factor (Abs)", "Power Factor", "Power Factor"},
                  {"Energy (kWh)", "", "Energy"},
                  {"Peak Current (A)", "Peak Current", ""},
                  {"Peak Demand (kW)", "", "Peak Demand"},
                  {"Current Crest Factor", "Current Crest Factor", ""},
                  {"iTHD (%)", "iTHD", ""},
                  {"i 3rd Harmonic (%)", "i 3rd Harmonic", ""},
                  {"i 5th Harmonic (%)", "i 5th Harmonic", ""},
                  {"i 7th Harmonic (%)", "i 7th Harmonic", ""},
                  {"i 9th Harmonic (%)", "i 9th Harmonic", ""},
                  {"vTHD (%)", "vTHD", ""},
                  {"v 3rd Harmonic (%)", "v 3rd Harmonic", ""},
                  {"v 5th Harmonic (%)", "v 5th Harmonic", ""},
                  {"v 7th Harmonic (%)", "v 7th Harmonic", ""},
                  {"v 9th Harmonic (%)", "v 9th Harmonic", ""}});
}

// Starts from a row of markers and replaces only the cells the data row names a reading for, so a
// reading that turns up in a wrong column fails as well.
void tst_MeterDataModels::layout()
{
    QFETCH(Kind, kind);
    QFETCH(int, row);
    QFETCH(QString, label);
    QFETCH(QString, phases);
    QFETCH(QString, value);

    UnitFixture unit;
    unit.seedReadings();
    // The unit is declared before the table and the table before its tester, so they are destroyed
    // the other way round: nothing outlives what it watches.
    const std::unique_ptr<BaseMeterDataModel> table = makeTable(kind);
    QAbstractItemModelTester tester(table.get());
    point(*table, kind, unit);
    const model::ModelObject *object = readings(unit, kind);

    QStringList expected = {label, Dash, Dash, Dash, Dash};
    if (!phases.isEmpty()) {
        const auto *triple = reading<Pelmora::TripleDoubleValue>(object, phases);
        QVERIFY2(triple, qPrintable(phases));
        expected[1] = triple->value1Str();
        expected[2] = triple->value2Str();
        expected[3] = triple->value3Str();
    }
    if (!value.isEmpty()) {
        // A single reading of that name, else the first phase of a triple.
        if (const auto *single = reading<Pelmora::DoubleValue>(object, value)) {
            expected[4] = single->valueStr();
        } else {
            const auto *triple = reading<Pelmora::TripleDoubleValue>(object, value);
            QVERIFY2(triple, qPrintable(value));
            expected[4] = triple->value1Str();
        }
    }
    // In QString, null and empty compare equal, so this catches both. Without it, a blank reading
    // and a blank cell would match and prove nothing. mid(1) leaves the label out.
    QVERIFY(!expected.mid(1).contains(QString())); // every reading seeded
    QCOMPARE(rowTexts(*table, row), expected);
}

// The expected phase count is the poles, less one for a neutral, kept between 1 and 3: 3 poles
// with a neutral give 2, 4 without one still give 3, and 1 with one still gives 1. Pole counts of
// 0 and 5 lie outside 1 to 4 and give 1. There are 8 rows with a neutral and 7 without, and
// showing all phases gives 8 rows and 3 phases in any case.
void tst_MeterDataModels::breakerPhases_data()
{
    QTest::addColumn<int>("board");
    QTest::addColumn<int>("breakerId");
    QTest::addColumn<int>("poles"); // -1: the breaker's own
    QTest::addColumn<bool>("showAllPhases");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("phases");

    // The fixture's panel breakers, 1 to 4 poles, with and without neutral.
    QTest::newRow("1 pole, neutral") << int(PbmInline) << 1 << -1 << false << 8 << 1;
    QTest::newRow("1 pole") << int(PbmSideBySide) << 2 << -1 << false << 7 << 1;
    QTest::newRow("2 poles, neutral") << int(PbmInline) << 2 << -1 << false << 8 << 1;
    QTest::newRow("2 poles") << int(PbmInline) << 4 << -1 << false << 7 << 2;
    QTest::newRow("3 poles, neutral") << int(PbmInline) << 6 << -1 << false << 8 << 2;
    QTest::newRow("3 poles") << int(PbmInline) << 9 << -1 << false << 7 << 3;
    QTest::newRow("4 poles, neutral") << int(PbmInline) << 12 << -1 << false << 8 << 3;
    QTest::newRow("4 poles") << int(PbmInline) << 16 << -1 << false << 7 << 3;
    // Breakers 16 and 12 have 4 poles of their own. Passing 0 or 5 for them shows that the
    // argument decides the phase columns, while the neutral still comes from the breaker.
    QTest::newRow("0 poles") << int(PbmInline) << 16 << 0 << false << 7 << 1;
    QTest::newRow("5 poles") << int(PbmInline) << 16 << 5 << false << 7 << 1;
    QTest::newRow("5 poles, neutral") << int(PbmInline) << 12 << 5 << false << 8 << 1;
    QTest::newRow("2 poles, neutral, all phases") << int(PbmInline) << 2 << -1 << true << 8 << 3;
    // This breaker has no neutral, yet the neutral row is expected, since all phases are asked
    // for.
    QTest::newRow("1 pole, all phases") << int(PbmSideBySide) << 2 << -1 << true << 8 << 3;
}

void tst_MeterDataModels::breakerPhases()
{
    QFETCH(int, board);
    QFETCH(int, breakerId);
    QFETCH(int, poles);
    QFETCH(bool, showAllPhases);
    QFETCH(int, rows);
    QFETCH(int, phases);

    UnitFixture unit;
    unit.seedReadings();
    const QSharedPointer<model::Breaker> breaker = unit.breaker(board, breakerId);
    QVERIFY(breaker);
    // The marker -1 is replaced by the pole count the fixture built the breaker with. This changes
    // just the local copy that QFETCH made.
    if (poles < 0)
        poles = UnitFixture::breakerSetup(board, breakerId)->poles;

    App::BreakerMeterDataModel table;
    QAbstractItemModelTester tester(&table);
    // Set before pointing, so that the row count and cells checked below already take it into
    // account.
    table.showAllPhases = showAllPhases;
    table.setDataObject(poles, breaker);

    QCOMPARE(table.rowCount(), rows);
    // Builds the three phase cells: the first `phases` texts, then markers up to three. With
    // phases at 2 that is the first text, the second text and "---".
    const auto filled = [phases](const Pelmora::TripleDoubleValue &value) {
        const QStringList all = {value.value1Str(), value.value2Str(), value.value3Str()};
        QStringList shown = all.mid(0, phases);
        while (shown.size() < 3)
            shown << Dash;
        return shown;
    };
    QCOMPARE(rowTexts(table, 0).mid(1, 3), filled(breaker->current));
    // The last two rows are counted from the end because the neutral row shifts them: peak current
    // is row 6 of 8 but row 5 of 7.
    QCOMPARE(rowTexts(table, rows - 2).mid(1, 3), filled(breaker->peakCurrent));
    QCOMPARE(rowTexts(table, rows - 2).at(0), QStringLiteral("Peak Current (A)"));
    QCOMPARE(rowTexts(table, rows - 1).at(0), QStringLiteral("Peak Demand (kW)"));
    if (rows == 8) {
        // Without a neutral conductor the neutral row holds the no-data marker.
        QCOMPARE(rowTexts(table, 1),
                 QStringList({QStringLiteral("Neutral Current (A)"), Dash, Dash, Dash,
                              breaker->hasNeutral ? breaker->neutralCurrent.valueStr() : Dash}));
    }
}

// Each row spoils one thing, the role, the column, the row or the pointing, and keeps the rest
// valid, so a failure shows which check in data() is missing.
void tst_MeterDataModels::invalidCells_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("pointed");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("role");

    for (Kind kind : AllKinds) {
        // The row count of each table, used as a row number, is the first row past its end. The
        // counts match the lists in layout_data().
        const int rows = kind == BreakerNoNeutral ? 7 : kind == BreakerTable ? 8
                : kind == Main || kind == Subfeed ? 24
                : kind == InputTable ? 7 : 27;
        const char *name = kindName(kind);
        QTest::addRow("%s: edit role", name) << kind << true << 0 << 1 << int(Qt::EditRole);
        QTest::addRow("%s: column role", name) << kind << true << 0 << 1 << int(Qt::UserRole + 1);
        QTest::addRow("%s: column 5", name) << kind << true << 0 << 5 << int(Qt::DisplayRole);
        QTest::addRow("%s: row = count", name) << kind << true << rows << 1 << int(Qt::DisplayRole);
        QTest::addRow("%s: negative row", name) << kind << true << -1 << 1 << int(Qt::DisplayRole);
        // Asks for the label in the first cell, which a pointed table does answer. Without an
        // object even the labels are absent.
        QTest::addRow("%s: no object", name) << kind << false << 0 << 0 << int(Qt::DisplayRole);
    }
}

void tst_MeterDataModels::invalidCells()
{
    QFETCH(Kind, kind);
    QFETCH(bool, pointed);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, role);

    UnitFixture unit;
    unit.seedReadings();
    const std::unique_ptr<BaseMeterDataModel> table = makeTable(kind);
    QAbstractItemModelTester tester(table.get());
    if (pointed) {
        point(*table, kind, unit);
        QVERIFY(table->data(table->index(0, 0)).isValid()); // the table answers otherwise
    }

    // index() gives back an invalid index for a cell outside the table, and the row and column
    // would be lost. The raw index carries them into data(), so the range checks there are really
    // reached.
    QCOMPARE(table->data(rawIndex(*table, row, column), role), QVariant());
    // A cell is no parent.
    QCOMPARE(table->rowCount(table->index(0, 0)), 0);
    QCOMPARE(table->columnCount(table->index(0, 0)), 0);
}

// The phase doubles as the column of the affected cell: 1 to 3 stand for themselves and 0 stands
// for column 4.
void tst_MeterDataModels::noDataMarker_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<int>("phase"); // 0: a single reading
    QTest::addColumn<int>("row");

    QTest::newRow("main current B") << Main << "Current" << 2 << 0;
    // Row 3 of the main table shows two readings. Losing Load may blank the last cell only, while
    // the three phases of Current Load keep their texts.
    QTest::newRow("main load beside current load") << Main << "Load" << 0 << 3;
    QTest::newRow("main neutral current") << Main << "Neutral Current" << 0 << 1;
    QTest::newRow("input v 9th harmonic C") << InputTable << "v 9th Harmonic" << 3 << 6;
    // The K-factor row also mixes two readings, so it is tried from both sides: first one phase
    // goes missing, then the total.
    QTest::newRow("transformer K-factor A") << Transformer << "K-Factor" << 1 << 16;
    QTest::newRow("transformer K-factor total") << Transformer << "K-Factor Total" << 0 << 16;
    QTest::newRow("breaker peak current C") << BreakerTable << "Peak Current" << 3 << 6;
    QTest::newRow("breaker peak demand") << BreakerTable << "Peak Demand" << 0 << 7;
    QTest::newRow("subfeed power factor B") << Subfeed << "Power Factor" << 2 << 9;
    // The frequency is the board's reading, but it is found through the breaker's own list of
    // values.
    QTest::newRow("subfeed board frequency") << Subfeed << "Frequency" << 0 << 6;
}

void tst_MeterDataModels::noDataMarker()
{
    QFETCH(Kind, kind);
    QFETCH(QString, reading);
    QFETCH(int, phase);
    QFETCH(int, row);

    UnitFixture unit;
    unit.seedReadings();
    const std::unique_ptr<BaseMeterDataModel> table = makeTable(kind);
    QAbstractItemModelTester tester(table.get());
    point(*table, kind, unit);
    const model::ModelObject *object = readings(unit, kind);
    // Taken before the change, so the expected row can be this one with a single cell replaced.
    // Any other cell that changes makes the comparison fail.
    const QStringList before = rowTexts(*table, row);

    int column = 4;
    if (phase == 0) {
        // The leading :: is needed because the local string from QFETCH hides the function of the
        // same name.
        auto *single = ::reading<Pelmora::DoubleValue>(object, reading);
        QVERIFY(single);
        single->setValue(NoData);
    } else {
        auto *triple = ::reading<Pelmora::TripleDoubleValue>(object, reading);
        QVERIFY(triple);
        (phase == 1   ? triple->setValue1Dbl(NoData)
         : phase == 2 ? triple->setValue2Dbl(NoData)
                      : triple->setValue3Dbl(NoData));
        column = phase;
    }

    QStringList expected = before;
    // Had the cell shown the marker from the start, the test would pass without the change having
    // any effect.
    QVERIFY(expected.at(column) != Dash);
    expected[column] = Dash;
    QCOMPARE(rowTexts(*table, row), expected);
}

// The last row is the row count less one: 23 for a table of 24 rows, 6 for one of 7.
void tst_MeterDataModels::updateSpansValueCells_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<int>("lastRow");

    QTest::newRow("main") << Main << "Current" << 23;
    QTest::newRow("input") << InputTable << "Frequency" << 6;
    QTest::newRow("transformer") << Transformer << "K-Factor Total" << 26;
    QTest::newRow("breaker") << BreakerTable << "Peak Demand" << 7;
    QTest::newRow("breaker without neutral") << BreakerNoNeutral << "Current" << 6;
    QTest::newRow("subfeed breaker") << Subfeed << "Current Crest Factor" << 23;
    // Listed by both the board and the breaker, still one signal.
    QTest::newRow("subfeed board") << Subfeed << "Voltage (L-L)" << 23;
}

void tst_MeterDataModels::updateSpansValueCells()
{
    QFETCH(Kind, kind);
    QFETCH(QString, reading);
    QFETCH(int, lastRow);

    UnitFixture unit;
    unit.seedReadings();
    const std::unique_ptr<BaseMeterDataModel> table = makeTable(kind);
    QAbstractItemModelTester tester(table.get());
    point(*table, kind, unit);
    // Created after point(), because pointing a table sends dataChanged as well and would be
    // counted.
    QSignalSpy changed(table.get(), &QAbstractItemModel::dataChanged);
    QVERIFY(changed.isValid());

    // Looked up as the common base type, because some data rows name a single reading and others a
    // triple.
    Pelmora::Value *value = ::reading<Pelmora::Value>(readings(unit, kind), reading);
    QVERIFY(value);
    touch(value);

    QCOMPARE(changed.count(), 1);
    const auto topLeft = changed.at(0).at(0).value<QModelIndex>();
    const auto bottomRight = changed.at(0).at(1).value<QModelIndex>();
    // The range starts at column 1: the labels in column 0 do not depend on a reading.
    QCOMPARE(qMakePair(topLeft.row(), topLeft.column()), qMakePair(0, 1));
    QCOMPARE(qMakePair(bottomRight.row(), bottomRight.column()), qMakePair(lastRow, 4));
    // In dataChanged, an empty role list means that every role may have changed.
    QCOMPARE(changed.at(0).at(2).value<QVector<int>>(), QVector<int>());
}

void tst_MeterDataModels::previousObjectSilent_data()
{
    QTest::addColumn<Kind>("kind");
    for (Kind kind : AllKinds)
        QTest::newRow(kindName(kind)) << kind;
}

// Points the table twice, changes every value of the first object and expects silence. A
// connection left over from the first object would raise the count.
void tst_MeterDataModels::previousObjectSilent()
{
    QFETCH(Kind, kind);

    UnitFixture unit;
    unit.seedReadings();
    const std::unique_ptr<BaseMeterDataModel> table = makeTable(kind);
    QAbstractItemModelTester tester(table.get());
    point(*table, kind, unit);
    // For the transformer this second step points at nothing, as the unit has no other one.
    point(*table, kind, unit, true);
    QSignalSpy changed(table.get(), &QAbstractItemModel::dataChanged);

    for (Pelmora::Value *value : readings(unit, kind)->values)
        touch(value);
    if (kind == Subfeed) {
        // The board's own readings as well.
        for (Pelmora::Value *value : unit.board(SfmPanel)->values)
            touch(value);
    }
    QCOMPARE(changed.count(), 0);

    // The new object must still be heard, or a table that had dropped all its connections would
    // pass too. The transformer has no second object, so this step is skipped for it.
    if (model::ModelObject *now = readings(unit, kind, true)) {
        touch(now->values.first());
        QCOMPARE(changed.count(), 1);
    }
}

// Each row starts from a new table that points at nothing. The number of data changes is also the
// number of currentModelChanged signals, and "cells" tells whether the table answers afterwards.
void tst_MeterDataModels::pointingSignals_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("dataChanges"); // and currentModelChanged
    QTest::addColumn<int>("resets");
    QTest::addColumn<bool>("cells");

    // A new table shows 7 breaker rows; one with neutral has 8.
    for (Kind kind : AllKinds) {
        // The breaker with a neutral takes the table from 7 rows to 8 and so needs a reset. The
        // one without stays at 7, and the other tables keep their row counts too.
        QTest::addRow("%s: its object", kindName(kind))
                << kind << "object" << 1 << (kind == BreakerTable ? 1 : 0) << true;
    }
    // Given nothing, the main, input and subfeed tables still announce a change, while the
    // transformer and breaker tables stay silent.
    QTest::newRow("main: none") << Main << "none" << 1 << 0 << false;
    QTest::newRow("input: none") << InputTable << "none" << 1 << 0 << false;
    QTest::newRow("transformer: none") << Transformer << "none" << 0 << 0 << false;
    // An input board is not a transformer, so the table behaves as if it had been given nothing.
    QTest::newRow("transformer: an input board") << Transformer << "input" << 0 << 0 << false;
    QTest::newRow("breaker: none") << BreakerTable << "none" << 0 << 0 << false;
    QTest::newRow("subfeed: no board") << Subfeed << "none" << 1 << 0 << false;
    QTest::newRow("subfeed: missing breaker") << Subfeed << "missing" << 1 << 0 << false;
    QTest::newRow("subfeed: a panel board") << Subfeed << "panel" << 1 << 0 << false;
}

void tst_MeterDataModels::pointingSignals()
{
    QFETCH(Kind, kind);
    QFETCH(QString, target);
    QFETCH(int, dataChanges);
    QFETCH(int, resets);
    QFETCH(bool, cells);

    UnitFixture unit;
    unit.seedReadings();
    const std::unique_ptr<BaseMeterDataModel> table = makeTable(kind);
    QAbstractItemModelTester tester(table.get());
    QSignalSpy changed(table.get(), &QAbstractItemModel::dataChanged);
    // This signal is connected by its text, which the compiler cannot check. The isValid() test
    // below catches a wrong or missing name.
    QSignalSpy current(table.get(), SIGNAL(currentModelChanged()));
    QSignalSpy reset(table.get(), &QAbstractItemModel::modelReset);
    QVERIFY(current.isValid());

    if (target == QLatin1String("object")) {
        point(*table, kind, unit);
    } else if (kind == Main) {
        static_cast<App::MainMeterDataModel &>(*table).setDataObject(nullptr);
    } else if (kind == InputTable) {
        static_cast<App::InputMeterDataModel &>(*table).setDataObject(nullptr);
    } else if (kind == Transformer) {
        // The "none" and "input" rows both come through here, and anything but "input" means a
        // null board.
        static_cast<App::TransformerMeterDataModel &>(*table).setDataObject(
                target == QLatin1String("input") ? unit.input(0) : nullptr);
    } else if (kind == BreakerTable) {
        static_cast<App::BreakerMeterDataModel &>(*table).setDataObject(3, {});
    } else if (kind == Subfeed) {
        auto &subfeed = static_cast<App::SFMMeterDataModel &>(*table);
        if (target == QLatin1String("missing"))
            subfeed.setDataObject(unit.board(SfmPanel), 9);
        else if (target == QLatin1String("panel"))
            subfeed.setDataObject(unit.board(PbmInline), 1); // no subfeed breaker
        else
            subfeed.setDataObject(nullptr, 1);
    }

    QCOMPARE(changed.count(), dataChanges);
    QCOMPARE(current.count(), dataChanges);
    QCOMPARE(reset.count(), resets);
    // All cells follow one rule: with an object every cell is valid, markers included, and without
    // one none is, not even the labels.
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < 5; ++column)
            QCOMPARE(table->index(row, column).data().isValid(), cells);
    }
}

// The component is normally the board and the sub-component the breaker on it. A stand-alone
// subfeed has no panel to belong to, so the subfeed itself is the component and the sub-component
// stays empty.
void tst_MeterDataModels::names_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("board");
    QTest::addColumn<int>("breakerId");
    QTest::addColumn<QString>("component");
    QTest::addColumn<QString>("subComponent");

    QTest::newRow("main") << Main << int(PbmSideBySide) << 0 << "Panel West" << "";
    QTest::newRow("input") << InputTable << int(Input1) << 0 << "Input 1 (Active)" << "";
    QTest::newRow("transformer") << Transformer << int(Xfm1) << 0 << "Transformer" << "";
    // The table takes the name of the input board although, as pointingSignals_data() expects, it
    // shows no cells for it.
    QTest::newRow("transformer given an input") << Transformer << int(Input2) << 0 << "Input 2"
                                                << "";
    QTest::newRow("breaker") << BreakerTable << int(PbmInline) << 12 << "Panel East"
                             << "Feeder 12";
    // The unit has no breaker 99, so the table gets a null pointer and both names are empty. The
    // board's name is not known to the table, as only the breaker is passed.
    QTest::newRow("no breaker") << BreakerTable << int(PbmInline) << 99 << "" << "";
    QTest::newRow("subfeed on a panel-type board") << Subfeed << int(SfmPanel) << 2 << "SFM 1"
                                                   << "Sub 1-2";
    QTest::newRow("stand-alone subfeed") << Subfeed << int(SfmSubfeeds) << 4 << "Sub 2-4" << "";
    // A missing breaker leaves the panel's name standing. On the stand-alone board below, the name
    // would have come from the subfeed itself, so nothing is left.
    QTest::newRow("missing subfeed on a panel-type board") << Subfeed << int(SfmPanel) << 9
                                                           << "SFM 1" << "";
    QTest::newRow("missing stand-alone subfeed") << Subfeed << int(SfmSubfeeds) << 9 << "" << "";
}

void tst_MeterDataModels::names()
{
    QFETCH(Kind, kind);
    QFETCH(int, board);
    QFETCH(int, breakerId);
    QFETCH(QString, component);
    QFETCH(QString, subComponent);

    // The readings are not seeded, because names come from the configuration of the unit and not
    // from measurements.
    UnitFixture unit;
    const std::unique_ptr<BaseMeterDataModel> table = makeTable(kind);
    QAbstractItemModelTester tester(table.get());
    switch (kind) {
    case Main:
        static_cast<App::MainMeterDataModel &>(*table).setDataObject(unit.board(board));
        break;
    case InputTable:
        static_cast<App::InputMeterDataModel &>(*table).setDataObject(unit.board(board));
        break;
    case Transformer:
        static_cast<App::TransformerMeterDataModel &>(*table).setDataObject(unit.board(board));
        break;
    case BreakerTable:
        static_cast<App::BreakerMeterDataModel &>(*table).setDataObject(
                4, unit.breaker(board, breakerId));
        break;
    // Stands for Subfeed. A BreakerNoNeutral row in names_data() would need a case of its own, as
    // the cast here would be wrong for it.
    default:
        static_cast<App::SFMMeterDataModel &>(*table).setDataObject(unit.board(board), breakerId);
        break;
    }

    QCOMPARE(table->componentName(), component);
    QCOMPARE(table->subComponentName(), subComponent);
}

// The tables share their header texts except for the breaker's, which counts P1 to P3 in place of
// A, B and C.
void tst_MeterDataModels::headers_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("texts");

    const QStringList abc = {"Measurement", "A", "B", "C", "Value"};
    QTest::newRow("main") << Main << abc;
    QTest::newRow("input") << InputTable << abc;
    QTest::newRow("transformer") << Transformer << abc;
    QTest::newRow("breaker") << BreakerTable << QStringList({"Measurement", "P1", "P2", "P3", "Value"});
    QTest::newRow("subfeed") << Subfeed << abc;
}

void tst_MeterDataModels::headers()
{
    QFETCH(Kind, kind);
    QFETCH(QStringList, texts);

    // The table is not pointed at anything: the header texts do not depend on an object.
    const std::unique_ptr<BaseMeterDataModel> table = makeTable(kind);
    QStringList shown;
    for (int section = 0; section < 5; ++section) {
        const QVariant text = table->headerData(section, Qt::Horizontal);
        QVERIFY(text.isValid());
        shown << text.toString();
        QCOMPARE(table->headerData(section, Qt::Vertical), QVariant());
        QCOMPARE(table->headerData(section, Qt::Horizontal, Qt::EditRole), QVariant());
    }
    QCOMPARE(shown, texts);
    // Sections 5 and -1 are the nearest ones outside the five columns.
    QCOMPARE(table->headerData(5, Qt::Horizontal), QVariant());
    QCOMPARE(table->headerData(-1, Qt::Horizontal), QVariant());
}

void tst_MeterDataModels::quantityRows_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("shown"); // quantities the table shows
    QTest::newRow("main") << Main << 24;
    QTest::newRow("input") << InputTable << 7;
    QTest::newRow("transformer") << Transformer << 27;
    QTest::newRow("breaker, all phases") << BreakerTable << 8;
    QTest::newRow("subfeed") << Subfeed << 24;
}

// Position q of quantityRows stands for the quantity in row q of the transformer table, and the
// entry is the row where this table shows it. Frequency, for example, is row 7 of the transformer
// and row 6 of the main table, so entry 7 of the main table must be 6.
void tst_MeterDataModels::quantityRows()
{
    QFETCH(Kind, kind);
    QFETCH(int, shown);

    UnitFixture unit;
    unit.seedReadings();
    // The transformer table serves as the reference, since it has a row for each of the 27
    // quantities.
    App::TransformerMeterDataModel quantities;
    quantities.setDataObject(unit.xfm1());
    const std::unique_ptr<BaseMeterDataModel> table = makeTable(kind);
    // Without this the row count would depend on the breaker's neutral; it is set before pointing
    // so that all eight rows are there.
    if (kind == BreakerTable)
        static_cast<App::BreakerMeterDataModel &>(*table).showAllPhases = true;
    point(*table, kind, unit);

    QCOMPARE(table->quantityRows.size(), 27);
    QList<int> rows;
    for (int q = 0; q < 27; ++q) {
        const int row = table->quantityRows.at(q);
        // An entry at or past the row count means that the table does not show this quantity.
        if (row >= table->rowCount())
            continue;
        rows << row;
        // The transformer names its board voltages as output voltages.
        const auto label = [](const QAbstractItemModel &model, int row) {
            // Turns "Output Voltage (L-L) (V)" into "Voltage (L-L) (V)", as the other tables call
            // it. The "Input" prefix stays, so the plain voltage rows have to be matched with the
            // transformer's output and not its input.
            return model.index(row, 0).data().toString().remove(QStringLiteral("Output "));
        };
        QCOMPARE(label(*table, row), label(quantities, q));
    }
    // Sorted, the rows found must be exactly 0 up to the count less one. A row named twice or left
    // out breaks the comparison; for the input table it has to be 0 to 6.
    std::sort(rows.begin(), rows.end());
    QList<int> everyRow;
    for (int row = 0; row < shown; ++row)
        everyRow << row;
    QCOMPARE(rows, everyRow);
    QCOMPARE(table->rowCount(), shown);
}

// Installs one translation for each context and looks at which headers pick it up.
void tst_MeterDataModels::headerTranslationContexts()
{
    OneTextTranslator base("App::BaseMeterDataModel", "Value", QStringLiteral("Wert"));
    OneTextTranslator breaker("App::BreakerMeterDataModel", "P1", QStringLiteral("Pol 1"));
    QCoreApplication::installTranslator(&base);
    QCoreApplication::installTranslator(&breaker);

    App::SFMMeterDataModel subfeed;
    App::BreakerMeterDataModel breakerTable;
    // The texts are collected first and compared after both translators are removed. QCOMPARE
    // returns from the function on failure, so an earlier comparison could skip the removal.
    const QString subfeedValue = subfeed.headerData(4, Qt::Horizontal).toString();
    const QString breakerValue = breakerTable.headerData(4, Qt::Horizontal).toString();
    const QString breakerP1 = breakerTable.headerData(1, Qt::Horizontal).toString();
    QCoreApplication::removeTranslator(&breaker);
    QCoreApplication::removeTranslator(&base);

    QCOMPARE(subfeedValue, QStringLiteral("Wert"));
    // The breaker table looks up all its headers in its own context, where "Value" has no
    // translation here, so the source text comes back even though the base's context has one.
    QCOMPARE(breakerValue, QStringLiteral("Value"));
    QCOMPARE(breakerP1, QStringLiteral("Pol 1"));
}

// Follows one table through each event that moves its row count and reads the count from a proxy.
// The proxy learns of a change through the model's signals, so a row count that moved silently
// would leave it with the old one.
void tst_MeterDataModels::breakerRowCountReachesViews()
{
    UnitFixture unit;
    unit.seedReadings();
    App::BreakerMeterDataModel table;
    QAbstractItemModelTester tester(&table);
    QSortFilterProxyModel view; // keeps its own row mapping, as views do
    view.setSourceModel(&table);
    // A table that points at nothing already reports the 7 rows of a breaker without a neutral.
    QCOMPARE(view.rowCount(), 7);

    table.setDataObject(4, unit.breaker(PbmInline, 16)); // no neutral
    QCOMPARE(view.rowCount(), 7);
    table.setDataObject(4, unit.breaker(PbmInline, 12)); // neutral
    QCOMPARE(view.rowCount(), 8);
    QCOMPARE(view.index(7, 0).data().toString(), QStringLiteral("Peak Demand (kW)"));

    // The neutral goes with the configuration; its reading with it.
    unit.breaker(PbmInline, 12)->setHasNeutral(false);
    // setDataObject() is not called again here: the table has to notice the change on the breaker
    // it already shows.
    QCOMPARE(view.rowCount(), 7);
    QCOMPARE(view.index(6, 0).data().toString(), QStringLiteral("Peak Demand (kW)"));

    table.showAllPhases = true;
    // With the flag set, the next change of a reading makes the table bring its rows up to date.
    // The count returns to 8 although the neutral is gone.
    touch(&unit.breaker(PbmInline, 12)->energy);
    QCOMPARE(view.rowCount(), 8);

    // Without a breaker the table goes back to the 7 rows it started with, even though
    // showAllPhases is still set.
    table.setDataObject(4, {});
    QCOMPARE(view.rowCount(), 7);
}

// Takes the boards away while the tables still point at them; reading a cell afterwards must give
// nothing instead of reaching for a deleted object.
void tst_MeterDataModels::objectDestroyed()
{
    UnitFixture unit;
    unit.seedReadings();
    App::MainMeterDataModel main;
    App::BreakerMeterDataModel breaker;
    App::SFMMeterDataModel subfeed;
    main.setDataObject(unit.board(PbmInline));
    breaker.setDataObject(4, unit.breaker(PbmInline, 12));
    subfeed.setDataObject(unit.board(SfmPanel), 1);
    // Confirms that the cells had content, so that their being empty later is due to the destroyed
    // boards.
    QVERIFY(main.index(0, 1).data().isValid());
    QVERIFY(breaker.index(0, 1).data().isValid());
    QVERIFY(subfeed.index(0, 1).data().isValid());

    // Breaker 12 sits on this board, so removing it has to empty both the main table and the
    // breaker table. The subfeed table depends on the other board.
    unit.destroyBoard(PbmInline);
    unit.destroyBoard(SfmPanel);

    QCOMPARE(main.index(0, 1).data(), QVariant());
    QCOMPARE(breaker.index(0, 1).data(), QVariant());
    QCOMPARE(subfeed.index(0, 1).data(), QVariant());
    // Names are cleared along with the cells: neither the breaker's name nor the panel's may
    // linger in an export line.
    QCOMPARE(breaker.subComponentName(), QString());
    QCOMPARE(subfeed.componentName(), QString());
}

// The tests use models without any view, so an application object without a GUI is enough; the
// translators need no more than that either.
QTEST_GUILESS_MAIN(tst_MeterDataModels)
#include "tst_meterdatamodels.moc"
