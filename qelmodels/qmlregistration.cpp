#include "qmlregistration.h"

#include "abstracttablemodel.h"

#include <QAbstractItemModel>
#include <QtQml>

namespace QelModels {

void registerQmlTypes()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;

    const QString reason = QStringLiteral("Cannot instance QelModels");
    qmlRegisterUncreatableType<QAbstractItemModel>("QelModels", 1, 0, "QAbstractItemModel", reason);
    qmlRegisterUncreatableType<AbstractTableModel>("QelModels", 1, 0, "AbstractTableModel", reason);

    qmlRegisterUncreatableType<AbstractTableModel>("QelDataModels", 1, 0, "AbstractTableModel",
                                                   QString());
}

} // namespace QelModels
