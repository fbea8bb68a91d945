/*
 * Converts between the raw bytes of a bus frame and its protocol fields. The id-and-bytes
 * constructor stores what came in and lets decodeFields() fill the fields; the field constructor
 * packs the other way. Packing and decoding share the masks but each spell out the shifts, so a
 * layout change has to be made in both. The raw part and the fields are separate public members:
 * writing one afterwards does not update the other.
 */
#include "canmessage.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr quint32 ClassMask = 0xF;
constexpr quint32 MacMask = 0x3F;
constexpr quint32 ServiceMask = 0x7F;
constexpr quint8 HighBit = 0x80;

int clampedLength(int len, int max)
{
    return std::clamp(len, 0, max);
}

} // namespace

CanMessage::CanMessage() = default;

CanMessage::CanMessage(quint32 id, const char *bytes, int len, bool extendedID)
    : id(id)
    , length(quint32(clampedLength(len, MaxLength)))
    , extendedID(extendedID)
{
    // A null pointer makes an empty frame, whatever len says.
    if (bytes)
        std::memcpy(data, bytes, length);
    else
        length = 0;
    decodeFields();
}

CanMessage::CanMessage(uint MsgClass, uint DstMAC, uint SrcMAC, uint SrvCode,
                       bool FragMsg, bool RespRequest,
                       const char *buffer, int len, bool extendedID)
    : extendedID(extendedID)
    , MsgClass(quint16(MsgClass))
    , DstMAC(quint16(DstMAC))
    , SrcMAC(quint16(SrcMAC))
    , SrvCode(quint16(SrvCode))
    , FragMsg(FragMsg)
    , RespRequest(RespRequest)
{
    // Zeroing len keeps both branches below from copying out of a null buffer.
    if (!buffer)
        len = 0;
    if (extendedID) {
        // Class 1, destination 63, source 0, service 11 with a response request give 0x01000000 |
        // 0x7E0000 | 0x58 | 1 = 0x017E0059.
        id = (MsgClass & ClassMask) << 24
            | (DstMAC & MacMask) << 17
            | (SrcMAC & MacMask) << 10
            | (SrvCode & ServiceMask) << 3
            | (FragMsg ? 1u << 1 : 0u)
            | (RespRequest ? 1u : 0u);
        const int payload = clampedLength(len, MaxLength);
        if (payload > 0)
            std::memcpy(data, buffer, size_t(payload));
        length = quint32(payload);
    } else {
        id = (MsgClass & ClassMask) << 6 | (SrcMAC & MacMask);
        data[0] = quint8((DstMAC & MacMask) | (FragMsg ? HighBit : 0));
        data[1] = quint8((SrvCode & ServiceMask) | (RespRequest ? HighBit : 0));
        const int payload = clampedLength(len, MaxStandardPayload);
        if (payload > 0)
            std::memcpy(data + 2, buffer, size_t(payload));
        // length counts the two header bytes, so an empty payload still gives 2.
        length = quint32(payload + 2);
    }
}

bool CanMessage::operator==(const CanMessage &other) const
{
    if (id != other.id || length != other.length)
        return false;
    // A length set above 8 by hand must not read past the data bytes.
    const size_t n = std::min<quint32>(length, MaxLength);
    return std::memcmp(data, other.data, n) == 0;
}

bool CanMessage::bit(int n) const
{
    if (n < 0 || n >= MaxLength * 8)
        return false;
    // Bits count up from the lowest bit of each byte: n = 15 reads bit 7 of data[1].
    return (data[n / 8] >> (n % 8)) & 1;
}

void CanMessage::decodeFields()
{
    if (extendedID) {
        MsgClass = quint16((id >> 24) & ClassMask);
        DstMAC = quint16((id >> 17) & MacMask);
        SrcMAC = quint16((id >> 10) & MacMask);
        SrvCode = quint16((id >> 3) & ServiceMask);
        FragMsg = id & (1u << 1);
        RespRequest = id & 1u;
    } else {
        // data[] starts zeroed, so a frame shorter than two bytes decodes
        // its destination and service code as 0.
        MsgClass = quint16((id >> 6) & ClassMask);
        SrcMAC = quint16(id & MacMask);
        DstMAC = quint16(data[0] & MacMask);
        FragMsg = data[0] & HighBit;
        SrvCode = quint16(data[1] & ServiceMask);
        RespRequest = data[1] & HighBit;
    }
}
