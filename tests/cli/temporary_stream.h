#pragma once

#include <cstdio>
#include <string>

namespace varnok::test {

// A C stream on a temporary file, and what was written to it.
class TTemporaryStream {
 public:
  TTemporaryStream() : stream_(std::tmpfile()) {}
  ~TTemporaryStream() {
    if (stream_ != nullptr) std::fclose(stream_);
  }
  TTemporaryStream(const TTemporaryStream&) = delete;
  TTemporaryStream& operator=(const TTemporaryStream&) = delete;

  std::FILE* Stream() const { return stream_; }

  std::string Text() const {
    std::fflush(stream_);
    std::rewind(stream_);
    std::string text;
    for (int c = std::fgetc(stream_); c != EOF; c = std::fgetc(stream_)) {
      text += static_cast<char>(c);
    }
    return text;
  }

 private:
  std::FILE* stream_;
};

}  // namespace varnok::test
