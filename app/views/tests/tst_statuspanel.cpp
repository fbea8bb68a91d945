/*
 * Checks the status details panel presenter and the status list model it hands out. A setting
 * written through the fixture, or a list set on the one-line presenter, marks a graphic update or
 * a list build as pending, and the result appears after a delay that gathers a burst of changes.
 * The tests therefore make a change, look at the pending flag or a signal count, wait, and then
 * read the outcome. The list is mostly read through the names of its top-level rows, which show
 * which boards are listed and in what order.
 */
#include "presenterfixture.h"

#include <input.h>
#include <statuslistmodel.h>
#include <statuspanelpresenter.h>
#include <statuspresenter.h>
#include <statusscreenpresenter.h>

#include <QAbstractItemModelTester>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

using namespace ViewsTest;

namespace {

// The status panel presenter, initialised before the unit is configured,
// as at start-up: the data model processes the boards afterwards.
struct PanelFixture : PresenterFixture
{
    // Passing false leaves the unit unconfigured, for tests that set the one-line lists themselves
    // or read fixed answers. The status presenter is set up before the panel presenter because the
    // panel's title comes from it.
    explicit PanelFixture(bool configure = true)
    {
        status = new App::StatusPresenter(model.get(), &store, *formats);
        pm.setStatusPresenter(status);
        status->init();
        panel = new App::StatusPanelPresenter(&pm, store);
        pm.registerStatusPanelPresenter(panel);
        panel->init();
        // The cast is unchecked, so it holds only while statusListModel() returns a
        // StatusListModel.
        list = static_cast<App::StatusListModel *>(panel->statusListModel());
        if (configure)
            configureUnit();
    }

    // The names of the list's top-level rows (one per table).
    QStringList topLevelNames()
    {
        QStringList names;
        // Row 0 is taken as top level and its level number becomes the yardstick, so no level
        // value is fixed here. Rows at another level, such as the children of an expanded table,
        // are skipped. An empty list gives an empty result because the loop does not run.
        const int top = list->data(list->index(0, 0), App::StatusListModel::LevelRole).toInt();
        for (int r = 0; r < list->rowCount(); ++r) {
            const QModelIndex index = list->index(r, 0);
            if (list->data(index, App::StatusListModel::LevelRole).toInt() == top)
                names << list->data(index, App::StatusListModel::NameRole).toString();
        }
        return names;
    }
    // Runs the event loop for up to 3000 ms until no build is pending. It returns true at once
    // when nothing is pending, so a test that must prove a change started a build checks
    // isBuildPending() first.
    bool waitForBuild() { return QTest::qWaitFor([this] { return !list->isBuildPending(); }, 3000); }

    App::StatusPresenter *status;     // owned by pm
    App::StatusPanelPresenter *panel; // owned by pm
    App::StatusListModel *list;       // child of panel
};

} // namespace

// QtTest runs the private slots as test functions, and a slot ending in _data supplies the rows
// for the one of the same name. Tests that need presenters build their own fixture, so settings
// changed in one do not carry over to the next.
class tst_StatusPanel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void screenPanels();
    void panelConstants();
    // Details graphic or text list, by the unit's boards.
    void graphicRule_data();
    void graphicRule();
    void burstRecomputesOnce();
    void titleOnlyWithGraphic();

    // The unit's status list.
    void listOrder();
    void burstRebuildsOnce();
    void disabledBoardLeaves();
    void settingsThatRebuild_data();
    void settingsThatRebuild();
    void inputRenameRebuilds();
    void toggleExpandsRow();
};

void tst_StatusPanel::screenPanels()
{
    App::StatusScreenPresenter screen;
    QCOMPARE(screen.supportedPanels(), QVariantList({1, 2, 3, 6}));
    // Reads the same list by property name, the way QML reaches it, so a renamed or missing
    // property fails here even if the C++ call still works.
    QCOMPARE(screen.property("supportedPanels").toList(), QVariantList({1, 2, 3, 6}));
}

