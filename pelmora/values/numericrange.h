#pragma once

namespace Pelmora {

// Inclusive bounds of an integer or real value.
template <typename T>
struct NumericRange
{
    T minimum;
    T maximum;
};

} // namespace Pelmora
