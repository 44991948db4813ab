#pragma once

#include <string>

namespace varnok {

// The processor time of every thread of this process so far, in seconds.
double ProcessorSecondsSoFar();

// The processor time of the calling thread so far, in seconds.
double ThreadProcessorSecondsSoFar();

// The time now, in seconds since 1970, as the logs write it.
double SecondsSince1970();

// The time now in UTC, as strftime writes it by the format ("%Y-%m-%d %H:%M UTC").
std::string UtcNow(const char* format);

// This machine's short name, as the logs name it (letters, digits, '_' and
// '-'); "localhost" when it has none such.
std::string ShortHostName();

}  // namespace varnok
