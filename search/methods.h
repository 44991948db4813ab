#pragma once

namespace varnok {

class TSearchRun;

// Each method runs a whole search inside the run's frame, from BeginSearch to
// EndSearch, on the calling thread.

// Method 1: every N-digit tuple in lexicographic order ("Button 1").
void SearchAllTuples(TSearchRun& run);

// Method 2: counts through 10^(N-2)+1 .. 10^N-1 ("Method 2").
void SearchByCounting(TSearchRun& run);

// Method 3: each digit multiset of N-1 and N digits once ("Method 3").
void SearchMultisets(TSearchRun& run);

}  // namespace varnok
