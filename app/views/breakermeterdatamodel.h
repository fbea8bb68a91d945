#pragma once

#include "basemeterdatamodel.h"

#include <QSharedPointer>

namespace model {
class Breaker;
}

namespace App {

// The metering of one branch breaker. Rows and phase columns follow the
// breaker's pole count and neutral: without neutral the neutral row is
// left out, and a single-pole breaker fills only P1.
class BreakerMeterDataModel : public BaseMeterDataModel
{
    Q_OBJECT
public:
    static constexpr int LayoutRowCount = 8;

    explicit BreakerMeterDataModel(QObject *parent = nullptr);
    ~BreakerMeterDataModel() override;

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Q_INVOKABLE QVariant headerData(int section, Qt::Orientation orientation,
                                    int role = Qt::DisplayRole) const override;
    QList<int> sectionSizes() const override;
    // The breaker's board is the component (the base's), the breaker the
    // sub-component.
    QString subComponentName() const override;

    // Follows the breaker's values; the table shares the breaker until it is
    // pointed elsewhere. A null breaker empties the cells without a signal.
    void setDataObject(int poleCount, QSharedPointer<model::Breaker> breaker);

    // Every layout row and all three phases, whatever the poles and neutral
    // (the metering export's lines).
    bool showAllPhases = false;

Q_SIGNALS:
    void currentModelChanged();

private:
    // Null also once the board has deleted the breaker.
    const model::Breaker *shownBreaker() const;
    int phaseCount(const model::Breaker &breaker) const;
    static MeterRow layoutRow(const model::Breaker &breaker, int layoutRow);

    QSharedPointer<model::Breaker> breaker;
    QPointer<model::Breaker> m_breakerAlive;
    int poleCount = 0;
};

} // namespace App
