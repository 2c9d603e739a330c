// The project document: properties, models, project files. The index-file
// side of the document is in index_persistence.cpp.
#include "project/project_data.h"

#include <cmath>

#include "common/text_routines.h"
#include "indextable/month_key.h"
#include "installments/calc_method.h"
#include "platform/file_read.h"
#include "project/index_location.h"
#include "project/picture_crop.h"
#include "project/picture_strings.h"

namespace pc::project {
namespace {

// A date as read from a file: kept when it is a finite day count of the
// years 1..9999, else 0, so that no later conversion meets a wild value.
TDateTime SaneDate(double date) {
  // The decoded parts are not used; only whether decoding succeeds decides between the date and 0.
  TYmd ymd;
  return TryDecodeDate(date, ymd) ? date : 0.0;
}

// Infinities and NaN from a file become 0, so the installment amounts taken from a file are
// finite.
double SaneNumber(double value) { return std::isfinite(value) ? value : 0.0; }

// The print logo is cut to this size, keeping its top-left part.
constexpr int kLogoMaxWidth = 200;
constexpr int kLogoMaxHeight = 110;
// Far beyond any picture a logo is made of; a larger file is not read.
constexpr std::size_t kLogoFileLimit = 64u << 20;

}  // namespace

TProjectData::TProjectData(const TProjectServices* services) : services_(services) {}

TProjectData::~TProjectData() = default;

// Without services, or without a file system in them, the real disk is used; ReportFileResult and
// FileExists both go through here.
storage::FileSystem& TProjectData::Files() const {
  return services_ && services_->Files ? *services_->Files : storage::DiskFileSystem();
}

// An empty path counts as missing without asking the file system.
bool TProjectData::FileExists(const std::string& path) const {
  return !path.empty() && Files().FileExists(path);
}

void TProjectData::ShowMessage(const std::string& text) const {
  if (services_ && services_->Messages) services_->Messages->ShowMessage(text);
}

// Empty without settings, so DefaultIndexFile is then just the bare default file name.
std::string TProjectData::CentralFolder() const {
  return services_ && services_->Settings ? services_->Settings->centralPath : std::string();
}

std::string TProjectData::DefaultIndexFile() const {
  return CentralFolder() + kDefaultIndexFileName;
}

// The binding is recomputed last because it is derived from IndexPath, IndexFileName and
// OnlineIndex, all cleared above.
void TProjectData::Clear() {
  Modified = false;
  IndexTable.reset();
  Installments.reset();
  Logo.reset();
  HasLogo = false;
  Ui = {};
  IndexPath.clear();
  ProjectPath.clear();
  OnlineInfo.reset();
  Concept = false;
  PriceReferenceDate = TenderDate = StartOfWorks = 0;
  IndexFileName.clear();
  OnlineIndex = 0;
  IndexPicture.reset();
  ProjectName.clear();
  Client.clear();
  Contractor.clear();
  CalcMethod = 0;
  LastIndexReadCode = 0;
  UpdateIndexBinding();
}

// The installments hold a raw pointer to the table, so an existing set is pointed at the table
// again; an existing table is never replaced here.
void TProjectData::EnsureModels() {
  if (!IndexTable)
    IndexTable = std::make_unique<TBDConfig>(services_ ? services_->IndexGrid : nullptr);
  if (!Installments)
    Installments = std::make_unique<TTermijnConfig>(IndexTable.get());
  else
    Installments->SetIndexTable(IndexTable.get());
}

void TProjectData::CopyFrom(const TProjectData& other) {
  if (this == &other) return;
  // The models are created first so that the CopyFrom calls below have targets; a model the other
  // document lacks is freed here instead.
  if (other.IndexTable || other.Installments) EnsureModels();
  if (other.IndexTable)
    IndexTable->CopyFrom(*other.IndexTable);
  else
    IndexTable.reset();
  if (other.Installments) {
    Installments->CopyFrom(*other.Installments);
    // Pointing the installments at the table after the copy makes them use this document's table,
    // whatever the copy brought along.
    Installments->SetIndexTable(IndexTable.get());
  } else {
    Installments.reset();
  }
  Modified = other.Modified;
  // The pictures are shared pointers to const, so both documents point at one picture;
  // IndexBinding is copied rather than recomputed.
  Logo = other.Logo;
  HasLogo = other.HasLogo;
  Ui = other.Ui;
  IndexPath = other.IndexPath;
  ProjectPath = other.ProjectPath;
  IndexBinding = other.IndexBinding;
  Concept = other.Concept;
  PriceReferenceDate = other.PriceReferenceDate;
  TenderDate = other.TenderDate;
  StartOfWorks = other.StartOfWorks;
  IndexFileName = other.IndexFileName;
  OnlineIndex = other.OnlineIndex;
  IndexPicture = other.IndexPicture;
  ProjectName = other.ProjectName;
  Client = other.Client;
  Contractor = other.Contractor;
  CalcMethod = other.CalcMethod;
  OnlineInfo = other.OnlineInfo;
  LastIndexReadCode = other.LastIndexReadCode;
}

void TProjectData::InitNew() {
  Clear();
  EnsureModels();
  // The result is not used: a new project is made whether or not the default index file could be
  // read.
  LoadIndexFile(DefaultIndexFile(), TLoadMode::Fresh);
  // Cleared after the load, so the new project ends with no project path and no stored index name,
  // whatever the load left behind.
  ProjectPath.clear();
  IndexFileName.clear();
  ProjectName = kNewProjectName;
  // The services' clock is used when one is given, else the local clock; DateOf keeps only the day
  // for all three dates.
  const TDateTime today =
      DateOf(services_ && services_->Today ? services_->Today() : TodayLocal());
  PriceReferenceDate = TenderDate = StartOfWorks = today;
  CalcMethod = 0;
  OnlineIndex = 0;
  IndexPicture.reset();
  Installments->Clear();
  Installments->SetSimplified(0);
  Installments->SetProjectDates(PriceReferenceDate, TenderDate, StartOfWorks);
  UpdateIndexBinding();
}

bool TProjectData::ReportFileResult(storage::TStorageFile& file, TFileOperation operation) const {
  // The file is given this document's file system before it is loaded or saved.
  file.Fs = &Files();
  const int code = operation == TFileOperation::Read ? storage::ToInt(file.Load())
                                                     : storage::ToInt(file.Save(false));
  const std::string message = FileResultMessage(operation, code, file.GetPath());
  // A message is shown only when FileResultMessage gives text.
  if (!message.empty()) ShowMessage(message);
  const bool ok = FileResultSucceeded(operation, code);
  // The stamp is remembered only on success, so a failed write leaves the earlier stamp in place.
  if (ok) RememberStamp(file.GetPath());
  return ok;
}

void TProjectData::RememberStamp(const std::string& path) const {
  if (services_ && services_->Stamps) services_->Stamps->Remember(path);
}

bool TProjectData::LoadProjectFile(const std::string& path) {
  EnsureModels();
  storage::TStorageFile file(kFileVersion, storage::StorageDocKind::Project, path);
  const bool ok = ReportFileResult(file, TFileOperation::Read);

  // These values are applied whatever the read returned; on a failure the file object supplies
  // whatever it holds.
  ProjectPath = path;
  // Each text is cut to its limit, so a file cannot give a name longer than 50 characters, or 64
  // for the index file name.
  IndexFileName = CutText(file.IndexFileName, kIndexFileNameLength);
  ProjectName = CutText(file.ProjectName, kProjectTextLength);
  Client = CutText(file.Client, kProjectTextLength);
  Contractor = CutText(file.Contractor, kProjectTextLength);
  PriceReferenceDate = SaneDate(file.PriceReferenceDate);
  TenderDate = SaneDate(file.TenderDate);
  StartOfWorks = SaneDate(file.StartOfWorks);
  CalcMethod = file.CalcMethod;
  Concept = file.Concept;
  // Only method 1 is the simplified form; any other stored value gives 0.
  Installments->SetSimplified(CalcMethod == 1 ? 1 : 0);

  // The old logo goes first, so a file with no logo text, or with text that does not decode,
  // leaves the document with none.
  Logo.reset();
  HasLogo = false;
  if (!file.LogoText.empty()) {
    // The flag is cleared before decoding so that an error left from an earlier picture operation
    // is not taken for this one.
    ClearPictureError();
    TPicture picture;
    if (StringToPicture_ads(file.LogoText, picture) && !PictureErrorRaised() && !picture.Empty()) {
      Logo = std::make_shared<const TPicture>(std::move(picture));
      HasLogo = true;
    }
  }

  // The table is replaced before the installments are rebuilt, because the component names below
  // are looked up in it.
  ImageToTable(file, TLoadMode::Fresh);

  // The saved amounts are in display order at the time of saving; each
  // component entry says which display position it had.
  Installments->Clear();
  Installments->SetIndexTable(IndexTable.get());
  Installments->SetProjectDates(PriceReferenceDate, TenderDate, StartOfWorks);
  // The counts from the file are capped at the storage limits, so a damaged count cannot run past
  // the arrays.
  const int entries = std::min<int>(file.ComponentCount, storage::TStorageFile::kMaxComponents);
  const int count = std::min<int>(file.InstallmentCount, storage::TStorageFile::kMaxInstallments);
  for (int n = 1; n <= count; ++n) {
    const storage::StorageInstallment& entry = file.Installment(n);
    // An unnamed entry is an empty slot and is skipped.
    if (entry.Name.empty()) continue;
    TComponentAmounts amounts{};
    for (int e = 1; e <= entries; ++e) {
      const std::string& name = file.Component(e).Name;
      if (name.empty()) continue;
      // Each file component is matched by name in the table, and a name the table lacks (slot 0)
      // contributes no amount. Example: an entry saved at position 1 whose name sits in slot 7
      // puts ComponentAmounts[0] into amounts[7].
      const int slot = IndexTable->FindComponent(CutText(name, kMaxComponentNameLength));
      if (slot == 0) continue;
      // A position of 0 means the file stored none, so the entry's own number is used; positions
      // outside 1..kMaxComponents are ignored.
      const int position = file.Component(e).Position != 0 ? file.Component(e).Position : e;
      if (position < 1 || position > storage::TStorageFile::kMaxComponents) continue;
      amounts[static_cast<std::size_t>(slot)] =
          SaneNumber(entry.ComponentAmounts[static_cast<std::size_t>(position - 1)]);
    }
    // Installments the set refuses (a date before the start of the works, a
    // day already used, values that are no numbers) are left out.
    Installments->InsertInstallment(entry.Name, amounts, 0, entry.Amount, entry.EndDate);
  }
  return ok;
}

bool TProjectData::OpenProjectFile(const std::string& path) {
  EnsureModels();
  return LoadProjectFile(path);
}

bool TProjectData::SaveProjectFile(const std::string& path, TPacking packing) const {
  storage::TStorageFile file(kFileVersion, storage::StorageDocKind::Project, path);
  // The two packings differ only in the compression level.
  if (packing == TPacking::Fastest) file.CompressionLevel = storage::TStorageFile::kLevelFastest;
  file.ProjectName = CutText(ProjectName, kProjectTextLength);
  file.Client = CutText(Client, kProjectTextLength);
  file.Contractor = CutText(Contractor, kProjectTextLength);
  file.PriceReferenceDate = PriceReferenceDate;
  file.TenderDate = TenderDate;
  file.StartOfWorks = StartOfWorks;
  file.IndexFileName = CutText(IndexFileName, kIndexFileNameLength);
  file.CalcMethod = CalcMethod;
  file.Concept = Concept;
  // The logo is written only when it is flagged and not empty; if encoding raises a picture error,
  // the file is saved without logo text rather than failing.
  if (HasLogo && Logo && !Logo->Empty()) {
    ClearPictureError();
    std::string text = PictureToString_ads(*Logo);
    if (!PictureErrorRaised()) file.LogoText = std::move(text);
  }
  // Project form without the picture: only the components taking part in the calculation, and no
  // index picture.
  TableToImage(file, true, false);
  if (Installments) {
    // At most kMaxInstallments installments are written; any beyond that are not stored.
    const int count = std::min(Installments->Count(), storage::TStorageFile::kMaxInstallments);
    for (int slot = 1; slot <= count; ++slot) {
      TInstallmentData data;
      // A slot that cannot be fetched stays unnamed in the file, and the loader skips it by its
      // empty name.
      if (!Installments->GetInstallment(slot, true, data)) continue;
      storage::StorageInstallment& entry = file.Installment(slot);
      entry.Name = data.Name;
      entry.EndDate = data.EndDate;
      entry.Amount = data.Amount;
      // The document's amounts are indexed from 1 and the file's from 0, so slot k goes to file
      // index k - 1.
      for (int k = 1; k <= storage::TStorageFile::kMaxComponents; ++k)
        entry.ComponentAmounts[static_cast<std::size_t>(k - 1)] =
            data.ComponentAmounts[static_cast<std::size_t>(k)];
    }
    file.InstallmentCount = static_cast<std::uint16_t>(count);
  }
  return ReportFileResult(file, TFileOperation::Write);
}

bool TProjectData::Open(const std::string& projectPath, const std::string& indexPath) {
  EnsureModels();
  // If the project file fails to read, the open stops here and no index file is read.
  if (!LoadProjectFile(projectPath)) return false;
  if (indexPath.empty() && !IndexFileName.empty() && !IsPlainIndexFileName(IndexFileName)) {
    // A stored name with a folder part points outside the central index
    // folder: such a file is not looked for, as if it was not found, and
    // the project keeps its own index data, write-protected and bound to
    // no file.
    LastIndexReadCode = storage::ToInt(storage::StorageLoadResult::FileMissing);
    ShowMessage(FileResultMessage(TFileOperation::Read, LastIndexReadCode, IndexFileName));
    IndexPath.clear();
    IndexTable->SetTableKind(table_kind::kWriteProtected);
    UpdateIndexBinding();
    return true;
  }
  const std::string chosen =
      ChooseIndexFile(projectPath, indexPath, IndexFileName, CentralFolder(),
                      [this](const std::string& path) { return FileExists(path); });
  bool ok = true;
  // With no chosen file, the project keeps the index data from its project file and the open still
  // succeeds.
  if (!chosen.empty()) ok = LoadIndexFile(chosen, TLoadMode::Synchronising);
  UpdateIndexBinding();
  return ok;
}

bool TProjectData::SaveAll(const std::string& path, bool keepDiskIndexMonths) {
  // The index file is written only after the project file succeeded, and only for a central or
  // local binding with a path; detached and online bindings write nothing back.
  bool ok = SaveProjectFile(path);
  // The index picture goes back with the table, so that saving a project
  // never strips the picture from the index file it is bound to.
  if (ok && (IndexBinding == index_binding::kCentral || IndexBinding == index_binding::kLocal) &&
      !IndexPath.empty())
    ok = keepDiskIndexMonths ? SaveIndexFileKeepingDisk(IndexPath)
                             : SaveIndexFile(IndexPath, false, true);
  // ProjectPath and Modified change only when every write succeeded.
  if (ok) {
    ProjectPath = path;
    Modified = false;
  }
  return ok;
}

bool TProjectData::SetProperties(const std::string& projectName, const std::string& client,
                                 TDateTime startOfWorks, TDateTime priceReferenceDate,
                                 const std::string& contractor) {
  ProjectName = CutText(projectName, kProjectTextLength);
  Client = CutText(client, kProjectTextLength);
  Contractor = CutText(contractor, kProjectTextLength);
  // The dates are stored even when they are out of order, and the return value only reports it.
  // Example: a start of 1 March with a price date of 15 March gives false, yet both dates are
  // kept.
  StartOfWorks = startOfWorks;
  PriceReferenceDate = priceReferenceDate;
  return DateOf(startOfWorks) >= DateOf(priceReferenceDate);
}

bool TProjectData::LoadLogo(const std::string& path) {
  // The old logo is dropped first, so any failure below leaves no logo.
  Logo.reset();
  HasLogo = false;
  const auto kind = PictureKindFromExtension(SplitPath(path).Extension);
  // An extension with no known picture kind stops here, before the file is opened.
  if (!kind) return false;
  // A regular file only, read without waiting on a FIFO or a device.
  std::string bytes;
  if (platform::ReadFileLimited(path, kLogoFileLimit, bytes) != platform::FileReadResult::Ok) return false;
  TPicture picture;
  if (!PictureFromFileBytes(*kind, std::move(bytes), picture) || picture.Empty()) return false;
  std::optional<TPicture> cut = CropPicture(picture, kLogoMaxWidth, kLogoMaxHeight);
  // A failed crop and an empty result both count as a picture that cannot be read.
  if (!cut || cut->Empty()) return false;
  Logo = std::make_shared<const TPicture>(std::move(*cut));
  HasLogo = true;
  return true;
}

void TProjectData::ClearLogo() {
  Logo.reset();
  HasLogo = false;
}

bool TProjectData::ApplyCalculationMethod(int chosenMethod) {
  // CalcMethod changes only when the installments accept the method; a refused method leaves both
  // untouched.
  if (!Installments || !pc::ApplyCalculationMethod(*Installments, chosenMethod)) return false;
  CalcMethod = static_cast<std::uint16_t>(chosenMethod);
  return true;
}

void TProjectData::Recalculate(int position, bool clearNewEntry) {
  if (!IndexTable || !Installments) return;
  // The dates and the table are handed over before every calculation, so it uses the document's
  // current values.
  Installments->SetProjectDates(PriceReferenceDate, TenderDate, StartOfWorks);
  Installments->SetIndexTable(IndexTable.get());
  Installments->SetCurrentComponent(position);
  if (clearNewEntry) Installments->ClearNewEntry();
  Installments->Calculate(0);
}

void TProjectData::RebuildIndexGrid() {
  if (!IndexTable) return;
  IndexTable->SetHighlightMonth(MonthKeyOf(PriceReferenceDate));
  // Positions run from 1 to Count(); without a grid, only the highlight month changes.
  if (TIndexGridPainter* grid = IndexTable->Grid())
    for (int position = 1; position <= IndexTable->Count(); ++position) grid->RefreshColumn(position);
}

void TProjectData::RefreshIndexColumn(int position) {
  if (!IndexTable) return;
  IndexTable->SetHighlightMonth(MonthKeyOf(PriceReferenceDate));
  if (TIndexGridPainter* grid = IndexTable->Grid()) grid->RefreshColumn(position);
}

}  // namespace pc::project
