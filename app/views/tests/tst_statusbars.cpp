/*
 * Qt Test cases for two presenters, one behind the status bars and one behind the status gauges.
 * Each test builds its own fixture, then selects a board, writes loads, breaker settings or stored
 * levels, and checks what the presenter's getters return and how often its change signals fire.
 * The bars read their levels from the mains breaker when a panel board is selected and from the
 * settings store when a transformer is. Three scales meet here: the bars speak percent, the gauges
 * speak fractions, and the store holds hundredths of a percent, so 90 on a bar is 0.9 on a gauge
 * and 9000 in the store.
 */
#include "presenterfixture.h"

#include <statusbarcontrolpresenter.h>
#include <statuscontrolpresenter.h>
#include <statuspresenter.h>

#include <QMetaProperty>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <vector>

using namespace ViewsTest;

namespace {

// Wires the status presenter and the bars presenter onto a configured unit. After construction no
// board has been selected; a test selects one itself before it expects that board's values.
struct BarsFixture : PresenterFixture
{
    // The boards left out have no settings and no object at start-up.
    explicit BarsFixture(const QList<int> &leftOut = {})
    {
        // The unit is configured before either presenter starts, so init() already finds the
        // boards that were not left out. The left-out ones get their objects from
        // processPendingBoards().
        configureUnit(leftOut);
        status = new App::StatusPresenter(model.get(), &store, *formats);
        pm.setStatusPresenter(status);
        status->init();
        // The bars are given only the store here, and are registered before init() runs.
        bars = new App::StatusBarControlPresenter(store);
        pm.registerStatusBarControlPresenter(bars);
        bars->init();
    }
    App::StatusPresenter *status;          // owned by pm
    App::StatusBarControlPresenter *bars;  // owned by pm
};

} // namespace

class tst_StatusBars : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs each private slot as a test and first calls the slot with the same name plus
    // _data, if there is one, to get its rows. The two names must therefore stay in step.
    void phaseLoads_data();
    void phaseLoads();
    void thresholdsByBoard();
    void storingThresholds();
    // The setup's Save of the four levels: judged together by the store's
    // rule of the levels (a transformer) or the unit configuration's
    // limits of the mains breaker (a panel board), each warning below its
    // critical level; a refused Save stores nothing and says why.
    void levelsFollowTheirRules_data();
    void levelsFollowTheirRules();
    void thresholdSettingSignals();
    void topTitle_data();
    void topTitle();
    void selectionFallbacks();
    void groupSelection();
    void texts();
    void attachingNotifiesEveryChangedText_data();
    void attachingNotifiesEveryChangedText();
    void fixedAnswers();

    // The status gauges.
    void gaugeThresholds();
    void gaugeReadings();
};

// Each of the first three rows puts the highest load on a different phase, so a top bar that
// looked at one fixed phase would fail two of them. The expected top is that highest load as a
// fraction: 80.5 % gives 0.805.
void tst_StatusBars::phaseLoads_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("z");
    QTest::addColumn<double>("top");

    QTest::newRow("highest on y") << 45.0 << 80.5 << 60.2 << 0.805;
    QTest::newRow("highest on x") << 80.5 << 45.0 << 60.2 << 0.805;
    QTest::newRow("highest on z") << 45.0 << 60.2 << 80.5 << 0.805;
    // Zero loads equal the starting values, so this row expects no signals at all.
    QTest::newRow("no load") << 0.0 << 0.0 << 0.0 << 0.0;
}

