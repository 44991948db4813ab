#pragma once

#include <cstdio>
#include <string_view>

namespace varnok {

// Writes text, which need not end in a NUL, to a C stream.
inline void WriteText(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

// Writes text and a line break.
inline void WriteLine(std::FILE* stream, std::string_view text) {
  WriteText(stream, text);
  std::fputc('\n', stream);
}

}  // namespace varnok
