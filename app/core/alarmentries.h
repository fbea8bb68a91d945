#pragma once

#include <QDateTime>
#include <QObject>

#include <memory>
#include <vector>

namespace Model {

// One event present on a node, board or breaker. In a search, -1 in address,
// side or slot matches any value; the subunit is always compared exactly.
struct AlarmEntry
{
    QDateTime time;
    int address = -1; // bus node; -2 for the unit as a whole
    int side = -1;    // panel side 0/1, input 1/2, otherwise 0
    int slot = -1;    // breaker, 0 for the board itself
    int eventCode = -1;
    int subunit = 0;  // the event's qualifier (a board, a BAM ...)
    QDateTime expiry;
};

// The events present on the unit, in two lists:
//  - the active list holds every reported event key once, each with an
//    expiry 120 s after it was last reported;
//  - the displayed list is what the alarm list shows: an event is listed
//    when it first occurs and unlisted when it clears, and a system-level
//    event of a node is listed once whatever side or slot reports it.
// Entries are owned by the lists; a pointer handed out by activeAt() or
// displayAt() stays valid until that entry is removed.
class AlarmEntries : public QObject
{
    Q_OBJECT
public:
    static constexpr int ExpirySeconds = 120;

    explicit AlarmEntries(QObject *parent = nullptr);
    ~AlarmEntries() override;

    int activeCount() const { return int(m_active.size()); }
    int displayCount() const { return int(m_displayed.size()); }
    // Null outside the list.
    const AlarmEntry *activeAt(int index) const;
    const AlarmEntry *displayAt(int index) const;

    // First active entry with the entry's event code and subunit whose
    // address, side and slot match (the entry's -1 matches anything); -1
    // when there is none.
    int indexOf(const AlarmEntry &entry) const;
    // First displayed entry the entry stands for, the looser rules of the
    // system-level events included; -1 when there is none.
    int exactIndexOf(const AlarmEntry &entry) const;

    // Lists the event, or renews the expiry of an event already active;
    // true when it was not active before.
    bool add(const AlarmEntry &entry);
    // Unlists the event; true when an active entry was removed.
    bool remove(const AlarmEntry &entry);
    // Removes every active entry of exactly this node address and side.
    void removeForNode(int address, int side);

Q_SIGNALS:
    void alarmAdded();
    void alarmRemoved();
    // For the list models, which reset on it; nothing empties the lists as
    // a whole, so it is not emitted today.
    void alarmCleared();

private:
    std::vector<std::unique_ptr<AlarmEntry>> m_active;
    std::vector<std::unique_ptr<AlarmEntry>> m_displayed;
};

// Whether an event concerns the unit as a whole rather than the board that
// reported it. Besides event 2, the mains events count as system-level once
// the system information record names a mains event master.
bool isSystemLevelEvent(int event);

} // namespace Model
