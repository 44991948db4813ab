#include "runs/journal_format.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "runs/checksum.h"

namespace varnok {

namespace {

constexpr std::string_view SearchMagic = "varnok-journal";
constexpr std::string_view TaskWord = "task";
constexpr std::size_t ChecksumDigits = 8;

std::string Hex8(std::uint32_t value) {
  std::string text(ChecksumDigits, '0');
  for (std::size_t place = ChecksumDigits; place-- > 0; value >>= 4) {
    text[place] = "0123456789abcdef"[value & 0xfu];
  }
  return text;
}

std::string Line(std::string_view payload) {
  std::string line = Hex8(Crc32(payload));
  line += ' ';
  line += payload;
  line += '\n';
  return line;
}

// The whole text as an unsigned integer in the given radix.
template <typename TValue>
std::optional<TValue> ParseUnsigned(std::string_view text, int radix = 10) {
  TValue value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, radix);
  if (text.empty() || text[0] == '-' || text[0] == '+' || error != std::errc{} || stop != end) {
    return std::nullopt;
  }
  return value;
}

// The parts of a text between one separator and the next.
std::vector<std::string_view> FieldsOf(std::string_view text, char separator) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(separator, start), text.size());
    fields.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return fields;
}

std::vector<std::string_view> Words(std::string_view text) { return FieldsOf(text, ' '); }

// Lower-case hexadecimal without leading zeros.
std::string HexOf(std::uint64_t value) {
  std::string text;
  do {
    text.insert(text.begin(), "0123456789abcdef"[value & 0xfu]);
    value >>= 4;
  } while (value != 0);
  return text;
}

// Eight lower-case hexadecimal digits, the only form Hex8 writes.
std::optional<std::uint32_t> ParseHex8(std::string_view text) {
  const auto value = ParseUnsigned<std::uint32_t>(text, 16);
  if (!value || Hex8(*value) != text) return std::nullopt;
  return value;
}

// The payload of one line without its break, when its checksum holds.
std::optional<std::string_view> CheckedPayload(std::string_view line) {
  if (line.size() < ChecksumDigits + 1 || line[ChecksumDigits] != ' ') return std::nullopt;
  const auto checksum = ParseHex8(line.substr(0, ChecksumDigits));
  const std::string_view payload = line.substr(ChecksumDigits + 1);
  if (!checksum || *checksum != Crc32(payload)) return std::nullopt;
  return payload;
}

// Reads the words "name=value" of the first record in a fixed order.
class TFieldReader {
 public:
  explicit TFieldReader(std::vector<std::string_view> words) : words_(std::move(words)) {}

  std::optional<std::string_view> Next(std::string_view name) {
    if (next_ >= words_.size()) return std::nullopt;
    const std::string_view word = words_[next_++];
    if (word.size() <= name.size() || word.substr(0, name.size()) != name ||
        word[name.size()] != '=') {
      return std::nullopt;
    }
    return word.substr(name.size() + 1);
  }

  template <typename TValue>
  bool NextNumber(std::string_view name, TValue& value) {
    const std::optional<std::string_view> text = Next(name);
    const std::optional<TValue> number = text ? ParseUnsigned<TValue>(*text) : std::nullopt;
    if (number) value = *number;
    return number.has_value();
  }

  bool NextHex8(std::string_view name, std::uint32_t& value) {
    const std::optional<std::string_view> text = Next(name);
    const std::optional<std::uint32_t> number = text ? ParseHex8(*text) : std::nullopt;
    if (number) value = *number;
    return number.has_value();
  }

  // "A<separator>B" as two numbers.
  bool NextPair(std::string_view name, char separator, int& first, int& second) {
    const std::optional<std::string_view> text = Next(name);
    if (!text) return false;
    const std::size_t split = text->find(separator);
    if (split == std::string_view::npos) return false;
    const auto a = ParseUnsigned<int>(text->substr(0, split));
    const auto b = ParseUnsigned<int>(text->substr(split + 1));
    if (!a || !b) return false;
    first = *a;
    second = *b;
    return true;
  }

