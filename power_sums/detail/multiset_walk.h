#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "power_sums/detail/width_plan.h"

namespace varnok {

// A depth-first walk over the digit multisets of one width: it chooses how
// many of each digit, from B - 1 down to 0, carrying the power sum of the
// digits chosen so far. Invariant: a branch is walked only while the sums it
// can still reach meet the range of w-digit numbers, and the leading digits
// all those sums share fit the counts chosen and the digits still to come.
//
// The steps at each digit d, below the two top digits that the task fixes:
//   1. The branch's prefix already holds some of d: at least that many are
//      chosen. Try each count of d from there up.
//   2. Skip a count whose residue gap modulo B - 1 cannot close.
//   3. Where the band of places each count adds is wide, skip a count when
//      the places just below the prefix, added up in one word, already
//      show a digit more than there is room for.
//   4. Add the count's multiple to the sum; once it is past the range, so
//      are the sums of every larger count: stop.
//   5. Extend the prefix shared by the sums still reachable; drop the count
//      when the prefix needs more of a digit than there is room for.
//   6. Count the prefix's smaller digits in at once, and descend to d - 1.
// At digit 0 the multiset is whole: its sum is a solution when its digits
// are the multiset.
template <int Words, class TFormat, class TFields = TNibbleFields>
class TMultisetWalk {
 public:
  using TPlan = TWidthPlan<Words, TFormat, TFields>;
  using TDigits = typename TPlan::TDigits;
  using TMultiple = typename TPlan::TMultiple;
  using TTally = typename TFormat::TTally;

  // When `reached` is given, the walk stores there the count of the digit
  // B - 3 it has come to, as it enters a branch of that count: the
  // multisets with fewer of that digit are behind it. Any thread may read
  // it, for progress.
  TMultisetWalk(const TPlan& plan, const std::atomic<bool>& stop,
                std::atomic<int>* reached = nullptr)
      : plan_(plan),
        stop_(stop),
        reached_(reached),
        reachedDigit_(reached != nullptr ? plan.Base - 3 : -2) {}

  // Walks the multisets with the given counts of the digits B - 1 and B - 2,
  // and of B - 3 unless `thirdCount` is -1, appending each solution's base-B
  // digit text to `found`; answers false when the stop flag cut the walk
  // short. The counts given are chosen as the walk chooses its own.
  bool WalkFrom(int topCount, int nextCount, int thirdCount, std::vector<std::string>& found) {
    found_ = &found;
    const int top = plan_.Base - 1;
    const int fixed = thirdCount < 0 ? 2 : 3;  // the digits whose counts are given
    const int remaining = plan_.Width - topCount - nextCount - std::max(thirdCount, 0);
    if (remaining < 0) return true;
    const std::array<std::pair<int, int>, 3> given{
        {{top, topCount}, {top - 1, nextCount}, {top - 2, thirdCount}}};
    TBranch branch{{}, {}, {}, 0};
    for (const auto& [digit, count] : std::span(given).first(static_cast<std::size_t>(fixed))) {
      counts_[static_cast<std::size_t>(digit)] = count;
      branch.Sum.Add(plan_.Multiple(digit, count).Digits, plan_.Packing);
      branch.Headroom += TFormat::HeadroomOf(digit, count);
      branch.Gap = AddGaps(branch.Gap, plan_.Multiple(digit, count).Gap);
    }
    if (top == 1) {  // base 2: the task is the whole multiset
      CheckLeaf(branch.Sum);
      return true;
    }
    const int first = top - fixed;  // the first digit the walk chooses
    if (IsPastRange(branch.Sum) || !GapCanClose(first, remaining, branch.Gap)) return true;
    const bool holdsSolutions =
        SettleSharedPrefix(first, plan_.Multiple(first, remaining), remaining, {}, 0, branch);
    if (holdsSolutions) Descend(first, remaining, branch);
    return !stopped_;
  }

  // The trace of the walk so far (see TWalkTrace).
  const TWalkTrace& Trace() const { return trace_; }

 private:
  // The leading digits shared by every sum a branch can reach.
  struct TPrefix {
    TTally Tally{};  // how many of each digit they hold
    int Length = 0;
  };

