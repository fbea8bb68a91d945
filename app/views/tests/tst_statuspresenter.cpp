/*
 * Checks the status presenter, which follows the board and item selected in the one-line view, and
 * the breaker list model it feeds. Most tests build a fixture with a configured unit, select a
 * board through the one-line presenter, then either write settings or change values on the data
 * model's objects, and read the presenter's answers or count its signals. Selection comes first
 * because many presenter calls name no board and answer for the selected one. Meter resets are
 * recorded by a subclass, except in one test that lets them go out as bus frames.
 */
#include "presenterfixture.h"

#include <breaker.h>
#include <canmessage.h>
#include <doublevalue.h>
#include <tripledoublevalue.h>
#include <breakerstatuslistmodel.h>
#include <statuspresenter.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using namespace ViewsTest;

namespace {

// One meter reset request as the presenter issued it. The expected data uses kind 1 for energy, 2
// for peak demand and 3 for peak current, and slot 255 when a whole panel is meant.
struct Reset
{
    int kind;
    int board;
    int slot;
    bool global;
    // QCOMPARE needs this to compare the recorded list with the expected one, element by element.
    bool operator==(const Reset &o) const
    {
        return kind == o.kind && board == o.board && slot == o.slot && global == o.global;
    }
};

// Found by QCOMPARE through argument-dependent lookup.
char *toString(const Reset &r)
{
    // Gives for example "(1,5,6,local)". QtTest frees the returned text with delete[], which is
    // why it is copied by qstrdup and not returned from the local byte array.
    const QByteArray text = QByteArray("(") + QByteArray::number(r.kind) + ',' + QByteArray::number(r.board)
            + ',' + QByteArray::number(r.slot) + ',' + (r.global ? "global" : "local") + ')';
    return qstrdup(text.constData());
}

} // namespace

// Needed so that the types can be stored in a QVariant and used as test data columns. The macro
// specialises a Qt template at global scope, so it has to stand outside the anonymous namespace,
// which is closed above and opened again below.
Q_DECLARE_METATYPE(Reset)
Q_DECLARE_METATYPE(QList<Reset>)


namespace {

// Records the meter resets instead of handing them to the data model.
class RecordingStatusPresenter : public App::StatusPresenter
{
public:
    using StatusPresenter::StatusPresenter;
    // In the order of the calls; the comparison with the expected list depends on that order.
    QList<Reset> resets;

protected:
    // Does not call the base class, so no reset goes any further than this list.
    void requestMeterReset(int kind, int board, int slot, bool isGlobal) override
    {
        resets.append({kind, board, slot, isGlobal});
    }
};

// The status presenter on the configured unit, registered and initialised
// as start-up does.
struct StatusFixture : PresenterFixture
{
    // The unit is configured before the presenter exists, so its boards are in place when init()
    // runs.
    StatusFixture()
    {
        configureUnit();
        status = new RecordingStatusPresenter(model.get(), &store, *formats);
        pm.setStatusPresenter(status);
        status->init();
    }
    // Selects a board in the one-line view.
    void select(int board, const QVariantMap &item = QVariantMap()) { oneLine->select(board, item); }

    RecordingStatusPresenter *status; // owned by pm
};

// Moves every reading of an object on by one.
void touchReadings(model::ModelObject &object)
{
    // Values of other types are passed over. Adding one makes each reading differ from what it
    // was, so the change is noticed even where setting an equal value would not be reported.
    for (Pelmora::Value *value : qAsConst(object.values)) {
        if (auto *triple = qobject_cast<Pelmora::TripleDoubleValue *>(value))
            triple->setValue(triple->value1() + 1, triple->value2() + 1, triple->value3() + 1);
        else if (auto *single = qobject_cast<Pelmora::DoubleValue *>(value))
            single->setValue(single->value() + 1);
    }
}

QString className(const QObject *object)
{
    // The name includes the namespace, as in "App::MainMeterDataModel". A null object gives an
    // empty string, so a missing model shows up as a failed comparison and not as a crash.
    return object ? QString::fromLatin1(object->metaObject()->className()) : QString();
}

QList<int> breakersOf(const QVariantList &rows)
{
    // Keeps the order of the rows. A row without a "breaker" entry reads as 0, the same number
    // that stands for the mains.
    QList<int> ids;
    for (const QVariant &r : rows)
        ids << r.toMap().value(QStringLiteral("breaker")).toInt();
    return ids;
}

// Fills every presenter slot of the library, as start-up does.
void fillLibrarySlots(Pelmora::PresentationManager &m, Pelmora::ISettings &s, const QString &folder)
{
    using namespace Pelmora;
    // Created first because the alarm list, services and audit log presenters further down are
    // built from it. The one presenter left out is the status presenter, whose absence the calling
    // test wants reported.
    auto *formats = new IFormatsSettings(s);
    m.registerFormatSettingsPresenter(formats);
    m.registerAboutPresenter(new FakeAboutPresenter);
    m.registerAlarmDetailsPanelPresenter(new FakeAlarmDetailsPanelPresenter);
    m.registerAlarmListPanelPresenter(new FakeAlarmListPanelPresenter(*formats));
    m.registerBatteryLogPresenter(new FakeBatteryLogPresenter);
    m.registerBatterySettingsPresenter(new FakeBatterySettingsPresenter(s));
    m.registerBatteryOperationsPresenter(new FakeBatteryOperationsPresenter);
    m.registerBatteryReadingsPresenter(new FakeBatteryReadingsPresenter);
    m.registerCommunicationCardsPresenter(new FakeCommunicationCardsPresenter);
    m.registerComponentsPresenter(new FakeComponentsPresenter);
    m.registerCustomLabelsPresenter(new ICustomLabelsPresenter(m, s));
    m.registerEnergyLogPresenter(new FakeEnergyLogPresenter);
    m.registerUpsEventLogPresenter(new FakeUpsEventLogPresenter);
    m.registerGettingStartedWizardPresenter(new FakeGettingStartedWizardPresenter(s));
    m.registerInitBoardsPresenter(new IInitBoardsPresenter(m));
    m.registerMcpLogPresenter(new IMcpLogPresenter(m));
    m.registerOneLinePresenter(new StandInOneLine);
    m.registerOutputPresenter(new FakeOutputPresenter);
    m.registerOutputContactSettingsPresenter(new FakeOutputContactSettingsPresenter);
    m.registerServiceHistoryPresenter(new FakeServiceHistoryPresenter);
    m.registerShellPresenter(new TestShell(s));
    m.registerSparePartsPresenter(new FakeSparePartsPresenter);
    m.registerStatusBarControlPresenter(new FakeStatusBarControlPresenter(s));
    m.registerStatusControlPresenter(new FakeStatusControlPresenter(s));
    m.registerStatusPanelPresenter(new FakeStatusPanelPresenter(s));
    m.registerStatusScreenPresenter(new FakeStatusScreenPresenter);
    m.registerSysLogPresenter(new ISysLogPresenter(m));
    m.registerTechnicalSupportPresenter(new ITechnicalSupportPresenter(s));
    m.registerThresholdsPresenter(new FakeThresholdsPresenter);
    m.registerUnitOperationsPresenter(new FakeUnitOperationsPresenter);
    m.registerUnitSettingsPresenter(new FakeUnitSettingsPresenter(s));
    m.registerMeteringsPresenter(new FakeMeteringPresenter(s));
    m.registerTransferPresenter(new FakeTransferPresenter);
    m.registerTotalRunHoursPresenter(new FakeTotalRunHoursPresenter);
    m.registerOrsanaServicesOperations(new FakeOrsanaServicesOperationsPresenter(m, s, *formats));
    m.registerUpsPerfomanceMonitorPresenter(new FakeUPSPerformanceMonitorPresenter);
    m.registerSystemOperationsPresenter(new FakeSystemOperationsPresenter);
    m.registerImportSettingsPresenter(new FakeImportSettingsPresenter);
    m.registerInputContactSettingsPresenter(new FakeInputContactSettingsPresenter);
    m.registerDiagnosticsPresenter(new IDiagnosticsPresenter(2));
    m.registerMenuHistoryPresenter(new IMenuHistoryPresenter(m, s));
    m.registerConfigureUnitPresenter(new FakeConfigureUnitPresenter(s));
    m.registerServicePresenter(new FakeServicePresenter);
    m.registerSchedulerPresenter(new FakeSchedulerPresenter);
    m.registerFactoryDefaultsPresenter(new FakeFactoryDefaults);
    m.registerAuditLogPresenter(new IAuditLogPresenter(*formats, folder + QLatin1Char('/')));
    m.registerBackupAndRestorePresenter(new FakeBackupAndRestorePresenter);
    m.registerParameterInformationPanelPresenter(new FakeParameterInformationPanelPresenter);
    m.registerBatteryInformationPanelPresenter(new FakeBatteryInformationPanelPresenter);
    m.registerSerialPortsSettingsPresenter(new ISerialPortsSettingsPresenter(s));
    m.registerNetworkSettingsPresenter(new INetworkSettingsPresenter(s));
    m.registerUpdatedWizardPresenter(new FakeUpdateWizardPresenter);
}

} // namespace

