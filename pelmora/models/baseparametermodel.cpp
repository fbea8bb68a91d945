/*
 * Provides the default behaviour of a parameter table: one cell of placeholder text, a normal
 * status and a change signal. A change reaches views as headerChanged(), either at once through
 * handleChanges() or later through requestUpdate(), whose timer ends in the same handleChanges().
 * Renaming the table or replacing its child tables sends no signal by itself.
 */
#include "baseparametermodel.h"

namespace Pelmora {

BaseParameterModel::BaseParameterModel(QObject *parent, const QString &lookupName)
    : QelModels::AbstractTableModel(parent), m_modelLookupName(lookupName)
{
    Q_EMIT headerChanged();
}

BaseParameterModel::~BaseParameterModel() = default;

void BaseParameterModel::setComponentList(QList<QSharedPointer<BaseParameterModel>> &components)
{
    m_componentList.clear();
    m_componentList = components;
}

void BaseParameterModel::setModelName(QString name)
{
    if (m_modelName != name)
        m_modelName = std::move(name);
}

int BaseParameterModel::modelStatus() const
{
    return 0;
}

int BaseParameterModel::rowCount(const QModelIndex &parent) const
{
    // A table cell has no rows below it.
    return parent.isValid() ? 0 : 1;
}

int BaseParameterModel::columnCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 1;
}

QVariant BaseParameterModel::data(const QModelIndex &index, int role) const
{
    if (index.isValid() && role == Qt::DisplayRole)
        return tr("Default model data");
    return {};
}

QVariant BaseParameterModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    Q_UNUSED(section)
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return tr("Default model header");
    return {};
}

void BaseParameterModel::handleLanguageChanged()
{
    Q_EMIT headerChanged();
}

void BaseParameterModel::requestUpdate()
{
    // A later request must not push the pending update further out.
    if (!m_updateTimer) {
        m_updateTimer = new QTimer(this);
        m_updateTimer->setSingleShot(true);
        m_updateTimer->setInterval(1000);
        // handleChanges() is virtual, so the timer runs a subclass's override.
        connect(m_updateTimer, &QTimer::timeout, this, &BaseParameterModel::handleChanges);
    }
    // While the timer runs, further requests are absorbed: calls at 0, 300 and 900 ms give one
    // handleChanges() at about 1000 ms, and a call at 1100 ms starts a new wait.
    if (m_updateTimer->isActive())
        return;
    m_updateTimer->start();
}

void BaseParameterModel::handleChanges()
{
    Q_EMIT headerChanged();
}

} // namespace Pelmora
