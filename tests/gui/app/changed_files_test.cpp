// The window saving a project whose files the companion changed while the
// window held them: the question comes first, and each answer does what it
// says.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "gui/app/companion.h"
#include "gui/common/qt_text.h"
#include "fixture/test_servers.h"
#include "gui/support/gui_test_support.h"

namespace pc::guitest {
namespace {

// The companion renames the project: export to JSON, a new name, import
// over the same file.
void CompanionRenames(const std::string& kvp, const std::string& json, const std::string& name) {
  std::string out;
  // A non-zero exit fails the test and leaves the helper through ASSERT, so the JSON is never
  // edited after a failed export.
  ASSERT_EQ(cli::testing::RunShellCommand(std::string(PC_CLI_PATH) + " export-json " +
                                              ShellQuoted(kvp) + " > " + ShellQuoted(json),
                                          out),
            0);
  QFile file(gui::PathToQt(json));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QString text = QString::fromUtf8(file.readAll());
  file.close();
  // The name is found by three searches: the key, then the colon after it, then the opening quote
  // after the colon, and finally the closing quote after that.
  const qsizetype at = text.indexOf(QStringLiteral("\"project_name\""));
  ASSERT_GE(at, 0);
  const qsizetype open = text.indexOf(QLatin1Char('"'), text.indexOf(QLatin1Char(':'), at));
  const qsizetype close = text.indexOf(QLatin1Char('"'), open + 1);
  // Only the old value between the quotes is replaced, leaving the quotes and the rest of the JSON
  // as exported.
  text.replace(open + 1, close - open - 1, QString::fromStdString(name));
  // Truncate is needed because the new name may be shorter than the old one, which would otherwise
  // leave old bytes at the end.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(text.toUtf8());
  file.close();
  // 2>&1 merges error output into out, which is printed if the import fails.
  ASSERT_EQ(cli::testing::RunShellCommand(std::string(PC_CLI_PATH) + " import-json --force " +
                                              ShellQuoted(json) + " " + ShellQuoted(kvp) + " 2>&1",
                                          out),
            0)
      << out;
}

TEST(MainWindowChangedFiles, SavingAProjectTheCompanionChangedAsksAndAnnulerenWritesNothing) {
  TTestHome home;
  const std::string kvp = home.CopyExampleProject(QStringLiteral("werk"), QStringLiteral("Brug"));
  const std::string json = gui::PathFromQt(home.Path() + QStringLiteral("/werk/Brug.json"));
  TScriptedWindow w({kvp});
  project::TProject& history = w.Window().History();
  // The window holds its own unsaved change before the companion writes, so saving must choose
  // between the two versions.
  RenameProject(w.Window(), "Eigen naam");

  CompanionRenames(kvp, json, "Naam van de companion");
  // The file's bytes as the companion left them, to prove that Annuleren writes nothing.
  const std::string before = pc::testing::ReadFileBytes(kvp);
  w.messages.ClearCalls();
  // Ask answers count buttons from 1, so 3 picks the third caption.
  w.messages.QueueAskAnswer(3);  // Annuleren
  w.Trigger("ActSave");
  ASSERT_EQ(w.messages.Calls().size(), 1u);
  EXPECT_EQ(w.messages.Calls()[0].Text1, "Het bestand Brug.kvp is gewijzigd door een ander programma.");
  EXPECT_EQ(w.messages.Calls()[0].Captions,
            (std::vector<std::string>{"&Overschrijven", "Opslaan &als\x85", "&Annuleren"}));
  EXPECT_EQ(pc::testing::ReadFileBytes(kvp), before) << "Annuleren writes nothing";
  EXPECT_TRUE(history.IsModified());
  EXPECT_NE(CompanionCalc(kvp).find("Naam van de companion"), std::string::npos);

  w.messages.ClearCalls();
  w.messages.QueueAskAnswer(1);  // Overschrijven
  w.Trigger("ActSave");
  // Overschrijven still asks once first, then writes the window's version and clears the modified
  // flag, replacing the companion's name.
  ASSERT_EQ(w.messages.Calls().size(), 1u);
  EXPECT_FALSE(history.IsModified());
  EXPECT_NE(CompanionCalc(kvp).find("Projectnaam:        Eigen naam"), std::string::npos);

  // Written by the window itself, the next save asks nothing.
  RenameProject(w.Window(), "Nog eens");
  w.messages.ClearCalls();
  w.Trigger("ActSave");
  EXPECT_TRUE(w.messages.Calls().empty());
  EXPECT_FALSE(history.IsModified());
  SaveScreenshot(&w.Window(), QStringLiteral("main_window_changed_files_saving_asks"));
  w.Close();
}

}  // namespace
}  // namespace pc::guitest
