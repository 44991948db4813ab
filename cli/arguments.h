#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "power_sums/power_sums.h"

namespace varnok {

// The largest --jobs and the largest N of --shard K/N.
inline constexpr long long MaxJobs = 1024;
inline constexpr long long MaxShards = 1000000;
// The largest N of --double-check N, and the largest --seed.
inline constexpr long long MaxDoubleCheckTasks = 1000000000;
inline constexpr long long MaxSeed = 9223372036854775807;  // 2^63 - 1

enum class TCliMode { MethodRun, AllWidths, Merge, DoubleCheck, Help, Version };

// What the command line asks for. Only the fields of the chosen mode matter.
struct TCliOptions {
  TCliMode Mode = TCliMode::MethodRun;
  int Method = 3;
  int Power = 0;
  int MaxWidth = 0;
  int MinWidth = 1;  // --all: the widths MinWidth..MaxWidth
  unsigned Jobs = 1;
  int Base = 10;                      // --all
  int FixedPower = 0;                 // --all: 0 when the power is the width
  bool Digits = false;                // --all: print base-Base digits, not decimal
  bool Progress = false;              // --all: progress lines also when stderr is no terminal
  TShard Shard;                       // --all: the whole search unless --shard
  std::string Journal;                // --all: empty unless --journal
  std::vector<std::string> Journals;  // --merge, --double-check
  bool Summary = false;               // --merge: the state for scripts, not the numbers
  std::size_t DoubleCheckTasks = 0;   // --double-check
  std::optional<std::uint64_t> Seed;  // --double-check: drawn at random unless --seed
};

// The options, or a one-line description of what is wrong with the command
// line (Error is empty when the arguments are good).
struct TParsedArguments {
  TCliOptions Options;
  std::string Error;
};

// Reads the arguments after the program name. Nothing is clamped: every
// value out of its range is an error. defaultJobs is --jobs when not given.
TParsedArguments ParseArguments(std::span<const std::string_view> args, unsigned defaultJobs);

}  // namespace varnok