// Slots ending in _data supply rows to the test of the same name, which runs once for each row
// with a fixture of its own.
class tst_StatusPresenter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The program's presentation manager requires and owns the status
    // presenter.
    void presentationManager();
    // Which slots a new breaker of n poles may start at.
    void slotAvailability_data();
    void slotAvailability();
    // Phases of the poles that are not the neutral.
    void polePhases_data();
    void polePhases();
    // A breaker of the default configuration built from the model numbers
    // carries the phase of the row its poles stand on, as the free slots of
    // that row show it, in every layout.
    void defaultBreakerPhases_data();
    void defaultBreakerPhases();
    // The meter table and its column widths follow board and item.
    void meterModel_data();
    void meterModel();
    void detailsTitle_data();
    void detailsTitle();
    void sameItemTwice();
    void groups();
    void boardNameReselectsGroup();
    void fullBreakerList();
    void administratorActions_data();
    void administratorActions();
    // A meter reset goes out as a bus frame.
    void resetReachesTheBus();
    void mainStatusWatch();
    void breakerStateOfUnknownIsZero();
    void settingsForwardToSelectedBoard();
    void boardObjectCreatedLater();

    // The breaker list beside the one-line view.
    void breakerListCells();
    void breakerListRowRefresh();
    void breakerListRebuildRenewsConnections();
    void breakerListMissingObjects();
};

void tst_StatusPresenter::presentationManager()
{
    PresenterFixture f;
    // A QPointer turns null when its object is deleted. The inner scope ends the manager's life
    // while the fixture, with the model and store that the presenter was given, is still alive.
    QPointer<App::StatusPresenter> status;
    {
        App::AppPresentationManager manager(f.store);
        fillLibrarySlots(manager, f.store, f.files.path(QStringLiteral("audit")));
        // QtTest fails the test if an announced message does not arrive, so this line also proves
        // that the missing presenter is reported.
        QTest::ignoreMessage(QtWarningMsg, "Status Presenter not registered");
        QVERIFY(!manager.checkPresenters());

        status = new App::StatusPresenter(f.model.get(), &f.store, *f.formats);
        // Setting the status presenter is the one step between the failing and the passing check,
        // which shows that nothing else was missing.
        manager.setStatusPresenter(status);
        QVERIFY(manager.checkPresenters());
        QCOMPARE(manager.statusPresenter(), status.data());
        QCOMPARE(manager.property("statusPresenter").value<QObject *>(), status.data());
    }
    // Deleted with the manager's presenters.
    QVERIFY(status.isNull());
}

void tst_StatusPresenter::slotAvailability_data()
{
    // In line, a breaker of n poles takes n slots in a row; side by side it takes every second
    // one, staying on its side. All of them must be free and none above 42. So 4 poles at 39 in
    // line fit (39 to 42) and at 40 do not, while 2 poles at 41 side by side would need 43.
    QTest::addColumn<int>("board");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("poles");
    QTest::addColumn<bool>("available");

    // In-line board 5: breakers take 1, 2-3, 4-5, 6-8, 9-11, 12-15, 16-19.
    QTest::newRow("in-line: 3 poles at 20 take 20, 21, 22") << int(PbmInline) << 20 << 3 << true;
    QTest::newRow("in-line: 3 poles at 18 (taken)") << int(PbmInline) << 18 << 3 << false;
    QTest::newRow("in-line: 2 poles at 19, 19 taken") << int(PbmInline) << 19 << 2 << false;
    QTest::newRow("in-line: 3 poles at 40 take 40..42") << int(PbmInline) << 40 << 3 << true;
    QTest::newRow("in-line: 3 poles at 41 run past 42") << int(PbmInline) << 41 << 3 << false;
    QTest::newRow("in-line: 4 poles at 39 take 39..42") << int(PbmInline) << 39 << 4 << true;
    QTest::newRow("in-line: 4 poles at 40 run past 42") << int(PbmInline) << 40 << 4 << false;
    QTest::newRow("in-line: 1 pole at 42") << int(PbmInline) << 42 << 1 << true;
    QTest::newRow("in-line: 1 pole at 43, above the panel") << int(PbmInline) << 43 << 1 << false;
    QTest::newRow("in-line: slot 0") << int(PbmInline) << 0 << 1 << false;
    QTest::newRow("in-line: 5 poles act as 1, at 41") << int(PbmInline) << 41 << 5 << true;
    QTest::newRow("in-line: 5 poles at a taken slot") << int(PbmInline) << 12 << 5 << false;
    // Side by side board 6: breakers take 1, 3, 5 / 2 / 4, 6 / 7, 9, 11, 13 / 42.
    QTest::newRow("side by side: 1 pole at 3 (taken by 1)") << int(PbmSideBySide) << 3 << 1 << false;
    QTest::newRow("side by side: 3 poles at 15 take 15, 17, 19") << int(PbmSideBySide) << 15 << 3 << true;
    QTest::newRow("side by side: 2 poles at 8 take 8, 10") << int(PbmSideBySide) << 8 << 2 << true;
    QTest::newRow("side by side: 4 poles at 8 take 8..14") << int(PbmSideBySide) << 8 << 4 << true;
    QTest::newRow("side by side: 2 poles at 11 (taken)") << int(PbmSideBySide) << 11 << 2 << false;
    QTest::newRow("side by side: 2 poles at 14, 16 free") << int(PbmSideBySide) << 14 << 2 << true;
    QTest::newRow("side by side: 3 poles at 38 reach 42 (taken)") << int(PbmSideBySide) << 38 << 3 << false;
    QTest::newRow("side by side: 3 poles at 37 take 37, 39, 41") << int(PbmSideBySide) << 37 << 3 << true;
    QTest::newRow("side by side: 2 poles at 41 run past 42") << int(PbmSideBySide) << 41 << 2 << false;
    // The poles would stand on 12, 14 and 16. Slot 13 belongs to the other side, so its breaker
    // does not matter.
    QTest::newRow("side by side: 3 poles at 12 skip the taken 13") << int(PbmSideBySide) << 12 << 3 << true;
}

