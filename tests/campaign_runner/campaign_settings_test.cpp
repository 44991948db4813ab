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
}

TEST(CampaignSettings, ReadsTheConfAsData) {
  const std::string conf =
      "# The search of this campaign and its cut into shards.\n"
      "#   varnok-cli --all --base 12 --jobs 1 --shard K/8 --journal partK.journal\n"
      "base=12\n\npower=width\nshards=8\n";
  EXPECT_EQ(ReadCampaignSettings(conf, "c", 12, 0, std::nullopt).Settings,
            (TCampaignSettings{12, 0, 8}));
  EXPECT_EQ(ReadCampaignSettings(conf, "c", 12, 0, 8).Settings, (TCampaignSettings{12, 0, 8}));
  EXPECT_EQ(
      ReadCampaignSettings("base=10\npower=5\nshards=999999", "c", 10, 5, std::nullopt).Settings,
      (TCampaignSettings{10, 5, 999999}));
}

TEST(CampaignSettings, RefusesWhatIsNotTheCampaignsOwn) {
  const struct {
    std::string Conf;
    int Power;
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
  };
  for (const auto& test : cases) {
    const TSettingsRead read = ReadCampaignSettings(test.Conf, "c", 12, test.Power, test.Shards);
    EXPECT_FALSE(read.Settings) << test.Conf;
    EXPECT_EQ(read.Error, test.Error) << test.Conf;
  }
}

}  // namespace
}  // namespace varnok
