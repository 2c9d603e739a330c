// The main window as a user starts, uses and closes it: the command line,
// the document commands with their questions, the recent list, undo and
// redo, the help actions and the window's placement.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTest>

#include "gui/app/companion.h"
#include "gui/common/qt_text.h"
#include "fixture/test_servers.h"
#include "gui/support/gui_test_support.h"
#include "update/server_url.h"

// Qt's rule for the title of a platform window, from its platform
// interface (not in the public headers).
class QPlatformWindow {
 public:
  // Only the declaration is given. The definition comes from Qt's GUI library at link time, so the
  // class name and signature must match Qt's exactly or the link fails.
  static QString formatWindowTitle(const QString& title, const QString& separator);
};

namespace pc::guitest {
namespace {

using gui::TPageId;

// The title a desktop shows for a window title: Qt's platform windows
// append the application's display name, when one is set, to every title
// that does not end with it.
QString DesktopTitle(const QString& title) { return QPlatformWindow::formatWindowTitle(title, QStringLiteral(" \u2014 ")); }

// Separators become "-", so a whole menu can be compared with a single QStringList, text by text.
QStringList MenuTexts(QMenu* menu) {
  QStringList texts;
  for (QAction* item : menu->actions()) texts << (item->isSeparator() ? QStringLiteral("-") : item->text());
  return texts;
}

// ---- start ---------------------------------------------------------------

TEST(MainWindowStart, OpensTheExampleNamedOnTheCommandLine) {
  TTestHome home;
  const std::string kvp = home.CopyExample("worked-example.kvp");
  // The index file is copied next to the project under the same base name, and the status bar
  // indicator names it.
  home.CopyExample("worked-example.kvi");
  // The list given to the window is used as its command line.
  TScriptedWindow w({kvp});
  w.Window().show();
  EXPECT_EQ(w.Window().windowTitle(), QStringLiteral("PrijsCorrectum - Voorbeeldproject"));
  EXPECT_EQ(w.Window().IndexIndicatorText(), QStringLiteral("Lokale indextabel (worked-example)"));
  auto* indexLabel = w.Window().statusBar()->findChild<QLabel*>(QStringLiteral("IndexLabel"));
  ASSERT_NE(indexLabel, nullptr);
  EXPECT_TRUE(indexLabel->isVisible());
  EXPECT_TRUE(w.messages.Calls().empty());
  // Opening from the command line puts the project first in the recent list.
  EXPECT_EQ(w.Window().Settings().RecentProjects, std::vector<std::string>{kvp});
  EXPECT_EQ(w.Window().ActivePage(), TPageId::TSPrj);

  // Only the page shown is made at start; the others when first shown.
  for (const char* later : {"TSIndex", "TSTermijn", "TSTermijnMsg"})
    EXPECT_EQ(w.Window().findChild<QWidget*>(QString::fromLatin1(later)), nullptr) << later;

  auto* nav = w.Window().findChild<QListWidget*>(QStringLiteral("NavList"));
  ASSERT_NE(nav, nullptr);
  // The navigation list has three items: project, components with index figures, and installments.
  ASSERT_EQ(nav->count(), 3);
  // Each step gives a navigation row, the pages it may lead to and the header it shows. The
  // installments row accepts either its grid page or its message page.
  const struct {
    int row;
    std::vector<TPageId> pages;
    const char* header;
  } steps[] = {{1, {TPageId::TSIndex}, "Bestanddelen + Indexcijfers"},
               {2, {TPageId::TSTermijn, TPageId::TSTermijnMsg}, "Termijnen"},
               {0, {TPageId::TSPrj}, "Project"}};
  auto* header = w.Window().findChild<QLabel*>(QStringLiteral("PageHeader"));
  for (const auto& step : steps) {
    // The click lands on the centre of the item's rectangle in the viewport, as a user's click
    // would.
    QTest::mouseClick(nav->viewport(), Qt::LeftButton, {}, nav->visualItemRect(nav->item(step.row)).center());
    // The active page must be one of the step's accepted pages.
    EXPECT_NE(std::find(step.pages.begin(), step.pages.end(), w.Window().ActivePage()), step.pages.end())
        << "row " << step.row;
    EXPECT_EQ(header->text(), QString::fromUtf8(step.header));
    // The index menu shows only with the components page.
    EXPECT_EQ(w.Window().Menus().Index->menuAction()->isVisible(), step.row == 1);
    // A page made on its first showing shows the open project.
    if (step.row == 1) {
      // LBDName only exists once the components page has been built on its first showing, so it is
      // looked up inside the row-1 step.
      auto* name = w.Window().findChild<QLabel*>(QStringLiteral("LBDName"));
      ASSERT_NE(name, nullptr);
      EXPECT_TRUE(name->isVisible());
      EXPECT_TRUE(name->text().contains(QStringLiteral("Arbeid"))) << name->text().toStdString();
    }
  }
  SaveScreenshot(&w.Window(), QStringLiteral("main_window_example"));
  EXPECT_TRUE(w.Close());
}

TEST(MainWindowStart, TitleAndIndexFileNameShowAsTheDesktopShowsThem) {
  TTestHome home;
  // The accented base name checks that non-ASCII file names reach the title and the indicator
  // intact.
  const std::string kvp = home.CopyExampleProject(QStringLiteral("werk"), QStringLiteral("Co\u00f6rdinatie"));
  TScriptedWindow w({kvp});
  w.Window().show();
  // The title bar of the desktop shows the title through Qt's platform rule.
  EXPECT_EQ(DesktopTitle(w.Window().windowTitle()), QStringLiteral("PrijsCorrectum - Voorbeeldproject"));
  const QString indicator = QStringLiteral("Lokale indextabel (Co\u00f6rdinatie)");
  EXPECT_EQ(w.Window().IndexIndicatorText(), indicator);
  // The lCurIndex label shows the same text as the status indicator.
  EXPECT_EQ(w.Window().findChild<QLabel*>(QStringLiteral("lCurIndex"))->text(), indicator);
  SaveScreenshot(&w.Window(), QStringLiteral("main_window_accented_index_file_name"));
}

TEST(MainWindowStart, CommandLineFormsChooseWhatOpens) {
  TTestHome home;
  const std::string kvp = home.CopyExampleProject(QStringLiteral("werk"), QStringLiteral("Brug"));
  const std::string otherIndex = home.CopyExampleProject(QStringLiteral("elders"), QStringLiteral("Eigen"));
  // The four-character ".kvp" is cut off and ".kvi" appended, naming the index file copied with
  // the other project.
  const std::string otherKvi = otherIndex.substr(0, otherIndex.size() - 4) + ".kvi";
  // Each case lists the arguments and what should open. An empty indexPath means the index path is
  // not checked.
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    std::string title;
    std::string projectPath;
    std::string indexPath;
    bool advanced;
  } cases[] = {
      {"none", {}, "PrijsCorrectum - Nieuw Project", "", "", false},
      {"advanced export only", {"/ADVINDEXEXPORT"}, "PrijsCorrectum - Nieuw Project", "", "", true},
      {"two parameters", {kvp, "INDEX"}, "PrijsCorrectum - Nieuw Project", "", "", false},
      {"one project", {kvp}, "PrijsCorrectum - Voorbeeldproject", kvp, "", false},
      {"project and index", {kvp, "index", otherKvi}, "PrijsCorrectum - Voorbeeldproject", kvp, otherKvi, false},
      {"three without INDEX", {kvp, "met", otherKvi}, "PrijsCorrectum - Nieuw Project", "", "", false},
      {"advanced with project", {"/advIndexExport", kvp}, "PrijsCorrectum - Voorbeeldproject", kvp, "", true},
  };
  for (const auto& c : cases) {
    // SCOPED_TRACE adds the case name to every failure in this iteration.
    SCOPED_TRACE(c.name);
    TScriptedWindow w(c.arguments);
    // The rows show which forms open a project: a single project path opens it, and project, INDEX
    // and an index path, in any letter case, also open it with that index. Two parameters, or
    // three without INDEX, open a new project.
    EXPECT_EQ(w.Window().windowTitle().toStdString(), c.title);
    EXPECT_EQ(w.Window().History().Current().ProjectPath, c.projectPath);
    if (!c.indexPath.empty()) {
      EXPECT_EQ(w.Window().History().Current().IndexPath, c.indexPath);
    }
    // The advanced export switch is recognised in any letter case, on its own or before a project.
    EXPECT_EQ(w.Window().AdvancedIndexExport(), c.advanced);
    // Whatever opens at start, the history starts empty.
    EXPECT_FALSE(w.Window().History().CanUndo());
    EXPECT_TRUE(w.messages.Messages().empty());
    SaveScreenshot(&w.Window(), QStringLiteral("main_window_command_line_") +
                                    QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('_')));
    // Nee is queued in case closing asks about saving.
    w.messages.QueueDialogAnswer(TDialogAnswer::daNee);
    EXPECT_TRUE(w.Close());
  }
}

