/*
 * Feeds a tree of per-board health tables and refreshes board 0 with figures drawn from std::rand.
 * buildModel() creates the tables and puts a new tree over them, while a timer started in the
 * constructor calls updateLocalCanStats(), which takes samples even when board 0 has no table. The
 * counts shown are sums over a sliding window, but the error rate uses separate running totals
 * that restart after each calculation. initItems() clears samples, totals and table values
 * together.
 */
#include "candiagmodel.h"

#include "candiaghealthparametermodel.h"
#include "parametermodeltree.h"

#include <cstdlib>
#include <numeric>

namespace Pelmora {

namespace {

constexpr int RefreshIntervalMs = 5000;
// Twelve refreshes of 5000 ms span 60 s, so this must change along with the interval.
constexpr std::size_t SamplesPerMinute = 12;
constexpr int MinMessagesForAccuracy = 999;

// Shared by every instance: the local node's status alternates between a
// computed state and a fault on each refresh.
bool localStatusToggle = true;

void keepLastMinute(std::vector<int> &samples)
{
    // Removing one sample is enough because each refresh adds one: the 13th pushes out the oldest
    // and 12 remain.
    if (samples.size() > SamplesPerMinute)
        samples.erase(samples.begin());
}

int sum(const std::vector<int> &samples)
{
    return std::accumulate(samples.begin(), samples.end(), 0);
}

} // namespace

CanDiagModel::CanDiagModel(QObject *parent)
    : TreeProxyModel(parent)
{
    m_refreshTimer.setInterval(RefreshIntervalMs);
    connect(&m_refreshTimer, &QTimer::timeout, this, &CanDiagModel::updateLocalCanStats);
    m_refreshTimer.start();
    m_worker = std::thread([this] { canStatusLoopCheck(); });
}

CanDiagModel::~CanDiagModel()
{
    m_stop = true;
    // A std::thread that is still joinable when destroyed terminates the program, even if its
    // function has already returned.
    if (m_worker.joinable())
        m_worker.join();
    clearModel();
    m_tree.reset();
    m_tables.clear();
}

void CanDiagModel::canStatusLoopCheck()
{
    // There is no bus status to watch in this system: the loop ends at once.
}

double CanDiagModel::errorRatePercent(int errors, int messages)
{
    if (messages == 0)
        return 0.0;
    // The casts prevent integer division: 2 errors in 50 messages give 4.0, not 0.
    return static_cast<double>(errors) / static_cast<double>(messages) * 100.0;
}

void CanDiagModel::buildModel(const QList<QPair<int, QString>> &boards)
{
    beginRebuild();
    clearModel();
    // The proxy lets go of the old tree before the reset below, which may delete it.
    setProxyModel(nullptr);
    m_tree.reset();

    for (const auto &board : boards) {
        if (!m_tables.contains(board.first))
            m_tables.insert(board.first, QSharedPointer<CanDiagHealthParameterModel>(
                                             new CanDiagHealthParameterModel(
                                                 this, board.first, board.second)));
    }
    QList<QSharedPointer<BaseParameterModel>> list;
    for (auto it = m_tables.cbegin(); it != m_tables.cend(); ++it)
        list.append(it.value());
    m_tree.reset(new ParameterModelTree(this, list));

    setProxyModel(m_tree.data());
    initIndexes(QModelIndex());
    endRebuild();
}

void CanDiagModel::initItems()
{
    m_rxMsgSamples.clear();
    m_rxErrorSamples.clear();
    m_txMsgSamples.clear();
    m_txErrorSamples.clear();
    m_txErrorTotal = 0;
    m_txMsgTotal = 0;
    for (const auto &table : qAsConst(m_tables)) {
        if (!table)
            continue;
        table->m_txMsgCount.setValue(0);
        table->m_rxMsgCount.setValue(0);
        table->m_txErrors.setValue(0);
        table->m_rxErrors.setValue(0);
        table->setLowAccuracy(true);
        table->m_errorRate.setValue(0.0);
        table->m_coarseErrorRate.setValue(0.0);
        table->m_status.setValue(3);
    }
}

void CanDiagModel::updateLocalCanStats()
{
    const int rxErrors = std::rand() % 3;
    m_rxErrorSamples.push_back(rxErrors);
    // Errors are added into the message count, so they cannot exceed it: 2 errors on a draw of 0
    // give 2 messages and a rate of 100 percent.
    m_rxMsgSamples.push_back(std::rand() % 100 + rxErrors);
    const int txErrors = std::rand() % 3;
    m_txErrorSamples.push_back(txErrors);
    m_txMsgSamples.push_back(std::rand() % 100 + txErrors);

    m_txMsgTotal += m_txMsgSamples.back();
    m_txErrorTotal += m_txErrorSamples.back();

    keepLastMinute(m_rxMsgSamples);
    keepLastMinute(m_rxErrorSamples);
    keepLastMinute(m_txMsgSamples);
    keepLastMinute(m_txErrorSamples);

    const QSharedPointer<CanDiagHealthParameterModel> local = m_tables.value(0);
    if (!local)
        return;

    // One refresh adds at most 99 + 2 = 101 messages, so starting from zero it takes at least ten
    // refreshes to pass 999. With 20 errors in 1000 messages the rate is 2.0; both totals then
    // restart so that the next rate covers new messages only.
    if (m_txMsgTotal > MinMessagesForAccuracy) {
        local->setLowAccuracy(false);
        local->m_errorRate.setValue(errorRatePercent(m_txErrorTotal, m_txMsgTotal));
        m_txErrorTotal = 0;
        m_txMsgTotal = 0;
    }

    const bool toggle = localStatusToggle;
    localStatusToggle = !localStatusToggle;

    local->m_rxMsgCount.setValue(sum(m_rxMsgSamples));
    local->m_rxErrors.setValue(sum(m_rxErrorSamples));
    local->m_txMsgCount.setValue(sum(m_txMsgSamples));
    local->m_txErrors.setValue(sum(m_txErrorSamples));

    // This rate uses the newest sample alone, so it is recalculated on every refresh.
    local->m_coarseErrorRate.setValue(
        errorRatePercent(m_txErrorSamples.back(), m_txMsgSamples.back()));

    // The error rate may date from an earlier refresh; exactly 1.0 still counts as normal.
    if (toggle)
        local->m_status.setValue(local->m_errorRate.value() > 1.0 ? 1 : 0);
    else
        local->m_status.setValue(2);
}

void CanDiagModel::handleLanguageChanged()
{
    for (const auto &table : qAsConst(m_tables)) {
        if (table)
            table->handleLanguageChanged();
    }
}

QVariant CanDiagModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section == 1)
        return tr("Value");
    return tr("Name");
}

QHash<int, QByteArray> CanDiagModel::roleNames() const
{
    // There are no roles to report until buildModel() has made a tree.
    return m_tree ? m_tree->roleNames() : QHash<int, QByteArray>();
}

} // namespace Pelmora
