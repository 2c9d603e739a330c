// The view "Alle bestanddelen" on the real main window: a project of four
// components and four installments (one settled past the last index
// figure) made with the companion's import-json; the total per installment
// the window shows, and what it copies, agree to the cent with what
// `prijscorrectum-cli calc` prints for the same saved project.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QTest>

#include "../app/companion.h"
#include "cli/shell_command.h"
#include "gui/installments/installments_page.h"
#include "gui/support/gui_test_support.h"

namespace pc::guitest {
namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == separator)
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

const char* const kProject = R"({
  "project_name": "Vier bestanddelen",
  "price_reference_date": "2023-01-15",
  "tender_date": "2023-01-15",
  "start_of_works": "2023-02-01",
  "index_period": {"first": "2023-01", "last": "2023-12"},
  "components": [
    {"name": "Arbeid", "percentage": 40,
     "figures": {"2023-01": 100, "2023-02": 101.5, "2023-03": 102.25, "2023-04": 103, "2023-05": 104.1}},
    {"name": "Staal", "percentage": 25,
     "figures": {"2023-01": 210, "2023-02": 205.5, "2023-03": 199, "2023-04": 201.75, "2023-05": 215}},
    {"name": "Asfalt", "variable": true,
     "figures": {"2023-01": 98, "2023-02": 99, "2023-03": 101.5, "2023-04": 100.25, "2023-05": 97}},
    {"name": "Beton", "percentage": 35, "start_rule": "fixed_date", "start_date": "2023-04-01",
     "figures": {"2023-01": 120, "2023-02": 121, "2023-03": 123.5, "2023-04": 124, "2023-05": 126.75}}
  ],
  "installments": [
    {"name": "Termijn 1", "end_date": "2023-02-28", "amount": 10000, "component_amounts": {"Asfalt": 1500}},
    {"name": "Termijn 2", "end_date": "2023-03-20", "amount": 25000.55},
    {"name": "Termijn 3", "end_date": "2023-04-30", "amount": -3000, "component_amounts": {"Asfalt": 2000}},
    {"name": "Termijn 4", "end_date": "2023-06-10", "amount": 123456.78, "component_amounts": {"Asfalt": 700}}
  ]
})";

