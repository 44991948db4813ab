/*
 * Reads back what the campaign has stored and judges it against itself. The table's rows are
 * matched with their list files. Each row handed on for judging has its compressed journal read,
 * parsed and surveyed as the only shard of its order, and the numbers found there must spell the
 * same list. A failure comes back as one line with status 1 or 2, and the judging stops at the
 * first order that fails.
 */
#include "campaign_runner/powers_folder.h"

#include "campaign_runner/failure_line.h"
#include "runs/journal_file.h"
#include "runs/journal_text.h"

namespace varnok {

TStoredOrders ReadStoredOrders(const TPowersFolder& folder) {
  TStoredOrders read;
  const std::optional<std::string> table = LogText(folder.Table());
  if (!table) {
    read.Error = folder.Table() + " cannot be read";
    read.Status = 1;
    return read;
  }
  TPowersTable rows = ReadPowersTable(*table, folder.Table());
  if (!rows.Rows) {
    read.Error = rows.Error;
    read.Status = 2;
    return read;
  }
  read.TableRows = std::move(*rows.Rows);
  // A list that is absent and one that cannot be read both come to StoredRows as nullopt.
  read.Rows = StoredRows(read.TableRows, [&](int order) -> std::optional<std::string> {
    if (!FileExists(folder.List(order))) return std::nullopt;
    return ReadWholeFile(folder.List(order)).Contents;
  });
  return read;
}

TSurveyRead SurveyOrder(int order, TParsedJournal journal) {
  std::vector<TShardJournal> journals;
  journals.push_back({1, std::move(journal)});
  TSurveyRead read = SurveyCampaign({PowersBase, order, 1}, std::move(journals));
  // One journal that does not merge is not of its order's search (its task
  // list) or disagrees with itself: it must change before it is run on.
  if (!read.Survey && read.Status == 1) read.Status = 2;
  return read;
}

std::string OrderWords(int order) { return "power " + std::to_string(order) + ": "; }

int JudgeStoredOrders(const TPowersFolder& folder, const std::vector<TPowerRow>& stored) {
  for (const TPowerRow& row : stored) {
    const int order = row.Order;
    const std::string path = folder.Stored(order);
    const TFileText text = ReadJournalText(path);
    if (!text.Contents) {
      WriteFailureLine(OrderWords(order) + text.Error);
      return text.Kind == TFailureKind::MustChange ? 2 : 1;
    }
    const TSurveyRead read = SurveyOrder(order, {path, ParseJournal(*text.Contents)});
    if (!read.Survey) {
      WriteFailureLine(OrderWords(order) + read.Error);
      return read.Status;
    }
    // With 120 tasks and 119 done the line ends in "lacks 1 task".
    if (const std::size_t lacking = read.Survey->Tasks - read.Survey->Done; lacking > 0) {
      WriteFailureLine(OrderWords(order) + path + " lacks " + std::to_string(lacking) +
                       (lacking == 1 ? " task" : " tasks"));
      return 1;
    }
    // A list that cannot be read has no contents, which compares unequal to any text, so it fails
    // here too.
    if (ReadWholeFile(folder.List(order)).Contents != DecimalListText(read.Survey->Numbers)) {
      WriteFailureLine(OrderWords(order) + folder.List(order) + " is not the list of " + path);
      return 1;
    }
  }
  return 0;
}

}  // namespace varnok
