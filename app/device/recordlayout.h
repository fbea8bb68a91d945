#pragma once

// Helpers for the byte-image records of the data store: every record is a
// packed little-endian image whose size and field offsets are fixed.

#include <QtGlobal>

#include <cstddef>

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN,
              "device records are little-endian byte images of host structs");
static_assert(sizeof(float) == 4);

#define VCE_RECORD_SIZE(Type, bytes) \
    static_assert(sizeof(Type) == (bytes), #Type " size")
#define VCE_FIELD_AT(Type, field, offset) \
    static_assert(offsetof(Type, field) == (offset), #Type "::" #field " offset")