TEST(MainWindowStart, DamagedProjectFileIsReportedAndTheWindowStaysUsable) {
  TTestHome home;
  const std::string damaged = home.File("kapot.kvp");
  QFile file(gui::PathToQt(damaged));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The file holds plain text that is not in the project format.
  file.write("Dit is geen projectbestand, maar een stuk tekst dat er zo uitziet.");
  file.close();
  TScriptedWindow w({damaged});
  w.Window().show();
  ASSERT_EQ(w.messages.Messages().size(), 1u);
  const std::string message = w.messages.Messages()[0];
  // rfind with position 0 checks that the message starts with the file name and the format text.
  // The error code after it is left open.
  EXPECT_EQ(message.rfind("kapot.kvp: Foutief bestandsformaat (code ", 0), 0u) << message;
  // A failed start shows the bare title with no project name.
  EXPECT_EQ(w.Window().windowTitle(), QStringLiteral("PrijsCorrectum"));
  // The document still has an index table after the failure, so every page can be built.
  ASSERT_NE(w.Window().History().Current().IndexTable, nullptr);
  // A file that failed to open is not added to the recent list.
  EXPECT_TRUE(w.Window().Settings().RecentProjects.empty());
  // Every page can be shown, and the example opens afterwards.
  w.Window().ShowIndexPage(true);
  w.Window().ShowInstallmentsPage(true);
  w.Window().ShowProjectPage(true, false);
  SaveScreenshot(&w.Window(), QStringLiteral("main_window_damaged_start"));
  const std::string kvp = home.CopyExampleProject(QStringLiteral("werk"), QStringLiteral("Brug"));
  // The file dialog's answer is queued before ActOpen, so the open dialog returns the example's
  // path.
  w.files.QueueAnswer(kvp);
  w.Trigger("ActOpen");
  EXPECT_EQ(w.Window().windowTitle(), QStringLiteral("PrijsCorrectum - Voorbeeldproject"));
  EXPECT_TRUE(w.Close());
}

