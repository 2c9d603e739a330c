// What a user types is what the program keeps. Amounts, index figures,
// shares and dates are typed into the real editors of the main window as a
// Dutch user types them; a text that does not read is refused with a
// message that quotes it. Commands never run past an open editor, and the
// saved file, read back with the companion, holds what the screen showed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QComboBox>
#include <QTest>
#include <nlohmann/json.hpp>

#include "../indextable/index_test_support.h"
#include "../project/project_window.h"
#include "companion.h"
#include "cli/shell_command.h"
#include "gui/common/date_field.h"
#include "gui/indextable/component_dialog.h"
#include "gui/installments/installment_grid_model.h"
#include "gui/installments/installment_grid_view.h"
#include "gui/installments/installments_page.h"
#include "gui/reports/print_preview_frame.h"
#include "gui/reports/print_bd_dialog.h"
#include "gui/reports/report_commands.h"
#include "settings/kv_config.h"

namespace pc::guitest {
namespace {

using gui::TInstallmentGridModel;
// Each amount the installment grid shows starts with this euro sign and a space, so the tests
// compare against kEuro plus the typed figure, e.g. "€ 180.000,00".
const QString kEuro = QString::fromUtf8("\u20ac ");

// The project file as the companion reads it back (export-json).
nlohmann::json SavedProject(const std::string& kvp) {
  std::string out;
  const int status = cli::testing::RunShellCommand(std::string(PC_CLI_PROGRAM) + " export-json " + ShellQuoted(kvp), out);
  EXPECT_EQ(status, 0) << out;
  // Parsing with exceptions off gives a discarded value for output that is not JSON, instead of
  // throwing, so a failed export shows up as failed expectations on the fields rather than as a
  // crash.
  return nlohmann::json::parse(out, nullptr, false);
}

// The worked example open in the real window, with helpers for each page.
struct TTypingFixture : TIndexPageFixture {
  // Reaches the installments page through the window's own page lookup; the cast holds only as
  // long as TSTermijn names that page.
  gui::TInstallmentsPage* Installments() {
    return static_cast<gui::TInstallmentsPage*>(w.Window().Page(gui::TPageId::TSTermijn));
  }
  gui::TInstallmentGrid* InstallmentGrid() { return Installments()->Grid(); }
  // Grid rows count from 1 here while model rows count from 0, so Installment(1, 5) reads model
  // row 0, column 5, in the text the cell shows.
  QString Installment(int gridRow, int column) {
    return Installments()->Model()->index(gridRow - 1, column).data(TInstallmentGridModel::ShownTextRole).toString();
  }
  // In grid numbering rowCount() is the model's last row, rowCount() - 1, which the tests use as
  // the new-row position.
  int NewRow() { return Installments()->Model()->rowCount(); }
  void Navigate(int item) {
    auto* nav = w.Window().findChild<QListWidget*>(QStringLiteral("NavList"));
    // Clicks the centre of the item's rectangle inside the viewport so the list gets a real mouse
    // press, as a user gives it, rather than a programmatic selection.
    QTest::mouseClick(nav->viewport(), Qt::LeftButton, {}, nav->visualItemRect(nav->item(item)).center());
    Settle();
  }
  // Opens the installment grid's editor on a cell with F2 and types `text`
  // over what it shows, without committing it.
  QLineEdit* OpenInstallmentEditor(int gridRow, int column, const QString& text) {
    InstallmentGrid()->setFocus();
    InstallmentGrid()->SelectCell(gridRow, column);
    // F2 opens the cell's editor; the editor is then found as the index widget of the current
    // cell, and nullptr comes back when none opened, which callers assert on.
    QTest::keyClick(InstallmentGrid(), Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(InstallmentGrid()->indexWidget(InstallmentGrid()->currentIndex()));
    if (editor == nullptr) return nullptr;
    // Selecting all and pressing Backspace empties the editor first, so the typed text replaces
    // the cell's shown text instead of being added to it.
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, text);
    return editor;
  }
  void TypeInstallment(int gridRow, int column, const QString& text) {
    QLineEdit* editor = OpenInstallmentEditor(gridRow, column, text);
    ASSERT_NE(editor, nullptr);
    // Return commits the editor; Settle then lets the window's queued updates run before the test
    // reads the cell.
    QTest::keyClick(editor, Qt::Key_Return);
    Settle();
  }
  // Opens the index grid's editor on a cell and types `text`, uncommitted.
  QLineEdit* OpenFigureEditor(int row, int column, const QString& text) {
    Select(row, column);
    // Unlike the installment grid, the index grid opens its editor with Return; the text is typed
    // into whatever Editor() returns and left uncommitted.
    QTest::keyClick(Grid(), Qt::Key_Return);
    QLineEdit* editor = Grid()->Editor();
    if (editor != nullptr) QTest::keyClicks(editor, text);
    return editor;
  }
  gui::TDateField* DateField(const char* name) {
    return w.Window().findChild<gui::TDateField*>(QString::fromLatin1(name));
  }
  // Types into a date field as a user does: select all, type, Tab.
  void TypeDate(gui::TDateField* field, const QString& text) {
    // Select all and Delete clear the field, so an empty text leaves it empty; Tab moves focus
    // away, and the test reads the stored date only after the field has been left.
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
    Settle();
  }
  std::vector<std::string> Messages() { return w.messages.Messages(); }
  int March() { return RowOf(QStringLiteral("maart, 2008")); }
  // Both readers rerun the companion on each call, so they report the last saved state: the first
  // installment's amount, and the first component's March 2008 figure.
  double SavedAmount() { return SavedProject(kvp)["installments"][0]["amount"].get<double>(); }
  double SavedMarch() { return SavedProject(kvp)["components"][0]["figures"]["2008-03"].get<double>(); }
};

// ---- reading what is typed ------------------------------------------------

TEST(TypedInput, AmountsAreStoredAsTypedOrRefusedWithTheirText) {
  struct Case {
    const char* typed;
    const char* shown;  // empty: refused
  };
  // Accepted texts are read the Dutch way or as a plain decimal point: "180.000" reads the dot as
  // grouping and gives 180.000,00, while "1234.50" reads it as the decimal point and gives
  // 1.234,50; "185000,5" shows as 185.000,50.
  const Case cases[] = {
      {"180.000,00", "180.000,00"}, {"250.000,00", "250.000,00"}, {"180.000", "180.000,00"},
      {"185000,5", "185.000,50"},   {"1234.50", "1.234,50"},      {"12.345.678", "12.345.678,00"},
      {"-1.234,56", "-1.234,56"},   {"1.234,50", "1.234,50"},      {"12abc", ""},                {"1.000,00 EUR", ""},
      {"1.2.3", ""},                {"100.000.000", ""},
  };
  TTypingFixture f;
  f.Navigate(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const QString before = f.Installment(1, 5);
    f.w.messages.ClearCalls();
    f.TypeInstallment(1, 5, QString::fromLatin1(c.typed));
    // A non-empty expected text means the cell must show it with the euro prefix and no message;
    // an empty one means the cell keeps its old text and exactly one message comes.
    if (*c.shown) {
      EXPECT_EQ(f.Installment(1, 5), kEuro + QString::fromLatin1(c.shown));
      EXPECT_TRUE(f.Messages().empty());
    } else {
      EXPECT_EQ(f.Installment(1, 5), before);
      ASSERT_EQ(f.Messages().size(), 1u);
      // rfind with position 0 is a starts-with check: the message must open with the quoted typed
      // text and may say more after it.
      EXPECT_EQ(f.Messages()[0].rfind(std::string("Fout: \"") + c.typed + "\" is geen bedrag", 0), 0u)
          << f.Messages()[0];
    }
  }
  // Typing and pasting read one way.
  f.TypeInstallment(1, 5, QStringLiteral("180.000,00"));
  f.w.Trigger("ActSave");
  // After the loop the last typed value is committed again and saved, and the companion must read
  // it back as the number 180000.
  EXPECT_EQ(f.SavedAmount(), 180000.0);
}

TEST(TypedInput, IndexFiguresAreStoredAsTypedOrRefusedQuotingWhatWasTyped) {
  struct Case {
    const char* typed;
    const char* shown;  // empty: refused
  };
  // "103.5" takes the dot as a decimal point and shows 103,50, while "1,031,5", with two commas,
  // is refused, as are a negative figure and 100000.
  const Case cases[] = {
      {"1.031,5", "1.031,50"}, {"103.5", "103,50"}, {"104,25", "104,25"}, {"105", "105,00"},
      {"1,031,5", ""},          {"abc", ""},         {"-5", ""},           {"100000", ""},
  };
  TTypingFixture f;
  const int march = f.March();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const QString before = f.Text(march, 0);
    f.w.messages.ClearCalls();
    f.Type(march, 0, QString::fromLatin1(c.typed));
    if (*c.shown) {
      // The grid shows two decimals without grouping.
      EXPECT_EQ(f.Text(march, 0), QString::fromLatin1(c.shown).remove(QLatin1Char('.')));
      EXPECT_TRUE(f.Messages().empty());
    } else {
      EXPECT_EQ(f.Text(march, 0), before);
      ASSERT_EQ(f.Messages().size(), 1u);
      EXPECT_EQ(f.Messages()[0].rfind(std::string("Fout: \"") + c.typed + "\" is geen indexcijfer", 0), 0u)
          << f.Messages()[0];
    }
  }
}

TEST(TypedInput, DateFieldsReadWhatADutchUserTypes) {
  struct Case {
    const char* typed;
    int y, m, d;  // y == 0: refused
  };
  const Case cases[] = {
      {"01-02-2008", 2008, 2, 1}, {"1-2-2008", 2008, 2, 1},    {"1/2/2008", 2008, 2, 1},
      {"1.2.2008", 2008, 2, 1},   {"01022008", 2008, 2, 1},    {"1 feb 2008", 2008, 2, 1},
      {"1 februari 2008", 2008, 2, 1}, {"1-2-08", 2008, 2, 1}, {"15-1-08", 2008, 1, 15},
      {"31-02-2023", 0, 0, 0},    {"1-1-1975", 0, 0, 0},       {"morgen", 0, 0, 0},
  };
  TTypingFixture f;
  f.Navigate(0);
  gui::TDateField* peil = f.DateField("EdtPeil");
  ASSERT_NE(peil, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // DayCount is kept before typing so a refused text can be checked to leave both the field and
    // the document's PriceReferenceDate where they were.
    const TDateTime before = peil->DayCount();
    f.w.messages.ClearCalls();
    f.TypeDate(peil, QString::fromLatin1(c.typed));
    if (c.y != 0) {
      // An accepted text must reach the field and the document alike; "1-2-08" and "15-1-08" read
      // their two-digit years as 2008.
      EXPECT_EQ(peil->DayCount(), EncodeDate(c.y, c.m, c.d));
      EXPECT_EQ(f.Doc().PriceReferenceDate, EncodeDate(c.y, c.m, c.d));
      EXPECT_TRUE(f.Messages().empty());
    } else {
      EXPECT_EQ(peil->DayCount(), before);
      EXPECT_EQ(f.Doc().PriceReferenceDate, before);
      ASSERT_EQ(f.Messages().size(), 1u);
      EXPECT_EQ(f.Messages()[0].rfind(std::string("Fout: \"") + c.typed + "\" is geen geldige datum", 0), 0u);
    }
  }
  // The tender date may be emptied; the saved file says so.
  gui::TDateField* tender = f.DateField("edtPrjAanDat");
  // Typing an empty text into the tender date is accepted and leaves that field empty, with no
  // message expected.
  f.TypeDate(tender, QString());
  EXPECT_TRUE(tender->IsEmpty());
  f.TypeDate(peil, QStringLiteral("1-2-2008"));
  f.w.Trigger("ActSave");
  // The companion writes the reference date as year-month-day, so 1-2-2008 comes back as
  // "2008-02-01".
  EXPECT_EQ(SavedProject(f.kvp)["price_reference_date"], "2008-02-01");
  SaveScreenshot(&f.w.Window(), QStringLiteral("typed_input_dates"));
}

TEST(TypedInput, BoundedTextsStopInTheirEditors) {
  TTypingFixture f;
  f.Navigate(0);
  auto* name = f.w.Window().findChild<QLineEdit*>(QStringLiteral("EdtPrjName"));
  name->setFocus();
  name->selectAll();
  // Sixty characters are typed but the editor keeps fifty, and the document's name is those same
  // fifty, so nothing past the limit reaches the project.
  QTest::keyClicks(name, QString(60, QLatin1Char('x')));
  EXPECT_EQ(name->text().size(), 50);
  EXPECT_EQ(f.Doc().ProjectName, std::string(50, 'x'));
  auto* client = f.w.Window().findChild<QComboBox*>(QStringLiteral("EdtOpdrGev"));
  client->lineEdit()->setFocus();
  client->lineEdit()->selectAll();
  QTest::keyClicks(client->lineEdit(), QString(60, QLatin1Char('y')));
  EXPECT_EQ(client->currentText().size(), 50);
  f.Navigate(2);
  // The same limit holds in the installment grid: thirty characters typed into column 1 of the new
  // row leave twenty-five in the editor.
  QLineEdit* editor = f.OpenInstallmentEditor(f.NewRow(), 1, QString(30, QLatin1Char('z')));
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text().size(), 25);
}

