/*
 * Checks how ReadRunTimes adds up two tab-separated logs, one of processor time and one of shard
 * runs. The helpers build both logs as text, so that a test can put a malformed field in a row.
 */
#include "campaign_runner/run_times.h"

#include <gtest/gtest.h>

#include <string>

namespace varnok {
namespace {

const std::string ProcessorHeader = "End\tHost\tShards\tProcessorSeconds\n";
const std::string JobHeader =
    "Seq\tHost\tStarttime\tJobRuntime\tSend\tReceive\tExitval\tSignal\tCommand\n";

std::string JobRow(const std::string& host, const std::string& seconds, const std::string& shard) {
  return "1\t" + host + "\t1798000000.000\t" + seconds +
         "\t0\t0\t0\t0\texec ./varnok-cli --all --base 10 --jobs 1 --shard " + shard +
         " --journal part1.journal\n";
}

TEST(RunTimes, CountsTheProcessorTimeAndTheShardRuns) {
  // 5400 + 1800 = 7200 seconds; the count in the Shards column does not multiply them.
  const std::string processor =
      ProcessorHeader + "1798003600\tvm\t3\t5400.00\n1798009000\tvm\t1\t1800.00\n";
  // 3600 + 7200 + 1800 + 1800 = 14400 seconds: both runs of shard 2/4 count.
  const std::string jobs = JobHeader + JobRow(":", "  3600.000", "1/4") +
                           JobRow(":", "  7200.000", "2/4") + JobRow("alpha", "  1800.000", "2/4") +
                           JobRow(":", "  1800.000", "3/4");
  const TRunTimes times = ReadRunTimes(processor, jobs);
  EXPECT_DOUBLE_EQ(times.ProcessorSeconds, 7200);
  EXPECT_EQ(times.ProcessorRows, 2U);
  EXPECT_DOUBLE_EQ(times.RunSeconds, 14400);
  EXPECT_EQ(times.Machines, 2U);  // vm, which ran parallel (":"), and alpha
}

TEST(RunTimes, SkipsRowsOfNoTimeAndJobsOfNoShard) {
  // Only the first row counts. The beta rows hold no valid number, gamma's command names no shard
  // and delta's row lacks its last columns, so none of these hosts is a machine either.
  const std::string jobs =
      JobHeader + JobRow(":", "60", "1/4") + JobRow("beta", "x", "2/4") +
      JobRow("beta", "1.2.3", "2/4") + JobRow("beta", ".5", "2/4") + JobRow("beta", "", "2/4") +
      "2\tgamma\t1798000000\t99\t0\t0\t0\t0\txz -c part1.journal\n" + "3\tdelta\t1798000000\t99\n";
  const TRunTimes times = ReadRunTimes(ProcessorHeader + "1\tvm\t1\tlots\n", jobs);
  EXPECT_EQ(times.ProcessorRows, 0U);
  EXPECT_DOUBLE_EQ(times.RunSeconds, 60);
  // Without processor rows, ":" is the only machine named.
  EXPECT_EQ(times.Machines, 1U);
  EXPECT_EQ(ReadRunTimes("", "").Machines, 0U);
}

}  // namespace
}  // namespace varnok
