#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "power_sums/detail/packed_digits.h"

namespace varnok::test {

// 48 digits: values and sums of the packed digit tests cross two word
// boundaries.
using TDigits = TPackedDigits<3>;

// The packed value of a text of digits 0-9 and a-f.
inline TDigits FromText(const std::string& text) {
  std::vector<std::uint8_t> digits;
  for (char c : text) {
    digits.push_back(static_cast<std::uint8_t>(c <= '9' ? c - '0' : c - 'a' + 10));
  }
  return TDigits::FromDigits(digits.data(), static_cast<int>(digits.size()));
}

// The same for packed digits of other fields (see TDigitFields).
template <class TValue>
TValue WideFromText(const std::string& text) {
  std::vector<std::uint8_t> digits;
  for (char c : text)
    digits.push_back(static_cast<std::uint8_t>(c <= '9' ? c - '0' : c - 'a' + 10));
  return TValue::FromDigits(digits.data(), static_cast<int>(digits.size()));
}

template <class TValue>
std::string WideToText(const TValue& value) {
  std::string text;
  for (int place = TValue::MaxDigits - 1; place >= 0; --place) {
    if (!text.empty() || value.Digit(place) != 0 || place == 0) {
      text += "0123456789abcdefghijklmnopqrstuvwxyz"[value.Digit(place)];
    }
  }
  return text;
}

inline std::string ToText(const TDigits& value) {
  std::string text;
  for (int place = TDigits::MaxDigits - 1; place >= 0; --place) {
    if (!text.empty() || value.Digit(place) != 0 || place == 0) {
      text += "0123456789abcdef"[value.Digit(place)];
    }
  }
  return text;
}

}  // namespace varnok::test
