// The command line of varnok-cli.
//
// Adding an option touches these places, in this order:
//  1. A slot in TRawArguments and a row in OptionTable below: its names, its
//     slot, and the modes that take it (a new mode: its bit and its name in
//     ModeNames). The scanner finds it there, and every
//     other mode refuses it with a message of its own ("--x is used only with
//     --all", "--x cannot be used with --merge"); nothing more is needed for
//     that.
//  2. Its field in TCliOptions (arguments.h), checked and set in the function
//     of each mode that takes it (MethodRunOptions, AllWidthsOptions,
//     MergeOptions, DoubleCheckOptions). A range is a named constant (arguments.h or the
//     engine's), which the error message and the help text both read.
//  3. Its use: RunSearch in cli/main.cpp hands it to the mode's run.
//  4. Its item in the help text (cli/usage.cpp; a range as a {FIELD} of
//     RangeFields) and, when it belongs there, in the synopsis.
//  5. Its .TP item in the manual page (packaging/man/varnok-cli.1.in);
//     tests/cli/man_page.sh fails while it is missing.
//  6. Its range in CheckRanges of the fuzz target (fuzz/arguments_fuzz.cpp),
//     and its bad values as rows of tests/cli/bad_arguments.sh.
// The bash completion (packaging/varnok-cli.bash) reads the options, and
// whether one takes a value or a file name, from --help: nothing to do there
// unless its values are a short list of their own, as --method's are.

#include "cli/arguments.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <utility>
#include <vector>

#include "cli/quoted_argument.h"
#include "power_sums/power_sums.h"
#include "search/run_frame.h"

