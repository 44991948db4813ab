#include "runs/merge.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "power_sums/power_sums.h"
#include "runs/journal.h"
#include "runs/work_estimate.h"

namespace varnok {

namespace {

TMerged Refused(std::string error) {
  TMerged merged;
  merged.State = TMergeState::Refused;
  merged.Error = std::move(error);
  return merged;
}

// Why the text read from path is not a journal to merge; empty when it is.
std::string ContentsProblem(const TJournalContents& contents, const std::string& path) {
  if (contents.State == TJournalState::Empty) return path + " is empty, not a journal";
  return UnreadableProblem(contents, path);
}

std::string ListProblem(const TJournalSearch& search, const std::optional<TSearchTasks>& tasks,
                        const std::string& path) {
  if (!tasks) return path + " is the journal of a search this program does not run";
  TJournalSearch ours = search;
  ours.TaskCount = tasks->Keys.size();
  ours.TaskListChecksum = TaskListChecksum(tasks->Keys);
  const std::string differences = SearchDifferences(search, ours);
  return differences.empty() ? std::string()
                             : path + " is the journal of another search (" + differences + ")";
}

// "2, 4 and 7".
// "2", "2 and 4", "2, 4 and 9", with a run of three or more shards written as
// "7 to 1024", so that a campaign barely begun is still read at a glance.
std::string ListOfShards(const std::vector<int>& shards) {
  std::vector<std::string> items;
  for (std::size_t first = 0; first < shards.size();) {
    std::size_t last = first;
    while (last + 1 < shards.size() && shards[last + 1] == shards[last] + 1) ++last;
    if (last - first >= 2) {
      items.push_back(std::to_string(shards[first]) + " to " + std::to_string(shards[last]));
    } else {
      for (std::size_t place = first; place <= last; ++place) {
        items.push_back(std::to_string(shards[place]));
      }
    }
    first = last + 1;
  }
  std::string text;
  for (std::size_t place = 0; place < items.size(); ++place) {
    if (place > 0) text += place + 1 == items.size() ? " and " : ", ";
    text += items[place];
  }
  return text;
}

// The numbers of each task, from all the journals.
class TUnion {
 public:
  TUnion(const TSearchTasks& tasks, int shardCount)
      : tasks_(tasks),
        shardOf_(ShardOfEachTask(tasks.Costs, shardCount)),
        shardCount_(shardCount) {}

  // Adds the records of one journal; answers the problem, empty when none.
  std::string Add(const TJournalContents& contents, const std::string& path) {
    const TCheckedTasks checked = CheckTaskRecords(
        contents.Tasks, tasks_.Keys, TasksInShard(shardOf_, contents.Search.ShardIndex));
    if (!checked.Error.empty()) return path + ": " + checked.Error;
    journalled_.insert(contents.Search.ShardIndex);
    for (const auto& [task, numbers] : checked.Finished) {
      const auto [place, added] = found_.try_emplace(task, numbers, path);
      if (!added && place->second.first != numbers) {
        return path + " and " + place->second.second + " disagree on task " + std::to_string(task) +
               ": they are journals of the same shard with different numbers";
      }
      if (added) {
        if (std::string problem = NumbersProblem(task, numbers, contents.Search.Base, path);
            !problem.empty()) {
          return problem;
        }
      }
    }
    for (const TTaskRecord& record : contents.Tasks) {
      if (!record.Walk) continue;
      const auto [place, added] = walks_.try_emplace(record.Index, *record.Walk, path);
      const TWalkFingerprint& first = place->second.first;
      if (!added && FingerprintsDiffer(first, *record.Walk)) {
        return path + " and " + place->second.second + " disagree on task " +
               std::to_string(record.Index) + ": the fingerprints of their walks differ (" +
               FingerprintText(*record.Walk) + " and " + FingerprintText(first) + ")";
      }
      // The fingerprint kept is the fullest: one with last steps is compared
      // by them with the records still to come.
      if (!added && !first.LastSteps && record.Walk->LastSteps)
        place->second = {*record.Walk, path};
      choices_.try_emplace(record.Index, record.Walk->Choices);
    }
    return {};
  }

