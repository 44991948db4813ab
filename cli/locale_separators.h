#pragma once

#include "search/search_view.h"

namespace varnok {

// The decimal and thousands separators of the user's LC_NUMERIC locale.
// Where the locale has no thousands separator (C, POSIX) it is ",". The C
// library's own number formatting is left in the "C" locale.
TNumberSeparators ReadLocaleSeparators();

}  // namespace varnok
