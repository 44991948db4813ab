#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>

namespace varnok {

// How the digits of a base are laid out in a 64-bit word: Bits bits a
// digit, as many digits as fit, the lowest place in the lowest bits. Four
// bits (nibbles) hold the digits of bases up to 16 and fill the word; five
// hold bases up to 32 and six up to 64, twelve or ten to a word, whose top
// four bits stay zero and take the carry out of its top digit.
template <int Bits>
struct TDigitFields {
  static constexpr int FieldBits = Bits;
  static constexpr int PerWord = 64 / Bits;
  static constexpr int UsedBits = Bits * PerWord;
  static constexpr int LargestBase = 1 << Bits;
  static constexpr std::uint64_t FieldMask = (std::uint64_t{1} << Bits) - 1;
  static constexpr std::uint64_t UsedMask =
      UsedBits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << (UsedBits % 64)) - 1;
  // The lowest bit of `count` fields of `bits` bits from bit 0 up.
  static constexpr std::uint64_t LowestBits(int bits, int count) {
    std::uint64_t every = 0;
    for (int field = 0; field < count; ++field) every |= std::uint64_t{1} << (bits * field);
    return every;
  }
  static constexpr std::uint64_t EveryField = LowestBits(Bits, PerWord);
  // The lowest bit of each pair of fields, and the even fields 0, 2, 4...
  // each alone in its pair (see TDigitBase::CarryStoppers).
  static constexpr std::uint64_t EveryPair = LowestBits(2 * Bits, (PerWord + 1) / 2);
  static constexpr std::uint64_t EvenFields = EveryPair * FieldMask;
};

using TNibbleFields = TDigitFields<4>;

// What the arithmetic of packed digits needs to know of the base B, which
// must be at most TFields::LargestBase, computed once per plan.
template <class TFields>
struct TDigitBase {
  explicit constexpr TDigitBase(int base)
      : Base(base),
        Bias(static_cast<std::uint64_t>(TFields::LargestBase - base)),
        BiasInEveryField(Bias * TFields::EveryField),
        TopDigitInEveryField(static_cast<std::uint64_t>(base - 1) * TFields::EveryField),
        StopperBiasInEveryPair(static_cast<std::uint64_t>(TFields::LargestBase + 2 - base) *
                               TFields::EveryPair) {}

  // The lowest bit of field k is set where the digit in field k of a word
  // of digits is at most B - 3: a carry of 1 or 2 into that digit stops
  // there.
  constexpr std::uint64_t CarryStoppers(std::uint64_t word) const {
    // Each field alone in a pair: adding 2^Bits + 2 - B, at most 2^Bits + 1
    // to a digit below B, sets the pair's bit Bits exactly where the digit
    // is B - 2 or more, and never reaches the next pair.
    constexpr int Bits = TFields::FieldBits;
    const std::uint64_t even = (word & TFields::EvenFields) + StopperBiasInEveryPair;
    const std::uint64_t odd = ((word >> Bits) & TFields::EvenFields) + StopperBiasInEveryPair;
    const std::uint64_t passing =
        ((even >> Bits) & TFields::EveryPair) | (odd & (TFields::EveryPair << Bits));
    return ~passing & TFields::EveryField;
  }

  int Base;
  // A field holds 0..2^Bits - 1: adding 2^Bits - B to a digit makes a
  // carry out of it in base B a carry out of the field in binary. Base 16
  // in nibbles needs none.
  std::uint64_t Bias;
  std::uint64_t BiasInEveryField;
  std::uint64_t TopDigitInEveryField;    // B - 1 in every field
  std::uint64_t StopperBiasInEveryPair;  // 2^Bits + 2 - B in every pair (see CarryStoppers)
};

using TNibbleBase = TDigitBase<TNibbleFields>;

// A nonnegative integer of up to PerWord * Words digits in a base B from 2
// to TFields::LargestBase, one digit per field of TFields::FieldBits bits,
// the least significant in the lowest field of the first word. Addition
// works on a word of digits at once, so the search follows the digits of
// its sums without dividing. The value does not know its base: the
// operations that depend on it take the base's TDigitBase.
template <int Words, class TFields = TNibbleFields>
class TPackedDigits {
  static constexpr int Bits = TFields::FieldBits;
  static constexpr int PerWord = TFields::PerWord;

 public:
  using TBase = TDigitBase<TFields>;
  static constexpr int MaxDigits = PerWord * Words;

  constexpr TPackedDigits() = default;

