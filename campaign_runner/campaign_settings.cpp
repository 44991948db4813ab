/*
 * Turns a campaign's settings into campaign.conf text and back, and into the words used in names
 * and messages. CampaignConfText writes the keys that ReadCampaignSettings parses, and both go
 * through PowerWord, so a power of 0 is "width" on either side. The reader first gathers raw
 * strings, then checks them against what the caller asked for, and fills in Settings only when
 * every check has passed; otherwise it gives one error line.
 */
#include "campaign_runner/campaign_settings.h"

#include <charconv>

#include "power_sums/power_sums.h"

namespace varnok {

namespace {

// "width" for each width's own power, else the power.
std::string PowerWord(int fixedPower) {
  return fixedPower == 0 ? "width" : std::to_string(fixedPower);
}

// Values stay text until the whole file is read, so the order of the lines does not matter. A key
// given twice keeps its last value, and a missing key stays empty.
struct TSettingWords {
  std::string Base, Power, Shards, Widths;
};

// "widths=1-W" of a campaign that stops below its bound: W, or nullopt.
std::optional<int> LastWidthOf(std::string_view widths, int bound) {
  if (!widths.starts_with("1-")) return std::nullopt;
  const std::optional<int> last = CampaignCount(widths.substr(2));
  // With a bound of 60, "1-40" gives 40 but "1-60" is refused: a search to the bound is stated by
  // leaving the widths line out.
  if (!last || *last >= bound) return std::nullopt;
  return last;
}

}  // namespace

std::optional<int> CampaignCount(std::string_view text) {
  // Six characters at most keep the value well within an int. Refusing a leading '0' refuses zero
  // itself too.
  if (text.empty() || text.size() > 6 || text.front() == '0') return std::nullopt;
  int count = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  // from_chars stops at the first character that is no digit, so "12x" parses as 12; comparing end
  // with the end of the text refuses it.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return count;
}

std::string CampaignName(int base, int fixedPower) {
  std::string name = "base" + std::to_string(base);
  return fixedPower == 0 ? name : name + "-power" + std::to_string(fixedPower);
}

int SearchedTo(const TCampaignSettings& settings) {
  return settings.LastWidth != 0 ? settings.LastWidth
                                 : CompletenessBound(settings.Base, settings.FixedPower);
}

std::string SearchWords(int base, int fixedPower, int lastWidth) {
  std::string words = "--all --base " + std::to_string(base);
  if (fixedPower != 0) words += " --power " + std::to_string(fixedPower);
  if (lastWidth != 0) words += " --max-width " + std::to_string(lastWidth);
  return words;
}

std::string CampaignConfText(const TCampaignSettings& settings) {
  const std::string shards = std::to_string(settings.Shards);
  return "# The search of this campaign and its cut into shards, read by scripts/campaign.\n"
         "# Each shard K of " +
         shards +
         " runs, at the lowest priority, on one thread:\n"
         "#   varnok-cli " +
         SearchWords(settings.Base, settings.FixedPower, settings.LastWidth) +
         " --jobs 1 --shard K/" + shards +
         " --journal partK.journal\n"
         "base=" +
         std::to_string(settings.Base) + "\npower=" + PowerWord(settings.FixedPower) +
         "\nshards=" + shards + "\n" +
         (settings.LastWidth != 0 ? "widths=1-" + std::to_string(settings.LastWidth) + "\n" : "");
}

TSettingsRead ReadCampaignSettings(std::string_view text, const std::string& path, int base,
                                   int fixedPower, std::optional<int> shards,
                                   std::optional<int> lastWidth) {
  TSettingsRead read;
  TSettingWords words;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // A last line without a newline takes all the rest, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == '#') continue;
    const std::size_t equals = line.find('=');
    const std::string_view key = line.substr(0, equals);
    const std::string value(equals == std::string_view::npos ? "" : line.substr(equals + 1));
    if (key == "base") {
      words.Base = value;
    } else if (key == "power") {
      words.Power = value;
    } else if (key == "shards") {
      words.Shards = value;
    } else if (key == "widths") {
      words.Widths = value;
    } else {
      read.Error = path + ": unknown setting '" + std::string(key) + "'";
      return read;
    }
  }
  // Compared as text, not as numbers: "base=016" does not match 16, and a missing base or power
  // line, left empty, matches nothing.
  if (words.Base != std::to_string(base) || words.Power != PowerWord(fixedPower)) {
    read.Error = path + " is not of the search " + SearchWords(base, fixedPower);
    return read;
  }
  const std::optional<int> count = CampaignCount(words.Shards);
  const int bound = CompletenessBound(base, fixedPower);
  // Two different outcomes are kept apart here: 0 means no widths were given, so the search goes
  // to the bound, while nullopt means the words are malformed.
  const std::optional<int> last =
      words.Widths.empty() ? std::optional<int>(0) : LastWidthOf(words.Widths, bound);
  const std::string name = CampaignName(base, fixedPower);
  // The order matters: count and last are dereferenced only in branches after the one that found
  // them present.
  if (!count) {
    read.Error = path + ": shards is not a number";
  } else if (shards && *shards != *count) {
    read.Error = "the campaign " + name + " has " + std::to_string(*count) + " shards, not " +
                 std::to_string(*shards);
  } else if (!last) {
    read.Error = path + ": widths is not 1-W with W below the bound " + std::to_string(bound);
  } else if (lastWidth && *lastWidth != *last) {
    // A 0 is shown as the bound. With a bound of 60, a file of widths=1-40 and a request for 0
    // give "searches widths 1 to 40, not 1 to 60".
    read.Error = "the campaign " + name + " searches widths 1 to " +
                 std::to_string(*last != 0 ? *last : bound) + ", not 1 to " +
                 std::to_string(*lastWidth != 0 ? *lastWidth : bound);
  } else {
    read.Settings = TCampaignSettings{base, fixedPower, *count, *last};
  }
  return read;
}

}  // namespace varnok
