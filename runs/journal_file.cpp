#include "runs/journal_file.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnok {

namespace {

std::string SystemError(const std::string& path, std::string_view what) {
  return path + ": " + std::string(what) + ": " + std::strerror(errno);
}

// Reads from the descriptor's current place to the end.
bool ReadRest(int descriptor, std::string& contents) {
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = read(descriptor, buffer, sizeof buffer);
    if (got == 0) return true;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    contents.append(buffer, static_cast<std::size_t>(got));
  }
}

bool IsRegularFile(int descriptor) {
  struct stat status {};
  return fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

TJournalFile::TOpened TJournalFile::Open(const std::string& path) {
  TOpened opened;
  // O_NONBLOCK keeps a FIFO given as the journal from holding the open.
  const int descriptor =
      open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0666);
  if (descriptor < 0) {
    opened.Error = SystemError(path, "cannot open the journal");
    return opened;
  }
  std::unique_ptr<TJournalFile> file(new TJournalFile(descriptor));
  if (!IsRegularFile(descriptor)) {
    opened.Error = path + ": the journal must be a regular file";
  } else if (fcntl(descriptor, F_SETFL, O_APPEND) != 0) {
    opened.Error = SystemError(path, "cannot open the journal");
  } else if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    opened.Error = errno == EWOULDBLOCK ? path + ": the journal is in use by another run"
                                        : SystemError(path, "cannot lock the journal");
  } else if (!ReadRest(descriptor, opened.Contents)) {
    opened.Error = SystemError(path, "cannot read the journal");
  } else {
    opened.File = std::move(file);
  }
  return opened;
}

TJournalFile::~TJournalFile() { close(descriptor_); }

bool TJournalFile::CutTo(std::size_t length) {
  return ftruncate(descriptor_, static_cast<off_t>(length)) == 0;
}

bool TJournalFile::Append(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t wrote = write(descriptor_, bytes.data(), bytes.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return true;
}

bool TJournalFile::Sync() { return fsync(descriptor_) == 0; }

std::optional<std::string> ReadWholeFile(const std::string& path, std::string& error) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) {
    error = SystemError(path, "cannot open");
    return std::nullopt;
  }
  std::string contents;
  const bool regular = IsRegularFile(descriptor);
  const bool read = regular && ReadRest(descriptor, contents);
  if (!read) error = regular ? SystemError(path, "cannot read") : path + ": not a regular file";
  close(descriptor);
  if (!read) return std::nullopt;
  return contents;
}

}  // namespace varnok
