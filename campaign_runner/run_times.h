#pragma once

#include <cstddef>
#include <string_view>

namespace varnok {

// The time a campaign's shard runs took, from its two logs:
//
//   processor-time.tsv  End, Host, Shards, ProcessorSeconds: the processor
//                       time of the shard runs, logged by the runner at each
//                       store and by the job runners' recipes
//   core-time.tsv       GNU parallel's job log of the shard runs: the host
//                       second, the run time fourth, the command ninth
//
// A row of either whose time is no number is skipped (the headers among
// them), and so is a job-log row of a command that runs no shard.
struct TRunTimes {
  double ProcessorSeconds = 0;
  std::size_t ProcessorRows = 0;
  double RunSeconds = 0;     // of the shard runs in the job log
  std::size_t Machines = 0;  // the hosts named in either
};

// ":", the machine that ran parallel in the job log, is the one named in the
// processor-time log when that has rows.
TRunTimes ReadRunTimes(std::string_view processorLog, std::string_view jobLog);

}  // namespace varnok