void tst_StatusPresenter::slotAvailability()
{
    QFETCH(int, board);
    QFETCH(int, slot);
    QFETCH(int, poles);
    QFETCH(bool, available);

    StatusFixture f;
    // isSlotAvailable() takes no board and answers for the selected one, so the selection has to
    // come first and is checked before the answer.
    f.select(board);
    QCOMPARE(f.status->selectedBoard(), board);
    QCOMPARE(f.status->isSlotAvailable(slot, poles), available);
}

void tst_StatusPresenter::polePhases_data()
{
    QTest::addColumn<int>("breaker");
    QTest::addColumn<QStringList>("phases");

    // The breaker numbers are first slots on the in-line board. A neutral pole takes one phase off
    // the list: breaker 12 has four poles, one of them neutral, and shows three phases. Breaker 16
    // has four without a neutral and still shows three.
    QTest::newRow("1 pole with neutral") << 1 << QStringList();
    QTest::newRow("2 poles with neutral") << 2 << QStringList{"A"};
    QTest::newRow("2 poles") << 4 << QStringList{"A", "B"};
    QTest::newRow("3 poles with neutral") << 6 << QStringList{"A", "B"};
    QTest::newRow("3 poles") << 9 << QStringList{"A", "B", "C"};
    QTest::newRow("4 poles with neutral") << 12 << QStringList{"A", "B", "C"};
    QTest::newRow("4 poles: only three carry a phase") << 16 << QStringList{"A", "B", "C"};
}

void tst_StatusPresenter::polePhases()
{
    QFETCH(int, breaker);
    QFETCH(QStringList, phases);

    StatusFixture f;
    f.select(PbmInline);
    // Poles 1 to 3 are set to 0, 1 and 2, which read back as A, B and C. The test then expects as
    // many of these, from the start, as the breaker has phase-carrying poles.
    const int phaseSettings[] = {Unit::Pole1Phase, Unit::Pole2Phase, Unit::Pole3Phase};
    for (int k = 0; k < 3; ++k)
        f.putBreaker(PbmInline, breaker, phaseSettings[k], k);
    QCOMPARE(QStringList(f.status->breakerPolePhases(breaker)), phases);

    // A phase setting of the breaker reaches its text.
    if (phases.size() > 1) {
        // The first pole goes from 0 to 2, so its text changes from A to C. The board stays
        // selected, which shows that the presenter does not keep the old text. Breakers with fewer
        // than two phases skip this step.
        f.putBreaker(PbmInline, breaker, Unit::Pole1Phase, 2);
        QCOMPARE(f.status->breakerPolePhases(breaker).value(0), QStringLiteral("C"));
    }
}

void tst_StatusPresenter::defaultBreakerPhases_data()
{
    QTest::addColumn<QString>("layout"); // empty: the default one
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("poles");
    QTest::addColumn<QStringList>("phases");

    // Side by side, rows of two poles take A, B, C in turn.
    const QStringList sideBySide{"A", "A", "B", "B", "C", "C", "A", "A"};
    // The row is (slot - 1) / 2 and the phase is the row modulo 3. Slots 7 and 8 are row 3 and
    // start again at A; slot 42 is row 20, and 20 modulo 3 is 2, which gives C.
    for (int slot = 1; slot <= sideBySide.size(); ++slot)
        QTest::addRow("side by side, pole %d", slot) << QString() << slot << 1 << QStringList{sideBySide.at(slot - 1)};
    QTest::newRow("side by side, pole 42") << QString() << 42 << 1 << QStringList{"C"};
    // In line, every pole is a row of its own.
    for (int slot = 1; slot <= 4; ++slot) {
        // Here the slot itself is the row, so slot 4 gives (4 - 1) % 3 = 0 and is back at A.
        const QStringList phase{QString(QChar('A' + (slot - 1) % 3))};
        QTest::addRow("in line left, pole %d", slot) << "IN-LINE LEFT" << slot << 1 << phase;
        QTest::addRow("in line right, pole %d", slot) << "IN-LINE RIGHT" << slot << 1 << phase;
    }
    // Several poles: a right-hand breaker counts its poles down the rows, a
    // left-hand one up from its last.
    QTest::newRow("side by side, 3 poles left") << QString() << 1 << 3 << QStringList{"C", "B", "A"};
    // The poles stand on slots 4 and 6, rows 1 and 2 counted from 0, which gives B and C from the
    // top down.
    QTest::newRow("side by side, 2 poles right") << QString() << 4 << 2 << QStringList{"B", "C"};
    QTest::newRow("in line right, 3 poles") << "IN-LINE RIGHT" << 3 << 3 << QStringList{"C", "A", "B"};
    // The poles stand on slots 5 and 6, whose rows carry B and C. Counted up from the last one,
    // that reads C, B.
    QTest::newRow("in line left, 2 poles") << "IN-LINE LEFT" << 5 << 2 << QStringList{"C", "B"};
}

