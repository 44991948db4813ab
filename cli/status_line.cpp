#include "cli/status_line.h"

#include <unistd.h>

#include "cli/stream_text.h"

namespace varnok {

namespace {

constexpr std::string_view EraseToEndOfLine = "\x1b[K";

}  // namespace

TStatusLine::TStatusLine(std::FILE* stream, bool logWhenNotTerminal)
    : stream_(stream),
      interactive_(isatty(fileno(stream)) != 0),
      logged_(logWhenNotTerminal && !interactive_) {}

void TStatusLine::Show(std::string_view text) {
  text_ = text;
  if (logged_) {
    Write(text_);
    Write("\n");
    std::fflush(stream_);
  }
  Restore();
}

void TStatusLine::Hide() {
  if (!shown_) return;
  Write("\r");
  Write(EraseToEndOfLine);
  std::fflush(stream_);
  shown_ = false;
}

void TStatusLine::Restore() {
  if (!interactive_ || text_.empty()) return;
  Write("\r");
  Write(text_);
  Write(EraseToEndOfLine);
  std::fflush(stream_);
  shown_ = true;
}

void TStatusLine::Finish(std::string_view text) {
  Hide();
  text_ = text;
  Write(text_);
  Write("\n");
  std::fflush(stream_);
}

void TStatusLine::Write(std::string_view text) { WriteText(stream_, text); }

}  // namespace varnok