  // A branch of the walk: the counts of some top digits are chosen. The
  // smaller digits its prefix holds are part of every solution below it, so
  // they are counted in already: in its sum and gap, and as the least count
  // of each digit still to choose.
  struct TBranch {
    TDigits Sum;      // power sum of the digits chosen and of those fixed
    TPrefix Prefix;   // shared by every sum the branch reaches
    TTally Headroom;  // the chosen counts as limits (see HeadroomOf)
    int Gap;          // of the same digits, modulo B - 1 (see GapCanClose)
    // How many of the prefix's digits are at most the digit to choose next
    // (SmallDigitsIn), counted once as the prefix is settled.
    int Fixed = 0;
  };

  // Counts the choices of one loop in a local and adds them to the walk's
  // total at its end, so that the loop does not store to the walk each time.
  struct TChoiceCounter {
    explicit TChoiceCounter(std::uint64_t& total) : Total(total) {}
    TChoiceCounter(const TChoiceCounter&) = delete;
    TChoiceCounter& operator=(const TChoiceCounter&) = delete;
    ~TChoiceCounter() { Total += Count; }
    std::uint64_t& Total;
    std::uint64_t Count = 0;
  };

  // How many of the prefix's digits are at most `digit`.
  static int SmallDigitsIn(const TPrefix& prefix, int digit) {
    return prefix.Length - TFormat::CountAbove(prefix.Tally, digit);
  }

  using TWindowTally = typename TPlan::TWindowTally;
  static constexpr int Bits = TFields::FieldBits;
  static constexpr int PerWord = TFields::PerWord;
  // Prefixes and bands are tallied a half word at a time (see TallyOfPlaces).
  static constexpr int Half = PerWord / 2;
  static constexpr int HalfLookups = Half / TWindowTally::Digits;
  // A half word is tallied in whole look-ups: a look-up of two digits over
  // an odd half would leave its last digit out.
  static_assert(Half % TWindowTally::Digits == 0);
  static constexpr const char* DigitText = "0123456789abcdefghijklmnopqrstuvwxyz";

  int GapOf(int digit) const { return plan_.ResidueGap[static_cast<std::size_t>(digit)]; }

  // The sum of two gaps modulo B - 1.
  int AddGaps(int gap, int more) const {
    gap += more;
    return gap >= plan_.Modulus ? gap - plan_.Modulus : gap;
  }

  // Counts of the digits above `digit` are chosen; `remaining` digits, each
  // at most `digit`, are still to come, those of the prefix among them.
  void Descend(int digit, int remaining, const TBranch& branch) {
    if (stop_.load(std::memory_order_relaxed)) {
      stopped_ = true;
      return;
    }
    if (digit + 1 == reachedDigit_) {
      reached_->store(counts_[static_cast<std::size_t>(digit + 1)], std::memory_order_relaxed);
    }
    if (digit == 0) {
      counts_[0] = remaining;
      CheckLeaf(branch.Sum);
      return;
    }
    // Step 1: the prefix holds `fewest` of this digit; `free` of the digits
    // to come are not in it.
    const int fewest = TFormat::CountIn(branch.Prefix.Tally, digit);
    const int free = remaining - branch.Fixed;
    const int gapStep = GapOf(digit);
    const bool testsBand = UsesBandTest(digit, free);
    const TBand band = testsBand ? BandBelow(branch) : TBand{};
    // Of the prefix's digits, those at most digit - 1, for the children.
    const int knownSmall = branch.Fixed - fewest;
    TChoiceCounter tried(trace_.Choices);
    // The multiple of `extra` more of this digit, and the span of the free
    // digits below it that are left.
    const TMultiple* multiple = &plan_.Multiple(digit, 0);
    const TMultiple* span = &plan_.Multiple(digit - 1, free);
    for (int extra = 0, gap = branch.Gap; extra <= free;
         ++extra, ++multiple, --span, gap = AddGaps(gap, gapStep)) {
      ++tried.Count;
      if (!GapCanClose(*span, gap)) continue;  // step 2
      const int count = fewest + extra;
      const TTally headroom = branch.Headroom + TFormat::HeadroomOf(digit, count);
      if (testsBand &&
          BandOverflows(band, branch.Prefix, digit, *multiple, *span, headroom, remaining - count))
        continue;  // step 3
      TBranch child{branch.Sum, {}, headroom, gap};
      child.Sum.Add(multiple->Digits, plan_.Packing, multiple->WordsFilled);
      if (IsPastRange(child.Sum)) return;  // step 4: sums grow with the count
      counts_[static_cast<std::size_t>(digit)] = count;
      const bool holdsSolutions =
          SettleSharedPrefix(digit - 1, *span, remaining - count, branch.Prefix, knownSmall, child);
      if (!holdsSolutions) continue;
      Descend(digit - 1, remaining - count, child);
      if (stopped_) return;
    }
  }

