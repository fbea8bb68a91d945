/*
 * Exercises the presenter's derivation of CT ratings, auto-zero levels and thresholds from a
 * board's rating, and checks what lands in the settings store. The earlier tests prepare a board
 * through the fixture, call one derivation directly and read the results back by setting number.
 * The later ones follow the question path: setSettingValue queues the board, saveComplete
 * schedules the question, startUpdateDefaultRatingConfig takes the queue and puts the question,
 * and updateDefaultConfigFromRating carries it out. Without an open question that last step only
 * logs a warning. Where the sequence of validation and saving matters, a recording presenter's
 * list of calls is compared as a whole.
 */
#include "recordhelpers.h"
#include "recordingpresenter.h"
#include "shellfixture.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const QString Yes = QStringLiteral("Yes");
const QString No = QStringLiteral("No");
// The text that leaves a breaker's CT setting without a CT.
const QString None = QStringLiteral("NONE");

// CT c of a panel side, in its mains block: its primary rating and
// auto-zero level.
constexpr int pbmRatio(int c)
{
    // CTs lie eight settings apart and c counts from zero, so CT 2 is at PrimaryCtRatio + 16.
    return 8 * c + Presenter::PrimaryCtRatio;
}
constexpr int pbmAutoZero(int c)
{
    return 8 * c + Presenter::AutoZeroLevel;
}

// Transformer CT c (0..4).
constexpr int xfmRatio(int c)
{
    // The neutral, CT 3, has its rating at 4635 + 24 = 4659 and its auto-zero level five further
    // on, at 4664; CT 4 has them at 4667 and 4672.
    return 4635 + 8 * c;
}
constexpr int xfmAutoZero(int c)
{
    return 4640 + 8 * c;
}

// The text of CT option g of a breaker's CT setting.
QString ctOption(UnitConfigFixture &fixture, int board, int setting, int g)
{
    // value() gives an empty text for an index past the end of the list instead of asserting, so a
    // wrong g shows up as a failed comparison later, not as a crash here.
    return fixture.presenter->optionList(Board(board), setting).value(g);
}

// Panel 1's A side with cross configuration, so that its mains breaker may
// use the B side's CTs; rating 400 A.
void crossConfiguredMains(UnitConfigFixture &fixture, const QList<int> &cts)
{
    // Stored before any option text is looked up, so that ctOption reads the list with cross
    // configuration already on.
    fixture.put(5, Presenter::CTCrossConfig, Yes);
    fixture.put(5, Presenter::BreakerRating, 400);
    // The order matches the positions in cts: three phases, then the neutral.
    const int settings[] = {Presenter::BreakerCT1, Presenter::BreakerCT2, Presenter::BreakerCT3,
                            Presenter::NeutralCT};
    for (int i = 0; i < 4; ++i) {
        // A list shorter than four leaves the remaining settings unused: {51, 52, 53} gives three
        // phases and a neutral of NONE.
        const int g = cts.value(i, Presenter::UnusedCT);
        fixture.put(5, settings[i], g == Presenter::UnusedCT ? None : ctOption(fixture, 5, settings[i], g));
    }
}

} // namespace

// Every test builds its own fixture, so no stored value, queued change or open question carries
// over from one test or data row to the next. Qt Test runs the _data slots itself, to fill the
// rows of the slot they are named after.
class tst_RatingDefaults : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The standard CT ratings picked for a rating, phase and neutral, with
    // the auto-zero levels, on the transformer's CTs.
    void ctPicks_data();
    void ctPicks();
    // The transformer's ground threshold follows its power; CT 4 is never
    // touched.
    void groundThreshold_data();
    void groundThreshold();
    // Each CT's values go to the side it lies on.
    void crossConfiguredDirect();
    // Validated: both boards validated and saved, own board first, even
    // with nothing derived for it; a failing board takes nothing.
    void crossConfiguredValidated();
    // A CT setting that names no CT of the board derives nothing; one held
    // as none of its options reads as its default CT.
    void unknownCtWritesNothing();
    // A panel board's and a subfeed module's defaults, and the flag without which nothing is
    // written.
    void panelDefaults();
    // With writing switched off the lists and the running number are still used up, though the
    // store stays as it was.
    void subfeedDefaultsDisabled();
    // Starts near the end of a module, so that the requested subfeeds run past its last one.
    void subfeedDefaults();

    // A mains rating save leads to one question about a second later.
    void ratingQuestion();
    // Follows the Yes button's map as the message panel does, down to the derived values and a
    // single reload.
    void ratingQuestionYes();
    // The Yes leaves what the save that changed the rating stored itself:
    // a CT rating typed in the same save stays, the rest follows.
    void ratingQuestionKeepsTheSave();
    // Saves that ask nothing.
    void noRatingQuestion();
    // The question and its Yes write what the entries let the user's role
    // derive: XFM 1's CTs and ground threshold are the service user's
    // alone, a panel board's CTs follow its mains breaker's rating for
    // whoever may change that rating.
    void ratingUpdateByRole_data();
    void ratingUpdateByRole();
    // The Yes runs the changes the question was put for, in their order,
    // once; never a list of the caller's.
    void yesRunsTheQueuedChanges();
};

