#pragma once

#include "pelmora_export.h"

#include <filterproxymodel.h>

namespace Pelmora {

// The alarms of the alarm list whose acknowledgement value is set.
class PELMORA_EXPORT UnacknowledgedAlarmFilterModel : public QelModels::FilterProxyModel
{
    Q_OBJECT
public:
    explicit UnacknowledgedAlarmFilterModel(QObject *parent = nullptr);
    ~UnacknowledgedAlarmFilterModel() override;

    // -1 when there is no such row.
    Q_INVOKABLE int sourceRow(int proxyRow) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
};

} // namespace Pelmora
