// Published series in the window as a user works them: "Reeks importeren..."
// from a StatLine CSV download and from the statistics office's service (a
// local replay), the provisional figures marked in the grid, one undo step,
// "Reeksen bijwerken" when provisional figures become definitive, and the
// saved file read back with the companion.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <fstream>
#include <sstream>

#include "../app/companion.h"
#include "../indextable/index_test_support.h"
#include "gui/reports/figure_changes_dialog.h"
#include "gui/series/series_changes_model.h"
#include "gui/update/update_hosting.h"
#include "support/cbs_test_server.h"

namespace pc::guitest {
namespace {

const std::string kCaoCsv = std::string(PC_TEST_DATA_DIR) + "/series/cao_82838_table.csv";

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Fills "Reeks importeren" as a user: the source typed and read, the
// choices picked, the target chosen, then "Importeren".
struct TImportInput {
  QString source;
  std::vector<QString> choices;  // item texts to pick in the choice boxes, in order, after a first read
  QString component;             // an existing component's name; empty = a new one
  QString newName;
  QString share = QStringLiteral("0");
  bool link = false;
  QString screenshot;
  int previewRows = -1;  // checked when not -1
};

gui::TIndexPage::TDialogRunner FillImportDialog(TImportInput input) {
  return [input](QDialog& d) {
    d.show();
    auto* source = d.findChild<QLineEdit*>(QStringLiteral("EdtSource"));
    source->setFocus();
    QTest::keyClicks(source, input.source);
    QTest::keyClick(source, Qt::Key_Return);
    if (!input.choices.empty()) {
      for (std::size_t i = 0; i < input.choices.size(); ++i) {
        auto* box = d.findChild<QComboBox*>(QStringLiteral("CmbChoice%1").arg(i + 1));
        EXPECT_NE(box, nullptr) << "choice " << i + 1;
        if (box == nullptr) return int(QDialog::Rejected);
        const int index = box->findText(input.choices[i]);
        EXPECT_GE(index, 0) << input.choices[i].toStdString();
        box->setCurrentIndex(index);
      }
      QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("BtnRead")), Qt::LeftButton);
    }
    auto* component = d.findChild<QComboBox*>(QStringLiteral("CmbComponent"));
    component->setCurrentIndex(input.component.isEmpty() ? component->count() - 1
                                                         : component->findText(input.component));
    auto* name = d.findChild<QLineEdit*>(QStringLiteral("EdtNewName"));
    if (!input.newName.isEmpty()) {
      name->selectAll();
      QTest::keyClicks(name, input.newName);
    }
    auto* share = d.findChild<QLineEdit*>(QStringLiteral("EdtNewShare"));
    if (share->isEnabled()) {
      share->selectAll();
      QTest::keyClicks(share, input.share);
    }
    if (input.link) d.findChild<QCheckBox*>(QStringLiteral("ChkLink"))->setChecked(true);
    auto* preview = d.findChild<QTableView*>(QStringLiteral("GrdPreview"));
    if (input.previewRows >= 0) {
      EXPECT_EQ(preview->model()->rowCount(), input.previewRows);
    }
    if (!input.screenshot.isEmpty()) SaveScreenshot(&d, input.screenshot);
    auto* ok = d.findChild<QPushButton*>(QStringLiteral("BtnOk"));
    EXPECT_TRUE(ok->isEnabled()) << d.findChild<QLabel*>(QStringLiteral("LMessage"))->text().toStdString() << " / "
                                 << d.findChild<QLabel*>(QStringLiteral("LTitle"))->text().toStdString();
    QTest::mouseClick(ok, Qt::LeftButton);
    return d.result();
  };
}

int ColumnOf(TIndexPageFixture& f, const QString& name) {
  for (int c = 0; c < f.Model()->columnCount(); ++c)
    if (f.Model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().startsWith(name)) return c;
  return -1;
}