void tst_StatusBars::phaseLoads()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, z);
    QFETCH(double, top);

    BarsFixture f;
    f.oneLine->select(PbmInline);
    // The spies are created after the selection, so signals sent while the board is attached are
    // not counted.
    QSignalSpy topChanges(f.bars, &Pelmora::IStatusBarControlPresenter::topPercentChanged);
    QSignalSpy aChanges(f.bars, &Pelmora::IStatusBarControlPresenter::phaseAValueChanged);
    f.board(PbmInline)->currentLoad.setValue(x, y, z);
    QCOMPARE(f.bars->phaseAValue(), x / 100);
    QCOMPARE(f.bars->phaseBValue(), y / 100);
    QCOMPARE(f.bars->phaseCValue(), z / 100);
    QCOMPARE(f.bars->topPercent(), top);
    // The three phases are written in one call, so the top value may signal once, not once per
    // phase.
    QCOMPARE(topChanges.count(), top == 0.0 ? 0 : 1);
    QCOMPARE(aChanges.count(), x == 0.0 ? 0 : 1);

    // The same loads again change nothing.
    f.bars->calculateLoadXYZ();
    QCOMPARE(topChanges.count(), top == 0.0 ? 0 : 1);

    // Another board's loads do not reach the bars.
    f.board(Xfm1)->currentLoad.setValue(10, 10, 10);
    // If the transformer's loads leaked in, the top bar would show 0.1 instead.
    QCOMPARE(f.bars->topPercent(), top);
}

void tst_StatusBars::thresholdsByBoard()
{
    BarsFixture f;
    // Breaker 0 of a panel board is its mains breaker. Its thresholds are whole percents, so 95
    // reads back as 95.0 without scaling.
    f.putBreaker(PbmInline, 0, Unit::PhaseOverCurrentFaultThreshold, 95);
    f.putBreaker(PbmInline, 0, Unit::PhaseOverCurrentWarningThreshold, 85);
    f.oneLine->select(PbmInline);
    // The breaker has a single fault and warning pair, which serves both the top bar and the phase
    // bars.
    QCOMPARE(f.bars->topCritical(), 95.0);
    QCOMPARE(f.bars->phaseCritical(), 95.0);
    QCOMPARE(f.bars->topWarning(), 85.0);
    QCOMPARE(f.bars->phaseWarning(), 85.0);

    // A transformer uses the stored bar levels, 9000 and 8000 by default.
    f.oneLine->select(Xfm1);
    // The store's 9000 divided by 100 gives 90.0. The breaker's 95 and 85 must no longer show.
    QCOMPARE(f.bars->topCritical(), 90.0);
    QCOMPARE(f.bars->phaseCritical(), 90.0);
    QCOMPARE(f.bars->topWarning(), 80.0);
    QCOMPARE(f.bars->phaseWarning(), 80.0);
    // The gauge's setup and an import write the same levels.
    QSignalSpy phaseCritical(f.bars, &Pelmora::IStatusBarControlPresenter::phaseCriticalChanged);
    // The phase bars read the store's Bottom levels and the top bar its Top levels. Writing 10500
    // to BottomCritical therefore moves only the phase bars, to 105.0.
    f.store.setThresholdValue(App::Settings::BottomCritical, 10500);
    QCOMPARE(f.bars->phaseCritical(), 105.0);
    QCOMPARE(f.bars->topCritical(), 90.0);
    QCOMPARE(phaseCritical.count(), 1);
}

