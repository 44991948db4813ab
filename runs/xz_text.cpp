#include "runs/xz_text.h"

#include <lzma.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace varnok {

namespace {

constexpr std::array<unsigned char, 6> XzMagic = {0xFD, '7', 'z', 'X', 'Z', 0x00};

TUnpackedText Failed(std::string error) { return {std::nullopt, std::move(error)}; }

}  // namespace

bool IsXz(std::string_view bytes) {
  return bytes.size() >= XzMagic.size() &&
         std::equal(XzMagic.begin(), XzMagic.end(), bytes.begin(),
                    [](unsigned char magic, char byte) {
                      return magic == static_cast<unsigned char>(byte);
                    });
}

TUnpackedText UnpackXz(std::string_view packed, std::size_t limit) {
  lzma_stream stream = LZMA_STREAM_INIT;
  if (lzma_stream_decoder(&stream, UINT64_MAX, LZMA_CONCATENATED) != LZMA_OK) {
    return Failed("the xz decoder cannot start");
  }
  stream.next_in = reinterpret_cast<const std::uint8_t*>(packed.data());
  stream.avail_in = packed.size();
  std::string text;
  std::array<std::uint8_t, 1 << 16> buffer{};
  lzma_ret status = LZMA_OK;
  while (status == LZMA_OK) {
    stream.next_out = buffer.data();
    stream.avail_out = buffer.size();
    status = lzma_code(&stream, LZMA_FINISH);
    const std::size_t produced = buffer.size() - stream.avail_out;
    if (text.size() + produced > limit) {
      lzma_end(&stream);
      return Failed("it unpacks to more than " + std::to_string(limit >> 20) + " MiB");
    }
    text.append(reinterpret_cast<const char*>(buffer.data()), produced);
  }
  lzma_end(&stream);
  if (status != LZMA_STREAM_END) return Failed("a damaged xz file");
  return {std::move(text), {}};
}

std::optional<std::string> PackXz(std::string_view text) {
  std::string packed(lzma_stream_buffer_bound(text.size()), '\0');
  std::size_t size = 0;
  const lzma_ret status = lzma_easy_buffer_encode(
      6, LZMA_CHECK_CRC64, nullptr, reinterpret_cast<const std::uint8_t*>(text.data()), text.size(),
      reinterpret_cast<std::uint8_t*>(packed.data()), &size, packed.size());
  if (status != LZMA_OK) return std::nullopt;
  packed.resize(size);
  return packed;
}

}  // namespace varnok