TEST(SeriesWindow, ImportsTheCaoWagesFromACsvDownloadAsOneUndoStep) {
  TIndexPageFixture f;
  f.Page()->SetDialogRunner(FillImportDialog({QString::fromStdString(kCaoCsv), {}, {}, QStringLiteral("Cao-lonen"),
                                              QStringLiteral("30"), false, QStringLiteral("series_import_dialog"),
                                              13}));
  f.w.Trigger("ActSeriesImport");
  const int column = ColumnOf(f, QStringLiteral("Cao-lonen"));
  ASSERT_GE(column, 0);
  EXPECT_EQ(f.Model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(),
            QStringLiteral("Cao-lonen (30,00%)"));
  // The period widened to the series; repeated figures are own figures.
  const int may2020 = f.RowOf(QStringLiteral("mei, 2020"));
  ASSERT_GE(may2020, 0);
  EXPECT_EQ(f.Text(may2020, column), QStringLiteral("117,20"));
  const int sep = f.RowOf(QStringLiteral("september, 2020"));
  EXPECT_EQ(f.Text(sep, column), QStringLiteral("118,60"));
  EXPECT_FALSE(f.Italic(sep, column));
  // Provisional figures: a mark and a colour of their own; the editor gets the figure alone.
  const int jan2021 = f.RowOf(QStringLiteral("januari, 2021"));
  EXPECT_EQ(f.Text(jan2021, column), QStringLiteral("119,40 *"));
  EXPECT_EQ(f.Model()->index(jan2021, column).data(Qt::EditRole).toString(), QStringLiteral("119,40"));
  EXPECT_EQ(f.Colour(jan2021, column), gui::TIndexGridModel::kProvisionalColour);
  EXPECT_EQ(f.Model()->index(jan2021, column).data(Qt::ToolTipRole).toString(), QStringLiteral("voorlopig cijfer"));
  EXPECT_NE(f.Colour(jan2021, column), f.Colour(sep, column));
  f.Select(jan2021, column);
  auto* source = f.Page()->findChild<QLabel*>(QStringLiteral("LBDSource"));
  EXPECT_EQ(source->text(), QStringLiteral("Bron: cao_82838_table.csv, Totaal cao-sectoren; 5 voorlopige cijfers"));
  SaveScreenshot(&f.w.Window(), QStringLiteral("series_imported"));

  // Typing a figure over a provisional one makes it the user's own.
  f.Type(f.RowOf(QStringLiteral("februari, 2021")), column, QStringLiteral("119,5"));
  EXPECT_EQ(f.Text(f.RowOf(QStringLiteral("februari, 2021")), column), QStringLiteral("119,50"));

  // One undo step takes the typed figure back, the next the whole import.
  f.w.Trigger("actUndo");
  EXPECT_EQ(f.Text(f.RowOf(QStringLiteral("februari, 2021")), column), QStringLiteral("119,50 *"));
  f.w.Trigger("actUndo");
  EXPECT_EQ(ColumnOf(f, QStringLiteral("Cao-lonen")), -1);
  f.w.Trigger("actRedo");
  ASSERT_EQ(ColumnOf(f, QStringLiteral("Cao-lonen")), column);

  // Saved and read back with the companion: source and provisional months.
  f.w.messages.QueueDialogAnswer(TDialogAnswer::daJa);
  f.w.Trigger("ActSave");
  std::string json;
  ASSERT_EQ(cli::testing::RunShellCommand(std::string(PC_CLI_PATH) + " export-json " + ShellQuoted(f.kvp), json), 0)
      << json;
  EXPECT_NE(json.find("\"provisional\": [\n        \"2021-01\",\n        \"2021-02\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"table\": \"cao_82838_table.csv\""), std::string::npos) << json;
}

TEST(SeriesWindow, RefreshShowsProvisionalFiguresBecomingDefinitiveAndAppliesThemAsOneStep) {
  TIndexPageFixture f;
  const std::string csv = f.home.File("cao.csv");
  std::string text = ReadAll(kCaoCsv);
  {
    std::ofstream(csv, std::ios::binary) << text;
  }
  f.Page()->SetDialogRunner(FillImportDialog({QString::fromStdString(csv), {}, {}, QStringLiteral("Cao-lonen"), QStringLiteral("0"),
                                              false, QString(), -1}));
  f.w.Trigger("ActSeriesImport");
  const int column = ColumnOf(f, QStringLiteral("Cao-lonen"));
  ASSERT_GE(column, 0);

  // The office publishes the definitive figures: the marks go, March is revised.
  for (std::size_t at; (at = text.find("*\"")) != std::string::npos;) text.erase(at, 1);
  text.replace(text.find("\"119,6\""), 7, "\"119,7\"");
  {
    std::ofstream(csv, std::ios::binary) << text;
  }
  int rows = -1;
  QString summary;
  f.Page()->SetDialogRunner([&](QDialog& d) {
    d.show();
    rows = d.findChild<QTableView*>(QStringLiteral("GrdChanges"))->model()->rowCount();
    summary = d.findChild<QLabel*>(QStringLiteral("LSummary"))->text();
    SaveScreenshot(&d, QStringLiteral("series_refresh_dialog"));
    QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("BtnApply")), Qt::LeftButton);
    return d.result();
  });
  f.w.Trigger("ActSeriesRefresh");
  EXPECT_EQ(rows, 5);
  EXPECT_TRUE(summary.startsWith(QStringLiteral("Nieuwe of herziene indexcijfers voor 1 bestanddeel"))) << summary.toStdString();
  const int march = f.RowOf(QStringLiteral("maart, 2021"));
  EXPECT_EQ(f.Text(march, column), QStringLiteral("119,70"));
  // "Gewijzigde indexcijfers" lists the five months: four only became
  // definitive (a zero difference), March was revised as well.
  gui::TFigureChangesDialog* changes = gui::FigureChangesDialogOf(f.w.Window());
  ASSERT_NE(changes, nullptr);
  EXPECT_TRUE(changes->isVisible());
  EXPECT_EQ(changes->findChild<QLabel*>(QStringLiteral("LblWhy"))->text(),
            QStringLiteral("Het bijwerken van de reeksen heeft deze indexcijfers en correcties gewijzigd."));
  const QAbstractItemModel* months = changes->findChild<QTableView*>(QStringLiteral("GrdFigures"))->model();
  ASSERT_EQ(months->rowCount(), 5);
  for (int r = 0; r < months->rowCount(); ++r) {
    const QString month = months->index(r, 1).data().toString();
    EXPECT_EQ(months->index(r, 5).data().toString(), QStringLiteral("voorlopig -> definitief")) << month.toStdString();
    EXPECT_EQ(months->index(r, 4).data().toString(),
              month == QStringLiteral("Mrt 2021") ? QStringLiteral("0,10") : QStringLiteral("0,00"))
        << month.toStdString();
  }
  EXPECT_EQ(f.Text(f.RowOf(QStringLiteral("mei, 2021")), column), QStringLiteral("119,90"));
  f.w.Trigger("actUndo");
  EXPECT_EQ(f.Text(march, column), QStringLiteral("119,60 *"));
  // The changes window told of the step undo has just left: it goes.
  EXPECT_FALSE(changes->isVisible());
}

