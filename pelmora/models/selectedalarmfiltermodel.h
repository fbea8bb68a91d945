#pragma once

#include "pelmora_export.h"

#include <filterproxymodel.h>

namespace Pelmora {

// The alarms selected in the alarm list panel presenter that is this
// proxy's parent; the presenter invalidates the proxy after each change of
// its selection.
class PELMORA_EXPORT SelectedAlarmFilterModel : public QelModels::FilterProxyModel
{
    Q_OBJECT
public:
    explicit SelectedAlarmFilterModel(QObject *parent = nullptr);
    ~SelectedAlarmFilterModel() override;

    // -1 when there is no such row.
    Q_INVOKABLE int sourceRow(int proxyRow) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
};

} // namespace Pelmora
