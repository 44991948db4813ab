#pragma once

namespace varnok {

// Exit statuses of varnok-cli. A run that a stop signal stopped ends by
// that signal instead (StoppedStatus: 129, 130 or 143 in a shell).
inline constexpr int ExitFinished = 0;
// The results are not whole, and the same command may succeed when tried
// again: they could not all be written, --merge lacks tasks, or a journal
// could not be written.
inline constexpr int ExitNotComplete = 1;
// The command or its files must change: bad arguments, another search's
// journal, a damaged journal.
inline constexpr int ExitUsageError = 2;

}  // namespace varnok