void tst_StatusBars::storingThresholds()
{
    BarsFixture f;
    f.oneLine->select(Xfm1);
    // Ties a setter to the getter, signal and store entry that must move with it, so one loop can
    // check all four levels.
    struct Case
    {
        void (App::StatusBarControlPresenter::*set)(double);
        double (App::StatusBarControlPresenter::*get)() const;
        void (Pelmora::IStatusBarControlPresenter::*changed)();
        App::Settings::Threshold threshold;
        double level;
    };
    // Each level differs from its default of 80 or 90, so every setter makes a real change. The
    // order also keeps each warning below its critical level after every single step.
    const Case cases[] = {
        {&App::StatusBarControlPresenter::setTopWarning, &App::StatusBarControlPresenter::topWarning,
         &Pelmora::IStatusBarControlPresenter::topWarningChanged, App::Settings::TopWarning, 60},
        {&App::StatusBarControlPresenter::setTopCritical, &App::StatusBarControlPresenter::topCritical,
         &Pelmora::IStatusBarControlPresenter::topCriticalChanged, App::Settings::TopCritical, 95},
        {&App::StatusBarControlPresenter::setPhaseWarning, &App::StatusBarControlPresenter::phaseWarning,
         &Pelmora::IStatusBarControlPresenter::phaseWarningChanged, App::Settings::BottomWarning, 65},
        {&App::StatusBarControlPresenter::setPhaseCritical, &App::StatusBarControlPresenter::phaseCritical,
         &Pelmora::IStatusBarControlPresenter::phaseCriticalChanged, App::Settings::BottomCritical, 100},
    };
    for (const Case &c : cases) {
        QSignalSpy changed(f.bars, c.changed);
        (f.bars->*c.set)(c.level);
        // The setters take percent and the store keeps hundredths: 60 is stored as 6000.
        QCOMPARE(f.store.thresholdValue(c.threshold), c.level * 100);
        QCOMPARE((f.bars->*c.get)(), c.level);
        QCOMPARE(changed.count(), 1);
    }

    // A panel board's levels are its mains breaker's: each setter writes
    // where its getter reads, the stored levels stay.
    f.oneLine->select(PbmInline);
    // Made after the loop and the selection, so the count below covers only setTopCritical().
    QSignalSpy critical(f.bars, &Pelmora::IStatusBarControlPresenter::phaseCriticalChanged);
    f.bars->setTopCritical(99);
    QCOMPARE(f.bars->topCritical(), 99.0);
    // Setting the top bar's level on a panel board moves the phase bars too, as both read the same
    // breaker value, and the phase signal has to say so.
    QCOMPARE(f.bars->phaseCritical(), 99.0);
    QCOMPARE(critical.count(), 1);
    f.bars->setPhaseWarning(72);
    QCOMPARE(f.bars->topWarning(), 72.0);
    // Reads the raw unit setting, found at the breaker's offset plus the threshold's own index, to
    // show that the value reached the unit's configuration and not just the presenter.
    QCOMPARE(f.unit->settingValue(Unit::UnitBoards(PbmInline),
                                  f.unit->getBreakerSettingOffset(Unit::UnitBoards(PbmInline), 0)
                                          + Unit::PhaseOverCurrentWarningThreshold)
                     .toInt(),
             72);
    // These are the loop's values, 95 * 100 and 65 * 100. Neither panel board setter above may
    // have touched them.
    QCOMPARE(f.store.thresholdValue(App::Settings::TopCritical), 9500.0);
    QCOMPARE(f.store.thresholdValue(App::Settings::BottomWarning), 6500.0);
}

