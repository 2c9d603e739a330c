// The dialogs of the project: the calculation-method choice, the component
// switch dialog and the missing-components question, on their own and, for
// the question, end to end on the real main window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "gui/common/qt_text.h"
#include "gui/installments/calc_method_dialog.h"
#include "gui/project/export_open_dialog.h"
#include "gui/project/index_switch_dialog.h"
#include "gui/project/qt_merge_questions.h"
#include "project_window.h"
#include "storage/storage_file.h"

namespace pc::guitest {
namespace {

// Requires a child with exactly that object name, because the pointer findChild returns is used
// without a check.
QString PanelStyle(QWidget* dialog, const char* panel) {
  return dialog->findChild<QWidget*>(QString::fromLatin1(panel))->styleSheet();
}

// The dialog starts on method 1 with a recording shell that collects the pages it is asked to
// open. Selected follows the current highlight, and Chosen is read once a button has closed the
// dialog.
TEST(CalcMethodDialog, ShowsTheProjectsMethodAndChoosesTheClickedOne) {
  TRecordingShell shell;
  gui::TfrmCalcKindSelect dialog(1, shell);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Berekeningsmethode selectie"));
  EXPECT_EQ(dialog.Selected(), 1);
  // With method 1 the simplified panel carries the selected colour and the official panel plain
  // white. The colours are found as substrings of each panel's style sheet, so the sheets must
  // keep this exact rgb(r, g, b) spelling.
  EXPECT_TRUE(PanelStyle(&dialog, "shSimpCalc").contains(QStringLiteral("rgb(216, 231, 251)")));
  EXPECT_TRUE(PanelStyle(&dialog, "shDefCalc").contains(QStringLiteral("rgb(255, 255, 255)")));
  SaveScreenshot(&dialog, QStringLiteral("calc_method_dialog"));

  // The panel under the pointer takes the hover colour until the pointer
  // leaves it.
  QWidget* officialPanel = dialog.findChild<QWidget*>(QStringLiteral("shDefCalc"));
  // Sending a QEnterEvent directly runs the hover path without moving the real pointer. The global
  // position is the panel's own local point (5, 5) mapped to the screen.
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), officialPanel->mapToGlobal(QPointF(5, 5)));
  QApplication::sendEvent(officialPanel, &enter);
  EXPECT_TRUE(PanelStyle(&dialog, "shDefCalc").contains(QStringLiteral("rgb(213, 225, 227)")));
  // After Leave the official panel goes back to white, which is its unselected colour at this
  // moment.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(officialPanel, &leave);
  EXPECT_TRUE(PanelStyle(&dialog, "shDefCalc").contains(QStringLiteral("rgb(255, 255, 255)")));

  // The clicked method is the chosen one, however often it is clicked.
  auto* official = dialog.findChild<QLabel*>(QStringLiteral("lDefCalcTitle"));
  // Two clicks on the official title leave Selected at 0, not back at 1, so clicking selects and
  // never toggles.
  Click(official);
  Click(official);
  EXPECT_EQ(dialog.Selected(), 0);
  // The simplified panel's text label selects as well as its title does.
  Click(dialog.findChild<QLabel*>(QStringLiteral("lSimpCalcText")));
  EXPECT_EQ(dialog.Selected(), 1);

  // Each info label asks the shell to open one page. The expected vector fixes both the count and
  // the order: official first, then simplified. Chosen still being 1 afterwards shows these clicks
  // leave the selection alone.
  Click(dialog.findChild<QLabel*>(QStringLiteral("lDefCalcInfo")));
  Click(dialog.findChild<QLabel*>(QStringLiteral("lSimpCalcInfo")));
  EXPECT_EQ(shell.Opened, (std::vector<std::string>{"https://www.prijscorrectum.nl/BerekeningsmethodeOfficieel",
                                                    "https://www.prijscorrectum.nl/BerekeningsmethodeVereenvoudigd"}));

  dialog.findChild<QPushButton*>(QStringLiteral("BtnToepassen"))->click();
  EXPECT_EQ(dialog.Chosen(), 1);
}

