#pragma once

#include <cstdio>
#include <string_view>

namespace varnok {

// A C stream whose every write is checked, for the results: a script must be
// able to trust that exit status 0 means they were all written. After the
// first failure nothing more is written, and that failure's error number is
// kept.
class TCheckedOutput {
 public:
  explicit TCheckedOutput(std::FILE* stream) : stream_(stream) {}

  void Write(std::string_view text);
  // Writes the text and a line break, and flushes, so that each line is out
  // (or known to be lost) as soon as it is written.
  void WriteLine(std::string_view text);
  void Flush();
  // Flushes and closes the stream; nothing may be written after it.
  void Close();

  bool Failed() const { return error_ != 0; }
  // The error number of the first failure, 0 when every write succeeded.
  int Error() const { return error_; }

 private:
  void Check(bool succeeded);

  std::FILE* stream_;
  int error_ = 0;
};

// Standard output, where every mode writes its results.
TCheckedOutput& StandardOutput();

}  // namespace varnok
