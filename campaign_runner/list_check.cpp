/*
 * Spawns the list checker as a child process and turns its exit into a yes or no; the program to
 * pass comes from CheckProgram, which treats an empty variable as an unset one.
 */
#include "campaign_runner/list_check.h"

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "campaign_runner/failure_line.h"

namespace varnok {

bool ListPassesCheck(const std::string& program, const std::vector<std::string>& arguments) {
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // The pointers go into `words`, so it must be complete before this loop and stay untouched until
  // the spawn.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  // A signal handler can interrupt the wait; only then is it begun again.
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::optional<std::string> CheckProgram() {
  const char* check = std::getenv("VARNOK_CHECK");
  if (check != nullptr && *check != '\0') return check;
  WriteFailureLine("VARNOK_CHECK names no program to check the lists with");
  return std::nullopt;
}

}  // namespace varnok