void tst_StatusPresenter::defaultBreakerPhases()
{
    QFETCH(QString, layout);
    QFETCH(int, slot);
    QFETCH(int, poles);
    QFETCH(QStringList, phases);

    StatusFixture f;
    // A transformer unit whose transformer model number gives a 42-pole
    // panel side on PBM 1 A, built as the service user builds it.
    f.shell->role = Pelmora::IShellPresenter::ServiceRole;
    // Both model numbers must be in the store before the default configuration is created, because
    // it is built from them.
    f.store.setSettingValue(Pelmora::ISettings::ModelNumber, QStringLiteral("QS23AAAAAAA3AAAA"));
    f.store.setSettingValue(App::Settings::XfmrModelNumber, QStringLiteral("XXX23XXY41000000000"));
    f.unit->executeCreateDefaultConfig();
    // Confirms that the default configuration took the place of the fixture's own, in which this
    // board was "Panel East".
    QCOMPARE(f.value(PbmInline, Unit::BoardName).toString(), QStringLiteral("Branch PB 1"));
    if (!layout.isEmpty())
        f.put(PbmInline, Unit::PanelBoardLayout, layout);
    // The step between a breaker's poles is 2 side by side and 1 in line. Three poles at slot 1
    // side by side free slots 3 and 5; three at slot 3 in line free 4 and 5. Only then is the pole
    // count raised.
    if (poles > 1) {
        // The slots the poles take are freed first: no breaker is stored
        // over another.
        for (int k = 1; k < poles; ++k)
            f.putBreaker(PbmInline, slot + k * (layout.isEmpty() ? 2 : 1), Unit::BreakerEnabled, QStringLiteral("No"));
        f.putBreaker(PbmInline, slot, Unit::BreakerNumPoles, poles);
    }
    f.select(PbmInline);
    // Makes sure that a breaker starts at this slot, so the phases compared next are those of an
    // existing breaker.
    QVERIFY(f.status->breakerList().contains(slot));
    QCOMPARE(QStringList(f.status->breakerPolePhases(slot)), phases);
}

void tst_StatusPresenter::meterModel_data()
{
    // An invalid item leaves the selection as choosing the board made it, while 0 selects the
    // mains explicitly. A row count of -1 means that the number of rows is not checked.
    QTest::addColumn<int>("board");
    QTest::addColumn<QVariant>("item");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QList<int>>("sections");
    QTest::addColumn<int>("rows");

    QTest::newRow("INPUT 1") << int(Input1) << QVariant() << "App::InputMeterDataModel"
                             << QList<int>{195, 48, 48, 48, 100} << 7;
    QTest::newRow("XFM 1") << int(Xfm1) << QVariant() << "App::TransformerMeterDataModel"
                           << QList<int>{160, 48, 48, 48, 85} << 27;
    QTest::newRow("panel board mains") << int(PbmInline) << QVariant(0) << "App::MainMeterDataModel"
                                       << QList<int>{145, 48, 48, 48, 99} << 24;
    QTest::newRow("panel board breaker") << int(PbmInline) << QVariant(6) << "App::BreakerMeterDataModel"
                                         << QList<int>{145, 48, 48, 48, 99} << 8;
    QTest::newRow("panel-type subfeed module mains") << int(SfmPanel) << QVariant(0)
                                                     << "App::MainMeterDataModel"
                                                     << QList<int>{145, 48, 48, 48, 99} << 24;
    QTest::newRow("stand-alone subfeed") << int(SfmSubfeeds) << QVariant() << "App::SFMMeterDataModel"
                                         << QList<int>{145, 48, 48, 48, 100} << 24;
    QTest::newRow("SYSTEM") << 0 << QVariant() << "App::BreakerMeterDataModel" << QList<int>() << -1;
}

void tst_StatusPresenter::meterModel()
{
    QFETCH(int, board);
    QFETCH(QVariant, item);
    QFETCH(QString, model);
    QFETCH(QList<int>, sections);
    QFETCH(int, rows);

    StatusFixture f;
    // A stand-alone subfeed is selected together with its board, by handing the one-line view the
    // row of breaker 2. On the other boards the item is chosen afterwards through the status
    // presenter.
    if (board == SfmSubfeeds)
        f.select(board, row(SfmSubfeeds, 2));
    else
        f.select(board);
    if (item.isValid())
        f.status->setSelectedItem(item);

    QelModels::AbstractTableModel *meters = f.status->meterModel();
    QCOMPARE(className(meters), model);
    QCOMPARE(f.status->meterSectionsSizes(), sections);
    if (rows >= 0)
        QCOMPARE(meters->rowCount(), rows);
    if (board > 0) {
        // The table follows the selected object's readings, not another's.
        model::Mains *object = f.board(board);
        // The item column is empty for the stand-alone subfeed, so its breaker number 2 is filled
        // in here. For the others an invalid item becomes 0, which means the board's own readings.
        const int id = board == SfmSubfeeds ? 2 : item.toInt();
        QSignalSpy changes(meters, &QAbstractItemModel::dataChanged);
        // First changes a board that is not selected: the transformer, or Input 1 when the
        // transformer is the one under test. A model connected to the wrong object would already
        // emit here.
        touchReadings(*f.board(board == Xfm1 ? Input1 : Xfm1));
        QCOMPARE(changes.count(), 0);
        // Then changes the selected object itself, the breaker for an id above 0 and otherwise the
        // board, and expects the table to notice.
        if (id > 0)
            touchReadings(*object->breaker(id));
        else
            touchReadings(*object);
        QVERIFY(changes.count() > 0);
    }
}

void tst_StatusPresenter::detailsTitle_data()
{
    // An item of -1 means that no item is chosen, and a board of -1 that nothing is selected at
    // all.
    QTest::addColumn<int>("board");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("title");

    QTest::newRow("INPUT 1") << int(Input1) << -1 << "Input";
    QTest::newRow("XFM 1") << int(Xfm1) << -1 << "Transformer";
    QTest::newRow("panel board mains") << int(PbmInline) << 0 << "Panel East Main";
    QTest::newRow("panel board breaker") << int(PbmInline) << 6 << "Pump 6";
    QTest::newRow("subfeed") << int(SfmSubfeeds) << 4 << "Sub 2-4";
    // Neither has breakers: nothing to name, and no setting is read
    // through a missing breaker offset.
    QTest::newRow("SYSTEM") << 0 << -1 << "";
    QTest::newRow("nothing selected") << -1 << -1 << "";
}

void tst_StatusPresenter::detailsTitle()
{
    QFETCH(int, board);
    QFETCH(int, item);
    QFETCH(QString, title);

    StatusFixture f;
    // Setting 450 of SYSTEM is what a negative offset would have read.
    f.put(0, 450, QStringLiteral("wrong"));
    if (board >= 0) {
        if (board == SfmSubfeeds)
            f.select(board, row(SfmSubfeeds, item));
        else
            f.select(board);
    }
    // Item 0 is not set explicitly, so the title "Panel East Main" also shows that selecting a
    // panel board selects its mains.
    if (item > 0 && board != SfmSubfeeds)
        f.status->setSelectedItem(item);
    QCOMPARE(f.status->statusDetailsPanelTitle(), title);
}

