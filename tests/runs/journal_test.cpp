#include "runs/journal.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "runs/journal_file.h"
#include "runs/journal_writer.h"

namespace varnok {
namespace {

class TRecordingSink final : public TJournalSink {
 public:
  bool Append(std::string_view bytes) override {
    Appended.emplace_back(bytes);
    return !FailAppend;
  }
  bool Sync() override {
    SyncedAfter.push_back(Appended.size());
    errno = EIO;
    return !FailSync;
  }

  std::vector<std::string> Appended;
  std::vector<std::size_t> SyncedAfter;  // records appended at each sync
  bool FailAppend = false;
  bool FailSync = false;
};

TEST(JournalWriter, SyncsEveryFewSecondsAndAtTheEnd) {
  TRecordingSink sink;
  double now = 0;
  TJournalWriter writer(
      sink, [&now] { return now; }, 2);
  for (const double at : {0.5, 1.0, 1.9, 2.0, 2.5, 7.0}) {
    now = at;
    ASSERT_TRUE(writer.Write("x\n"));
  }
  EXPECT_EQ(sink.Appended.size(), 6u);
  EXPECT_EQ(sink.SyncedAfter, (std::vector<std::size_t>{4, 6}));
  ASSERT_TRUE(writer.Finish());
  EXPECT_EQ(sink.SyncedAfter.back(), 6u);
}

// The timer syncs a record that waits, once the interval has passed.
TEST(JournalWriter, TimerSyncsARecordThatWaits) {
  TRecordingSink sink;
  double now = 0;
  TJournalWriter writer(
      sink, [&now] { return now; }, 2);
  now = 1;
  ASSERT_TRUE(writer.Write("x\n"));
  ASSERT_TRUE(writer.SyncIfDue());
  EXPECT_TRUE(sink.SyncedAfter.empty());
  now = 3;
  ASSERT_TRUE(writer.SyncIfDue());
  EXPECT_EQ(sink.SyncedAfter, (std::vector<std::size_t>{1}));
  now = 9;
  ASSERT_TRUE(writer.SyncIfDue());
  EXPECT_EQ(sink.SyncedAfter.size(), 1u) << "synced with no record waiting";
}

TEST(JournalWriter, WithoutATimerSyncsEveryRecord) {
  TRecordingSink sink;
  TJournalWriter writer(
      sink, [] { return 0.0; }, 2);
  writer.SyncEveryRecord();
  ASSERT_TRUE(writer.Write("x\n"));
  ASSERT_TRUE(writer.Write("y\n"));
  EXPECT_EQ(sink.SyncedAfter, (std::vector<std::size_t>{1, 2}));
}

TEST(JournalWriter, FailureIsReportedAndKept) {
  TRecordingSink sink;
  sink.FailAppend = true;
  TJournalWriter writer(sink, [] { return 0.0; });
  errno = ENOSPC;
  EXPECT_FALSE(writer.Write("x\n"));
  EXPECT_EQ(writer.Error(), ENOSPC);
  sink.FailAppend = false;
  EXPECT_FALSE(writer.Write("y\n"));
  EXPECT_FALSE(writer.Finish());

  TRecordingSink syncing;
  syncing.FailSync = true;
  TJournalWriter failingSync(syncing, [] { return 0.0; });
  ASSERT_TRUE(failingSync.Write("x\n"));
  EXPECT_FALSE(failingSync.Finish());
  EXPECT_EQ(failingSync.Error(), EIO);
}

const std::vector<std::string> Keys = {"1:0", "1:1", "2:0", "2:1"};
const std::vector<bool> EvenTasks = {true, false, true, false};

TEST(CheckTaskRecords, GivesTheNumbersOfEachTask) {
  const std::vector<TTaskRecord> records = {{2, "2:0", {"10"}}, {0, "1:0", {"1", "2"}}};
  const TCheckedTasks checked = CheckTaskRecords(records, Keys, EvenTasks);
  EXPECT_EQ(checked.Error, "");
  EXPECT_EQ(checked.Finished, (TFinishedTasks{{0, {"1", "2"}}, {2, {"10"}}}));
}

TEST(CheckTaskRecords, RefusesRecordsOfOtherTasks) {
  const std::vector<std::pair<TTaskRecord, std::string>> cases = {
      {{4, "2:2", {}}, "task 4 is not a task of this search"},
      {{2, "2:1", {}}, "task 2 is not a task of this search"},
      {{1, "1:1", {}}, "task 1 is not in the journal's shard"},
  };
  for (const auto& [record, error] : cases) {
    const std::vector<TTaskRecord> records = {{0, "1:0", {}}, record};
    EXPECT_EQ(CheckTaskRecords(records, Keys, EvenTasks).Error, error);
  }
}

TEST(CheckTaskRecords, TaskRecordedTwiceMustAgree) {
  const std::vector<TTaskRecord> same = {{0, "1:0", {"1"}}, {0, "1:0", {"1"}}};
  EXPECT_EQ(CheckTaskRecords(same, Keys, EvenTasks).Error, "");
  const std::vector<TTaskRecord> differ = {{0, "1:0", {"1"}}, {0, "1:0", {"1", "2"}}};
  EXPECT_EQ(CheckTaskRecords(differ, Keys, EvenTasks).Error,
            "task 0 is recorded twice with different numbers");
}

TJournalSearch SomeSearch() {
  TJournalSearch search;
  search.ProgramVersion = "1.0";
  search.LastWidth = 60;
  search.TaskCount = 4;
  search.TaskListChecksum = TaskListChecksum(Keys);
  return search;
}

TEST(ResumeProblem, OnlyAnEmptyFileOrAJournalOfTheSameSearchResumes) {
  const TJournalSearch search = SomeSearch();
  EXPECT_EQ(ResumeProblem(ParseJournal(""), search, "j"), "");
  EXPECT_EQ(ResumeProblem(ParseJournal(SearchRecord(search)), search, "j"), "");
  EXPECT_EQ(ResumeProblem(ParseJournal("hello\n"), search, "j"),
            "j is not a journal; it is left as it is");
  std::vector<TJournalSearch> others(7, search);
  others[0].Base = 11;
  others[1].FixedPower = 5;
  others[2].LastWidth = 59;
  others[3].ShardIndex = 2;
  others[3].ShardCount = 2;
  others[4].TaskCount = 5;
  others[5].TaskListChecksum ^= 1;
  others[6].ProgramVersion = "1.1";
  for (const TJournalSearch& other : others) {
    const std::string problem = ResumeProblem(ParseJournal(SearchRecord(other)), search, "j");
    EXPECT_EQ(problem.rfind("j is the journal of another search (", 0), 0u) << problem;
  }
}

TEST(TaskListChecksum, DependsOnTheKeysAndTheirOrder) {
  EXPECT_NE(TaskListChecksum(Keys), TaskListChecksum(std::vector<std::string>{"1:0", "1:1"}));
  EXPECT_NE(TaskListChecksum(std::vector<std::string>{"a", "b"}),
            TaskListChecksum(std::vector<std::string>{"b", "a"}));
  EXPECT_NE(TaskListChecksum(std::vector<std::string>{"ab"}),
            TaskListChecksum(std::vector<std::string>{"a", "b"}));
}

// The file itself, in a folder of its own.
class JournalFileTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        std::filesystem::temp_directory_path() / ("journal_file_test." + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

  static std::string Read(const std::string& path) {
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
  }

 private:
  std::filesystem::path folder_;
};

TEST_F(JournalFileTest, CreatesAppendsAndReadsBack) {
  const std::string path = PathOf("j");
  {
    TJournalFile::TOpened opened = TJournalFile::Open(path);
    ASSERT_EQ(opened.Error, "");
    EXPECT_EQ(opened.Contents, "");
    ASSERT_TRUE(opened.File->Append("first\n"));
    ASSERT_TRUE(opened.File->Append("second\n"));
    ASSERT_TRUE(opened.File->Sync());
  }
  TJournalFile::TOpened again = TJournalFile::Open(path);
  ASSERT_EQ(again.Error, "");
  EXPECT_EQ(again.Contents, "first\nsecond\n");
  ASSERT_TRUE(again.File->CutTo(6));
  ASSERT_TRUE(again.File->Append("third\n"));
  EXPECT_EQ(Read(path), "first\nthird\n");
}

TEST_F(JournalFileTest, SecondRunCannotOpenAJournalInUse) {
  const std::string path = PathOf("j");
  const TJournalFile::TOpened first = TJournalFile::Open(path);
  ASSERT_EQ(first.Error, "");
  EXPECT_EQ(TJournalFile::Open(path).Error, path + ": the journal is in use by another run");
}

TEST_F(JournalFileTest, RefusesWhatIsNotARegularFile) {
  const std::string fifo = PathOf("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(TJournalFile::Open(fifo).Error, fifo + ": the journal must be a regular file");
  const std::string missingFolder = PathOf("none/j");
  EXPECT_EQ(TJournalFile::Open(missingFolder).Error,
            missingFolder + ": cannot open the journal: No such file or directory");
  std::string error;
  EXPECT_FALSE(ReadWholeFile(PathOf("none"), error));
  EXPECT_EQ(error, PathOf("none") + ": cannot open: No such file or directory");
}

}  // namespace
}  // namespace varnok