TEST(MainWindowStart, DefaultIndexFileThatCannotBeMadeGivesAMessageAndAnEmptyDocument) {
  TTestHome home;
  // The index folder's parent is a file, so the folder cannot be made.
  QFile blocker(home.Path() + QStringLiteral("/data"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // With no arguments, the window starts on the default index file and tries to create it.
  TScriptedWindow w;
  w.Window().show();
  EXPECT_FALSE(w.Window().StartedWithIndexFile());
  ASSERT_FALSE(w.messages.Messages().empty());
  // The message says the file cannot be created, checked by substring.
  EXPECT_NE(w.messages.Messages()[0].find("kan niet worden aangemaakt"), std::string::npos);
  const project::TProjectData& doc = w.Window().History().Current();
  ASSERT_NE(doc.IndexTable, nullptr);
  ASSERT_NE(doc.Installments, nullptr);
  // The fallback document has an index table with no entries.
  EXPECT_EQ(doc.IndexTable->Count(), 0);
  w.Window().ShowIndexPage(true);
  w.Window().ShowInstallmentsPage(true);
  // A change through the history works on the empty document.
  RenameProject(w.Window(), "Zonder index");
  EXPECT_EQ(w.Window().windowTitle(), QStringLiteral("PrijsCorrectum - Zonder index"));
  w.messages.QueueDialogAnswer(TDialogAnswer::daNee);
  SaveScreenshot(&w.Window(), QStringLiteral("main_window_default_index_file_that_cannot_be_made_gives_a_message_and_an_empty_document"));
  EXPECT_TRUE(w.Close());
}

// ---- actions and menus ---------------------------------------------------

// Without an update server the update pass is off: its item says so and
// stays off whatever else switches the window's commands on.
TEST(MainWindowActions, WithoutAnUpdateServerTheUpdateItemSaysSoAndStaysOff) {
  // The test only applies to builds without a built-in update server.
  if (!update::BuiltInServerUrl().empty()) GTEST_SKIP() << "this build has an update server built in";
  TTestHome home;
  // Removing the environment variable leaves no update server from the environment either.
  qunsetenv("PRIJSCORRECTUM_UPDATE_SERVER");
  TScriptedWindow w;
  QAction* update = w.Window().Action("actUpd");
  EXPECT_EQ(update->text(), QStringLiteral("&Update (geen updateserver ingesteld)"));
  EXPECT_FALSE(update->isEnabled());
  // UpdateWindowState recomputes which commands are on, and the update item stays off even after
  // that.
  w.Window().UpdateWindowState();
  EXPECT_FALSE(update->isEnabled());
  w.messages.QueueDialogAnswer(TDialogAnswer::daNee);
  w.Window().close();
}

TEST(MainWindowActions, EveryActionHasItsCaptionShortcutAndHint) {
  TTestHome home;
  // With an update server; without one the update item says so (below).
  qputenv("PRIJSCORRECTUM_UPDATE_SERVER", "http://127.0.0.1:9/update/");
  TScriptedWindow w;
  qunsetenv("PRIJSCORRECTUM_UPDATE_SERVER");
  // Each row gives an action's object name, its caption, its shortcut and its status hint. An
  // empty shortcut compares with an empty QKeySequence, and an empty hint with an empty status
  // tip.
  const struct {
    const char* name;
    const char* caption;
    const char* shortcut;
    const char* hint;
  } actions[] = {
      {"ActNew", "&Nieuw ...", "", "Begin een nieuw project."},
      {"ActOpen", "&Openen ...", "Ctrl+O", "Open een bestaand project."},
      {"ActSave", "Op&slaan", "Ctrl+S", "Sla het huidige project op."},
      {"ActSaveAs", "Opslaan &als ...", "", "Sla het huidige project op."},
      {"ActExpIndex", "&Export indexbestand", "", "Exporteer de indextabel naar een los bestand."},
      {"ActOpt", "O&pties", "", "Wijzig de applicatieopties."},
      {"ActPrintSetup", "Paginains&telling", "", "Wijzig de printerinstellingen."},
      {"ActPreview", "Afdrukvoorbeeld", "Ctrl+P", "Geef een afdrukvoorbeeld op het scherm."},
      {"ActPrint", "Af&drukken", "", ""},
      {"ActExit", "Afsl&uiten", "", "Beëindig de applicatie."},
      {"ActCut", "K&nippen", "Ctrl+X", ""},
      {"actCopy", "&Kopiëren", "Ctrl+C", ""},
      {"actPaste", "&Plakken", "Ctrl+V", ""},
      {"actUndo", "Ongedaan maken", "Ctrl+Z", ""},
      {"actRedo", "Opnieuw", "Ctrl+R", ""},
      {"actOnlineHelp", "&On-line ondersteuning", "", "Bezoek de online help via het web."},
      {"actOnlineTip", "&Tip aandragen", "", "Geef een tip door via het web."},
      {"actUpd", "&Update", "F9", "Controleer of er een nieuwe versie is van PrijsCorrectum."},
      {"actInstIgnoreVer", "Laatste versie installeren", "", ""},
      {"actInfo", "&Info", "", "Informatie over PrijsCorrectum."},
      {"actLog", "Logboek", "", ""},
      {"actClearRecent", "&Leeg lijst", "", ""},
      {"actSendPrj", "PrijsCorrectum projectbestand", "", ""},
      {"actSendPDF", "PDF Bestand", "", ""},
  };
  for (const auto& a : actions) {
    QAction* action = w.Window().Action(a.name);
    ASSERT_NE(action, nullptr) << a.name;
    EXPECT_EQ(action->text(), QString::fromUtf8(a.caption)) << a.name;
    // The shortcut is built from portable text such as "Ctrl+O" and compared with the action's key
    // sequence.
    EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(a.shortcut))) << a.name;
    EXPECT_EQ(action->statusTip(), QString::fromUtf8(a.hint)) << a.name;
  }
  QStringList top;
  // The menu bar's top-level titles, in order.
  for (QAction* menu : w.Window().menuBar()->actions()) top << menu->text();
  EXPECT_EQ(top, (QStringList{QStringLiteral("&Bestand"), QStringLiteral("Be&werken"), QStringLiteral("&Indexen"),
                              QStringLiteral("&Help")}));
  // Verzenden and Recent geopend are submenus, listed by their titles among the File menu's items.
  EXPECT_EQ(MenuTexts(w.Window().Menus().File),
            (QStringList{QStringLiteral("&Nieuw ..."), QStringLiteral("&Openen ..."), QStringLiteral("Op&slaan"),
                         QStringLiteral("Opslaan &als ..."), QStringLiteral("Verzenden"),
                         QStringLiteral("&Recent geopend"), QStringLiteral("-"), QStringLiteral("O&pties"),
                         QStringLiteral("-"), QStringLiteral("Paginains&telling"), QStringLiteral("Afdrukvoorbeeld"),
                         QStringLiteral("Af&drukken"), QStringLiteral("-"), QStringLiteral("Afsl&uiten")}));
  EXPECT_EQ(MenuTexts(w.Window().Menus().Edit),
            (QStringList{QStringLiteral("Ongedaan maken"), QStringLiteral("Opnieuw"), QStringLiteral("-"),
                         QStringLiteral("K&nippen"), QString::fromUtf8("&Kopiëren"), QStringLiteral("&Plakken")}));
  EXPECT_EQ(MenuTexts(w.Window().Menus().Help),
            (QStringList{QStringLiteral("&On-line ondersteuning"), QStringLiteral("&Tip aandragen"),
                         QStringLiteral("&Update"), QStringLiteral("Laatste versie installeren"),
                         QStringLiteral("&Info"), QStringLiteral("Logboek")}));
  // The install-latest item is in the Help menu but stays hidden.
  EXPECT_FALSE(w.Window().Action("actInstIgnoreVer")->isVisible());
  SaveScreenshot(&w.Window(), QStringLiteral("main_window_every_action_has_its_caption_shortcut_and_hint"));
  w.messages.QueueDialogAnswer(TDialogAnswer::daNee);
  w.Close();
}

