// What changed between two states of a project: the changed months (with
// a change of quality alone listed with a zero difference), the changed
// corrections per component and in total, their texts and report rows, and
// the project file as saved against the open document.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "common/number_text.h"
#include "project/project_data.h"
#include "reports/figure_changes.h"
#include "reports/report_projects.h"

namespace pc::reports {
namespace {

using testing::BuildReportProject;
using testing::TReportProjectSpec;

// Builds the same report project twice, so that a test can change one of the two documents and
// compare it with the other.
class FigureChangesTest : public ::testing::Test {
 protected:
  // Both documents come from one spec, so they start with identical figures and installments.
  void SetUp() override {
    BuildReportProject(before_, spec_);
    BuildReportProject(after_, spec_);
  }
  // These helpers dereference IndexTable, which BuildReportProject has created through
  // EnsureModels.
  TBDConfig& Table(project::TProjectData& d) { return *d.IndexTable; }
  int Row(project::TProjectData& d, int year, int month) {
    return Table(d).RowOfMonth(MonthKeyOfYearMonth(year, month));
  }
  // Marks `month` of component 1 provisional.
  static void MarkProvisional(project::TProjectData& d, TMonthKey month) {
    // Takes the published series at slot position 1, marks it as having a source, adds `month` to
    // its provisional months and writes it back.
    TComponentSeries series = d.IndexTable->PublishedSeries(d.IndexTable->SlotAt(1));
    series.HasSource = true;
    series.Provisional.push_back(month);
    d.IndexTable->SetPublishedSeries(d.IndexTable->SlotAt(1), series);
  }

  // Two components, three installments, no concept, and the project name that the changes report
  // is expected to show.
  TReportProjectSpec spec_{2, 3, false, "Wijzigingen"};
  project::TProjectServices services_;
  project::TProjectData before_{&services_};
  project::TProjectData after_{&services_};
};

TEST_F(FigureChangesTest, TheSameDocumentHasNoChanges) {
  const TTotalsComparison changes = CompareDocuments(before_, after_);
  EXPECT_TRUE(NothingChanged(changes));
  const TChangesTable figures = FigureChangesTable(changes);
  EXPECT_EQ(figures.RowCount(), 0);
  // An empty table still prints a row that says so.
  const auto rows = ChangesTableConnection(figures);
  ASSERT_EQ(rows->RowCount(), 1);
  EXPECT_EQ(rows->Value(0, "c0"), "geen");
  EXPECT_EQ(rows->Value(0, "lastRow"), "1");
}

TEST_F(FigureChangesTest, ListsTheChangedMonthAndTheCorrectionsThatRestOnIt) {
  // March 2008 of the second component: 102 + 3 * 0,5 = 103,50 becomes 104,25.
  const int march = Row(after_, 2008, 3);
  ASSERT_TRUE(Table(after_).SetFigure(2, march, false, 104.25));
  const TTotalsComparison changes = CompareDocuments(before_, after_);
  // Only this one figure changed, so there is exactly one figure change. 104,25 - 103,50 gives the
  // 0,75 shown as the difference.
  ASSERT_EQ(changes.Figures.size(), 1u);
  const TChangesTable figures = FigureChangesTable(changes);
  EXPECT_EQ(figures.Headers, (std::vector<std::string>{"Bestanddeel", "Maand", "Oud", "Nieuw", "Verschil", "Status"}));
  EXPECT_EQ(figures.Rows[0], (std::vector<std::string>{"Bestanddeel 2 (5,00%)", "Mrt 2008", "103,50", "104,25", "0,75",
                                                       "definitief"}));
  // The installments settled on March change, each as component and total,
  // in the order of the installments; the difference is new minus old.
  ASSERT_FALSE(changes.Corrections.empty());
  const TChangesTable corrections = CorrectionChangesTable(changes);
  // The corrections must come in order of end date, so each end date is checked against the one
  // before it.
  TDateTime lastEnd = 0;
  for (std::size_t i = 0; i < changes.Corrections.size(); ++i) {
    const TCorrectionChange& c = changes.Corrections[i];
    EXPECT_GE(c.EndDate, lastEnd);
    lastEnd = c.EndDate;
    EXPECT_TRUE(c.Component == "Bestanddeel 2 (5,00%)" || c.Component == "Totaal") << c.Component;
    // Column 5 of each correction row is the difference, new minus old, formatted as an amount
    // behind the prefix that the table puts before it.
    EXPECT_EQ(corrections.Rows[i][5], "\x80 " + FormatAmount(c.New - c.Old));
  }
  // The total follows the component's rows, so the last change is a total.
  EXPECT_EQ(changes.Corrections.back().Component, "Totaal");
}

TEST_F(FigureChangesTest, AProvisionalFigureBecomingDefinitiveIsAStatusChangeWithZeroDifference) {
  const TMonthKey april = MonthKeyOfYearMonth(2008, 4);
  // Only before_ has April as provisional. after_ has the same value as definitive, so the figure
  // differs in its status alone.
  MarkProvisional(before_, april);
  const TTotalsComparison changes = CompareDocuments(before_, after_);
  ASSERT_EQ(changes.Figures.size(), 1u);
  const auto row = FigureChangesTable(changes).Rows.at(0);
  EXPECT_EQ(row[1], "Apr 2008");
  EXPECT_EQ(row[2], row[3]);
  EXPECT_EQ(row[4], "0,00");
  EXPECT_EQ(row[5], "voorlopig -> definitief");
  // No value moved, so no installment's correction changes.
  EXPECT_TRUE(changes.Corrections.empty());
}

TEST_F(FigureChangesTest, TheSavedProjectFileIsTheOldState) {
  // The folder is named after the process id, which keeps parallel runs apart.
  const auto folder = std::filesystem::temp_directory_path() / ("figure_changes_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string kvp = (folder / "p.kvp").string();
  ASSERT_TRUE(before_.SaveProjectFile(kvp));
  // February 2008, row 2, of component 1 was 100 + 1 + 2 * 0,5 = 102. Setting it to 99 gives 99 -
  // 102 = -3,00.
  ASSERT_TRUE(Table(after_).SetFigure(1, Row(after_, 2008, 2), false, 99));
  const auto changes = CompareWithSavedCopy(kvp, after_);
  ASSERT_NE(changes, nullptr);
  ASSERT_EQ(changes->Figures.size(), 1u);
  EXPECT_EQ(FigureChangesTable(*changes).Rows[0][4], "-3,00");
  // A saved copy that is missing, or that has no path, gives no comparison at all rather than an
  // empty one.
  EXPECT_EQ(CompareWithSavedCopy((folder / "missing.kvp").string(), after_), nullptr);
  EXPECT_EQ(CompareWithSavedCopy("", after_), nullptr);

  const TChangesReportData data = FeedChangesReport(after_, *changes);
  const auto main = ChangesMainConnection(data, EncodeDate(2008, 5, 1));
  EXPECT_EQ(main->Value(0, "PrjName"), "Wijzigingen");
  // One figure changed, so the count text is in the singular.
  EXPECT_EQ(main->Value(0, "Figures"), "1 gewijzigd indexcijfer");
  const auto rows = ChangesTableConnection(data.Corrections);
  EXPECT_EQ(rows->RowCount(), data.Corrections.RowCount());
  // The last row of the corrections carries the lastRow flag.
  EXPECT_EQ(rows->Value(rows->RowCount() - 1, "lastRow"), "1");
  EXPECT_EQ(rows->Value(0, "c0"), data.Corrections.Rows[0][0]);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace pc::reports
