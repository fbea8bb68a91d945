#include "mains.h"

#include "breaker.h"
#include "sfmbreaker.h"
#include "valueranges.h"

#include <boardindex.h>

#include <QPointer>
#include <QSet>

#include <algorithm>

namespace model {

Mains::Mains(const QString &name, const QString &id, int board, QObject *parent)
    : BoardBase(name, id, board, parent),
      mainBreakerRating(this, QString(), QString(), WholeIntRange, QString()),
      mainBreakerOpen(this, QString(), QString())
{
    Mains::handleLanguageChanged();
}

Mains::~Mains()
{
    // Release our references while the breakers can still reach this board.
    m_byId.fill(nullptr);
    m_breakers.clear();
}

QSharedPointer<Breaker> Mains::breaker(int id) const
{
    return m_breakers.value(id);
}

Breaker *Mains::unindexedBreaker(int id) const
{
    const auto it = m_breakers.constFind(id);
    return it == m_breakers.constEnd() ? nullptr : it->data();
}

void Mains::indexBreaker(int id, Breaker *breaker)
{
    if (uint(id) < uint(IndexedIds))
        m_byId[size_t(id)] = breaker;
}

QSharedPointer<Breaker> Mains::breakerAt(int position) const
{
    const auto it = breakerPositions.constFind(position);
    if (it == breakerPositions.constEnd())
        return {};
    return m_breakers.value(it.value());
}

QSharedPointer<Breaker> Mains::createBreaker(int id)
{
    const QString name = QStringLiteral("Breaker: %1").arg(id);
    Breaker *created = App::BoardIndex::isSfm(board)
            ? new SFMBreaker(name, name, id, this)
            : new Breaker(name, name, id, this);
    // A breaker is also a child of this board, so it goes when the board goes
    // even if someone still shares it; the guard keeps the last shared
    // reference from deleting it a second time.
    QPointer<Breaker> guard(created);
    return QSharedPointer<Breaker>(created, [guard](Breaker *) { delete guard.data(); });
}

void Mains::setBreakers(const QList<int> &ids)
{
    const QSet<int> wanted(ids.cbegin(), ids.cend());
    for (auto it = m_breakers.begin(); it != m_breakers.end();) {
        if (wanted.contains(it.key())) {
            ++it;
        } else {
            indexBreaker(it.key(), nullptr);
            it = m_breakers.erase(it);
        }
    }
    breakerPositions.clear();
    for (int position = 0; position < ids.size(); ++position) {
        const int id = ids.at(position);
        breakerPositions.insert(position, id);
        if (!m_breakers.contains(id)) {
            const QSharedPointer<Breaker> created = createBreaker(id);
            m_breakers.insert(id, created);
            indexBreaker(id, created.data());
        }
    }
    Q_EMIT mainsConfigChanged(board);
}

void Mains::removeBreaker(int id)
{
    if (!m_breakers.contains(id))
        return;
    indexBreaker(id, nullptr);
    m_breakers.remove(id);
    // The positions of the removed breaker are closed up: every position
    // above one moves down by one. Where positions follow increasing ids
    // this is the same as moving every breaker above the removed id, and
    // it never puts two breakers on one position when they do not.
    QList<int> freed;
    for (auto it = breakerPositions.cbegin(); it != breakerPositions.cend(); ++it) {
        if (it.value() == id)
            freed.append(it.key());
    }
    std::sort(freed.begin(), freed.end());
    QHash<int, int> positions;
    for (auto it = breakerPositions.cbegin(); it != breakerPositions.cend(); ++it) {
        if (it.value() == id)
            continue;
        const int below = int(std::lower_bound(freed.cbegin(), freed.cend(), it.key()) - freed.cbegin());
        positions.insert(it.key() - below, it.value());
    }
    breakerPositions = positions;
    Q_EMIT mainsConfigChanged(board);
}

void Mains::refreshState()
{
    if (numberOfFaults.value() > 0) {
        applyState(FaultState);
        return;
    }
    bool breakerAlarm = false;
    for (const auto &b : qAsConst(m_breakers)) {
        const int code = b->stateCode();
        if (code == FaultState) {
            applyState(FaultState);
            return;
        }
        if (code == AlarmState)
            breakerAlarm = true;
    }
    if (breakerAlarm || numberOfAlarms.value() > 0)
        applyState(AlarmState);
    else if (mainBreakerOpen.value() && !App::BoardIndex::isInput(board))
        applyState(OpenOrUnknown);
    else
        applyState(NoEvent);
}

void Mains::clearCounts()
{
    frequencyDeviationFlag = false;
    overvoltageFlag = false;
    undervoltageFlag = false;
    BoardBase::clearCounts();
}

} // namespace model
