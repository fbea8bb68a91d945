/*
 * Tests the one-line presenter against a real settings store, presentation manager, unit
 * configuration and data model, with a fake shell presenter. Each test builds its own Fixture,
 * writes settings or alarms through it, changes board objects, and checks both the values the
 * presenter returns and the signals it sends. Values are expected to follow a change at once,
 * while many signals are expected about a second later, so tests read the getters directly but
 * wait on signal spies. Board objects exist only after buildBoards(), which has to follow
 * configureUnit(); init() is left to each test.
 */
#include "presenterfixture.h"
#include "unitfixture.h"
#include "unitsettings.h"

#include <onelinepresenter.h>

#include <boardindex.h>
#include <breaker.h>
#include <configureunitpresenter.h>
#include <datamodel.h>
#include <fakepresenters.h>
#include <gbldata.h>
#include <iformatssettings.h>
#include <mains.h>
#include <presentationmanager.h>
#include <settings.h>
#include <settingsfiles.h>

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace ViewsTest;
using OneLine = App::OneLinePresenter;

namespace {

// The one-line presenter as start-up wires it: the settings store on a
// scratch file, the presentation manager with the real unit configuration,
// and the data model. configureUnit() stores the unit of UnitFixture and
// lets the data model build its board objects.
class Fixture
{
public:
    // files is declared first because the store's path comes from it. The presentation manager
    // takes the store here, and the store gets the manager back in the body, so neither is fully
    // wired until then.
    Fixture()
        : store(files.path(QStringLiteral("qv6-ui.ini")), true)
        , pm(store)
    {
        release_share();
        store.setPM(&pm);
        formats = new Pelmora::IFormatsSettings(store);
        pm.registerFormatSettingsPresenter(formats);
        shell = new FakeShellPresenter(store);
        pm.registerShellPresenter(shell);
        model = std::make_unique<Model::DataModel>(&pm);
        unit = new Unit(model.get(), store);
        pm.registerConfigureUnitPresenter(unit);
        store.setConfigPresenter(unit);
        // The store is initialised after the format, shell and unit configuration presenters are
        // registered. The values that follow are in place before the model and the one-line
        // presenter start, so a new presenter already has Unit A selected.
        store.init();
        store.setSettingValue(Pelmora::ISettings::DateFormat, QStringLiteral("yyyy-MM-dd"));
        store.setSettingValue(Pelmora::ISettings::TimeFormat, QStringLiteral("hh:mm:ss"));
        store.setSettingValue(Pelmora::ISettings::UnitName, QStringLiteral("Unit A"));
        formats->init();
        model->init();
        model->connectPresenters();
        // init() is not called here. Some tests call it before the boards are built, some after,
        // and some not at all, because the presenter has to cope with each order.
        oneLine = new OneLine(model.get(), &store);
        pm.registerOneLinePresenter(oneLine);
    }
    // Members are destroyed only after this body has run, so the model is dropped by hand to have
    // it gone before release_share(). The presentation manager and the store are still alive at
    // that point.
    ~Fixture()
    {
        model.reset();
        release_share();
    }
    Fixture(const Fixture &) = delete;
    Fixture &operator=(const Fixture &) = delete;

    void put(int board, int setting, const QVariant &value)
    {
        // The fixture's unit, whoever the test's user is.
        const Unit::WriteScope fixture(*unit);
        // The write scope above lasts to the end of the function, so it covers this write. The
        // group comes from the board and the setting together, the key from the setting alone.
        store.setValue(Unit::settingGroup(UnitBoard(board), setting), Unit::settingKey(setting), value);
    }
    void putBreaker(int board, int slot, int member, const QVariant &value)
    {
        // A breaker's settings are addressed as the offset of its slot plus the member. The label
        // of slot 2, for example, is getBreakerSettingOffset(board, 2) + BreakerLabel.
        put(board, unit->getBreakerSettingOffset(UnitBoard(board), slot) + member, value);
    }

    void configureUnit()
    {
        // UnitFixture's writer knows nothing of this store: it gets one function that writes a
        // setting and one that gives a slot's offset, both bound to this fixture.
        writeUnitSettings([this](int board, int setting, const QVariant &value) { put(board, setting, value); },
                          [this](int board, int slot) {
                              return unit->getBreakerSettingOffset(UnitBoard(board), slot);
                          });
    }
    // Asks the model for each board of the unit and then processes what is pending. Boards a test
    // wants disabled from the start have to be switched off before this call.
    void buildBoards()
    {
        for (const BoardSetup &setup : UnitFixture::boards())
            model->board(setup.board);
        model->processPendingBoards();
    }

