// The installment model: inserting, moving, changing and deleting
// installments, the entry checks, the new-entry row and the component
// amounts that follow their component.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "calc_fixture.h"
#include "common/recording_messages.h"
#include "installments/termijn_config.h"

namespace pc {
namespace {

using testing_support::Day;
using testing_support::OneAmount;
using testing_support::TTableBuilder;

constexpr double kKeep = std::numeric_limits<double>::infinity();

TComponentAmounts KeepAll() {
  TComponentAmounts a;
  a.fill(kKeep);
  return a;
}

// What a set holds, for comparing before and after a refused operation.
std::vector<std::string> Fingerprint(const TTermijnConfig& set) {
  std::vector<std::string> out;
  // Slots and components are both counted from 1 to match the set's accessors, so the loops run up
  // to and including Count() and kMaxComponents.
  for (int s = 1; s <= set.Count(); ++s) {
    std::string line = set.Name(s) + "|" + std::to_string(set.EndDate(s)) + "|" +
                       std::to_string(set.Amount(s)) + "|" + (set.Expanded(s) ? "+" : "-");
    for (int c = 1; c <= kMaxComponents; ++c) {
      if (set.ComponentAmount(s, c) != 0) line += "|" + std::to_string(c) + "=" + std::to_string(set.ComponentAmount(s, c));
    }
    out.push_back(line);
  }
  return out;
}

// Each test gets its own table builder, set and message recorder; the set is wired to the table,
// the project dates and the recorder before any test step runs.
class TermijnConfigTest : public ::testing::Test {
 protected:
  TermijnConfigTest() : tables_(2007, 2010) {
    set_.SetIndexTable(&tables_.Table());
    set_.SetProjectDates(Day(2008, 1, 1), Day(2007, 6, 1), Day(2008, 1, 10));
    set_.SetMessageUi(&messages_);
  }

  // Inserted out of end-day order so that tests can see the set sort them; the last insert,
  // "Februari", leaves the current slot at 2.
  void ThreeInstallments() {
    ASSERT_TRUE(set_.InsertInstallment("Maart", {}, 0, 300, Day(2008, 3, 31)));
    ASSERT_TRUE(set_.InsertInstallment("Januari", {}, 0, 100, Day(2008, 1, 31)));
    ASSERT_TRUE(set_.InsertInstallment("Februari", {}, 0, 200, Day(2008, 2, 29)));
  }