TEST(InstallmentTotalsWindow, TotalViewAgreesWithTheCompanionToTheCent) {
  TTestHome home;
  const std::string json = home.File("vier.json");
  const std::string kvp = home.File("vier.kvp");
  const std::string kvi = home.File("vier.kvi");
  {
    QFile file(QString::fromStdString(json));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kProject);
  }
  Companion("import-json " + ShellQuoted(json) + " " + ShellQuoted(kvp) + " --index " + ShellQuoted(kvi));
  const std::string csv = Companion("calc " + ShellQuoted(kvp) + " --format csv");
  std::vector<std::string> lines = Split(csv, '\n');
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  for (auto& line : lines)
    if (!line.empty() && line.back() == '\r') line.pop_back();
  ASSERT_EQ(lines.size(), 6u) << csv;  // header, four installments, totals

  TScriptedWindow window({kvp});
  window.Window().show();
  window.Window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window.Window()));
  window.Window().findChild<QListWidget*>(QStringLiteral("NavList"))->setCurrentRow(2);
  QApplication::processEvents();
  auto* page = static_cast<gui::TInstallmentsPage*>(window.Window().Page(gui::TPageId::TSTermijn));
  auto* chooser = window.Window().findChild<QComboBox*>(QStringLiteral("edtTermCurBD"));
  ASSERT_NE(chooser, nullptr);
  ASSERT_EQ(chooser->count(), 5);
  EXPECT_EQ(chooser->itemText(4), QStringLiteral("Alle bestanddelen"));

  chooser->setFocus();
  QTest::keyClick(chooser, Qt::Key_End);
  QApplication::processEvents();
  ASSERT_TRUE(page->ShowingTotals());
  EXPECT_TRUE(page->TotalsGrid()->isVisible());
  EXPECT_FALSE(page->Grid()->isVisible());

  // Every header, text, amount and mark as the companion prints it: its
  // text table, cut at the runs of blanks between columns.
  const QAbstractItemModel* model = page->TotalsGrid()->model();
  ASSERT_EQ(model->rowCount(), 5);
  ASSERT_EQ(model->columnCount(), 10);
  const std::string text = Companion("calc " + ShellQuoted(kvp));
  std::vector<std::string> table = Split(text, '\n');
  const auto first = std::find_if(table.begin(), table.end(),
                                  [](const std::string& line) { return line.rfind("Termijnnaam", 0) == 0; });
  ASSERT_NE(first, table.end()) << text;
  auto cells = [](const std::string& line) {
    std::vector<std::string> out;
    std::string cell;
    std::size_t blanks = 0;
    for (char c : line) {
      if (c == ' ') {
        ++blanks;
        continue;
      }
      if (blanks >= 2 && !cell.empty()) {
        out.push_back(cell);
        cell.clear();
      } else if (blanks == 1 && !cell.empty()) {
        cell += ' ';
      }
      blanks = 0;
      cell += c;
    }
    if (!cell.empty()) out.push_back(cell);
    return out;
  };
  const std::string euro = "\xE2\x82\xAC ";
  const std::vector<std::string> header = cells(*first);
  ASSERT_EQ(header.size(), 10u) << *first;
  for (int c = 0; c < 10; ++c)
    EXPECT_EQ(model->headerData(c, Qt::Horizontal).toString().toStdString(), header[static_cast<std::size_t>(c)]);
  int marks = 0;
  for (int r = 0; r < 5; ++r) {
    const std::vector<std::string> printed = cells(*(first + 1 + r));
    std::vector<std::string> shown;
    for (int c = 0; c < 10; ++c) {
      const std::string cell = model->index(r, c).data().toString().toStdString();
      if (!cell.empty()) shown.push_back(c >= 4 ? euro + cell : cell);
      if (cell.ends_with(" *")) {
        ++marks;
        EXPECT_FALSE(model->index(r, c).data(Qt::ToolTipRole).toString().isEmpty());
      }
    }
    EXPECT_EQ(shown, printed) << "row " << r;
  }
  // June is carried forward from May: the last installment's corrections,
  // its total and the totals below carry the sign, the others do not.
  EXPECT_EQ(marks, 10);
  EXPECT_EQ(model->index(3, 5).data(Qt::ToolTipRole).toString(),
            QStringLiteral("juni 2023 doorgetrokken uit mei 2023"));
  EXPECT_NE(text.find("Termijn 4, Arbeid (40,00%): juni 2023 doorgetrokken uit mei 2023"), std::string::npos)
      << text;

  // The companion's JSON names the months of every correction with their quality.
  const std::string calcJson = Companion("calc " + ShellQuoted(kvp) + " --format json");
  EXPECT_NE(calcJson.find(R"({
            "month": "2023-06",
            "quality": "carried_forward",
            "from": "2023-05"
          })"),
            std::string::npos)
      << calcJson;

  // The installment past the last figure is settled: its total is not 0.
  EXPECT_NE(model->index(3, 9).data().toString(), QStringLiteral("0,00 *"));
  SaveScreenshot(&window.Window(), QStringLiteral("installment_totals"));

  // The installment report's overview: the same table, two components a
  // sheet (the others continue on the next), the marks and their legend.
  const std::string pdf = home.File("termijnen.pdf");
  Companion("report " + ShellQuoted(kvp) + " --report installments -o " + ShellQuoted(pdf));
  std::string printed;
  ASSERT_EQ(cli::testing::RunShellCommand("pdftotext -layout " + ShellQuoted(pdf) + " - 2>/dev/null", printed), 0);
  std::size_t sheets = 0;
  for (std::size_t at = printed.find("Te verrekenen per termijn"); at != std::string::npos;
       at = printed.find("Te verrekenen per termijn", at + 1))
    ++sheets;
  EXPECT_EQ(sheets, 2u) << printed;
  for (int r = 0; r < 5; ++r)
    for (int c = 4; c < 10; ++c) {
      const std::string cell = model->index(r, c).data().toString().toStdString();
      EXPECT_NE(printed.find(cell), std::string::npos) << "row " << r << " column " << c << ": " << cell;
    }
  EXPECT_NE(printed.find("* berust op geschatte indexcijfers:"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Termijn 4, Arbeid (40,00%): juni 2023 doorgetrokken uit mei 2023"), std::string::npos);

  // Copy: the whole table as TAB text, the same figures as the companion's.
  page->TotalsGrid()->setFocus();
  QTest::keyClick(page->TotalsGrid(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(page->TotalsGrid(), Qt::Key_C, Qt::ControlModifier);
  std::string expected;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (i > 1) expected += "\r\n";
    std::string line = lines[i];
    std::replace(line.begin(), line.end(), ';', '\t');
    expected += line;
  }
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), expected);

  // Read-only: no editing, cutting or pasting on this view.
  EXPECT_FALSE(page->CanCut());
  EXPECT_FALSE(page->CanPaste());
  EXPECT_FALSE(model->flags(model->index(0, 4)) & Qt::ItemIsEditable);

  // Back to a component: its own grid again.
  QTest::keyClick(chooser, Qt::Key_Home);
  QApplication::processEvents();
  EXPECT_FALSE(page->ShowingTotals());
  EXPECT_TRUE(page->Grid()->isVisible());
  EXPECT_FALSE(page->TotalsGrid()->isVisible());

  window.messages.QueueDialogAnswer(TDialogAnswer::daNee);
  window.Window().close();
}

}  // namespace
}  // namespace pc::guitest