void tst_StatusBars::levelsFollowTheirRules_data()
{
    QTest::addColumn<int>("board");
    QTest::addColumn<QList<double>>("levels"); // top warning and critical, phase warning and critical
    QTest::addColumn<QString>("refusal");      // "", "order", "range" or "apart"
    QTest::addColumn<QList<double>>("stored"); // as the bars read them after the Save

    // What the bars read before any Save, and so what a refused one must leave: the store's
    // defaults for a transformer, or the breaker pair the test writes, shown once for each bar.
    const QList<double> defaults = {80, 90, 80, 90};
    const QList<double> breaker = {85, 95, 85, 95};
    QTest::newRow("transformer, in order") << int(Xfm1) << QList<double>{70, 95, 60, 90} << "" << QList<double>{70, 95, 60, 90};
    // Equal levels are refused, as a warning must lie strictly below its critical level. The phase
    // pair 60 and 90 is valid by itself but is not stored either: one bad pair refuses the whole
    // Save.
    QTest::newRow("transformer, warning at its critical level")
            << int(Xfm1) << QList<double>{90, 90, 60, 90} << "order" << defaults;
    QTest::newRow("transformer, critical level past 110 %")
            << int(Xfm1) << QList<double>{70, 95, 60, 111} << "range" << defaults;
    QTest::newRow("transformer, below 10 %") << int(Xfm1) << QList<double>{5, 95, 60, 90} << "range" << defaults;
    // Both new warnings, 95 and 92, lie above the old critical level of 90. They pass because the
    // new levels are judged against each other: 95 < 105 and 92 < 100.
    QTest::newRow("transformer, both raised past the old critical level")
            << int(Xfm1) << QList<double>{95, 105, 92, 100} << "" << QList<double>{95, 105, 92, 100};
    // Only the top pair differs from the breaker's 85 and 95, so it is the edit that counts. After
    // the Save both bars read 70 and 99.
    QTest::newRow("panel board, the top bar's levels") << int(PbmInline) << QList<double>{70, 99, 85, 95} << ""
                                                       << QList<double>{70, 99, 70, 99};
    QTest::newRow("panel board, the phase bars' levels") << int(PbmInline) << QList<double>{85, 95, 60, 80} << ""
                                                         << QList<double>{60, 80, 60, 80};
    QTest::newRow("panel board, warning above its fault level")
            << int(PbmInline) << QList<double>{85, 95, 97, 95} << "order" << breaker;
    // A transformer would accept 105, as its limit is 110; the breaker's limit is 100.
    QTest::newRow("panel board, past the breaker's 100 %")
            << int(PbmInline) << QList<double>{85, 105, 85, 95} << "range" << breaker;
    // The one pair shown twice: two edits apart leave none to keep; the
    // screen shows an edit of one bar in the other.
    QTest::newRow("panel board, both bars edited apart")
            << int(PbmInline) << QList<double>{70, 99, 60, 80} << "apart" << breaker;
    // Both pairs differ from the breaker's but agree with each other, so there is one pair to
    // store and nothing to refuse.
    QTest::newRow("panel board, both bars edited alike")
            << int(PbmInline) << QList<double>{70, 99, 70, 99} << "" << QList<double>{70, 99, 70, 99};
}

void tst_StatusBars::levelsFollowTheirRules()
{
    QFETCH(int, board);
    QFETCH(QList<double>, levels);
    QFETCH(QString, refusal);
    QFETCH(QList<double>, stored);

    BarsFixture f;
    // Written for every row, but a transformer row must not see these values: it is compared with
    // the store's levels.
    f.putBreaker(PbmInline, 0, Unit::PhaseOverCurrentWarningThreshold, 85);
    f.putBreaker(PbmInline, 0, Unit::PhaseOverCurrentFaultThreshold, 95);
    f.oneLine->select(board);
    const bool panel = board == PbmInline;
    // The limits depend on the selected board: 0 to 100 for a panel board's breaker, 10 to 110 for
    // the stored levels. The range rows rely on these bounds.
    QCOMPARE(f.bars->criticalThresholdMax(), panel ? 100 : 110);
    QCOMPARE(f.bars->warningThresholdMin(), panel ? 0 : 10);
    QCOMPARE(f.bars->levelsShared(), panel);

    // An empty text means the levels may be saved. The arguments follow the order of the columns:
    // top warning, top critical, phase warning, phase critical.
    const QString why = f.bars->thresholdsRefusal(levels[0], levels[1], levels[2], levels[3]);
    if (refusal == QLatin1String("order"))
        QCOMPARE(why, Pelmora::IStatusControlPresenter::warningBelowCriticalText());
    else if (refusal == QLatin1String("range"))
        QVERIFY2(why.contains(QLatin1String("must be from")), qPrintable(why));
    else if (refusal == QLatin1String("apart"))
        QVERIFY2(why.contains(QLatin1String("one pair of levels")), qPrintable(why));
    else
        QCOMPARE(why, QString());
    // The Save must agree with the refusal text: it returns true exactly for the rows without a
    // refusal.
    QCOMPARE(f.bars->saveThresholds(levels[0], levels[1], levels[2], levels[3]), refusal.isEmpty());
    const QList<double> read = {f.bars->topWarning(), f.bars->topCritical(), f.bars->phaseWarning(),
                                f.bars->phaseCritical()};
    QCOMPARE(read, stored);
}