  // A task finds the numbers of its width whose digits are its multiset:
  // a number of another width, or one that another task records too, is a
  // record no walk makes.
  std::string NumbersProblem(std::size_t task, const std::vector<std::string>& numbers, int base,
                             const std::string& path) {
    const int width = tasks_.Widths[task];
    for (const std::string& number : numbers) {
      const std::size_t digits = DigitsInBase(number, base).size();
      if (digits != static_cast<std::size_t>(width)) {
        return path + ": task " + std::to_string(task) + " records " + number + ", a number of " +
               std::to_string(digits) + (digits == 1 ? " digit" : " digits") + " in base " +
               std::to_string(base) + ", among the numbers of width " + std::to_string(width);
      }
      const auto [place, added] = finder_.try_emplace(number, task, path);
      if (!added && place->second.first != task) {
        const std::string& other = place->second.second;
        return (other == path ? path + " records " : other + " and " + path + " record ") + number +
               " in two tasks, " + std::to_string(place->second.first) + " and " +
               std::to_string(task) + ": a number has one multiset of digits";
      }
    }
    return {};
  }

  bool Complete() const { return found_.size() == shardOf_.size(); }

  std::size_t RecordedCount() const { return found_.size(); }

  // By shard - 1: how many of its tasks no journal records.
  std::vector<std::size_t> MissingOfShard() const {
    std::vector<std::size_t> missing(static_cast<std::size_t>(shardCount_), 0);
    for (std::size_t task = 0; task < shardOf_.size(); ++task) {
      if (!found_.contains(task)) ++missing[static_cast<std::size_t>(shardOf_[task] - 1)];
    }
    return missing;
  }

  // "5 of 120 tasks are missing: no journal of shards 2 and 4; shard 3 lacks 2 tasks".
  std::string MissingText() const {
    const std::vector<std::size_t> missing = MissingOfShard();
    std::vector<int> absent;
    std::string partial;
    for (int shard = 1; shard <= shardCount_; ++shard) {
      const std::size_t lacking = missing[static_cast<std::size_t>(shard - 1)];
      if (!journalled_.contains(shard)) {
        absent.push_back(shard);
      } else if (lacking > 0) {
        partial += "; shard " + std::to_string(shard) + " lacks " + std::to_string(lacking) +
                   (lacking == 1 ? " task" : " tasks");
      }
    }
    std::string text = std::to_string(shardOf_.size() - found_.size()) + " of " +
                       std::to_string(shardOf_.size()) + " tasks are missing";
    if (!absent.empty()) {
      text += absent.size() == 1 ? ": no journal of shard " : ": no journal of shards ";
      text += ListOfShards(absent);
    }
    return text + (absent.empty() && !partial.empty() ? ": " + partial.substr(2) : partial);
  }

  // By width - 1: whether the width is one of the search's, from
  // firstWidth, and every task of it is recorded.
  std::vector<bool> WholeWidths(int firstWidth, int lastWidth) const {
    std::vector<bool> whole(static_cast<std::size_t>(lastWidth), true);
    std::fill_n(whole.begin(), firstWidth - 1, false);
    for (std::size_t task = 0; task < shardOf_.size(); ++task) {
      if (!found_.contains(task)) whole[static_cast<std::size_t>(tasks_.Widths[task] - 1)] = false;
    }
    return whole;
  }

  // By width - 1: the numbers of the recorded tasks, in increasing order.
  std::vector<std::vector<std::string>> NumbersOfWidth(int lastWidth) const {
    std::vector<std::vector<std::string>> numbers(static_cast<std::size_t>(lastWidth));
    for (const auto& [task, found] : found_) {
      std::vector<std::string>& ofWidth =
          numbers[static_cast<std::size_t>(tasks_.Widths[task] - 1)];
      ofWidth.insert(ofWidth.end(), found.first.begin(), found.first.end());
    }
    for (std::vector<std::string>& ofWidth : numbers) {
      std::sort(ofWidth.begin(), ofWidth.end(), NumericallyBefore);
    }
    return numbers;
  }

  // Task key → the numbers recorded of it.
  std::map<std::string, std::vector<std::string>> NumbersOfKey() const {
    std::map<std::string, std::vector<std::string>> numbers;
    for (const auto& [task, found] : found_) numbers.emplace(tasks_.Keys[task], found.first);
    return numbers;
  }

