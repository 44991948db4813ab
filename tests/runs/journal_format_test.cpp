/*
 * Checks the text form of a journal: SearchRecord and TaskRecord write its lines, each a CRC-32 in
 * eight hexadecimal digits, a space and a payload, and ParseJournal reads them back. Most tests
 * take the search of ShardOfBase12 and the records of SomeTasks, change a byte, a field or the
 * format, and look at the state that comes back. The place of a fault decides it: a bad first line
 * means no journal, a bad line further on is damage, and a bad checksum or a cut in the last line
 * is only a torn end.
 */
#include "runs/journal_format.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "runs/checksum.h"

namespace varnok {
namespace {

// Leaves the fixed power and the format version at their defaults, which the first record shows as
// power=width and format=4. Tests of older formats set FormatVersion on their copy.
TJournalSearch ShardOfBase12() {
  TJournalSearch search;
  search.ProgramVersion = "1.0";
  search.Base = 12;
  search.LastWidth = 78;
  search.ShardIndex = 2;
  search.ShardCount = 4;
  search.TaskCount = 300;
  // The leading zero makes the padding visible: the record must say list=0badf00d, and the seven
  // digits badf00d are refused.
  search.TaskListChecksum = 0x0badf00du;
  return search;
}

// The records cover several numbers, none, and one of 39 digits, which no 64-bit integer holds.
// The last fingerprint has 2^64 - 1 in four fields, the greatest value each can be read back with.
// The indices leave gaps, as a shard's do, and 299 is the last of 300 tasks.
const std::vector<TTaskRecord> SomeTasks = {
    {0, "1:0", {"1", "2", "3"}, {}, TWalkFingerprint{1, 0, TLastSteps{0, 0, 0}}},
    {7, "3:1:2", {}, {}, TWalkFingerprint{1, 52, TLastSteps{3, 1, 0x5a}}},
    {299,
     "78:9",
     {"115132219018763992565095597973971522401"},
     {},
     TWalkFingerprint{
         2, 18446744073709551615u,
         TLastSteps{18446744073709551615u, 18446744073709551615u, 18446744073709551615u}}},
};

// Nothing is put between the records, since each ends with its own newline.
std::string JournalText(const TJournalSearch& search, const std::vector<TTaskRecord>& tasks) {
  std::string text = SearchRecord(search);
  for (const TTaskRecord& task : tasks) text += TaskRecord(task);
  return text;
}

TEST(Checksum, IsTheCrc32OfZlib) {
  // This is the well-known check value of the CRC for these nine digits, so another polynomial,
  // start value or bit order would show here.
  EXPECT_EQ(Crc32("123456789"), 0xcbf43926u);
  EXPECT_EQ(Crc32(""), 0u);
}

TEST(JournalFormat, ReadsBackWhatWasWritten) {
  // With 0 the power is each width's own and is written as the word width; 1 and 200 are written
  // as numbers.
  for (const int fixedPower : {0, 1, 200}) {
    TJournalSearch search = ShardOfBase12();
    search.FixedPower = fixedPower;
    const std::string text = JournalText(search, SomeTasks);
    const TJournalContents contents = ParseJournal(text);
    ASSERT_EQ(contents.State, TJournalState::Journal);
    EXPECT_EQ(contents.Search, search);
    EXPECT_EQ(contents.Tasks, SomeTasks);
    EXPECT_EQ(contents.WholeLength, text.size());
    EXPECT_FALSE(contents.TornLastRecord);
  }
}

TEST(JournalFormat, FirstRecordStatesTheSearch) {
  const std::string record = SearchRecord(ShardOfBase12());
  // Skips the eight checksum digits and the space after them.
  EXPECT_EQ(record.substr(9),
            "varnok-journal format=4 program=1.0 base=12 power=width widths=1-78 shard=2/4 "
            "tasks=300 list=0badf00d\n");
}

TEST(JournalFormat, EmptyTextIsAnEmptyJournal) {
  EXPECT_EQ(ParseJournal("").State, TJournalState::Empty);
}

// A crash may cut the last record anywhere: what is before it is kept whole,
// and the cut record is dropped, to run again.
TEST(JournalFormat, TornLastRecordIsIgnored) {
  const std::string whole = JournalText(ShardOfBase12(), SomeTasks);
  const std::size_t lastStart = whole.size() - TaskRecord(SomeTasks.back()).size();
  // A cut at lastStart itself would leave only whole records and nothing torn, so the cuts start
  // one byte later. The last of them takes away just the newline: even with its checksum and
  // payload complete, a record without its newline is torn.
  for (std::size_t cut = lastStart + 1; cut < whole.size(); ++cut) {
    const TJournalContents contents = ParseJournal(std::string_view(whole).substr(0, cut));
    ASSERT_EQ(contents.State, TJournalState::Journal) << cut;
    EXPECT_TRUE(contents.TornLastRecord);
    EXPECT_EQ(contents.WholeLength, lastStart);
    EXPECT_EQ(contents.Tasks, std::vector<TTaskRecord>(SomeTasks.begin(), SomeTasks.end() - 1));
  }
}

TEST(JournalFormat, ChangedByteInTheLastRecordIsATornRecord) {
  std::string text = JournalText(ShardOfBase12(), SomeTasks);
  // Turns the 0 near the end of ...2401 into a 1. The record still has a valid form, so only its
  // checksum can tell that it changed.
  text[text.size() - 3] ^= 1;
  const TJournalContents contents = ParseJournal(text);
  EXPECT_EQ(contents.State, TJournalState::Journal);
  EXPECT_TRUE(contents.TornLastRecord);
  EXPECT_EQ(contents.Tasks.size(), SomeTasks.size() - 1);
}

TEST(JournalFormat, ChangedByteBeforeTheLastRecordIsDamage) {
  std::string text = JournalText(ShardOfBase12(), SomeTasks);
  const std::size_t secondTask =
      SearchRecord(ShardOfBase12()).size() + TaskRecord(SomeTasks[0]).size();
  // Place 12 comes after eight checksum digits, a space and three letters, so it is the k of the
  // word task. A whole record follows this one, so the fault cannot be taken for a torn end.
  text[secondTask + 12] = '5';
  const TJournalContents contents = ParseJournal(text);
  EXPECT_EQ(contents.State, TJournalState::Damaged);
  EXPECT_EQ(contents.DamagedLine, 3u);
}

// The line with its checksum's hexadecimal letters in upper case: the same
// value in a form the program never writes.
std::string UpperCaseChecksum(std::string line) {
  for (std::size_t place = 0; place < 8; ++place) {
    // In ASCII a capital stands 32 below its small letter: 'a' is 97 and 'A' is 65. Digits stay as
    // they are.
    if (line[place] >= 'a' && line[place] <= 'f') line[place] = static_cast<char>(line[place] - 32);
  }
  return line;
}

TEST(JournalFormat, OtherFilesAreNotJournals) {
  const std::string header = SearchRecord(ShardOfBase12());
  std::string otherChecksum = header;
  // The new digit is still a hexadecimal one, so the checksum keeps its form and only its value is
  // wrong.
  otherChecksum[0] = otherChecksum[0] == '0' ? '1' : '0';
  // A checksum of digits alone would come back unchanged, and the upper-case entry below would
  // then be a good record.
  ASSERT_NE(UpperCaseChecksum(header), header) << "a checksum with a letter in it";
  // The third text needs its length given because it starts with a zero byte, and its E is written
  // \x45 because \x7fE would be read as a single escape. A cut first record is refused, not torn:
  // without it no search is known. The last entry has whole records in the wrong order.
  const std::vector<std::string> others = {
      "hello\n",
      "1\n2\n3\n",
      std::string("\0\x7f\x45LF", 5),
      header.substr(0, header.size() - 1),  // the first record cut short
      otherChecksum,
      UpperCaseChecksum(header),
      TaskRecord(SomeTasks[0]) + header,
  };
  for (const std::string& text : others) {
    EXPECT_EQ(ParseJournal(text).State, TJournalState::NotAJournal) << text;
  }
}

// A first record with a good checksum must still have every field in place.
TEST(JournalFormat, FirstRecordWithAFieldWrongIsNotAJournal) {
  const std::string payload =
      "varnok-journal format=1 program=1.0 base=12 power=width widths=1-78 shard=2/4 "
      "tasks=300 list=0badf00d";
  // Some values are well formed and fail by their range: power=0 must be written as width, widths
  // start at 1 and may not run backwards, and a shard lies between 1 and the count. The count may
  // not pass the 300 tasks, so 2/301 fails.
  const std::vector<std::pair<std::string, std::string>> changes = {
      {"base=12", "base=-12"},
      {"power=width", "power=0"},
      {"widths=1-78", "widths=0-78"},
      {"widths=1-78", "widths=79-78"},
      {"shard=2/4", "shard=2"},
      {"tasks=300", "tasks=3x"},
      {" list=0badf00d", ""},
      {"format=1", "version=1"},
      {"program=1.0", "program="},
      {"shard=2/4", "shard=0/4"},
      {"shard=2/4", "shard=5/4"},
      {"shard=2/4", "shard=2/301"},
      {"shard=2/4", "shard=1/2000000000"},  // more shards than tasks
      {"list=0badf00d", "list=0BADF00D"},
      {"list=0badf00d", "list=badf00d"},
  };
  for (const auto& [from, to] : changes) {
    std::string changed = payload;
    changed.replace(changed.find(from), from.size(), to);
    char checksum[9];
    std::snprintf(checksum, sizeof checksum, "%08x", Crc32(changed));
    // The checksum is taken over the changed payload, so the refusal can come only from the field.
    EXPECT_EQ(ParseJournal(std::string(checksum) + " " + changed + "\n").State,
              TJournalState::NotAJournal)
        << changed;
  }
}

// As many shards as tasks is the most a run cuts a search into.
TEST(JournalFormat, OneTaskAShardIsAJournal) {
  TJournalSearch search = ShardOfBase12();
  // Gives shard 300/300 of 300 tasks, the last one allowed; a count of 301 is refused above.
  search.ShardIndex = search.ShardCount = 300;
  EXPECT_EQ(ParseJournal(SearchRecord(search)).Search, search);
}

// A task record's checksum in upper case is damage, though its value holds.
TEST(JournalFormat, TaskRecordWithAnUpperCaseChecksumIsDamaged) {
  const std::string record = TaskRecord(SomeTasks[0]);
  ASSERT_NE(UpperCaseChecksum(record), record) << "a checksum with a letter in it";
  // The whole record after the changed one matters: as the last line, it could pass for a torn
  // end.
  const TJournalContents contents = ParseJournal(
      SearchRecord(ShardOfBase12()) + UpperCaseChecksum(record) + TaskRecord(SomeTasks[1]));
  EXPECT_EQ(contents.State, TJournalState::Damaged);
  EXPECT_EQ(contents.DamagedLine, 2u);
}

// A checked line: the payload after its CRC-32.
std::string CheckedLine(const std::string& payload) {
  // Eight digits and the closing zero of the C string.
  char checksum[9];
  std::snprintf(checksum, sizeof checksum, "%08x", Crc32(payload));
  return std::string(checksum) + " " + payload + "\n";
}

// A task record in any other form than the program writes is damage, even
// with a good checksum.
TEST(JournalFormat, TaskRecordInAnotherFormIsDamaged) {
  // Each number has one accepted spelling, without sign, leading zero or trailing letter, and
  // single spaces part the words. Two spaces after the 7 therefore leave the key empty. The
  // program word in the last payload is refused because format 1 has no place for it.
  const std::vector<std::string> payloads = {
      "task 07 3:1:2",
      "task +7 3:1:2",
      "task 7x 3:1:2",
      "task 7  153",
      "task 7 3:1:2 0153",
      "task 7 3:1:2 +153",
      "task 7 3:1:2 153x",
      "task 7 3:1:2  153",
      "task -7 3:1:2",
      "task 7",
      "task 7 3:1:2 program=1.1",
  };
  const std::string header = SearchRecord(ShardOfBase12());
  // Format 1 asks for no fingerprint. Under format 4 these payloads would be damaged for lacking
  // one, whatever else they hold.
  TJournalSearch formatOne = ShardOfBase12();
  formatOne.FormatVersion = 1;
  for (const std::string& payload : payloads) {
    const std::string next = TaskRecord(SomeTasks[0]);
    const TJournalContents contents =
        ParseJournal(SearchRecord(formatOne) + CheckedLine(payload) + next);
    EXPECT_EQ(contents.State, TJournalState::Damaged) << payload;
    EXPECT_EQ(contents.DamagedLine, 2u) << payload;
  }
  EXPECT_EQ(
      ParseJournal(header + CheckedLine("task 7 3:1:2 program=") + TaskRecord(SomeTasks[0])).State,
      TJournalState::Damaged);
}

// Format 2 on names the program of a record that another version wrote;
// format 3 adds the fingerprint of its walk, format 4 its last steps.
TEST(JournalFormat, TaskRecordOfAnotherVersionReadsBack) {
  const struct {
    int Format;
    TWalkFingerprint Walk;
    std::string Text;
  } cases[] = {
      {4,
       {1, 42, TLastSteps{2, 1, 0xbeef}},
       "task 7 3:1:2 program=1.1 walk=1:42:2:1:beef 153 370\n"},
      {4, {1, 0, TLastSteps{0, 0, 0}}, "task 7 3:1:2 program=1.1 walk=1:0:0:0:0 153 370\n"},
      {3, {1, 42}, "task 7 3:1:2 program=1.1 walk=1:42 153 370\n"},
  };
  for (const auto& c : cases) {
    const TTaskRecord record{7, "3:1:2", {"153", "370"}, "1.1", c.Walk};
    TJournalSearch search = ShardOfBase12();
    search.FormatVersion = c.Format;
    const std::string text = SearchRecord(search) + TaskRecord(record);
    // The last "task " starts the payload of the task record, past its checksum; the first record
    // has only "tasks=", which does not match.
    EXPECT_EQ(text.substr(text.rfind("task ")), c.Text);
    EXPECT_EQ(ParseJournal(text).Tasks, std::vector<TTaskRecord>{record}) << c.Text;
  }
}

// A journal of format 2 has no fingerprints: its records read back without.
TEST(JournalFormat, FormatTwoRecordsHaveNoFingerprint) {
  TJournalSearch formatTwo = ShardOfBase12();
  formatTwo.FormatVersion = 2;
  // With no walk given, TaskRecord writes no walk word, which format 2 would refuse.
  const TTaskRecord record{7, "3:1:2", {"153"}, "1.1"};
  const TJournalContents contents = ParseJournal(JournalText(formatTwo, {record}));
  ASSERT_EQ(contents.State, TJournalState::Journal);
  EXPECT_EQ(contents.Search.FormatVersion, 2);
  EXPECT_EQ(contents.Tasks, std::vector<TTaskRecord>{record});
}

// From format 3 on the fingerprint is the word after the program's, always
// there, in the one form of its format; formats 1 and 2 have no room for it.
TEST(JournalFormat, FingerprintInAnotherPlaceOrFormIsDamaged) {
  // The two decimal limits differ by one from a good record: 18446744073709551616 is 2^64, and 1
  // followed by sixteen zeros is the same in hexadecimal. In format 4 the second of the last steps
  // may not pass the first, so 1:2:0 fails where 2:1:0 has the right form. The last field is
  // lower-case hexadecimal without leading zeros, so 0a, A and g fail.
  const std::vector<std::pair<int, std::string>> damaged = {
      {3, "task 7 3:1:2"},
      {3, "task 7 3:1:2 153"},
      {3, "task 7 3:1:2 153 walk=1:5"},
      {3, "task 7 3:1:2 walk=1:5 program=1.1"},
      {3, "task 7 3:1:2 walk=1:"},
      {3, "task 7 3:1:2 walk=:5"},
      {3, "task 7 3:1:2 walk=1"},
      {3, "task 7 3:1:2 walk=0:5"},
      {3, "task 7 3:1:2 walk=1:05"},
      {3, "task 7 3:1:2 walk=1:+5"},
      {3, "task 7 3:1:2 walk=1:5:5"},
      {3, "task 7 3:1:2 walk=1:18446744073709551616"},
      {3, "task 7 3:1:2 Walk=1:5"},
      {3, "task 7 3:1:2 walk=1:5:2:1:0"},
      {4, "task 7 3:1:2 walk=1:5"},
      {4, "task 7 3:1:2 walk=1:5:2:1"},
      {4, "task 7 3:1:2 walk=1:5:2:1:0:0"},
      {4, "task 7 3:1:2 walk=1:5:1:2:0"},
      {4, "task 7 3:1:2 walk=1:5:02:1:0"},
      {4, "task 7 3:1:2 walk=1:5:2:01:0"},
      {4, "task 7 3:1:2 walk=1:5:2:1:"},
      {4, "task 7 3:1:2 walk=1:5:2:1:0a"},
      {4, "task 7 3:1:2 walk=1:5:2:1:A"},
      {4, "task 7 3:1:2 walk=1:5:2:1:g"},
      {4, "task 7 3:1:2 walk=1:5:2:1:10000000000000000"},
      {4, "task 7 3:1:2 walk=1:5:-2:1:0"},
      {2, "task 7 3:1:2 walk=1:5"},
      {1, "task 7 3:1:2 walk=1:5"},
  };
  for (const auto& [format, payload] : damaged) {
    TJournalSearch search = ShardOfBase12();
    search.FormatVersion = format;
    const TJournalContents contents =
        ParseJournal(SearchRecord(search) + CheckedLine(payload) + CheckedLine("task 8 3:1:3"));
    EXPECT_EQ(contents.State, TJournalState::Damaged) << format << ": " << payload;
  }
}

// A journal of a later format is told from a file that is not a journal,
// whatever its first record holds after the format.
TEST(JournalFormat, LaterFormatIsNamed) {
  // x=y is no field of a first record, yet the state is OtherFormat: the format is judged before
  // the fields after it.
  const TJournalContents contents = ParseJournal(CheckedLine("varnok-journal format=5 x=y"));
  EXPECT_EQ(contents.State, TJournalState::OtherFormat);
  EXPECT_EQ(contents.Search.FormatVersion, 5);
  // Format 0, below the first one, is also told apart from a file that is no journal.
  EXPECT_EQ(ParseJournal(CheckedLine("varnok-journal format=0 program=1.0")).State,
            TJournalState::OtherFormat);
}

TEST(JournalFormat, SameWholeSearchIgnoresTheShardIndexAndTheVersions) {
  const TJournalSearch search = ShardOfBase12();
  TJournalSearch otherShard = search;
  otherShard.ShardIndex = 3;
  EXPECT_TRUE(SameWholeSearch(search, otherShard));
  TJournalSearch otherCount = search;
  // Shards 2 and 3 of 4 are parts of one cut of the search; 2 of 5 belongs to another cut, so its
  // tasks would not fit with theirs.
  otherCount.ShardCount = 5;
  EXPECT_FALSE(SameWholeSearch(search, otherCount));
  TJournalSearch otherBase = search;
  otherBase.Base = 11;
  EXPECT_FALSE(SameWholeSearch(search, otherBase));
  TJournalSearch otherVersion = search;
  // Both versions change at once and the search stays the same, as it must for journals of
  // different formats to merge.
  otherVersion.FormatVersion = 1;
  otherVersion.ProgramVersion = "0.9";
  EXPECT_TRUE(SameWholeSearch(search, otherVersion));
}

}  // namespace
}  // namespace varnok
