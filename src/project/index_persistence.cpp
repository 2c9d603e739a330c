// The index-file side of the project document: the transfer between the
// index table and a storage image, the three ways of loading, the binding,
// export and the default index file.
#include <algorithm>
#include <cmath>
#include <vector>

#include "common/cp1252.h"
#include "common/text_routines.h"
#include "indextable/month_key.h"
#include "project/index_location.h"
#include "project/picture_strings.h"
#include "project/project_data.h"
#include "project/series_records.h"

namespace pc::project {
namespace {

// Entry numbers in an image run from 1 to kEntries; per-entry arrays leave index 0 unused, so 0
// can mean no slot.
constexpr int kEntries = storage::TStorageFile::kMaxComponents;

// Sanitises a file entry before it reaches the table: a non-finite percentage becomes 0 and any
// other is clamped (120 gives 100, -5 gives 0), an undecodable start date becomes 0, and a
// non-finite trend percentage becomes 0 without clamping.
TComponentValues ValuesOf(const storage::StorageComponent& entry) {
  TComponentValues v;
  v.Name = CutText(entry.Name, kMaxComponentNameLength);
  v.Percentage = std::isfinite(entry.Percentage) ? std::clamp(entry.Percentage, 0.0, 100.0) : 0.0;
  v.Variable = entry.Variable;
  v.StartRule = entry.StartRule;
  TYmd ymd;
  v.StartDate = TryDecodeDate(entry.StartDate, ymd) ? DateOf(entry.StartDate) : 0.0;
  v.TrendKind = entry.TrendKind;
  v.TrendPercentage = std::isfinite(entry.TrendPercentage) ? entry.TrendPercentage : 0.0;
  return v;
}

// A month date of a file as month key; 0 for anything outside 1981..2100.
TMonthKey MonthOfFileDate(double date) {
  TYmd ymd;
  if (!TryDecodeDate(date, ymd)) return 0;
  return MonthKeyOfYearMonth(ymd.Year, ymd.Month);
}

// Zero, negative, NaN, infinite and figures above kMaxFigure are all refused.
bool UsableFigure(double value) { return std::isfinite(value) && value > 0 && value <= kMaxFigure; }

// A file claiming more components than an image holds is read only up to kEntries.
int EntryCount(const storage::TStorageFile& image) {
  return std::min<int>(image.ComponentCount, kEntries);
}

}  // namespace

// No path gives none; a stored index name gives central, or central online when OnlineIndex is 1;
// without a name, a path equal to the default index file (ignoring case) is central and any other
// local.
void TProjectData::UpdateIndexBinding() {
  if (IndexPath.empty())
    IndexBinding = index_binding::kNone;
  else if (!IndexFileName.empty())
    IndexBinding = OnlineIndex == 1 ? index_binding::kCentralOnline : index_binding::kCentral;
  else
    IndexBinding = SameTextIgnoringCase(IndexPath, DefaultIndexFile()) ? index_binding::kCentral
                                                                       : index_binding::kLocal;
  // Cleared on every call so online details never outlive a binding change; filled only for an
  // online central binding when services and settings are present.
  OnlineInfo.reset();
  if (IndexBinding == index_binding::kCentralOnline && services_ && services_->Settings)
    OnlineInfo = services_->Settings->FindDownloadedIndexInfo(IndexFileName);
}

// With projectForm only components that take part are written; the icon goes in only as a 16 by 16
// picture that converts without error. Unnamed components are skipped, entries are numbered 1, 2,
// 3 in table order up to kEntries, and Position keeps the table position.
void TProjectData::TableToImage(storage::TStorageFile& image, bool projectForm,
                                bool withPicture) const {
  image.Online = OnlineIndex;
  image.IconText.clear();
  if (withPicture && IndexPicture && !IndexPicture->Empty() &&
      IndexPicture->Width == kIndexPictureSize && IndexPicture->Height == kIndexPictureSize) {
    // Reset before the conversion so the check below sees only this conversion's failure.
    ClearPictureError();
    std::string text = PictureToString_ads(*IndexPicture);
    if (!PictureErrorRaised()) image.IconText = std::move(text);
  }
  if (!IndexTable) return;
  const TBDConfig& table = *IndexTable;
  image.FirstMonth = FirstDayOf(table.PeriodStart());
  image.LastMonth = FirstDayOf(table.PeriodEnd());
  int entry = 0;
  for (int position = 1; position <= table.Count() && entry < kEntries; ++position) {
    const TBDRecord& c = table.GetComponent(position);
    if (c.Name.empty()) continue;
    if (projectForm && !TakesPart(c)) continue;
    ++entry;
    storage::StorageComponent& e = image.Component(entry);
    e.Position = static_cast<std::uint8_t>(position);
    e.Name = c.Name;
    e.Percentage = c.Percentage;
    e.Variable = c.Variable;
    e.StartRule = c.StartRule;
    e.StartDate = c.StartDate;
    e.TrendKind = c.TrendKind;
    e.TrendPercentage = c.TrendPercentage;
    const TComponentSeries& published = table.PublishedSeries(table.SlotAt(position));
    e.SeriesText = published.HasSource ? SourceToText(published.Source) : std::string();
    e.ProvisionalMonths = MonthsToDates(published.Provisional);
    // Only own figures are written: carried-forward and trend figures are
    // derived again when the file is read.
    for (int m = 0; m < kMonthCount; ++m) {
      const TMonthKey key = KeyOfMonthIndex(m);
      const TIndexLookup found = table.GetIndex(key, position);
      if (found.Code == TIndexResult::Own && found.Figure != 0)
        image.AddFigure(static_cast<std::uint8_t>(entry), found.Figure, FirstDayOf(key));
    }
  }
  // Five table positions of which two have no name give a count of 3.
  image.ComponentCount = static_cast<std::uint8_t>(entry);
}

// Maps each named file entry to the table slot of that (cut) name, adding a component when none
// has it; unnamed entries keep slot 0.
void TProjectData::MatchByName(const storage::TStorageFile& image, int (&slotOfEntry)[51]) {
  for (int e = 0; e <= kEntries; ++e) slotOfEntry[e] = 0;
  for (int e = 1; e <= EntryCount(image); ++e) {
    const storage::StorageComponent& entry = image.Component(e);
    if (entry.Name.empty()) continue;
    const TComponentValues values = ValuesOf(entry);
    int slot = IndexTable->FindComponent(values.Name);
    if (slot == 0) slot = IndexTable->AddComponent(values);
    slotOfEntry[e] = slot;
  }
}

// Figures whose entry is out of range or unmapped, whose month does not decode or whose value is
// unusable are skipped; then every mapped slot gets its published series replaced.
void TProjectData::LoadFigures(const storage::TStorageFile& image, const int (&slotOfEntry)[51]) {
  for (const storage::StorageFigure& f : image.Figures()) {
    if (f.Component < 1 || f.Component > kEntries) continue;
    const int slot = slotOfEntry[f.Component];
    const TMonthKey key = MonthOfFileDate(f.Month);
    if (slot == 0 || key == 0 || !UsableFigure(f.Value)) continue;
    IndexTable->SetCellValue(slot, key, f.Value);
  }
  for (int e = 1; e <= EntryCount(image); ++e) {
    const int slot = slotOfEntry[e];
    if (slot == 0) continue;
    const storage::StorageComponent& entry = image.Component(e);
    TComponentSeries published;
    published.HasSource = !entry.SeriesText.empty() && SourceFromText(entry.SeriesText, published.Source);
    // A text that failed to parse may have filled the source partly, so it is reset.
    if (!published.HasSource) published.Source = TSeriesSource{};
    published.Provisional = DatesToMonths(entry.ProvisionalMonths);
    IndexTable->SetPublishedSeries(slot, std::move(published));
  }
}

// When no component takes part the table is emptied and refilled from the file. Otherwise each
// named slot absent from the file goes to the user: for table A, B and file A, C, slot B may be
// deleted or renamed C, after which C's figures land in B's slot. A cancelled question returns
// false before any slot changes.
bool TProjectData::ImageSwitching(const storage::TStorageFile& image) {
  TBDConfig& table = *IndexTable;
  bool anyInUse = false;
  for (int position = 1; position <= table.Count(); ++position)
    anyInUse = anyInUse || TakesPart(table.GetComponent(position));
  if (!anyInUse) {
    // The slots are taken again by the file's components: amounts left from
    // the former occupants must not pass to them.
    if (Installments)
      for (int slot = 1; slot <= kMaxComponents; ++slot)
        if (!table.RecordOfSlot(slot).Name.empty()) Installments->DropComponentAmounts(slot);
    table.Clear();
  }

  std::vector<int> missingSlots;
  if (anyInUse) {
    for (int slot = 1; slot <= kMaxComponents; ++slot) {
      const TBDRecord& c = table.RecordOfSlot(slot);
      if (!c.Name.empty() && image.FindComponent(c.Name) == 0) missingSlots.push_back(slot);
    }
  }

  // Matching slots take the file's settings but keep their percentage; after a clear this loop
  // finds no slots and MatchByName below adds every component.
  if (missingSlots.empty()) {
    table.ResetRanges(true);
    for (int e = 1; e <= EntryCount(image); ++e) {
      const storage::StorageComponent& entry = image.Component(e);
      if (entry.Name.empty()) continue;
      const int slot = table.FindComponent(CutText(entry.Name, kMaxComponentNameLength));
      if (slot == 0) continue;
      // Index files carry no percentages: the project's own share stays.
      TComponentValues values = ValuesOf(entry);
      values.Percentage = table.RecordOfSlot(slot).Percentage;
      table.ChangeComponent(0, values, slot);
    }
  } else {
    std::vector<std::string> fileNames;
    std::vector<int> entryOfChoice;
    for (int e = 1; e <= EntryCount(image); ++e) {
      if (image.Component(e).Name.empty()) continue;
      fileNames.push_back(CutText(image.Component(e).Name, kMaxComponentNameLength));
      entryOfChoice.push_back(e);
    }
    std::vector<TMissingComponent> missing;
    for (int slot : missingSlots)
      missing.push_back({table.RecordOfSlot(slot).Name, table.RecordOfSlot(slot).Percentage});
    std::vector<int> answers;
    const bool confirmed =
        services_ && services_->Questions &&
        services_->Questions->ChooseReplacementComponents(fileNames, missing, answers);
    if (!confirmed) return false;
    for (std::size_t i = 0; i < missingSlots.size(); ++i) {
      const int slot = missingSlots[i];
      // Missing answers count as -1, deleting the slot; an answer past the file's names leaves the
      // slot unchanged.
      const int answer = i < answers.size() ? answers[i] : -1;
      if (answer < 0) {
        table.DeleteComponent(0, slot);
        if (Installments) Installments->DropComponentAmounts(slot);
      } else if (static_cast<std::size_t>(answer) < fileNames.size()) {
        TComponentValues values = table.RecordOfSlot(slot);
        values.Name = fileNames[static_cast<std::size_t>(answer)];
        table.ChangeComponent(0, values, slot);
      }
    }
  }
  int slotOfEntry[51];
  MatchByName(image, slotOfEntry);
  table.ClearFigures();
  LoadFigures(image, slotOfEntry);
  return true;
}

// When the file has every table component (also for an empty table) the figures are replaced by
// the file's. Otherwise refusing the combine sets readOnly; combining widens the period and adds
// the file's components and figures over the existing ones without clearing.
bool TProjectData::ImageSynchronising(const storage::TStorageFile& image, bool& readOnly) {
  TBDConfig& table = *IndexTable;
  bool allPresent = true;
  for (int position = 1; position <= table.Count(); ++position)
    allPresent = allPresent && image.FindComponent(table.GetComponent(position).Name) != 0;
  int slotOfEntry[51];
  if (allPresent) {
    MatchByName(image, slotOfEntry);
    table.ClearFigures();
    LoadFigures(image, slotOfEntry);
    return true;
  }
  const bool combine = services_ && services_->Questions &&
                       services_->Questions->AskCombineIndexFile(FileNameOf(image.GetPath()));
  if (!combine) {
    readOnly = true;
    return true;
  }
  // The period becomes the union of the table's and the file's.
  const TMonthKey tableFirst = table.PeriodStart(), tableLast = table.PeriodEnd();
  const TMonthKey fileFirst = MonthOfFileDate(image.FirstMonth);
  const TMonthKey fileLast = MonthOfFileDate(image.LastMonth);
  TMonthKey first = 0, last = 0;
  // Table 2020-01..2022-12 and file 2021-06..2024-03 give 2020-01..2024-03; a side whose months do
  // not decode is ignored, and with neither valid nothing is loaded.
  if (fileFirst != 0 && fileLast != 0) {
    if (tableFirst == 0 || tableLast == 0) {
      first = fileFirst;
      last = fileLast;
    } else {
      first = std::min(tableFirst, fileFirst);
      last = std::max(tableLast, fileLast);
    }
  } else if (tableFirst != 0 && tableLast != 0) {
    first = tableFirst;
    last = tableLast;
  }
  if (first == 0 || last == 0) return true;
  table.SetPeriodStart(first);
  table.SetPeriodEnd(last);
  table.RebuildMonthList();
  MatchByName(image, slotOfEntry);
  LoadFigures(image, slotOfEntry);
  return true;
}

// Ranges, month list, carry-forward and trend are rebuilt after every mode, failed ones included,
// so the table is consistent even on a false return; only success takes the online flag, picture,
// path and table kind from the file.
bool TProjectData::ImageToTable(const storage::TStorageFile& image, TLoadMode mode) {
  EnsureModels();
  TBDConfig& table = *IndexTable;
  table.ClearTrend(0);
  bool ok = true;
  bool readOnly = false;
  switch (mode) {
    case TLoadMode::Fresh: {
      table.Clear();
      const TMonthKey first = MonthOfFileDate(image.FirstMonth);
      const TMonthKey last = MonthOfFileDate(image.LastMonth);
      // When the file's period does not decode the table stays empty, with no components and no
      // figures.
      if (first != 0 && last != 0) {
        table.SetPeriodStart(first);
        table.SetPeriodEnd(last);
        table.RebuildMonthList();
        int slotOfEntry[51] = {};
        for (int e = 1; e <= EntryCount(image); ++e) {
          const TComponentValues values = ValuesOf(image.Component(e));
          // A later entry repeating a name is dropped, so its figures stay unmapped.
          if (values.Name.empty() || table.ComponentExists(values.Name)) continue;
          slotOfEntry[e] = table.AddComponent(values, e);
        }
        // Entries saved at scattered positions keep their order.
        table.CompactPositions();
        LoadFigures(image, slotOfEntry);
      }
      break;
    }
    case TLoadMode::Switching:
      ok = ImageSwitching(image);
      break;
    case TLoadMode::Synchronising:
      ok = ImageSynchronising(image, readOnly);
      break;
  }
  table.ResetRanges(false);
  table.RebuildMonthList();
  table.RebuildAllCarryForward();
  table.ComputeTrend(0);
  if (!ok) return false;

  OnlineIndex = image.Online;
  // Dropped first; kept only when the text decodes without error into a 16 by 16 bitmap.
  IndexPicture.reset();
  if (!image.IconText.empty()) {
    ClearPictureError();
    TPicture picture;
    if (StringToPicture_ads(image.IconText, picture) && !PictureErrorRaised() &&
        picture.Kind == PictureKind::Bitmap && picture.Width == kIndexPictureSize &&
        picture.Height == kIndexPictureSize)
      IndexPicture = std::make_shared<const TPicture>(std::move(picture));
  }
  // A refused combine leaves the path empty so no later save writes into that file.
  IndexPath = readOnly ? std::string() : image.GetPath();
  table.SetTableKind(readOnly            ? table_kind::kWriteProtected
                     : image.Online == 1 ? table_kind::kDownloaded
                                         : table_kind::kEditable);
  return true;
}

// The read result is recorded and reported, and whatever was read goes to ImageToTable even when
// the read failed.
bool TProjectData::LoadIndexFile(const std::string& path, TLoadMode mode) {
  storage::TStorageFile file(kFileVersion, storage::StorageDocKind::Index, path);
  const int code = storage::ToInt(file.Load());
  LastIndexReadCode = code;
  const std::string message = FileResultMessage(TFileOperation::Read, code, path);
  if (!message.empty()) ShowMessage(message);
  const bool ok = ImageToTable(file, mode);
  // A file that is there but could not be read whole (damaged, unreadable,
  // a project file) must never be overwritten by the part that was read:
  // the document is detached from it. A missing file stays bound, so that
  // the next save creates it.
  const bool damaged = !FileResultSucceeded(TFileOperation::Read, code) &&
                       code != storage::ToInt(storage::StorageLoadResult::FolderMissing) &&
                       code != storage::ToInt(storage::StorageLoadResult::FileMissing);
  // Cleared only when the load succeeded and the document is still on this very path.
  if (ok && damaged && SameTextIgnoringCase(IndexPath, path)) IndexPath.clear();
  // The stamp is kept for a read file and for a missing one, never for a damaged one.
  if (!damaged) RememberStamp(path);
  return ok;
}

// With empty the image carries no table data; the write and its report are left to
// ReportFileResult.
bool TProjectData::SaveIndexFile(const std::string& path, bool empty, bool withPicture) const {
  storage::TStorageFile file(kFileVersion, storage::StorageDocKind::Index, path);
  if (!empty) TableToImage(file, false, withPicture);
  return ReportFileResult(file, TFileOperation::Write);
}

// Disk entries whose names the written image lacks are appended with Position 0, and a disk figure
// is added only for a month its target entry does not hold: written Staal with 2023-01 and disk
// Staal with 2023-01 and 2023-02 add only 2023-02.
bool TProjectData::SaveIndexFileKeepingDisk(const std::string& path) const {
  storage::TStorageFile disk(kFileVersion, storage::StorageDocKind::Index, path);
  disk.Fs = &Files();
  // A file that cannot be read whole has nothing to keep.
  if (!FileResultSucceeded(TFileOperation::Read, storage::ToInt(disk.Load())))
    return SaveIndexFile(path, false, true);
  storage::TStorageFile file(kFileVersion, storage::StorageDocKind::Index, path);
  TableToImage(file, false, true);
  if (file.IconText.empty()) file.IconText = disk.IconText;
  // Entry of the written file for each entry of the disk's file.
  int entryOfDisk[kEntries + 1] = {};
  for (int e = 1; e <= EntryCount(disk); ++e) {
    const storage::StorageComponent& entry = disk.Component(e);
    if (entry.Name.empty()) continue;
    int own = file.FindComponent(entry.Name);
    // When the image is full the disk entry stays unmapped and its figures are dropped.
    if (own == 0 && file.ComponentCount < kEntries) {
      own = ++file.ComponentCount;
      storage::StorageComponent copy = entry;
      copy.Position = 0;
      file.Component(own) = copy;
    }
    entryOfDisk[e] = own;
  }
  // Months held per written entry, so that only the disk's other months
  // are added.
  std::vector<std::vector<bool>> held(static_cast<std::size_t>(kEntries + 1),
                                      std::vector<bool>(kMonthCount, false));
  auto slot = [](double month) -> int {
    const TMonthKey key = MonthOfFileDate(month);
    return key == 0 ? -1 : MonthIndexOf(key);
  };
  for (const storage::StorageFigure& f : file.Figures()) {
    const int m = slot(f.Month);
    if (f.Component >= 1 && f.Component <= kEntries && m >= 0 && m < kMonthCount)
      held[f.Component][static_cast<std::size_t>(m)] = true;
  }
  for (const storage::StorageFigure& f : disk.Figures()) {
    if (f.Component < 1 || f.Component > kEntries) continue;
    const int target = entryOfDisk[f.Component];
    const int m = slot(f.Month);
    if (target == 0 || m < 0 || m >= kMonthCount || !UsableFigure(f.Value)) continue;
    if (held[target][static_cast<std::size_t>(m)]) continue;
    held[target][static_cast<std::size_t>(m)] = true;
    file.AddFigure(static_cast<std::uint8_t>(target), f.Value, f.Month);
  }
  // The period covers both files' periods.
  if (disk.FirstMonth != 0 && (file.FirstMonth == 0 || disk.FirstMonth < file.FirstMonth))
    file.FirstMonth = disk.FirstMonth;
  if (disk.LastMonth > file.LastMonth) file.LastMonth = disk.LastMonth;
  return ReportFileResult(file, TFileOperation::Write);
}

// The online flag is 1 for kind 1 and 0 otherwise only during the write, and is restored even when
// the write fails; an export into the project's own folder rebinds the document as local.
bool TProjectData::ExportIndexFile(const std::string& path, int exportKind) {
  const std::uint8_t former = OnlineIndex;
  OnlineIndex = static_cast<std::uint8_t>(exportKind == 1 ? 1 : 0);
  const bool ok = SaveIndexFile(path, false, true);
  OnlineIndex = former;
  if (ok && SameFolder(FolderOf(path), FolderOf(ProjectPath))) IndexBinding = index_binding::kLocal;
  return ok;
}

// The default file is stored as the empty name. A project on its own file has the empty name too
// but a local binding, so moving it to the central Indices.kvi is not taken as the same file. A
// failed or cancelled load leaves name and binding unchanged.
bool TProjectData::SwitchIndexFile(const std::string& path, bool force) {
  // Names on disk are UTF-8; the project keeps the name as text.
  std::string name = Utf8ToCp1252(FileNameOf(path));
  if (SameTextIgnoringCase(name, kDefaultIndexFileName)) name.clear();
  // The empty name stands for the default file; a project on a file of its
  // own has the empty name too, and may still move to the default file.
  const bool sameFile = name == IndexFileName && !(name.empty() && IndexBinding == index_binding::kLocal);
  if (!force && sameFile) return false;
  if (!LoadIndexFile(path, TLoadMode::Switching)) return false;
  IndexFileName = CutText(name, kIndexFileNameLength);
  UpdateIndexBinding();
  return true;
}

// Otherwise the central folder is created and a blank index file without picture is written; false
// when there is no central folder or it cannot be made.
bool TProjectData::EnsureDefaultIndexFile() const {
  const std::string path = DefaultIndexFile();
  if (FileExists(path)) return true;
  const std::string folder = CentralFolder();
  if (folder.empty() || !Files().CreateDirectories(folder)) return false;
  return SaveIndexFile(path, true, false);
}

}  // namespace pc::project
