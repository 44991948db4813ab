#include "runs/xz_text.h"

#include <gtest/gtest.h>
#include <lzma.h>

#include <cstdint>
#include <string>
#include <vector>

namespace varnok {
namespace {

std::string Packed(const std::string& text) {
  std::vector<std::uint8_t> packed(lzma_stream_buffer_bound(text.size()));
  std::size_t size = 0;
  const lzma_ret status = lzma_easy_buffer_encode(
      6, LZMA_CHECK_CRC64, nullptr, reinterpret_cast<const std::uint8_t*>(text.data()), text.size(),
      packed.data(), &size, packed.size());
  EXPECT_EQ(status, LZMA_OK);
  return std::string(reinterpret_cast<const char*>(packed.data()), size);
}

const std::string Journal =
    "0a1b2c3d varnok-journal format=3 ...\n" + std::string(5000, 'x') + "\n";

TEST(UnpackXz, GivesTheTextOfOneStreamOrSeveral) {
  const std::string packed = Packed(Journal);
  ASSERT_TRUE(IsXz(packed));
  EXPECT_EQ(UnpackXz(packed, 1 << 20).Text, Journal);
  EXPECT_EQ(UnpackXz(packed + Packed("more\n"), 1 << 20).Text, Journal + "more\n");
  EXPECT_EQ(UnpackXz(Packed(""), 10).Text, "");
}

TEST(PackXz, PacksWhatUnpacksToTheSameText) {
  for (const std::string& text : {Journal, std::string(), std::string(300000, 'q') + "\n"}) {
    const std::optional<std::string> packed = PackXz(text);
    ASSERT_TRUE(packed);
    EXPECT_TRUE(IsXz(*packed));
    EXPECT_EQ(UnpackXz(*packed, 1 << 20).Text, text);
  }
}

TEST(UnpackXz, RefusesWhatIsNotWholeOrTooLarge) {
  const std::string packed = Packed(Journal);
  std::string damaged = packed;
  damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x40);
  const struct {
    std::string Packed;
    std::size_t Limit;
    std::string Error;
  } cases[] = {
      {damaged, 1 << 20, "a damaged xz file"},
      {packed.substr(0, packed.size() - 1), 1 << 20, "a damaged xz file"},
      {packed + "trailing", 1 << 20, "a damaged xz file"},
      {Packed(std::string(3 << 20, '\n')), 2 << 20, "it unpacks to more than 2 MiB"},
  };
  for (const auto& [bytes, limit, error] : cases) {
    const TUnpackedText unpacked = UnpackXz(bytes, limit);
    EXPECT_FALSE(unpacked.Text.has_value()) << error;
    EXPECT_EQ(unpacked.Error, error);
  }
}

TEST(IsXz, TellsAnXzFileByItsFirstBytes) {
  EXPECT_FALSE(IsXz(Journal));
  EXPECT_FALSE(IsXz(""));
  EXPECT_FALSE(
      IsXz(std::string("\xFD"
                       "7zXZ",
                       5)));
  EXPECT_TRUE(
      IsXz(std::string("\xFD"
                       "7zXZ\0",
                       6)));
}

}  // namespace
}  // namespace varnok
