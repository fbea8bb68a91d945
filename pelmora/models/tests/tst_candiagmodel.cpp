/*
 * Tests a tree model that shows one branch per board, with message counts, error counts and error
 * rates below it. The local board's figures come from std::rand(), so the tests seed the
 * generator, work out the expected figures with a separate simulation, seed it again and let the
 * model draw the same numbers. The generator is shared by the whole process, so nothing else may
 * draw from it between seeding and the last refresh compared. Rows are read through a flat list in
 * which expanding a branch inserts its children, so row numbers shift after a toggle.
 */
#include <candiaghealthparametermodel.h>
#include <candiagmodel.h>
#include <parametermodeltree.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <vector>

using namespace Pelmora;

namespace {

using Boards = QList<QPair<int, QString>>;

// The ids are deliberately out of order: sorted as 0, 2, 5 they land on rows 0, 1 and 2, which
// later tests rely on.
const Boards sampleBoards{{0, QStringLiteral("VEXO")},
                          {5, QStringLiteral("PBM 1A")},
                          {2, QStringLiteral("Input 2")}};

// The local node's figures as they should follow from one seeded run of
// the C library generator.
struct Expected
{
    // One entry per refresh, never trimmed; lastMinute() applies the window when a sum is needed.
    std::vector<int> rxMsg, rxErr, txMsg, txErr;
    // Running totals since the last computed error rate, not since the start.
    int txMsgTotal = 0, txErrTotal = 0;
    bool lowAccuracy = true;
    // Keeps its last value while the next block of messages is being counted.
    double errorRate = 0.0;

    // The four draws must keep this order, RX errors, RX messages, TX errors, TX messages, because
    // the model's draws are matched one by one. Swapping two of them would give every later figure
    // a different random number.
    void draw()
    {
        const int e1 = std::rand() % 3;
        rxErr.push_back(e1);
        // Adding the errors keeps the message count at least as large as the error count, so a
        // rate cannot exceed 100 %. One sample therefore lies between 0 and 101.
        rxMsg.push_back(std::rand() % 100 + e1);
        const int e2 = std::rand() % 3;
        txErr.push_back(e2);
        txMsg.push_back(std::rand() % 100 + e2);
        txMsgTotal += txMsg.back();
        txErrTotal += txErr.back();
        // At most 101 messages come per draw, so this needs ten draws or more. For example, 1010
        // messages with 12 errors give 1200 / 1010, about 1.19 %, and counting then restarts from
        // zero.
        if (txMsgTotal > 999) {
            lowAccuracy = false;
            errorRate = 100.0 * txErrTotal / txMsgTotal;
            txMsgTotal = txErrTotal = 0;
        }
    }
    static int lastMinute(const std::vector<int> &samples)
    {
        // Stepping back 12 from the end is valid only when that many samples exist. With 13
        // samples the first is left out; with 12 or fewer all are summed, and an empty list gives
        // 0.
        const auto from = samples.size() > 12 ? samples.end() - 12 : samples.begin();
        return std::accumulate(from, samples.end(), 0);
    }
};

// Returns a full copy of the state after each refresh, so entry i can be compared with the model
// after its refresh i. It leaves the generator advanced, so callers must seed again before the
// model draws.
std::vector<Expected> simulate(unsigned seed, int refreshes)
{
    std::srand(seed);
    std::vector<Expected> steps;
    Expected e;
    for (int i = 0; i < refreshes; ++i) {
        e.draw();
        steps.push_back(e);
    }
    return steps;
}

// Joins the names of all rows currently shown, including the children of expanded branches, so one
// comparison checks both order and expansion.
QString names(const QAbstractItemModel &model)
{
    QStringList list;
    for (int row = 0; row < model.rowCount(); ++row)
        list << model.index(row, 0).data(ParameterModelTree::NameRole).toString();
    return list.join(QLatin1Char('|'));
}

QString valueText(const QAbstractItemModel &model, int row)
{
    return model.index(row, 0).data(ParameterModelTree::ValueRole).toString();
}

} // namespace

