#include "app/spin_text.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace varnok {

namespace {

// An integer read from a text: its sign and its magnitude, held to a limit
// above every 32-bit value so that longer digit strings stay ordered.
struct TTextInteger {
  bool Negative = false;
  std::int64_t Magnitude = 0;
};

constexpr std::int64_t MagnitudeLimit = std::int64_t{1} << 40;

bool IsBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

std::u16string_view WithoutBlanks(std::u16string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<TTextInteger> ReadInteger(std::u16string_view text) {
  text = WithoutBlanks(text);
  TTextInteger integer;
  if (!text.empty() && (text.front() == u'+' || text.front() == u'-')) {
    integer.Negative = text.front() == u'-';
    text.remove_prefix(1);
  }
  if (text.empty() || !std::all_of(text.begin(), text.end(), IsDigit)) return std::nullopt;
  for (const char16_t digit : text) {
    integer.Magnitude = std::min(MagnitudeLimit, integer.Magnitude * 10 + (digit - u'0'));
  }
  return integer;
}

std::int64_t SignedValue(const TTextInteger& integer) {
  return integer.Negative ? -integer.Magnitude : integer.Magnitude;
}

}  // namespace

int SpinTextValue(std::u16string_view text, int minimum) {
  const std::optional<TTextInteger> integer = ReadInteger(text);
  if (!integer) return minimum;
  const std::int64_t value = SignedValue(*integer);
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    return minimum;
  }
  return static_cast<int>(value);
}

std::optional<int> SpinTextPulledIntoBounds(std::u16string_view text, int minimum, int maximum) {
  const std::optional<TTextInteger> integer = ReadInteger(text);
  if (!integer) return std::nullopt;
  const std::int64_t value = SignedValue(*integer);
  if (value < minimum) return minimum;
  if (value > maximum) return maximum;
  return std::nullopt;
}

}  // namespace varnok
