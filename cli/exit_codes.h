#pragma once

namespace varnok {

// Exit statuses of varnok-cli.
inline constexpr int ExitFinished = 0;
inline constexpr int ExitUsageError = 2;
inline constexpr int ExitInterrupted = 130;  // 128 + SIGINT, as a shell reports it

}  // namespace varnok
