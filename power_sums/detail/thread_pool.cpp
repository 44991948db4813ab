#include "power_sums/detail/thread_pool.h"

#include "power_sums/power_sums.h"

#include <system_error>
#include <utility>

namespace varnok {

std::jthread StartThread(std::function<void()> body) { return std::jthread(std::move(body)); }

THelperThreads::THelperThreads(unsigned count, const std::function<void()>& body,
                               const TThreadStart& start) {
  threads_.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    try {
      threads_.push_back(start(body));
    } catch (const std::system_error&) {
      return;
    }
  }
}

unsigned ThreadsFor(unsigned jobs) { return jobs != 0 ? jobs : UsableCpus(); }

}  // namespace varnok
