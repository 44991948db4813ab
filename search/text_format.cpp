/*
 * Turns numbers into display text with std::to_chars, which ignores the locale and writes "." as
 * the decimal point. The caller's separators go in afterwards: FormatFixed replaces the point,
 * while FormatGrouped copies the digits and inserts a separator between groups.
 */
#include "search/text_format.h"

#include <array>
#include <charconv>
#include <cstddef>

namespace varnok {

namespace {

// Room for the fixed-point text of any double (up to 309 integer digits) with
// a handful of decimals.
constexpr std::size_t FixedBufferSize = 400;

std::string FixedText(double value, int decimals) {
  std::array<char, FixedBufferSize> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::fixed, decimals);
  // to_chars writes no terminating zero; result.ptr marks the end of the text.
  return std::string(buffer.data(), result.ptr);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string FormatDecimal(std::int64_t value) {
  // The longest value, the lowest int64, takes 20 characters with its sign.
  std::array<char, 24> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

std::string FormatFixed(double value, int decimals, std::string_view decimalSeparator) {
  std::string text = FixedText(value, decimals);
  const std::size_t point = text.find('.');
  // There is no point to replace when decimals is 0 or the value is infinite or NaN.
  if (point != std::string::npos) {
    text.replace(point, 1, decimalSeparator);
  }
  return text;
}

std::string FormatGrouped(double value, std::string_view thousandsSeparator) {
  const std::string plain = FixedText(value, 0);
  const std::size_t first = plain.find_first_of("0123456789");
  if (first == std::string::npos) {
    return plain;  // "inf", "nan"
  }
  std::string text = plain.substr(0, first);  // the sign, if any
  std::size_t digits = 0;
  while (first + digits < plain.size() && IsDigit(plain[first + digits])) {
    ++digits;
  }
  for (std::size_t i = 0; i < digits; ++i) {
    // A separator goes wherever a multiple of three digits remains: 1234567 gets one at i = 1 and
    // i = 4. Testing i > 0 keeps 123456 from starting with one.
    if (i > 0 && (digits - i) % 3 == 0) {
      text += thousandsSeparator;
    }
    text += plain[first + i];
  }
  return text;
}

}  // namespace varnok