  TTableBuilder tables_;
  TTermijnConfig set_;
  TRecordingMessages messages_;
};

TEST_F(TermijnConfigTest, InsertKeepsEndDayOrderAndBeginDatesFollow) {
  ThreeInstallments();
  ASSERT_EQ(set_.Count(), 3);
  EXPECT_EQ(set_.Name(1), "Januari");
  EXPECT_EQ(set_.Name(2), "Februari");
  EXPECT_EQ(set_.Name(3), "Maart");
  EXPECT_EQ(set_.CurrentSlot(), 2);  // "Februari" went in last
  set_.Calculate(0);
  // The first installment begins at the start of works, and each later one begins the day after
  // the previous end date.
  EXPECT_EQ(set_.BeginDate(1), Day(2008, 1, 10));
  EXPECT_EQ(set_.BeginDate(2), Day(2008, 2, 1));
  EXPECT_EQ(set_.BeginDate(3), Day(2008, 3, 1));
  // Days count both ends: 10 to 31 January gives 22, and 1 to 29 February 2008 gives 29.
  EXPECT_EQ(set_.Days(1), 22u);
  EXPECT_EQ(set_.Days(2), 29u);
  // Without any component the sub-periods still cover the installments.
  ASSERT_EQ(set_.SubPeriods(3).size(), 1u);
  EXPECT_EQ(set_.SubPeriods(3)[0].Amount, 300.0);
  EXPECT_EQ(set_.SubPeriods(3)[0].Triple(0).Correction, 0.0);
}

TEST_F(TermijnConfigTest, EndDateOnTheStartOfWorksIsAcceptedAndTimeOfDayDropped) {
  // The 0.6 is a fraction of a day; only the day is stored, and a begin and end on the same day
  // give Days(1) == 1.
  EXPECT_TRUE(set_.InsertInstallment("Eerste", {}, 0, 10, Day(2008, 1, 10) + 0.6));
  EXPECT_EQ(set_.EndDate(1), Day(2008, 1, 10));
  set_.Calculate(0);
  EXPECT_EQ(set_.Days(1), 1u);
  // HasEndDate compares by day, so a time within 10 January still matches while 11 January does
  // not.
  EXPECT_TRUE(set_.HasEndDate(Day(2008, 1, 10) + 0.2));
  EXPECT_FALSE(set_.HasEndDate(Day(2008, 1, 11)));
}

TEST_F(TermijnConfigTest, NamesAreCutTo25Characters) {
  ASSERT_TRUE(set_.InsertInstallment("Een hele lange termijnnaam van meer dan 25", {}, 0, 1, Day(2008, 2, 1)));
  EXPECT_EQ(set_.Name(1), "Een hele lange termijnnaa");
  EXPECT_EQ(set_.Name(1).size(), 25u);
}

// Row 0 asks for a new installment; a nonzero Row moves the installment shown in that grid row
// instead, so row 9 with three rows shown is refused.
struct TRefusal {
  const char* Name;
  int Row;
  double Amount;
  TDateTime EndDate;
  TComponentAmounts Amounts;
};

class RefusedInsertTest : public TermijnConfigTest, public ::testing::WithParamInterface<TRefusal> {};

// Calculate runs first so there are results whose staying unchanged can be checked, next to the
// fingerprint and the current slot.
TEST_P(RefusedInsertTest, ChangesNothing) {
  ThreeInstallments();
  set_.Calculate(0);
  const auto before = Fingerprint(set_);
  const int current = set_.CurrentSlot();
  const TRefusal& r = GetParam();
  EXPECT_FALSE(set_.InsertInstallment("Nieuw", r.Amounts, r.Row, r.Amount, r.EndDate));
  EXPECT_EQ(Fingerprint(set_), before);
  EXPECT_EQ(set_.CurrentSlot(), current);
  EXPECT_EQ(set_.BeginDate(3), Day(2008, 3, 1));  // results untouched
}

// Each case's Name becomes the test's name through the lambda at the end of the list.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedInsertTest,
    ::testing::Values(
        TRefusal{"SameEndDay", 0, 5, Day(2008, 2, 29), {}},
        TRefusal{"SameEndDayOtherTime", 0, 5, Day(2008, 2, 29) + 0.5, {}},
        TRefusal{"BeforeStartOfWorks", 0, 5, Day(2008, 1, 9), {}},
        TRefusal{"MoveOntoATakenDay", 1, 5, Day(2008, 3, 31), {}},
        TRefusal{"MoveBeforeStartOfWorks", 2, 5, Day(2007, 12, 31), {}},
        TRefusal{"RowShowingNothing", 9, 5, Day(2008, 5, 1), {}},
        TRefusal{"AmountNotANumber", 0, std::nan(""), Day(2008, 5, 1), {}},
        TRefusal{"AmountInfinite", 0, kKeep, Day(2008, 5, 1), {}},
        TRefusal{"EndDateNotANumber", 0, 5, std::nan(""), {}},
        TRefusal{"EndDateBeyondTheCalendar", 0, 5, 1e9, {}},
        TRefusal{"ComponentAmountNotANumber", 0, 5, Day(2008, 5, 1), OneAmount(3, std::nan(""))}),
    [](const ::testing::TestParamInfo<TRefusal>& info) { return std::string(info.param.Name); });

// Fills the set to kMaxInstallments with end dates on consecutive days from the start of works,
// then checks that only a new insert is refused at the limit.
TEST_F(TermijnConfigTest, TheThousandthInstallmentIsRefusedButAMoveStillWorks) {
  for (int i = 0; i < kMaxInstallments; ++i) {
    ASSERT_TRUE(set_.InsertInstallment("T", {}, 0, 1, Day(2008, 1, 10) + i)) << i;
  }
  EXPECT_FALSE(set_.InsertInstallment("Te veel", {}, 0, 1, Day(2012, 1, 1)));
  EXPECT_EQ(set_.Count(), kMaxInstallments);
  // A move (Row 1) does not raise the count, so it passes at the limit; the moved installment now
  // ends last and becomes the last and current slot.
  EXPECT_TRUE(set_.InsertInstallment("Verplaatst", {}, 1, 1, Day(2012, 1, 1)));
  EXPECT_EQ(set_.Name(kMaxInstallments), "Verplaatst");
  EXPECT_EQ(set_.CurrentSlot(), kMaxInstallments);
}

TEST_F(TermijnConfigTest, MovingKeepsTheExpandedStateAndTakesTheStoredValues) {
  ThreeInstallments();
  set_.Calculate(0);
  // Expand takes a grid row; the following ChangeInstallment also takes a grid row, and row 1
  // still shows "Januari".
  ASSERT_TRUE(set_.Expand(1));  // row 1 shows "Januari"
  // Move "Januari" after "Maart" with every other value left as it is.
  ASSERT_TRUE(set_.ChangeInstallment(1, "", KeepAll(), kKeep, Day(2008, 4, 30)));
  EXPECT_EQ(set_.Name(3), "Januari");
  EXPECT_EQ(set_.Amount(3), 100.0);
  EXPECT_TRUE(set_.Expanded(3));
  EXPECT_EQ(set_.CurrentSlot(), 3);
  EXPECT_EQ(set_.Name(1), "Februari");
  set_.Calculate(0);
  EXPECT_EQ(set_.BeginDate(1), Day(2008, 1, 10));
  // After the move and a new calculation the current grid row follows the moved installment to
  // slot 3.
  EXPECT_EQ(set_.CurrentRow(), set_.GridRow(3));
}

TEST_F(TermijnConfigTest, ChangingWithoutAMoveStoresOnlyTheGivenValues) {
  ThreeInstallments();
  TComponentAmounts amounts = KeepAll();
  amounts[4] = 12.5;
  // The 0.3 falls on the same day, so there is no move; only the name and component amount 4 are
  // stored, and the amount stays 200.
  ASSERT_TRUE(set_.ChangeInstallment(2, "Feb", amounts, kKeep, Day(2008, 2, 29) + 0.3));
  EXPECT_EQ(set_.Name(2), "Feb");
  EXPECT_EQ(set_.Amount(2), 200.0);
  EXPECT_EQ(set_.ComponentAmount(2, 4), 12.5);
  EXPECT_EQ(set_.EndDate(2), Day(2008, 2, 29));
  // An end date of 0 keeps the stored end date, just as the empty name and KeepAll keep theirs, so
  // only the amount changes.
  ASSERT_TRUE(set_.ChangeInstallment(2, "", KeepAll(), -75, 0));
  EXPECT_EQ(set_.Amount(2), -75.0);
  EXPECT_EQ(set_.Name(2), "Feb");
  EXPECT_EQ(set_.ComponentAmount(2, 4), 12.5);
  // A failed move leaves the installment where it was.
  EXPECT_FALSE(set_.ChangeInstallment(2, "", KeepAll(), kKeep, Day(2008, 1, 31)));
  EXPECT_EQ(set_.Name(2), "Feb");
  EXPECT_FALSE(set_.ChangeInstallment(2, "", KeepAll(), std::nan(""), 0));
  // Grid row 0 shows no installment, so the change is refused.
  EXPECT_FALSE(set_.ChangeInstallment(0, "x", KeepAll(), kKeep, 0));
}

TEST_F(TermijnConfigTest, DeleteRemovesTheRowsInstallmentAndCloseTheGap) {
  ThreeInstallments();
  set_.Calculate(0);
  ASSERT_TRUE(set_.Expand(1));
  // Expanding "Januari" adds one sub-period row, since it runs within January only.
  ASSERT_EQ(set_.RowCount(), 4);  // Januari, its sub-period, Februari, Maart
  EXPECT_EQ(set_.RowAt(2).Slot, 1);
  EXPECT_EQ(set_.RowAt(2).SubPeriod, 1);
  // A sub-period row stands for its installment.
  ASSERT_TRUE(set_.DeleteInstallment(2));
  EXPECT_EQ(set_.Count(), 2);
  EXPECT_EQ(set_.Name(1), "Februari");
  EXPECT_EQ(set_.RowCount(), 2);
  // After the delete only two rows remain, so row 3 names nothing; DeleteInstallmentSlot takes a
  // slot instead, where 0 is refused and 2 is "Maart".
  EXPECT_FALSE(set_.DeleteInstallment(3));
  EXPECT_FALSE(set_.DeleteInstallmentSlot(0));
  EXPECT_TRUE(set_.DeleteInstallmentSlot(2));
  EXPECT_EQ(Fingerprint(set_), std::vector<std::string>{"Februari|" + std::to_string(Day(2008, 2, 29)) + "|200.000000|-"});
  set_.Clear();
  EXPECT_EQ(set_.Count(), 0);
  EXPECT_EQ(set_.RowCount(), 0);
}

TEST_F(TermijnConfigTest, ComponentAmountsFollowTheirComponent) {
  // The values returned by Add are used as display positions, and SlotAt maps a position to the
  // storage slot that indexes component amounts.
  const int a = tables_.Add("A", 0, true);
  const int b = tables_.Add("B", 0, true);
  const int c = tables_.Add("C", 0, true);
  TBDConfig& table = tables_.Table();
  TComponentAmounts amounts{};
  amounts[table.SlotAt(a)] = 1;
  amounts[table.SlotAt(b)] = 2;
  amounts[table.SlotAt(c)] = 3;
  ASSERT_TRUE(set_.InsertInstallment("T", amounts, 0, 10, Day(2008, 2, 1)));

  TInstallmentData data;
  // With true, ComponentAmounts is indexed by display position; here positions 1 to 3 hold 1, 2
  // and 3, and position 4 is empty.
  ASSERT_TRUE(set_.GetInstallment(1, true, data));
  EXPECT_EQ(data.ComponentAmounts[1], 1);
  EXPECT_EQ(data.ComponentAmounts[3], 3);
  EXPECT_EQ(data.ComponentAmounts[4], 0);

  // Delete the component at position 1 and drop its amounts.
  const int deletedSlot = table.SlotAt(1);
  ASSERT_TRUE(table.DeleteComponent(1));
  // The amounts stored under the deleted component's slot are cleared, so B and C move up one
  // position while keeping their own amounts.
  set_.DropComponentAmounts(deletedSlot);
  ASSERT_TRUE(set_.GetInstallment(1, true, data));
  EXPECT_EQ(data.ComponentAmounts[1], 2);  // "B" now at position 1
  EXPECT_EQ(data.ComponentAmounts[2], 3);
  EXPECT_EQ(data.ComponentAmounts[3], 0);
  // With false, the array is indexed by storage slot, which shows the deleted slot's amount is now
  // 0.
  ASSERT_TRUE(set_.GetInstallment(1, false, data));
  EXPECT_EQ(data.ComponentAmounts[deletedSlot], 0);
  // Reordering changes the display order only.
  table.SwapPositions(1, 2);
  ASSERT_TRUE(set_.GetInstallment(1, true, data));
  EXPECT_EQ(data.ComponentAmounts[1], 3);
  EXPECT_EQ(data.ComponentAmounts[2], 2);
  // There is no second installment, so the read is refused.
  EXPECT_FALSE(set_.GetInstallment(2, true, data));
}

// With messages on, a refused date comes back as 0; with them off, the parsed date is returned
// even when refused, as the BeforeStartOfWorks and Taken cases show.
struct TCheckCase {
  const char* Name;
  const char* Text;
  TEndDateCheck Code;
  TDateTime DateWithMessages;
  TDateTime DateWithoutMessages;
  const char* Message;
};

class CheckEndDateTest : public TermijnConfigTest, public ::testing::WithParamInterface<TCheckCase> {};

TEST_P(CheckEndDateTest, GivesTheCodeTheDateAndTheMessage) {
  ThreeInstallments();
  const TCheckCase& c = GetParam();
  // The quiet call runs first and must post nothing, so the recorder holds exactly the loud call's
  // messages when they are compared below.
  const TEndDateResult quiet = set_.CheckEndDate(c.Text, false, 2008);
  EXPECT_EQ(quiet.Code, c.Code);
  EXPECT_EQ(quiet.Date, c.DateWithoutMessages);
  EXPECT_TRUE(messages_.Messages().empty());
  const TEndDateResult loud = set_.CheckEndDate(c.Text, true, 2008);
  EXPECT_EQ(loud.Code, c.Code);
  EXPECT_EQ(loud.Date, c.DateWithMessages);
  if (c.Message == nullptr) {
    EXPECT_TRUE(messages_.Messages().empty());
  } else {
    EXPECT_EQ(messages_.Messages(), std::vector<std::string>{c.Message});
  }
}

// With 2008 passed as the year, "5-3" reads as 5 March 2008 and "5-MAART-8" also lands in 2008;
// empty text gets a shorter message than other unreadable text.
INSTANTIATE_TEST_SUITE_P(
    Codes, CheckEndDateTest,
    ::testing::Values(
        TCheckCase{"Valid", "5-3-08", TEndDateCheck::Valid, Day(2008, 3, 5), Day(2008, 3, 5), nullptr},
        TCheckCase{"ValidMonthName", "5-MAART-8", TEndDateCheck::Valid, Day(2008, 3, 5), Day(2008, 3, 5), nullptr},
        TCheckCase{"ValidWithoutYear", "5-3", TEndDateCheck::Valid, Day(2008, 3, 5), Day(2008, 3, 5), nullptr},
        TCheckCase{"OnTheStartOfWorks", "10-1-2008", TEndDateCheck::Valid, Day(2008, 1, 10), Day(2008, 1, 10), nullptr},
        TCheckCase{"NoDate", "5 maand 2008", TEndDateCheck::NoDate, 0, 0,
                   "Fout: \"5 maand 2008\" is geen geldige datum tussen 1981 en 2100 (bijvoorbeeld 1-2-2008 of "
                   "1 februari 2008). De datum is niet gewijzigd."},
        TCheckCase{"ImpossibleDay", "31-2-2008", TEndDateCheck::NoDate, 0, 0,
                   "Fout: \"31-2-2008\" is geen geldige datum tussen 1981 en 2100 (bijvoorbeeld 1-2-2008 of "
                   "1 februari 2008). De datum is niet gewijzigd."},
        TCheckCase{"Empty", "", TEndDateCheck::NoDate, 0, 0, "Fout: Dit is geen geldige datum!"},
        TCheckCase{"BeforeStartOfWorks", "9-1-2008", TEndDateCheck::BeforeStartOfWorks, 0, Day(2008, 1, 9),
                   "Fout: Datum dient op of na de uitvoer-startdatum te liggen!"},
        TCheckCase{"Taken", "29-feb-2008", TEndDateCheck::EndDateTaken, 0, Day(2008, 2, 29),
                   "Fout: Er is reeds een termijn met deze einddatum!"}),
    [](const ::testing::TestParamInfo<TCheckCase>& info) { return std::string(info.param.Name); });

TEST_F(TermijnConfigTest, NewEntryCommitsOnlyWhenCompleteAndInsertable) {
  const int var = tables_.Add("Var", 0, true);
  // The name is still cut to 25 characters; this setter and SetNewAmount both return false here,
  // before any end date is set.
  EXPECT_FALSE(set_.SetNewName("Nieuwe termijn met een naam langer dan toegestaan"));
  EXPECT_EQ(set_.NewEntry().Name.size(), 25u);
  EXPECT_FALSE(set_.SetNewAmount(1000));
  EXPECT_FALSE(set_.CommitNewEntry());  // no end date yet
  EXPECT_TRUE(set_.SetNewEndDate(Day(2008, 2, 15)));
  EXPECT_TRUE(set_.SetNewComponentAmount(var, 400));
  // Once an end date is set, the entry commits; the new-entry row is then emptied (name "" and end
  // date 0) and the component amount lands in the installment under the component's slot.
  EXPECT_TRUE(set_.CommitNewEntry());
  EXPECT_EQ(set_.NewEntry().Name, "");
  EXPECT_EQ(set_.NewEntry().EndDate, 0.0);
  EXPECT_EQ(set_.ComponentAmount(1, tables_.Table().SlotAt(var)), 400.0);

  // Same end day again: refused, the typed values stay.
  set_.SetNewName("Dubbel");
  set_.SetNewEndDate(Day(2008, 2, 15));
  set_.SetNewAmount(5);
  // 15 February is taken by the committed entry, so the commit is refused and the typed name and
  // amount stay for correcting.
  EXPECT_FALSE(set_.CommitNewEntry());
  EXPECT_EQ(set_.NewEntry().Name, "Dubbel");
  EXPECT_EQ(set_.NewEntry().Amount, 5.0);
  EXPECT_EQ(set_.Count(), 1);
}

TEST_F(TermijnConfigTest, ComponentAmountAboveTheInstallmentAmountIsRefused) {
  // With the installment amount at 500, 500 passes and 500.01 fails, posting one message; after a
  // component amount of 300, 300 passes and 299.99 fails, so the bound itself is allowed on both
  // sides.
  set_.SetNewAmount(500);
  EXPECT_TRUE(set_.NewAmountAllowed(500, true));
  EXPECT_TRUE(messages_.Messages().empty());
  EXPECT_FALSE(set_.NewAmountAllowed(500.01, true));
  EXPECT_EQ(messages_.Messages(),
            std::vector<std::string>{"De som van de bestanddelen in deze termijn is hoger dan het termijnbedrag."});
  set_.SetNewComponentAmount(1, 300);
  EXPECT_TRUE(set_.NewAmountAllowed(300, false));
  EXPECT_FALSE(set_.NewAmountAllowed(299.99, false));
}

TEST_F(TermijnConfigTest, RowMapFollowsExpandAndCollapse) {
  const int p = tables_.Add("Lonen", 50);
  set_.SetCurrentComponent(p);
  // From a start of works on 10 January, an end on 20 March spans parts of three months, giving
  // three sub-periods; "Kort" has one.
  ASSERT_TRUE(set_.InsertInstallment("Lang", {}, 0, 900, Day(2008, 3, 20)));  // 3 months
  ASSERT_TRUE(set_.InsertInstallment("Kort", {}, 0, 100, Day(2008, 3, 31)));
  set_.Calculate(0);
  EXPECT_EQ(set_.RowCount(), 2);
  EXPECT_FALSE(set_.IsExpanded(1));
  ASSERT_TRUE(set_.Expand(1));
  EXPECT_TRUE(set_.IsExpanded(2));  // a sub-period row reads its installment
  // Expanding row 1 adds its three sub-period rows, so "Kort" moves from row 2 to row 5.
  ASSERT_EQ(set_.RowCount(), 5);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(set_.RowAt(1 + k).Slot, 1);
    EXPECT_EQ(set_.RowAt(1 + k).SubPeriod, k);
  }
  EXPECT_EQ(set_.GridRow(2), 5);
  // Rows before the first or after the last map to slot 0.
  EXPECT_EQ(set_.RowAt(6).Slot, 0);
  EXPECT_EQ(set_.RowAt(0).Slot, 0);
  // Collapsing through a sub-period row (3) collapses its installment, so "Kort" is back at row 2.
  ASSERT_TRUE(set_.Collapse(3));
  EXPECT_EQ(set_.RowCount(), 2);
  EXPECT_EQ(set_.GridRow(2), 2);
  set_.Expand(1);
  // After Expand(1), row 5 is "Kort"; CollapseAll closes both expanded installments, and row 7
  // lies past the two remaining rows.
  set_.Expand(5);
  set_.CollapseAll();
  EXPECT_EQ(set_.RowCount(), 2);
  EXPECT_FALSE(set_.Expand(7));
}

