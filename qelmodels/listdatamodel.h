#pragma once

#include "qelmodels_export.h"

#include <QAbstractListModel>
#include <QHash>
#include <QMap>

namespace qel {

// A flat list whose columns are also offered as the roles c0 to c19
// (256 + column), for QML delegates that read roles, not columns.
class QELMODELS_EXPORT ListDataModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit ListDataModel(QObject *parent = nullptr);
    ~ListDataModel() override;

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QModelIndex index(int row, int column = 0,
                                  const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Q_INVOKABLE bool setData(const QModelIndex &index, const QVariant &value,
                             int role = Qt::EditRole) override;
    Q_INVOKABLE QVariant headerData(int section, Qt::Orientation orientation,
                                    int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;
    QHash<int, QByteArray> roleNames() const override;

    // Names the roles c0 to c19 whatever count is.
    void setColumnCount(int count);
    // Grows or shrinks the list; values of removed rows are dropped.
    void setRowCount(int count);

    Q_INVOKABLE QVariant item(int row, int column, int role = Qt::DisplayRole) const;
    Q_INVOKABLE void reset();
    Q_INVOKABLE int indexRow(const QModelIndex &index) const { return index.row(); }

private:
    int m_rowCount = 0;
    int m_columnCount = 0;
    QHash<int, QByteArray> m_roleNames;
    QMap<QModelIndex, QVariant> m_values;
    QMap<int, QVariant> m_headers;
};

} // namespace qel
