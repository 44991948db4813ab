#pragma once

namespace varnok {

// Exit statuses of varnok-cli.
inline constexpr int ExitFinished = 0;
// The results are not whole: they could not all be written, --merge lacks
// tasks, or a journal could not be written.
inline constexpr int ExitNotComplete = 1;
inline constexpr int ExitUsageError = 2;
inline constexpr int ExitInterrupted = 130;  // 128 + SIGINT, as a shell reports it

}  // namespace varnok
