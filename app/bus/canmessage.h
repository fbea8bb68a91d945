#pragma once

#include <QtGlobal>

// One frame of the unit's internal bus: the raw frame (identifier, up to
// eight data bytes, 29-bit or 11-bit identifier) together with the protocol
// fields the identifier and the first data bytes carry.
//
// 29-bit identifier: class in bits 24-27, destination 17-22, source 10-15,
// service code 3-9, fragment flag bit 1, response request bit 0.
// 11-bit identifier: class in bits 6-9, source 0-5; data[0] holds the
// destination (bits 0-5) and the fragment flag (bit 7), data[1] the service
// code (bits 0-6) and the response request (bit 7); at most six payload
// bytes follow.
class CanMessage
{
public:
    static constexpr int MaxLength = 8;
    static constexpr int MaxStandardPayload = MaxLength - 2;

    CanMessage();
    // A received frame: copies at most 8 bytes and decodes the fields from
    // the identifier (and, for an 11-bit frame, from the first two bytes;
    // bytes that were not received read as 0). A negative len counts as 0.
    CanMessage(quint32 id, const char *bytes, int len, bool extendedID);
    // A frame to send, packed from its fields; each field is masked to its
    // width on the bus, the field members keep the values as given.
    CanMessage(uint MsgClass, uint DstMAC, uint SrcMAC, uint SrvCode,
               bool FragMsg, bool RespRequest,
               const char *buffer, int len, bool extendedID);
    CanMessage(const CanMessage &other) { copyFrom(other); }
    CanMessage &operator=(const CanMessage &other)
    {
        if (this != &other)
            copyFrom(other);
        return *this;
    }

    // Identifier, length and the valid data bytes; the decoded fields and
    // the identifier kind are not compared.
    bool operator==(const CanMessage &other) const;
    bool operator!=(const CanMessage &other) const { return !(*this == other); }

    // Bit n % 8 of data[n / 8]; false outside 0-63.
    bool bit(int n) const;

    quint32 id = 0;
    quint8 data[MaxLength] = {};
    quint32 length = 0;
    quint8 flags = 0;    // reserved, always 0
    quint8 reserved = 0; // reserved, always 0
    bool extendedID = false;
    quint16 MsgClass = 0;
    quint16 DstMAC = 0;
    quint16 SrcMAC = 0;
    quint16 SrvCode = 0;
    bool FragMsg = false;
    bool RespRequest = false;

private:
    void decodeFields();
    // Inline: each received frame is copied once onto the heap.
    void copyFrom(const CanMessage &other)
    {
        id = other.id;
        length = other.length < quint32(MaxLength) ? other.length : quint32(MaxLength);
        for (int i = 0; i < MaxLength; ++i)
            data[i] = other.data[i];
        flags = other.flags;
        reserved = other.reserved;
        extendedID = other.extendedID;
        MsgClass = other.MsgClass;
        DstMAC = other.DstMAC;
        SrcMAC = other.SrcMAC;
        SrvCode = other.SrvCode;
        FragMsg = other.FragMsg;
        RespRequest = other.RespRequest;
    }
};
