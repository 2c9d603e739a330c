// The message dialog in its four modes and the small question dialog, shown
// without a modal loop and answered by clicks and keys as a user does.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "gui/common/frm_dlg.h"
#include "gui/common/kl_dialog.h"
#include "gui/common/message_dialog.h"
#include "gui/support/gui_test_support.h"

namespace pc::guitest {
namespace {

using gui::TFrmDlg;
using gui::TKlDialog1;

// One row per dialog mode. It holds the constructor's two texts, the buttons expected to be
// visible, the one expected to be default, the exact expected height and label texts that must
// appear.
struct ModeCase {
  const char* name;
  TDialogMode mode;
  std::string text1, text2;
  std::vector<TDialogAnswer> buttons;  // shown, left to right
  TDialogAnswer defaultButton;
  int height;
  std::vector<QString> texts;  // seen somewhere in the dialog
};

// Built once on first call and shared by the mode tests, so each test runs every mode in the same
// order.
const std::vector<ModeCase>& ModeCases() {
  static const std::vector<ModeCase> cases = {
      {"index_delete", TDialogMode::dmIndexDelete, "12", "", {TDialogAnswer::daJa, TDialogAnswer::daNee},
       TDialogAnswer::daNee, 32 + 152 + 2,
       {QStringLiteral("Hiermee verwijdert u 12 indexwaarden. Wilt u doorgaan?"),
        QStringLiteral("Klik op Nee om zonder wijzigingen terug te gaan.")}},
      {"save_query", TDialogMode::dmSaveQuery, "Brug \xe9\xe9n", "Brug.kvp",
       {TDialogAnswer::daJa, TDialogAnswer::daNee, TDialogAnswer::daAnnuleren}, TDialogAnswer::daJa,
       32 + 160 + 2,
       {QStringLiteral("Wilt u de wijzigingen in het volgende bestand opslaan?"), QStringLiteral("Brug één"),
        QStringLiteral("Brug.kvp")}},
      {"message", TDialogMode::dmMessage, "Brug.kvp: Niet gevonden (code 3).", "", {TDialogAnswer::daSluiten},
       TDialogAnswer::daSluiten, 32 + 72 + 2, {QStringLiteral("Brug.kvp: Niet gevonden (code 3).")}},
      {"question", TDialogMode::dmQuestion, "Wilt u overschakelen naar het aanwezige indexbestand in deze map?", "",
       {TDialogAnswer::daJa, TDialogAnswer::daNee}, TDialogAnswer::daNone, 32 + 72 + 2,
       {QStringLiteral("Wilt u overschakelen naar het aanwezige indexbestand in deze map?")}},
  };
  return cases;
}

// Matches substrings, not whole labels, and counts only labels visible relative to the dialog.
// Text in a hidden panel does not count.
bool ShowsText(const QWidget& dialog, const QString& text) {
  for (const QLabel* label : dialog.findChildren<QLabel*>())
    if (label->isVisibleTo(&dialog) && label->text().contains(text)) return true;
  return false;
}

TEST(MessageDialog, EachModeShowsItsPanelButtonsAndDefault) {
  const TDialogAnswer all[] = {TDialogAnswer::daJa, TDialogAnswer::daNee, TDialogAnswer::daAnnuleren,
                               TDialogAnswer::daSluiten};
  // A fresh dialog per mode, because each mode fixes which panel and buttons are shown at
  // construction.
  for (const ModeCase& c : ModeCases()) {
    SCOPED_TRACE(c.name);
    TFrmDlg dialog(nullptr, c.mode, c.text1, c.text2);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("PrijsCorrectum"));
    EXPECT_EQ(dialog.width(), 425);
    EXPECT_EQ(dialog.height(), c.height);
    for (const QString& text : c.texts) EXPECT_TRUE(ShowsText(dialog, text)) << text.toStdString();
    // Starts at -1 so the first visible button passes at any x of 0 or more. Each later visible
    // button must start right of the previous one's right edge, which enforces the Ja, Nee,
    // Annuleren, Sluiten order of `all`.
    int lastRight = -1;
    for (TDialogAnswer answer : all) {
      // Button() is queried for every answer, shown or not. Hidden buttons are still checked for
      // caption and default flag.
      QPushButton* button = dialog.Button(answer);
      const bool shown = std::find(c.buttons.begin(), c.buttons.end(), answer) != c.buttons.end();
      EXPECT_EQ(button->isVisible(), shown) << ButtonCaption(answer);
      EXPECT_EQ(button->text(), QString::fromLatin1(ButtonCaption(answer)));
      EXPECT_EQ(button->isDefault(), answer == c.defaultButton) << ButtonCaption(answer);
      if (!shown) continue;
      EXPECT_EQ(button->size(), QSize(75, 25));
      EXPECT_GT(button->x(), lastRight) << "buttons read Ja, Nee, Annuleren, Sluiten";
      lastRight = button->geometry().right();
    }
    // geometry().right() is x + width - 1. With a width of 425 and an 8 pixel margin, the
    // rightmost pixel is 416.
    EXPECT_EQ(lastRight, 425 - 8 - 1) << "the last button ends 8 pixels from the right edge";
    SaveScreenshot(&dialog, QStringLiteral("message_dialog_") + QString::fromLatin1(c.name));
  }
}

TEST(MessageDialog, AButtonAnswersAndClosesEscapeAnswersNone) {
  for (const ModeCase& c : ModeCases()) {
    for (TDialogAnswer answer : c.buttons) {
      SCOPED_TRACE(std::string(c.name) + " " + ButtonCaption(answer));
      TFrmDlg dialog(nullptr, c.mode, c.text1, c.text2);
      // open() shows the dialog without a modal loop, so the click below runs at once, and the
      // test can then check that the dialog closed and what it stored as its answer.
      dialog.open();
      QTest::mouseClick(dialog.Button(answer), Qt::LeftButton);
      EXPECT_FALSE(dialog.isVisible());
      EXPECT_EQ(dialog.Answer(), answer);
    }
    TFrmDlg dialog(nullptr, c.mode, c.text1, c.text2);
    dialog.open();
    // Escape must yield daNone even in modes with a single Sluiten button, so no button answer is
    // implied by dismissing.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible()) << c.name;
    EXPECT_EQ(dialog.Answer(), TDialogAnswer::daNone) << c.name;
  }
}

TEST(MessageDialog, EnterAtTheSaveQuestionSaves) {
  // Enter keeps the work: "Ja" is the default, never "Nee".
  TFrmDlg dialog(nullptr, TDialogMode::dmSaveQuery, "Brug", "Brug.kvp");
  dialog.show();
  QTest::keyClick(&dialog, Qt::Key_Return);
  EXPECT_EQ(dialog.Answer(), TDialogAnswer::daJa);
}

// lefts lists the expected x of each visible button in order, and its size is the expected count
// of visible buttons. focusButton goes to the constructor, and focused is the button expected to
// hold focus.
struct AskCase {
  const char* name;
  int width;
  std::string caption2, caption3;
  int focusButton;
  std::vector<int> lefts;  // of the shown buttons
  int focused;
};

TEST(QuestionDialog, PlacesItsButtonsAndFocusesTheChosenOne) {
  // At width 268, one button sits at 92, two at 46 and 139, three at 0, 93 and 186. Neighbours are
  // always 93 apart.
  const AskCase cases[] = {
      {"one", 268, "", "", 1, {92}, 1},
      {"two", 268, "&Nee", "", 2, {46, 139}, 2},
      {"three", 268, "&Nee", "&Annuleren", 3, {0, 93, 186}, 3},
  };
  for (const AskCase& c : cases) {
    SCOPED_TRACE(c.name);
    TKlDialog1 dialog(nullptr, "Vraag", "Doorgaan?", "&Ja", c.caption2, c.caption3, c.width, c.focusButton);
    dialog.show();
    // hasFocus only reports true inside the active window, so the dialog is made active before
    // checking focus.
    QApplication::setActiveWindow(&dialog);
    EXPECT_EQ(dialog.width(), c.width);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Vraag"));
    for (std::size_t i = 0; i < 3; ++i) {
      QPushButton* button = dialog.Button(static_cast<int>(i) + 1);
      // The count of visible buttons must match exactly. A stray or missing button stops this case
      // at once.
      ASSERT_EQ(button->isVisible(), i < c.lefts.size());
      if (i < c.lefts.size()) {
        EXPECT_EQ(button->x(), c.lefts[i]);
        EXPECT_EQ(button->y(), 42);
      }
    }
    EXPECT_TRUE(dialog.Button(c.focused)->hasFocus());
    SaveScreenshot(&dialog, QStringLiteral("question_dialog_") + QString::fromLatin1(c.name));
  }
}

TEST(QuestionDialog, ReturnsTheNumberOfTheButtonPressedOrZero) {
  // Buttons are numbered 1 to 3, and result() is that number.
  for (int k = 1; k <= 3; ++k) {
    TKlDialog1 dialog(nullptr, "Vraag", "Doorgaan?", "&Ja", "&Nee", "&Annuleren", 300, 1);
    dialog.open();
    QTest::mouseClick(dialog.Button(k), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), k);
    EXPECT_FALSE(dialog.isVisible());
  }
  TKlDialog1 dialog(nullptr, "Vraag", "Doorgaan?", "&Ja", "&Nee", "", 300, 1);
  dialog.open();
  // Escape rejects the dialog, which leaves result() at 0 rather than any button number.
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_EQ(dialog.result(), 0);
}

