/*
 * Turns the stored journals of a complete campaign into its published lists and README.
 * FinishCampaign surveys the journals, renders the numbers in decimal and in the campaign's base,
 * and has the program named by VARNOK_CHECK pass both texts before numbers.txt and digits.txt are
 * replaced. The README is written last, from the same survey. Stops are asked about after the two
 * long steps, the survey and the check, and each time before that step's result is judged.
 */
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "campaign_runner/campaign_folder.h"
#include "campaign_runner/campaign_reading.h"
#include "campaign_runner/campaign_runner.h"
#include "campaign_runner/failure_line.h"
#include "campaign_runner/file_replace.h"
#include "campaign_runner/list_check.h"
#include "cli/stop_signal.h"
#include "power_sums/power_sums.h"

namespace varnok {

namespace {

// One number a line, so no numbers give an empty text. The numbers come in decimal, which is why
// base 10 takes them unchanged and other bases go through DigitsInBase.
std::string ListText(const std::vector<std::string>& numbers, int base) {
  std::string text;
  for (const std::string& number : numbers) {
    text += (base == 10 ? number : DigitsInBase(number, base)) + "\n";
  }
  return text;
}

// A stop that came while a step of the finish ran: the finish writes
// nothing more, and the program ends by the signal. True when one came.
bool StoppedInTheFinish() {
  if (!StopSignalled()) return false;
  WriteFailureLine("stopped by " + StopSignalName(StoppedStatus()) +
                   " during the finish; the stored journals are as they were");
  return true;
}

}  // namespace

int FinishCampaign(const TCampaignRequest& request) {
  InstallStopSignalHandler();
  const char* check = std::getenv("VARNOK_CHECK");
  // Tested before the survey, so that a missing checker costs no reading of journals.
  if (check == nullptr || *check == '\0') {
    WriteFailureLine("VARNOK_CHECK names no program to check the list with");
    return 2;
  }
  const std::string name = CampaignName(request.Base, request.FixedPower);
  const TCampaignFolder folder(request.Campaigns, name);
  const TSurveyedCampaign read = SurveyTheCampaign(request, folder, name, TJournalsRead::Stored);
  // Comes before the test of the survey, so that a stop ends with the signal's status instead of
  // the survey's.
  if (StoppedInTheFinish()) return StoppedStatus();
  if (!read.Survey) return read.Status;
  if (!read.Survey->Complete()) {
    WriteFailureLine("the stored journals of " + name + " are not complete; nothing is written");
    return 1;
  }
  const std::vector<std::string>& numbers = read.Survey->Numbers;
  const std::string decimal = ListText(numbers, 10);
  const std::string digits = ListText(numbers, request.Base);
  // The lists checked as they will be stored, from files of the work folder.
  const std::string checked = folder.Work() + "/numbers.checked";
  const std::string checkedDigits = folder.Work() + "/digits.checked";
  std::vector<std::string> options{"--base", std::to_string(request.Base)};
  if (request.FixedPower != 0)
    options.insert(options.end(), {"--power", std::to_string(request.FixedPower)});
  // Copied before the path is added, since each check names its own file. For base 16 with no
  // fixed power the two are `--base 16 <numbers.checked>` and `--base 16 --digits
  // <digits.checked>`.
  std::vector<std::string> digitOptions = options;
  options.push_back(checked);
  digitOptions.insert(digitOptions.end(), {"--digits", checkedDigits});
  std::string error = ReplaceFile(checked, decimal);
  if (error.empty()) error = ReplaceFile(checkedDigits, digits);
  if (!error.empty()) {
    WriteFailureLine(error);
    return 1;
  }
  // The digits are checked only if the decimal list passed.
  const bool passed = ListPassesCheck(check, options) && ListPassesCheck(check, digitOptions);
  std::remove(checked.c_str());
  std::remove(checkedDigits.c_str());
  // Asked before the verdict, so that a check cut short by a stop is not reported as a failed
  // list. This is the last such question: the files below are written without another.
  if (StoppedInTheFinish()) return StoppedStatus();
  if (!passed) {
    WriteFailureLine("the merged list of " + name + " fails the independent check");
    return 1;
  }
  // The texts written are the very strings that were checked. They are replaced one after the
  // other, so a failure at digits.txt leaves numbers.txt already new.
  for (const auto& [path, text] : {std::pair{folder.Path() + "/numbers.txt", &decimal},
                                   std::pair{folder.Path() + "/digits.txt", &digits}}) {
    error = ReplaceFile(path, *text);
    if (!error.empty()) {
      WriteFailureLine(error);
      return 1;
    }
  }
  const int readme = WriteReadmeOfSurvey(folder, name, *read.Settings, *read.Survey);
  if (readme != 0) return readme;
  // A survey that ends early is named by its reach, such as "complete to width 30 of the bound
  // 60".
  const std::string complete = read.Survey->StopsBelowTheBound()
                                   ? "complete to width " + std::to_string(read.Survey->LastWidth) +
                                         " of the bound " + std::to_string(read.Survey->Bound)
                                   : std::string("complete");
  std::printf("campaign %s is %s: %zu numbers, each checked; %s\n", name.c_str(), complete.c_str(),
              numbers.size(), folder.Readme().c_str());
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace varnok
