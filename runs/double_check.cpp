#include "runs/double_check.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <random>

#include "power_sums/power_sums.h"

namespace varnok {

namespace {

std::string NumbersText(const std::vector<std::string>& numbers) {
  if (numbers.empty()) return "no number";
  std::string text;
  for (const std::string& number : numbers) text += (text.empty() ? "" : " ") + number;
  return text;
}

// The first record of each task, by task index, with its journal.
std::map<std::size_t, TRecordedTask> FirstRecords(std::span<const TParsedJournal> journals) {
  std::map<std::size_t, TRecordedTask> records;
  for (const TParsedJournal& journal : journals) {
    for (const TTaskRecord& record : journal.Contents.Tasks) {
      records.try_emplace(record.Index,
                          TRecordedTask{record, journal.Path, journal.Contents.Search.ShardIndex});
    }
  }
  return records;
}

std::string TaskText(const TRecordedTask& task, const TJournalSearch& search) {
  return "task " + std::to_string(task.Record.Index) + " (" + task.Record.Key + ") of shard " +
         std::to_string(task.Shard) + "/" + std::to_string(search.ShardCount) + ", in " + task.Path;
}

}  // namespace

std::vector<std::size_t> DrawSample(std::size_t population, std::size_t count, std::uint64_t seed) {
  std::vector<std::size_t> order(population);
  std::iota(order.begin(), order.end(), std::size_t{0});
  count = std::min(count, population);
  std::mt19937_64 random(seed);
  // Step i swaps a place from i to the end into place i; the modulo's bias
  // is below 2^-40 for any list of tasks, and the same everywhere.
  for (std::size_t place = 0; place < count; ++place) {
    const std::uint64_t left = population - place;
    std::swap(order[place], order[place + static_cast<std::size_t>(random() % left)]);
  }
  order.resize(count);
  std::sort(order.begin(), order.end());
  return order;
}

TDrawnTasks DrawRecordedTasks(std::span<const TNamedJournal> journals,
                              const TTasksOfSearch& tasksOf, std::size_t count,
                              std::uint64_t seed) {
  // Each journal parsed once, for its records and for the merge.
  return DrawParsedTasks(ParseJournals(journals), tasksOf, count, seed);
}

TDrawnTasks DrawParsedTasks(std::vector<TParsedJournal> parsed, const TTasksOfSearch& tasksOf,
                            std::size_t count, std::uint64_t seed) {
  TDrawnTasks drawn;
  std::map<std::size_t, TRecordedTask> records = FirstRecords(parsed);
  const TMerged merged = MergeParsedJournals(std::move(parsed), tasksOf);
  if (merged.State == TMergeState::Refused) {
    drawn.Error = merged.Error;
    return drawn;
  }
  if (merged.Ranges.size() > 1) {
    drawn.Error = "the journals are of " + std::to_string(merged.Ranges.size()) +
                  " width ranges: double-check the journals of one range at a time";
    return drawn;
  }
  drawn.Search = merged.Search;
  std::vector<TRecordedTask*> recorded;
  for (auto& [index, task] : records) recorded.push_back(&task);
  drawn.Recorded = recorded.size();
  for (const std::size_t place : DrawSample(recorded.size(), count, seed)) {
    drawn.Drawn.push_back(std::move(*recorded[place]));
  }
  return drawn;
}

bool ComparesFingerprint(const TTaskRecord& record, const TWalkFingerprint& walk) {
  return record.Walk && record.Walk->Version == walk.Version;
}

std::string RecordMismatch(const TTaskRecord& record, const std::vector<std::string>& numbers,
                           const TWalkFingerprint& walk) {
  std::string text;
  if (record.Numbers != numbers) {
    text = "recorded " + NumbersText(record.Numbers) + ", found " + NumbersText(numbers);
  }
  if (record.Walk && FingerprintsDiffer(*record.Walk, walk)) {
    text += (text.empty() ? "" : "; ") + std::string("recorded ") + FingerprintText(*record.Walk) +
            ", found " + FingerprintText(walk);
  }
  return text;
}

TWalkedAgain WalkDrawnTasks(const TDrawnTasks& drawn, unsigned jobs,
                            const std::atomic<bool>& stop) {
  std::map<std::size_t, std::size_t> placeOf;  // task index → place in the draw
  std::vector<std::size_t> selected;
  for (std::size_t place = 0; place < drawn.Drawn.size(); ++place) {
    placeOf.emplace(drawn.Drawn[place].Record.Index, place);
    selected.push_back(drawn.Drawn[place].Record.Index);
  }
  TWalkedAgain walked;
  const auto compare = [&](std::size_t index, const std::vector<std::string>& numbers,
                           const TWalkTrace& trace) {
    const TRecordedTask& task = drawn.Drawn[placeOf.at(index)];
    const TWalkFingerprint walk = *FingerprintInFormat(JournalFormatVersion, trace);
    const std::string mismatch = RecordMismatch(task.Record, numbers, walk);
    if (!mismatch.empty())
      walked.Mismatches.emplace(index, TaskText(task, drawn.Search) + ": " + mismatch);
    if (ComparesFingerprint(task.Record, walk)) ++walked.ByFingerprint;
    ++walked.Checked;
  };
  const TSearchScope scope{drawn.Search.Base, drawn.Search.FixedPower, drawn.Search.LastWidth,
                           drawn.Search.FirstWidth};
  walked.Completed = RunTasks(scope, ListTasks(scope), selected, jobs, stop, compare).Completed;
  return walked;
}

std::string DoubleCheckHeading(const TDrawnTasks& drawn, std::uint64_t seed) {
  const TJournalSearch& search = drawn.Search;
  return "double-check of base " + std::to_string(search.Base) + ", power = " +
         (search.FixedPower == 0 ? std::string("width") : std::to_string(search.FixedPower)) +
         ", widths " + WidthsText(search) + ": " + std::to_string(drawn.Drawn.size()) + " of " +
         std::to_string(drawn.Recorded) + " recorded tasks, seed " + std::to_string(seed);
}

std::string WalkedAgainSummary(const TWalkedAgain& walked) {
  const std::string checked = std::to_string(walked.Checked);
  if (!walked.Mismatches.empty()) {
    return std::to_string(walked.Mismatches.size()) + " of " + checked +
           " tasks walked again do not match their records";
  }
  return checked + " tasks walked again match their records, " +
         std::to_string(walked.ByFingerprint) + " of them by the fingerprint of their walk too";
}

std::string UnwalkedTasks(const TWalkedAgain& walked, const TDrawnTasks& drawn) {
  if (walked.Checked == drawn.Drawn.size()) return {};
  return "only " + std::to_string(walked.Checked) + " of the " +
         std::to_string(drawn.Drawn.size()) + " tasks drawn were walked again";
}

std::uint64_t RandomSeed() {
  std::random_device device;
  const std::uint64_t high = device();
  return ((high << 32) | device()) >> 1;
}

}  // namespace varnok
