#pragma once

#include "namespaceable.h"
#include "qeldpoints_export.h"

#include <QMap>
#include <QReadWriteLock>

namespace qel {

class DPointDef;

// A named, lockable collection of data-point definitions by point name. It is
// the parent of every definition ever added, also of those replaced or
// removed from the map.
class QELDPOINTS_EXPORT DPointDictionary : public Namespaceable
{
    Q_OBJECT
public:
    explicit DPointDictionary(QObject *parent = nullptr);
    ~DPointDictionary() override;

    DPointDef *getDPointDefByName(QString name);
    QList<DPointDef *> getAllDefs();
    void addDef(DPointDef *def);
    int removeDef(QString name);

private:
    QMap<QString, DPointDef *> m_defs;
    mutable QReadWriteLock m_lock{QReadWriteLock::Recursive};
};

} // namespace qel