void tst_RatingDefaults::ctPicks_data()
{
    QTest::addColumn<int>("rating");
    QTest::addColumn<int>("phase");
    QTest::addColumn<int>("neutral");
    QTest::newRow("0") << 0 << 250 << 250;
    // 157 and 158 are the two sides of the step at which the neutral moves from 250 to 400 while
    // the phases stay at 250.
    QTest::newRow("157") << 157 << 250 << 250;
    QTest::newRow("158") << 158 << 250 << 400;
    QTest::newRow("250") << 250 << 250 << 400;
    // A phase CT covers its own rating exactly: 250 still takes a 250 CT, 251 takes the next size,
    // 400.
    QTest::newRow("251") << 251 << 400 << 400;
    QTest::newRow("400") << 400 << 400 << 650;
    // The neutral pick may lie below 1.75 times the rating, the factor of its auto-zero level: 900
    // gives 1575, yet the neutral is 1500.
    QTest::newRow("900") << 900 << 1000 << 1500;
    QTest::newRow("3000") << 3000 << 3000 << 5000;
    QTest::newRow("3001") << 3001 << 4000 << 6000;
    // 6000 is the largest pick expected here; at 5000 the neutral is already there, and at 5001
    // the phases join it.
    QTest::newRow("5000") << 5000 << 5000 << 6000;
    QTest::newRow("5001") << 5001 << 6000 << 6000;
}

void tst_RatingDefaults::ctPicks()
{
    QFETCH(int, rating);
    QFETCH(int, phase);
    QFETCH(int, neutral);
    UnitConfigFixture fixture;
    fixture.put(3, Presenter::XfmrOutputCurrentRating, rating);
    // The last argument chooses how values are written: true stores them directly, false goes
    // through validation and saving.
    fixture.presenter->applyRatingDefaults(Board(3), true, 0, true);

    // CTs 0 to 2 carry the phases and share one expected rating and level; CT 3 is the neutral and
    // is checked on its own below.
    for (int c = 0; c < 3; ++c) {
        QCOMPARE(fixture.read(3, xfmRatio(c)).toInt(), phase);
        // The level is a thousandth of the board's rating, not of the CT picked: 251 gives 0.251
        // although the CT is a 400.
        QCOMPARE(fixture.read(3, xfmAutoZero(c)).toDouble(), rating * 0.001);
    }
    QCOMPARE(fixture.read(3, xfmRatio(3)).toInt(), neutral);
    QCOMPARE(fixture.read(3, xfmAutoZero(3)).toDouble(), rating * 0.00175);
    // Pins one row to literal levels, so that the check does not rest only on the products used
    // above: 400 * 0.001 = 0.4 and 400 * 0.00175 = 0.7.
    if (rating == 400) {
        QVERIFY(qFuzzyCompare(fixture.read(3, xfmAutoZero(0)).toDouble(), 0.4));
        QVERIFY(qFuzzyCompare(fixture.read(3, xfmAutoZero(3)).toDouble(), 0.7));
    }
}

void tst_RatingDefaults::groundThreshold_data()
{
    QTest::addColumn<int>("kva");
    QTest::addColumn<int>("threshold");
    // Upper bounds are inclusive: 125 still gives 5, and 126 starts the next step at 10. The other
    // pairs of rows sit on either side of a step in the same way.
    QTest::newRow("125") << 125 << 5;
    QTest::newRow("126") << 126 << 10;
    QTest::newRow("225") << 225 << 10;
    QTest::newRow("226") << 226 << 15;
    QTest::newRow("300") << 300 << 15;
    QTest::newRow("301") << 301 << 20;
    QTest::newRow("600") << 600 << 20;
    QTest::newRow("601") << 601 << 25;
}

void tst_RatingDefaults::groundThreshold()
{
    QFETCH(int, kva);
    QFETCH(int, threshold);
    UnitConfigFixture fixture;
    fixture.put(3, Presenter::XfmrOutputPowerRating, kva);
    fixture.put(3, Presenter::XfmrOutputCurrentRating, 625);
    // Marker values that a rating of 625 would not produce, so that any write to CT 4 would be
    // noticed.
    fixture.put(3, xfmRatio(4), 77);
    fixture.put(3, xfmAutoZero(4), 0.5);
    fixture.presenter->applyRatingDefaults(Board(3), false, 7, true);

    QCOMPARE(fixture.read(3, Presenter::GroundOverCurrentThreshold).toInt(), threshold);
    QCOMPARE(fixture.read(3, xfmRatio(4)).toInt(), 77);
    QCOMPARE(fixture.read(3, xfmAutoZero(4)).toDouble(), 0.5);
}

