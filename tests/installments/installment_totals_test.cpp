// The total per installment over all components: every component's
// correction per installment as the calculation gives it, the totals of
// rows and columns, the table's texts and its clipboard text, and the set
// it is computed from left as it was.
#include <gtest/gtest.h>

#include "calc_fixture.h"
#include "installments/installment_totals.h"
#include "installments/termijn_grid.h"

namespace pc {
namespace {

using testing_support::Day;
using testing_support::OneAmount;
using testing_support::ReckonByDay;
using testing_support::TTableBuilder;

// The months of every correction in the table are those its sub-periods
// show when the component is computed on its own.
void ExpectMonthsOfTheSubPeriods(const TTermijnConfig& set, const TInstallmentTotals& t) {
  for (std::size_t i = 0; i < t.Components.size(); ++i) {
    // Each component is calculated on a copy of the set, so the shared set keeps its own computed
    // component; the totals must list the same months as these copies.
    TTermijnConfig work(set);
    work.Calculate(t.Components[i].Position);
    // Slots count from 1, while MonthsOf takes a 0-based installment row and a 0-based component
    // index, hence slot - 1 and i.
    for (int slot = 1; slot <= work.Count(); ++slot) {
      const std::vector<TMonthQuality> expected = CorrectionMonths(work, slot);
      const auto got = t.MonthsOf(slot - 1, static_cast<int>(i));
      ASSERT_EQ(got.size(), expected.size()) << t.Components[i].Name << " installment " << slot;
      for (std::size_t k = 0; k < got.size(); ++k) {
        EXPECT_EQ(got[k].Month, expected[k].Month);
        EXPECT_EQ(got[k].Quality, expected[k].Quality);
        EXPECT_EQ(got[k].From, expected[k].From);
      }
    }
  }
}

struct InstallmentTotalsTest : ::testing::Test {
  // set is bound to the builder's table, so builder must be built first; the member order (builder
  // before set) makes that hold.
  InstallmentTotalsTest() : builder(2008, 2009), set(&builder.Table()) {
    labour = builder.Add("Arbeid", 40);
    steel = builder.Add("Staal", 25);
    // Asphalt has no fixed share; its amount per installment comes from the OneAmount calls below,
    // and installment 2 gives it 0.
    asphalt = builder.Add("Asfalt", 0, true);
    builder.Add("Niet mee", 0);  // takes no part: no column
    // Concrete starts from the fixed date of 1 April 2008, so its corrections for earlier months
    // are zero, as checked further on.
    concrete = builder.Add("Beton", 35, false, start_rule::kFixedDate, Day(2008, 4, 1));
    // Every component that takes part gets figures for January to May 2008 only; later months have
    // no figure of their own.
    for (int p : {labour, steel, asphalt, concrete})
      builder.Figures(p, {{2008, 1, 100}, {2008, 2, 101.5}, {2008, 3, 103}, {2008, 4, 99.25}, {2008, 5, 104}});
    set.SetProjectDates(Day(2008, 1, 15), Day(2008, 1, 15), Day(2008, 2, 1));
    const int asphaltSlot = builder.Table().SlotAt(asphalt);
    // Each installment starts the day after the previous end date: installment 2 runs from 1 to 20
    // March, as its texts show below.
    set.InsertInstallment("Termijn 1", OneAmount(asphaltSlot, 1500), 0, 10000, Day(2008, 2, 29));
    set.InsertInstallment("Termijn 2", OneAmount(asphaltSlot, 0), 0, 25000.55, Day(2008, 3, 20));
    set.InsertInstallment("Termijn 3", OneAmount(asphaltSlot, 2000), 0, -3000, Day(2008, 4, 30));
    // Past the table's figures: June stands at May's figure.
    set.InsertInstallment("Termijn 4", OneAmount(asphaltSlot, 700), 0, 12345.67, Day(2008, 6, 10));
    // Steel is made current and calculated so the tests can check that computing the totals leaves
    // this result in place.
    set.SetCurrentComponent(steel);
    set.Calculate(0);
  }
  TTableBuilder builder;
  TTermijnConfig set;
  int labour = 0, steel = 0, asphalt = 0, concrete = 0;
};

TEST_F(InstallmentTotalsTest, EveryComponentAndTheTotalsAgreeWithTheCalculation) {
  // Corrections of installments 1 and 4 are taken before the totals are computed, so they can be
  // compared afterwards.
  const std::vector<double> before = {set.InstallmentCorrection(1), set.InstallmentCorrection(4)};
  const TInstallmentTotals t = ComputeInstallmentTotals(set);

  // Four columns: "Niet mee", with share 0 and no per-installment amounts, is left out.
  ASSERT_EQ(t.Components.size(), 4u);
  const int positions[] = {labour, steel, asphalt, concrete};
  ASSERT_EQ(t.Installments.size(), 4u);
  double columnSum = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const auto& c = t.Components[i];
    EXPECT_EQ(c.Position, positions[i]);
    // ReckonByDay works out each component's correction and amount by itself, as an independent
    // check on the totals.
    const auto reckoned = ReckonByDay(set, builder.Table(), c.Position);
    EXPECT_NEAR(c.CorrectionTotal, reckoned.Correction, 1e-6) << c.Name;
    EXPECT_NEAR(c.AmountTotal, reckoned.Amount, 1e-6) << c.Name;
    double sum = 0;
    for (const auto& row : t.Installments) sum += row.Corrections[i];
    EXPECT_NEAR(sum, c.CorrectionTotal, 1e-9) << c.Name;
    columnSum += c.CorrectionTotal;
  }
  EXPECT_NEAR(t.CorrectionTotal, columnSum, 1e-9);
  // 10000 + 25000,55 - 3000 + 12345,67 = 44346,22, the figure the totals row shows in the amount
  // column.
  EXPECT_NEAR(t.AmountTotal, 10000 + 25000.55 - 3000 + 12345.67, 1e-9);
  for (const auto& row : t.Installments) {
    double sum = 0;
    for (double v : row.Corrections) sum += v;
    EXPECT_DOUBLE_EQ(row.Total, sum) << row.Name;
  }
  // Concrete settles from April: nothing before.
  EXPECT_EQ(t.Installments[0].Corrections[3], 0);
  // Installment 4 ends in June, after concrete's start, so it carries a correction.
  EXPECT_NE(t.Installments[3].Corrections[3], 0);
  EXPECT_EQ(t.Installments[1].Corrections[2], 0);  // no asphalt amount in installment 2