TEST(MainWindowActions, HelpAndTipOpenTheWebSiteAndInfoShowsTheAboutWindow) {
  TTestHome home;
  TScriptedWindow w;
  w.Window().show();
  w.Trigger("actOnlineHelp");
  w.Trigger("actOnlineTip");
  // The recording shell keeps each address instead of opening a browser, in the order the actions
  // ran.
  ASSERT_EQ(w.shell.Opened.size(), 2u);
  EXPECT_EQ(w.shell.Opened[0], "https://www.prijscorrectum.nl/help");
  EXPECT_EQ(w.shell.Opened[1], "https://www.prijscorrectum.nl/tip");
  // The About window is modal; it is closed by Escape once it shows.
  bool seen = false;
  // The zero-delay timer is set before actInfo and fires inside the About window's modal event
  // loop. It can then find the form as the active modal widget and close it with Escape, which
  // lets Trigger return.
  QTimer::singleShot(0, [&] {
    QWidget* about = QApplication::activeModalWidget();
    seen = about && about->objectName() == QStringLiteral("TInfoForm");
    if (about) QTest::keyClick(about, Qt::Key_Escape);
  });
  w.Trigger("actInfo");
  EXPECT_TRUE(seen);
  SaveScreenshot(&w.Window(), QStringLiteral("main_window_help_and_tip_open_the_web_site_and_info_shows_the_about_window"));
  w.messages.QueueDialogAnswer(TDialogAnswer::daNee);
  w.Close();
}

TEST(MainWindowActions, PrintAndExportFollowWhatTheDocumentHolds) {
  TTestHome home;
  const std::string kvp = home.CopyExampleProject(QStringLiteral("werk"), QStringLiteral("Brug"));
  TScriptedWindow w({kvp});
  // The index page is shown so the page's state drives which actions are on.
  w.Window().ShowIndexPage(true);
  for (const char* name : {"ActExpIndex", "ActPrint", "ActPreview"})
    EXPECT_TRUE(w.Window().Action(name)->isEnabled()) << name;
  // A new project on the empty default index file has no components and
  // no installments: nothing to print or export.
  w.Window().Commands().NewProject(false);
  w.Window().ShowIndexPage(true);
  for (const char* name : {"ActExpIndex", "ActPrint", "ActPreview"})
    EXPECT_FALSE(w.Window().Action(name)->isEnabled()) << name;
  w.Window().ShowProjectPage(true, false);
  // Print also stays off on the project page for the empty project.
  EXPECT_FALSE(w.Window().Action("ActPrint")->isEnabled());
  // In preview mode the document commands are off.
  w.Window().SetPreviewMode(true);
  for (const char* name : {"ActNew", "ActOpen", "ActSave", "actClearRecent"})
    EXPECT_FALSE(w.Window().Action(name)->isEnabled()) << name;
  w.Window().SetPreviewMode(false);
  EXPECT_TRUE(w.Window().Action("ActOpen")->isEnabled());
  SaveScreenshot(&w.Window(), QStringLiteral("main_window_print_and_export_follow_what_the_document_holds"));
  // Exit still closes the window from the preview.
  w.Window().show();
  // Exit is tried from preview mode, with Nee queued for the save question.
  w.Window().SetPreviewMode(true);
  w.messages.QueueDialogAnswer(TDialogAnswer::daNee);
  w.Trigger("ActExit");
  EXPECT_FALSE(w.Window().isVisible());
}

TEST(MainWindowActions, CellEditorSwitchesFileAndHelpMenusOff) {
  TTestHome home;
  TScriptedWindow w;
  // The window is used through the services interface that the pages call.
  gui::TWindowServices& services = w.Window();
  // With a cell editor open, every item in the File and Help menus is off, while undo stays
  // visible.
  services.SetCellEditMenus(true);
  for (QMenu* menu : {w.Window().Menus().File, w.Window().Menus().Help})
    for (QAction* item : menu->actions()) EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
  EXPECT_TRUE(w.Window().Action("actUndo")->isVisible());
  services.SetCellEditMenus(false);
  // UpdateWindowState runs before the check, so the commands are recomputed and open and info are
  // on again.
  w.Window().UpdateWindowState();
  EXPECT_TRUE(w.Window().Action("ActOpen")->isEnabled());
  EXPECT_TRUE(w.Window().Action("actInfo")->isEnabled());
  SaveScreenshot(&w.Window(), QStringLiteral("main_window_cell_editor_switches_file_and_help_menus_off"));
  w.messages.QueueDialogAnswer(TDialogAnswer::daNee);
  w.Close();
}

// ---- document commands ---------------------------------------------------

