/*
 * Carries results between a campaign's work folder and its stored, compressed journals.
 * SyncJournals runs a TSync, which first moves processor times and the job log into the campaign's
 * logs, then goes through the shards one by one, copying whichever journal is ahead over the
 * other. Source files of the logs are removed only after the log is stored, so a failed sync can
 * be run again without losing rows. The first failure writes one line and ends the run.
 */
#include "campaign_runner/campaign_sync.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>

#include <sys/stat.h>

#include "campaign_runner/failure_line.h"
#include "campaign_runner/file_replace.h"
#include "campaign_runner/log_text.h"
#include "campaign_runner/run_log.h"
#include "runs/journal_file.h"
#include "runs/journal_format.h"
#include "runs/journal_text.h"
#include "runs/xz_text.h"

namespace varnok {

namespace {

// "1m2.50s" as seconds; nullopt for anything else.
std::optional<double> MinutesAndSeconds(std::string_view text) {
  // For "1m2.50s", m is 1 and the seconds are the 7 - 1 - 2 = 4 characters "2.50", so the answer
  // is 62.5. The text is known to hold an 'm' before back() is called, and the final 's' keeps the
  // length from going below zero.
  const std::size_t m = text.find('m');
  if (m == std::string_view::npos || text.back() != 's') return std::nullopt;
  const std::string_view minutes = text.substr(0, m);
  const std::string_view seconds = text.substr(m + 1, text.size() - m - 2);
  if (!AllDigits(minutes) || seconds.empty() || seconds.front() == ' ') return std::nullopt;
  const std::optional<double> wholeMinutes = DecimalSeconds(minutes);
  const std::optional<double> rest = DecimalSeconds(seconds);
  if (!wholeMinutes || !rest) return std::nullopt;
  return *wholeMinutes * 60 + *rest;
}

// A line of `times`: "0m0.01s 0m0.00s", its user and system time added.
std::optional<double> TimesLine(std::string_view line) {
  const std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  const std::optional<double> user = MinutesAndSeconds(line.substr(0, blank));
  const std::optional<double> system = MinutesAndSeconds(line.substr(blank + 1));
  if (!user || !system) return std::nullopt;
  return *user + *system;
}

// Modification time in whole seconds, or 0 when the file cannot be examined.
long long FileTime(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 ? static_cast<long long>(status.st_mtime) : 0;
}

// Holds references to the folder and settings, so both must outlive it; SyncJournals uses it
// within a single statement.
class TSync {
 public:
  TSync(const TCampaignFolder& folder, const TCampaignSettings& settings)
      : folder_(folder), settings_(settings) {}

  int Run() {
    // A failure in either log stops the run before any journal is touched. Shards synced before a
    // later failure stay synced.
    if (!LogShardTimes() || !AddJobLogOfParallel()) return 1;
    for (int shard = 1; shard <= settings_.Shards; ++shard) {
      if (!Sync(shard)) return 1;
    }
    return 0;
  }

 private:
  // Answers false so that a caller can report and give up in one return statement.
  bool Fail(const std::string& error) {
    WriteFailureLine(error);
    return false;
  }