void tst_RatingDefaults::crossConfiguredDirect()
{
    UnitConfigFixture fixture;
    // CT1 on the B side (its CT 0), CT2 on the own side (CT 1), the neutral
    // on the B side (its CT 1).
    crossConfiguredMains(fixture, {51, 1, Presenter::UnusedCT, 52});
    // Confirms that the stored text resolves to option 51 again; otherwise the checks below would
    // be testing a different CT.
    QCOMPARE(fixture.presenter->ctIndexFromValue(Board(5), Presenter::BreakerCT1,
                                                  fixture.read(5, Presenter::BreakerCT1)),
             51);
    // No setting of the mains breaker names the own side's CT 0, so its rating has to come through
    // unchanged.
    const QVariant ownCt0 = fixture.read(5, pbmRatio(0));

    fixture.presenter->applyRatingDefaults(Board(5), true, 3, true);

    // Option 51 leads to CT 0 of board 6, so the phase values for 400 are expected there and not
    // on board 5, although board 5 holds the rating.
    QCOMPARE(fixture.read(6, pbmRatio(0)).toInt(), 400);
    QVERIFY(qFuzzyCompare(fixture.read(6, pbmAutoZero(0)).toDouble(), 0.4));
    QCOMPARE(fixture.read(5, pbmRatio(1)).toInt(), 400);
    QVERIFY(qFuzzyCompare(fixture.read(5, pbmAutoZero(1)).toDouble(), 0.4));
    // The neutral's option 52 is the B side's CT 1, which takes the neutral pick of 650 and the
    // level 400 * 0.00175 = 0.7.
    QCOMPARE(fixture.read(6, pbmRatio(1)).toInt(), 650);
    QVERIFY(qFuzzyCompare(fixture.read(6, pbmAutoZero(1)).toDouble(), 0.7));
    QCOMPARE(fixture.read(5, pbmRatio(0)), ownCt0);
}

void tst_RatingDefaults::crossConfiguredValidated()
{
    UnitConfigFixture fixture;
    RecordingPresenter *presenter = recordingPresenter(fixture);
    // All three phases lie on the B side and the neutral is unused, so board 5 has no derived
    // values of its own.
    crossConfiguredMains(fixture, {51, 52, 53});

    presenter->applyRatingDefaults(Board(5), true, 0, false);
    // Comparing the whole list checks the order as well: board 5 is finished before board 6 is
    // started.
    QCOMPARE(presenter->calls,
             QStringList({QStringLiteral("validate 5"), QStringLiteral("save 5"), QStringLiteral("validate 6"),
                          QStringLiteral("save 6")}));
    for (int c = 0; c < 3; ++c)
        QCOMPARE(fixture.read(6, pbmRatio(c)).toInt(), 400);

    // A failing own board takes nothing; the partner is still processed.
    fixture.put(5, Presenter::BreakerRating, 1000);
    // Option 2 is the own side's CT 2. It gives board 5 a derived value to lose when its
    // validation fails; CT1 and CT3 still point to board 6.
    fixture.put(5, Presenter::BreakerCT2, ctOption(fixture, 5, Presenter::BreakerCT2, 2));
    presenter->calls.clear();
    // Makes validation fail for board 5 alone. The expected calls then lack "save 5", but board 6
    // is still validated and saved.
    presenter->failing = {{5, QString()}};
    const QVariant ownBefore = fixture.read(5, pbmRatio(2));
    presenter->applyRatingDefaults(Board(5), true, 0, false);
    QCOMPARE(presenter->calls, QStringList({QStringLiteral("validate 5"), QStringLiteral("validate 6"),
                                            QStringLiteral("save 6")}));
    QCOMPARE(fixture.read(5, pbmRatio(2)), ownBefore);
    QCOMPARE(fixture.read(6, pbmRatio(0)).toInt(), 1000);
}

