/*
 * Starts this test program again as a child process through posix_spawn, limited to chosen tests
 * and with one environment variable set. It then either waits for the child while Qt events keep
 * running, or kills and reaps it.
 */
#include "gui/support/child_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTest>
#include <cstring>
#include <filesystem>
#include <vector>

extern char** environ;

namespace pc::guitest {

pid_t StartChildTest(const std::string& filter, const std::string& variable, const std::string& value) {
  // The running executable's own path comes from the Linux /proc link, so the child is this same
  // test program.
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string filterArgument = "--gtest_filter=" + filter;
  char* argv[] = {self.data(), filterArgument.data(), nullptr};
  // This process's environment with the one variable added (or replaced).
  const std::string prefix = variable + "=";
  std::string setting = prefix + value;
  std::vector<char*> env;
  // Any existing entry for the variable is dropped, so the child sees exactly one: the new one
  // appended last. With variable "X" the prefix is "X=", so "XY=1" is kept.
  for (char** item = environ; *item; ++item)
    if (std::strncmp(*item, prefix.c_str(), prefix.size()) != 0) env.push_back(*item);
  env.push_back(setting.data());
  env.push_back(nullptr);
  pid_t child = -1;
  // posix_spawn reports failure through its return value, which is mapped to -1 here.
  if (posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, env.data()) != 0) return -1;
  return child;
}

std::optional<int> WaitForChild(pid_t child, int milliseconds) {
  int status = 0;
  const bool ended =
      QTest::qWaitFor([&] { return waitpid(child, &status, WNOHANG) == child; }, milliseconds);
  if (!ended) return std::nullopt;
  return status;
}

bool KillChild(pid_t child) {
  // SIGKILL cannot be caught, and the blocking waitpid reaps the child. It returns false when the
  // child was already reaped.
  kill(child, SIGKILL);
  int status = 0;
  if (waitpid(child, &status, 0) != child) return false;
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace pc::guitest
