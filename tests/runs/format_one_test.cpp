// Journals written by version 1.0 in journal format 1, kept as they came from
// the disk: long searches started by that version go on with this one.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "power_sums/power_sums.h"
#include "runs/journal.h"
#include "runs/merge.h"
#include "runs/run_journal.h"
#include "runs/search_tasks.h"

namespace varnok {
namespace {

std::string Fixture(const std::string& name) {
  std::ifstream stream(std::string(VARNOK_TEST_FIXTURES) + "/format1/" + name, std::ios::binary);
  EXPECT_TRUE(stream) << name;
  return {std::istreambuf_iterator<char>(stream), {}};
}

std::optional<TSearchTasks> TasksOf(const TJournalSearch& search) {
  const std::optional<TSearchScope> scope = ScopeOf(search);
  if (!scope) return std::nullopt;
  return DescribeTasks(ListTasks(*scope));
}

TEST(FormatOneJournal, ResumesAsItIs) {
  const TJournalContents contents = ParseJournal(Fixture("base16-shard7of256.journal"));
  ASSERT_EQ(contents.State, TJournalState::Journal);
  EXPECT_EQ(contents.Search.FormatVersion, 1);
  EXPECT_EQ(contents.Search.ProgramVersion, "1.0");
  EXPECT_EQ(contents.Tasks.size(), 77u);
  const TSearchScope scope{16, 0, 116};
  const TShard shard{7, 256};
  const TSearchTasks tasks = DescribeTasks(ListTasks(scope));
  const TJournalSearch run = JournalSearchOf(scope, shard, tasks);
  EXPECT_EQ(ResumeProblem(contents, run, "j"), "");
  EXPECT_EQ(CheckTaskRecords(contents.Tasks, tasks.Keys, TasksInShard(tasks.Costs, shard)).Error,
            "");
  EXPECT_EQ(RecordVersion(contents.Search, run), "")
      << "a record of format 2 in a format 1 journal";
}

// The same records under the first record of a journal of the given format,
// each with a fingerprint where the format has one.
std::string InFormat(const std::string& journal, int format, const TSearchScope& scope,
                     const TSearchTasks& tasks) {
  const TJournalContents contents = ParseJournal(journal);
  TJournalSearch search = JournalSearchOf(scope, {contents.Search.ShardIndex, 2}, tasks);
  search.FormatVersion = format;
  std::string text = SearchRecord(search);
  for (TTaskRecord record : contents.Tasks) {
    record.Walk = FingerprintInFormat(format, {record.Index, 0, 0, 0});
    text += TaskRecord(record);
  }
  return text;
}

// A campaign whose shards' journals are of every format merges.
TEST(FormatOneJournal, MergesAloneAndWithTheNewerFormats) {
  const std::string first = Fixture("base4-shard1of2.journal");
  const std::string second = Fixture("base4-shard2of2.journal");
  const TSearchScope scope{4, 0, 13};
  const TSearchTasks tasks = DescribeTasks(ListTasks(scope));
  const std::vector<std::string> found = {"1",  "2",  "3",  "28", "29", "35",
                                          "43", "55", "62", "83", "243"};
  for (const std::string& other : {second, InFormat(second, 2, scope, tasks),
                                   InFormat(second, JournalFormatVersion, scope, tasks)}) {
    const std::vector<TNamedJournal> journals = {{"1", first}, {"2", other}};
    const TMerged merged = MergeJournals(journals, TasksOf);
    ASSERT_EQ(merged.State, TMergeState::Complete) << merged.Error;
    EXPECT_EQ(merged.Numbers, found);
  }
}

}  // namespace
}  // namespace varnok
