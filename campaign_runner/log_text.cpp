/*
 * Splits log texts into lines and fields and reads their numbers strictly; the pieces are views
 * into the caller's text, which must outlive them.
 */
#include "campaign_runner/log_text.h"

#include <charconv>

namespace varnok {

std::vector<std::string_view> TextLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    // A closing line break leaves nothing to read, so "a\n" is one line, while "a\n\nb" is three,
    // the middle one empty.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines;
}

std::vector<std::string_view> TabFields(std::string_view row) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t tab = row.find('\t');
    fields.push_back(row.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    row.remove_prefix(tab + 1);
  }
}

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

std::optional<double> DecimalSeconds(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  const std::size_t point = text.find('.');
  // The shape is settled before from_chars, which would also take "1e5", "-3" or "inf"; "5." and
  // ".5" fail here, as AllDigits refuses an empty part.
  if (!AllDigits(text.substr(0, point))) return std::nullopt;
  if (point != std::string_view::npos && !AllDigits(text.substr(point + 1))) return std::nullopt;
  double seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return seconds;
}

}  // namespace varnok