  // Whether step 3 runs at this digit. The counts of a digit d add places
  // to the prefix in a band about p log_B(d / (d - 1)) wide: widest at the
  // smallest digits, and wider for a fixed power than for power = width.
  // Step 3 costs most of what step 5 costs on a count it drops, so it pays
  // only where nearly every count fails: at the digits 3 to 1 and wherever
  // the band spans 8 places or more. Measured in base 10, one thread,
  // instructions in billions for power = width and the fixed powers 60 and
  // 70: without step 3, 2.26, 4.79 and 13.4; at every digit, 2.46, 4.47
  // and 11.4 (it then drops 4.2 of the 7.3 million counts of power = width
  // that reach step 5); at the digits 3 to 1, 2.26, 4.41 and 11.8; as here,
  // 2.28, 4.42 and 11.4.
  bool UsesBandTest(int digit, int free) const {
    constexpr int LastDigit = 3;
    constexpr int WideBand = 8;
    const int band = plan_.Multiple(digit, free).Places - plan_.Multiple(digit - 1, free).Places;
    return digit <= LastDigit || band >= WideBand;
  }

  // The PerWord places of a branch's sum whose highest is the highest place
  // below its prefix, as one word: the places where the sums of its counts
  // first differ.
  struct TBand {
    std::uint64_t Sum = 0;  // the branch's digits at places Low..Low + PerWord - 1
    int Low = 0;
    int Top = 0;  // the field of the highest place below the prefix
  };

  TBand BandBelow(const TBranch& branch) const {
    const int top = plan_.Width - 1 - branch.Prefix.Length;
    const int low = std::max(top - (PerWord - 1), 0);
    return {branch.Sum.Window(low), low, top - low};
  }

  // Step 3, a cheap first test of a count: whether the places of the band
  // that every sum of the count's branch shares already hold more of a
  // digit than `headroom` allows, or more digits up to digit - 1 than the
  // `remaining` ones. The count adds `multiple` to the branch's sum, and
  // the free digits left, each at most digit - 1, add up to `span` more.
  // The band's word is added without the carry from the places below it;
  // that carry, and what the free digits add, change the word only up to
  // its first digit of at most B - 3 at or above the highest place they
  // reach (see TDigitBase::CarryStoppers).
  bool BandOverflows(const TBand& band, const TPrefix& prefix, int digit, const TMultiple& multiple,
                     const TMultiple& span, TTally headroom, int remaining) const {
    const std::uint64_t sum =
        TDigits::AddWords(band.Sum, multiple.Digits.Window(band.Low), plan_.Packing);
    const int reached = std::max(span.Places - band.Low, 0);
    if (reached >= band.Top) return false;
    const std::uint64_t stoppers = plan_.Packing.CarryStoppers(sum) >> (Bits * reached);
    if (stoppers == 0) return false;
    const int stop = reached + std::countr_zero(stoppers) / Bits;
    if (stop >= band.Top) return false;
    const int shared = band.Top - stop;  // the fields stop + 1 .. Top
    const TPrefix longer{prefix.Tally + TallyOfFields(sum >> (Bits * (stop + 1)), shared),
                         prefix.Length + shared};
    return TFormat::ExceedsHeadroom(longer.Tally, headroom) ||
           SmallDigitsIn(longer, digit - 1) > remaining;
  }

  // The tally of the lowest `count` (1 to PerWord - 1) fields of a word,
  // in two halves of the word.
  TTally TallyOfFields(std::uint64_t word, int count) const {
    TTally tally = TWindowTally::Of(plan_.Tallies, word, std::min(count, Half), HalfLookups);
    if (count > Half) {
      tally += TWindowTally::Of(plan_.Tallies, word >> (Bits * Half), count - Half, HalfLookups);
    }
    return tally;
  }

