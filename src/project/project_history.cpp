/*
 * Keeps a project's undo history as two deques of whole documents: the undo list ends with the
 * open document, and the redo list holds the documents that were undone. A change copies the
 * current document into a new entry marked modified and then changes that copy. The caller then
 * either commits, which clears redo and trims the oldest entries to kHistoryLimit, or drops the
 * entry again. Undo and Redo move the last entry between the two lists and then call OnRestore,
 * while saving collapses the history to the saved document. DeleteComponent and SetIndexPicture
 * start a committed step of their own; SetIndexPeriod does too unless it is told to skip it.
 */
#include "project/project_history.h"

#include <utility>
#include <vector>

namespace pc::project {

TProject::TProject(const TProjectServices* services) : services_(services) { Reset(true); }

std::unique_ptr<TProjectData> TProject::NewEntry() const {
  return std::make_unique<TProjectData>(services_);
}

void TProject::Reset(bool newEntry) {
  undo_.clear();
  redo_.clear();
  if (newEntry) undo_.push_back(NewEntry());
}

void TProject::NewDocument() {
  Reset(true);
  Current().InitNew();
}

// The project is opened into a separate document first, so a failed open leaves the history,
// Current() included, untouched.
bool TProject::OpenDocument(const std::string& projectPath, const std::string& indexPath) {
  auto document = NewEntry();
  if (!document->Open(projectPath, indexPath)) return false;
  // Only after a successful open is the history emptied and the opened document made its only
  // entry.
  Reset(false);
  undo_.push_back(std::move(document));
  return true;
}

bool TProject::SaveDocument(const std::string& path, bool keepDiskIndexMonths) {
  const bool ok = Current().SaveAll(path, keepDiskIndexMonths);
  if (ok) Collapse();
  return ok;
}

// pop_front removes the oldest entries, so the last one, Current(), stays.
void TProject::Collapse() {
  redo_.clear();
  while (undo_.size() > 1) undo_.pop_front();
}

void TProject::BeginStep(bool commit) {
  // The UI state is stored in the entry being left, so undoing back to that entry restores where
  // the user was.
  if (UiStateSource) Current().Ui = UiStateSource();
  auto next = NewEntry();
  next->CopyFrom(Current());
  next->Modified = true;
  undo_.push_back(std::move(next));
  if (commit) CommitStep();
}

void TProject::CommitStep() {
  // Beyond kHistoryLimit entries the oldest are removed; Current() is last and is never removed.
  redo_.clear();
  while (undo_.size() > kHistoryLimit) undo_.pop_front();
}

void TProject::DropStep() {
  // With a single entry nothing is removed, so Current() always exists.
  if (undo_.size() >= 2) undo_.pop_back();
}

void TProject::Undo() {
  // The first entry has nothing before it, so undo needs at least two entries.
  if (undo_.size() < 2) return;
  redo_.push_back(std::move(undo_.back()));
  undo_.pop_back();
  if (OnRestore) OnRestore();
}

void TProject::Redo() {
  if (redo_.empty()) return;
  undo_.push_back(std::move(redo_.back()));
  redo_.pop_back();
  if (OnRestore) OnRestore();
}

void TProject::RelinkOnlineInfo(const settings::DownloadedIndexInfoPtr& oldEntry,
                                const settings::DownloadedIndexInfoPtr& newEntry) {
  for (auto* list : {&undo_, &redo_})
    for (auto& document : *list)
      if (document->OnlineInfo == oldEntry) document->OnlineInfo = newEntry;
}

void TProject::DeleteComponent(int position) {
  // The step is committed before the checks below, so an unknown position still leaves a new,
  // unchanged entry.
  BeginStep(true);
  TProjectData& d = Current();
  if (!d.IndexTable) return;
  // The slot is taken before the deletion, and the installments drop amounts by that slot.
  const int slot = d.IndexTable->SlotAt(position);
  if (slot == 0) return;
  d.IndexTable->DeleteComponent(position);
  if (d.Installments) d.Installments->DropComponentAmounts(slot);
}

void TProject::SetIndexPeriod(TMonthKey first, TMonthKey last, bool skipStep) {
  if (!skipStep) BeginStep(true);
  TProjectData& d = Current();
  d.EnsureModels();
  TBDConfig& table = *d.IndexTable;
  table.ResetRanges(false);
  table.SetPeriodStart(first);
  table.SetPeriodEnd(last);
  if (table.TableKind() == table_kind::kDownloaded && !d.IndexPath.empty()) {
    // The file is read again for the new period; reading it replaces the
    // component settings, which are the project's own, so they are set
    // aside and put back.
    std::vector<TComponentValues> kept;
    for (int position = 1; position <= table.Count(); ++position)
      kept.push_back(table.GetComponent(position));
    // force makes the read happen even though the file name is unchanged.
    d.SwitchIndexFile(d.IndexPath, true);
    for (const TComponentValues& values : kept) {
      // Settings are put back by name, because the read may place components in other slots; a
      // name the new read lacks is dropped.
      const int slot = d.IndexTable->FindComponent(values.Name);
      if (slot != 0) d.IndexTable->ChangeComponent(0, values, slot);
    }
  } else {
    table.RebuildMonthList();
    table.RebuildAllCarryForward();
  }
}

void TProject::ExtendPeriodToPriceMonth() {
  TProjectData& d = Current();
  if (!d.IndexTable) return;
  // Only a start after the price date moves the period; the end stays, and skipStep keeps this
  // inside whatever step the caller runs.
  if (FirstDayOf(d.IndexTable->PeriodStart()) > DateOf(d.PriceReferenceDate))
    SetIndexPeriod(MonthKeyOf(d.PriceReferenceDate), d.IndexTable->PeriodEnd(), true);
}

bool TProject::AdjustPeriodToPriceMonth(TMonthKey& first, TMonthKey& last) const {
  const TDateTime price = DateOf(Current().PriceReferenceDate);
  const TMonthKey priceMonth = MonthKeyOf(price);
  // When MonthKeyOf gives 0, neither key is touched.
  if (priceMonth == 0) return false;
  bool set = false;
  if (FirstDayOf(first) > price) {
    first = priceMonth;
    set = true;
  }
  if (FirstDayOf(last) < price) {
    last = priceMonth;
    set = true;
  }
  return set;
}

void TProject::SetIndexPicture(const TPicture* picture) {
  const auto& current = Current().IndexPicture;
  // Pictures are compared by value, so setting an equal picture makes no step.
  const bool same = picture == nullptr ? current == nullptr
                                       : current != nullptr && *current == *picture;
  if (same) return;
  BeginStep(true);
  if (picture == nullptr)
    Current().IndexPicture.reset();
  else
    Current().IndexPicture = std::make_shared<const TPicture>(*picture);
}

}  // namespace pc::project
