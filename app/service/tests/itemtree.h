#pragma once

#include <QQuickItem>
#include <QString>

namespace ServiceTest {

// The item named name at or below item, depth first. Repeater items are
// children in the item tree only, so QObject::findChild misses them.
inline QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (!item || item->objectName() == name)
        return item;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

} // namespace ServiceTest
