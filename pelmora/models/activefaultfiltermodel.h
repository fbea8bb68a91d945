#pragma once

#include "pelmora_export.h"

#include <filterproxymodel.h>

namespace Pelmora {

// The active faults of the alarm list.
class PELMORA_EXPORT ActiveFaultFilterModel : public QelModels::FilterProxyModel
{
    Q_OBJECT
public:
    explicit ActiveFaultFilterModel(QObject *parent = nullptr);
    ~ActiveFaultFilterModel() override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
};

} // namespace Pelmora
