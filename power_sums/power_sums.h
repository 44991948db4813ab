#pragma once

// The complete search, as the rest of the program sees it: the scope of a
// search and its completeness bound, the task list, the shards of it, and
// the entry points that run tasks and find the numbers. Everything else of
// power_sums/ is internal to it, in power_sums/detail/: the plans, the packed
// digits and tallies, the walk and the threads. This header needs neither
// templates of the engine nor GMP.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace varnok {

// The search: its scope and its completeness bound.

inline constexpr int MinBase = 2;
inline constexpr int MaxBase = 36;
inline constexpr int MinFixedPower = 1;
inline constexpr int MaxFixedPower = 200;
// No search goes wider: the completeness bound of base 36, power = width,
// is 333; of the smaller bases, and of every fixed power, less.
inline constexpr int MaxSearchWidth = 333;

// One complete search: the numbers of FirstWidth..LastWidth base-Base digits
// that equal the sum of their digits each raised to a power, that power being
// the number of digits (FixedPower 0) or FixedPower for every width. A search
// that starts above width 1 extends an earlier one: a frontier grows by widths.
struct TSearchScope {
  int Base = 10;
  int FixedPower = 0;
  int LastWidth = 0;   // at most CompletenessBound(Base, FixedPower)
  int FirstWidth = 1;  // from 1 to LastWidth

  // The power the digits of a number of `width` digits are raised to.
  constexpr int PowerOf(int width) const { return FixedPower == 0 ? width : FixedPower; }

  friend bool operator==(const TSearchScope&, const TSearchScope&) = default;
};

// Whether searches of this base and power rule are run: a base from
// MinBase to MaxBase, and the power 0 (the width) or a fixed power from
// MinFixedPower to MaxFixedPower.
bool SearchRuns(int base, int fixedPower);

// The largest w with w * (B - 1)^p >= B^(w - 1), p being w or the fixed
// power: a number of more digits is at least B^(w - 1), more than any sum of
// the powers of its digits can be, so no such number has more digits.
int CompletenessBound(int base, int fixedPower);

// The whole search up to the bound.
TSearchScope CompleteSearch(int base, int fixedPower);

// The task list: the units of threads, shards and journals.

// One unit of work of a complete search, the unit of threads, shards and
// journals: the digit multisets of one width with given counts of the two
// highest digits, B - 1 and B - 2 (in base 2, of the ones and the zeros),
// and for the dearest tasks of the bases from FirstBaseOfSplitTasks, of the
// digit B - 3 as well (see ListTasks).
struct TTask {
  int Width = 0;
  int TopCount = 0;     // of the digit B - 1
  int NextCount = 0;    // of the digit B - 2
  int ThirdCount = -1;  // of the digit B - 3; -1: every count
  // An estimate of the task's cost relative to the others, computed from
  // the task alone (never timed), so the same on every machine.
  double Cost = 0;

  friend bool operator==(const TTask&, const TTask&) = default;
};

// From this base on, the dearest tasks are split by the count of the digit
// B - 3: each task whose estimated cost is at least 1/SplitCostShare of the
// whole list's becomes one task for each such count. Measured on base 17,
// the tasks of this share held 94 % of the work that stopping a shard loses
// (the task it is in the midst of; the dearest took over 20 minutes), and a
// split gave 50 to 60 tasks of which the dearest held about 15 %.
// At most SplitCostShare tasks can hold that share, so a list grows by at
// most SplitCostShare times the width. The lists of the bases below, which
// campaigns have run, are as before.
inline constexpr int FirstBaseOfSplitTasks = 18;
inline constexpr double SplitCostShare = 8192;

// The tasks of the search's widths, in increasing order: the same list on
// every machine for the same version and scope. Counts whose power sum is
// already past the width's range, or cannot reach it with the digits left,
// hold no solution and are left out, and so are the widths above the
// completeness bound. A task split by its third count gives its place in the
// list to its parts, in increasing order of that count. Throws
// std::invalid_argument for a base or a fixed power out of its range.
std::vector<TTask> ListTasks(const TSearchScope& scope);

