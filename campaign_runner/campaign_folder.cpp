/*
 * Picks the journal text that counts for each shard, and guards a campaign's folder with a lock on
 * its work/lock. The journal readers stop at the first file that fails and hand its error and
 * status back unprinted, whereas the functions that take the lock write their failure line
 * themselves. The lock comes first: temporary files are cleared and the job log is begun only by
 * the process that holds it.
 */
#include "campaign_runner/campaign_folder.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "campaign_runner/failure_line.h"
#include "campaign_runner/file_replace.h"
#include "runs/journal_text.h"

namespace varnok {

namespace {

// Starts from an empty result, so the journals read before the failing one are dropped: a caller
// gets every stored shard or an error, not a part.
TShardJournals Unreadable(const TFileText& text) {
  TShardJournals unreadable;
  unreadable.Error = text.Error;
  unreadable.Status = text.Kind == TFailureKind::MustChange ? 2 : 1;
  return unreadable;
}

}  // namespace

int HoldTheLock(const std::string& folder, const std::string& held) {
  const std::string work = folder + "/work";
  const std::string lock = work + "/lock";
  std::error_code error;
  std::filesystem::create_directories(work, error);
  // The lock is the flock, not the file's existence, so a lock file left by a dead run blocks
  // nobody. O_CLOEXEC keeps the descriptor out of programs started later, which could otherwise
  // hold the lock past this process.
  const int descriptor = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (descriptor < 0) {
    WriteFailureLine(lock + " cannot be opened: " + std::strerror(errno));
    return -1;
  }
  if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    WriteFailureLine("another run holds " + held + " (" + lock + ")");
    close(descriptor);
    return -1;
  }
  // Only under the lock: before it, a .tmp file might belong to a run still writing it.
  for (const std::string& place : {folder, work}) {
    for (const auto& entry : std::filesystem::directory_iterator(place, error)) {
      if (entry.path().extension() == ".tmp") std::filesystem::remove(entry.path(), error);
    }
  }
  return descriptor;
}

bool TakeHoldOfCampaign(const TCampaignFolder& folder, const std::string& name) {
  // The descriptor stays open, and the lock held, to the end of the process.
  if (HoldTheLock(folder.Path(), "the campaign " + name) < 0) return false;
  // A job log already there is left alone, which keeps the rows of earlier runs.
  if (FileExists(folder.JobLog())) return true;
  const std::string written = ReplaceFile(folder.JobLog(), JobLogHeader + "\n");
  if (!written.empty()) WriteFailureLine(written);
  return written.empty();
}

bool StoredIsFresher(const std::optional<std::string>& stored,
                     const std::optional<std::string>& working) {
  const auto lines = [](const std::string& text) {
    return std::count(text.begin(), text.end(), '\n');
  };
  // Stored 120 lines against 100 takes the stored one; 120 against 120 keeps the working copy. A
  // last line cut short has no newline and does not count.
  return stored && (!working || lines(*working) < lines(*stored));
}

TFreshestJournal FreshestJournal(const std::string& stored, const std::string& working) {
  TFreshestJournal freshest;
  const auto unreadable = [&](const TFileText& text) {
    freshest.Error = text.Error;
    freshest.Status = text.Kind == TFailureKind::MustChange ? 2 : 1;
    return freshest;
  };
  std::optional<std::string> storedText;
  if (FileExists(stored)) {
    TFileText text = ReadJournalText(stored);
    if (!text.Contents) return unreadable(text);
    storedText = std::move(text.Contents);
  }
  std::optional<std::string> workingText;
  if (FileExists(working)) {
    TFileText text = ReadWholeFile(working);
    if (!text.Contents) return unreadable(text);
    workingText = std::move(text.Contents);
  }
  freshest.FromStore = StoredIsFresher(storedText, workingText);
  freshest.Path = freshest.FromStore ? stored : working;
  // FromStore is true only when storedText has a value, so the dereference holds. With neither
  // file there, Text is empty and Path names the working copy all the same.
  freshest.Text = freshest.FromStore ? std::move(*storedText) : std::move(workingText).value_or("");
  return freshest;
}

TShardJournals FreshestJournals(const TCampaignFolder& folder, int shards) {
  TShardJournals freshest;
  for (int shard = 1; shard <= shards; ++shard) {
    TFreshestJournal journal = FreshestJournal(folder.Stored(shard), folder.Working(shard));
    if (!journal.Error.empty()) return {{}, std::move(journal.Error), journal.Status};
    // Journals may thus be shorter than the shard count, which is why each entry carries its shard
    // number.
    if (journal.Text.empty()) continue;
    freshest.Journals.push_back({shard, {journal.Path, ParseJournal(journal.Text)}});
  }
  return freshest;
}

TShardJournals StoredJournals(const TCampaignFolder& folder, int shards) {
  TShardJournals stored;
  for (int shard = 1; shard <= shards; ++shard) {
    if (!FileExists(folder.Stored(shard))) continue;
    TFileText text = ReadJournalText(folder.Stored(shard));
    if (!text.Contents) return Unreadable(text);
    stored.Journals.push_back({shard, {folder.Stored(shard), ParseJournal(*text.Contents)}});
  }
  return stored;
}

bool RunUnderWay(const TCampaignFolder& folder) {
  // Without O_CREAT, so that asking makes no file; no lock file means no run.
  const int descriptor = open(folder.Lock().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) return false;
  // Tests the lock by trying to take it. errno is read before close, which may change it.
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
  // "16\n" gives 16. "16 x" stops short of the end, and "0" and an empty or missing file are no
  // count either: all answer nullopt.
  if (error != std::errc() || end != digits.data() + digits.size() || cores == 0) {
    return std::nullopt;
  }
  return cores;
}

bool FileExists(const std::string& path) {
  struct stat status {};
  // lstat does not follow links, so a link whose target is gone still counts as there.
  return lstat(path.c_str(), &status) == 0;
}

std::optional<std::string> LogText(const std::string& path) {
  if (!FileExists(path)) return std::string();
  TFileText text = ReadWholeFile(path);
  return text.Contents;
}

std::string CampaignsFolder() {
  const char* campaigns = std::getenv("VARNOK_CAMPAIGNS");
  return campaigns != nullptr && *campaigns != '\0' ? campaigns : "campaigns";
}

}  // namespace varnok
