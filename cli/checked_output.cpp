#include "cli/checked_output.h"

#include <cerrno>

namespace varnok {

void TCheckedOutput::Write(std::string_view text) {
  if (Failed() || text.empty()) return;
  errno = 0;
  Check(stream_ != nullptr && std::fwrite(text.data(), 1, text.size(), stream_) == text.size());
}

void TCheckedOutput::WriteLine(std::string_view text) {
  Write(text);
  Write("\n");
  Flush();
}

void TCheckedOutput::Flush() {
  if (Failed()) return;
  errno = 0;
  Check(stream_ != nullptr && std::fflush(stream_) == 0);
}

void TCheckedOutput::Close() {
  Flush();
  if (stream_ == nullptr) return;
  errno = 0;
  const bool closed = std::fclose(stream_) == 0;
  stream_ = nullptr;
  Check(closed);
}

// A failing C stream sets errno; a write after Close is a bad descriptor,
// and EIO stands in should a stream fail without saying why.
void TCheckedOutput::Check(bool succeeded) {
  if (succeeded || error_ != 0) return;
  if (stream_ == nullptr && errno == 0) errno = EBADF;
  error_ = errno != 0 ? errno : EIO;
}

TCheckedOutput& StandardOutput() {
  static TCheckedOutput output(stdout);
  return output;
}

}  // namespace varnok