class tst_CanDiagModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Branches come in board order whatever the order of the list.
    void buildOrder();
    // A later build keeps every table, its values and its first name.
    void rebuildKeepsTables();
    // Board 0's table follows the seeded draws: sums of the last 12 samples,
    // the error rate once 1000 messages were counted, the coarse rate.
    void localStatisticsFollowDraws();
    // A last sample of zero messages gives a coarse rate of 0, not NaN.
    void zeroMessageSample();
    // Error rates in floating point, 0 without messages.
    void errorRates_data();
    void errorRates();
    // A reset zeroes every table and restarts the samples.
    void initItemsResets();
    // Refreshes before the first build only collect samples.
    void refreshBeforeBuild();
    // The local status alternates between computed and fault.
    void statusAlternates();
    // A status change reaches the board's row at once.
    void statusReachesRow();
    // Only horizontal section 1 is "Value"; everything else "Name".
    void headers_data();
    void headers();
    // Destruction with shown rows stops the worker and frees every table.
    void destruction();
};

void tst_CanDiagModel::buildOrder()
{
    CanDiagModel model;
    QAbstractItemModelTester tester(&model);
    QVERIFY(model.roleNames().isEmpty());
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    model.buildModel(sampleBoards);
    QCOMPARE(reset.count(), 1);
    QCOMPARE(names(model), QStringLiteral("VEXO|Input 2|PBM 1A"));
    QCOMPARE(model.tables().keys(), (QList<int>{0, 2, 5}));
    QCOMPARE(model.table(5)->board(), 5);
    QCOMPARE(model.table(5)->modelLookupName(), QStringLiteral("PBM 1A"));
    QCOMPARE(model.roleNames().value(ParameterModelTree::ValueRole), QByteArray("value"));
    QCOMPARE(model.index(0, 0).data(ParameterModelTree::ItemTypeRole).toInt(), 1);
    QCOMPARE(model.index(0, 0).data(ParameterModelTree::StatusRole).toInt(), -1);
    QCOMPARE(model.index(0, 0).data(ParameterModelTree::LevelRole).toInt(), 1);

    // Expanding row 1 inserts six children at rows 2 to 7 and pushes the last board to row 8. The
    // value checks below use these shifted rows: 2 is the TX count, 6 the error rate and 7 the
    // coarse rate.
    model.onToggleTreeItem(1);
    QCOMPARE(names(model), QStringLiteral("VEXO|Input 2|TX Message Cnt|RX Message Cnt|TX Errors|"
                                          "RX Errors|Error Rate|Coarse Error Rate|PBM 1A"));
    // Until a board receives figures its counts stand at -1, which differs from a real count of 0.
    QCOMPARE(valueText(model, 2), QStringLiteral("-1 /Min"));
    QCOMPARE(valueText(model, 6), QStringLiteral("0.00 % Low Accuracy: Low Msg Cnt"));
    QCOMPARE(valueText(model, 7), QStringLiteral("0.00 %"));
}

void tst_CanDiagModel::rebuildKeepsTables()
{
    CanDiagModel model;
    QAbstractItemModelTester tester(&model);
    model.buildModel(sampleBoards);
    const auto pbm = model.table(5);
    pbm->m_txMsgCount.setValue(42);
    // Expands the first branch so that the rebuild has something to collapse; the next name list
    // shows only the three boards.
    model.onToggleTreeItem(0);

    // The list names a single known board under a new name. The other two boards must stay, and
    // the known one keeps its old name.
    model.buildModel({{5, QStringLiteral("Renamed")}});
    QCOMPARE(names(model), QStringLiteral("VEXO|Input 2|PBM 1A"));
    // Compares the pointers: the rebuild must reuse the table object, since others may hold it.
    QCOMPARE(model.table(5), pbm);
    QCOMPARE(pbm->m_txMsgCount.value(), 42);

    // Mixes a new id with a known one: 7 gets a branch at the end, while 2 stays "Input 2".
    model.buildModel({{7, QStringLiteral("SFM 1")}, {2, QStringLiteral("Other")}});
    QCOMPARE(names(model), QStringLiteral("VEXO|Input 2|PBM 1A|SFM 1"));
}

