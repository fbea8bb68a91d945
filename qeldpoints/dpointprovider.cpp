/*
 * Keeps two name maps, one for points and one for dictionaries, under a single lock: adding and
 * removing take it for writing, lookups for reading. Names are folded to lower case when stored
 * and when looked up. Points become children of the provider, dictionaries do not.
 */
#include "dpointprovider.h"

#include "dpointdictionary.h"
#include "dpointobject.h"
#include "logging.h"

namespace qel {

DPointProvider::DPointProvider(QObject *parent)
{
    setParent(parent);
}

DPointProvider::~DPointProvider() = default;

void DPointProvider::start()
{
}

void DPointProvider::addPoint(DPointObject *point)
{
    if (!point) {
        qCCritical(lcDPoints, "NULL POINT");
        return;
    }
    QWriteLocker locker(&m_lock);
    const QString name = point->objectName().toLower();
    point->setObjectName(name);
    point->setParent(this);
    // Only the map entry is replaced: the earlier point of this name remains a child of the
    // provider.
    if (m_points.contains(name))
        qCDebug(lcDPoints).nospace() << "Duplicate point name detected.  Point overwritten: "
                                     << name;
    m_points.insert(name, point);
}

int DPointProvider::removePoint(const QString &name)
{
    QWriteLocker locker(&m_lock);
    // Drops the map entry only, so the point stays alive as a child. Returns 0 for an unknown
    // name.
    return m_points.remove(name.toLower());
}

void DPointProvider::addDict(DPointDictionary *dictionary)
{
    Q_ASSERT(dictionary);
    QWriteLocker locker(&m_lock);
    m_dicts.insert(dictionary->objectName().toLower(), dictionary);
}

int DPointProvider::removeDict(const QString &name)
{
    QWriteLocker locker(&m_lock);
    return m_dicts.remove(name.toLower());
}

void DPointProvider::setConnectStatus(bool connected)
{
    if (connected == m_connected)
        return;
    // Stored before the signal, so slots that call isConnected() read the new state.
    m_connected = connected;
    Q_EMIT connectStatusChanged(connected);
}

DPointObject *DPointProvider::getPoint(const QString &name) const
{
    QReadLocker locker(&m_lock);
    return m_points.value(name.toLower());
}

DPointDictionary *DPointProvider::getDict(const QString &name) const
{
    QReadLocker locker(&m_lock);
    return m_dicts.value(name.toLower());
}

} // namespace qel