void tst_StatusPanel::panelConstants()
{
    PanelFixture f(false);
    QVERIFY(f.panel->customTitle());
    QCOMPARE(f.panel->sectionSizes(), QList<int>({20, 185, 175}));
    // The section sizes are fixed: the setter is accepted but the next read still gives 20, 185,
    // 175.
    f.panel->setSectionSizes({1, 2, 3});
    QCOMPARE(f.panel->sectionSizes(), QList<int>({20, 185, 175}));
    QVERIFY(f.panel->supportedParameterButtons().isEmpty());
    QVERIFY(f.panel->operationModeTitle().isEmpty());
    QCOMPARE(f.panel->operationModeInformation()->rowCount(), 0);
    QCOMPARE(f.panel->parameterReading(Pelmora::IStatusPanelPresenter::Parameter(1)),
             QVariant(QString()));
    QCOMPARE(f.panel->statusListModel(), static_cast<QelModels::AbstractTableModel *>(f.list));
}

void tst_StatusPanel::graphicRule_data()
{
    // The graphic is offered when there is no transformer and exactly one of the panel and subfeed
    // lists is filled. Panels {5, 6} alone give true; adding a subfeed, or transformer 3, turns it
    // to false.
    QTest::addColumn<QVariantList>("xfmrs");
    QTest::addColumn<QVariantList>("panels");
    QTest::addColumn<QVariantList>("subfeeds");
    QTest::addColumn<bool>("graphic");

    const QVariantList none;
    const QVariantList xfm{3};
    const QVariantList panels{5, 6};
    const QVariantList subfeeds{row(18, 1)};
    QTest::newRow("panels only") << none << panels << none << true;
    QTest::newRow("subfeeds only") << none << none << subfeeds << true;
    QTest::newRow("panels and subfeeds") << none << panels << subfeeds << false;
    QTest::newRow("neither") << none << none << none << false;
    QTest::newRow("transformer alone") << xfm << none << none << false;
    QTest::newRow("transformer and panels") << xfm << panels << none << false;
    QTest::newRow("transformer and subfeeds") << xfm << none << subfeeds << false;
}

void tst_StatusPanel::graphicRule()
{
    QFETCH(QVariantList, xfmrs);
    QFETCH(QVariantList, panels);
    QFETCH(QVariantList, subfeeds);
    QFETCH(bool, graphic);

    PanelFixture f(false);
    f.oneLine->setXfmrList(xfmrs);
    f.oneLine->setPanelList(panels);
    f.oneLine->setSubfeedList(subfeeds);
    // The three setters only schedule a recomputation, so the answers are read once the pending
    // flag has cleared.
    QTRY_VERIFY(!f.panel->isGraphicUpdatePending());

    QCOMPARE(f.panel->graphicSupported(), graphic);
    QCOMPARE(f.panel->textSupported(), !graphic);
    QCOMPARE(f.panel->graphicQml(),
             graphic ? QUrl(QStringLiteral("qrc:/App/Panels/StatusDetailsPanel.qml")) : QUrl());
}

void tst_StatusPanel::burstRecomputesOnce()
{
    PanelFixture f(false);
    QSignalSpy recomputed(f.panel, &Pelmora::IStatusPanelPresenter::graphicQmlChanged);
    QSignalSpy texts(f.panel, &Pelmora::IStatusPanelPresenter::textSupportedChanged);
    QElapsedTimer clock;
    clock.start();
    f.oneLine->setPanelList({5});
    f.oneLine->setSubfeedList({row(18, 1)});
    f.oneLine->setSubfeedList({});
    // Nothing may be emitted while the setters run. The lists pass through panel plus subfeed,
    // which would mean text, and end as panel {5} alone, which means graphic; only that end state
    // may be published.
    QCOMPARE(recomputed.count(), 0);
    QVERIFY(recomputed.wait(3000));
    QVERIFY(clock.elapsed() >= 900);
    // The extra 200 ms give a second, unwanted recomputation time to show up before the counts are
    // compared with 1.
    QTest::qWait(200);
    QCOMPARE(recomputed.count(), 1);
    QCOMPARE(texts.count(), 1);
    QVERIFY(f.panel->graphicSupported());
}

