/*
 * Frames a search run: BeginSearch takes the power and separators from the view and resets the
 * run, the search loop then calls Checkpoint and the AddSolution methods, and EndSearch writes the
 * totals. Times are differences between readings of the injected clock, counted from StartTime.
 * Stopping is cooperative: Checkpoint only reports the view's stop flag, and the loop has to break
 * and still reach EndSearch, which restores the window.
 */
#include "search/run_frame.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "combinatorics/combo_counts.h"
#include "numeric/integer_power.h"
#include "search/text_format.h"

namespace varnok {

double SteadyClockSeconds() {
  using Seconds = std::chrono::duration<double>;
  return std::chrono::duration_cast<Seconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

TSearchRun::TSearchRun(TSearchView& view, TClock clock) : view_(view), clock_(std::move(clock)) {}

void TSearchRun::BeginSearch(std::string_view title) {
  // Must come first: XTail and the count lines below depend on Power, and the grouping of the
  // counts on separators_.
  FillRunState();
  view_.ClearResults();
  view_.AppendResult(title);
  XTail.assign(static_cast<std::size_t>(Power - 1), 'x');
  view_.SetBusy(true);
  view_.SetStopButtonVisible(true);
  // Cleared before events are let through below, so that a STOP pressed while the header is going
  // up survives until the first checkpoint.
  view_.ClearStopRequest();
  view_.SetStatus("Total run time  0.0 seconds");
  WriteCountLines();
  view_.SetExplainButtonVisible(false);
  view_.LetEventsThrough();
  LoopCount = 0;
  SolutionCount = 0;
  view_.SetStatus("0 seconds");
  // Read after the header is written and events are handled, so their time is not charged to the
  // search.
  StartTime = clock_();
  nextProgressAt_ = 0;
}

// The power box keeps N in 2..15; a view that reports anything else is held
// to the nearer bound, as the box itself does when it loses the focus.
void TSearchRun::FillRunState() {
  // The bounds also keep Power a valid index into OrdinalNames and 10^N within 64 bits.
  Power = std::clamp(view_.ReadPower(), MinPower, MaxPower);
  for (std::size_t d = 0; d < DigitPowers.size(); ++d) {
    DigitPowers[d] = IntegerPower(static_cast<std::int64_t>(d), Power);
  }
  LowerBound = IntegerPower(10, Power - 1);
  separators_ = view_.Separators();
}

// The counts the generator gives for N picks of the ten digits: N-tuples
// with repetition (10^N) and multisets (C(N + 9, N)), taken from the same
// formulas without preparing it.
void TSearchRun::WriteCountLines() {
  // For N = 3 this gives C(12, 3) = 220 sums and 10^3 = 1000 tuples.
  const std::int64_t sums = Binomial(DigitObjects + Power - 1, Power);
  const std::int64_t tuples = PowerTotal(DigitObjects, Power);
  const std::string ordinal(OrdinalNames[static_cast<std::size_t>(Power)]);
  const std::string power = FormatDecimal(Power);
  const std::string& thousands = separators_.Thousands;
  view_.AppendResult("Searching integers whose sum of " + ordinal +
                     " powers of digits equals the number");
  // The casts to double are exact: the largest count, 10^15 at N = 15, is below 2^53.
  view_.AppendResult("There are " + FormatGrouped(static_cast<double>(tuples), thousands) + " " +
                     power + "-tuples and " + FormatGrouped(static_cast<double>(sums), thousands) +
                     " sums of powers of digits of " + power + "-tuples");
  view_.AppendResult("");
}

void TSearchRun::EndSearch() {
  view_.SetStatus(TotalTimeText());
  view_.AppendResult(SolutionCountText());
  view_.SetBusy(false);
  view_.SetStopButtonVisible(false);
}

std::string TSearchRun::TotalTimeText() const {
  const std::string_view suffix = view_.StopRequested() ? " - Interrupted" : "";
  return "Total run time  " + FormatFixed(ElapsedSeconds(), 2, separators_.Decimal) + " seconds " +
         std::string(suffix);
}

std::string TSearchRun::SolutionCountText() const {
  if (SolutionCount <= 0) {
    return "No solutions";
  }
  if (SolutionCount == 1) {
    return "1 solution";
  }
  return FormatDecimal(SolutionCount) + " solutions";
}

bool TSearchRun::Checkpoint(const std::function<std::string(double)>& progressText) {
  const double elapsed = ElapsedSeconds();
  if (ProgressDue(elapsed)) {
    view_.SetStatus(progressText(elapsed));
  }
  // Events go through before the flag is read, so a STOP still waiting in the queue ends the loop
  // at this checkpoint rather than the next.
  view_.LetEventsThrough();
  return view_.StopRequested();
}

bool TSearchRun::ProgressDue(double elapsedSeconds) {
  if (elapsedSeconds < nextProgressAt_) {
    return false;
  }
  // Counted from this showing, not from the time it was due, so late checkpoints cause no burst of
  // repaints: shown at 0.10, the next is due at 0.14.
  nextProgressAt_ = elapsedSeconds + ProgressInterval;
  return true;
}

void TSearchRun::AddSolution(std::string_view line) {
  view_.AppendResult(line);
  ++SolutionCount;
}

void TSearchRun::AddSolutionLettingEventsThrough(std::int64_t solution) {
  AddSolution(FormatDecimal(solution));
  view_.LetEventsThrough();
}

double TSearchRun::ElapsedSeconds() const { return clock_() - StartTime; }

std::string TSearchRun::ElapsedText(double elapsedSeconds) const {
  return FormatFixed(elapsedSeconds, 1, separators_.Decimal);
}

}  // namespace varnok
