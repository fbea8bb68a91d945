#pragma once

#include <numericrange.h>

#include <limits>

namespace model {

// The ranges that mean "no limit" for the values of the tree.
inline constexpr Pelmora::NumericRange<int> WholeIntRange{std::numeric_limits<int>::min(),
                                                          std::numeric_limits<int>::max()};
inline constexpr Pelmora::NumericRange<double> WholeDoubleRange{
        std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max()};

} // namespace model
