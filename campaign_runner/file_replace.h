#pragma once

#include <string>
#include <string_view>

namespace varnok {

// Writes the file at path anew, whole: to a temporary file beside it
// (path.tmp), synced, renamed over it, and the folder synced, so that a
// full disk or a stop leaves the old file or the new one, never a part. The
// caller holds the campaign, so no other writer uses the temporary name.
// Answers an error of one line naming the file, empty on success.
std::string ReplaceFile(const std::string& path, std::string_view contents);

}  // namespace varnok
