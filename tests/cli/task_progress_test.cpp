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
  EXPECT_EQ(view.Shown.back(), "0 of 10 tasks, 0 numbers, 0,0 seconds, estimating the time left");
  progress.CountEarlierTasks(4, 3, 50);
  now = 2;
  progress.TaskFinished(10, 1);
  // 10 of cost in 2 seconds; 40 left.
  EXPECT_EQ(view.Shown.back(), "5 of 10 tasks, 4 numbers, 2,0 seconds, about 8,0 seconds left");
  now = 1000;
  EXPECT_EQ(progress.Text(), "5 of 10 tasks, 4 numbers, 17 minutes, about 67 minutes left");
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
