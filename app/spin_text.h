#pragma once

#include <optional>
#include <string_view>

namespace varnok {

// How the spin box reads its text, apart from the widget (and from Qt). An
// integer is an optional sign '+' or '-' and one or more ASCII digits, of any
// length; blanks (ASCII white space) before and after it do not count.

// The text as an integer, or minimum when the text is not an integer in the
// signed 32-bit range. Not pulled into the bounds.
int SpinTextValue(std::u16string_view text, int minimum);

// The value that leaving the box writes in place of an integer outside
// minimum..maximum: the nearer bound, however long the integer. Nothing when
// the text stays as it is: an integer within the bounds, or no integer.
std::optional<int> SpinTextPulledIntoBounds(std::u16string_view text, int minimum, int maximum);

}  // namespace varnok
