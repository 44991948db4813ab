#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "search/search_view.h"

namespace varnok::test {

// A view that records what a run shows and can press STOP when events are
// let through for the K-th time (counting from 1; 0 never presses it).
class TRecordingView : public TSearchView {
 public:
  explicit TRecordingView(int power, int stopAtLetThrough = 0)
      : power_(power), stopAt_(stopAtLetThrough) {}

  int ReadPower() override { return power_; }
  void ClearResults() override { Memo.clear(); }
  void AppendResult(std::string_view line) override { Memo.emplace_back(line); }
  void SetStatus(std::string_view text) override { Statuses.emplace_back(text); }
  void LetEventsThrough() override {
    ++LetThroughCount;
    if (LetThroughCount == stopAt_) {
      stop_ = true;
    }
  }
  bool StopRequested() const override { return stop_; }
  void ClearStopRequest() override { stop_ = false; }
  void SetBusy(bool busy) override { Busy = busy; }
  void SetStopButtonVisible(bool visible) override { StopVisible = visible; }
  void SetExplainButtonVisible(bool visible) override { ExplainVisible = visible; }
  TNumberSeparators Separators() const override { return NumberSeparators; }

  // The memo from the first line after the header's empty line on.
  std::vector<std::string> Results() const {
    return Memo.size() < HeaderLines
               ? std::vector<std::string>{}
               : std::vector<std::string>(Memo.begin() + HeaderLines, Memo.end());
  }

  static constexpr std::size_t HeaderLines = 4;

  std::vector<std::string> Memo;
  std::vector<std::string> Statuses;
  int LetThroughCount = 0;
  bool Busy = false;
  bool StopVisible = false;
  bool ExplainVisible = false;
  TNumberSeparators NumberSeparators;

 private:
  int power_;
  int stopAt_;
  bool stop_ = false;
};

// A clock that advances by a fixed step at every reading, starting at `start`.
class TStepClock {
 public:
  TStepClock(double start, double step) : next_(start), step_(step) {}
  double operator()() {
    const double now = next_;
    next_ += step_;
    return now;
  }

 private:
  double next_;
  double step_;
};

}  // namespace varnok::test
