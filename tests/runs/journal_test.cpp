#include "runs/journal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "runs/checksum.h"
#include "runs/journal_file.h"
#include "runs/journal_writer.h"
#include "runs/run_journal.h"
#include "runs/sync_timer.h"

namespace varnok {
namespace {

class TRecordingSink final : public TJournalSink {
 public:
  bool Append(std::string_view bytes) override {
    Appended.emplace_back(bytes);
    Events.push_back("append " + std::string(bytes));
    return !FailAppend;
  }
  bool Sync() override {
    SyncedAfter.push_back(Appended.size());
    Events.emplace_back("sync");
    errno = EIO;
    return !FailSync;
  }
  bool CutTo(std::size_t length) override {
    Events.push_back("cut to " + std::to_string(length));
    return true;
  }

  std::vector<std::string> Appended;
  std::vector<std::size_t> SyncedAfter;  // records appended at each sync
  std::vector<std::string> Events;
  bool FailAppend = false;
  bool FailSync = false;
};

// A sync falls due once the oldest record not synced has waited 2 s.
TEST(JournalWriter, SyncsWhenTheOldestRecordHasWaitedAndAtTheEnd) {
  TRecordingSink sink;
  double now = 0;
  TJournalWriter writer(
      sink, [&now] { return now; }, 2);
  for (const double at : {0.5, 1.0, 1.9, 2.0, 2.5, 7.0}) {
    now = at;
    ASSERT_TRUE(writer.Write("x\n"));
  }
  EXPECT_EQ(sink.Appended.size(), 6u);
  EXPECT_EQ(sink.SyncedAfter, (std::vector<std::size_t>{5}));
  ASSERT_TRUE(writer.Finish());
  EXPECT_EQ(sink.SyncedAfter, (std::vector<std::size_t>{5, 6}));
}

// The promise of the run journal: with SyncIfDue called every tick, every
// record is on the disk within the interval and a tick of its writing, in
// bursts, in a steady stream, and when no record follows.
TEST(JournalWriter, EveryRecordIsSyncedWithinTheIntervalAndATick) {
  constexpr double Interval = 2, Tick = 0.5;
  const std::vector<std::vector<double>> writeTimes = {
      {0.1},
      {0.1, 0.1, 0.1, 0.2, 9.9},
      {0.3, 0.6, 0.9, 1.2, 1.5, 1.8, 2.1, 2.4, 2.7, 3.0, 3.3, 3.6, 3.9, 4.2},
      {1.99, 2.0, 2.01, 4.0, 4.49, 4.51},
  };
  for (const std::vector<double>& times : writeTimes) {
    TRecordingSink sink;
    double now = 0;
    TJournalWriter writer(
        sink, [&now] { return now; }, Interval);
    std::vector<double> syncTimes;  // by the number of records synced
    std::size_t next = 0;
    for (int step = 0; step <= 1500; ++step) {  // 15 s in steps of 10 ms
      now = step / 100.0;
      for (; next < times.size() && times[next] <= now; ++next) ASSERT_TRUE(writer.Write("x\n"));
      if (step % static_cast<int>(Tick * 100) == 0) {
        ASSERT_TRUE(writer.SyncIfDue());
      }
      if (syncTimes.size() < sink.SyncedAfter.size()) syncTimes.push_back(now);
    }
    for (std::size_t record = 0; record < times.size(); ++record) {
      const auto synced = std::find_if(sink.SyncedAfter.begin(), sink.SyncedAfter.end(),
                                       [&](std::size_t count) { return count > record; });
      ASSERT_NE(synced, sink.SyncedAfter.end()) << "record at " << times[record];
      const double at = syncTimes[static_cast<std::size_t>(synced - sink.SyncedAfter.begin())];
      EXPECT_LE(at - times[record], Interval + Tick + 0.011) << "record at " << times[record];
    }
  }
}

// The timer's thread calls SyncIfDue of its own accord.
TEST(SyncTimer, SyncsARecordThatWaitsWithNoWriteToFollow) {
  std::mutex mutex;
  std::condition_variable synced;
  class TSignallingSink final : public TJournalSink {
   public:
    TSignallingSink(std::mutex& mutex, std::condition_variable& synced)
        : mutex_(mutex), synced_(synced) {}
    bool Append(std::string_view) override { return true; }
    bool Sync() override {
      const std::lock_guard lock(mutex_);
      ++Syncs;
      synced_.notify_all();
      return true;
    }
    bool CutTo(std::size_t) override { return true; }
    int Syncs = 0;

   private:
    std::mutex& mutex_;
    std::condition_variable& synced_;
  } sink(mutex, synced);
  std::atomic<double> now = 0;
  TJournalWriter writer(
      sink, [&now] { return now.load(); }, 2);
  const TSyncTimer timer(writer, std::chrono::milliseconds(1));
  ASSERT_TRUE(writer.Write("x\n"));
  now = 2;
  std::unique_lock lock(mutex);
  EXPECT_TRUE(synced.wait_for(lock, std::chrono::seconds(60), [&] { return sink.Syncs > 0; }));
}

// A run's journal as the run has it, with its own interval and tick: one
// record, and no other to follow, is on the disk 2 s after it was written
// (by the clock the run gives), at the timer's next tick (half a second).
TEST(RunJournal, RecordIsSyncedTwoSecondsAfterItAtTheNextTick) {
  class TCountingSink final : public TJournalSink {
   public:
    explicit TCountingSink(std::atomic<int>& syncs) : syncs_(syncs) {}
    bool Append(std::string_view) override { return true; }
    bool Sync() override {
      ++syncs_;
      return true;
    }
    bool CutTo(std::size_t) override { return true; }

   private:
    std::atomic<int>& syncs_;
  };
  std::atomic<int> syncs = 0;
  std::atomic<double> now = 0;
  const TSearchTasks tasks = {{"1:0"}, {1}, {1}, {0}};
  TRunJournal journal("j", std::make_unique<TCountingSink>(syncs), tasks, "", JournalFormatVersion,
                      [&now] { return now.load(); });
  ASSERT_TRUE(journal.Record(0, {"1"}, {7, 1, 1, 99}));
  now = 1.99;
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));  // two ticks and more
  EXPECT_EQ(syncs, 0) << "synced before the record had waited 2 s";
  now = 2;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (syncs == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(syncs, 1) << "not synced within 2 s of falling due";
}

// A task record carries as much of its walk's trace as its journal's
// format has room for, so that the versions that began the journal read it:
// the last steps from format 4 on, the choices in format 3, nothing before.
TEST(RunJournal, RecordCarriesTheFingerprintWhereTheFormatHasRoomForIt) {
  const TSearchTasks tasks = {{"1:0", "1:1"}, {1, 1}, {1, 1}, {0, 1}};
  const struct {
    int Format;
    std::string Payload;
  } cases[] = {
      {4, "task 1 1:1 program=1.1 walk=1:5203:12:3:9c07e5a1f4b2d830 153 370\n"},
      {3, "task 1 1:1 program=1.1 walk=1:5203 153 370\n"},
      {2, "task 1 1:1 program=1.1 153 370\n"},
  };
  for (const auto& c : cases) {
    auto sink = std::make_unique<TRecordingSink>();
    const TRecordingSink& recorded = *sink;
    TRunJournal journal("j", std::move(sink), tasks, "1.1", c.Format, [] { return 0.0; });
    ASSERT_TRUE(journal.Record(1, {"153", "370"}, {5203, 12, 3, 0x9c07e5a1f4b2d830}));
    EXPECT_EQ(recorded.Appended.at(0).substr(9), c.Payload) << "format " << c.Format;
  }
}

TEST(MakeReadyForRecords, FirstRecordIsSyncedBeforeTheRunAndATornRecordCut) {
  TJournalSearch search;
  search.ProgramVersion = "1.0";
  search.LastWidth = 3;
  search.TaskCount = 1;
  const std::string first = SearchRecord(search);
  const std::string task =
      TaskRecord({0, "1:0", {"1"}, {}, TWalkFingerprint{1, 3, TLastSteps{1, 1, 7}}});
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"", {"append " + first, "sync"}},
      {first + task, {}},
      {first + task + task.substr(0, 5), {"cut to " + std::to_string(first.size() + task.size())}},
  };
  for (const auto& [text, events] : cases) {
    TRecordingSink sink;
    ASSERT_TRUE(MakeReadyForRecords(sink, ParseJournal(text), search));
    EXPECT_EQ(sink.Events, events) << text;
  }
}