// The dialog starts on 0 and 1 is clicked, yet Cancel discards that click and Chosen answers -1.
TEST(CalcMethodDialog, CancelAnswersMinusOne) {
  TRecordingShell shell;
  gui::TfrmCalcKindSelect dialog(0, shell);
  dialog.show();
  Click(dialog.findChild<QLabel*>(QStringLiteral("lSimpCalcTitle")));
  dialog.findChild<QPushButton*>(QStringLiteral("BtnAnnuleer"))->click();
  EXPECT_EQ(dialog.Chosen(), -1);
}

// The first list holds the index file's components and the second the project's missing ones with
// their shares. Each missing component gets one row, whose combo offers the remove entry followed
// by the file's names in alphabetical order.
TEST(IndexSwitchDialog, OneRowPerMissingComponentRemovedUnlessChosen) {
  gui::TFrmIndexSwitchBDMerge dialog({"Staal", "Arbeid", "Brandstof"}, {{"Lonen", 12.5}, {"Koper", 0}});
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Ontbrekende bestanddelen in indexbestand"));
  EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("Label4"))->text(),
            QStringLiteral("Selecteer nieuwe indexen voor de onderstaande bestanddelen"));
  QStringList texts;
  for (QLabel* label : dialog.findChild<QWidget*>(QStringLiteral("sbContent"))->findChildren<QLabel*>())
    texts << label->text();
  // A share of 12.5 is shown with a comma as "12,5%". Only one label holds "%", so a share of 0
  // gets no percent label at all.
  EXPECT_TRUE(texts.contains(QStringLiteral("12,5%")));
  EXPECT_EQ(texts.filter(QStringLiteral("%")).size(), 1);  // none for a share of 0
  // RowChoice(0) is the combo of the "Lonen" row. Its 4 items are remove plus the 3 file names
  // sorted, so position 2 is "Brandstof".
  QComboBox* first = dialog.RowChoice(0);
  ASSERT_EQ(first->count(), 4);
  EXPECT_EQ(first->itemText(0), QStringLiteral("[Verwijder uit project]"));
  EXPECT_EQ(first->itemText(1), QStringLiteral("Arbeid"));
  EXPECT_EQ(first->itemText(3), QStringLiteral("Staal"));
  SaveScreenshot(&dialog, QStringLiteral("index_switch_dialog"));

  // Enter confirms without touching a row: every row answers "remove".
  QTest::keyClick(&dialog, Qt::Key_Return);
  // Enter accepts the dialog with every combo still on position 0, which Answers reports as -1.
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.Answers(), (std::vector<int>{-1, -1}));
  // Answers maps a combo position back to an index in the unsorted constructor list. Position 3 is
  // "Staal", entry 0 there. It is read from the combos even after the dialog has been accepted.
  first->setCurrentIndex(3);
  EXPECT_EQ(dialog.Answers(), (std::vector<int>{0, -1}));  // "Staal" is the file's first
}

// Real mouse moves need an exposed window. Each row is the parent of its combo, and the row's
// Window palette colour shows whether it is lit.
TEST(IndexSwitchDialog, TheRowUnderThePointerIsLitUntilThePointerLeavesTheRows) {
  gui::TFrmIndexSwitchBDMerge dialog({"Staal", "Arbeid"}, {{"Lonen", 12.5}, {"Koper", 0}});
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  QWidget* first = dialog.RowChoice(0)->parentWidget();
  QWidget* second = dialog.RowChoice(1)->parentWidget();
  const QColor lit(213, 225, 227);
  const auto colour = [](QWidget* row) { return row->palette().color(QPalette::Window); };
  QTest::mouseMove(first, QPoint(10, first->height() / 2));
  EXPECT_EQ(colour(first), lit);
  // Moving onto the second row lights it and unlights the first, so at most one row is lit.
  QTest::mouseMove(second, QPoint(10, second->height() / 2));
  EXPECT_EQ(colour(second), lit);
  EXPECT_NE(colour(first), lit);
  SaveScreenshot(&dialog, QStringLiteral("index_switch_dialog_lit_row"));
  // Onto the text above the rows: no row is lit.
  auto* text = dialog.findChild<QLabel*>(QStringLiteral("Label4"));
  // mouseMove is given the dialog, so the label's centre is mapped into dialog coordinates.
  // Leaving the rows for the label clears every highlight.
  QTest::mouseMove(&dialog, text->mapTo(&dialog, text->rect().center()));
  EXPECT_NE(colour(second), lit);
  EXPECT_NE(colour(first), lit);
}

