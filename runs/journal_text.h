#pragma once

#include <cstddef>
#include <string>

#include "runs/journal_file.h"

namespace varnok {

// The most text a compressed journal may unpack to: more than any search's
// journal holds, and a bound on what a small file can ask for.
inline constexpr std::size_t MaxJournalText = std::size_t{1} << 30;

// The whole text of a journal file, a journal compressed with xz (as
// campaigns store them) unpacked; an Error of one line naming the file when it
// cannot be read (TryAgain, or MustChange for no regular file) or unpacked
// (MustChange).
TFileText ReadJournalText(const std::string& path);

}  // namespace varnok