void tst_StatusPresenter::sameItemTwice()
{
    StatusFixture f;
    f.select(PbmInline);
    f.status->setSelectedItem(6);

    // The expected counts below follow the order of this list, so a signal added or moved here
    // shifts every one of them. In {0, 0, 0, 1, 0, 0} the 1 belongs to the details title.
    const QList<const char *> signalNames = {
        SIGNAL(selectedItemChanged()), SIGNAL(meterModelChanged()), SIGNAL(eventLogModelChanged()),
        SIGNAL(statusDetailsPanelTitleChanged()), SIGNAL(selectedBoardChanged()), SIGNAL(listModelChanged())};
    // Creates new spies for each action, so every count starts at zero. They are held by pointer
    // because a QSignalSpy is a QObject and cannot be copied into the vector.
    const auto counts = [&](const std::function<void()> &action) {
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (const char *name : signalNames)
            spies.push_back(std::make_unique<QSignalSpy>(f.status, name));
        action();
        QList<int> result;
        for (const auto &spy : spies)
            result << spy->count();
        return result;
    };

    // The same breaker again only refreshes the title.
    QCOMPARE(counts([&] { f.status->setSelectedItem(6); }), QList<int>({0, 0, 0, 1, 0, 0}));
    // The mains always runs the full refresh, so a recreated mains is followed.
    QCOMPARE(counts([&] { f.status->setSelectedItem(0); }), QList<int>({1, 1, 1, 1, 0, 0}));
    // The item is already 0 at this point, unlike in the call before, and the counts still have to
    // be the same.
    QCOMPARE(counts([&] { f.status->setSelectedItem(0); }), QList<int>({1, 1, 1, 1, 0, 0}));
}

void tst_StatusPresenter::groups()
{
    StatusFixture f;
    // A group's index is its position in this list: "Panel West" is 0, "Panel East" 1 and "SFM 1"
    // 2. The module is listed among the panels.
    QCOMPARE(f.status->groups(), QStringList({"Panel West", "Panel East", "SFM 1"}));

    // No group while a board that is not a panel board is selected.
    f.select(Xfm1);
    f.status->setSelectedGroup(0);
    QCOMPARE(f.status->selectedGroup(), -1);
    QCOMPARE(f.status->selectedBoard(), int(Xfm1));

    f.select(PbmInline);
    QCOMPARE(f.status->selectedGroup(), 1);
    QSignalSpy groupChanges(f.status, &App::StatusPresenter::selectedGroupChanged);
    // Covers the index below the range, the first one above it with three groups, and the group
    // already selected. None may change the selection or emit a signal.
    for (int ignored : {-1, 3, 1}) {
        f.status->setSelectedGroup(ignored);
        QCOMPARE(f.status->selectedGroup(), 1);
    }
    QCOMPARE(groupChanges.count(), 0);

    // Choosing another group selects its board's mains, and says so.
    QSignalSpy boardChanges(f.status, &App::StatusPresenter::selectedBoardChanged);
    f.status->setSelectedGroup(0);
    QCOMPARE(f.status->selectedBoard(), int(PbmSideBySide));
    QCOMPARE(f.status->selectedItem(), QVariant(0));
    QCOMPARE(groupChanges.count(), 1);
    QCOMPARE(boardChanges.count(), 1);
    // The list starts with 0 for the mains, followed by the first slot of each breaker on the
    // newly selected board.
    QCOMPARE(breakersOf(f.status->getBoardList()), QList<int>({0, 1, 2, 4, 7, 42}));
    QCOMPARE(f.status->oneLineQml(), QUrl(QStringLiteral("qrc:/App/OneLine/PanelOneLine.qml")));

    // On a subfeed module without mains the panels are still offered.
    f.select(SfmSubfeeds, row(SfmSubfeeds, 2));
    QCOMPARE(f.status->groups().size(), 3);
    QCOMPARE(f.status->numPoles(2), 1);
    QCOMPARE(f.status->oneLineQml(), QUrl(QStringLiteral("qrc:/App/OneLine/SFMOneLine.qml")));
    f.select(Xfm1);
    QCOMPARE(f.status->oneLineQml(), QUrl());
}

void tst_StatusPresenter::boardNameReselectsGroup()
{
    StatusFixture f;
    f.select(PbmInline);
    QCOMPARE(f.status->selectedGroup(), 1);

    QSignalSpy groupsChanged(f.status, &App::StatusPresenter::groupsChanged);
    QSignalSpy groupChanged(f.status, &App::StatusPresenter::selectedGroupChanged);
    f.put(PbmInline, Unit::BoardName, QStringLiteral("Panel North"));
    QCOMPARE(groupsChanged.count(), 1);
    // The index stays 1, yet the signal is still expected, so a view that has reloaded the group
    // names also reads the selected group again.
    QCOMPARE(groupChanged.count(), 1);
    QCOMPARE(f.status->selectedGroup(), 1);
    QCOMPARE(f.status->selectedBoard(), int(PbmInline));

    // Another board's name is not this presenter's business.
    f.put(PbmSideBySide, Unit::BoardName, QStringLiteral("Panel South"));
    QCOMPARE(groupsChanged.count(), 1);
    QCOMPARE(groupChanged.count(), 1);

    // A breaker label of the selected board renames the details.
    QSignalSpy titles(f.status, &App::StatusPresenter::statusDetailsPanelTitleChanged);
    // Slot 0 is the mains, which is selected along with the board, so its label is what the title
    // shows.
    f.putBreaker(PbmInline, 0, Unit::BreakerLabel, QStringLiteral("Main East"));
    QVERIFY(titles.count() >= 1);
    QCOMPARE(f.status->statusDetailsPanelTitle(), QStringLiteral("Main East"));
}

void tst_StatusPresenter::fullBreakerList()
{
    StatusFixture f;
    f.select(PbmInline);
    const QVariantList rows = f.status->getFullBreakerList();
    // The full list opens with 0 for the mains; breakerList() below has the same breakers without
    // it.
    QCOMPARE(breakersOf(rows), QList<int>({0, 1, 2, 4, 6, 9, 12, 16}));
    for (const QVariant &r : rows)
        QCOMPARE(r.toMap().value(QStringLiteral("board")).toInt(), int(PbmInline));
    QCOMPARE(f.status->breakerList(), QList<int>({1, 2, 4, 6, 9, 12, 16}));

    // A panel board without breakers still lists its mains.
    f.select(SfmPanel);
    for (int id : {1, 2, 3})
        f.putBreaker(SfmPanel, id, Unit::BreakerEnabled, QStringLiteral("No"));
    f.model->processPendingBoards();
    // The list does not have to shrink within the calls above, so the comparison is repeated while
    // events are processed. With breakers 1 to 3 off, the mains entry 0 is all that remains.
    QTRY_COMPARE(breakersOf(f.status->getFullBreakerList()), QList<int>{0});

    f.select(SfmSubfeeds, row(SfmSubfeeds, 2));
    QCOMPARE(f.status->getFullBreakerList(), f.oneLine->subfeedList());
    f.select(Xfm1);
    QVERIFY(f.status->getFullBreakerList().isEmpty());
}

