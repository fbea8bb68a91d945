// The data model's bus requests: the frame composer every request goes
// through, board resets, the contact configuration and delays, and the two
// ways received frames come in (injected as text, and the test loop).

#include "busprotocol_p.h"
#include "datamodel.h"
#include "datamodellogging.h"

#include <canmessage.h>
#include <canmessagerouter.h>

#include <QDebug>

#include <cmath>

namespace Model {

namespace {

using Unit = App::UnitIndex;

// The Contact1 and String, Type and Delay names are the first ids of consecutive runs. The code
// adds a contact index to them, so the settings of one run must stay adjacent and in order.
constexpr int OutputContact1ContactSource = App::Settings::OutputContact1ContactSource;
constexpr int OutputContact1HoldDuration = App::Settings::OutputContact1HoldDuration;
constexpr int InputContactCustomer1String = App::Settings::InputContactCustomer1String;
constexpr int InputContactInternal1String = App::Settings::InputContactInternal1String;
constexpr int InputContactCustomer1Type = App::Settings::InputContactCustomer1Type;
constexpr int InputContactInternal1Type = App::Settings::InputContactInternal1Type;
constexpr int InputContactCustomer1Delay = App::Settings::InputContactCustomer1Delay;
constexpr int InputContactInternal1Delay = App::Settings::InputContactInternal1Delay;

constexpr uint AllNodes = 63;
constexpr uint ThisProgram = 0;
constexpr uint TransformerReset = 20;
constexpr uint PanelBoardReset = 21;
constexpr uint SubfeedReset = 22;

const char *yesNo(bool on)
{
    return on ? "true" : "false";
}

// The low 8 bits of a number truncated toward zero; a number that has no
// integer part to speak of (NaN, infinite, beyond 64 bits) gives 0.
quint8 lowByte(double value)
{
    // The limit lies just under 2^63, about 9.22e18, because converting a larger double to qint64
    // is undefined.
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18)
        return 0;
    // Larger numbers keep only their low byte: 300.7 becomes 300 and then 44, while -1.5 becomes
    // -1 and then 255.
    return quint8(qint64(std::trunc(value)) & 0xFF);
}

// The contact mask of `count` contacts: two bits each, 0 while the
// contact's text is the first option, else its type option index + 1.
int contactMask(const Pelmora::ISettings *settings, int firstText, int firstType, int count)
{
    // Without settings each contact is reported as unused.
    if (!settings)
        return 0;
    int mask = 0;
    for (int i = 0; i < count; ++i) {
        const int inUse = Bus::storeOptionForValue(*settings, firstText,
                                                   settings->settingValue(firstText + i).toString());
        const int type = Bus::storeOptionForValue(*settings, firstType,
                                                  settings->settingValue(firstType + i).toString());
        // With contact 0 on type option 0 and contact 1 on type option 1, the mask is 1 | (2 << 2)
        // = 9. A field holds at most 3, so a type index above 2 would spill into the next contact.
        if (inUse != 0)
            mask |= (type + 1) << (2 * i);
    }
    return mask;
}

} // namespace

// Replaces the previous observer. The observer is the only receiver of what sendCanMessage
// composes, so an empty one silences the bus requests.
void DataModel::setFrameObserver(FrameObserver observer)
{
    m_frameObserver = std::move(observer);
}

// Each request in the data model ends up here. The frame is a local object that is gone on return,
// and without an observer it is dropped with no sign to the caller.
void DataModel::sendCanMessage(uint MsgClass, uint DstMAC, uint SrcMAC, uint SrvCode, bool FragMsg,
                               bool RespRequest, const char *buffer, int len, bool extendedID)
{
    const CanMessage frame(MsgClass, DstMAC, SrcMAC, SrvCode, FragMsg, RespRequest, buffer, len, extendedID);
    if (m_frameObserver)
        m_frameObserver(frame);
}

void DataModel::sendCanMessage(uint MsgClass, uint DstMAC, uint SrcMAC, uint SrvCode, bool FragMsg,
                               bool RespRequest, const char *buffer, int len)
{
    sendCanMessage(MsgClass, DstMAC, SrcMAC, SrvCode, FragMsg, RespRequest, buffer, len, true);
}

void DataModel::sendCanMessage(CanMessage *)
{
}

