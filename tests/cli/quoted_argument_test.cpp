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

const std::string Forty(40, 'x');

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
                    TQuoteCase{"\xf4\x90\x80\x80", "'\\xf4\\x90\\x80\\x80'"},
                    // Forty characters are shown whole; a longer argument is cut after
                    // forty characters (not bytes) and ends in an ellipsis.
                    TQuoteCase{Forty, "'" + Forty + "'"},
                    TQuoteCase{Forty + "y", "'" + Forty + "\xe2\x80\xa6'"},
                    TQuoteCase{std::string(100000, '9'),
                               "'" + std::string(40, '9') + "\xe2\x80\xa6'"},
                    TQuoteCase{std::string(39, 'x') + "\xc3\xbc\xc3\xbc",
                               "'" + std::string(39, 'x') + "\xc3\xbc\xe2\x80\xa6'"},
                    TQuoteCase{std::string(39, 'x') + "\n\n",
                               "'" + std::string(39, 'x') + "\\n\xe2\x80\xa6'"}));

}  // namespace
}  // namespace varnok
