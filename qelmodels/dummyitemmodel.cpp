#include "dummyitemmodel.h"

#include <QQmlEngine>

namespace QelModels {

DummyItemModel::DummyItemModel()
    : AbstractTableModel(nullptr)
{
    // Parentless, yet always owned by its presenter: a QML call returning it
    // must not hand it to the garbage collector.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}

DummyItemModel::~DummyItemModel() = default;

int DummyItemModel::rowCount(const QModelIndex &) const
{
    return 0;
}

int DummyItemModel::columnCount(const QModelIndex &) const
{
    return 0;
}

QVariant DummyItemModel::data(const QModelIndex &, int) const
{
    return {};
}

QVariant DummyItemModel::headerData(int, Qt::Orientation, int) const
{
    return QVariant(QString());
}

} // namespace QelModels
