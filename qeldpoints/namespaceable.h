#pragma once

#include "qeldpoints_export.h"

#include <QByteArray>
#include <QObject>
#include <QReadWriteLock>
#include <QStringList>
#include <QVariant>

namespace qel {

// Turns a QObject and its children into a small browsable namespace: look a
// child up by its lower-case name, walk children by index, list their names
// and read the object's dynamic properties.
class QELDPOINTS_EXPORT Namespaceable : public QObject
{
    Q_OBJECT
public:
    // Derived classes set their parent themselves once their members exist.
    Namespaceable();
    ~Namespaceable() override;

    // First descendant (children first, then theirs) whose object name equals
    // the name in lower case; objects with capitals in their names are never
    // found.
    virtual QObject *getNamespaceItem(const QString &name) const;
    virtual QObject *getNamespaceIndex(int i) const;
    virtual int getNamespaceSize() const;
    // Names of the named direct children, in child order.
    virtual QStringList getNamespaceNames() const;

    Q_INVOKABLE int getPropertyCount() const;
    // Empty for an index out of range.
    Q_INVOKABLE QString getPropertyName(int i) const;
    Q_INVOKABLE QVariant getProperty(QByteArray name) const;

Q_SIGNALS:
    void namespaceInventoryChanged();

protected:
    mutable QReadWriteLock m_namespaceLock{QReadWriteLock::Recursive};
};

} // namespace qel
