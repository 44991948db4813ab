#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varnok {

// Number texts shown to the user. They never consult the process's C locale:
// the separators are passed in, as the view reports them, and may take
// several bytes each.

// "%d": plain decimal, no separators.
std::string FormatDecimal(std::int64_t value);

// "%.1f", "%.2f": fixed point with `decimals` decimals after the given
// decimal separator, rounded to nearest.
std::string FormatFixed(double value, int decimals, std::string_view decimalSeparator);

// "%.0n": rounded to a whole number, the thousands separator between groups of
// three digits (exact for every whole value a double holds, so all counts up to
// 2^53).
std::string FormatGrouped(double value, std::string_view thousandsSeparator);

}  // namespace varnok