void tst_CanDiagModel::localStatisticsFollowDraws()
{
    const unsigned seed = 20261214;
    const int refreshes = 30;
    const std::vector<Expected> steps = simulate(seed, refreshes);
    // Guards the test itself: if this seed did not pass 999 messages within 30 refreshes, the
    // error rate would never be exercised.
    QVERIFY(!steps.back().lowAccuracy);

    CanDiagModel model;
    QAbstractItemModelTester tester(&model);
    model.buildModel(sampleBoards);
    const auto local = model.table(0);
    // simulate() has used up part of the sequence, so the generator goes back to its start before
    // the model draws.
    std::srand(seed);
    for (int i = 0; i < refreshes; ++i) {
        model.updateLocalCanStats();
        const Expected &e = steps.at(i);
        QCOMPARE(local->m_rxMsgCount.value(), Expected::lastMinute(e.rxMsg));
        QCOMPARE(local->m_rxErrors.value(), Expected::lastMinute(e.rxErr));
        QCOMPARE(local->m_txMsgCount.value(), Expected::lastMinute(e.txMsg));
        QCOMPARE(local->m_txErrors.value(), Expected::lastMinute(e.txErr));
        QCOMPARE(local->lowAccuracy(), e.lowAccuracy);
        QCOMPARE(local->m_errorRate.value(), e.errorRate);
        // The coarse rate uses the newest sample alone, not the 12-sample sum. For example, 2
        // errors in 50 messages give 4 %.
        const double coarse = e.txMsg.back() ? 100.0 * e.txErr.back() / e.txMsg.back() : 0.0;
        QCOMPARE(local->m_coarseErrorRate.value(), coarse);
    }
    // A real fraction, not the truncated integer quotient.
    QVERIFY(steps.back().errorRate > 0.0);
    QVERIFY(std::fmod(steps.back().errorRate, 1.0) != 0.0);

    model.onToggleTreeItem(0);
    // With the first branch expanded, its children fill rows 1 to 6, which puts the error rate on
    // row 5. The low-accuracy text must be gone by now.
    QCOMPARE(valueText(model, 5),
             QString::asprintf("%.2f %%", steps.back().errorRate));

    // A local refresh may touch board 0 only, so the other boards still hold their starting
    // values.
    for (int board : {2, 5}) {
        QCOMPARE(model.table(board)->m_txMsgCount.value(), -1);
        QCOMPARE(model.table(board)->modelStatus(), -1);
    }
}

void tst_CanDiagModel::zeroMessageSample()
{
    // Find a seed whose first TX draw is zero errors of zero messages.
    unsigned seed = 1;
    for (; seed < 1000000; ++seed) {
        std::srand(seed);
        // Throws away the two RX draws, so that the next two calls line up with the TX draws of a
        // model's first refresh.
        std::rand();
        std::rand();
        const int errors = std::rand() % 3;
        const int messages = std::rand() % 100 + errors;
        // Only zero errors together with a zero draw give this sum, roughly one seed in 300, so
        // the search normally ends long before its limit.
        if (messages == 0)
            break;
    }
    QVERIFY(seed < 1000000);

    CanDiagModel model;
    QAbstractItemModelTester tester(&model);
    model.buildModel(sampleBoards);
    const auto local = model.table(0);
    // Starts from a nonzero rate, so the check for 0 proves that the refresh wrote the value
    // instead of skipping it.
    local->m_coarseErrorRate.setValue(12.0);
    std::srand(seed);
    model.updateLocalCanStats();
    QCOMPARE(local->m_txMsgCount.value(), 0);
    QCOMPARE(local->m_coarseErrorRate.value(), 0.0);
    model.onToggleTreeItem(0);
    QCOMPARE(valueText(model, 6), QStringLiteral("0.00 %"));
}

void tst_CanDiagModel::errorRates_data()
{
    QTest::addColumn<int>("errors");
    QTest::addColumn<int>("messages");
    QTest::addColumn<double>("percent");
    QTest::newRow("no messages") << 0 << 0 << 0.0;
    // Errors with a message count of zero must also give 0 rather than a division by zero.
    QTest::newRow("errors without messages") << 3 << 0 << 0.0;
    // 100 * 5 / 1000 is 0.5; integer arithmetic would cut it to 0.
    QTest::newRow("fraction of a percent") << 5 << 1000 << 0.5;
    // QCOMPARE compares doubles with a small relative tolerance, so the last bits of this quotient
    // need not match.
    QTest::newRow("one in three") << 1 << 3 << 100.0 / 3.0;
    QTest::newRow("all failed") << 7 << 7 << 100.0;
}

