/*
 * Checks the names that Presenter gives to nodes, boards, breakers and the parts concerned in an
 * event. Node and board type names come from static calls and depend on numbers alone, while
 * board, breaker and component names also look at settings put into a UnitConfigFixture and at the
 * mains event master in the system info record. The data-driven tests that need settings build a
 * new fixture for every row, so no stored name passes from one row to the next. The last test
 * installs a translator to separate translated texts from fixed ones.
 */
#include "markingtranslator.h"
#include "unitconfigfixture.h"

#include <QCoreApplication>
#include <QTest>

namespace {

// Number of a member of branch breaker k, counted from 1, on a PBM board: branch(5, 451), the name
// of branch 5, is 37 * 5 + 1 + 451 = 637.
int branch(int k, int member) { return 37 * k + 1 + member; }
// The same for subfeed breaker k of an SFM board: subfeed(12, 451) is 3727 + 37 * 11 + 451 = 4585.
int subfeed(int k, int member) { return 3727 + 37 * (k - 1) + member; }

// Reads the record before writing it back, so that its other fields keep their values.
void setMainsEventMaster(quint16 option)
{
    SystemInfoRecord info;
    GblDataReadSystemInfoRecord(&info);
    info.mainsEventMaster = option;
    GblDataWriteSystemInfoRecord(&info);
}

} // namespace

class tst_UnitNames : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void nodeAndBoardNumbers_data();
    void nodeAndBoardNumbers();
    void boardTypeNames_data();
    void boardTypeNames();
    // Board and breaker names are the user's, else their defaults.
    void boardAndBreakerNames();
    // Component and sub-component texts of alarms and events.
    void componentNames_data();
    void componentNames();
    void subComponentNames_data();
    void subComponentNames();
    // Translated texts follow the language; node and type names are fixed.
    void translation();
};

void tst_UnitNames::nodeAndBoardNumbers_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("side");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("board");

    // PBM nodes 24 to 29 carry two boards each, so the board is 5 + 2 * (node - 24) + side: node
    // 25, side 1 gives 8. SFM nodes 32 to 37 carry one each, node - 15, and the side is ignored.
    QTest::newRow("PBM 1, side A") << 24 << 0 << "PBM 1" << 5;
    QTest::newRow("PBM 2, side B") << 25 << 1 << "PBM 2" << 8;
    QTest::newRow("PBM 6") << 29 << 0 << "PBM 6" << 15;
    QTest::newRow("SFM 1") << 32 << 1 << "SFM 1" << 17;
    QTest::newRow("SFM 6") << 37 << 0 << "SFM 6" << 22;
    QTest::newRow("XFM 1, input side") << 4 << 1 << "XFM 1" << 3;
    QTest::newRow("XFM 2") << 5 << 0 << "XFM 2" << 4;
    // BAMs and the display have a name but no board, which is reported as -1.
    QTest::newRow("BAM 1") << 48 << 0 << "BAM 1" << -1;
    QTest::newRow("BAM 7") << 54 << 0 << "BAM 7" << -1;
    QTest::newRow("display") << 3 << 0 << "EIB" << -1;
    // Node -2 is the reverse of the unknown nodes below: it has a board, 0, but no node name.
    QTest::newRow("system") << -2 << 0 << "" << 0;
    QTest::newRow("unknown") << 6 << 0 << "" << -1;
    QTest::newRow("between PBM and SFM") << 30 << 0 << "" << -1;
}

void tst_UnitNames::nodeAndBoardNumbers()
{
    QFETCH(int, node);
    QFETCH(int, side);
    QFETCH(QString, name);
    QFETCH(int, board);
    QCOMPARE(Presenter::nodeName(node), name);
    QCOMPARE(int(Presenter::boardForNode(node, side)), board);
    // The way back is tested for real boards. Board 0 is left out because nodeForBoard gives -1
    // for it, not -2, and board 2 because it shares node 4 with boards 1 and 3.
    if (board > 0 && board != 2)
        QCOMPARE(Presenter::nodeForBoard(Board(board)), node);
}

void tst_UnitNames::boardTypeNames_data()
{
    QTest::addColumn<int>("board");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("node");

    QTest::newRow("system") << 0 << "System" << -1;
    QTest::newRow("input 1") << 1 << "Input 1" << 4;
    QTest::newRow("input 2") << 2 << "Input 2" << 4;
    QTest::newRow("XFM 1") << 3 << "XFM 1" << 4;
    QTest::newRow("XFM 2") << 4 << "XFM 2" << 5;
    QTest::newRow("PBM 2 B") << 8 << "PBM 2 - Side B" << 25;
    QTest::newRow("PBM 6 A") << 15 << "PBM 6 - Side A" << 29;
    QTest::newRow("SFM 4") << 20 << "SFM 4" << 35;
    QTest::newRow("none") << 23 << "" << -1;
    QTest::newRow("negative") << -1 << "" << -1;
}

