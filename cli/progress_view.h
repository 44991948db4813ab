#pragma once

#include <string_view>

namespace varnok {

// Where the progress of a run is shown: the status line of a terminal, or a
// recorder in the tests. Show replaces the text shown before.
class TProgressView {
 public:
  virtual ~TProgressView() = default;
  virtual void Show(std::string_view text) = 0;
};

}  // namespace varnok
