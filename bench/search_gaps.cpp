// Measures, for each method and power, the longest time a run goes without
// letting events through: from one letting-through to the next, and from the
// last one to the end of the run. Methods 1 and 2 are stopped after a number
// of checkpoints, so that large powers finish in seconds; the intervals after
// that are alike.
//
//   search_gaps [checkpoints=40] [max power of method 1=10] [max power of method 2=15]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "search/methods.h"
#include "search/run_frame.h"
#include "search/search_view.h"

namespace varnok {
namespace {

using Clock = std::chrono::steady_clock;

// Shows nothing; keeps the longest gap between lettings-through and presses
// STOP once `stopAfter` checkpoints and solutions have let events through.
class TGapView : public TSearchView {
 public:
  TGapView(int power, int stopAfter) : power_(power), stopAfter_(stopAfter) {}

  int ReadPower() override { return power_; }
  void ClearResults() override {}
  void AppendResult(std::string_view) override {}
  void SetStatus(std::string_view) override {}
  void LetEventsThrough() override {
    Mark();
    ++letThroughs_;
    if (stopAfter_ > 0 && letThroughs_ > stopAfter_) {
      stop_ = true;
    }
  }
  bool StopRequested() const override { return stop_; }
  void ClearStopRequest() override { stop_ = false; }
  void SetBusy(bool) override {}
  void SetStopButtonVisible(bool) override {}
  void SetExplainButtonVisible(bool) override {}
  TNumberSeparators Separators() const override { return {}; }

  // Closes the last gap, at the end of the run.
  void Mark() {
    const Clock::time_point now = Clock::now();
    if (letThroughs_ > 0) {
      longest_ = std::max(longest_, now - last_);
    }
    last_ = now;
  }
  double LongestMilliseconds() const {
    return std::chrono::duration<double, std::milli>(longest_).count();
  }
  int LetThroughs() const { return letThroughs_; }

 private:
  int power_;
  int stopAfter_;
  int letThroughs_ = 0;
  bool stop_ = false;
  Clock::time_point last_{};
  Clock::duration longest_{};
};

void Measure(const char* name, void (*search)(TSearchRun&), int power, int stopAfter) {
  TGapView view(power, stopAfter);
  TSearchRun run(view);
  search(run);
  view.Mark();
  std::printf("%-9s N=%2d  longest gap %9.2f ms  (%d lettings-through, run %.2f s)\n", name, power,
              view.LongestMilliseconds(), view.LetThroughs(), run.ElapsedSeconds());
  std::fflush(stdout);
}

int Argument(int argc, char** argv, int index, int fallback) {
  return argc > index ? std::atoi(argv[index]) : fallback;
}

}  // namespace
}  // namespace varnok

int main(int argc, char** argv) {
  const int checkpoints = varnok::Argument(argc, argv, 1, 40);
  const int maxMethod1 = varnok::Argument(argc, argv, 2, 10);
  const int maxMethod2 = varnok::Argument(argc, argv, 3, 15);
  for (int power = varnok::MinPower; power <= varnok::MaxPower; ++power) {
    varnok::Measure("Method 3", varnok::SearchMultisets, power, 0);
  }
  for (int power = varnok::MinPower; power <= maxMethod1; ++power) {
    varnok::Measure("Method 1", varnok::SearchAllTuples, power, checkpoints);
  }
  for (int power = varnok::MinPower; power <= maxMethod2; ++power) {
    varnok::Measure("Method 2", varnok::SearchByCounting, power, checkpoints);
  }
}