// These names are fixed by the board number, unlike boardName, which prefers a stored name.
void tst_UnitNames::boardTypeNames()
{
    QFETCH(int, board);
    QFETCH(QString, name);
    QFETCH(int, node);
    QCOMPARE(Presenter::boardTypeName(Board(board)), name);
    QCOMPARE(Presenter::nodeForBoard(Board(board)), node);
}

void tst_UnitNames::boardAndBreakerNames()
{
    UnitConfigFixture fixture;
    const Presenter &presenter = *fixture.presenter;
    // Board 10 is side B of PBM 3, so the lookup by node 26 and side 1 further down must find the
    // same name: 5 + 2 * 2 + 1 = 10.
    fixture.put(10, Presenter::BoardName, QStringLiteral("East"));
    fixture.put(5, branch(5, 451), QStringLiteral("Pump 5"));
    fixture.put(17, subfeed(12, 451), QStringLiteral("Chiller"));

    QCOMPARE(presenter.boardName(Board(0)), QStringLiteral("System"));
    QCOMPARE(presenter.boardName(Board(10)), QStringLiteral("East"));
    QCOMPARE(presenter.boardName(Board(3)), QStringLiteral("Transformer"));
    QCOMPARE(presenter.boardName(Board(2)), QStringLiteral("Input 2"));
    QCOMPARE(presenter.boardName(Board(23)), QString());
    QCOMPARE(presenter.boardNameForNode(26, 1), QStringLiteral("East"));

    // Slot 0 stands for the board's own mains. An SFM answers with its name, a PBM with an empty
    // text.
    QCOMPARE(presenter.breakerName(Board(17), 0), QStringLiteral("SFM 1"));
    QCOMPARE(presenter.breakerName(Board(5), 0), QString());
    QCOMPARE(presenter.breakerName(Board(5), 5), QStringLiteral("Pump 5"));
    QCOMPARE(presenter.breakerName(Board(5), 6), QStringLiteral("Branch 6"));
    QCOMPARE(presenter.breakerName(Board(17), 12), QStringLiteral("Chiller"));
    QCOMPARE(presenter.breakerName(Board(18), 2), QStringLiteral("Subfeed 2"));
    QCOMPARE(presenter.breakerName(Board(3), 2), QString());
    // Slots 255 and -1 mean all breakers and are answered before the board is looked at, so even
    // board 23, which has no name, gives "All".
    QCOMPARE(presenter.breakerName(Board(0), 255), QStringLiteral("All"));
    QCOMPARE(presenter.breakerName(Board(23), -1), QStringLiteral("All"));
    QCOMPARE(presenter.breakerNameForNode(24, 0, 5), QStringLiteral("Pump 5"));
}

void tst_UnitNames::componentNames_data()
{
    QTest::addColumn<int>("master");
    QTest::addColumn<bool>("sfmPanelboard");
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("logEntry");
    QTest::addColumn<QString>("name");

    QTest::newRow("system-level event") << 0 << false << 2 << 26 << 0 << 3 << false << "System";
    // With a master set, a mains event concerns the whole system; with 0 each board reports its
    // own, and node 26, side 1 leads to board 10, "East".
    QTest::newRow("mains event, master set") << 1 << false << 106 << 26 << 1 << 0 << true << "System";
    QTest::newRow("mains event, all boards") << 0 << false << 106 << 26 << 1 << 0 << true << "East";
    // A node event gives the fixed node name, although the board at this node and side has a
    // stored one.
    QTest::newRow("node event") << 0 << false << 5 << 26 << 1 << 0 << false << "PBM 3";
    QTest::newRow("display event") << 0 << false << 605 << 3 << 0 << 0 << false << "EIB";
    QTest::newRow("event 17 names the board") << 0 << false << 17 << 26 << 1 << 0 << false << "East";
    QTest::newRow("PBM board") << 0 << false << 30 << 26 << 1 << 4 << false << "East";
    // Without a mains breaker each subfeed counts as a component of its own. Once setting 4138 is
    // "Yes" the SFM is treated as a panel board, and the component is the board.
    QTest::newRow("SFM without mains breaker") << 0 << false << 30 << 33 << 0 << 2 << false << "Subfeed 2";
    QTest::newRow("SFM with mains breaker") << 0 << true << 30 << 33 << 0 << 2 << false << "SFM 2";
    QTest::newRow("input 1") << 0 << false << 30 << 4 << 1 << 0 << false << "Input 1";
    // On nodes 4 and 5 the side picks the part: 0 is the transformer, 1 and 2 are the inputs.
    // Another side, such as 3 below, is unknown.
    QTest::newRow("input 2") << 0 << false << 30 << 5 << 2 << 0 << true << "Input 2";
    QTest::newRow("transformer") << 0 << false << 30 << 4 << 0 << 0 << false << "Transformer";
    QTest::newRow("transformer, other side") << 0 << false << 30 << 4 << 3 << 0 << false << "Unknown Component 4";
    QTest::newRow("system node") << 0 << false << 30 << -2 << 0 << 0 << false << "System";
    QTest::newRow("system node, log") << 0 << false << 30 << -2 << 0 << 0 << true << "System";
    QTest::newRow("unknown node") << 0 << false << 30 << 7 << 0 << 0 << false << "Unknown Component 7";
    // A log entry leaves an unknown node blank, where the live text shows its number.
    QTest::newRow("unknown node, log") << 0 << false << 30 << 7 << 0 << 0 << true << "";
}

