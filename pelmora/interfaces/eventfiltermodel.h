#pragma once

#include "filterproxymodel.h"
#include "pelmora_export.h"

#include <QMap>
#include <QStringList>

namespace Pelmora {

// The event log view: hides the rows whose cell in a filtered column shows
// one of that column's excluded texts.
class PELMORA_EXPORT EventFilterModel : public QelModels::FilterProxyModel
{
    Q_OBJECT
public:
    explicit EventFilterModel(QObject *parent = nullptr);
    ~EventFilterModel() override;

    void addExcluded(int column, const QString &text);
    void removeExcluded(int column, const QString &text);
    bool isExcluded(int column, const QString &text) const;
    void clearExcluded();
    // Re-evaluates every row after a batch of changes.
    void refilter();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QMap<int, QStringList> m_excluded;
};

} // namespace Pelmora