void tst_StatusBars::thresholdSettingSignals()
{
    BarsFixture f;
    f.oneLine->select(PbmInline);
    QSignalSpy topWarning(f.bars, &Pelmora::IStatusBarControlPresenter::topWarningChanged);
    QSignalSpy phaseWarning(f.bars, &Pelmora::IStatusBarControlPresenter::phaseWarningChanged);
    QSignalSpy topCritical(f.bars, &Pelmora::IStatusBarControlPresenter::topCriticalChanged);

    // One write to the breaker's warning level must notify both the top and the phase warning,
    // while the critical level stays silent.
    f.putBreaker(PbmInline, 0, Unit::PhaseOverCurrentWarningThreshold, 70);
    QCOMPARE(topWarning.count(), 1);
    QCOMPARE(phaseWarning.count(), 1);
    QCOMPARE(topCritical.count(), 0);
    QCOMPARE(f.bars->topWarning(), 70.0);

    // Another board's breaker, or a branch breaker, changes nothing here.
    f.putBreaker(PbmSideBySide, 0, Unit::PhaseOverCurrentWarningThreshold, 60);
    f.putBreaker(PbmInline, 6, Unit::PhaseOverCurrentWarningThreshold, 60);
    // Still the one signal from the first write: a change counts only if both the board and the
    // breaker are the ones the bars show.
    QCOMPARE(topWarning.count(), 1);

    f.putBreaker(PbmInline, 0, Unit::PhaseOverCurrentFaultThreshold, 99);
    QCOMPARE(topCritical.count(), 1);
    QCOMPARE(topWarning.count(), 1);
}

// The numbers carry up to six significant digits with trailing zeros dropped: 15.0 becomes 15 and
// 1234.5678 becomes 1234.57. From a million on the exponent form appears, as 1.23457e+06.
void tst_StatusBars::topTitle_data()
{
    QTest::addColumn<double>("real");
    QTest::addColumn<double>("apparent");
    QTest::addColumn<QString>("title");

    QTest::newRow("plain") << 12.5 << 15.0 << "Total - 12.5kW / 15kVA";
    QTest::newRow("six significant digits") << 1234.5678 << 0.25 << "Total - 1234.57kW / 0.25kVA";
    QTest::newRow("a million or more") << 1234567.0 << 2000000.0 << "Total - 1.23457e+06kW / 2e+06kVA";
}

void tst_StatusBars::topTitle()
{
    QFETCH(double, real);
    QFETCH(double, apparent);
    QFETCH(QString, title);

    BarsFixture f;
    f.oneLine->select(Xfm1);
    QSignalSpy changes(f.bars, &Pelmora::IStatusBarControlPresenter::topTitleChanged);
    f.board(Xfm1)->realPower.setValue(real);
    f.board(Xfm1)->apparentPower.setValue(apparent);
    // The title joins both powers, so each of the two writes announces it once.
    QCOMPARE(changes.count(), 2);
    QCOMPARE(f.bars->topTitle(), title);
}

void tst_StatusBars::selectionFallbacks()
{
    BarsFixture f;
    // Nothing selected yet: XFM 1 after init? init attaches nothing.
    f.oneLine->select(PbmSideBySide);
    // The object and the selected index are checked separately because they can differ, as the
    // input below shows.
    QCOMPARE(f.bars->boardObject(), f.board(PbmSideBySide));
    QCOMPARE(f.bars->selectedBoard(), int(PbmSideBySide));

    // An input keeps the previous board's values, with the input's levels.
    f.oneLine->select(Input1);
    QCOMPARE(f.bars->boardObject(), f.board(PbmSideBySide));
    QCOMPARE(f.bars->selectedBoard(), int(Input1));

    // Neither value selects a board, and the bars fall back to XFM 1. Selecting the panel board
    // first in each round makes the fallback a real change both times.
    for (int none : {23, -1}) {
        f.oneLine->select(PbmInline);
        f.oneLine->select(none);
        QCOMPARE(f.bars->boardObject(), f.board(Xfm1));
        QCOMPARE(f.bars->selectedBoard(), int(Xfm1));
    }

    // A board without object: empty texts, the bars keep their numbers.
    f.board(PbmInline)->currentLoad.setValue(50, 50, 50);
    // Gives the bars a known number, 50 / 100 = 0.5, that must outlive the switch to a board
    // without an object.
    f.oneLine->select(PbmInline);
    QCOMPARE(f.bars->topPercent(), 0.5);
    f.oneLine->select(12);
    // With no object the texts have no source and turn empty, while the percentage still holds the
    // panel board's 0.5.
    QVERIFY(!f.bars->boardObject());
    QCOMPARE(f.bars->topTitle(), QString());
    QCOMPARE(f.bars->firstAVal(), QString());
    QCOMPARE(f.bars->topPercent(), 0.5);

    // Its object comes with the next poll.
    f.model->processPendingBoards();
    // The object attaches without a second selection: the bars remember the chosen board while it
    // has none.
    QCOMPARE(f.bars->boardObject(), f.board(12));

    f.bars->resetToDefaultBoard();
    QCOMPARE(f.bars->boardObject(), f.board(Xfm1));
}

