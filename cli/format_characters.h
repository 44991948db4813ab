#pragma once

#include <algorithm>
#include <array>

namespace varnok {

// A range of code points, both ends included.
struct TCodeRange {
  char32_t First = 0;
  char32_t Last = 0;
};

// Unicode's format characters (general category Cf, as of Unicode 15.1):
// invisible, yet they hide text (U+00AD, U+200B), join or part what is
// around them (U+200C, U+200D, U+2060), mark a byte order (U+FEFF), tag
// text (U+E0001 to U+E007F) or change its direction (U+202E), so that an
// error line would read otherwise than what it says. In increasing order.
inline constexpr auto FormatCharacters = std::to_array<TCodeRange>({
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
    {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
    {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
    {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
});

constexpr bool IsFormatCharacter(char32_t c) {
  return std::any_of(FormatCharacters.begin(), FormatCharacters.end(),
                     [c](const TCodeRange& range) { return c >= range.First && c <= range.Last; });
}

}  // namespace varnok
