#include "cli/quoted_argument.h"

#include <array>
#include <cstdint>

#include "cli/format_characters.h"

namespace varnok {

namespace {

// One character of UTF-8 text: its code point and its length in bytes, or a
// length of 0 for a byte that does not begin a valid character.
struct TCharacter {
  char32_t CodePoint = 0;
  std::size_t Length = 0;
};

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// What the first byte of a character says: how many bytes the character
// has, the bits of its code point that it holds, and the smallest code point
// of that length (a smaller one is an overlong form). A length of 0: no
// character begins with this byte.
struct TLeadByte {
  std::size_t Length = 0;
  char32_t Bits = 0;
  char32_t Smallest = 0;
};

TLeadByte ReadLeadByte(unsigned char lead) {
  if (lead < 0x80) return {1, lead, 0};
  if ((lead & 0xE0) == 0xC0) return {2, lead & 0x1Fu, 0x80};
  if ((lead & 0xF0) == 0xE0) return {3, lead & 0x0Fu, 0x800};
  if ((lead & 0xF8) == 0xF0) return {4, lead & 0x07u, 0x10000};
  return {};
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
TCharacter DecodeCharacter(std::string_view text) {
  const TLeadByte lead = ReadLeadByte(static_cast<unsigned char>(text[0]));
  if (lead.Length == 0 || text.size() < lead.Length) return {};
  char32_t codePoint = lead.Bits;
  for (std::size_t i = 1; i < lead.Length; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (!IsContinuation(byte)) return {};
    codePoint = (codePoint << 6) | (byte & 0x3Fu);
  }
  const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  if (codePoint < lead.Smallest || surrogate || codePoint > 0x10FFFF) return {};
  return {codePoint, lead.Length};
}

// C0 and C1 controls, DEL, the characters that end a line, and the
// invisible ones that hide, join or reorder the text around them.
bool NeedsEscape(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || IsFormatCharacter(c);
}

void AppendHex(std::string& out, std::uint32_t value, int digits) {
  constexpr std::string_view HexDigits = "0123456789abcdef";
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
    out += HexDigits[(value >> shift) & 0xFu];
  }
}

void AppendEscaped(std::string& out, char32_t c) {
  switch (c) {
    case '\n':
      out += "\\n";
      return;
    case '\t':
      out += "\\t";
      return;
    case '\r':
      out += "\\r";
      return;
    default:
      break;
  }
  if (c < 0x80) {
    out += "\\x";
    AppendHex(out, c, 2);
  } else if (c <= 0xFFFF) {
    out += "\\u";
    AppendHex(out, c, 4);
  } else {
    out += "\\U";
    AppendHex(out, c, 8);
  }
}

// The two ways text is shown: between quotes, where a backslash and a quote
// are escaped too, or bare.
enum class TShown { Quoted, Bare };

void AppendCharacter(std::string& out, std::string_view bytes, char32_t c, TShown shown) {
  if (shown == TShown::Quoted && (c == '\\' || c == '\'')) {
    out += '\\';
    out += static_cast<char>(c);
  } else if (NeedsEscape(c)) {
    AppendEscaped(out, c);
  } else {
    out += bytes;
  }
}

// Appends the text as it is shown, up to `limit` characters (each byte that
// is not UTF-8 counts as one); answers whether all of it was.
bool AppendShown(std::string& out, std::string_view text, TShown shown, std::size_t limit) {
  for (std::size_t count = 0; !text.empty(); ++count) {
    if (count == limit) return false;
    const TCharacter character = DecodeCharacter(text);
    if (character.Length == 0) {
      out += "\\x";
      AppendHex(out, static_cast<unsigned char>(text[0]), 2);
      text.remove_prefix(1);
    } else {
      AppendCharacter(out, text.substr(0, character.Length), character.CodePoint, shown);
      text.remove_prefix(character.Length);
    }
  }
  return true;
}

}  // namespace

std::string QuotedArgument(std::string_view argument) {
  std::string quoted(1, '\'');
  if (!AppendShown(quoted, argument, TShown::Quoted, QuotedArgumentLength)) quoted += "…";
  return quoted + '\'';
}

std::string PrintableLine(std::string_view text) {
  std::string line;
  AppendShown(line, text, TShown::Bare, std::string_view::npos);
  return line;
}

}  // namespace varnok