void tst_RatingDefaults::unknownCtWritesNothing()
{
    UnitConfigFixture fixture;
    RecordingPresenter *presenter = recordingPresenter(fixture);
    fixture.put(5, Presenter::BreakerRating, 400);
    fixture.put(5, Presenter::BreakerCT1, QStringLiteral("Bogus"));
    // The store holds "Bogus", but the presenter reads the setting as its default CT. That is why
    // the settings are set to NONE next: with the default in effect there would be a CT to derive
    // for.
    QCOMPARE(presenter->settingValue(Board(5), Presenter::BreakerCT1),
             presenter->defaultValue(Board(5), Presenter::BreakerCT1));
    for (int s : {Presenter::BreakerCT1, Presenter::BreakerCT2, Presenter::BreakerCT3, Presenter::NeutralCT})
        fixture.put(5, s, None);
    QCOMPARE(presenter->ctIndexFromValue(Board(5), Presenter::BreakerCT1, QStringLiteral("Bogus")), -1);
    // A copy of the whole store, so that a stray write to the partner board would show up too, not
    // just one to board 5.
    const auto before = fixture.store.stored;

    presenter->applyRatingDefaults(Board(5), true, 0, true);
    QCOMPARE(fixture.store.stored, before);

    // Validated, the own board is still validated and saved with nothing
    // to change; no partner.
    presenter->applyRatingDefaults(Board(5), true, 0, false);
    // The list was not cleared after the direct run, so this also shows that a direct run neither
    // validates nor saves.
    QCOMPARE(presenter->calls, QStringList({QStringLiteral("validate 5"), QStringLiteral("save 5")}));
    QCOMPARE(fixture.read(5, 29), presenter->defaultValue(Board(5), 29));
}

void tst_RatingDefaults::panelDefaults()
{
    UnitConfigFixture fixture;
    auto before = fixture.store.stored;
    // The eleventh argument is false here and true in the next call. With it false the store must
    // stay exactly as it was.
    fixture.presenter->createPanelDefaultConfig(Board(5), 3, 400, 80, 42, 2, true, false, false, false, false, 80);
    QCOMPARE(fixture.store.stored, before);

    fixture.presenter->createPanelDefaultConfig(Board(5), 3, 400, 80, 42, 2, true, false, false, false, true, 80);
    QCOMPARE(fixture.read(5, Presenter::BoardName).toString(), QStringLiteral("Branch PB 3"));
    QCOMPARE(fixture.read(5, Presenter::LogicalPanelID).toInt(), 3);
    QCOMPARE(fixture.read(5, Presenter::PanelInstalled).toString(), Yes);
    QCOMPARE(fixture.read(5, Presenter::BreakerAuxSensing).toString(), Yes);
    QCOMPARE(fixture.read(5, Presenter::BreakerBellSensing).toString(), No);
    QCOMPARE(fixture.read(5, Presenter::BreakerRating).toInt(), 400);
    // The warning threshold lies ten below the fault threshold: 70 for 80 here, 90 for 100 on the
    // subfeed module below.
    QCOMPARE(fixture.read(5, Presenter::PhaseOverCurrentWarningThreshold).toInt(), 70);
    QCOMPARE(fixture.read(5, Presenter::PhaseOverCurrentFaultThreshold).toInt(), 80);
    for (int k = 1; k <= 2; ++k) {
        // Breakers count from 1. The offset is added to the same setting numbers that, used bare,
        // address the board's mains breaker.
        const int o = fixture.presenter->getBreakerSettingOffset(Board(5), k);
        QCOMPARE(fixture.read(5, o + Presenter::BreakerEnabled).toString(), Yes);
        QCOMPARE(fixture.read(5, o + Presenter::BreakerRating).toInt(), 15);
        QCOMPARE(fixture.read(5, o + Presenter::BreakerLabel).toString(), QStringLiteral("Branch %1").arg(k));
    }
    // Two breakers were asked for, so the third is the first that must be stored as disabled.
    const int third = fixture.presenter->getBreakerSettingOffset(Board(5), 3);
    QCOMPARE(fixture.read(5, third + Presenter::BreakerEnabled).toString(), No);

    // A subfeed module with equal subfeeds: thresholds and CT defaults for
    // every subfeed.
    fixture.presenter->createPanelDefaultConfig(Board(17), 1, 1000, 100, 12, 2, false, false, false, false, true,
                                                100);
    QCOMPARE(fixture.read(17, Presenter::BoardName).toString(), QStringLiteral("Subfeed PB 1"));
    for (int k = 1; k <= 2; ++k) {
        const int o = fixture.presenter->getBreakerSettingOffset(Board(17), k);
        // The 1000 passed in is not copied to the subfeeds; each of the two gets 250.
        QCOMPARE(fixture.read(17, o + Presenter::BreakerRating).toInt(), 250);
        QCOMPARE(fixture.read(17, o + Presenter::BreakerLabel).toString(), QStringLiteral("Subfeed %1").arg(k));
        QCOMPARE(fixture.read(17, o + Presenter::PhaseOverCurrentWarningThreshold).toInt(), 90);
        QCOMPARE(fixture.read(17, o + Presenter::PhaseOverCurrentFaultThreshold).toInt(), 100);
        // The position is compared with the text of the setting's first option, so the check does
        // not depend on how that option is worded.
        QCOMPARE(fixture.read(17, o + Presenter::MICIPosition).toString(),
                 fixture.presenter->valueForOption(Board(17), o + Presenter::MICIPosition, 0).toString());
    }
}

