// The recovery file as a user meets it: a window killed with unsaved
// changes, the next window offering them back, and the restored project
// saved to where it came from.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStatusBar>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "gui/app/companion.h"
#include "gui/common/qt_text.h"
#include "gui/support/child_process.h"
#include "gui/support/gui_test_support.h"
#include "project/recovery.h"

namespace pc::guitest {
namespace {

constexpr const char* kChildVariable = "PC_RECOVERY_CHILD_PROJECT";
constexpr const char* kChangedName = "Brug na de crash";

std::string RecoveryFolderOfTest() {
  return project::RecoveryFolder(std::getenv("XDG_STATE_HOME"));
}

std::string CompanionJson(const std::string& kvp) {
  std::string out;
  cli::testing::RunShellCommand(std::string(PC_CLI_PATH) + " export-json " + ShellQuoted(kvp), out);
  return out;
}

// Run in a child process only: the window changes the project, lets the
// recovery file be written by its own timer, and waits to be killed.
TEST(RecoveryChild, ChangesTheProjectAndWaitsToBeKilled) {
  const char* kvp = std::getenv(kChildVariable);
  if (!kvp) GTEST_SKIP() << "runs as the child of the recovery test";
  TScriptedWindow w({kvp});
  RenameProject(w.Window(), kChangedName);
  const std::string note = w.Window().Recovery().Writer().NoteFile();
  ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(note); }, 30000));
  QTest::qWait(120000);  // killed long before
}

TEST(MainWindowRecovery, AKilledWindowsChangeComesBackAndSavesToItsOriginalFile) {
  TTestHome home;
  const std::string kvp = home.CopyExampleProject(QStringLiteral("werk"), QStringLiteral("Brug"));
  const std::string reference = home.CopyExampleProject(QStringLiteral("werk"), QStringLiteral("Referentie"));

  // The child: this test program itself, with the real window.
  const pid_t child = StartChildTest("RecoveryChild.*", kChildVariable, kvp);
  ASSERT_GT(child, 0);
  const std::string folder = RecoveryFolderOfTest();
  const std::string note = folder + std::to_string(child) + "-1" + project::kRecoveryNoteExtension;
  const bool written = QTest::qWaitFor([&] { return std::filesystem::exists(note); }, 60000);
  ASSERT_TRUE(KillChild(child));
  ASSERT_TRUE(written) << note;
  const std::string before = [&] {
    QFile f(gui::PathToQt(kvp));
    f.open(QIODevice::ReadOnly);
    return f.readAll().toStdString();
  }();

  {
    SCOPED_TRACE("Later keeps it");
    TScriptedWindow w;
    w.messages.QueueAskAnswer(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.messages.Calls().empty(); }, 5000));
    EXPECT_EQ(w.messages.Calls()[0].Title, "PrijsCorrectum - Herstellen");
    EXPECT_NE(w.messages.Calls()[0].Text1.find(kChangedName), std::string::npos);
    EXPECT_NE(w.messages.Calls()[0].Text1.find(kvp), std::string::npos);
    EXPECT_EQ(w.messages.Calls()[0].Captions,
              (std::vector<std::string>{"&Herstellen", "&Verwijderen", "&Later"}));
    EXPECT_TRUE(std::filesystem::exists(note));
    w.Close();
  }
  {
    SCOPED_TRACE("Herstellen");
    TScriptedWindow w;
    w.messages.QueueAskAnswer(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.messages.Calls().empty(); }, 5000));
    EXPECT_FALSE(std::filesystem::exists(note)) << "the window keeps its own recovery file now";
    EXPECT_EQ(w.Window().History().Current().ProjectName, kChangedName);
    EXPECT_EQ(w.Window().History().Current().ProjectPath, kvp);
    EXPECT_TRUE(w.Window().History().IsModified());
    EXPECT_TRUE(std::filesystem::exists(w.Window().Recovery().Writer().NoteFile()));
    {
      QFile f(gui::PathToQt(kvp));
      f.open(QIODevice::ReadOnly);
      EXPECT_EQ(f.readAll().toStdString(), before) << "nothing is written before the user saves";
    }
    w.messages.ClearCalls();
    w.Trigger("ActSave");
    EXPECT_TRUE(w.messages.Calls().empty());
    EXPECT_FALSE(w.Window().History().IsModified());
    w.Window().Recovery().Poll();
    EXPECT_FALSE(std::filesystem::exists(w.Window().Recovery().Writer().NoteFile())) << "saved: removed";
    SaveScreenshot(&w.Window(), QStringLiteral("main_window_recovery_restored_and_saved"));
    w.Close();
  }
  // The same change made and saved in a window that was never killed.
  {
    TScriptedWindow w({reference});
    RenameProject(w.Window(), kChangedName);
    w.Trigger("ActSave");
    w.Close();
  }
  const std::string restored = CompanionJson(kvp);
  ASSERT_NE(restored.find(kChangedName), std::string::npos) << restored;
  EXPECT_EQ(restored, CompanionJson(reference));
  EXPECT_TRUE(project::FindAbandonedRecoveries(folder).empty());
}

