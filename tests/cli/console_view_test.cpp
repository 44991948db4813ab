#include "cli/console_view.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "cli/checked_output.h"
#include "cli/stop_signal.h"
#include "search/methods.h"
#include "search/run_frame.h"
#include "tests/cli/temporary_stream.h"

namespace varnok {
namespace {

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Method 2 with N = 7 counts up to 10^7 and reaches its first checkpoint at
// 2^20, below its smallest solution (1,741,725): a run stopped there has no
// solutions, a finished one has four.
std::string RunMethod2ForPower7(TCheckedOutput& results, std::FILE* status) {
  TConsoleView view(7, TNumberSeparators{}, results, status);
  TSearchRun run(view);
  SearchByCounting(run);
  view.FinishStatus();
  return run.SolutionCount == 0 ? "stopped" : "finished";
}

// Starting the run clears the stop request, which must not take back a
// Ctrl-C that came after the handler was installed.
TEST(ConsoleViewTest, CtrlCBeforeTheRunBeganStopsItAtItsFirstCheckpoint) {
  InstallStopSignalHandler();
  ASSERT_EQ(std::raise(SIGINT), 0);
  ASSERT_TRUE(StopSignalled());

  test::TTemporaryStream results;
  test::TTemporaryStream status;
  TCheckedOutput output(results.Stream());
  EXPECT_EQ(RunMethod2ForPower7(output, status.Stream()), "stopped");
  EXPECT_TRUE(EndsWith(results.Text(), "\nNo solutions\n")) << results.Text();
  EXPECT_TRUE(EndsWith(status.Text(), " - Interrupted\n")) << status.Text();
  EXPECT_TRUE(StopSignalled());
}

TEST(ConsoleViewTest, ResultsThatCannotBeWrittenStopTheRun) {
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  TCheckedOutput output(full);
  test::TTemporaryStream status;
  EXPECT_EQ(RunMethod2ForPower7(output, status.Stream()), "stopped");
  EXPECT_TRUE(output.Failed());
  EXPECT_EQ(status.Text(), "");  // the error line alone tells what happened
  output.Close();
}

}  // namespace
}  // namespace varnok
