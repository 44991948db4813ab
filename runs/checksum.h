#pragma once

#include <cstdint>
#include <string_view>

namespace varnok {

// The CRC-32 of text (the polynomial of zlib and PNG, reflected, with the
// register and the result inverted): Crc32("123456789") is 0xcbf43926.
std::uint32_t Crc32(std::string_view text);

}  // namespace varnok
