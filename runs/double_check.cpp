#include "runs/double_check.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <random>

namespace varnok {

namespace {

std::string NumbersText(const std::vector<std::string>& numbers) {
  if (numbers.empty()) return "no number";
  std::string text;
  for (const std::string& number : numbers) text += (text.empty() ? "" : " ") + number;
  return text;
}

std::string WalkText(const TWalkFingerprint& walk) {
  return "walk=" + std::to_string(walk.Version) + ":" + std::to_string(walk.Choices);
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
  TDrawnTasks drawn;
  // Each journal parsed once, for its records and for the merge.
  std::vector<TParsedJournal> parsed = ParseJournals(journals);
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
  if (ComparesFingerprint(record, walk) && record.Walk->Choices != walk.Choices) {
    text += (text.empty() ? "" : "; ") + std::string("recorded ") + WalkText(*record.Walk) +
            ", found " + WalkText(walk);
  }
  return text;
}

}  // namespace varnok