  // The value whose digits (most significant first) are digits[0..count).
  static constexpr TPackedDigits FromDigits(const std::uint8_t* digits, int count) {
    TPackedDigits result;
    for (int i = 0; i < count; ++i) {
      const int place = count - 1 - i;
      result.words_[static_cast<std::size_t>(place / PerWord)] |= std::uint64_t{digits[i]}
                                                                  << (Bits * (place % PerWord));
    }
    return result;
  }

  // Where a place's digit is kept: its word and the shift of its field.
  struct TPlace {
    unsigned Word = 0;
    unsigned Shift = 0;
  };

  static constexpr TPlace PlaceOf(int place) {
    const auto at = static_cast<unsigned>(place);
    return {at / PerWord, Bits * (at % PerWord)};
  }

  // The digit at the given place, 0 being the units.
  constexpr int Digit(int place) const { return Digit(PlaceOf(place)); }
  constexpr int Digit(const TPlace& place) const {
    return static_cast<int>((words_[place.Word] >> place.Shift) & TFields::FieldMask);
  }

  // The PerWord digits from `lowPlace` up as one word, the digit at
  // lowPlace in the lowest field; places past the top read as zeros. Reads
  // without branching on where the window falls.
  constexpr std::uint64_t Window(int lowPlace) const {
    const auto at = static_cast<unsigned>(lowPlace);
    const unsigned word = at / PerWord;
    const unsigned shift = Bits * (at % PerWord);
    const std::uint64_t next = word + 1 < Words ? words_[std::min(word + 1, Words - 1U)] : 0;
    // Shifting left by UsedBits - shift in two steps keeps each below 64;
    // the mask drops what passes the top field.
    return ((words_[word] >> shift) | ((next << (TFields::UsedBits - 1 - shift)) << 1)) &
           TFields::UsedMask;
  }

  // The lowest `places` digits of a value: the word holding the highest of
  // them and the fields of it they fill.
  struct TLowPlaces {
    unsigned TopWord = 0;
    std::uint64_t TopMask = 0;
  };

  // At most MaxDigits places.
  static constexpr TLowPlaces LowPlaces(int places) {
    if (places == 0) return {};
    const auto last = static_cast<unsigned>(places - 1);
    const unsigned filled = last % PerWord + 1;
    return {last / PerWord,
            filled == PerWord ? TFields::UsedMask : (std::uint64_t{1} << (Bits * filled)) - 1};
  }

  // Whether the value of the low places is at least `bound`, which must be
  // below B^places: mostly one comparison of one word.
  constexpr bool LowPlacesReach(const TPackedDigits& bound, const TLowPlaces& low) const {
    std::uint64_t mine = words_[low.TopWord] & low.TopMask;
    for (unsigned word = low.TopWord;; --word) {
      if (mine != bound.words_[word]) return mine > bound.words_[word];
      if (word == 0) return true;
      mine = words_[word - 1];
    }
  }

  // The lowest place from `place` up whose digit is not B - 1, or MaxDigits
  // when there is none.
  constexpr int FirstNonTopDigitFrom(int place, const TBase& base) const {
    for (auto at = static_cast<unsigned>(place); at < static_cast<unsigned>(MaxDigits);
         at = (at / PerWord + 1) * PerWord) {
      // A field of the word xor B - 1 is zero exactly where the digit is
      // B - 1; the unused bits above the top field are zero in both.
      const std::uint64_t other =
          (words_[at / PerWord] ^ base.TopDigitInEveryField) >> (Bits * (at % PerWord));
      if (other != 0) return static_cast<int>(at) + std::countr_zero(other) / Bits;
    }
    return MaxDigits;
  }

  // B^places minus the value, which must be below B^places: the digits'
  // complements to B - 1 in the lowest `places` places, plus one.
  constexpr TPackedDigits ComplementBelow(int places, const TBase& base) const {
    TPackedDigits complement;
    for (std::size_t word = 0; word < Words; ++word) {
      const int placesInWord = places - PerWord * static_cast<int>(word);
      std::uint64_t mask = placesInWord <= 0 ? 0 : TFields::UsedMask;
      if (placesInWord > 0 && placesInWord < PerWord)
        mask = (std::uint64_t{1} << (Bits * placesInWord)) - 1;
      complement.words_[word] = (base.TopDigitInEveryField & mask) - words_[word];
    }
    TPackedDigits one;
    one.words_[0] = 1;
    return complement.Add(one, base);
  }