void tst_StatusPresenter::administratorActions_data()
{
    using Role = Pelmora::IShellPresenter::UserRole;
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QList<Reset>>("resets");
    QTest::addColumn<bool>("breakerRemoved");

    // The fields are kind, board, slot and the global flag. Deleting breaker 6 on board 5 asks for
    // all three kinds of reset for that slot, in this order; clearing the panel asks for the same
    // three with slot 255.
    const QList<Reset> deleted = {{1, 5, 6, false}, {2, 5, 6, false}, {3, 5, 6, false}};
    QTest::newRow("admin deletes breaker 6") << int(Role::AdminRole) << "delete" << deleted << true;
    QTest::newRow("admin clears the panel")
            << int(Role::AdminRole) << "clear"
            << QList<Reset>{{1, 5, 255, false}, {2, 5, 255, false}, {3, 5, 255, false}} << true;
    QTest::newRow("admin resets the breaker's energy")
            << int(Role::AdminRole) << "energy" << QList<Reset>{{1, 5, 6, false}} << false;
    QTest::newRow("admin resets the panel's peak demand")
            << int(Role::AdminRole) << "demand panel" << QList<Reset>{{2, 5, 255, false}} << false;
    // The global flag is set in addition to slot 255; the board number is still the panel shown.
    QTest::newRow("admin resets peak current everywhere")
            << int(Role::AdminRole) << "current global" << QList<Reset>{{3, 5, 255, true}} << false;
    // Breaker 6 of PBM 1 A is shown: another panel's breaker, another
    // breaker, another panel are refused, resets included.
    QTest::newRow("admin deletes a breaker of another panel")
            << int(Role::AdminRole) << "delete other panel" << QList<Reset>() << false;
    QTest::newRow("admin deletes a breaker not shown")
            << int(Role::AdminRole) << "delete other breaker" << QList<Reset>() << false;
    QTest::newRow("admin clears another panel")
            << int(Role::AdminRole) << "clear other panel" << QList<Reset>() << false;
    QTest::newRow("admin resets the energy of a breaker not shown")
            << int(Role::AdminRole) << "energy other breaker" << QList<Reset>() << false;
    QTest::newRow("admin resets the energy of the panel's main, a breaker shown")
            << int(Role::AdminRole) << "energy other item" << QList<Reset>() << false;
    QTest::newRow("admin resets the peak demand of another panel")
            << int(Role::AdminRole) << "demand other panel" << QList<Reset>() << false;
    QTest::newRow("admin resets peak current everywhere from another panel")
            << int(Role::AdminRole) << "current global other panel" << QList<Reset>() << false;
    for (int role : {int(Role::ObserverRole), int(Role::OperatorRole)}) {
        const QByteArray who = role == Role::ObserverRole ? "observer" : "operator";
        // The same five kinds of action that the administrator may carry out, now expected to
        // leave no resets and no removed breaker.
        for (const char *action : {"delete", "clear", "energy", "demand panel", "current global"}) {
            QTest::newRow(who + " " + action) << role << action << QList<Reset>() << false;
        }
    }
}

void tst_StatusPresenter::administratorActions()
{
    QFETCH(int, role);
    QFETCH(QString, action);
    QFETCH(QList<Reset>, resets);
    QFETCH(bool, breakerRemoved);

    StatusFixture f;
    f.shell->role = Pelmora::IShellPresenter::UserRole(role);
    f.select(PbmInline);
    f.status->setSelectedItem(6);
    // Read before the action, so that the other panel can be shown to be unchanged whatever was
    // tried.
    const QList<int> otherPanel = f.unit->breakerList(UnitBoard(PbmSideBySide));
    // Applies to the roles below administrator and to actions whose name contains "other". The
    // test fails if no message with "refused" arrives, so a silent refusal is not enough. A new
    // refused case needs "other" in its name.
    if (role < Pelmora::IShellPresenter::AdminRole || action.contains(QLatin1String("other")))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused")));

    // The last two arguments of the reset calls are the global flag and the whole-panel flag. With
    // the whole-panel flag set, the breaker number 6 is recorded as 255.
    if (action == QLatin1String("delete"))
        f.status->deleteBreaker(PbmInline, 6);
    else if (action == QLatin1String("clear"))
        f.status->clearPanel(PbmInline);
    else if (action == QLatin1String("delete other panel"))
        f.status->deleteBreaker(PbmSideBySide, 4);
    else if (action == QLatin1String("delete other breaker"))
        f.status->deleteBreaker(PbmInline, 9);
    else if (action == QLatin1String("clear other panel"))
        f.status->clearPanel(PbmSideBySide);
    else if (action == QLatin1String("energy"))
        f.status->meterResetkWH(PbmInline, 6, false, false);
    else if (action == QLatin1String("energy other breaker"))
        f.status->meterResetkWH(PbmInline, 9, false, false);
    else if (action == QLatin1String("energy other item"))
        f.status->meterResetkWH(PbmInline, 0, false, false);
    else if (action == QLatin1String("demand panel"))
        f.status->meterResetPeakDemand(PbmInline, 6, false, true);
    else if (action == QLatin1String("demand other panel"))
        f.status->meterResetPeakDemand(PbmSideBySide, 6, false, true);
    else if (action == QLatin1String("current global other panel"))
        f.status->meterResetPeakCurrent(PbmSideBySide, 4, true, true);
    else
        f.status->meterResetPeakCurrent(PbmInline, 6, true, true);

    QCOMPARE(f.status->resets, resets);
    QCOMPARE(!f.unit->breakerList(UnitBoard(PbmInline)).contains(6), breakerRemoved);
    const bool panelCleared = action == QLatin1String("clear") && breakerRemoved;
    // Breaker 9 tells deleting from clearing: it stays when only breaker 6 is deleted and goes
    // when the whole panel is cleared.
    QCOMPARE(f.unit->breakerList(UnitBoard(PbmInline)).contains(9), !panelCleared);
    QCOMPARE(f.unit->breakerList(UnitBoard(PbmSideBySide)), otherPanel);
    if (breakerRemoved) {
        // With its breaker gone the selection falls back to the mains, and slots 6 to 8, which the
        // breaker took, can hold a three-pole breaker again.
        QCOMPARE(f.status->selectedItem(), QVariant(0));
        QVERIFY(f.status->isSlotAvailable(6, 3));
    } else {
        QCOMPARE(f.status->selectedItem(), QVariant(6));
    }
}

