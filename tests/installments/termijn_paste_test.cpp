// Installments pasted from a spreadsheet or from the grid: rows and fields,
// both layouts, the checks and duplicates, the limit, and all-or-nothing
// adding.
#include <gtest/gtest.h>

#include <string>

#include "installments/termijn_paste.h"
#include "termijn_grid_fixture.h"

namespace pc {
namespace {

using testing_support::Day;
using testing_support::TExampleSet;

// Row i is named "Termijn i+1" and ends on day i of month (i+2)%12+1, in year 2008+(i+2)/12, with
// a Dutch-style amount; for i = 1 that gives "Termijn 2\t1-4-2008\t1.234,50", and for i = 10 it
// gives 10-1-2009.
std::string DutchSheet(int rows) {
  std::string text;
  for (int i = 1; i <= rows; ++i)
    text += "Termijn " + std::to_string(i + 1) + "\t" + std::to_string(i) + "-" + std::to_string((i + 2) % 12 + 1) +
            "-" + std::to_string(2008 + (i + 2) / 12) + "\t1.234,50\r\n";
  return text;
}

TEST(PastedRows, SplitAtTabAndCrKeepingSixFields) {
  // "\r\n" counts as one line end, the seven fields of the second row are cut to six, and text
  // after the last line end still forms a row.
  const auto rows = SplitPastedRows("a\tb\r\nc\td\te\tf\tg\th\ti\rlast");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(rows[1].size(), 6u);
  EXPECT_EQ(rows[2], (std::vector<std::string>{"last"}));
  EXPECT_TRUE(SplitPastedRows("").empty());
  // A control character inside a field is dropped, so "x\x01y" reads as "xy".
  EXPECT_EQ(SplitPastedRows("x\x01y\r").at(0), (std::vector<std::string>{"xy"}));
}

TEST(PastedRows, EveryKindOfLineEndEndsARow) {
  for (const char* end : {"\r", "\n", "\r\n"}) {
    // The doubled line end puts an empty row with one empty field between "b" and "c", giving four
    // rows for each kind of ending.
    const std::string text = std::string("a\t1") + end + "b\t2" + end + end + "c\t3";
    const auto rows = SplitPastedRows(text);
    // On failure, the ending's character codes are shown.
    ASSERT_EQ(rows.size(), 4u) << static_cast<int>(end[0]) << static_cast<int>(end[1]);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"a", "1"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"b", "2"}));
    EXPECT_EQ(rows[2], (std::vector<std::string>{""}));
    EXPECT_EQ(rows[3], (std::vector<std::string>{"c", "3"}));
  }
}

TEST(PastedInstallments, RowsWithLinuxLineEndsAreEachACandidate) {
  TExampleSet example;
  std::string sheet = DutchSheet(5);
  // Removing each CR leaves LF as the only line end.
  std::erase(sheet, '\r');
  const TPasteRead read = ReadPastedInstallments(example.Set(), sheet, false, 2008);
  ASSERT_EQ(read.Candidates.size(), 5u);
  EXPECT_FALSE(PasteNeedsConfirmation(read));
  EXPECT_EQ(read.Candidates[4].Amount, 1234.5);
}

TEST(PastedInstallments, AnAmountThatDoesNotReadIsRefusedWithTheTextShown) {
  TExampleSet example(false, true);
  struct Case {
    std::string amount;
    const char* component;
    const char* shown;  // in the status text; empty: accepted
  };
  // Each case gives an amount and a component column and what the status text should quote; text
  // longer than the shown width is cut, and its full length is added.
  const Case cases[] = {
      {"1.000,00 EUR", "1", "1.000,00 EUR"}, {"12abc", "1", "12abc"}, {"1.2.3", "1", "1.2.3"},
      {"abc", "1", "abc"},                   {"100", "x", "x"},       {"", "", ""},
      {"1.234,50", "617,25", ""},            {std::string(300, 'x'), "1", "xxxxxxxxxxxxxx\x85 (300 tekens)"},
  };
  std::string sheet;
  for (std::size_t i = 0; i < std::size(cases); ++i)
    sheet += "T" + std::to_string(i) + "\t" + std::to_string(i + 1) + "-6-2008\t" + cases[i].amount + "\t" +
             cases[i].component + "\n";
  const TPasteRead read = ReadPastedInstallments(example.Set(), sheet, true, 2008);
  ASSERT_EQ(read.Candidates.size(), std::size(cases));
  EXPECT_TRUE(PasteNeedsConfirmation(read));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const TPastedTermijn& c = read.Candidates[i];
    if (*cases[i].shown == 0) {
      EXPECT_EQ(c.Status, TPasteStatus::Accepted) << cases[i].amount;
    } else {
      EXPECT_EQ(c.Status, TPasteStatus::NoAmount) << cases[i].amount;
      EXPECT_EQ(PasteStatusText(c), std::string("Geen geldig bedrag: \"") + cases[i].shown + "\"");
    }
  }
  // Only the rows that read are added; none as 0,00.
  EXPECT_EQ(AddPastedInstallments(example.Set(), read.Candidates, 1), 2);
}

