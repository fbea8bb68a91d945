/*
 * Lets callers browse a QObject tree by name or index and read its dynamic properties by position.
 * A requested name is lower-cased but object names are compared as they are, so items must be
 * named in lower case to be found. The namespace lock is released on return and does not protect
 * the returned object.
 */
#include "namespaceable.h"

namespace qel {

namespace {

// Tests all direct children before descending, so a child wins over a grandchild of the same name.
// After that, one child's whole subtree is searched before the next child's.
QObject *findDescendant(const QObject *parent, const QString &name)
{
    const QObjectList &children = parent->children();
    for (QObject *child : children) {
        if (child && child->objectName() == name)
            return child;
    }
    for (QObject *child : children) {
        if (!child)
            continue;
        if (QObject *found = findDescendant(child, name))
            return found;
    }
    return nullptr;
}

} // namespace

Namespaceable::Namespaceable()
    : QObject(nullptr)
{
}

Namespaceable::~Namespaceable() = default;

QObject *Namespaceable::getNamespaceItem(const QString &name) const
{
    QReadLocker locker(&m_namespaceLock);
    return findDescendant(this, name.toLower());
}

QObject *Namespaceable::getNamespaceIndex(int i) const
{
    QReadLocker locker(&m_namespaceLock);
    const QObjectList &list = children();
    if (i < 0 || i >= list.size())
        return nullptr;
    return list.at(i);
}

int Namespaceable::getNamespaceSize() const
{
    return children().size();
}

QStringList Namespaceable::getNamespaceNames() const
{
    QReadLocker locker(&m_namespaceLock);
    QStringList names;
    for (const QObject *child : children()) {
        if (child && !child->objectName().isEmpty())
            names.append(child->objectName());
    }
    return names;
}

int Namespaceable::getPropertyCount() const
{
    return dynamicPropertyNames().size();
}

QString Namespaceable::getPropertyName(int i) const
{
    const QList<QByteArray> names = dynamicPropertyNames();
    if (i < 0 || i >= names.size())
        return {};
    return QString::fromUtf8(names.at(i));
}

QVariant Namespaceable::getProperty(QByteArray name) const
{
    return property(name.constData());
}

} // namespace qel
