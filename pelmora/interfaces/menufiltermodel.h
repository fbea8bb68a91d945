#pragma once

#include "filterproxymodel.h"
#include "pelmora_export.h"

#include <QString>

namespace Pelmora {

// The menu usage history of one tab: keeps the rows whose tab column equals
// the filter and hides that column. Names read translated as the menus
// show them.
class PELMORA_EXPORT MenuFilterModel : public QelModels::FilterProxyModel
{
    Q_OBJECT
public:
    explicit MenuFilterModel(QObject *parent = nullptr);
    ~MenuFilterModel() override;

    using QelModels::FilterProxyModel::data;

    // The tab name whose rows are shown.
    Q_INVOKABLE void setFilter(const QString &section);
    QString filter() const { return m_filter; }
    Q_INVOKABLE int sourceRow(int proxyRow) const;
    Q_INVOKABLE int proxyRow(int sourceRow) const;
    // Display role only: the press count as stored, every other text
    // translated in the context "Shell".
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool filterAcceptsColumn(int sourceColumn, const QModelIndex &sourceParent) const override;

private:
    QString m_filter;
};

} // namespace Pelmora
