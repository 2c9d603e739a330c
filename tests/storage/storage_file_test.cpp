// The storage image of project and index documents: what is written for
// which field, what is read back, and how odd records are treated.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <set>

#include "storage/byte_codec.h"
#include "storage/storage_file.h"
#include "storage_test_util.h"

namespace pc::storage {
namespace {

using testing::ContainerBytes;
using testing::kFixedTime;
using testing::kTestFileKey;
using testing::ReadWholeFile;
using testing::Rec;
using testing::ScratchFolder;
using testing::WriteWholeFile;

// Version text written into the file header. Loading replaces the Version the object was
// constructed with.
constexpr char kVersion[] = "2007.07 Beta";

// Prints the raw bit pattern of a double, so comparisons in Dump are exact: 0.0 and -0.0 differ,
// and no rounding hides a changed bit.
std::string Hex(double d) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(d)));
  return buf;
}

// Every image field as text, so that a difference shows where it is.
std::string Dump(const TStorageFile& s) {
  std::string o;
  auto add = [&](const std::string& k, const std::string& v) { o += k + "=" + v + "\n"; };
  add("Version", s.Version);
  add("DocKind", std::to_string(s.DocKind));
  add("ReadKind", std::to_string(s.ReadKind));
  add("FirstMonth", Hex(s.FirstMonth));
  add("LastMonth", Hex(s.LastMonth));
  add("Online", std::to_string(s.Online));
  add("IconText", s.IconText);
  add("ComponentCount", std::to_string(s.ComponentCount));
  for (int i = 1; i <= 50; ++i) {
    const auto& c = s.Component(i);
    // A slot with empty name, zero percentage and zero position is left out, so untouched slots do
    // not clutter the dump.
    if (c.Name.empty() && c.Percentage == 0 && c.Position == 0) continue;
    add("C" + std::to_string(i), c.Name + "|" + std::to_string(c.Position) + "|" + Hex(c.Percentage) + "|" +
                                     std::to_string(c.Variable) + "|" + std::to_string(c.StartRule) + "|" +
                                     Hex(c.StartDate) + "|" + std::to_string(c.TrendKind) + "|" +
                                     Hex(c.TrendPercentage));
  }
  // Figures are dumped in stored order, so a reordering also counts as a difference.
  for (std::size_t f = 0; f < s.FigureCount(); ++f) {
    const auto& g = s.GetFigure(f);
    add("F", std::to_string(g.Component) + "|" + Hex(g.Month) + "|" + Hex(g.Value));
  }
  add("ProjectName", s.ProjectName);
  add("Client", s.Client);
  add("Contractor", s.Contractor);
  add("Dates", Hex(s.PriceReferenceDate) + "|" + Hex(s.TenderDate) + "|" + Hex(s.StartOfWorks));
  add("LogoText", s.LogoText);
  add("CalcMethod", std::to_string(s.CalcMethod));
  add("IndexFileName", s.IndexFileName);
  add("Concept", std::to_string(s.Concept));
  add("InstallmentCount", std::to_string(s.InstallmentCount));
  for (int n = 1; n <= 999; ++n) {
    const auto& t = s.Installment(n);
    if (t.Name.empty()) continue;
    std::string amounts;
    for (double a : t.ComponentAmounts) amounts += Hex(a) + ",";
    add("T" + std::to_string(n), t.Name + "|" + Hex(t.EndDate) + "|" + Hex(t.Amount) + "|" + amounts);
  }
  return o;
}