void tst_StatusBars::groupSelection()
{
    BarsFixture f;
    f.oneLine->select(PbmInline);
    // The selection is made through the status presenter's group and not the one-line, and the
    // bars must follow it just the same.
    f.status->setSelectedGroup(0); // PBM 1 - B side
    QCOMPARE(f.bars->selectedBoard(), int(PbmSideBySide));
    QCOMPARE(f.bars->boardObject(), f.board(PbmSideBySide));
}

void tst_StatusBars::texts()
{
    BarsFixture f;
    f.oneLine->select(Xfm1);
    model::Mains *xfm = f.board(Xfm1);
    QSignalSpy firstA(f.bars, &Pelmora::IStatusBarControlPresenter::firstAValChanged);
    QSignalSpy secondC(f.bars, &Pelmora::IStatusBarControlPresenter::secondCValChanged);
    xfm->voltageLineToNeutral.setValue(277.04, 276.5, 278.0);
    xfm->current.setValue(12, 13, 14);
    // Three phase values written in one call give one signal for each text, not three.
    QCOMPARE(firstA.count(), 1);
    QCOMPARE(secondC.count(), 1);
    // Compared with the model's own text, so the test does not fix how 277.04 is rounded for
    // display.
    QCOMPARE(f.bars->firstAVal(), xfm->voltageLineToNeutral.value1Str());
    QCOMPARE(f.bars->firstCVal(), xfm->voltageLineToNeutral.value3Str());
    QCOMPARE(f.bars->firstBUnits(), QStringLiteral("V"));
    QCOMPARE(QStringList({f.bars->firstASubUnits(), f.bars->firstBSubUnits(), f.bars->firstCSubUnits()}),
             QStringList({"(x-n)", "(y-n)", "(z-n)"}));
    QCOMPARE(QStringList({f.bars->secondAVal(), f.bars->secondBVal(), f.bars->secondCVal()}),
             QStringList({"12", "13", "14"}));
    QCOMPARE(f.bars->secondAUnits(), QStringLiteral("A"));
    QCOMPARE(f.bars->secondBSubUnits(), QStringLiteral("(rms)"));
    QCOMPARE(f.bars->phaseTitle(), xfm->current.name());
    // Two empty strings would pass the comparison above, so the title is also required to have
    // content.
    QVERIFY(!f.bars->phaseTitle().isEmpty());
}

void tst_StatusBars::attachingNotifiesEveryChangedText_data()
{
    QTest::addColumn<int>("board"); // -1: nothing selected, XFM 1 shown
    QTest::addColumn<bool>("built"); // whether its object exists when it is selected
    QTest::newRow("selected board") << int(PbmInline) << true;
    // This board has no object at start-up even though it was not left out; the presence check in
    // the test confirms that.
    QTest::newRow("board built after its selection") << int(App::BoardIndex::SFMLAST) << false;
    // As after a restart: the unit's boards come after the bars started.
    QTest::newRow("XFM 1 built after start-up") << -1 << false;
}

