#pragma once

#include <optional>
#include <string>
#include <vector>

#include "campaign_runner/campaign_folder.h"
#include "campaign_runner/campaign_survey.h"
#include "campaign_runner/powers_table.h"

namespace varnok {

// The folder of the fixed-power campaign in the folder of the campaigns:
//
//   table.tsv                   one row an order stored (see TPowerRow)
//   lists/powerP.txt            the numbers of order P in decimal, one a line, increasing
//   journals/powerP.journal.xz  the journal of order P's run, compressed
//   rechecks.tsv                orders run a second time in shards, and what the merge gave
//   core-time.tsv               GNU parallel's job log of the orders' runs
//   README.md                   what the folder holds, how to check it
//   work/powerP.journal         this machine's working copy of order P's journal
//   work/powerP.earlier         the processor time of order P's runs not yet in its row
//   work/recheckP-N/            the shards of a recheck of order P in N shards
//   work/lock                   held by the run that has the campaign
// Its lock, work folder and job log are those of a campaign's folder.
class TPowersFolder {
 public:
  static inline const std::string Name = "base10-powers";

  explicit TPowersFolder(const std::string& campaigns) : campaign_(campaigns, Name) {}

  const TCampaignFolder& Campaign() const { return campaign_; }
  const std::string& Path() const { return campaign_.Path(); }
  std::string Table() const { return Path() + "/table.tsv"; }
  std::string Lists() const { return Path() + "/lists"; }
  std::string List(int order) const { return Lists() + "/power" + std::to_string(order) + ".txt"; }
  std::string Journals() const { return Path() + "/journals"; }
  std::string Stored(int order) const {
    return Journals() + "/power" + std::to_string(order) + ".journal.xz";
  }
  std::string Working(int order) const {
    return campaign_.Work() + "/power" + std::to_string(order) + ".journal";
  }
  std::string Earlier(int order) const {
    return campaign_.Work() + "/power" + std::to_string(order) + ".earlier";
  }
  std::string Checked(int order) const {
    return campaign_.Work() + "/power" + std::to_string(order) + ".checked";
  }
  // The folder of a recheck's shards, laid out as a campaign's.
  TCampaignFolder Recheck(int order, int shards) const {
    return {campaign_.Work(), "recheck" + std::to_string(order) + "-" + std::to_string(shards)};
  }
  std::string Rechecks() const { return Path() + "/rechecks.tsv"; }
  std::string Readme() const { return campaign_.Readme(); }

 private:
  TCampaignFolder campaign_;
};

struct TStoredOrders {
  std::optional<std::vector<TPowerRow>> Rows;  // of the orders stored, by increasing order
  std::vector<TPowerRow> TableRows;            // every row of the table
  std::string Error;                           // one line, when they cannot be read
  int Status = 0;                              // then 1, or 2 for a table that is not one
};

// The orders stored: the table's rows whose lists agree with them (see
// StoredRows).
TStoredOrders ReadStoredOrders(const TPowersFolder& folder);

// Order P's journal judged as a campaign's journals are (see
// SurveyCampaign): of base 10, power P, shard 1 of 1, its task list and
// every width from 1 to the bound, its records agreeing where they overlap;
// complete once every task is recorded. A journal refused is of status 2.
TSurveyRead SurveyOrder(int order, TParsedJournal journal);

// "power P: ", which begins each line about order P.
std::string OrderWords(int order);

// Judges the stored journal of each order of `stored` (see SurveyOrder):
// it must be complete and give the order's stored list, as a README that
// calls the orders complete says. Answers 0, or the failure written in one
// line and its status: 1, or 2 for a journal that must change.
int JudgeStoredOrders(const TPowersFolder& folder, const std::vector<TPowerRow>& stored);

}  // namespace varnok
