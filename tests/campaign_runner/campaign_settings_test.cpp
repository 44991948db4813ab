/*
 * Pins how a search campaign's settings become a name, command words and conf text, and how that
 * text is read back. Reading takes the conf, a label for error messages, the base and power of the
 * search, and optionally the shard count and highest width asked for. It yields either settings or
 * an error text, and these tests compare both exactly. A power of 0 corresponds to power=width in
 * the conf. The tests share no state and can run in any order.
 */
#include "campaign_runner/campaign_settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace varnok {
namespace {

TEST(CampaignSettings, NamesTheCampaignAndItsSearch) {
  EXPECT_EQ(CampaignName(16, 0), "base16");
  EXPECT_EQ(CampaignName(10, 5), "base10-power5");
  EXPECT_EQ(SearchWords(16, 0), "--all --base 16");
  EXPECT_EQ(SearchWords(10, 5), "--all --base 10 --power 5");
  // The third argument adds --max-width; the calls above omit it and get no such words.
  EXPECT_EQ(SearchWords(18, 0, 40), "--all --base 18 --max-width 40");
}

// A campaign that stops below its completeness bound states its widths, and
// its conf reads back as it was written; one to the bound states none.
TEST(CampaignSettings, ConfOfACampaignBelowTheBoundStatesItsWidths) {
  const TCampaignSettings narrow{12, 0, 8, 40};
  const std::string text = CampaignConfText(narrow);
  EXPECT_NE(text.find("#   varnok-cli --all --base 12 --max-width 40 --jobs 1 --shard K/8"),
            std::string::npos)
      << text;
  // The line breaks on both sides pin a whole line, so neither a mention inside a # line nor a
  // longer value such as 1-400 would match.
  EXPECT_NE(text.find("\nwidths=1-40\n"), std::string::npos) << text;
  EXPECT_EQ(ReadCampaignSettings(text, "c", 12, 0, 8, 40).Settings, narrow);
  // With no shard count and no width asked for, the conf's own 8 and 40 stand.
  EXPECT_EQ(ReadCampaignSettings(text, "c", 12, 0, std::nullopt).Settings, narrow);
  EXPECT_EQ(SearchedTo(narrow), 40);
  const TCampaignSettings whole{12, 0, 8};
  EXPECT_EQ(CampaignConfText(whole).find("widths="), std::string::npos);
  // A width of 0 asks for the bound, which a conf without a widths line satisfies.
  EXPECT_EQ(ReadCampaignSettings(CampaignConfText(whole), "c", 12, 0, 8, 0).Settings, whole);
  EXPECT_EQ(SearchedTo(whole), 78);
}

TEST(CampaignSettings, ReadsTheConfAsData) {
  // The # lines and the blank line between settings must not count as settings.
  const std::string conf =
      "# The search of this campaign and its cut into shards.\n"
      "#   varnok-cli --all --base 12 --jobs 1 --shard K/8 --journal partK.journal\n"
      "base=12\n\npower=width\nshards=8\n";
  EXPECT_EQ(ReadCampaignSettings(conf, "c", 12, 0, std::nullopt).Settings,
            (TCampaignSettings{12, 0, 8}));
  EXPECT_EQ(ReadCampaignSettings(conf, "c", 12, 0, 8).Settings, (TCampaignSettings{12, 0, 8}));
  // The last line needs no line break. 999999 is the highest shard count accepted: the refusals
  // below include 1000000.
  EXPECT_EQ(
      ReadCampaignSettings("base=10\npower=5\nshards=999999", "c", 10, 5, std::nullopt).Settings,
      (TCampaignSettings{10, 5, 999999}));
}

// The 78 belongs to base 12 with power 0, so cases expecting this text must keep that search.
constexpr const char* BadWidths = "c: widths is not 1-W with W below the bound 78";

TEST(CampaignSettings, RefusesWhatIsNotTheCampaignsOwn) {
  const struct {
    // Unknown settings are quoted as written: a line without "=" appears whole, and " power" keeps
    // its blank. The empty conf also lacks shards, yet its error is about the search, so that
    // check comes first.
    std::string Conf;
    // The power asked for, which may differ from the one in the conf.
    int Power;
    // Empty leaves the shard count open; the case with 4 disagrees with the conf's 8.
    std::optional<int> Shards;
    std::string Error;
  } cases[] = {
      {"base=12\npower=width\nshard=8\n", 0, {}, "c: unknown setting 'shard'"},
      {"base=12\npower=width\nshards=8\nrm -rf /\n", 0, {}, "c: unknown setting 'rm -rf /'"},
      {"base=12\n power=width\nshards=8\n", 0, {}, "c: unknown setting ' power'"},
      {"base=13\npower=width\nshards=8\n", 0, {}, "c is not of the search --all --base 12"},
      {"base=12\npower=width\nshards=8\n",
       5,
       {},
       "c is not of the search --all --base 12 --power 5"},
      {"base=12\npower=5\nshards=8\n", 0, {}, "c is not of the search --all --base 12"},
      {"base=012\npower=width\nshards=8\n", 0, {}, "c is not of the search --all --base 12"},
      {"", 0, {}, "c is not of the search --all --base 12"},
      {"base=12\npower=width\n", 0, {}, "c: shards is not a number"},
      {"base=12\npower=width\nshards=0\n", 0, {}, "c: shards is not a number"},
      {"base=12\npower=width\nshards=08\n", 0, {}, "c: shards is not a number"},
      {"base=12\npower=width\nshards=1000000\n", 0, {}, "c: shards is not a number"},
      {"base=12\npower=width\nshards=8 \n", 0, {}, "c: shards is not a number"},
      {"base=12\npower=width\nshards=8\n", 0, 4, "the campaign base12 has 8 shards, not 4"},
      // The widths of a campaign below the bound (78): 1 to W, W below it.
      {"base=12\npower=width\nshards=8\nwidths=1-78\n", 0, {}, BadWidths},
      {"base=12\npower=width\nshards=8\nwidths=1-79\n", 0, {}, BadWidths},
      {"base=12\npower=width\nshards=8\nwidths=2-40\n", 0, {}, BadWidths},
      {"base=12\npower=width\nshards=8\nwidths=1-0\n", 0, {}, BadWidths},
      {"base=12\npower=width\nshards=8\nwidths=1-040\n", 0, {}, BadWidths},
      {"base=12\npower=width\nshards=8\nwidths=1-\n", 0, {}, BadWidths},
      {"base=12\npower=width\nshards=8\nwidths=40\n", 0, {}, BadWidths},
  };
  for (const auto& test : cases) {
    const TSettingsRead read = ReadCampaignSettings(test.Conf, "c", 12, test.Power, test.Shards);
    // A refusal must leave no settings behind; printing the conf tells which case failed.
    EXPECT_FALSE(read.Settings) << test.Conf;
    EXPECT_EQ(read.Error, test.Error) << test.Conf;
  }
}

// The widths asked for (a start with --max-width, 0 for the bound) must be
// the campaign's, as its shards must.
TEST(CampaignSettings, RefusesOtherWidthsThanTheCampaigns) {
  const std::string narrow = "base=12\npower=width\nshards=8\nwidths=1-40\n";
  const std::string whole = "base=12\npower=width\nshards=8\n";
  EXPECT_EQ(ReadCampaignSettings(narrow, "c", 12, 0, {}, 41).Error,
            "the campaign base12 searches widths 1 to 40, not 1 to 41");
  // An explicit 0 is compared as 78 and refused, whereas leaving the argument out accepts the same
  // 1-40 conf.
  EXPECT_EQ(ReadCampaignSettings(narrow, "c", 12, 0, {}, 0).Error,
            "the campaign base12 searches widths 1 to 40, not 1 to 78");
  // A narrower request is refused too: 40 lies within 1 to 78, but the widths must be equal.
  EXPECT_EQ(ReadCampaignSettings(whole, "c", 12, 0, {}, 40).Error,
            "the campaign base12 searches widths 1 to 78, not 1 to 40");
}

}  // namespace
}  // namespace varnok
