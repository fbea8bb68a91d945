/*
 * Drives the presenter of a ShellFixture through two jobs: building a default configuration from
 * the stored model numbers, and resetting a single board. The tests preset model numbers and a few
 * old settings in the store, start the job, then compare settings, message panels, validation
 * calls or CAN frames. The build is asynchronous: it shows a wait panel within the starting call
 * and a result panel later from the event loop, so runDefaultConfiguration() has to spin that
 * loop. Model numbers must be in the store before the job starts.
 */
#include "recordingpresenter.h"
#include "shellfixture.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

namespace {

// Switch settings are held as these texts, so the tests compare strings and not booleans.
const QString Yes = QStringLiteral("Yes");
const QString No = QStringLiteral("No");
const QString Created = QStringLiteral("Default configuration has been created.");
// Used as a prefix: what follows is appended without a separator, so a text that wants a blank
// line, such as NoBoard, brings its own line breaks.
const QString WithErrors = QStringLiteral("Default configuration has been created with errors.  Please correct the "
                                          "model numbers and re-default the configuration.");
const QString NoBoard = QStringLiteral("\n\nThe model numbers describe no board: every board is disabled.");

// A transformer model number with `mains` at position 6 and the
// distribution type `type` at position 11.
QString unitModel(char mains, char type = '0')
{
    // Twelve characters, so `type` replaces the last one: unitModel('A', '2') gives
    // "QS0000A00002".
    QString text = QStringLiteral("QS0000000000");
    text[6] = QLatin1Char(mains);
    text[11] = QLatin1Char(type);
    return text;
}

// A transformer number building XFM 1 (225 kVA) and a panel side.
const QString TransformerNumber = QStringLiteral("00023000010000000000");

// Runs the default configuration and waits for its result panel.
QList<QVariant> runDefaultConfiguration(ShellFixture &fixture)
{
    // The spy must exist before the start, because the wait panel is shown during the call itself.
    QSignalSpy panels(fixture.shell, &Pelmora::IShellPresenter::showMessagePanel);
    fixture.presenter->createDefaultConfiguration();
    if (panels.count() != 1)
        return {};
    const QList<QVariant> wait = panels.at(0);
    // Argument 2 is the button list, which is empty while the user has to wait. A mismatch returns
    // an empty list, as QCOMPARE cannot be used in a function that returns a value; verifyResult()
    // then fails on the size.
    if (wait.at(0).toString() != QLatin1String("Please Wait") || !wait.at(2).toList().isEmpty())
        return {};
    // The result panel arrives through the event loop, which qWaitFor() keeps running for at most
    // five seconds.
    if (!QTest::qWaitFor([&] { return panels.count() == 2; }, 5000))
        return {};
    return panels.at(1);
}

// Checks the arguments of a result panel: title, message, buttons and closing flag. A failed
// QCOMPARE leaves only this helper; the calling test is marked as failed but runs on.
void verifyResult(const QList<QVariant> &panel, const QString &message)
{
    // Comes first, so that the empty list of a failed run stops here and is not indexed below.
    QCOMPARE(panel.size(), 4);
    QCOMPARE(panel.at(0).toString(), QStringLiteral("Default Configuration"));
    QCOMPARE(panel.at(1).toString(), message);
    // The whole list is compared: a second button, or an additional key in the map, would fail.
    QCOMPARE(panel.at(2).toList(), QVariantList({QVariantMap{{QStringLiteral("name"), QStringLiteral("Ok")},
                                                             {QStringLiteral("ActivePath"), true},
                                                             {QStringLiteral("keep"), false}}}));
    QCOMPARE(panel.at(3).toBool(), true);
}

} // namespace

