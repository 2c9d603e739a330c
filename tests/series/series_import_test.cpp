// Putting a published series into a component: plain import, linking a new
// base year onto an old series, provisional marks and the period.
#include "series/series_import.h"

#include <gtest/gtest.h>

#include "../indextable/table_fixture.h"

namespace pc::series {
namespace {

using pc::testing::Component;
using pc::testing::Key;

// Cao wages incl. special payments, all sectors, 2010 = 100 (CBS,
// Statistisch Bulletin 2021-06): May 2020 .. May 2021, 2021 provisional.
TOfficialSeries CaoWages() {
  TOfficialSeries s;
  s.Source.Table = "82838NED";
  s.Source.Unit = "2010 = 100";
  s.Source.Decimals = 1;
  const double figures[] = {117.2, 117.5, 118.5, 118.6, 118.6, 118.7, 118.7,
                            118.8, 119.4, 119.5, 119.6, 119.8, 119.9};
  TMonthKey m = Key(2020, 5);
  for (double f : figures) {
    s.Months.push_back({m, f, m >= Key(2021, 1)});
    m = NextMonth(m);
  }
  return s;
}

TBDConfig TableWithLonen(int firstYear, int lastYear) {
  TBDConfig t(nullptr, 2021);
  t.SetPeriodStart(Key(firstYear, 1));
  t.SetPeriodEnd(Key(lastYear, 12));
  t.RebuildMonthList();
  t.AddComponent(Component("Lonen", 40));
  return t;
}

TEST(SeriesImport, PlainImportMakesEveryMonthOwnAndMarksTheProvisionalOnes) {
  TBDConfig t = TableWithLonen(2020, 2021);
  const TImportPlan plan = PlanImport(t, 1, CaoWages(), {});
  ASSERT_TRUE(plan.Ok()) << plan.Error;
  EXPECT_EQ(plan.Changes.size(), 13u);
  ASSERT_TRUE(ApplyImport(t, 1, plan));
  for (const TSeriesMonth& m : CaoWages().Months) {
    const TIndexLookup found = t.GetIndex(m.Month, 1);
    EXPECT_EQ(found.Code, TIndexResult::Own);
    EXPECT_DOUBLE_EQ(found.Figure, m.Figure);
    EXPECT_EQ(t.IsProvisional(1, m.Month), m.Provisional);
  }
  // Repeated figures stay own figures, not carried forward.
  EXPECT_EQ(t.GetIndex(Key(2020, 9), 1).Code, TIndexResult::Own);
  EXPECT_EQ(t.PublishedSeries(t.SlotAt(1)).Source.Table, "82838NED");
  // The same import again changes nothing.
  EXPECT_TRUE(PlanImport(t, 1, CaoWages(), {}).Changes.empty());
}

TEST(SeriesImport, WidensThePeriodToTheSeries) {
  TBDConfig t = TableWithLonen(2021, 2021);
  const TImportPlan plan = PlanImport(t, 1, CaoWages(), {});
  EXPECT_EQ(plan.PeriodStart, Key(2020, 5));
  EXPECT_EQ(plan.PeriodEnd, Key(2021, 12));
  ApplyImport(t, 1, plan);
  EXPECT_EQ(t.PeriodStart(), Key(2020, 5));
  EXPECT_DOUBLE_EQ(t.GetIndex(Key(2020, 5), 1).Figure, 117.2);
}

TEST(SeriesImport, ATypedFigureIsNoLongerProvisional) {
  TBDConfig t = TableWithLonen(2020, 2021);
  ApplyImport(t, 1, PlanImport(t, 1, CaoWages(), {}));
  ASSERT_TRUE(t.IsProvisional(1, Key(2021, 3)));
  pc::testing::Set(t, 1, 2021, 3, 119.7);
  EXPECT_FALSE(t.IsProvisional(1, Key(2021, 3)));
  EXPECT_TRUE(t.IsProvisional(1, Key(2021, 4)));
  // A copy keeps its own marks.
  TBDConfig copy = t;
  pc::testing::Set(copy, 1, 2021, 4, 119.8 + 0.1);
  EXPECT_TRUE(t.IsProvisional(1, Key(2021, 4)));
  EXPECT_FALSE(copy.IsProvisional(1, Key(2021, 4)));
}

TEST(SeriesImport, ADefinitiveFigureReplacesAProvisionalOne) {
  TBDConfig t = TableWithLonen(2020, 2021);
  ApplyImport(t, 1, PlanImport(t, 1, CaoWages(), {}));
  TOfficialSeries revised = CaoWages();
  for (TSeriesMonth& m : revised.Months) m.Provisional = false;
  revised.Months[9].Figure = 119.6;  // February 2021 revised
  const TImportPlan plan = PlanImport(t, 1, revised, {});
  ASSERT_EQ(plan.Changes.size(), 5u);
  EXPECT_EQ(plan.Changes[1], (TFigureChange{Key(2021, 2), 119.5, 119.6, true, false}));
  EXPECT_EQ(plan.Changes[0], (TFigureChange{Key(2021, 1), 119.4, 119.4, true, false}));
  ApplyImport(t, 1, plan);
  EXPECT_TRUE(t.PublishedSeries(t.SlotAt(1)).Provisional.empty());
}

// The statistics office's rule, with its own example: the GWW total in
// October 2018 is 114,5 on the old base and 112,1 on the new one; the new
// series' January 2020 figure 114,2 continues the old series as
// 114,2 x 114,5 / 112,1 = 116,6.
TEST(SeriesImport, LinkingChainsTheNewSeriesOntoTheOldAtTheLinkMonth) {
  TBDConfig t = TableWithLonen(2018, 2020);
  pc::testing::Set(t, 1, 2018, 9, 114.0);
  pc::testing::Set(t, 1, 2018, 10, 114.5);
  TOfficialSeries fresh;
  fresh.Source.Table = "GWW";
  fresh.Source.Decimals = 1;
  fresh.Months = {{Key(2018, 9), 111.7, false}, {Key(2018, 10), 112.1, false}, {Key(2020, 1), 114.2, false}};
  const TImportPlan plan = PlanImport(t, 1, fresh, {true, 0});
  ASSERT_TRUE(plan.Ok()) << plan.Error;
  EXPECT_EQ(plan.Published.Source.LinkMonth, Key(2018, 10));
  EXPECT_NEAR(plan.Published.Source.LinkFactor, 114.5 / 112.1, 1e-12);
  ApplyImport(t, 1, plan);
  EXPECT_DOUBLE_EQ(t.GetIndex(Key(2020, 1), 1).Figure, 116.6);
  // The link month and the months before it keep the old figures.
  EXPECT_DOUBLE_EQ(t.GetIndex(Key(2018, 10), 1).Figure, 114.5);
  EXPECT_DOUBLE_EQ(t.GetIndex(Key(2018, 9), 1).Figure, 114.0);
}

TEST(SeriesImport, TheDefaultLinkMonthSkipsProvisionalFigures) {
  TBDConfig t = TableWithLonen(2020, 2021);
  ApplyImport(t, 1, PlanImport(t, 1, CaoWages(), {}));
  TOfficialSeries rebased = CaoWages();
  for (TSeriesMonth& m : rebased.Months) m.Figure = RoundToDecimals(m.Figure / 1.172, 1);
  const TImportPlan plan = PlanImport(t, 1, rebased, {true, 0});
  ASSERT_TRUE(plan.Ok());
  EXPECT_EQ(plan.Published.Source.LinkMonth, Key(2020, 12));  // the last definitive month
}

TEST(SeriesImport, LinkingRefusesWhatCannotBeLinked) {
  TBDConfig t = TableWithLonen(2020, 2021);
  struct Case {
    const char* name;
    TImportOptions options;
  } cases[] = {{"no common definitive month", {true, 0}}, {"named month without figures", {true, Key(2020, 7)}}};
  for (const Case& c : cases) {
    const TImportPlan plan = PlanImport(t, 1, CaoWages(), c.options);
    EXPECT_FALSE(plan.Ok()) << c.name;
    EXPECT_TRUE(plan.Months.empty()) << c.name;
  }
  EXPECT_FALSE(PlanImport(t, 1, TOfficialSeries{}, {}).Ok());
}

TEST(SeriesImport, RoundsHalfAwayFromZero) {
  struct Case {
    double value;
    int decimals;
    double expected;
  } cases[] = {{116.45, 1, 116.5}, {116.449, 1, 116.4}, {2.675, 2, 2.68}, {-1.25, 1, -1.3}, {99.5, 0, 100}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(RoundToDecimals(c.value, c.decimals), c.expected) << c.value;
}

}  // namespace
}  // namespace pc::series