TEST(SeriesWindow, ImportsFromTheServiceAfterTheUserChoosesTheSector) {
  testing::TCbsTestServer server;
  std::string why;
  ASSERT_TRUE(server.Start(4, &why)) << why;
  qputenv("PRIJSCORRECTUM_CBS_URL", QByteArray::fromStdString(server.BaseUrl()));
  TIndexPageFixture f;
  f.Page()->SetDialogRunner(FillImportDialog({QStringLiteral("82838NED"),
                                              {QStringLiteral("Totaal cao-sectoren (T001020)")},
                                              {},
                                              QStringLiteral("Cao-lonen"),
                                              QStringLiteral("0"),
                                              false,
                                              QStringLiteral("series_import_service")}));
  f.w.Trigger("ActSeriesImport");
  qunsetenv("PRIJSCORRECTUM_CBS_URL");
  const int column = ColumnOf(f, QStringLiteral("Cao-lonen"));
  ASSERT_GE(column, 0);
  EXPECT_EQ(f.Text(f.RowOf(QStringLiteral("mei, 2020")), column), QStringLiteral("117,20"));
  EXPECT_EQ(f.Text(f.RowOf(QStringLiteral("mei, 2021")), column), QStringLiteral("119,90 *"));
}

// With automatic updates on, the window asks the service at start whether
// the project's series have new figures and says so, changing nothing; with
// them off it asks nothing at all.
TEST(SeriesWindow, TheAutomaticCheckTellsOfNewFiguresAndAsksNothingWhenSwitchedOff) {
  testing::TCbsTestServer server;
  std::string why;
  ASSERT_TRUE(server.Start(50, &why)) << why;
  TTestHome home;
  const std::string kvp = home.CopyExample("worked-example.kvp");
  home.CopyExample("worked-example.kvi");
  // The series up to April 2021, put in with the companion.
  std::string out;
  ASSERT_EQ(cli::testing::RunShellCommand(std::string(PC_CLI_PATH) + " import-series cbs:82838NED " +
                                              ShellQuoted(kvp) + " --component Cao-lonen --create 0" +
                                              " --select T001020 --measure M001234 --to 2021-04 --cbs-url " +
                                              server.BaseUrl() + " 2>&1",
                                          out),
            0)
      << out;
  qputenv("PRIJSCORRECTUM_CBS_URL", QByteArray::fromStdString(server.BaseUrl()));
  const TMonthKey may2021 = MonthKeyOfYearMonth(2021, 5);
  for (const bool enabled : {true, false}) {
    TScriptedWindow w({kvp});
    w.Window().Settings().Enabled = enabled;
    w.Window().Settings().EnabledAsked = true;
    const std::size_t asked = server.Requests().size();
    w.Window().show();
    gui::TUpdateHosting* hosting = gui::UpdateHostingOf(w.Window());
    ASSERT_NE(hosting, nullptr);
    const QString expected = QStringLiteral("Nieuwe of herziene indexcijfers voor 1 bestanddeel");
    for (int i = 0; i < (enabled ? 150 : 40); ++i) {
      if (hosting->Alert() != nullptr && hosting->Alert()->Message() == expected) break;
      QTest::qWait(100);
    }
    if (enabled) {
      ASSERT_NE(hosting->Alert(), nullptr);
      EXPECT_EQ(hosting->Alert()->Message(), expected);
      SaveScreenshot(hosting->Alert(), QStringLiteral("series_check_alert"));
      hosting->Alert()->close();
    } else {
      EXPECT_TRUE(hosting->Alert() == nullptr || hosting->Alert()->Message() != expected);
      EXPECT_EQ(server.Requests().size(), asked) << "no network call with automatic updates off";
    }
    // Nothing changed without the user.
    const TBDConfig& table = *w.Window().History().Current().IndexTable;
    const int position = table.PositionOf(table.FindComponent("Cao-lonen"));
    EXPECT_NE(table.GetIndex(may2021, position).Code, TIndexResult::Own);
    EXPECT_FALSE(w.Window().History().IsModified());
    w.Window().close();
  }
  qunsetenv("PRIJSCORRECTUM_CBS_URL");
}

}  // namespace
}  // namespace pc::guitest
