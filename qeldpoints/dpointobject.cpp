/*
 * Keeps a point's current value beside a requested one. setUpdatePending() stores the request,
 * commitPending() passes it to setCurrentValue(), and setUpdateComplete() or cancelPending()
 * clears it. The values, the pending flag and the change counter are guarded by the lock from
 * getLock(); valueChanged is emitted after its release, so slots can call back into the point. A
 * thread-local ticket lets the base setCurrentValue() notice that a request changed after the
 * commit read it.
 */
#include "dpointobject.h"

#include "dpointdef.h"
#include "dpointprovider.h"
#include "dptypenumber.h"
#include "logging.h"
#include "topiclogger.h"

#include <QTimer>

#include <limits>
#include <utility>

namespace qel {

const QString DPointObject::errorString = QStringLiteral("32768");

namespace {

// What a running commitPending took from its point, for the base
// setCurrentValue to check under its lock. One per commit in progress on a
// thread; a nested commit stacks its own.
struct CommitTicket
{
    const DPointObject *point = nullptr;
    QVariant value;
    // Catches a request that was completed and then made again with an equal value, which the
    // pending flag and the value alone would miss.
    quint32 counter = 0;
    bool used = false;    // the base set has seen it
    bool dropped = false; // ... and found the request changed meanwhile
};

thread_local CommitTicket *t_commitTicket = nullptr;

} // namespace

// Traces with the items in the order given, without Qt's blanks between them.
#define DPOINT_TRACE(topic) \
    if (!TopicLogger::isOn(TopicLogger::topic)) {} else qCDebug(lcDPointsTrace).nospace()

DPointObject::DPointObject(QObject *parent)
{
    setParent(parent);
}

DPointObject::~DPointObject() = default;

QReadWriteLock *DPointObject::getLock() const
{
    return &m_valueLock;
}

void DPointObject::setDPointDef(DPointDef *def)
{
    QWriteLocker locker(getLock());
    m_def = def;
}

quint32 DPointObject::changeCounter()
{
    QReadLocker locker(getLock());
    return m_changeCounter;
}

void DPointObject::setChangeCounter(quint32 counter)
{
    QWriteLocker locker(getLock());
    m_changeCounter = counter;
}

// The caller must hold the write lock. The counter wraps from 4294967295 to 1, because 0 means
// that no value has arrived and would make isAvailable() false.
void DPointObject::countChange()
{
    m_changeCounter = m_changeCounter == std::numeric_limits<quint32>::max() ? 1
                                                                               : m_changeCounter + 1;
}

QVariant DPointObject::getCurrentValue()
{
    QReadWriteLock *lock = getLock();
    {
        QReadLocker locker(lock);
        if (m_covCount != 0)
            return m_currentValue;
    }
    QWriteLocker locker(lock);
    // Checked again because the read lock had to be released before taking the write lock, and
    // another thread may have enabled reporting in between.
    if (m_covCount == 0) {
        m_covCount = 1;
        doCovEnable(true);
    }
    return m_currentValue;
}

QVariant DPointObject::getPendingValue()
{
    QReadLocker locker(getLock());
    return m_pendingValue;
}

StatRef DPointObject::getUpdateStatus()
{
    QReadLocker locker(getLock());
    return m_updateStatus;
}

bool DPointObject::isAvailable()
{
    QReadLocker locker(getLock());
    return m_changeCounter != 0;
}

bool DPointObject::isPending()
{
    QReadLocker locker(getLock());
    return m_pending;
}

StatRef DPointObject::setUpdatePending(const QVariant &value, bool autoCommit)
{
    {
        QWriteLocker locker(getLock());
        DPOINT_TRACE(DPointTrace) << "update: " << this << " [" << m_changeCounter
                                  << "]  old: " << m_currentValue << "  upd: " << value;
        m_pendingValue = value;
        m_pending = true;
    }
    // Each call starts its own timer, and the commit takes the request current at that time. With
    // 5 requested and 7 following 50 ms later, the first timer commits 7; with the base
    // setCurrentValue() the second then finds 7 already current and does nothing.
    if (autoCommit)
        QTimer::singleShot(100, this, &DPointObject::deferredCommit);
    return StatRef();
}

// Repeats until a request goes through unchanged or none is left. If 5 was read and another thread
// requests 7 before the base set, that set drops 5 and the next pass commits 7. A request
// cancelled meanwhile ends the loop without a signal from here. An override that never reaches the
// base set leaves dropped false, so one pass suffices.
StatRef DPointObject::commitPending()
{
    QReadWriteLock *lock = getLock();
    for (;;) {
        CommitTicket ticket;
        ticket.point = this;
        {
            QReadLocker locker(lock);
            if (!m_pending || m_pendingValue == m_currentValue)
                return StatRef();
            DPOINT_TRACE(DPointTrace) << "commit: " << this << " [" << m_changeCounter
                                      << "]  old: " << m_currentValue << "  pnd: " << m_pendingValue;
            ticket.value = m_pendingValue;
            ticket.counter = m_changeCounter;
        }
        // No lock is held while a subclass's setCurrentValue runs.
        CommitTicket *const outer = std::exchange(t_commitTicket, &ticket);
        setCurrentValue(ticket.value);
        // The ticket is local to this pass, so the pointer must go back to the enclosing commit's
        // ticket, or null, before it goes out of scope.
        t_commitTicket = outer;
        if (!ticket.dropped)
            break;
    }
    Q_EMIT updatePending();
    return StatRef();
}

StatRef DPointObject::cancelPending()
{
    {
        QWriteLocker locker(getLock());
        if (!m_pending)
            return StatRef();
        m_pending = false;
        m_pendingValue = QVariant();
    }
    Q_EMIT updatePending();
    return StatRef();
}

// Stores the value whatever the status says, and signals valueChanged even when the value is the
// same. Moving the counter also makes a commit still in progress drop its outdated request.
void DPointObject::setUpdateComplete(const QVariant &value, const StatRef &status)
{
    bool success = false;
    {
        QWriteLocker locker(getLock());
        m_updateStatus = status;
        DPOINT_TRACE(DPointTrace) << "cmplte: " << this << " [" << m_changeCounter
                                  << "]  old: " << m_currentValue << "  new: " << value;
        m_currentValue = value;
        countChange();
        m_pendingValue = QVariant();
        m_pending = false;
        success = m_updateStatus.isSuccess();
    }
    Q_EMIT updateCompleted(success);
    Q_EMIT valueChanged(this);
}

void DPointObject::setCurrentValue(const QVariant &value)
{
    {
        QWriteLocker locker(getLock());
        // The set of a commit on this thread: drop it when the request it
        // took has been completed, cancelled or replaced, or the value set
        // directly, since the commit read it.
        CommitTicket *ticket = t_commitTicket;
        if (ticket && ticket->point == this && !ticket->used) {
            ticket->used = true;
            if (!m_pending || m_pendingValue != ticket->value || m_changeCounter != ticket->counter) {
                ticket->dropped = true;
                return;
            }
        }
        // Must follow the ticket check: otherwise an outdated commit whose value happens to be
        // current would return without being marked dropped, and commitPending() would not retry
        // with the newer request.
        if (value == m_currentValue)
            return;
        if (m_changeCounter != 0) {
            DPOINT_TRACE(DPointCoVs) << "change: " << this << " [" << m_changeCounter
                                     << "]  old: " << m_currentValue << "  new: " << value;
        }
        m_currentValue = value;
        // For number types these readings stand for "no value" and are stored as an invalid
        // variant. The change is still counted and signalled.
        if (m_def && qobject_cast<const DPTypeNumber *>(m_def->type())) {
            const int asInt = value.toInt();
            if (asInt == -32768 || asInt == std::numeric_limits<int>::min()
                || value == QVariant(errorString))
                m_currentValue = QVariant();
        }
        countChange();
    }
    Q_EMIT valueChanged(this);
}

void DPointObject::doCovEnable(bool enable)
{
    Q_EMIT covEnabled(enable);
}

void DPointObject::deferredCommit()
{
    commitPending();
}

bool DPointObject::show()
{
    return getCurrentValue().toString() != QLatin1String("0");
}

// The ShowVar property names another point of the parent provider whose value decides visibility.
// The point is hidden just when that value reads "0"; a missing definition, property, provider or
// point leaves it shown.
bool DPointObject::showThisVar()
{
    const DPointDef *def = dpointDef();
    if (!def)
        return true;
    const QString showVar = def->property("ShowVar").toString();
    if (showVar.isEmpty())
        return true;
    auto *provider = qobject_cast<DPointProvider *>(parent());
    if (!provider)
        return true;
    DPointObject *other = provider->getPoint(showVar);
    return other ? other->show() : true;
}

} // namespace qel