// Qt Test calls the private slots in the order of declaration, and runs a slot with a _data
// partner once per row. The test functions create their own ShellFixture, so a new test should set
// up what it needs and not rely on an earlier one.
class tst_DefaultConfiguration : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The wait panel is there as soon as the call returns, and two quick starts end in a single
    // result.
    void waitPanelText();
    // Without a transformer: 208 V, 60 Hz, no EPO, events from every board,
    // every other board disabled.
    void withoutTransformer();
    // A transformer unit for 'A' and 'E' mains; another character keeps the
    // cleared voltages and frequency.
    void withTransformer_data();
    void withTransformer();
    // Model numbers that build no board leave every board disabled, and the
    // result says so; one board built is a configuration created.
    void resultSaysWhetherABoardWasBuilt_data();
    void resultSaysWhetherABoardWasBuilt();
    // The cache switch is kept and what was cached is written out.
    void cacheSurvives();
    // A board failing validation is reported after the failure text.
    void failingBoard();
    // A board whose values from the model numbers a rule refuses is not
    // built: none of them are written, it stays disabled, and the result
    // and the log name it and why.
    void refusedBoardIsNotBuilt();

    // Reset of one board.
    void resetUnbuiltBoardAsksIt();
    // A board described by the model numbers is rebuilt from them locally, without a CAN frame.
    void resetBuiltBoard();
    // The reset may be called from another thread; its frame must still leave on the presenter's
    // side, here the test's thread.
    void resetFromWorkerThread();
    void resetOutsideTheUnit_data();
    void resetOutsideTheUnit();
};

void tst_DefaultConfiguration::waitPanelText()
{
    ShellFixture fixture;
    QSignalSpy panels(fixture.shell, &Pelmora::IShellPresenter::showMessagePanel);
    fixture.presenter->createDefaultConfiguration();
    // Compared without waiting: the panel has to be there before the event loop runs again.
    QCOMPARE(panels.count(), 1);
    QCOMPARE(panels.at(0).at(1).toString(),
             QStringLiteral("Creating a default configuration based upon model numbers entered.  Please wait..."));
    QCOMPARE(panels.at(0).at(3).toBool(), true);
    // A second start before the run restarts the timer: one run.
    fixture.presenter->createDefaultConfiguration();
    // Each start shows its own wait panel, so indexes 0 and 1 are waits and index 2 is the one
    // result.
    QTRY_COMPARE(panels.count(), 3);
    QCOMPARE(panels.at(2).at(0).toString(), QStringLiteral("Default Configuration"));
}

void tst_DefaultConfiguration::withoutTransformer()
{
    ShellFixture fixture;
    // Positions 6 and 11 hold the same 'A' and '2' that unitModel('A', '2') would give. Only the
    // first two letters differ, so it is they, and not the mains letter, that make this a unit
    // without a transformer.
    fixture.store.preset(Pelmora::ISettings::ModelNumber, QStringLiteral("AB0000A00002"));
    // Its position 15 'N': no local EPO (the builders write that switch
    // after the run's own "No").
    QString transformer = TransformerNumber;
    transformer[15] = QLatin1Char('N');
    fixture.store.preset(UnitSettingsStore::XfmrModelNumber, transformer);
    for (int board = 1; board < Presenter::NumBoards; ++board)
        fixture.put(board, Presenter::Enabled, Yes);
    // Old values that differ from the expected 208 V and "Branch PB 1", so that the checks below
    // prove a write and not a leftover.
    fixture.put(0, Presenter::MainsVoltageRating, QStringLiteral("480 V"));
    fixture.put(5, Presenter::BoardName, QStringLiteral("Old name"));

    const QList<QVariant> result = runDefaultConfiguration(fixture);
    verifyResult(result, Created);

    // The mains letter 'A' would give 480 V input with a transformer; without one, input and
    // output are both 208 V.
    QCOMPARE(fixture.read(0, Presenter::MainsInputVoltageRating).toString(), QStringLiteral("208 V"));
    QCOMPARE(fixture.read(0, Presenter::MainsVoltageRating).toString(), QStringLiteral("208 V"));
    QCOMPARE(fixture.read(0, Presenter::Frequency).toString(), QStringLiteral("60 Hz"));
    for (int s : {Presenter::EPOInstalled, Presenter::LEPOEnabled, Presenter::REPOEnabled})
        QCOMPARE(fixture.read(0, s).toString(), No);
    // With a transformer the same setting becomes "XFM 1", as withTransformer() checks.
    QCOMPARE(fixture.read(0, Presenter::MainsEventMaster).toString(), QStringLiteral("All Boards"));
    // The model numbers still build the boards they describe.
    QCOMPARE(fixture.read(3, Presenter::Enabled).toString(), Yes);
    QCOMPARE(fixture.read(5, Presenter::Enabled).toString(), Yes);
    QCOMPARE(fixture.read(5, Presenter::BoardName).toString(), QStringLiteral("Branch PB 1"));
    // A sample of the boards enabled above that these model numbers do not describe; "No" shows
    // that the run cleared them.
    for (int board : {6, 7, 9, 17, 22})
        QCOMPARE(fixture.read(board, Presenter::Enabled).toString(), No);
    // The run writes ratings itself, yet it must leave neither a listed rating change nor a
    // pending save behind.
    QVERIFY(fixture.presenter->ratingChanges().isEmpty());
    QVERIFY(!fixture.presenter->savePending());
}

