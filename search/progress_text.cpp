#include "search/progress_text.h"

#include "search/text_format.h"

namespace varnok {

std::string LeadingDigitProgress(const TSearchRun& run, int leadingDigit) {
  return run.ElapsedText() + " seconds, checking  " + FormatDecimal(leadingDigit) + run.XTail;
}

std::string CandidateProgress(const TSearchRun& run, std::int64_t candidate) {
  return run.ElapsedText() + " seconds, checking " + FormatDecimal(candidate) + " ";
}

}  // namespace varnok
