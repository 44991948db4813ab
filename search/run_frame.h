#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "search/search_view.h"

namespace varnok {

// The powers a run accepts, as the power box allows them.
inline constexpr std::int32_t MinPower = 2;
inline constexpr std::int32_t MaxPower = 15;

// The generator's objects 1..10 stand for the digits 0..9.
inline constexpr std::uint16_t DigitObjects = 10;

// The ordinal of each power, indexed 2..15, as the header line shows it
// ("twelvth" is the program's own spelling).
inline constexpr std::array<std::string_view, MaxPower + 1> OrdinalNames = {
    "",       "",      "second", "third",    "fourth",  "fifth",      "sixth",      "seventh",
    "eighth", "ninth", "tenth",  "eleventh", "twelvth", "thirteenth", "fourteenth", "fifteenth"};

// Seconds on a steady (monotonic) clock, so that a change of the wall clock
// during a run cannot show a wrong running time.
double SteadyClockSeconds();

// The state of one search run and the frame every method runs in: the header
// at the start, the checkpoint protocol, the totals at the end.
class TSearchRun {
 public:
  using TClock = std::function<double()>;  // seconds, any fixed origin

  explicit TSearchRun(TSearchView& view, TClock clock = SteadyClockSeconds);

  // Reads the power, fills the run state, writes the header and starts the
  // clock.
  void BeginSearch(std::string_view title);
  // Writes the total time and the number of solutions, and restores the
  // window.
  void EndSearch();

  // Shows the progress text, lets events through and answers whether the
  // search loop must stop.
  bool Checkpoint(std::string_view progress);

  // Appends a solution line to the results and counts it.
  void AddSolution(std::string_view line);

  double ElapsedSeconds() const;
  // Elapsed seconds as the progress lines show them ("%.1f").
  std::string ElapsedText() const;

  TSearchView& View() { return view_; }
  // The separators the view reported when the run began.
  const TNumberSeparators& Separators() const { return separators_; }

  std::int32_t Power = 0;
  std::array<std::int64_t, 10> DigitPowers{};
  std::int64_t LowerBound = 0;
  std::int64_t LoopCount = 0;
  std::string XTail;
  double StartTime = 0;  // seconds on the run's clock
  std::int32_t SolutionCount = 0;

 private:
  void FillRunState();
  void WriteCountLines();
  std::string TotalTimeText() const;
  std::string SolutionCountText() const;

  TSearchView& view_;
  TClock clock_;
  TNumberSeparators separators_;
};

}  // namespace varnok
