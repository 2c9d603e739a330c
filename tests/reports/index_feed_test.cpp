// The index report's rows and its figure table of column groups.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "installments/calc_fixture.h"
#include "reports/report_connections.h"
#include "reports/report_feeds.h"

namespace pc::reports {
namespace {

using testing_support::TTableBuilder;

// A table covering the twelve months of 2008, with `components` components named in turn, each at
// 5%.
TTableBuilder TableOf(int components) {
  TTableBuilder builder(2008, 2008);
  for (int i = 1; i <= components; ++i) builder.Add("Bestanddeel " + std::to_string(i), 5);
  return builder;
}

TEST(IndexFeed, MonthRowsCarryFiguresWholeWithTheirKind) {
  TTableBuilder builder = TableOf(2);
  // Component 1 has figures only in January and March, and component 2 only in February.
  builder.Figures(1, {{2008, 1, 1234.56}, {2008, 3, 99999.99}});
  builder.Figures(2, {{2008, 2, 101.5}});
  const TIndexReportData data = FeedIndexReport({}, builder.Table());

  ASSERT_EQ(data.Count(), 2);
  EXPECT_EQ(data.Captions[0], "Bestanddeel 1 (5,00%)");
  // There is one row for each month of 2008, whichever months have figures.
  ASSERT_EQ(data.Rows.size(), 12u);
  EXPECT_EQ(data.DroppedRows, 0);
  EXPECT_EQ(data.Rows[0].Month, "januari, 2008");
  EXPECT_EQ(data.Rows[11].Month, "december, 2008");
  struct Case {
    int row, position;
    const char* text;
    TFigureKind kind;
  };
  // February of component 1 has no figure of its own, so it shows January's value, marked as
  // carried forward. January of component 2 comes before its first figure and stays empty.
  const Case cases[] = {
      {0, 1, "1234,56", TFigureKind::Own},             // not cut to six characters
      {1, 1, "1234,56", TFigureKind::CarriedForward},  // carries January's figure
      {2, 1, "99999,99", TFigureKind::Own},
      {0, 2, "", TFigureKind::Own},  // before the first figure: empty
      {1, 2, "101,50", TFigureKind::Own},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << " position " << c.position);
    // Positions count from 1, cells from 0.
    const TIndexReportCell& cell = data.Rows[static_cast<std::size_t>(c.row)].Cells[static_cast<std::size_t>(c.position - 1)];
    EXPECT_EQ(cell.Text, c.text);
    EXPECT_EQ(cell.Kind, c.kind);
  }
}

TEST(IndexFeed, TrendFiguresGoToTheItalicColumnOnly) {
  TTableBuilder builder(2008, 2008);
  // Only January has a published figure. The months after it are filled in by the trend, and the
  // test expects 101,00 for February.
  builder.Add("Lonen", 50, false, 0, 0, trend_kind::kFixedPercentage, 12);
  builder.Figures(1, {{2008, 1, 100}});
  const TIndexReportData data = FeedIndexReport({}, builder.Table());
  ASSERT_TRUE(data.TrendUsed);
  EXPECT_EQ(data.Rows[1].Cells[0].Kind, TFigureKind::Trend);
  EXPECT_EQ(data.Rows[1].Cells[0].Text, "101,00");

  // With eight columns per page, a published figure goes to col0 and a trend figure to colI0, and
  // never to both.
  const auto detail = IndexDetailConnection(data, 8);
  EXPECT_EQ(detail->Value(0, "col0"), "100,00");
  EXPECT_EQ(detail->Value(0, "colI0"), "");
  EXPECT_EQ(detail->Value(1, "col0"), "");
  EXPECT_EQ(detail->Value(1, "colI0"), "101,00");
  EXPECT_EQ(IndexMainConnection(data, 0)->Value(0, "Trend"),
            "waarschuwing: Trend indexen gebruikt. (waarden zijn schuingedrukt)");
}

// Provisional figures (cao wages 2021, CBS 82838NED as first published)
// are printed with " *" and the legend "* voorlopig cijfer" beside the trend
// warning.
TEST(IndexFeed, ProvisionalFiguresAreMarkedWithTheirLegend) {
  TTableBuilder builder(2020, 2021);
  builder.Add("Lonen", 50, false, 0, 0, trend_kind::kFixedPercentage, 12);
  builder.Figures(1, {{2020, 12, 118.8}, {2021, 1, 119.4}});
  TComponentSeries published;
  published.Provisional = {MonthKeyOfYearMonth(2021, 1)};
  builder.Table().SetPublishedSeries(1, published);
  const TIndexReportData data = FeedIndexReport({}, builder.Table());
  EXPECT_TRUE(data.ProvisionalUsed);
  // Rows count from January 2020, so row 11 is December 2020 and row 12 is January 2021.
  EXPECT_EQ(data.Rows[11].Cells[0].Text, "118,80");
  EXPECT_EQ(data.Rows[12].Cells[0].Text, "119,40 *");
  EXPECT_EQ(data.Rows[13].Cells[0].Kind, TFigureKind::Trend);  // trend figures carry no mark
  EXPECT_EQ(IndexMainConnection(data, 0)->Value(0, "Trend"),
            "waarschuwing: Trend indexen gebruikt. (waarden zijn schuingedrukt)   * voorlopig cijfer");
  // A table without provisional months leaves the flag off.
  EXPECT_FALSE(FeedIndexReport({}, TableOf(1).Table()).ProvisionalUsed);
}

TEST(IndexFeed, TwelveComponentsOnTenColumnsGiveTwoGroups) {
  TTableBuilder builder = TableOf(12);
  builder.Figures(11, {{2008, 5, 120}});
  const TIndexReportData data = FeedIndexReport({}, builder.Table());
  // Twelve components on ten columns give two groups of twelve months. Rows 0 to 11 carry
  // components 1 to 10, and rows 12 to 23 carry components 11 and 12.
  const auto detail = IndexDetailConnection(data, 10);

  ASSERT_EQ(detail->RowCount(), 24);
  // 2 + 50 + 100 columns in all, with col0 and colI0 side by side at 52 and 53.
  EXPECT_EQ(detail->Columns().size(), 2u + 50 + 100);
  EXPECT_EQ(detail->Columns()[52], "col0");
  EXPECT_EQ(detail->Columns()[53], "colI0");
  EXPECT_EQ(detail->Value(0, "cap9"), "Bestanddeel 10 (5,00%)");
  EXPECT_EQ(detail->Value(12, "cap0"), "Bestanddeel 11 (5,00%)");
  EXPECT_EQ(detail->Value(12, "cap1"), "Bestanddeel 12 (5,00%)");
  EXPECT_EQ(detail->Value(12, "cap2"), "");
  // Component 11 is the first position of the second group, so its May figure is in col0 at row 12
  // + 4.
  EXPECT_EQ(detail->Value(12 + 4, "col0"), "120,00");
  EXPECT_EQ(detail->Value(12 + 4, "periode"), "mei, 2008");
  // lastRow marks the final month of each group: rows 11 and 23.
  for (int row = 0; row < 24; ++row)
    EXPECT_EQ(detail->Value(row, "lastRow"), row == 11 || row == 23 ? "1" : "0") << row;
}

TEST(IndexFeed, ColumnsPerPageStayWithinOneToFifty) {
  struct Case {
    double width, left;
    int columns;
  };
  // A width too small for one column, a negative width and NaN all come back as 1. Very large and
  // infinite widths are held to 50.
  const Case cases[] = {
      {210, 30, 8},   // A4 portrait
      {297, 30, 13},  // A4 landscape
      {40, 30, 1},    // narrower than one column
      {-5, 30, 1},
      {5000, 30, 50},
      {std::numeric_limits<double>::quiet_NaN(), 30, 1},
      {std::numeric_limits<double>::infinity(), 30, 50},
  };
  for (const Case& c : cases) EXPECT_EQ(IndexColumnsPerPage(c.width, c.left), c.columns) << c.width;
  // Twelve components need two groups on 8 columns and one group on 13.
  EXPECT_EQ(IndexColumnGroups(12, 8), 2);
  EXPECT_EQ(IndexColumnGroups(12, 13), 1);
  EXPECT_EQ(IndexColumnGroups(12, 0), 12);  // held to one column at least
  // No components means no groups.
  EXPECT_EQ(IndexColumnGroups(0, 8), 0);
}

TEST(IndexFeed, ReportDateTextHasATwoDigitDay) {
  EXPECT_EQ(ReportDateText(EncodeDate(2007, 7, 5)), "05 juli 2007");
  // A fraction of a day added to the date does not change the text.
  EXPECT_EQ(ReportDateText(EncodeDate(2008, 12, 31) + 0.75), "31 december 2008");
}

}  // namespace
}  // namespace pc::reports
