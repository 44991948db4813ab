/*
 * Runs a small campaign for real and checks the files it leaves: stored and working journals, the
 * two time logs, the lists and the README. Each test gets a fresh folder from the fixture and
 * starts with no journals. Run fills the folder, and StoredSurvey reads the result back from the
 * stored journals, not from the working ones. The later tests damage or block a file between runs
 * and check both the status and what was left untouched.
 */
#include "campaign_runner/shard_runner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "campaign_runner/campaign_runner.h"
#include "campaign_runner/campaign_survey.h"
#include "power_sums/power_sums.h"
#include "runs/journal_text.h"
#include "scratch_folder.h"

namespace varnok {
namespace {

// A campaign of base 6 in 3 shards in a scratch folder, run here.
class ShardRunOfBase6 : public testing::Test {
 protected:
  ShardRunOfBase6() : folder_(scratch_.Path(), "base6") {
    std::filesystem::create_directories(folder_.Work());
  }

  // Base 6, the power equal to the width, 3 shards. The tests expect 0 when all is stored, 1 when
  // a journal cannot be stored and 2 when a working journal belongs to another shard.
  int Run(unsigned cores) { return RunShards({{6, 0, 3}, &folder_, cores, 300, "vm"}); }

  // The survey of the stored journals alone.
  TSurveyRead StoredSurvey() const {
    std::vector<TShardJournal> journals;
    for (int shard = 1; shard <= 3; ++shard) {
      const TFileText text = ReadJournalText(folder_.Stored(shard));
      // A shard without a readable stored journal is left out, so the survey is made of the
      // others.
      if (!text.Contents) continue;
      journals.push_back({shard, {folder_.Stored(shard), ParseJournal(*text.Contents)}});
    }
    return SurveyCampaign({6, 0, 3}, std::move(journals));
  }

  // Lines of the file, the header among them.
  static std::vector<std::string> Lines(const std::string& path) {
    std::vector<std::string> lines;
    std::string text = FileText(path);
    // Each pass takes the text up to the first line end and erases it with that line end. A last
    // line without a line end is not returned: "a\nb" gives only "a".
    for (std::size_t end; (end = text.find('\n')) != std::string::npos; text.erase(0, end + 1)) {
      lines.push_back(text.substr(0, end));
    }
    return lines;
  }