  // The highest place where the two values differ, or -1 when they are equal.
  constexpr int HighestDifference(const TPackedDigits& other) const {
    int place = -1;
    for (std::size_t word = 0; word < Words; ++word) {
      const std::uint64_t differing = words_[word] ^ other.words_[word];
      const int top =
          PerWord * static_cast<int>(word) + (63 - std::countl_zero(differing | 1)) / Bits;
      place = differing != 0 ? top : place;
    }
    return place;
  }

  // Addition in base B, a word of digits per step: each field is first
  // biased by 2^Bits - B so that a carry in base B becomes a binary one;
  // the bias is taken back from the fields that did not carry, as one
  // multiple of them. A carry out of the top digit is lost. No step
  // branches on the digits. The words of `other` from otherWords up must be
  // zero: there only a carry is taken up, as long as there is one.
  [[gnu::always_inline]] constexpr TPackedDigits& Add(const TPackedDigits& other, const TBase& base,
                                                      int otherWords = Words) {
    bool carry = false;
    std::size_t i = 0;
    for (; i < static_cast<std::size_t>(otherWords); ++i) {
      carry = AddToWord(i, other.words_[i], carry, base);
    }
    for (; carry && i < Words; ++i) carry = AddToWord(i, 0, true, base);
    return *this;
  }

  // The lowest PerWord digits of the sum of two words of digits.
  [[gnu::always_inline]] static constexpr std::uint64_t AddWords(std::uint64_t word,
                                                                 std::uint64_t other,
                                                                 const TBase& base) {
    bool carryOut = false;
    return SumOfWords(word, other, false, base, carryOut);
  }

  friend constexpr bool operator==(const TPackedDigits&, const TPackedDigits&) = default;

  // Numeric order: fields of the same place hold digits below the base, so
  // the words compare like the numbers, most significant word first.
  friend constexpr std::strong_ordering operator<=>(const TPackedDigits& left,
                                                    const TPackedDigits& right) {
    for (std::size_t i = Words; i-- > 0;) {
      if (left.words_[i] != right.words_[i]) return left.words_[i] <=> right.words_[i];
    }
    return std::strong_ordering::equal;
  }

 private:
  // Adds a word of digits and a carry to word i; answers the carry out.
  [[gnu::always_inline]] constexpr bool AddToWord(std::size_t i, std::uint64_t other, bool carry,
                                                  const TBase& base) {
    bool carryOut = false;
    words_[i] = SumOfWords(words_[i], other, carry, base, carryOut);
    return carryOut;
  }

  // The sum of two words of digits and a carry, and the carry out.
  [[gnu::always_inline]] static constexpr std::uint64_t SumOfWords(std::uint64_t word,
                                                                   std::uint64_t other, bool carry,
                                                                   const TBase& base,
                                                                   bool& carryOut) {
    const std::uint64_t biased = word + base.BiasInEveryField;
    if constexpr (TFields::UsedBits == 64) {
      std::uint64_t sum = 0;
      const bool carriedByOther = __builtin_add_overflow(biased, other, &sum);
      const bool carriedByCarry = __builtin_add_overflow(sum, std::uint64_t{carry}, &sum);
      carryOut = carriedByOther || carriedByCarry;
      // Bit Bits * k of carriesIn is the carry that came into field k; the
      // carry out of the top field is carryOut, whose place is bit 64.
      const std::uint64_t carriesIn = sum ^ biased ^ other;
      const std::uint64_t quiet =
          ((~carriesIn & FieldCarryBits) >> Bits) | (std::uint64_t{!carryOut} << (64 - Bits));
      return sum - quiet * base.Bias;
    } else {
      // Both words are below 2^UsedBits, so the sum stays inside the word
      // and the carry out of the top field lands in bit UsedBits.
      const std::uint64_t sum = biased + other + std::uint64_t{carry};
      const std::uint64_t carriesIn = sum ^ biased ^ other;
      carryOut = (sum >> TFields::UsedBits) != 0;
      const std::uint64_t quiet = (~carriesIn >> Bits) & TFields::EveryField;
      return (sum & TFields::UsedMask) - quiet * base.Bias;
    }
  }

  // The lowest bit of fields 1..PerWord - 1: where a carry out of the field
  // below arrives.
  static constexpr std::uint64_t FieldCarryBits = TFields::EveryField & ~std::uint64_t{1};

  std::array<std::uint64_t, Words> words_{};
};

}  // namespace varnok