  // Whether the sum is past the highest w-digit number: the walk's sums
  // stay below B^(w + 1) (see TWidthPlan).
  bool IsPastRange(const TDigits& sum) const { return sum.Digit(plan_.PastPlace) != 0; }

  // A number leaves the same remainder modulo B - 1 as its digit sum, so the
  // gaps d^p - d of its digits add up to a multiple of B - 1: whether the
  // digits still to come can bring `gap` (of the digits chosen) to one.
  bool GapCanClose(int digit, int remaining, int gap) const {
    return GapCanClose(plan_.Multiple(digit, remaining), gap);
  }

  // The same for digits whose powers add up to at most `span`.
  static bool GapCanClose(const TMultiple& span, int gap) { return (span.ClosableGaps >> gap) & 1; }

  // Steps 5 and 6 for a branch whose sum is not past the range: free digits,
  // each at most `digit`, are still to be added to its sum, up to `span`
  // in all, and `remaining` digits at most `digit` are to come. Writes the
  // prefix that the branch's sums share into the branch (it begins with
  // `known`) and counts its new small digits into the branch's sum and gap;
  // answers whether the branch may still hold a solution. The branch is
  // changed either way, so the answer is taken before it is tested.
  [[nodiscard]] bool SettleSharedPrefix(int digit, const TMultiple& span, int remaining,
                                        const TPrefix& known, int knownSmall,
                                        TBranch& branch) const {
    branch.Prefix = known;
    if (!ExtendPrefix(digit, span, remaining, knownSmall, branch)) return false;
    if (branch.Prefix.Length > known.Length && !AddFixedDigits(digit, known.Tally, branch)) {
      return false;
    }
    return GapCanClose(digit, remaining - branch.Fixed, branch.Gap);
  }

  // Extends the branch's prefix to what all sums of free digits, each at
  // most `digit` and adding up to at most `span` = m, share; answers
  // whether the chosen counts and the `remaining` digits to come can hold
  // it. The branch's sum is not past the range, so it is below it exactly
  // when its digit at place w - 1 is zero; the highest sum it reaches,
  // sum + m, is past the range exactly when the two differ at place w or
  // above.
  bool ExtendPrefix(int digit, const TMultiple& span, int remaining, int knownSmall,
                    TBranch& branch) const {
    const int width = plan_.Width;
    int highest = HighestChangedPlace(span, branch.Sum);
    const bool belowRange = branch.Sum.Digit(plan_.TopPlace) == 0;
    if (belowRange) {
      if (highest < width - 1) return false;  // sum + m is below the range too
      if (highest >= width) {
        highest = width - 1;
      } else {
        TDigits top = branch.Sum;
        highest =
            plan_.Lowest.HighestDifference(top.Add(span.Digits, plan_.Packing, span.WordsFilled));
      }
    } else if (highest >= width) {
      highest = branch.Sum.HighestDifference(plan_.Highest);
    }
    // Nothing more shared (in bases 30 and 36 half the time): the known
    // prefix fits the chosen counts already, as the branch above found, and
    // this digit's count is at least what the prefix holds of it.
    if (plan_.Width - 1 - highest == branch.Prefix.Length) {
      branch.Fixed = knownSmall;
      return branch.Fixed <= remaining;
    }
    branch.Prefix = PrefixAbove(branch.Prefix, belowRange ? plan_.Lowest : branch.Sum, highest);
    if (TFormat::ExceedsHeadroom(branch.Prefix.Tally, branch.Headroom)) return false;
    branch.Fixed = SmallDigitsIn(branch.Prefix, digit);
    return branch.Fixed <= remaining;
  }

  // Counts into the branch's sum and gap the digits 1..digit that its
  // prefix holds beyond `before`, one digit value at a time; answers false
  // as soon as the sum is past the range.
  bool AddFixedDigits(int digit, TTally before, TBranch& branch) const {
    TTally added = (branch.Prefix.Tally - before) & TFormat::FieldsOneUpTo(digit);
    while (added != TTally{}) {
      const int smaller = TFormat::LowestDigit(added);
      const int count = TFormat::CountIn(added, smaller);
      const auto& multiple = plan_.Multiple(smaller, count);
      branch.Sum.Add(multiple.Digits, plan_.Packing, multiple.WordsFilled);
      if (IsPastRange(branch.Sum)) return false;
      branch.Gap = AddGaps(branch.Gap, multiple.Gap);
      added -= TFormat::Of(smaller, count);
    }
    return true;
  }

