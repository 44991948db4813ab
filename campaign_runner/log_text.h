#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnok {

// The pieces of the campaign's text files: settings, logs, journals.

// Each line, without its line break; a last line without one too.
std::vector<std::string_view> TextLines(std::string_view text);

// The fields of a row of a tab-separated log.
std::vector<std::string_view> TabFields(std::string_view row);

// Whether the text is one or more decimal digits.
bool AllDigits(std::string_view text);

// A decimal number of seconds as the logs write them: digits, a point and
// digits maybe, blanks before (GNU parallel pads its run times): "5400.00",
// "   3600.000"; nullopt for anything else.
std::optional<double> DecimalSeconds(std::string_view text);

// The values printed by the format, as printf prints them: "%.2f" and the
// like, for the figures of logs and reports (at most 127 characters).
template <typename... TValues>
std::string Formatted(const char* format, TValues... values) {
  char text[128];
  const int length = std::snprintf(text, sizeof text, format, values...);
  return {text, static_cast<std::size_t>(length < 0 ? 0 : length)};
}

}  // namespace varnok