void tst_DefaultConfiguration::withTransformer_data()
{
    // An empty voltage in a row stands for the default of that setting, which the test looks up,
    // so the table does not repeat it.
    QTest::addColumn<char>("mains");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
    QTest::newRow("A") << 'A' << "480 V" << "208 V";
    QTest::newRow("E") << 'E' << "480 V" << "415 V";
    QTest::newRow("other") << 'Z' << QString() << QString();
}

void tst_DefaultConfiguration::withTransformer()
{
    QFETCH(char, mains);
    QFETCH(QString, input);
    QFETCH(QString, output);
    ShellFixture fixture;
    fixture.store.preset(Pelmora::ISettings::ModelNumber, unitModel(mains));
    fixture.store.preset(UnitSettingsStore::XfmrModelNumber, TransformerNumber);
    // Old values that neither 'A' nor 'E' leads to: these give 60 Hz, and 208 V or 415 V at the
    // output.
    fixture.put(0, Presenter::Frequency, QStringLiteral("50 Hz"));
    fixture.put(0, Presenter::MainsVoltageRating, QStringLiteral("400 V"));

    verifyResult(runDefaultConfiguration(fixture), Created);
    // Turns a table entry into the expected text. "208 V" stays as it is, while the empty text of
    // row "other" becomes the presenter's default for the setting.
    const auto expected = [&](int setting, const QString &value) {
        return value.isEmpty() ? fixture.presenter->defaultValue(Board(0), setting).toString() : value;
    };
    QCOMPARE(fixture.read(0, Presenter::MainsInputVoltageRating).toString(),
             expected(Presenter::MainsInputVoltageRating, input));
    QCOMPARE(fixture.read(0, Presenter::MainsVoltageRating).toString(), expected(Presenter::MainsVoltageRating, output));
    // Frequency has no column of its own: it is 60 Hz where the row names an input voltage and the
    // default where it does not.
    QCOMPARE(fixture.read(0, Presenter::Frequency).toString(),
             expected(Presenter::Frequency, input.isEmpty() ? QString() : QStringLiteral("60 Hz")));
    QCOMPARE(fixture.read(0, Presenter::EventLatchingEnabled).toString(), Yes);
    QCOMPARE(fixture.read(0, Presenter::MainsEventMaster).toString(), QStringLiteral("XFM 1"));
    QCOMPARE(fixture.read(3, Presenter::Enabled).toString(), Yes);
    // The transformer's current follows the output voltage written before
    // it was built.
    if (output == QLatin1String("208 V"))
        QCOMPARE(fixture.read(3, Presenter::XfmrOutputCurrentRating).toInt(), 625);
    // Only XFM 1 is described; the input boards follow their transformer.
    QCOMPARE(fixture.read(1, Presenter::Enabled).toString(), Yes);
    QCOMPARE(fixture.read(4, Presenter::Enabled).toString(), No);
    // TransformerNumber does describe a panel side, by the '1' at position 9, but unitModel()
    // leaves the distribution type at '0' here, so no panel is built from it.
    QCOMPARE(fixture.read(5, Presenter::Enabled).toString(), No);
}

