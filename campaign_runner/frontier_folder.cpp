/*
 * Translates between width ranges and journal file names, which makes the names in a frontier's
 * folder the index of what has been run. RangeJournalName builds a name and RangeOfName takes one
 * apart, so their patterns must change together. RangesNamed passes over any entry that does not
 * parse, without a message.
 */
#include "campaign_runner/frontier_folder.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <string_view>

namespace varnok {

namespace {

// The width of decimal text of at most three digits, no leading zero.
std::optional<int> WidthOf(std::string_view text) {
  int width = 0;
  // Refusing a leading zero gives each width one spelling, so that a parsed range leads back to
  // the same file name; "0" is refused with it.
  if (text.empty() || text.size() > 3 || text.front() == '0') return std::nullopt;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), width);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return width;
}

// The range of a name "widths-A-B" + suffix.
std::optional<TWidthRange> RangeOfName(std::string_view name, std::string_view suffix) {
  constexpr std::string_view Prefix = "widths-";
  if (!name.starts_with(Prefix) || !name.ends_with(suffix)) return std::nullopt;
  // Prefix and suffix cannot overlap, so the length does not wrap: "widths-1-40.journal.xz" has 22
  // - 7 - 11 = 4 characters left, "1-40".
  name = name.substr(Prefix.size(), name.size() - Prefix.size() - suffix.size());
  const std::size_t dash = name.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const std::optional<int> first = WidthOf(name.substr(0, dash));
  const std::optional<int> last = WidthOf(name.substr(dash + 1));
  if (!first || !last || *first > *last) return std::nullopt;
  return TWidthRange{*first, *last};
}

}  // namespace

std::string RangeJournalName(const TWidthRange& range) {
  return "widths-" + std::to_string(range.First) + "-" + std::to_string(range.Last) + ".journal";
}

std::vector<TWidthRange> TFrontierFolder::RangesNamed(const std::string& place,
                                                      const std::string& prefix,
                                                      const std::string& suffix) {
  std::vector<TWidthRange> ranges;
  std::error_code error;
  // With the error code, a folder that cannot be opened gives no ranges instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(place, error)) {
    const std::string name = entry.path().filename().string();
    // An empty prefix lets every name through, but "under-way-" names then fail in RangeOfName,
    // which wants "widths-" first.
    if (!name.starts_with(prefix)) continue;
    const std::optional<TWidthRange> range =
        RangeOfName(name.substr(prefix.size()), ".journal" + suffix);
    if (range) ranges.push_back(*range);
  }
  std::sort(ranges.begin(), ranges.end());
  return ranges;
}

}  // namespace varnok
