/*
 * Checks which rows of a fetched log are added to the log already kept. RowsToAdd gets the two
 * texts, the header, the kind of log, a filter that picks rows and the present time, and gives
 * either new rows or an error. The first test covers filtering and duplicates; the second shows
 * that one malformed row withholds the sound ones too.
 */
#include "campaign_runner/log_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnok {
namespace {

// In seconds, as the start times are: the default start of JobRow lies 1,000,000 before it, and
// the refused 1799200000 lies 200,000 after it, more than the 86,400 of one day.
constexpr double Now = 1799000000;
const std::string JobHeader =
    "Seq\tHost\tStarttime\tJobRuntime\tSend\tReceive\tExitval\tSignal\tCommand";
const std::string ProcessorHeader = "End\tHost\tShards\tProcessorSeconds";

// Makes a row of nine tab-separated fields, as many as JobHeader names.
std::string JobRow(const std::string& runtime, const std::string& start = "1798000000.000") {
  return "1\t:\t" + start + "\t" + runtime +
         "\t0\t0\t0\t0\texec ./varnok-cli --all --base 10 --jobs 1 --shard 1/4 --journal "
         "part1.journal";
}

// Lets every row through, so that a refusal can come from the form of the row alone.
bool Any(std::string_view) { return true; }

TEST(RowsToAdd, AddsTheRowsTheLogLacksOnce) {
  // Of these rows, the 100.000 one is already in the existing log, the 200 one comes twice and is
  // added once, and the row of beta is dropped by the filter. That row has too few fields, yet
  // causes no error: rows filtered out are not judged.
  const std::string log = JobHeader + "\n" + JobRow("  100.000") + "\n" + JobRow("200") + "\n" +
                          JobRow("200") + "\n" + "2\tbeta\tother command\n";
  const std::string existing = JobHeader + "\n" + JobRow("  100.000") + "\n";
  // The space after 1/4 keeps a shard such as 1/40 from matching.
  const auto ofShard1 = [](std::string_view row) { return row.find("--shard 1/4 ") != row.npos; };
  const TRowsToAdd rows = RowsToAdd(log, "f", existing, JobHeader, TLogKind::Jobs, ofShard1, Now);
  EXPECT_EQ(rows.Error, "");
  EXPECT_EQ(rows.Rows, std::vector<std::string>{JobRow("200")});
  const TRowsToAdd processor =
      RowsToAdd(ProcessorHeader + "\n1798000900\tfar.example-1\t4\t812.50\n", "f", "",
                ProcessorHeader, TLogKind::Processor, Any, Now);
  EXPECT_EQ(processor.Rows, std::vector<std::string>{"1798000900\tfar.example-1\t4\t812.50"});
}

TEST(RowsToAdd, RefusesEveryRowWhenOneIsNoneARunWrites) {
  const struct {
    TLogKind Kind;
    std::string Row;
  } cases[] = {
      {TLogKind::Jobs, JobRow("99999999999")},          // a job of 3,000 years
      {TLogKind::Jobs, JobRow("12", "999999999.000")},  // started before 2001
      {TLogKind::Jobs, JobRow("12", "1799200000")},     // started after tomorrow
      {TLogKind::Jobs, JobRow("-5")},
      {TLogKind::Jobs, JobRow("1e3")},
      {TLogKind::Jobs, "1\t:\t1798000000\t12\t0\t0\t0\t--shard 1/4 "},  // 8 fields
      {TLogKind::Processor, ProcessorHeader + "\r"},
      {TLogKind::Processor, "1798000900\tfar host\t4\t812.50"},
      {TLogKind::Processor, "1798000900\tfar\t0\t812.50"},
      {TLogKind::Processor, "1798000900\tfar\t4\t2000000000"},
      {TLogKind::Processor, "1798000900\tfar\t4\t812.50\textra"},
  };
  for (const auto& test : cases) {
    const bool jobs = test.Kind == TLogKind::Jobs;
    // A sound row goes first, without a header, so the bad one is row 2 and an empty result shows
    // that the sound row was held back as well.
    const std::string good = jobs ? JobRow("7") : "1798000900\tfar\t4\t1.00";
    const TRowsToAdd rows = RowsToAdd(good + "\n" + test.Row + "\n", "elsewhere/log", "",
                                      jobs ? JobHeader : ProcessorHeader, test.Kind, Any, Now);
    EXPECT_TRUE(rows.Rows.empty()) << test.Row;
    EXPECT_EQ(rows.Error,
              std::string("the rows of elsewhere/log are refused: row 2 is not a row of ") +
                  (jobs ? "a job log of this campaign" : "a processor-time log") +
                  "; none was added")
        << test.Row;
  }
}

}  // namespace
}  // namespace varnok