TEST_F(TermijnConfigTest, RowMapNeverExceedsItsCapacity) {
  const int p = tables_.Add("Lonen", 50);
  tables_.Figure(p, 2008, 1, 100);
  set_.SetCurrentComponent(p);
  // 999 installments of six months each: expanding all would need ~7000 rows.
  TDateTime end = Day(2008, 1, 10);
  // Each installment ends 182 days after the previous one, so every one spans several months and
  // several sub-periods.
  for (int i = 0; i < kMaxInstallments; ++i) {
    end += 182;
    ASSERT_TRUE(set_.InsertInstallment("T", {}, 0, 100, end));
  }
  set_.Calculate(0);
  int refused = 0;
  for (int slot = 1; slot <= set_.Count(); ++slot) {
    // Expands in slot order; once the row map would pass kMaxInstallmentRows an expand is refused,
    // and the count of refusals shows the limit was reached.
    if (!set_.Expand(set_.GridRow(slot))) ++refused;
  }
  EXPECT_GT(refused, 0);
  EXPECT_LE(set_.RowCount(), kMaxInstallmentRows);
  // Refused expansions drop no installment row: the last row still shows the last slot.
  EXPECT_EQ(set_.RowAt(set_.RowCount()).Slot, kMaxInstallments);
  // A calculation that cuts more finely still keeps the map in bounds.
  tables_.Table().ChangeComponent(p, {"Lonen", 50, false, 2, Day(2008, 1, 15), 0, 0});
  set_.Calculate(0);
  EXPECT_LE(set_.RowCount(), kMaxInstallmentRows);
  // After the finer cut and a new calculation, the last installment still has a grid row.
  EXPECT_EQ(set_.GridRow(kMaxInstallments) > 0, true);
}

