// The companion program run as a user runs it, to read back what the window
// wrote.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "cli/shell_command.h"

namespace pc::guitest {

// `path` quoted for /bin/sh.
inline std::string ShellQuoted(const std::string& path) {
  std::string quoted = "'";
  for (char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// What `prijscorrectum-cli calc <project>` prints (standard output and
// errors); its exit status in `status`.
inline std::string CompanionCalc(const std::string& project, int* status = nullptr) {
  std::string out;
  const int result =
      cli::testing::RunShellCommand(std::string(PC_CLI_PATH) + " calc " + ShellQuoted(project) + " 2>&1", out);
  if (status) *status = result;
  return out;
}

// What `prijscorrectum-cli <arguments>` prints (standard output and
// errors); a failing exit status fails the test.
inline std::string Companion(const std::string& arguments) {
  std::string out;
  const int status = cli::testing::RunShellCommand(std::string(PC_CLI_PATH) + " " + arguments + " 2>&1", out);
  EXPECT_EQ(status, 0) << arguments << "\n" << out;
  return out;
}

}  // namespace pc::guitest
