#pragma once

#include <string>
#include <string_view>

namespace varnok {

// The locale's separators for numbers shown to the user. Either may take
// several bytes (a narrow no-break space is a common thousands separator).
struct TNumberSeparators {
  std::string Decimal = ".";
  std::string Thousands = ",";
};

// What a search run does to the screen. The window implements it with Qt,
// the terminal front end with stdout and stderr, the tests with a recorder.
// A run calls it only at its start and end, at checkpoints and at solutions.
class TSearchView {
 public:
  virtual ~TSearchView() = default;

  // The power N as the power box reads when a run starts.
  virtual int ReadPower() = 0;

  virtual void ClearResults() = 0;
  virtual void AppendResult(std::string_view line) = 0;

  // Sets the status line and repaints it at once.
  virtual void SetStatus(std::string_view text) = 0;

  // Lets pending user events (STOP, repainting, closing) through.
  virtual void LetEventsThrough() = 0;

  virtual bool StopRequested() const = 0;
  virtual void ClearStopRequest() = 0;

  virtual void SetBusy(bool busy) = 0;
  virtual void SetStopButtonVisible(bool visible) = 0;
  virtual void SetExplainButtonVisible(bool visible) = 0;

  virtual TNumberSeparators Separators() const = 0;
};

}  // namespace varnok
