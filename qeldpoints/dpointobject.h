#pragma once

#include "namespaceable.h"
#include "qeldpoints_export.h"
#include "statref.h"

#include <QReadWriteLock>
#include <QVariant>

namespace qel {

class DPointDef;

// The live side of one data point: the value shown, an update requested but
// not yet confirmed (pending), the status of the last completed update and a
// change counter. Subclasses connect it to a device by overriding the
// request, commit, cancel, completion and set operations.
class QELDPOINTS_EXPORT DPointObject : public Namespaceable
{
    Q_OBJECT
public:
    // The text that a number point treats as "no value".
    static const QString errorString;

    explicit DPointObject(QObject *parent = nullptr);
    ~DPointObject() override;

    virtual QVariant getCurrentValue();
    virtual QVariant getPendingValue();
    virtual StatRef setUpdatePending(const QVariant &value, bool autoCommit);
    // Sets the pending value through the virtual setCurrentValue, with no
    // lock held, so an override may call the point's getters. The base
    // setCurrentValue checks again, under its write lock, that the request
    // is still the one taken: a completion, cancel, newer request or direct
    // set from another thread in between makes it drop the stale value, and
    // the commit starts over. valueChanged (from the set) comes before
    // updatePending.
    virtual StatRef commitPending();
    virtual StatRef cancelPending();
    virtual StatRef getUpdateStatus();
    virtual bool isAvailable();
    virtual bool isPending();
    virtual void setUpdateComplete(const QVariant &value, const StatRef &status);
    virtual void setCurrentValue(const QVariant &value);
    virtual void doCovEnable(bool enable);
    // The lock that guards the point's state; null runs unlocked.
    virtual QReadWriteLock *getLock() const;

    // Whether the value switches dependent points on: false only for a value
    // whose text is exactly "0".
    bool show();
    // Whether the point itself is shown, following the point that its
    // definition names in "ShowVar".
    bool showThisVar();

    // The definition is not owned and outlives the point.
    DPointDef *dpointDef() const { return m_def; }
    void setDPointDef(DPointDef *def);

    quint32 changeCounter();

Q_SIGNALS:
    void valueChanged(qel::DPointObject *objectThatChanged);
    void updatePending();
    void updateCompleted(bool success);
    void covEnabled(bool enable);

public Q_SLOTS:
    void deferredCommit();

protected:
    // For subclasses that restore a point's state.
    void setChangeCounter(quint32 counter);

private:
    void countChange();

    bool m_pending = false;
    QVariant m_currentValue;
    QVariant m_pendingValue;
    StatRef m_updateStatus;
    quint32 m_changeCounter = 0;
    int m_covCount = 0;
    DPointDef *m_def = nullptr; // not owned
    mutable QReadWriteLock m_valueLock{QReadWriteLock::Recursive};
};

} // namespace qel