TEST_F(TermijnConfigTest, StartOfWorksMovedPastTheFirstEndGivesNoDivisionByZero) {
  const int p = tables_.Add("Lonen", 50);
  tables_.Figures(p, {{2008, 1, 100}, {2008, 2, 110}});
  set_.SetCurrentComponent(p);
  ASSERT_TRUE(set_.InsertInstallment("Eerste", {}, 0, 1000, Day(2008, 1, 31)));
  ASSERT_TRUE(set_.InsertInstallment("Tweede", {}, 0, 2000, Day(2008, 2, 29)));
  // Both starts fall after the first installment's end on 31 January, so its period is empty.
  for (TDateTime start : {Day(2008, 2, 1), Day(2008, 2, 20)}) {
    set_.SetProjectDates(Day(2008, 1, 1), Day(2007, 6, 1), start);
    set_.Calculate(0);
    EXPECT_EQ(set_.Days(1), 0u);
    ASSERT_EQ(set_.SubPeriods(1).size(), 1u);
    const TTermijnPeriod& only = set_.SubPeriods(1)[0];
    EXPECT_EQ(only.Days, 0u);
    // 1500 is the 50 share of 1000 + 2000.
    EXPECT_EQ(only.Amount, 1000.0);  // the whole amount, nothing lost
    EXPECT_TRUE(std::isfinite(only.Result.Correction));
    EXPECT_NEAR(set_.AmountTotal(p), 1500.0, 1e-9);
    EXPECT_TRUE(std::isfinite(set_.CorrectionTotal(0)));
    // The second installment keeps its 29 days in both runs, because it begins the day after the
    // first end and not at the start of works.
    EXPECT_EQ(set_.Days(2), 29u);
  }
}

