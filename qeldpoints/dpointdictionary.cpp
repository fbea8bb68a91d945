/*
 * Maps point names to definitions under a read-write lock, taking each added definition as a
 * child.
 */
#include "dpointdictionary.h"

#include "dpointdef.h"

namespace qel {

DPointDictionary::DPointDictionary(QObject *parent)
{
    setParent(parent);
}

DPointDictionary::~DPointDictionary() = default;

DPointDef *DPointDictionary::getDPointDefByName(QString name)
{
    QReadLocker locker(&m_lock);
    return m_defs.value(name);
}

QList<DPointDef *> DPointDictionary::getAllDefs()
{
    QReadLocker locker(&m_lock);
    return m_defs.values();
}

void DPointDictionary::addDef(DPointDef *def)
{
    Q_ASSERT(def);
    QWriteLocker locker(&m_lock);
    def->setParent(this);
    m_defs.insert(def->objectName(), def);
}

int DPointDictionary::removeDef(QString name)
{
    QWriteLocker locker(&m_lock);
    // Returns 1 for a known name and 0 otherwise; the definition stays alive as a child, so
    // pointers handed out earlier remain usable.
    return m_defs.remove(name);
}

} // namespace qel
