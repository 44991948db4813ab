/*
 * Leads from a request to the campaign's settings, and from those to the survey of its journals.
 * An existing campaign.conf is read by ReadSettings, also when another start has just made it, so
 * the request is put to the file's settings on both ways. A failure is written here as one line,
 * and the caller gets an empty optional with the exit status to pass on.
 */
#include "campaign_runner/campaign_reading.h"

#include <cerrno>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

#include "campaign_runner/failure_line.h"
#include "runs/journal_file.h"

namespace varnok {

TSettingsOrStatus ReadSettings(const TCampaignRequest& request, const TCampaignFolder& folder,
                               const std::string& name) {
  if (!FileExists(folder.Conf())) {
    WriteFailureLine("no campaign " + name + " in " + request.Campaigns);
    return {std::nullopt, 1};
  }
  const TFileText conf = ReadWholeFile(folder.Conf());
  if (!conf.Contents) {
    WriteFailureLine(conf.Error);
    return {std::nullopt, 1};
  }
  // The request's own values go in along with the text, so a refusal, status 2, can come from the
  // file or from what was asked.
  TSettingsRead read = ReadCampaignSettings(*conf.Contents, folder.Conf(), request.Base,
                                            request.FixedPower, request.Shards, request.LastWidth);
  if (!read.Settings) {
    WriteFailureLine(read.Error);
    return {std::nullopt, 2};
  }
  return {read.Settings, 0};
}

namespace {

// Whether the folder holds the journal of a frontier's width range (see
// scripts/frontier), whose folder a campaign of the same base would share.
bool HoldsAFrontier(const TCampaignFolder& folder) {
  std::error_code error;
  // With an error code, a folder that does not exist yet gives an empty iteration, so a new
  // campaign passes.
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path(), error)) {
    const std::string file = entry.path().filename().string();
    if ((file.starts_with("widths-") || file.starts_with("under-way-widths-")) &&
        file.ends_with(".journal.xz")) {
      return true;
    }
  }
  return false;
}

}  // namespace

TSettingsOrStatus BeginOrReadSettings(const TCampaignRequest& request,
                                      const TCampaignFolder& folder, const std::string& name,
                                      TBeginning begin) {
  // An existing file is read whatever `begin` says; with Never and no file, ReadSettings writes
  // the failure and answers 1.
  if (FileExists(folder.Conf()) || begin == TBeginning::Never) {
    return ReadSettings(request, folder, name);
  }
  if (begin == TBeginning::WithShardsOnly && !request.Shards) {
    WriteFailureLine("no campaign " + name + " in " + request.Campaigns +
                     ": --sync begins one only with --shards N");
    return {std::nullopt, 2};
  }
  if (HoldsAFrontier(folder)) {
    WriteFailureLine(folder.Path() +
                     " holds a frontier (scripts/frontier): no campaign is begun "
                     "in its folder");
    return {std::nullopt, 2};
  }
  const TCampaignSettings settings{request.Base, request.FixedPower, request.Shards.value_or(256),
                                   request.LastWidth.value_or(0)};
  std::error_code error;
  std::filesystem::create_directories(folder.Path(), error);
  std::string written = folder.Conf() + ".XXXXXX";
  // mkstemp puts a unique ending over the X's in place, so `written` then holds the real name and
  // two starts do not share a file.
  const int descriptor = mkstemp(written.data());
  if (descriptor < 0) {
    WriteFailureLine(folder.Path() + " cannot be written");
    return {std::nullopt, 1};
  }
  // mkstemp makes the file readable by its owner alone, hence the fchmod. The fsync comes before
  // the link, so that campaign.conf does not name contents still to reach the disk.
  const bool whole = WriteWhole(descriptor, CampaignConfText(settings)) &&
                     fchmod(descriptor, 0644) == 0 && fsync(descriptor) == 0;
  close(descriptor);
  // link fails with EEXIST where a rename would replace the other start's file. errno must be read
  // before the unlink below, which may change it.
  const bool linked = whole && link(written.c_str(), folder.Conf().c_str()) == 0;
  const bool taken = whole && !linked && errno == EEXIST;
  // Drops the temporary name in each case; once linked, the file lives on as campaign.conf.
  unlink(written.c_str());
  if (linked) return {settings, 0};
  if (taken) return ReadSettings(request, folder, name);  // another start's, a moment before
  WriteFailureLine(folder.Conf() + " cannot be written");
  return {std::nullopt, 1};
}

std::optional<TRunTimes> CampaignRunTimes(const TCampaignFolder& folder) {
  const std::optional<std::string> processorLog = LogText(folder.ProcessorLog());
  const std::optional<std::string> jobLog = LogText(folder.JobLog());
  // A missing log reads as empty text and is no failure. When both logs are unreadable, the
  // processor log is the one named.
  if (!processorLog || !jobLog) {
    WriteFailureLine((processorLog ? folder.JobLog() : folder.ProcessorLog()) + " cannot be read");
    return std::nullopt;
  }
  return ReadRunTimes(*processorLog, *jobLog);
}

// Fills the result as far as it gets: when the journals fail, Settings is there and Survey is not,
// so callers must test Survey.
TSurveyedCampaign SurveyTheCampaign(const TCampaignRequest& request, const TCampaignFolder& folder,
                                    const std::string& name, TJournalsRead journals) {
  const TSettingsOrStatus settings = ReadSettings(request, folder, name);
  if (!settings.Settings) return {std::nullopt, std::nullopt, settings.Status};
  const int shards = settings.Settings->Shards;
  TShardJournals read = journals == TJournalsRead::Freshest ? FreshestJournals(folder, shards)
                                                            : StoredJournals(folder, shards);
  if (!read.Error.empty()) {
    WriteFailureLine(read.Error);
    return {settings.Settings, std::nullopt, read.Status};
  }
  TSurveyRead survey = SurveyCampaign(*settings.Settings, std::move(read.Journals));
  if (!survey.Survey) WriteFailureLine(survey.Error);
  return {settings.Settings, std::move(survey.Survey), survey.Status};
}

}  // namespace varnok
