// The power box's reading: whatever text is pasted into it, leaving the box
// and starting a run gives an N of 2..15, the one a plain reading of the
// text with the C library's strtoll gives.
//
// The input is the box's text in UTF-16, two bytes (little-endian) a unit.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/spin_text.h"
#include "fuzz/fuzz_check.h"

namespace varnok::fuzz {

namespace {

constexpr int Minimum = 2;
constexpr int Maximum = 15;

std::u16string BoxText(const std::uint8_t* data, std::size_t size) {
  std::u16string text;
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    text += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
  }
  return text;
}

std::u16string Utf16(const std::string& ascii) { return {ascii.begin(), ascii.end()}; }

bool IsCBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// The text as an integer by strtoll, which skips the same blanks in front,
// takes one sign and saturates where the value leaves 64 bits; after the
// digits only blanks may follow. Nothing for text that is no integer.
std::optional<long long> ReferenceInteger(const std::u16string& text) {
  std::string ascii;
  for (const char16_t c : text) {
    if (c == 0 || c > 0x7F) return std::nullopt;  // neither digit, sign nor blank
    ascii += static_cast<char>(c);
  }
  const char* begin = ascii.c_str();
  char* end = nullptr;
  const long long value = std::strtoll(begin, &end, 10);
  if (end == begin) return std::nullopt;
  for (const char* rest = end; *rest != '\0'; ++rest) {
    if (!IsCBlank(static_cast<char16_t>(*rest))) return std::nullopt;
  }
  return value;
}

void CheckReading(const std::u16string& text) {
  const std::optional<long long> integer = ReferenceInteger(text);
  const bool isInt32 = integer && *integer >= INT32_MIN && *integer <= INT32_MAX;
  const int expected = isInt32 ? static_cast<int>(*integer) : Minimum;
  Require(SpinTextValue(text, Minimum) == expected,
          "the box reads its text as a 32-bit integer, or the minimum");
}

void CheckFocusLoss(const std::u16string& text) {
  const std::optional<int> bound = SpinTextPulledIntoBounds(text, Minimum, Maximum);
  const std::u16string left = bound ? Utf16(std::to_string(*bound)) : text;
  const int power = SpinTextValue(left, Minimum);
  Require(power >= Minimum && power <= Maximum, "after focus loss the box reads 2..15");

  const std::optional<long long> integer = ReferenceInteger(text);
  const long long expected = integer ? std::clamp<long long>(*integer, Minimum, Maximum) : Minimum;
  Require(power == expected, "after focus loss the box reads the text held to 2..15");
  Require(bound.has_value() == (integer && *integer != expected),
          "only an integer outside 2..15 is replaced");
  Require(!SpinTextPulledIntoBounds(left, Minimum, Maximum), "a replaced text stays");
}

}  // namespace

}  // namespace varnok::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string text = varnok::fuzz::BoxText(data, size);
  varnok::fuzz::CheckReading(text);
  varnok::fuzz::CheckFocusLoss(text);
  return 0;
}
