/*
 * Builds the status texts that the search loops hand to Checkpoint; both take the elapsed time
 * measured there, so the text shows the moment that made it due.
 */
#include "search/progress_text.h"

#include "search/text_format.h"

namespace varnok {

std::string LeadingDigitProgress(const TSearchRun& run, double elapsedSeconds, int leadingDigit) {
  return run.ElapsedText(elapsedSeconds) + " seconds, checking  " + FormatDecimal(leadingDigit) +
         run.XTail;
}

std::string CandidateProgress(const TSearchRun& run, double elapsedSeconds,
                              std::int64_t candidate) {
  return run.ElapsedText(elapsedSeconds) + " seconds, checking " + FormatDecimal(candidate) + " ";
}

}  // namespace varnok
