#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "cli/progress_view.h"

namespace varnok {

// A line of progress text on a terminal, each text overwriting the last in
// place. When the stream is not a terminal the progress is not written,
// unless asked for: then each text goes on a line of its own, for a log.
// Finish always writes, a text on a line of its own.
class TStatusLine final : public TProgressView {
 public:
  explicit TStatusLine(std::FILE* stream, bool logWhenNotTerminal = false);

  // Whether texts overwrite each other in place on a terminal.
  bool InPlace() const { return interactive_; }
  // Whether Show writes anything.
  bool ShowsProgress() const { return interactive_ || logged_; }

  void Show(std::string_view text) override;
  // Erases the shown text, so that other output can take the line.
  void Hide();
  // Shows the last text again after Hide.
  void Restore();
  // Replaces the progress with text and ends the line.
  void Finish(std::string_view text);

  const std::string& Text() const { return text_; }

 private:
  void Write(std::string_view text);

  std::FILE* stream_;
  bool interactive_;
  bool logged_;
  bool shown_ = false;
  std::string text_;
};

}  // namespace varnok
