/*
 * Lists label group names as a one-column table, storing the names untranslated and translating
 * them as cells are read.
 */
#include "customlabelslistproxy.h"

#include <QCoreApplication>

#include <algorithm>

namespace Pelmora {

CustomLabelsListProxy::CustomLabelsListProxy(QObject *parent)
    : QelModels::AbstractTableModel(parent)
    , m_groups({QStringLiteral("Settings")})
{
}

CustomLabelsListProxy::~CustomLabelsListProxy() = default;

void CustomLabelsListProxy::addGroup(const QString &name)
{
    // A full reset is used because sorting can move existing rows: adding "Alarms" puts it at row
    // 0 and shifts "Settings" to row 1. A name added twice appears twice.
    beginResetModel();
    m_groups.append(name);
    std::sort(m_groups.begin(), m_groups.end());
    endResetModel();
}

int CustomLabelsListProxy::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_groups.size();
}

int CustomLabelsListProxy::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant CustomLabelsListProxy::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole || index.column() != 0 || index.row() >= m_groups.size())
        return {};
    // Rows are sorted by the untranslated name, so their order is the same in every language.
    return QCoreApplication::translate("CustomLabels", m_groups.at(index.row()).toUtf8().constData());
}

QVariant CustomLabelsListProxy::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section != 0 || orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return tr("Label Group");
}

} // namespace Pelmora