  bool LogShardTimes() {
    std::vector<std::string> cpuFiles;
    std::error_code error;
    // With the error code given, a work folder that cannot be opened yields no entries instead of
    // an exception, and there is then nothing to log.
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Work(), error)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("part") && name.ends_with(".cpu") && entry.is_regular_file()) {
        cpuFiles.push_back(entry.path().string());
      }
    }
    // Directory order is unspecified; sorting makes the order of the rows repeatable. It is by
    // text, so part10.cpu comes before part2.cpu.
    std::sort(cpuFiles.begin(), cpuFiles.end());
    TRunLog log(folder_.ProcessorLog(), ProcessorLogHeader);
    bool any = false;
    for (const std::string& path : cpuFiles) {
      const TFileText text = ReadWholeFile(path);
      if (!text.Contents) return Fail(text.Error);
      for (std::string& row : ShardTimeRows(*text.Contents, FileTime(path))) {
        log.Add(std::move(row));
        any = true;
      }
    }
    if (any) {
      const std::string stored = log.Store();
      if (!stored.empty()) {
        return Fail("the processor time of the shards run elsewhere could not be logged: " +
                    stored);
      }
    }
    // Reached only once the rows are stored. Removing a file earlier would lose its times if the
    // log could not be written.
    for (const std::string& path : cpuFiles) std::remove(path.c_str());
    return true;
  }

  // GNU parallel, in the recipe that runs the shards on other hosts, writes
  // its job log in work/ (joblog.tsv), where no checkout, stash or pull of
  // the repository replaces the file under it: its rows that core-time.tsv
  // lacks are added, and the file removed (with joblog.tsv.added, the count
  // of rows an earlier version added).
  bool AddJobLogOfParallel() {
    const std::string path = folder_.Work() + "/joblog.tsv";
    if (!FileExists(path)) return true;
    const TFileText text = ReadWholeFile(path);
    if (!text.Contents) return Fail(text.Error);
    // Its header, where it wrote one, is the log's own and stays out.
    TRunLog log(folder_.JobLog(), JobLogHeader);
    for (const std::string_view row : TextLines(*text.Contents)) {
      if (row != JobLogHeader) log.Add(std::string(row));
    }
    const std::string stored = log.Store();
    if (!stored.empty()) return Fail("the job log of the run could not be added: " + stored);
    std::remove(path.c_str());
    std::remove((path + ".added").c_str());
    return true;
  }

  // Brings one shard's two copies together. An absent file leaves its optional empty, which
  // differs from a file that exists but holds nothing; a file that exists but cannot be read fails
  // the sync rather than counting as absent.
  bool Sync(int shard) {
    std::optional<std::string> stored;
    if (FileExists(folder_.Stored(shard))) {
      TFileText text = ReadJournalText(folder_.Stored(shard));
      if (!text.Contents) return Fail(folder_.Stored(shard) + " cannot be unpacked");
      stored = std::move(text.Contents);
    }
    std::optional<std::string> working;
    if (FileExists(folder_.Working(shard))) {
      TFileText text = ReadWholeFile(folder_.Working(shard));
      if (!text.Contents) return Fail(text.Error);
      working = std::move(text.Contents);
    }
    // This has to come before the working copy is checked or packed: otherwise an older working
    // journal would be stored over one with more records. Dereferencing stored relies on a true
    // answer implying that a stored journal exists.
    if (StoredIsFresher(stored, working)) {
      const std::string error = ReplaceFile(folder_.Working(shard), *stored);
      if (!error.empty()) return Fail(error);
      return true;  // the working copy is the stored journal now
    }
    if (!working || working->empty()) return true;  // not begun
    // Checked before anything is packed, so that a journal of another search or shard cannot
    // replace the stored one.
    if (!OfItsShard(*working, shard)) {
      return Fail(folder_.Working(shard) + " is not shard " + std::to_string(shard) + " of " +
                  std::to_string(settings_.Shards) + " of varnok-cli " +
                  SearchWords(settings_.Base, settings_.FixedPower, settings_.LastWidth) +
                  "; it is not stored");
    }
    // Equal texts leave the stored file untouched and save the packing.
    if (stored && *stored == *working) return true;
    const std::optional<std::string> packed = PackXz(*working);
    const std::string error = packed ? ReplaceFile(folder_.Stored(shard), *packed)
                                     : folder_.Stored(shard) + " cannot be packed";
    if (!error.empty()) {
      return Fail("the journal of shard " + std::to_string(shard) + " could not be stored in " +
                  folder_.Path() + ": " + error);
    }
    return true;
  }

  bool OfItsShard(const std::string& journal, int shard) const {
    // Only the first line is parsed, since it names the search. Without a newline, npos + 1 wraps
    // to 0 and the parser gets an empty text, not a half-written line.
    const TJournalContents contents = ParseJournal(journal.substr(0, journal.find('\n') + 1));
    const TJournalSearch& search = contents.Search;
    return contents.State == TJournalState::Journal && search.Base == settings_.Base &&
           search.FixedPower == settings_.FixedPower && search.ShardIndex == shard &&
           search.ShardCount == settings_.Shards;
  }

  const TCampaignFolder& folder_;
  const TCampaignSettings& settings_;
};

}  // namespace

// Works as a small state machine: a host line opens a run, a line of digits may give its end, and
// the second line of times closes it. The lines "node7", "1700000000", "0m0.01s 0m0.00s" and
// "1m2.50s 0m0.50s" give the row 1700000000, node7, 1, 63.00, separated by tabs. The first times
// line is only counted, as it is the shell's own.
std::vector<std::string> ShardTimeRows(std::string_view cpu, long long fileTime) {
  std::vector<std::string> rows;
  std::string host, end;
  int times = 0;
  for (const std::string_view line : TextLines(cpu)) {
    if (const std::optional<double> seconds = TimesLine(line)) {
      if (host.empty()) continue;
      if (++times == 2) {
        rows.push_back((end.empty() ? std::to_string(fileTime) : end) + "\t" + host +
                       Formatted("\t1\t%.2f", *seconds));
        // Without a host, further times lines are skipped until a new host line opens the next
        // run.
        host.clear();
      }
      continue;
    }
    // Digits are an end time only straight after the host. Anywhere else the line falls through
    // and is read as a host name.
    if (AllDigits(line) && !host.empty() && times == 0 && end.empty()) {
      end = line;
      continue;
    }
    const std::size_t start = line.find_first_not_of(" \t");
    const std::string_view word =
        start == std::string_view::npos ? std::string_view() : line.substr(start);
    // A new host line discards whatever was gathered for an unfinished run, so a run with one
    // times line leaves no row and lends nothing to the next.
    host = std::string(word.substr(0, word.find_first_of(" \t")));
    end.clear();
    times = 0;
  }
  return rows;
}

int SyncJournals(const TCampaignFolder& folder, const TCampaignSettings& settings) {
  return TSync(folder, settings).Run();
}

}  // namespace varnok
