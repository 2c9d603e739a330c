// Files changed by another program between this program's read and its
// next write: the stamps that notice it, the question before saving and the
// central index file that keeps what only the disk has.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "project/document_commands.h"
#include "project/project_lock.h"
#include "project_test_support.h"
#include "storage/file_stamp.h"

namespace pc::project {
namespace {

using testing::Day;

void Put(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Get(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Sets the modification time to a whole second, as coarse file systems keep it.
void SetWholeSecond(const std::string& path, long seconds) {
  const timespec times[2] = {{seconds, 0}, {seconds, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(FileStampTest, ChangesAreSeenAlsoWithinOneCoarseSecond) {
  testing::TempFolder temp;
  const std::string path = temp.Path("Brug.kvp");
  const struct {
    const char* name;
    std::string after;  // new contents; empty: the file is removed
    bool coarse;        // times in whole seconds, the same before and after
    bool changed;
  } cases[] = {
      {"untouched", "abcd", true, false},
      {"same size and second, other contents", "abce", true, true},
      {"other size", "abcde", false, true},
      {"rewritten with other time", "abce", false, true},
      {"removed", "", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Put(path, "abcd");
    SetWholeSecond(path, 1'200'000'000);
    storage::TFileStamps stamps;
    stamps.Remember(path);
    EXPECT_FALSE(stamps.Changed(path));
    if (c.after.empty()) {
      std::remove(path.c_str());
    } else {
      Put(path, c.after);
      SetWholeSecond(path, c.coarse ? 1'200'000'000 : 1'200'000'001);
    }
    EXPECT_EQ(stamps.Changed(path), c.changed);
    EXPECT_FALSE(stamps.Changed(temp.Path("nooit.kvp"))) << "a file never read is no change";
  }
}

class ChangedFilesTest : public testing::ProjectFixture {
 protected:
  ChangedFilesTest() {
    services_.Stamps = &stamps_;
    other_.Settings = &settings_;  // another program: no stamps, no messages
  }
  // Another program writes the project file under a new project name.
  void OtherProgramRenames(const std::string& path, const std::string& name) {
    TProjectData d(&other_);
    ASSERT_TRUE(d.OpenProjectFile(path));
    d.ProjectName = name;
    ASSERT_TRUE(d.SaveProjectFile(path));
  }
  std::string ReadName(const std::string& path) {
    TProjectData d(&other_);
    EXPECT_TRUE(d.OpenProjectFile(path));
    return d.ProjectName;
  }

  storage::TFileStamps stamps_;
  TProjectServices other_;
};

class NoWindow : public TDocumentWindow {
 public:
  std::optional<std::string> ChooseProjectToOpen(const std::string&, const std::string&,
                                                 const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> ChooseProjectToSave(const std::string&, const std::string&,
                                                 const std::string&, const std::string&,
                                                 const std::string&) override {
    ++saveDialogs;
    return saveAs;
  }
  std::optional<std::string> ChooseExportFolder() override { return std::nullopt; }
  bool ShowIndexExportDialog(std::string&, int&, std::optional<TPicture>&) override { return false; }
  bool AdvancedIndexExport() const override { return false; }
  void LoadPages() override {}
  void UpdateWindowState() override {}
  void ClearGridStates() override {}
  void RefreshLogo() override {}
  void ReloadPeriods() override {}
  std::optional<std::string> saveAs;
  int saveDialogs = 0;
};

TEST_F(ChangedFilesTest, SavingOverAProjectChangedElsewhereAsksFirst) {
  const struct {
    const char* name;
    int button;  // 1 Overschrijven, 2 Opslaan als, 3 Annuleren, 0 closed
    bool saved;
    const char* onDisk;
  } cases[] = {
      {"Overschrijven", 1, true, "Eigen"},
      {"Opslaan als", 2, true, "Ander"},
      {"Annuleren", 3, false, "Ander"},
      {"closed", 0, false, "Ander"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempFolder werk;
    const std::string kvp = werk.Path("Brug.kvp");
    TProject history(&services_);
    history.NewDocument();
    NoWindow window;
    TDocumentCommands commands(history, settings_, messages_, window);
    window.saveAs = kvp;
    ASSERT_TRUE(commands.SaveProject(true));
    window.saveAs = werk.Path("Kopie.kvp");
    messages_.ClearCalls();

    history.BeginStep(true);
    history.Current().ProjectName = "Eigen";
    // Saved while nothing else wrote it: no question.
    ASSERT_TRUE(commands.SaveProject(false));
    EXPECT_TRUE(messages_.Calls().empty());

    history.BeginStep(true);
    history.Current().ProjectName = "Eigen";
    OtherProgramRenames(kvp, "Ander");
    const std::string before = Get(kvp);
    messages_.QueueAskAnswer(c.button);
    EXPECT_EQ(commands.SaveProject(false), c.saved);
    ASSERT_GE(messages_.Calls().size(), 1u);
    EXPECT_EQ(messages_.Calls()[0].Text1, "Het bestand Brug.kvp is gewijzigd door een ander programma.");
    EXPECT_EQ(messages_.Calls()[0].Captions,
              (std::vector<std::string>{"&Overschrijven", "Opslaan &als\x85", "&Annuleren"}));
    EXPECT_EQ(ReadName(kvp), c.onDisk);
    if (!c.saved) {
      EXPECT_EQ(Get(kvp), before) << "nothing is written";
      EXPECT_TRUE(history.IsModified());
    }
    if (c.button == 2) {
      EXPECT_EQ(window.saveDialogs, 2) << "the first save and this one";
      EXPECT_EQ(ReadName(werk.Path("Kopie.kvp")), "Eigen");
      EXPECT_EQ(history.Current().ProjectPath, werk.Path("Kopie.kvp"));
    }
    messages_.ClearCalls();
  }
}

TEST_F(ChangedFilesTest, OverwritingTheCentralIndexFileKeepsMonthsOnlyTheDiskHas) {
  const std::string kvi = Central("Indices.kvi");
  {
    storage::TStorageFile f(kFileVersion, storage::StorageDocKind::Index, kvi);
    f.FirstMonth = Day(2008, 1, 1);
    f.LastMonth = Day(2008, 12, 1);
    f.Component(1).Name = "Lonen";
    f.Component(1).Position = 1;
    f.AddFigure(1, 100.0, Day(2008, 1, 1));
    f.ComponentCount = 1;
    ASSERT_EQ(f.Save(), storage::KlWriteResult::Ok);
  }
  testing::TempFolder werk;
  {
    TProjectData p(&other_);
    p.EnsureModels();
    p.ProjectName = "Brug";
    ASSERT_TRUE(p.SaveProjectFile(werk.Path("Brug.kvp")));
  }
  TProject history(&services_);
  ASSERT_TRUE(history.OpenDocument(werk.Path("Brug.kvp"), ""));
  ASSERT_EQ(history.Current().IndexBinding, index_binding::kCentral);
  NoWindow window;
  TDocumentCommands commands(history, settings_, messages_, window);
  history.BeginStep(true);
  TBDConfig& table = *history.Current().IndexTable;
  table.SetCellValue(table.FindComponent("Lonen"), MonthKeyOfYearMonth(2008, 1), 101.0);

  // Another instance adds February and March and a component of its own,
  // and gives January another figure.
  {
    storage::TStorageFile f(kFileVersion, storage::StorageDocKind::Index, kvi);
    ASSERT_EQ(f.Load(), storage::StorageLoadResult::Ok);
    f.AddFigure(1, 102.0, Day(2008, 2, 1));
    f.AddFigure(1, 103.0, Day(2008, 3, 1));
    f.Component(2).Name = "Staal";
    f.Component(2).Position = 2;
    f.AddFigure(2, 55.0, Day(2008, 1, 1));
    f.ComponentCount = 2;
    ASSERT_EQ(f.Save(), storage::KlWriteResult::Ok);
  }
  messages_.ClearCalls();
  messages_.QueueAskAnswer(1);
  ASSERT_TRUE(commands.SaveProject(false));
  ASSERT_EQ(messages_.Calls().size(), 1u);
  EXPECT_EQ(messages_.Calls()[0].Text1, "Het bestand Indices.kvi is gewijzigd door een ander programma.");

  TProjectData back(&other_);
  back.EnsureModels();
  ASSERT_TRUE(back.LoadIndexFile(kvi, TLoadMode::Fresh));
  const TBDConfig& t = *back.IndexTable;
  auto figure = [&](const char* name, int month) {
    return t.GetIndex(MonthKeyOfYearMonth(2008, month), t.PositionOf(t.FindComponent(name))).Figure;
  };
  EXPECT_EQ(figure("Lonen", 1), 101.0) << "the project's own figure wins";
  EXPECT_EQ(figure("Lonen", 2), 102.0);
  EXPECT_EQ(figure("Lonen", 3), 103.0);
  EXPECT_EQ(figure("Staal", 1), 55.0);
}

TEST_F(ChangedFilesTest, AProjectHeldByAnotherInstanceAsksAndReadOnlySavesOnlyAsNew) {
  testing::TempFolder werk;
  const std::string kvp = werk.Path("Brug.kvp");
  {
    TProjectData p(&other_);
    p.EnsureModels();
    p.ProjectName = "Brug";
    ASSERT_TRUE(p.SaveProjectFile(kvp));
  }
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  auto lockBy = [&](long pid) {
    std::ofstream(ProjectLockPath(kvp)) << "piet," << host << "," << pid << ",12-12-2026 09:30\n";
  };
  const struct {
    const char* name;
    int button;  // 1 Alleen lezen openen, 2 Toch openen, 3 Annuleren
    bool opened;
    bool readOnly;
  } cases[] = {
      {"Alleen lezen openen", 1, true, true},
      {"Toch openen", 2, true, false},
      {"Annuleren", 3, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    lockBy(static_cast<long>(getppid()));  // a process that runs
    TProject history(&services_);
    NoWindow window;
    TDocumentCommands commands(history, settings_, messages_, window);
    messages_.ClearCalls();
    messages_.QueueAskAnswer(c.button);
    EXPECT_EQ(commands.OpenProject(false, kvp, ""), c.opened);
    // (the open may also tell that the project's index file is missing)
    ASSERT_GE(messages_.Calls().size(), 1u);
    EXPECT_EQ(messages_.Calls()[0].What, TRecordingMessages::Kind::Ask);
    EXPECT_EQ(messages_.Calls()[0].Text1,
              "Dit project is geopend door piet op " + std::string(host) + " sinds 12-12-2026 09:30.");
    EXPECT_EQ(messages_.Calls()[0].Captions,
              (std::vector<std::string>{"Alleen &lezen openen", "&Toch openen", "&Annuleren"}));
    EXPECT_EQ(commands.ReadOnly(), c.readOnly);
    EXPECT_EQ(ReadProjectLock(kvp)->Pid == static_cast<long>(getpid()), c.opened && !c.readOnly);
    if (c.readOnly) {
      // Save goes to save-as; a cancelled dialog writes nothing.
      const std::string before = Get(kvp);
      history.BeginStep(true);
      history.Current().ProjectName = "Anders";
      EXPECT_FALSE(commands.SaveProject(false));
      EXPECT_EQ(window.saveDialogs, 1);
      EXPECT_EQ(Get(kvp), before);
    }
  }
  // A lock of an ended process is taken over without a question.
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  lockBy(gone);
  {
    TProject history(&services_);
    NoWindow window;
    TDocumentCommands commands(history, settings_, messages_, window);
    messages_.ClearCalls();
    EXPECT_TRUE(commands.OpenProject(false, kvp, ""));
    for (const auto& call : messages_.Calls()) EXPECT_NE(call.What, TRecordingMessages::Kind::Ask);
    EXPECT_EQ(ReadProjectLock(kvp)->Pid, static_cast<long>(getpid()));
  }
  EXPECT_FALSE(ReadProjectLock(kvp)) << "removed when the commands end";
}

}  // namespace
}  // namespace pc::project
