#pragma once

// Received bus frames from arbitrary bytes, dispatched through the data
// model's router to the program's handler table and board decoders on a
// unit with every board enabled (BusFixture). Each frame is read as one
// byte of kind (bit 0: 29-bit identifier; bits 1-4: the length the driver
// reports, 0-15), four bytes of identifier (little-endian) and as many
// data bytes as the length says, up to 8 (fewer where the input ends).

#include "busfixture.h"

#include <canmessage.h>

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstring>

// Whatever the frames, nothing may crash and every frame the model sends
// in answer must fit the bus. Returns an empty text when that holds. The
// unit must have started; it keeps what earlier frames did to it.
inline QString fuzzBusFrames(BusFixture &unit, const uint8_t *data, size_t size)
{
    constexpr int maxFrames = 256;
    unit.sent.clear();
    size_t at = 0;
    for (int n = 0; n < maxFrames && at + 5 <= size; ++n) {
        const bool extended = data[at] & 1;
        const int length = (data[at] >> 1) & 0x0F;
        quint32 id = 0;
        std::memcpy(&id, data + at + 1, 4);
        at += 5;
        char bytes[CanMessage::MaxLength] = {};
        const size_t available = qMin(size - at, size_t(qMin(length, int(CanMessage::MaxLength))));
        std::memcpy(bytes, data + at, available);
        at += available;
        unit.dispatch(new CanMessage(id, bytes, length, extended));
    }
    for (const CanMessage &frame : qAsConst(unit.sent)) {
        if (frame.length > quint32(CanMessage::MaxLength))
            return QStringLiteral("a frame sent with %1 data bytes").arg(frame.length);
    }
    return QString();
}

// The same on a unit of its own.
inline QString fuzzBusFramesOnNewUnit(const uint8_t *data, size_t size)
{
    BusFixture unit;
    unit.start();
    return fuzzBusFrames(unit, data, size);
}