// A bar control drawn before the board came keeps what it read unless each
// text that changes with the board says so.
void tst_StatusBars::attachingNotifiesEveryChangedText()
{
    QFETCH(int, board);
    QFETCH(bool, built);

    // XFM 1, shown while nothing is selected, has no object yet.
    BarsFixture f({Xfm1});
    // Confirms the row's own claim about the board, so a change in the fixture cannot quietly turn
    // one case into the other.
    if (board >= 0)
        QCOMPARE(f.model->isBoardPresent(board), built);
    QVERIFY(!f.bars->boardObject());
    // Walks the interface's own properties by reflection, starting at propertyOffset() to skip the
    // inherited ones. A property added to the interface is covered without touching this test.
    const QMetaObject &meta = Pelmora::IStatusBarControlPresenter::staticMetaObject;
    QVariantList before;
    // A QSignalSpy can be neither copied nor moved, so the vector holds pointers. Entry n in it
    // and in the list of earlier values belongs to the same property.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        QVERIFY2(property.hasNotifySignal(), property.name());
        before << property.read(f.bars);
        // The signal is known only at run time, so its string form is built by hand: the leading
        // '2' is the code that Qt's SIGNAL() macro puts before a signature.
        spies.push_back(std::make_unique<QSignalSpy>(
                f.bars, QByteArray('2' + property.notifySignal().methodSignature()).constData()));
    }
    if (board >= 0)
        f.oneLine->select(board);
    if (!built)
        f.model->processPendingBoards(); // the board's first frame came
    QVERIFY(f.bars->boardObject());
    QCOMPARE(f.bars->boardObject(), f.board(board >= 0 ? board : int(Xfm1)));
    QStringList silent;
    int changed = 0;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const int n = i - meta.propertyOffset();
        // A value that stayed the same needs no signal; only a silent change would leave a stale
        // text on screen.
        if (meta.property(i).read(f.bars) == before.at(n))
            continue;
        ++changed;
        if (spies.at(size_t(n))->isEmpty())
            silent << QString::fromLatin1(meta.property(i).name());
    }
    // Without this floor the test would pass if nothing had changed at all, as the list of silent
    // properties would then be empty too.
    QVERIFY(changed >= 12); // at least the six sub-units and six units
    // The names are collected first, so a failure lists every silent property at once.
    QVERIFY2(silent.isEmpty(), qPrintable(silent.join(QLatin1String(", "))));
}

void tst_StatusBars::fixedAnswers()
{
    BarsFixture f;
    QCOMPARE(f.bars->topMeters(), QStringList{"Load"});
    QCOMPARE(f.bars->phaseMeters(), QStringList{"Current"});
    // With nothing selected the bars answer with the limits of the stored levels, 10 to 110, as
    // for a transformer.
    QCOMPARE(f.bars->criticalThresholdMin(), 10);
    QCOMPARE(f.bars->warningThresholdMin(), 10);
    QCOMPARE(f.bars->criticalThresholdMax(), 110);
    QCOMPARE(f.bars->warningThresholdMax(), 110);
    QCOMPARE(f.bars->phaseATitle(), QStringLiteral("Phase A"));
}

