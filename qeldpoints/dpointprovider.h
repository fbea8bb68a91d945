#pragma once

#include "namespaceable.h"
#include "qeldpoints_export.h"

#include <QMap>
#include <QReadWriteLock>

namespace qel {

class DPointDictionary;
class DPointObject;

// Owner and directory of an application's data points (by lower-case name)
// and of the dictionaries that describe them. Derived providers feed the
// points from a data source started in start().
class QELDPOINTS_EXPORT DPointProvider : public Namespaceable
{
    Q_OBJECT
public:
    explicit DPointProvider(QObject *parent = nullptr);
    // Destroys every point ever added; dictionaries stay alive.
    ~DPointProvider() override;

    virtual void start();

    // Renames the point to lower case and becomes its parent.
    void addPoint(DPointObject *point);
    int removePoint(const QString &name);
    void addDict(DPointDictionary *dictionary);
    int removeDict(const QString &name);
    void setConnectStatus(bool connected);
    bool isConnected() const { return m_connected; }

    // Lookups by name in any letter case.
    DPointObject *getPoint(const QString &name) const;
    DPointDictionary *getDict(const QString &name) const;
    QReadWriteLock *getProviderLock() const { return &m_lock; }

Q_SIGNALS:
    void connectStatusChanged(bool connected);

private:
    QMap<QString, DPointObject *> m_points;
    QMap<QString, DPointDictionary *> m_dicts;
    QString m_text;
    mutable QReadWriteLock m_lock{QReadWriteLock::Recursive};
    bool m_connected = false;
};

} // namespace qel
