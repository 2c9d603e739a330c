// "Gewijzigde indexcijfers" on the real main window: a project saved with
// its index file, the index file then changed by another program (the
// companion's import-series: one month revised, a provisional month made
// definitive with the same figure), the project opened as a user opens it.
// The window lists exactly the changed months and installments, as
// `prijscorrectum-cli compare` prints them for the same files; it prints,
// saves a PDF and is closed without changing the document.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "../app/companion.h"
#include "cli/shell_command.h"
#include "gui/reports/figure_changes_dialog.h"
#include "gui/support/gui_test_support.h"

namespace pc::guitest {
namespace {

void WriteText(const std::string& path, const char* text) {
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
}

const char* const kProject = R"({
  "project_name": "Brug over de Vaart",
  "price_reference_date": "2008-01-15",
  "start_of_works": "2008-02-01",
  "components": [
    {"name": "Arbeid", "percentage": 40, "figures": {"2008-01": 100, "2008-02": 102, "2008-03": 103.5},
     "provisional": ["2008-03"]},
    {"name": "Staal", "percentage": 25, "figures": {"2008-01": 200, "2008-02": 204, "2008-03": 207}}
  ],
  "installments": [{"name": "Termijn 1", "end_date": "2008-02-20", "amount": 10000},
                   {"name": "Termijn 2", "end_date": "2008-03-15", "amount": 20000}]
})";

// What the statistics office published later: February revised, March
// definitive with the figure it had.
const char* const kRevised = "maand;cijfer\n2008-02;102,5\n2008-03;103,5\n";

std::vector<std::vector<std::string>> Rows(const QAbstractItemModel& model) {
  std::vector<std::vector<std::string>> rows;
  for (int r = 0; r < model.rowCount(); ++r) {
    rows.emplace_back();
    for (int c = 0; c < model.columnCount(); ++c) rows.back().push_back(model.index(r, c).data().toString().toStdString());
  }
  return rows;
}

