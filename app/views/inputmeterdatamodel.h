#pragma once

#include "basemeterdatamodel.h"

namespace model {
class BoardBase;
}

namespace App {

// The metering of an input board: its voltages, frequency and voltage
// harmonics, 7 rows.
class InputMeterDataModel : public BaseMeterDataModel
{
    Q_OBJECT
public:
    static constexpr int RowCount = 7;

    explicit InputMeterDataModel(QObject *parent = nullptr);
    ~InputMeterDataModel() override;

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QList<int> sectionSizes() const override;

    // Follows the values of an input board object (a model::Input); null
    // empties the table. Signals the value cells and currentModelChanged
    // either way.
    void setDataObject(QObject *board);

Q_SIGNALS:
    void currentModelChanged();

private:
    static MeterRow rowOf(const model::BoardBase &board, int row);
};

} // namespace App
