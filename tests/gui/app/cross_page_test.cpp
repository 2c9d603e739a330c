// The window's pages together, as a user works through them: a figure typed
// on the index page shows on the installments page and undoes back to its
// cell; the method line chooses the calculation method; the index menu
// switches central index files and shows an online index; the preview of the
// installments follows the index page and closes back to the pages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include "../indextable/index_test_support.h"
#include "../project/project_window.h"
#include "gui/common/link_label.h"
#include "gui/common/date_field.h"
#include "gui/installments/installments_page.h"
#include "gui/reports/print_bd_dialog.h"
#include "gui/reports/print_preview_frame.h"
#include "gui/reports/report_commands.h"
#include "gui/update/online_index_info_form.h"
#include "settings/kv_config.h"

namespace pc::guitest {
namespace {

// Amount cells in the installments grid are compared against this prefix plus the figure. For
// example, kEuro + "120,91" has to match a cell whose shown text is the euro sign, one space, then
// 120,91.
const QString kEuro = QString::fromUtf8("\u20ac ");

// The worked example open in the real window, the index page showing.
struct TCrossPageFixture : TIndexPageFixture {
  // The window hands out pages by id, and static_cast turns the TSTermijn page into the
  // installments page type without any runtime check. The page registered under that id must be a
  // TInstallmentsPage.
  gui::TInstallmentsPage* Installments() {
    return static_cast<gui::TInstallmentsPage*>(w.Window().Page(gui::TPageId::TSTermijn));
  }
  // The shown text of an installments grid cell (grid rows count from 1).
  QString Installment(int gridRow, int column) {
    // The one-based grid row becomes the model's zero-based row, so Installment(1, 8) reads model
    // row 0, column 8. ShownTextRole returns the text as the grid shows it, currency sign and
    // thousands dots included, rather than the raw number.
    return Installments()
        ->Model()
        ->index(gridRow - 1, column)
        .data(gui::TInstallmentGridModel::ShownTextRole)
        .toString();
  }
  // The label is found by object name anywhere under the window and used without a null check, so
  // every name passed in must belong to a QLabel in the window.
  QString Label(const char* name) { return w.Window().findChild<QLabel*>(QString::fromLatin1(name))->text(); }
  // Clicks the navigation list's item as a user does.
  void Navigate(int item) {
    // The navigation list is looked up again on every call, so a call also works after pages have
    // been built or rebuilt.
    auto* nav = w.Window().findChild<QListWidget*>(QStringLiteral("NavList"));
    QListWidgetItem* entry = nav->item(item);
    ASSERT_NE(entry, nullptr);
    // The click lands on the viewport at the centre of the item's visual rectangle. The page
    // switch therefore goes through the list's own mouse handling, as a real click does, instead
    // of setting the current row in code.
    QTest::mouseClick(nav->viewport(), Qt::LeftButton, {}, nav->visualItemRect(entry).center());
    // Queued work from the page change runs here, before the caller reads the new page.
    Settle();
  }
  // March 2008 is found by the row's shown label rather than a fixed index, so the tests keep
  // working wherever the row sits in the grid.
  int March() { return RowOf(QStringLiteral("maart, 2008")); }
};

TEST(CrossPage, AFigureTypedOnTheIndexPageShowsInTheInstallmentsAndUndoesBackToItsCell) {
  TCrossPageFixture f;
  // The March row is located once and reused for the typing, undo and redo checks below.
  const int march = f.March();
  ASSERT_GE(march, 0);
  // The grid shows the typed figure with two decimals and a decimal comma, so 105 reads back as
  // 105,00.
  f.Type(march, 0, QStringLiteral("105"));
  EXPECT_EQ(f.Text(march, 0), QStringLiteral("105,00"));

  // Item 2 of the navigation list is the installments page. It is built and recalculated from the
  // document that now holds 105.
  f.Navigate(2);
  ASSERT_EQ(f.w.Window().ActivePage(), gui::TPageId::TSTermijn);
  // Column 1 of the first grid row holds the installment's name, and column 8 holds its amount.
  EXPECT_EQ(f.Installment(1, 1), QStringLiteral("Termijn 1"));
  EXPECT_EQ(f.Installment(1, 8), kEuro + QStringLiteral("120,91"));
  // Both total labels follow the amount column, so all three show the same 120,91 after the edit.
  EXPECT_EQ(f.Label("LblCompTotal"), QStringLiteral("120,91"));
  EXPECT_EQ(f.Label("LblPrjTotal"), QStringLiteral("120,91"));
  SaveScreenshot(&f.w.Window(), QStringLiteral("cross_page_installments_after_index_edit"));

  // Undo takes the figure back and returns to the cell where it was typed.
  f.w.Trigger("actUndo");
  Settle();
  // The amount drops back to 100,45, the figure the example gives with March at 103,50.
  EXPECT_EQ(f.Installment(1, 8), kEuro + QStringLiteral("100,45"));
  // Undo switches back to the page where the step was made, even though the installments page was
  // showing.
  EXPECT_EQ(f.w.Window().ActivePage(), gui::TPageId::TSIndex);
  EXPECT_EQ(f.Text(march, 0), QStringLiteral("103,50"));
  // The grid cursor is put back on the edited cell, row march and column 0, so the user sees what
  // was undone.
  EXPECT_EQ(f.Grid()->currentIndex().row(), march);
  EXPECT_EQ(f.Grid()->currentIndex().column(), 0);
  SaveScreenshot(&f.w.Window(), QStringLiteral("cross_page_index_after_undo"));

  // Redo applies the 105 again. The test navigates once more because it reads the installments,
  // not the index page.
  f.w.Trigger("actRedo");
  Settle();
  EXPECT_EQ(f.Text(march, 0), QStringLiteral("105,00"));
  f.Navigate(2);
  EXPECT_EQ(f.Installment(1, 8), kEuro + QStringLiteral("120,91"));
  EXPECT_EQ(f.Label("LblPrjTotal"), QStringLiteral("120,91"));
}

TEST(CrossPage, AFigureLeftInItsEditorGoesAlongToTheNextPageAndMenuUndoTakesBackAnOpenEditorsTyping) {
  TCrossPageFixture f;
  const int march = f.March();
  // Typed without Enter, then straight to the installments.
  f.Select(march, 0);
  // Return on the selected cell opens its editor. Only the editor receives the typed digits, and
  // nothing is committed until the editor closes.
  QTest::keyClick(f.Grid(), Qt::Key_Return);
  ASSERT_NE(f.Grid()->Editor(), nullptr);
  QTest::keyClicks(f.Grid()->Editor(), QStringLiteral("105"));
  // Leaving the page carries the editor's uncommitted 105 into the document. The installments
  // therefore show 120,91, the same as after a typed figure confirmed with Enter.
  f.Navigate(2);
  ASSERT_EQ(f.w.Window().ActivePage(), gui::TPageId::TSTermijn);
  EXPECT_EQ(f.Installment(1, 8), kEuro + QStringLiteral("120,91"));
  // With the editor's text carried over, the File menu is usable on the installments page.
  EXPECT_TRUE(f.w.Window().Menus().File->menuAction()->isEnabled());

  // Back on the index page an editor is open on another figure when the
  // user chooses undo from the menu: the editor's text is committed and
  // undone, so the figure before it comes back; the March figure stays.
  f.Navigate(1);
  ASSERT_EQ(f.w.Window().ActivePage(), gui::TPageId::TSIndex);
  // Row 0 column 0 is a different figure from March's, so the undo below can be told apart from
  // the earlier edit.
  f.Select(0, 0);
  QTest::keyClick(f.Grid(), Qt::Key_Return);
  ASSERT_NE(f.Grid()->Editor(), nullptr);
  QTest::keyClicks(f.Grid()->Editor(), QStringLiteral("90"));
  // Undo from the menu while an editor holds "90" first stores that text as a step and then undoes
  // exactly that step.
  f.w.Trigger("actUndo");
  Settle();
  // The editor is closed after the undo, so the restored cell shows the document value.
  EXPECT_EQ(f.Grid()->Editor(), nullptr);
  EXPECT_EQ(f.Text(0, 0), QStringLiteral("100,00"));
  // Only the committed 90 was undone, so the March figure typed earlier stays at 105,00.
  EXPECT_EQ(f.Text(march, 0), QStringLiteral("105,00"));
  // Save remains on because the March edit still leaves the document modified.
  EXPECT_TRUE(f.w.Window().Action("ActSave")->isEnabled());
  f.Navigate(2);
  // The first installment still reflects the March figure of 105.
  EXPECT_EQ(f.Installment(1, 8), kEuro + QStringLiteral("120,91"));
}

TEST(CrossPage, ALaterStartOfWorksOnTheProjectPageShortensTheFirstInstallment) {
  TCrossPageFixture f;
  f.Navigate(0);
  ASSERT_EQ(f.w.Window().ActivePage(), gui::TPageId::TSPrj);
  // The start-of-works date field on the project page, found by object name.
  auto* start = f.w.Window().findChild<gui::TDateField*>(QStringLiteral("EdtAanvang"));
  ASSERT_NE(start, nullptr);
  start->setFocus();
  // Focus plus select-all makes the typed date replace the whole current text rather than be
  // inserted into it.
  start->selectAll();
  QTest::keyClicks(start, QStringLiteral("1-3-2008"));
  // Return commits the date, and the commit becomes one undo step.
  QTest::keyClick(start, Qt::Key_Return);
  f.Navigate(2);
  ASSERT_EQ(f.w.Window().ActivePage(), gui::TPageId::TSTermijn);
  // Only March counts now: 3,50 % of 4.000,00.
  EXPECT_EQ(f.Installment(1, 2), QStringLiteral("1-Mrt-08"));
  EXPECT_EQ(f.Installment(1, 4), QStringLiteral("15"));
  // The existing note gives the arithmetic: 3,50 % of 4.000,00 is 140,00, the same figure the
  // total label shows below.
  EXPECT_EQ(f.Installment(1, 8), kEuro + QStringLiteral("140,00"));
  EXPECT_EQ(f.Label("LblPrjTotal"), QStringLiteral("140,00"));
  SaveScreenshot(&f.w.Window(), QStringLiteral("cross_page_later_start"));

  f.w.Trigger("actUndo");
  Settle();
  // Undo returns to the project page, where the date was changed.
  EXPECT_EQ(f.w.Window().ActivePage(), gui::TPageId::TSPrj);
  // The field's day count is compared with EncodeDate(2008, 2, 1), so the check does not depend on
  // how the date is formatted.
  EXPECT_EQ(start->DayCount(), EncodeDate(2008, 2, 1));
  f.Navigate(2);
  // With February back as the start, the first installment begins on 1-Feb-08 and returns to
  // 100,45.
  EXPECT_EQ(f.Installment(1, 2), QStringLiteral("1-Feb-08"));
  EXPECT_EQ(f.Installment(1, 8), kEuro + QStringLiteral("100,45"));
}

TEST(CrossPage, ASavedFigureComesBackFromTheRecentMenuAndUnsavedOnesAreDroppedOnNee) {
  TCrossPageFixture f;
  const int march = f.March();
  // Saving right after typing puts 105 in the file, so the file and the document agree and
  // IsModified is false.
  f.Type(march, 0, QStringLiteral("105"));
  f.w.Trigger("ActSave");
  EXPECT_FALSE(f.w.Window().History().IsModified());
  // A second figure, 110, is typed and left unsaved.
  f.Type(march, 0, QStringLiteral("110"));
  ASSERT_TRUE(f.w.Window().History().IsModified());

  QMenu* recent = f.w.Window().Menus().Recent;
  // The recent submenu fills its entries when aboutToShow is emitted, so emitting it directly
  // creates the actions without opening a popup.
  Q_EMIT recent->aboutToShow();
  QAction* entry = nullptr;
  // An entry is matched by its text ending with the project path, because the text begins with a
  // numbered prefix.
  for (QAction* a : recent->actions())
    if (a->text().endsWith(gui::PathToQt(f.kvp))) entry = a;
  ASSERT_NE(entry, nullptr);
  ASSERT_TRUE(entry->isEnabled());
  // Reopening the modified project asks whether to save it, and the queued Nee throws away the
  // 110.
  f.w.messages.QueueDialogAnswer(TDialogAnswer::daNee);
  entry->trigger();
  Settle();
  // Exactly one question reaches the message service: the save question, and nothing else on
  // reopening.
  EXPECT_EQ(f.w.messages.Calls().size(), 1u);  // the save question
  EXPECT_FALSE(f.w.Window().History().IsModified());
  // A project read from disk starts with an empty history, so it is neither modified nor undoable.
  EXPECT_FALSE(f.w.Window().History().CanUndo());
  f.Navigate(1);
  // The March row is looked up again after reopening, and it shows the saved 105, not the dropped
  // 110.
  EXPECT_EQ(f.Text(f.March(), 0), QStringLiteral("105,00"));
  f.Navigate(2);
  EXPECT_EQ(f.Installment(1, 8), kEuro + QStringLiteral("120,91"));
  EXPECT_EQ(f.Label("LblPrjTotal"), QStringLiteral("120,91"));
}

TEST(CrossPage, AnInstallmentEditUndoneFromTheIndexPageReturnsToItsCell) {
  TCrossPageFixture f;
  f.Navigate(2);
  gui::TInstallmentGrid* grid = f.Installments()->Grid();
  // SelectCell takes a one-based grid row. Column 5 is the amount that shows as 10.000,00 before
  // the edit.
  grid->SelectCell(1, 5);
  QTest::keyClick(grid, Qt::Key_F2);
  // The open editor is the index widget on the current cell. If no line edit is placed there,
  // qobject_cast returns null and the assert stops the test.
  auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
  ASSERT_NE(editor, nullptr);
  editor->selectAll();
  // Replacing 10.000,00 with 20000 raises the first installment from 100,45 to 200,91, an increase
  // of 100,46.
  QTest::keyClicks(editor, QStringLiteral("20000"));
  QTest::keyClick(editor, Qt::Key_Return);
  Settle();
  EXPECT_EQ(f.Installment(1, 8), kEuro + QStringLiteral("200,91"));

  f.Navigate(1);
  // The cursor is moved off the edited cell, so the undo below has to put it back.
  grid->SelectCell(1, 1);  // the installments cursor moved on meanwhile
  // The step being undone was made on the installments page, so undo switches there from the index
  // page.
  f.w.Trigger("actUndo");
  Settle();
  EXPECT_EQ(f.w.Window().ActivePage(), gui::TPageId::TSTermijn);
  EXPECT_EQ(f.Installment(1, 5), kEuro + QStringLiteral("10.000,00"));
  EXPECT_EQ(f.Installment(1, 8), kEuro + QStringLiteral("100,45"));
  // The cursor returns to grid row 1 and column 5, the cell of the undone edit, not the cell
  // selected just before.
  EXPECT_EQ(grid->CurrentGridRow(), 1);
  EXPECT_EQ(grid->CurrentColumn(), 5);
}

TEST(CrossPage, ClosingWithAnOpenInstallmentEditorAsksAboutWhatItShows) {
  auto f = std::make_unique<TCrossPageFixture>();
  f->Navigate(2);
  gui::TInstallmentGrid* grid = f->Installments()->Grid();
  grid->SelectCell(1, 5);
  QTest::keyClick(grid, Qt::Key_F2);
  // The editor is found the same way as in the previous test: as the index widget on the current
  // cell.
  auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
  ASSERT_NE(editor, nullptr);
  editor->selectAll();
  QTest::keyClicks(editor, QStringLiteral("20000"));
  // The editor's amount is stored first, so the save question is about it;
  // "Annuleren" keeps the window and what it shows.
  f->w.messages.QueueDialogAnswer(TDialogAnswer::daAnnuleren);
  // With Annuleren queued for the save question, Close returns false and the window stays.
  EXPECT_FALSE(f->w.Close());
  ASSERT_FALSE(f->w.messages.Calls().empty());
  // The last question is the save query. The editor's 20000 made the document modified before the
  // window asked.
  EXPECT_EQ(f->w.messages.Calls().back().Mode, TDialogMode::dmSaveQuery);
  EXPECT_TRUE(f->w.Window().History().IsModified());
  // The amount the editor showed is kept in the document as 20.000,00 rather than dropped.
  EXPECT_EQ(f->Installment(1, 5), kEuro + QStringLiteral("20.000,00"));
}

TEST(CrossPage, TheMethodLineChoosesTheSimplifiedMethodAsOneStep) {
  TCrossPageFixture f;
  f.Navigate(2);
  ASSERT_EQ(f.w.Window().ActivePage(), gui::TPageId::TSTermijn);
  // The method line is a link label on the installments page. Clicking it opens the method dialog.
  auto* line = f.w.Window().findChild<gui::TLinkLabel*>(QStringLiteral("LCalcKind2"));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->text(), QString::fromUtf8("Offici\u00eble berekeningsmethode"));
  // The undo count is taken first, so the checks below can show that applying a method adds
  // exactly one step.
  const std::size_t steps = f.w.Window().History().UndoCount();