  bool AtEnd() const { return next_ == words_.size(); }

 private:
  std::vector<std::string_view> words_;
  std::size_t next_ = 0;
};

bool ReadsFormat(int format) {
  return format >= OldestJournalFormat && format <= JournalFormatVersion;
}

bool ReadPowerRule(TFieldReader& fields, int& fixedPower) {
  const std::optional<std::string_view> power = fields.Next("power");
  if (power == "width") {
    fixedPower = 0;
    return true;
  }
  const auto value = power ? ParseUnsigned<int>(*power) : std::nullopt;
  if (!value || *value == 0) return false;
  fixedPower = *value;
  return true;
}

std::optional<TJournalSearch> ParseSearch(std::string_view payload) {
  std::vector<std::string_view> words = Words(payload);
  if (words.empty() || words[0] != SearchMagic) return std::nullopt;
  words.erase(words.begin());
  TFieldReader fields(std::move(words));
  TJournalSearch search;
  if (!fields.NextNumber("format", search.FormatVersion)) return std::nullopt;
  if (!ReadsFormat(search.FormatVersion)) return search;  // the rest may be anything
  const std::optional<std::string_view> program = fields.Next("program");
  if (!program || program->empty()) return std::nullopt;
  search.ProgramVersion = *program;
  const bool read = fields.NextNumber("base", search.Base) &&
                    ReadPowerRule(fields, search.FixedPower) &&
                    fields.NextPair("widths", '-', search.FirstWidth, search.LastWidth) &&
                    fields.NextPair("shard", '/', search.ShardIndex, search.ShardCount) &&
                    fields.NextNumber("tasks", search.TaskCount) &&
                    fields.NextHex8("list", search.TaskListChecksum) && fields.AtEnd();
  // No run cuts a search into more shards than tasks; a count above that is
  // refused here, before a merge or a resume would make room for its shards.
  if (!read || search.FirstWidth < 1 || search.FirstWidth > search.LastWidth ||
      search.ShardIndex < 1 || search.ShardIndex > search.ShardCount ||
      static_cast<std::size_t>(search.ShardCount) > search.TaskCount) {
    return std::nullopt;
  }
  return search;
}

