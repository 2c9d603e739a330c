// The installments page as a user works with it on the real main window:
// reading the example's corrections, expanding an installment, typing a new
// one, a refused date, pasting from a spreadsheet through the paste dialog,
// deleting by emptying a name, and undo.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

#include "gui/installments/installments_page.h"
#include "gui/installments/paste_installments_dialog.h"
#include "gui/support/gui_test_support.h"
#include "indextable/month_key.h"

namespace pc::guitest {
namespace {

using gui::TInstallmentGridModel;
using gui::TInstallmentsPage;

// The message the window reports for an end date before the start of works; the refused-date test
// expects it as the only entry in the scripted message list.
const char* const kBeforeStart = "Fout: Datum dient op of na de uitvoer-startdatum te liggen!";

// Fixture for the page tests. Each test opens a scripted main window, optionally on copies of the
// worked example in the test home, and lands on the installments page. Grid rows count from 1 and
// model rows from 0, so the helpers below subtract one before reading the model.
class InstallmentsPageTest : public ::testing::Test {
 protected:
  // Only the .kvp goes into the window's arguments; the .kvi is copied beside it in the same home.
  // With example false the window opens without a project, which the message-page test relies on.
  void Open(bool example = true) {
    std::vector<std::string> args;
    if (example) {
      args.push_back(home_.CopyExample("worked-example.kvp"));
      home_.CopyExample("worked-example.kvi");
    }
    window_ = std::make_unique<TScriptedWindow>(args);
    window_->Window().show();
    window_->Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_->Window()));
    // Item 2 of the navigation list is the installments page, as the ActivePage assertions
    // confirm; opening ends there so every test starts on the grid.
    Navigate(2);
  }
  // Queues the answer Nee before closing, so a changed project's question on close is answered and
  // the close does not wait. A test that never called Open has no window to close.
  void TearDown() override {
    if (!window_) return;
    window_->messages.QueueDialogAnswer(TDialogAnswer::daNee);
    window_->Window().close();
  }
  // processEvents lets the page switch finish before the caller reads any widget of the page it
  // navigated to.
  void Navigate(int item) {
    window_->Window().findChild<QListWidget*>(QStringLiteral("NavList"))->setCurrentRow(item);
    QApplication::processEvents();
  }

  // Looks the page up by its id and casts it; the cast assumes TSTermijn is the installments page.
  TInstallmentsPage* Page() const {
    return static_cast<TInstallmentsPage*>(window_->Window().Page(gui::TPageId::TSTermijn));
  }
  gui::TInstallmentGrid* Grid() const { return Page()->Grid(); }
  TInstallmentGridModel* Model() const { return Page()->Model(); }
  // The model's row count includes the trailing "(Termijn toevoegen)" row, so in 1-based grid rows
  // the count is that new row's number. With the example's single installment the count is 2: the
  // installment is row 1 and the new row is 2.
  int NewRow() const { return Model()->rowCount(); }  // grid rows count from 1
  // Reads ShownTextRole, the formatted text the expectations compare against, such as "€
  // 10.000,00", from model row gridRow - 1.
  QString Cell(int gridRow, int column) const {
    return Model()->index(gridRow - 1, column).data(TInstallmentGridModel::ShownTextRole).toString();
  }
  std::vector<std::string> Row(int gridRow) const {
    std::vector<std::string> texts;
    // Columns 1 to 8 only; column 0 carries the group mark that expands sub-periods, so row
    // comparisons leave it out.
    for (int c = 1; c < 9; ++c) texts.push_back(Cell(gridRow, c).toStdString());
    return texts;
  }
  QString Label(const char* name) const {
    return window_->Window().findChild<QLabel*>(QString::fromLatin1(name))->text();
  }
  // Types `text` into the cell as a user does: the first key opens the
  // editor, the rest goes into it, Enter stores it.
  void Type(int gridRow, int column, const QString& text) {
    Grid()->SelectCell(gridRow, column);
    QTest::keyClick(Grid(), Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(Grid()->indexWidget(Grid()->currentIndex()));
    ASSERT_NE(editor, nullptr) << "no editor on " << gridRow << "," << column;
    // Select-all then Backspace clears whatever the editor opened with, so an empty text leaves
    // the cell empty; the delete-by-emptying test depends on that.
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, text);
    // Return stores the value; processEvents then lets the model change and the recalculated
    // totals arrive before the caller reads cells or labels.
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
  }
  std::vector<std::string> Messages() const { return window_->messages.Messages(); }
  // The first component's March 2008 figure changed as one step while the
  // index page shows, then back to this page.
  bool ChangeMarchFigureOnTheIndexPage(double figure) {
    // Item 1 is the index page; the change is made while it shows, so undo later returns there.
    Navigate(1);
    project::TProject& history = window_->Window().History();
    // Opens one undo step, so the figure change undoes as a single step.
    history.BeginStep(true);
    TBDConfig& table = *history.Current().IndexTable;
    // Component position 1 at the table row of March 2008; a refused figure returns false and the
    // callers assert on it.
    if (!table.SetFigure(1, table.RowOfMonth(MonthKeyOfYearMonth(2008, 3)), false, figure)) return false;
    // Pushes the changed index table to the window before going back, so the installments page
    // recalculates from it.
    window_->Window().UpdateWindowState();
    Navigate(2);
    return true;
  }