// Component i gets Position i, Percentage 1.25*i and one figure per month. For example, 3
// components and 12 months give 36 figures, as IndexImageRoundTripsWithPictureAndOnlineFlag
// expects.
void FillIndexPart(TStorageFile& s, int components, int months) {
  s.FirstMonth = 29221;  // 1 January 1980
  // Gives LastMonth a span of 30.5 days per month after FirstMonth.
  s.LastMonth = 29221 + 30.5 * months;
  s.ComponentCount = static_cast<std::uint8_t>(components);
  for (int i = 1; i <= components; ++i) {
    auto& c = s.Component(i);
    c.Name = "Bestanddeel " + std::to_string(i);
    c.Position = static_cast<std::uint8_t>(i);
    c.Percentage = i * 1.25;
    c.Variable = i % 3 == 0;
    c.StartRule = static_cast<std::uint8_t>(i % 4);
    c.StartDate = 38000 + i;
    c.TrendKind = static_cast<std::uint8_t>(i % 2);
    // The three modulo formulas make Variable, StartRule and TrendKind differ between neighbouring
    // components.
    c.TrendPercentage = 0.1 * i;
    for (int m = 0; m < months; ++m)
      s.AddFigure(static_cast<std::uint8_t>(i), 100 + i + m / 100.0, 29221 + 31.0 * m);
  }
}

// Installment n gets 50 component amounts n*0.01+k; for installment 2, slot 3 holds 3.02.
void FillProjectPart(TStorageFile& s, int installments) {
  s.ProjectName = "Brug over de Vecht";
  s.Client = "Gemeente \xC9\xE9n";  // Windows-1252 text stays as it is
  s.Contractor = "Bouwbedrijf B.V.";
  s.PriceReferenceDate = 39083;
  s.TenderDate = 39100;
  s.StartOfWorks = 39200;
  s.LogoText = "object TPicture_ads\r\n  Picture.Data = {00}\r\nend\r\n";
  s.CalcMethod = 1;
  s.IndexFileName = "Eigen.kvi";
  s.Concept = true;
  // The count is set by hand; the slots filled below must match it for the image to be consistent.
  s.InstallmentCount = static_cast<std::uint16_t>(installments);
  for (int n = 1; n <= installments; ++n) {
    auto& t = s.Installment(n);
    t.Name = "Termijn " + std::to_string(n);
    t.EndDate = 39200 + 30 * n;
    t.Amount = 1000.5 * n;
    for (int k = 0; k < 50; ++k) t.ComponentAmounts[static_cast<std::size_t>(k)] = n * 0.01 + k;
  }
}

class StorageFileTest : public ::testing::Test {
 protected:
  ScratchFolder dir;

  // A fixed file key and a fixed clock make two saves of the same image give identical bytes.
  // Save(false) never asks about overwriting.
  KlWriteResult SaveFixed(TStorageFile& s) {
    s.FileKey = kTestFileKey;
    s.Clock = [] { return kFixedTime; };
    return s.Save(false);
  }
  // Writes container bytes made of `recs` as `name` and loads it.
  StorageLoadResult LoadCrafted(TStorageFile& s, const std::vector<Rec>& recs) {
    // The file is replaced with bytes built from recs under the test key, and then loaded.
    WriteWholeFile(s.GetPath(), ContainerBytes(recs, kTestFileKey, 2));
    return s.Load();
  }
  // Opens the file at a lower level with the master key. It returns each record's (kind, type) in
  // file order; recs is filled while raw.Load runs.
  std::vector<std::pair<int, int>> KindTypes(const std::string& path) {
    TKlFile raw("", path);
    std::vector<Rec> recs;
    testing::CollectRecords(raw, recs);
    EXPECT_EQ(raw.Load(TStorageFile::kMasterKey), KlReadResult::Ok);
    std::vector<std::pair<int, int>> v;
    for (const auto& r : recs) v.emplace_back(r.kind, r.type);
    return v;
  }
};

