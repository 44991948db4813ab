#include "campaign_runner/frontier_judgement.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "power_sums/power_sums.h"
#include "runs/search_tasks.h"

namespace varnok {

namespace {

TFrontierJudgement Refused(std::string error) {
  TFrontierJudgement judgement;
  judgement.Error = std::move(error);
  judgement.Status = 2;
  return judgement;
}

// Empty when the journal states the search its name and the frontier give;
// else what it is, in one line. A journal that is not one is left to the
// merge, which names what is wrong with it.
std::string NotOfItsRange(int base, const TStoredRange& stored) {
  const TJournalContents& contents = stored.Journal.Contents;
  if (contents.State != TJournalState::Journal) return {};
  const TJournalSearch& search = contents.Search;
  if (search.Base == base && search.FixedPower == 0 && search.ShardCount == 1 &&
      search.FirstWidth == stored.Range.First && search.LastWidth == stored.Range.Last) {
    return {};
  }
  return stored.Journal.Path + " is not of varnok-cli --all --base " + std::to_string(base) + ", " +
         WidthsPhrase(stored.Range.First, stored.Range.Last) + " but of " + DescribeSearch(search);
}

// The journal of the range that holds `width`, when one does: the range
// whose tasks a merge that is not complete lacks first.
const std::string* JournalOfWidth(const std::vector<std::pair<TWidthRange, std::string>>& paths,
                                  int width) {
  for (const auto& [range, path] : paths) {
    if (range.First <= width && width <= range.Last) return &path;
  }
  return nullptr;
}

}  // namespace

TFrontierJudgement JudgeFrontier(int base, std::vector<TStoredRange> stored) {
  TFrontierState state;
  state.Bound = CompletenessBound(base, 0);
  if (stored.empty()) return {state, {}, 0};
  const std::string frontier = "the stored journals of base " + std::to_string(base);
  std::vector<TParsedJournal> journals;
  std::vector<std::pair<TWidthRange, std::string>> paths;
  for (TStoredRange& range : stored) {
    std::string problem = NotOfItsRange(base, range);
    if (!problem.empty()) return Refused(std::move(problem));
    state.Ranges.push_back(range.Range);
    paths.emplace_back(range.Range, range.Journal.Path);
    journals.push_back(std::move(range.Journal));
  }
  std::sort(state.Ranges.begin(), state.Ranges.end());
  TMerged merged = MergeParsedJournals(std::move(journals), TasksOfJournalSearch);
  if (merged.State == TMergeState::Refused) {
    return Refused(frontier + " do not merge: " + merged.Error);
  }
  if (merged.Search.FirstWidth != 1) {
    return Refused(frontier + " begin at width " + std::to_string(merged.Search.FirstWidth) +
                   ", not 1");
  }
  if (merged.State == TMergeState::Incomplete) {
    const std::string* lacking = JournalOfWidth(paths, merged.WidestSearched + 1);
    return Refused(frontier + ": " + merged.Error +
                   (lacking != nullptr ? " (in " + *lacking + ")" : std::string()));
  }
  state.Searched = merged.Search.LastWidth;
  state.Tasks = merged.TaskCount;
  state.Numbers = std::move(merged.Numbers);
  return {std::move(state), {}, 0};
}

}  // namespace varnok
