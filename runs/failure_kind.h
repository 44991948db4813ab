#pragma once

namespace varnok {

// Whether the same command may succeed when it runs again (the system failed
// to open, read or write a file, the disk is full, another run holds the
// journal, the merge lacks tasks), or the command or its files must change
// first (a file that is not a journal, or is damaged, or is of another search).
enum class TFailureKind {
  TryAgain,
  MustChange,
};

}  // namespace varnok