void tst_StatusBars::gaugeThresholds()
{
    PresenterFixture f;
    // Declared after the fixture, so it is destroyed first and the store it was given outlives it.
    App::StatusControlPresenter gauges(f.store);
    // A fresh store's levels, as the fractions of the interface.
    QCOMPARE(gauges.topCritical(), 0.9);
    QCOMPARE(gauges.bottomCritical(), 0.9);
    QCOMPARE(gauges.topWarning(), 0.8);
    QCOMPARE(gauges.bottomWarning(), 0.8);

    using Gauge = Pelmora::IStatusControlPresenter;
    // As in the bars' test, but the level is a fraction, and a second value is written straight to
    // the store.
    struct Case
    {
        void (App::StatusControlPresenter::*set)(double);
        double (App::StatusControlPresenter::*get)() const;
        void (Gauge::*changed)();
        App::Settings::Threshold threshold;
        double level;
        double otherWriters; // hundredths of a percent
    };
    // The two values of a case always differ, such as 1.0 (10000 in the store) and then 10500, so
    // both writes are real changes and each must signal.
    const Case cases[] = {
        {&App::StatusControlPresenter::setTopCritical, &App::StatusControlPresenter::topCritical,
         &Gauge::topCriticalChanged, App::Settings::TopCritical, 1.0, 10500},
        {&App::StatusControlPresenter::setBottomCritical, &App::StatusControlPresenter::bottomCritical,
         &Gauge::bottomCriticalChanged, App::Settings::BottomCritical, 0.95, 9900},
        {&App::StatusControlPresenter::setTopWarning, &App::StatusControlPresenter::topWarning,
         &Gauge::topWarningChanged, App::Settings::TopWarning, 0.7, 7100},
        {&App::StatusControlPresenter::setBottomWarning, &App::StatusControlPresenter::bottomWarning,
         &Gauge::bottomWarningChanged, App::Settings::BottomWarning, 0.75, 7600},
    };
    // The spy needs the enum's metatype to record it as a signal argument, so it is registered
    // before the spy is made.
    qRegisterMetaType<App::Settings::Threshold>();
    QSignalSpy stored(&f.store, &App::Settings::thresholdChanged);
    for (const Case &c : cases) {
        QSignalSpy own(&gauges, c.changed);
        (gauges.*c.set)(c.level);
        // Fraction to hundredths of a percent: 0.95 * 10000 = 9500.
        QCOMPARE(f.store.thresholdValue(c.threshold), c.level * 10000);
        QCOMPARE((gauges.*c.get)(), c.level);
        QCOMPARE(own.count(), 1);
        // Another writer of the same level (the bars' setup, an import):
        // the gauge's colours follow it too.
        QVERIFY(f.store.setThresholdValue(c.threshold, c.otherWriters));
        QCOMPARE((gauges.*c.get)(), c.otherWriters / 10000);
        QCOMPARE(own.count(), 2);
    }
    // Four levels, each written once by the gauge and once directly in the store.
    QCOMPARE(stored.count(), 8);
    // No battery here: the meters offered are the load and none.
    QCOMPARE(gauges.supportedTopMeters(), (QList<int>{Gauge::LoadMeter, Gauge::None}));
    QCOMPARE(gauges.supportedBottomMeters(), (QList<int>{Gauge::LoadMeter, Gauge::None}));
}

void tst_StatusBars::gaugeReadings()
{
    PresenterFixture f;
    f.configureUnit();
    App::StatusControlPresenter gauges(f.store);
    // Real values are put on a board first, so the zeros below cannot come from an empty model:
    // the gauges do not take up these readings.
    f.board(Xfm1)->currentLoad.setValue(50, 60, 70);
    f.board(Xfm1)->realPower.setValue(120);
    QCOMPARE(gauges.loadPercent(), 0.0);
    QCOMPARE(gauges.loadPower(), 0.0);
    QCOMPARE(gauges.batteryPercent(), 0.0);
    QCOMPARE(gauges.batteryTime(), 0.0);
    // The availability answers are true even though every reading is zero, so a caller cannot tell
    // from them whether a value was measured.
    QVERIFY(gauges.isLoadAvailable());
    QVERIFY(gauges.supportsLoadAsPercent());
    QVERIFY(gauges.isBatteryInfoAvailable());
    QVERIFY(gauges.supportsBatteryAsPercent());
    QVERIFY(!gauges.dataNotAvailable());
    for (auto meter : {Pelmora::IStatusControlPresenter::GaugeMeter(0), Pelmora::IStatusControlPresenter::GaugeMeter(1)}) {
        QCOMPARE(gauges.criticalThreshold(meter), 0.0);
        QCOMPARE(gauges.warningThreshold(meter), 0.0);
    }
    // The table must exist, so that a view can be given it, but it has neither rows nor columns.
    QelModels::AbstractTableModel *table = gauges.statusControlTableModel();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(table->columnCount(), 0);
}

// Supplies main() with an application object and runs the slots. The moc output is included after
// it because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(tst_StatusBars)
#include "tst_statusbars.moc"