// ---- shares ----------------------------------------------------------------

TEST(TypedInput, TheSumOfTheSharesShowsAndAShareOver100IsRefused) {
  TTypingFixture f;
  auto* sum = f.w.Window().findChild<QLabel*>(QStringLiteral("LShareSum"));
  auto* warning = f.w.Window().findChild<QLabel*>(QStringLiteral("LShareWarning"));
  EXPECT_EQ(sum->text(), QStringLiteral("Som van de vaste percentages: 40,00%"));
  EXPECT_TRUE(warning->isVisible());
  EXPECT_TRUE(warning->text().contains(QStringLiteral("40,00%")));

  // The component dialog refuses 150 % and stays open; 60 % makes 100 %.
  std::vector<std::string> seen;
  // The runner replaces showing the dialog modally: it shows it, types 150 and presses Return,
  // checks the dialog is still open, records the messages so far, then types 60 and returns the
  // dialog's result as the outcome.
  f.Page()->SetDialogRunner([&](QDialog& dialog) {
    dialog.show();
    auto* share = dialog.findChild<QLineEdit*>(QStringLiteral("EdtPro"));
    share->selectAll();
    QTest::keyClicks(share, QStringLiteral("150"));
    QTest::keyClick(share, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    seen = f.Messages();
    share->selectAll();
    QTest::keyClicks(share, QStringLiteral("60"));
    QTest::keyClick(share, Qt::Key_Return);
    return dialog.result();
  });
  f.Select(0, 0);
  f.Page()->EditComponent(true);
  ASSERT_EQ(seen.size(), 1u);
  // The messages recorded after 150 must be exactly one, starting with the quoted text; the 60
  // that follows is stored on component 1 and the sum label shows 60,00%.
  EXPECT_EQ(seen[0].rfind("Fout: \"150\" is geen percentage", 0), 0u) << seen[0];
  EXPECT_EQ(f.Doc().IndexTable->GetComponent(1).Percentage, 60.0);
  EXPECT_EQ(sum->text(), QStringLiteral("Som van de vaste percentages: 60,00%"));
  SaveScreenshot(&f.w.Window(), QStringLiteral("typed_input_share_warning"));
}

// ---- commands never run past an open editor ------------------------------------

TEST(TypedInput, SavingWithAnOpenInstallmentEditorSavesWhatTheEditorShows) {
  TTypingFixture f;
  f.Navigate(2);
  QLineEdit* editor = f.OpenInstallmentEditor(1, 5, QStringLiteral("20.000,00"));
  ASSERT_NE(editor, nullptr);
  // Ctrl+S goes to the open editor itself; the saved amount 20000 shows the editor's text is
  // committed before the file is written, and the history counts as saved afterwards.
  QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
  Settle();
  EXPECT_EQ(f.SavedAmount(), 20000.0);
  EXPECT_EQ(f.Installment(1, 5), kEuro + QStringLiteral("20.000,00"));
  EXPECT_FALSE(f.w.Window().History().IsModified());
}

TEST(TypedInput, ARefusedTextInAnOpenEditorStopsTheCommand) {
  TTypingFixture f;
  f.Navigate(2);
  const QFileInfo before(QString::fromStdString(f.kvp));
  QLineEdit* editor = f.OpenInstallmentEditor(1, 5, QStringLiteral("12abc"));
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
  Settle();
  ASSERT_EQ(f.Messages().size(), 1u);
  EXPECT_EQ(f.Messages()[0].rfind("Fout: \"12abc\" is geen bedrag", 0), 0u);
  // A refused text keeps the editor open and stops the save: the file's modification time is
  // unchanged and the companion still reads the first installment's amount of 10000.
  EXPECT_TRUE(f.InstallmentGrid()->Editing());
  EXPECT_EQ(QFileInfo(QString::fromStdString(f.kvp)).lastModified(), before.lastModified());
  EXPECT_EQ(f.SavedAmount(), 10000.0);
}

TEST(TypedInput, ClosingWithAnOpenEditorAsksAboutWhatTheScreenShowsAndEnterSaves) {
  TTypingFixture f;
  f.Navigate(2);
  ASSERT_NE(f.OpenInstallmentEditor(1, 5, QStringLiteral("30.000,00")), nullptr);
  // Yes at the save question on close must save the uncommitted 30.000,00, which the companion
  // then reads as 30000.
  f.w.messages.QueueDialogAnswer(TDialogAnswer::daJa);
  EXPECT_TRUE(f.w.Close());
  EXPECT_EQ(f.SavedAmount(), 30000.0);
}

TEST(TypedInput, OpeningAnotherProjectWithAnOpenEditorSavesItFirst) {
  TTypingFixture f;
  f.Navigate(2);
  ASSERT_NE(f.OpenInstallmentEditor(1, 5, QStringLiteral("40.000")), nullptr);
  f.w.messages.QueueDialogAnswer(TDialogAnswer::daJa);  // the save question
  f.w.files.QueueAnswer(std::nullopt);                  // the open dialog: cancelled
  // Ctrl+O goes to whichever widget has focus, here the open editor, so the open command must
  // first commit the editor and then ask about saving.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
  Settle();
  EXPECT_EQ(f.SavedAmount(), 40000.0);
}

TEST(TypedInput, APageSwitchAndThePreviewTakeTheOpenEditorAlong) {
  TTypingFixture f;
  const int march = f.March();
  // The index editor is left open with 105 and the page is switched; column 8 of the first
  // installment showing 120,91 means the switch committed the figure.
  ASSERT_NE(f.OpenFigureEditor(march, 0, QStringLiteral("105")), nullptr);
  f.Navigate(2);
  EXPECT_EQ(f.Installment(1, 8), kEuro + QStringLiteral("120,91"));

  auto* commands = f.w.Window().findChild<gui::TReportCommands*>(QStringLiteral("ReportCommands"));
  ASSERT_NE(commands, nullptr);
  // The component dialog is not shown: the hook answers with whether the dialog can continue as it
  // stands.
  commands->SetComponentDialog([](gui::TPrintBD& dialog) { return dialog.CanContinue(); });
  ASSERT_NE(f.OpenInstallmentEditor(1, 5, QStringLiteral("20.000")), nullptr);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
  Settle();
  gui::TFrmePrintPreview* preview = commands->Preview();
  ASSERT_NE(preview, nullptr);
  const QStringList first = preview->Pages().PageTexts(0);
  // With the same figure, raising the amount from 10.000 to 20.000 doubles the column-8 value from
  // 120,91 to 241,82, and the first preview page must already show it, so Ctrl+P committed the
  // open editor.
  EXPECT_TRUE(first.contains(QStringLiteral("241,82"))) << first.join(QLatin1Char('|')).toStdString();
  QTest::mouseClick(preview->findChild<QPushButton*>(QStringLiteral("BtnClose")), Qt::LeftButton);
  Settle();
  EXPECT_EQ(f.Installment(1, 8), kEuro + QStringLiteral("241,82"));
}

TEST(TypedInput, WithTheIndexEditorOpenTheFileCommandsAreOffKeysIncluded) {
  TTypingFixture f;
  const int march = f.March();
  const QFileInfo before(QString::fromStdString(f.kvp));
  QLineEdit* editor = f.OpenFigureEditor(march, 0, QStringLiteral("105"));
  ASSERT_NE(editor, nullptr);
  // While the index editor is open Save is disabled, and Ctrl+S typed into the editor leaves the
  // file untouched: the companion still reads March as 103.5.
  EXPECT_FALSE(f.w.Window().Action("ActSave")->isEnabled());
  QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
  Settle();
  EXPECT_EQ(QFileInfo(QString::fromStdString(f.kvp)).lastModified(), before.lastModified());
  EXPECT_EQ(f.SavedMarch(), 103.5);
  // Return commits the figure and enables Save again, and Ctrl+S on the grid then writes 105.
  QTest::keyClick(editor, Qt::Key_Return);
  Settle();
  EXPECT_TRUE(f.w.Window().Action("ActSave")->isEnabled());
  QTest::keyClick(f.Grid(), Qt::Key_S, Qt::ControlModifier);
  Settle();
  EXPECT_EQ(f.SavedMarch(), 105.0);
}

// ---- the save question and the saved state ----------------------------------------

TEST(TypedInput, UndoingBackToTheSavedStateAsksNothingOnClose) {
  TTypingFixture f;
  // Undoing the only change returns the history to the saved state, so IsModified goes false; redo
  // makes it true again and the last undo returns to saved before the name is typed.
  f.Type(f.March(), 0, QStringLiteral("105"));
  EXPECT_TRUE(f.w.Window().History().IsModified());
  f.w.Trigger("actUndo");
  Settle();
  EXPECT_FALSE(f.w.Window().History().IsModified());
  f.w.Trigger("actRedo");
  Settle();
  EXPECT_TRUE(f.w.Window().History().IsModified());
  f.w.Trigger("actUndo");
  Settle();
  // A name typed on the project page and undone.
  f.Navigate(0);
  auto* name = f.w.Window().findChild<QLineEdit*>(QStringLiteral("EdtPrjName"));
  name->setFocus();
  QTest::keyClicks(name, QStringLiteral("X"));
  EXPECT_TRUE(f.w.Window().History().IsModified());
  // Ctrl+Z in the name field brings back the saved name, and since the history is then back at its
  // saved state, closing must record no save question.
  QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
  Settle();
  EXPECT_EQ(f.Doc().ProjectName, "Voorbeeldproject");
  EXPECT_FALSE(f.w.Window().History().IsModified());
  f.w.messages.ClearCalls();
  EXPECT_TRUE(f.w.Close());
  for (const auto& call : f.w.messages.Calls()) EXPECT_NE(call.Mode, TDialogMode::dmSaveQuery);
}

TEST(TypedInput, SaveAsPutsTheProjectOnTopOfTheRecentList) {
  TTypingFixture f;
  const std::string copy = f.home.File("kopie.kvp");
  f.w.files.QueueAnswer(copy);
  // Save-as is followed by a question about the index file beside it, answered No, so only the
  // file dialog's answer decides the path.
  f.w.messages.QueueDialogAnswer(TDialogAnswer::daNee);  // no switch to an index file beside it
  f.w.Trigger("ActSaveAs");
  Settle();
  ASSERT_FALSE(f.w.Window().Settings().RecentProjects.empty());
  // The back of RecentProjects is where the newest entry goes; a second save-as back to the
  // original path moves that path to the back again.
  EXPECT_EQ(f.w.Window().Settings().RecentProjects.back(), copy);
  f.w.Trigger("ActSave");
  f.w.files.QueueAnswer(f.kvp);
  f.w.Trigger("ActSaveAs");
  Settle();
  EXPECT_EQ(f.w.Window().Settings().RecentProjects.back(), f.kvp);
}

// ---- spreadsheet keys -------------------------------------------------------------

TEST(TypedInput, EnterGoesDownAndTabWalksTheNewInstallmentRow) {
  TTypingFixture f;
  const int march = f.March();
  // Type commits with Return, which moves the current cell one row down, from the row above March
  // to March.
  f.Type(march - 1, 0, QStringLiteral("102,5"));
  EXPECT_EQ(f.Grid()->currentIndex().row(), march);

  f.Navigate(2);
  const int newRow = f.NewRow();
  QLineEdit* editor = f.OpenInstallmentEditor(newRow, 1, QStringLiteral("Termijn 2"));
  ASSERT_NE(editor, nullptr);
  // Tab from column 1 of the new row lands on column 3, and from column 3 on column 5, so columns
  // 2 and 4 are passed over; the description typed before the first Tab stays in column 1.
  QTest::keyClick(editor, Qt::Key_Tab);
  Settle();
  EXPECT_EQ(f.InstallmentGrid()->CurrentColumn(), 3);
  QTest::keyClick(f.InstallmentGrid(), Qt::Key_F2);
  editor = qobject_cast<QLineEdit*>(f.InstallmentGrid()->indexWidget(f.InstallmentGrid()->currentIndex()));
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, QStringLiteral("30-4-2008"));
  QTest::keyClick(editor, Qt::Key_Tab);
  Settle();
  EXPECT_EQ(f.InstallmentGrid()->CurrentColumn(), 5);
  EXPECT_EQ(f.Installment(f.InstallmentGrid()->CurrentGridRow(), 1), QStringLiteral("Termijn 2"));
}

