/*
 * Stores installments in slots 1..count_, sorted by end day, each day used once. The slots are
 * grouped in blocks of kBlockSize held through shared pointers, alongside per-block calculation
 * results and a cached map from grid rows to slots and sub-periods. Copies share blocks;
 * MutableBlock and MutableResults clone a block another copy still holds before any write, so
 * edits in one copy leave the other's data as it was. Inserting, moving and deleting keep the
 * sort, drop results from the first affected slot on and call Invalidate. The new-installment
 * entry gathers a name, an end date and amounts until CommitNewEntry inserts it.
 */
#include "installments/termijn_config.h"

#include "common/typed_input.h"

#include <bit>
#include <cmath>

#include "common/date_text.h"
#include "indextable/bd_config.h"
#include "installments/day_calendar.h"
#include "installments/termijn_storage.h"

namespace pc {

using installments::TInstallmentBlock;
using installments::TInstallmentRecord;
using installments::TResultBlock;
using installments::TRowMap;

namespace {

// Slot s lives in block (s - 1) / kB at item (s - 1) % kB, so slot kB + 1 is item 0 of block 1.
constexpr int kB = TTermijnConfig::kBlockSize;

// Compares bit patterns, so 0.0 and -0.0 differ and a NaN equals a NaN with the same bits.
bool SameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Whether a date value names a calendar day of the years 1..9999.
bool IsUsableDate(TDateTime date) {
  if (!std::isfinite(date)) return false;
  const double whole = std::trunc(date);
  return whole >= installments::kFirstSupportedDay && whole <= installments::kLastSupportedDay;
}

// The day of a usable date, time of day cut off toward zero.
std::int32_t DayOf(TDateTime date) { return static_cast<std::int32_t>(std::trunc(date)); }

// Unusable dates become 0; usable ones lose their time of day.
TDateTime WholeDayOrZero(TDateTime date) { return IsUsableDate(date) ? std::trunc(date) : 0.0; }

// Returned for a slot in an unallocated block, so the readers need no null check.
const TInstallmentRecord kEmptyRecord{};

// Checks component slots 1..kMaxComponents only; index 0 is never looked at. With allowKeep,
// HUGE_VAL passes as the keep marker, but negative infinity and NaN never do.
bool AllFinite(const TComponentAmounts& amounts, bool allowKeep) {
  for (int i = 1; i <= kMaxComponents; ++i) {
    const double v = amounts[i];
    if (!std::isfinite(v) && !(allowKeep && v == HUGE_VAL)) return false;
  }
  return true;
}

}  // namespace

// Equal only when bit for bit identical: the period offsets, the day counts, every begin date of
// the block and every field of every sub-period.
bool installments::SameResults(const TResultBlock& a, const TResultBlock& b) {
  if (a.First != b.First || a.Days != b.Days || a.Periods.size() != b.Periods.size()) return false;
  for (int i = 0; i < kB; ++i) {
    if (!SameBits(a.BeginDate[i], b.BeginDate[i])) return false;
  }
  for (std::size_t i = 0; i < a.Periods.size(); ++i) {
    const TTermijnPeriod& x = a.Periods[i];
    const TTermijnPeriod& y = b.Periods[i];
    if (x.Days != y.Days || x.Component != y.Component || !SameBits(x.BeginDate, y.BeginDate) ||
        !SameBits(x.EndDate, y.EndDate) || !SameBits(x.Amount, y.Amount) ||
        !SameBits(x.Result.ComponentAmount, y.Result.ComponentAmount) ||
        !SameBits(x.Result.Change, y.Result.Change) ||
        !SameBits(x.Result.Correction, y.Result.Correction)) {
      return false;
    }
  }
  return true;
}

// A sub-period carries the result of one component. Index 0 gives its component amount and
// correction with no change, and its own component index gives the full triple. Any other index,
// or a period with component 0, gives zeros.
TResultTriple TTermijnPeriod::Triple(int index) const {
  if (Component == 0) return {};
  if (index == 0) return {Result.ComponentAmount, 0.0, Result.Correction};
  if (index == Component) return Result;
  return {};
}

// ---- construction and copies ------------------------------------------------

TTermijnConfig::TTermijnConfig(const TBDConfig* indexTable) : indexTable_(indexTable) {}
TTermijnConfig::~TTermijnConfig() = default;
// Copies the shared pointers, so blocks, results and the cached row map are shared until one side
// writes through MutableBlock or MutableResults.
TTermijnConfig::TTermijnConfig(const TTermijnConfig& other) = default;
TTermijnConfig& TTermijnConfig::operator=(const TTermijnConfig& other) = default;
TTermijnConfig::TTermijnConfig(TTermijnConfig&&) noexcept = default;
TTermijnConfig& TTermijnConfig::operator=(TTermijnConfig&&) noexcept = default;

void TTermijnConfig::CopyFrom(const TTermijnConfig& other) {
  if (this != &other) *this = other;
}

// Counts installment and result blocks that point to the same storage in both sets; an unallocated
// block never counts. Right after a copy, each allocated block counts once.
int TTermijnConfig::SharedBlocks(const TTermijnConfig& other) const {
  int shared = 0;
  for (int b = 0; b < kBlockCount; ++b) {
    if (blocks_[b] && blocks_[b] == other.blocks_[b]) ++shared;
    if (results_[b] && results_[b] == other.results_[b]) ++shared;
  }
  return shared;
}

// ---- set-up -----------------------------------------------------------------

void TTermijnConfig::SetProjectDates(TDateTime priceReferenceDate, TDateTime tenderDate,
                                     TDateTime startOfWorks) {
  priceReferenceDate_ = WholeDayOrZero(priceReferenceDate);
  tenderDate_ = WholeDayOrZero(tenderDate);
  startOfWorks_ = WholeDayOrZero(startOfWorks);
}

void TTermijnConfig::SetIndexTable(const TBDConfig* indexTable) { indexTable_ = indexTable; }

void TTermijnConfig::SetCurrentComponent(int position) {
  // Positions outside 0..kMaxComponents fall back to 0.
  currentComponent_ = position >= 0 && position <= kMaxComponents ? position : 0;
}

void TTermijnConfig::SetSimplified(int method) {
  simplified_ = method == static_cast<int>(TCalcMethod::Simplified);
}

// ---- blocks -----------------------------------------------------------------

const TInstallmentBlock* TTermijnConfig::BlockOf(int slot) const {
  // Null for slots outside 1..count_ and for blocks not yet allocated.
  if (slot < 1 || slot > count_) return nullptr;
  return blocks_[(slot - 1) / kB].get();
}

// Allocates an empty block on first write. It clones one that another copy still holds (use_count
// above 1), so the write never reaches that copy.
TInstallmentBlock& TTermijnConfig::MutableBlock(int block) {
  std::shared_ptr<TInstallmentBlock>& p = blocks_[block];
  if (!p) {
    p = std::make_shared<TInstallmentBlock>();
  } else if (p.use_count() > 1) {
    p = std::make_shared<TInstallmentBlock>(*p);
  }
  return *p;
}

// The same copy-on-write rule, applied to the result blocks.
TResultBlock& TTermijnConfig::MutableResults(int block) {
  std::shared_ptr<TResultBlock>& p = results_[block];
  if (!p) {
    p = std::make_shared<TResultBlock>();
  } else if (p.use_count() > 1) {
    p = std::make_shared<TResultBlock>(*p);
  }
  return *p;
}

namespace {
const TInstallmentRecord& RecordIn(const TInstallmentBlock* block, int slot) {
  return block ? block->Items[(slot - 1) % kB] : kEmptyRecord;
}
}  // namespace

// Copies the record of slot `from` into slot `to` (both 1..999).
void TTermijnConfig::MoveSlot(int from, int to) {
  // The record is copied by value before MutableBlock runs, since that may swap the target block
  // for a clone.
  const TInstallmentRecord rec = RecordIn(blocks_[(from - 1) / kB].get(), from);
  MutableBlock((to - 1) / kB).Items[(to - 1) % kB] = rec;
}

// Shifts later slots down by one, clears the old last slot and keeps the current slot on the same
// installment. With 5 slots and slot 2 removed, slots 3..5 become 2..4; a current slot of 4
// becomes 3, and a current slot of 2 becomes 0. Callers pass a slot in 1..count_.
void TTermijnConfig::RemoveSlot(int slot) {
  for (int i = slot; i < count_; ++i) MoveSlot(i + 1, i);
  MutableBlock((count_ - 1) / kB).Items[(count_ - 1) % kB] = TInstallmentRecord{};
  --count_;
  if (currentSlot_ == slot) {
    currentSlot_ = 0;
  } else if (currentSlot_ > slot) {
    --currentSlot_;
  }
}

// Results of slots from `slot` on no longer belong to their installments.
void TTermijnConfig::ResetResultsFrom(int slot) {
  // Only the block holding `slot` is cut in place. Its periods from that slot's first offset on
  // are dropped, and the offsets of that item and all later ones point to the cut, so their spans
  // are empty. Their begin dates and days are zeroed, and every later result block is released. A
  // slot past the last block returns without calling Invalidate.
  if (slot < 1) slot = 1;
  const int block = (slot - 1) / kB;
  if (block >= kBlockCount) return;
  if (results_[block]) {
    TResultBlock& r = MutableResults(block);
    const int item = (slot - 1) % kB;
    r.Periods.resize(r.First[item]);
    for (int i = item; i < kB; ++i) {
      r.BeginDate[i] = 0;
      r.Days[i] = 0;
      r.First[i + 1] = r.First[item];
    }
  }
  for (int b = block + 1; b < kBlockCount; ++b) results_[b].reset();
  Invalidate();
}

// ---- installment operations -------------------------------------------------

bool TTermijnConfig::InsertInstallment(std::string_view name, const TComponentAmounts& componentAmounts,
                                       int row, double amount, TDateTime endDate) {
  // Row 0 adds a new installment, which needs a free slot. A nonzero row moves the installment
  // shown there and needs no extra slot.
  if (row == 0 && count_ >= kMaxInstallments) return false;
  int moving = 0;
  if (row != 0) {
    moving = RowToSlot(row);
    if (moving == 0) return false;
  }
  // All component amounts must be finite here; the keep marker is accepted only by
  // ChangeInstallment.
  if (!std::isfinite(amount) || !IsUsableDate(endDate) || !AllFinite(componentAmounts, false)) {
    return false;
  }
  const std::int32_t endDay = DayOf(endDate);
  if (endDay < DayOf(startOfWorks_)) return false;

  // First slot whose end day lies after the new one (slots are sorted).
  int lo = 1;
  // Upper bound over slots 1..count_ by end day. With end days 10, 20, 30 and a new day 25, lo
  // ends at 3. A new day of 20 also gives 3, and the check below then refuses it as taken.
  int hi = count_ + 1;
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (DayOf(EndDate(mid)) <= endDay) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  int at = lo;
  if (at > 1 && DayOf(EndDate(at - 1)) == endDay) return false;

  // For a move, `at` was found before the old slot was removed, so past that slot it shifts down
  // by one. With end days 10, 20, 30, 40 and slot 2 moved to 35, at is 4, becomes 3, and the order
  // becomes 10, 30, 35, 40.
  bool expanded = false;
  if (moving != 0) {
    expanded = Expanded(moving);
    RemoveSlot(moving);
    if (at > moving) --at;
  }
  // Moves slots from the end down to `at`, so each record is copied before its slot is
  // overwritten.
  for (int i = count_; i >= at; --i) MoveSlot(i, i + 1);

  TInstallmentRecord rec;
  rec.SetName(name);
  rec.Expanded = expanded;
  rec.EndDate = static_cast<TDateTime>(endDay);
  rec.Amount = amount;
  rec.ComponentAmounts = componentAmounts;
  // Index 0 of the stored component amounts is always 0.
  rec.ComponentAmounts[0] = 0;
  MutableBlock((at - 1) / kB).Items[(at - 1) % kB] = rec;
  ++count_;
  currentSlot_ = at;
  // Results are dropped from the earlier of the old and new slot, since every slot from there on
  // holds a different installment than before.
  ResetResultsFrom(moving != 0 && moving < at ? moving : at);
  return true;
}

bool TTermijnConfig::ChangeInstallment(int row, std::string_view name,
                                       const TComponentAmounts& componentAmounts, double amount,
                                       TDateTime endDate) {
  const int slot = RowToSlot(row);
  if (slot == 0) return false;
  // HUGE_VAL as an amount, an empty name and an end date of 0 each mean "keep the stored value".
  // An empty name or a zero date can therefore not be set through this call.
  const bool keepAmount = amount == HUGE_VAL;
  const bool keepDate = endDate == 0;
  if ((!keepAmount && !std::isfinite(amount)) || (!keepDate && !IsUsableDate(endDate)) ||
      !AllFinite(componentAmounts, true)) {
    return false;
  }
  const TInstallmentRecord& stored = RecordIn(BlockOf(slot), slot);
  TInstallmentRecord wanted = stored;
  if (!name.empty()) wanted.SetName(name);
  if (!keepAmount) wanted.Amount = amount;
  for (int i = 1; i <= kMaxComponents; ++i) {
    if (componentAmounts[i] != HUGE_VAL) wanted.ComponentAmounts[i] = componentAmounts[i];
  }
  // A new end day turns the change into a move through InsertInstallment, which checks start of
  // works and duplicates and sorts again. A new date on the same day changes nothing.
  if (!keepDate && DayOf(endDate) != DayOf(stored.EndDate)) {
    return InsertInstallment(wanted.NameText(), wanted.ComponentAmounts, row, wanted.Amount, endDate);
  }
  // Only a real difference is written, so an unchanged block stays shared. The result is true
  // either way.
  bool differs = wanted.NameLength != stored.NameLength ||
                 std::memcmp(wanted.Name, stored.Name, sizeof wanted.Name) != 0 ||
                 !SameBits(wanted.Amount, stored.Amount);
  for (int i = 1; i <= kMaxComponents && !differs; ++i) {
    differs = !SameBits(wanted.ComponentAmounts[i], stored.ComponentAmounts[i]);
  }
  if (differs) MutableBlock((slot - 1) / kB).Items[(slot - 1) % kB] = wanted;
  return true;
}

bool TTermijnConfig::DeleteInstallment(int row) {
  const int slot = RowToSlot(row);
  return slot != 0 && DeleteInstallmentSlot(slot);
}

bool TTermijnConfig::DeleteInstallmentSlot(int slot) {
  if (slot < 1 || slot > count_) return false;
  RemoveSlot(slot);
  // Results are dropped from the removed slot on, since every later installment moved up one slot.
  ResetResultsFrom(slot);
  return true;
}

bool TTermijnConfig::GetInstallmentAtRow(int row, int& slot, TInstallmentData& data) const {
  slot = RowToSlot(row);
  return slot != 0 && GetInstallment(slot, false, data);
}

// With displayOrder false, the amounts are indexed by storage slot. With it true, they are indexed
// by the index table's display position, and index 0 and positions past the table stay 0.
bool TTermijnConfig::GetInstallment(int slot, bool displayOrder, TInstallmentData& data) const {
  if (slot < 1 || slot > count_) return false;
  const TInstallmentRecord& rec = RecordIn(BlockOf(slot), slot);
  data.Name = rec.NameText();
  data.EndDate = rec.EndDate;
  data.Amount = rec.Amount;
  if (!displayOrder) {
    data.ComponentAmounts = rec.ComponentAmounts;
    return true;
  }
  data.ComponentAmounts.fill(0);
  const int n = indexTable_ ? indexTable_->Count() : 0;
  for (int pos = 1; pos <= n && pos <= kMaxComponents; ++pos) {
    const int cs = indexTable_->SlotAt(pos);
    if (cs >= 1 && cs <= kMaxComponents) data.ComponentAmounts[pos] = rec.ComponentAmounts[cs];
  }
  return true;
}

std::string TTermijnConfig::Name(int slot) const { return RecordIn(BlockOf(slot), slot).NameText(); }
TDateTime TTermijnConfig::EndDate(int slot) const { return RecordIn(BlockOf(slot), slot).EndDate; }
double TTermijnConfig::Amount(int slot) const { return RecordIn(BlockOf(slot), slot).Amount; }
bool TTermijnConfig::Expanded(int slot) const { return RecordIn(BlockOf(slot), slot).Expanded; }

double TTermijnConfig::ComponentAmount(int slot, int componentSlot) const {
  if (componentSlot < 1 || componentSlot > kMaxComponents) return 0;
  return RecordIn(BlockOf(slot), slot).ComponentAmounts[componentSlot];
}

void TTermijnConfig::DropComponentAmounts(int componentSlot) {
  if (componentSlot < 1 || componentSlot > kMaxComponents) return;
  for (int slot = 1; slot <= count_; ++slot) {
    // Only blocks that hold an amount of the component are touched, so the
    // others stay shared with earlier copies.
    if (!SameBits(ComponentAmount(slot, componentSlot), 0.0)) {
      MutableBlock((slot - 1) / kB).Items[(slot - 1) % kB].ComponentAmounts[componentSlot] = 0;
    }
  }
}

// A binary search that relies on the slots staying sorted by end day.
bool TTermijnConfig::HasEndDate(TDateTime date) const {
  if (!IsUsableDate(date)) return false;
  const std::int32_t day = DayOf(date);
  int lo = 1;
  int hi = count_;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    const std::int32_t d = DayOf(EndDate(mid));
    if (d == day) return true;
    if (d < day) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return false;
}

// Empties the set but keeps the index table, project dates, method, current component and message
// target.
void TTermijnConfig::Clear() {
  for (auto& b : blocks_) b.reset();
  for (auto& r : results_) r.reset();
  count_ = 0;
  currentSlot_ = 0;
  computedComponent_ = 0;
  correctionTotal_.fill(0);
  amountTotal_.fill(0);
  newEntry_ = TNewEntry{};
  Invalidate();
}

// ---- grid rows ----------------------------------------------------------------

void TTermijnConfig::EnsureRowMap() const {
  // Built lazily after rowMap_ was emptied and assigned as a whole, so a copy that still holds the
  // old pointer keeps its own map.
  if (rowMap_) return;
  auto map = std::make_shared<TRowMap>();
  map->Rows.reserve(static_cast<std::size_t>(count_));
  for (int slot = 1; slot <= count_; ++slot) {
    map->Rows.push_back({static_cast<std::uint16_t>(slot), 0});
    // GridRow[slot] is the 1-based grid row of the installment's own row.
    map->GridRow[slot] = static_cast<std::uint16_t>(map->Rows.size());
    if (!Expanded(slot)) continue;
    const std::size_t periods = SubPeriods(slot).size();
    const std::size_t laterRows = static_cast<std::size_t>(count_ - slot);
    // Sub-period rows are shown only if they fit within kMaxInstallmentRows together with one row
    // for each later installment; otherwise the stored flag stays set but the installment shows
    // collapsed. For example, 3 rows so far, 5 sub-periods and 2 later installments need 10 rows.
    if (map->Rows.size() + periods + laterRows > static_cast<std::size_t>(kMaxInstallmentRows)) {
      continue;
    }
    map->ShownExpanded[slot] = true;
    for (std::size_t k = 1; k <= periods; ++k) {
      map->Rows.push_back({static_cast<std::uint16_t>(slot), static_cast<std::uint16_t>(k)});
    }
  }
  rowMap_ = std::move(map);
}

void TTermijnConfig::BuildRowMap() const {
  rowMap_.reset();
  EnsureRowMap();
}

int TTermijnConfig::RowCount() const {
  EnsureRowMap();
  return static_cast<int>(rowMap_->Rows.size());
}

TRowRef TTermijnConfig::RowAt(int row) const {
  EnsureRowMap();
  // Rows outside 1..row count give an empty reference, whose slot callers check against 0.
  if (row < 1 || row > static_cast<int>(rowMap_->Rows.size())) return {};
  return rowMap_->Rows[static_cast<std::size_t>(row - 1)];
}

int TTermijnConfig::RowToSlot(int row) const { return RowAt(row).Slot; }

int TTermijnConfig::GridRow(int slot) const {
  if (slot < 1 || slot > count_) return 0;
  EnsureRowMap();
  return rowMap_->GridRow[slot];
}

int TTermijnConfig::CurrentRow() const { return GridRow(currentSlot_); }

bool TTermijnConfig::IsExpanded(int row) const {
  const int slot = RowToSlot(row);
  // RowToSlot has built the row map, so rowMap_ is set here. The shown state is read, not the
  // stored flag.
  return slot != 0 && rowMap_->ShownExpanded[slot];
}

bool TTermijnConfig::Expand(int row) {
  const int slot = RowToSlot(row);
  if (slot == 0) return false;
  if (rowMap_->ShownExpanded[slot]) return true;
  const std::size_t periods = SubPeriods(slot).size();
  // Refuses when the sub-period rows would push the grid past kMaxInstallmentRows. Only the stored
  // flag is set here; EnsureRowMap adds the rows when it builds the map again.
  if (rowMap_->Rows.size() + periods > static_cast<std::size_t>(kMaxInstallmentRows)) return false;
  MutableBlock((slot - 1) / kB).Items[(slot - 1) % kB].Expanded = true;
  Invalidate();
  return true;
}

bool TTermijnConfig::Collapse(int row) {
  const int slot = RowToSlot(row);
  if (slot == 0) return false;
  if (Expanded(slot)) {
    MutableBlock((slot - 1) / kB).Items[(slot - 1) % kB].Expanded = false;
    Invalidate();
  }
  return true;
}

void TTermijnConfig::CollapseAll() {
  for (int slot = 1; slot <= count_; ++slot) {
    if (Expanded(slot)) MutableBlock((slot - 1) / kB).Items[(slot - 1) % kB].Expanded = false;
  }
  Invalidate();
}

// ---- new entry ----------------------------------------------------------------

bool TTermijnConfig::NewEntryComplete() const {
  // An entry can be inserted only once it has a name and a nonzero end date; amounts are optional.
  return !newEntry_.Name.empty() && newEntry_.EndDate != 0;
}

bool TTermijnConfig::SetNewName(std::string_view name) {
  newEntry_.Name.assign(name.substr(0, kMaxInstallmentNameLength));
  return NewEntryComplete();
}

bool TTermijnConfig::SetNewEndDate(TDateTime endDate) {
  newEntry_.EndDate = endDate;
  return NewEntryComplete();
}

bool TTermijnConfig::SetNewAmount(double amount) {
  newEntry_.Amount = amount;
  return NewEntryComplete();
}

bool TTermijnConfig::SetNewComponentAmount(int position, double amount) {
  newEntry_.ComponentPosition =
      static_cast<std::uint8_t>(position >= 0 && position <= kMaxComponents ? position : 0);
  newEntry_.ComponentAmount = amount;
  return NewEntryComplete();
}

void TTermijnConfig::ClearNewEntry() { newEntry_ = TNewEntry{}; }

bool TTermijnConfig::NewAmountAllowed(double value, bool isComponentAmount) const {
  // Keeps the component amount no higher than the installment amount, checked from both sides.
  // With an amount of 1000, a component amount of 1200 is refused. With a component amount of 500,
  // an amount of 400 is refused.
  const bool allowed = isComponentAmount ? value <= newEntry_.Amount : value >= newEntry_.ComponentAmount;
  if (!allowed) ShowMessage(std::string(kMsgComponentSumTooHigh));
  return allowed;
}

bool TTermijnConfig::CommitNewEntry() {
  if (!NewEntryComplete()) return false;
  TComponentAmounts amounts{};
  // The entry holds a display position. Its amount is stored under the component slot the index
  // table maps that position to, and dropped when there is no table or no valid slot.
  if (newEntry_.ComponentPosition != 0 && indexTable_) {
    const int cs = indexTable_->SlotAt(newEntry_.ComponentPosition);
    if (cs >= 1 && cs <= kMaxComponents) amounts[cs] = newEntry_.ComponentAmount;
  }
  // On failure, such as a taken end date or a full set, the entry is kept.
  if (!InsertInstallment(newEntry_.Name, amounts, 0, newEntry_.Amount, newEntry_.EndDate)) return false;
  ClearNewEntry();
  return true;
}

// ---- entry checks ---------------------------------------------------------------

void TTermijnConfig::ShowMessage(const std::string& text) const {
  if (messageUi_) messageUi_->ShowMessage(text);
}

TEndDateResult TTermijnConfig::CheckEndDate(std::string_view text, bool showMessages) const {
  return CheckEndDate(text, showMessages, CurrentYear());
}

TEndDateResult TTermijnConfig::CheckEndDate(std::string_view text, bool showMessages,
                                            int currentYear) const {
  // Checks in order: a readable, usable date, then not before the start of works, then not already
  // an end date. With messages, a failure returns date 0. Without, the read date comes back with
  // the failure code, except for NoDate.
  const std::optional<TDateTime> date = ReadDateText(text, currentYear);
  if (!date || !IsUsableDate(*date)) {
    if (showMessages)
      ShowMessage(text.empty() ? std::string(kMsgNoValidDate) : RefusedInputMessage(TInputKind::Date, text));
    return {0, TEndDateCheck::NoDate};
  }
  if (DayOf(*date) < DayOf(startOfWorks_)) {
    if (!showMessages) return {*date, TEndDateCheck::BeforeStartOfWorks};
    ShowMessage(std::string(kMsgBeforeStartOfWorks));
    return {0, TEndDateCheck::BeforeStartOfWorks};
  }
  if (HasEndDate(*date)) {
    if (!showMessages) return {*date, TEndDateCheck::EndDateTaken};
    ShowMessage(std::string(kMsgEndDateTaken));
    return {0, TEndDateCheck::EndDateTaken};
  }
  return {*date, TEndDateCheck::Valid};
}

// ---- derived results --------------------------------------------------------------

TDateTime TTermijnConfig::BeginDate(int slot) const {
  if (slot < 1 || slot > count_ || !results_[(slot - 1) / kB]) return 0;
  return results_[(slot - 1) / kB]->BeginDate[(slot - 1) % kB];
}

std::uint32_t TTermijnConfig::Days(int slot) const {
  if (slot < 1 || slot > count_ || !results_[(slot - 1) / kB]) return 0;
  return results_[(slot - 1) / kB]->Days[(slot - 1) % kB];
}

std::span<const TTermijnPeriod> TTermijnConfig::SubPeriods(int slot) const {
  if (slot < 1 || slot > count_ || !results_[(slot - 1) / kB]) return {};
  const TResultBlock& r = *results_[(slot - 1) / kB];
  const int item = (slot - 1) % kB;
  // The periods of a block's items lie back to back in Periods; item i owns [First[i], First[i +
  // 1]).
  return std::span<const TTermijnPeriod>(r.Periods.data() + r.First[item],
                                         r.First[item + 1] - r.First[item]);
}

double TTermijnConfig::InstallmentComponentAmount(int slot) const {
  double sum = 0;
  // Sums the slot's sub-periods, giving 0 when no results exist for it.
  for (const TTermijnPeriod& p : SubPeriods(slot)) sum += p.Result.ComponentAmount;
  return sum;
}

double TTermijnConfig::InstallmentCorrection(int slot) const {
  double sum = 0;
  for (const TTermijnPeriod& p : SubPeriods(slot)) sum += p.Result.Correction;
  return sum;
}

double TTermijnConfig::CorrectionTotal(int index) const {
  // Indexes 0..kMaxComponents; any other index gives 0.
  return index >= 0 && index <= kMaxComponents ? correctionTotal_[index] : 0.0;
}

double TTermijnConfig::AmountTotal(int index) const {
  return index >= 0 && index <= kMaxComponents ? amountTotal_[index] : 0.0;
}

}  // namespace pc