  QString title;
  // The handler is registered before the click that opens the dialog, so it runs while the dialog
  // is up and answers it.
  AnswerNextModal([&title](QWidget* dialog) {
    title = dialog->windowTitle();
    SaveScreenshot(dialog, QStringLiteral("cross_page_method_dialog"));
    // Clicking the simplified method's title label selects that method, and Toepassen applies it.
    Click(dialog->findChild<QLabel*>(QStringLiteral("lSimpCalcTitle")));
    dialog->findChild<QPushButton*>(QStringLiteral("BtnToepassen"))->click();
  });
  Click(line);
  Settle();
  EXPECT_EQ(title, QStringLiteral("Berekeningsmethode selectie"));
  // The document's CalcMethod is 1 after choosing the simplified method. The undo below shows that
  // 0 is the official one.
  EXPECT_EQ(f.Doc().CalcMethod, 1);
  EXPECT_EQ(f.w.Window().History().UndoCount(), steps + 1);
  // Under the simplified method the first installment comes to 140,00, up from 100,45.
  EXPECT_EQ(f.Installment(1, 8), kEuro + QStringLiteral("140,00"));
  EXPECT_EQ(f.Label("LblPrjTotal"), QStringLiteral("140,00"));
  EXPECT_EQ(line->text(), QStringLiteral("Vereenvoudigde berekeningsmethode"));
  SaveScreenshot(&f.w.Window(), QStringLiteral("cross_page_simplified_method"));

