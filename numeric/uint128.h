#pragma once

namespace varnok {

// The compiler's unsigned 128-bit integer: wide enough for a count up to
// 2^63 - 1 times a factor up to 2^63, and for sixteen 8-bit digit counts.
__extension__ typedef unsigned __int128 TUint128;

}  // namespace varnok