TEST(PastedInstallments, TenRowsFromADutchSpreadsheet) {
  TExampleSet example;
  // The end dates follow DutchSheet with index i+1, so candidate i ends on Day(2008+(i+3)/12,
  // (i+3)%12+1, i+1).
  const TPasteRead read = ReadPastedInstallments(example.Set(), DutchSheet(10), false, 2008);
  EXPECT_TRUE(read.MultiColumn);
  ASSERT_EQ(read.Candidates.size(), 10u);
  EXPECT_FALSE(PasteNeedsConfirmation(read));
  for (int i = 0; i < 10; ++i) {
    const TPastedTermijn& c = read.Candidates[static_cast<std::size_t>(i)];
    EXPECT_EQ(c.EndDate, Day(2008 + (i + 3) / 12, (i + 3) % 12 + 1, i + 1));
    EXPECT_EQ(c.Amount, 1234.5);
    EXPECT_EQ(c.AmountText, "1.234,50");
    EXPECT_EQ(c.Status, TPasteStatus::Accepted);
  }
  EXPECT_EQ(AddPastedInstallments(example.Set(), read.Candidates, 0), 10);
  // The ten added rows make 11, so the example set starts with one installment.
  EXPECT_EQ(example.Set().Count(), 11);
}

TEST(PastedInstallments, ReadsTheGridsOwnCopyAndSpreadsheetDecimalPoints) {
  TExampleSet example(false, true);
  const std::string fromGrid =
      "Termijn 1\t1-Feb-08\t15-Mrt-08\t44\t10000,00\t4000,00\t \t100,45\r"
      "Termijn 2\t16-Mrt-08\t30-Apr-08\t46\t1234.50\t617.25\t \t1,00";
  const TPasteRead read = ReadPastedInstallments(example.Set(), fromGrid, true, 2008);
  ASSERT_EQ(read.Candidates.size(), 2u);
  EXPECT_EQ(read.Candidates[0].EndDate, Day(2008, 3, 15));
  EXPECT_EQ(read.Candidates[0].Amount, 10000.0);
  EXPECT_EQ(read.Candidates[0].ComponentAmount, 4000.0);
  EXPECT_EQ(read.Candidates[1].Amount, 1234.5);
  EXPECT_EQ(read.Candidates[1].ComponentAmount, 617.25);

  const int slot = example.Table().SlotAt(example.Material());
  // All-or-nothing adding stores each component amount under the given slot; the second pasted
  // installment is slot 2.
  ASSERT_EQ(AddPastedInstallments(example.Set(), read.Candidates, slot), 2);
  EXPECT_EQ(example.Set().ComponentAmount(2, slot), 617.25);
  // A component that is not variable takes no component amount.
  EXPECT_EQ(ReadPastedInstallments(example.Set(), "T\t1-6-08\t5\t3", false, 2008).Candidates[0].ComponentAmount,
            0.0);
}