void tst_StatusPresenter::resetReachesTheBus()
{
    PresenterFixture f;
    f.configureUnit();
    // Uses the plain presenter, because the recording one keeps the requests to itself and no
    // frame would be sent.
    auto *status = new App::StatusPresenter(f.model.get(), &f.store, *f.formats);
    f.pm.setStatusPresenter(status);
    status->init();
    f.oneLine->select(Xfm1);
    int frames = 0;
    f.model->setFrameObserver([&frames](const CanMessage &) { ++frames; });
    status->meterResetkWH(Xfm1, status->selectedItem().toInt(), false, false);
    // The observer refers to the local counter, which is destroyed before the fixture and its
    // model. It is removed so that a frame sent later cannot reach it.
    f.model->setFrameObserver(nullptr);
    QVERIFY(frames > 0);
}

void tst_StatusPresenter::mainStatusWatch()
{
    StatusFixture f;
    f.select(PbmInline);
    model::Mains *board = f.board(PbmInline);
    QVERIFY(board);

    QSignalSpy mains(f.status, &App::StatusPresenter::mainStatusChanged);
    QSignalSpy breakers(f.status, &App::StatusPresenter::breakerStatusChanged);
    // The mains are closed at first, so the change that follows must switch the answer and be
    // signalled.
    QVERIFY(!f.status->mainsOpen());
    board->mainBreakerOpen.setValue(true);
    QVERIFY(f.status->mainsOpen());
    QVERIFY(mains.count() >= 1);
    board->breaker(9)->state.setValue(model::ModelObject::FaultState);
    QCOMPARE(breakers.count(), 1);
    // The signal carries the number of the breaker, which lets a view refresh one breaker alone.
    QCOMPARE(breakers.at(0).at(0).toInt(), 9);
    QCOMPARE(f.status->breakerState(9), 2);

    // Another board's objects are no longer watched.
    f.select(Xfm1);
    // Cleared after the new selection, so that signals sent by the switch itself do not count
    // against the old board.
    mains.clear();
    breakers.clear();
    board->mainBreakerOpen.setValue(false);
    board->breaker(9)->state.setValue(model::ModelObject::NoEvent);
    QCOMPARE(mains.count(), 0);
    QCOMPARE(breakers.count(), 0);
    QVERIFY(!f.status->mainsOpen());
}

void tst_StatusPresenter::breakerStateOfUnknownIsZero()
{
    StatusFixture f;
    f.select(PbmInline);
    f.board(PbmInline)->breaker(4)->state.setValue(model::ModelObject::OpenOrUnknown);
    f.board(PbmInline)->breaker(6)->state.setValue(model::ModelObject::AlarmState);
    // The presenter reports unknown as 0, alarm as 1 and fault as 2. Slot 5 is the second pole of
    // breaker 4 and no breaker of its own, so it gives 0, and number 0 stands for the board's own
    // state.
    QCOMPARE(f.status->breakerState(4), 0);
    QCOMPARE(f.status->breakerState(6), 1);
    QCOMPARE(f.status->breakerState(5), 0); // no breaker starts at 5
    f.board(PbmInline)->state.setValue(model::ModelObject::FaultState);
    QCOMPARE(f.status->breakerState(0), 2);

    // The list beside the one-line view passes the unknown state on.
    App::BreakerStatusListModel *list = f.status->breakerStatusModel();
    const int row = breakersOf(list->items()).indexOf(4);
    // Here the model's state comes through as 3, whereas breakerState(4) has turned it into 0. The
    // two are not interchangeable.
    QCOMPARE(list->data(list->index(row, 0), App::BreakerStatusListModel::StatusRole), QVariant(3));
}

void tst_StatusPresenter::settingsForwardToSelectedBoard()
{
    StatusFixture f;
    f.select(PbmSideBySide);
    // None of these calls names a board; they read the selected one. The layout 2 is the position
    // of "SIDE-BY-SIDE" in the option list checked further down.
    QCOMPARE(f.status->panelLayout(), 2);
    QCOMPARE(f.status->numPanelPoles(), 42);
    QCOMPARE(f.status->numPoles(7), 4);
    QCOMPARE(f.status->breakerNeutralLocation(1), 1);
    QCOMPARE(f.status->breakerNeutralLocation(7), 0);
    QCOMPARE(f.status->settingValue(Unit::BoardName), QVariant(QStringLiteral("Panel West")));
    QCOMPARE(f.status->indentLevel(Unit::BoardName), 0);

    // A panel board's pole count is the service user's: the administrator
    // is refused it, as every writer of it refuses.
    QTest::ignoreMessage(QtWarningMsg, "changing the unit configuration refused: it needs the service role");
    f.status->setSettingValue(Unit::NumPanelBoardPoles, 30);
    // The refused write leaves the stored 42 in place. The same call in the service role gets
    // through, and changes the selected board while the in-line one keeps its 42.
    QCOMPARE(f.value(PbmSideBySide, Unit::NumPanelBoardPoles).toInt(), 42);
    f.shell->role = Pelmora::IShellPresenter::ServiceRole;
    f.status->setSettingValue(Unit::NumPanelBoardPoles, 30);
    QCOMPARE(f.value(PbmSideBySide, Unit::NumPanelBoardPoles).toInt(), 30);
    QCOMPARE(f.value(PbmInline, Unit::NumPanelBoardPoles).toInt(), 42);
    QCOMPARE(f.status->optionsForSetting(Unit::PanelBoardLayout),
             QStringList({"IN-LINE LEFT", "IN-LINE RIGHT", "SIDE-BY-SIDE"}));
    QCOMPARE(f.status->optionForValue(Unit::PanelBoardLayout, QStringLiteral("IN-LINE RIGHT")), 1);

    // Saving re-reads the slots: 31 and above are gone.
    QVERIFY(f.status->isSlotAvailable(40, 1));
    // The board has had 30 poles since the write above, yet slot 40 still counts as free: the
    // slots are kept from an earlier read, and saveComplete() renews them.
    f.status->saveComplete();
    QVERIFY(!f.status->isSlotAvailable(40, 1));
    QVERIFY(f.status->isSlotAvailable(30, 1));
}

void tst_StatusPresenter::boardObjectCreatedLater()
{
    PresenterFixture f;
    // Sets up just enough by hand: an installed panel with breaker 3. These are settings only, and
    // the data model has yet to build its board object from them.
    f.put(PbmInline, Unit::Enabled, QStringLiteral("Yes"));
    f.put(PbmInline, Unit::PanelInstalled, QStringLiteral("Yes"));
    f.putBreaker(PbmInline, 3, Unit::BreakerEnabled, QStringLiteral("Yes"));
    auto *status = new App::StatusPresenter(f.model.get(), &f.store, *f.formats);
    f.pm.setStatusPresenter(status);
    status->init();
    f.oneLine->setPanelList({PbmInline});

    // The board object does not exist yet: neutral answers.
    f.oneLine->select(PbmInline);
    QCOMPARE(status->selectedBoard(), int(PbmInline));
    QVERIFY(status->getFullBreakerList().isEmpty());
    QCOMPARE(status->breakerState(0), 0);
    QVERIFY(!status->mainsOpen());

    QSignalSpy meters(status, &App::StatusPresenter::meterModelChanged);
    // Creates the board object. The selection was made earlier and is not repeated, so the
    // presenter has to pick up the new object by itself, with its list and its meter table.
    f.model->processPendingBoards();
    QVERIFY(meters.count() >= 1);
    QCOMPARE(breakersOf(status->getBoardList()), QList<int>({0, 3}));
    QCOMPARE(className(status->meterModel()), QStringLiteral("App::MainMeterDataModel"));
}