TEST_F(StorageFileTest, ProjectImageRoundTripsAndRewritesTheSameBytes) {
  const std::string path = dir.File("Brug.kvp");
  TStorageFile out(kVersion, StorageDocKind::Project, path);
  FillIndexPart(out, 5, 30);
  FillProjectPart(out, 12);
  // Set on purpose: a project file must not carry icon text, and the loaded copy shows it empty.
  out.IconText = "never in a project file";
  ASSERT_EQ(SaveFixed(out), KlWriteResult::Ok);
  const std::string bytes = ReadWholeFile(path);

  TStorageFile in("other version", StorageDocKind::Project, path);
  ASSERT_EQ(in.Load(), StorageLoadResult::Ok);
  EXPECT_EQ(in.Version, kVersion);
  EXPECT_EQ(in.ReadKind, 2);
  EXPECT_EQ(in.FormatVersion, 2);
  EXPECT_EQ(in.WriteTime, kFixedTime);
  EXPECT_EQ(in.IconText, "");
  // out is brought to what a load should give: no icon text, and ReadKind 2 as read from a project
  // file.
  out.IconText.clear();
  out.ReadKind = 2;
  EXPECT_EQ(Dump(in), Dump(out));

  // Saving the loaded image with the same key and clock must give the same bytes. A field dropped
  // or reordered on load would change them.
  ASSERT_EQ(SaveFixed(in), KlWriteResult::Ok);
  EXPECT_EQ(ReadWholeFile(path), bytes);

  // the same through memory
  std::string mem;
  // SaveToBytes yields the file bytes exactly, and LoadFromBytes reads them as Load reads the
  // file.
  ASSERT_EQ(in.SaveToBytes(mem), KlWriteResult::Ok);
  EXPECT_EQ(mem, bytes);
  TStorageFile from_mem("", StorageDocKind::Project, "unused.kvp");
  ASSERT_EQ(from_mem.LoadFromBytes(mem), StorageLoadResult::Ok);
  EXPECT_EQ(Dump(from_mem), Dump(in));
}

// A file packed faster (a recovery file) or not at all reads back the same
// as one packed as every save packs it; the faster packing is no larger
// than none.
TEST_F(StorageFileTest, EveryCompressionLevelReadsBackTheSameImage) {
  // Indexed by level, so the levels tried here must lie in 0 to 3.
  std::size_t sizes[4] = {};
  for (int level : {0, TStorageFile::kLevelFastest, TStorageFile::kLevelDefault, 3}) {
    SCOPED_TRACE(level);
    const std::string path = dir.File("Brug" + std::to_string(level) + ".kvp");
    TStorageFile out(kVersion, StorageDocKind::Project, path);
    FillIndexPart(out, 5, 30);
    FillProjectPart(out, 12);
    out.ReadKind = 2;
    out.CompressionLevel = level;
    ASSERT_EQ(SaveFixed(out), KlWriteResult::Ok);
    sizes[level] = ReadWholeFile(path).size();
    TStorageFile in("", StorageDocKind::Project, path);
    ASSERT_EQ(in.Load(), StorageLoadResult::Ok);
    EXPECT_EQ(Dump(in), Dump(out));
  }
  // Fastest packing must beat no packing, and the default packing must be no larger than the
  // fastest.
  EXPECT_LT(sizes[TStorageFile::kLevelFastest], sizes[0]);
  EXPECT_LE(sizes[TStorageFile::kLevelDefault], sizes[TStorageFile::kLevelFastest]);
}

TEST_F(StorageFileTest, IndexImageRoundTripsWithPictureAndOnlineFlag) {
  const std::string path = dir.File("Indices.kvi");
  TStorageFile out(kVersion, StorageDocKind::Index, path);
  FillIndexPart(out, 3, 12);
  out.Online = 1;
  out.IconText = "object TPicture_ads\r\n  Picture.Data = {00}\r\nend\r\n";
  // Project fields are filled on purpose; the loaded copy must show them empty and with no
  // installments.
  FillProjectPart(out, 2);  // project fields are not written to index files
  ASSERT_EQ(SaveFixed(out), KlWriteResult::Ok);

  TStorageFile in(kVersion, StorageDocKind::Index, path);
  ASSERT_EQ(in.Load(), StorageLoadResult::Ok);
  EXPECT_EQ(in.Online, 1);
  EXPECT_EQ(in.IconText, out.IconText);
  EXPECT_EQ(in.FigureCount(), 36u);
  EXPECT_EQ(in.ProjectName, "");
  EXPECT_EQ(in.InstallmentCount, 0);
  const auto kt = KindTypes(path);
  // The icon text travels in one record of kind 2, type 11. That type is the one ReadingOddRecords
  // shows is not taken from a project file.
  EXPECT_EQ(std::count(kt.begin(), kt.end(), std::make_pair(2, 11)), 1);
  EXPECT_EQ(std::count(kt.begin(), kt.end(), std::make_pair(2, 8)), 1);
  // An index file holds no record of a kind above 2.
  for (const auto& [k, t] : kt) EXPECT_LE(k, 2);
}