bool IsDecimal(std::string_view text) {
  if (text.empty() || (text[0] == '0' && text.size() > 1)) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

constexpr std::string_view ProgramWord = "program=";
constexpr std::string_view WalkWord = "walk=";

// A count in decimal without leading zeros.
std::optional<std::uint64_t> ParseCount(std::string_view text) {
  return IsDecimal(text) ? ParseUnsigned<std::uint64_t>(text) : std::nullopt;
}

// A digest in lower-case hexadecimal without leading zeros, the only form
// HexOf writes.
std::optional<std::uint64_t> ParseDigest(std::string_view text) {
  const auto value = ParseUnsigned<std::uint64_t>(text, 16);
  if (!value || HexOf(*value) != text) return std::nullopt;
  return value;
}

// "walk=V:C" (format 3) or "walk=V:C:L:K:D" (format 4 on): V from 1, C, L
// and K counts, K at most L (see FingerprintText).
std::optional<TWalkFingerprint> ParseWalk(std::string_view word, int format) {
  if (!word.starts_with(WalkWord)) return std::nullopt;
  word.remove_prefix(WalkWord.size());
  const std::vector<std::string_view> fields = FieldsOf(word, ':');
  const std::size_t expected = format >= LastStepsFormat ? 5 : 2;
  if (fields.size() != expected) return std::nullopt;
  if (!IsDecimal(fields[0])) return std::nullopt;
  const auto version = ParseUnsigned<int>(fields[0]);
  const auto choices = ParseCount(fields[1]);
  if (!version || *version == 0 || !choices) return std::nullopt;
  TWalkFingerprint walk{*version, *choices};
  if (format < LastStepsFormat) return walk;
  const auto leaves = ParseCount(fields[2]);
  const auto compared = ParseCount(fields[3]);
  const auto digest = ParseDigest(fields[4]);
  if (!leaves || !compared || *compared > *leaves || !digest) return std::nullopt;
  walk.LastSteps = TLastSteps{*leaves, *compared, *digest};
  return walk;
}

std::optional<TTaskRecord> ParseTask(std::string_view payload, int format) {
  const std::vector<std::string_view> words = Words(payload);
  if (words.size() < 3 || words[0] != TaskWord || !IsDecimal(words[1]) || words[2].empty()) {
    return std::nullopt;
  }
  const std::optional<std::size_t> index = ParseUnsigned<std::size_t>(words[1]);
  if (!index) return std::nullopt;
  TTaskRecord task{*index, std::string(words[2]), {}, {}, {}};
  std::size_t word = 3;
  if (format >= 2 && word < words.size() && words[word].starts_with(ProgramWord)) {
    task.ProgramVersion = words[word++].substr(ProgramWord.size());
    if (task.ProgramVersion.empty()) return std::nullopt;
  }
  if (format >= FingerprintFormat) {
    task.Walk = word < words.size() ? ParseWalk(words[word++], format) : std::nullopt;
    if (!task.Walk) return std::nullopt;
  }
  for (; word < words.size(); ++word) {
    if (!IsDecimal(words[word])) return std::nullopt;
    task.Numbers.emplace_back(words[word]);
  }
  return task;
}

// The lines of a text one at a time, each with its line break; the last has
// none when the text does not end in one. A journal is read line by line,
// so that a file of many short lines (a damaged one, say) takes no more
// memory than its text.
class TLineCursor {
 public:
  explicit TLineCursor(std::string_view text) : rest_(text) {}

  bool AtEnd() const { return rest_.empty(); }

  std::string_view Next() {
    const std::size_t end = std::min(rest_.find('\n'), rest_.size() - 1);
    const std::string_view line = rest_.substr(0, end + 1);
    rest_.remove_prefix(end + 1);
    return line;
  }

 private:
  std::string_view rest_;
};

// The payload of a whole line: checked, and ended by a line break.
std::optional<std::string_view> WholePayload(std::string_view line) {
  if (line.empty() || line.back() != '\n') return std::nullopt;
  return CheckedPayload(line.substr(0, line.size() - 1));
}

std::string PowerText(int fixedPower) {
  return fixedPower == 0 ? std::string("width") : std::to_string(fixedPower);
}

std::string ShardText(const TJournalSearch& search) {
  return std::to_string(search.ShardIndex) + "/" + std::to_string(search.ShardCount);
}

std::string TaskListText(const TJournalSearch& search) {
  return std::to_string(search.TaskCount) + " tasks, list " + Hex8(search.TaskListChecksum);
}

}  // namespace

TJournalContents ParseJournal(std::string_view text) {
  TJournalContents contents;
  TLineCursor lines(text);
  if (lines.AtEnd()) return contents;
  const std::string_view header = lines.Next();
  const std::optional<std::string_view> first = WholePayload(header);
  const std::optional<TJournalSearch> search = first ? ParseSearch(*first) : std::nullopt;
  if (!search) {
    contents.State = TJournalState::NotAJournal;
    return contents;
  }
  contents.Search = *search;
  if (!ReadsFormat(search->FormatVersion)) {
    contents.State = TJournalState::OtherFormat;
    return contents;
  }
  contents.State = TJournalState::Journal;
  contents.WholeLength = header.size();
  for (std::size_t number = 2; !lines.AtEnd(); ++number) {
    const std::string_view line = lines.Next();
    const std::optional<std::string_view> payload = WholePayload(line);
    std::optional<TTaskRecord> task =
        payload ? ParseTask(*payload, search->FormatVersion) : std::nullopt;
    if (!task) {
      const bool last = lines.AtEnd();
      contents.TornLastRecord = last;
      contents.State = last ? TJournalState::Journal : TJournalState::Damaged;
      contents.DamagedLine = last ? 0 : number;
      return contents;
    }
    contents.Tasks.push_back(std::move(*task));
    contents.WholeLength += line.size();
  }
  return contents;
}

