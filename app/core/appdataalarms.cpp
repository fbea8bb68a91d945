// The alarm work of the application object: the stale-alarm watchdog, the
// boards' timed event flags with the system-level summaries built from them,
// the simulated events of test mode, and node communication events.

#include "appdata.h"

#include "alarmoperations.h"
#include "datamodel.h"
#include "datamodellogging.h"

#include <breaker.h>
#include <gbldata.h>
#include <input.h>
#include <mains.h>
#include <presentationmanager.h>
#include <systemmodelobject.h>
#include <unitconfiguration.h>
#include <xfm.h>

#include <QDateTime>

namespace App {

quint16 AppData::lastTestCounter = 0xFFFF;
AppData::TestEvent AppData::lastTestEvent;

namespace {

using Unit = UnitIndex;
using Board = UnitIndex::UnitBoards;

// The four timed flags of a board object, by event code.
struct TimedFlag
{
    int event;
    bool model::Mains::*flag;
    QDateTime model::Mains::*expiry;
};

// Member pointers let one loop serve the four flags of any board. The expiry is read only by
// updateBoardFlags(); the two helpers below work on the flags alone.
constexpr TimedFlag timedFlags[] = {
    {106, &model::Mains::frequencyDeviationFlag, &model::Mains::frequencyDeviationExpiry},
    {101, &model::Mains::overvoltageFlag, &model::Mains::overvoltageExpiry},
    {100, &model::Mains::undervoltageFlag, &model::Mains::undervoltageExpiry},
    {2, &model::Mains::epoShutdownFlag, &model::Mains::epoShutdownExpiry},
};

// Gives null for a code without a flag, so callers must test the result. The board itself must not
// be null.
bool *timedFlag(model::Mains *board, int event)
{
    for (const TimedFlag &f : timedFlags) {
        if (f.event == event)
            return &(board->*f.flag);
    }
    return nullptr;
}

// The expiry times stay as they are; only the flags drop.
void clearTimedFlags(model::Mains *board)
{
    for (const TimedFlag &f : timedFlags)
        board->*f.flag = false;
}

// These codes are raised and cleared by refreshActiveCommsBoardEvents() from the node's status, so
// age alone must not end them.
bool isCommunicationEvent(int code)
{
    return code == 12 || code == 13 || code == 14 || code == 19 || code == 21;
}

// Null counts as no panel board, so the result of existingBoard() can be passed in directly.
bool isPanelBoard(const model::Mains *board)
{
    return board && board->panelBoard;
}

SystemInfoRecord systemInfo()
{
    SystemInfoRecord info;
    GblDataReadSystemInfoRecord(&info);
    return info;
}

} // namespace

UnitConfiguration *AppData::configureUnit() const
{
    // The manager is reached through the model, so before init() this gives null and the callers
    // that test for it do nothing.
    const Pelmora::PresentationManager *manager = m_model ? m_model->presentationManager() : nullptr;
    return manager ? UnitConfiguration::of(manager->configureUnitPresenter()) : nullptr;
}

int AppData::enabledOption(int board) const
{
    UnitConfiguration *unit = configureUnit();
    if (!unit)
        return 0;
    // Turns the stored value into its option index; callers treat any index but 0 as enabled.
    return unit->optionForValueBoard(Board(board), Unit::Enabled, unit->settingValue(Board(board), Unit::Enabled));
}

model::Mains *AppData::existingBoard(int board) const
{
    return m_model->isBoardPresent(board) ? m_model->board(board) : nullptr;
}

void AppData::mcpWatchdog()
{
    // In service mode the alarms come from the test record and have to stand until that record
    // changes them, however old they get.
    if (!m_model->serviceMode())
        dropStaleAlarms();
}

void AppData::dropStaleAlarms()
{
    const QDateTime now = QDateTime::currentDateTime();
    // Copies: clearing an alarm deletes the stored entry it came from.
    std::vector<Model::AlarmEntry> stale;
    const Model::AlarmEntries &entries = m_model->alarmEntries();
    // Collecting is finished before any clearing starts, because removing entries would disturb
    // the positions this loop walks through.
    for (int i = 0; i < entries.activeCount(); ++i) {
        const Model::AlarmEntry *entry = entries.activeAt(i);
        // Address -2 marks the system-level summaries. updateBoardFlags() raises them and also
        // clears them when their sum falls to 0, so they are not judged by age here.
        if (!entry || entry->expiry >= now || isCommunicationEvent(entry->eventCode) || entry->address == -2)
            continue;
        // The bounds keep a negative address from turning into a huge record number in the
        // unsigned conversion.
        if (entry->address >= 0 && entry->address < 64) {
            NodeStatusRecord node;
            GblDataReadNodeStatusRecord(&node, unsigned(entry->address));
            if (node.communicationStatus == 2)
                continue; // a silent node keeps its last state
        }
        stale.push_back(*entry);
    }

    for (auto it = stale.rbegin(); it != stale.rend(); ++it) {
        const Model::AlarmEntry &entry = *it;
        // Each alarm has to be cleared on the object it was raised on; otherwise the entry would
        // go but the count of the wrong board would drop.
        const int node = entry.address;
        if (node == 4 || node == 5) {
            model::Mains *xfm = existingBoard(node == 4 ? Board::START_XFM : Board::XFMLAST);
            model::Mains *input1 = existingBoard(Board::INPUT_1);
            model::Mains *input2 = existingBoard(Board::INPUT_2);
            // The slot has two meanings here. With neither input board present it is a breaker
            // position of the transformer; otherwise 1 and 2 stand for the inputs, whose alarms
            // are board-level ones.
            if (entry.slot <= 0)
                Model::applyBoardAlarm(m_model, entry, xfm, false);
            else if (!input1 && !input2)
                Model::applyBreakerAlarm(m_model, entry, xfm, entry.slot, false);
            else if (entry.slot == 1 && input1)
                Model::applyBoardAlarm(m_model, entry, input1, false);
            else if (entry.slot == 2 && input2)
                Model::applyBoardAlarm(m_model, entry, input2, false);
        } else if (node >= 24 && node <= 29) {
            // Two boards share a node, one per side: node 25 with side 1 gives START_PBM + 2 + 1,
            // the fourth panel board.
            model::Mains *board = existingBoard(Board::START_PBM + 2 * (node - 24) + entry.side);
            if (entry.slot <= 0)
                Model::applyBoardAlarm(m_model, entry, board, false);
            else
                Model::applyBreakerAlarm(m_model, entry, board, entry.slot, false);
        } else if (node >= 32 && node <= 37) {
            // One board per node here: node 34 gives START_SFM + 2.
            model::Mains *board = existingBoard(node - 32 + Board::START_SFM);
            if (entry.slot <= 0)
                Model::applyBoardAlarm(m_model, entry, board, false);
            else
                Model::applyBreakerAlarm(m_model, entry, board, entry.slot, false);
        }
    }
}

void AppData::updateBoardFlags()
{
    if (!m_model) {
        qCDebug(lcDataModel) << "Model not ititialized";
        return;
    }
    UnitConfiguration *unit = configureUnit();
    if (!unit)
        return;
    const SystemInfoRecord info = systemInfo();
    // Works in three steps: expired flags are dropped, the flags left on enabled boards are summed
    // per event, and each sum raises or clears one summary on the system object. Only when a
    // summary changes are the boards' own counts moved.
    const QDateTime now = QDateTime::currentDateTime();
    int sum101 = 0, sum100 = 0, sum106 = 0, sum2 = 0;
    for (int b = 0; b < Board::NumBoards; ++b) {
        model::Mains *board = m_model->board(b); // queues a missing board
        if (!board)
            continue;
        // A simulated flag gets no new expiry, so in service mode the flags are left for the test
        // events to clear.
        if (!m_model->serviceMode()) {
            for (const TimedFlag &f : timedFlags) {
                if (board->*f.expiry < now)
                    board->*f.flag = false;
            }
        }
        // Flags on a disabled board still expire above, but they do not reach the sums.
        if (enabledOption(b) != 0) {
            // The three mains events count only while this setting is not 0; the flag of code 2
            // counts regardless of it.
            if (info.mainsEventMaster != 0) {
                // A flag adds 0 or 1, so the sum is the number of flagged boards. Only "more than
                // 0" matters later: a drop from 3 to 2 leaves the summary as it is.
                sum101 += board->overvoltageFlag;
                sum100 += board->undervoltageFlag;
                sum106 += board->frequencyDeviationFlag;
            }
            sum2 += board->epoShutdownFlag;
        }
    }

    const std::pair<int, int> summaries[] = {{101, sum101}, {100, sum100}, {106, sum106}, {2, sum2}};
    for (const auto &[event, sum] : summaries) {
        Model::AlarmEntry entry;
        entry.time = now;
        entry.address = -2;
        entry.side = 0;
        entry.slot = 0;
        entry.eventCode = event;
        // This runs on every poll, but the result is 1 only when the summary appears or goes.
        // Without the skip the boards' counts would grow with each pass while a flag stands.
        if (Model::applyBoardAlarm(m_model, entry, m_model->system(), sum > 0) == 0)
            continue;
        const int category = m_model->eventCategory(event);
        for (int v = 0; v < Board::NumBoards; ++v) {
            if (v == Board::INPUT_1 || v == Board::INPUT_2 || enabledOption(v) == 0)
                continue;
            model::Mains *board = existingBoard(v);
            if (!board)
                continue;
            // A panel board, like every board numbered before START_SFM, carries the count itself.
            // Other subfeed modules consist of breakers, so there each breaker carries it.
            if (isPanelBoard(board) || v < Board::START_SFM) {
                board->adjustEventCount(category, sum > 0);
                board->refreshState();
            } else {
                for (int id : std::as_const(board->breakerPositions)) {
                    if (const QSharedPointer<model::Breaker> breaker = board->breaker(id)) {
                        breaker->adjustEventCount(category, sum > 0);
                        breaker->refreshState();
                    }
                }
            }
        }
    }
}

void AppData::updateServiceMode()
{
    const SystemInfoRecord info = systemInfo();
    const bool testMode = info.testModeActive != 0;
    // Set on every pass and before the early return, so leaving test mode also ends service mode
    // and lets the watchdog and the flag expiry work again.
    m_model->setServiceMode(testMode);
    if (!testMode)
        return;

    // The record is large: read it once per changed counter only.
    auto record = std::make_unique<EventTestRecord>();
    GblDataReadEventTestRecord(record.get());
    if (record->counter == lastTestCounter)
        return;
    // Remembered before the record is applied, so the same record is not applied again at the next
    // poll.
    lastTestCounter = record->counter;
    // A record without a single event carries flags for whole blocks of codes instead, and those
    // are applied all at once.
    if (record->event <= 0) {
        applyEventTestRecord(*record);
        return;
    }
    // The previous event is withdrawn first, so a sequence shows one event at a time. Before the
    // first one all its fields are 0, and the call then only clears the timed flags.
    applyTestEvent(lastTestEvent.component, lastTestEvent.slot, lastTestEvent.event, false);
    applyTestEvent(record->component, record->slot, record->event, true);
    lastTestEvent = {record->component, record->slot, record->event};
}

void AppData::applyTestEvent(int b, int s, int e, bool on)
{
    UnitConfiguration *unit = configureUnit();
    if (!unit)
        return;
    Model::AlarmEntry entry;
    entry.time = QDateTime::currentDateTime();
    entry.address = Unit::nodeForBoard(Board(b));
    // Even board numbers from 6 to 16 are side 1: board 8 gives 1, board 7 gives 0.
    entry.side = (b >= 6 && b <= 16 && b % 2 == 0) ? 1 : 0;
    entry.slot = s;
    entry.eventCode = e;
    entry.subunit = 0;

    // Runs before the checks on board and event, so even an empty event ends the timed flags that
    // an earlier simulated one left behind.
    for (int board = Board::START_XFM; board < Board::NumBoards; ++board) {
        if (model::Mains *object = existingBoard(board))
            clearTimedFlags(object);
    }
    if (b < 0 || b >= Board::NumBoards || e <= 0)
        return;

    if (b == Board::SYSTEM) {
        // A system-level mains event is not stored here. Its flag is set on the board the option
        // names, and updateBoardFlags(), which follows in the same poll, makes the system summary
        // from it. Codes without a timed flag have no effect on this path.
        const int option = unit->optionForValueBoard(Board::SYSTEM, Unit::MainsEventMaster,
                                                     unit->settingValue(Board::SYSTEM, Unit::MainsEventMaster));
        if (model::Mains *master = existingBoard(Unit::mainsEventMasterBoard(option))) {
            if (bool *flag = timedFlag(master, e))
                *flag = on;
        }
        return;
    }

    model::Mains *q = existingBoard(b);
    auto *input1 = qobject_cast<model::Input *>(existingBoard(Board::INPUT_1));
    auto *input2 = qobject_cast<model::Input *>(existingBoard(Board::INPUT_2));
    // The special codes are tested before the board ranges, because they need their own subunit,
    // target or state on whichever board they are simulated.
    if (e == 20) {
        entry.subunit = 16;
        Model::applyBoardAlarm(m_model, entry, q, on);
    } else if (e == 12) {
        // On panel boards and subfeed modules code 12 makes two entries, one with a subunit and
        // one with 0. Raising and clearing pass through the same lines, so both entries go
        // together.
        if (b >= Board::START_SFM) {
            entry.subunit = b;
            Model::applyBoardAlarm(m_model, entry, q, on);
        } else if (b >= Board::START_PBM) {
            entry.subunit = 23;
            Model::applyBoardAlarm(m_model, entry, q, on);
        }
        entry.subunit = 0;
        Model::applyBoardAlarm(m_model, entry, q, on);
    } else if (e == 13) {
        // Code 13 is counted on the system object, whichever board was chosen; the entry still
        // carries that board's node.
        Model::applyBoardAlarm(m_model, entry, m_model->system(), on);
    } else if (e == 116) {
        entry.side = 1;
        // The end of the test event reports the breaker as closed (2), not as neither open nor
        // closed.
        Model::applyInputBreakerState(m_model, entry, input1, on ? 1 : 2);
    } else if (e == 121) {
        entry.side = 2;
        Model::applyInputBreakerState(m_model, entry, input2, on ? 1 : 2);
    } else if (b >= Board::INPUT_1 && b <= Board::XFMLAST) {
        if (b == Board::INPUT_1 || b == Board::INPUT_2)
            entry.side = b;
        Model::applyInputEvent(m_model, entry, qobject_cast<model::XFM *>(existingBoard(Board::START_XFM)), input1,
                               input2, on);
    } else if (s <= 0) {
        if (q)
            q->mainBreakerOpen.setValue(e == 209 || e == 309);
        Model::applyBoardAlarm(m_model, entry, q, on);
    } else {
        if (q) {
            if (const QSharedPointer<model::Breaker> breaker = q->breaker(s))
                breaker->open = (e == 337);
        }
        Model::applyBreakerAlarm(m_model, entry, q, s, on);
    }
}

void AppData::applyEventTestRecord(const EventTestRecord &record)
{
    using Rec = EventTestRecord;
    auto *xfm = qobject_cast<model::XFM *>(existingBoard(Board::START_XFM));
    auto *input1 = qobject_cast<model::Input *>(existingBoard(Board::INPUT_1));
    auto *input2 = qobject_cast<model::Input *>(existingBoard(Board::INPUT_2));
    // While the master setting is on, the mains codes of the blocks become timed flags instead of
    // board alarms, and updateBoardFlags() turns them into the system summary.
    const bool mem = systemInfo().mainsEventMaster != 0;
    // One time for the whole record, so the entries it raises carry the same stamp.
    const QDateTime now = QDateTime::currentDateTime();
    const auto entryFor = [&now](int node, int side, int slot, int code) {
        Model::AlarmEntry entry;
        entry.time = now;
        entry.address = node;
        entry.side = side;
        entry.slot = slot;
        entry.eventCode = code;
        // Code 20 gets the same subunit here as in applyTestEvent(), so both paths describe the
        // same entry.
        entry.subunit = code == 20 ? 16 : 0;
        return entry;
    };
    // Accepts a missing board and a code without a flag, so the block loops need no checks of
    // their own.
    const auto setFlag = [](model::Mains *board, int event, bool on) {
        if (board) {
            if (bool *flag = timedFlag(board, event))
                *flag = on;
        }
    };

    // Block 0: the inputs and the first transformer.
    int side = 0;
    int slot = 0;
    for (int i = 0; i < Rec::CodesPerBlock; ++i) {
        const bool flag = record.flag(Rec::TransformerBlock, i);
        if (i == 116 || i == 117 || i == 121 || i == 122) {
            const bool first = i == 116 || i == 117;
            model::Input *input = first ? input1 : input2;
            if (!input)
                continue;
            side = slot = first ? 1 : 2;
            const bool open = record.flag(Rec::TransformerBlock, first ? 116 : 121);
            const bool closed = record.flag(Rec::TransformerBlock, first ? 117 : 122);
            // Both flags of the pair are read whichever of its codes is at hand, so the two visits
            // agree. Only open gives 1, only closed gives 2, and both or neither give 0.
            const int state = open && !closed ? 1 : closed && !open ? 2 : 0;
            Model::applyInputBreakerState(m_model, entryFor(4, side, slot, i), input, state);
        } else if (mem && (i == 101 || i == 100 || i == 106)) {
            setFlag(xfm, i, flag);
        } else if (i == 2) {
            setFlag(xfm, 2, flag);
        } else if (i == 13) {
            Model::applyBoardAlarm(m_model, entryFor(4, side, slot, i), m_model->system(), flag);
        } else {
            Model::applyInputEvent(m_model, entryFor(4, side, slot, i), xfm, input1, input2, flag);
        }
    }

    // Blocks 1-12: the panel board sides.
    for (int block = 1; block <= 12; ++block) {
        const int p = block - 1;
        model::Mains *board = existingBoard(Board::START_PBM + p);
        if (!board)
            continue;
        const int node = 24 + p / 2;
        const int panelSide = p % 2;
        // Block 4 gives p = 3, so node 25, side 1, and block 3 as the other side of the same
        // module.
        const int otherBlock = panelSide == 0 ? block + 1 : block - 1;
        for (int i = 0; i < Rec::CodesPerBlock; ++i) {
            bool flag = record.flag(block, i);
            Model::AlarmEntry entry = entryFor(node, panelSide, 0, i);
            // The entry with the subunit follows this side's own flag. The code then falls through
            // to the general rule, which adds the entry with subunit 0 from both sides' flags.
            if (i == 12) {
                Model::AlarmEntry sub = entry;
                sub.subunit = 23;
                Model::applyBoardAlarm(m_model, sub, board, flag);
            } else if (i == 209 || i == 210) {
                if (i == 209)
                    board->mainBreakerOpen.setValue(flag);
                Model::applyBoardAlarm(m_model, entry, board, flag);
                continue;
            } else if (i >= 232 && i <= 237) {
                for (int id : board->breakers().keys())
                    Model::applyBreakerAlarm(m_model, entry, board, id, flag);
                continue;
            } else if (mem && (i == 200 || i == 201 || i == 206)) {
                // The block's codes 200, 201 and 206 stand for the timed flags 101, 100 and 106.
                setFlag(board, i == 200 ? 101 : i == 201 ? 100 : 106, flag);
                continue;
            } else if (i == 2) {
                setFlag(board, 2, flag);
                continue;
            }
            // General rule; the module's two sides share its node events.
            if (i == 12 || i == 13 || i == 14 || i == 20 || i == 21 || i == 22)
                flag = flag || record.flag(otherBlock, i);
            // The cast gives both branches of the conditional one common type; code 13 goes to the
            // system object, the rest to the board.
            Model::applyBoardAlarm(m_model, entry, i == 13 ? static_cast<model::ModelObject *>(m_model->system())
                                                            : board,
                                   flag);
        }
    }

    // Blocks 13-18: subfeed modules that are panel boards.
    for (int block = 13; block <= 18; ++block) {
        const int m = block - 13;
        model::Mains *board = existingBoard(Board::START_SFM + m);
        // Skips missing boards as well as modules made of breakers, which the last loop of this
        // method handles.
        if (!isPanelBoard(board))
            continue;
        const int node = 32 + m;
        for (int i = 0; i < Rec::CodesPerBlock; ++i) {
            const bool flag = record.flag(block, i);
            Model::AlarmEntry entry = entryFor(node, 0, 0, i);
            if (i == 12) {
                Model::AlarmEntry sub = entry;
                // Block 15 gives m = 2, so node 34 and subunit 19.
                sub.subunit = 17 + m;
                Model::applyBoardAlarm(m_model, sub, board, flag);
                Model::applyBoardAlarm(m_model, entry, board, flag);
            } else if (i == 309 || i == 310) {
                if (i == 309)
                    board->mainBreakerOpen.setValue(flag);
                Model::applyBoardAlarm(m_model, entry, board, flag);
            } else if (i >= 332 && i <= 341) {
                for (int id : board->breakers().keys()) {
                    // The open mark is set before applyBreakerAlarm(), so a state refresh done
                    // there already sees it.
                    if (i == 337) {
                        if (const QSharedPointer<model::Breaker> breaker = board->breaker(id))
                            breaker->open = flag;
                    }
                    Model::applyBreakerAlarm(m_model, entry, board, id, flag);
                }
            } else if (mem && (i == 300 || i == 301 || i == 306)) {
                // Here the codes 300, 301 and 306 stand for the timed flags 101, 100 and 106.
                setFlag(board, i == 300 ? 101 : i == 301 ? 100 : 106, flag);
            } else if (i == 2) {
                setFlag(board, 2, flag);
            } else {
                // Such a module has a single block, so unlike the panel sides it takes its node
                // events from its own flag alone.
                Model::applyBoardAlarm(m_model, entry,
                                       i == 13 ? static_cast<model::ModelObject *>(m_model->system()) : board, flag);
            }
        }
    }

    // Subfeed modules of breakers: each breaker's flags come from the block
    // of its logical id.
    static constexpr int accumulated[] = {12, 13, 14, 20, 21, 22};
    for (int b = Board::START_SFM; b <= Board::SFMLAST; ++b) {
        BoardEnableRecord enable;
        GblDataReadBoardEnableRecord(&enable, unsigned(b));
        model::Mains *board = existingBoard(b);
        if (enable.boardEnabled == 0 || !board || isPanelBoard(board))
            continue;
        // The flags are or-ed together from several blocks below, so they have to start out false;
        // otherwise one set by an earlier record would never drop.
        clearTimedFlags(board);
        // Runs parallel to accumulated[]: place 0 gathers code 12, place 3 code 20.
        bool accumulators[6] = {};
        for (int k = 1; k <= 12; ++k) {
            // Maps a breaker position on the board to its logical id, which selects the record's
            // block. A position with id 0 has no block to read.
            const int logicalId = enable.logicalIdMap[k];
            if (logicalId == 0)
                continue;
            const int block = Rec::subfeedBlock(logicalId);
            if (block < 0)
                continue; // past the record's last block
            for (int i = 0; i < Rec::CodesPerBlock; ++i) {
                const bool flag = record.flag(block, i);
                // The slot is the breaker position k, not the logical id, because breakers are
                // looked up by position.
                Model::AlarmEntry entry = entryFor(b + 15, 0, k, i);
                // One flagged breaker is enough for the whole board: with flags 0, 1, 0 in turn
                // the board's flag ends up true.
                if (mem && (i == 300 || i == 301 || i == 306)) {
                    if (bool *f = timedFlag(board, i == 300 ? 101 : i == 301 ? 100 : 106))
                        *f = *f || flag;
                } else if (i == 2) {
                    board->epoShutdownFlag = board->epoShutdownFlag || flag;
                } else if (const int *acc = std::find(std::begin(accumulated), std::end(accumulated), i);
                           acc != std::end(accumulated)) {
                    // These codes concern the whole module, so they are only gathered here and
                    // applied after the last block has been read. Applying them at once would let
                    // a later block's clear flag undo them.
                    accumulators[acc - std::begin(accumulated)] |= flag;
                } else if (i == 337 || i == 338) {
                    // Codes 337 and 338 change the stored entries only, with no count and no
                    // status message. The breaker is therefore refreshed by hand below, after its
                    // open mark is set.
                    if (flag)
                        m_model->alarmEntries().add(entry);
                    else
                        m_model->alarmEntries().remove(entry);
                    if (i == 337) {
                        if (const QSharedPointer<model::Breaker> breaker = board->breaker(k)) {
                            breaker->open = flag;
                            breaker->refreshState();
                        }
                    }
                } else {
                    Model::applyBreakerAlarm(m_model, entry, board, k, flag);
                }
            }
        }
        // Goes over all twelve positions, including those without a logical id;
        // applyBreakerAlarm() does nothing for a position where the board has no breaker.
        for (int k = 1; k <= 12; ++k) {
            Model::AlarmEntry entry = entryFor(b + 15, 0, k, 12);
            // As elsewhere, code 12 makes two entries: one naming the board in the subunit, one
            // with subunit 0.
            entry.subunit = b;
            Model::applyBreakerAlarm(m_model, entry, board, k, accumulators[0]);
            entry.subunit = 0;
            Model::applyBreakerAlarm(m_model, entry, board, k, accumulators[0]);
            // Starts at 1 because place 0, code 12, has been dealt with above. The one entry is
            // reused, so code and subunit are both set afresh on every turn.
            for (int a = 1; a < 6; ++a) {
                entry.eventCode = accumulated[a];
                entry.subunit = accumulated[a] == 20 ? 16 : 0;
                Model::applyBreakerAlarm(m_model, entry, board, k, accumulators[a]);
            }
        }
    }
}

void AppData::setNodeEvent(int node, int code, bool on, bool systemLevel)
{
    UnitConfiguration *unit = configureUnit();
    if (!unit)
        return;
    Model::AlarmEntry entry;
    entry.time = QDateTime::currentDateTime();
    entry.address = node;
    entry.side = 0;
    entry.slot = 0;
    entry.eventCode = code;
    // The node number decides which boards share the event: a transformer, the two sides of a
    // panel module, or a subfeed module with its breakers. For a node outside these ranges only
    // the system-level step at the end can act.
    if (node == 4 || node == 5) {
        Model::applyBoardAlarm(m_model, entry, existingBoard(node == 4 ? Board::START_XFM : Board::XFMLAST), on);
    } else if (node >= 24 && node <= 29) {
        // Node 26 gives START_PBM + 4 for side A, and side B is the next board.
        const int sideA = Board::START_PBM + 2 * (node - 24);
        Model::applyBoardAlarm(m_model, entry, existingBoard(sideA), on);
        // Side B takes part only while it is enabled. The side is set back to 0 afterwards because
        // the same entry may be used for the system object below.
        if (enabledOption(sideA + 1) != 0) {
            entry.side = 1;
            Model::applyBoardAlarm(m_model, entry, existingBoard(sideA + 1), on);
            entry.side = 0;
        }
    } else if (node >= 32 && node <= 37) {
        model::Mains *board = existingBoard(node - 32 + Board::START_SFM);
        if (isPanelBoard(board)) {
            Model::applyBoardAlarm(m_model, entry, board, on);
        } else if (board) {
            for (int id : board->breakers().keys())
                Model::applyBreakerAlarm(m_model, entry, board, id, on);
        }
    }
    if (systemLevel)
        Model::applyBoardAlarm(m_model, entry, m_model->system(), on);
}

void AppData::refreshActiveCommsBoardEvents(int board)
{
    if (!configureUnit())
        return;
    const int node = Unit::nodeForBoard(Board(board));
    // A board without a node has no status record, and a negative number must not reach the
    // unsigned conversion below.
    if (node < 0)
        return;
    NodeStatusRecord status;
    GblDataReadNodeStatusRecord(&status, unsigned(node));
    // A panel board's node belongs to its side A.
    const int enabledBoard = board >= Board::START_PBM && board <= Board::PBMLAST && (board - Board::START_PBM) % 2 != 0
            ? board - 1
            : board;
    // Side B of a panel module is judged by side A's setting: for START_PBM + 3 the option of
    // START_PBM + 2 is read.
    if (enabledOption(enabledBoard) != 0) {
        // Status 0 and 2 each raise one event and clear nothing; only status 1 clears codes 12 and
        // 14, together with the system-level code 13. Any other status leaves the three as they
        // are.
        switch (status.communicationStatus) {
        case 0:
            setNodeEvent(node, 14, true, false);
            break;
        case 2:
            setNodeEvent(node, 12, true, false);
            break;
        case 1:
            setNodeEvent(node, 12, false, false);
            setNodeEvent(node, 14, false, false);
            setNodeEvent(node, 13, false, true);
            break;
        default:
            break;
        }
        // Values other than 0 and 1 leave code 19 unchanged.
        if (status.receiveConfigError == 1)
            setNodeEvent(node, 19, true, false);
        else if (status.receiveConfigError == 0)
            setNodeEvent(node, 19, false, false);
        // Decided anew on every call. It needs status 1 as well, so the event ends as soon as the
        // node's status is anything else.
        setNodeEvent(node, 21, status.communicationStatus == 1 && status.firmwareIncompatible != 0, false);
    } else {
        // For a disabled board the meaning turns round: status 1 is what raises an event, code 13,
        // on the system as well, while status 0 or 2 clears the communication events.
        if (status.communicationStatus == 1) {
            setNodeEvent(node, 13, true, true);
        } else if (status.communicationStatus == 0 || status.communicationStatus == 2) {
            setNodeEvent(node, 12, false, false);
            setNodeEvent(node, 14, false, false);
            setNodeEvent(node, 13, false, true);
        }
        if (status.receiveConfigError == 1)
            setNodeEvent(node, 19, false, false);
        setNodeEvent(node, 21, false, false);
    }
}

} // namespace App