void tst_DefaultConfiguration::resultSaysWhetherABoardWasBuilt_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("transformer");
    QTest::addColumn<bool>("built");
    QTest::newRow("no model numbers") << QString() << QString() << false;
    // Position 11 holds a distribution type, '3', but without a transformer number there is
    // nothing to build from.
    QTest::newRow("transformer model alone") << QStringLiteral("QS23AAAAAAA3AAAA") << QString() << false;
    // 17 characters, against the 19 of the last row, which starts the same way. A number that is
    // too short is dropped as a whole, although its power digits are present.
    QTest::newRow("transformer number too short") << QStringLiteral("QS23AAAAAAA3AAAA")
                                                  << QStringLiteral("XXX23XXY410000000") << false;
    QTest::newRow("model without transformer") << QStringLiteral("PD15") << QString() << false;
    QTest::newRow("transformer number") << QStringLiteral("QS23AAAAAAA3AAAA") << QStringLiteral("XXX23XXY41000000000")
                                        << true;
}

void tst_DefaultConfiguration::resultSaysWhetherABoardWasBuilt()
{
    QFETCH(QString, model);
    QFETCH(QString, transformer);
    QFETCH(bool, built);
    ShellFixture fixture;
    fixture.store.preset(Pelmora::ISettings::ModelNumber, model);
    fixture.store.preset(UnitSettingsStore::XfmrModelNumber, transformer);
    // Boards enabled before the run are not what it built.
    for (int board : {1, 3, 5})
        fixture.put(board, Presenter::Enabled, Yes);

    // NoBoard brings its own line breaks, so the expected panel text is a plain concatenation.
    verifyResult(runDefaultConfiguration(fixture), built ? Created : WithErrors + NoBoard);
    // The outcome also stays readable from the presenter after the run: defaultConfigErrors()
    // holds just the part that the panel appends to the failure text.
    QCOMPARE(fixture.presenter->enablesBoards(), built);
    QCOMPARE(fixture.presenter->defaultConfigErrors(), built ? QString() : NoBoard);
    QCOMPARE(fixture.read(3, Presenter::Enabled).toString(), built ? Yes : No);
}

void tst_DefaultConfiguration::cacheSurvives()
{
    ShellFixture fixture;
    fixture.store.preset(Pelmora::ISettings::ModelNumber, unitModel('A'));
    fixture.store.preset(UnitSettingsStore::XfmrModelNumber, TransformerNumber);
    // The switch goes on before the write, so that the value below stays in the cache.
    fixture.store.setUseSettingsCacheFlag(true);
    fixture.store.setValue(QStringLiteral("All"), QStringLiteral("Pending"), 17);
    // Guards the test itself: had the value been written through at once, the check after the run
    // would prove nothing.
    QVERIFY(!fixture.store.stored.contains(QStringLiteral("All/Pending")));

    verifyResult(runDefaultConfiguration(fixture), Created);
    QVERIFY(fixture.store.useSettingsCache());
    QCOMPARE(fixture.store.stored.value(QStringLiteral("All/Pending")).toInt(), 17);
    // The run's own writes went to the store itself.
    QCOMPARE(fixture.store.stored.value(Presenter::settingGroup(Board(0), Presenter::Frequency) + QLatin1Char('/')
                                        + Presenter::settingKey(Presenter::Frequency))
                     .toString(),
             QStringLiteral("60 Hz"));
}

void tst_DefaultConfiguration::failingBoard()
{
    ShellFixture fixture;
    RecordingPresenter *presenter = recordingPresenter(fixture);
    fixture.store.preset(Pelmora::ISettings::ModelNumber, unitModel('A'));
    fixture.store.preset(UnitSettingsStore::XfmrModelNumber, TransformerNumber);
    // Pairs of a board and the text its validation reports. The texts end in a line break because
    // they are joined in board order with nothing between them.
    presenter->failing = {{6, QStringLiteral("Side B is wrong.\n")}, {9, QStringLiteral("Panel 3 is wrong.\n")}};

    verifyResult(runDefaultConfiguration(fixture),
                 WithErrors + QStringLiteral("Side B is wrong.\nPanel 3 is wrong.\n"));
    QCOMPARE(fixture.presenter->defaultConfigErrors(), QStringLiteral("Side B is wrong.\nPanel 3 is wrong.\n"));
    // Every board is still validated and saved, in order.
    QCOMPARE(presenter->calls.size(), 2 * Presenter::NumBoards);
    // Board b takes entries 2b and 2b + 1 of the call list, so board 6 is found at 12 and 13, and
    // board 22, the last, ends the 46 calls.
    QCOMPARE(presenter->calls.mid(12, 2), QStringList({QStringLiteral("validate 6"), QStringLiteral("save 6")}));
    QCOMPARE(presenter->calls.last(), QStringLiteral("save 22"));
}

