/*
 * Carries out the status, run and README requests of the fixed-power campaign on top of its stored
 * table of orders. Each reads that table before acting on it and stops with the reader's status
 * when it cannot be used. A run keeps a fixed sequence: check the settings, judge the journals of
 * the orders left, take the lock, run the orders, and read the table afresh for the README. The
 * status and README requests take no lock.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "campaign_runner/campaign_runner.h"
#include "campaign_runner/failure_line.h"
#include "campaign_runner/file_replace.h"
#include "campaign_runner/list_check.h"
#include "campaign_runner/lowest_priority.h"
#include "campaign_runner/powers_campaign.h"
#include "campaign_runner/powers_readme.h"
#include "campaign_runner/powers_runner.h"
#include "campaign_runner/run_start.h"
#include "campaign_runner/this_machine.h"
#include "cli/stop_signal.h"

namespace varnok {

namespace {

// The stored orders, or nullopt with the failure written in one line and `status` set.
std::optional<std::vector<TPowerRow>> StoredOrRefused(const TPowersFolder& folder, int& status) {
  // `status` is written only on failure, so callers start it at 0.
  TStoredOrders read = ReadStoredOrders(folder);
  if (!read.Rows) {
    WriteFailureLine(read.Error);
    status = read.Status;
  }
  return read.Rows;
}

// The README, which calls the orders complete once all are stored: then
// only when every stored journal is complete and gives its stored list.
int WriteReadmeOf(const TPowersFolder& folder, const std::vector<TPowerRow>& stored) {
  // A README of fewer orders is written without this judgement; once all are stored, a journal
  // that fails it leaves the README as it was.
  if (stored.size() == static_cast<std::size_t>(LastOrder)) {
    if (const int status = JudgeStoredOrders(folder, stored); status != 0) return status;
  }
  // Once past the check below, nullopt means one thing only: there is no file of rechecks.
  const std::optional<std::string> rechecks =
      FileExists(folder.Rechecks()) ? LogText(folder.Rechecks()) : std::nullopt;
  if (FileExists(folder.Rechecks()) && !rechecks) {
    WriteFailureLine(folder.Rechecks() + " cannot be read");
    return 1;
  }
  const std::string error = ReplaceFile(folder.Readme(), PowersReadmeText(stored, rechecks));
  if (!error.empty()) WriteFailureLine(error);
  return error.empty() ? 0 : 1;
}

}  // namespace

int ReadmeWhenComplete(const TPowersFolder& folder) {
  int status = 0;
  const std::optional<std::vector<TPowerRow>> stored = StoredOrRefused(folder, status);
  if (!stored) return status;
  // Orders still missing count as success, with the README left alone.
  if (stored->size() < static_cast<std::size_t>(LastOrder)) return 0;
  return WriteReadmeOf(folder, *stored);
}

bool TakeHoldOfPowers(const TPowersFolder& folder) {
  std::error_code error;
  for (const std::string& place : {folder.Lists(), folder.Journals()}) {
    std::filesystem::create_directories(place, error);
  }
  if (!TakeHoldOfCampaign(folder.Campaign(), TPowersFolder::Name)) return false;
  // Comes before RunOrders is called, since only threads started afterwards inherit the priority.
  TakeTheLowestPriority();
  return true;
}

int PrintPowersStatus(const TPowersRequest& request) {
  const TPowersFolder folder(request.Campaigns);
  int status = 0;
  const std::optional<std::vector<TPowerRow>> stored = StoredOrRefused(folder, status);
  if (!stored) return status;
  double seconds = 0;
  for (const TPowerRow& row : *stored) seconds += row.CoreSeconds;
  std::printf("fixed powers of base 10: %zu of %d orders stored, %.0f core-seconds\n",
              stored->size(), LastOrder, seconds);
  const std::vector<int> left = OrdersToRun(*stored, 1, LastOrder);
  if (!left.empty()) {
    std::string line = "still to run: ";
    for (const int order : left) line += std::to_string(order) + " ";
    std::printf("%s\n", line.c_str());
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}

int RunFixedPowers(const TPowersRequest& request) {
  InstallStopSignalHandler();
  StopWithTheParent();
  const std::optional<double> storeSeconds = StoreSeconds();
  if (!storeSeconds) return 2;
  const std::optional<std::string> check = CheckProgram();
  if (!check) return 2;
  const TPowersFolder folder(request.Campaigns);
  int status = 0;
  const std::optional<std::vector<TPowerRow>> stored = StoredOrRefused(folder, status);
  if (!stored) return status;
  const std::vector<int> orders = OrdersToRun(*stored, request.First, request.Last);
  const std::string range = std::to_string(request.First) + " to " + std::to_string(request.Last);
  // With nothing left to run, no lock is taken and no journal of the range is judged here; the
  // README is still written if all orders are stored.
  if (!orders.empty()) {
    status = JudgeOrderJournals(folder, orders);
    if (status != 0) return status;
    if (!TakeHoldOfPowers(folder)) return 1;
    std::printf("fixed powers: running %zu orders, %u at a time\n", orders.size(), request.Cores);
    std::fflush(stdout);
    status = RunOrders({&folder, orders, request.Cores, *storeSeconds, ShortHostName(), *check});
    // Asked before the status, so a stopped run ends by the signal even when RunOrders also
    // reports a failure.
    if (StopSignalled()) return EndByTheStop("the journals of the orders begun are stored");
    if (status != 0) return status;
  }
  std::printf("fixed powers %s: all stored\n", range.c_str());
  if (std::fflush(stdout) != 0) return 1;
  // Reads the table again, because `stored` dates from before the run and lacks the rows it added.
  return ReadmeWhenComplete(folder);
}

int WritePowersReadme(const TPowersRequest& request) {
  const TPowersFolder folder(request.Campaigns);
  int status = 0;
  const std::optional<std::vector<TPowerRow>> stored = StoredOrRefused(folder, status);
  if (!stored) return status;
  return WriteReadmeOf(folder, *stored);
}

}  // namespace varnok
