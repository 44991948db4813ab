#include "campaign_runner/powers_folder.h"

#include "runs/journal_file.h"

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

}  // namespace varnok
