/*
 * Builds the README of the campaign's folder as one string, from the rows of the stored orders and
 * the text of the recheck table. Fixed passages of Markdown alternate with parts worked out from
 * the rows: the title, the summed time and a table of the later orders. The parts are joined in a
 * set order, and each brings the blank lines that separate it from its neighbours. Nothing here
 * opens a file; the caller passes in what was read and gets the text back.
 */
#include "campaign_runner/powers_readme.h"

#include <string_view>

#include "campaign_runner/log_text.h"

namespace varnok {

namespace {

// The largest order of the published table, whose counts include 0.
constexpr int LastPublishedOrder = 172;

// Only the number of rows is looked at, so the caller must pass one row an order. With LastOrder
// at 200, 173 rows give "173 of 200 orders stored" and 200 rows give "complete".
std::string Title(std::size_t stored) {
  if (stored == static_cast<std::size_t>(LastOrder))
    return "# Fixed powers 1 to " + std::to_string(LastOrder) + " of base 10: complete\n";
  return "# Fixed powers of base 10: " + std::to_string(stored) + " of " +
         std::to_string(LastOrder) + " orders stored\n";
}

// The raw string opens with a line break and closes with an empty line, so the title stands apart
// above it and the line of TimeLine begins a paragraph of its own.
constexpr std::string_view Introduction = R"(
For each order P from 1 to 200, every number equal to the sum of the P-th powers of its own
base-10 digits, of any number of digits: each order searched up to its completeness bound (the
largest width w with w · 9^P ≥ 10^(w − 1)) by `varnok-cli --all --power P --jobs 1`, run and
stored by `scripts/fixed-powers`.

| file | what it holds |
|---|---|
| `table.tsv` | one row an order: its numbers (the positive ones, as this program counts), the count with 0 (as the published table counts), the width of its largest number, the widths searched and the core-seconds (processor time) of its runs |
| `lists/powerP.txt` | the numbers of order P in decimal, one a line, increasing |
| `journals/powerP.journal.xz` | the journal of order P's run: every task, with the numbers it found |
| `rechecks.tsv` | orders run a second time, cut into shards: whether their merge gave the stored list |
| `core-time.tsv` | GNU parallel's job log of the runs |

**Counting 0 and 1.** The program counts the positive numbers: 1 is one of them for every
order (1^P = 1), 0 is not. The published table, of orders 0 to 172, counts 0 as well, so its
count is one more: the column `with 0`. For orders 1 to 90 that column equals the published
count (the stored-lists test holds those counts as facts). Orders 173 to 200 had no published
count: they are counted here first.

)";

constexpr std::string_view CheckAgain = R"(
## Check it again

From the checkout, with `build/release` built (`cmake --preset release && cmake --build
--preset release`):

```sh
PATH=$PWD/build/release/cli:$PWD/build/release/tests:$PATH
scripts/fixed-powers --recheck 173 --shards 4                       # again in 4 shards, merged
cd campaigns/base10-powers
xz -dk journals/power173.journal.xz
varnok-cli --merge journals/power173.journal | cmp - lists/power173.txt
digit_power_check --base 10 --power 173 lists/power173.txt
plain_enumeration --base 10 --power 12 | cmp - lists/power12.txt    # every multiset, no pruning
rm journals/power173.journal
```

Every stored list passes `digit_power_check` (GMP alone, none of the search's code) in the test
`campaign_stored_lists`, which also compares orders 1 to 12 with `plain_enumeration`: it visits
every digit multiset of every width without pruning, and shares no code with the search.
)";

// Rows of 1800 and 5400 seconds sum to 7200 and give "2 orders, 2.00 core-hours". The empty line
// at the end is needed for the table of LaterOrders to be read as a table.
std::string TimeLine(const std::vector<TPowerRow>& rows) {
  double seconds = 0;
  for (const TPowerRow& row : rows) seconds += row.CoreSeconds;
  return Formatted("%zu orders, %.2f core-hours of processor time in all.\n\n", rows.size(),
                   seconds / 3600);
}

std::string LaterOrders(const std::vector<TPowerRow>& rows) {
  std::string text =
      "| order | numbers | with 0 | largest width | widths searched | core-seconds |\n"
      "|---:|---:|---:|---:|---:|---:|\n";
  for (const TPowerRow& row : rows) {
    // Order 172 is still left out and 173 is the first shown; with no later order stored, the
    // table is its heading alone.
    if (row.Order <= LastPublishedOrder) continue;
    text += "| " + std::to_string(row.Order) + " | " + std::to_string(row.Numbers) + " | " +
            row.WithZero + " | " + std::to_string(row.LargestWidth) + " | " + row.Widths + " | " +
            Formatted("%.0f", row.CoreSeconds) + " |\n";
  }
  return text;
}

// The rows of rechecks.tsv (date, order, shards, numbers, result), its heading skipped.
std::string Rechecks(std::string_view rechecks) {
  std::string text =
      "\nRun again in shards (`rechecks.tsv`):\n\n"
      "| date | order | shards | numbers | merge |\n|---|---:|---:|---:|---|\n";
  const std::vector<std::string_view> lines = TextLines(rechecks);
  // Starts at 1 to pass over the heading; a text with no lines gives no rows.
  for (std::size_t index = 1; index < lines.size(); ++index) {
    std::vector<std::string_view> fields = TabFields(lines[index]);
    // Makes the five reads below valid for a line of any length: a short line is filled up with
    // empty fields, whose empty result then reads as "differs", and fields past the fifth are
    // dropped.
    fields.resize(5);
    text += "| " + std::string(fields[0]) + " | " + std::string(fields[1]) + " | " +
            std::string(fields[2]) + " | " + std::string(fields[3]) + " | " +
            (fields[4] == "same" ? "the stored list" : "differs") + " |\n";
  }
  return text;
}

}  // namespace

std::string PowersReadmeText(const std::vector<TPowerRow>& rows,
                             const std::optional<std::string>& rechecks) {
  std::string text = Title(rows.size());
  text += Introduction;
  text += TimeLine(rows);
  text += LaterOrders(rows);
  // An empty text still counts as there and writes the section with no rows; only nullopt leaves
  // it out.
  if (rechecks) text += Rechecks(*rechecks);
  text += CheckAgain;
  return text;
}

}  // namespace varnok