bool SameWholeSearch(const TJournalSearch& a, const TJournalSearch& b) {
  TJournalSearch first = a;
  first.ShardIndex = b.ShardIndex;
  first.FormatVersion = b.FormatVersion;
  first.ProgramVersion = b.ProgramVersion;
  return first == b;
}

std::string SearchDifferences(const TJournalSearch& journal, const TJournalSearch& run) {
  std::string text;
  const auto differ = [&text](std::string_view what, const std::string& journalValue,
                              const std::string& runValue) {
    if (journalValue == runValue) return;
    if (!text.empty()) text += "; ";
    text += std::string(what) + " " + journalValue + ", not " + runValue;
  };
  differ("base", std::to_string(journal.Base), std::to_string(run.Base));
  differ("power", PowerText(journal.FixedPower), PowerText(run.FixedPower));
  differ("widths", WidthsText(journal), WidthsText(run));
  differ("shard", ShardText(journal), ShardText(run));
  differ("task list of", TaskListText(journal), TaskListText(run));
  return text;
}

std::string WidthsText(const TJournalSearch& search) {
  const std::string last = std::to_string(search.LastWidth);
  return search.FirstWidth == search.LastWidth ? last
                                               : std::to_string(search.FirstWidth) + " to " + last;
}

std::string WidthsPhrase(int first, int last) {
  return first == last ? "width " + std::to_string(first)
                       : "widths " + std::to_string(first) + " to " + std::to_string(last);
}

std::string DescribeSearch(const TJournalSearch& search) {
  std::string text = "base " + std::to_string(search.Base) + ", power = ";
  text += PowerText(search.FixedPower);
  text += ", widths " + WidthsText(search);
  text += ", shard " + ShardText(search);
  return text;
}

std::string SearchRecord(const TJournalSearch& search) {
  std::string payload(SearchMagic);
  payload += " format=" + std::to_string(search.FormatVersion);
  payload += " program=" + search.ProgramVersion;
  payload += " base=" + std::to_string(search.Base);
  payload += " power=";
  payload += PowerText(search.FixedPower);
  payload +=
      " widths=" + std::to_string(search.FirstWidth) + "-" + std::to_string(search.LastWidth);
  payload += " shard=" + ShardText(search);
  payload += " tasks=" + std::to_string(search.TaskCount);
  payload += " list=" + Hex8(search.TaskListChecksum);
  return Line(payload);
}

std::string TaskRecord(const TTaskRecord& task) {
  std::string payload(TaskWord);
  payload += ' ' + std::to_string(task.Index) + ' ' + task.Key;
  if (!task.ProgramVersion.empty()) {
    payload += ' ';
    payload += ProgramWord;
    payload += task.ProgramVersion;
  }
  if (task.Walk) payload += ' ' + FingerprintText(*task.Walk);
  for (const std::string& number : task.Numbers) {
    payload += ' ';
    payload += number;
  }
  return Line(payload);
}

std::optional<TWalkFingerprint> FingerprintInFormat(int format, const TWalkTrace& trace) {
  if (format < FingerprintFormat) return std::nullopt;
  TWalkFingerprint walk{WalkVersion, trace.Choices};
  if (format >= LastStepsFormat)
    walk.LastSteps = TLastSteps{trace.Leaves, trace.Compared, trace.Digest};
  return walk;
}

bool FingerprintsDiffer(const TWalkFingerprint& a, const TWalkFingerprint& b) {
  if (a.Version != b.Version) return false;
  if (a.Choices != b.Choices) return true;
  return a.LastSteps && b.LastSteps && *a.LastSteps != *b.LastSteps;
}

std::string FingerprintText(const TWalkFingerprint& walk) {
  std::string text(WalkWord);
  text += std::to_string(walk.Version) + ':' + std::to_string(walk.Choices);
  if (const auto& steps = walk.LastSteps) {
    text += ':' + std::to_string(steps->Leaves) + ':' + std::to_string(steps->Compared) + ':' +
            HexOf(steps->Digest);
  }
  return text;
}

}  // namespace varnok