TEST_F(StorageFileTest, ProjectRecordOrder) {
  const std::string path = dir.File("p.kvp");
  TStorageFile s(kVersion, StorageDocKind::Project, path);
  FillIndexPart(s, 2, 2);
  FillProjectPart(s, 2);
  s.Client.clear();  // texts only when not empty
  ASSERT_EQ(SaveFixed(s), KlWriteResult::Ok);
  // Pairs run in ascending kind, then type, with one record per entry: two components, two figures
  // per component and two installments. The empty Client gives no record.
  const std::vector<std::pair<int, int>> expect = {
      {1, 0}, {1, 1}, {2, 0}, {2, 1}, {2, 2}, {2, 2}, {2, 3}, {2, 3}, {2, 4}, {2, 4}, {2, 4}, {2, 4},
      {2, 5}, {2, 5}, {2, 6}, {2, 6}, {2, 7}, {2, 7}, {2, 9}, {2, 9}, {2, 10}, {2, 10},
      {3, 0}, {3, 2}, {3, 3}, {3, 4}, {3, 6}, {3, 9}, {3, 10}, {3, 11}, {3, 12},
      {4, 0}, {4, 0}, {4, 1}, {4, 1}, {4, 2}, {4, 2}, {4, 3}, {4, 3}, {4, 4}, {4, 4}};
  EXPECT_EQ(KindTypes(path), expect);

  const std::string bytes = ReadWholeFile(path);
  // The header is fixed text, a NUL, 0x60, three zero bytes, the raw file key, then 0x01. So the
  // key this test fixed can be found in plain bytes.
  const std::string head = std::string(":KelvarionSPE(tm) - PrijsCorrectum Project") + '\0' + '\x60' +
                           std::string(3, '\0') + std::string(kTestFileKey.begin(), kTestFileKey.end()) + '\x01';
  EXPECT_EQ(bytes.substr(0, head.size()), head);
}

TEST_F(StorageFileTest, EntriesAreWrittenUpToTheFirstFreeOne) {
  const std::string path = dir.File("gaps.kvp");
  TStorageFile s(kVersion, StorageDocKind::Project, path);
  FillIndexPart(s, 4, 0);
  // An empty name ends the written entries, so component 4 is not written and the count drops to
  // 2.
  s.Component(3).Name.clear();
  FillProjectPart(s, 5);
  s.Installment(2).Name.clear();
  ASSERT_EQ(SaveFixed(s), KlWriteResult::Ok);
  TStorageFile in(kVersion, StorageDocKind::Project, path);
  ASSERT_EQ(in.Load(), StorageLoadResult::Ok);
  EXPECT_EQ(in.ComponentCount, 2);
  // Component 4 was never read, so it keeps default values, not the ones filled before saving.
  EXPECT_EQ(in.Component(4).Name, "");
  EXPECT_EQ(in.Component(4).Percentage, 0.0);
  // Installment 2 is empty, so only installment 1 survives and installments 3 to 5 are lost.
  EXPECT_EQ(in.InstallmentCount, 1);
  EXPECT_EQ(in.Installment(3).Name, "");
}

// B, D and W build raw record payloads: literal bytes, a double and a 16-bit word, encoded as the
// storage codec writes them.
std::string B(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s.push_back(static_cast<char>(b));
  return s;
}
std::string D(double d) {
  std::string s;
  PutDouble(s, d);
  return s;
}
std::string W(std::uint16_t w) {
  std::string s;
  PutWord(s, w);
  return s;
}

// The version text record and the document kind record; kind 2 is what a project file holds, as
// ReadKind shows.
const Rec kHeaderProject[] = {{1, 0, kVersion, false}, {1, 1, B({2}), false}};

std::vector<Rec> ProjectWith(std::vector<Rec> more) {
  std::vector<Rec> v(std::begin(kHeaderProject), std::end(kHeaderProject));
  v.insert(v.end(), more.begin(), more.end());
  return v;
}

