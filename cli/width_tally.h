#pragma once

#include <cstdint>
#include <string>

#include "power_sums/power_sums.h"
#include "search/search_view.h"

namespace varnok {

// What a search over all widths has found so far, and the texts that tell it.
class TWidthTally {
 public:
  explicit TWidthTally(const TSearchScope& scope)
      : firstWidth_(scope.FirstWidth),
        maxWidth_(scope.LastWidth),
        base_(scope.Base),
        fixedPower_(scope.FixedPower),
        searchedWidth_(scope.FirstWidth - 1) {}

  // Counts one width searched through, with its count of numbers.
  void AddWidth(int width, std::size_t numbers);

  // "88 numbers of 29 distinct widths from 1 to 39; searched widths 1 to 60 in
  // 0.08 seconds" ("searched widths 40 to 44" for a search from width 40), with "; stopped after
  // width 23 of 60 in ... - Interrupted" when the search did not reach the widest width. A base
  // other than 10 is named ("87 numbers in base 12 of ..."), and so is a fixed power ("7 numbers
  // that equal the sum of the 5th powers of their digits, of ...").
  std::string Summary(double seconds, const TNumberSeparators& separators) const;

  // The summary without its time: "88 numbers of 29 distinct widths from 1 to
  // 39; searched widths 1 to 60", for a record that outlives the run.
  std::string FoundAndSearched() const;

 private:
  std::string NumbersText() const;
  std::string KindText() const;
  std::string SearchedText() const;

  int firstWidth_;
  int maxWidth_;
  int base_;
  int fixedPower_;
  int searchedWidth_;  // every width from the first up to this one is searched
  std::int64_t numberCount_ = 0;
  int widthsWithNumbers_ = 0;
  int narrowestFound_ = 0;
  int widestFound_ = 0;
};

}  // namespace varnok