// The cost of a task whose two top counts leave `remaining` digits: the
// multisets they make, spread over the digits 0..B - 3. A task that also
// fixes the count of B - 3 costs TaskCost(B - 1, digits left).
double TaskCost(int base, int remaining);

// A short stable text naming the task within its search, "width:top:next",
// or "width:top:next:third" for a task that fixes its third count.
std::string TaskKey(const TTask& task);

// Shards: the part of the task list that one run takes.

// Shard K of N of a task list, K from 1 to N, as `split -n K/N` counts.
struct TShard {
  int Index = 1;
  int Count = 1;

  friend bool operator==(const TShard&, const TShard&) = default;
};

// The shard, from 1 to shardCount, of each task, given the tasks' estimated
// costs. The tasks are ranked by cost, the dearest first (ties by index), and
// dealt out in rounds of shardCount, the order of the shards reversed every
// other round, so that each shard gets one task of every round and the dearest
// tasks are spread evenly. Deterministic: it depends on the costs alone.
std::vector<int> ShardOfEachTask(std::span<const double> costs, int shardCount);

// Whether each task is in shard `index`, given each task's shard.
std::vector<bool> TasksInShard(std::span<const int> shardOf, int index);

// Whether each task is in the shard, given the tasks' estimated costs.
std::vector<bool> TasksInShard(std::span<const double> costs, TShard shard);

// The indices of the tasks marked, in increasing order.
std::vector<std::size_t> MarkedTasks(const std::vector<bool>& marked);

// The indices of the tasks in the shard, in increasing order.
std::vector<std::size_t> SelectShard(std::span<const double> costs, TShard shard);

// The numbers as text.

// Numeric order of texts of digits without leading zeros, in one base.
inline bool NumericallyBefore(const std::string& left, const std::string& right) {
  return left.size() != right.size() ? left.size() < right.size() : left < right;
}

// The digits of a decimal number in base 2..36 (0-9, then a-z), and back.
std::string DigitsInBase(const std::string& decimal, int base);
std::string DecimalOfDigits(const std::string& digits, int base);

// Whether the positive number, given in decimal, equals the sum of its
// base-`base` digits each raised to the power: the number of those digits
// (fixedPower 0) or fixedPower. A number of more digits than the
// completeness bound answers false without its power sum being computed.
// Throws std::invalid_argument for a base or a fixed power out of its range
// or a text that is not a decimal number.
bool IsPowerSum(const std::string& decimal, int base, int fixedPower);

// Running the tasks.

// How far the tasks a run is walking have come, for a progress display.
// Each thread of the run has a slot: the task it walks, and the count of
// the digit B - 3 its walk has reached, written as the walk enters a branch
// of that count; the multisets with fewer of that digit are behind it.
class TRunningWork {
 public:
  // The estimated cost, as TTask::Cost counts it, of the multisets the
  // running tasks have passed. Any thread may ask while the run goes on.
  double CostDone() const;

  // For the run: one slot for each of `threads` threads, made before any of
  // them starts.
  void Prepare(int base, unsigned threads);
  // The thread in `slot` begins `task`; its walk writes the count reached.
  std::atomic<int>& Begin(unsigned slot, const TTask& task);
  // The thread in `slot` has ended its task.
  void End(unsigned slot);

 private:
  struct TSlot {
    std::atomic<const TTask*> Task{nullptr};
    std::atomic<int> Reached{0};
  };

  mutable std::mutex mutex_;  // guards making the slots
  int base_ = 10;
  unsigned threads_ = 0;
  std::unique_ptr<TSlot[]> slots_;
};

// Gathers the numbers of tasks finished in any order and hands them on one
// width at a time, in increasing order of width: a width goes out once every
// selected task of it, and every width below it, is finished. Widths
// without selected tasks go out empty, in their turn.
class TWidthReports {
 public:
  using TWidthReady = std::function<void(int width, const std::vector<std::string>& numbers)>;

  // Widths firstWidth..lastWidth; the tasks are of those widths.
  TWidthReports(int firstWidth, int lastWidth, const std::vector<TTask>& tasks,
                std::span<const std::size_t> selected);