TEST_F(StorageFileTest, ReadingOddRecords) {
  TStorageFile s(kVersion, StorageDocKind::Project, dir.File("odd.kvp"));
  // An installment amount record is the installment number, an amount count, then that many
  // doubles. Here installment 1 announces 51 amounts.
  std::string amounts51 = W(1) + W(51);
  for (int k = 0; k < 51; ++k) amounts51 += D(9);
  std::string amounts2 = W(2) + W(2) + D(1.5) + D(2.5);
  const auto recs = ProjectWith({
      {2, 2, B({7}) + "Zeven", false},                      // raises the count past unseen entries
      {2, 2, B({1}) + std::string(30, 'N'), false},         // cut to 25 characters
      {2, 2, B({0}) + "index zero", false},                 // ignored
      {2, 2, B({51}) + "index 51", false},                  // ignored
      {2, 3, B({1}), false},                                // too short: ignored
      {2, 4, B({1}) + D(29221) + D(101.5), false},          // one figure
      {2, 4, B({1}) + D(29252), false},                     // too short: ignored
      {2, 4, B({60}) + D(29252) + D(1), false},             // bad component: ignored
      {2, 6, B({1}) + W(0x0103), false},                    // low byte of the word
      {2, 11, "icon in a project file", false},             // not taken
      {2, 12, "a later record type", false},                // unknown: skipped
      {3, 0, std::string(60, 'P'), false},                  // cut to 50
      {3, 9, std::string(70, 'i'), false},                  // cut to 64
      {3, 10, W(1), false},
      {3, 11, D(0.5), false},                               // below 1: replaced
      {3, 3, D(39083), false},
      {4, 0, B({1}) + D(12.5) + "ignored name", false},
      {4, 1, W(1) + "Eerste", false},
      {4, 1, W(0) + "index zero", false},
      {4, 1, W(1000) + "index 1000", false},
      {4, 1, W(40) + "Veertig", false},
      {4, 3, W(1) + D(250), false},
      {4, 4, amounts51, false},                             // more than 50 amounts: ignored
      {4, 4, amounts2, false},                              // the first two only
      {4, 4, W(1) + W(3) + D(1), false},                    // shorter than announced: ignored
      {5, 1, "kind five", false},
  });
  // records must reach the writer in kind/type order
  auto sorted = recs;
  // The sort is stable, so records of the same kind and type keep their list order and later ones
  // still act after earlier ones.
  std::stable_sort(sorted.begin(), sorted.end(), [](const Rec& a, const Rec& b) {
    return a.kind != b.kind ? a.kind < b.kind : a.type < b.type;
  });
  ASSERT_EQ(LoadCrafted(s, sorted), StorageLoadResult::Ok);
  // The index-7 name record raised the count to 7, though slots 2 to 6 were never filled.
  EXPECT_EQ(s.ComponentCount, 7);
  EXPECT_EQ(s.Component(7).Name, "Zeven");
  EXPECT_EQ(s.Component(1).Name, std::string(25, 'N'));
  // Position stays 0, since the only type-3 record was too short. StartRule 3 is the low byte of
  // the word 0x0103.
  EXPECT_EQ(s.Component(1).Position, 0);
  EXPECT_EQ(s.Component(1).StartRule, 3);
  // Percentage comes from the kind-4 type-0 record; the name that follows it in the payload is
  // ignored.
  EXPECT_EQ(s.Component(1).Percentage, 12.5);
  ASSERT_EQ(s.FigureCount(), 1u);
  EXPECT_EQ(s.GetFigure(0).Component, 1);
  EXPECT_EQ(s.GetFigure(0).Month, 29221);
  EXPECT_EQ(s.GetFigure(0).Value, 101.5);
  EXPECT_EQ(s.IconText, "");
  EXPECT_EQ(s.ProjectName, std::string(50, 'P'));
  EXPECT_EQ(s.IndexFileName, std::string(64, 'i'));
  EXPECT_EQ(s.CalcMethod, 1);
  // The tender date of 0.5 was below 1, so the price reference date 39083 replaced it.
  EXPECT_EQ(s.TenderDate, 39083);
  // The named installment 40 raised the count to 40; indices 0 and 1000 were rejected.
  EXPECT_EQ(s.InstallmentCount, 40);
  EXPECT_EQ(s.Installment(1).Name, "Eerste");
  EXPECT_EQ(s.Installment(1).Amount, 250);
  // Installment 1's oversized amount record was ignored as a whole, so its first amount stays 0.
  EXPECT_EQ(s.Installment(1).ComponentAmounts[0], 0.0);
  EXPECT_EQ(s.Installment(2).ComponentAmounts[0], 1.5);
  EXPECT_EQ(s.Installment(2).ComponentAmounts[1], 2.5);
  EXPECT_EQ(s.Installment(2).ComponentAmounts[2], 0.0);
}

