/*
 * Brings journals of shards that were run elsewhere into a campaign's folder, then the log rows
 * that go with them. Run passes the candidates one at a time to Consider, which tests the file,
 * the shard, the search, the agreement with what is stored and the gain, and walks sample tasks
 * again last, just before storing. A refusal moves on to the next journal; a stop, or a stored
 * journal that cannot be read or written, ends the take-up. The shards gathered in ours_ choose
 * the job-log rows, so the logs come after the journals. The exit status builds up in status_.
 */
#include "campaign_runner/take_up.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <vector>

#include <sys/stat.h>

#include "campaign_runner/failure_line.h"
#include "campaign_runner/file_replace.h"
#include "campaign_runner/log_rows.h"
#include "campaign_runner/run_log.h"
#include "campaign_runner/this_machine.h"
#include "cli/stop_signal.h"
#include "runs/double_check.h"
#include "runs/journal_text.h"
#include "runs/search_tasks.h"
#include "runs/xz_text.h"

namespace varnok {

namespace {

// The journals of the folder: part*.journal, then part*.journal.xz, each in
// the order of their names' bytes.
std::vector<std::string> CandidatesIn(const std::string& from) {
  std::vector<std::string> plain, packed;
  std::error_code error;
  // With an error code given, a folder that cannot be opened yields no entries, and the list stays
  // empty.
  for (const auto& entry : std::filesystem::directory_iterator(from, error)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with("part")) continue;
    if (name.ends_with(".journal")) plain.push_back(entry.path().string());
    if (name.ends_with(".journal.xz")) packed.push_back(entry.path().string());
  }
  // A directory is read in no set order, so sorting makes the take-up repeatable. When a shard has
  // both a plain and a packed journal, the packed one is measured against what the plain one left
  // stored.
  std::sort(plain.begin(), plain.end());
  std::sort(packed.begin(), packed.end());
  plain.insert(plain.end(), packed.begin(), packed.end());
  return plain;
}

// "K" of partK.journal(.xz), as the name has it.
std::string ShardText(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  // The 4 is the length of "part", which CandidatesIn has made sure of. In "part12.journal.xz" the
  // ending starts at 6, so 6 - 4 = 2 characters are taken: "12".
  return name.substr(4, name.rfind(".journal") - 4);
}

// K of partK.journal(.xz), 0 when the name holds no shard number.
int ShardOfName(const std::string& path) {
  const std::optional<int> shard = CampaignCount(ShardText(path));
  return shard ? *shard : 0;
}

// stat follows links, so a link to a regular file passes and a link to nothing does not. A pipe is
// kept out because reading it could wait forever.
bool IsRegularFile(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// The lines of a journal's whole records, the first record's among them.
std::vector<std::string_view> RecordLines(std::string_view text, std::size_t records) {
  // Each line keeps its line break, so that Union can append it unchanged. The views point into
  // the caller's text, which must outlive them.
  std::vector<std::string_view> lines;
  while (lines.size() < records && !text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) break;
    lines.push_back(text.substr(0, end + 1));
    text.remove_prefix(end + 1);
  }
  return lines;
}

// Serves one take-up. It keeps references to the request and to the folder the request points to,
// so both must outlive it and Folder must not be null.
class TTakeUp {
 public:
  explicit TTakeUp(const TTakeUpRequest& request)
      : request_(request), folder_(*request.Folder), settings_(request.Settings) {}

  int Run() {
    for (const std::string& path : CandidatesIn(request_.From)) {
      // Only an end of the take-up answers false; a refused journal answers true and shows in
      // status_ alone. Ending here leaves out the log rows and the closing line.
      if (!Consider(path)) return status_;
    }
    if (!ours_.empty() && !AddLogRows()) status_ = std::max(status_, 1);
    std::printf("campaign %s: took up %zu journals of %s (%zu of the campaign's search)\n",
                request_.Name.c_str(), taken_, request_.From.c_str(), ours_.size());
    return std::fflush(stdout) == 0 ? status_ : 1;
  }

 private:
  // Marks the exit status without ending the take-up. storedOnes picks the plural, for refusals
  // made before the shard is known.
  void Refuse(const std::string& path, const std::string& why, bool storedOnes = false) {
    WriteFailureLine(path + " is refused: " + why +
                     (storedOnes ? "; the stored journals are kept" : "; the stored one is kept"));
    status_ = std::max(status_, 1);
  }

