#include "cli/console_view.h"

#include <cstdio>
#include <utility>

#include "cli/stop_signal.h"
#include "cli/stream_text.h"

namespace varnok {

TConsoleView::TConsoleView(int power, TNumberSeparators separators)
    : power_(power), separators_(std::move(separators)) {}

void TConsoleView::AppendResult(std::string_view line) {
  status_.Hide();
  WriteLine(stdout, line);
  std::fflush(stdout);
  status_.Restore();
}

bool TConsoleView::StopRequested() const { return StopSignalled(); }

void TConsoleView::ClearStopRequest() { ClearStopSignal(); }

void TConsoleView::FinishStatus() { status_.Finish(status_.Text()); }

}  // namespace varnok
