#pragma once

#include "basemeterdatamodel.h"

namespace model {
class XFM;
}

namespace App {

// The metering of a transformer board, 27 rows. Its row order numbers the
// metering quantities of every meter table.
class TransformerMeterDataModel : public BaseMeterDataModel
{
    Q_OBJECT
public:
    static constexpr int RowCount = 27;

    explicit TransformerMeterDataModel(QObject *parent = nullptr);
    ~TransformerMeterDataModel() override;

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QList<int> sectionSizes() const override;

    // Follows a transformer board object. Anything else (null, another
    // board) only empties the cells, without a signal; componentName still
    // names the object passed.
    void setDataObject(QObject *board);

Q_SIGNALS:
    void currentModelChanged();

private:
    static MeterRow rowOf(const model::XFM &transformer, int row);

    QPointer<model::XFM> transformer; // not owned
};

} // namespace App