// A task record names its program only where the format has room for it
// and another version began the journal.
TEST(RecordVersion, NamesTheProgramOnlyWhenItDiffersInFormatTwo) {
  const auto search = [](int format, const std::string& program) {
    TJournalSearch made;
    made.FormatVersion = format;
    made.ProgramVersion = program;
    return made;
  };
  EXPECT_EQ(RecordVersion(search(1, "1.0"), search(2, "1.1")), "");
  EXPECT_EQ(RecordVersion(search(2, "1.0"), search(2, "1.1")), "1.1");
  EXPECT_EQ(RecordVersion(search(2, "1.1"), search(2, "1.1")), "");
}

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
}

// Another version of the program, or the older format, resumes the journal.
TEST(ResumeProblem, AnyVersionWithTheSameFormatAndTaskListResumes) {
  TJournalSearch older = SomeSearch();
  older.ProgramVersion = "0.9";
  EXPECT_EQ(ResumeProblem(ParseJournal(SearchRecord(older)), SomeSearch(), "j"), "");
  for (const int format : {1, 2}) {
    older.FormatVersion = format;
    EXPECT_EQ(ResumeProblem(ParseJournal(SearchRecord(older)), SomeSearch(), "j"), "") << format;
  }
}

TEST(ResumeProblem, NamesWhatDiffers) {
  const auto changed = [](auto change) {
    TJournalSearch search = SomeSearch();
    change(search);
    return search;
  };
  const std::vector<std::pair<TJournalSearch, std::string>> cases = {
      {changed([](TJournalSearch& s) { s.Base = 11; }), "base 11, not 10"},
      {changed([](TJournalSearch& s) { s.FixedPower = 5; }), "power 5, not width"},
      {changed([](TJournalSearch& s) { s.LastWidth = 59; }), "widths 1 to 59, not 1 to 60"},
      {changed([](TJournalSearch& s) { s.FirstWidth = 41; }), "widths 41 to 60, not 1 to 60"},
      {changed([](TJournalSearch& s) { s.ShardIndex = s.ShardCount = 2; }), "shard 2/2, not 1/1"},
      {changed([](TJournalSearch& s) { s.TaskCount = 5; }),
       "task list of 5 tasks, list 0edb64c9, not 4 tasks, list 0edb64c9"},
      {changed([](TJournalSearch& s) { s.TaskListChecksum ^= 1; }),
       "task list of 4 tasks, list 0edb64c8, not 4 tasks, list 0edb64c9"},
      {changed([](TJournalSearch& s) { s.Base = 12, s.ShardCount = 3; }),
       "base 12, not 10; shard 1/3, not 1/1"},
  };
  for (const auto& [other, differences] : cases) {
    EXPECT_EQ(ResumeProblem(ParseJournal(SearchRecord(other)), SomeSearch(), "j"),
              "j is the journal of another search (" + differences + "); it is left as it is");
  }
  const std::string payload = "varnok-journal format=5 whatever";
  char checksum[9];
  std::snprintf(checksum, sizeof checksum, "%08x", Crc32(payload));
  EXPECT_EQ(
      ResumeProblem(ParseJournal(std::string(checksum) + " " + payload + "\n"), SomeSearch(), "j"),
      "j is a journal of format 5, which this program does not read (formats 1 to 4); it "
      "is left as it is");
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
  const TJournalFile::TOpened second = TJournalFile::Open(path);
  EXPECT_EQ(second.Error, path + ": the journal is in use by another run (process " +
                              std::to_string(getpid()) + ")");
  EXPECT_EQ(second.Kind, TFailureKind::TryAgain);
}

