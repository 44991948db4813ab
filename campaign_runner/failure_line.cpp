/*
 * Writes failure lines to standard error, each led by a word that NameFailureLines can replace.
 */
#include "campaign_runner/failure_line.h"

#include <cstdio>
#include <string>

#include "cli/quoted_argument.h"
#include "cli/stream_text.h"

namespace varnok {

namespace {

std::string& FailureWord() {
  static std::string word = "campaign";
  return word;
}

}  // namespace

void WriteFailureLine(std::string_view message) {
  WriteLine(stderr, FailureWord() + ": " + PrintableLine(message));
}

void NameFailureLines(std::string_view word) { FailureWord() = word; }

// Shell convention, 128 plus the signal's number: 129 is signal 1, 130 signal 2.
std::string StopSignalName(int status) {
  return status == 129 ? "SIGHUP" : status == 130 ? "SIGINT" : "SIGTERM";
}

}  // namespace varnok