void tst_RatingDefaults::subfeedDefaultsDisabled()
{
    UnitConfigFixture fixture;
    const auto before = fixture.store.stored;
    QList<int> counts{5, 5};
    QList<int> ratings{250, 400};
    QList<int> trips{80, 100};
    int next = 3;
    // The three lists and the running number are passed as variables because the call changes
    // them; a caller can go on to another module with what is left.
    fixture.presenter->createSubfeedDefaultConfig(Board(17), counts, ratings, trips, 0, next, true, true, false);
    QVERIFY(counts.isEmpty() && ratings.isEmpty() && trips.isEmpty());
    // The number advances by the sum of the counts, 3 + 5 + 5 = 13, even though nothing is stored.
    QCOMPARE(next, 13);
    QCOMPARE(fixture.store.stored, before);
}

void tst_RatingDefaults::subfeedDefaults()
{
    UnitConfigFixture fixture;
    // The lists run in parallel: one subfeed of 600 with trip 80, then two of 250 with trip 100.
    // Ten subfeeds are already taken, so the first new one is the module's 11th.
    QList<int> counts{1, 2};
    QList<int> ratings{600, 250};
    QList<int> trips{80, 100};
    int next = 4;
    fixture.presenter->createSubfeedDefaultConfig(Board(18), counts, ratings, trips, 10, next, false, true, true);
    // 4 + 1 + 2 = 7: the subfeed that no longer fits still uses up its number.
    QCOMPARE(next, 7);
    QCOMPARE(fixture.read(18, Presenter::BreakerBellSensing).toString(), Yes);
    // Subfeed 11 (number 4), then 12 (number 5); a 13th does not exist.
    const int o11 = fixture.presenter->getBreakerSettingOffset(Board(18), 11);
    const int o12 = fixture.presenter->getBreakerSettingOffset(Board(18), 12);
    // The position in the module and the running number are separate: position 11 carries number 4
    // in both its label and its logical ID.
    QCOMPARE(fixture.read(18, o11 + Presenter::BreakerLabel).toString(), QStringLiteral("Subfeed 4"));
    QCOMPARE(fixture.read(18, o11 + Presenter::LogicalBreakerID).toInt(), 4);
    QCOMPARE(fixture.read(18, o11 + Presenter::BreakerRating).toInt(), 600);
    QCOMPARE(fixture.read(18, o11 + Presenter::PhaseOverCurrentFaultThreshold).toInt(), 80);
    QCOMPARE(fixture.read(18, o12 + Presenter::BreakerLabel).toString(), QStringLiteral("Subfeed 5"));
    QCOMPARE(fixture.read(18, o12 + Presenter::BreakerRating).toInt(), 250);
    QCOMPARE(fixture.read(18, o12 + Presenter::PhaseOverCurrentWarningThreshold).toInt(), 90);
    QCOMPARE(fixture.read(18, o12 + Presenter::TripEnabled).toString(), Yes);
    QCOMPARE(fixture.read(18, o12 + Presenter::AccessoryFailAlarmEnabled).toString(), No);
}