TEST(MainWindowDocument, OpenSaveAndSaveAsWriteWhatTheCompanionReadsBack) {
  TTestHome home;
  const std::string kvp = home.CopyExampleProject(QStringLiteral("werk"), QStringLiteral("Brug"));
  TScriptedWindow w;
  w.Window().ShowIndexPage(true);
  w.files.QueueAnswer(kvp);
  // The queued path answers the open dialog, whose title is recorded.
  w.Trigger("ActOpen");
  EXPECT_EQ(w.files.Titles.back(), "Project openen");
  EXPECT_EQ(w.Window().ActivePage(), TPageId::TSPrj) << "an opened project starts on its properties";
  // The navigation list's current row follows the page, so row 0 is the project item.
  EXPECT_EQ(w.Window().findChild<QListWidget*>(QStringLiteral("NavList"))->currentRow(), 0);
  EXPECT_EQ(w.Window().windowTitle(), QStringLiteral("PrijsCorrectum - Voorbeeldproject"));
  // The settings remember the folder of the last opened project, with a trailing separator.
  EXPECT_EQ(w.Window().Settings().filePath, gui::PathFromQt(home.Path() + QStringLiteral("/werk/")));

  RenameProject(w.Window(), "Brug over de Maas");
  EXPECT_TRUE(w.Window().History().IsModified());
  w.Trigger("ActSave");
  EXPECT_FALSE(w.Window().History().IsModified());
  // Saving clears the undo history as well as the modified flag.
  EXPECT_FALSE(w.Window().History().CanUndo());
  int status = -1;
  // CompanionCalc runs the companion program on the file and returns its output. The exit status
  // is stored through the pointer, and the output is printed on failure.
  std::string out = CompanionCalc(kvp, &status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("Projectnaam:        Brug over de Maas"), std::string::npos) << out;
  EXPECT_NE(out.find("100,45"), std::string::npos) << out;

  // Save as into a folder without an index file: no question.
  QDir().mkpath(home.Path() + QStringLiteral("/kopie"));
  // The copy's name contains a space, so paths with spaces must be written and read back.
  const std::string copy = gui::PathFromQt(home.Path() + QStringLiteral("/kopie/Brug 2.kvp"));
  w.files.QueueAnswer(copy);
  // Clearing the earlier calls means only questions raised by this save-as are counted.
  w.messages.ClearCalls();
  w.Trigger("ActSaveAs");
  EXPECT_EQ(w.files.Titles.back(), "Project opslaan");
  // The proposed name is the current file's base name, without folder or extension.
  EXPECT_EQ(w.files.ProposedNames.back(), "Brug");
  EXPECT_TRUE(w.messages.Calls().empty());
  EXPECT_EQ(w.Window().History().Current().ProjectPath, copy);
  out = CompanionCalc(copy, &status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("Brug over de Maas"), std::string::npos) << out;

  // Save as beside an index file of the same name: the switch question.
  const std::string beside = home.CopyExampleProject(QStringLiteral("naast"), QStringLiteral("Sluis"));
  QFile::remove(gui::PathToQt(beside));
  w.files.QueueAnswer(beside);
  // Ja accepts switching to the index file already there.
  w.messages.QueueDialogAnswer(TDialogAnswer::daJa);
  w.Trigger("ActSaveAs");
  ASSERT_EQ(w.messages.Calls().size(), 1u);
  EXPECT_EQ(w.messages.Calls()[0].Mode, TDialogMode::dmQuestion);
  EXPECT_EQ(w.messages.Calls()[0].Text1, "Wilt u overschakelen naar het aanwezige indexbestand in deze map?");
  // The project's index path becomes the .kvi beside the new file, which the indicator names
  // Sluis.
  EXPECT_EQ(w.Window().History().Current().IndexPath, beside.substr(0, beside.size() - 4) + ".kvi");
  EXPECT_EQ(w.Window().IndexIndicatorText(), QStringLiteral("Lokale indextabel (Sluis)"));
  SaveScreenshot(&w.Window(), QStringLiteral("main_window_open_save_and_save_as_write_what_the_companion_reads_back"));
  w.Close();
}

TEST(MainWindowDocument, IndexExportWritesIndicesKviIntoTheChosenFolder) {
  TTestHome home;
  const std::string kvp = home.CopyExampleProject(QStringLiteral("werk"), QStringLiteral("Brug"));
  TScriptedWindow w({kvp});
  // With no answer queued, the folder dialog is cancelled and nothing is written.
  w.Trigger("ActExpIndex");  // the folder dialog is cancelled
  const QString folder = home.Path() + QStringLiteral("/export");
  QDir().mkpath(folder);
  EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/Indices.kvi")));
  // The answer is a folder, and the export writes Indices.kvi into it.
  w.files.QueueAnswer(gui::PathFromQt(folder));
  w.Trigger("ActExpIndex");
  EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/Indices.kvi")));
  EXPECT_TRUE(w.messages.Messages().empty());
  SaveScreenshot(&w.Window(), QStringLiteral("main_window_index_export_writes_indices_kvi_into_the_chosen_folder"));
  w.Close();
}

TEST(MainWindowDocument, SaveOfANeverSavedProjectProposesItsNameAndACancelKeepsIt) {
  TTestHome home;
  TScriptedWindow w;
  // Each character a file name cannot hold becomes an underscore: "A/B.C?" turns '/', '.' and '?'
  // into '_', giving "A_B_C_".
  RenameProject(w.Window(), "A/B.C?");
  w.Trigger("ActSave");  // the dialog is cancelled: the script is empty
  EXPECT_EQ(w.files.ProposedNames.back(), "A_B_C_");
  // The cancelled dialog keeps the project modified and unsaved, with no path.
  EXPECT_TRUE(w.Window().History().IsModified());
  EXPECT_TRUE(w.Window().History().Current().ProjectPath.empty());
  SaveScreenshot(&w.Window(), QStringLiteral("main_window_save_of_a_never_saved_project_proposes_its_name_and_a_cancel_keeps_it"));
  w.messages.QueueDialogAnswer(TDialogAnswer::daNee);
  w.Close();
}