struct TenderCase {
  const char* name;
  std::vector<Rec> dates;
  double expect;
};

TEST_F(StorageFileTest, TenderDateDefaultsToThePriceReferenceDate) {
  // A tender date that is missing, or below 1, takes the price reference date instead.
  const TenderCase cases[] = {
      {"missing", {{3, 3, D(39083)}}, 39083},
      {"half_a_day", {{3, 3, D(39083)}, {3, 11, D(0.5)}}, 39083},
      {"present", {{3, 3, D(39083)}, {3, 11, D(39100)}}, 39100},
  };
  for (const auto& c : cases) {
    TStorageFile s(kVersion, StorageDocKind::Project, dir.File(std::string(c.name) + ".kvp"));
    ASSERT_EQ(LoadCrafted(s, ProjectWith(c.dates)), StorageLoadResult::Ok) << c.name;
    EXPECT_EQ(s.TenderDate, c.expect) << c.name;
  }
}

TEST_F(StorageFileTest, ABackslashIsPartOfTheFileName) {
  // The backslash is a plain character in a file name here, not a folder separator.
  const std::string kvi = dir.File("Lonen\\2008.kvi");
  TStorageFile out(kVersion, StorageDocKind::Index, kvi);
  FillIndexPart(out, 2, 3);
  ASSERT_EQ(SaveFixed(out), KlWriteResult::Ok);
  TStorageFile in(kVersion, StorageDocKind::Index, kvi);
  // Load gives code 0, which is success, for the name with a backslash.
  EXPECT_EQ(ToInt(in.Load()), 0);
  // The scratch folder must hold only the one file.
  EXPECT_EQ(dir.EntryCount(), 1u) << "no folder is made for the part before the backslash";
}

TEST_F(StorageFileTest, DocumentKindMismatchGives95) {
  const std::string kvi = dir.File("Indices.kvi");
  TStorageFile index(kVersion, StorageDocKind::Index, kvi);
  FillIndexPart(index, 2, 3);
  ASSERT_EQ(SaveFixed(index), KlWriteResult::Ok);

  TStorageFile as_project(kVersion, StorageDocKind::Project, kvi);
  // An index file opened as a project gives code 95, while ReadKind still reports the file's own
  // kind 1.
  EXPECT_EQ(ToInt(as_project.Load()), 95);
  EXPECT_EQ(as_project.ReadKind, 1);
  // Reading stops at the document kind record, so no component after it is taken.
  EXPECT_EQ(as_project.ComponentCount, 0) << "reading stops at the kind record";

  TStorageFile headless(kVersion, StorageDocKind::Index, dir.File("headless.kvi"));
  // A file whose first record is not the header also gives 95.
  EXPECT_EQ(ToInt(LoadCrafted(headless, {{2, 0, D(29221)}})), 95);

  TStorageFile missing(kVersion, StorageDocKind::Index, dir.File("nope.kvi"));
  // A file that does not exist gives code 3.
  EXPECT_EQ(ToInt(missing.Load()), 3);
}

