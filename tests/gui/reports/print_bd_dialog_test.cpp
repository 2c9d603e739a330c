// The component selection of the installment report.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "gui/reports/print_bd_dialog.h"
#include "gui/support/gui_test_support.h"

namespace pc::guitest {
namespace {

TEST(PrintBD, EnabledEntriesAreCheckedAndContinueNeedsOne) {
  gui::TPrintBD dialog;
  // Each choice is a caption with an enabled flag. The test expects the enabled entries to start
  // checked and the disabled "Nul" to start unchecked. The last argument becomes the current row
  // (row 2).
  dialog.SetChoices({{"Lonen (40,00%)", true}, {"Nul", false}, {"Staal ( var )", true}}, 2);
  dialog.show();
  auto* list = dialog.findChild<QListWidget*>(QStringLiteral("CheckListBox1"));
  auto* go = dialog.findChild<QPushButton*>(QStringLiteral("Button2"));
  ASSERT_NE(list, nullptr);
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("PrijsCorrectum - Rapport"));
  EXPECT_EQ(list->currentRow(), 2);
  // Positions count from 1, so checked rows 0 and 2 give {1, 3}.
  EXPECT_EQ(dialog.CheckedPositions(), (std::vector<int>{1, 3}));
  EXPECT_FALSE(list->item(1)->flags().testFlag(Qt::ItemIsEnabled));
  EXPECT_TRUE(go->isEnabled());
  SaveScreenshot(&dialog, QStringLiteral("print_bd_dialog"));

  // The "geen" link unchecks every entry, and with nothing checked the continue button is
  // disabled.
  Q_EMIT dialog.findChild<QLabel*>(QStringLiteral("Label2"))->linkActivated(QStringLiteral("geen"));
  EXPECT_TRUE(dialog.CheckedPositions().empty());
  EXPECT_FALSE(go->isEnabled());
  // Row 2 is position 3, and checking it alone enables continuing again.
  list->item(2)->setCheckState(Qt::Checked);
  EXPECT_TRUE(go->isEnabled());
  EXPECT_EQ(dialog.CheckedPositions(), (std::vector<int>{3}));
  Q_EMIT dialog.findChild<QLabel*>(QStringLiteral("Label1"))->linkActivated(QStringLiteral("alle"));
  EXPECT_EQ(dialog.CheckedPositions(), (std::vector<int>{1, 3}));  // the disabled entry stays unchecked

  // The overview checkbox starts checked, and WithOverview follows its state.
  EXPECT_TRUE(dialog.WithOverview());
  dialog.findChild<QCheckBox*>(QStringLiteral("CBDoOverview"))->setChecked(false);
  EXPECT_FALSE(dialog.WithOverview());
  QSignalSpy rejected(&dialog, &QDialog::rejected);
  // Escape rejects the dialog once and hides it.
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_EQ(rejected.count(), 1);
  EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
}  // namespace pc::guitest