  // The highest place where low and low + m differ, m having k digits:
  // place k - 1 when the addition does not carry into place k; otherwise
  // the carry runs up through digits B - 1 to the first other digit.
  int HighestChangedPlace(const TMultiple& span, const TDigits& low) const {
    if (!low.LowPlacesReach(span.CarryFrom, span.LowPlaces)) return span.Places - 1;
    return low.FirstNonTopDigitFrom(span.Places, plan_.Packing);
  }

  // The prefix of the digits of `low` above place `highest`, knowing that
  // it begins with `known`: the digits in between are added to its tally.
  TPrefix PrefixAbove(TPrefix known, const TDigits& low, int highest) const {
    const int top = plan_.Width - 1 - known.Length;  // highest place not yet tallied
    known.Tally += TallyOfPlaces(low, highest + 1, top);
    known.Length = plan_.Width - 1 - highest;
    return known;
  }

  // The tally of the digits at places from..to (none when to < from). The
  // walk's prefixes mostly grow by a few digits, so the first half word is
  // tallied apart, from base 17 on in only the look-ups its digits need:
  // a look-up that reads only fields past `to` costs as much as one that
  // counts (bases 18 to 24, 5 to 12 % of the walk's time). The fields past `to`
  // that a look-up does read count as zeros and are taken off again.
  TTally TallyOfPlaces(const TDigits& value, int from, int to) const {
    const int count = std::max(to - from + 1, 0);
    const int first = std::min(count, Half);
    TTally tally = TWindowTally::Of(plan_.Tallies, value.Window(from), first, LookupsFor(first));
    for (int place = from + Half; place <= to; place += PerWord) {
      tally +=
          TWindowTally::Of(plan_.Tallies, value.Window(place), std::min(PerWord, to - place + 1));
    }
    return tally;
  }

  // The look-ups that tally the first `count` fields of a half word. With
  // nibbles (bases up to 16) the fixed HalfLookups are faster: 4 % in bases
  // 10 and 11, one thread.
  static constexpr int LookupsFor(int count) {
    if constexpr (Bits == 4) return HalfLookups;
    return (count + TWindowTally::Digits - 1) / TWindowTally::Digits;
  }

  // Compares the digits of the sum with the chosen counts.
  void CheckLeaf(const TDigits& sum) {
    ++trace_.Leaves;
    if (sum < plan_.Lowest || IsPastRange(sum)) return;
    ++trace_.Compared;
    TTally counts{};
    for (int digit = 0; digit < plan_.Base; ++digit) {
      counts += TFormat::Of(digit, counts_[static_cast<std::size_t>(digit)]);
    }
    const TTally digits = TallyOfPlaces(sum, 0, plan_.Width - 1);
    trace_.Digest += ComparisonDigest(digits);
    if (digits == counts) found_->push_back(TextOf(sum));
  }

  // A digest of the two sides of a comparison: for each digit from 1 up (the
  // count of zeros follows from the others), how often the sum holds it and
  // how often the multiset does, the same in every tally format.
  std::uint64_t ComparisonDigest(const TTally& digits) const {
    std::uint64_t digest = 0;
    for (int digit = 1; digit < plan_.Base; ++digit) {
      const auto inSum = static_cast<std::uint64_t>(TFormat::CountIn(digits, digit));
      const auto chosen = static_cast<std::uint64_t>(counts_[static_cast<std::size_t>(digit)]);
      digest = MixedBits(digest ^ (inSum << 32 | chosen));
    }
    return digest;
  }

  // The finalizer of SplitMix64: every bit of the result depends on every
  // bit of `x`.
  static constexpr std::uint64_t MixedBits(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
  }

  std::string TextOf(const TDigits& sum) const {
    std::string text;
    for (int place = plan_.Width - 1; place >= 0; --place) {
      text += DigitText[sum.Digit(place)];
    }
    return text;
  }

  const TPlan& plan_;
  const std::atomic<bool>& stop_;
  std::array<int, TFields::LargestBase> counts_{};
  std::vector<std::string>* found_ = nullptr;
  bool stopped_ = false;
  TWalkTrace trace_;
  std::atomic<int>* reached_;
  int reachedDigit_;  // B - 3 when there is a `reached` to store to
};

}  // namespace varnok
