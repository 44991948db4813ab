#include "campaign_runner/take_up.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "campaign_runner/shard_runner.h"
#include "runs/journal_format.h"
#include "runs/journal_text.h"
#include "runs/xz_text.h"
#include "scratch_folder.h"

namespace varnok {
namespace {

// The first `lines` lines of the text (the first record one of them).
std::string FirstLines(const std::string& text, std::size_t lines) {
  std::size_t end = 0;
  for (std::size_t line = 0; line < lines && end < text.size(); ++line) {
    end = text.find('\n', end) + 1;
  }
  return text.substr(0, end);
}

// The journal with the task records after the first `skipped` only.
std::string WithoutFirstRecords(const std::string& text, std::size_t skipped) {
  const std::string head = FirstLines(text, 1);
  return head + text.substr(FirstLines(text, skipped + 1).size());
}

// Every task record of the journal rewritten to have found nothing in a walk
// of no choices, its checksum made again: a forgery the merge cannot tell.
std::string Forged(const std::string& text) {
  const TJournalContents contents = ParseJournal(text);
  std::string forged = FirstLines(text, 1);
  for (TTaskRecord record : contents.Tasks) {
    record.Numbers.clear();
    record.Walk = FingerprintInFormat(contents.Search.FormatVersion, {});
    forged += TaskRecord(record);
  }
  return forged;
}

// A campaign of base 6 in 3 shards run whole here, its stored journals then
// cut back; journals from elsewhere in a folder of their own.
class TakeUpOfBase6 : public testing::Test {
 protected:
  TakeUpOfBase6() : folder_(scratch_.Path() + "/campaigns", "base6") {
    std::filesystem::create_directories(folder_.Work());
    std::filesystem::create_directories(elsewhere_);
    RunShards({{6, 0, 3}, &folder_, 3, 300, "vm"});
    for (int shard = 1; shard <= 3; ++shard) whole_[shard] = FileText(folder_.Working(shard));
  }

  void Store(int shard, const std::string& text) {
    WriteFileText(folder_.Stored(shard), *PackXz(text));
  }
  std::string Stored(int shard) const {
    return ReadJournalText(folder_.Stored(shard)).Contents.value_or("none");
  }
  void Elsewhere(const std::string& name, const std::string& text) {
    WriteFileText(elsewhere_ + "/" + name, text);
  }

  int TakeUp(std::string& output) {
    testing::internal::CaptureStdout();
    const int status = TakeUpJournals({{6, 0, 3}, "base6", &folder_, elsewhere_, 2, 100});
    output = testing::internal::GetCapturedStdout();
    return status;
  }

  TScratchFolder scratch_;
  TCampaignFolder folder_;
  std::string elsewhere_ = scratch_.Path() + "/elsewhere";
  std::string whole_[4];
};

TEST_F(TakeUpOfBase6, StoresTheUnionAndRefusesTheRest) {
  // Shard 2: the stored one begun, the whole one from elsewhere. Shard 3:
  // the stored one begun, and from elsewhere the records it lacks alone.
  Store(2, FirstLines(whole_[2], 4));
  Store(3, FirstLines(whole_[3], 5));
  Elsewhere("part2.journal", whole_[2]);
  Elsewhere("part3.journal.xz", *PackXz(WithoutFirstRecords(whole_[3], 4)));
  // Shard 1: stored with no task, a forgery from elsewhere; a shard the
  // campaign has not; shard 1's journal named as shard 2's, whose stored one is whole now.
  Store(1, FirstLines(whole_[1], 1));
  Elsewhere("part1.journal", Forged(whole_[1]));
  Elsewhere("part4.journal", whole_[1]);
  Elsewhere("part2.journal.xz", *PackXz(whole_[1]));
  testing::internal::CaptureStderr();
  std::string output;
  EXPECT_EQ(TakeUp(output), 1);
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_EQ(output, "campaign base6: took up 2 journals of " + elsewhere_ +
                        " (3 of the campaign's search)\n");
  EXPECT_EQ(Stored(2), whole_[2]);
  EXPECT_EQ(Stored(3), whole_[3]);
  EXPECT_EQ(Stored(1), FirstLines(whole_[1], 1));
  for (const std::string& refused : {"campaign: " + elsewhere_ +
                                         "/part1.journal is refused: a task walked again here does "
                                         "not match its record (task ",
                                     "campaign: " + elsewhere_ +
                                         "/part4.journal is refused: base6 has no shard 4; the "
                                         "stored journals are kept\n",
                                     "campaign: " + elsewhere_ +
                                         "/part2.journal.xz is refused: it is not shard 2 of 3 of "
                                         "varnok-cli --all --base 6; the stored one is kept\n"}) {
    EXPECT_NE(errors.find(refused), std::string::npos) << refused << "\n" << errors;
  }
}

TEST_F(TakeUpOfBase6, TakesNothingTheStoredJournalsHoldAlready) {
  for (int shard = 1; shard <= 3; ++shard) Store(shard, whole_[shard]);
  Elsewhere("part2.journal", FirstLines(whole_[2], 3));
  std::string output;
  EXPECT_EQ(TakeUp(output), 0);
  EXPECT_EQ(output, "campaign base6: took up 0 journals of " + elsewhere_ +
                        " (1 of the campaign's search)\n");
  EXPECT_EQ(Stored(2), whole_[2]);
}

TEST_F(TakeUpOfBase6, RefusesAJournalThatDisagreesWithTheStoredOne) {
  Store(2, FirstLines(whole_[2], 4));
  // The second record of shard 2 found a number no task of it finds.
  const TJournalContents contents = ParseJournal(whole_[2]);
  TTaskRecord record = contents.Tasks[1];
  record.Numbers = {"7"};
  const std::string changed = FirstLines(whole_[2], 2) + TaskRecord(record) +
                              whole_[2].substr(FirstLines(whole_[2], 3).size());
  Elsewhere("part2.journal", changed);
  testing::internal::CaptureStderr();
  std::string output;
  EXPECT_EQ(TakeUp(output), 1);
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_EQ(errors.rfind("campaign: " + elsewhere_ + "/part2.journal is refused: ", 0), 0U)
      << errors;
  EXPECT_EQ(Stored(2), FirstLines(whole_[2], 4));
}

}  // namespace
}  // namespace varnok