void tst_DefaultConfiguration::refusedBoardIsNotBuilt()
{
    ShellFixture fixture;
    fixture.store.preset(Pelmora::ISettings::ModelNumber, unitModel('A', '2'));
    // Three subfeed panelboards of two equal subfeeds: the third would take
    // the mains breaker number 3, and a subfeed panelboard's is 0 to 2.
    QString uniform(19, QLatin1Char('0'));
    // Position 5 'E' selects a panelboard whose subfeeds are all alike, and position 16 gives
    // their number, here 2.
    uniform[5] = QLatin1Char('E');
    uniform[6] = QLatin1Char('1');
    uniform[16] = QLatin1Char('2');
    uniform[17] = QLatin1Char('A');
    // The extension model numbers have consecutive setting numbers; these three describe boards
    // 19, 20 and 21.
    for (int k = 0; k < 3; ++k)
        fixture.store.preset(UnitSettingsStore::TolvarLeft1ModelNumber + k, uniform);
    // The run clears this name before it builds, hence "SFM 5" below. "Subfeed PB 3" would mean
    // that part of the refused build had been written.
    fixture.put(21, Presenter::BoardName, QStringLiteral("Kept"));
    const QString refused = QStringLiteral("\n\nSFM 5 was not built from the model numbers: MAIN PANEL FEED - "
                                           "Logical Breaker ID: \"3\" is outside its range of 0 to 2.");
    // Must be registered before the run, and the test fails if the warning does not come. The log
    // line has the panel's text without its leading line breaks, which trimmed() removes.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(refused.trimmed()));

    verifyResult(runDefaultConfiguration(fixture), WithErrors + refused);
    for (int board : {19, 20}) {
        QCOMPARE(fixture.read(board, Presenter::Enabled).toString(), Yes);
        QCOMPARE(fixture.read(board, Presenter::BoardName).toString(), QStringLiteral("Subfeed PB %1").arg(board - 18));
    }
    // Cleared by the run, then nothing of the build.
    QCOMPARE(fixture.read(21, Presenter::Enabled).toString(), No);
    QCOMPARE(fixture.read(21, Presenter::BoardName).toString(), QStringLiteral("SFM 5"));
    QCOMPARE(fixture.read(21, Presenter::LogicalPanelID).toInt(), 0);
    QCOMPARE(fixture.read(21, 4138).toString(), No);
    QCOMPARE(fixture.read(21, 4139).toInt(), 0);
    QCOMPARE(fixture.read(21, 4176).toString(), No);
}

void tst_DefaultConfiguration::resetUnbuiltBoardAsksIt()
{
    ShellFixture fixture;
    fixture.store.preset(Pelmora::ISettings::ModelNumber, unitModel('A'));
    fixture.store.preset(UnitSettingsStore::XfmrModelNumber, TransformerNumber);
    fixture.put(1, Presenter::TripEnabled, No);
    // An edit through the presenter on a board other than the one reset, so that the last checks
    // also cover changes that were already waiting.
    fixture.presenter->setSettingValue(Board(5), Presenter::BreakerRating, 400);

    fixture.presenter->resetBoardToDefaults(Board(1));
    // For a board that the model numbers do not build, the reset sends one request and expects a
    // response.
    QCOMPARE(fixture.frames.size(), 1);
    const CanMessage &frame = fixture.frames.at(0);
    QCOMPARE(int(frame.MsgClass), 3);
    QCOMPARE(int(frame.DstMAC), 4);
    QCOMPARE(int(frame.SrcMAC), 0);
    QCOMPARE(int(frame.SrvCode), 37);
    QCOMPARE(frame.FragMsg, false);
    QCOMPARE(frame.RespRequest, true);
    QCOMPARE(frame.extendedID, false);
    // The message class stands above six low bits, which are zero here: 3 << 6 = 192.
    QCOMPARE(frame.id, quint32(3u << 6));
    QCOMPARE(int(frame.length), 4);
    QCOMPARE(int(frame.data[2]), 1);
    QCOMPARE(int(frame.data[3]), 0);
    // Its settings read as factory defaults; nothing is left pending.
    QCOMPARE(fixture.read(1, Presenter::TripEnabled), fixture.presenter->defaultValue(Board(1), Presenter::TripEnabled));
    QVERIFY(!fixture.presenter->savePending());
    QVERIFY(fixture.presenter->ratingChanges().isEmpty());
}

