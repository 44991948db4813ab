#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "power_sums/detail/digit_tally.h"
#include "power_sums/detail/packed_digits.h"
#include "power_sums/detail/split_tally.h"
#include "power_sums/detail/width_engine.h"
#include "power_sums/power_sums.h"

namespace varnok {

// A way to search a width: how its sums pack their digits, the tally format
// of its counts, and the widths it serves: up to its largest count and to
// `Widest`, the widest search of the bases it holds. The sums of a width
// take width + 1 digits.
template <class TFieldsOfKind, class TFormatOfKind, int Widest>
struct TPlanKind {
  using TFields = TFieldsOfKind;
  using TFormat = TFormatOfKind;
  static constexpr int LargestBase = std::min(TFields::LargestBase, TFormat::Digits);
  static constexpr int MaxWidth = std::min(TFormat::FieldMax, Widest);
  static constexpr int MaxWords = MaxWidth / TFields::PerWord + 1;

  static constexpr int WordsOf(int width) { return width / TFields::PerWord + 1; }

  static constexpr bool Holds(const TSearchScope& scope, int width) {
    return scope.Base <= LargestBase && width <= MaxWidth;
  }
};

// Bases up to 16 in nibbles; the widest of their searches is that of a
// fixed power.
struct TNarrowKind : TPlanKind<TNibbleFields, TNarrowTally, MaxFixedPower> {
  static constexpr std::string_view Name = "narrow";
};
struct TNarrowLongKind : TPlanKind<TNibbleFields, TNarrowLongTally, MaxFixedPower> {
  static constexpr std::string_view Name = "narrow long";
};
struct TWideKind : TPlanKind<TNibbleFields, TWideTally, MaxFixedPower> {
  static constexpr std::string_view Name = "wide";
};

// Bases 17 to 32 in 5-bit fields, then 33 to 36 in 6-bit ones. Up to base
// 22 a fixed power makes the widest search; base 32's bound is 287.
using TFiveBitFields = TDigitFields<5>;
using TSixBitFields = TDigitFields<6>;
struct TSeventeenKind : TPlanKind<TFiveBitFields, TWideTallyOfSeventeen, MaxFixedPower> {
  static constexpr std::string_view Name = "5-bit, 128-bit tally";
};
// The narrower widths of bases 18 to 36 in tallies of fewer words.
struct TFiveBitShort2Kind : TPlanKind<TFiveBitFields, TShortTally2, MaxFixedPower> {
  static constexpr std::string_view Name = "5-bit, tally of 2 words of 5-bit counts";
};
struct TFiveBitMid2Kind : TPlanKind<TFiveBitFields, TMidTally2, MaxFixedPower> {
  static constexpr std::string_view Name = "5-bit, tally of 2 words of 6-bit counts";
};
struct TFiveBitLong2Kind : TPlanKind<TFiveBitFields, TLongTally2, MaxFixedPower> {
  static constexpr std::string_view Name = "5-bit, tally of 2 words of 7-bit counts";
};
struct TFiveBitShort3Kind : TPlanKind<TFiveBitFields, TShortTally3, MaxFixedPower> {
  static constexpr std::string_view Name = "5-bit, tally of 3 words of 5-bit counts";
};
struct TFiveBitMid3Kind : TPlanKind<TFiveBitFields, TMidTally3, MaxFixedPower> {
  static constexpr std::string_view Name = "5-bit, tally of 3 words of 6-bit counts";
};
struct TSixBitShort3Kind : TPlanKind<TSixBitFields, TShortTally3, MaxSearchWidth> {
  static constexpr std::string_view Name = "6-bit, tally of 3 words of 5-bit counts";
};
struct TSixBitMid4Kind : TPlanKind<TSixBitFields, TMidTally4, MaxSearchWidth> {
  static constexpr std::string_view Name = "6-bit, tally of 4 words of 6-bit counts";
};
struct TFiveBitSplit3Kind : TPlanKind<TFiveBitFields, TSplitTally3, MaxFixedPower> {
  static constexpr std::string_view Name = "5-bit, tally of 3 words";
};
struct TFiveBitSplit5Kind : TPlanKind<TFiveBitFields, TSplitTally5, 287> {
  static constexpr std::string_view Name = "5-bit, tally of 5 words";
};
struct TSixBitKind : TPlanKind<TSixBitFields, TSplitTally5, MaxSearchWidth> {
  static constexpr std::string_view Name = "6-bit, tally of 5 words";
};

// In the order they are tried, the 64-bit tallies first: each width gets
// the first that holds it. The last holds every width of every search.
using TPlanKinds = std::tuple<TNarrowKind, TNarrowLongKind, TWideKind, TSeventeenKind,
                              TFiveBitShort2Kind, TFiveBitMid2Kind, TFiveBitLong2Kind,
                              TFiveBitShort3Kind, TFiveBitMid3Kind, TSixBitShort3Kind,
                              TSixBitMid4Kind, TFiveBitSplit3Kind, TFiveBitSplit5Kind, TSixBitKind>;

class TWidthEngine::TWalker {
 public:
  virtual ~TWalker() = default;
  // Appends the base-B digit text of each solution of the task to `digits`.
  virtual bool Walk(const TTask& task, const std::atomic<bool>& stop,
                    std::vector<std::string>& digits, TWalkTrace* trace,
                    std::atomic<int>* reached) const = 0;
};

// The plan of `words` words of the kind, from 1 to TKind::MaxWords, and
// the walk over it. Each kind's walkers are compiled in a source file of
// their own (width_walkers_*.cpp).
template <class TKind>
std::unique_ptr<const TWidthEngine::TWalker> MakeWalker(int words, const TSearchScope& scope,
                                                        int width);

}  // namespace varnok
