#include "cli/quoted_argument.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace varnok {
namespace {

struct TQuoteCase {
  std::string Argument;
  std::string Quoted;
};

// Test names show the expected quoting, which is printable.
void PrintTo(const TQuoteCase& quoteCase, std::ostream* stream) { *stream << quoteCase.Quoted; }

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

}  // namespace
}  // namespace varnok