TEST(PastedInstallments, EveryRefusedRowIsReportedWithItsReason) {
  TExampleSet example;
  const std::string text =
      "Termijnnaam\tEinddatum\tBedrag\r"  // a header row
      "Vroeg\t15-1-08\t100\r"
      "Bestaand\t15-3-08\t100\r"
      "Nieuw\t30-4-08\t100\r"
      "Dubbel\t30-apr-2008\t200\r"
      "\t31-5-08\t300\r"
      "\t\t\r"  // an empty spreadsheet row is no installment
      "Twee kolommen\t30-6-08\r";
  const TPasteRead read = ReadPastedInstallments(example.Set(), text, false, 2008);
  std::vector<TPasteStatus> statuses;
  for (const TPastedTermijn& c : read.Candidates) statuses.push_back(c.Status);
  EXPECT_EQ(statuses, (std::vector<TPasteStatus>{TPasteStatus::NoDate, TPasteStatus::BeforeStartOfWorks,
                                                 TPasteStatus::EndDateTaken, TPasteStatus::Accepted,
                                                 TPasteStatus::DuplicateInList, TPasteStatus::NoName,
                                                 TPasteStatus::Accepted}));
  EXPECT_TRUE(PasteNeedsConfirmation(read));
  EXPECT_EQ(read.Candidates[0].DateText, "Einddatum");
  EXPECT_EQ(PasteStatusText(read.Candidates[4].Status), "Datum reeds in deze lijst!");
  EXPECT_EQ(read.Candidates[6].Amount, 0.0);
  // Only "Nieuw" and "Twee kolommen" are added, bringing the set from one to three.
  EXPECT_EQ(AddPastedInstallments(example.Set(), read.Candidates, 0), 2);
  EXPECT_EQ(example.Set().Count(), 3);
}

TEST(PastedInstallments, TwoRowsWithOneNewDateAreNotAddedSilently) {
  TExampleSet example;
  const TPasteRead read = ReadPastedInstallments(example.Set(), "A\t30-4-08\r\nB\t30-4-08\r\n", false, 2008);
  ASSERT_EQ(read.Candidates.size(), 2u);
  EXPECT_EQ(read.Candidates[1].Status, TPasteStatus::DuplicateInList);
  EXPECT_TRUE(PasteNeedsConfirmation(read));
}

TEST(PastedInstallments, RowsBeyondTheLimitAndTheRoomAreCounted) {
  TExampleSet example(false);
  std::string text;
  // Row i ends on day 1+i%28 of month 1+i/28%12 in 2009, so all 150 dates differ; for example, i =
  // 149 gives 10-6-2009.
  for (int i = 0; i < 150; ++i) text += "T\t" + std::to_string(1 + i % 28) + "-" + std::to_string(1 + i / 28 % 12) +
                                        "-" + std::to_string(2009 + i / 336) + "\t1\r";
  const TPasteRead read = ReadPastedInstallments(example.Set(), text, false, 2008);
  EXPECT_EQ(read.Candidates.size(), 100u);
  // Only the first 100 rows become candidates; the other 50 are counted.
  EXPECT_EQ(read.RowsBeyondLimit, 50);
  EXPECT_TRUE(PasteNeedsConfirmation(read));

  TTermijnConfig& set = example.Set();
  // Fills the set to one below kMaxInstallments, so only one of the two pasted rows fits.
  for (int i = 0; i < kMaxInstallments - 1; ++i) set.InsertInstallment("X", {}, 0, 1, Day(2010, 1, 1) + i);
  std::vector<TPastedTermijn> two = ReadPastedInstallments(set, "A\t1-2-09\rB\t2-2-09", false, 2008).Candidates;
  EXPECT_EQ(two[1].Status, TPasteStatus::NoRoom);
  // Added all or nothing: a candidate the set refuses leaves it unchanged.
  two[1].Status = TPasteStatus::Accepted;
  EXPECT_EQ(AddPastedInstallments(set, two, 0), 0);
  EXPECT_EQ(set.Count(), kMaxInstallments - 1);
}

TEST(PastedInstallments, SingleValueIsNotACandidate) {
  TExampleSet example;
  // Surrounding spaces are trimmed; a lone value is kept as FirstField but is not a candidate.
  const TPasteRead read = ReadPastedInstallments(example.Set(), " 1.234,5 \r\n", false, 2008);
  EXPECT_FALSE(read.MultiColumn);
  EXPECT_TRUE(read.Candidates.empty());
  EXPECT_EQ(read.FirstField, "1.234,5");
}

}  // namespace
}  // namespace pc