TEST_F(JournalFileTest, FailuresTellWhetherTryingAgainMayHelp) {
  const std::string fifo = PathOf("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string missingFolder = PathOf("none/j");
  const std::vector<std::tuple<std::string, std::string, TFailureKind>> journals = {
      {fifo, fifo + ": the journal must be a regular file", TFailureKind::MustChange},
      {missingFolder, missingFolder + ": cannot open the journal: No such file or directory",
       TFailureKind::TryAgain},
      {PathOf(""), PathOf("") + ": cannot open the journal: Is a directory",
       TFailureKind::MustChange},
  };
  for (const auto& [path, error, kind] : journals) {
    const TJournalFile::TOpened opened = TJournalFile::Open(path);
    EXPECT_EQ(opened.Error, error);
    EXPECT_EQ(opened.Kind, kind) << path;
  }
  const std::vector<std::tuple<std::string, std::string, TFailureKind>> files = {
      {PathOf("none"), PathOf("none") + ": cannot open: No such file or directory",
       TFailureKind::TryAgain},
      {PathOf(""), PathOf("") + ": not a regular file", TFailureKind::MustChange},
  };
  for (const auto& [path, error, kind] : files) {
    const TFileText text = ReadWholeFile(path);
    EXPECT_FALSE(text.Contents);
    EXPECT_EQ(text.Error, error);
    EXPECT_EQ(text.Kind, kind) << path;
  }
}

// A journal whose first record cannot be written leaves no file behind,
// unless the file was there before.
TEST_F(JournalFileTest, RemovesOnlyAFileItCreated) {
  const std::string made = PathOf("made");
  TJournalFile::Open(made).File->RemoveIfCreated();
  EXPECT_FALSE(std::filesystem::exists(made));
  const std::string there = PathOf("there");
  std::ofstream(there).close();
  TJournalFile::Open(there).File->RemoveIfCreated();
  EXPECT_TRUE(std::filesystem::exists(there));
}

// A symbolic link to a file not there yet: the file is made where the link
// points (a relative link read from the link's own folder, a link to a link
// followed on), and a file made so is the one removed again.
TEST_F(JournalFileTest, MakesTheFileALinkPointsTo) {
  std::filesystem::create_directories(PathOf("sub"));
  const std::vector<std::tuple<std::string, std::string, std::string>> links = {
      {"link", "made", "made"},
      {"sub/up", "../above", "above"},
      {"absolute", PathOf("sub/deep"), "sub/deep"},
      {"second", "sub/up2", "sub/made2"},
      {"sub/up2", "made2", "sub/made2"},
  };
  for (const auto& [link, target, made] : links) {
    ASSERT_EQ(symlink(target.c_str(), PathOf(link).c_str()), 0) << link;
  }
  for (const auto& [link, target, made] : links) {
    TJournalFile::TOpened opened = TJournalFile::Open(PathOf(link));
    ASSERT_EQ(opened.Error, "") << link;
    EXPECT_TRUE(std::filesystem::is_regular_file(PathOf(made))) << link;
    opened.File->RemoveIfCreated();
    EXPECT_FALSE(std::filesystem::exists(PathOf(made))) << link;
    EXPECT_TRUE(std::filesystem::is_symlink(PathOf(link))) << link;
  }
}

}  // namespace
}  // namespace varnok
