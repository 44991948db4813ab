#pragma once

// The groups of window tests; each runs its Qt Test class and answers the
// number of failed test functions.

namespace varnok::gui_tests {

int RunSpinEditTests(int argc, char** argv);
int RunMainWindowTests(int argc, char** argv);
int RunScalingTests(int argc, char** argv);
int RunDensitiesTests(int argc, char** argv);

// For the densities tests, in a process of their own: prints the device pixel
// ratio, Button3's width, and the shown window's frame and the screen's free
// area (left, top, width, height), in logical pixels.
int PrintWindowScale(int argc, char** argv);

}  // namespace varnok::gui_tests
