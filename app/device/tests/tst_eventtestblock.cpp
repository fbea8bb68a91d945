/*
 * Checks which event flag block eventTestBlock() picks for a board, a slot and the panelboard
 * flag. init() runs before each data row, drops the old store and writes a slot map for board 18,
 * from which the subfeed rows get their logical ids.
 */
#include "eventtestblock.h"
#include "gbldata.h"

#include <QtTest>

class tst_EventTestBlock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    // Block of each kind of component; a logical id past the last block,
    // or a slot past the map, gives no block instead of a stray offset.
    void block_data();
    void block();
};

void tst_EventTestBlock::init()
{
    release_share();
    // SFM 2 (board 18) maps its subfeed slots to logical ids.
    BoardEnableRecord enable;
    enable.boardEnabled = 1;
    enable.logicalIdMap[1] = 1;
    enable.logicalIdMap[2] = 35;
    enable.logicalIdMap[3] = 36;
    enable.logicalIdMap[4] = 255;
    enable.logicalIdMap[12] = 7;
    QCOMPARE(GblDataWriteBoardEnableRecord(&enable, 18), 0);
}

void tst_EventTestBlock::block_data()
{
    QTest::addColumn<int>("board");
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("panelBoard");
    QTest::addColumn<int>("expected");

    QTest::newRow("first transformer") << 3 << 0 << false << 0;
    QTest::newRow("second transformer") << 4 << 0 << false << -1;
    QTest::newRow("system") << 0 << 0 << false << -1;
    // In the panelboard rows the block is the board number less 4, whatever the slot: board 5
    // gives 1, board 16 gives 12 and board 22 gives 18.
    QTest::newRow("PBM 1 side A") << 5 << 0 << true << 1;
    QTest::newRow("PBM 6 side B") << 16 << 3 << true << 12;
    QTest::newRow("SFM 1 panelboard") << 17 << 0 << true << 13;
    QTest::newRow("SFM 6 panelboard") << 22 << 0 << true << 18;
    QTest::newRow("subfeed id 1") << 18 << 1 << false << 20;
    QTest::newRow("subfeed id 35") << 18 << 2 << false << 54;
    QTest::newRow("subfeed id 36") << 18 << 3 << false << -1;
    QTest::newRow("subfeed id 255") << 18 << 4 << false << -1;
    QTest::newRow("subfeed slot 12") << 18 << 12 << false << 26;
    // init() leaves entry 5 at 0, so the slot counts as logical id 0 and gets block 19 + 0.
    QTest::newRow("unmapped slot") << 18 << 5 << false << 19;
    QTest::newRow("slot past the map") << 18 << 13 << false << -1;
    QTest::newRow("negative slot") << 18 << -1 << false << -1;
    QTest::newRow("board 23") << 23 << 1 << false << -1;
}

void tst_EventTestBlock::block()
{
    QFETCH(int, board);
    QFETCH(int, slot);
    QFETCH(bool, panelBoard);
    QFETCH(int, expected);

    const bool mappedSubfeed = board >= 17 && board <= 22 && !panelBoard && slot >= 0 && slot <= 12;
    // A warning is expected only where the map was read and its id has no block, as for ids 36 and
    // 255. ignoreMessage() also fails the row if the warning does not come.
    if (mappedSubfeed && expected < 0)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^no event test block")));
    QCOMPARE(eventTestBlock(board, slot, panelBoard), expected);
}

QTEST_GUILESS_MAIN(tst_EventTestBlock)
#include "tst_eventtestblock.moc"