  // False when the take-up must end (a stop, a file that cannot be written).
  bool Consider(const std::string& path) {
    if (!IsRegularFile(path)) {
      Refuse(path, "it is not a file (a link to nothing, a folder or a pipe)", true);
      return true;
    }
    const int shard = ShardOfName(path);
    if (shard == 0 || shard > settings_.Shards) {
      Refuse(path, request_.Name + " has no shard " + ShardText(path), true);
      return true;
    }
    TFileText text = ReadJournalText(path);
    if (!text.Contents) {
      Refuse(path, path.ends_with(".xz") ? "it cannot be unpacked" : "it cannot be read");
      return true;
    }
    TParsedJournal candidate{path, ParseJournal(*text.Contents)};
    const TJournalSearch& search = candidate.Contents.Search;
    // The widths are not compared here; journals that differ in them show up as more than one
    // range after the merge. A text in any other state than Journal also goes on to the merge.
    if (candidate.Contents.State == TJournalState::Journal &&
        !(search.Base == settings_.Base && search.FixedPower == settings_.FixedPower &&
          search.ShardIndex == shard && search.ShardCount == settings_.Shards)) {
      Refuse(path, "it is not shard " + std::to_string(shard) + " of " +
                       std::to_string(settings_.Shards) + " of varnok-cli " +
                       SearchWords(settings_.Base, settings_.FixedPower, settings_.LastWidth));
      return true;
    }
    std::optional<TParsedJournal> stored;
    if (!ReadStored(shard, stored)) return false;
    // A shard with nothing stored is held against another shard's journal, so that a candidate of
    // a different search is still noticed. With nothing stored at all, the candidate is merged
    // alone.
    const std::optional<TParsedJournal> reference = stored ? stored : AnyStored();
    std::vector<TParsedJournal> both{candidate};
    if (reference) both.push_back(*reference);
    const TMerged agreed = MergeParsedJournals(both, TasksOfJournalSearch);
    if (agreed.State == TMergeState::Refused) {
      Refuse(path, agreed.Error);
      return true;
    }
    if (agreed.Ranges.size() > 1) {
      Refuse(path, path + " and " + reference->Path + " are journals of different searches (" +
                       RangesText(agreed) + ")");
      return true;
    }
    const std::size_t tasks = candidate.Contents.Tasks.size();
    const std::size_t storedTasks = stored ? stored->Contents.Tasks.size() : 0;
    // Noted before the gain is measured, so that a journal with no new tasks can still bring its
    // log rows.
    ours_.insert(shard);
    // With a stored journal of its shard, the merge above was of the two:
    // its tasks recorded are their union.
    const std::size_t union_ = stored ? agreed.RecordedCount : tasks;
    // With tasks 1 to 5 stored, a candidate of 2 to 4 leaves the union at 5 and is passed over
    // without a refusal; one of 4 to 7 makes it 7 and goes on.
    if (stored && storedTasks > 0 && union_ <= storedTasks) return true;
    if (union_ == 0) return true;
    const std::optional<bool> matches = WalkedAgain(candidate, path);
    if (!matches) return false;
    if (!*matches) return true;
    // When the candidate alone holds the whole union, its text replaces the stored one as it
    // stands. The two are joined only when the stored journal has tasks that the candidate lacks.
    const std::string journal =
        union_ > tasks && stored ? Union(*stored, *text.Contents, candidate) : *text.Contents;
    return Store(shard, journal);
  }

  // Shard k's stored journal, when it has one; false when it cannot be read.
  bool ReadStored(int shard, std::optional<TParsedJournal>& stored) {
    // A shard without a stored journal is no failure: stored stays empty and the answer is true.
    if (!FileExists(folder_.Stored(shard))) return true;
    TFileText text = ReadJournalText(folder_.Stored(shard));
    if (!text.Contents) {
      WriteFailureLine(text.Error);
      status_ = 1;
      return false;
    }
    // The text is kept because Union copies records from it, not from the parsed form. It is read
    // afresh for each candidate, so a second journal of a shard meets what the first one stored.
    storedTexts_[shard] = std::move(*text.Contents);
    stored = TParsedJournal{folder_.Stored(shard), ParseJournal(storedTexts_[shard])};
    return true;
  }

  // The first stored journal of any shard, for a shard that has none.
  std::optional<TParsedJournal> AnyStored() const {
    for (int shard = 1; shard <= settings_.Shards; ++shard) {
      if (!FileExists(folder_.Stored(shard))) continue;
      TFileText text = ReadJournalText(folder_.Stored(shard));
      if (text.Contents) return TParsedJournal{folder_.Stored(shard), ParseJournal(*text.Contents)};
    }
    return std::nullopt;
  }

  static std::string RangesText(const TMerged& merged) {
    std::string text;
    for (const TJournalSearch& range : merged.Ranges) {
      text += (text.empty() ? "widths " : "; widths ") + std::to_string(range.FirstWidth) + " to " +
              std::to_string(range.LastWidth);
    }
    return text;
  }

  // Walks a sample of the candidate's tasks again; nullopt after a stop.
  std::optional<bool> WalkedAgain(const TParsedJournal& candidate, const std::string& path) {
    const std::size_t tasks = candidate.Contents.Tasks.size();
    // Adding 99 rounds the share up: 450 tasks at 1 per cent give 549 / 100 = 5. For 100 tasks the
    // share would be 1, and the minimum of 3 holds.
    const std::size_t count = std::max<std::size_t>(3, (tasks * request_.SamplePercent + 99) / 100);
    const TDrawnTasks drawn =
        DrawParsedTasks({candidate}, TasksOfJournalSearch, count, RandomSeed());
    const TWalkedAgain walked = WalkDrawnTasks(drawn, request_.Cores, StopSignal());
    // Tested before the mismatches, because a walk cut short says nothing about the tasks it did
    // not reach.
    if (!walked.Completed) {
      WriteFailureLine("the take-up was stopped (status " + std::to_string(StoppedStatus()) + ")");
      status_ = StoppedStatus();
      return std::nullopt;
    }
    if (walked.Mismatches.empty()) return true;
    Refuse(path, "a task walked again here does not match its record (" +
                     walked.Mismatches.begin()->second + ")");
    return false;
  }