  // Cancelling the dialog changes nothing.
  AnswerNextModal([](QWidget* dialog) {
    // The default method is chosen here but then cancelled, so the selection inside the dialog
    // must not reach the document.
    Click(dialog->findChild<QLabel*>(QStringLiteral("lDefCalcTitle")));
    dialog->findChild<QPushButton*>(QStringLiteral("BtnAnnuleer"))->click();
  });
  Click(line);
  Settle();
  // CalcMethod is still 1 and no step was added, so a cancelled dialog leaves both the document
  // and the history untouched.
  EXPECT_EQ(f.Doc().CalcMethod, 1);
  EXPECT_EQ(f.w.Window().History().UndoCount(), steps + 1);

  // The single undo brings back the official method, the 100,45 amount and the method line's text
  // together.
  f.w.Trigger("actUndo");
  Settle();
  EXPECT_EQ(f.w.Window().ActivePage(), gui::TPageId::TSTermijn);
  EXPECT_EQ(f.Doc().CalcMethod, 0);
  EXPECT_EQ(f.Installment(1, 8), kEuro + QStringLiteral("100,45"));
  EXPECT_EQ(line->text(), QString::fromUtf8("Offici\u00eble berekeningsmethode"));
}

TEST(CrossPage, SwitchingTheCentralIndexFileIsOneStepAndMarksTheProjectModified) {
  TCrossPageFixture f;
  const std::string central = f.Doc().CentralFolder();
  ASSERT_FALSE(central.empty());
  // A copy of the example's index file goes into the central folder as Regio.kvi, so the central
  // submenu lists it under the name Regio.
  ASSERT_TRUE(QFile::copy(gui::PathToQt(f.kvi), gui::PathToQt(central + "Regio.kvi")));
  ASSERT_FALSE(f.w.Window().History().IsModified());
  const std::string before = f.Doc().IndexPath;
  const std::size_t steps = f.w.Window().History().UndoCount();

  // The central index submenu is found by object name under the Index menu.
  QMenu* local = f.w.Window().Menus().Index->findChild<QMenu*>(QStringLiteral("MnuIndexLocal"));
  ASSERT_NE(local, nullptr);
  // Emitting aboutToShow fills the submenu from the files in the central folder.
  Q_EMIT local->aboutToShow();
  QAction* regio = nullptr;
  for (QAction* a : local->actions())
    if (a->text() == QStringLiteral("Regio")) regio = a;
  ASSERT_NE(regio, nullptr);
  ASSERT_TRUE(regio->isEnabled());
  regio->trigger();
  Settle();
  // On failure the actual IndexPath is streamed into the message.
  EXPECT_NE(f.Doc().IndexPath.find("Regio.kvi"), std::string::npos) << f.Doc().IndexPath;
  EXPECT_EQ(f.w.Window().History().UndoCount(), steps + 1);
  // Switching the index file marks the project modified, although no figure changed.
  EXPECT_TRUE(f.w.Window().History().IsModified());
  EXPECT_TRUE(f.w.Window().IndexIndicatorText().contains(QStringLiteral("Regio")));
  // The same figures: the installments are unchanged.
  f.Navigate(2);
  // The copied file holds the same figures, so the installments stay at 100,45.
  EXPECT_EQ(f.Installment(1, 8), kEuro + QStringLiteral("100,45"));
  SaveScreenshot(&f.w.Window(), QStringLiteral("cross_page_switched_index_file"));

  f.w.Trigger("actUndo");
  Settle();
  // Undo restores the previous path exactly. Because that is the saved state, the project no
  // longer counts as modified.
  EXPECT_EQ(f.Doc().IndexPath, before);
  EXPECT_FALSE(f.w.Window().History().IsModified());
  EXPECT_FALSE(f.w.Window().IndexIndicatorText().contains(QStringLiteral("Regio")));
}

// The central index submenu's entry of the default index file.
QAction* DefaultCentralEntry(TCrossPageFixture& f) {
  // The menu is looked up and used without a null check, so the Index menu must have this submenu.
  QMenu* local = f.w.Window().Menus().Index->findChild<QMenu*>(QStringLiteral("MnuIndexLocal"));
  // Emitting aboutToShow fills the submenu before its actions are read.
  Q_EMIT local->aboutToShow();
  // The default index file is recognised by the marker text at the end of its entry.
  for (QAction* a : local->actions())
    if (a->text().endsWith(QStringLiteral("(standaard indextabelbestand)"))) return a;
  // When no entry matches, the helper records a failure and returns null, and callers then stop at
  // their ASSERT_NE.
  ADD_FAILURE() << "no default index file in the menu";
  return nullptr;
}

TEST(CrossPage, SwitchingToAFileWithoutTheComponentAsksAndCancelKeepsEverything) {
  TCrossPageFixture f;
  QAction* entry = DefaultCentralEntry(f);
  ASSERT_NE(entry, nullptr);
  const std::string before = f.Doc().IndexPath;
  const std::size_t steps = f.w.Window().History().UndoCount();
  // No answer queued: the switch dialog is cancelled.
  entry->trigger();
  Settle();
  // Exactly one switch dialog was shown, and it listed one component: Arbeid, the component
  // missing from the default file.
  ASSERT_EQ(f.w.questions.SwitchDialogs.size(), 1u);
  ASSERT_EQ(f.w.questions.SwitchDialogs[0].size(), 1u);
  EXPECT_EQ(f.w.questions.SwitchDialogs[0][0].Name, "Arbeid");
  EXPECT_EQ(f.Doc().IndexPath, before);
  // The cancelled switch adds no step and leaves the index path, the modified flag and the model
  // as they were.
  EXPECT_EQ(f.w.Window().History().UndoCount(), steps);
  EXPECT_FALSE(f.w.Window().History().IsModified());
  // The index grid still has its single column.
  EXPECT_EQ(f.Model()->columnCount(), 1);
  f.Navigate(2);
  ASSERT_EQ(f.w.Window().ActivePage(), gui::TPageId::TSTermijn);
  EXPECT_EQ(f.Installment(1, 8), kEuro + QStringLiteral("100,45"));
}

TEST(CrossPage, SwitchingToAFileWithoutTheComponentRemovesItFromTheInstallmentsUntilUndo) {
  TCrossPageFixture f;
  QAction* entry = DefaultCentralEntry(f);
  ASSERT_NE(entry, nullptr);
  // The queued answer lets the switch dialog go ahead with the switch.
  f.w.questions.QueueSwitchAnswer({true, {-1}});
  entry->trigger();
  Settle();
  ASSERT_EQ(f.w.questions.SwitchDialogs.size(), 1u);
  // The new IndexPath contains the default index file's name from the settings constant.
  EXPECT_NE(f.Doc().IndexPath.find(std::string(settings::kDefaultIndexFileName)), std::string::npos);
  EXPECT_TRUE(f.w.Window().History().IsModified());
  // With the component gone, the index grid has no columns and the page shows its PNoIndex panel.
  // isVisibleTo checks visibility relative to the page, whatever the window's own state.
  EXPECT_EQ(f.Model()->columnCount(), 0);
  EXPECT_TRUE(f.Page()->findChild<QWidget*>(QStringLiteral("PNoIndex"))->isVisibleTo(f.Page()));
  f.Navigate(2);
  // Without a component, the navigation item for the installments leads to the message page
  // TSTermijnMsg instead of the grid.
  EXPECT_EQ(f.w.Window().ActivePage(), gui::TPageId::TSTermijnMsg);
  SaveScreenshot(&f.w.Window(), QStringLiteral("cross_page_component_removed_by_switch"));

  f.w.Trigger("actUndo");
  Settle();
  // Undo brings back the original index file, the component's column and the unmodified state.
  EXPECT_EQ(f.Model()->columnCount(), 1);
  EXPECT_FALSE(f.w.Window().History().IsModified());
  f.Navigate(2);
  ASSERT_EQ(f.w.Window().ActivePage(), gui::TPageId::TSTermijn);
  EXPECT_EQ(f.Installment(1, 8), kEuro + QStringLiteral("100,45"));
}

TEST(CrossPage, AnOnlineIndexFromTheIndexMenuOpensItsInformation) {
  TCrossPageFixture f;
  // The settings' list of available online indexes is replaced by one entry. Its file name
  // contains an ampersand and ends in .kvi.
  f.w.Window().Settings().ReplaceAvailOnlineIndices(
      {{"Bouwkosten & Co.kvi", "Maandelijkse indexen voor de bouw.\nVan 1990 tot nu."}});
  QMenu* online = f.w.Window().Menus().Index->findChild<QMenu*>(QStringLiteral("MnuIndexOnline"));
  ASSERT_NE(online, nullptr);
  // The submenu title's ampersand marks the mnemonic letter B.
  EXPECT_EQ(online->title(), QStringLiteral("&Beschikbaar online"));
  Q_EMIT online->aboutToShow();
  ASSERT_EQ(online->actions().size(), 1);
  // The entry drops the .kvi extension and doubles the ampersand, so Qt shows it as a literal "&"
  // and not as a mnemonic.
  EXPECT_EQ(online->actions().at(0)->text(), QStringLiteral("Bouwkosten && Co"));
  online->actions().at(0)->trigger();
  Settle();

  // The information form is created as a child of the main window.
  auto* info = f.w.Window().findChild<gui::TfrmOnlineIndexInfo*>();
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->isVisible());
  EXPECT_EQ(info->windowTitle(), QStringLiteral("Online index informatie"));
  // The name label shows the base name plus " Indexen". A plain label shows its ampersand
  // literally, so it is not doubled here.
  EXPECT_EQ(info->findChild<QLabel*>(QStringLiteral("LName"))->text(), QStringLiteral("Bouwkosten & Co Indexen"));
  // The memo label holds the entry's description, including its second line.
  EXPECT_TRUE(info->findChild<QLabel*>(QStringLiteral("LMemo"))->text().contains(QStringLiteral("Van 1990 tot nu.")));
  SaveScreenshot(info, QStringLiteral("cross_page_online_index_info"));

