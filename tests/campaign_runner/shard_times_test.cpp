#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign_runner/campaign_sync.h"

namespace varnok {
namespace {

TEST(ShardTimeRows, GivesEachWholeRunItsRow) {
  const struct {
    std::string Cpu;
    std::vector<std::string> Rows;
  } cases[] = {
      // A run as the Slurm recipe writes it: host, end, the shell's times, the shard's.
      {"node-b\n1798000500\n0m0.010s 0m0.004s\n1m2.500s 0m0.500s\n",
       {"1798000500\tnode-b\t1\t63.00"}},
      // An older recipe's run, with no end: the file's time.
      {"node-c\n0m0.010s 0m0.004s\n0m3.250s 0m0.250s\n", {"1798000900\tnode-c\t1\t3.50"}},
      // A run cut short before its times adds nothing; the next one is read as it is.
      {"lost-node\nnode-b\n1798000500\n0m0s 0m0s\n2m0s 0m1.5s\n",
       {"1798000500\tnode-b\t1\t121.50"}},
      // Times that are no times, and times with no host before them.
      {"0m1s 0m1s\n0m1s 0m1s\nnode-d\n0m1s 0m1s\n1.5m0s 0m1s\n", {}},
      {"node-e\n0m1s 0m1s\n0m1s  0m1s\n", {}},
      {"", {}},
  };
  for (const auto& test : cases)
    EXPECT_EQ(ShardTimeRows(test.Cpu, 1798000900), test.Rows) << test.Cpu;
}

}  // namespace
}  // namespace varnok
