/*
 * Changes the alarm entries first and touches the board objects only when the store reports a real
 * change, so a repeated raise or clear does not move the counts twice. Board and breaker events
 * share one path, which updates the status message, then the count, then the object's state. Input
 * events are first given their target and a fixed side and slot, then join that path. The input
 * breaker's state is the exception: it writes its entries and values directly on each call.
 */
#include "alarmoperations.h"

#include "boardsettingscache.h"
#include "busprotocol_p.h"
#include "datamodel.h"
#include "statusmessage.h"

#include <breaker.h>
#include <input.h>
#include <mains.h>
#include <xfm.h>

namespace Model {

namespace {

using Unit = App::UnitIndex;

constexpr int AlarmCategory = 1;
constexpr int FaultCategory = 2;
constexpr int CommunicationFailure = 12;
constexpr int CommunicationBusError = 22;
constexpr int UnknownState = model::ModelObject::OpenOrUnknown;

// The status message an event's alarm bit stands for, by category; null
// when it has none.
StatusMessage *statusMessage(const DataModel &model, int category, int bit)
{
    if (bit < 0)
        return nullptr;
    const QList<StatusMessage *> *messages = category == AlarmCategory ? &model.yellowStatusMessages()
            : category == FaultCategory                                 ? &model.redStatusMessages()
                                                                        : nullptr;
    // A bit past the end of the list gives null, and countEvent() then still counts the event,
    // only without a message.
    return messages && bit < messages->size() ? messages->at(bit) : nullptr;
}

// A board's communication events name the node that failed in the
// subunit; they have status messages of their own.
int boardAlarmBit(const DataModel &model, const AlarmEntry &entry)
{
    if (entry.eventCode == CommunicationFailure && entry.subunit != 0)
        return 43;
    // Subunit 16 has to be tested before the general non-zero case below, which would otherwise
    // answer 17 for it.
    if (entry.eventCode == CommunicationBusError && entry.subunit == 16)
        return 16;
    if (entry.eventCode == CommunicationBusError && entry.subunit != 0)
        return 17;
    return model.eventAlarmBit(entry.eventCode);
}

bool changeEntries(DataModel &model, const AlarmEntry &entry, bool on)
{
    return on ? model.alarmEntries().add(entry) : model.alarmEntries().remove(entry);
}

// Counts the event on the object and moves its status message reference.
void countEvent(DataModel &model, model::ModelObject &object, int category, int bit, bool on)
{
    // The state is refreshed last, once the message reference and the count both hold their new
    // values.
    if (StatusMessage *message = statusMessage(model, category, bit))
        message->setReference(&object, on);
    object.adjustEventCount(category, on);
    object.refreshState();
}

AlarmEntry withCode(AlarmEntry entry, int code)
{
    entry.eventCode = code;
    return entry;
}

bool enabledOption(DataModel &model, int board, int option)
{
    // Without a unit configuration the answer is false for any option asked, 0 included.
    App::UnitConfiguration *unit = Bus::unitOf(model);
    return unit && model.boardSettings().enabledOption(*unit, board) == option;
}

} // namespace

int applyBoardAlarm(DataModel *dataModel, const AlarmEntry &entry, model::ModelObject *object, bool on)
{
    if (!dataModel || !object)
        return 0;
    const int category = dataModel->eventCategory(entry.eventCode);
    if (changeEntries(*dataModel, entry, on)) {
        countEvent(*dataModel, *object, category, boardAlarmBit(*dataModel, entry), on);
        return 1;
    }
    // A clear that finds nothing to remove still gives an object of unknown state the chance to
    // get a real one.
    if (object->stateCode() == UnknownState)
        object->refreshState();
    return 0;
}

int applyBreakerAlarm(DataModel *dataModel, const AlarmEntry &entry, model::Mains *board, int breakerId, bool on)
{
    if (!dataModel || !board)
        return 0;
    const QSharedPointer<model::Breaker> breaker = board->breaker(breakerId);
    if (!breaker)
        return 0;
    const int category = dataModel->eventCategory(entry.eventCode);
    if (changeEntries(*dataModel, entry, on)) {
        countEvent(*dataModel, *breaker, category, dataModel->eventAlarmBit(entry.eventCode), on);
        // countEvent() has already refreshed the breaker; the board comes after it because its
        // state follows the breaker's.
        board->refreshState();
        return 1;
    }
    if (breaker->stateCode() == UnknownState) {
        breaker->refreshState();
        board->refreshState();
    }
    return 0;
}

int applyInputBreakerState(DataModel *dataModel, const AlarmEntry &entry, model::Input *input, int state)
{
    if (!dataModel || !input)
        return 0;
    const bool first = entry.slot == 1;
    // The entry's own code is replaced by the input's pair: 116 and 117 for slot 1, 121 and 122
    // otherwise. After the switch at most one of the pair remains stored.
    const AlarmEntry open = withCode(entry, first ? 116 : 121);
    const AlarmEntry closed = withCode(entry, first ? 117 : 122);
    AlarmEntries &entries = dataModel->alarmEntries();
    switch (state) {
    case 1:
        entries.add(open);
        entries.remove(closed);
        input->mainBreakerOpen.setValue(true);
        break;
    case 2:
        entries.add(closed);
        entries.remove(open);
        input->mainBreakerOpen.setValue(false);
        break;
    default:
        entries.remove(closed);
        entries.remove(open);
        input->mainBreakerOpen.setValue(false);
        break;
    }
    input->refreshState();

    model::Input *other = dataModel->inputBoard(first ? 1 : 0);
    model::XFM *transformer = dataModel->transformerBoard(0);
    // The transformer's value is left alone unless both inputs exist. Input 1 open with input 2
    // closed gives false.
    if (other && transformer) {
        transformer->mainBreakerOpen.setValue(input->mainBreakerOpen.value() && other->mainBreakerOpen.value());
        transformer->refreshState();
    }
    return 1;
}

void applyInputEvent(DataModel *dataModel, AlarmEntry entry, model::XFM *transformer, model::Input *input1,
                     model::Input *input2, bool on)
{
    if (!dataModel)
        return;
    // Codes not listed below keep the caller's side and slot and go to the transformer.
    model::ModelObject *target = transformer;
    switch (entry.eventCode) {
    case 110: case 111: case 112: case 118: case 119: case 120: case 127: case 128: case 129:
        // For an input that is not enabled the event ends here, before the store is touched,
        // whether it is raised or cleared.
        if (!enabledOption(*dataModel, Unit::INPUT_1, 1))
            return;
        // Overwriting both fields gives an input's events the same place in the store whatever the
        // caller passed in, so a later clear describes the same entry as the raise.
        entry.side = 1;
        entry.slot = 1;
        target = input1;
        break;
    case 123: case 124: case 125: case 130: case 131: case 132: case 133: case 134: case 135:
        if (!enabledOption(*dataModel, Unit::INPUT_2, 1))
            return;
        entry.side = 2;
        entry.slot = 2;
        target = input2;
        break;
    default:
        break;
    }
    // A null target makes this call do nothing, so callers may pass inputs or a transformer that
    // do not exist.
    applyBoardAlarm(dataModel, entry, target, on);
}

} // namespace Model
