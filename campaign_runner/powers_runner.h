#pragma once

#include <string>
#include <vector>

#include "campaign_runner/powers_folder.h"

namespace varnok {

// What a run of fixed-power orders on this machine is given.
struct TPowersRunRequest {
  const TPowersFolder* Folder = nullptr;
  std::vector<int> Orders;    // to run, cheapest (lowest) first
  unsigned Cores = 1;         // orders at a time, each on one thread
  double StoreSeconds = 300;  // between stores
  std::string Host;           // this machine, as the job log names it
  std::string Check;          // the independent check of a list (digit_power_check)
};

// The journal an order's run goes on from (see FreshestJournal).
TFreshestJournal FreshestOrderJournal(const TPowersFolder& folder, int order);

// Judges the journal each order goes on from before any order runs, so that
// a journal of another search, task list or widths (fewer than the bound)
// is refused before anything is written: 0, or the failure written in one
// line and its status (2 for such a journal, 1 for a file that cannot be read).
int JudgeOrderJournals(const TPowersFolder& folder, const std::vector<int>& orders);

// Runs the orders, Cores at a time, each on one thread, with its journal
// work/powerP.journal (taken up from the stored one where that is fresher),
// until all are done or a stop signal comes. Every StoreSeconds and when an
// order's run ends, its journal is stored, compressed, as
// journals/powerP.journal.xz; each run is logged in core-time.tsv. An order
// complete (judged as SurveyOrder judges) has its list checked by Check and
// stored, then its row: the list first, so that the row stored is the step
// that stores the order (see ListMatchesRow). The processor time of an
// order's runs not yet in its row is kept in work/powerP.earlier. The caller
// holds the campaign's lock and has set the priority. Answers the exit
// status: 0 when every order is stored, or a stop signal stopped the run
// once everything is stored (the caller ends by the signal); else that of
// the first failure, written in one line (the other orders stop at their
// next check): 1 when a file cannot be written, a list fails its check or
// no thread can be started; 2 when a journal is not of its order.
int RunOrders(const TPowersRunRequest& request);

}  // namespace varnok