TEST(QuestionDialog, ATextOfSeveralLinesKeepsItsButtonsBelowIt) {
  TKlDialog1 dialog(nullptr, "Vraag", "Eerste regel\nTweede regel\nDerde regel\nVierde regel", "&Ja", "&Nee", "",
                    300, 1);
  dialog.show();
  // Found by object name, and asserted so a renamed label fails here instead of dereferencing
  // null.
  const QLabel* label = dialog.findChild<QLabel*>(QStringLiteral("Label1"));
  ASSERT_NE(label, nullptr);
  // The button's top must lie below the label's last pixel, and the dialog's height must exceed
  // the button's bottom, so four lines push the buttons down and grow the dialog.
  EXPECT_GT(dialog.Button(1)->y(), label->geometry().bottom());
  EXPECT_GT(dialog.height(), dialog.Button(1)->geometry().bottom());
  SaveScreenshot(&dialog, QStringLiteral("question_dialog_lines"));
}

TEST(QuestionDialog, ShowMessageIsAsWideAsItsTextNeedsWithOneOkButton) {
  const std::string shortText = "Klaar.";
  const std::string longText(120, 'x');
  // 268 acts as the width for short text, and a 120 character text needs more.
  EXPECT_EQ(gui::ShowMessageDialogWidth(nullptr, shortText), 268);
  EXPECT_GT(gui::ShowMessageDialogWidth(nullptr, longText), 268);
  TKlDialog1 dialog(nullptr, kAppTitle, "kapot.kvp: Foutief bestandsformaat (code 7).", kCaptionOk, "", "",
                    gui::ShowMessageDialogWidth(nullptr, "kapot.kvp: Foutief bestandsformaat (code 7)."), 1);
  dialog.show();
  EXPECT_EQ(dialog.Button(1)->text(), QStringLiteral("&OK"));
  EXPECT_FALSE(dialog.Button(2)->isVisible());
  SaveScreenshot(&dialog, QStringLiteral("show_message"));
}

