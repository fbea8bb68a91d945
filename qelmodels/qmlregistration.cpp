#include "qmlregistration.h"

#include "abstracttablemodel.h"
#include "abstracttreemodel.h"
#include "filterproxymodel.h"
#include "modelitemdata.h"
#include "treedatamodel.h"

#include <QAbstractItemModel>
#include <QtQml>

namespace QelModels {

void registerQmlTypes()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;

    qRegisterMetaType<qel::ModelItemData *>();

    const QString reason = QStringLiteral("Cannot instance QelModels");
    qmlRegisterUncreatableType<QAbstractItemModel>("QelModels", 1, 0, "QAbstractItemModel", reason);
    qmlRegisterUncreatableType<AbstractTableModel>("QelModels", 1, 0, "AbstractTableModel", reason);
    qmlRegisterUncreatableType<AbstractTreeModel>("QelModels", 1, 0, "AbstractTreeModel", reason);
    // Filters made in QML, e.g. the search results over a table.
    qmlRegisterType<FilterProxyModel>("QelModels", 1, 0, "FilterProxyModel");

    qmlRegisterUncreatableType<AbstractTableModel>("QelDataModels", 1, 0, "AbstractTableModel",
                                                   QString());
    // "TreeDataModel" in this module is the creatable data-driven tree; the
    // item tree base is reached as "AbstractTreeModel" of "QelModels".
    qmlRegisterType<qel::TreeDataModel>("QelDataModels", 1, 0, "TreeDataModel");
}

} // namespace QelModels