void tst_CanDiagModel::errorRates()
{
    QFETCH(int, errors);
    QFETCH(int, messages);
    QFETCH(double, percent);
    QCOMPARE(CanDiagModel::errorRatePercent(errors, messages), percent);
}

void tst_CanDiagModel::initItemsResets()
{
    const unsigned seed = 7;
    CanDiagModel model;
    QAbstractItemModelTester tester(&model);
    model.buildModel(sampleBoards);
    std::srand(seed);
    for (int i = 0; i < 30; ++i)
        model.updateLocalCanStats();
    // Makes sure the flag really was cleared before the reset, otherwise finding it set afterwards
    // would prove nothing.
    QVERIFY(!model.table(0)->lowAccuracy());

    model.initItems();
    // A reset writes 0 and status 3 to every table, unlike a newly built one, whose counts and
    // status are -1.
    for (const auto &table : model.tables()) {
        QCOMPARE(table->m_txMsgCount.value(), 0);
        QCOMPARE(table->m_rxMsgCount.value(), 0);
        QCOMPARE(table->m_txErrors.value(), 0);
        QCOMPARE(table->m_rxErrors.value(), 0);
        QCOMPARE(table->m_errorRate.value(), 0.0);
        QCOMPARE(table->m_coarseErrorRate.value(), 0.0);
        QVERIFY(table->lowAccuracy());
        QCOMPARE(table->modelStatus(), 3);
    }
    model.onToggleTreeItem(0);
    QCOMPARE(valueText(model, 5), QStringLiteral("0.00 % Low Accuracy: Low Msg Cnt"));

    const unsigned next = 8;
    const Expected first = simulate(next, 1).back();
    std::srand(next);
    model.updateLocalCanStats();
    // The sum after one refresh must equal that single draw. Samples left over from the 30 earlier
    // refreshes would make it larger.
    QCOMPARE(model.table(0)->m_txMsgCount.value(), first.txMsg.back());
    QCOMPARE(model.table(0)->m_rxErrors.value(), first.rxErr.back());
    // One draw adds at most 101 messages, so the flag can stay set only if the running total was
    // restarted too.
    QVERIFY(model.table(0)->lowAccuracy());
    // Board 2 gets no local refresh and so keeps the status from the reset.
    QCOMPARE(model.table(2)->modelStatus(), 3);
}

void tst_CanDiagModel::refreshBeforeBuild()
{
    const unsigned seed = 99;
    const std::vector<Expected> steps = simulate(seed, 4);
    CanDiagModel model;
    QAbstractItemModelTester tester(&model);
    std::srand(seed);
    for (int i = 0; i < 3; ++i)
        model.updateLocalCanStats();
    QVERIFY(model.tables().isEmpty());

    model.buildModel(sampleBoards);
    // Building alone does not push the collected samples into the new table; the next refresh
    // does.
    QCOMPARE(model.table(0)->m_txMsgCount.value(), -1);
    model.updateLocalCanStats();
    // The sum covers all four draws: the three made before the build and the one after it.
    QCOMPARE(model.table(0)->m_txMsgCount.value(), Expected::lastMinute(steps.back().txMsg));
    QCOMPARE(model.table(0)->m_rxMsgCount.value(), Expected::lastMinute(steps.back().rxMsg));
}

void tst_CanDiagModel::statusAlternates()
{
    CanDiagModel model;
    model.buildModel(sampleBoards);
    const auto local = model.table(0);
    std::srand(3);
    QList<int> statuses;
    // Four refreshes count at most 404 messages, well below 1000, so no error rate is computed
    // during the loop.
    for (int i = 0; i < 4; ++i) {
        model.updateLocalCanStats();
        statuses << local->modelStatus();
    }
    // Error rate is still 0 under low accuracy, so the computed state is normal.
    const bool startsComputed = statuses.at(0) == 0;
    // Either state may come first; only strict alternation is required. A first status of 0
    // demands 0, 2, 0, 2, and otherwise 2, 0, 2, 0.
    for (int i = 0; i < statuses.count(); ++i)
        QCOMPARE(statuses.at(i), ((i % 2 == 0) == startsComputed) ? 0 : 2);
}