// The board's range picks the destination, the payload bytes and the service. A single reset sends
// one frame with that service. A global reset ignores the chosen service and length and sends one
// frame for each of the three board types.
void DataModel::resetBoard(unsigned kind, int board, int slot, bool global)
{
    // Only static operations of the configuration presenter: this runs on
    // the board initialisation worker too.
    char payload[3] = {char(quint8(kind)), 0, 0};
    uint destination = 0;
    uint service = 0;
    int length = 0;
    const char *name = nullptr;
    const char *pressed = " pressed board: ";
    if (board == Unit::START_XFM || board == Unit::XFMLAST) {
        destination = global ? AllNodes : uint(Unit::nodeForBoard(Unit::UnitBoards(board)));
        // A single transformer reset carries only the first byte. The two 0xFF bytes matter for a
        // global reset, where the same buffer also fills the longer panel and subfeed frames.
        payload[1] = payload[2] = char(0xFF);
        service = TransformerReset;
        length = 1;
        name = "xfm reset ";
        pressed = " pressed  board: ";
    } else if (board >= Unit::START_PBM && board <= Unit::PBMLAST) {
        if (global) {
            destination = AllNodes;
            payload[1] = payload[2] = char(0xFF);
        } else {
            destination = uint(Unit::nodeForBoard(Unit::UnitBoards(board)));
            // The offset from START_PBM alternates between 0 and 1, so the fourth board, at offset
            // 3, gives 1.
            payload[1] = char((board - Unit::START_PBM) % 2);
            payload[2] = char(quint8(slot));
        }
        service = PanelBoardReset;
        length = 3;
        name = "pbm reset ";
    } else if (board >= Unit::START_SFM && board <= Unit::SFMLAST) {
        destination = global ? AllNodes : uint(Unit::nodeForBoard(Unit::UnitBoards(board)));
        payload[1] = global ? char(0xFF) : char(quint8(slot));
        // Lies beyond the two bytes of a subfeed frame, but goes out in the three-byte panel frame
        // of a global reset.
        payload[2] = char(0xFF);
        service = SubfeedReset;
        length = 2;
        name = "sfm reset ";
    }
    if (name) {
        qCDebug(lcDataModel).nospace() << name << kind << pressed << board << " slot: " << slot
                                       << " global: " << yesNo(global);
    }

    if (!global) {
        sendCanMessage(0, destination, ThisProgram, service, false, true, payload, length, true);
        return;
    }
    // All three frames share one buffer of kind, 0xFF, 0xFF. Each takes as many leading bytes as
    // its service uses: 1, 3 and 2.
    sendCanMessage(0, destination, ThisProgram, TransformerReset, false, true, payload, 1, true);
    sendCanMessage(0, destination, ThisProgram, PanelBoardReset, false, true, payload, 3, true);
    sendCanMessage(0, destination, ThisProgram, SubfeedReset, false, true, payload, 2, true);
}

// Eight contacts at two bits each fill 16 bits, which is why the configuration frame gives this
// mask two bytes.
int DataModel::internalContactMask() const
{
    return contactMask(Bus::settingsOf(*this), InputContactInternal1String, InputContactInternal1Type, 8);
}

int DataModel::customerContactMask() const
{
    return contactMask(Bus::settingsOf(*this), InputContactCustomer1String, InputContactCustomer1Type, 2);
}

// The frame's layout is the internal mask in bytes 0 and 1, the customer mask in 2 and 3, the
// output contact sources in 4 and 5, and the hold durations in 6 and 7. Without settings the frame
// still goes out, filled with zeros. The result is true either way.
bool DataModel::sendContactConfiguration()
{
    const Pelmora::ISettings *settings = Bus::settingsOf(*this);
    char payload[8] = {};
    if (settings) {
        const int internal = internalContactMask();
        const int customer = customerContactMask();
        // The low byte goes first: a mask of 0x0109 is sent as 0x09, 0x01.
        payload[0] = char(internal & 0xFF);
        payload[1] = char((internal >> 8) & 0xFF);
        payload[2] = char(customer & 0xFF);
        payload[3] = char((customer >> 8) & 0xFF);
        for (int i = 0; i < 2; ++i) {
            const int source = OutputContact1ContactSource + i;
            // The frame carries the position of the chosen option, not the stored value.
            payload[4 + i] = char(quint8(Bus::storeOptionForValue(*settings, source, settings->settingValue(source))));
        }
        // In tenths, as the screen shows it.
        for (int i = 0; i < 2; ++i) {
            const int hold = OutputContact1HoldDuration + i;
            // One byte holds up to 255 steps, which is 25.5 in the setting's own unit.
            payload[6 + i] = char(lowByte(double(settings->takenSteps(hold, settings->settingValue(hold)))));
        }
    }
    sendCanMessage(3, AllNodes, ThisProgram, 9, false, true, payload, int(sizeof payload), true);
    return true;
}