void tst_StatusPresenter::breakerListCells()
{
    StatusFixture f;
    f.select(PbmInline);
    App::BreakerStatusListModel *list = f.status->breakerStatusModel();
    QAbstractItemModelTester tester(list, QAbstractItemModelTester::FailureReportingMode::QtTest);
    using L = App::BreakerStatusListModel;

    // One row for the mains and seven for the breakers.
    QCOMPARE(list->rowCount(), 8);
    QCOMPARE(list->columnCount(), 3);
    f.board(PbmInline)->state.setValue(model::ModelObject::AlarmState);
    const QModelIndex mains = list->index(0, 0);
    QCOMPARE(list->data(mains, L::ValueRole), QVariant(QStringLiteral("MAIN PANEL FEED")));
    QCOMPARE(list->data(mains, L::StatusRole), QVariant(1));
    QCOMPARE(list->data(mains, L::NameRole), QVariant(0));
    // Row 4 is breaker 6, after 0, 1, 2 and 4. The cells are read from column 2 here and from
    // column 0 for the mains, as the role decides what is returned.
    const QModelIndex pump = list->index(4, 2);
    QCOMPARE(list->data(pump, L::NameRole), QVariant(6));
    QCOMPARE(list->data(pump, L::ValueRole), QVariant(QStringLiteral("Pump 6")));
    QCOMPARE(list->data(pump, L::LevelRole), QVariant(0));
    QCOMPARE(list->data(pump, L::ItemTypeRole), QVariant(1));
    QCOMPARE(list->data(pump, L::IsExpandableRole), QVariant(false));
    QCOMPARE(list->data(pump, L::UomRole), QVariant(QStringLiteral("Unmapped Role")));
    QVERIFY(!list->headerData(0, Qt::Horizontal).isValid());
    QCOMPARE(f.status->listModelSectionSizes(), QList<int>({30, 30, -1}));
    QCOMPARE(f.status->listModelHeaderSectionSizes(), QList<int>({65, 0, -1}));
    QCOMPARE(f.status->listModelHeaderValues(), QStringList({"Status", "", "Name"}));

    // Stand-alone subfeeds: no names, and row 0 is an ordinary breaker.
    f.select(SfmSubfeeds, row(SfmSubfeeds, 2));
    QCOMPARE(list->rowCount(), 3);
    QCOMPARE(list->data(list->index(0, 0), L::NameRole), QVariant(QString()));
    QCOMPARE(list->data(list->index(0, 0), L::ValueRole), QVariant(QStringLiteral("Sub 2-2")));
}

void tst_StatusPresenter::breakerListRowRefresh()
{
    StatusFixture f;
    f.select(PbmInline);
    App::BreakerStatusListModel *list = f.status->breakerStatusModel();
    QSignalSpy changes(list, &QAbstractItemModel::dataChanged);

    f.board(PbmInline)->breaker(9)->nameValue.setValue(QStringLiteral("Chiller North"));
    QCOMPARE(changes.count(), 1);
    // Breaker 9 is the sixth entry of 0, 1, 2, 4, 6, 9, hence row 5. The change spans columns 0 to
    // 2, the whole row and no other.
    QCOMPARE(changes.at(0).at(0).toModelIndex(), list->index(5, 0));
    QCOMPARE(changes.at(0).at(1).toModelIndex(), list->index(5, 2));
    // The changed roles are compared as plain numbers, so a new numbering of the model's roles has
    // to be followed here.
    QCOMPARE(changes.at(0).at(2).value<QVector<int>>(), QVector<int>({304, 306}));
    QCOMPARE(list->data(list->index(5, 2), App::BreakerStatusListModel::ValueRole),
             QVariant(QStringLiteral("Chiller North")));

    changes.clear();
    // The board's own state belongs to the mains, so row 0 is the one to refresh.
    f.board(PbmInline)->state.setValue(model::ModelObject::FaultState);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(0).toModelIndex().row(), 0);
}

void tst_StatusPresenter::breakerListRebuildRenewsConnections()
{
    StatusFixture f;
    f.select(PbmInline);
    App::BreakerStatusListModel *list = f.status->breakerStatusModel();
    QSignalSpy resets(list, &QAbstractItemModel::modelReset);
    QSignalSpy rebuilt(list, &App::BreakerStatusListModel::currentModelChanged);
    const QVariantList rows = list->items();
    // Built twice from the same rows, on top of the build made by the selection. If old
    // connections were kept, the single state change below would be reported more than once.
    list->buildModel(rows);
    list->buildModel(rows);
    QCOMPARE(resets.count(), 2);
    QCOMPARE(rebuilt.count(), 2);
    QCOMPARE(list->rowCount(), 8);

    QSignalSpy changes(list, &QAbstractItemModel::dataChanged);
    f.board(PbmInline)->breaker(1)->state.setValue(model::ModelObject::AlarmState);
    QCOMPARE(changes.count(), 1);

    // After the selection moves on, the old board's objects are silent.
    f.select(PbmSideBySide);
    // Cleared after the switch, so that only what the old board's breaker causes is counted.
    changes.clear();
    f.board(PbmInline)->breaker(1)->state.setValue(model::ModelObject::NoEvent);
    QCOMPARE(changes.count(), 0);
}

void tst_StatusPresenter::breakerListMissingObjects()
{
    StatusFixture f;
    App::BreakerStatusListModel *list = f.status->breakerStatusModel();
    QAbstractItemModelTester tester(list, QAbstractItemModelTester::FailureReportingMode::QtTest);
    using L = App::BreakerStatusListModel;
    // A breaker id the board lacks, and a board with no object.
    list->buildModel({row(PbmInline, 0), row(PbmInline, 5), row(12, 1)});
    // Rows without an object stay in the list, so row numbers still match the rows passed in.
    // Their cells return an invalid value: breaker 5 for its state and text, and board 12 for its
    // number as well.
    QCOMPARE(list->rowCount(), 3);
    QCOMPARE(list->data(list->index(0, 0), L::ValueRole), QVariant(QStringLiteral("MAIN PANEL FEED")));
    QVERIFY(!list->data(list->index(1, 0), L::StatusRole).isValid());
    QVERIFY(!list->data(list->index(1, 0), L::ValueRole).isValid());
    QVERIFY(!list->data(list->index(2, 0), L::StatusRole).isValid());
    QVERIFY(!list->data(list->index(2, 0), L::NameRole).isValid());
}

QTEST_MAIN(tst_StatusPresenter)
#include "tst_statuspresenter.moc"
