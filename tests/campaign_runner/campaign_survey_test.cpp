/*
 * Runs one small search for real and checks what SurveyCampaign makes of its journals. The suite
 * setup fills the static journals, numbers and task count once; the tests then hand chosen, cut or
 * damaged copies to the survey and compare the result with those figures. The expected numbers
 * come from FindPowerSums and not from the journals, so the merge is compared with a separate run.
 * Refusals carry a status: 2 for journals of another search, shard or width range, 1 for journals
 * that do not merge.
 */
#include "campaign_runner/campaign_survey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "power_sums/power_sums.h"
#include "runs/search_tasks.h"
#include "tests/campaign_runner/whole_search_journals.h"

namespace varnok {
namespace {

// The whole search of base 6 in 3 shards, run here once: the journal of
// each shard, and the numbers of the whole search.
class CampaignOfBase6 : public testing::Test {
 protected:
  // The expected texts and counts below spell this 3 out, so they must change with it.
  static constexpr int Shards = 3;

  static void SetUpTestSuite() {
    const TSearchScope scope = CompleteSearch(6, 0);
    const std::vector<std::string> journals = ShardJournalsOf(scope);
    // std::copy checks no bounds: more than Shards texts would be written past the end of the
    // array.
    std::copy(journals.begin(), journals.end(), Journals);
    const std::atomic<bool> stop = false;
    FindPowerSums(scope, 1, stop, [](int, const std::vector<std::string>& numbers) {
      Numbers.insert(Numbers.end(), numbers.begin(), numbers.end());
    });
    TaskCount = ListTasks(scope).size();
  }

  static std::vector<std::string> ShardJournalsOf(const TSearchScope& scope) {
    return WholeSearchJournals(scope, Shards);
  }

  static TShardJournal JournalOf(int shard, const std::string& text) {
    return {shard, {"part" + std::to_string(shard), ParseJournal(text)}};
  }

  // Shard k's journal without its last `cut` records.
  static std::string Cut(int shard, int cut) {
    // Works on a copy, since the tests share Journals and a change to it would reach the tests
    // after this one.
    std::string text = Journals[shard - 1];
    for (int record = 0; record < cut; ++record) {
      // The text ends in a newline, so the search starts one character before it and finds the end
      // of the record before the last. For records a and b, four characters with their newlines,
      // rfind from index 2 finds index 1, and erasing from index 2 leaves record a with its
      // newline.
      text.erase(text.rfind('\n', text.size() - 2) + 1);
    }
    return text;
  }

  static TSurveyRead Survey(std::vector<TShardJournal> journals) {
    return SurveyCampaign({6, 0, Shards}, std::move(journals));
  }