  // The temporary home that holds the copied example files for the test's duration.
  TTestHome home_;
  // Null until Open runs, which TearDown checks.
  std::unique_ptr<TScriptedWindow> window_;
};

TEST_F(InstallmentsPageTest, ShowsTheExampleRowAndItsSubPeriods) {
  Open();
  ASSERT_EQ(window_->Window().ActivePage(), gui::TPageId::TSTermijn);
  EXPECT_TRUE(Grid()->hasFocus());
  ASSERT_EQ(Model()->rowCount(), 2);
  const std::string euro = "\u20ac ";
  // The example's one installment: 44 days from 1 Feb to 15 Mar 2008 (29 in the leap-year February
  // plus 15), an amount of 10.000,00 of which 40 % is 4.000,00, and a correction of 100,45.
  EXPECT_EQ(Row(1), (std::vector<std::string>{"Termijn 1", "1-Feb-08", "15-Mrt-08", "44", euro + "10.000,00", euro + "4.000,00",
                                 "", euro + "100,45"}));
  EXPECT_EQ(Model()->headerData(6, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Arbeid (40,00%)"));
  // The installment row's name shows in bold.
  EXPECT_EQ(Model()->index(0, 1).data(Qt::FontRole).value<QFont>().bold(), true);
  EXPECT_EQ(Cell(2, 1), QStringLiteral("(Termijn toevoegen)"));
  // The new-entry row is drawn grey, RGB 192,192,192.
  EXPECT_EQ(Model()->index(1, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(192, 192, 192));
  EXPECT_EQ(Label("LblCompTotal"), QStringLiteral("100,45"));
  EXPECT_EQ(Label("LblPrjTotal"), QStringLiteral("100,45"));
  EXPECT_EQ(Label("LCalcKind2"), QString::fromUtf8("Offici\u00eble berekeningsmethode"));
  SaveScreenshot(&window_->Window(), QStringLiteral("installments_page_collapsed"));

  // A click on the group mark shows the sub-periods; no undo step.
  const bool couldUndo = window_->Window().History().CanUndo();
  // A click in the middle of column 0 of the installment row toggles its sub-periods: two rows
  // appear between it and the new row, so the count goes from 2 to 4.
  QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, Grid()->visualRect(Model()->index(0, 0)).center());
  ASSERT_EQ(Model()->rowCount(), 4);
  // The sub-periods split the amount by days: 10.000 × 29/44 = 6.590,91 and × 15/44 = 3.409,09.
  // Forty percent of each at 2,00 % and 3,50 % gives 52,73 and 47,73, which add to 100,46. The
  // installment's 100,45 matches the unrounded 4.000 × (29 × 0,02 + 15 × 0,035) / 44 = 100,4545.
  EXPECT_EQ(Row(2), (std::vector<std::string>{"", "1-Feb-08", "29-Feb-08", "29", euro + "6.590,91", euro + "2.636,36", "2,00 %",
                                 euro + "52,73"}));
  EXPECT_EQ(Row(3), (std::vector<std::string>{"", "1-Mrt-08", "15-Mrt-08", "15", euro + "3.409,09", euro + "1.363,64", "3,50 %",
                                 euro + "47,73"}));
  EXPECT_EQ(Model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
  // Expanding only changes the view, so whether undo is possible stays as it was.
  EXPECT_EQ(window_->Window().History().CanUndo(), couldUndo);
  SaveScreenshot(&window_->Window(), QStringLiteral("installments_page_expanded"));
  // A second click on the same mark collapses the rows again.
  QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, Grid()->visualRect(Model()->index(0, 0)).center());
  EXPECT_EQ(Model()->rowCount(), 2);
}

TEST_F(InstallmentsPageTest, AmountEditorsShowTheEuroMarkAsTheAmountCellsDo) {
  Open();
  // Both an existing installment's amount and the new row's amount must show the euro mark.
  for (int row : {1, NewRow()}) {
    SCOPED_TRACE(row);
    Grid()->SelectCell(row, 5);
    QTest::keyClick(Grid(), Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(Grid()->indexWidget(Grid()->currentIndex()));
    ASSERT_NE(editor, nullptr);
    auto* unit = editor->findChild<QLabel*>(QStringLiteral("UnitMark"));
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->text(), QString::fromUtf8("\u20ac"));
    // The editor's left text margin is at least the unit label's width, so typed digits start to
    // the right of the € mark instead of under it.
    EXPECT_GE(editor->textMargins().left(), unit->width());
    SaveScreenshot(&window_->Window(), QStringLiteral("installments_amount_editor_%1").arg(row));
    // Escape leaves the editor without storing, so the loop changes nothing in the project.
    QTest::keyClick(editor, Qt::Key_Escape);
    QApplication::processEvents();
  }
}

TEST_F(InstallmentsPageTest, TypingANewInstallmentOnTheLastRowAddsItAndUndoRemovesIt) {
  Open();
  Type(NewRow(), 1, QStringLiteral("Termijn 2"));
  EXPECT_EQ(Cell(NewRow(), 1), QStringLiteral("Termijn 2"));
  Type(NewRow(), 5, QStringLiteral("5000.5"));  // a single "." before other than three digits: decimal point
  // The end date typed as day-month-two-digit-year.
  Type(NewRow(), 3, QStringLiteral("30-4-08"));
  QApplication::processEvents();
  // Only once the end date is stored does the entry become an installment; until then the name and
  // amount wait on the new row.
  ASSERT_EQ(Model()->rowCount(), 3);
  EXPECT_EQ(Cell(2, 1), QStringLiteral("Termijn 2"));
  // The new start date is the day after the previous installment's end, 15-Mrt-08.
  EXPECT_EQ(Cell(2, 2), QStringLiteral("16-Mrt-08"));
  EXPECT_EQ(Cell(2, 5), QString::fromUtf8("\u20ac 5.000,50"));
  EXPECT_EQ(Cell(3, 1), QStringLiteral("(Termijn toevoegen)"));
  // Enter stored the end date, the installment landed on row 2, and the
  // cursor went down a row as Enter does: ready for the next one.
  EXPECT_EQ(Grid()->CurrentGridRow(), 3);
  EXPECT_EQ(Grid()->CurrentColumn(), 3);
  EXPECT_NE(Label("LblPrjTotal"), QStringLiteral("100,45"));
  EXPECT_TRUE(Messages().empty());

  // Each typed value was its own step; undo takes back the added installment.
  window_->Trigger("actUndo");
  // Undo takes back only the last step, the date, so the installment disappears while the name
  // typed two steps earlier stays on the new row.
  EXPECT_EQ(Model()->rowCount(), 2);
  EXPECT_EQ(Label("LblPrjTotal"), QStringLiteral("100,45"));
  EXPECT_EQ(Cell(2, 3), QStringLiteral("(Datum)"));
  EXPECT_EQ(Cell(2, 1), QStringLiteral("Termijn 2"));  // the half-typed entry of the step before
}

TEST_F(InstallmentsPageTest, ADateBeforeTheStartOfWorksGivesItsMessageAndAddsNothing) {
  Open();
  Type(NewRow(), 1, QStringLiteral("Vooraf"));
  // Counted after the name is typed, so the check below measures only the refused date.
  const std::size_t steps = window_->Window().History().UndoCount();
  // 15 January 2008 lies before 1-Feb-08, the start of the example's first period.
  Type(NewRow(), 3, QStringLiteral("15-1-08"));
  EXPECT_EQ(Messages(), std::vector<std::string>{kBeforeStart});
  EXPECT_EQ(Model()->rowCount(), 2);
  EXPECT_EQ(Cell(NewRow(), 3), QStringLiteral("(Datum)"));
  // A refused date adds no undo step.
  EXPECT_EQ(window_->Window().History().UndoCount(), steps);
}

TEST_F(InstallmentsPageTest, EmptyingTheNameDeletesTheInstallmentAsOneStep) {
  Open();
  const std::size_t steps = window_->Window().History().UndoCount();
  // An empty name removes the whole installment, and the removal is a single step.
  Type(1, 1, QString());
  EXPECT_EQ(Model()->rowCount(), 1);
  EXPECT_EQ(Label("LblPrjTotal"), QStringLiteral("0,00"));
  EXPECT_EQ(window_->Window().History().UndoCount(), steps + 1);
  // The cursor is moved elsewhere first, so its position after undo comes from the undo itself.
  Grid()->SelectCell(2, 5);
  window_->Trigger("actUndo");
  EXPECT_EQ(Cell(1, 1), QStringLiteral("Termijn 1"));
  EXPECT_EQ(Label("LblPrjTotal"), QStringLiteral("100,45"));
  // Undo puts the cursor back on the edited cell.
  EXPECT_EQ(Grid()->CurrentGridRow(), 1);
  EXPECT_EQ(Grid()->CurrentColumn(), 1);
}

// Texts of one column of the paste dialog's grid, from top to bottom.
std::vector<std::string> Column(const QTableWidget* grid, int column) {
  std::vector<std::string> texts;
  for (int r = 0; r < grid->rowCount(); ++r) texts.push_back(grid->item(r, column)->text().toStdString());
  return texts;
}

// Formats a 2008 date as the grid shows it: the day without a leading zero, a Dutch three-letter
// month, and year 08; month is 1 to 12. ShortDate(17, 3) gives "17-Mrt-08".
QString ShortDate(int day, int month) {
  const char* const months[] = {"Jan", "Feb", "Mrt", "Apr", "Mei", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dec"};
  return QStringLiteral("%1-%2-08").arg(day).arg(QString::fromLatin1(months[month - 1]));
}

TEST_F(InstallmentsPageTest, TenRowsFromADutchSpreadsheetArriveInOneStep) {
  Open();
  QString sheet;
  for (int i = 1; i <= 10; ++i)
    sheet += QStringLiteral("Termijn %1\t%2-%3-2008\t%4.234,50\r\n").arg(i + 1).arg(i + 16).arg(i + 2).arg(i);
  QGuiApplication::clipboard()->setText(sheet);
  Grid()->SelectCell(1, 1);
  Grid()->setFocus();
  QApplication::processEvents();
  // Focus identifies the installment grid, number 2, as the target of the paste command.
  ASSERT_EQ(window_->Window().FocusedGrid(), 2);
  bool dialogShown = false;
  // The runner only records that a dialog would have opened; when every row is accepted it is not
  // called at all.
  Page()->SetPasteDialogRunner([&](gui::TTermijnAddForm&) { return dialogShown = true; });
  const std::size_t steps = window_->Window().History().UndoCount();
  window_->Trigger("actPaste");
  EXPECT_FALSE(dialogShown);  // every row is accepted
  ASSERT_EQ(Model()->rowCount(), 12);
  // All ten rows arrive as one undo step, so a single undo removes them together.
  EXPECT_EQ(window_->Window().History().UndoCount(), steps + 1);
  for (int i = 1; i <= 10; ++i) {
    SCOPED_TRACE(i);
    const int row = i + 1;
    EXPECT_EQ(Cell(row, 1), QStringLiteral("Termijn %1").arg(i + 1));
    EXPECT_EQ(Cell(row, 3), ShortDate(i + 16, i + 2));
    EXPECT_EQ(Cell(row, 5), QString::fromUtf8("\u20ac %1.234,50").arg(i));
  }
  window_->Trigger("actUndo");
  EXPECT_EQ(Model()->rowCount(), 2);
  EXPECT_EQ(Label("LblPrjTotal"), QStringLiteral("100,45"));
}

TEST_F(InstallmentsPageTest, PasteDialogMarksDuplicatesAndAddsOnlyAcceptedRows) {
  Open();
  QGuiApplication::clipboard()->setText(QStringLiteral(
      "Termijnnaam\tEinddatum\tBedrag\r\nApril\t30-4-2008\t1234.50\r\nOok april\t30-04-2008\t10\r\n"
      "Te vroeg\t15-1-2008\t5\r\nBestaand\t15-3-2008\t5\r\nMei\t31-5-2008\t2.000\r\n"));
  std::vector<std::string> statuses;
  Page()->SetPasteDialogRunner([&](gui::TTermijnAddForm& form) {
    form.show();
    auto* grid = form.findChild<QTableWidget*>(QStringLiteral("GrdRecords"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("PrijsCorrectum - Termijnen Plakken"));
    statuses = Column(grid, grid->columnCount() - 1);
    // The spreadsheet's "1234.50" on dialog row 1 shows as € 1.234,50.
    EXPECT_EQ(Column(grid, 2)[1], "\u20ac 1.234,50");
    SaveScreenshot(&form, QStringLiteral("paste_installments_dialog"));
    // BtnAdd closes the dialog; the runner reports whether it ended as accepted.
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("BtnAdd")), Qt::LeftButton);
    return form.result() == QDialog::Accepted;
  });
  QTest::keyClick(Grid(), Qt::Key_V, Qt::ControlModifier);
  // One status per clipboard line. The header line's "Einddatum" is not a date; "30-04-2008"
  // repeats April's date within the list; 15-1-2008 lies before the start of works; 15-3-2008 is
  // the existing installment's end date. Only April and Mei pass.
  EXPECT_EQ(statuses, (std::vector<std::string>{"Geen geldige datum!", "Goedgekeurd", "Datum reeds in deze lijst!",
                                                "Datum ligt voor uitvoer-startdatum!", "Datum reeds in gebruik!",
                                                "Goedgekeurd"}));
  // Two accepted rows join the installment and the new row: 2 + 2 = 4.
  ASSERT_EQ(Model()->rowCount(), 4);
  EXPECT_EQ(Cell(2, 1), QStringLiteral("April"));
  EXPECT_EQ(Cell(2, 5), QString::fromUtf8("\u20ac 1.234,50"));
  // "2.000" is read as two thousand, since a single "." before exactly three digits is a thousands
  // point.
  EXPECT_EQ(Cell(3, 5), QString::fromUtf8("\u20ac 2.000,00"));
}

TEST_F(InstallmentsPageTest, LinuxLineEndsAndUnreadableAmountsShowInThePasteDialog) {
  Open();
  // As a Linux editor or a web page copies it: LF alone between the rows.
  QGuiApplication::clipboard()->setText(QStringLiteral(
      "April\t30-4-2008\t1.000,00 EUR\nMei\t31-5-2008\t12abc\nJuni\t30-6-2008\t1.2.3\n"
      "Juli\t31-7-2008\tabc\nAugustus\t31-8-2008\t2.000\n"));
  std::vector<std::string> statuses;
  std::vector<std::string> amounts;
  Page()->SetPasteDialogRunner([&](gui::TTermijnAddForm& form) {
    form.show();
    auto* grid = form.findChild<QTableWidget*>(QStringLiteral("GrdRecords"));
    statuses = Column(grid, grid->columnCount() - 1);
    amounts = Column(grid, 2);
    SaveScreenshot(&form, QStringLiteral("paste_installments_dialog_unreadable_amounts"));
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("BtnAdd")), Qt::LeftButton);
    return form.result() == QDialog::Accepted;
  });
  QTest::keyClick(Grid(), Qt::Key_V, Qt::ControlModifier);
  // Each unreadable amount is quoted in its status: a unit after the number, letters after digits,
  // two points, or no digits at all.
  EXPECT_EQ(statuses, (std::vector<std::string>{"Geen geldig bedrag: \"1.000,00 EUR\"", "Geen geldig bedrag: \"12abc\"",
                                                "Geen geldig bedrag: \"1.2.3\"", "Geen geldig bedrag: \"abc\"",
                                                "Goedgekeurd"}));
  ASSERT_EQ(amounts.size(), 5u);
  // The dialog shows the raw text behind the euro mark even when it does not read as an amount.
  EXPECT_EQ(amounts[1], "\u20ac 12abc");
  // Only the row that reads is added, none as 0,00.
  ASSERT_EQ(Model()->rowCount(), 3);
  EXPECT_EQ(Cell(2, 1), QStringLiteral("Augustus"));
  EXPECT_EQ(Cell(2, 5), QString::fromUtf8("\u20ac 2.000,00"));
}

