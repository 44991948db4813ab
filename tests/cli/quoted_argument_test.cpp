#include "cli/quoted_argument.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "cli/format_characters.h"

namespace varnok {
namespace {

struct TQuoteCase {
  std::string Argument;
  std::string Quoted;
};

// Test names show the expected quoting, which is printable.
void PrintTo(const TQuoteCase& quoteCase, std::ostream* stream) { *stream << quoteCase.Quoted; }

// The UTF-8 of one code point.
std::string Utf8(char32_t c) {
  const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
  const auto tail = [&](int shift) { return byte(0x80 | ((c >> shift) & 0x3F)); };
  if (c < 0x80) return {byte(c)};
  if (c < 0x800) return {byte(0xC0 | (c >> 6)), tail(0)};
  if (c < 0x10000) return {byte(0xE0 | (c >> 12)), tail(6), tail(0)};
  return {byte(0xF0 | (c >> 18)), tail(12), tail(6), tail(0)};
}

class QuotedArgumentTest : public testing::TestWithParam<TQuoteCase> {};

TEST_P(QuotedArgumentTest, IsOneLineOfPrintableText) {
  EXPECT_EQ(QuotedArgument(GetParam().Argument), GetParam().Quoted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuotedArgumentTest,
    testing::Values(TQuoteCase{"3", "'3'"}, TQuoteCase{"", "''"}, TQuoteCase{" 3", "' 3'"},
                    TQuoteCase{"3\n", "'3\\n'"}, TQuoteCase{"a\tb\rc", "'a\\tb\\rc'"},
                    TQuoteCase{"\x1b[31mred", "'\\x1b[31mred'"},
                    TQuoteCase{std::string("a\0b", 3), "'a\\x00b'"}, TQuoteCase{"\x7f", "'\\x7f'"},
                    TQuoteCase{"a\\n", "'a\\\\n'"}, TQuoteCase{"it's", "'it\\'s'"},
                    // Valid UTF-8 passes; C1 controls, line separators and direction
                    // controls do not.
                    TQuoteCase{"f\xc3\xbcnf \xe2\x82\xac \xf0\x9f\x98\x80",
                               "'f\xc3\xbcnf \xe2\x82\xac \xf0\x9f\x98\x80'"},
                    TQuoteCase{"\xc2\x9b"
                               "31m",
                               "'\\u009b31m'"},
                    TQuoteCase{"a\xe2\x80\xa8"
                               "b",
                               "'a\\u2028b'"},
                    TQuoteCase{"\xe2\x80\xae"
                               "cba",
                               "'\\u202ecba'"},
                    // Invisible format characters: zero-width space, non-joiner and
                    // joiner, word joiner, byte order mark, soft hyphen, and the
                    // tags and musical format controls beyond U+FFFF; a combining
                    // accent is no format character and passes.
                    TQuoteCase{"12\u200b", "'12\\u200b'"},
                    TQuoteCase{"a\u200cb\u200dc", "'a\\u200cb\\u200dc'"},
                    TQuoteCase{"\u2060\ufeff3", "'\\u2060\\ufeff3'"},
                    TQuoteCase{"1\u00ad2", "'1\\u00ad2'"},
                    TQuoteCase{"\U000E0031\U000E007F", "'\\U000e0031\\U000e007f'"},
                    TQuoteCase{"\U0001D173x", "'\\U0001d173x'"},
                    TQuoteCase{"\u061c\u180e\ufff9", "'\\u061c\\u180e\\ufff9'"},
                    TQuoteCase{"e\u0301", "'e\u0301'"},
                    // Bytes that are not UTF-8: stray, truncated, overlong, surrogate,
                    // beyond U+10FFFF.
                    TQuoteCase{"\xff\xfe", "'\\xff\\xfe'"},
                    TQuoteCase{"\x80"
                               "3",
                               "'\\x803'"},
                    TQuoteCase{"\xe2\x82", "'\\xe2\\x82'"}, TQuoteCase{"\xc0\xaf", "'\\xc0\\xaf'"},
                    TQuoteCase{"\xed\xa0\x80", "'\\xed\\xa0\\x80'"},
                    TQuoteCase{"\xf4\x90\x80\x80", "'\\xf4\\x90\\x80\\x80'"}));

// The text between quotes, and an ellipsis when cut.
std::string Quoted(std::string inside, bool cut) {
  inside.insert(0, 1, '\'');
  if (cut) inside.append("\xe2\x80\xa6");
  inside.push_back('\'');
  return inside;
}

// Forty characters are shown whole; a longer argument is cut after forty
// characters (not bytes) and ends in an ellipsis.
TEST(QuotedArgumentCutTest, LongArgumentIsCutAfterFortyCharacters) {
  const std::string forty(40, 'x');
  EXPECT_EQ(QuotedArgument(forty), Quoted(forty, false));
  EXPECT_EQ(QuotedArgument(forty + "y"), Quoted(forty, true));
  EXPECT_EQ(QuotedArgument(std::string(100000, '9')), Quoted(std::string(40, '9'), true));
  const std::string thirtyNine(39, 'x');
  EXPECT_EQ(QuotedArgument(thirtyNine + "\xc3\xbc\xc3\xbc"), Quoted(thirtyNine + "\xc3\xbc", true));
  EXPECT_EQ(QuotedArgument(thirtyNine + "\n\n"), Quoted(thirtyNine + "\\n", true));
}

// Outside text inside a message: escaped the same way, yet whole and with
// its backslashes and quotes as they are.
TEST(PrintableLineTest, EscapesOnlyWhatBreaksTheLine) {
  EXPECT_EQ(PrintableLine("/tmp/a b's\\c.journal"), "/tmp/a b's\\c.journal");
  EXPECT_EQ(PrintableLine("j\n\x1b[2J\xff"), "j\\n\\x1b[2J\\xff");
  const std::string longName = std::string(200, 'd') + ".journal";
  EXPECT_EQ(PrintableLine(longName), longName);
}

// Every code point of the table is escaped, from its first to its last, and
// the code points just outside each range are not (unless they are in the
// next one); the ranges are in increasing order and apart.
TEST(FormatCharactersTest, EachRangeIsEscapedAtItsEnds) {
  const auto shown = [](char32_t c) { return PrintableLine(Utf8(c)) == Utf8(c); };
  const auto hex = [](char32_t c) { return testing::Message() << std::hex << std::uint32_t{c}; };
  char32_t previousLast = 0;
  for (const TCodeRange& range : FormatCharacters) {
    EXPECT_GT(range.First, previousLast + 1) << hex(range.First);
    EXPECT_LE(range.First, range.Last) << hex(range.First);
    EXPECT_FALSE(shown(range.First)) << hex(range.First);
    EXPECT_FALSE(shown(range.Last)) << hex(range.Last);
    EXPECT_TRUE(shown(range.Last + 1)) << hex(range.Last + 1);
    previousLast = range.Last;
  }
}

}  // namespace
}  // namespace varnok