TEST_F(TermijnConfigTest, OneComponentRunLeavesTheProjectAmountAtZero) {
  const int a = tables_.Add("A", 30);
  const int b = tables_.Add("B", 70);
  tables_.Figures(a, {{2008, 1, 100}, {2008, 2, 101}});
  tables_.Figures(b, {{2008, 1, 100}, {2008, 2, 103}});
  set_.SetCurrentComponent(b);
  ASSERT_TRUE(set_.InsertInstallment("T", {}, 0, 1000, Day(2008, 2, 29)));
  // Calculate with a component computes that component alone: the project amount total stays 0 and
  // only a's correction is filled, positive because its index rises from 100 to 101.
  set_.Calculate(a);
  EXPECT_EQ(set_.AmountTotal(0), 0.0);
  EXPECT_EQ(set_.ComputedComponent(), a);
  EXPECT_EQ(set_.CorrectionTotal(b), 0.0);
  EXPECT_GT(set_.CorrectionTotal(a), 0);
  // Calculate(0) computes the current component, b, and fills the project amount total.
  set_.Calculate(0);
  EXPECT_EQ(set_.ComputedComponent(), b);
  EXPECT_EQ(set_.AmountTotal(0), 1000.0);
  // A current component that names no component counts as none: the last
  // component fills the sub-periods, even one without a share.
  set_.SetCurrentComponent(9);
  set_.Calculate(0);
  EXPECT_EQ(set_.ComputedComponent(), 2);
  const int none = tables_.Add("Geen aandeel", 0);
  set_.Calculate(0);
  EXPECT_EQ(set_.ComputedComponent(), none);
  // The zero-share component fills the sub-periods with amount 0, and b's correction is 0 in the
  // sub-period triples, yet b's correction total from the earlier runs is still above 0.
  EXPECT_EQ(set_.SubPeriods(1)[0].Triple(none).ComponentAmount, 0.0);
  EXPECT_EQ(set_.SubPeriods(1)[0].Triple(b).Correction, 0.0);
  EXPECT_GT(set_.CorrectionTotal(b), 0);
}

}  // namespace
}  // namespace pc
