#pragma once

#include "basemeterdatamodel.h"

#include <QSharedPointer>

namespace model {
class BoardBase;
class SFMBreaker;
} // namespace model

namespace App {

// The metering of one subfeed breaker, with the voltages and frequency of
// its subfeed board: 24 rows in the order of the main table.
class SFMMeterDataModel : public BaseMeterDataModel
{
    Q_OBJECT
public:
    static constexpr int RowCount = 24;

    explicit SFMMeterDataModel(QObject *parent = nullptr);
    ~SFMMeterDataModel() override;

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QList<int> sectionSizes() const override;
    // On a board whose mains breaker is enabled (a panel-type board) the
    // board and the breaker; otherwise the breaker alone, as component.
    QString componentName() const override;
    QString subComponentName() const override;

    // Follows the board and its subfeed breaker breakerId; the table shares
    // the breaker until it is pointed elsewhere. Signals the value cells and
    // currentModelChanged also when there is no such breaker.
    void setDataObject(QObject *board, int breakerId);

Q_SIGNALS:
    void currentModelChanged();

private:
    // Null also once the board has deleted the breaker.
    const model::SFMBreaker *shownBreaker() const;
    bool onPanelBoard() const;
    static MeterRow rowOf(const model::BoardBase &board, const model::SFMBreaker &breaker,
                          int row);

    QSharedPointer<model::SFMBreaker> breaker;
    QPointer<model::SFMBreaker> m_breakerAlive;
};

} // namespace App
