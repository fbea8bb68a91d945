/*
 * Turns value frames from the bus into changes of the data model: measured numbers go into the
 * board and breaker values, event bits into alarms and timed flags. A handler picks the panel,
 * subfeed or transformer number and calls a decode function, which checks the number and passes
 * through the shared `decode` gates. From there a function per board kind switches on the frame's
 * leading mux number, which tells what the rest of the frame holds. The result is 1 for a frame
 * that was taken and 0 for one that was dropped; the handlers ignore it. In service mode the
 * numbers are still stored, but event bits and breaker states are skipped.
 */
#include "boardvaluedecoders.h"

#include "alarmoperations.h"
#include "boardsettingscache.h"
#include "busmessagehandlers.h"
#include "busprotocol_p.h"
#include "datamodel.h"
#include "datamodellogging.h"

#include <breaker.h>
#include <gbldata.h>
#include <input.h>
#include <mains.h>
#include <sfmbreaker.h>
#include <xfm.h>

#include <QDateTime>

#include <array>

namespace Model {

namespace {

using Unit = App::UnitIndex;
using Pelmora::DoubleValue;
using Pelmora::TripleDoubleValue;
using Bus::long2;
using Bus::word;

// Six nodes with two sides each: panels are numbered 0 to 11, even ones on side 0 and odd ones on
// side 1.
constexpr int NumPanels = 12;
constexpr int NumSubfeeds = 6;
// Applies to side 1 alone; `panelBreakerValues` drops a frame there with a higher breaker id,
// while side 0 has no such limit.
constexpr int LargestSideBBreaker = 84;

// Setting the format builds a new text; most frames keep the digits the
// value already has. Compared in place: "%.<digits>f" is four characters.
template<typename V>
void setDigits(V &value, int digits)
{
    // The third character is compared with a single digit, so this fits digits 0 to 9;
    // `formatDigitsForScale` yields 0 to 3. With digits 2 a value whose format is already "%.2f"
    // is left alone.
    const QString &format = value.format();
    const QChar *c = format.constData();
    if (format.size() != 4 || c[0] != QLatin1Char('%') || c[1] != QLatin1Char('.')
        || c[2] != QLatin1Char(char('0' + digits)) || c[3] != QLatin1Char('f')) {
        value.setFormatDigits(digits);
    }
}

// How a raw whole number becomes a shown value. With divisor 10 and one digit, raw 1234 becomes
// 123.4.
struct Scale
{
    double divisor;
    int digits;
};

// What every decoder needs besides the frame: the model, the unit
// configuration and the board the frame is about.
class Decoding
{
public:
    // Holds the model by reference, so it must not outlive it; `decode` builds one on the stack
    // for each frame that gets past its first checks.
    Decoding(DataModel &model, App::UnitConfiguration &unit, int board)
        : model(model), settings(model.boardSettings(), unit), board(board)
    {
    }

    // False when the board's Enabled option is the first one (not enabled).
    bool boardEnabled() const { return settings.enabledOption(board) != 0; }
    // Slot 0 stands for the board itself, other slots are breaker ids. `peak` is passed as true
    // only for neutral currents; the peak current and peak demand frames use the default. The
    // digits follow from the divisor cut to a whole number, so a divisor other than 10, 100 or
    // 1000 shows no decimals.
    Scale scale(int slot, bool peak = false) const
    {
        const double divisor = settings.currentScale(board, slot, peak);
        return {divisor, formatDigitsForScale(int(divisor))};
    }

