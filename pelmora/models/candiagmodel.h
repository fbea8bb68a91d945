#pragma once

#include "treeproxymodel.h"

#include <QMap>
#include <QSharedPointer>
#include <QTimer>

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

namespace Pelmora {

class CanDiagHealthParameterModel;
class ParameterModelTree;

// The bus health tree: one branch per board. Owns the per-board tables and
// refreshes the local node (board 0) every five seconds.
class PELMORA_EXPORT CanDiagModel : public TreeProxyModel
{
    Q_OBJECT
public:
    using TableMap = QMap<int, QSharedPointer<CanDiagHealthParameterModel>>;

    explicit CanDiagModel(QObject *parent = nullptr);
    ~CanDiagModel() override;

    // Rebuilds the tree over every table ever built, in board order. A
    // board seen before keeps its table, values and name.
    void buildModel(const QList<QPair<int, QString>> &boards);
    // Resets every statistic: counts 0, error rates 0, status unknown.
    void initItems();

    const TableMap &tables() const { return m_tables; }
    QSharedPointer<CanDiagHealthParameterModel> table(int board) const { return m_tables.value(board); }
    QSharedPointer<ParameterModelTree> tree() const { return m_tree; }

    Q_INVOKABLE QVariant headerData(int section, Qt::Orientation orientation,
                                    int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Errors as a percentage of messages; 0 when there were no messages.
    static double errorRatePercent(int errors, int messages);

public Q_SLOTS:
    void updateLocalCanStats();
    void handleLanguageChanged() override;

private:
    void canStatusLoopCheck();

    QSharedPointer<ParameterModelTree> m_tree;
    TableMap m_tables;
    std::thread m_worker;
    std::atomic_bool m_stop{false};
    QTimer m_refreshTimer;
    std::vector<int> m_rxMsgSamples;
    std::vector<int> m_rxErrorSamples;
    std::vector<int> m_txMsgSamples;
    std::vector<int> m_txErrorSamples;
    int m_txErrorTotal = 0;
    int m_txMsgTotal = 0;
};

} // namespace Pelmora
