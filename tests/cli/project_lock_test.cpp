// The lock file of an open project and the companion's writing command that
// refuses a project another instance holds, unless told --force.
#include "project/project_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "../project/project_test_support.h"
#include "cli/project_cli.h"

namespace pc::cli {
namespace {

const std::string kExamples = PC_EXAMPLES_DIR;

// Returns this machine's host name. The buffer starts zeroed and gethostname is given one byte
// less than its size, so the result stays NUL-terminated even when a long name is cut off.
std::string Host() {
  char name[256] = {};
  gethostname(name, sizeof name - 1);
  return name;
}

// Gives a process id whose process has already ended: the child exits at once and waitpid reaps
// it, so nothing runs under that id unless the system hands it out again.
long GonePid() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

class ProjectLockTest : public project::testing::ProjectFixture {
 protected:
  // Runs import-json from the worked example into `kvp`, with `extra` added after the two
  // positional arguments. It returns the command's status and, when `err` is given, hands back
  // what the command wrote to its error stream.
  int Import(const std::string& kvp, std::vector<std::string> extra, std::string* err = nullptr) {
    std::ostringstream out, errors;
    TCliContext context;
    context.services.Settings = &settings_;
    context.out = &out;
    context.err = &errors;
    std::vector<std::string> args = {kExamples + "/worked-example.json", kvp};
    args.insert(args.end(), extra.begin(), extra.end());
    const int status = RunImportJson(args, context);
    if (err) *err = errors.str();
    return status;
  }
  // Overwrites the lock file of `kvp` with a comma-separated line of user, host, pid and
  // since-time, so the project looks held by `host` and `pid`; the refusal message quotes user,
  // host and time back.
  void Lock(const std::string& kvp, const std::string& host, long pid) {
    std::ofstream(project::ProjectLockPath(kvp)) << "jan," << host << "," << pid << ",12-12-2026 09:30\n";
  }
};

TEST_F(ProjectLockTest, LockFileNameAndOwnLockRoundTrip) {
  const std::string kvp = temp_.Path("Brug.kvp");
  EXPECT_EQ(project::ProjectLockPath(kvp), temp_.Path(".~lock.Brug.kvp#"));
  ASSERT_TRUE(project::WriteProjectLock(kvp));
  auto lock = project::ReadProjectLock(kvp);
  ASSERT_TRUE(lock);
  EXPECT_EQ(lock->Pid, static_cast<long>(getpid()));
  EXPECT_EQ(lock->Host, Host());
  EXPECT_FALSE(project::HoldingLock(kvp)) << "this process's own lock does not hold against it";
  project::RemoveOwnProjectLock(kvp);
  EXPECT_FALSE(project::ReadProjectLock(kvp));
  // Damaged lock files are no lock.
  for (const char* bad : {"", "alleen,twee", "\x01\x02"}) {
    // Each pass overwrites the file, so HoldingLock sees only that one damaged content.
    std::ofstream(project::ProjectLockPath(kvp)) << bad;
    EXPECT_FALSE(project::HoldingLock(kvp)) << bad;
  }
}

TEST_F(ProjectLockTest, CompanionRefusesAProjectHeldElsewhereUnlessForced) {
  const std::string kvp = temp_.Path("Brug.kvp");
  const struct {
    const char* name;
    std::string host;
    long pid;
    bool refused;
  } cases[] = {
      {"running process on this machine", Host(), static_cast<long>(getppid()), true},
      {"another machine", "andere-pc", 1, true},
      {"ended process on this machine", Host(), GonePid(), false},
  };
  // The parent process is running for as long as the test runs, and a foreign host can't be
  // checked, so both of those locks are refused with status 3. An ended pid on this host doesn't
  // hold, so that import succeeds with 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Lock(kvp, c.host, c.pid);
    std::string err;
    EXPECT_EQ(Import(kvp, {}, &err), c.refused ? 3 : 0);
    if (c.refused) {
      EXPECT_EQ(err, "Dit project is geopend door jan op " + c.host + " sinds 12-12-2026 09:30.\n");
      // --force lets the same import through while the lock file is still on disk.
      EXPECT_EQ(Import(kvp, {"--force"}, &err), 0) << err;
    }
  }
}

}  // namespace
}  // namespace pc::cli