void tst_RatingDefaults::ratingQuestion()
{
    ShellFixture fixture;
    // The spy has to exist before the saves, since it records only signals emitted after its
    // creation.
    QSignalSpy panels(fixture.shell, &Pelmora::IShellPresenter::showMessagePanel);
    fixture.presenter->setSettingValue(Board(5), Presenter::BreakerRating, 400);
    fixture.presenter->saveComplete(Board(5), false);
    fixture.presenter->setSettingValue(Board(7), Presenter::BreakerRating, 250);
    fixture.presenter->saveComplete(Board(7), false);
    // The saves leave the queue in place; it is emptied when the question is put. Boards stand in
    // the order in which they were changed.
    QCOMPARE(fixture.presenter->ratingChanges(), QVariantList({5, 7}));

    // Keeps the event loop running until the timer has fired. Both boards must end up in one
    // question, not one each.
    QTRY_COMPARE_WITH_TIMEOUT(panels.count(), 1, 3000);
    const QList<QVariant> panel = panels.takeFirst();
    QCOMPARE(panel.at(0).toString(), QStringLiteral("Ratings Changed"));
    QCOMPARE(panel.at(1).toString(),
             QStringLiteral("Rating configurations have changed.\nDo you wish to update the configurations based "
                            "upon the new ratings?"));
    QCOMPARE(panel.at(3).toBool(), true);
    const QVariantList buttons = panel.at(2).toList();
    QCOMPARE(buttons.size(), 2);
    // The whole map is compared: No has a name and nothing to call, so choosing it starts no
    // update.
    QCOMPARE(buttons.at(0).toMap(), QVariantMap({{QStringLiteral("name"), No}}));
    const QVariantMap yes = buttons.at(1).toMap();
    QCOMPARE(yes.value(QStringLiteral("name")).toString(), Yes);
    QCOMPARE(yes.value(QStringLiteral("handleSlot")).toString(), QStringLiteral("updateDefaultConfigFromRating"));
    // The boards stay the presenter's: the Yes hands none back.
    QVERIFY(!yes.contains(QStringLiteral("params")));
    QCOMPARE(yes.value(QStringLiteral("ActivePath")).toBool(), true);
    QCOMPARE(yes.value(QStringLiteral("keep")).toBool(), false);
    // value() on a missing key also reads as false, so the key's presence needs a check of its
    // own.
    QVERIFY(yes.contains(QStringLiteral("keep")));
    QCOMPARE(yes.value(QStringLiteral("callbackObject")).value<Presenter *>(), fixture.presenter.get());
    // The pointer type must be registered under this very name, so that a lookup by name finds the
    // same type that the variant holds.
    QCOMPARE(QMetaType::type("App::ConfigureUnitPresenter*"), qMetaTypeId<Presenter *>());

    // Asked once: the queue is gone and nothing follows.
    QVERIFY(fixture.presenter->ratingChanges().isEmpty());
    QVERIFY(!fixture.presenter->isRatingUpdateScheduled());
}

void tst_RatingDefaults::ratingQuestionYes()
{
    ShellFixture fixture;
    QSignalSpy panels(fixture.shell, &Pelmora::IShellPresenter::showMessagePanel);
    QSignalSpy reloads(fixture.presenter.get(), &Pelmora::IConfigureUnitPresenter::selectedItemChanged);
    // Relies on the three CT settings being consecutive numbers: the difference gives options 0, 1
    // and 2, the own side's first three CTs.
    for (int s : {Presenter::BreakerCT1, Presenter::BreakerCT2, Presenter::BreakerCT3})
        fixture.put(5, s, ctOption(fixture, 5, s, s - Presenter::BreakerCT1));
    fixture.put(5, Presenter::NeutralCT, ctOption(fixture, 5, Presenter::NeutralCT, 3));
    fixture.presenter->setSettingValue(Board(5), Presenter::BreakerRating, 600);
    fixture.presenter->saveComplete(Board(5), false);
    QTRY_COMPARE_WITH_TIMEOUT(panels.count(), 1, 3000);
    // Putting the question changes nothing yet; the reload may come only with the Yes.
    QCOMPARE(reloads.count(), 0);

    // The message panel calls the named slot on the callback object.
    const QVariantMap yes = panels.at(0).at(2).toList().at(1).toMap();
    QObject *callback = yes.value(QStringLiteral("callbackObject")).value<Presenter *>();
    // invokeMethod finds the slot by its name at run time and returns false if it is not
    // invokable. Caller and receiver share a thread, so the call has finished before the values
    // are read.
    QVERIFY(QMetaObject::invokeMethod(callback, yes.value(QStringLiteral("handleSlot")).toString().toLatin1()));
    for (int c = 0; c < 3; ++c) {
        QCOMPARE(fixture.read(5, pbmRatio(c)).toInt(), 650);
        QVERIFY(qFuzzyCompare(fixture.read(5, pbmAutoZero(c)).toDouble(), 0.6));
    }
    // The neutral takes the larger pick of 1000, and its level is 600 * 0.00175 = 1.05.
    QCOMPARE(fixture.read(5, pbmRatio(3)).toInt(), 1000);
    QVERIFY(qFuzzyCompare(fixture.read(5, pbmAutoZero(3)).toDouble(), 1.05));
    QCOMPARE(reloads.count(), 1);
}

