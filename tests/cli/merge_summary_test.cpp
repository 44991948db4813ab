#include "cli/merge_summary.h"

#include <gtest/gtest.h>

#include <string>

namespace varnok {
namespace {

// A search of base 12 cut into four shards, two of which lack tasks: a
// campaign reads from these lines alone whether it is complete.
TMerged IncompleteMerge() {
  TMerged merged;
  merged.State = TMergeState::Incomplete;
  merged.Search.Base = 12;
  merged.Search.FirstWidth = 1;
  merged.Search.LastWidth = 51;
  merged.Search.ShardCount = 4;
  TJournalSearch range = merged.Search;
  merged.Ranges = {range};
  merged.TaskCount = 120;
  merged.RecordedCount = 116;
  merged.MissingOfShard = {0, 1, 0, 3};
  merged.WidestSearched = 7;
  merged.Numbers = {"1", "11", "145"};
  merged.Work = {2.5e9, 1024};
  return merged;
}

TEST(MergeSummary, NamesEveryShardThatLacksTasks) {
  EXPECT_EQ(MergeSummary(IncompleteMerge(), 10),
            "tasks\t120\ndone\t116\nshards\t4\nfirst\t1\nwidths\t51\nsearched\t7\nbound\t78\n"
            "range\t1\t51\t4\nshard\t2\t1\nshard\t4\t3\nnumber\t1\nnumber\t11\nnumber\t145\n"
            "work\t2.5e+09\t1024\n");
}

TEST(MergeSummary, WritesTheNumbersInTheBaseAsked) {
  const std::string summary = MergeSummary(IncompleteMerge(), 12);
  EXPECT_NE(summary.find("number\tb\nnumber\t101\n"), std::string::npos) << summary;
}

}  // namespace
}  // namespace varnok
