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

// The status line shows a checkpoint's progress at the first checkpoint of a
// run and after that at most once in this many seconds: each showing is a
// repaint, and Method 1 passes a checkpoint every few tenths of a millisecond.
inline constexpr double ProgressInterval = 0.04;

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

  // Shows the progress text when it is due (see ProgressInterval), lets
  // events through and answers whether the search loop must stop.
  // `progressText(elapsedSeconds)` is called only when the text is shown.
  // Out of line, so that the search loops stay small.
  bool Checkpoint(const std::function<std::string(double elapsedSeconds)>& progressText);

  // Appends a solution line to the results and counts it.
  void AddSolution(std::string_view line);
  // The same for methods 1 and 2, which let events through after each
  // solution line.
  void AddSolutionLettingEventsThrough(std::int64_t solution);

  double ElapsedSeconds() const;
  // Elapsed seconds as the progress lines show them ("%.1f").
  std::string ElapsedText(double elapsedSeconds) const;

  TSearchView& View() { return view_; }
  // The separators the view reported when the run began.
  const TNumberSeparators& Separators() const { return separators_; }

  // The run state. BeginSearch fills every field; the methods write only
  // the two noted.
  std::int32_t Power = 0;                      // N, from the power box
  std::array<std::int64_t, 10> DigitPowers{};  // d^N for the digits d
  std::int64_t LowerBound = 0;                 // 10^(N-1); Method 3 sets 10^(k-1) for each pass
  std::int64_t LoopCount = 0;      // candidates counted by methods 1 and 3, written back by them
  std::string XTail;               // N - 1 letters "x", after the leading digit in progress lines
  double StartTime = 0;            // seconds on the run's clock
  std::int32_t SolutionCount = 0;  // counted by AddSolution

 private:
  void FillRunState();
  void WriteCountLines();
  std::string TotalTimeText() const;
  std::string SolutionCountText() const;
  bool ProgressDue(double elapsedSeconds);

  TSearchView& view_;
  TClock clock_;
  TNumberSeparators separators_;
  double nextProgressAt_ = 0;  // elapsed seconds
};

}  // namespace varnok