TEST_F(StorageFileTest, FailedLoadKeepsWhatWasReadBefore) {
  const std::string path = dir.File("damaged.kvp");
  TStorageFile s(kVersion, StorageDocKind::Project, path);
  FillIndexPart(s, 3, 1);
  FillProjectPart(s, 1);
  ASSERT_EQ(SaveFixed(s), KlWriteResult::Ok);
  std::string bytes = ReadWholeFile(path);
  // Cutting 40 bytes off the end leaves the early records readable while the tail ends too soon.
  WriteWholeFile(path, bytes.substr(0, bytes.size() - 40));
  TStorageFile in(kVersion, StorageDocKind::Project, path);
  EXPECT_EQ(in.Load(), StorageLoadResult::UnexpectedEnd);
  // Records read before the cut stay in the object, so callers must check the result, not trust
  // the fields.
  EXPECT_EQ(in.ComponentCount, 3);
  EXPECT_EQ(in.Component(2).Name, "Bestanddeel 2");
  EXPECT_EQ(in.ProjectName, "Brug over de Vecht");
}

TEST_F(StorageFileTest, OverwriteIsAskedOnlyWhenWanted) {
  const std::string path = dir.File("ask.kvp");
  WriteWholeFile(path, "old");
  struct AskCase {
    const char* name;
    bool confirm;
    // -1 leaves AskOverwrite unset, which makes an existing file count as declined.
    int answer;  // -1: nobody to ask
    KlWriteResult expect;
    bool asked;
  };
  const AskCase cases[] = {
      {"declined", true, 0, KlWriteResult::OverwriteDeclined, true},
      {"no_one_to_ask", true, -1, KlWriteResult::OverwriteDeclined, false},
      {"accepted", true, 1, KlWriteResult::Ok, true},
      {"not_confirmed", false, 0, KlWriteResult::Ok, false},
  };
  for (const auto& c : cases) {
    WriteWholeFile(path, "old");
    TStorageFile s(kVersion, StorageDocKind::Project, path);
    bool asked = false;
    if (c.answer >= 0) {
      // The question text is fixed, and the answer decides whether the existing file is replaced.
      s.AskOverwrite = [&](std::string_view q) {
        asked = true;
        EXPECT_EQ(q, "Dit bestand bestaat reeds. Wilt u het overschrijven?");
        return c.answer == 1;
      };
    }
    EXPECT_EQ(s.Save(c.confirm), c.expect) << c.name;
    EXPECT_EQ(asked, c.asked) << c.name;
    // The file keeps its old content exactly when Save did not return Ok.
    EXPECT_EQ(ReadWholeFile(path) == "old", c.expect != KlWriteResult::Ok) << c.name;
  }
  // a new file is never asked about
  TStorageFile fresh(kVersion, StorageDocKind::Project, dir.File("new.kvp"));
  // Save(true) on a path with no file must not call the question at all.
  fresh.AskOverwrite = [](std::string_view) { ADD_FAILURE() << "asked for a new file"; return false; };
  EXPECT_EQ(fresh.Save(true), KlWriteResult::Ok);
}

TEST_F(StorageFileTest, EverySaveDrawsAFreshKey) {
  std::set<std::string> keys;
  for (int i = 0; i < 4; ++i) {
    const std::string path = dir.File("k" + std::to_string(i) + ".kvi");
    TStorageFile s(kVersion, StorageDocKind::Index, path);
    FillIndexPart(s, 1, 1);
    // No fixed FileKey is set here, so each save draws its own key.
    ASSERT_EQ(s.Save(), KlWriteResult::Ok);
    const std::string bytes = ReadWholeFile(path);
    // The header text is followed by a NUL and then the 0x60 byte. The key starts four bytes after
    // that byte and is eight bytes long.
    const std::size_t at = std::string(":KelvarionSPE(tm) - PrijsCorrectum Indices").size() + 1;
    EXPECT_EQ(bytes[at], '\x60');
    keys.insert(bytes.substr(at + 4, 8));
    TStorageFile in(kVersion, StorageDocKind::Index, path);
    EXPECT_EQ(in.Load(), StorageLoadResult::Ok);
  }
  // Four saves give four different keys, and each file still loads with the key read from its own
  // header.
  EXPECT_EQ(keys.size(), 4u);
}

