#include "cli/arguments.h"

#include <charconv>
#include <optional>
#include <utility>
#include <vector>

#include "cli/quoted_argument.h"
#include "power_sums/search_scope.h"
#include "search/run_frame.h"

namespace varnok {

namespace {

constexpr long long MaxJobs = 1024;
constexpr long long MaxShards = 1000000;

// The command line split into options and positional arguments, before any
// value is checked.
struct TRawArguments {
  std::optional<std::string_view> Method;
  std::optional<std::string_view> MaxWidth;
  std::optional<std::string_view> Jobs;
  std::optional<std::string_view> Shard;
  std::optional<std::string_view> Journal;
  std::optional<std::string_view> Base;
  std::optional<std::string_view> Power;
  bool Digits = false;
  bool All = false;
  bool Merge = false;
  bool Help = false;
  bool Version = false;
  std::vector<std::string_view> Positionals;
};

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

    if (name == "-m" || name == "--method") {
      TakeValue(name, inlineValue, raw_.Method);
    } else if (name == "--max-width") {
      TakeValue(name, inlineValue, raw_.MaxWidth);
    } else if (name == "--jobs") {
      TakeValue(name, inlineValue, raw_.Jobs);
    } else if (name == "--shard") {
      TakeValue(name, inlineValue, raw_.Shard);
    } else if (name == "--journal") {
      TakeValue(name, inlineValue, raw_.Journal);
    } else if (name == "--base") {
      TakeValue(name, inlineValue, raw_.Base);
    } else if (name == "--power") {
      TakeValue(name, inlineValue, raw_.Power);
    } else if (name == "--digits") {
      TakeFlag(name, inlineValue, raw_.Digits);
    } else if (name == "--all") {
      TakeFlag(name, inlineValue, raw_.All);
    } else if (name == "--merge") {
      TakeFlag(name, inlineValue, raw_.Merge);
    } else if (name == "--help") {
      TakeFlag(name, inlineValue, raw_.Help);
    } else if (name == "--version") {
      TakeFlag(name, inlineValue, raw_.Version);
    } else {
      error_ = "unknown option " + QuotedArgument(arg);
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

TParsedArguments MethodRunOptions(const TRawArguments& raw) {
  if (raw.MaxWidth) return Failure("--max-width is used only with --all");
  if (raw.Jobs) return Failure("--jobs is used only with --all");
  if (raw.Shard) return Failure("--shard is used only with --all");
  if (raw.Journal) return Failure("--journal is used only with --all");
  if (raw.Base) return Failure("--base is used only with --all");
  if (raw.Power) return Failure("--power is used only with --all");
  if (raw.Digits) return Failure("--digits is used only with --all or --merge");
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
  if (raw.Method) return Failure("--method cannot be used with --all");
  if (!raw.Positionals.empty()) {
    return Failure("--all takes no POWER, got " + QuotedArgument(raw.Positionals[0]));
  }
  TCliOptions options;
  options.Mode = TCliMode::AllWidths;
  options.Jobs = defaultJobs;
  options.Digits = raw.Digits;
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
  if (raw.Jobs) {
    const std::optional<long long> jobs = ParseIntegerIn(*raw.Jobs, 1, MaxJobs);
    if (!jobs) return Failure(RangeError("--jobs", 1, MaxJobs, *raw.Jobs));
    options.Jobs = static_cast<unsigned>(*jobs);
  }
  if (raw.Shard && !ParseShard(*raw.Shard, options.Shard)) {
    return Failure("--shard must be K/N, N from 1 to " + std::to_string(MaxShards) +
                   " and K from 1 to N, got " + QuotedArgument(*raw.Shard));
  }
  if (raw.Journal && raw.Journal->empty()) return Failure("--journal needs a file name");
  if (raw.Journal) options.Journal = *raw.Journal;
  return {options, {}};
}

TParsedArguments MergeOptions(const TRawArguments& raw) {
  for (const auto& [given, name] : {std::pair{raw.All, "--all"},
                                    {raw.Method.has_value(), "--method"},
                                    {raw.MaxWidth.has_value(), "--max-width"},
                                    {raw.Jobs.has_value(), "--jobs"},
                                    {raw.Shard.has_value(), "--shard"},
                                    {raw.Journal.has_value(), "--journal"},
                                    {raw.Base.has_value(), "--base"},
                                    {raw.Power.has_value(), "--power"}}) {
    if (given) return Failure(std::string(name) + " cannot be used with --merge");
  }
  if (raw.Positionals.empty()) return Failure("--merge needs the journals to merge");
  for (const std::string_view journal : raw.Positionals) {
    if (journal.empty()) {
      return Failure("--merge needs the names of the journals, got " + QuotedArgument(journal));
    }
  }
  TCliOptions options;
  options.Mode = TCliMode::Merge;
  options.Digits = raw.Digits;
  options.Journals.assign(raw.Positionals.begin(), raw.Positionals.end());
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
  if (raw.All) return AllWidthsOptions(raw, defaultJobs);
  return MethodRunOptions(raw);
}

}  // namespace varnok