// The lines of one section of the companion's text after its header line.
std::vector<std::string> SectionLines(const std::string& text, const std::string& title) {
  std::vector<std::string> lines;
  std::size_t at = text.find(title + "\n");
  if (at == std::string::npos) return lines;
  at = text.find('\n', text.find('\n', at) + 1) + 1;  // past the title and the column headers
  while (at < text.size() && text[at] != '\n') {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

// Whether `line` holds the cells in their order.
bool HoldsInOrder(const std::string& line, const std::vector<std::string>& cells) {
  std::size_t from = 0;
  for (const std::string& cell : cells) {
    const std::size_t at = line.find(cell, from);
    if (at == std::string::npos) return false;
    from = at + cell.size();
  }
  return true;
}

TEST(FigureChangesWindow, OpeningAfterAnotherProgramChangedTheIndexFileListsWhatChanged) {
  TTestHome home;
  const std::string json = home.File("brug.json");
  const std::string csv = home.File("herzien.csv");
  const std::string kvp = home.File("brug.kvp");
  const std::string kvi = home.File("brug.kvi");
  WriteText(json, kProject);
  WriteText(csv, kRevised);
  Companion("import-json " + ShellQuoted(json) + " " + ShellQuoted(kvp) + " --index " + ShellQuoted(kvi));
  Companion("import-series " + ShellQuoted(csv) + " " + ShellQuoted(kvi) + " --component Arbeid");

  TScriptedWindow w({kvp});
  w.Window().show();
  QApplication::processEvents();
  gui::TFigureChangesDialog* dialog = gui::FigureChangesDialogOf(w.Window());
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Gewijzigde indexcijfers"));
  auto* figureGrid = dialog->findChild<QTableView*>(QStringLiteral("GrdFigures"));
  auto* correctionGrid = dialog->findChild<QTableView*>(QStringLiteral("GrdCorrections"));
  ASSERT_NE(figureGrid, nullptr);
  ASSERT_NE(correctionGrid, nullptr);

  // Exactly the two months; March only changed its status.
  const auto figures = Rows(*figureGrid->model());
  ASSERT_EQ(figures.size(), 2u);
  EXPECT_EQ(figures[0], (std::vector<std::string>{"Arbeid (40,00%)", "Feb 2008", "102,00", "102,50", "0,50", "definitief"}));
  EXPECT_EQ(figures[1], (std::vector<std::string>{"Arbeid (40,00%)", "Mrt 2008", "103,50", "103,50", "0,00",
                                                  "voorlopig -> definitief"}));
  // Both installments rest on February: Arbeid and the total of each, in
  // the order of the installments; Staal did not change.
  const auto corrections = Rows(*correctionGrid->model());
  ASSERT_EQ(corrections.size(), 4u);
  const std::vector<std::string> expected[] = {{"Termijn 1", "Arbeid (40,00%)"}, {"Termijn 1", "Totaal"},
                                               {"Termijn 2", "Arbeid (40,00%)"}, {"Termijn 2", "Totaal"}};
  for (std::size_t i = 0; i < corrections.size(); ++i) {
    EXPECT_EQ(corrections[i][0], expected[i][0]);
    EXPECT_EQ(corrections[i][2], expected[i][1]);
    EXPECT_NE(corrections[i][3], corrections[i][4]);
  }
  EXPECT_EQ(corrections[0][5], corrections[1][5]);  // one component changed: its difference is the total's
  // Termijn 1: 10.000 x 40 % x (102,5 - 102) / 100 = 20,00 more.
  EXPECT_EQ(corrections[0][5], "€ 20,00");

  // The companion compares the two saved files the same, row for row.
  const std::string compared = Companion("compare " + ShellQuoted(kvp) + " " + ShellQuoted(kvp));
  for (const auto& [title, rows] : {std::pair{std::string("Gewijzigde indexcijfers"), figures},
                                    std::pair{std::string("Gewijzigde correcties"), corrections}}) {
    const std::vector<std::string> lines = SectionLines(compared, title);
    ASSERT_EQ(lines.size(), rows.size()) << compared;
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_TRUE(HoldsInOrder(lines[i], rows[i])) << lines[i];
  }
  SaveScreenshot(dialog, QStringLiteral("figure_changes_dialog"));

  // Saved as PDF: the rows are on paper.
  const std::string pdf = home.File("wijzigingen.pdf");
  w.files.QueueAnswer(pdf);
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("BtnPdf")), Qt::LeftButton);
  ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(pdf)));
  std::string printed;
  ASSERT_EQ(cli::testing::RunShellCommand("pdftotext -layout " + ShellQuoted(pdf) + " - 2>/dev/null", printed), 0);
  // The PDF's font sets "fi" as one glyph.
  for (std::size_t at; (at = printed.find("\xEF\xAC\x81")) != std::string::npos;) printed.replace(at, 3, "fi");
  EXPECT_NE(printed.find("Brug over de Vaart"), std::string::npos) << printed;
  EXPECT_NE(printed.find("2 gewijzigde indexcijfers"), std::string::npos) << printed;
  EXPECT_NE(printed.find("4 gewijzigde correcties"), std::string::npos) << printed;
  for (const auto& rows : {figures, corrections})
    for (const auto& row : rows) {
      bool found = false;
      for (std::size_t at = 0, end; !found && at < printed.size(); at = end + 1) {
        end = printed.find('\n', at);
        if (end == std::string::npos) end = printed.size();
        found = HoldsInOrder(printed.substr(at, end - at), row);
      }
      EXPECT_TRUE(found) << row[0] << " " << row[1] << " " << row[2] << "\n" << printed;
    }

  // Printed through the print dialog (to a file here).
  const std::string paper = home.File("afgedrukt.pdf");
  dialog->SetPrintDialog([&paper](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(paper));
    return true;
  });
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("BtnPrint")), Qt::LeftButton);
  EXPECT_TRUE(QFileInfo(QString::fromStdString(paper)).size() > 0);

  // Closed; the document is as opened: no step, nothing to save.
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("BtnClose")), Qt::LeftButton);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_FALSE(w.Window().History().IsModified());
  EXPECT_EQ(w.Window().History().UndoCount(), 1u);

  // Opened again (the project file still holds the old figures): shown
  // again; another project whose figures did not change puts it away.
  w.files.QueueAnswer(kvp);
  w.Trigger("ActOpen");
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->Figures().rowCount(), 2);
  const std::string other = home.File("ander.kvp");
  Companion("import-json " + ShellQuoted(json) + " " + ShellQuoted(other) + " --index " +
            ShellQuoted(home.File("ander.kvi")));
  w.files.QueueAnswer(other);
  w.Trigger("ActOpen");
  EXPECT_EQ(w.Window().History().Current().ProjectPath, other);
  EXPECT_FALSE(dialog->isVisible());
  w.Window().close();
}

TEST(FigureChangesWindow, NothingIsShownWhenTheIndexFileHoldsTheProjectsFigures) {
  TTestHome home;
  const std::string json = home.File("brug.json");
  const std::string kvp = home.File("brug.kvp");
  WriteText(json, kProject);
  Companion("import-json " + ShellQuoted(json) + " " + ShellQuoted(kvp) + " --index " +
            ShellQuoted(home.File("brug.kvi")));
  TScriptedWindow w({kvp});
  w.Window().show();
  QApplication::processEvents();
  EXPECT_EQ(gui::FigureChangesDialogOf(w.Window()), nullptr);
  w.Window().close();
}

}  // namespace
}  // namespace pc::guitest