TEST_F(InstallmentsPageTest, CancellingThePasteDialogAddsNothing) {
  Open();
  // A lone CR between the rows; the runner returning false stands for the user cancelling the
  // dialog.
  QGuiApplication::clipboard()->setText(QStringLiteral("A\t30-4-08\rB\t30-4-08"));
  Page()->SetPasteDialogRunner([](gui::TTermijnAddForm&) { return false; });
  const std::size_t steps = window_->Window().History().UndoCount();
  QTest::keyClick(Grid(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Model()->rowCount(), 2);
  // Cancelling leaves both the rows and the undo history untouched.
  EXPECT_EQ(window_->Window().History().UndoCount(), steps);
}

TEST_F(InstallmentsPageTest, CopiedRowsPasteBackAsTheGridsOwnLayout) {
  Open();
  Grid()->SelectCell(1, 1);
  Grid()->setFocus();
  QApplication::processEvents();
  window_->Trigger("actCopy");
  // A single selected cell copies as its plain text.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Termijn 1"));
  // Selects model columns 0 to 8 of the installment row, the whole row.
  Grid()->selectionModel()->select(QItemSelection(Model()->index(0, 0), Model()->index(0, 8)),
                                   QItemSelectionModel::ClearAndSelect);
  window_->Trigger("actCopy");
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            QStringLiteral("Termijn 1\t1-Feb-08\t15-Mrt-08\t44\t10000,00\t4000,00\t \t100,45"));
  // Cut removes it, paste brings it back.
  window_->Trigger("ActCut");
  EXPECT_EQ(Model()->rowCount(), 1);
  Grid()->SelectCell(1, 1);
  // Selects the name cell of the now-empty grid's new row as the paste target.
  Grid()->selectionModel()->select(Grid()->model()->index(0, 1), QItemSelectionModel::ClearAndSelect);
  QGuiApplication::clipboard()->setText(
      QStringLiteral("Termijn 1\t1-Feb-08\t15-Mrt-08\t44\t10000,00\t4000,00\t \t100,45"));
  window_->Trigger("actPaste");
  // The pasted row is recalculated and ends with the same 100,45 correction as before the cut.
  EXPECT_EQ(Cell(1, 8), QString::fromUtf8("\u20ac 100,45"));
}

