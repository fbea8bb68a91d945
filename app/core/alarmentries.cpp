/*
 * Keeps the active and the displayed events in step as they are reported and cleared. Adding and
 * removing both search twice, by loose rules in the displayed list and by key in the active one,
 * so the lists may differ in length. When an active entry comes or goes, a signal is emitted and
 * the status screen's event table is told; a repeated report only renews the expiry. Clearing a
 * node runs the ordinary removal for each of its entries.
 */
#include "alarmentries.h"

#include "datamodel.h"
#include "filteredeventdatamodel.h"

#include <gbldata.h>
#include <presentationmanager.h>

namespace Model {

namespace {

// The wildcard works one way: -1 in the query matches any stored value, but a stored -1 matches
// only a query of -1. Event code and subunit have no wildcard.
bool matches(const AlarmEntry &stored, const AlarmEntry &query)
{
    return stored.eventCode == query.eventCode
            && (query.address == -1 || stored.address == query.address)
            && (query.side == -1 || stored.side == query.side)
            && (query.slot == -1 || stored.slot == query.slot)
            && stored.subunit == query.subunit;
}

// The looser rules under which one displayed entry stands for a
// system-level event of a node, whichever side or slot reported it.
bool standsFor(const AlarmEntry &shown, const AlarmEntry &query)
{
    if (shown.eventCode != query.eventCode)
        return false;
    if (matches(shown, query))
        return true;
    const int code = query.eventCode;
    const bool sameNode = shown.address == query.address;
    const bool sameSubunit = shown.subunit == query.subunit;
    if (sameNode && (code == 20 || code == 21))
        return true;
    // The node is not compared here: code 12 with subunit 18 from nodes 3 and 7 shares one
    // displayed entry.
    if (code == 12 && query.subunit >= 17 && query.subunit <= 23 && sameSubunit)
        return true;
    if (sameNode && (code == 12 || code == 13 || code == 14) && query.subunit == 0 && shown.subunit == 0)
        return true;
    // Side and slot are ignored but the subunit still separates: code 22 on node 4 is shown once
    // for subunit 1 and once for subunit 2.
    if (sameNode && (code == 22 || code == 5) && sameSubunit)
        return true;
    return false;
}

// The status screen's event table, when the program has one: the data
// model's presentation manager names the status presenter, whose event
// table is a child of it.
App::FilteredEventDataModel *statusEventSource()
{
    DataModel *model = currentDataModel();
    if (!model || !model->presentationManager())
        return nullptr;
    // A property that does not exist yields an invalid variant, which converts to null and is
    // caught below.
    auto *status = model->presentationManager()->property("statusPresenter").value<QObject *>();
    if (!status)
        return nullptr;
    return status->findChild<App::FilteredEventDataModel *>(QString(), Qt::FindDirectChildrenOnly);
}

void markStatusEvents(const AlarmEntry &entry)
{
    if (App::FilteredEventDataModel *events = statusEventSource())
        events->markDirty(entry);
}

} // namespace

AlarmEntries::AlarmEntries(QObject *parent)
    : QObject(parent)
{
}

AlarmEntries::~AlarmEntries() = default;

const AlarmEntry *AlarmEntries::activeAt(int index) const
{
    // The sign is tested before the cast, as -1 would become a huge size_t.
    return index >= 0 && index < activeCount() ? m_active[size_t(index)].get() : nullptr;
}

const AlarmEntry *AlarmEntries::displayAt(int index) const
{
    return index >= 0 && index < displayCount() ? m_displayed[size_t(index)].get() : nullptr;
}

int AlarmEntries::indexOf(const AlarmEntry &entry) const
{
    for (size_t i = 0; i < m_active.size(); ++i) {
        if (matches(*m_active[i], entry))
            return int(i);
    }
    return -1;
}

int AlarmEntries::exactIndexOf(const AlarmEntry &entry) const
{
    for (size_t i = 0; i < m_displayed.size(); ++i) {
        if (standsFor(*m_displayed[i], entry))
            return int(i);
    }
    return -1;
}

bool AlarmEntries::add(const AlarmEntry &entry)
{
    // The argument may be one of our own entries; work on a copy.
    const AlarmEntry e = entry;
    // Done before the early return below, so an event that is active but no longer displayed is
    // listed again at its next report.
    if (exactIndexOf(e) == -1)
        m_displayed.push_back(std::make_unique<AlarmEntry>(e));

    const QDateTime expiry = QDateTime::currentDateTime().addSecs(ExpirySeconds);
    const int index = indexOf(e);
    if (index >= 0) {
        // Only the expiry changes; the stored time remains that of the report that created the
        // entry.
        m_active[size_t(index)]->expiry = expiry;
        return false;
    }
    m_active.push_back(std::make_unique<AlarmEntry>(e));
    m_active.back()->expiry = expiry;
    Q_EMIT alarmAdded();
    markStatusEvents(e);
    return true;
}

bool AlarmEntries::remove(const AlarmEntry &entry)
{
    // The argument may be the very entry deleted below.
    const AlarmEntry e = entry;
    const int shown = exactIndexOf(e);
    if (shown >= 0)
        m_displayed.erase(m_displayed.begin() + shown);

    // Only the first match goes, so a query with side -1 removes one active entry per call, not
    // all sides.
    const int index = indexOf(e);
    if (index < 0)
        return false;
    // The table is told while the entry is still active; the signal follows the erase, so its
    // receivers see the shortened list.
    markStatusEvents(e);
    m_active.erase(m_active.begin() + index);
    Q_EMIT alarmRemoved();
    return true;
}

void AlarmEntries::removeForNode(int address, int side)
{
    // Copies first: every removal changes the list the indexes point into.
    std::vector<AlarmEntry> doomed;
    // Side is compared exactly, so -1 is no wildcard here. Walking backwards removes the latest
    // added entries first.
    for (auto it = m_active.rbegin(); it != m_active.rend(); ++it) {
        if ((*it)->address == address && (*it)->side == side)
            doomed.push_back(**it);
    }
    for (const AlarmEntry &e : doomed)
        remove(e);
}

bool isSystemLevelEvent(int event)
{
    // Answered before the record is read, so event 2 counts even when that read fails.
    if (event == 2)
        return true;
    SystemInfoRecord info;
    // A failed read is treated like a record without a master: no mains event is system-level
    // then.
    if (GblDataRead(GblTypeSystemInfoRecord, 0, &info) != 0 || info.mainsEventMaster == 0)
        return false;
    switch (event) {
    case 100:
    case 101:
    case 106:
    case 200:
    case 201:
    case 206:
    case 300:
    case 301:
    case 306:
        return true;
    default:
        return false;
    }
}

} // namespace Model