  // The stored journal's whole records, then the candidate's records of the
  // tasks it lacks, as they stand.
  std::string Union(const TParsedJournal& stored, const std::string& candidateText,
                    const TParsedJournal& candidate) const {
    const std::string& storedText = storedTexts_.at(candidate.Contents.Search.ShardIndex);
    // Cuts off whatever follows the last whole record, so that the appended records do not run on
    // from a broken one.
    std::string text(storedText.substr(0, stored.Contents.WholeLength));
    std::set<std::size_t> have;
    for (const TTaskRecord& record : stored.Contents.Tasks) have.insert(record.Index);
    const std::vector<std::string_view> lines =
        RecordLines(candidateText, candidate.Contents.Tasks.size() + 1);
    for (std::size_t place = 0; place < candidate.Contents.Tasks.size(); ++place) {
      if (!have.contains(candidate.Contents.Tasks[place].Index)) text += lines[place + 1];
    }
    return text;
  }

  bool Store(int shard, const std::string& journal) {
    const std::optional<std::string> packed = PackXz(journal);
    // Packing and replacing report through one string, and an empty one means that the journal is
    // stored.
    const std::string error = packed ? ReplaceFile(folder_.Stored(shard), *packed)
                                     : folder_.Stored(shard) + " cannot be packed";
    if (!error.empty()) {
      WriteFailureLine("the journal of shard " + std::to_string(shard) +
                       " could not be stored: " + error);
      status_ = 1;
      return false;
    }
    ++taken_;
    return true;
  }

  // The job-log rows of the shards taken, of the campaign's own command, and
  // the processor-time rows, that the campaign's logs lack.
  bool AddLogRows() {
    std::string ofShard = " --jobs 1 --shard ";
    const std::string base =
        "--base " + std::to_string(settings_.Base) +
        (settings_.FixedPower == 0 ? "" : " --power " + std::to_string(settings_.FixedPower));
    const auto ourCommand = [&](std::string_view row) {
      for (const int shard : ours_) {
        // For base 16 without a fixed power, shard 2 of 8 gives "--base 16 --jobs 1 --shard 2/8 ".
        // The closing space keeps 2/8 from matching a row of 2/80.
        const std::string command =
            base + ofShard + std::to_string(shard) + "/" + std::to_string(settings_.Shards) + " ";
        if (row.find(command) != std::string_view::npos) return true;
      }
      return false;
    };
    // Processor-time rows are not chosen by command; this lets each one through to the checks of
    // RowsToAdd.
    const auto any = [](std::string_view) { return true; };
    // Each log on its own: the rows of one refused do not keep the other's out.
    const bool jobs =
        AddRows(request_.From + "/core-time.tsv", folder_.JobLog(), TLogKind::Jobs, ourCommand);
    const bool processor = AddRows(request_.From + "/processor-time.tsv", folder_.ProcessorLog(),
                                   TLogKind::Processor, any);
    return jobs && processor;
  }

  bool AddRows(const std::string& from, const std::string& to, TLogKind kind,
               const std::function<bool(std::string_view)>& wanted) {
    // A folder without this log has nothing to add, which is no failure.
    if (!FileExists(from)) return true;
    const std::optional<std::string> log = LogText(from);
    const std::optional<std::string> existing = LogText(to);
    if (!log || !existing) {
      WriteFailureLine((log ? to : from) + " cannot be read");
      return false;
    }
    // The processor log has a fixed header, while the job log keeps the first line it already has.
    const std::string header = kind == TLogKind::Processor
                                   ? std::string(ProcessorLogHeader)
                                   : existing->substr(0, existing->find('\n'));
    const TRowsToAdd rows =
        RowsToAdd(*log, from, *existing, header, kind, wanted, SecondsSince1970());
    if (!rows.Error.empty()) {
      WriteFailureLine(rows.Error);
      return false;
    }
    // Reached only when RowsToAdd reports no error, so one refused row keeps out the other rows of
    // the same log.
    TRunLog added(to, header);
    for (const std::string& row : rows.Rows) added.Add(row);
    const std::string error = added.Store();
    if (!error.empty()) WriteFailureLine(error);
    return error.empty();
  }

  const TTakeUpRequest& request_;
  const TCampaignFolder& folder_;
  const TCampaignSettings& settings_;
  std::map<int, std::string> storedTexts_;  // by shard
  std::set<int> ours_;                      // the shards of the journals of the campaign's search
  std::size_t taken_ = 0;
  int status_ = 0;
};

}  // namespace

int TakeUpJournals(const TTakeUpRequest& request) { return TTakeUp(request).Run(); }

}  // namespace varnok