TEST(MainWindowDocument, ClosingAModifiedProjectAsksToSave) {
  TTestHome home;
  // Each case gives a reply to the save question, whether the window closes, and whether the file
  // changes. daNone is the question closed by its close box.
  const struct {
    const char* name;
    TDialogAnswer answer;
    bool closes;
    bool saved;
  } cases[] = {
      {"Ja", TDialogAnswer::daJa, true, true},
      {"Nee", TDialogAnswer::daNee, true, false},
      {"Annuleren", TDialogAnswer::daAnnuleren, false, false},
      {"close box", TDialogAnswer::daNone, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case works on its own copy in a folder named after the case, so earlier saves do not
    // affect it.
    const std::string kvp = home.CopyExampleProject(QString::fromLatin1(c.name), QStringLiteral("Brug"));
    // The file's bytes before the change show afterwards whether anything was written.
    const std::string before = pc::testing::ReadFileBytes(kvp);
    TScriptedWindow w({kvp});
    w.Window().show();
    int closing = 0;
    // windowClosing is counted, so the hook is shown to run only when the window really closes.
    QObject::connect(&w.Window(), &gui::TFrmMain::windowClosing, [&] { ++closing; });
    RenameProject(w.Window(), "Gewijzigd");
    SaveScreenshot(&w.Window(), QStringLiteral("main_window_modified_before_close"));
    w.messages.QueueDialogAnswer(c.answer);
    EXPECT_EQ(w.Close(), c.closes);
    ASSERT_EQ(w.messages.Calls().size(), 1u);
    EXPECT_EQ(w.messages.Calls()[0].Mode, TDialogMode::dmSaveQuery);
    // The save question names the project, with its file name as the second text.
    EXPECT_EQ(w.messages.Calls()[0].Text1, "Gewijzigd");
    EXPECT_EQ(w.messages.Calls()[0].Text2, "Brug.kvp");
    EXPECT_EQ(closing, c.closes ? 1 : 0);
    EXPECT_EQ(w.Window().isVisible(), !c.closes);
    // The file changes only on Ja. Nee and cancelling leave its bytes as they were.
    EXPECT_EQ(pc::testing::ReadFileBytes(kvp) != before, c.saved);
    if (c.saved) {
      EXPECT_NE(CompanionCalc(kvp).find("Projectnaam:        Gewijzigd"), std::string::npos);
    }
    if (!c.closes) {
      EXPECT_EQ(w.Window().History().Current().ProjectName, "Gewijzigd");
      EXPECT_TRUE(w.Window().History().IsModified());
      // A window left open is closed with Nee, so each case ends closed.
      w.messages.QueueDialogAnswer(TDialogAnswer::daNee);
      EXPECT_TRUE(w.Close());
    }
  }
}

TEST(MainWindowDocument, OpenAfterAnsweringJaForANeverSavedProjectThenCancellingKeepsIt) {
  TTestHome home;
  const std::string kvp = home.CopyExampleProject(QStringLiteral("werk"), QStringLiteral("Brug"));
  TScriptedWindow w;
  RenameProject(w.Window(), "Nog niet bewaard");
  // Ja to the save question leads to the save dialog, whose answer is a cancel.
  w.messages.QueueDialogAnswer(TDialogAnswer::daJa);
  w.files.QueueAnswer(std::nullopt);  // the save dialog is cancelled
  // This answer stays unused: cancelling the save abandons the open before the open dialog
  // appears.
  w.files.QueueAnswer(kvp);           // never asked
  w.Trigger("ActOpen");
  EXPECT_EQ(w.Window().History().Current().ProjectName, "Nog niet bewaard");
  // The only file dialog shown was the save dialog.
  EXPECT_EQ(w.files.Titles, std::vector<std::string>{"Project opslaan"});
  SaveScreenshot(&w.Window(), QStringLiteral("main_window_open_after_answering_ja_for_a_never_saved_project_then_cancelling_keeps_it"));
  w.messages.QueueDialogAnswer(TDialogAnswer::daNee);
  w.Close();
}

TEST(MainWindowDocument, AFailedOpenKeepsTheOpenProjectAndItsPages) {
  TTestHome home;
  const std::string kvp = home.CopyExampleProject(QStringLiteral("werk"), QStringLiteral("Brug"));
  TScriptedWindow w({kvp});
  w.Window().ShowIndexPage(true);
  // The chosen file does not exist.
  w.files.QueueAnswer(home.File("bestaat-niet.kvp"));
  w.Trigger("ActOpen");
  ASSERT_EQ(w.messages.Messages().size(), 1u);
  // The message takes the form "file name: text (code n)".
  EXPECT_EQ(w.messages.Messages()[0], "bestaat-niet.kvp: Niet gevonden (code 3).");
  EXPECT_EQ(w.Window().History().Current().ProjectPath, kvp);
  EXPECT_EQ(w.Window().windowTitle(), QStringLiteral("PrijsCorrectum - Voorbeeldproject"));
  // The index page shown before the failed open is still active.
  EXPECT_EQ(w.Window().ActivePage(), TPageId::TSIndex);
  SaveScreenshot(&w.Window(), QStringLiteral("main_window_a_failed_open_keeps_the_open_project_and_its_pages"));
  w.Close();
}

TEST(MainWindowDocument, StartTileRequestsRunAfterTheClickHandler) {
  TTestHome home;
  const std::string kvp = home.CopyExampleProject(QStringLiteral("werk"), QStringLiteral("Brug"));
  TScriptedWindow w;
  gui::TWindowServices& services = w.Window();
  // The request is only queued. The path is still empty right after the call and is opened once
  // the event loop runs.
  services.RequestOpenProject(kvp, true);
  EXPECT_EQ(w.Window().History().Current().ProjectPath, "") << "not before the handler returned";
  // qWait(0) and processEvents give the queued request its turn.
  QTest::qWait(0);
  QCoreApplication::processEvents();
  EXPECT_EQ(w.Window().History().Current().ProjectPath, kvp);

  gui::TNewProjectTemplate newProject;
  newProject.Name = "Sluis";
  newProject.Client = "Gemeente";
  newProject.Contractor = "Aannemer";
  services.RequestNewProject(&newProject);
  // The new-project request is deferred in the same way, so the open project's name still shows.
  EXPECT_EQ(w.Window().History().Current().ProjectName, "Voorbeeldproject");
  QCoreApplication::processEvents();
  const project::TProjectData& doc = w.Window().History().Current();
  EXPECT_EQ(doc.ProjectName, "Sluis");
  EXPECT_EQ(doc.Client, "Gemeente");
  EXPECT_EQ(doc.Contractor, "Aannemer");
  // A new project has no path and counts as modified, so closing would ask about saving it.
  EXPECT_TRUE(doc.ProjectPath.empty());
  EXPECT_TRUE(w.Window().History().IsModified());
  EXPECT_EQ(w.Window().windowTitle(), QStringLiteral("PrijsCorrectum - Sluis"));

  // A new request on a modified project asks first; Annuleren drops it.
  w.messages.QueueDialogAnswer(TDialogAnswer::daAnnuleren);
  gui::TNewProjectTemplate other;
  other.Name = "Dijk";
  services.RequestNewProject(&other);
  QCoreApplication::processEvents();
  EXPECT_EQ(w.Window().History().Current().ProjectName, "Sluis");
  // A null request with nothing remembered leaves the project unchanged.
  services.RequestNewProject(nullptr);  // nothing remembered any more
  EXPECT_EQ(w.Window().History().Current().ProjectName, "Sluis");
  SaveScreenshot(&w.Window(), QStringLiteral("main_window_start_tile_requests_run_after_the_click_handler"));
  w.messages.QueueDialogAnswer(TDialogAnswer::daNee);
  w.Close();
}

// ---- recent list ---------------------------------------------------------

TEST(MainWindowRecent, ElevenOpensKeepTenNewestFirstAndEntriesOpenTheirFile) {
  TTestHome home;
  TScriptedWindow w;
  QMenu* recent = w.Window().Menus().Recent;
  Q_EMIT recent->aboutToShow();
  // The empty list has three actions: the disabled placeholder first and the clear-list item last.
  ASSERT_EQ(recent->actions().size(), 3);
  EXPECT_EQ(recent->actions()[0]->text(), QStringLiteral("Geen items beschikbaar"));
  EXPECT_FALSE(recent->actions()[0]->isEnabled());
  EXPECT_EQ(recent->actions()[2]->objectName(), QStringLiteral("actClearRecent"));

  std::vector<std::string> paths;
  for (int i = 1; i <= 11; ++i) {
    // The fifth project's name contains an ampersand, to check how menu texts escape it.
    const QString name = i == 5 ? QStringLiteral("Brug & Sluis") : QStringLiteral("Project %1").arg(i);
    paths.push_back(home.CopyExampleProject(QStringLiteral("p%1").arg(i), name));
    w.files.QueueAnswer(paths.back());
    w.Trigger("ActOpen");
    ASSERT_EQ(w.Window().History().Current().ProjectPath, paths.back());
  }
  Q_EMIT recent->aboutToShow();
  const QList<QAction*> items = recent->actions();
  // Ten entries plus the two trailing actions make 12, so the eleventh open pushed the oldest out.
  ASSERT_EQ(items.size(), 12);
  for (int n = 1; n <= 10; ++n) {
    // Entry n shows paths[11 - n]. Entry 1 is paths[10], the last opened, and entry 10 is
    // paths[1]. paths[0] is gone.
    const std::string& path = paths[static_cast<std::size_t>(11 - n)];
    EXPECT_EQ(items[n - 1]->text(),
              QStringLiteral("&%1. ").arg(n) + gui::PathToQt(path).replace(QLatin1Char('&'), QStringLiteral("&&")));
    EXPECT_TRUE(items[n - 1]->isEnabled());
  }
  SaveScreenshot(recent, QStringLiteral("recent_menu"));
  // Number 7 is the fifth project, whose name holds "&".
  items[6]->trigger();
  EXPECT_EQ(w.Window().History().Current().ProjectPath, paths[4]);
  // The oldest entry is number 10 at the bottom.
  Q_EMIT recent->aboutToShow();
  recent->actions()[9]->trigger();
  EXPECT_EQ(w.Window().History().Current().ProjectPath, paths[1]);

  w.Trigger("actClearRecent");
  Q_EMIT recent->aboutToShow();
  // After clearing, the menu is back to its three empty-list actions.
  ASSERT_EQ(recent->actions().size(), 3);
  EXPECT_EQ(recent->actions()[0]->text(), QStringLiteral("Geen items beschikbaar"));
  w.Close();
}

// ---- undo and redo -------------------------------------------------------

TEST(MainWindowUndo, UndoAndRedoRestoreTheDocumentAndThePage) {
  TTestHome home;
  const std::string kvp = home.CopyExampleProject(QStringLiteral("werk"), QStringLiteral("Brug"));
  TScriptedWindow w({kvp});
  w.Window().show();
  // The window must be active for the Ctrl+Z and Ctrl+R shortcuts to reach it.
  QApplication::setActiveWindow(&w.Window());
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w.Window()));
  EXPECT_FALSE(w.Window().Action("actUndo")->isEnabled());
  w.Window().ShowIndexPage(true);
  // The rename is made while the index page shows, and the page is then changed before undo.
  RenameProject(w.Window(), "Gewijzigd");
  EXPECT_TRUE(w.Window().Action("actUndo")->isEnabled());
  EXPECT_FALSE(w.Window().Action("actRedo")->isEnabled());
  w.Window().ShowProjectPage(true, false);

  QTest::keyClick(&w.Window(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(w.Window().History().Current().ProjectName, "Voorbeeldproject");
  EXPECT_FALSE(w.Window().History().IsModified());
  // Undo returns to the index page, where the step was made, not the project page where it was
  // triggered.
  EXPECT_EQ(w.Window().ActivePage(), TPageId::TSIndex);
  EXPECT_EQ(w.Window().windowTitle(), QStringLiteral("PrijsCorrectum - Voorbeeldproject"));
  auto* nav = w.Window().findChild<QListWidget*>(QStringLiteral("NavList"));
  // The navigation list's row follows the restored page.
  EXPECT_EQ(nav->currentRow(), 1);
  EXPECT_FALSE(w.Window().Action("actUndo")->isEnabled());
  EXPECT_TRUE(w.Window().Action("actRedo")->isEnabled());

  w.Window().ShowProjectPage(true, false);
  QTest::keyClick(&w.Window(), Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(w.Window().History().Current().ProjectName, "Gewijzigd");
  EXPECT_TRUE(w.Window().History().IsModified());
  // Redo also returns to the step's page.
  EXPECT_EQ(w.Window().ActivePage(), TPageId::TSIndex);
  EXPECT_EQ(w.Window().windowTitle(), QStringLiteral("PrijsCorrectum - Gewijzigd"));
  EXPECT_FALSE(w.Window().Action("actRedo")->isEnabled());
  SaveScreenshot(&w.Window(), QStringLiteral("main_window_undo_and_redo_restore_the_document_and_the_page"));
  w.messages.QueueDialogAnswer(TDialogAnswer::daNee);
  w.Close();
}

TEST(MainWindowUndo, UndoGivesTheFocusBackToTheControlTheUserWasIn) {
  TTestHome home;
  TScriptedWindow w;
  w.Window().show();
  QApplication::setActiveWindow(&w.Window());
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w.Window()));
  // Two fields on the index page stand in for the page's own controls.
  gui::TWindowPage* page = w.Window().Page(TPageId::TSIndex);
  // The two fields are children of the index page, so focus within that page can be checked.
  auto* first = new QLineEdit(page);
  auto* second = new QLineEdit(page);
  second->move(0, 40);
  first->show();
  second->show();
  w.Window().ShowIndexPage(true);
  // Focus goes to the second field, so a focus return to the page's first control would fail the
  // check.
  second->setFocus();
  ASSERT_TRUE(second->hasFocus());
  RenameProject(w.Window(), "Gewijzigd");
  w.Window().ShowProjectPage(true, false);
  w.Trigger("actUndo");
  EXPECT_EQ(w.Window().ActivePage(), TPageId::TSIndex);
  // After undo, focus is back in the field that had it when the step was made.
  EXPECT_TRUE(second->hasFocus());
  SaveScreenshot(&w.Window(), QStringLiteral("main_window_undo_gives_the_focus_back_to_the_control_the_user_was_in"));
  w.messages.QueueDialogAnswer(TDialogAnswer::daNee);
  w.Close();
}

