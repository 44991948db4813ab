// Runs the window tests, all groups or the one named as the first argument
// ("spin_edit", "main_window", "scaling", "densities"); the remaining
// arguments go to Qt Test. The group "window_scale", run only when named,
// serves the densities tests.

#include <QApplication>
#include <QLocale>

#include <cstdio>
#include <cstring>
#include <vector>

#include "app/device_pixel_ratio.h"
#include "tests/gui/gui_tests.h"

namespace {

struct TGroup {
  const char* Name;
  int (*Run)(int argc, char** argv);
};

constexpr TGroup Groups[] = {{"spin_edit", varnok::gui_tests::RunSpinEditTests},
                             {"main_window", varnok::gui_tests::RunMainWindowTests},
                             {"scaling", varnok::gui_tests::RunScalingTests},
                             {"densities", varnok::gui_tests::RunDensitiesTests}};
constexpr TGroup NamedOnly = {"window_scale", varnok::gui_tests::PrintWindowScale};

bool IsGroupName(const char* argument) {
  if (std::strcmp(NamedOnly.Name, argument) == 0) return true;
  for (const TGroup& group : Groups) {
    if (std::strcmp(group.Name, argument) == 0) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  varnok::KeepDevicePixelRatioWhole();
  QApplication application(argc, argv);
  // The tests close windows and must not end the application by that.
  QApplication::setQuitOnLastWindowClosed(false);
  // Numbers in the memo are checked with English separators.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

  std::vector<char*> arguments(argv, argv + argc);
  const char* only = nullptr;
  if (arguments.size() > 1 && IsGroupName(arguments[1])) {
    only = arguments[1];
    arguments.erase(arguments.begin() + 1);
  }
  if (only != nullptr && std::strcmp(NamedOnly.Name, only) == 0) {
    return NamedOnly.Run(static_cast<int>(arguments.size()), arguments.data());
  }
  int failures = 0;
  for (const TGroup& group : Groups) {
    if (only != nullptr && std::strcmp(group.Name, only) != 0) continue;
    failures += group.Run(static_cast<int>(arguments.size()), arguments.data());
  }
  return failures == 0 ? 0 : 1;
}
