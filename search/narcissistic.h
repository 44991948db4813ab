#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace varnok {

// Beyond this width even w * 9^w is below 10^(w-1): no w-digit number can
// equal the sum of the w-th powers of its digits.
inline constexpr int MaxNarcissisticWidth = 60;

// Called once per width, in increasing order of width, with that width's
// numbers in increasing order as decimal strings.
using TWidthFound = std::function<void(int width, const std::vector<std::string>& numbers)>;

// Finds every integer of 1..maxWidth digits that equals the sum of its digits
// each raised to the number of digits, on `jobs` threads (0: one per
// hardware thread). Widths are reported through onWidth, on the calling
// thread, as each one completes; when `stop` becomes true the search returns
// after the width in progress is abandoned (that width is not reported, nor
// any after it). Answers true when every width was searched. A maxWidth above
// MaxNarcissisticWidth searches up to MaxNarcissisticWidth.
bool FindNarcissisticNumbers(int maxWidth, unsigned jobs, const std::atomic<bool>& stop,
                             const TWidthFound& onWidth);

// The same for the widths firstWidth..lastWidth only (within 1..60).
bool FindNarcissisticNumbersInWidths(int firstWidth, int lastWidth, unsigned jobs,
                                     const std::atomic<bool>& stop, const TWidthFound& onWidth);

// The numbers of one width, in increasing order, found on the calling thread.
std::vector<std::string> FindNarcissisticNumbersOfWidth(int width);

}  // namespace varnok
