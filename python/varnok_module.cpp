// The module varnok: the engine's public header for Python, nothing more.
// A search runs on threads of its own with the interpreter's lock released;
// the calling thread waits for it in steps of a tenth of a second, taking the
// lock back at each to let signal handlers run (Ctrl-C stops the search and
// raises KeyboardInterrupt) and, about once a second, to call the progress
// callable.

#include <pybind11/pybind11.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <mutex>
#include <numeric>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "power_sums/power_sums.h"

namespace py = pybind11;

namespace varnok {
namespace {

constexpr long long MaxJobs = 1024;

// An integer argument, not a bool or anything else that Python would take
// for one.
long long IntegerArgument(const char* name, const py::handle& value) {
  if (!PyLong_Check(value.ptr()) || PyBool_Check(value.ptr())) {
    throw py::type_error(std::string(name) + " must be an integer, not " +
                         std::string(py::str(py::type::of(value).attr("__name__"))));
  }
  int overflow = 0;
  const long long number = PyLong_AsLongLongAndOverflow(value.ptr(), &overflow);
  if (overflow != 0)
    return overflow > 0 ? std::numeric_limits<long long>::max()
                        : std::numeric_limits<long long>::min();
  return number;
}

// As the command line words it: "base must be an integer from 2 to 36, got 40".
int IntegerIn(const char* name, const py::handle& value, long long low, long long high) {
  const long long number = IntegerArgument(name, value);
  if (number < low || number > high) {
    throw py::value_error(std::string(name) + " must be an integer from " + std::to_string(low) +
                          " to " + std::to_string(high) + ", got " + std::string(py::repr(value)));
  }
  return static_cast<int>(number);
}

int BaseOf(const py::handle& base) { return IntegerIn("base", base, MinBase, MaxBase); }

// 0, the width, for None.
int FixedPowerOf(const py::handle& power) {
  return power.is_none() ? 0 : IntegerIn("power", power, MinFixedPower, MaxFixedPower);
}

// A number as decimal text, for a non-negative Python int of any size.
std::string DecimalOf(const py::handle& number) { return std::string(py::str(number)); }

py::object IntegerOf(const std::string& decimal) {
  return py::reinterpret_steal<py::object>(PyLong_FromString(decimal.c_str(), nullptr, 10));
}

// One search on threads of its own: the tasks done and the numbers found.
class TBackgroundSearch {
 public:
  TBackgroundSearch(const TSearchScope& scope, unsigned jobs)
      : scope_(scope), tasks_(ListTasks(scope)), all_(tasks_.size()) {
    std::iota(all_.begin(), all_.end(), std::size_t{0});
    thread_ = std::thread([this, jobs] { Run(jobs); });
  }
  TBackgroundSearch(const TBackgroundSearch&) = delete;
  TBackgroundSearch& operator=(const TBackgroundSearch&) = delete;
  ~TBackgroundSearch() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }

  // Waits up to `wait` for the search to end; true once it has.
  bool WaitFor(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    return ended_.wait_for(lock, wait, [this] { return finished_; });
  }

  void Stop() {
    stop_ = true;
    thread_.join();
  }

  std::size_t TaskCount() const { return tasks_.size(); }
  std::size_t TasksDone() const { return done_.load(); }
  std::size_t NumbersFound() const { return found_.load(); }

  // Once the search has ended: its numbers in increasing order, or the
  // failure of its threads rethrown.
  std::vector<std::string> Numbers() {
    thread_.join();
    if (failure_) std::rethrow_exception(failure_);
    std::sort(numbers_.begin(), numbers_.end(), NumericallyBefore);
    return std::move(numbers_);
  }

 private:
  void Run(unsigned jobs) {
    try {
      RunTasks(scope_, tasks_, all_, jobs, stop_,
               [this](std::size_t, const std::vector<std::string>& numbers, const TWalkTrace&) {
                 numbers_.insert(numbers_.end(), numbers.begin(), numbers.end());
                 found_ += numbers.size();
                 ++done_;
               });
    } catch (...) {
      failure_ = std::current_exception();
    }
    const std::lock_guard lock(mutex_);
    finished_ = true;
    ended_.notify_all();
  }

