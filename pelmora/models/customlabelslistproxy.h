#pragma once

#include "pelmora_export.h"

#include <abstracttablemodel.h>

#include <QStringList>

namespace Pelmora {

// The custom-label groups of the label editor, one per row in ascending
// order, starting with "Settings".
class PELMORA_EXPORT CustomLabelsListProxy : public QelModels::AbstractTableModel
{
    Q_OBJECT
public:
    explicit CustomLabelsListProxy(QObject *parent = nullptr);
    ~CustomLabelsListProxy() override;

    void addGroup(const QString &name);
    QStringList groups() const { return m_groups; }

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    // The group name translated in the context "CustomLabels".
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Q_INVOKABLE QVariant headerData(int section, Qt::Orientation orientation,
                                    int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    void selectedComponentChanged(int row);

private:
    QStringList m_groups;
};

} // namespace Pelmora