TEST_F(InstallmentsPageTest, AnIndexFigureChangedElsewhereShowsHereAndUndoes) {
  Open();
  ASSERT_TRUE(ChangeMarchFigureOnTheIndexPage(105.0));
  // A March figure of 105 raises the correction from 100,45 to 120,91.
  EXPECT_EQ(Cell(1, 8), QString::fromUtf8("\u20ac 120,91"));
  EXPECT_EQ(Label("LblPrjTotal"), QStringLiteral("120,91"));
  window_->Trigger("actUndo");
  // Undo returns to the page where the step was made.
  EXPECT_EQ(window_->Window().ActivePage(), gui::TPageId::TSIndex);
  Navigate(2);
  EXPECT_EQ(Cell(1, 8), QString::fromUtf8("\u20ac 100,45"));
}

TEST_F(InstallmentsPageTest, TotalsShowNavyAndTurnMaroonWhenTheCorrectionIsNegative) {
  Open();
  const auto colour = [this](const char* name) {
    return window_->Window().findChild<QLabel*>(QString::fromLatin1(name))->palette().color(QPalette::WindowText);
  };
  const QColor navy(0, 0, 128), maroon(128, 0, 0);
  EXPECT_EQ(colour("LblPrjTotal"), navy);
  EXPECT_EQ(colour("LblPrjEuro"), navy);
  // A figure below the base month's: the installment gets money back.
  ASSERT_TRUE(ChangeMarchFigureOnTheIndexPage(90.0));
  // A figure of 90 lies below the base month's, so the correction, and with it the total, turns
  // negative.
  ASSERT_TRUE(Label("LblPrjTotal").startsWith(QLatin1Char('-'))) << Label("LblPrjTotal").toStdString();
  // All four total and euro labels turn maroon, both the component's and the project's.
  for (const char* name : {"LblPrjTotal", "LblPrjEuro", "LblCompTotal", "LblCompEuro"})
    EXPECT_EQ(colour(name), maroon) << name;
}