  // Records a finished task.
  void AddTask(std::size_t taskIndex, const std::vector<std::string>& numbers);

  // Reports the widths that are ready and not yet reported, in order, as
  // long as `stop` is false.
  void ReportReady(const std::atomic<bool>& stop, const TWidthReady& onWidth);

 private:
  const std::vector<TTask>& tasks_;
  std::vector<int> pending_;                       // by width - 1
  std::vector<std::vector<std::string>> numbers_;  // by width - 1
  int nextWidth_;
};

// The version of the walk, as far as its trace goes (see TWalkTrace). A
// change of the walk that changes the trace of any task takes the next
// version, so that a record of an older walk is never compared by its
// trace with a newer one.
inline constexpr int WalkVersion = 1;

// What a task's walk leaves to compare it by: a walk of the same
// WalkVersion reproduces it exactly, on any machine, any number of threads
// and any plan of the width. The choices count the inner steps; the leaves,
// the comparisons and their digest the steps after the last choice, which
// leave the choices as they are: a fault there (a multiset let through to
// the comparison that the walk would drop, a power sum added wrong) changes
// the trace even where the numbers are right. Traces add up field by field,
// the digest modulo 2^64, so the trace of a walk does not depend on the
// order of its leaves.
struct TWalkTrace {
  std::uint64_t Choices = 0;   // counts of a digit the walk tried
  std::uint64_t Leaves = 0;    // multisets it reached whole
  std::uint64_t Compared = 0;  // of them, those whose power sum has as many digits: compared
  std::uint64_t Digest = 0;    // of each comparison: the count of each digit on both sides

  TWalkTrace& operator+=(const TWalkTrace& more) {
    Choices += more.Choices;
    Leaves += more.Leaves;
    Compared += more.Compared;
    Digest += more.Digest;
    return *this;
  }

  friend bool operator==(const TWalkTrace&, const TWalkTrace&) = default;
};

// Called once per finished task, as soon as it ends, on the thread that
// walked it (the calling thread or a helper), never for two tasks at once;
// the tasks in any order. Gets the positive numbers that task found, as
// decimal text in increasing order, and the trace of its walk.
using TTaskFinished = std::function<void(
    std::size_t taskIndex, const std::vector<std::string>& numbers, const TWalkTrace& trace)>;

struct TRunOutcome {
  bool Completed = false;      // false when stopped before every selected task finished
  unsigned ThreadsUsed = 0;    // threads that ran tasks, the calling thread included
  unsigned ThreadsWanted = 0;  // threads asked for, at most one per selected task
};

// The CPUs this process may run on (its affinity mask, as taskset or a
// batch system sets it), fewer when its cgroup's CPU quota allows fewer; at
// least 1. The number of threads a search takes when it is given none.
unsigned UsableCpus();

// Runs the selected tasks (indices into `tasks`, which came from ListTasks
// for `scope`) on `jobs` threads (0: UsableCpus()), the calling
// thread among them. When `stop` becomes true, no task is started any more
// and the tasks in progress are abandoned unreported; the tasks finished
// before are still reported. A helper thread that cannot be started leaves
// its share to the others (see TRunOutcome::ThreadsUsed). With `running`,
// the threads keep it at how far their tasks have come.
TRunOutcome RunTasks(const TSearchScope& scope, const std::vector<TTask>& tasks,
                     std::span<const std::size_t> selected, unsigned jobs,
                     const std::atomic<bool>& stop, const TTaskFinished& onTaskFinished,
                     TRunningWork* running = nullptr);

// Called once per width, in increasing order of width, with that width's
// numbers in increasing order as decimal text; on any of the run's threads,
// never for two widths at once.
using TWidthFinished = std::function<void(int width, const std::vector<std::string>& numbers)>;

// Runs every task of the scope and reports each width as soon as it and
// every width below it are done. Once `stop` is true no width is reported.
TRunOutcome FindPowerSums(const TSearchScope& scope, unsigned jobs, const std::atomic<bool>& stop,
                          const TWidthFinished& onWidth);

}  // namespace varnok
