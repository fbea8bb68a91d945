#pragma once

#include "basemeterdatamodel.h"

namespace model {
class BoardBase;
}

namespace App {

// The metering of a panel board's mains (or of a subfeed board whose mains
// breaker is enabled): 24 rows read from the board object.
class MainMeterDataModel : public BaseMeterDataModel
{
    Q_OBJECT
public:
    static constexpr int RowCount = 24;

    explicit MainMeterDataModel(QObject *parent = nullptr);
    ~MainMeterDataModel() override;

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QList<int> sectionSizes() const override;

    // Follows the values of a board object (a model::Mains); null empties
    // the table. Signals the value cells and currentModelChanged either way.
    void setDataObject(QObject *board);

Q_SIGNALS:
    void currentModelChanged();

private:
    static MeterRow rowOf(const model::BoardBase &board, int row);
};

} // namespace App