  // "Ja" opens the index web page and closes the window.
  QPointer<gui::TfrmOnlineIndexInfo> guard(info);
  info->findChild<QPushButton*>(QStringLiteral("BtnOk"))->click();
  Settle();
  // The shell records the index web page as one opened address, and no message is shown.
  EXPECT_EQ(f.w.shell.Opened.size(), 1u);
  EXPECT_TRUE(guard.isNull());
  EXPECT_TRUE(f.w.messages.Messages().empty());
}

TEST(CrossPage, ThePreviewOfTheInstallmentsFollowsTheIndexPageAndClosesBackToThePages) {
  TCrossPageFixture f;
  f.w.Window().resize(1100, 760);
  auto* commands = f.w.Window().findChild<gui::TReportCommands*>(QStringLiteral("ReportCommands"));
  ASSERT_NE(commands, nullptr);
  int componentDialogs = 0;
  // The component dialog is replaced by a callback that counts its calls and continues whenever
  // the dialog allows. No modal dialog blocks the preview.
  commands->SetComponentDialog([&componentDialogs](gui::TPrintBD& dialog) {
    ++componentDialogs;
    return dialog.CanContinue();
  });
  f.Type(f.March(), 0, QStringLiteral("105"));
  f.Navigate(2);

  // Previewing the installments asks the component dialog exactly once.
  f.w.Trigger("ActPreview");
  Settle();
  EXPECT_EQ(componentDialogs, 1);
  gui::TFrmePrintPreview* preview = commands->Preview();
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(f.w.Window().PreviewMode());
  // In preview mode the window's client stack shows the preview frame in place of the pages.
  EXPECT_EQ(f.w.Window().ClientStack()->currentWidget(), preview);
  ASSERT_GE(preview->PageCount(), 1);
  // Preview pages count from 1, while PageTexts takes a zero-based index.
  EXPECT_EQ(preview->CurrentPage(), 1);
  const QStringList first = preview->Pages().PageTexts(0);
  EXPECT_TRUE(first.contains(QStringLiteral("Voorbeeldproject")));
  // On failure the first page's texts are printed joined by "|".
  EXPECT_TRUE(first.contains(QStringLiteral("120,91"))) << first.join(QLatin1Char('|')).toStdString();
  // While the preview shows, the document cannot change underneath it:
  // Ctrl+Z does nothing and the preview keeps matching the document.
  EXPECT_FALSE(f.w.Window().Action("actUndo")->isEnabled());
  EXPECT_FALSE(f.w.Window().Action("actRedo")->isEnabled());
  // With both undo and redo disabled, Ctrl+Z changes nothing. The document's correction stays at
  // 120,91, within a tolerance of half a cent.
  QTest::keyClick(&f.w.Window(), Qt::Key_Z, Qt::ControlModifier);
  Settle();
  EXPECT_NEAR(f.Correction(), 120.91, 0.005);
  SaveScreenshot(&f.w.Window(), QStringLiteral("cross_page_installments_preview"));

  auto* close = preview->findChild<QPushButton*>(QStringLiteral("BtnClose"));
  ASSERT_NE(close, nullptr);
  QTest::mouseClick(close, Qt::LeftButton);
  Settle();
  // Closing the preview deletes it, so Preview() returns null. The stack goes back to index 0, the
  // pages.
  EXPECT_EQ(commands->Preview(), nullptr);
  EXPECT_FALSE(f.w.Window().PreviewMode());
  EXPECT_EQ(f.w.Window().ClientStack()->currentIndex(), 0);
  // The page that was showing before the preview, the installments page, is active again.
  EXPECT_EQ(f.w.Window().ActivePage(), gui::TPageId::TSTermijn);
  EXPECT_TRUE(f.w.Window().Action("actUndo")->isEnabled());
  EXPECT_EQ(f.Installment(1, 8), kEuro + QStringLiteral("120,91"));
  SaveScreenshot(&f.w.Window(), QStringLiteral("cross_page_after_preview"));

  // The pages work on: undo still takes the figure back.
  f.w.Trigger("actUndo");
  Settle();
  // The history survives the preview. Undo still goes back to the index page and restores 103,50
  // for March.
  EXPECT_EQ(f.w.Window().ActivePage(), gui::TPageId::TSIndex);
  EXPECT_EQ(f.Text(f.March(), 0), QStringLiteral("103,50"));
}

