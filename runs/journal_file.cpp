#include "runs/journal_file.h"

#include <cerrno>
#include <climits>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runs/lock_holder.h"

namespace varnok {

namespace {

std::string SystemError(const std::string& path, std::string_view what) {
  return path + ": " + std::string(what) + ": " + std::strerror(errno);
}

// Errors of open() that the same path gives every time.
TFailureKind KindOfOpenError(int error) {
  switch (error) {
    case EISDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL:
      return TFailureKind::MustChange;
    default:
      return TFailureKind::TryAgain;
  }
}

// The path a symbolic link names, read from the link's own folder when it is
// relative; nullopt, with errno set, when path is no symbolic link.
std::optional<std::string> LinkTarget(const std::string& path) {
  std::string target(PATH_MAX, '\0');
  const ssize_t length = readlink(path.c_str(), target.data(), target.size());
  if (length < 0) return std::nullopt;
  target.resize(static_cast<std::size_t>(length));
  const std::size_t slash = path.rfind('/');
  if (target.starts_with('/') || slash == std::string::npos) return target;
  return path.substr(0, slash + 1) + target;
}

// As many links as the system itself follows in one path before ELOOP.
constexpr int MaxLinksFollowed = 40;

// Opens path for reading and appending, creating it when there is none;
// createdPath names the file this call made, empty when it made none. A
// symbolic link to a file not there yet is followed, and the file it names is
// made, since O_EXCL would not follow it. -1 with errno set when it fails.
int OpenOrCreate(const std::string& path, std::string& createdPath) {
  // O_NONBLOCK keeps a FIFO given as the journal from holding the open.
  constexpr int flags = O_RDWR | O_APPEND | O_CLOEXEC | O_NONBLOCK;
  createdPath.clear();
  std::string target = path;
  // Each round follows one link, or finds the file that another run made since.
  for (int round = 0; round <= MaxLinksFollowed; ++round) {
    const int existing = open(target.c_str(), flags);
    if (existing >= 0 || errno != ENOENT) return existing;
    const int made = open(target.c_str(), flags | O_CREAT | O_EXCL, 0666);
    if (made >= 0) createdPath = target;
    if (made >= 0 || errno != EEXIST) return made;
    if (const std::optional<std::string> linked = LinkTarget(target)) target = *linked;
  }
  errno = ELOOP;
  return -1;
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

std::string InUseError(const std::string& path, int descriptor) {
  const std::optional<long> holder = FlockHolder(descriptor);
  return path + ": the journal is in use by another run" +
         (holder ? " (process " + std::to_string(*holder) + ")" : std::string());
}

}  // namespace

TJournalFile::TOpened TJournalFile::Open(const std::string& path) {
  TOpened opened;
  std::string created;
  const int descriptor = OpenOrCreate(path, created);
  if (descriptor < 0) {
    opened.Kind = KindOfOpenError(errno);
    opened.Error = SystemError(path, "cannot open the journal");
    return opened;
  }
  std::unique_ptr<TJournalFile> file(new TJournalFile(descriptor, path, std::move(created)));
  if (!IsRegularFile(descriptor)) {
    opened.Kind = TFailureKind::MustChange;
    opened.Error = path + ": the journal must be a regular file";
  } else if (fcntl(descriptor, F_SETFL, O_APPEND) != 0) {
    opened.Error = SystemError(path, "cannot open the journal");
  } else if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    // Another run may have opened the file this call created: it stays.
    opened.Error = errno == EWOULDBLOCK ? InUseError(path, descriptor)
                                        : SystemError(path, "cannot lock the journal");
    return opened;
  } else if (!ReadRest(descriptor, opened.Contents)) {
    opened.Error = SystemError(path, "cannot read the journal");
  } else {
    opened.File = std::move(file);
    return opened;
  }
  file->RemoveIfCreated();
  return opened;
}

TJournalFile::~TJournalFile() { close(descriptor_); }

bool TJournalFile::CutTo(std::size_t length) {
  return ftruncate(descriptor_, static_cast<off_t>(length)) == 0;
}

bool TJournalFile::Append(std::string_view bytes) { return WriteWhole(descriptor_, bytes); }

bool WriteWhole(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t wrote = write(descriptor, bytes.data(), bytes.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return true;
}

bool TJournalFile::Sync() { return fsync(descriptor_) == 0; }

void TJournalFile::RemoveIfCreated() {
  if (!createdPath_.empty()) unlink(createdPath_.c_str());
  createdPath_.clear();
}

TFileText ReadWholeFile(const std::string& path) {
  TFileText text;
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) {
    text.Kind = KindOfOpenError(errno);
    text.Error = SystemError(path, "cannot open");
    return text;
  }
  std::string contents;
  if (!IsRegularFile(descriptor)) {
    text.Kind = TFailureKind::MustChange;
    text.Error = path + ": not a regular file";
  } else if (!ReadRest(descriptor, contents)) {
    text.Error = SystemError(path, "cannot read");
  } else {
    text.Contents = std::move(contents);
  }
  close(descriptor);
  return text;
}

}  // namespace varnok
