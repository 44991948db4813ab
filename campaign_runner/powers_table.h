#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnok {

// The fixed-power campaign of base 10: each order P from 1 to LastOrder is
// a complete search of its own (varnok-cli --all --power P), run whole on
// one thread and stored in the folder base10-powers (see TPowersFolder).
inline constexpr int PowersBase = 10;
inline constexpr int LastOrder = 200;

// The table's first line, and one row an order:
//
//   order  numbers  with 0  largest width  widths searched  core-seconds
//   5      7        8       6              1-6              0.012
inline const std::string PowersTableHeading =
    "order\tnumbers\twith 0\tlargest width\twidths searched\tcore-seconds";

// A row of table.tsv, its text kept as it is stored.
struct TPowerRow {
  int Order = 0;
  std::size_t Numbers = 0;  // the positive ones
  std::string WithZero;     // the count with 0, as the published table counts
  int LargestWidth = 0;     // of the largest number
  std::string Widths;       // "1-6"
  double CoreSeconds = 0;   // the processor time of the order's runs
  std::string Text;         // the row as stored, without its line break
};

// The row of an order whose run found `numbers` (in increasing order) in
// widths firstWidth to lastWidth, in coreSeconds of processor time.
TPowerRow RowOfOrder(int order, const std::vector<std::string>& numbers, int firstWidth,
                     int lastWidth, double coreSeconds);

struct TPowersTable {
  std::optional<std::vector<TPowerRow>> Rows;  // by increasing order
  std::string Error;                           // one line, when there are none
};

// The rows of the table's text (empty text: no rows); a line that is no
// row of it, or a second row of one order, is refused by its line number.
TPowersTable ReadPowersTable(std::string_view text, const std::string& path);

// The table's text: the heading, then the rows by increasing order, the
// row of `row`'s order replaced by it or added.
std::string TableTextWith(const std::vector<TPowerRow>& rows, const TPowerRow& row);

// Whether a stored list is the one its row tells of: as many numbers, the
// last of the row's largest width. An order is stored once both are there
// and agree: its list is written first and its row last, so that a stop
// between the two leaves an order to run again, never one half stored.
bool ListMatchesRow(const TPowerRow& row, std::string_view list);

// The rows of the orders stored (see ListMatchesRow), `listOf` giving an
// order's stored list, nullopt when it has none.
std::vector<TPowerRow> StoredRows(
    const std::vector<TPowerRow>& rows,
    const std::function<std::optional<std::string>(int order)>& listOf);

// The orders from first to last that are not among the rows, increasing.
std::vector<int> OrdersToRun(const std::vector<TPowerRow>& stored, int first, int last);

// The text of a list: each number in decimal, one a line.
std::string DecimalListText(const std::vector<std::string>& numbers);

}  // namespace varnok