  // Static because gtest makes a new fixture object for each test: plain members would lose the
  // results of the one search.
  static inline std::string Journals[Shards];
  static inline std::vector<std::string> Numbers;
  static inline std::size_t TaskCount = 0;
};

TEST_F(CampaignOfBase6, OfEveryShardCompleteHasTheWholeList) {
  const TSurveyRead read =
      Survey({JournalOf(1, Journals[0]), JournalOf(2, Journals[1]), JournalOf(3, Journals[2])});
  ASSERT_TRUE(read.Survey) << read.Error;
  const TCampaignSurvey& survey = *read.Survey;
  EXPECT_TRUE(survey.Complete());
  EXPECT_EQ(survey.Tasks, TaskCount);
  EXPECT_EQ(survey.ShardsComplete, 3);
  EXPECT_EQ(survey.LastWidth, CompletenessBound(6, 0));
  EXPECT_EQ(survey.Searched, survey.LastWidth);
  // Vectors are compared element by element, so the merged list must also be in the order in which
  // FindPowerSums reports the numbers.
  EXPECT_EQ(survey.Numbers, Numbers);
  EXPECT_GT(survey.Work.Done, 0);
  EXPECT_EQ(survey.Work.Left, 0);
}

TEST_F(CampaignOfBase6, CountsTheShardsAndTasksNotDone) {
  // Shard 2 has no journal and shard 3 lacks its last 2 tasks, so the tasks done are all but shard
  // 2's and those 2, and shard 1 alone is complete.
  const TSurveyRead read = Survey({JournalOf(1, Journals[0]), JournalOf(3, Cut(3, 2))});
  ASSERT_TRUE(read.Survey) << read.Error;
  const TCampaignSurvey& survey = *read.Survey;
  const std::size_t shard2 =
      SelectShard(DescribeTasks(ListTasks(CompleteSearch(6, 0))).Costs, {2, Shards}).size();
  EXPECT_FALSE(survey.Complete());
  EXPECT_EQ(survey.Done, TaskCount - shard2 - 2);
  EXPECT_EQ(survey.ShardsComplete, 1);
  EXPECT_LT(survey.Searched, survey.LastWidth);
  EXPECT_GT(survey.Work.Left, 0);
}

TEST_F(CampaignOfBase6, OfNoJournalIsNotBegun) {
  // A campaign without journals gives a survey and not an error, and its shard count comes from
  // the settings.
  const TSurveyRead read = Survey({});
  ASSERT_TRUE(read.Survey);
  EXPECT_FALSE(read.Survey->Begun());
  EXPECT_FALSE(read.Survey->Complete());
  EXPECT_EQ(read.Survey->Shards, Shards);
}

TEST_F(CampaignOfBase6, RefusesJournalsOfAnotherSearchOrShard) {
  // The journal of shard 2 is handed in as part1 of shard 1.
  const TSurveyRead swapped = Survey({JournalOf(1, Journals[1])});
  EXPECT_FALSE(swapped.Survey);
  EXPECT_EQ(swapped.Status, 2);
  // rfind from position 0 gives 0 just when the error begins with this text, so the last width and
  // what follows it are left open.
  EXPECT_EQ(swapped.Error.rfind("part1 is not shard 1 of 3 of varnok-cli --all --base 6 but of "
                                "base 6, power = width, widths 1 to ",
                                0),
            0U)
      << swapped.Error;
  const TSurveyRead otherCut = SurveyCampaign({6, 0, 4}, {JournalOf(1, Journals[0])});
  EXPECT_EQ(otherCut.Status, 2) << otherCut.Error;
  const TSurveyRead otherPower = SurveyCampaign({6, 3, Shards}, {JournalOf(1, Journals[0])});
  EXPECT_EQ(otherPower.Status, 2) << otherPower.Error;
}

TEST_F(CampaignOfBase6, RefusesJournalsOfFewerWidthsThanTheBound) {
  // The fields run base, power, last width, first width; the last width is one below the bound.
  const TSearchScope narrow = {6, 0, CompletenessBound(6, 0) - 1, 1};
  const TSearchTasks tasks = DescribeTasks(ListTasks(narrow));
  // This journal is its first record alone: the widths named there are enough for the refusal,
  // with no task recorded.
  const TSurveyRead read =
      Survey({JournalOf(1, SearchRecord(JournalSearchOf(narrow, {1, Shards}, tasks)))});
  EXPECT_FALSE(read.Survey);
  EXPECT_EQ(read.Status, 2);
  EXPECT_EQ(read.Error, "the journals of base6 are of widths 1 to " +
                            std::to_string(narrow.LastWidth) + ", not the campaign's 1 to " +
                            std::to_string(CompletenessBound(6, 0)));
}

// A campaign that stops below the bound is complete to its last width, and
// journals to the bound are not its search.
TEST_F(CampaignOfBase6, StoppingBelowTheBoundIsCompleteToItsLastWidth) {
  const int last = 12;
  const std::vector<std::string> narrow = ShardJournalsOf({6, 0, last});
  const TCampaignSettings settings{6, 0, Shards, last};
  const TSurveyRead read = SurveyCampaign(
      settings, {JournalOf(1, narrow[0]), JournalOf(2, narrow[1]), JournalOf(3, narrow[2])});
  ASSERT_TRUE(read.Survey) << read.Error;
  EXPECT_TRUE(read.Survey->Complete());
  EXPECT_TRUE(read.Survey->StopsBelowTheBound());
  EXPECT_EQ(read.Survey->LastWidth, last);
  EXPECT_EQ(read.Survey->Bound, CompletenessBound(6, 0));
  std::vector<std::string> upToLast;
  for (const std::string& number : Numbers) {
    // The width of a number is its count of base 6 digits, so it is converted before its length is
    // compared.
    if (DigitsInBase(number, 6).size() <= static_cast<std::size_t>(last))
      upToLast.push_back(number);
  }
  EXPECT_EQ(read.Survey->Numbers, upToLast);
  const TSurveyRead whole = SurveyCampaign(settings, {JournalOf(1, Journals[0])});
  EXPECT_EQ(whole.Status, 2);
  EXPECT_EQ(whole.Error, "the journals of base6 are of widths 1 to " +
                             std::to_string(CompletenessBound(6, 0)) +
                             ", not the campaign's 1 to 12");
  EXPECT_FALSE(Survey({JournalOf(1, narrow[0])}).Survey) << "narrower journals, whole campaign";
}

TEST_F(CampaignOfBase6, RefusesJournalsThatDoNotMerge) {
  std::string damaged = Journals[1];
  damaged[damaged.find('\n') + 3] ^= 1;  // the checksum of the first task record
  // All task records are appended once more, so a sound copy of the damaged one follows later in
  // the text; the journal is refused all the same.
  damaged += Journals[1].substr(Journals[1].find('\n') + 1);
  const TSurveyRead read = Survey({JournalOf(1, Journals[0]), JournalOf(2, damaged)});
  EXPECT_FALSE(read.Survey);
  EXPECT_EQ(read.Status, 1);
  EXPECT_EQ(read.Error.rfind("the journals of base6 do not merge: part2", 0), 0U) << read.Error;
}

}  // namespace
}  // namespace varnok
