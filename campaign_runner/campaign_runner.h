#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace varnok {

// A campaign is a complete search too long for one sitting, cut into shards
// whose journals are kept in a folder of its own (see TCampaignFolder). This
// is what the campaign runner is asked.
struct TCampaignRequest {
  std::string Campaigns;  // the folder of the campaigns
  int Base = 10;
  int FixedPower = 0;             // 0: each width's own power
  std::optional<int> Shards;      // asked for: must be the campaign's
  std::optional<int> LastWidth;   // asked for: must be the campaign's; 0: the bound
  std::optional<unsigned> Cores;  // for the time left; else the last run's, else this machine's
  // Only the progress and the time, for a runner's own report of the run it
  // holds: no numbers, no word of a run under way.
  bool Brief = false;
  std::string TakeFrom;  // for a take-up: the folder of the journals run elsewhere
};

// Prints how far the campaign is (see StatusText), from the freshest journal
// of each shard and the logs. Answers the exit status: 0 when the status was
// printed; 1 when there is no such campaign, a file cannot be read, or the
// journals do not merge; 2 for a bad campaign.conf, a damaged journal, or
// journals of another search or of fewer widths than the campaign's. Each
// failure is one line on standard error.
int PrintCampaignStatus(const TCampaignRequest& request);

// Brings the stored journals and the working copies together (see
// SyncJournals), then runs the campaign's shards that have tasks left on
// this machine, Cores at a time (default: every core this process may use),
// each on one thread, at the lowest priority, in a session of its own whose
// autogroup is at the lowest priority too; stores their journals every
// VARNOK_CAMPAIGN_STORE_SECONDS (default 300) and at the end, and logs
// their processor time and runs (see RunShards); then tells the progress
// and time, and finishes a campaign that is complete (see FinishCampaign).
// A campaign not begun is begun, in the shards asked for or 256 (see
// BeginOrReadSettings); its lock is taken for the run. A SIGINT, SIGTERM or SIGHUP, or the end of
// the process that started this one, stops every shard at its next check; once the journals are
// stored the program ends by that signal (130, 143, 129; 143 for the end of the parent). Answers
// the exit status otherwise: 0 when the campaign is complete and finished; 1 when a shard is not
// complete, another run holds the campaign, a file cannot be read or written, or the finish fails;
// 2 for a bad campaign.conf or a damaged journal.
int RunCampaignShards(const TCampaignRequest& request);

// The same without running a shard: the journals brought together, the
// progress and time told, and a complete campaign finished; 0 when stored
// (finished or not complete), else as above. For the shards run under other
// job runners, before and after they run. It begins a campaign only when
// shards are asked for (else status 2).
int SyncCampaign(const TCampaignRequest& request);

// Writes the README of a complete campaign from its stored journals (every
// task of every shard, of the campaign's search and its widths 1 to the
// bound, agreeing) and its logs, whole beside it and renamed; a section
// "## Notes" of the README before is kept. Answers the exit status: 0 when
// written; 1 when the campaign is not complete (its README is not written:
// only a complete campaign's README says "complete"), there is no such
// campaign, or a file cannot be read or written; 2 as for the status.
int WriteCampaignReadme(const TCampaignRequest& request);

// Takes up the journals run elsewhere, in TakeFrom (see TakeUpJournals), a
// sample of each walked again on Cores threads (default: every core this
// process may use) at nice 19; VARNOK_TAKE_SAMPLE is the per cent of its tasks
// (0 to 100, default 1; at least 3 tasks); then goes on as SyncCampaign.
// The campaign must exist; its lock is taken. Answers the exit status: 0; 1
// when a journal or a log's rows were refused (after the sync), another run
// holds the campaign, or a file cannot be read or written; 2 for a bad
// campaign.conf, a TakeFrom that is no folder or a bad VARNOK_TAKE_SAMPLE;
// 130, 143 or 129 when a stop signal stopped it.
int TakeUpCampaign(const TCampaignRequest& request);

// Walks `tasks` of the tasks the stored journals record again, drawn at
// random by a seed (VARNOK_DOUBLE_CHECK_SEED, else one drawn), on Cores
// threads (default: every core this process may use) at the lowest priority
// in a session of its own, compares each with its record, prints the report
// and appends the record of the check (date, tasks, seed, result, program,
// commit as VARNOK_COMMIT names it, machine, processor time, report) to the
// campaign's double-checks.md, and the link to it to a README that lacks it.
// Answers the exit status: 0 when every task matches; 1 when one does not, or
// when the check fails of itself (a journal that cannot be read, a file that
// cannot be written: nothing is recorded then); 2 for a bad campaign.conf;
// 130, 143 or 129 when a stop signal stopped it (nothing recorded).
int DoubleCheckCampaign(const TCampaignRequest& request, std::size_t tasks);

// Finishes a complete campaign from its stored journals: the list in decimal
// and in base-B digits, each checked by the program VARNOK_CHECK names
// (digit_power_check), stored as numbers.txt and digits.txt, each whole, and
// the README (see WriteCampaignReadme). A stop signal during it writes
// nothing more: the program ends by it once the step under way is done.
// Answers the exit status: 0; 1 when the stored journals are not complete,
// the list fails its check, or a file cannot be written; 2 for a bad
// campaign.conf, a damaged journal or no VARNOK_CHECK.
int FinishCampaign(const TCampaignRequest& request);