TEST(MainWindowRecovery, VerwijderenRemovesAnAbandonedFileAndNeeAtTheSaveQuestionRemovesItsOwn) {
  TTestHome home;
  const std::string kvp = home.CopyExampleProject(QStringLiteral("werk"), QStringLiteral("Brug"));
  const std::string folder = RecoveryFolderOfTest();
  // An abandoned file: written for a process that has ended.
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  std::string projectFile;
  {
    project::TProjectData d;
    d.EnsureModels();
    d.ProjectName = "Verlaten";
    project::TRecoveryWriter writer(folder, 99);
    project::TRecoveryNote note;
    note.ProjectName = "Verlaten";
    note.Pid = gone;
    writer.Submit(writer.TakeCopy(d), note);
    writer.Flush();
    projectFile = writer.ProjectFile();
  }
  ASSERT_EQ(project::FindAbandonedRecoveries(folder).size(), 1u);
  TScriptedWindow w({kvp});
  w.messages.QueueAskAnswer(2);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !w.messages.Calls().empty(); }, 5000));
  EXPECT_TRUE(project::FindAbandonedRecoveries(folder).empty());
  EXPECT_FALSE(std::filesystem::exists(projectFile));

  RenameProject(w.Window(), "Gewijzigd");
  w.Window().Recovery().WriteNow();
  const std::string own = w.Window().Recovery().Writer().NoteFile();
  EXPECT_TRUE(std::filesystem::exists(own));
  w.messages.QueueDialogAnswer(TDialogAnswer::daNee);
  w.messages.ClearCalls();
  // "Nee" at the save question: the window's own file goes with the changes
  // (the window object, and so its keeper, still exists).
  EXPECT_TRUE(w.Close());
  ASSERT_EQ(w.messages.Calls().size(), 1u);
  EXPECT_EQ(w.messages.Calls()[0].Mode, TDialogMode::dmSaveQuery);
  w.Window().Recovery().Poll();
  EXPECT_FALSE(std::filesystem::exists(own));
}

// What keeps a recovery write from succeeding, switched on only around the
// writes, so that the window's other files are not touched by it.
class TRecoveryFault {
 public:
  virtual ~TRecoveryFault() = default;
  virtual void Begin(const QString& home) = 0;
  virtual void End(const QString& home) = 0;
};

// A file where the recovery folder should be made.
class TFolderCannotBeMade final : public TRecoveryFault {
 public:
  void Begin(const QString& home) override {
    QDir().mkpath(Parent(home));
    QFile blocker(Parent(home) + QStringLiteral("/Herstel"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  }
  void End(const QString& home) override { QFile::remove(Parent(home) + QStringLiteral("/Herstel")); }

 private:
  static QString Parent(const QString& home) { return home + QStringLiteral("/state/PrijsCorrectum"); }
};

// A full disk: no file of the process grows past a few bytes (its file-size
// limit stands in for the disk, which a test cannot fill).
class TDiskFull final : public TRecoveryFault {
 public:
  void Begin(const QString&) override {
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved_), 0);
    rlimit small = saved_;
    small.rlim_cur = 4;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  }
  void End(const QString&) override { setrlimit(RLIMIT_FSIZE, &saved_); }

 private:
  rlimit saved_{};
};

void WriteRecoveryDuring(gui::TFrmMain& window, TRecoveryFault* fault, const QString& home) {
  if (fault) {
    ASSERT_NO_FATAL_FAILURE(fault->Begin(home));
  }
  window.Recovery().WriteNow();
  if (fault) fault->End(home);
  window.Recovery().Poll();
}

TEST(MainWindowRecovery, AFailingRecoveryWriteLeavesTheDocumentAndSaysSoOnce) {
  TFolderCannotBeMade folderCannotBeMade;
  TDiskFull diskFull;
  const struct {
    const char* name;
    TRecoveryFault* fault;
  } cases[] = {{"the folder cannot be made", &folderCannotBeMade}, {"the disk is full", &diskFull}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TTestHome home;
    const std::string kvp = home.CopyExampleProject(QStringLiteral("werk"), QStringLiteral("Brug"));
    TScriptedWindow w({kvp});
    auto* status = w.Window().findChild<QStatusBar*>(QStringLiteral("StatusBar"));
    ASSERT_NE(status, nullptr);
    const std::string note = w.Window().Recovery().Writer().NoteFile();
    RenameProject(w.Window(), "Eerste");
    RenameProject(w.Window(), "Tweede");
    ASSERT_NO_FATAL_FAILURE(WriteRecoveryDuring(w.Window(), c.fault, home.Path()));
    EXPECT_EQ(status->currentMessage(), QStringLiteral("Het herstelbestand kon niet worden geschreven."));
    EXPECT_FALSE(std::filesystem::exists(note));
    status->clearMessage();
    RenameProject(w.Window(), "Derde");
    ASSERT_NO_FATAL_FAILURE(WriteRecoveryDuring(w.Window(), c.fault, home.Path()));
    EXPECT_TRUE(status->currentMessage().isEmpty()) << "told once";
    // The document and its history are untouched.
    project::TProject& history = w.Window().History();
    EXPECT_EQ(history.Current().ProjectName, "Derde");
    EXPECT_TRUE(history.IsModified());
    history.Undo();
    EXPECT_EQ(history.Current().ProjectName, "Tweede");
    history.Undo();
    EXPECT_EQ(history.Current().ProjectName, "Eerste");
    history.Redo();
    history.Redo();
    EXPECT_EQ(history.Current().ProjectName, "Derde");
    // With room again the next write succeeds, and leaves nothing half
    // written beside it.
    ASSERT_NO_FATAL_FAILURE(WriteRecoveryDuring(w.Window(), nullptr, home.Path()));
    EXPECT_TRUE(std::filesystem::exists(note));
    EXPECT_TRUE(status->currentMessage().isEmpty());
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(RecoveryFolderOfTest()))
      names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    const std::string base = std::to_string(getpid()) + "-";
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].rfind(base, 0), 0u) << names[0];
    EXPECT_NE(names[0].find(".herstel"), std::string::npos) << names[0];
    EXPECT_NE(names[1].find(".kvp"), std::string::npos) << names[1];
    w.messages.QueueDialogAnswer(TDialogAnswer::daNee);
    EXPECT_TRUE(w.Close());
  }
}

}  // namespace
}  // namespace pc::guitest