void tst_UnitNames::componentNames()
{
    QFETCH(int, master);
    QFETCH(bool, sfmPanelboard);
    QFETCH(int, event);
    QFETCH(int, node);
    QFETCH(int, side);
    QFETCH(int, slot);
    QFETCH(bool, logEntry);
    QFETCH(QString, name);

    UnitConfigFixture fixture;
    // Written for every row, also when 0, so that a row doesn't depend on the master left by the
    // one before.
    setMainsEventMaster(quint16(master));
    fixture.put(10, Presenter::BoardName, QStringLiteral("East"));
    if (sfmPanelboard)
        fixture.put(18, 4138, QStringLiteral("Yes"));
    QCOMPARE(fixture.presenter->componentName(event, node, side, slot, logEntry), name);
}

void tst_UnitNames::subComponentNames_data()
{
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("subUnit");
    QTest::addColumn<QString>("name");

    QTest::newRow("system-level") << 2 << 24 << 0 << 5 << 16 << "";
    // Sub-unit 16 is the display and 17 to 23 are BAM 1 to 7, so 19 gives 19 - 16 = 3. Events 12,
    // 20 and 22 use it; event 21 doesn't.
    QTest::newRow("event 20, display") << 20 << 24 << 0 << 0 << 16 << "EIB";
    QTest::newRow("event 20, BAM 3") << 20 << 24 << 0 << 0 << 19 << "BAM 3";
    QTest::newRow("event 22, BAM 7") << 22 << 24 << 0 << 0 << 23 << "BAM 7";
    QTest::newRow("event 20, unknown sub-unit") << 20 << 24 << 0 << 0 << 24 << "";
    QTest::newRow("other node event") << 21 << 24 << 0 << 0 << 19 << "";
    QTest::newRow("display event") << 605 << 3 << 0 << 0 << 19 << "EIB";
    QTest::newRow("event 12") << 12 << 24 << 0 << 0 << 17 << "BAM 1";
    QTest::newRow("PBM breaker") << 40 << 24 << 0 << 5 << 0 << "Pump 5";
    QTest::newRow("PBM board itself") << 40 << 24 << 0 << 0 << 0 << "";
    QTest::newRow("event 17, breaker") << 17 << 24 << 0 << 6 << 0 << "Branch 6";
    // Empty because componentName already gives the subfeed as the component here.
    QTest::newRow("SFM without mains breaker") << 40 << 33 << 0 << 2 << 0 << "";
    QTest::newRow("transformer, all breakers") << 40 << 4 << 0 << 255 << 0 << "All";
    QTest::newRow("transformer, one breaker") << 40 << 4 << 0 << 3 << 0 << "";
}

void tst_UnitNames::subComponentNames()
{
    QFETCH(int, event);
    QFETCH(int, node);
    QFETCH(int, side);
    QFETCH(int, slot);
    QFETCH(int, subUnit);
    QFETCH(QString, name);

    UnitConfigFixture fixture;
    fixture.put(5, branch(5, 451), QStringLiteral("Pump 5"));
    QCOMPARE(fixture.presenter->subComponentName(event, node, side, slot, subUnit), name);
}

void tst_UnitNames::translation()
{
    UnitConfigFixture fixture;
    MarkingTranslator translator;
    // Installed after the fixture is built, so the marked texts show that translation happens when
    // a name is asked for. If a comparison fails, the function returns before the removal below,
    // and QTranslator's destructor takes the translator out.
    QCoreApplication::installTranslator(&translator);
    const Presenter &presenter = *fixture.presenter;
    QCOMPARE(presenter.boardName(Board(0)), QStringLiteral("DE:System"));
    QCOMPARE(presenter.breakerName(Board(5), 255), QStringLiteral("DE:All"));
    QCOMPARE(presenter.componentName(30, 4, 2, 0, false), QStringLiteral("DE:Input 2"));
    QCOMPARE(presenter.componentName(30, 7, 0, 0, false), QStringLiteral("Unknown Component 7"));
    QCOMPARE(presenter.breakerName(Board(5), 3), QStringLiteral("DE:Branch 3"));
    QCOMPARE(Presenter::nodeName(24), QStringLiteral("PBM 1"));
    QCOMPARE(Presenter::boardTypeName(Board(0)), QStringLiteral("System"));
    QCoreApplication::removeTranslator(&translator);
}

// Creates a QCoreApplication, which installing a translator requires. The moc file is included
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_UnitNames)
#include "tst_unitnames.moc"
