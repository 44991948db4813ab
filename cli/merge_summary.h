#pragma once

#include <optional>
#include <string>

#include "runs/merge.h"
#include "search/search_view.h"

namespace varnok {

// What a merge found, complete or not, in a fixed form for scripts: one item
// a line, its name and its values separated by tabs, in this order:
//
//   tasks     T      the tasks of the whole search
//   done      D      the tasks recorded in the journals
//   shards    N      the shards the search is cut into
//   first     F      the narrowest width the search reaches
//   widths    L      the widest width the search reaches
//   searched  W      every task of every width from F up to W is recorded
//                    (F - 1: none)
//   bound     U      the width above which no number of the base and power
//                    rule can be
//   range     A B N  for each width range the journals are of, in order: its
//                    first and last widths and its shards
//   shard     K  M   for each shard lacking tasks, in order: M of its tasks
//                    are recorded in no journal given
//   number    X      each number found so far, in increasing order, in base
//                    digitsBase (10: decimal)
//   work      D  L   the work of the tasks recorded and of the others, in the
//                    walk's choices (see TWork): D / (D + L) of the search is
//                    done, and what is left takes L / D times the time spent
//
// The search is complete when D equals T. A later version may add items
// after these; a script skips the names it does not know.
std::string MergeSummary(const TMerged& merged, int digitsBase);

// What a complete merge prints after its numbers: "88 numbers of 29 distinct
// widths from 1 to 39; searched widths 1 to 60 in 0.08 seconds; the search is
// complete: 4 shards, 16776 tasks" ("widths 1 to 41 in 1 shard, 560 tasks,
// widths 42 to 43 in 4 shards, 800 tasks" of several width ranges); without
// the time when seconds is nullopt.
std::string CompleteMergeLine(const TMerged& merged, std::optional<double> seconds,
                              const TNumberSeparators& separators);

}  // namespace varnok