// ---- closing ---------------------------------------------------------------

TEST(MainWindowClose, ClosingToRunASetUpSkipsTheQuestionButStillStopsTheWorker) {
  TTestHome home;
  TScriptedWindow w;
  w.Window().show();
  RenameProject(w.Window(), "Gewijzigd");
  int closing = 0;
  QObject::connect(&w.Window(), &gui::TFrmMain::windowClosing, [&] { ++closing; });
  // Closing for a set-up skips the save question despite the modified project, but the closing
  // hook still runs once.
  w.Window().SetClosingForSetup(true);
  EXPECT_TRUE(w.Close());
  EXPECT_TRUE(w.messages.Calls().empty());
  EXPECT_EQ(closing, 1);
}

TEST(MainWindowClose, TheClosingHookRunsOnceAlsoWhenTheWindowIsDestroyedUnclosed) {
  TTestHome home;
  int closing = 0;
  {
    TScriptedWindow w;
    // The window is destroyed without being closed. Its destruction still runs the hook, exactly
    // once.
    QObject::connect(&w.Window(), &gui::TFrmMain::windowClosing, [&] { ++closing; });
  }
  EXPECT_EQ(closing, 1);
  {
    TScriptedWindow w;
    QObject::connect(&w.Window(), &gui::TFrmMain::windowClosing, [&] { ++closing; });
    w.messages.QueueDialogAnswer(TDialogAnswer::daNee);
    ASSERT_TRUE(w.Close());
  }
  // A closed window runs the hook on closing and not again on destruction, so the total is two.
  EXPECT_EQ(closing, 2);
}

