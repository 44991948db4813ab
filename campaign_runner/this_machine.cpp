/*
 * Asks the system for processor times, the time of day and the host name, and gives them as plain
 * seconds and strings.
 */
#include "campaign_runner/this_machine.h"

#include <ctime>

#include <chrono>

#include <sys/resource.h>
#include <unistd.h>

namespace varnok {

namespace {

double ProcessorSecondsOf(int who) {
  // Zeroed first, so that a failed getrusage gives 0 seconds. User and system time are added: 2 s
  // 500000 µs and 0 s 250000 µs make 2.75.
  rusage usage{};
  getrusage(who, &usage);
  const auto seconds = [](const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace

double ProcessorSecondsSoFar() { return ProcessorSecondsOf(RUSAGE_SELF); }

double ThreadProcessorSecondsSoFar() { return ProcessorSecondsOf(RUSAGE_THREAD); }

double SecondsSince1970() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::string UtcNow(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[64];
  // strftime answers 0 when the text does not fit into the 64 bytes, and the string is then empty.
  return std::string(text, std::strftime(text, sizeof text, format, &utc));
}

std::string ShortHostName() {
  char name[256] = {};
  // The last byte stays zero, as a name cut to fit need not be terminated.
  if (gethostname(name, sizeof name - 1) != 0) return "localhost";
  std::string host(name);
  // "node7.example" becomes "node7"; a name without a dot is kept whole.
  host = host.substr(0, host.find('.'));
  const bool plain = !host.empty() && host.find_first_not_of(
                                          "abcdefghijklmnopqrstuvwxyz"
                                          "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                          "0123456789_-") == std::string::npos;
  return plain ? host : "localhost";
}

}  // namespace varnok
