#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "search/search_view.h"

namespace varnok {

// Seconds on a steady (monotonic) clock, so that a change of the wall clock
// during a run cannot show a wrong running time.
double SteadyClockSeconds();

// The state of one search run and the frame every method runs in: the header
// at the start, the checkpoint protocol, the totals at the end.
class TSearchRun {
 public:
  using TClock = std::function<double()>;  // seconds, any fixed origin

  explicit TSearchRun(TSearchView& view, TClock clock = SteadyClockSeconds);

  void BeginSearch(std::string_view title);
  void EndSearch();

  // Shows the progress text, lets events through and answers whether the
  // search loop must stop.
  bool Checkpoint(std::string_view progress);

  double ElapsedSeconds() const;
  TSearchView& View() { return view_; }

  std::int32_t Power = 0;
  std::array<std::int64_t, 10> DigitPowers{};
  std::int64_t LowerBound = 0;
  std::int64_t LoopCount = 0;
  std::string XTail;
  double StartTime = 0;  // seconds on the run's clock
  std::int32_t SolutionCount = 0;

 private:
  TSearchView& view_;
  TClock clock_;
};

}  // namespace varnok
