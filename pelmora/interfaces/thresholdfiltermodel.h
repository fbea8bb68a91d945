#pragma once

#include "filterproxymodel.h"
#include "pelmora_export.h"

namespace Pelmora {

// The threshold list filter: keeps the rows whose first column contains the
// filter text, letter case counting.
class PELMORA_EXPORT ThresholdFilterModel : public QelModels::FilterProxyModel
{
    Q_OBJECT
public:
    explicit ThresholdFilterModel(QObject *parent = nullptr);
    ~ThresholdFilterModel() override;

    Q_INVOKABLE void applyFilter(const QString &filter);
    Q_INVOKABLE bool filtered() const { return !m_filter.isEmpty(); }
    // The row of this list that shows the source row; -1 when filtered out.
    Q_INVOKABLE int proxyRow(int sourceRow) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QString m_filter;
};

} // namespace Pelmora
