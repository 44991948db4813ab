/*
 * Turns the table of orders between text and rows, and works out which orders are left to run.
 * Reading parses each line strictly and sorts the rows by order, which TableTextWith relies on to
 * put a new row in its place. A row counts as stored only when the list kept for its order agrees
 * with it, and OrdersToRun answers the orders that no such row covers. Rows carry their own text,
 * so writing the table again copies the other lines unchanged.
 */
#include "campaign_runner/powers_table.h"

#include <algorithm>
#include <charconv>

#include "campaign_runner/log_text.h"

namespace varnok {

namespace {

template <typename TNumber>
std::optional<TNumber> NumberOf(std::string_view text) {
  TNumber value{};
  // The digits are tested first because from_chars would take a leading minus for a signed type.
  // Its own error then catches a value too large for TNumber, such as 99999999999 for a 32-bit
  // int.
  if (!AllDigits(text)) return std::nullopt;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "1-6": digits, a dash, digits.
bool IsWidthRange(std::string_view text) {
  // The first dash splits the text, so "1-6-7" leaves "6-7" as its second part and is refused.
  const std::size_t dash = text.find('-');
  return dash != std::string_view::npos && AllDigits(text.substr(0, dash)) &&
         AllDigits(text.substr(dash + 1));
}

std::optional<TPowerRow> RowOfLine(std::string_view line) {
  const std::vector<std::string_view> fields = TabFields(line);
  if (fields.size() != 6) return std::nullopt;
  const std::optional<int> order = NumberOf<int>(fields[0]);
  const std::optional<std::size_t> numbers = NumberOf<std::size_t>(fields[1]);
  const std::optional<int> largest = NumberOf<int>(fields[3]);
  const std::optional<double> seconds = DecimalSeconds(fields[5]);
  // Each optional is tested before it is dereferenced, here and in the row built below.
  if (!order || *order < 1 || *order > LastOrder || !numbers || !AllDigits(fields[2]) || !largest ||
      !IsWidthRange(fields[4]) || !seconds) {
    return std::nullopt;
  }
  return TPowerRow{
      *order,   *numbers,         std::string(fields[2]), *largest, std::string(fields[4]),
      *seconds, std::string(line)};
}

}  // namespace

TPowerRow RowOfOrder(int order, const std::vector<std::string>& numbers, int firstWidth,
                     int lastWidth, double coreSeconds) {
  TPowerRow row;
  row.Order = order;
  row.Numbers = numbers.size();
  row.WithZero = std::to_string(numbers.size() + 1);
  // The numbers come in increasing order, so the last is the largest and the length of its text is
  // the width.
  row.LargestWidth = numbers.empty() ? 0 : static_cast<int>(numbers.back().size());
  row.Widths = std::to_string(firstWidth) + "-" + std::to_string(lastWidth);
  // Rounded through the same three decimals as the text, so that the row in memory equals the one
  // read back later: 0.0123 becomes 0.012 in both.
  row.CoreSeconds = std::stod(Formatted("%.3f", coreSeconds));
  row.Text = std::to_string(order) + "\t" + std::to_string(row.Numbers) + "\t" + row.WithZero +
             "\t" + std::to_string(row.LargestWidth) + "\t" + row.Widths + "\t" +
             Formatted("%.3f", coreSeconds);
  return row;
}

TPowersTable ReadPowersTable(std::string_view text, const std::string& path) {
  std::vector<TPowerRow> rows;
  const std::vector<std::string_view> lines = TextLines(text);
  for (std::size_t index = 0; index < lines.size(); ++index) {
    // The heading is skipped only as the first line. Further down it is refused like any other bad
    // line, as its first field is no number.
    if (index == 0 && lines[index] == PowersTableHeading) continue;
    std::optional<TPowerRow> row = RowOfLine(lines[index]);
    // False when the line did not parse, which is how the message below tells a bad line from a
    // repeated order.
    const bool again = row && std::any_of(rows.begin(), rows.end(), [&](const TPowerRow& other) {
                         return other.Order == row->Order;
                       });
    if (!row || again) {
      return {std::nullopt, path + " line " + std::to_string(index + 1) + " is not " +
                                (again ? "the only row of its order" : "a row of the table")};
    }
    rows.push_back(std::move(*row));
  }
  std::sort(rows.begin(), rows.end(),
            [](const TPowerRow& a, const TPowerRow& b) { return a.Order < b.Order; });
  return {std::move(rows), {}};
}

std::string TableTextWith(const std::vector<TPowerRow>& rows, const TPowerRow& row) {
  std::string text = PowersTableHeading + "\n";
  bool written = false;
  for (const TPowerRow& other : rows) {
    // The new row goes before the first row of the same or a higher order, and the old row of its
    // order is left out below. With orders 3, 5 and 8, a new 5 takes the place of the old one,
    // while a new 9 is added after the loop.
    if (!written && other.Order >= row.Order) {
      text += row.Text + "\n";
      written = true;
    }
    if (other.Order != row.Order) text += other.Text + "\n";
  }
  if (!written) text += row.Text + "\n";
  return text;
}

bool ListMatchesRow(const TPowerRow& row, std::string_view list) {
  // Without a final line break the last number may have been cut short.
  if (!list.empty() && list.back() != '\n') return false;
  const std::vector<std::string_view> numbers = TextLines(list);
  // An empty list matches no row, not even one of 0 numbers, and back() is reached only when there
  // is an element.
  return numbers.size() == row.Numbers && !numbers.empty() &&
         static_cast<int>(numbers.back().size()) == row.LargestWidth;
}

std::vector<TPowerRow> StoredRows(
    const std::vector<TPowerRow>& rows,
    const std::function<std::optional<std::string>(int order)>& listOf) {
  std::vector<TPowerRow> stored;
  for (const TPowerRow& row : rows) {
    const std::optional<std::string> list = listOf(row.Order);
    if (list && ListMatchesRow(row, *list)) stored.push_back(row);
  }
  return stored;
}

std::vector<int> OrdersToRun(const std::vector<TPowerRow>& stored, int first, int last) {
  std::vector<int> orders;
  for (int order = first; order <= last; ++order) {
    if (std::none_of(stored.begin(), stored.end(),
                     [order](const TPowerRow& row) { return row.Order == order; })) {
      orders.push_back(order);
    }
  }
  return orders;
}

std::string DecimalListText(const std::vector<std::string>& numbers) {
  std::string text;
  for (const std::string& number : numbers) text += number + "\n";
  return text;
}

}  // namespace varnok
