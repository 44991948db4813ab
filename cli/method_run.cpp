#include "cli/method_run.h"

#include <array>

#include "cli/console_view.h"
#include "cli/exit_codes.h"
#include "cli/stop_signal.h"
#include "search/methods.h"
#include "search/run_frame.h"

namespace varnok {

namespace {

using TMethod = void (*)(TSearchRun&);

// Indexed by the method number less one.
constexpr std::array<TMethod, 3> Methods = {SearchAllTuples, SearchByCounting, SearchMultisets};

}  // namespace

int RunMethod(int method, int power, const TNumberSeparators& separators) {
  TConsoleView view(power, separators);
  TSearchRun run(view);
  Methods.at(static_cast<std::size_t>(method - 1))(run);
  view.FinishStatus();
  return StopSignalled() ? StoppedStatus() : ExitFinished;
}

}  // namespace varnok
