#pragma once

#include "runs/failure_kind.h"

namespace varnok {

// Exit statuses of varnok-cli. A run that a stop signal stopped ends by
// that signal instead (StoppedStatus: 129, 130 or 143 in a shell).
inline constexpr int ExitFinished = 0;
// The results are not whole, and the same command may succeed when it runs
// again: they could not all be written, --merge lacks tasks, or a journal
// could not be opened, locked, read or written.
inline constexpr int ExitNotComplete = 1;
// The command or its files must change: bad arguments, a file that is not a
// journal, a damaged journal, or a journal of another search.
inline constexpr int ExitUsageError = 2;

inline int ExitStatusOf(TFailureKind kind) {
  return kind == TFailureKind::TryAgain ? ExitNotComplete : ExitUsageError;
}

}  // namespace varnok
