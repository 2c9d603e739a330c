// A project another program instance holds open, as the user meets it: the
// question comes whether the project is opened from the menu or given on
// the command line, in a second window of this machine as well; a read-only
// project never saves over its file; the lock of a killed instance is taken
// over without a question.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "gui/common/qt_text.h"
#include "gui/support/child_process.h"
#include "fixture/test_servers.h"
#include "gui/support/gui_test_support.h"
#include "project/project_lock.h"

namespace pc::guitest {
namespace {

constexpr const char* kAskedChildVariable = "PC_LOCK_ASKED_CHILD_PROJECT";
constexpr const char* kHolderChildVariable = "PC_LOCK_HOLDER_CHILD_PROJECT";
const std::vector<std::string> kLockCaptions = {"Alleen &lezen openen", "&Toch openen", "&Annuleren"};

std::string HostName() {
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  return host;
}

// A lock as another running instance of this machine leaves it.
void LockAsRunningInstance(const std::string& kvp) {
  QFile lock(gui::PathToQt(project::ProjectLockPath(kvp)));
  ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
  lock.write(QByteArray("piet,") + HostName().c_str() + "," + QByteArray::number(getppid()) +
             ",12-12-2026 09:30\n");
}

long LockPid(const std::string& kvp) {
  const auto lock = project::ReadProjectLock(kvp);
  return lock ? lock->Pid : 0;
}

// "Opslaan" on a read-only project: only the save-as dialog comes, and
// cancelled it writes nothing.
void ExpectSaveWritesNothing(TScriptedWindow& w, const std::string& kvp) {
  const std::string before = pc::testing::ReadFileBytes(kvp);
  RenameProject(w.Window(), "Eigen naam");
  w.Trigger("ActSave");
  ASSERT_FALSE(w.files.Titles.empty());
  EXPECT_EQ(w.files.Titles.back(), "Project opslaan");
  EXPECT_EQ(pc::testing::ReadFileBytes(kvp), before);
  EXPECT_TRUE(w.Window().History().IsModified());
}

TEST(MainWindowLockedProject, OpeningAHeldProjectAsksTheSameFromTheMenuAndTheCommandLine) {
  const struct {
    const char* name;
    bool commandLine;
    int button;  // 1 Alleen lezen openen, 2 Toch openen, 3 Annuleren
  } cases[] = {
      {"menu, Alleen lezen openen", false, 1},   {"menu, Toch openen", false, 2},
      {"menu, Annuleren", false, 3},             {"command line, Alleen lezen openen", true, 1},
      {"command line, Toch openen", true, 2},    {"command line, Annuleren", true, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TTestHome home;
    const std::string kvp = home.CopyExampleProject(QStringLiteral("werk"), QStringLiteral("Brug"));
    ASSERT_NO_FATAL_FAILURE(LockAsRunningInstance(kvp));
    std::unique_ptr<TScriptedWindow> w;
    if (c.commandLine) {
      w = std::make_unique<TScriptedWindow>(std::vector<std::string>{kvp},
                                            [&](TScriptedWindow& s) { s.messages.QueueAskAnswer(c.button); });
    } else {
      w = std::make_unique<TScriptedWindow>();
      w->messages.QueueAskAnswer(c.button);
      w->files.QueueAnswer(kvp);
      w->Trigger("ActOpen");
    }
    ASSERT_FALSE(w->messages.Calls().empty());
    const auto& question = w->messages.Calls()[0];
    EXPECT_EQ(question.What, TRecordingMessages::Kind::Ask);
    EXPECT_EQ(question.Text1, "Dit project is geopend door piet op " + HostName() + " sinds 12-12-2026 09:30.");
    EXPECT_EQ(question.Captions, kLockCaptions);
    const project::TProjectData& doc = w->Window().History().Current();
    EXPECT_EQ(doc.ProjectPath == kvp, c.button != 3) << "Annuleren opens nothing";
    EXPECT_EQ(w->Window().Commands().ReadOnly(), c.button == 1);
    EXPECT_EQ(LockPid(kvp), c.button == 2 ? static_cast<long>(getpid()) : static_cast<long>(getppid()))
        << "only Toch openen takes the lock";
    if (c.button == 1) ExpectSaveWritesNothing(*w, kvp);
    if (c.commandLine && c.button == 1)
      SaveScreenshot(&w->Window(), QStringLiteral("main_window_command_line_project_read_only"));
    w->messages.QueueDialogAnswer(TDialogAnswer::daNee);
    EXPECT_TRUE(w->Close());
  }
}

// Run in a child process only: the second instance opens the project the
// test's own window holds, answers "Alleen lezen openen" and tries to save.
TEST(LockChild, OpensAHeldProjectReadOnlyAndCannotSaveOverIt) {
  const char* kvp = std::getenv(kAskedChildVariable);
  if (!kvp) GTEST_SKIP() << "runs as the second instance of the lock test";
  const auto holder = project::ReadProjectLock(kvp);
  ASSERT_TRUE(holder);
  EXPECT_EQ(holder->Pid, static_cast<long>(getppid())) << "the first instance holds it";
  TScriptedWindow w({kvp}, [](TScriptedWindow& s) { s.messages.QueueAskAnswer(1); });
  ASSERT_FALSE(w.messages.Calls().empty());
  EXPECT_EQ(w.messages.Calls()[0].What, TRecordingMessages::Kind::Ask);
  EXPECT_EQ(w.messages.Calls()[0].Text1, project::ProjectLockedText(*holder));
  EXPECT_EQ(w.messages.Calls()[0].Captions, kLockCaptions);
  EXPECT_EQ(w.Window().History().Current().ProjectPath, kvp);
  EXPECT_TRUE(w.Window().Commands().ReadOnly());
  ExpectSaveWritesNothing(w, kvp);
  w.messages.QueueDialogAnswer(TDialogAnswer::daNee);
  EXPECT_TRUE(w.Close());
  EXPECT_EQ(LockPid(kvp), static_cast<long>(getppid())) << "the first instance's lock stays";
}

// Run in a child process only: an instance that opens the project and holds
// it until it is killed.
TEST(LockChild, HoldsTheProjectUntilKilled) {
  const char* kvp = std::getenv(kHolderChildVariable);
  if (!kvp) GTEST_SKIP() << "runs as the killed instance of the lock test";
  TScriptedWindow w({kvp});
  ASSERT_EQ(LockPid(kvp), static_cast<long>(getpid()));
  QTest::qWait(120000);  // killed long before
}

TEST(MainWindowLockedProject, ASecondInstanceIsAskedAndItsReadOnlyProjectNeverSavesOverTheFirsts) {
  TTestHome home;
  const std::string kvp = home.CopyExampleProject(QStringLiteral("werk"), QStringLiteral("Brug"));
  TScriptedWindow first({kvp});
  ASSERT_EQ(LockPid(kvp), static_cast<long>(getpid()));
  const std::string before = pc::testing::ReadFileBytes(kvp);

  const pid_t second = StartChildTest("LockChild.OpensAHeldProjectReadOnlyAndCannotSaveOverIt",
                                      kAskedChildVariable, kvp);
  ASSERT_GT(second, 0);
  const auto status = WaitForChild(second, 120000);
  if (!status) KillChild(second);
  ASSERT_TRUE(status) << "the second instance did not end";
  ASSERT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 0) << "the second instance's checks failed (its output is above)";
  EXPECT_EQ(pc::testing::ReadFileBytes(kvp), before);
  EXPECT_EQ(LockPid(kvp), static_cast<long>(getpid()));
  EXPECT_TRUE(first.Close());
  EXPECT_FALSE(std::filesystem::exists(project::ProjectLockPath(kvp))) << "closed: the lock goes";
}

TEST(MainWindowLockedProject, TheLockOfAKilledInstanceIsTakenOverWithoutAQuestion) {
  TTestHome home;
  const std::string kvp = home.CopyExampleProject(QStringLiteral("werk"), QStringLiteral("Brug"));
  const pid_t holder = StartChildTest("LockChild.HoldsTheProjectUntilKilled", kHolderChildVariable, kvp);
  ASSERT_GT(holder, 0);
  const bool held = QTest::qWaitFor([&] { return LockPid(kvp) == static_cast<long>(holder); }, 60000);
  ASSERT_TRUE(KillChild(holder));
  ASSERT_TRUE(held) << "the killed instance never held the project";
  ASSERT_TRUE(std::filesystem::exists(project::ProjectLockPath(kvp))) << "a killed instance leaves its lock";

  TScriptedWindow w({kvp});
  for (const auto& call : w.messages.Calls()) EXPECT_NE(call.What, TRecordingMessages::Kind::Ask) << call.Text1;
  EXPECT_EQ(w.Window().History().Current().ProjectPath, kvp);
  EXPECT_FALSE(w.Window().Commands().ReadOnly());
  EXPECT_EQ(LockPid(kvp), static_cast<long>(getpid()));
  // Taken over, the project saves over its own file.
  RenameProject(w.Window(), "Overgenomen");
  w.Trigger("ActSave");
  EXPECT_FALSE(w.Window().History().IsModified());
  EXPECT_TRUE(w.files.Titles.empty()) << "no save-as dialog";
  EXPECT_TRUE(w.Close());
  EXPECT_FALSE(std::filesystem::exists(project::ProjectLockPath(kvp)));
}

}  // namespace
}  // namespace pc::guitest
