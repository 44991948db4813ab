#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace varnok {

// A journal compressed as campaigns store it (xz), read as its text.

// Whether the bytes begin as an xz file does.
bool IsXz(std::string_view bytes);

struct TUnpackedText {
  std::optional<std::string> Text;
  std::string Error;  // a few words, when there is no text: "a damaged xz file"
};

// The text of an xz file (of one stream or several in a row), refused when it
// would unpack to more than `limit` bytes, so that a small file cannot ask
// for any amount of memory.
TUnpackedText UnpackXz(std::string_view packed, std::size_t limit);

// The text packed as `xz` packs it by default (preset 6, CRC-64 check), in
// one stream; nullopt when the encoder fails (out of memory).
std::optional<std::string> PackXz(std::string_view text);

}  // namespace varnok
