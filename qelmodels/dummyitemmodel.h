#pragma once

#include "abstracttablemodel.h"
#include "qelmodels_export.h"

namespace QelModels {

// The table handed to QML wherever a screen expects a model but the unit
// has nothing to list: no rows, no columns, and an empty header text so
// that header delegates show nothing rather than "undefined".
class QELMODELS_EXPORT DummyItemModel : public AbstractTableModel
{
    Q_OBJECT
public:
    DummyItemModel();
    ~DummyItemModel() override;

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Q_INVOKABLE QVariant headerData(int section, Qt::Orientation orientation,
                                    int role = Qt::DisplayRole) const override;
};

} // namespace QelModels
