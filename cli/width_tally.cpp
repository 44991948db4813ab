#include "cli/width_tally.h"

#include "runs/journal_format.h"
#include "search/text_format.h"

namespace varnok {

namespace {

// 1st, 2nd, 3rd, 4th, ..., 11th, 12th, 13th, ..., 21st, ...
std::string Ordinal(int number) {
  const int lastTwo = number % 100;
  const int last = number % 10;
  const bool teen = lastTwo >= 11 && lastTwo <= 13;
  const char* suffix = teen ? "th" : last == 1 ? "st" : last == 2 ? "nd" : last == 3 ? "rd" : "th";
  return FormatDecimal(number) + suffix;
}

std::string SecondsText(double seconds, int decimals, const TNumberSeparators& separators) {
  return FormatFixed(seconds, decimals, separators.Decimal) + " seconds";
}

}  // namespace

void TWidthTally::AddWidth(int width, std::size_t numbers) {
  searchedWidth_ = width;
  if (numbers == 0) return;
  numberCount_ += static_cast<std::int64_t>(numbers);
  if (widthsWithNumbers_ == 0) narrowestFound_ = width;
  widestFound_ = width;
  ++widthsWithNumbers_;
}

std::string TWidthTally::Summary(double seconds, const TNumberSeparators& separators) const {
  return FoundAndSearched() + " in " + SecondsText(seconds, 2, separators) +
         (searchedWidth_ < maxWidth_ ? " - Interrupted" : "");
}

std::string TWidthTally::FoundAndSearched() const {
  const std::string numbers = numberCount_ == 0 ? "No numbers" : NumbersText();
  return numbers + "; " + SearchedText();
}

std::string TWidthTally::NumbersText() const {
  if (numberCount_ == 0) return "no numbers";
  std::string text = FormatDecimal(numberCount_) + (numberCount_ == 1 ? " number" : " numbers");
  text += KindText();
  if (widthsWithNumbers_ == 1) return text + " of width " + FormatDecimal(widestFound_);
  return text + " of " + FormatDecimal(widthsWithNumbers_) + " distinct widths from " +
         FormatDecimal(narrowestFound_) + " to " + FormatDecimal(widestFound_);
}

std::string TWidthTally::KindText() const {
  std::string text = base_ == 10 ? "" : " in base " + FormatDecimal(base_);
  if (fixedPower_ == 0) return text;
  const bool one = numberCount_ == 1;
  return text + (one ? " that equals" : " that equal") + " the sum of the " + Ordinal(fixedPower_) +
         " powers of " + (one ? "its" : "their") + " digits,";
}

std::string TWidthTally::SearchedText() const {
  if (searchedWidth_ == maxWidth_) return "searched " + WidthsPhrase(firstWidth_, maxWidth_);
  const std::string limit = " of " + FormatDecimal(maxWidth_);
  if (searchedWidth_ < firstWidth_)
    return "stopped before width " + FormatDecimal(firstWidth_) + limit;
  return "stopped after width " + FormatDecimal(searchedWidth_) + limit;
}

}  // namespace varnok
