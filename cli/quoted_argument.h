#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varnok {

// An error line shows at most this many characters of an argument.
inline constexpr std::size_t QuotedArgumentLength = 40;

// An argument between single quotes, as one line of printable text for an
// error message, whatever its bytes. Characters that would break the line,
// act on a terminal or hide in it (control characters, the line and
// paragraph separators, the invisible format characters such as U+200B and
// the controls of text direction) are written as escapes (\n, \t, \r,
// \x1b, \u200b, \u202e, \U000e0041), and so is each byte that is not part
// of valid UTF-8 (\xff); a backslash and a quote are written \\ and \'. An
// argument of more than QuotedArgumentLength characters is cut there, and
// "…" ends it.
std::string QuotedArgument(std::string_view argument);

// The text with the same escapes but whole, unquoted, and with backslashes
// and quotes as they are: for messages that hold outside text, such as file
// names, so that they stay one line of printable text.
std::string PrintableLine(std::string_view text);

}  // namespace varnok