TEST(IndexSwitchDialog, TheWindowsQuestionsAnswerCancel) {
  // With no parent window, the callback given to AnswerNextModal presses btnCan.
  // ChooseReplacementComponents then returns false but still fills one -1 per missing component.
  gui::TQtMergeQuestions questions(nullptr);
  AnswerNextModal([](QWidget* dialog) { dialog->findChild<QPushButton*>(QStringLiteral("btnCan"))->click(); });
  std::vector<int> answers;
  EXPECT_FALSE(questions.ChooseReplacementComponents({"Staal"}, {{"Lonen", 10}}, answers));
  EXPECT_EQ(answers, std::vector<int>{-1});
}

// The table fixes the meaning of each way out: Button1 reads only, Button2 combines, and the close
// box counts as not combining.
TEST(MissingComponentsQuestion, ButtonsAndCloseBox) {
  const struct {
    const char* what;
    const char* button;  // null: the close box
    bool combine;
  } cases[] = {{"Alleen Lezen", "Button1", false}, {"Combineren", "Button2", true}, {"close box", nullptr, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh form per case keeps one case's answer from carrying over to the next.
    gui::TExportOpenForm form("Eigen.kvi");
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("PrijsCorrectum - Ontbrekende bestanddelen"));
    EXPECT_TRUE(form.findChild<QLabel*>(QStringLiteral("StaticText1"))->text().startsWith(
        QStringLiteral("In het Eigen.kvi ontbreken enkele bestanddelen")));
    // The spy is attached before acting, so exactly one finished signal is expected, whichever way
    // the dialog ends.
    QSignalSpy finished(&form, &QDialog::finished);
    if (c.button)
      QTest::mouseClick(form.findChild<QPushButton*>(QString::fromLatin1(c.button)), Qt::LeftButton);
    else
      form.close();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.Combine(), c.combine);
  }
  // A separate, untouched form is shown only for the screenshot.
  gui::TExportOpenForm form("Eigen.kvi");
  form.show();
  SaveScreenshot(&form, QStringLiteral("missing_components_question"));
}

TEST(MissingComponentsQuestion, ReadOnlyOnTheRealWindowBindsTheTableWriteProtected) {
  TTestHome home;
  const std::string kvp = home.CopyExample("worked-example.kvp");
  // The project's own index file lacks its component "Arbeid".
  {
    // This overwrites the project's index file with a 2008 period and one component, "Materiaal",
    // at position 1. ComponentCount 1 keeps only that entry, so the project's "Arbeid" is absent
    // and opening must ask about it.
    storage::TStorageFile f("2007.07 Beta", storage::StorageDocKind::Index, home.File("worked-example.kvi"));
    f.FirstMonth = EncodeDate(2008, 1, 1);
    f.LastMonth = EncodeDate(2008, 12, 1);
    f.Component(1).Name = "Materiaal";
    f.Component(1).Position = 1;
    f.ComponentCount = 1;
    ASSERT_EQ(f.Save(), storage::KlWriteResult::Ok);
  }
  bool asked = false;
  AnswerNextModal([&asked](QWidget* dialog) {
    // The callback notes that the modal dialog really was the missing-components form, by its
    // object name, before pressing Button1 (read only).
    asked = dialog->objectName() == QStringLiteral("TExportOpenForm");
    SaveScreenshot(dialog, QStringLiteral("missing_components_question_on_open"));
    dialog->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
  });
  // RealMergeDialogs makes the open path show the real question dialog, which the callback above
  // then answers.
  TProjectWindow w({.Arguments = {kvp}, .RealMergeDialogs = true});
  w.ShowActive();
  EXPECT_TRUE(asked);
  EXPECT_EQ(w.Document().ProjectName, "Voorbeeldproject");
  EXPECT_EQ(w.Window().IndexIndicatorText(), QStringLiteral("Indextabel schrijfbeveiligd"));
  EXPECT_EQ(w.Find<QLabel>("lCurIndex")->text(), QStringLiteral("Indextabel schrijfbeveiligd"));
  // Reading only keeps the project's own component in the document's table even though the file
  // lacks it, and the indicator reports the table as write-protected.
  EXPECT_TRUE(w.Document().IndexTable->ComponentExists("Arbeid"));
  w.CloseWithoutSaving();
}

}  // namespace
}  // namespace pc::guitest
