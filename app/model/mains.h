#pragma once

#include "boardbase.h"

#include <booleanvalue.h>
#include <integervalue.h>

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSharedPointer>

#include <array>

namespace model {

class Breaker;

// A board with breakers and a main breaker: panel boards, subfeed boards,
// and the base of the input and transformer boards.
class Mains : public BoardBase
{
    Q_OBJECT
public:
    Mains(const QString &name, const QString &id, int board, QObject *parent);
    ~Mains() override;

    // Read only: the breakers change through setBreakers() and
    // removeBreaker(), which keep the index of breakerById() with them.
    const QHash<int, QSharedPointer<Breaker>> &breakers() const { return m_breakers; }
    // Null when the board holds no breaker with that id; never inserts.
    QSharedPointer<Breaker> breaker(int id) const;
    // The same without a shared reference, for each breaker frame of the
    // bus: ids 0..255, all a panel breaker frame carries, by index.
    Breaker *breakerById(int id) const
    {
        return uint(id) < uint(IndexedIds) ? m_byId[size_t(id)] : unindexedBreaker(id);
    }
    // The breaker shown at a display position; null when there is none.
    QSharedPointer<Breaker> breakerAt(int position) const;

    // Makes the board hold exactly these breakers, shown in list order.
    // Breakers it already holds keep their object and values.
    void setBreakers(const QList<int> &ids);
    // Drops one breaker and closes the gap in the display positions.
    void removeBreaker(int id);

    void refreshState() override;
    // Also lowers the frequency-deviation, overvoltage and undervoltage
    // flags; the EPO shutdown flag and all expiry times stay.
    void clearCounts() override;

Q_SIGNALS:
    // The breaker set changed.
    void mainsConfigChanged(int board);

public:
    Pelmora::IntegerValue mainBreakerRating;
    QHash<int, int> breakerPositions; // display position -> breaker id
    Pelmora::BooleanValue mainBreakerOpen;
    bool frequencyDeviationFlag = false;
    QDateTime frequencyDeviationExpiry;
    bool overvoltageFlag = false;
    QDateTime overvoltageExpiry;
    bool undervoltageFlag = false;
    QDateTime undervoltageExpiry;
    bool epoShutdownFlag = false;
    QDateTime epoShutdownExpiry;

private:
    static constexpr int IndexedIds = 256;

    QSharedPointer<Breaker> createBreaker(int id);
    Breaker *unindexedBreaker(int id) const;
    void indexBreaker(int id, Breaker *breaker);

    QHash<int, QSharedPointer<Breaker>> m_breakers;
    std::array<Breaker *, IndexedIds> m_byId{}; // follows m_breakers

public:
    bool panelBoard = true;
};

} // namespace model
