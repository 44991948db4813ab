#include "runs/double_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "runs/journal.h"

namespace varnok {
namespace {

// The draw is the same on every machine: a pinned sample for one seed.
TEST(DrawSample, IsPinnedBySeed) {
  EXPECT_EQ(DrawSample(1000, 5, 42), DrawSample(1000, 5, 42));
  EXPECT_NE(DrawSample(1000, 5, 42), DrawSample(1000, 5, 43));
  EXPECT_EQ(DrawSample(1000, 5, 42), (std::vector<std::size_t>{58, 249, 406, 897, 958}));
}

TEST(DrawSample, DrawsEachOnceInOrderAndAllWhenAskedForMore) {
  const std::vector<std::size_t> sample = DrawSample(50, 20, 7);
  EXPECT_EQ(sample.size(), 20u);
  EXPECT_TRUE(std::is_sorted(sample.begin(), sample.end()));
  EXPECT_EQ(std::set<std::size_t>(sample.begin(), sample.end()).size(), 20u);
  EXPECT_LT(sample.back(), 50u);
  std::vector<std::size_t> all(6);
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
  EXPECT_EQ(DrawSample(6, 9, 1), all);
  EXPECT_EQ(DrawSample(0, 3, 1), std::vector<std::size_t>{});
}

TEST(RecordMismatch, ComparesTheNumbersAndTheFingerprintOfTheSameWalk) {
  const TWalkFingerprint walk{1, 5203, TLastSteps{4, 2, 0xabc}};
  const std::vector<std::string> found = {"153", "370"};
  struct TCase {
    TTaskRecord Record;
    std::string Mismatch;
  };
  const std::vector<TCase> cases = {
      {{7, "3:1:2", found, {}, walk}, ""},
      {{7, "3:1:2", {"153"}, {}, walk}, "recorded 153, found 153 370"},
      {{7, "3:1:2", {}, {}, walk}, "recorded no number, found 153 370"},
      {{7, "3:1:2", found, {}, TWalkFingerprint{1, 5202, walk.LastSteps}},
       "recorded walk=1:5202:4:2:abc, found walk=1:5203:4:2:abc"},
      {{7, "3:1:2", {"370"}, {}, TWalkFingerprint{1, 0, TLastSteps{0, 0, 0}}},
       "recorded 370, found 153 370; recorded walk=1:0:0:0:0, found walk=1:5203:4:2:abc"},
      // The last steps alone differ: a fault after the walk's last choice.
      {{7, "3:1:2", found, {}, TWalkFingerprint{1, 5203, TLastSteps{4, 2, 0xabd}}},
       "recorded walk=1:5203:4:2:abd, found walk=1:5203:4:2:abc"},
      {{7, "3:1:2", found, {}, TWalkFingerprint{1, 5203, TLastSteps{4, 1, 0xabc}}},
       "recorded walk=1:5203:4:1:abc, found walk=1:5203:4:2:abc"},
      // A record of format 3 is compared by its choices.
      {{7, "3:1:2", found, {}, TWalkFingerprint{1, 5203}}, ""},
      {{7, "3:1:2", found, {}, TWalkFingerprint{1, 52}},
       "recorded walk=1:52, found walk=1:5203:4:2:abc"},
      // Another walk's count, or none (format 2), is not compared.
      {{7, "3:1:2", found, {}, TWalkFingerprint{2, 9, TLastSteps{0, 0, 0}}}, ""},
      {{7, "3:1:2", found, "1.0", std::nullopt}, ""},
      {{7, "3:1:2", {"153", "371"}, {}, std::nullopt}, "recorded 153 371, found 153 370"},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(RecordMismatch(c.Record, found, walk), c.Mismatch) << TaskRecord(c.Record);
  }
  EXPECT_EQ(RecordMismatch({7, "3:1:2", {}, {}, walk}, {}, walk), "");
}

// Four tasks in two shards; shard 1 holds tasks 0 and 3.
const TSearchTasks Tasks = {{"1:0", "1:1", "2:0", "2:1"}, {1, 1, 2, 2}, {4, 3, 2, 1}, {0, 1, 0, 1}};

TJournalSearch ShardSearch(int index) {
  TJournalSearch search;
  search.ProgramVersion = "1.0";
  search.Base = 7;
  search.LastWidth = 2;
  search.ShardIndex = index;
  search.ShardCount = 2;
  search.TaskCount = Tasks.Keys.size();
  search.TaskListChecksum = TaskListChecksum(Tasks.Keys);
  return search;
}

TNamedJournal Journal(const std::string& path, int shard, const std::vector<std::size_t>& tasks,
                      int base = 7) {
  TJournalSearch search = ShardSearch(shard);
  search.Base = base;
  TNamedJournal journal{path, SearchRecord(search)};
  for (const std::size_t task : tasks) {
    journal.Contents +=
        TaskRecord({task, Tasks.Keys[task], {}, {}, TWalkFingerprint{1, task, TLastSteps{}}});
  }
  return journal;
}

TDrawnTasks Draw(const std::vector<TNamedJournal>& journals, std::size_t count) {
  return DrawRecordedTasks(
      journals,
      [](const TJournalSearch& search) -> std::optional<TSearchTasks> {
        if (search.Base != 7) return std::nullopt;
        return Tasks;
      },
      count, 1);
}

// Each recorded task is drawn once, from the first journal that records it,
// with its shard; the journals need not hold every task.
TEST(DrawRecordedTasks, DrawsEachRecordedTaskOnceWithItsShard) {
  const TDrawnTasks drawn =
      Draw({Journal("a", 1, {3}), Journal("b", 2, {2, 1}), Journal("c", 1, {0, 3})}, 10);
  ASSERT_EQ(drawn.Error, "");
  EXPECT_EQ(drawn.Recorded, 4u);
  std::vector<std::string> seen;
  for (const TRecordedTask& task : drawn.Drawn) {
    seen.push_back(std::to_string(task.Record.Index) + " " + task.Path + " " +
                   std::to_string(task.Shard));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"0 c 1", "1 b 2", "2 b 2", "3 a 1"}));
  EXPECT_EQ(Draw({Journal("a", 1, {0, 3})}, 1).Drawn.size(), 1u);
}

TEST(DrawRecordedTasks, RefusesWhatTheMergeRefuses) {
  EXPECT_EQ(Draw({Journal("a", 1, {0}), Journal("b", 2, {0})}, 1).Error,
            "b: task 0 is not in the journal's shard");
  EXPECT_EQ(Draw({Journal("a", 1, {0}), Journal("b", 2, {}, 8)}, 1).Error,
            "b and a are journals of different searches (base 8, power = width, widths 1 to 2, "
            "shard 2/2; base 7, power = width, widths 1 to 2, shard 1/2)");
}

}  // namespace
}  // namespace varnok
