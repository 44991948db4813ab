// varnok-cli: the searches of the window in a terminal.

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cli/all_widths_run.h"
#include "cli/arguments.h"
#include "cli/checked_output.h"
#include "cli/double_check_run.h"
#include "cli/error_line.h"
#include "cli/exit_codes.h"
#include "cli/locale_separators.h"
#include "cli/merge_run.h"
#include "cli/method_run.h"
#include "cli/standard_descriptors.h"
#include "cli/stop_signal.h"
#include "cli/stream_text.h"
#include "cli/usage.h"
#include "power_sums/power_sums.h"

namespace varnok {

namespace {

int ReportUsageError(std::string_view error) {
  WriteErrorLine(error);
  WriteText(stderr, UsageSynopsis());
  return ExitUsageError;
}

// A search stops at its next checkpoint when a stop signal comes.
bool IsSearch(const TParsedArguments& parsed) {
  return parsed.Error.empty() && (parsed.Options.Mode == TCliMode::MethodRun ||
                                  parsed.Options.Mode == TCliMode::AllWidths ||
                                  parsed.Options.Mode == TCliMode::DoubleCheck);
}

int RunSearch(const TCliOptions& options) {
  const TNumberSeparators separators = ReadLocaleSeparators();
  if (options.Mode == TCliMode::Merge)
    return RunMerge(options.Journals, options.Digits, options.Summary, separators);
  if (options.Mode == TCliMode::DoubleCheck) {
    return RunDoubleCheck({options.Journals, options.DoubleCheckTasks, options.Seed, options.Jobs});
  }
  if (options.Mode == TCliMode::AllWidths) {
    const TSearchScope scope{options.Base, options.FixedPower, options.MaxWidth, options.MinWidth};
    return RunAllWidths(
        {scope, options.Jobs, options.Shard, options.Journal, options.Digits, options.Progress},
        separators);
  }
  return RunMethod(options.Method, options.Power, separators);
}

int RunMode(const TCliOptions& options) {
  switch (options.Mode) {
    case TCliMode::Help:
      StandardOutput().Write(HelpText());
      return ExitFinished;
    case TCliMode::Version:
      StandardOutput().WriteLine("varnok-cli " VARNOK_VERSION);
      return ExitFinished;
    default:
      return RunSearch(options);
  }
}

// Closes stdout, and tells when any of the results was lost. A run that a
// stop signal stopped keeps its own status.
int CloseResults(int status) {
  TCheckedOutput& output = StandardOutput();
  output.Close();
  if (!output.Failed()) return status;
  WriteErrorLine(std::string("cannot write the results: ") + std::strerror(output.Error()));
  return StopSignalled() && status == StoppedStatus() ? status : ExitNotComplete;
}

int Main(std::span<const std::string_view> args) {
  const TParsedArguments parsed = ParseArguments(args, UsableCpus());
  // Anything else has nothing to keep: a stop signal ends it at once.
  if (!IsSearch(parsed)) EndByStopSignalsAtOnce();
  if (!parsed.Error.empty()) return ReportUsageError(parsed.Error);
  const int status = CloseResults(RunMode(parsed.Options));
  // A stopped run ends by its signal, so that a calling shell loop stops too.
  if (StopSignalled() && status == StoppedStatus()) EndByStopSignal();
  return status;
}

}  // namespace

}  // namespace varnok

int main(int argc, char** argv) {
  // First of all, so that a search stopped at its very start still gets its summary.
  varnok::InstallStopSignalHandler();
  varnok::KeepStandardDescriptorsTaken();
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  return varnok::Main(args);
}
