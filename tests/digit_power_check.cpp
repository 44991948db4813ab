// Checks a list of numbers independently of the search:
//
//   digit_power_check --base B [--power P] [--digits] FILE
//
// reads FILE, one number a line in increasing order (in decimal, or in base-B
// digits 0-9 then a-z with --digits), and checks that each equals the sum of
// its base-B digits each raised to the power P, or to its own number of
// digits without --power. The arithmetic is GMP's alone: none of the search's
// code takes part. Exits with 0 when every number passes, 1 naming the first
// line that does not (or a file that cannot be read or holds no number), and
// 2 for bad arguments.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include <gmp.h>

namespace varnok {
namespace {

constexpr int ExitChecked = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

struct TCheck {
  int Base = 0;
  int Power = 0;  // 0: each number's own count of digits
  bool Digits = false;
  std::string Path;
};

// An owned mpz_t.
class TNumber {
 public:
  TNumber() { mpz_init(value_); }
  ~TNumber() { mpz_clear(value_); }
  TNumber(const TNumber&) = delete;
  TNumber& operator=(const TNumber&) = delete;
  mpz_ptr operator*() { return value_; }
  mpz_srcptr operator*() const { return value_; }

 private:
  mpz_t value_;
};

std::string TextOf(mpz_srcptr value, int base) {
  std::string text(mpz_sizeinbase(value, base) + 2, '\0');
  mpz_get_str(text.data(), base, value);
  text.resize(text.find('\0'));
  return text;
}

std::optional<int> Integer(const char* text, int low, int high) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < low || value > high) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<TCheck> ParseArguments(int argc, char** argv) {
  TCheck check;
  for (int at = 1; at < argc; ++at) {
    const std::string option = argv[at];
    const bool hasValue = at + 1 < argc;
    if (option == "--base" && hasValue) {
      check.Base = Integer(argv[++at], 2, 36).value_or(0);
      if (check.Base == 0) return std::nullopt;
    } else if (option == "--power" && hasValue) {
      check.Power = Integer(argv[++at], 1, 100000).value_or(0);
      if (check.Power == 0) return std::nullopt;
    } else if (option == "--digits") {
      check.Digits = true;
    } else if (check.Path.empty() && !option.empty() && option[0] != '-') {
      check.Path = option;
    } else {
      return std::nullopt;
    }
  }
  if (check.Base == 0 || check.Path.empty()) return std::nullopt;
  return check;
}

// The value of a digit as GMP writes it: 0-9, then a-z.
unsigned long DigitValue(char digit) {
  return static_cast<unsigned long>(digit <= '9' ? digit - '0' : digit - 'a' + 10);
}

// The sum of the digits of `digits` (as GMP writes them), each raised to `power`.
void DigitPowerSum(const std::string& digits, int power, TNumber& sum) {
  TNumber term;
  mpz_set_ui(*sum, 0);
  for (const char digit : digits) {
    mpz_ui_pow_ui(*term, DigitValue(digit), static_cast<unsigned long>(power));
    mpz_add(*sum, *sum, *term);
  }
}

class TListCheck {
 public:
  explicit TListCheck(const TCheck& check) : check_(check) {}

  // Checks one line; on failure, returns why.
  std::optional<std::string> Line(const std::string& line) {
    const int inputBase = check_.Digits ? check_.Base : 10;
    if (line.empty() || mpz_set_str(*number_, line.c_str(), inputBase) != 0 ||
        mpz_sgn(*number_) <= 0 || TextOf(*number_, inputBase) != line) {
      return "'" + line + "' is not a positive number written " + WrittenAs();
    }
    if (count_ > 0 && mpz_cmp(*number_, *previous_) <= 0) {
      return line + " does not come after " + TextOf(*previous_, inputBase);
    }
    const std::string digits = TextOf(*number_, check_.Base);
    const int power = check_.Power != 0 ? check_.Power : static_cast<int>(digits.size());
    DigitPowerSum(digits, power, sum_);
    if (mpz_cmp(*sum_, *number_) != 0) {
      return line + " is not the sum of its base-" + std::to_string(check_.Base) +
             " digits each raised to the power " + std::to_string(power) + ": they give " +
             TextOf(*sum_, inputBase);
    }
    mpz_set(*previous_, *number_);
    ++count_;
    return std::nullopt;
  }

  long Count() const { return count_; }

  std::string WrittenAs() const {
    return check_.Digits ? "in base-" + std::to_string(check_.Base) + " digits" : "in decimal";
  }

 private:
  const TCheck& check_;
  TNumber number_, previous_, sum_;
  long count_ = 0;
};

int Run(const TCheck& check) {
  std::ifstream file(check.Path);
  if (!file) {
    std::fprintf(stderr, "digit_power_check: %s: cannot be read\n", check.Path.c_str());
    return ExitFailed;
  }
  TListCheck list(check);
  std::string line;
  for (long number = 1; std::getline(file, line); ++number) {
    if (const std::optional<std::string> failure = list.Line(line)) {
      std::fprintf(stderr, "digit_power_check: %s:%ld: %s\n", check.Path.c_str(), number,
                   failure->c_str());
      return ExitFailed;
    }
  }
  if (file.bad() || list.Count() == 0) {
    std::fprintf(stderr, "digit_power_check: %s: %s\n", check.Path.c_str(),
                 file.bad() ? "cannot be read to the end" : "holds no number");
    return ExitFailed;
  }
  std::printf("%s: %ld %s %s, each the sum of its base-%d digits' powers\n", check.Path.c_str(),
              list.Count(), list.Count() == 1 ? "number" : "numbers", list.WrittenAs().c_str(),
              check.Base);
  return ExitChecked;
}

}  // namespace
}  // namespace varnok

int main(int argc, char** argv) {
  const std::optional<varnok::TCheck> check = varnok::ParseArguments(argc, argv);
  if (!check) {
    std::fputs("usage: digit_power_check --base B [--power P] [--digits] FILE\n", stderr);
    return varnok::ExitUsage;
  }
  return varnok::Run(*check);
}
