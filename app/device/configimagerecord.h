#pragma once

// Shared steps of the configuration images: refreshing a record from the
// store and committing it, with the remembered FCS that tells the image
// whether another writer stored the record since.

#include "gbldata.h"

#include <QtGlobal>

namespace ConfigImageRecord {

// Reads the stored record into the image's copy; true when its FCS differs
// from the remembered one, which then takes the new value. A failed read
// leaves the image untouched and reports no change.
template<typename Record>
bool refresh(unsigned type, unsigned index, Record &image, qint32 &rememberedFcs)
{
    Record stored;
    if (GblDataRead(type, index, &stored) != 0)
        return false;
    image = stored;
    const qint32 fcs = stored.fcs;
    if (fcs == rememberedFcs)
        return false;
    rememberedFcs = fcs;
    return true;
}

// Writes the image's copy (which receives its FCS), reads the record back
// and remembers its FCS. True only when the store took the record.
template<typename Record>
bool commit(unsigned type, unsigned index, Record &image, qint32 &rememberedFcs)
{
    if (GblDataWrite(type, index, &image) != 0)
        return false;
    Record stored;
    if (GblDataRead(type, index, &stored) == 0)
        image = stored;
    rememberedFcs = image.fcs;
    return true;
}

} // namespace ConfigImageRecord
