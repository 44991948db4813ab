#include "campaign_runner/powers_table.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace varnok {
namespace {

const std::string Order3 = "3\t5\t6\t3\t1-4\t0.009";
const std::string Order5 = "5\t7\t8\t6\t1-6\t0.012";
const std::string List3 = "1\n153\n370\n371\n407\n";

std::vector<TPowerRow> RowsOf(const std::string& table) {
  return ReadPowersTable(table, "table.tsv").Rows.value();
}

TEST(PowersTable, ReadsItsRowsByOrderAndKeepsTheirText) {
  const std::vector<TPowerRow> rows =
      RowsOf(PowersTableHeading + "\n" + Order5 + "\n" + Order3 + "\n");
  ASSERT_EQ(rows.size(), 2U);
  EXPECT_EQ(rows[0].Order, 3);
  EXPECT_EQ(rows[0].Numbers, 5U);
  EXPECT_EQ(rows[0].WithZero, "6");
  EXPECT_EQ(rows[0].LargestWidth, 3);
  EXPECT_EQ(rows[0].Widths, "1-4");
  EXPECT_DOUBLE_EQ(rows[0].CoreSeconds, 0.009);
  EXPECT_EQ(rows[0].Text, Order3);
  EXPECT_EQ(rows[1].Order, 5);
  EXPECT_TRUE(RowsOf("").empty());
}

TEST(PowersTable, RefusesALineThatIsNoRowByItsNumber) {
  const struct {
    const char* Table;
    const char* Error;
  } cases[] = {
      {"3\t5\t6\t3\t1-4\n", "table.tsv line 1 is not a row of the table"},
      {"3\t5\t6\t3\t1-4\t0.009\n0\t1\t2\t1\t1-2\t0.1\n",
       "table.tsv line 2 is not a row of the table"},
      {"201\t1\t2\t1\t1-2\t0.1\n", "table.tsv line 1 is not a row of the table"},
      {"3\t5\t6\t3\t4\t0.009\n", "table.tsv line 1 is not a row of the table"},
      {"3\t5\t6\t3\t1-4\tsoon\n", "table.tsv line 1 is not a row of the table"},
      {"order\tnumbers\n", "table.tsv line 1 is not a row of the table"},
      {"3\t5\t6\t3\t1-4\t0.009\n3\t5\t6\t3\t1-4\t0.010\n",
       "table.tsv line 2 is not the only row of its order"},
  };
  for (const auto& refused : cases) {
    const TPowersTable table = ReadPowersTable(refused.Table, "table.tsv");
    EXPECT_FALSE(table.Rows) << refused.Table;
    EXPECT_EQ(table.Error, refused.Error) << refused.Table;
  }
}

TEST(PowersTable, WritesARowInItsPlaceOrOverTheOrdersRow) {
  const std::vector<TPowerRow> rows = RowsOf(Order3 + "\n" + Order5 + "\n");
  const std::string heading = PowersTableHeading + "\n";
  const TPowerRow order4 = RowOfOrder(4, {"1", "1634", "8208", "9474"}, 1, 5, 0.0084);
  EXPECT_EQ(order4.Text, "4\t4\t5\t4\t1-5\t0.008");
  EXPECT_EQ(TableTextWith(rows, order4),
            heading + Order3 + "\n4\t4\t5\t4\t1-5\t0.008\n" + Order5 + "\n");
  const TPowerRow again =
      RowOfOrder(5, {"1", "4150", "4151", "54748", "92727", "93084", "194979"}, 1, 6, 1.5);
  EXPECT_EQ(TableTextWith(rows, again), heading + Order3 + "\n5\t7\t8\t6\t1-6\t1.500\n");
  EXPECT_EQ(TableTextWith({}, RowOfOrder(1, {"1"}, 1, 2, 0)), heading + "1\t1\t2\t1\t1-2\t0.000\n");
}

// An order is stored when its row and its list agree; a stop between the
// list and the row, or a list spoilt or cut short, leaves it to run again.
TEST(PowersTable, StoresAnOrderOnlyWhenItsListAgreesWithItsRow) {
  const std::vector<TPowerRow> rows = RowsOf(Order3 + "\n");
  const struct {
    std::optional<std::string> List;
    bool Stored;
  } cases[] = {
      {List3, true},
      {std::nullopt, false},                // the row stored, the list not (or lost)
      {"1\n153\n370\n371\n", false},        // a number short
      {List3 + "9999\n", false},            // one more
      {"1\n153\n370\n371\n4070\n", false},  // the last of another width
      {"1\n153\n370\n371\n407", false},     // its last line cut short
      {"", false},
  };
  for (const auto& list : cases) {
    const std::vector<TPowerRow> stored = StoredRows(rows, [&](int) { return list.List; });
    EXPECT_EQ(stored.size(), list.Stored ? 1U : 0U) << list.List.value_or("(none)");
  }
  // A list whose row is not stored (the stop came before the row) stores no order.
  const std::vector<TPowerRow> none = StoredRows({}, [](int) { return List3; });
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(OrdersToRun(rows, 1, 5), (std::vector<int>{1, 2, 4, 5}));
  EXPECT_EQ(OrdersToRun(rows, 3, 3), std::vector<int>());
}

}  // namespace
}  // namespace varnok