  TSearchScope scope_;
  std::vector<TTask> tasks_;
  std::vector<std::size_t> all_;
  std::atomic<bool> stop_{false};
  std::atomic<std::size_t> done_{0};
  std::atomic<std::size_t> found_{0};
  std::vector<std::string> numbers_;  // written by one task's thread at a time
  std::exception_ptr failure_;
  std::mutex mutex_;
  std::condition_variable ended_;
  bool finished_ = false;
  std::thread thread_;
};

py::list Narcissistic(const py::object& base, const py::object& power, const py::object& maxWidth,
                      const py::object& jobs, const py::object& progress) {
  TSearchScope scope{BaseOf(base), FixedPowerOf(power), 0};
  const int bound = CompletenessBound(scope.Base, scope.FixedPower);
  scope.LastWidth = maxWidth.is_none() ? bound : IntegerIn("max_width", maxWidth, 1, bound);
  const unsigned threads =
      jobs.is_none() ? UsableCpus() : static_cast<unsigned>(IntegerIn("jobs", jobs, 1, MaxJobs));
  if (!progress.is_none() && !PyCallable_Check(progress.ptr())) {
    throw py::type_error("progress must be callable");
  }
  std::optional<TBackgroundSearch> search;
  {
    const py::gil_scoped_release unlocked;
    search.emplace(scope, threads);
  }
  using TClock = std::chrono::steady_clock;
  auto lastReport = TClock::now();
  const auto report = [&] {
    progress(search->TasksDone(), search->TaskCount(), search->NumbersFound());
    lastReport = TClock::now();
  };
  for (;;) {
    bool ended = false;
    {
      const py::gil_scoped_release unlocked;
      ended = search->WaitFor(std::chrono::milliseconds(100));
    }
    if (ended) break;
    try {
      if (PyErr_CheckSignals() != 0) throw py::error_already_set();
      if (!progress.is_none() && TClock::now() - lastReport >= std::chrono::seconds(1)) report();
    } catch (...) {
      const py::gil_scoped_release unlocked;
      search->Stop();
      throw;
    }
  }
  std::vector<std::string> numbers;
  {
    const py::gil_scoped_release unlocked;
    numbers = search->Numbers();
  }
  if (!progress.is_none()) report();
  py::list result;
  for (const std::string& number : numbers) result.append(IntegerOf(number));
  return result;
}

bool IsNarcissistic(const py::object& n, const py::object& base, const py::object& power) {
  const int digitsBase = BaseOf(base);
  const int fixedPower = FixedPowerOf(power);
  if (IntegerArgument("n", n) < 0) {
    throw py::value_error("n must be a positive integer, got " + std::string(py::repr(n)));
  }
  // A number of more digits than the bound is none; its decimal text, which
  // Python limits in length, is not needed.
  const int bound = CompletenessBound(digitsBase, fixedPower);
  if (n >= py::int_(digitsBase).attr("__pow__")(bound)) return false;
  return IsPowerSum(DecimalOf(n), digitsBase, fixedPower);
}

int Bound(const py::object& base, const py::object& power) {
  return CompletenessBound(BaseOf(base), FixedPowerOf(power));
}

std::string ToDigits(const py::object& n, const py::object& base) {
  const int digitsBase = BaseOf(base);
  if (IntegerArgument("n", n) < 0) {
    throw py::value_error("n must be a non-negative integer, got " + std::string(py::repr(n)));
  }
  return DigitsInBase(DecimalOf(n), digitsBase);
}

}  // namespace
}  // namespace varnok

PYBIND11_MODULE(varnok, module) {
  using namespace pybind11::literals;
  // The arguments are checked here, so each signature is written as Python
  // sees it, not as the C++ types would show it.
  py::options options;
  options.disable_function_signatures();
  module.doc() =
      "The integers equal to the sum of the powers of their own digits, in any base from 2 to "
      "36.\n\n"
      "narcissistic() gives the complete list of a base, proven: every width up to the bound "
      "past which no such number can exist is searched. is_narcissistic() checks one number, "
      "completeness_bound() gives that bound and to_digits() writes a number in a base's "
      "digits.";
  module.def(
      "narcissistic", &varnok::Narcissistic, "base"_a = 10, "power"_a = py::none(),
      "max_width"_a = py::none(), "jobs"_a = py::none(), "progress"_a = py::none(),
      R"(narcissistic(base: int = 10, power: int | None = None, max_width: int | None = None, jobs: int | None = None, progress: Callable[[int, int, int], object] | None = None) -> list[int]

Every positive number of base `base` that equals the sum of its digits each
raised to the number of digits (or to `power`, 1 to 200, for every width), in
increasing order: the complete list when `max_width` is None, else that of the
widths 1 to `max_width` (at most the completeness bound).

The search runs on `jobs` threads (None: one per CPU this process may use,
as its affinity and its cgroup's CPU quota allow) with the interpreter's
lock released; Ctrl-C stops it and raises
KeyboardInterrupt. `progress`, when given, is called on this thread about once a
second and once at the end with (tasks done, tasks, numbers found so far).

>>> narcissistic(power=3)
[1, 153, 370, 371, 407]
)");
  module.def("is_narcissistic", &varnok::IsNarcissistic, "n"_a, "base"_a = 10,
             "power"_a = py::none(),
             R"(is_narcissistic(n: int, base: int = 10, power: int | None = None) -> bool

Whether the positive integer `n` equals the sum of its base-`base` digits
each raised to the number of its digits (or to `power`). 0 is not; a negative
`n` raises ValueError.

>>> is_narcissistic(153), is_narcissistic(154)
(True, False)
)");
  module.def("completeness_bound", &varnok::Bound, "base"_a = 10, "power"_a = py::none(),
             R"(completeness_bound(base: int = 10, power: int | None = None) -> int

The widest width a number of base `base` equal to its digits' power sum can
have: the largest w with w * (base - 1)^p >= base^(w - 1), p being w (power
None) or `power`.

>>> completeness_bound(10)
60
)");
  module.def("to_digits", &varnok::ToDigits, "n"_a, "base"_a,
             R"(to_digits(n: int, base: int) -> str

The digits of the non-negative integer `n` in base `base`, 0-9 then a-z, as
varnok-cli --all --digits prints them.

>>> to_digits(342, 16)
'156'
)");
}