void tst_StatusPanel::titleOnlyWithGraphic()
{
    PanelFixture f;
    f.oneLine->select(PbmInline);
    QCOMPARE(f.status->statusDetailsPanelTitle(), QStringLiteral("Panel East Main"));
    // The fixture's unit has a transformer: the text list, no title.
    QTRY_VERIFY(!f.panel->isGraphicUpdatePending());
    QVERIFY(!f.panel->graphicSupported());
    QCOMPARE(f.panel->title(), QString());

    // With transformers and subfeeds gone only the panel boards are left, so the graphic becomes
    // available and the title passes through.
    f.oneLine->setXfmrList({});
    f.oneLine->setSubfeedList({});
    QTRY_VERIFY(f.panel->graphicSupported());
    QCOMPARE(f.panel->title(), QStringLiteral("Panel East Main"));
    // The status presenter's title changes reach the panel.
    QSignalSpy titles(f.panel, &Pelmora::IStatusPanelPresenter::titleChanged);
    f.status->setSelectedItem(6);
    QVERIFY(titles.count() >= 1);
    QCOMPARE(f.panel->title(), QStringLiteral("Pump 6"));
}

void tst_StatusPanel::listOrder()
{
    PanelFixture f;
    // The tester stays attached to the list and reports any break of the item model contract, here
    // including the rebuild after the swap, as a test failure.
    QAbstractItemModelTester tester(f.list, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(f.waitForBuild());
    // Inputs, the transformer, panel boards by logical id (the B side
    // "Panel West" is 1, the A side "Panel East" 3), the panel-type subfeed
    // module, then the stand-alone subfeeds by logical breaker id
    // (2 → 1, 4 → 2, 1 → 3).
    QCOMPARE(f.topLevelNames(),
             QStringList({"Input 1", "Input 2", "Transformer", "Panel West", "Panel East", "SFM 1", "Sub 2-2",
                          "Sub 2-4", "Sub 2-1"}));
    QVERIFY(!f.list->headerData(0, Qt::Horizontal).isValid());
    QCOMPARE(f.list->roleNames().value(App::StatusListModel::ValueRole), QByteArray("value"));

    // Swapping the panels' logical ids swaps them in the list.
    f.put(PbmInline, Unit::LogicalPanelID, 1);
    // After the first write both panels have logical id 1. The delayed build sees only the final
    // ids 1 and 3, and mid(3, 2) skips the two inputs and the transformer to reach the two panels.
    f.put(PbmSideBySide, Unit::LogicalPanelID, 3);
    QVERIFY(f.list->isBuildPending());
    QVERIFY(f.waitForBuild());
    QCOMPARE(f.topLevelNames().mid(3, 2), QStringList({"Panel East", "Panel West"}));
}

void tst_StatusPanel::burstRebuildsOnce()
{
    PanelFixture f;
    QVERIFY(f.waitForBuild());
    QSignalSpy resets(f.list, &QAbstractItemModel::modelReset);
    QElapsedTimer clock;
    clock.start();
    f.put(Xfm1, Unit::BoardName, QStringLiteral("Main Transformer"));
    f.put(PbmInline, Unit::BoardName, QStringLiteral("Panel North"));
    // Breaker 2 goes from logical id 1 to 5, past breaker 4 with 2 and breaker 1 with 3, which
    // gives the order 4, 1, 2. Six rows stand before the subfeeds, hence mid(6) below.
    f.putBreaker(SfmSubfeeds, 2, Unit::LogicalBreakerID, 5);
    QVERIFY(f.list->isBuildPending());
    QVERIFY(resets.wait(3000));
    QVERIFY(clock.elapsed() >= 900);
    QTest::qWait(200);
    QCOMPARE(resets.count(), 1);
    // Subfeed 2 moved behind the others.
    QCOMPARE(f.topLevelNames().mid(6), QStringList({"Sub 2-4", "Sub 2-1", "Sub 2-2"}));
}

void tst_StatusPanel::disabledBoardLeaves()
{
    PanelFixture f;
    QVERIFY(f.waitForBuild());
    f.put(PbmInline, Unit::Enabled, QStringLiteral("No"));
    f.put(Input2, Unit::Enabled, QStringLiteral("No"));
    QVERIFY(f.waitForBuild());
    const QStringList names = f.topLevelNames();
    // A single input is named by its setting alone.
    QCOMPARE(names.mid(0, 4), QStringList({"Input", "Transformer", "Panel West", "SFM 1"}));

    // A stand-alone subfeed module made a panel is listed as one board.
    f.putBreaker(SfmSubfeeds, 0, Unit::BreakerEnabled, QStringLiteral("Yes"));
    // Slot 0 is the mains. Once it is enabled, the three separate subfeed rows give way to the
    // single row "SFM 2".
    QVERIFY(f.waitForBuild());
    QCOMPARE(f.topLevelNames().mid(f.topLevelNames().indexOf(QStringLiteral("SFM 1"))),
             QStringList({"SFM 1", "SFM 2"}));
}

void tst_StatusPanel::settingsThatRebuild_data()
{
    QTest::addColumn<int>("board");
    QTest::addColumn<int>("slot"); // -1: a board setting
    QTest::addColumn<int>("setting");
    QTest::addColumn<bool>("rebuilds");

    // Writes that alter a listed name or the order rebuild the list. A breaker label counts on a
    // subfeed module but not on a panel board, and the number of poles has no effect on the list.
    QTest::newRow("panel board name") << int(PbmInline) << -1 << int(Unit::BoardName) << true;
    QTest::newRow("panel logical id") << int(PbmSideBySide) << -1 << int(Unit::LogicalPanelID) << true;
    QTest::newRow("breaker label on a panel board") << int(PbmInline) << 6 << int(Unit::BreakerLabel) << false;
    QTest::newRow("breaker label on a subfeed module") << int(SfmSubfeeds) << 4 << int(Unit::BreakerLabel)
                                                       << true;
    QTest::newRow("logical breaker id of a subfeed") << int(SfmPanel) << 2 << int(Unit::LogicalBreakerID)
                                                     << true;
    QTest::newRow("transformer name") << int(Xfm1) << -1 << int(Unit::BoardName) << true;
    QTest::newRow("panel layout") << int(PbmInline) << -1 << int(Unit::NumPanelBoardPoles) << false;
}

void tst_StatusPanel::settingsThatRebuild()
{
    QFETCH(int, board);
    QFETCH(int, slot);
    QFETCH(int, setting);
    QFETCH(bool, rebuilds);

    PanelFixture f;
    QVERIFY(f.waitForBuild());
    // Names take a text and the other settings take the number 9, so one test body serves both
    // kinds of row.
    const QVariant value = setting == Unit::BreakerLabel || setting == Unit::BoardName
            ? QVariant(QStringLiteral("Renamed"))
            : QVariant(9);
    if (slot < 0)
        f.put(board, setting, value);
    else
        f.putBreaker(board, slot, setting, value);
    // Read straight after the write, without running the event loop: the pending flag has to be
    // set within the call itself.
    QCOMPARE(f.list->isBuildPending(), rebuilds);
}

void tst_StatusPanel::inputRenameRebuilds()
{
    PanelFixture f;
    QVERIFY(f.waitForBuild());
    model::Input *input1 = f.model->inputBoard(0);
    QVERIFY(input1);
    QSignalSpy resets(f.list, &QAbstractItemModel::modelReset);
    // The name is changed on the data model's input object, not through a setting, which makes
    // this a separate trigger for a rebuild. The nine top-level rows stay nine: two inputs, a
    // transformer, two panels, one module and three subfeeds.
    input1->nameValue.setValue(QStringLiteral("Utility"));
    QVERIFY(f.list->isBuildPending());
    QVERIFY(f.waitForBuild());
    QCOMPARE(resets.count(), 1);
    QCOMPARE(f.topLevelNames().size(), 9);
    QCOMPARE(f.topLevelNames().value(1), QStringLiteral("Input 2"));
}

void tst_StatusPanel::toggleExpandsRow()
{
    PanelFixture f;
    QAbstractItemModelTester tester(f.list, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(f.waitForBuild());
    const int before = f.list->rowCount();
    QVERIFY(f.list->data(f.list->index(0, 0), App::StatusListModel::IsExpandableRole).toBool());
    const bool expanded = f.list->data(f.list->index(0, 0), App::StatusListModel::IsExpandedRole).toBool();
    QSignalSpy resets(f.list, &QAbstractItemModel::modelReset);
    // Unlike a settings change, a toggle resets the model at once, so no wait follows. Row 0 may
    // start open or closed; the test compares with the state before, and fetches the index again
    // because a reset invalidates old ones.
    f.list->onToggleTreeItem(0);
    QCOMPARE(resets.count(), 1);
    QVERIFY(f.list->rowCount() != before);
    QCOMPARE(f.list->data(f.list->index(0, 0), App::StatusListModel::IsExpandedRole).toBool(), !expanded);
}

QTEST_MAIN(tst_StatusPanel)
#include "tst_statuspanel.moc"
