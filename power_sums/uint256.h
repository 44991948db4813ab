#pragma once

#include <array>
#include <compare>
#include <cstdint>

namespace varnok {

__extension__ typedef unsigned __int128 TUint128;

// A fixed-size unsigned integer of 256 bits, four 64-bit limbs, least
// significant first. Only what the power-sum search needs: addition,
// multiplication and division by a 64-bit factor, comparison. Every
// operation wraps modulo 2^256 like the built-in unsigned types.
class TUint256 {
 public:
  constexpr TUint256() = default;
  constexpr TUint256(std::uint64_t value) : Limbs{value, 0, 0, 0} {}  // NOLINT: widening

  static constexpr TUint256 FromLimbs(std::uint64_t high, std::uint64_t upper, std::uint64_t lower,
                                      std::uint64_t low) {
    TUint256 result;
    result.Limbs = {low, lower, upper, high};
    return result;
  }

  constexpr std::uint64_t Limb(int index) const { return Limbs[static_cast<std::size_t>(index)]; }

  constexpr TUint256& operator+=(const TUint256& other) {
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < Limbs.size(); ++i) {
      const TUint128 sum = TUint128{Limbs[i]} + other.Limbs[i] + carry;
      Limbs[i] = static_cast<std::uint64_t>(sum);
      carry = static_cast<std::uint64_t>(sum >> 64);
    }
    return *this;
  }

  friend constexpr TUint256 operator+(TUint256 left, const TUint256& right) {
    return left += right;
  }

  constexpr TUint256& operator-=(const TUint256& other) {
    std::uint64_t borrow = 0;
    for (std::size_t i = 0; i < Limbs.size(); ++i) {
      const TUint128 difference = TUint128{Limbs[i]} - other.Limbs[i] - borrow;
      Limbs[i] = static_cast<std::uint64_t>(difference);
      borrow = static_cast<std::uint64_t>(difference >> 127);
    }
    return *this;
  }

  friend constexpr TUint256 operator-(TUint256 left, const TUint256& right) {
    return left -= right;
  }

  // Multiplies in place and answers what spilled over the top limb (zero
  // when the product fits).
  constexpr std::uint64_t MultiplyBy(std::uint64_t factor) {
    std::uint64_t carry = 0;
    for (auto& limb : Limbs) {
      const TUint128 product = TUint128{limb} * factor + carry;
      limb = static_cast<std::uint64_t>(product);
      carry = static_cast<std::uint64_t>(product >> 64);
    }
    return carry;
  }

  friend constexpr TUint256 operator*(TUint256 left, std::uint64_t factor) {
    left.MultiplyBy(factor);
    return left;
  }

  // Divides in place by a nonzero divisor and answers the remainder.
  constexpr std::uint64_t DivideBy(std::uint64_t divisor) {
    std::uint64_t remainder = 0;
    for (std::size_t i = Limbs.size(); i-- > 0;) {
      const TUint128 part = (TUint128{remainder} << 64) | Limbs[i];
      Limbs[i] = static_cast<std::uint64_t>(part / divisor);
      remainder = static_cast<std::uint64_t>(part % divisor);
    }
    return remainder;
  }

  friend constexpr bool operator==(const TUint256&, const TUint256&) = default;

  friend constexpr std::strong_ordering operator<=>(const TUint256& left, const TUint256& right) {
    for (std::size_t i = left.Limbs.size(); i-- > 0;) {
      if (left.Limbs[i] != right.Limbs[i]) {
        return left.Limbs[i] <=> right.Limbs[i];
      }
    }
    return std::strong_ordering::equal;
  }

 private:
  std::array<std::uint64_t, 4> Limbs{};
};

}  // namespace varnok
