/*
 * Checks the readme text of the fixed-power orders, made from table rows and an optional text of
 * rechecks. The rows pass through ReadPowersTable first, so the tests use the table's own text
 * form. One test pins the figures, the table and the recheck section, the other the title on
 * either side of completeness.
 */
#include "campaign_runner/powers_readme.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnok {
namespace {

// value() throws when the table was refused, so a badly written test table fails its test at once.
std::vector<TPowerRow> RowsOf(const std::string& table) {
  return ReadPowersTable(table, "table.tsv").Rows.value();
}

// The figures: the orders and their processor time in all, the rows of the
// orders beyond the published table (seconds rounded), and the rechecks.
TEST(PowersReadme, TellsTheTimeTheLaterOrdersAndTheRechecks) {
  // The total counts all three orders: 0.250 + 586.499 + 9000.5 = 9587.249 seconds, or 2.66
  // core-hours. The table of later orders leaves out 12. Its seconds are rounded to whole ones,
  // and the half in 9000.5 goes to the even 9000.
  const std::vector<TPowerRow> rows = RowsOf(
      "12\t1\t2\t1\t1-13\t0.250\n173\t5\t6\t167\t1-168\t586.499\n174\t1\t2\t1\t1-169\t9000.5\n");
  const std::string text =
      PowersReadmeText(rows, std::string("date\torder\tshards\tnumbers\tresult\n"
                                         "2026-12-25\t173\t4\t5\tsame\n"
                                         "2027-01-04\t12\t2\t2\tdifferent\n"));
  EXPECT_EQ(text.rfind("# Fixed powers of base 10: 3 of 200 orders stored\n\nFor each order P", 0),
            0U);
  EXPECT_NE(
      text.find("count: they are counted here first.\n\n"
                "3 orders, 2.66 core-hours of processor time in all.\n\n"
                "| order | numbers | with 0 | largest width | widths searched | core-seconds |\n"
                "|---:|---:|---:|---:|---:|---:|\n"
                "| 173 | 5 | 6 | 167 | 1-168 | 586 |\n"
                "| 174 | 1 | 2 | 1 | 1-169 | 9000 |\n"
                "\nRun again in shards (`rechecks.tsv`):\n\n"
                "| date | order | shards | numbers | merge |\n|---|---:|---:|---:|---|\n"
                "| 2026-12-25 | 173 | 4 | 5 | the stored list |\n"
                "| 2027-01-04 | 12 | 2 | 2 | differs |\n"
                "\n## Check it again\n"),
      std::string::npos)
      << text;
  // Without rechecks the whole section is left out, and the next heading follows the table after
  // one blank line.
  const std::string withoutRechecks = PowersReadmeText(rows, std::nullopt);
  EXPECT_EQ(withoutRechecks.find("Run again in shards"), std::string::npos);
  EXPECT_NE(withoutRechecks.find("| 174 | 1 | 2 | 1 | 1-169 | 9000 |\n\n## Check it again\n"),
            std::string::npos);
}

TEST(PowersReadme, SaysCompleteOnlyOnceEveryOrderIsStored) {
  std::string table;
  // The orders share the same figures, since the title depends on which orders are stored.
  for (int order = 1; order <= 200; ++order) table += std::to_string(order) + "\t1\t2\t1\t1-2\t1\n";
  std::vector<TPowerRow> rows = RowsOf(table);
  EXPECT_EQ(PowersReadmeText(rows, std::nullopt)
                .rfind("# Fixed powers 1 to 200 of base 10: complete\n", 0),
            0U);
  // Dropping order 200 alone is enough to turn the title back to a count of 199.
  rows.pop_back();
  EXPECT_EQ(PowersReadmeText(rows, std::nullopt)
                .rfind("# Fixed powers of base 10: 199 of 200 orders stored\n", 0),
            0U);
}

}  // namespace
}  // namespace varnok