    DataModel &model;
    const BoardSettingsCache::Reader settings;
    const int board;
};

// The decoders' common start: the current model, its unit configuration
// and the Enabled gate of the board.
template<typename Decode>
int decode(const CanMessage &frame, int board, Decode &&body)
{
    // The model is looked up afresh for each frame, so no pointer to it is kept between frames and
    // a frame that arrives while there is none is dropped.
    DataModel *model = currentDataModel();
    if (!model) {
        qCDebug(lcDataModel) << "Model not ititialized";
        return 0;
    }
    // The bodies read words up to offset 6 without checking the length themselves, so this test
    // has to come before any of them runs.
    if (!Bus::carries(frame, Bus::ValueFrameLength)) {
        qCDebug(lcDataModel).nospace() << "Ignoring a value frame of " << frame.length << " bytes from node "
                                       << frame.SrcMAC;
        return 0;
    }
    App::UnitConfiguration *unit = Bus::unitOf(*model);
    if (!unit)
        return 0;
    // The board number here is a unit index such as `START_SFM + k`, not the panel or subfeed
    // number. The Enabled option and the scales are looked up under it.
    const Decoding decoding(*model, *unit, board);
    // Frames of a board that is not enabled change neither values nor alarms, because the body is
    // never entered.
    if (!decoding.boardEnabled())
        return 0;
    return body(decoding);
}

// The three phases sit at offsets 2, 4 and 6, behind the two bytes that say what the frame is. The
// divisor is a double, so the division keeps the decimals: 2305 with 10.0 gives 230.5.
void setTriple(TripleDoubleValue &value, const CanMessage &frame, double divisor)
{
    value.setValue(word(frame, 2) / divisor, word(frame, 4) / divisor, word(frame, 6) / divisor);
}

// For values whose resolution depends on the configured scale. Values with a fixed resolution go
// through `setTriple` directly and keep their format.
void setTripleScaled(TripleDoubleValue &value, const CanMessage &frame, const Scale &scale)
{
    setDigits(value, scale.digits);
    setTriple(value, frame, scale.divisor);
}

// Takes the raw number as a double so that both the `word` and the `long2` readings can be passed.
void setScaled(DoubleValue &value, double raw, const Scale &scale)
{
    setDigits(value, scale.digits);
    value.setValue(raw / scale.divisor);
}

// Four frames carry the 3rd, 5th, 7th and 9th harmonic of phase 1, then of
// phase 2, then of phase 3, three numbers per frame; `step` is the frame's
// place (0..3) in that run.
void setHarmonics(const std::array<TripleDoubleValue *, 4> &harmonics, int step, const CanMessage &frame)
{
    // `position` runs from 0 to 11 over the four frames: the remainder by 4 picks the harmonic,
    // the quotient picks the phase. Step 1 starts at position 3, the 9th harmonic of phase 1, and
    // its next number is position 4, the 3rd harmonic of phase 2. A frame can therefore straddle
    // two phases.
    for (int w = 0; w < 3; ++w) {
        const int position = step * 3 + w;
        TripleDoubleValue &value = *harmonics[size_t(position % 4)];
        const double number = word(frame, 2 + 2 * w) / 10.0;
        switch (position / 4) {
        case 0:
            value.setValue1Dbl(number);
            break;
        case 1:
            value.setValue2Dbl(number);
            break;
        default:
            value.setValue3Dbl(number);
            break;
        }
    }
}

// The order 3, 5, 7, 9 matters, since `setHarmonics` indexes the array by position. The pointers
// lead into the board itself, so the array is only good while the board exists.
std::array<TripleDoubleValue *, 4> voltageHarmonics(model::BoardBase &board)
{
    return {&board.voltageHarmonic3, &board.voltageHarmonic5, &board.voltageHarmonic7, &board.voltageHarmonic9};
}

std::array<TripleDoubleValue *, 4> currentHarmonics(model::BoardBase &board)
{
    return {&board.currentHarmonic3, &board.currentHarmonic5, &board.currentHarmonic7, &board.currentHarmonic9};
}

// --- event bits ---

// What a bit of an event word does. A mains event sets one of the board's
// timed mains flags instead of raising its event while the system
// information record names a mains event master; `AlwaysFlag` sets the flag
// whatever that record says and never raises the event.
enum class Flag { None, Overvoltage, Undervoltage, FrequencyDeviation, Epo, AlwaysEpo };
// Limits a row to boards that are panelboards. A subfeed module that is not one skips such rows,
// whether the bit is on or off.
enum class Only { Always, PanelBoard };

// One row ties a bit of an event word to the event it raises. A bit without a row is ignored, so
// the tables need not cover all sixteen.
struct EventBit
{
    int bit;
    int event;
    int subunit; // BoardSubunit: the board's own number
    Flag flag = Flag::None;
    Only only = Only::Always;
};

// Replaced by the unit index of the board in `applyEventBits`. Being negative, it cannot be
// mistaken for the real subunits 0, 16 and 23 in the tables.
constexpr int BoardSubunit = -1;

// Bits 7 and 14 have no row. With a mains event master set, bits 0, 1, 6 and 12 only set flags;
// without one they raise events 200, 201, 206 and 2.
const EventBit panelEvents[] = {
    {0, 200, 0, Flag::Overvoltage},  {1, 201, 0, Flag::Undervoltage}, {2, 202, 0},
    {3, 203, 0},                     {4, 204, 0},                     {5, 205, 0},
    {6, 206, 0, Flag::FrequencyDeviation},                            {8, 211, 0},
    {9, 212, 0},                     {10, 20, 16},                    {11, 12, 23},
    {12, 2, 0, Flag::Epo},           {13, 213, 0},                    {15, 5, 0},
};

// Bits 0 and 1 are undervoltage and then overvoltage here, the reverse of the panel and subfeed
// tables, so rows cannot be copied between them. Bit 13 only ever sets the shutdown flag and never
// raises event 2. Bit 14 has no row.
const EventBit transformerEvents[] = {
    {0, 100, 0, Flag::Undervoltage}, {1, 101, 0, Flag::Overvoltage}, {2, 102, 0},  {3, 103, 0},
    {4, 104, 0},                     {5, 105, 0},                    {6, 106, 0, Flag::FrequencyDeviation},
    {7, 107, 0},                     {8, 108, 0},                    {9, 109, 0},  {10, 110, 0},
    {11, 111, 0},                    {12, 112, 0},                   {13, 2, 0, Flag::AlwaysEpo},
    {15, 5, 0},
};

// Differs from the panel table in more than the event numbers: bits 8 and 9 count for panelboards
// only, bit 11 reports the module's own unit index instead of 23, and bit 12 sets the shutdown
// flag with or without a mains event master.
const EventBit subfeedEvents[] = {
    {0, 300, 0, Flag::Overvoltage},
    {1, 301, 0, Flag::Undervoltage},
    {2, 302, 0},
    {3, 303, 0},
    {4, 304, 0},
    {5, 305, 0},
    {6, 306, 0, Flag::FrequencyDeviation},
    {8, 311, 0, Flag::None, Only::PanelBoard},
    {9, 312, 0, Flag::None, Only::PanelBoard},
    {10, 20, 16},
    {11, 12, BoardSubunit},
    {12, 2, 0, Flag::AlwaysEpo},
    {13, 313, 0},
    {15, 5, 0},
};

// Input events of word 2, by bit.
constexpr int inputEvents[16] = {118, 119, 120, 123, 124, 125, 127, 128,
                                 129, 130, 131, 132, 133, 134, 135, 113};

// Read from the system record on each call, so a changed setting takes effect with the next event
// word.
bool mainsEventMasterSet()
{
    SystemInfoRecord record;
    GblDataReadSystemInfoRecord(&record);
    return record.mainsEventMaster != 0;
}

// The expiry is written along with the flag even when the flag is being cleared, so it marks the
// latest report and not the moment the flag was first set.
void setFlag(model::Mains &board, Flag flag, bool on, const QDateTime &expiry)
{
    switch (flag) {
    case Flag::Overvoltage:
        board.overvoltageFlag = on;
        board.overvoltageExpiry = expiry;
        break;
    case Flag::Undervoltage:
        board.undervoltageFlag = on;
        board.undervoltageExpiry = expiry;
        break;
    case Flag::FrequencyDeviation:
        board.frequencyDeviationFlag = on;
        board.frequencyDeviationExpiry = expiry;
        break;
    case Flag::Epo:
    case Flag::AlwaysEpo:
        board.epoShutdownFlag = on;
        board.epoShutdownExpiry = expiry;
        break;
    case Flag::None:
        break;
    }
}

// Slot 0 means the board, other slots a breaker or an input. The address comes from the sending
// node. Callers that go on to `mainBreakerState` pass event 0, because the event code is filled in
// there.
AlarmEntry entryOf(const CanMessage &frame, const QDateTime &now, int side, int slot, int event, int subunit = 0)
{
    AlarmEntry entry;
    entry.time = now;
    entry.address = frame.SrcMAC;
    entry.side = side;
    entry.slot = slot;
    entry.eventCode = event;
    entry.subunit = subunit;
    return entry;
}

// Goes through the event bits of `bits`: flags into `flagged`, events to
// `raise`(event, subunit, on).
template<typename Raise>
void applyEventBits(const EventBit *begin, const EventBit *end, quint16 bits, model::Mains &flagged,
                    bool panelBoard, int board, Raise &&raise)
{
    // Asked once before the loop so that all bits of one word are judged by the same setting; the
    // expiry is shared for the same reason.
    const bool master = mainsEventMasterSet();
    const QDateTime expiry = QDateTime::currentDateTime().addSecs(AlarmEntries::ExpirySeconds);
    for (const EventBit *row = begin; row != end; ++row) {
        const bool on = (bits >> row->bit) & 1;
        // Taken for bits that are off as well, which is how a flag is cleared. The `continue`
        // keeps the row's event from being raised. With the master set, bits 0x0001 of a panel set
        // the overvoltage flag and clear the other three.
        if (row->flag == Flag::AlwaysEpo || (row->flag != Flag::None && master)) {
            setFlag(flagged, row->flag, on, expiry);
            continue;
        }
        if (row->only == Only::PanelBoard && !panelBoard)
            continue;
        // Called for off bits too, with `on` false, so the receiver learns that an event has ended
        // as well as that it has begun.
        raise(row->event, row->subunit == BoardSubunit ? board : row->subunit, on);
    }
}

// A main breaker's open and closed events (state 1 open, 2 closed, anything
// else neither) go into the alarm entries alone. The breaker's new open
// flag, or -1 when the state leaves it as it is.
int mainBreakerState(DataModel &model, const AlarmEntry &entry, int state, int openEvent, int closedEvent)
{
    // Two copies of the entry that differ only in the event code. Adding one and removing the
    // other keeps open and closed from standing side by side for the same breaker.
    AlarmEntry open = entry;
    open.eventCode = openEvent;
    AlarmEntry closed = entry;
    closed.eventCode = closedEvent;
    AlarmEntries &entries = model.alarmEntries();
    switch (state) {
    case 1:
        entries.add(open);
        entries.remove(closed);
        return 1;
    case 2:
        entries.add(closed);
        entries.remove(open);
        return 0;
    // States 0 and 3 name no position, so both entries go, and -1 tells the caller to keep the
    // open flag it already has.
    default:
        entries.remove(closed);
        entries.remove(open);
        return -1;
    }
}

// --- panel boards ---

int panelBoardValues(const Decoding &d, const CanMessage &frame, int panel, model::Mains &board)
{
    // The whole first word is the mux here, while breaker frames split the same two bytes into mux
    // and breaker id.
    const quint16 mux = word(frame, 0);
    switch (mux) {
    case 0:
        setTriple(board.voltageLineToLine, frame, 10.0);
        break;
    case 1:
        setTriple(board.voltageLineToNeutral, frame, 10.0);
        break;
    case 2:
        setTripleScaled(board.current, frame, d.scale(0));
        break;
    case 3:
        setScaled(board.neutralCurrent, word(frame, 2), d.scale(0, true));
        board.groundCurrent.setValue(word(frame, 4) / 10.0);
        break;
    case 4: {
        const Scale scale = d.scale(0);
        setScaled(board.apparentPower, word(frame, 2), scale);
        setScaled(board.realPower, word(frame, 4), scale);
        board.powerFactorTotal.setValue(word(frame, 6) / 100.0);
        break;
    }
    case 5:
        board.frequency.setValue(word(frame, 2) / 10.0);
        board.load.setValue(word(frame, 4) / 10.0);
        break;
    case 6:
        setTriple(board.powerFactor, frame, 100.0);
        break;
    case 7:
        setTriple(board.currentLoad, frame, 10.0);
        break;
    case 8:
        setTriple(board.currentCrestFactor, frame, 100.0);
        break;
    case 9:
        setTriple(board.voltageThd, frame, 10.0);
        break;
    // Subtracting the first mux of the run gives the step 0 to 3 that `setHarmonics` expects; mux
    // 12 is step 2.
    case 10: case 11: case 12: case 13:
        setHarmonics(voltageHarmonics(board), mux - 10, frame);
        break;
    case 14:
        setTriple(board.currentThd, frame, 10.0);
        break;
    case 15: case 16: case 17: case 18:
        setHarmonics(currentHarmonics(board), mux - 15, frame);
        break;
    case 19:
        setScaled(board.energy, long2(frame), d.scale(0));
        break;
    case 20:
        setTripleScaled(board.peakCurrent, frame, d.scale(0));
        break;
    // Peak demand shares its frame with the event bits and the main breaker state. It is stored
    // before the service mode test, so it keeps updating while alarms are held back.
    case 21: {
        setScaled(board.peakDemand, word(frame, 2), d.scale(0));
        if (d.model.serviceMode())
            break;
        const QDateTime now = QDateTime::currentDateTime();
        // Matches the numbering in `panelBoardHandler`: panel 7 is side 1 of node 27.
        const int side = panel % 2;
        applyEventBits(std::begin(panelEvents), std::end(panelEvents), word(frame, 4), board, true, d.board,
                       [&](int event, int subunit, bool on) {
                           applyBoardAlarm(&d.model, entryOf(frame, now, side, 0, event, subunit), &board, on);
                       });
        // Only the two lowest bits are the breaker state. A value of 2 enters event 210, removes
        // 209 and sets the open flag to false.
        const int open = mainBreakerState(d.model, entryOf(frame, now, side, 0, 0), word(frame, 6) & 3, 209, 210);
        if (open >= 0)
            board.mainBreakerOpen.setValue(open == 1);
        // Comes last, once the flags, the alarms and the breaker position of this frame have been
        // applied, so that the refresh sees them all.
        board.refreshState();
        break;
    }
    case 22: {
        if (d.model.serviceMode())
            break;
        const QDateTime now = QDateTime::currentDateTime();
        const quint16 bits = word(frame, 2);
        // Here the bit chooses the subunit and the event is always 22: bit 1 stands for event 22
        // of subunit 16.
        const int subunits[3] = {0, 16, 23};
        for (int bit = 0; bit < 3; ++bit) {
            applyBoardAlarm(&d.model, entryOf(frame, now, panel % 2, 0, 22, subunits[bit]), &board,
                            (bits >> bit) & 1);
        }
        break;
    }
    // An unknown mux changes nothing and is reported as not taken.
    default:
        return 0;
    }
    return 1;
}

int panelBreakerValues(const CanMessage &frame, int panel, int side)
{
    // Checked before the panel number is added to `START_PBM`, where a wrong one would point at
    // some other unit's settings.
    if (panel < 0 || panel >= NumPanels)
        return 0;
    return decode(frame, Unit::START_PBM + panel, [&](const Decoding &d) {
        const int mux = frame.data[0];
        const int id = frame.data[1];
        // The switch below has no default, so a mux above 5 must be turned away here; otherwise it
        // would do nothing and still return 1.
        if (mux > 5 || (side == 1 && id > LargestSideBBreaker))
            return 0;
        model::Mains *board = d.model.panelBoard(panel);
        if (!board)
            return 0;
        // An id with no breaker on this board ends the decoding, so a frame cannot create a
        // breaker.
        model::Breaker *breaker = board->breakerById(id);
        if (!breaker)
            return 0;
        switch (mux) {
        case 0:
            setTripleScaled(breaker->current, frame, d.scale(id));
            break;
        case 1:
            setScaled(breaker->realPower, long2(frame), d.scale(id));
            // The frame has a single load number for the breaker; it goes into the first place and
            // the other two are set to zero.
            breaker->currentLoad.setValue(word(frame, 6) / 10.0, 0, 0);
            break;
        case 2:
            setScaled(breaker->energy, long2(frame), d.scale(id));
            breaker->powerFactor.setValue(word(frame, 6) / 100.0);
            break;
        case 3:
            setTripleScaled(breaker->peakCurrent, frame, d.scale(id));
            break;
        case 4: {
            const Scale scale = d.scale(id);
            setScaled(breaker->peakDemand, long2(frame), scale);
            // Without a neutral the word at offset 6 is not used. The value is set to `NoData`
            // instead, which also replaces a reading left from a time when the breaker had one.
            if (breaker->hasNeutral) {
                setScaled(breaker->neutralCurrent, word(frame, 6), scale);
            } else {
                setDigits(breaker->neutralCurrent, 0);
                breaker->neutralCurrent.setValue(DoubleValue::NoData);
            }
            break;
        }
        case 5: {
            if (d.model.serviceMode())
                break;
            // Indexed by bit, with a gap in the numbers: bit 2 is event 234 and bit 3 is event
            // 236.
            static const int events[5] = {232, 233, 234, 236, 237};
            const QDateTime now = QDateTime::currentDateTime();
            const quint16 bits = word(frame, 2);
            for (int bit = 0; bit < 5; ++bit) {
                applyBreakerAlarm(&d.model, entryOf(frame, now, side, id, events[bit]), board, id,
                                  (bits >> bit) & 1);
            }
            break;
        }
        }
        return 1;
    });
}

// --- subfeed modules ---

// A subfeed module's own events: on the board when it is a panelboard,
// else on each of its breakers.
void raiseOnSubfeed(const Decoding &d, const CanMessage &frame, const QDateTime &now, model::Mains &board,
                    int event, int subunit, bool on)
{
    if (board.panelBoard) {
        applyBoardAlarm(&d.model, entryOf(frame, now, 0, 0, event, subunit), &board, on);
        return;
    }
    // Looks up each position from 0 up to the number of entries and skips those that hold no
    // breaker. The value found is the breaker id, which serves both as the slot of the entry and
    // as the target of the alarm.
    for (int position = 0; position < board.breakerPositions.size(); ++position) {
        const auto id = board.breakerPositions.constFind(position);
        if (id == board.breakerPositions.constEnd())
            continue;
        applyBreakerAlarm(&d.model, entryOf(frame, now, 0, id.value(), event, subunit), &board, id.value(), on);
    }
}

// Shares much of its mux numbering with `panelBoardValues`, but not mux 3, mux 5 or anything from
// 19 on. Frequency comes with the neutral current here, load comes with the energy, and the event
// word is in mux 20 instead of 21. A change to one switch does not simply carry over to the other.
int subfeedValues(const Decoding &d, const CanMessage &frame, model::Mains &board)
{
    const quint16 mux = word(frame, 0);
    switch (mux) {
    case 0:
        setTriple(board.voltageLineToLine, frame, 10.0);
        break;
    case 1:
        setTriple(board.voltageLineToNeutral, frame, 10.0);
        break;
    case 2:
        setTripleScaled(board.current, frame, d.scale(0));
        break;
    case 3:
        setScaled(board.neutralCurrent, word(frame, 2), d.scale(0, true));
        board.groundCurrent.setValue(word(frame, 4) / 10.0);
        board.frequency.setValue(word(frame, 6) / 10.0);
        break;
    case 4: {
        const Scale scale = d.scale(0);
        setScaled(board.apparentPower, word(frame, 2), scale);
        setScaled(board.realPower, word(frame, 4), scale);
        board.powerFactorTotal.setValue(word(frame, 6) / 100.0);
        break;
    }
    case 5:
        setScaled(board.energy, long2(frame), d.scale(0));
        board.load.setValue(word(frame, 6) / 10.0);
        break;
    case 6:
        setTriple(board.powerFactor, frame, 100.0);
        break;
    case 7:
        setTriple(board.currentLoad, frame, 10.0);
        break;
    case 8:
        setTriple(board.currentCrestFactor, frame, 100.0);
        break;
    case 9:
        setTriple(board.voltageThd, frame, 10.0);
        break;
    case 10: case 11: case 12: case 13:
        setHarmonics(voltageHarmonics(board), mux - 10, frame);
        break;
    case 14:
        setTriple(board.currentThd, frame, 10.0);
        break;
    case 15: case 16: case 17: case 18:
        setHarmonics(currentHarmonics(board), mux - 15, frame);
        break;
    case 19:
        setTripleScaled(board.peakCurrent, frame, d.scale(0));
        break;
    case 20: {
        setScaled(board.peakDemand, word(frame, 2), d.scale(0));
        if (d.model.serviceMode())
            break;
        const QDateTime now = QDateTime::currentDateTime();
        // The board's own `panelBoard` decides both whether bits 8 and 9 count and, in
        // `raiseOnSubfeed`, whether an event lands on the board or on its breakers.
        applyEventBits(std::begin(subfeedEvents), std::end(subfeedEvents), word(frame, 4), board,
                       board.panelBoard, d.board, [&](int event, int subunit, bool on) {
                           raiseOnSubfeed(d, frame, now, board, event, subunit, on);
                       });
        // Only a panelboard has its main breaker state read here. For single breakers the state
        // comes with mux 13 in `subfeedBreakerValues`.
        if (board.panelBoard) {
            const int open = mainBreakerState(d.model, entryOf(frame, now, 0, 0, 0), word(frame, 6) & 3, 309, 310);
            if (open >= 0)
                board.mainBreakerOpen.setValue(open == 1);
        }
        board.refreshState();
        break;
    }
    case 21: {
        if (d.model.serviceMode())
            break;
        const QDateTime now = QDateTime::currentDateTime();
        const quint16 bits = word(frame, 2);
        // The third subunit is the module's own unit index, as in the `BoardSubunit` row of the
        // table, where a panel uses 23.
        const int subunits[3] = {0, 16, d.board};
        for (int bit = 0; bit < 3; ++bit)
            raiseOnSubfeed(d, frame, now, board, 22, subunits[bit], (bits >> bit) & 1);
        break;
    }
    default:
        return 0;
    }
    return 1;
}

int subfeedBreakerValues(const Decoding &d, const CanMessage &frame, model::Mains &board)
{
    const int mux = frame.data[0];
    // Read as a signed byte, so 0xFF is looked up as -1 and not as 255; the panel decoder takes
    // the same byte as it comes.
    const int id = qint8(frame.data[1]);
    // As with the panel breakers, the switch has no default, so the range has to be checked first.
    if (mux > 13)
        return 0;
    // The cast gives null both for a missing breaker and for one of another class, so the single
    // test below covers the two cases.
    auto *breaker = qobject_cast<model::SFMBreaker *>(board.breakerById(id));
    if (!breaker)
        return 0;
    switch (mux) {
    case 0:
        setTripleScaled(breaker->current, frame, d.scale(id));
        break;
    case 1:
        setScaled(breaker->subfeedNeutralCurrent, word(frame, 2), d.scale(id, true));
        breaker->groundCurrent.setValue(word(frame, 4) / 10.0);
        break;
    case 2:
        setTriple(breaker->currentLoad, frame, 10.0);
        break;
    case 3: {
        const Scale scale = d.scale(id);
        setScaled(breaker->apparentPower, word(frame, 2), scale);
        setScaled(breaker->realPower, word(frame, 4), scale);
        breaker->powerFactor.setValue(word(frame, 6) / 100.0);
        break;
    }
    case 4:
        setTriple(breaker->phasePowerFactor, frame, 100.0);
        break;
    case 5:
        setScaled(breaker->energy, long2(frame), d.scale(id));
        break;
    case 6:
        setTriple(breaker->currentThd, frame, 10.0);
        break;
    case 7: case 8: case 9: case 10:
        // The breaker's own four values, listed in the same 3, 5, 7, 9 order as in
        // `currentHarmonics`.
        setHarmonics({&breaker->currentHarmonic3, &breaker->currentHarmonic5, &breaker->currentHarmonic7,
                      &breaker->currentHarmonic9},
                     mux - 7, frame);
        break;
    case 11:
        setTriple(breaker->currentCrestFactor, frame, 100.0);
        break;
    case 12:
        setTripleScaled(breaker->peakCurrent, frame, d.scale(id));
        break;
    case 13: {
        setScaled(breaker->peakDemand, word(frame, 2), d.scale(id));
        if (d.model.serviceMode())
            break;
        // Indexed by bit of the word at offset 4, again with a gap: bit 3 is event 335 and bit 4
        // is event 339.
        static const int events[7] = {332, 333, 334, 335, 339, 340, 341};
        const QDateTime now = QDateTime::currentDateTime();
        const quint16 bits = word(frame, 4);
        for (int bit = 0; bit < 7; ++bit)
            applyBreakerAlarm(&d.model, entryOf(frame, now, 0, id, events[bit]), &board, id, (bits >> bit) & 1);
        // The entry carries the breaker id as its slot, which keeps the open and closed events of
        // one breaker apart from those of its neighbours on the same module.
        const int open = mainBreakerState(d.model, entryOf(frame, now, 0, id, 0), word(frame, 6) & 3, 337, 338);
        // An unclear state (-1) leaves the breaker's open flag alone and skips the refresh, though
        // both alarm entries have been removed by then.
        if (open >= 0) {
            breaker->open = open == 1;
            breaker->refreshState();
        }
        break;
    }
    }
    return 1;
}

// --- inputs and transformer ---

int inputTransformerValues(const Decoding &d, const CanMessage &frame, model::XFM &xfm, model::Input &in1,
                           model::Input &in2)
{
    // One run of mux numbers serves three boards: 0 to 12 the two inputs, 13 to 34 the
    // transformer, and 35 the input events and breaker states.
    const quint16 mux = word(frame, 0);
    switch (mux) {
    case 0:
        setTriple(in1.voltageLineToLine, frame, 10.0);
        // The transformer's input voltage mirrors whichever input is active. The active flag comes
        // from mux 1, so this relies on the latest such frame, and a switch of inputs shows in the
        // transformer's value with the next voltage frame of the new input.
        if (in1.activeInput.value())
            setTriple(xfm.inputVoltageLineToLine, frame, 10.0);
        break;
    case 1: {
        in1.frequency.setValue(word(frame, 2) / 10.0);
        in2.frequency.setValue(word(frame, 4) / 10.0);
        const quint16 active = word(frame, 6);
        // Only 1 and 2 name an input, and then exactly one of the two becomes active. With any
        // other number the previous choice stands.
        if (active == 1 || active == 2) {
            in1.activeInput.setValue(active == 1);
            in2.activeInput.setValue(active == 2);
        }
        break;
    }
    case 2:
        setTriple(in1.voltageThd, frame, 10.0);
        break;
    case 3: case 4: case 5: case 6:
        setHarmonics(voltageHarmonics(in1), mux - 3, frame);
        break;
    case 7:
        setTriple(in2.voltageLineToLine, frame, 10.0);
        if (in2.activeInput.value())
            setTriple(xfm.inputVoltageLineToLine, frame, 10.0);
        break;
    case 8:
        setTriple(in2.voltageThd, frame, 10.0);
        break;
    case 9: case 10: case 11: case 12:
        setHarmonics(voltageHarmonics(in2), mux - 9, frame);
        break;
    case 13:
        setTriple(xfm.voltageLineToLine, frame, 10.0);
        break;
    case 14:
        setTriple(xfm.voltageLineToNeutral, frame, 10.0);
        break;
    case 15:
        setTripleScaled(xfm.current, frame, d.scale(0));
        break;
    case 16:
        setScaled(xfm.neutralCurrent, word(frame, 2), d.scale(0, true));
        xfm.groundCurrent.setValue(word(frame, 4) / 10.0);
        xfm.frequency.setValue(word(frame, 6) / 10.0);
        break;
    case 17: {
        const Scale scale = d.scale(0);
        setScaled(xfm.apparentPower, word(frame, 2), scale);
        setScaled(xfm.realPower, word(frame, 4), scale);
        xfm.load.setValue(word(frame, 6) / 10.0);
        break;
    }
    case 18:
        setScaled(xfm.energy, long2(frame), d.scale(0));
        xfm.powerFactorTotal.setValue(word(frame, 6) / 100.0);
        break;
    case 19:
        setTriple(xfm.powerFactor, frame, 100.0);
        break;
    case 20:
        setTriple(xfm.currentLoad, frame, 10.0);
        break;
    case 21:
        setTriple(xfm.currentCrestFactor, frame, 100.0);
        break;
    case 22:
        setTriple(xfm.voltageThd, frame, 10.0);
        break;
    case 23: case 24: case 25: case 26:
        setHarmonics(voltageHarmonics(xfm), mux - 23, frame);
        break;
    case 27:
        setTriple(xfm.currentThd, frame, 10.0);
        break;
    case 28: case 29: case 30: case 31:
        setHarmonics(currentHarmonics(xfm), mux - 28, frame);
        break;
    case 32:
        setTripleScaled(xfm.peakCurrent, frame, d.scale(0));
        break;
    case 33:
        setTriple(xfm.kFactor, frame, 10.0);
        break;
    case 34: {
        xfm.kFactorTotal.setValue(word(frame, 2) / 10.0);
        setScaled(xfm.peakDemand, word(frame, 4), d.scale(0));
        if (d.model.serviceMode())
            break;
        const QDateTime now = QDateTime::currentDateTime();
        // The flags land on the transformer. The `true` has no effect with this table, as none of
        // its rows is limited to panelboards.
        applyEventBits(std::begin(transformerEvents), std::end(transformerEvents), word(frame, 6), xfm, true,
                       d.board, [&](int event, int subunit, bool on) {
                           applyInputEvent(&d.model, entryOf(frame, now, 0, 0, event, subunit), &xfm, &in1, &in2,
                                           on);
                       });
        break;
    }
    case 35: {
        if (d.model.serviceMode())
            break;
        const QDateTime now = QDateTime::currentDateTime();
        const quint16 inputBits = word(frame, 2);
        // All sixteen bits are used, and `inputEvents` is not a plain count: bit 2 is event 120,
        // bit 3 is event 123 and bit 15 is event 113.
        for (int bit = 0; bit < 16; ++bit) {
            applyInputEvent(&d.model, entryOf(frame, now, 0, 0, inputEvents[bit]), &xfm, &in1, &in2,
                            (inputBits >> bit) & 1);
        }
        const quint16 busBits = word(frame, 4);
        // The three bits of this word that are used; the others are ignored. Bits 0 and 1 share
        // event 22 and differ in the subunit.
        const struct { int bit; int event; int subunit; } busEvents[] = {{0, 22, 0}, {1, 22, 16}, {15, 20, 16}};
        for (const auto &row : busEvents) {
            applyInputEvent(&d.model, entryOf(frame, now, 0, 0, row.event, row.subunit), &xfm, &in1, &in2,
                            (busBits >> row.bit) & 1);
        }
        const quint16 breakers = word(frame, 6);
        // Each input breaker has a two-bit state, the first in bits 0 and 1, the second in bits 4
        // and 5. A word of 0x0021 gives state 1 for input 1 and state 2 for input 2. Slots 1 and 2
        // tell their entries apart.
        applyInputBreakerState(&d.model, entryOf(frame, now, 0, 1, 0), &in1, breakers & 3);
        applyInputBreakerState(&d.model, entryOf(frame, now, 0, 2, 0), &in2, (breakers >> 4) & 3);
        break;
    }
    default:
        return 0;
    }
    return 1;
}

} // namespace

// As many decimals as the scale has zeros, which is just enough to show every raw step: 1234 at
// scale 100 reads 12.34. Any other scale, 1 included, shows whole numbers.
int formatDigitsForScale(int scale)
{
    switch (scale) {
    case 10:
        return 1;
    case 100:
        return 2;
    case 1000:
        return 3;
    default:
        return 0;
    }
}

// Takes board frames for either side; the side for the alarms is worked out from the panel number,
// so it is not passed in.
int decodePbmBoardValues(const CanMessage &frame, int panel)
{
    if (panel < 0 || panel >= NumPanels)
        return 0;
    return decode(frame, Unit::START_PBM + panel, [&](const Decoding &d) {
        model::Mains *board = d.model.panelBoard(panel);
        return board ? panelBoardValues(d, frame, panel, *board) : 0;
    });
}

// The side goes into the alarm entries and is not checked against the panel number, so the caller
// has to pass an even panel here and an odd one to the B variant, as the handlers below do.
int decodePbmBreakerValuesA(const CanMessage &frame, int panel)
{
    return panelBreakerValues(frame, panel, 0);
}

int decodePbmBreakerValuesB(const CanMessage &frame, int panel)
{
    return panelBreakerValues(frame, panel, 1);
}

// For frames about the module as a whole. Frames about its breakers have another layout and must
// go to `decodeSfmBreakerValues`; both work on the same board `k` and use its settings.
int decodeSfmValues(const CanMessage &frame, int k)
{
    if (k < 0 || k >= NumSubfeeds)
        return 0;
    return decode(frame, Unit::START_SFM + k, [&](const Decoding &d) {
        model::Mains *board = d.model.subfeedBoard(k);
        return board ? subfeedValues(d, frame, *board) : 0;
    });
}

// Breaker ids are looked up on subfeed board `k` alone, so the same id on another module is a
// different breaker.
int decodeSfmBreakerValues(const CanMessage &frame, int k)
{
    if (k < 0 || k >= NumSubfeeds)
        return 0;
    return decode(frame, Unit::START_SFM + k, [&](const Decoding &d) {
        model::Mains *board = d.model.subfeedBoard(k);
        return board ? subfeedBreakerValues(d, frame, *board) : 0;
    });
}

// Accepts transformer 0 or 1, but the inputs are boards 0 and 1 in either case.
int decodeInputXfmValues(const CanMessage &frame, int transformer)
{
    if (transformer < 0 || transformer > 1)
        return 0;
    return decode(frame, Unit::START_XFM + transformer, [&](const Decoding &d) {
        model::XFM *xfm = d.model.transformerBoard(transformer);
        model::Input *in1 = d.model.inputBoard(0);
        model::Input *in2 = d.model.inputBoard(1);
        // All three boards are required up front, because one frame can write to several of them,
        // as the active input's voltage does.
        if (!xfm || !in1 || !in2)
            return 0;
        return inputTransformerValues(d, frame, *xfm, *in1, *in2);
    });
}

// --- the value handlers of the subscription table ---

namespace {

// These six nodes, times two sides, must stay in step with `NumPanels`.
constexpr int FirstPanelNode = 24;
constexpr int LastPanelNode = 29;

// The panel is worked out from the sending node, so one handler per side serves all six nodes:
// node 26 on side 1 is panel 5. Frames from nodes outside the range are dropped.
void panelBoardHandler(CanMessage *frame, int side)
{
    const int node = frame->SrcMAC;
    if (node >= FirstPanelNode && node <= LastPanelNode)
        decodePbmBoardValues(*frame, 2 * (node - FirstPanelNode) + side);
}

} // namespace

// Always decodes for transformer 0, whichever node sent the frame.
void handleInputXfmValues(CanMessage *frame) { decodeInputXfmValues(*frame, 0); }
void handlePbmBoardValuesA(CanMessage *frame) { panelBoardHandler(frame, 0); }
void handlePbmBoardValuesB(CanMessage *frame) { panelBoardHandler(frame, 1); }
// The breaker handlers have their panel built in and do not look at the sending node, so each must
// be tied to the right frames where it is subscribed. Side A handler n stands for panel 2n.
void pbmBreakerHandlerA0(CanMessage *frame) { decodePbmBreakerValuesA(*frame, 0); }
void pbmBreakerHandlerA1(CanMessage *frame) { decodePbmBreakerValuesA(*frame, 2); }
void pbmBreakerHandlerA2(CanMessage *frame) { decodePbmBreakerValuesA(*frame, 4); }
void pbmBreakerHandlerA3(CanMessage *frame) { decodePbmBreakerValuesA(*frame, 6); }
void pbmBreakerHandlerA4(CanMessage *frame) { decodePbmBreakerValuesA(*frame, 8); }
void pbmBreakerHandlerA5(CanMessage *frame) { decodePbmBreakerValuesA(*frame, 10); }
// Side B handler n stands for panel 2n + 1, which gives the odd numbers that `panelBoardHandler`
// assigns to side 1.
void pbmBreakerHandlerB0(CanMessage *frame) { decodePbmBreakerValuesB(*frame, 1); }
void pbmBreakerHandlerB1(CanMessage *frame) { decodePbmBreakerValuesB(*frame, 3); }
void pbmBreakerHandlerB2(CanMessage *frame) { decodePbmBreakerValuesB(*frame, 5); }
void pbmBreakerHandlerB3(CanMessage *frame) { decodePbmBreakerValuesB(*frame, 7); }
void pbmBreakerHandlerB4(CanMessage *frame) { decodePbmBreakerValuesB(*frame, 9); }
void pbmBreakerHandlerB5(CanMessage *frame) { decodePbmBreakerValuesB(*frame, 11); }
// The handler's number is the subfeed number itself; there is no side to fold in as there is for
// panels.
void sfmHandler0(CanMessage *frame) { decodeSfmValues(*frame, 0); }
void sfmHandler1(CanMessage *frame) { decodeSfmValues(*frame, 1); }
void sfmHandler2(CanMessage *frame) { decodeSfmValues(*frame, 2); }
void sfmHandler3(CanMessage *frame) { decodeSfmValues(*frame, 3); }
void sfmHandler4(CanMessage *frame) { decodeSfmValues(*frame, 4); }
void sfmHandler5(CanMessage *frame) { decodeSfmValues(*frame, 5); }
// Numbered like the `sfmHandler` functions, so `sfmHandler3` and `sfmBreakerHandler3` update the
// same module from two kinds of frame.
void sfmBreakerHandler0(CanMessage *frame) { decodeSfmBreakerValues(*frame, 0); }
void sfmBreakerHandler1(CanMessage *frame) { decodeSfmBreakerValues(*frame, 1); }
void sfmBreakerHandler2(CanMessage *frame) { decodeSfmBreakerValues(*frame, 2); }
void sfmBreakerHandler3(CanMessage *frame) { decodeSfmBreakerValues(*frame, 3); }
void sfmBreakerHandler4(CanMessage *frame) { decodeSfmBreakerValues(*frame, 4); }
void sfmBreakerHandler5(CanMessage *frame) { decodeSfmBreakerValues(*frame, 5); }

} // namespace Model
