#include "cli/task_progress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnok {
namespace {

class TRecordingProgress final : public TProgressView {
 public:
  void Show(std::string_view text) override { Shown.emplace_back(text); }
  std::vector<std::string> Shown;
};

TEST(TaskProgress, ShowsAtMostFourTimesASecond) {
  TRecordingProgress view;
  double now = 10;
  TTaskProgress progress(view, [&now] { return now; }, 1000, 1000, {});
  for (int task = 0; task < 1000; ++task) {
    now += 0.002;  // 2 seconds in all
    progress.TaskFinished(1, 0);
  }
  EXPECT_GE(view.Shown.size(), 8u);
  EXPECT_LE(view.Shown.size(), 9u);
}

TEST(TaskProgress, EstimatesTheTimeLeftFromThePaceOfThisRun) {
  TRecordingProgress view;
  double now = 0;
  TTaskProgress progress(view, [&now] { return now; }, 10, 100, {",", "."});
  EXPECT_EQ(view.Shown.back(),
            "0 of 10 tasks, 0,0% of the work, 0 numbers, 0,0 seconds, estimating the time left");
  progress.CountEarlierTasks(4, 3, 50);
  now = 2;
  progress.TaskFinished(10, 1);
  // 10 of cost in 2 seconds; 40 left.
  EXPECT_EQ(view.Shown.back(),
            "5 of 10 tasks, 60,0% of the work, 4 numbers, 2,0 seconds, about 8,0 seconds left");
  now = 1000;
  EXPECT_EQ(progress.Text(),
            "5 of 10 tasks, 60,0% of the work, 4 numbers, 17 minutes, about 67 minutes left");
}

// No task ends, but the running ones move on: each refresh shows their work
// in the share done and in the pace.
TEST(TaskProgress, MovesWithTheWorkInsideRunningTasks) {
  TRecordingProgress view;
  double now = 0;
  double running = 0;
  TTaskProgress progress(view, [&now] { return now; }, 4, 100, {});
  progress.WatchRunningTasks([&running] { return running; });
  const std::vector<std::pair<double, std::string>> steps = {
      {5, "0 of 4 tasks, 5.0% of the work, 0 numbers, 1.0 seconds, about 19.0 seconds left"},
      {20, "0 of 4 tasks, 20.0% of the work, 0 numbers, 2.0 seconds, about 8.0 seconds left"},
  };
  for (const auto& [cost, text] : steps) {
    now += 1;
    running = cost;
    progress.Refresh();
    EXPECT_EQ(view.Shown.back(), text);
  }
  EXPECT_EQ(view.Shown.size(), 3u);
}

// In a log a line every half minute is enough, however often tasks end or
// the line is refreshed.
TEST(TaskProgress, ShowsInALogEveryHalfMinute) {
  TRecordingProgress view;
  double now = 0;
  TTaskProgress progress(
      view, [&now] { return now; }, 1000, 1000, {}, TTaskProgress::LogInterval);
  for (int tenth = 1; tenth <= 1000; ++tenth) {  // 100 seconds
    now = tenth / 10.0;
    if (tenth % 3 == 0) progress.TaskFinished(1, 0);
    progress.Refresh();
  }
  EXPECT_EQ(view.Shown.size(), 4u);  // at 0, 30, 60 and 90 seconds
}

TEST(DurationText, NamesTheUnitThatReadsBest) {
  const std::vector<std::pair<double, std::string>> cases = {
      {0, "0.0 seconds"},   {89.9, "89.9 seconds"}, {90, "2 minutes"},
      {5399, "90 minutes"}, {5400, "1.5 hours"},    {36000 * 10, "100.0 hours"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(DurationText(seconds, {}), text);
}

}  // namespace
}  // namespace varnok
