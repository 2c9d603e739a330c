// A second program instance for the window tests: this test program started
// again, running only the test that plays the other instance. That test
// finds what it works on in one environment variable and skips itself when
// the variable is not set, as in an ordinary run.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace pc::guitest {

// Starts this test program as a child running only the tests `filter` names
// (a --gtest_filter pattern), with `variable` set to `value`. The child's
// id, or -1 when it could not be started.
pid_t StartChildTest(const std::string& filter, const std::string& variable, const std::string& value);
// Waits until `child` ends, running this window's events meanwhile; its wait
// status, or nothing when it had not ended after `milliseconds`.
std::optional<int> WaitForChild(pid_t child, int milliseconds);
// Ends `child` at once, as a crash or a killed session does, and collects it.
// Whether it was ended by that signal.
bool KillChild(pid_t child);

}  // namespace pc::guitest