  TWork Work() const {
    std::vector<bool> recorded(shardOf_.size());
    for (const auto& [task, found] : found_) recorded[task] = true;
    return EstimateWork(tasks_, recorded, choices_);
  }

 private:
  const TSearchTasks& tasks_;
  std::vector<int> shardOf_;
  int shardCount_;
  std::set<int> journalled_;
  // Task index → its numbers and the journal that gave them first.
  std::map<std::size_t, std::pair<std::vector<std::string>, std::string>> found_;
  // Number → the task that found it and the journal that recorded it first.
  std::map<std::string, std::pair<std::size_t, std::string>> finder_;
  // Task index → the choices of its walk, from the first record with a fingerprint.
  std::map<std::size_t, std::uint64_t> choices_;
  // Task index → the first fingerprint recorded of it and the journal that gave it.
  std::map<std::size_t, std::pair<TWalkFingerprint, std::string>> walks_;
};

// Whether two journals' searches are of one base and power rule but of
// other widths, so that they join: an other cut of the same widths does not.
bool OtherWidthsOfOneSearch(const TJournalSearch& a, const TJournalSearch& b) {
  const bool sameRule = a.Base == b.Base && a.FixedPower == b.FixedPower;
  const bool sameWidths = a.FirstWidth == b.FirstWidth && a.LastWidth == b.LastWidth;
  return sameRule && !sameWidths;
}

// The journals of one width range merged, and what joining it with other
// ranges needs to know of it.
struct TRange {
  TMerged Merged;
  std::string Path;                                      // of its first journal, for messages
  std::string Missing;                                   // what it lacks, empty when complete
  std::vector<bool> WholeWidths;                         // by width - 1
  std::vector<std::vector<std::string>> NumbersOfWidth;  // by width - 1
  std::map<std::string, std::vector<std::string>> NumbersOfKey;  // only of a range to join
};

std::vector<std::string> Flattened(const std::vector<std::vector<std::string>>& numbersOfWidth) {
  std::vector<std::string> numbers;
  for (const std::vector<std::string>& ofWidth : numbersOfWidth) {
    numbers.insert(numbers.end(), ofWidth.begin(), ofWidth.end());
  }
  std::sort(numbers.begin(), numbers.end(), NumericallyBefore);
  return numbers;
}

std::vector<std::size_t> Counts(const std::vector<std::vector<std::string>>& numbersOfWidth) {
  std::vector<std::size_t> counts;
  for (const std::vector<std::string>& ofWidth : numbersOfWidth) counts.push_back(ofWidth.size());
  return counts;
}

// The widest width from `first` on up to which every width is whole.
int WidestWhole(const std::vector<bool>& whole, int first) {
  int widest = first - 1;
  while (widest < static_cast<int>(whole.size()) && whole[static_cast<std::size_t>(widest)]) {
    ++widest;
  }
  return widest;
}

// The journals of one search, all of one width range and shard count;
// `joining` when the range is to be joined with others.
std::optional<TRange> MergeRange(std::span<const TJournalContents> contents,
                                 std::span<const std::string> paths, const TTasksOfSearch& tasksOf,
                                 bool joining, std::string& problem) {
  const TJournalSearch& search = contents.front().Search;
  const std::optional<TSearchTasks> tasks = tasksOf(search);
  problem = ListProblem(search, tasks, paths.front());
  if (!problem.empty()) return std::nullopt;
  TUnion found(*tasks, search.ShardCount);
  for (std::size_t journal = 0; journal < contents.size(); ++journal) {
    problem = found.Add(contents[journal], paths[journal]);
    if (!problem.empty()) return std::nullopt;
  }
  TRange range{.Merged = {},
               .Path = paths.front(),
               .Missing = found.Complete() ? std::string() : found.MissingText(),
               .WholeWidths = found.WholeWidths(search.FirstWidth, search.LastWidth),
               .NumbersOfWidth = found.NumbersOfWidth(search.LastWidth),
               .NumbersOfKey = joining ? found.NumbersOfKey()
                                       : std::map<std::string, std::vector<std::string>>()};
  TMerged& merged = range.Merged;
  merged.Search = search;
  merged.Ranges = {search};
  merged.TaskCount = tasks->Keys.size();
  merged.RecordedCount = found.RecordedCount();
  merged.MissingOfShard = found.MissingOfShard();
  merged.WidestSearched = WidestWhole(range.WholeWidths, search.FirstWidth);
  merged.Numbers = Flattened(range.NumbersOfWidth);
  merged.NumbersOfWidth = Counts(range.NumbersOfWidth);
  merged.Work = found.Work();
  if (!found.Complete()) {
    merged.State = TMergeState::Incomplete;
    merged.Error = "the search is not complete: " + range.Missing;
  }
  return range;
}

// Why two ranges cannot be joined: a task they both record, or a width
// both hold whole, with different numbers; empty when they agree.
std::string Disagreement(const TRange& a, const TRange& b) {
  for (const auto& [key, numbers] : a.NumbersOfKey) {
    const auto other = b.NumbersOfKey.find(key);
    if (other != b.NumbersOfKey.end() && other->second != numbers) {
      return a.Path + " and " + b.Path + " disagree on task " + key;
    }
  }
  const std::size_t shared = std::min(a.WholeWidths.size(), b.WholeWidths.size());
  for (std::size_t width = 0; width < shared; ++width) {
    if (a.WholeWidths[width] && b.WholeWidths[width] &&
        a.NumbersOfWidth[width] != b.NumbersOfWidth[width]) {
      return a.Path + " and " + b.Path + " disagree on width " + std::to_string(width + 1);
    }
  }
  return {};
}

// Each width's numbers from a range that holds it whole, or failing one,
// those the ranges have recorded of it; gaps names the widths no range holds.
struct TJoinedWidths {
  std::vector<bool> Whole;
  std::vector<std::vector<std::string>> Numbers;
  std::vector<std::string> Gaps;
};

TJoinedWidths JoinWidths(const std::vector<TRange>& ranges, int first, int last) {
  TJoinedWidths joined{std::vector<bool>(static_cast<std::size_t>(last), false),
                       std::vector<std::vector<std::string>>(static_cast<std::size_t>(last)),
                       {}};
  int gapStart = 0;
  for (int width = first; width <= last; ++width) {
    const auto slot = static_cast<std::size_t>(width - 1);
    bool covered = false;
    std::set<std::string> recorded;
    for (const TRange& range : ranges) {
      const TJournalSearch& search = range.Merged.Search;
      if (width < search.FirstWidth || width > search.LastWidth) continue;
      covered = true;
      if (range.WholeWidths[slot]) {
        joined.Whole[slot] = true;
        joined.Numbers[slot] = range.NumbersOfWidth[slot];
        break;
      }
      recorded.insert(range.NumbersOfWidth[slot].begin(), range.NumbersOfWidth[slot].end());
    }
    if (!joined.Whole[slot]) {
      joined.Numbers[slot].assign(recorded.begin(), recorded.end());
      std::sort(joined.Numbers[slot].begin(), joined.Numbers[slot].end(), NumericallyBefore);
    }
    if (!covered && gapStart == 0) gapStart = width;
    if (gapStart != 0 && (covered || width == last)) {
      joined.Gaps.push_back(WidthsPhrase(gapStart, covered ? width - 1 : width));
      gapStart = 0;
    }
  }
  return joined;
}

// What the joined search lacks: the widths no journal holds, and each
// incomplete range's missing tasks.
std::string MissingOfJoined(const std::vector<TRange>& ranges, const TJoinedWidths& joined) {
  std::string text;
  for (const std::string& gap : joined.Gaps) {
    text += (text.empty() ? "" : "; ") + std::string("no journal of ") + gap;
  }
  for (const TRange& range : ranges) {
    if (range.Missing.empty()) continue;
    const TJournalSearch& search = range.Merged.Search;
    text += (text.empty() ? "" : "; ") + WidthsPhrase(search.FirstWidth, search.LastWidth) + ": " +
            range.Missing;
  }
  return text;
}

// Width ranges of one base and power rule, each merged, joined into the
// search of all their widths.
TMerged JoinRanges(std::vector<TRange> ranges) {
  std::sort(ranges.begin(), ranges.end(), [](const TRange& a, const TRange& b) {
    const TJournalSearch& x = a.Merged.Search;
    const TJournalSearch& y = b.Merged.Search;
    return std::pair(x.FirstWidth, x.LastWidth) < std::pair(y.FirstWidth, y.LastWidth);
  });
  for (std::size_t a = 0; a < ranges.size(); ++a) {
    for (std::size_t b = a + 1; b < ranges.size(); ++b) {
      std::string disagreement = Disagreement(ranges[a], ranges[b]);
      if (!disagreement.empty()) return Refused(std::move(disagreement));
    }
  }
  TMerged merged;
  merged.Search = ranges.front().Merged.Search;
  merged.Search.ShardIndex = 1;
  merged.Search.ShardCount = 0;
  for (const TRange& range : ranges) {
    const TMerged& part = range.Merged;
    merged.Ranges.push_back(part.Search);
    merged.Search.LastWidth = std::max(merged.Search.LastWidth, part.Search.LastWidth);
    merged.Search.ShardCount += part.Search.ShardCount;
    merged.TaskCount += part.TaskCount;
    merged.RecordedCount += part.RecordedCount;
    merged.Work.Done += part.Work.Done;
    merged.Work.Left += part.Work.Left;
  }
  merged.Search.TaskCount = merged.TaskCount;
  const TJoinedWidths joined =
      JoinWidths(ranges, merged.Search.FirstWidth, merged.Search.LastWidth);
  merged.WidestSearched = WidestWhole(joined.Whole, merged.Search.FirstWidth);
  merged.Numbers = Flattened(joined.Numbers);
  merged.NumbersOfWidth = Counts(joined.Numbers);
  if (merged.WidestSearched < merged.Search.LastWidth) {
    merged.State = TMergeState::Incomplete;
    merged.Error = "the search is not complete: " + MissingOfJoined(ranges, joined);
  }
  return merged;
}

}  // namespace

std::vector<TParsedJournal> ParseJournals(std::span<const TNamedJournal> journals) {
  std::vector<TParsedJournal> parsed;
  parsed.reserve(journals.size());
  for (const TNamedJournal& journal : journals) {
    parsed.push_back({journal.Path, ParseJournal(journal.Contents)});
  }
  return parsed;
}

TMerged MergeJournals(std::span<const TNamedJournal> journals, const TTasksOfSearch& tasksOf) {
  return MergeParsedJournals(ParseJournals(journals), tasksOf);
}

TMerged MergeParsedJournals(std::vector<TParsedJournal> journals, const TTasksOfSearch& tasksOf) {
  if (journals.empty()) return Refused("no journal to merge");
  // The journals by width range: each range's journals and their paths.
  std::vector<std::vector<TJournalContents>> contentsOf;
  std::vector<std::vector<std::string>> pathsOf;
  for (TParsedJournal& journal : journals) {
    TJournalContents& contents = journal.Contents;
    const std::string problem = ContentsProblem(contents, journal.Path);
    if (!problem.empty()) return Refused(problem);
    std::size_t range = 0;
    while (range < contentsOf.size() &&
           !SameWholeSearch(contents.Search, contentsOf[range][0].Search)) {
      ++range;
    }
    const TJournalSearch& first = contentsOf.empty() ? contents.Search : contentsOf[0][0].Search;
    if (range == contentsOf.size() && !contentsOf.empty() &&
        !OtherWidthsOfOneSearch(contents.Search, first)) {
      return Refused(journal.Path + " and " + journals.front().Path +
                     " are journals of different searches (" + DescribeSearch(contents.Search) +
                     "; " + DescribeSearch(first) + ")");
    }
    if (range == contentsOf.size()) {
      contentsOf.emplace_back();
      pathsOf.emplace_back();
    }
    pathsOf[range].push_back(journal.Path);
    contentsOf[range].push_back(std::move(contents));
  }
  std::vector<TRange> ranges;
  for (std::size_t range = 0; range < contentsOf.size(); ++range) {
    std::string problem;
    std::optional<TRange> merged =
        MergeRange(contentsOf[range], pathsOf[range], tasksOf, contentsOf.size() > 1, problem);
    if (!merged) return Refused(problem);
    ranges.push_back(std::move(*merged));
  }
  if (ranges.size() == 1) return std::move(ranges.front().Merged);
  return JoinRanges(std::move(ranges));
}

}  // namespace varnok
