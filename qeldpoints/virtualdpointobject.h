#pragma once

#include "qeldpoints_export.h"

#include <QObject>
#include <QVariant>

namespace qel {

// Stands for a value that QML computes from other data points: any change
// of a dependency is relayed as valueChanged().
class QELDPOINTS_EXPORT VirtualDPointObject : public QObject
{
    Q_OBJECT
public:
    explicit VirtualDPointObject(QObject *parent = nullptr);
    ~VirtualDPointObject() override;

    // Does nothing unless the variant holds a data-point object. Adding a
    // point twice relays each of its changes twice.
    Q_INVOKABLE void addDependency(QVariant dependency);

Q_SIGNALS:
    void valueChanged();
};

} // namespace qel
