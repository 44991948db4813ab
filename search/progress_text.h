#pragma once

#include <cstdint>
#include <string>

#include "search/run_frame.h"

namespace varnok {

// The progress lines the checkpoints show in the status line, with the
// elapsed seconds of the run at the checkpoint.

// Methods 1 and 3: "%.1f seconds, checking  %d%s", the leading digit under
// test followed by the run's XTail (two blanks after "checking").
std::string LeadingDigitProgress(const TSearchRun& run, double elapsedSeconds, int leadingDigit);

// Method 2: "%.1f seconds, checking %d ", the candidate itself (one blank
// after "checking", one at the end).
std::string CandidateProgress(const TSearchRun& run, double elapsedSeconds, std::int64_t candidate);

}  // namespace varnok
