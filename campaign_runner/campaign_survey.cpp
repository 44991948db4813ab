/*
 * Checks that the journals belong to the campaign, merges them and turns the merge into progress
 * figures. Each journal is checked on its own first, for base, power and shard; the widths are
 * checked on the merged result. A refusal carries an error line and a status instead of a survey.
 */
#include "campaign_runner/campaign_survey.h"

#include <algorithm>
#include <utility>

#include "cli/merge_summary.h"
#include "power_sums/power_sums.h"
#include "runs/search_tasks.h"

namespace varnok {

namespace {

TSurveyRead Refused(std::string error, int status) {
  TSurveyRead read;
  read.Error = std::move(error);
  read.Status = status;
  return read;
}

// Empty when the journal's first record is of shard k of the campaign's
// search; else what it is, in one line.
std::string NotOfCampaign(const TCampaignSettings& settings, const TShardJournal& shard) {
  const TJournalContents& contents = shard.Journal.Contents;
  if (contents.State != TJournalState::Journal) return {};  // the merge names what is wrong
  const TJournalSearch& search = contents.Search;
  // The widths are not compared here; SurveyCampaign does that after the merge.
  if (search.Base == settings.Base && search.FixedPower == settings.FixedPower &&
      search.ShardIndex == shard.Shard && search.ShardCount == settings.Shards) {
    return {};
  }
  return shard.Journal.Path + " is not shard " + std::to_string(shard.Shard) + " of " +
         std::to_string(settings.Shards) + " of varnok-cli " +
         SearchWords(settings.Base, settings.FixedPower, settings.LastWidth) + " but of " +
         DescribeSearch(search);
}

}  // namespace

TSurveyRead SurveyCampaign(const TCampaignSettings& settings, std::vector<TShardJournal> journals) {
  TCampaignSurvey survey;
  survey.Shards = settings.Shards;
  survey.LastWidth = SearchedTo(settings);
  survey.Bound = CompletenessBound(settings.Base, settings.FixedPower);
  // A campaign without journals is a valid result, not an error: Tasks stays 0, so Begun() is
  // false, while the shard count and widths are already filled in.
  if (journals.empty()) return {survey, {}, 0};
  const std::string name = CampaignName(settings.Base, settings.FixedPower);
  std::vector<TParsedJournal> parsed;
  for (TShardJournal& journal : journals) {
    std::string problem = NotOfCampaign(settings, journal);
    if (!problem.empty()) return Refused(std::move(problem), 2);
    // The journal is moved from here, so NotOfCampaign has to look at it first.
    parsed.push_back(std::move(journal.Journal));
  }
  const TMerged merged = MergeParsedJournals(std::move(parsed), TasksOfJournalSearch);
  if (merged.State == TMergeState::Refused) {
    return Refused("the journals of " + name + " do not merge: " + merged.Error, 1);
  }
  const int last = SearchedTo(settings);
  const TJournalSearch& search = merged.Search;
  // Journals can agree with each other and still fall short of the campaign: in one to width 40, a
  // merge of widths 1 to 30 is refused with status 2.
  if (search.FirstWidth != 1 || search.LastWidth != last || merged.Ranges.size() > 1) {
    return Refused(
        "the journals of " + name + " are of widths " + std::to_string(search.FirstWidth) + " to " +
            std::to_string(search.LastWidth) + ", not the campaign's 1 to " + std::to_string(last),
        2);
  }
  survey.Tasks = merged.TaskCount;
  survey.Done = merged.RecordedCount;
  const auto lacking = std::count_if(merged.MissingOfShard.begin(), merged.MissingOfShard.end(),
                                     [](std::size_t missing) { return missing > 0; });
  // A shard is complete when it lacks no task: with 256 shards, 3 of them lacking some, 253 are
  // complete.
  survey.ShardsComplete = settings.Shards - static_cast<int>(lacking);
  survey.Searched = merged.WidestSearched;
  survey.Work = merged.Work;
  survey.Numbers = merged.Numbers;
  // Complete() reads Tasks and Done, so this has to follow their assignment.
  if (survey.Complete()) survey.CompleteLine = CompleteMergeLine(merged, std::nullopt, {});
  return {survey, {}, 0};
}

}  // namespace varnok