TEST(CrossPage, TheIndexMenuHidesDuringThePreviewOfTheIndexAndReturnsAfterwards) {
  TCrossPageFixture f;
  f.w.Window().resize(1100, 760);
  auto* commands = f.w.Window().findChild<gui::TReportCommands*>(QStringLiteral("ReportCommands"));
  ASSERT_NE(commands, nullptr);
  // The menu's action controls whether the Index menu shows in the menu bar.
  QAction* indexMenu = f.w.Window().Menus().Index->menuAction();
  EXPECT_TRUE(indexMenu->isVisible());
  f.w.Trigger("ActPreview");
  Settle();
  ASSERT_NE(commands->Preview(), nullptr);
  // A preview started from the index page is the index report, not the installments report.
  EXPECT_TRUE(commands->Preview()->IsIndexReport());
  // The Index menu is hidden for as long as the preview shows.
  EXPECT_FALSE(indexMenu->isVisible());
  const QStringList first = commands->Preview()->Pages().PageTexts(0);
  // The report shows March's unchanged 103,50.
  EXPECT_TRUE(first.contains(QStringLiteral("103,50"))) << first.join(QLatin1Char('|')).toStdString();
  SaveScreenshot(&f.w.Window(), QStringLiteral("cross_page_index_preview"));
  QTest::mouseClick(commands->Preview()->findChild<QPushButton*>(QStringLiteral("BtnClose")), Qt::LeftButton);
  Settle();
  // Closing returns to the index page, and the Index menu shows again.
  EXPECT_EQ(f.w.Window().ActivePage(), gui::TPageId::TSIndex);
  EXPECT_TRUE(indexMenu->isVisible());
  // The grid takes typed figures again.
  f.Type(f.March(), 0, QStringLiteral("105"));
  // Typing works again after the preview, so the grid is back in its normal editing state.
  EXPECT_EQ(f.Text(f.March(), 0), QStringLiteral("105,00"));
}

}  // namespace
}  // namespace pc::guitest