void tst_DefaultConfiguration::resetBuiltBoard()
{
    ShellFixture fixture;
    RecordingPresenter *presenter = recordingPresenter(fixture);
    fixture.store.preset(Pelmora::ISettings::ModelNumber, unitModel('A', '2'));
    // A '1' at position 9 and another at 10 describe two panel sides, boards 5 and 6.
    fixture.store.preset(UnitSettingsStore::XfmrModelNumber, QStringLiteral("00023000011000000000"));
    fixture.put(5, Presenter::BoardName, QStringLiteral("Old name"));

    presenter->resetBoardToDefaults(Board(5));
    // Only the requested board is validated and saved, unlike a full run, which goes through all
    // boards.
    QCOMPARE(presenter->calls, QStringList({QStringLiteral("validate 5"), QStringLiteral("save 5")}));
    QCOMPARE(fixture.read(5, Presenter::Enabled).toString(), Yes);
    QCOMPARE(fixture.read(5, Presenter::BoardName).toString(), QStringLiteral("Branch PB 1"));
    // The B side is rewritten but neither enabled nor saved.
    QCOMPARE(fixture.read(6, Presenter::LogicalPanelID).toInt(), 2);
    QCOMPARE(fixture.frames.size(), 0);
    QVERIFY(presenter->ratingChanges().isEmpty());

    // Empties the record, so that the next comparison sees the second reset alone.
    presenter->calls.clear();
    presenter->resetBoardToDefaults(Board(3));
    QCOMPARE(presenter->calls, QStringList({QStringLiteral("validate 3"), QStringLiteral("save 3")}));
    // The digits '2' and '3' at positions 3 and 4 of the transformer number stand for 225 kVA.
    QCOMPARE(fixture.read(3, Presenter::XfmrOutputPowerRating).toInt(), 225);
    QCOMPARE(fixture.frames.size(), 0);
}

void tst_DefaultConfiguration::resetFromWorkerThread()
{
    ShellFixture fixture;
    fixture.store.preset(Pelmora::ISettings::ModelNumber, unitModel('A'));
    // Stays null until a frame is seen, so the final comparison proves both that a frame was sent
    // and on which thread.
    QThread *sender = nullptr;
    fixture.dataModel->setFrameObserver([&](const CanMessage &) { sender = QThread::currentThread(); });

    std::unique_ptr<QThread> worker(QThread::create([&] { fixture.presenter->resetBoardToDefaults(Board(1)); }));
    worker->start();
    // Waits by running this thread's event loop, which work handed over from the worker needs. A
    // blocking QThread::wait() would stop that loop.
    QTRY_VERIFY(worker->isFinished());
    QCOMPARE(sender, QThread::currentThread());
}

void tst_DefaultConfiguration::resetOutsideTheUnit_data()
{
    QTest::addColumn<int>("board");
    // The boards run from 0 to 22, so 23 and -1 are the nearest numbers outside on either side.
    QTest::newRow("23") << 23;
    QTest::newRow("-1") << -1;
}

void tst_DefaultConfiguration::resetOutsideTheUnit()
{
    QFETCH(int, board);
    ShellFixture fixture;
    fixture.store.preset(Pelmora::ISettings::ModelNumber, unitModel('A'));
    fixture.put(5, Presenter::BoardName, QStringLiteral("Kept"));
    // Copied after the presets, so that a difference can only come from the reset.
    const auto before = fixture.store.stored;
    fixture.presenter->resetBoardToDefaults(Board(board));
    // The whole store is compared, not just board 5, as a wrong index could write into the
    // settings of another board.
    QCOMPARE(fixture.store.stored, before);
    QVERIFY(fixture.frames.isEmpty());
    QVERIFY(!fixture.presenter->savePending());
}

// Supplies main() and the application object that timers and queued calls need. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_DefaultConfiguration)
#include "tst_defaultconfiguration.moc"
