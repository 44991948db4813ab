// Finds the numbers of a complete search a second way, sharing no code with it:
//
//   plain_enumeration --base B [--power P] [--min-width V] [--max-width W] [--digits]
//   plain_enumeration --base B --widest-within N
//
// visits every multiset of w base-B digits for each width w from V (default 1)
// to W (by default the completeness bound: the largest w with
// w * (B - 1)^p >= B^(w - 1)), so that widths can run apart and their lists be joined,
// with no pruning at all, adds up the digits' powers (the power P, or w without
// --power) and keeps the sum when it has w digits and they are the multiset's.
// Prints the numbers in increasing order, one a line, in decimal or in base-B
// digits 0-9 then a-z with --digits. The arithmetic is unsigned 128-bit, and a
// search whose sums could pass it is refused. --widest-within N prints only the
// widest W whose widths 1 to W hold at most N multisets in all, the W to give
// --max-width for a check that takes a known time (about 40 ns a multiset). Exits with 0, 1 when
// the output cannot be written, or 2 for bad arguments or a search too large for the arithmetic.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace varnok {
namespace {

__extension__ using TWide = unsigned __int128;

constexpr int ExitDone = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;
constexpr int MaxBase = 36;
constexpr int MaxWidth = 1000;

struct TEnumeration {
  int Base = 0;
  int Power = 0;  // 0: each width's own
  int MinWidth = 1;
  int MaxWidth = 0;  // 0: the completeness bound
  bool Digits = false;
  double WidestWithin = 0;  // 0: enumerate; else print the widest width within it
};

// a * b, or nothing when it passes 128 bits.
std::optional<TWide> Times(TWide a, TWide b) {
  if (a != 0 && b > ~TWide{0} / a) return std::nullopt;
  return a * b;
}

std::optional<TWide> Raised(TWide base, int power) {
  TWide result = 1;
  for (int i = 0; i < power; ++i) {
    const std::optional<TWide> next = Times(result, base);
    if (!next) return std::nullopt;
    result = *next;
  }
  return result;
}

// One width: every multiset of Width digits, from the digit B - 1 down.
class TWidthEnumeration {
 public:
  TWidthEnumeration(int base, int width, int power) : base_(base), width_(width) {
    for (int d = 0; d < base; ++d) powers_[d] = *Raised(static_cast<TWide>(d), power);
    low_ = *Raised(static_cast<TWide>(base), width - 1);
  }

  void Run(std::vector<TWide>& found) {
    found_ = &found;
    Choose(base_ - 1, width_, 0);
  }

 private:
  void Choose(int digit, int left, TWide sum) {
    if (digit == 0) {
      counts_[0] = left;
      Test(sum);
      return;
    }
    for (int count = 0; count <= left; ++count) {
      counts_[digit] = count;
      Choose(digit - 1, left - count, sum + static_cast<TWide>(count) * powers_[digit]);
    }
  }

  void Test(TWide sum) {
    if (sum < low_) return;
    const bool same =
        sum <= ~std::uint64_t{0} ? SameDigits(static_cast<std::uint64_t>(sum)) : SameDigits(sum);
    if (same) found_->push_back(sum);
  }

  // Whether the sum's Width digits are the multiset's, taking each off a copy
  // of its counts: most sums fail at their first few digits.
  template <typename TNumber>
  bool SameDigits(TNumber rest) const {
    std::array<int, MaxBase> left = counts_;
    const auto base = static_cast<TNumber>(base_);
    for (int place = 0; place < width_; ++place) {
      if (--left[static_cast<std::size_t>(rest % base)] < 0) return false;
      rest /= base;
    }
    return rest == 0;
  }

