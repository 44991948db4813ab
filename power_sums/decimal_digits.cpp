#include "power_sums/decimal_digits.h"

#include <algorithm>
#include <array>

namespace varnok {
namespace {

constexpr int ChunkDigits = 19;
constexpr std::uint64_t ChunkBase = 10'000'000'000'000'000'000ULL;
constexpr int MaxDigits = 78;  // 2^256 has 78 decimal digits

// Writes up to ChunkDigits digits of a chunk, least significant at *end - 1,
// stepping end backwards; stops at `begin`.
void WriteChunk(std::uint64_t chunk, std::uint8_t* begin, std::uint8_t*& end) {
  for (int i = 0; i < ChunkDigits && end > begin; ++i) {
    *--end = static_cast<std::uint8_t>(chunk % 10);
    chunk /= 10;
  }
}

}  // namespace

void WriteDecimalDigits(TUint256 value, int width, std::uint8_t* digits) {
  std::uint8_t* end = digits + width;
  while (end > digits) {
    WriteChunk(value.DivideBy(ChunkBase), digits, end);
  }
}

std::string ToDecimalString(TUint256 value) {
  std::array<std::uint8_t, MaxDigits> digits{};
  WriteDecimalDigits(value, MaxDigits, digits.data());
  const auto* first = std::find_if(digits.begin(), digits.end() - 1, [](auto d) { return d != 0; });
  std::string text;
  for (const auto* digit = first; digit != digits.end(); ++digit) {
    text += static_cast<char>('0' + *digit);
  }
  return text;
}

}  // namespace varnok