TEST_F(InstallmentsPageTest, ASingleValuePastedIntoACellCountsAsTyped) {
  Open();
  struct TCase {
    const char* Clipboard;
    const char* Shown;
  };
  // A spreadsheet's "1234.50" is 1.234,50; a Dutch "1.234,5" as well.
  const TCase cases[] = {{"1234.50", "\u20ac 1.234,50"}, {"2.345,5\r\n", "\u20ac 2.345,50"}, {"12.5", "\u20ac 12,50"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Clipboard);
    const std::size_t steps = window_->Window().History().UndoCount();
    QGuiApplication::clipboard()->setText(QString::fromUtf8(c.Clipboard));
    Grid()->SelectCell(1, 5);
    // Pasting a single value into the amount cell stores it as if typed, as one undo step per
    // paste.
    QTest::keyClick(Grid(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Cell(1, 5).toStdString(), c.Shown);
    EXPECT_EQ(window_->Window().History().UndoCount(), steps + 1);
  }
  // Into a read-only cell nothing happens.
  const std::size_t steps = window_->Window().History().UndoCount();
  // Column 8 holds the computed correction and is read-only, so the paste adds no step.
  Grid()->SelectCell(1, 8);
  QTest::keyClick(Grid(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(window_->Window().History().UndoCount(), steps);
}

TEST_F(InstallmentsPageTest, TabMovesBetweenEditableCellsAndDeleteRemovesRows) {
  Open();
  Grid()->SelectCell(1, 1);
  // Tab moves only through the editable columns 1, 3 and 5, then wraps to the next row's column 1.
  QTest::keyClick(Grid(), Qt::Key_Tab);
  EXPECT_EQ(Grid()->CurrentColumn(), 3);
  QTest::keyClick(Grid(), Qt::Key_Tab);
  QTest::keyClick(Grid(), Qt::Key_Tab);
  EXPECT_EQ(Grid()->CurrentGridRow(), 2);
  EXPECT_EQ(Grid()->CurrentColumn(), 1);
  Grid()->SelectCell(1, 1);
  // Backtab from the first row's first cell wraps to column 5 of grid row 2, the new-entry row.
  QTest::keyClick(Grid(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(Grid()->CurrentGridRow(), 2);
  EXPECT_EQ(Grid()->CurrentColumn(), 5);

  Grid()->SelectCell(1, 4);
  // Delete on any cell of the installment, here the days column, removes the whole row.
  QTest::keyClick(Grid(), Qt::Key_Delete);
  EXPECT_EQ(Model()->rowCount(), 1);
  window_->Trigger("actUndo");
  EXPECT_EQ(Model()->rowCount(), 2);
}

TEST_F(InstallmentsPageTest, AVariableComponentTakesItsAmountPerInstallment) {
  Open();
  Navigate(1);
  project::TProject& history = window_->Window().History();
  history.BeginStep(true);
  TBDConfig& table = *history.Current().IndexTable;
  TComponentValues material;
  material.Name = "Materiaal";
  material.Variable = true;
  // Adds a variable component whose Jan–Mar 2008 figures are 100, 110 and 120, which is 10 % and
  // 20 % above January.
  const int position = table.PositionOf(table.AddComponent(material));
  for (int month = 1; month <= 3; ++month)
    table.SetFigure(position, table.RowOfMonth(MonthKeyOfYearMonth(2008, month)), false, 100.0 + 10 * (month - 1));
  Navigate(2);
  auto* chooser = window_->Window().findChild<QComboBox*>(QStringLiteral("edtTermCurBD"));
  // Three entries: the two components and "Alle bestanddelen".
  ASSERT_EQ(chooser->count(), 3);  // the two components and "Alle bestanddelen"
  EXPECT_EQ(chooser->itemText(2), QStringLiteral("Alle bestanddelen"));
  EXPECT_EQ(chooser->currentText(), QStringLiteral("Arbeid (40,00%)"));
  chooser->setCurrentIndex(1);
  EXPECT_EQ(Model()->headerData(6, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Materiaal ( var )"));
  // For a variable component the grid's column 6 becomes editable, taking that installment's own
  // amount for the component.
  EXPECT_TRUE(Model()->index(0, 6).data(TInstallmentGridModel::EditableRole).toBool());
  // 4.400 over the installment's 44 days is 100 a day.
  Type(1, 6, QStringLiteral("4400"));
  // 29 days at 10 % and 15 days at 20 % of 100 a day.
  EXPECT_EQ(Cell(1, 8), QString::fromUtf8("\u20ac 590,00"));
  EXPECT_EQ(Label("LblCompTotal"), QStringLiteral("590,00"));
  // The project total adds both components' corrections: 100,45 + 590,00 = 690,45.
  EXPECT_EQ(Label("LblPrjTotal"), QStringLiteral("690,45"));
  chooser->setCurrentIndex(0);
  // Switching back to the first component shows its own correction again.
  EXPECT_EQ(Cell(1, 8), QString::fromUtf8("\u20ac 100,45"));
}

TEST_F(InstallmentsPageTest, ContextMenuOffersTheClipboardCommands) {
  Open();
  QGuiApplication::clipboard()->setText(QStringLiteral("Termijn 9\t1-1-2009\t100"));
  // A right-click opens the menu and also moves the cursor to the clicked cell.
  QTest::mouseClick(Grid()->viewport(), Qt::RightButton, {}, Grid()->visualRect(Model()->index(0, 3)).center());
  auto* popup = Page()->findChild<QMenu*>(QStringLiteral("TermGridPopup1"));
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->isVisible());
  EXPECT_EQ(Grid()->CurrentColumn(), 3);
  std::vector<std::string> captions;
  // Each caption gets a "-" when its item is disabled, so the expected list says all four are
  // enabled on an installment row.
  for (QAction* item : popup->actions()) captions.push_back(item->text().toStdString() + (item->isEnabled() ? "" : "-"));
  EXPECT_EQ(captions, (std::vector<std::string>{"K&nippen", "&Kopi\u00ebren", "&Plakken", "&Verwijderen"}));
  SaveScreenshot(popup, QStringLiteral("installments_context_menu"));
  popup->hide();
  // Item 3 is the delete command; triggering it removes the installment.
  popup->actions().at(3)->trigger();
  EXPECT_EQ(Model()->rowCount(), 1);
  // On the new row only paste is offered.
  QTest::mouseClick(Grid()->viewport(), Qt::RightButton, {}, Grid()->visualRect(Model()->index(0, 1)).center());
  // On the new row cut, copy and delete are disabled and only paste is offered.
  EXPECT_FALSE(popup->actions().at(0)->isEnabled());
  EXPECT_FALSE(popup->actions().at(1)->isEnabled());
  EXPECT_FALSE(popup->actions().at(3)->isEnabled());
  popup->hide();
  // Below the rows there is no cell and no menu.
  const QRect last = Grid()->visualRect(Model()->index(Model()->rowCount() - 1, 1));
  // A point three rows below the last row, still inside the viewport, where no cell lies.
  const QPoint empty(last.center().x(), last.bottom() + 3 * last.height());
  ASSERT_LT(empty.y(), Grid()->viewport()->height());
  ASSERT_FALSE(Grid()->indexAt(empty).isValid());
  QTest::mouseClick(Grid()->viewport(), Qt::RightButton, {}, empty);
  EXPECT_FALSE(popup->isVisible());
}

TEST(PasteInstallmentsDialog, ShowsTheVarColumnOrTheNoRecordsPage) {
  gui::TTermijnAddForm form;
  TPasteRead read;
  TPastedTermijn candidate;
  candidate.Name = "Termijn 2";
  candidate.DateText = "30-Apr-08";
  candidate.AmountText = "1.000,00";
  candidate.ComponentAmountText = "250,00";
  read.Candidates = {candidate};
  // Passing true adds a "Var" column for the component amount, giving five columns.
  form.ShowCandidates(read, true);
  auto* grid = form.findChild<QTableWidget*>(QStringLiteral("GrdRecords"));
  ASSERT_EQ(grid->columnCount(), 5);
  EXPECT_EQ(grid->horizontalHeaderItem(3)->text(), QStringLiteral("Var"));
  EXPECT_EQ(grid->item(0, 3)->text().toStdString(), "\u20ac 250,00");
  EXPECT_TRUE(form.CanConfirm());
  form.show();
  SaveScreenshot(&form, QStringLiteral("paste_installments_dialog_var"));

  gui::TTermijnAddForm empty;
  // An empty read switches the dialog to its TabNoRecords page, and it cannot be confirmed.
  empty.ShowCandidates(TPasteRead{}, false);
  empty.show();
  auto* pages = empty.findChild<QStackedWidget*>(QStringLiteral("Pages"));
  EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("TabNoRecords"));
  EXPECT_FALSE(empty.CanConfirm());
  SaveScreenshot(&empty, QStringLiteral("paste_installments_dialog_no_records"));
}

TEST_F(InstallmentsPageTest, WithoutComponentsTheMessagePageIsShown) {
  Open(false);
  // Without components the window shows the message page instead of the installments grid.
  EXPECT_EQ(window_->Window().ActivePage(), gui::TPageId::TSTermijnMsg);
  EXPECT_EQ(window_->Window().findChild<QLabel*>(QStringLiteral("LblTermijnMsg1"))->text(),
            QStringLiteral("Voordat u termijnen kunt invoeren dient u bestanddelen te selecteren voor dit project."));
  SaveScreenshot(&window_->Window(), QStringLiteral("installments_message_page"));
}

}  // namespace
}  // namespace pc::guitest