// The fixed-power campaign of base 10 (folder base10-powers): each order P
// from 1 to 200 a complete search of its own (see TPowersFolder). This is
// what the runner is asked of it; its failure lines begin "fixed-powers: ".
struct TPowersRequest {
  std::string Campaigns;  // the folder of the campaigns
  int First = 1;          // the orders to run
  int Last = 200;
  unsigned Cores = 1;  // orders (or a recheck's shards) at a time, each on one thread
  int Order = 0;       // of a recheck
  int Shards = 0;      // of a recheck
};

// Prints the orders stored (each order's row and its list, agreeing), the
// core-seconds of their rows and the orders still to run. Answers 0, or 1
// when a file cannot be read, 2 when the table is not one.
int PrintPowersStatus(const TPowersRequest& request);

// Runs the orders First to Last not yet stored, cheapest first, Cores at a
// time, each on one thread at the lowest priority in a session of its own
// (see RunOrders), once every one's journal is judged of its order's search
// (a journal of another search or of fewer widths than the bound: one line,
// status 2, nothing written); then, once all 200 are stored, the README. A
// SIGINT, SIGTERM or SIGHUP, or the end of the process that started this
// one, stops every order at its next check; once the journals are stored the
// program ends by that signal. Answers 0 when every order asked for is
// stored; 1 when an order, a check or a file failed, or another run holds
// the campaign; 2 for a journal or a table that is not of the campaign, or a
// bad VARNOK_CAMPAIGN_STORE_SECONDS or no VARNOK_CHECK.
int RunFixedPowers(const TPowersRequest& request);

// Writes the folder's README from its table and rechecks.tsv, whole; it says
// "complete" only once all 200 orders are stored. Answers 0, or 1 when a file
// cannot be read or written, 2 when the table is not one.
int WritePowersReadme(const TPowersRequest& request);

// Runs the stored order Order again as Shards shards, Cores at a time at the
// lowest priority (resumed from their journals in work/recheckP-N), merges
// them, judged as a campaign's journals are, compares the list with the
// stored one and adds a row (date, order, shards, numbers, same or
// different) to rechecks.tsv, written whole; then, once all 200 orders are
// stored, the README. Answers 0 when the merge is the stored list; 1 when it
// differs, the order is not stored, a shard or a file failed, or another run
// holds the campaign; 2 for a journal not of its shard; 130, 143 or 129 (the
// program ends by the signal) when a stop signal stopped it.
int RecheckPower(const TPowersRequest& request);

// A frontier: a base whose complete search is out of reach, searched
// complete to a stated width and taken further width range by width range
// (folder baseB, see TFrontierFolder). This is what the runner is asked of
// one; its failure lines begin "frontier: ".
struct TFrontierRequest {
  std::string Campaigns;  // the folder of the campaigns
  int Base = 10;
  std::optional<int> To;   // the widest width to run; none: one width more
  unsigned Jobs = 1;       // threads
  int Percent = 0;         // of a double-check
  bool Unchecked = false;  // of a double-check: only the ranges without a record
};

// Runs the widths from the widest one searched whole, plus one, to To (a
// range whose run was stopped first, whatever To asks) on Jobs threads at
// the lowest priority in a session of its own, journalled in work/ and
// stored every VARNOK_CAMPAIGN_STORE_SECONDS (default 300), compressed; logs
// the run in processor-time.tsv; then stores the lists and the README as
// StoreFrontier does. The stored whole journals are judged first (see
// JudgeFrontier): one refused is one line, status 2, nothing written. A
// SIGINT, SIGTERM or SIGHUP, or the end of the process that started this
// one, stops the run at its next check; its journal is stored as under way
// and the program ends by the signal. Answers 0 when done (or nothing was
// left to run); 1 when the run, a check or a file failed, or another run
// holds the frontier; 2 for a journal refused, a width above the bound or
// no VARNOK_CHECK.
int RunFrontier(const TFrontierRequest& request);

// Brings the stored journals and the working copies together, judges the
// stored whole ones, and writes the lists of the widths they search whole,
// each checked by VARNOK_CHECK (digit_power_check), and the README
// "complete to width W of the bound U". Answers as RunFrontier.
int StoreFrontier(const TFrontierRequest& request);

// Walks Percent % of the tasks of each stored whole journal again (with
// Unchecked, only of those double-checks.md holds no record of) on Jobs
// threads at the lowest priority, seeded by VARNOK_DOUBLE_CHECK_SEED or at
// random; appends each record to double-checks.md, then stores the lists
// and README. Answers 0 when every task matches; 1 when one does not, or a
// check or a file failed; 2 for a journal refused; 130, 143 or 129 (the
// program ends by it) when a stop signal stopped it.
int DoubleCheckFrontier(const TFrontierRequest& request);

// Prints a row of a Markdown table for each frontier below its bound: its
// base, numbers, widths complete of the bound, largest number's width and
// core-hours (see TableRow); by increasing base. Answers 0, or 1 when a
// file cannot be read.
int PrintFrontierTable(const std::string& campaigns);

// Prints a row for each frontier of the processor seconds of its last four
// single widths searched whole and the growth to the last (see WidthsRow).
int PrintFrontierWidths(const std::string& campaigns);

// Takes the frontiers below their bounds one width further at a time (as
// RunFrontier without To), each time the one with the least processor time
// so far, until each has had `budgetSeconds`. Answers 0 then, else as
// RunFrontier of the run that failed.
int WidenFrontiers(const TFrontierRequest& request, long long budgetSeconds);

}  // namespace varnok
