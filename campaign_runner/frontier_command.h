#pragma once

namespace varnok {

// varnok-campaign frontier ...: the front end of the frontiers (see
// TFrontierRequest), its arguments after the word "frontier". Answers the
// exit status.
int FrontierCommand(int argc, char** argv);

}  // namespace varnok
