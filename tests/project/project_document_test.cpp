// The project document and its project files.
#include <gtest/gtest.h>

#include <cmath>

#include "project/project_data.h"
#include "project/project_history.h"
#include "project_test_support.h"
#include "storage/storage_file.h"

namespace pc::project {
namespace {

using testing::Day;
using testing::ProjectFixture;
using testing::ReadBytes;
using testing::SetFigures;
using testing::SetPeriod;
using testing::WriteBytes;

// Adds one builder, WorkedExample, to the shared fixture; several tests save, recalculate or copy
// the document it returns.
class ProjectDocumentTest : public ProjectFixture {
 protected:
  // The worked example: 40 % component, figures Jan..Mar 2008, one
  // installment of 10 000 ending 15 March 2008.
  std::unique_ptr<TProjectData> WorkedExample() {
    auto d = NewDocument();
    d->ProjectName = "Brug";
    d->Client = "Gemeente";
    d->Contractor = "Bouwer";
    d->PriceReferenceDate = Day(2008, 1, 15);
    d->TenderDate = Day(2008, 1, 10);
    d->StartOfWorks = Day(2008, 2, 1);
    // The index period covers the whole of 2008, but figures are set only for January to March, so
    // the later months have no figures.
    SetPeriod(*d->IndexTable, 2008, 1, 2008, 12);
    // AddComponent returns the slot of the new component, which is 1 for the first component;
    // SetFigures and the later lookups by number use this slot.
    const int slot = testing::AddComponent(*d->IndexTable, "Arbeid", 40);
    SetFigures(*d->IndexTable, slot, {{{2008, 1}, 100.0}, {{2008, 2}, 102.0}, {{2008, 3}, 103.5}});
    // The project dates are passed to the installments before the installment is inserted;
    // InsertInstallment returns false when it refuses an installment.
    d->Installments->SetProjectDates(d->PriceReferenceDate, d->TenderDate, d->StartOfWorks);
    // The empty braces give no per-component amounts, so only the 40 % share of the amount is
    // corrected.
    EXPECT_TRUE(d->Installments->InsertInstallment("Termijn 1", {}, 0, 10000.0, Day(2008, 3, 15)));
    return d;
  }
};

TEST_F(ProjectDocumentTest, NewProjectWithoutDefaultIndexFile) {
  TProjectData d(&services_);
  d.InitNew();
  // InitNew looks for the default index file in the central folder; when it is missing, one
  // message with code 3 is shown and the document still starts empty.
  EXPECT_EQ(messages_.Messages(), std::vector<std::string>{"Indices.kvi: Niet gevonden (code 3)."});
  EXPECT_EQ(d.ProjectName, "Nieuw Project");
  // All three dates of a new project take the same day.
  EXPECT_EQ(d.PriceReferenceDate, Day(2008, 3, 10));
  EXPECT_EQ(d.TenderDate, Day(2008, 3, 10));
  EXPECT_EQ(d.StartOfWorks, Day(2008, 3, 10));
  EXPECT_EQ(d.CalcMethod, 0);
  EXPECT_FALSE(d.HasLogo);
  EXPECT_FALSE(d.Modified);
  EXPECT_EQ(d.Installments->Count(), 0);
  EXPECT_EQ(d.IndexTable->Count(), 0);
  // Bound to the missing default file, so that the next save creates it.
  EXPECT_EQ(d.IndexPath, Central("Indices.kvi"));
  EXPECT_EQ(d.IndexBinding, index_binding::kCentral);
  // Because the document is bound centrally, SaveAll writes the missing default index file next to
  // the project file.
  ASSERT_TRUE(d.SaveAll(temp_.Path("Nieuw.kvp")));
  EXPECT_TRUE(testing::Exists(Central("Indices.kvi")));
}

TEST_F(ProjectDocumentTest, NewProjectTakesTheDefaultIndexFile) {
  auto source = WorkedExample();
  // The worked example's table is saved as the central default, so the next InitNew loads it
  // without any message.
  ASSERT_TRUE(source->SaveIndexFile(Central("Indices.kvi"), false, false));
  TProjectData d(&services_);
  d.InitNew();
  EXPECT_TRUE(messages_.Messages().empty());
  ASSERT_EQ(d.IndexTable->Count(), 1);
  EXPECT_EQ(d.IndexTable->GetComponentName(1), "Arbeid");
  EXPECT_EQ(d.IndexTable->GetIndex(MonthKeyOfYearMonth(2008, 2), 1).Figure, 102.0);
  EXPECT_EQ(d.IndexBinding, index_binding::kCentral);
}

TEST_F(ProjectDocumentTest, ProjectFileRoundTrip) {
  auto d = WorkedExample();
  d->Concept = true;
  d->CalcMethod = 1;
  // Only the name is stored here; no index file of that name is written or read in this test.
  d->IndexFileName = "Brug.kvi";
  const std::string path = temp_.Path("Brug.kvp");
  ASSERT_TRUE(d->SaveProjectFile(path));

  TProjectData back(&services_);
  ASSERT_TRUE(back.OpenProjectFile(path));
  EXPECT_EQ(back.ProjectName, "Brug");
  EXPECT_EQ(back.Client, "Gemeente");
  EXPECT_EQ(back.Contractor, "Bouwer");
  EXPECT_EQ(back.PriceReferenceDate, Day(2008, 1, 15));
  EXPECT_EQ(back.TenderDate, Day(2008, 1, 10));
  EXPECT_EQ(back.StartOfWorks, Day(2008, 2, 1));
  EXPECT_TRUE(back.Concept);
  EXPECT_EQ(back.CalcMethod, 1);
  // CalcMethod 1 comes back as the simplified method of the installments.
  EXPECT_TRUE(back.Installments->Simplified());
  EXPECT_EQ(back.IndexFileName, "Brug.kvi");
  EXPECT_EQ(back.ProjectPath, path);
  ASSERT_EQ(back.IndexTable->Count(), 1);
  EXPECT_EQ(back.IndexTable->GetComponent(1).Percentage, 40.0);
  // The period start and end come back even though most months in the period have no figure.
  EXPECT_EQ(back.IndexTable->PeriodStart(), MonthKeyOfYearMonth(2008, 1));
  EXPECT_EQ(back.IndexTable->PeriodEnd(), MonthKeyOfYearMonth(2008, 12));
  EXPECT_EQ(back.IndexTable->GetIndex(MonthKeyOfYearMonth(2008, 3), 1).Figure, 103.5);
  ASSERT_EQ(back.Installments->Count(), 1);
  EXPECT_EQ(back.Installments->Name(1), "Termijn 1");
  EXPECT_EQ(back.Installments->Amount(1), 10000.0);
  EXPECT_EQ(back.Installments->EndDate(1), Day(2008, 3, 15));
}

TEST_F(ProjectDocumentTest, WorkedExampleCorrections) {
  auto d = WorkedExample();
  d->Recalculate(1, false);
  // Under method 0 the value matches a day-weighted rise from start of works on 1 Feb to 15 Mar:
  // 4000 × (29 days × 2 % + 15 days × 3.5 %) / 44 days = 100.4545….
  EXPECT_NEAR(d->Installments->InstallmentCorrection(1), 100.4545454545, 1e-9);
  // The part covered by the 40 % component: 10 000 × 0.40 = 4000.
  EXPECT_NEAR(d->Installments->AmountTotal(1), 4000.0, 1e-9);
  EXPECT_TRUE(d->ApplyCalculationMethod(1));
  EXPECT_EQ(d->CalcMethod, 1);
  // Under method 1 only March counts: 4000 × (103.5 − 100) / 100 = 140.
  EXPECT_NEAR(d->Installments->InstallmentCorrection(1), 140.0, 1e-9);
  // ApplyCalculationMethod returns whether the method changed, and CalcMethod keeps its value when
  // the call returns false.
  EXPECT_FALSE(d->ApplyCalculationMethod(1));  // already used
  EXPECT_FALSE(d->ApplyCalculationMethod(-1));  // cancelled
  EXPECT_EQ(d->CalcMethod, 1);
}

// Only components taking part are written; each entry keeps its display
// position so that the amounts find their component again.
TEST_F(ProjectDocumentTest, ProjectFormKeepsPositionsForTheAmounts) {
  auto d = NewDocument();
  d->StartOfWorks = d->PriceReferenceDate = Day(2008, 1, 1);
  SetPeriod(*d->IndexTable, 2008, 1, 2008, 12);
  // A has 0 % and is not variable, so it is not written to the file.
  testing::AddComponent(*d->IndexTable, "A", 0);
  // The last argument makes B variable, so B is written even though its percentage is 0.
  const int b = testing::AddComponent(*d->IndexTable, "B", 0, true);
  testing::AddComponent(*d->IndexTable, "C", 10);
  d->Installments->SetProjectDates(d->PriceReferenceDate, d->PriceReferenceDate, d->StartOfWorks);
  TComponentAmounts amounts{};
  // TComponentAmounts is indexed by slot, so B's amount goes into element 2.
  amounts[static_cast<std::size_t>(b)] = 1234.5;
  ASSERT_TRUE(d->Installments->InsertInstallment("T1", amounts, 0, 5000, Day(2008, 2, 1)));
  const std::string path = temp_.Path("Var.kvp");
  ASSERT_TRUE(d->SaveProjectFile(path));

  // The raw storage image shows the stored form directly, not the reloaded document.
  storage::TStorageFile image(kFileVersion, storage::StorageDocKind::Project, path);
  ASSERT_EQ(image.Load(), storage::StorageLoadResult::Ok);
  EXPECT_EQ(image.Component(1).Name, "B");
  // B is the first stored entry because A was left out, and Position 2 records the slot that B
  // came from.
  EXPECT_EQ(image.Component(1).Position, 2);
  EXPECT_EQ(image.Component(2).Name, "C");
  EXPECT_EQ(image.Component(2).Position, 3);
  EXPECT_EQ(image.Component(2).Percentage, 10.0);
  // Unused stored entries have an empty name.
  EXPECT_EQ(image.Component(3).Name, "");
  EXPECT_EQ(image.Installment(1).ComponentAmounts[1], 1234.5);  // element 2

  TProjectData back(&services_);
  ASSERT_TRUE(back.OpenProjectFile(path));
  // After reloading only B and C remain, so their slots are found by name rather than assumed.
  ASSERT_EQ(back.IndexTable->Count(), 2);
  const int slotB = back.IndexTable->FindComponent("B");
  const int slotC = back.IndexTable->FindComponent("C");
  // B's amount returns to B through the stored position, and C, which had no amount, reads 0.
  EXPECT_EQ(back.Installments->ComponentAmount(1, slotB), 1234.5);
  EXPECT_EQ(back.Installments->ComponentAmount(1, slotC), 0.0);
}

TEST_F(ProjectDocumentTest, DamagedProjectFileIsReportedWithItsCode) {
  auto d = WorkedExample();
  const std::string path = temp_.Path("Brug.kvp");
  ASSERT_TRUE(d->SaveProjectFile(path));
  // Each damaged variant is made from these saved bytes.
  const std::string good = ReadBytes(path);
  // For the cut-short and scrambled variants only the start of the message is fixed, because the
  // test does not pin their code; text that is not a container and an empty file both give code 8.
  const struct {
    const char* name;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"cut short", good.substr(0, good.size() / 2), "Brug.kvp: Foutief bestandsformaat (code "},
      {"not a container", "hello world", "Brug.kvp: Foutief bestandsformaat (code 8)."},
      {"empty file", "", "Brug.kvp: Foutief bestandsformaat (code 8)."},
      {"scrambled bytes flipped",
       good.substr(0, 60) + std::string(good.size() - 60, '\x5A'),
       "Brug.kvp: Foutief bestandsformaat (code "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(path, c.bytes);
    messages_.ClearCalls();
    TProject history(&services_);
    history.NewDocument();
    // A new history with a new document and one begun step holds two undo entries, and the failed
    // open must keep both.
    history.BeginStep(true);
    history.Current().ProjectName = "Open document";
    // OpenDocument returns false and leaves the current document in place.
    EXPECT_FALSE(history.OpenDocument(path, ""));
    ASSERT_FALSE(messages_.Messages().empty());
    // rfind(prefix, 0) == 0 holds only when the last message begins with the expected text.
    EXPECT_EQ(messages_.Messages().back().rfind(c.message, 0), 0u) << messages_.Messages().back();
    // The document that was open stays open, with its history.
    EXPECT_EQ(history.Current().ProjectName, "Open document");
    EXPECT_EQ(history.UndoCount(), 2u);
  }
  messages_.ClearCalls();
  TProject history(&services_);
  // A missing project file gives code 3, in the same wording as a missing default index file.
  EXPECT_FALSE(history.OpenDocument(temp_.Path("Missing.kvp"), ""));
  EXPECT_EQ(messages_.Messages(), std::vector<std::string>{"Missing.kvp: Niet gevonden (code 3)."});
}

TEST_F(ProjectDocumentTest, AnIndexFileIsNoProjectFile) {
  auto d = WorkedExample();
  // An index file saved under a project file name is still told apart from a project file by its
  // content, and opening it is refused with code 95.
  ASSERT_TRUE(d->SaveIndexFile(temp_.Path("Brug.kvp"), false, false));
  TProjectData back(&services_);
  EXPECT_FALSE(back.Open(temp_.Path("Brug.kvp"), ""));
  EXPECT_EQ(messages_.Messages().back(), "Brug.kvp: Foutief bestandsformaat (code 95).");
}

TEST_F(ProjectDocumentTest, FailedSaveKeepsModifiedAndPath) {
  auto d = WorkedExample();
  d->Modified = true;
  d->ProjectPath = temp_.Path("Old.kvp");
  // A folder cannot be created below a regular file.
  WriteBytes(temp_.Path("blocker"), "x");
  // SaveAll returns false because the target folder cannot be made.
  EXPECT_FALSE(d->SaveAll(temp_.Path("blocker/sub/New.kvp")));
  EXPECT_TRUE(d->Modified);
  // After the failed save, Modified stays set and ProjectPath still points to the old file, so a
  // later save still sees the unsaved changes.
  EXPECT_EQ(d->ProjectPath, temp_.Path("Old.kvp"));
  ASSERT_FALSE(messages_.Messages().empty());
  // Only the start of the message is checked; the code number is left open.
  EXPECT_EQ(messages_.Messages().back().rfind("New.kvp: Fout bij schrijven (code ", 0), 0u);
}

TEST_F(ProjectDocumentTest, SaveWritesTheIndexFileOnlyWhenBoundCentrallyOrLocally) {
  const struct {
    std::uint8_t binding;
    bool indexWritten;
  } cases[] = {{index_binding::kCentral, true},
               {index_binding::kLocal, true},
               {index_binding::kNone, false},
               {index_binding::kCentralOnline, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.binding));
    // Each case gets its own temporary folder, so an index file written by one case cannot make
    // another case pass.
    testing::TempFolder folder;
    auto d = WorkedExample();
    d->IndexPath = folder.Path("Bound.kvi");
    d->IndexBinding = c.binding;
    d->Modified = true;
    ASSERT_TRUE(d->SaveAll(folder.Path("P.kvp")));
    EXPECT_TRUE(testing::Exists(folder.Path("P.kvp")));
    // Only the central and local bindings write the index file; for none and central-online the
    // bound path stays absent, yet in all four cases the project file is written, Modified is
    // cleared and ProjectPath is set.
    EXPECT_EQ(testing::Exists(folder.Path("Bound.kvi")), c.indexWritten);
    EXPECT_FALSE(d->Modified);
    EXPECT_EQ(d->ProjectPath, folder.Path("P.kvp"));
  }
}

TEST_F(ProjectDocumentTest, SetPropertiesCutsTextsAndComparesDays) {
  TProjectData d(&services_);
  const std::string longText(60, 'x');
  // The third argument is stored as StartOfWorks; the call returns false because that day lies one
  // day before the fourth date.
  EXPECT_FALSE(d.SetProperties(longText, "k", Day(2008, 1, 14), Day(2008, 1, 15), "c"));
  // The project name is cut to 50 characters.
  EXPECT_EQ(d.ProjectName.size(), 50u);
  EXPECT_EQ(d.StartOfWorks, Day(2008, 1, 14));  // stored all the same
  // Fractions of a day are ignored, so 15 + 0.25 against 15 + 0.5 counts as the same day and the
  // call succeeds.
  EXPECT_TRUE(d.SetProperties("p", "k", Day(2008, 1, 15) + 0.25, Day(2008, 1, 15) + 0.5, "c"));
}

TEST_F(ProjectDocumentTest, CopyIsIndependent) {
  auto d = WorkedExample();
  TProjectData copy(&services_);
  // CopyFrom copies the index table and the installments rather than sharing them, so the changes
  // below do not reach d.
  copy.CopyFrom(*d);
  copy.IndexTable->SetFigure(1, 2, false, 110.0);
  copy.Installments->ChangeInstallment(1, "Anders", {}, 20000.0, 0);
  copy.ProjectName = "Kopie";
  EXPECT_EQ(d->IndexTable->GetIndex(MonthKeyOfYearMonth(2008, 2), 1).Figure, 102.0);
  EXPECT_EQ(d->Installments->Name(1), "Termijn 1");
  EXPECT_EQ(d->Installments->Amount(1), 10000.0);
  EXPECT_EQ(d->ProjectName, "Brug");
  // The copy's installments refer to the copy's own index table.
  EXPECT_EQ(copy.Installments->IndexTable(), copy.IndexTable.get());
}

}  // namespace
}  // namespace pc::project
