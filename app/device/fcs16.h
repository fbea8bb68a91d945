#pragma once

// 16-bit frame check sequence of RFC 1662 (reflected polynomial 0x8408,
// initial value 0xFFFF). Configuration records carry it in their last two
// bytes, complemented and low byte first.

#include <QtGlobal>

#include <cstddef>

constexpr quint16 Fcs16Initial = 0xFFFF;
constexpr quint16 Fcs16GoodResidue = 0xF0B8;

// Running FCS of the range from the initial value; no final complement.
quint16 Fcs16(const void *data, std::size_t length);
// Continues a running FCS over further bytes.
quint16 Fcs16Update(quint16 fcs, const void *data, std::size_t length);
// True when the running FCS of the range equals value.
bool Fcs16Matches(const void *data, std::size_t length, quint16 value);
// Stores the complement of the FCS over the first size - 2 bytes into the
// last two bytes, low byte first. Does nothing for a size below 2.
void Fcs16Append(void *record, std::size_t size);
// True when the FCS over the whole record, stored FCS included, gives the
// good residue; false for an empty range.
bool Fcs16Check(const void *record, std::size_t size);
