/*
 * Pins the README text of a campaign word for word. Base12 builds the facts of one finished
 * campaign, and the tests that render a README change a copy of them, hand it to ReadmeText and
 * compare the text, whole or in parts. CheckItAgain holds the closing section that two of the
 * tests expect, so its commands are written once. KeptNotes works on an earlier README: what it
 * returns goes back into the facts, which is how notes outlive a rewrite.
 */
#include "campaign_runner/readme_text.h"

#include <gtest/gtest.h>

#include <string>

namespace varnok {
namespace {

TReadmeFacts Base12() {
  TReadmeFacts facts;
  facts.Name = "base12";
  // Base 12, then 0 for a power equal to each number's own digit count, then 6 shards. A fourth
  // value, left out here, is the width at which the campaign stops.
  facts.Settings = {12, 0, 6};
  facts.Numbers = 87;
  facts.LastWidth = 78;
  facts.Tasks = 37601;
  // Processor seconds and their rows, then run seconds and machines. The two sums differ so that
  // the text shows which was used: 5400 / 3600 = 1.50 core-hours, while the run times would give
  // 2.03.
  facts.Times = {5400, 3, 7300, 2};
  facts.MergeLine =
      "87 numbers in base 12 of 31 distinct widths from 1 to 40; searched widths 1 "
      "to 78; the search is complete: 6 shards, 37601 tasks";
  return facts;
}

const std::string CheckItAgain =
    "## Check it again\n\n"
    "From the checkout, with `build/release` built (`cmake --preset release && cmake --build\n"
    "--preset release`):\n\n"
    "```sh\n"
    "PATH=$PWD/build/release/cli:$PWD/build/release/tests:$PATH\n"
    "cd campaigns/base12\n"
    "xz -dk part*.journal.xz\n"
    "varnok-cli --merge part*.journal | cmp - numbers.txt\n"
    "varnok-cli --merge --digits part*.journal | cmp - digits.txt\n"
    "digit_power_check --base 12 numbers.txt\n"
    "digit_power_check --base 12 --digits digits.txt\n"
    "rm part*.journal\n"
    "```\n";

TEST(ReadmeText, TellsTheSearchTheListTheTimeAndHowToCheckIt) {
  // The whole text is compared, so a moved blank line or line break fails here as well as a wrong
  // figure.
  EXPECT_EQ(ReadmeText(Base12()),
            "# Campaign base12: complete\n\n"
            "Every number equal to the sum of its base-12 digits each raised to the power of its "
            "number of digits:\n"
            "87 numbers, in `numbers.txt` (decimal) and `digits.txt` (base-12\n"
            "digits), one a line, in increasing order.\n\n"
            "| | |\n|---|---|\n"
            "| search | `varnok-cli --all --base 12` in 6 shards (`campaign.conf`) |\n"
            "| widths searched | 1 to 78 |\n"
            "| tasks | 37601 |\n"
            "| core-hours | 1.50, the processor time of the shard runs in `processor-time.tsv` "
            "(their run times are in `core-time.tsv`) |\n"
            "| machines, by host name | 2 |\n"
            "| merge | 87 numbers in base 12 of 31 distinct widths from 1 to 40; searched widths "
            "1 to 78; the search is complete: 6 shards, 37601 tasks |\n\n"
            "Each number also passed `digit_power_check`, which recomputes its digits' power sum "
            "with\nGMP and shares no code with the search.\n\n" +
                CheckItAgain);
}

TEST(ReadmeText, KeepsTheNotesAndLinksTheDoubleChecks) {
  TReadmeFacts facts = Base12();
  // The section is kept from its heading up to the next one, with the line break inside it. The
  // old "Check it again" section must not come along, as ReadmeText writes that one itself.
  facts.Notes = KeptNotes(
      "# Campaign base12: complete\n\nText.\n\n## Notes\n\nShard 2 ran on a "
      "machine\nof its own.\n\n## Check it again\n\nold\n");
  EXPECT_EQ(facts.Notes, "## Notes\n\nShard 2 ran on a machine\nof its own.\n\n");
  facts.DoubleChecks = true;
  const std::string text = ReadmeText(facts);
  // One unbroken string fixes the order: the notes, then the double-checks, then the commands.
  EXPECT_NE(text.find("with the search.\n\n## Notes\n\nShard 2 ran on a machine\nof its own.\n\n"
                      "## Double-checks\n\nTasks walked again and compared with their records: "
                      "[`double-checks.md`](double-checks.md).\n\n" +
                      CheckItAgain),
            std::string::npos)
      << text;
  EXPECT_EQ(KeptNotes("# Campaign\n\n## Check it again\n"), "");
}

TEST(ReadmeText, OfAFixedPowerAndOfRunTimesAlone) {
  TReadmeFacts facts = Base12();
  facts.Name = "base10-power5";
  facts.Settings = {10, 5, 4};
  // With no processor rows the run times count instead: 7300 / 3600 = 2.03 core-hours.
  facts.Times = {0, 0, 7300, 1};
  const std::string text = ReadmeText(facts);
  for (const std::string& part :
       {std::string("# Campaign base10-power5: complete\n"),
        std::string("base-10 digits each raised to the power 5:\n"),
        std::string("| search | `varnok-cli --all --base 10 --power 5` in 4 shards"),
        std::string("| core-hours | 2.03, the run times of the one-thread shard runs in "
                    "`core-time.tsv` |\n| machines, by host name | 1 |\n"),
        std::string("digit_power_check --base 10 --power 5 --digits digits.txt\n")}) {
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  }
}

// A campaign that stops below the bound (78) is complete to its last width,
// and says which widths it has not searched.
TEST(ReadmeText, OfACampaignBelowTheBoundSaysCompleteToItsWidth) {
  TReadmeFacts facts = Base12();
  // The fourth value stops the search at width 40, so the widths not searched begin at 41.
  facts.Settings = {12, 0, 6, 40};
  facts.LastWidth = 40;
  const std::string text = ReadmeText(facts);
  // Only the text before the table is compared here; the table rows that change are looked for
  // below.
  EXPECT_EQ(text.substr(0, text.find("| | |")),
            "# Campaign base12: complete to width 40 of the bound 78\n\n"
            "Every number of at most 40 digits equal to the sum of its base-12 digits each raised "
            "to the power of its number of digits:\n"
            "87 numbers, in `numbers.txt` (decimal) and `digits.txt` (base-12\n"
            "digits), one a line, in increasing order.\n\n"
            "Numbers of 41 to 78 digits are not searched: this is the list complete to width 40,\n"
            "not the whole list.\n\n");
  EXPECT_NE(text.find("| search | `varnok-cli --all --base 12 --max-width 40` in 6 shards"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("| widths searched | 1 to 40 |\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace varnok