void tst_RatingDefaults::ratingQuestionKeepsTheSave()
{
    ShellFixture fixture;
    QSignalSpy panels(fixture.shell, &Pelmora::IShellPresenter::showMessagePanel);
    for (int s : {Presenter::BreakerCT1, Presenter::BreakerCT2, Presenter::BreakerCT3})
        fixture.put(5, s, ctOption(fixture, 5, s, s - Presenter::BreakerCT1));
    // Changes the rating and types a rating for CT 0 in the same save. 600 would derive 650, so
    // the typed 400 can be told apart from a derived value.
    const QVariantList save = changes({{Presenter::BreakerRating, 600}, {pbmRatio(0), 400}});
    QVERIFY(fixture.presenter->validate(Board(5), save, false, false));
    // Storing the list through storeSavedValues, ahead of saveComplete, is what lets the presenter
    // know which settings the save itself wrote.
    fixture.presenter->storeSavedValues(Board(5), save);
    fixture.presenter->saveComplete(Board(5), false);
    QTRY_COMPARE_WITH_TIMEOUT(panels.count(), 1, 3000);

    fixture.presenter->updateDefaultConfigFromRating();
    QCOMPARE(fixture.read(5, pbmRatio(0)).toInt(), 400);
    // Only the typed setting is spared. The auto-zero level of the same CT was not part of the
    // save and follows the new rating.
    QVERIFY(qFuzzyCompare(fixture.read(5, pbmAutoZero(0)).toDouble(), 0.6));
    for (int c = 1; c < 3; ++c)
        QCOMPARE(fixture.read(5, pbmRatio(c)).toInt(), 650);
}

void tst_RatingDefaults::noRatingQuestion()
{
    ShellFixture fixture;
    // A branch breaker's rating queues nothing.
    const int branch = fixture.presenter->getBreakerSettingOffset(Board(5), 1);
    fixture.presenter->setSettingValue(Board(5), branch + Presenter::BreakerRating, 20);
    fixture.presenter->saveComplete(Board(5), false);
    QVERIFY(fixture.presenter->ratingChanges().isEmpty());
    QVERIFY(!fixture.presenter->isRatingUpdateScheduled());

    // An import's save drops what was queued: the transformer's, whose
    // current follows its power, and a panel's mains rating.
    fixture.presenter->setSettingValue(Board(3), Presenter::XfmrOutputPowerRating, 150);
    // Unlike the branch breaker's rating above, the mains rating queues its board.
    fixture.presenter->setSettingValue(Board(5), Presenter::BreakerRating, 400);
    QCOMPARE(fixture.presenter->ratingChanges(), QVariantList({3, 5}));
    // The second argument marks an import. The save names board 5, but board 3's entry is dropped
    // as well.
    fixture.presenter->saveComplete(Board(5), true);
    QVERIFY(fixture.presenter->ratingChanges().isEmpty());
    QVERIFY(!fixture.presenter->isRatingUpdateScheduled());

    // The timer finding nothing queued asks nothing.
    QSignalSpy panels(fixture.shell, &Pelmora::IShellPresenter::showMessagePanel);
    // Calls the timer's handler directly, so the panel count can be checked without waiting.
    fixture.presenter->startUpdateDefaultRatingConfig();
    QCOMPARE(panels.count(), 0);
}

void tst_RatingDefaults::ratingUpdateByRole_data()
{
    QTest::addColumn<QString>("pin");
    QTest::addColumn<int>("board");
    QTest::addColumn<bool>("follows");

    QTest::newRow("operator, XFM 1") << QStringLiteral("8072") << 3 << false;
    QTest::newRow("administrator, XFM 1") << QStringLiteral("7081") << 3 << false;
    QTest::newRow("service, XFM 1") << QStringLiteral("9071") << 3 << true;
    QTest::newRow("operator, panel board") << QStringLiteral("8072") << 5 << false;
    QTest::newRow("administrator, panel board") << QStringLiteral("7081") << 5 << true;
    QTest::newRow("service, panel board") << QStringLiteral("9071") << 5 << true;
}

