#pragma once

#include <cstdio>

#include "cli/checked_output.h"
#include "cli/status_line.h"
#include "search/search_view.h"

namespace varnok {

// The search view of the terminal: results go to stdout one line each, the
// status to stderr (in place while the run goes on, on a terminal only), and
// Ctrl-C is the STOP button. There is no cursor and there are no buttons.
// A run also stops once its results can no longer be written.
class TConsoleView final : public TSearchView {
 public:
  TConsoleView(int power, TNumberSeparators separators, TCheckedOutput& results = StandardOutput(),
               std::FILE* statusStream = stderr);

  int ReadPower() override { return power_; }

  // A run starts on an empty memo, and stdout is empty then: nothing to do.
  void ClearResults() override {}
  void AppendResult(std::string_view line) override;

  void SetStatus(std::string_view text) override { status_.Show(text); }
  void LetEventsThrough() override {}

  bool StopRequested() const override;
  // A Ctrl-C is never taken back, not even one that came before the run
  // began: nothing to clear.
  void ClearStopRequest() override {}

  void SetBusy(bool /*busy*/) override {}
  void SetStopButtonVisible(bool /*visible*/) override {}
  void SetExplainButtonVisible(bool /*visible*/) override {}

  TNumberSeparators Separators() const override { return separators_; }

  // Writes the status the run left (its total time) on a line of its own;
  // only erases it when the results could not all be written.
  void FinishStatus();

 private:
  int power_;
  TNumberSeparators separators_;
  TCheckedOutput& results_;
  TStatusLine status_;
};

}  // namespace varnok
