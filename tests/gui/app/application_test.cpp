// The program's set-up: Qt's own dialogs speak Dutch, the project filter of
// the core reaches Qt's file dialog intact, and the window icon draws.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QApplication>
#include <QFileDialog>
#include <QIcon>
#include <QImage>
#include <QPushButton>

#include "gui/common/qt_seams.h"
#include "gui/support/gui_test_support.h"
#include "project/document_commands.h"

namespace pc::guitest {
namespace {

// Collects the captions of the push buttons shown in the dialog, with the & shortcut markers
// removed so they compare as plain words.
QStringList ButtonTexts(const QWidget& dialog) {
  QStringList texts;
  for (const QPushButton* button : dialog.findChildren<QPushButton*>())
    if (button->isVisibleTo(&dialog)) texts << QString(button->text()).remove(QLatin1Char('&'));
  return texts;
}

TEST(Application, TheWindowIconDrawsAtEverySizeItOffers) {
  const QIcon icon = QApplication::windowIcon();
  ASSERT_FALSE(icon.isNull());
  ASSERT_FALSE(icon.availableSizes().isEmpty());
  for (const QSize& size : icon.availableSizes()) {
    const QImage picture = icon.pixmap(size).toImage();
    // QIcon::pixmap may return a smaller image than asked for, and this size check catches that.
    ASSERT_EQ(picture.size(), size);
    // The rounded blue square: its middle is neither empty nor white.
    const QColor middle = picture.pixelColor(size.width() / 2, size.height() / 4);
    EXPECT_GT(middle.alpha(), 0) << size.width();
    EXPECT_NE(middle, QColor(Qt::white)) << size.width();
  }
}

TEST(Application, QtsFileDialogsSpeakDutch) {
  TTestHome home;
  QFileDialog open(nullptr, QStringLiteral("Project openen"), home.Path(),
                   gui::QtNameFilter(project::kProjectFileFilter));
  // Qt's own dialog is forced rather than the platform's, so its buttons are Qt widgets that
  // findChildren can reach and that carry Qt's translated captions.
  open.setOption(QFileDialog::DontUseNativeDialog);
  open.show();
  const QStringList openButtons = ButtonTexts(open);
  EXPECT_TRUE(openButtons.contains(QStringLiteral("Openen"))) << openButtons.join(QLatin1Char(',')).toStdString();
  EXPECT_TRUE(openButtons.contains(QStringLiteral("Annuleren"))) << openButtons.join(QLatin1Char(',')).toStdString();
  SaveScreenshot(&open, QStringLiteral("file_dialog_open"));

  QFileDialog save(nullptr, QStringLiteral("Project opslaan"), home.Path(),
                   gui::QtNameFilter(project::kProjectFileFilter));
  save.setOption(QFileDialog::DontUseNativeDialog);
  // AcceptSave makes the accept button read Opslaan instead of Openen.
  save.setAcceptMode(QFileDialog::AcceptSave);
  save.show();
  EXPECT_TRUE(ButtonTexts(save).contains(QStringLiteral("Opslaan")))
      << ButtonTexts(save).join(QLatin1Char(',')).toStdString();
}

TEST(Application, ProjectFilterBecomesQtsNameFilters) {
  // The core filter uses | between description and patterns and ; between patterns; Qt wants the
  // patterns in brackets separated by blanks, and ;; between filters.
  EXPECT_EQ(gui::QtNameFilter(project::kProjectFileFilter),
            QStringLiteral("PrijsCorrectum Projecten (*.kvp);;Alle bestanden (*.*)"));
  EXPECT_EQ(gui::QtNameFilter("Bitmaps|*.bmp;*.dib"), QStringLiteral("Bitmaps (*.bmp *.dib)"));
}

}  // namespace
}  // namespace pc::guitest