  // The set still holds the current component's results.
  EXPECT_EQ(set.ComputedComponent(), steel);
  EXPECT_EQ(set.InstallmentCorrection(1), before[0]);
  EXPECT_EQ(set.InstallmentCorrection(4), before[1]);
}

TEST_F(InstallmentTotalsTest, TextsAndClipboard) {
  const TInstallmentTotals t = ComputeInstallmentTotals(set);
  // Ten columns: five fixed ones, one per component and the total column; five rows: four
  // installments and the totals row.
  ASSERT_EQ(t.ColumnCount(), 10);
  ASSERT_EQ(t.RowCount(), 5);
  const std::vector<std::string> headers = {"Termijnnaam", "Begindatum", "Einddatum", "Dagen", "Termijnbedrag",
                                            builder.Table().ComponentCaptionAt(labour),
                                            builder.Table().ComponentCaptionAt(steel),
                                            builder.Table().ComponentCaptionAt(asphalt),
                                            builder.Table().ComponentCaptionAt(concrete),
                                            "Te verrekenen"};
  for (int c = 0; c < 10; ++c) EXPECT_EQ(t.Header(c), headers[static_cast<std::size_t>(c)]);
  // The display gives dates as "1-Mrt-08" and amounts with a thousands dot; CopyText instead gives
  // dd-mm-yyyy dates and no thousands separator, joining columns with tabs and rows with CR LF.
  EXPECT_EQ(t.CellText(1, 0), "Termijn 2");
  EXPECT_EQ(t.CellText(1, 1), "1-Mrt-08");
  EXPECT_EQ(t.CellText(1, 2), "20-Mrt-08");
  // Days are counted inclusively: 1 to 20 March gives 20, and 21 March to 30 April gives 11 + 30 =
  // 41.
  EXPECT_EQ(t.CellText(1, 3), "20");
  EXPECT_EQ(t.CellText(1, 4), "25.000,55");
  EXPECT_EQ(t.CellText(2, 4), "-3.000,00");
  EXPECT_EQ(t.CellText(4, 0), "Totalen:");
  EXPECT_EQ(t.CellText(4, 1), "");
  EXPECT_EQ(t.CellText(4, 4), "44.346,22");
  // A row or column past the table gives empty text.
  EXPECT_EQ(t.CellText(5, 0), "");
  EXPECT_EQ(t.CellText(0, 10), "");

  EXPECT_EQ(t.CopyText(1, 0, 2, 4), "Termijn 2\t01-03-2008\t20-03-2008\t20\t25000,55\r\n"
                                    "Termijn 3\t21-03-2008\t30-04-2008\t41\t-3000,00");
  // Columns 3 and 4 of the totals row: the empty day cell, then the amount.
  EXPECT_EQ(t.CopyText(4, 3, 4, 4), "\t44346,22");
}

// The quality of the figures is gathered with the corrections: the months
// each correction used, and which of them were estimated.
TEST_F(InstallmentTotalsTest, EveryCorrectionKnowsTheMonthsItRestsOn) {
  const TMonthKey may = MonthKeyOfYearMonth(2008, 5);
  const TMonthKey june = MonthKeyOfYearMonth(2008, 6);
  const TInstallmentTotals t = ComputeInstallmentTotals(set);
  ASSERT_TRUE(t.HasQuality());
  ExpectMonthsOfTheSubPeriods(set, t);
  // Installment 4 runs from 1 May to 10 June: May has labour's own figure, and June carries May's
  // because the figures stop at May.
  const auto last = t.MonthsOf(3, 0);
  ASSERT_EQ(last.size(), 2u);
  EXPECT_EQ(last[0].Month, may);
  EXPECT_EQ(last[0].Quality, TFigureQuality::Own);
  EXPECT_EQ(last[1].Month, june);
  EXPECT_EQ(last[1].Quality, TFigureQuality::CarriedForward);
  EXPECT_EQ(last[1].From, may);
  // Concrete settles from April: installment 1 rests on no month at all.
  EXPECT_TRUE(t.MonthsOf(0, 3).empty());
  // Installment 3 runs from 21 March to 30 April; concrete starts 1 April, so only April counts.
  EXPECT_EQ(t.MonthsOf(2, 3).size(), 1u);  // April only: 21-31 March lies before it

  struct TCase {
    int Row, Column;
    bool Marked;
  };
  // Columns 5 to 8 are the components and 9 is the total; only installment 4 and the totals row
  // rest on the carried June figure, and the amount and name columns are never marked.
  for (const TCase& c : {TCase{0, 5, false}, TCase{2, 9, false}, TCase{3, 5, true}, TCase{3, 7, true},
                         TCase{3, 9, true}, TCase{4, 5, true}, TCase{4, 9, true}, TCase{3, 4, false},
                         TCase{3, 0, false}})
    EXPECT_EQ(t.Estimated(c.Row, c.Column), c.Marked) << c.Row << "," << c.Column;
  EXPECT_EQ(t.EstimateNotes(3, 5), "juni 2008 doorgetrokken uit mei 2008");
  EXPECT_EQ(t.EstimateNotes(2, 5), "");
  // The installment's total names the component of each note.
  EXPECT_EQ(t.EstimateNotes(3, 9).rfind(builder.Table().ComponentCaptionAt(labour) + ": juni 2008", 0), 0u);

  // Without quality: the same corrections, no marks.
  const TInstallmentTotals plain = ComputeInstallmentTotals(set, false);
  EXPECT_FALSE(plain.HasQuality());
  EXPECT_FALSE(plain.Estimated(3, 5));
  EXPECT_EQ(plain.Installments[3].Total, t.Installments[3].Total);

  // The component grid marks the same correction, per installment and per sub-period.
  set.Collapse(set.GridRow(4));
  ASSERT_TRUE(set.Expand(set.GridRow(4)));
  const TTermijnGrid grid(set);
  const int row = set.GridRow(4);
  EXPECT_EQ(grid.EstimateNotes(row), "juni 2008 doorgetrokken uit mei 2008");
  EXPECT_EQ(grid.EstimateNotes(row + 1), "");  // May
  EXPECT_EQ(grid.EstimateNotes(row + 2), "juni 2008 doorgetrokken uit mei 2008");
  EXPECT_EQ(grid.EstimateNotes(set.GridRow(1)), "");
}

TEST_F(InstallmentTotalsTest, SimplifiedMethodAndTrendFigures) {
  // A fifth component with a fixed-percentage trend of 12 and figures for January to March only,
  // so its later months are trend figures.
  const int trend = builder.Add("Trend", 10, false, start_rule::kStartOfWorks, 0, trend_kind::kFixedPercentage, 12);
  builder.Figures(trend, {{2008, 1, 100}, {2008, 2, 101}, {2008, 3, 102}});
  // The simplified method is switched on before recalculating; each correction then rests on one
  // month, the end month.
  set.SetSimplified(1);
  set.Calculate(0);
  const TInstallmentTotals t = ComputeInstallmentTotals(set);
  ASSERT_EQ(t.Components.size(), 5u);
  ExpectMonthsOfTheSubPeriods(set, t);
  // Simplified: one month per correction, the end month.
  const auto third = t.MonthsOf(2, 0);
  ASSERT_EQ(third.size(), 1u);
  // Installment 3 ends on 30 April, so April is its only month.
  EXPECT_EQ(third[0].Month, MonthKeyOfYearMonth(2008, 4));
  const auto trendLast = t.MonthsOf(3, 4);
  ASSERT_EQ(trendLast.size(), 1u);
  EXPECT_EQ(trendLast[0].Quality, TFigureQuality::Trend);
  // With five components the trend component takes column 9 and the total moves to 10; the total
  // joins every component's note, each prefixed by its caption, with line breaks in column order.
  EXPECT_EQ(t.EstimateNotes(3, 9), "juni 2008 trendcijfer");  // the trend column
  EXPECT_EQ(t.EstimateNotes(3, 10), builder.Table().ComponentCaptionAt(labour) +
                                         ": juni 2008 doorgetrokken uit mei 2008\n" +
                                         builder.Table().ComponentCaptionAt(steel) +
                                         ": juni 2008 doorgetrokken uit mei 2008\n" +
                                         builder.Table().ComponentCaptionAt(asphalt) +
                                         ": juni 2008 doorgetrokken uit mei 2008\n" +
                                         builder.Table().ComponentCaptionAt(concrete) +
                                         ": juni 2008 doorgetrokken uit mei 2008\n" +
                                         builder.Table().ComponentCaptionAt(trend) + ": juni 2008 trendcijfer");
}

TEST(FigureQuality, NotesAndKeys) {
  struct TCase {
    TMonthQuality Month;
    const char* Note;
    const char* Key;
  };
  const TMonthKey dec = MonthKeyOfYearMonth(2023, 12);
  const TMonthKey nov = MonthKeyOfYearMonth(2023, 11);
  // An own figure has no note; the other kinds name their month, and a carried figure also names
  // the month it comes from.
  for (const TCase& c : {TCase{{dec, TFigureQuality::Own, 0}, "", "own"},
                         TCase{{dec, TFigureQuality::CarriedForward, nov}, "december 2023 doorgetrokken uit november 2023",
                               "carried_forward"},
                         TCase{{dec, TFigureQuality::Trend, 0}, "december 2023 trendcijfer", "trend"},
                         TCase{{dec, TFigureQuality::Provisional, 0}, "december 2023 voorlopig cijfer", "provisional"},
                         TCase{{dec, TFigureQuality::Missing, 0}, "december 2023 zonder indexcijfer", "missing"}}) {
    EXPECT_EQ(QualityNote(c.Month), c.Note);
    EXPECT_EQ(QualityKey(c.Month.Quality), c.Key);
  }
  // A day in 2150 gives kLastMonthKey, and a day in 1970 gives 0.
  EXPECT_EQ(FigureMonthOfDay(EncodeDate(2150, 3, 1)), kLastMonthKey);
  EXPECT_EQ(FigureMonthOfDay(EncodeDate(1970, 3, 1)), 0);
}

TEST_F(InstallmentTotalsTest, ASetNotYetCalculatedGivesTheSameTable) {
  const TInstallmentTotals calculated = ComputeInstallmentTotals(set);
  // fresh gets the same table, dates and installments but is never calculated; its totals must
  // still match those of the calculated set.
  TTermijnConfig fresh(&builder.Table());
  fresh.SetProjectDates(Day(2008, 1, 15), Day(2008, 1, 15), Day(2008, 2, 1));
  for (int slot = 1; slot <= set.Count(); ++slot) {
    TInstallmentData d;
    ASSERT_TRUE(set.GetInstallment(slot, false, d));
    fresh.InsertInstallment(d.Name, d.ComponentAmounts, 0, d.Amount, d.EndDate);
  }
  const TInstallmentTotals t = ComputeInstallmentTotals(fresh);
  ASSERT_EQ(t.Months.size(), calculated.Months.size());
  for (std::size_t i = 0; i < t.Months.size(); ++i) {
    EXPECT_EQ(t.Months[i].Month, calculated.Months[i].Month);
    EXPECT_EQ(t.Months[i].Quality, calculated.Months[i].Quality);
  }
  EXPECT_EQ(t.Legend(), calculated.Legend());
  EXPECT_EQ(t.Legend().size(), 5u);  // the sign's line and four corrections of installment 4
  EXPECT_EQ(t.CorrectionTotal, calculated.CorrectionTotal);
}

// A default set has no index table: the result has only the totals row and no component columns.
TEST(InstallmentTotals, NoIndexTableOrNoInstallments) {
  TTermijnConfig empty;
  const TInstallmentTotals none = ComputeInstallmentTotals(empty);
  EXPECT_TRUE(none.Components.empty());
  EXPECT_EQ(none.RowCount(), 1);
  EXPECT_EQ(none.CellText(0, 0), "Totalen:");
  EXPECT_EQ(none.CellText(0, 5), "0,00");  // the total column follows the five fixed ones
}

}  // namespace
}  // namespace pc
