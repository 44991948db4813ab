// Projects the core time of a whole complete search from a random sample of
// its tasks, run by hand:
//
//   task_sample BASE SAMPLE SEED THREADS
//
// draws SAMPLE of the tasks of the search of BASE (power = width, every width
// up to the bound) uniformly without replacement, with the seed SEED, and runs
// each one alone on one thread, THREADS of them at a time, timing the thread's
// processor time for each. The
// whole search's core time is then estimated twice: as the number of tasks
// times the mean time of a sampled task, and as the tasks' total estimated
// cost times the sample's seconds per unit of cost (the ratio estimator, the
// better one when time follows the cost). Each estimate comes with its
// standard error. A sampled task also builds its width's plan, which a whole
// run builds once per width; on tasks this small that overstates the time.
// With SAMPLE 0 it prints only the number of tasks and their total estimated
// cost, for bases too large to sample.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <numeric>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <time.h>

#include "power_sums/power_sums.h"

namespace varnok {
namespace {

struct TSampled {
  std::size_t Task = 0;
  double Seconds = 0;
};

// The processor time of the calling thread: on a machine that other work
// shares, the wall clock would count the time the thread waited too.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double TimeTask(const TSearchScope& scope, const std::vector<TTask>& tasks, std::size_t task) {
  const std::atomic<bool> stop{false};
  const std::size_t selected[] = {task};
  const double start = ThreadSeconds();
  RunTasks(scope, tasks, selected, 1, stop,
           [](std::size_t, const std::vector<std::string>&, const TWalkTrace&) {});
  return ThreadSeconds() - start;
}

std::vector<TSampled> RunSample(const TSearchScope& scope, const std::vector<TTask>& tasks,
                                const std::vector<std::size_t>& sample, unsigned threads) {
  std::vector<TSampled> timed(sample.size());
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t at = next++; at < sample.size(); at = next++) {
      timed[at] = {sample[at], TimeTask(scope, tasks, sample[at])};
      // As it goes, so that a sample cut short still tells something.
      std::fprintf(stderr, "task %zu: cost %.4g, %.3f core seconds\n", sample[at],
                   tasks[sample[at]].Cost, timed[at].Seconds);
    }
  };
  std::vector<std::thread> helpers;
  for (unsigned helper = 1; helper < threads; ++helper) helpers.emplace_back(work);
  work();
  for (std::thread& helper : helpers) helper.join();
  return timed;
}

double TotalCost(const std::vector<TTask>& tasks) {
  double total = 0;
  for (const TTask& task : tasks) total += task.Cost;
  return total;
}

void Report(const std::vector<TTask>& tasks, const std::vector<TSampled>& timed) {
  const auto n = static_cast<double>(timed.size());
  const auto all = static_cast<double>(tasks.size());
  double seconds = 0, cost = 0;
  for (const TSampled& one : timed) {
    seconds += one.Seconds;
    cost += tasks[one.Task].Cost;
  }
  const double totalCost = TotalCost(tasks);
  const double mean = seconds / n, rate = seconds / cost;
  double meanSpread = 0, ratioSpread = 0;
  for (const TSampled& one : timed) {
    meanSpread += (one.Seconds - mean) * (one.Seconds - mean);
    const double residual = one.Seconds - rate * tasks[one.Task].Cost;
    ratioSpread += residual * residual;
  }
  const double finite = std::sqrt(1 - n / all) / std::sqrt(n * (n - 1));
  const double meanEstimate = all * mean, meanError = all * std::sqrt(meanSpread) * finite;
  const double ratioEstimate = rate * totalCost;
  const double ratioError = all * std::sqrt(ratioSpread) * finite;
  std::printf("tasks %zu, estimated cost %.4g, sampled %zu, sample core seconds %.1f\n",
              tasks.size(), totalCost, timed.size(), seconds);
  std::printf("mean estimate:  %.4g core-seconds = %.3g core-hours (standard error %.2g)\n",
              meanEstimate, meanEstimate / 3600, meanError / 3600);
  std::printf("ratio estimate: %.4g core-seconds = %.3g core-hours (standard error %.2g)\n",
              ratioEstimate, ratioEstimate / 3600, ratioError / 3600);
}

int Main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: task_sample BASE SAMPLE SEED THREADS\n");
    return 2;
  }
  const int base = std::atoi(argv[1]);
  if (base < MinBase || base > MaxBase) {
    std::fprintf(stderr, "task_sample: BASE must be from %d to %d\n", MinBase, MaxBase);
    return 2;
  }
  const TSearchScope scope = CompleteSearch(base, 0);
  const std::vector<TTask> tasks = ListTasks(scope);
  std::vector<std::size_t> indices(tasks.size());
  std::iota(indices.begin(), indices.end(), std::size_t{0});
  std::vector<std::size_t> sample;
  if (std::atol(argv[2]) == 0) {
    std::printf("tasks %zu, estimated cost %.4g\n", tasks.size(), TotalCost(tasks));
    return 0;
  }
  const auto size = static_cast<std::size_t>(std::max(2L, std::atol(argv[2])));
  std::mt19937_64 random(std::strtoull(argv[3], nullptr, 10));
  std::sample(indices.begin(), indices.end(), std::back_inserter(sample), size, random);
  const auto threads = static_cast<unsigned>(std::max(1, std::atoi(argv[4])));
  Report(tasks, RunSample(scope, tasks, sample, threads));
  return 0;
}

}  // namespace
}  // namespace varnok

int main(int argc, char** argv) { return varnok::Main(argc, argv); }