TEST(StorageFilePathTest, PathIsSplitAtTheLastSeparator) {
  struct PathCase {
    const char* path;
    const char* folder;
    const char* name;
  };
  // Only '/' separates folders. The folder keeps its trailing separator, and GetPath rejoins the
  // two parts unchanged.
  const PathCase cases[] = {
      {"C:\\Werk\\Brug.kvp", "", "C:\\Werk\\Brug.kvp"},  // a backslash is part of a name
      {"/home/u/Brug.kvp", "/home/u/", "Brug.kvp"},
      {"Brug.kvp", "", "Brug.kvp"},
      {"/Brug.kvp", "/", "Brug.kvp"},
  };
  for (const auto& c : cases) {
    TStorageFile s(kVersion, StorageDocKind::Project, c.path);
    EXPECT_EQ(s.Folder, c.folder) << c.path;
    EXPECT_EQ(s.FileName, c.name) << c.path;
    EXPECT_EQ(s.GetPath(), c.path);
  }
}

// FindComponent returns the 1-based slot whose name matches the whole text ignoring case, or 0
// when none does.
TEST(StorageFileFindTest, FindsByNameIgnoringCase) {
  TStorageFile s(kVersion, StorageDocKind::Index, "x.kvi");
  s.Component(1).Name = "Lonen";
  // Byte 0xC9 is the Windows-1252 capital; case folding must also cover it.
  s.Component(2).Name = "\xC9nergie";  // É
  s.Component(3).Name = "Staal";
  s.ComponentCount = 2;  // entry 3 lies past the count
  EXPECT_EQ(s.FindComponent("LONEN"), 1);
  EXPECT_EQ(s.FindComponent("\xE9NERGIE"), 2);  // é
  // Staal lies in slot 3, past ComponentCount 2, so it is not searched.
  EXPECT_EQ(s.FindComponent("Staal"), 0);
  // A prefix is not a match, and an empty name finds nothing.
  EXPECT_EQ(s.FindComponent("Lone"), 0);
  EXPECT_EQ(s.FindComponent(""), 0);
}

// Every single-bit flip of a sound project file is either refused with a
// read code or reads exactly the sound contents (a flip in the header text
// or the ignored flag bytes): a damaged file never opens with changed
// figures.
TEST(StorageFileDamageTest, EveryBitFlipIsRefusedOrReadsTheSoundContents) {
  // Two sound project files from the test data are damaged in turn.
  const std::string sources[] = {std::string(PC_TEST_DATA_DIR) + "/../../examples/worked-example.kvp",
                                 std::string(PC_TEST_DATA_DIR) + "/storage/project_small.kvp"};
  for (const auto& source : sources) {
    const std::string sound = ReadWholeFile(source);
    ASSERT_FALSE(sound.empty()) << source;
    TStorageFile reference("", StorageDocKind::Project, "sound.kvp");
    ASSERT_EQ(reference.LoadFromBytes(sound), StorageLoadResult::Ok) << source;
    const std::string expected = Dump(reference);
    int refused = 0, unchanged = 0;
    // One bit per pass, over every bit of the file, each flipped on a fresh copy of the sound
    // bytes.
    for (std::size_t bit = 0; bit < sound.size() * 8; ++bit) {
      std::string damaged = sound;
      damaged[bit / 8] = static_cast<char>(damaged[bit / 8] ^ (1 << (bit % 8)));
      TStorageFile s("", StorageDocKind::Project, "damaged.kvp");
      const StorageLoadResult result = s.LoadFromBytes(damaged);
      if (result != StorageLoadResult::Ok) {
        ++refused;
        continue;
      }
      ++unchanged;
      // A flip that still loads must give exactly the sound contents, compared field by field
      // through Dump.
      EXPECT_EQ(Dump(s), expected) << source << ": byte " << bit / 8 << " bit " << bit % 8;
    }
    // More flips must be refused than read back unchanged, so most of the file's bits are covered
    // by the load checks.
    EXPECT_GT(refused, unchanged) << source;
  }
}

}  // namespace
}  // namespace pc::storage
