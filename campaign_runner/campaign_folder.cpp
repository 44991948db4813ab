#include "campaign_runner/campaign_folder.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "campaign_runner/failure_line.h"
#include "runs/journal_text.h"

namespace varnok {

namespace {

TFreshestJournals Unreadable(const TFileText& text) {
  TFreshestJournals unreadable;
  unreadable.Error = text.Error;
  unreadable.Status = text.Kind == TFailureKind::MustChange ? 2 : 1;
  return unreadable;
}

std::size_t Lines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

bool SameFile(int descriptor, const std::string& path) {
  struct stat opened {};
  struct stat named {};
  return fstat(descriptor, &opened) == 0 && stat(path.c_str(), &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

}  // namespace

// An error of one line, empty once the lock is held.
static std::string LockProblem(const TCampaignFolder& folder, const std::string& name,
                               int inherited) {
  int held = inherited;
  if (inherited >= 0) {
    if (!SameFile(inherited, folder.Lock())) {
      return "descriptor " + std::to_string(inherited) + " is not open on " + folder.Lock();
    }
  } else {
    mkdir(folder.Work().c_str(), 0755);
    held = open(folder.Lock().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (held < 0) return folder.Lock() + " cannot be opened: " + std::strerror(errno);
  }
  if (flock(held, LOCK_EX | LOCK_NB) != 0) {
    return "another run holds the campaign " + name + " (" + folder.Lock() + ")";
  }
  return {};  // the descriptor stays open, and the lock held, to the end
}

bool HoldCampaignLock(const TCampaignFolder& folder, const std::string& name, int inherited) {
  const std::string problem = LockProblem(folder, name, inherited);
  if (!problem.empty()) WriteFailureLine(problem);
  return problem.empty();
}

TFreshestJournals FreshestJournals(const TCampaignFolder& folder, int shards) {
  TFreshestJournals freshest;
  for (int shard = 1; shard <= shards; ++shard) {
    std::optional<TNamedJournal> stored;
    if (FileExists(folder.Stored(shard))) {
      TFileText text = ReadJournalText(folder.Stored(shard));
      if (!text.Contents) return Unreadable(text);
      stored = TNamedJournal{folder.Stored(shard), std::move(*text.Contents)};
    }
    std::optional<TNamedJournal> working;
    if (FileExists(folder.Working(shard))) {
      TFileText text = ReadWholeFile(folder.Working(shard));
      if (!text.Contents) return Unreadable(text);
      working = TNamedJournal{folder.Working(shard), std::move(*text.Contents)};
    }
    std::optional<TNamedJournal>& chosen =
        stored && (!working || Lines(working->Contents) < Lines(stored->Contents)) ? stored
                                                                                   : working;
    if (!chosen || chosen->Contents.empty()) continue;
    freshest.Journals.push_back({shard, {chosen->Path, ParseJournal(chosen->Contents)}});
  }
  return freshest;
}

TFreshestJournals StoredJournals(const TCampaignFolder& folder, int shards) {
  TFreshestJournals stored;
  for (int shard = 1; shard <= shards; ++shard) {
    if (!FileExists(folder.Stored(shard))) continue;
    TFileText text = ReadJournalText(folder.Stored(shard));
    if (!text.Contents) return Unreadable(text);
    stored.Journals.push_back({shard, {folder.Stored(shard), ParseJournal(*text.Contents)}});
  }
  return stored;
}

bool RunUnderWay(const TCampaignFolder& folder) {
  const int descriptor = open(folder.Lock().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) return false;
  const bool held = flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(descriptor);  // which lets go of the lock, when this took it
  return held;
}

std::optional<unsigned> LastRunCores(const TCampaignFolder& folder) {
  const std::optional<std::string> text = LogText(folder.LastCores());
  if (!text) return std::nullopt;
  std::string_view digits(*text);
  if (!digits.empty() && digits.back() == '\n') digits.remove_suffix(1);
  unsigned cores = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), cores);
  if (error != std::errc() || end != digits.data() + digits.size() || cores == 0) {
    return std::nullopt;
  }
  return cores;
}

bool FileExists(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0;
}

std::optional<std::string> LogText(const std::string& path) {
  if (!FileExists(path)) return std::string();
  TFileText text = ReadWholeFile(path);
  return text.Contents;
}

}  // namespace varnok