TEST(MainWindowClose, SettingsAreWrittenAfterTheClosingHookRan) {
  TTestHome home;
  const std::string kvp = home.CopyExampleProject(QStringLiteral("werk"), QStringLiteral("Brug"));
  {
    TScriptedWindow w({kvp});
    w.Window().show();
    // What the update hosting changes while it stops must reach the file.
    QObject::connect(&w.Window(), &gui::TFrmMain::windowClosing,
                     [&] { w.Window().Settings().LoginName = "gezet bij sluiten"; });
    ASSERT_TRUE(w.Close());
  }
  // The new window reads its settings from the same test home.
  TScriptedWindow again;
  EXPECT_EQ(again.Window().Settings().LoginName, "gezet bij sluiten");
  EXPECT_EQ(again.Window().Settings().RecentProjects, std::vector<std::string>{kvp});
  again.messages.QueueDialogAnswer(TDialogAnswer::daNee);
  again.Close();
}

// ---- placement -----------------------------------------------------------

TEST(MainWindowPlacement, NormalPlacementComesBackAndMaximisedOpensAtTheDesignedSize) {
  TTestHome home;
  const QRect placed(60, 70, 900, 640);
  {
    TScriptedWindow w;
    w.Window().show();
    // The geometry is set after show, so the stored placement is the shown one.
    w.Window().setGeometry(placed);
    w.messages.QueueDialogAnswer(TDialogAnswer::daNee);
    ASSERT_TRUE(w.Close());
  }
  {
    TScriptedWindow w;
    // A window closed in normal state comes back with the same geometry and WinState 0.
    EXPECT_EQ(w.Window().geometry(), placed);
    EXPECT_EQ(w.Window().Settings().WinState, 0);
    // A window closed maximised stores only its state.
    w.Window().Settings().WinState = 2;
    w.Window().Settings().Save();
  }
  {
    TScriptedWindow w;
    // A stored maximised state opens the window at 883 by 599 and not maximised.
    EXPECT_EQ(w.Window().size(), QSize(883, 599));
    EXPECT_FALSE(w.Window().isMaximized());
    // A placement on a screen that has gone opens at the designed size too.
    w.Window().Settings().WinState = 0;
    // The stored position lies far outside any screen.
    w.Window().Settings().Left = 40000;
    w.Window().Settings().Top = 40000;
    w.Window().Settings().Save();
  }
  {
    TScriptedWindow w;
    EXPECT_EQ(w.Window().size(), QSize(883, 599));
    // The placement is not used, and the window's centre lies on a screen.
    EXPECT_NE(QGuiApplication::screenAt(w.Window().geometry().center()), nullptr);
  }
}

}  // namespace
}  // namespace pc::guitest