    // Gives null for a board the model has no object for. The tests use the result without
    // checking it, so they call buildBoards() first.
    model::Mains *board(int b) const { return model->isBoardPresent(b) ? model->board(b) : nullptr; }

    ScratchFolder files;
    App::Settings store;
    Pelmora::PresentationManager pm;
    Pelmora::IFormatsSettings *formats; // owned by pm
    FakeShellPresenter *shell;          // owned by pm
    Unit *unit;                         // owned by pm
    std::unique_ptr<Model::DataModel> model;
    OneLine *oneLine; // owned by pm
};

// Tests remove an alarm by building it again, so its time differs from that of the entry added
// before. The removals they expect therefore rest on the other fields; the slot is 0 for all of
// them.
Model::AlarmEntry alarm(int address, int side, int code)
{
    Model::AlarmEntry e;
    e.address = address;
    e.side = side;
    e.slot = 0;
    e.eventCode = code;
    e.time = QDateTime::currentDateTime();
    return e;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. No test leaves state for the
// next, since each one creates its own Fixture.
class TestOneLinePresenter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listsFollowTheConfiguration();
    // Qt Test pairs this with the test of the same name by the _data suffix and runs that test
    // once for each row.
    void sceneChoiceMovesTheSelection_data();
    void sceneChoiceMovesTheSelection();
    void selectedItemSelectsItsBoard();
    void inputStatesWithoutBoardObjects();
    void boardStatesTravelAsIndexedSignals();
    void inputPowerLinesFollowAlarmsAfterOneSecond();
    void transformerVoltageState();
    void aSaveOfManyKeysGivesOneListSignal();
    void subfeedModuleMovesBetweenLists();
    void unitNameChangeMovesTheUnitSelection();
    void fixedAnswers();
    void statusViewsFindTheirMembers();
};

void TestOneLinePresenter::listsFollowTheConfiguration()
{
    Fixture f;
    f.configureUnit();
    f.buildBoards();
    f.oneLine->init();

    QCOMPARE(f.oneLine->xfmrList(), QVariantList({Xfm1}));
    // Panel boards by logical panel id (West 1, East 3), then the
    // panel-type subfeed module.
    QCOMPARE(f.oneLine->panelList(), QVariantList({PbmSideBySide, PbmInline, SfmPanel}));
    // The stand-alone subfeeds by logical breaker id: slot 2 (1), 4 (2), 1 (3).
    QCOMPARE(f.oneLine->subfeedList(),
             QVariantList({row(SfmSubfeeds, 2), row(SfmSubfeeds, 4), row(SfmSubfeeds, 1)}));

    // Names are looked up by board, or by a board and slot pair for subfeeds. The checks below use
    // pairs absent from subfeedList: they give an empty name and, for slot 3, the unknown state
    // instead of failing.
    QCOMPARE(f.oneLine->getPanelName(PbmInline), QStringLiteral("Panel East"));
    QCOMPARE(f.oneLine->getXfmrName(Xfm1), QStringLiteral("Transformer"));
    QCOMPARE(f.oneLine->getSubfeedName(row(SfmSubfeeds, 4)), QStringLiteral("Sub 2-4"));
    QCOMPARE(f.oneLine->getSubfeedName(row(SfmSubfeeds, 3)), QString());
    QCOMPARE(f.oneLine->getSubfeedName(row(20, 1)), QString());
    QCOMPARE(f.oneLine->getSubfeedState(row(SfmSubfeeds, 3)), OneLine::UnknownState);
    QVERIFY(f.oneLine->isPanelBoard(SfmPanel));
    QVERIFY(!f.oneLine->isPanelBoard(SfmSubfeeds));

    // A disabled board drops out; the rest keep their order.
    f.put(PbmSideBySide, Unit::Enabled, QStringLiteral("No"));
    // The lists are read straight after the writes, with no wait: the getters answer from the
    // current configuration even though a panel list signal comes later.
    f.put(Xfm1, Unit::Enabled, QStringLiteral("No"));
    QCOMPARE(f.oneLine->xfmrList(), QVariantList());
    QCOMPARE(f.oneLine->panelList(), QVariantList({PbmInline, SfmPanel}));
}

void TestOneLinePresenter::sceneChoiceMovesTheSelection_data()
{
    // Each row names the unit asked for, the boards switched off beforehand, and the scene,
    // selected board and selected item expected afterwards.
    QTest::addColumn<QString>("unitName");
    QTest::addColumn<QList<int>>("disabled");
    QTest::addColumn<QString>("scene");
    QTest::addColumn<int>("board");
    QTest::addColumn<QVariantMap>("item");

    const QString unitScene = QStringLiteral("qrc:/App/OneLine/UnitOneLine.qml");
    const QString panelScene = QStringLiteral("qrc:/App/Panels/BaseStatusPanel.qml");
    const QVariantMap none;
    const QVariantMap before = row(PbmInline, 6); // what the test selected first

    QTest::newRow("system: nothing moves")
        << QStringLiteral("SYSTEM") << QList<int>() << QStringLiteral("qrc:/App/OneLine/SystemOneLine.qml")
        << int(PbmInline) << before;
    // With nothing disabled the transformer calls for the unit scene. Clearing means board -1 and
    // an empty map, not a row of -1 values.
    QTest::newRow("transformer: selection cleared") << QStringLiteral("Unit A") << QList<int>() << unitScene
                                                    << -1 << none;
    // Only the board moves here: it becomes PbmSideBySide, whose logical id 1 is the lowest, while
    // the selected item stays at slot 6 of PbmInline.
    QTest::newRow("panels only: lowest logical id")
        << QStringLiteral("Unit A") << QList<int>({Xfm1, SfmSubfeeds}) << panelScene << int(PbmSideBySide)
        << before;
    // SfmPanel has to be disabled as well, because a panel-type subfeed module counts as a panel
    // board. The first subfeed is slot 2, as its logical breaker id is 1.
    QTest::newRow("subfeeds only: first subfeed")
        << QStringLiteral("Unit A") << QList<int>({Xfm1, PbmInline, PbmSideBySide, SfmPanel}) << panelScene
        << int(SfmSubfeeds) << row(SfmSubfeeds, 2);
    // Without a transformer, having both kinds still leads to the unit scene, since the panel
    // scene is expected only when one kind stands alone.
    QTest::newRow("panels and subfeeds") << QStringLiteral("Unit A") << QList<int>({Xfm1}) << unitScene << -1
                                         << none;
    QTest::newRow("neither")
        << QStringLiteral("Unit A") << QList<int>({Xfm1, PbmInline, PbmSideBySide, SfmPanel, SfmSubfeeds})
        << unitScene << -1 << none;
}

void TestOneLinePresenter::sceneChoiceMovesTheSelection()
{
    QFETCH(QString, unitName);
    QFETCH(QList<int>, disabled);
    QFETCH(QString, scene);
    QFETCH(int, board);
    QFETCH(QVariantMap, item);

    Fixture f;
    f.configureUnit();
    for (int b : disabled)
        f.put(b, Unit::Enabled, QStringLiteral("No"));
    f.buildBoards();
    f.oneLine->init();
    // Starts from a known selection, so that a row expecting a cleared or moved selection cannot
    // pass on the initial values.
    f.oneLine->setSelectedItem(row(PbmInline, 6));
    QCOMPARE(f.oneLine->selectedBoardId(), int(PbmInline));

    QSignalSpy boardSpy(f.oneLine, &OneLine::selectedBoardIdChanged);
    QCOMPARE(f.oneLine->getOneLineQml(unitName), QUrl(scene));
    QCOMPARE(f.oneLine->selectedBoardId(), board);
    QCOMPARE(f.oneLine->selectedItem(), item);
    // The spy also rules out a move there and back, which comparing the final id would miss. The
    // property is compared only in the other rows, because the selected unit is Unit A throughout.
    if (unitName == QLatin1String("SYSTEM"))
        QCOMPARE(boardSpy.count(), 0);
    else
        QCOMPARE(f.oneLine->oneLineQml(), QUrl(scene)); // the read agrees and moves nothing
    // Asking for a scene can move the selection, so the board is checked again after the property
    // has been read.
    QCOMPARE(f.oneLine->selectedBoardId(), board);
}

void TestOneLinePresenter::selectedItemSelectsItsBoard()
{
    Fixture f;
    QCOMPARE(f.oneLine->selectedBoardId(), -1);
    // Before any choice the item is a row of -1 and -1. This differs from the empty map left after
    // a scene choice clears the selection.
    QCOMPARE(f.oneLine->selectedItem(), row(-1, -1));

    QSignalSpy boardSpy(f.oneLine, &OneLine::selectedBoardIdChanged);
    QSignalSpy itemSpy(f.oneLine, &OneLine::selectedItemChanged);
    f.oneLine->setSelectedItem(row(SfmSubfeeds, 4));
    QCOMPARE(f.oneLine->selectedBoardId(), int(SfmSubfeeds));
    QCOMPARE(boardSpy.count(), 1);
    QCOMPARE(itemSpy.count(), 1);
    // The same item again changes nothing.
    f.oneLine->setSelectedItem(row(SfmSubfeeds, 4));
    QCOMPARE(boardSpy.count(), 1);
    QCOMPARE(itemSpy.count(), 1);

    // The board is already selected through the item, so setting it directly must not signal
    // either.
    f.oneLine->setSelectedBoardId(SfmSubfeeds);
    QCOMPARE(boardSpy.count(), 1);
    // QML writes NumBoards for "no board".
    QVERIFY(f.oneLine->setProperty("selectedBoardId", 23));
    // The value is kept as written and not turned into -1, so both 23 and -1 can turn up as "no
    // board".
    QCOMPARE(f.oneLine->selectedBoardId(), 23);
    QCOMPARE(boardSpy.count(), 2);
}

void TestOneLinePresenter::inputStatesWithoutBoardObjects()
{
    Fixture f;
    f.configureUnit();
    // Neither input board object exists yet: both unknown, none faulted.
    QCOMPARE(f.oneLine->input1State(), OneLine::UnknownState);
    QCOMPARE(f.oneLine->input2State(), OneLine::UnknownState);
    // An unknown input must not be drawn as open, so the breaker reads as not open while its board
    // object is missing.
    QVERIFY(!f.oneLine->input1BreakerOpen());
    QVERIFY(!f.oneLine->input2BreakerOpen());
    // Enabled comes from the configuration, which is why it can be answered, and changed below,
    // without any board object.
    QVERIFY(f.oneLine->input1Enabled());
    QVERIFY(f.oneLine->input2Enabled());

    f.put(Input2, Unit::Enabled, QStringLiteral("No"));
    QVERIFY(!f.oneLine->input2Enabled());
}

void TestOneLinePresenter::boardStatesTravelAsIndexedSignals()
{
    Fixture f;
    f.configureUnit();
    // init() runs before any board exists, so the connections checked below have to be made as the
    // model announces each board.
    f.oneLine->init();
    QSignalSpy input1Spy(f.oneLine, &OneLine::input1StateChanged);
    QSignalSpy openSpy(f.oneLine, &OneLine::input1BreakerOpenChanged);
    QSignalSpy xfmrSpy(f.oneLine, &OneLine::xfmrStatusChanged);
    QSignalSpy panelSpy(f.oneLine, &OneLine::panelStatusChanged);
    QSignalSpy subfeedSpy(f.oneLine, &OneLine::subfeedStatusChanged);
    QSignalSpy nameSpy(f.oneLine, &OneLine::subfeedNameChanged);
    f.buildBoards(); // the data model announces each new board object
    QVERIFY(input1Spy.count() >= 1);
    // Building the boards may signal any number of times. The spies are emptied so that the exact
    // counts below belong to one change each.
    input1Spy.clear();
    xfmrSpy.clear();
    panelSpy.clear();

    // Board states are plain numbers that the presenter maps to its own: 2 reads as Critical here
    // and 1 as Warning further down.
    f.board(Input1)->setState(2);
    QCOMPARE(f.oneLine->input1State(), OneLine::Critical);
    QCOMPARE(input1Spy.count(), 1);
    f.board(Input1)->mainBreakerOpen.setValue(true);
    QVERIFY(f.oneLine->input1BreakerOpen());
    QCOMPARE(openSpy.count(), 1);

    f.board(Xfm1)->setState(1);
    QCOMPARE(f.oneLine->getXfmrState(Xfm1), OneLine::Warning);
    QCOMPARE(xfmrSpy.count(), 1);
    // The signal's first argument is the board id for transformers and panels, unlike the list
    // position used for subfeeds.
    QCOMPARE(xfmrSpy.at(0).at(0).toInt(), int(Xfm1));

    f.board(PbmSideBySide)->setState(2);
    QCOMPARE(f.oneLine->getPanelState(PbmSideBySide), OneLine::Critical);
    QCOMPARE(panelSpy.count(), 1);
    QCOMPARE(panelSpy.at(0).at(0).toInt(), int(PbmSideBySide));

    // Subfeed signals carry the position in subfeedList: slot 4 is second.
    subfeedSpy.clear();
    f.board(SfmSubfeeds)->breaker(4)->setState(1);
    QCOMPARE(f.oneLine->getSubfeedState(row(SfmSubfeeds, 4)), OneLine::Warning);
    QCOMPARE(subfeedSpy.count(), 1);
    QCOMPARE(subfeedSpy.at(0).at(0).toInt(), 1);
    f.board(SfmSubfeeds)->breaker(1)->setName(QStringLiteral("Renamed"));
    QCOMPARE(nameSpy.count(), 1);
    // Slot 1 has logical id 3, so it is third in the list of slots 2, 4 and 1, which gives index
    // 2.
    QCOMPARE(nameSpy.at(0).at(0).toInt(), 2);

    // A reconnection replaces the board's connections instead of adding.
    f.oneLine->handleNewMainsCreated(Input1);
    // Had the two calls added connections to the one made when the board was built, the single
    // state change below would be counted three times.
    f.oneLine->handleNewMainsCreated(Input1);
    input1Spy.clear();
    f.board(Input1)->setState(0);
    QCOMPARE(input1Spy.count(), 1);
}

void TestOneLinePresenter::inputPowerLinesFollowAlarmsAfterOneSecond()
{
    Fixture f;
    f.configureUnit();
    f.buildBoards();
    QSignalSpy input1Spy(f.oneLine, &OneLine::input1PowerLineStateChanged);
    QSignalSpy input2Spy(f.oneLine, &OneLine::input2PowerLineStateChanged);
    QSignalSpy xfmrSpy(f.oneLine, &OneLine::xfmrVoltageStateChanged);
    QCOMPARE(f.oneLine->input1PowerLineState(), OneLine::NormalPowerFlow);

    QElapsedTimer clock;
    clock.start();
    f.model->alarmEntries().add(alarm(4, 1, 128)); // input 1 overvoltage
    f.model->alarmEntries().add(alarm(4, 1, 127)); // a burst: one refresh
    // Nothing may be sent at once: the signals are held back so that a burst of alarms leads to
    // one refresh.
    QCOMPARE(input1Spy.count(), 0);
    QVERIFY(input1Spy.wait(3000));
    // The limit is a little under the one-second delay, which leaves room for timer inaccuracy.
    QVERIFY(clock.elapsed() >= 900);
    // One refresh signals both inputs and the transformer, even though only input 1 has alarms.
    QCOMPARE(input2Spy.count(), 1);
    QCOMPARE(xfmrSpy.count(), 1);
    QCOMPARE(f.oneLine->input1PowerLineState(), OneLine::HighPowerFlow);
    QCOMPARE(f.oneLine->input2PowerLineState(), OneLine::NormalPowerFlow);
    // Waits longer than the delay to show that the second alarm did not start a refresh of its
    // own.
    QVERIFY(!input1Spy.wait(1300));
    QCOMPARE(input1Spy.count(), 1);

    // The getter reads the alarm entries directly, so the new state shows before any signal. The
    // alarm's side picks the input: 1 for input 1 and 2 for input 2.
    f.model->alarmEntries().add(alarm(4, 2, 130));
    QCOMPARE(f.oneLine->input2PowerLineState(), OneLine::HighPowerFlow);
    f.model->alarmEntries().remove(alarm(4, 1, 128));
    f.model->alarmEntries().remove(alarm(4, 1, 127));
    // Input 1 is normal again only with both of its alarms removed, and the alarm still standing
    // on input 2 does not affect it.
    QCOMPARE(f.oneLine->input1PowerLineState(), OneLine::NormalPowerFlow);
}

void TestOneLinePresenter::transformerVoltageState()
{
    Fixture f;
    f.configureUnit();
    // No XFM 1 object yet.
    QCOMPARE(f.oneLine->xfmrVoltageState(), OneLine::NormalPowerFlow);
    f.buildBoards();
    QCOMPARE(f.oneLine->xfmrVoltageState(), OneLine::NormalPowerFlow);
    f.board(Xfm1)->mainBreakerOpen.setValue(true);
    // An open main breaker alone makes the voltage unknown rather than normal.
    QCOMPARE(f.oneLine->xfmrVoltageState(), OneLine::UnknownPowerFlow);
    // A subfeed module's undervoltage wins whatever the breaker does.
    f.model->alarmEntries().add(alarm(5, 0, 301));
    QCOMPARE(f.oneLine->xfmrVoltageState(), OneLine::HighPowerFlow);
    // The first alarm is taken away before the next is added, so each code is shown to be enough
    // by itself. The breaker stays open all the while.
    f.model->alarmEntries().remove(alarm(5, 0, 301));
    f.model->alarmEntries().add(alarm(5, 0, 200));
    QCOMPARE(f.oneLine->xfmrVoltageState(), OneLine::HighPowerFlow);

    // A transformer state change also asks for the voltage check.
    QSignalSpy xfmrSpy(f.oneLine, &OneLine::xfmrVoltageStateChanged);
    // The signal still due from the alarms is used up first; otherwise it could pass for the one
    // that the state change below asks for.
    QVERIFY(xfmrSpy.wait(3000)); // the alarm changes above
    f.oneLine->init();
    f.board(Xfm1)->setState(2);
    QVERIFY(xfmrSpy.wait(3000));
}

void TestOneLinePresenter::aSaveOfManyKeysGivesOneListSignal()
{
    Fixture f;
    f.configureUnit();
    f.buildBoards();
    f.oneLine->init();
    QSignalSpy panelSpy(f.oneLine, &OneLine::panelListChanged);
    QSignalSpy subfeedSpy(f.oneLine, &OneLine::subfeedListChanged);
    QSignalSpy xfmrSpy(f.oneLine, &OneLine::xfmrListChanged);
    QSignalSpy sceneSpy(f.oneLine, &OneLine::oneLineQmlChanged);
    QSignalSpy imageSpy(f.oneLine, &OneLine::oneLineChanged);
    QVERIFY(subfeedSpy.wait(3000)); // connecting the boards asked for one rebuild
    // The spies are emptied after the start-up rebuild so that the counts below belong to the two
    // writes alone.
    subfeedSpy.clear();
    sceneSpy.clear();
    imageSpy.clear();

    QElapsedTimer clock;
    clock.start();
    f.put(PbmInline, Unit::BoardName, QStringLiteral("Panel North"));
    // Logical id 0 sorts before Panel West's 1, so this write moves PbmInline from second place to
    // first in panelList.
    f.put(PbmInline, Unit::LogicalPanelID, 0);
    QCOMPARE(panelSpy.count(), 0);
    QVERIFY(panelSpy.wait(3000));
    QVERIFY(clock.elapsed() >= 900);
    // A further wait beyond the delay shows that the two writes were joined into one signal, not
    // sent one after the other.
    QVERIFY(!panelSpy.wait(1300));
    QCOMPARE(panelSpy.count(), 1);
    // A panel's settings rebuild only the panel list. The scene and the image are announced once
    // as well, since both depend on what the unit contains.
    QCOMPARE(subfeedSpy.count(), 0);
    QCOMPARE(xfmrSpy.count(), 0);
    QCOMPARE(sceneSpy.count(), 1);
    QCOMPARE(imageSpy.count(), 1);
    QCOMPARE(imageSpy.at(0).at(0).toString(), QStringLiteral("Unit A"));
    QCOMPARE(f.oneLine->panelList(), QVariantList({PbmInline, PbmSideBySide, SfmPanel}));
    QCOMPARE(f.oneLine->getPanelName(PbmInline), QStringLiteral("Panel North"));

    // A transformer's name signals at once; a subfeed label after a second.
    f.put(Xfm1, Unit::BoardName, QStringLiteral("Step-down"));
    QCOMPARE(xfmrSpy.count(), 1);
    f.putBreaker(SfmSubfeeds, 2, Unit::BreakerLabel, QStringLiteral("Sub 2-2b"));
    QCOMPARE(subfeedSpy.count(), 0);
    QVERIFY(subfeedSpy.wait(3000));
    // Settings of boards or keys the diagram does not show start nothing.
    panelSpy.clear();
    subfeedSpy.clear();
    // One write is a key the diagram ignores on a board it shows, the other a key it uses in a
    // group that is no board. Both the group and the key have to match.
    f.put(PbmInline, Unit::NumPanelBoardPoles, 30);
    f.store.setValue(QStringLiteral("Elsewhere"), Unit::settingKey(Unit::Enabled), QStringLiteral("No"));
    QVERIFY(!panelSpy.wait(1300));
    QCOMPARE(subfeedSpy.count(), 0);
}

void TestOneLinePresenter::subfeedModuleMovesBetweenLists()
{
    Fixture f;
    f.configureUnit();
    f.buildBoards();
    f.oneLine->init();
    QSignalSpy panelSpy(f.oneLine, &OneLine::panelListChanged);
    QSignalSpy subfeedSpy(f.oneLine, &OneLine::subfeedListChanged);

    // Enabling SFM 2's mains breaker makes it a panel board.
    f.putBreaker(SfmSubfeeds, 0, Unit::BreakerEnabled, QStringLiteral("Yes"));
    // The module leaves one list and enters the other, so both signals are due. The second is
    // polled for because it may come after the first.
    QVERIFY(panelSpy.wait(3000));
    QTRY_COMPARE(subfeedSpy.count(), 1);
    QCOMPARE(f.oneLine->panelList(), QVariantList({PbmSideBySide, PbmInline, SfmPanel, SfmSubfeeds}));
    // The whole module moves: once it is a panel board, its breakers in slots 2, 4 and 1 are no
    // longer listed as subfeeds.
    QCOMPARE(f.oneLine->subfeedList(), QVariantList());

    // Another breaker of a panel-type module changes no list.
    panelSpy.clear();
    subfeedSpy.clear();
    // Logical breaker ids order only stand-alone subfeeds, so on a module that is already a panel
    // board this write has nothing to reorder.
    f.putBreaker(SfmPanel, 3, Unit::LogicalBreakerID, 7);
    QVERIFY(!subfeedSpy.wait(1300));
    QCOMPARE(panelSpy.count(), 0);
}

void TestOneLinePresenter::unitNameChangeMovesTheUnitSelection()
{
    Fixture f;
    QCOMPARE(f.oneLine->selectedUnitId(), QVariant(QStringLiteral("Unit A")));
    QCOMPARE(f.oneLine->unitName(), QStringLiteral("Unit A"));
    QCOMPARE(f.oneLine->attachedUnitId(), QVariant(QStringLiteral("Unit A")));
    // Gives the selected item a value, so that its clearing by the rename can be seen.
    f.oneLine->setSelectedItemId(QStringLiteral("item"));

    QStringList order;
    // Writes the name of each signal into one shared list, because separate spies would give
    // counts but not the order between signals. The loop needs signals of one type; oneLineChanged
    // carries the unit name and gets its own spy.
    for (auto signal : {&OneLine::lastSelectedUinitIdChanged, &OneLine::selectedItemIdChanged,
                        &OneLine::selectedUnitIdChanged, &OneLine::unitOneLinesChanged}) {
        const QMetaMethod method = QMetaMethod::fromSignal(signal);
        QObject::connect(f.oneLine, signal, f.oneLine,
                         [&order, method] { order.append(QString::fromLatin1(method.name())); });
    }
    QSignalSpy imageSpy(f.oneLine, &OneLine::oneLineChanged);
    f.store.setSettingValue(Pelmora::ISettings::UnitName, QStringLiteral("Unit B"));

    // Pins the exact sequence, including selectedUnitIdChanged being sent twice for one rename.
    // Views bound to these signals see the steps in this order.
    QCOMPARE(order, QStringList({QStringLiteral("unitOneLinesChanged"), QStringLiteral("lastSelectedUinitIdChanged"),
                                 QStringLiteral("selectedItemIdChanged"), QStringLiteral("selectedUnitIdChanged"),
                                 QStringLiteral("selectedUnitIdChanged")}));
    QCOMPARE(f.oneLine->selectedUnitId(), QVariant(QStringLiteral("Unit B")));
    QCOMPARE(f.oneLine->lastSelectedUnitId(), QVariant(QStringLiteral("Unit A")));
    QCOMPARE(f.oneLine->selectedItemId(), QVariant());
    QCOMPARE(imageSpy.count(), 1);
    QCOMPARE(imageSpy.at(0).at(0).toString(), QStringLiteral("Unit B"));
    // The renamed unit takes the place of the old name in the cached list, so Unit A must not
    // remain there.
    QCOMPARE(f.oneLine->cachedOneLineUnits(), QList<QString>({QStringLiteral("Unit B")}));

    // Other settings are not the unit's name.
    order.clear();
    f.store.setSettingValue(Pelmora::ISettings::DateFormat, QStringLiteral("dd.MM.yyyy"));
    QCOMPARE(order, QStringList());

    f.oneLine->setSelectedUnitId(QVariant());
    // Without a selected unit the name falls back to SYSTEM, the same name that getOneLineQml()
    // takes for the system scene.
    QCOMPARE(f.oneLine->unitName(), QStringLiteral("SYSTEM"));
}

void TestOneLinePresenter::fixedAnswers()
{
    Fixture f;
    // Most of these calls go through the interface, as they would from code that knows only the
    // base type.
    Pelmora::IOneLinePresenter *base = f.oneLine;
    QVERIFY(!base->isSystemView());
    QVERIFY(!base->isSystemDisplayed());
    QCOMPARE(base->powerLineAnimationRate(), 0);
    base->setPowerLineAnimationRate(40);
    // The setter is accepted but has no effect, so the rate stays 0 after 40 is written.
    QCOMPARE(base->powerLineAnimationRate(), 0);
    QCOMPARE(base->itemName(), QString());
    // Views can bind to the details model without a null check: it exists but has no rows, and any
    // item id leads to the same object.
    QVERIFY(base->itemDetailsModel());
    QCOMPARE(base->itemDetailsModel()->rowCount(), 0);
    QCOMPARE(base->getItemDetailsModel(QStringLiteral("any")), base->itemDetailsModel());
    QCOMPARE(base->getItemDetailsTitle(QStringLiteral("any")), QString());
    QCOMPARE(f.oneLine->unitImageFileName(), QStringLiteral("unitImage.png"));
    QVERIFY(f.oneLine->isXFMRBoard(4) && !f.oneLine->isXFMRBoard(5));
    QVERIFY(f.oneLine->isInputBoard(2) && !f.oneLine->isInputBoard(3));
    // Both inputs' breaker sensing defaults to no sensed contact.
    QVERIFY(!f.oneLine->input1BreakerInstalled());
    QSignalSpy sensingSpy(f.oneLine, &OneLine::input1BreakerInstalledChanged);
    f.oneLine->init();
    // Takes the second choice from the unit's own option list instead of spelling out its text.
    // The first choice is the default, which senses no contact.
    f.put(Input1, Unit::BreakerAuxSensing,
          f.unit->optionList(UnitBoard(Input1), Unit::BreakerAuxSensing).value(1));
    QCOMPARE(sensingSpy.count(), 1);
    QVERIFY(f.oneLine->input1BreakerInstalled());
}

// The status views reach the presenter by member names only.
void TestOneLinePresenter::statusViewsFindTheirMembers()
{
    Fixture f;
    f.configureUnit();
    f.buildBoards();
    f.oneLine->init();
    // Going through a plain QObject means that names are looked up at run time, as in QML.
    // Renaming a member would still compile but fails here.
    QObject *object = f.oneLine;
    for (const char *signal : {"selectedBoardIdChanged()", "xfmrListChanged()", "subfeedListChanged()",
                               "panelListChanged()"})
        QVERIFY2(object->metaObject()->indexOfSignal(signal) >= 0, signal);
    QCOMPARE(object->property("selectedBoardId").toInt(), -1);
    QCOMPARE(object->property("xfmrList").toList(), QVariantList({Xfm1}));
    QCOMPARE(object->property("panelList").toList().size(), 3);
    QCOMPARE(object->property("subfeedList").toList().size(), 3);
    f.board(Input1)->setState(1);
    QCOMPARE(object->property("input1State").toInt(), int(OneLine::Warning));
    QString name;
    // A return value can only be handed back by a direct call, so the connection type is given
    // explicitly.
    QVERIFY(QMetaObject::invokeMethod(object, "getPanelName", Qt::DirectConnection, Q_RETURN_ARG(QString, name),
                                      Q_ARG(int, PbmSideBySide)));
    QCOMPARE(name, QStringLiteral("Panel West"));
}

// Supplies main() with an application object, whose event loop the spies need while they wait for
// delayed signals.
QTEST_MAIN(TestOneLinePresenter)
#include "tst_onelinepresenter.moc"
