/*
 * Checks the text of the two progress lines, built from a run that has begun, a time in seconds
 * and a leading digit or candidate.
 */
#include "search/progress_text.h"

#include <gtest/gtest.h>

#include "tests/recording_view.h"

namespace varnok {
namespace {

using test::TRecordingView;

TEST(ProgressTextTest, LeadingDigitWithTheTailOfLetters) {
  TRecordingView view(8);
  TSearchRun run(view);
  run.BeginSearch("Button 1");
  EXPECT_EQ(LeadingDigitProgress(run, 12.3, 5), "12.3 seconds, checking  5xxxxxxx");
}

TEST(ProgressTextTest, CandidateWithATrailingBlank) {
  TRecordingView view(12);
  view.NumberSeparators.Decimal = ",";
  TSearchRun run(view);
  run.BeginSearch("Method 2");
  // 7.26 is rounded to 7.3 and shown with the view's comma.
  EXPECT_EQ(CandidateProgress(run, 7.26, 123731968), "7,3 seconds, checking 123731968 ");
}

}  // namespace
}  // namespace varnok
