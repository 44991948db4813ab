/*
 * Writes and syncs a temporary neighbour, closes it, renames it over the file and syncs the
 * folder, each step reached only when the one before succeeded; a failed write, close or rename
 * removes the temporary, while a failed folder sync is reported with the new file already in
 * place.
 */
#include "campaign_runner/file_replace.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "runs/journal_file.h"

namespace varnok {

namespace {

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // A file right under the root keeps its slash: "/a" gives "/", where the substring would be
  // empty, and "a/b" gives "a".
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool SyncFolder(const std::string& folder) {
  const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return false;
  const bool synced = fsync(descriptor) == 0;
  close(descriptor);
  return synced;
}

}  // namespace

std::string ReplaceFile(const std::string& path, std::string_view contents) {
  const std::string temporary = path + ".tmp";
  const int descriptor =
      open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (descriptor < 0) return path + " cannot be written: " + std::strerror(errno);
  const bool written = WriteWhole(descriptor, contents) && fsync(descriptor) == 0;
  // Kept before close, which may set errno anew and hide why the write failed.
  const int error = errno;
  if (close(descriptor) != 0 || !written) {
    unlink(temporary.c_str());
    return path + " cannot be written: " + std::strerror(written ? errno : error);
  }
  if (rename(temporary.c_str(), path.c_str()) != 0) {
    const int renameError = errno;
    unlink(temporary.c_str());
    return path + " cannot be written: " + std::strerror(renameError);
  }
  if (!SyncFolder(FolderOf(path)))
    return FolderOf(path) + " cannot be synced: " + std::strerror(errno);
  return {};
}

}  // namespace varnok
