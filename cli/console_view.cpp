#include "cli/console_view.h"

#include <utility>

#include "cli/stop_signal.h"

namespace varnok {

TConsoleView::TConsoleView(int power, TNumberSeparators separators, TCheckedOutput& results,
                           std::FILE* statusStream)
    : power_(power), separators_(std::move(separators)), results_(results), status_(statusStream) {}

void TConsoleView::AppendResult(std::string_view line) {
  status_.Hide();
  results_.WriteLine(line);
  status_.Restore();
}

bool TConsoleView::StopRequested() const { return StopSignalled() || results_.Failed(); }

// The status of a run whose results could not be written would tell of an
// interruption that no one asked for: only the caller's error line tells it.
void TConsoleView::FinishStatus() {
  if (results_.Failed()) {
    status_.Hide();
  } else {
    status_.Finish(status_.Text());
  }
}

}  // namespace varnok