  int base_;
  int width_;
  TWide low_;
  std::array<TWide, MaxBase> powers_{};
  std::array<int, MaxBase> counts_{};
  std::vector<TWide>* found_ = nullptr;
};

// Whether w digits can reach w digits: w * (B - 1)^p >= B^(w - 1). Nothing
// when the numbers pass 128 bits.
std::optional<bool> WidthReachable(int base, int width, int power) {
  const std::optional<TWide> top = Raised(static_cast<TWide>(base - 1), power);
  const std::optional<TWide> most = top ? Times(*top, static_cast<TWide>(width)) : std::nullopt;
  const std::optional<TWide> low = Raised(static_cast<TWide>(base), width - 1);
  if (!most) return std::nullopt;
  if (!low) return false;
  return *most >= *low;
}

std::string Text(TWide number, int base) {
  std::string text;
  do {
    text += "0123456789abcdefghijklmnopqrstuvwxyz"[static_cast<std::size_t>(
        number % static_cast<TWide>(base))];
    number /= static_cast<TWide>(base);
  } while (number != 0);
  std::reverse(text.begin(), text.end());
  return text;
}

std::optional<int> Number(const char* text, int low, int high) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < low || value > high) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<TEnumeration> Parse(int argc, char** argv) {
  TEnumeration enumeration;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--digits") {
      enumeration.Digits = true;
      continue;
    }
    if (option == "--widest-within" && i + 1 < argc) {
      char* end = nullptr;
      enumeration.WidestWithin = std::strtod(argv[++i], &end);
      if (*end != '\0' || !(enumeration.WidestWithin >= 1)) return std::nullopt;
      continue;
    }
    int* setting = option == "--base"        ? &enumeration.Base
                   : option == "--power"     ? &enumeration.Power
                   : option == "--min-width" ? &enumeration.MinWidth
                   : option == "--max-width" ? &enumeration.MaxWidth
                                             : nullptr;
    if (setting == nullptr || i + 1 >= argc) return std::nullopt;
    const std::optional<int> value = Number(argv[++i], setting == &enumeration.Base ? 2 : 1,
                                            setting == &enumeration.Base ? MaxBase : MaxWidth);
    if (!value) return std::nullopt;
    *setting = *value;
  }
  if (enumeration.Base == 0) return std::nullopt;
  return enumeration;
}

// The widest W whose widths 1 to W hold at most `budget` multisets in all.
int WidestWithin(int base, double budget) {
  double total = 0;
  for (int width = 1; width <= MaxWidth; ++width) {
    double multisets = 1;  // of `width` digits: C(width + base - 1, base - 1)
    for (int d = 1; d < base; ++d) multisets = multisets * (width + d) / d;
    total += multisets;
    if (total > budget) return width - 1;
  }
  return MaxWidth;
}

int Run(const TEnumeration& e) {
  if (e.WidestWithin != 0) {
    std::printf("%d\n", WidestWithin(e.Base, e.WidestWithin));
    return ExitDone;
  }
  std::vector<TWide> found;
  for (int width = e.MinWidth; e.MaxWidth == 0 || width <= e.MaxWidth; ++width) {
    const int power = e.Power != 0 ? e.Power : width;
    const std::optional<bool> reachable = WidthReachable(e.Base, width, power);
    if (!reachable) {
      std::fprintf(stderr, "plain_enumeration: width %d passes 128-bit arithmetic\n", width);
      return ExitUsage;
    }
    if (!*reachable) {
      if (e.MaxWidth == 0) break;
      continue;
    }
    TWidthEnumeration(e.Base, width, power).Run(found);
  }
  std::sort(found.begin(), found.end());
  for (const TWide number : found)
    std::printf("%s\n", Text(number, e.Digits ? e.Base : 10).c_str());
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? ExitDone : ExitFailed;
}

}  // namespace
}  // namespace varnok

int main(int argc, char** argv) {
  const std::optional<varnok::TEnumeration> enumeration = varnok::Parse(argc, argv);
  if (!enumeration) {
    std::fputs(
        "usage: plain_enumeration --base B [--power P] [--min-width V] [--max-width W] "
        "[--digits]\n",
        stderr);
    return varnok::ExitUsage;
  }
  return varnok::Run(*enumeration);
}