  // Must stay above folder_: members are initialized in the order they are declared, and folder_
  // is built from this one's path.
  TScratchFolder scratch_;
  TCampaignFolder folder_;
};

TEST_F(ShardRunOfBase6, RunsEveryShardAndStoresItsJournalAndItsTimes) {
  ASSERT_EQ(Run(2), 0);
  const TSurveyRead read = StoredSurvey();
  ASSERT_TRUE(read.Survey) << read.Error;
  EXPECT_TRUE(read.Survey->Complete());
  std::vector<std::string> whole;
  const std::atomic<bool> stop = false;
  // The same search made in one piece, without shards or journals, gives the list that the merged
  // shards must equal, order included.
  FindPowerSums(CompleteSearch(6, 0), 1, stop, [&](int, const std::vector<std::string>& numbers) {
    whole.insert(whole.end(), numbers.begin(), numbers.end());
  });
  EXPECT_EQ(read.Survey->Numbers, whole);
  for (int shard = 1; shard <= 3; ++shard) {
    EXPECT_EQ(ReadJournalText(folder_.Stored(shard)).Contents, FileText(folder_.Working(shard)));
  }
  const std::vector<std::string> jobs = Lines(folder_.JobLog());
  // The header and one row for each of the 3 shards.
  ASSERT_EQ(jobs.size(), 4U);
  EXPECT_EQ(jobs[0], "Seq\tHost\tStarttime\tJobRuntime\tSend\tReceive\tExitval\tSignal\tCommand");
  for (std::size_t row = 1; row < jobs.size(); ++row) {
    EXPECT_NE(jobs[row].find("\tvm\t"), std::string::npos) << jobs[row];
    EXPECT_NE(jobs[row].find("\t0\t0\t0\t0\tvarnok-cli --all --base 6 --jobs 1 --shard "),
              std::string::npos)
        << jobs[row];
  }
  const std::vector<std::string> processor = Lines(folder_.ProcessorLog());
  // The header and at least one row; how many rows a run writes is left open.
  ASSERT_GE(processor.size(), 2U);
  EXPECT_EQ(processor[0], "End\tHost\tShards\tProcessorSeconds");
  EXPECT_NE(processor[1].find("\tvm\t3\t"), std::string::npos) << processor[1];
}

TEST_F(ShardRunOfBase6, WritesTheReadmeOnlyOnceComplete) {
  WriteFileText(folder_.Conf(), "base=6\npower=width\nshards=3\n");
  TCampaignRequest request;
  request.Campaigns = scratch_.Path();
  request.Base = 6;
  EXPECT_EQ(WriteCampaignReadme(request), 1);
  EXPECT_FALSE(std::filesystem::exists(folder_.Readme()));
  ASSERT_EQ(Run(2), 0);
  // Both copies of the journal go, so the next run has to search shard 3 again before the README
  // can be written.
  std::filesystem::remove(folder_.Stored(3));
  std::filesystem::remove(folder_.Working(3));
  EXPECT_EQ(WriteCampaignReadme(request), 1);
  EXPECT_FALSE(std::filesystem::exists(folder_.Readme()));
  ASSERT_EQ(Run(2), 0);
  EXPECT_EQ(WriteCampaignReadme(request), 0);
  // Searching backwards from position 0 can match only at the start, so this asks whether the text
  // begins with the heading.
  EXPECT_EQ(FileText(folder_.Readme()).rfind("# Campaign base6: complete\n", 0), 0U);
}

TEST_F(ShardRunOfBase6, FinishesOnlyWithTheListChecked) {
  WriteFileText(folder_.Conf(), "base=6\npower=width\nshards=3\n");
  TCampaignRequest request;
  request.Campaigns = scratch_.Path();
  request.Base = 6;
  ASSERT_EQ(Run(2), 0);
  const std::string numbers = folder_.Path() + "/numbers.txt";
  // The variable names the program that checks the list. /bin/false fails whatever it is given, so
  // it plays a check that refuses the list, and neither the list nor the README may appear.
  setenv("VARNOK_CHECK", "/bin/false", 1);
  EXPECT_EQ(FinishCampaign(request), 1);
  EXPECT_FALSE(std::filesystem::exists(numbers));
  EXPECT_FALSE(std::filesystem::exists(folder_.Readme()));
  setenv("VARNOK_CHECK", "/bin/true", 1);
  testing::internal::CaptureStdout();
  EXPECT_EQ(FinishCampaign(request), 0);
  const std::vector<std::string> found = StoredSurvey().Survey->Numbers;
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "campaign base6 is complete: " + std::to_string(found.size()) +
                " numbers, each checked; " + folder_.Readme() + "\n");
  std::string whole;
  for (const std::string& number : found) whole += number + "\n";
  EXPECT_EQ(FileText(numbers), whole);
  EXPECT_TRUE(std::filesystem::exists(folder_.Path() + "/digits.txt"));
  EXPECT_TRUE(std::filesystem::exists(folder_.Readme()));
  // The environment belongs to the whole process, so a value left set would reach tests that run
  // later in it.
  unsetenv("VARNOK_CHECK");
}

TEST_F(ShardRunOfBase6, RunsNothingAgainOnceComplete) {
  ASSERT_EQ(Run(3), 0);
  const std::string stored = FileText(folder_.Stored(2));
  // A shard run again would add its row to the job log, even if its journal came out the same.
  const std::size_t jobRows = Lines(folder_.JobLog()).size();
  ASSERT_EQ(Run(3), 0);
  EXPECT_EQ(FileText(folder_.Stored(2)), stored);
  EXPECT_EQ(Lines(folder_.JobLog()).size(), jobRows);
}

TEST_F(ShardRunOfBase6, RefusesAWorkingJournalOfAnotherShardAndStoresNoneOfIt) {
  ASSERT_EQ(Run(1), 0);
  const std::string stored = FileText(folder_.Stored(2));
  // The working journal of shard 2 now holds shard 1's records; the stored one must not be
  // replaced by them.
  std::filesystem::copy_file(folder_.Working(1), folder_.Working(2),
                             std::filesystem::copy_options::overwrite_existing);
  EXPECT_EQ(Run(1), 2);
  EXPECT_EQ(FileText(folder_.Stored(2)), stored);
}

TEST_F(ShardRunOfBase6, FailsWhenAJournalCannotBeStored) {
  // A folder takes the name of the temporary file that ReplaceFile writes first, so the journal
  // cannot be stored.
  std::filesystem::create_directory(folder_.Stored(1) + ".tmp");
  EXPECT_EQ(Run(1), 1);
  EXPECT_FALSE(std::filesystem::exists(folder_.Stored(1)));
}

}  // namespace
}  // namespace varnok