// Clicks the button captioned `caption` of the modal dialog once it shows.
void ClickWhenShown(const QString& caption, QString* title = nullptr) {
  // A zero timeout fires only once an event loop runs, here the modal loop started by the call
  // that follows. ClickWhenShown must therefore be called just before each blocking dialog call.
  QTimer::singleShot(0, [caption, title] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    // The title is read before the click, while the modal dialog still exists.
    if (title) *title = dialog->windowTitle();
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
      if (button->isVisible() && button->text() == caption) QTest::mouseClick(button, Qt::LeftButton);
  });
}

TEST(MessagesOnScreen, TheMessageInterfaceShowsTheDialogsAndReturnsTheAnswer) {
  gui::TQtMessages messages(nullptr);
  ClickWhenShown(QStringLiteral("&Annuleren"));
  EXPECT_EQ(messages.ExecuteDialog(TDialogMode::dmSaveQuery, "Brug", "Brug.kvp"), TDialogAnswer::daAnnuleren);
  ClickWhenShown(QStringLiteral("&Nee"));
  EXPECT_EQ(messages.Ask("Vraag", "Doorgaan?", "&Ja", "&Nee", "", 268, 1), 2);
  QString title;
  ClickWhenShown(QStringLiteral("&OK"), &title);
  messages.ShowMessage("Brug.kvp: Niet gevonden (code 3).");
  // ShowMessage returns nothing to compare, so the captured title is the only check, and it uses
  // the same application title as the mode dialogs.
  EXPECT_EQ(title, QStringLiteral("PrijsCorrectum"));
}

}  // namespace
}  // namespace pc::guitest