TEST(TypedInput, CtrlZIsTheDocumentsUndoExceptOverUncommittedTyping) {
  TTypingFixture f;
  const int march = f.March();
  f.Type(march, 0, QStringLiteral("105"));
  // In a date field on the project page, Ctrl+Z undoes the figure.
  f.Navigate(0);
  gui::TDateField* peil = f.DateField("EdtPeil");
  peil->setFocus();
  // Ctrl+Z in a date field with nothing typed is the document's undo, so the March figure goes
  // back from 105,00 to 103,50, and Ctrl+R from the focused widget redoes it.
  QTest::keyClick(peil, Qt::Key_Z, Qt::ControlModifier);
  Settle();
  EXPECT_EQ(f.Text(march, 0), QStringLiteral("103,50"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::ControlModifier);
  Settle();
  EXPECT_EQ(f.Text(march, 0), QStringLiteral("105,00"));
  // In the index editor with typing, Ctrl+Z takes the typing back first.
  f.Navigate(1);
  f.Grid()->setFocus();
  QLineEdit* editor = f.OpenFigureEditor(march, 0, QStringLiteral("7"));
  ASSERT_NE(editor, nullptr);
  // With typing in the open editor Ctrl+Z takes that typing back instead, and the committed 105,00
  // in the cell stays.
  QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_NE(editor->text(), QStringLiteral("7"));
  EXPECT_EQ(f.Text(march, 0), QStringLiteral("105,00"));
}

// ---- pasted figures ---------------------------------------------------------------

TEST(TypedInput, APastedStatisticsBlockStoresOwnFiguresAndSkipsMissingMarks) {
  // Cao wages incl. special payments, 2010 = 100 (CBS): a figure repeated in
  // two months, and "." where the table has no figure.
  TTypingFixture f;
  f.Select(0, 0);
  // Pasting at row 0 fills rows downward: January and February get 118,6, and "." is skipped, so
  // March keeps its 103,5 on disk.
  QGuiApplication::clipboard()->setText(QStringLiteral("118,6\n118,6\n.\n"));
  QTest::keyClick(f.Grid(), Qt::Key_V, Qt::ControlModifier);
  Settle();
  EXPECT_TRUE(f.Messages().empty());
  f.w.Trigger("ActSave");
  const nlohmann::json saved = SavedProject(f.kvp);
  const nlohmann::json& figures = saved["components"][0]["figures"];
  EXPECT_EQ(figures["2008-01"], 118.6);
  EXPECT_EQ(figures["2008-02"], 118.6);
  EXPECT_EQ(figures["2008-03"], 103.5);

  // A block with one unreadable line is refused whole: the message gives its row and column in the
  // block counting from 1, and row 0 keeps 118,60 instead of 101.
  QGuiApplication::clipboard()->setText(QStringLiteral("101\nhonderd\n"));
  f.Select(0, 0);
  QTest::keyClick(f.Grid(), Qt::Key_V, Qt::ControlModifier);
  Settle();
  ASSERT_EQ(f.Messages().size(), 1u);
  EXPECT_EQ(f.Messages()[0], "Fout: \"honderd\" in rij 2, kolom 1 van het geplakte blok is geen indexcijfer. "
                             "Er is niets geplakt.");
  EXPECT_EQ(f.Text(0, 0), QStringLiteral("118,60"));
}

}  // namespace
}  // namespace pc::guitest