// Requests made while the timer runs join the pending one. The timer is not restarted, so a steady
// stream of changes cannot keep postponing it.
void DataModel::requestContactConfiguration()
{
    if (!m_contactConfigurationTimer.isActive())
        m_contactConfigurationTimer.start();
}

// One changed delay resends its whole group, split over two services. Positions 2 to 7 are
// internal contacts 1 to 6, positions 8 and 9 are internal contacts 7 and 8, and positions 0 and 1
// are the customer contacts. Any other position sends nothing and returns false.
bool DataModel::sendInputContactDelays(int position, double value)
{
    const Pelmora::ISettings *settings = Bus::settingsOf(*this);
    const auto stored = [settings](int setting) {
        // Text that is no number and missing settings both give 0.
        return settings ? char(settings->settingValue(setting).toInt() & 0xFF) : char(0);
    };
    const char replaced = char(lowByte(value));

    if (position >= 2 && position <= 7) {
        char payload[6];
        for (int i = 0; i < 6; ++i)
            payload[i] = stored(InputContactInternal1Delay + i);
        // The new value overrides the stored one, so the frame is right even if the setting has
        // not been saved yet. Position 5 replaces byte 3, the delay of internal contact 4.
        payload[position - 2] = replaced;
        // Both delay frames pass false for extendedID, unlike the other requests here.
        sendCanMessage(8, AllNodes, ThisProgram, 19, false, true, payload, 6, false);
        return true;
    }
    if (position == 0 || position == 1 || position == 8 || position == 9) {
        char payload[4] = {stored(InputContactInternal1Delay + 6), stored(InputContactInternal1Delay + 7),
                           stored(InputContactCustomer1Delay), stored(InputContactCustomer1Delay + 1)};
        // The internal contacts lead this frame: position 9 replaces byte 1, and position 1
        // replaces byte 3.
        payload[position < 2 ? 2 + position : position - 8] = replaced;
        sendCanMessage(8, AllNodes, ThisProgram, 20, false, true, payload, 4, false);
        return true;
    }
    return false;
}

// Builds a received frame from text, with the length in decimal and the id and bytes in
// hexadecimal. A part that cannot be parsed is logged and counts as 0, and the frame is dispatched
// all the same.
void DataModel::injectMessage(const QString &messageId, const QString &length, const QList<QString> &message)
{
    bool ok = false;
    int n = length.toInt(&ok, 10);
    if (!ok) {
        qCDebug(lcDataModel) << "Failed to resolve message length";
        n = 0;
    }
    quint32 id = messageId.toUInt(&ok, 16);
    if (!ok) {
        qCDebug(lcDataModel) << "Failed to resolve message ID";
        id = 0;
    }

    // A frame holds at most 8 bytes, and only the byte texts given are read.
    n = std::clamp(n, 0, std::min(CanMessage::MaxLength, int(message.size())));
    // Starts at zero, so a byte whose text cannot be read stays 0 and the later bytes keep their
    // positions.
    char bytes[CanMessage::MaxLength] = {};
    QString shown;
    for (int i = 0; i < n; ++i) {
        shown += message.at(i) + QLatin1Char(' ');
        const uint byte = message.at(i).toUInt(&ok, 16);
        if (ok)
            bytes[i] = char(byte & 0xFF);
        else
            qCDebug(lcDataModel).nospace() << "Failed to resolve byte at position [" << i << "]";
    }
    // 2047 is 0x7FF, the largest 11-bit identifier. An id of "7FF" is therefore taken as standard
    // and "800" as extended.
    const bool extended = id > 2047;
    qCDebug(lcDataModel).nospace() << "MessageId: " << messageId << " Extended: " << yesNo(extended)
                         << " Length: " << length << " Message: " << shown;
    m_router->dispatch(new CanMessage(id, bytes, n, extended));
}

// Dispatches three fixed frames through the same router as injected messages. The payload is the
// character '0', byte value 0x30, not zero. All three are marked extended, even 0x408, which would
// fit a standard identifier.
void DataModel::testLoop()
{
    char payload[8];
    std::fill(std::begin(payload), std::end(payload), '0');
    for (const quint32 id : {0x1000000u, 0x20000u, 0x408u})
        m_router->dispatch(new CanMessage(id, payload, int(sizeof payload), true));
}

} // namespace Model