void tst_CanDiagModel::statusReachesRow()
{
    CanDiagModel model;
    QAbstractItemModelTester tester(&model);
    model.buildModel(sampleBoards);
    QSignalSpy header(model.table(5).data(), &BaseParameterModel::headerChanged);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Only the table is changed here. Its headerChanged() has to lead the tree to emit
    // dataChanged() for that board's row, with no event loop involved.
    model.table(5)->m_status.setValue(2);
    QCOMPARE(header.count(), 1);
    QCOMPARE(changed.count(), 1);
    // The first argument of dataChanged() is the top left index; board 5 is third in order, hence
    // row 2.
    QCOMPARE(changed.at(0).at(0).toModelIndex(), model.index(2, 0));
    QCOMPARE(model.index(2, 0).data(ParameterModelTree::StatusRole).toInt(), 2);

    // The low-accuracy mark follows the flag, not the language pass.
    const auto table = model.table(5);
    table->setLowAccuracy(false);
    QCOMPARE(table->m_errorRate.suffix(), QString());
    // Renewing the texts must not bring back a suffix that the cleared flag has removed.
    table->handleLanguageChanged();
    QCOMPARE(table->m_errorRate.suffix(), QString());
    table->setLowAccuracy(true);
    QCOMPARE(table->m_errorRate.suffix(), QStringLiteral(" Low Accuracy: Low Msg Cnt"));
    // The pass through the whole model renews the parameter names but must leave the board name
    // given at build time.
    model.handleLanguageChanged();
    QCOMPARE(table->modelName(), QStringLiteral("PBM 1A"));
    QCOMPARE(table->m_errorRate.name(), QStringLiteral("Error Rate"));
}

void tst_CanDiagModel::headers_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("expected");
    QTest::newRow("name column") << 0 << Qt::Horizontal << int(Qt::DisplayRole) << "Name";
    QTest::newRow("value column") << 1 << Qt::Horizontal << int(Qt::DisplayRole) << "Value";
    // Sections past the second column fall back to "Name" instead of giving an empty header.
    QTest::newRow("third column") << 2 << Qt::Horizontal << int(Qt::DisplayRole) << "Name";
    QTest::newRow("vertical") << 1 << Qt::Vertical << int(Qt::DisplayRole) << "Name";
    QTest::newRow("other role") << 1 << Qt::Horizontal << int(Qt::EditRole) << "Name";
}

void tst_CanDiagModel::headers()
{
    QFETCH(int, section);
    QFETCH(Qt::Orientation, orientation);
    QFETCH(int, role);
    QFETCH(QString, expected);
    CanDiagModel model;
    QCOMPARE(model.headerData(section, orientation, role).toString(), expected);
}

void tst_CanDiagModel::destruction()
{
    // A QPointer turns null when its object is deleted and does not keep it alive, so it can
    // report the deletion afterwards.
    QPointer<CanDiagHealthParameterModel> table;
    QPointer<ParameterModelTree> tree;
    {
        auto model = std::make_unique<CanDiagModel>();
        // Declared after the model, so it is destroyed first at the end of the block and never
        // watches a dead model.
        QAbstractItemModelTester tester(model.get());
        model->buildModel(sampleBoards);
        model->onToggleTreeItem(0);
        // Takes the raw pointer, because keeping the shared pointer would hold the table alive
        // past the model and make the check below fail.
        table = model->table(0).data();
        tree = model->tree().data();
        QVERIFY(table && tree);
    }
    QVERIFY(!table);
    QVERIFY(!tree);
    // Creates a temporary and destroys it in the same statement, so shutdown is also tried 20
    // times right after construction, with nothing built.
    for (int i = 0; i < 20; ++i)
        CanDiagModel();
}

// Runs without a GUI, as the tree is checked through its roles and signals and no view is needed.
QTEST_GUILESS_MAIN(tst_CanDiagModel)
#include "tst_candiagmodel.moc"
