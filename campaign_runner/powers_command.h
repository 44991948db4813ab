#pragma once

namespace varnok {

// varnok-campaign fixed-powers ...: the front end of the fixed-power
// campaign (see TPowersRequest), its arguments after the word
// "fixed-powers". Answers the exit status.
int FixedPowersCommand(int argc, char** argv);

}  // namespace varnok
