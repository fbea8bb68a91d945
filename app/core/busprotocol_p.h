#pragma once

// Payload positions and settings lookups shared by the bus message handlers
// and the board value decoders.

#include "boardsettingscache.h"
#include "datamodel.h"
#include "settings.h"

#include <canmessage.h>
#include <presentationmanager.h>
#include <unitconfiguration.h>

#include <QtMath>

namespace Model {
namespace Bus {

// Little-endian 16-bit word from data byte n (n = 0..6).
inline quint16 word(const CanMessage &frame, int n)
{
    return quint16(frame.data[n] | frame.data[n + 1] << 8);
}

// Little-endian 32-bit value of data bytes 2..5.
inline quint32 long2(const CanMessage &frame)
{
    return quint32(frame.data[2]) | quint32(frame.data[3]) << 8 | quint32(frame.data[4]) << 16
            | quint32(frame.data[5]) << 24;
}

// Whether the frame holds data bytes 0..bytes-1. Bytes a frame did not
// carry read as 0, so a short frame would pass zeros off as readings: the
// handlers ignore it instead.
inline bool carries(const CanMessage &frame, int bytes)
{
    return frame.length >= quint32(bytes);
}

// Value frames always carry all eight bytes.
constexpr int ValueFrameLength = 8;

inline Pelmora::ISettings *settingsOf(const DataModel &model)
{
    Pelmora::PresentationManager *pm = model.presentationManager();
    return pm ? pm->settings() : nullptr;
}

// Through the model's board settings cache, which casts once for each
// presenter registered. GUI thread only, as that cache.
inline App::UnitConfiguration *unitOf(const DataModel &model)
{
    Pelmora::PresentationManager *pm = model.presentationManager();
    return pm ? model.boardSettings().unitOf(pm->configureUnitPresenter()) : nullptr;
}

// The program's store matches a value against its translated options;
// another store is asked the same way through the interface.
inline int storeOptionForValue(const Pelmora::ISettings &settings, int setting, const QVariant &value)
{
    if (const auto *store = qobject_cast<const App::Settings *>(&settings))
        return store->optionForValue(setting, value, QVariantList());
    return settings.optionForValue(setting, value, true, QVariantList());
}

} // namespace Bus
} // namespace Model