void tst_RatingDefaults::ratingUpdateByRole()
{
    QFETCH(QString, pin);
    QFETCH(int, board);
    QFETCH(bool, follows);
    ShellFixture fixture;
    // Must match the pins in the data rows and be in place before login, which gets nothing but
    // the pin to tell the roles apart.
    fixture.store.preset(Pelmora::ISettings::PinAdmin, QStringLiteral("7081"));
    fixture.store.preset(Pelmora::ISettings::PinOperator, QStringLiteral("8072"));
    QSignalSpy panels(fixture.shell, &Pelmora::IShellPresenter::showMessagePanel);

    // The CTs as a service user left them, and a rating change queued.
    QList<int> watched;
    if (board == Presenter::START_XFM) {
        fixture.put(board, Presenter::XfmrOutputPowerRating, 225);
        // 651 and 13 are not values the derivation produces, so both a forbidden write and a
        // missing one can be seen.
        fixture.put(board, xfmRatio(0), 651);
        fixture.put(board, Presenter::GroundOverCurrentThreshold, 13);
        watched = {xfmRatio(0), xfmRatio(1), xfmRatio(3), xfmAutoZero(0), xfmAutoZero(3),
                   Presenter::GroundOverCurrentThreshold};
        // The change is queued before anyone logs in, so every row starts from the same queue and
        // differs only in the role that meets the question.
        fixture.presenter->setSettingValue(Board(board), Presenter::XfmrOutputCurrentRating, 625);
    } else {
        for (int s : {Presenter::BreakerCT1, Presenter::BreakerCT2, Presenter::BreakerCT3})
            fixture.put(board, s, ctOption(fixture, board, s, s - Presenter::BreakerCT1));
        fixture.put(board, Presenter::NeutralCT, ctOption(fixture, board, Presenter::NeutralCT, 3));
        watched = {pbmRatio(0), pbmRatio(1), pbmRatio(3), pbmAutoZero(0), pbmAutoZero(3)};
        fixture.presenter->setSettingValue(Board(board), Presenter::BreakerRating, 600);
    }
    QCOMPARE(fixture.presenter->ratingChanges(), QVariantList({board}));
    // Reads the store afresh on each call; the copy taken before the login is compared with a
    // second reading after the update.
    const auto values = [&] {
        QVariantList now;
        for (int s : qAsConst(watched))
            now << fixture.read(board, s);
        return now;
    };
    const QVariantList before = values();

    QVERIFY(fixture.shell->login(pin));
    fixture.presenter->startUpdateDefaultRatingConfig();
    // A role that may derive nothing for the queued board is not asked at all.
    QCOMPARE(panels.count(), follows ? 1 : 0);
    // The Yes; without a question, a call of QML's all the same.
    if (!follows)
        QTest::ignoreMessage(QtWarningMsg, "no rating question is open: nothing to update");
    fixture.presenter->updateDefaultConfigFromRating();

    if (!follows) {
        QCOMPARE(values(), before);
    } else if (board == Presenter::START_XFM) {
        QCOMPARE(fixture.read(board, xfmRatio(0)).toInt(), 650);
        QCOMPARE(fixture.read(board, xfmRatio(3)).toInt(), 1000);
        // Follows the power of 225 put above, the upper end of its step, and not the changed
        // current.
        QCOMPARE(fixture.read(board, Presenter::GroundOverCurrentThreshold).toInt(), 10);
    } else {
        QCOMPARE(fixture.read(board, pbmRatio(0)).toInt(), 650);
        QCOMPARE(fixture.read(board, pbmRatio(3)).toInt(), 1000);
    }
}

void tst_RatingDefaults::yesRunsTheQueuedChanges()
{
    UnitConfigFixture fixture;
    RecordingPresenter *presenter = recordingPresenter(fixture);
    QSignalSpy reloads(presenter, &Pelmora::IConfigureUnitPresenter::selectedItemChanged);

    // Without a question nothing runs, whatever is queued.
    presenter->setSettingValue(Board(17), presenter->getBreakerSettingOffset(Board(17), 2) + Presenter::BreakerRating,
                               400);
    presenter->setSettingValue(Board(5), Presenter::BreakerRating, 400);
    presenter->calls.clear();
    // The queue is filled but no question has been put, so the update must refuse to run; a filled
    // queue alone is not enough.
    QTest::ignoreMessage(QtWarningMsg, "no rating question is open: nothing to update");
    presenter->updateDefaultConfigFromRating();
    QVERIFY(presenter->calls.isEmpty());
    QCOMPARE(reloads.count(), 0);

    // The question takes the queue; its Yes runs it board by board, a
    // subfeed module's entry with its subfeed, once.
    QTest::ignoreMessage(QtWarningMsg,
                         "no shell presenter is registered to show the unit configuration's message");
    // This fixture has no shell to show the panel. The question still counts as open afterwards,
    // as the Yes below shows.
    presenter->startUpdateDefaultRatingConfig();
    QVERIFY(presenter->ratingChanges().isEmpty());
    presenter->calls.clear();
    presenter->updateDefaultConfigFromRating();
    // Validation and saving appear here because the Yes uses the validated way of writing, and 17
    // precedes 5 as queued.
    QCOMPARE(presenter->calls, QStringList({QStringLiteral("validate 17"), QStringLiteral("save 17"),
                                            QStringLiteral("validate 5"), QStringLiteral("save 5")}));
    // One reload for the whole run, not one for each board.
    QCOMPARE(reloads.count(), 1);

    presenter->calls.clear();
    QTest::ignoreMessage(QtWarningMsg, "no rating question is open: nothing to update");
    // The first Yes has used up the question, so a second one finds nothing open and adds neither
    // calls nor a reload.
    presenter->updateDefaultConfigFromRating();
    QVERIFY(presenter->calls.isEmpty());
    QCOMPARE(reloads.count(), 1);
}

// The moc output is included after this because the Q_OBJECT class is defined in a .cpp; without
// it the meta-object code would be missing at link time.
QTEST_MAIN(tst_RatingDefaults)
#include "tst_ratingdefaults.moc"
