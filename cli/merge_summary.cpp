#include "cli/merge_summary.h"

#include <array>
#include <charconv>

#include "cli/width_tally.h"
#include "power_sums/power_sums.h"

namespace varnok {

namespace {

std::string Item(const std::string& name, const std::string& value) {
  return name + "\t" + value + "\n";
}

// The shortest text that reads back as the same value, scientific when that
// is shorter: an estimate of work can pass the range of any integer type.
std::string ShortestText(double value) {
  std::array<char, 32> text{};
  const std::to_chars_result written = std::to_chars(text.data(), text.data() + text.size(), value);
  return {text.data(), written.ptr};
}

// "1 shard, 560 tasks" of one width range; "widths 1 to 41 in 1 shard, 560
// tasks, widths 42 to 43 in 4 shards, 800 tasks" of several.
std::string PartsText(const TMerged& merged) {
  const auto shardsAndTasks = [](const TJournalSearch& search) {
    const int shards = search.ShardCount;
    return std::to_string(shards) + (shards == 1 ? " shard, " : " shards, ") +
           std::to_string(search.TaskCount) + " tasks";
  };
  if (merged.Ranges.size() <= 1) return shardsAndTasks(merged.Search);
  std::string text;
  for (const TJournalSearch& range : merged.Ranges) {
    if (!text.empty()) text += ", ";
    text += WidthsPhrase(range.FirstWidth, range.LastWidth) + " in " + shardsAndTasks(range);
  }
  return text;
}

int BoundOf(const TJournalSearch& search) {
  return CompletenessBound(search.Base, search.FixedPower);
}

}  // namespace

std::string MergeSummary(const TMerged& merged, int digitsBase) {
  std::string text = Item("tasks", std::to_string(merged.TaskCount)) +
                     Item("done", std::to_string(merged.RecordedCount)) +
                     Item("shards", std::to_string(merged.Search.ShardCount)) +
                     Item("first", std::to_string(merged.Search.FirstWidth)) +
                     Item("widths", std::to_string(merged.Search.LastWidth)) +
                     Item("searched", std::to_string(merged.WidestSearched)) +
                     Item("bound", std::to_string(BoundOf(merged.Search)));
  for (const TJournalSearch& range : merged.Ranges) {
    text +=
        Item("range", std::to_string(range.FirstWidth) + "\t" + std::to_string(range.LastWidth) +
                          "\t" + std::to_string(range.ShardCount));
  }
  for (std::size_t shard = 0; shard < merged.MissingOfShard.size(); ++shard) {
    const std::size_t missing = merged.MissingOfShard[shard];
    if (missing > 0)
      text += Item("shard", std::to_string(shard + 1) + "\t" + std::to_string(missing));
  }
  for (const std::string& number : merged.Numbers) {
    text += Item("number", digitsBase == 10 ? number : DigitsInBase(number, digitsBase));
  }
  return text +
         Item("work", ShortestText(merged.Work.Done) + "\t" + ShortestText(merged.Work.Left));
}

std::string CompleteMergeLine(const TMerged& merged, std::optional<double> seconds,
                              const TNumberSeparators& separators) {
  const TJournalSearch& search = merged.Search;
  TWidthTally tally({search.Base, search.FixedPower, search.LastWidth, search.FirstWidth});
  for (int width = search.FirstWidth; width <= search.LastWidth; ++width) {
    tally.AddWidth(width, merged.NumbersOfWidth[static_cast<std::size_t>(width - 1)]);
  }
  const std::string found =
      seconds ? tally.Summary(*seconds, separators) : tally.FoundAndSearched();
  return found + "; the search is complete: " + PartsText(merged);
}

}  // namespace varnok