namespace varnok {

namespace {

// The command line split into options and positional arguments, before any
// value is checked.
struct TRawArguments {
  std::optional<std::string_view> Method;
  std::optional<std::string_view> MaxWidth;
  std::optional<std::string_view> MinWidth;
  std::optional<std::string_view> Jobs;
  std::optional<std::string_view> Shard;
  std::optional<std::string_view> Journal;
  std::optional<std::string_view> Base;
  std::optional<std::string_view> Power;
  std::optional<std::string_view> DoubleCheck;
  std::optional<std::string_view> Seed;
  bool Digits = false;
  bool Progress = false;
  bool All = false;
  bool Merge = false;
  bool Summary = false;
  bool Help = false;
  bool Version = false;
  std::vector<std::string_view> Positionals;
};

// The modes as bits, for the modes that take an option.
enum TModeBit : unsigned {
  InMethodRun = 1,
  InAllWidths = 2,
  InMerge = 4,
  InDoubleCheck = 8,
  InEveryMode = 15
};

// The option that chooses each mode but the method run, for messages.
struct TModeName {
  TModeBit Mode;
  std::string_view Name;
};

constexpr auto ModeNames = std::to_array<TModeName>({
    {InAllWidths, "--all"},
    {InMerge, "--merge"},
    {InDoubleCheck, "--double-check"},
});

// One option: its names, where the scanner puts it (a value or a flag), and
// the modes that take it.
struct TOptionRow {
  std::string_view Name;
  std::string_view ShortName;  // empty when it has none
  std::optional<std::string_view> TRawArguments::*Value = nullptr;
  bool TRawArguments::*Flag = nullptr;
  unsigned Modes = 0;
};

constexpr auto OptionTable = std::to_array<TOptionRow>({
    {"--method", "-m", &TRawArguments::Method, nullptr, InMethodRun},
    {"--max-width", "", &TRawArguments::MaxWidth, nullptr, InAllWidths},
    {"--min-width", "", &TRawArguments::MinWidth, nullptr, InAllWidths},
    {"--jobs", "", &TRawArguments::Jobs, nullptr, InAllWidths | InDoubleCheck},
    {"--shard", "", &TRawArguments::Shard, nullptr, InAllWidths},
    {"--journal", "", &TRawArguments::Journal, nullptr, InAllWidths},
    {"--base", "", &TRawArguments::Base, nullptr, InAllWidths},
    {"--power", "", &TRawArguments::Power, nullptr, InAllWidths},
    {"--digits", "", nullptr, &TRawArguments::Digits, InAllWidths | InMerge},
    {"--progress", "", nullptr, &TRawArguments::Progress, InAllWidths},
    {"--all", "", nullptr, &TRawArguments::All, InAllWidths},
    {"--merge", "", nullptr, &TRawArguments::Merge, InMerge},
    {"--summary", "", nullptr, &TRawArguments::Summary, InMerge},
    {"--double-check", "", &TRawArguments::DoubleCheck, nullptr, InDoubleCheck},
    {"--seed", "", &TRawArguments::Seed, nullptr, InDoubleCheck},
    {"--help", "", nullptr, &TRawArguments::Help, InEveryMode},
    {"--version", "", nullptr, &TRawArguments::Version, InEveryMode},
});

const TOptionRow* FindOption(std::string_view name) {
  const auto found =
      std::find_if(OptionTable.begin(), OptionTable.end(), [name](const auto& option) {
        return name == option.Name || (!option.ShortName.empty() && name == option.ShortName);
      });
  return found == OptionTable.end() ? nullptr : &*found;
}

bool IsGiven(const TRawArguments& raw, const TOptionRow& option) {
  return option.Value != nullptr ? (raw.*option.Value).has_value() : raw.*option.Flag;
}

// The first option given that the mode does not take, as an error; empty
// when there is none.
std::string RefusedInMode(const TRawArguments& raw, TModeBit mode) {
  for (const TOptionRow& option : OptionTable) {
    if (!IsGiven(raw, option) || (option.Modes & mode) != 0) continue;
    const std::string name(option.Name);
    std::string modes;
    for (const TModeName& other : ModeNames) {
      if (other.Mode == mode) return name + " cannot be used with " + std::string(other.Name);
      if ((option.Modes & other.Mode) == 0) continue;
      modes += (modes.empty() ? "" : " or ") + std::string(other.Name);
    }
    return name + " is used only with " + modes;
  }
  return {};
}

// The whole text as a decimal integer; no blanks, no sign '+', no overflow.
std::optional<long long> ParseInteger(std::string_view text) {
  long long value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

std::optional<long long> ParseIntegerIn(std::string_view text, long long low, long long high) {
  const std::optional<long long> value = ParseInteger(text);
  if (!value || *value < low || *value > high) return std::nullopt;
  return value;
}

// "K/N", shard K of N.
bool ParseShard(std::string_view text, TShard& shard) {
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return false;
  const std::optional<long long> count = ParseIntegerIn(text.substr(slash + 1), 1, MaxShards);
  const std::optional<long long> index =
      count ? ParseIntegerIn(text.substr(0, slash), 1, *count) : std::nullopt;
  if (!index) return false;
  shard = {static_cast<int>(*index), static_cast<int>(*count)};
  return true;
}

// "-3" is a (bad) POWER rather than an unknown option.
bool LooksLikeOption(std::string_view arg) {
  return arg.size() > 1 && arg[0] == '-' && (arg[1] < '0' || arg[1] > '9');
}

// Collects the options and positionals of the command line, one by one.
class TArgumentScanner {
 public:
  explicit TArgumentScanner(std::span<const std::string_view> args) : args_(args) {}

  // Answers the error text, empty when every argument was understood.
  std::string Scan() {
    bool optionsEnded = false;
    while (next_ < args_.size() && error_.empty()) {
      const std::string_view arg = args_[next_++];
      if (optionsEnded || !LooksLikeOption(arg)) {
        raw_.Positionals.push_back(arg);
      } else if (arg == "--") {
        optionsEnded = true;
      } else {
        ScanOption(arg);
      }
    }
    return error_;
  }

  const TRawArguments& Raw() const { return raw_; }

 private:
  void ScanOption(std::string_view arg) {
    const std::size_t equals = arg.find('=');
    const std::string_view name = arg.substr(0, equals);
    std::optional<std::string_view> inlineValue;
    if (equals != std::string_view::npos) inlineValue = arg.substr(equals + 1);

    const TOptionRow* option = FindOption(name);
    if (option == nullptr) {
      error_ = "unknown option " + QuotedArgument(arg);
    } else if (option->Value != nullptr) {
      TakeValue(name, inlineValue, raw_.*option->Value);
    } else {
      TakeFlag(name, inlineValue, raw_.*option->Flag);
    }
  }

  void TakeValue(std::string_view name, std::optional<std::string_view> inlineValue,
                 std::optional<std::string_view>& slot) {
    if (slot) {
      error_ = std::string(name) + " is given more than once";
    } else if (inlineValue) {
      slot = inlineValue;
    } else if (next_ < args_.size()) {
      slot = args_[next_++];
    } else {
      error_ = std::string(name) + " needs a value";
    }
  }

  void TakeFlag(std::string_view name, std::optional<std::string_view> inlineValue, bool& flag) {
    if (inlineValue) {
      error_ = std::string(name) + " takes no value";
    } else if (flag) {
      error_ = std::string(name) + " is given more than once";
    } else {
      flag = true;
    }
  }

  std::span<const std::string_view> args_;
  std::size_t next_ = 0;
  TRawArguments raw_;
  std::string error_;
};

std::string RangeError(std::string_view option, long long low, long long high,
                       std::string_view given) {
  return std::string(option) + " must be an integer from " + std::to_string(low) + " to " +
         std::to_string(high) + ", got " + QuotedArgument(given);
}

TParsedArguments Failure(std::string error) { return {TCliOptions{}, std::move(error)}; }

// --jobs into options.Jobs when given; answers the error, empty when none.
std::string TakeJobs(const TRawArguments& raw, TCliOptions& options) {
  if (!raw.Jobs) return {};
  const std::optional<long long> jobs = ParseIntegerIn(*raw.Jobs, 1, MaxJobs);
  if (!jobs) return RangeError("--jobs", 1, MaxJobs, *raw.Jobs);
  options.Jobs = static_cast<unsigned>(*jobs);
  return {};
}

// The journals named as positionals, none empty; answers the error, empty
// when none.
std::string TakeJournals(const TRawArguments& raw, std::string_view mode, std::string_view what,
                         TCliOptions& options) {
  if (raw.Positionals.empty())
    return std::string(mode) + " needs the journals " + std::string(what);
  for (const std::string_view journal : raw.Positionals) {
    if (journal.empty()) {
      return std::string(mode) + " needs the names of the journals, got " + QuotedArgument(journal);
    }
  }
  options.Journals.assign(raw.Positionals.begin(), raw.Positionals.end());
  return {};
}

TParsedArguments MethodRunOptions(const TRawArguments& raw) {
  if (std::string refused = RefusedInMode(raw, InMethodRun); !refused.empty()) {
    return Failure(std::move(refused));
  }
  if (raw.Positionals.empty()) return Failure("POWER is missing");
  if (raw.Positionals.size() > 1) {
    return Failure("unexpected argument " + QuotedArgument(raw.Positionals[1]));
  }
  TCliOptions options;
  options.Mode = TCliMode::MethodRun;
  if (raw.Method) {
    const std::optional<long long> method = ParseIntegerIn(*raw.Method, 1, 3);
    if (!method) return Failure("--method must be 1, 2 or 3, got " + QuotedArgument(*raw.Method));
    options.Method = static_cast<int>(*method);
  }
  const std::optional<long long> power = ParseIntegerIn(raw.Positionals[0], MinPower, MaxPower);
  if (!power) return Failure(RangeError("POWER", MinPower, MaxPower, raw.Positionals[0]));
  options.Power = static_cast<int>(*power);
  return {options, {}};
}

TParsedArguments AllWidthsOptions(const TRawArguments& raw, unsigned defaultJobs) {
  if (std::string refused = RefusedInMode(raw, InAllWidths); !refused.empty()) {
    return Failure(std::move(refused));
  }
  if (!raw.Positionals.empty()) {
    return Failure("--all takes no POWER, got " + QuotedArgument(raw.Positionals[0]));
  }
  TCliOptions options;
  options.Mode = TCliMode::AllWidths;
  options.Jobs = defaultJobs;
  options.Digits = raw.Digits;
  options.Progress = raw.Progress;
  if (raw.Base) {
    const std::optional<long long> base = ParseIntegerIn(*raw.Base, MinBase, MaxBase);
    if (!base) return Failure(RangeError("--base", MinBase, MaxBase, *raw.Base));
    options.Base = static_cast<int>(*base);
  }
  if (raw.Power) {
    const std::optional<long long> power = ParseIntegerIn(*raw.Power, MinFixedPower, MaxFixedPower);
    if (!power) return Failure(RangeError("--power", MinFixedPower, MaxFixedPower, *raw.Power));
    options.FixedPower = static_cast<int>(*power);
  }
  const int bound = CompletenessBound(options.Base, options.FixedPower);
  options.MaxWidth = bound;
  if (raw.MaxWidth) {
    const std::optional<long long> width = ParseIntegerIn(*raw.MaxWidth, 1, bound);
    if (!width) return Failure(RangeError("--max-width", 1, bound, *raw.MaxWidth));
    options.MaxWidth = static_cast<int>(*width);
  }
  if (raw.MinWidth) {
    const std::optional<long long> width = ParseIntegerIn(*raw.MinWidth, 1, options.MaxWidth);
    if (!width) return Failure(RangeError("--min-width", 1, options.MaxWidth, *raw.MinWidth));
    options.MinWidth = static_cast<int>(*width);
  }
  if (std::string error = TakeJobs(raw, options); !error.empty()) return Failure(std::move(error));
  if (raw.Shard && !ParseShard(*raw.Shard, options.Shard)) {
    return Failure("--shard must be K/N, N from 1 to " + std::to_string(MaxShards) +
                   " and K from 1 to N, got " + QuotedArgument(*raw.Shard));
  }
  if (raw.Journal && raw.Journal->empty()) return Failure("--journal needs a file name");
  if (raw.Journal) options.Journal = *raw.Journal;
  return {options, {}};
}

TParsedArguments MergeOptions(const TRawArguments& raw) {
  if (std::string refused = RefusedInMode(raw, InMerge); !refused.empty()) {
    return Failure(std::move(refused));
  }
  TCliOptions options;
  options.Mode = TCliMode::Merge;
  options.Digits = raw.Digits;
  options.Summary = raw.Summary;
  if (std::string error = TakeJournals(raw, "--merge", "to merge", options); !error.empty()) {
    return Failure(std::move(error));
  }
  return {options, {}};
}

TParsedArguments DoubleCheckOptions(const TRawArguments& raw, unsigned defaultJobs) {
  if (std::string refused = RefusedInMode(raw, InDoubleCheck); !refused.empty()) {
    return Failure(std::move(refused));
  }
  TCliOptions options;
  options.Mode = TCliMode::DoubleCheck;
  options.Jobs = defaultJobs;
  const std::optional<long long> tasks = ParseIntegerIn(*raw.DoubleCheck, 1, MaxDoubleCheckTasks);
  if (!tasks) {
    return Failure(RangeError("--double-check", 1, MaxDoubleCheckTasks, *raw.DoubleCheck));
  }
  options.DoubleCheckTasks = static_cast<std::size_t>(*tasks);
  if (raw.Seed) {
    const std::optional<long long> seed = ParseIntegerIn(*raw.Seed, 0, MaxSeed);
    if (!seed) return Failure(RangeError("--seed", 0, MaxSeed, *raw.Seed));
    options.Seed = static_cast<std::uint64_t>(*seed);
  }
  if (std::string error = TakeJobs(raw, options); !error.empty()) return Failure(std::move(error));
  if (std::string error = TakeJournals(raw, "--double-check", "to check", options);
      !error.empty()) {
    return Failure(std::move(error));
  }
  return {options, {}};
}

TParsedArguments ModeOnly(TCliMode mode) {
  TCliOptions options;
  options.Mode = mode;
  return {options, {}};
}

}  // namespace

TParsedArguments ParseArguments(std::span<const std::string_view> args, unsigned defaultJobs) {
  TArgumentScanner scanner(args);
  std::string error = scanner.Scan();
  if (!error.empty()) return Failure(std::move(error));
  const TRawArguments& raw = scanner.Raw();
  if (raw.Help) return ModeOnly(TCliMode::Help);
  if (raw.Version) return ModeOnly(TCliMode::Version);
  if (raw.Merge) return MergeOptions(raw);
  if (raw.DoubleCheck) return DoubleCheckOptions(raw, defaultJobs);
  if (raw.All) return AllWidthsOptions(raw, defaultJobs);
  return MethodRunOptions(raw);
}

}  // namespace varnok
