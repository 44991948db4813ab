#include "cli/console_view.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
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
// Ctrl-C that came after the handler was installed. In a process of its
// own: a stop signal is never taken back, and the tests after it would stop.
TEST(ConsoleViewTest, CtrlCBeforeTheRunBeganStopsItAtItsFirstCheckpoint) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        InstallStopSignalHandler();
        if (std::raise(SIGINT) != 0 || !StopSignalled()) std::_Exit(1);
        test::TTemporaryStream results;
        test::TTemporaryStream status;
        TCheckedOutput output(results.Stream());
        if (RunMethod2ForPower7(output, status.Stream()) != "stopped") std::_Exit(2);
        if (!EndsWith(results.Text(), "\nNo solutions\n")) std::_Exit(3);
        if (!EndsWith(status.Text(), " - Interrupted\n")) std::_Exit(4);
        std::_Exit(StopSignalled() ? 0 : 5);
      },
      testing::ExitedWithCode(0), "");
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
