#include "runs/lock_holder.h"

#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace varnok {

namespace {

// Whether /proc/locks' name of a file, "fd:01:5678" (major and minor in hex,
// the inode in decimal), names the file of status.
bool NamesFile(const std::string& listed, const struct stat& status) {
  std::istringstream name(listed);
  unsigned long majorNumber = 0, minorNumber = 0, inode = 0;
  char colon = 0;
  name >> std::hex >> majorNumber >> colon >> minorNumber >> colon >> std::dec >> inode;
  return name && majorNumber == major(status.st_dev) && minorNumber == minor(status.st_dev) &&
         inode == status.st_ino;
}

}  // namespace

std::optional<long> FlockHolder(int descriptor) {
  struct stat status {};
  if (fstat(descriptor, &status) != 0) return std::nullopt;
  std::ifstream locks("/proc/locks");
  // "1: FLOCK  ADVISORY  WRITE 1234 fd:01:5678 0 EOF"; a waiter has "->" after the number.
  for (std::string line; std::getline(locks, line);) {
    std::istringstream words(line);
    std::string number, kind, mode, access, file;
    long pid = 0;
    if (words >> number >> kind >> mode >> access >> pid >> file && kind == "FLOCK" &&
        NamesFile(file, status)) {
      return pid;
    }
  }
  return std::nullopt;
}

}  // namespace varnok
