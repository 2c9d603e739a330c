/*
 * Turns one committed grid-cell text into a change of the installment set. CommitInstallmentCell
 * trims both texts, then sends the row just below the last grid row to the new-entry rules and
 * rows 1..RowCount to the rules for the installment that row belongs to; it ignores any other row.
 * Each column rule reads and checks the text and calls TTermijnConfig mutators. It then reports in
 * a TCellEditResult whether the set changed, whether results must be recalculated and which row to
 * select.
 */
#include "installments/termijn_cell_edit.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "common/text_routines.h"
#include "common/typed_input.h"
#include "indextable/bd_config.h"
#include "installments/amount_reading.h"
#include "installments/termijn_grid.h"

namespace pc {
namespace {

// Passed to ChangeInstallment for each amount to keep. That call treats HUGE_VAL, positive
// infinity for double, as "leave the stored value".
constexpr double kKeep = std::numeric_limits<double>::infinity();

// Strips only spaces and tabs at both ends. A text made only of those becomes empty, which the
// column rules read as 0, as clearing a field or as deleting an installment.
std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::string();
  const std::size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

// An amount that does not read: the message quotes it and nothing changes.
TCellEditResult Refused(const TTermijnConfig& set, const std::string& text) {
  set.ShowMessage(RefusedInputMessage(TInputKind::Amount, text));
  return {};
}

// Every entry, index 0 included, is set to keep. ChangeInstallment then alters no component amount
// unless the caller overwrites one slot.
TComponentAmounts KeepAll() {
  TComponentAmounts amounts;
  amounts.fill(kKeep);
  return amounts;
}

// Once the entry has both a name and an end date and is inserted, this reports a change that needs
// recalculation and selects the new installment's row; InsertInstallment makes it the current
// slot. If insertion fails, for example because the end date is taken, the entry stays and only
// `changed` is reported.
TCellEditResult CommitEntry(TTermijnConfig& set, bool changed) {
  TCellEditResult result;
  result.Changed = changed;
  if (set.NewEntryComplete() && set.CommitNewEntry()) {
    result.Changed = true;
    result.Recalculate = true;
    result.SelectRow = set.CurrentRow();
  }
  return result;
}

TCellEditResult CommitNewRow(TTermijnConfig& set, int column, const std::string& before, const std::string& text) {
  if (text == before) return {};
  const TNewEntry& entry = set.NewEntry();
  switch (column) {
    case 1: {
      const std::string name = CutText(text, kMaxInstallmentNameLength);
      if (name == entry.Name) return {};
      set.SetNewName(name);
      return CommitEntry(set, true);
    }
    case 3: {
      // Clearing the end date counts as a change only when one was set. Nothing is inserted.
      if (text.empty()) {
        const bool had = entry.EndDate != 0;
        set.SetNewEndDate(0);
        return {had, false, 0};
      }
      // CheckEndDate shows its own message for an unreadable date, one before the start of works
      // or one already in use.
      const TEndDateResult checked = set.CheckEndDate(text, true);
      if (checked.Code != TEndDateCheck::Valid) return {};
      set.SetNewEndDate(checked.Date);
      return CommitEntry(set, true);
    }
    case 5:
    case 6: {
      const bool isComponent = column == 6;
      // An empty cell reads as 0. A zero is stored without the mutual check below, and for the
      // component amount it also drops the selected component position.
      const std::optional<double> read = text.empty() ? 0.0 : TryReadInstallmentAmount(text);
      if (!read) return Refused(set, text);
      const double value = *read;
      const double stored = isComponent ? entry.ComponentAmount : entry.Amount;
      if (value == 0) {
        if (isComponent)
          set.SetNewComponentAmount(0, 0);
        else
          set.SetNewAmount(0);
        return {stored != 0, false, 0};
      }
      // The installment amount and the component amount are checked against each other by
      // NewAmountAllowed, which shows its own message when it refuses.
      if (!set.NewAmountAllowed(value, isComponent)) return {};
      if (isComponent)
        set.SetNewComponentAmount(set.CurrentComponent(), value);
      else
        set.SetNewAmount(value);
      return CommitEntry(set, value != stored);
    }
    default: return {};
  }
}

// Deletion moves later slots up and drops their results, so a recalculation is reported.
TCellEditResult Deleted(TTermijnConfig& set, int row) {
  if (!set.DeleteInstallment(row)) return {};
  return {true, true, 0};
}

TCellEditResult CommitInstallmentRow(TTermijnConfig& set, int row, int column, const std::string& before,
                                     const std::string& text) {
  int slot = 0;
  TInstallmentData data;
  // A sub-period row resolves to its installment's slot, so edits there apply to that installment.
  // `data` holds component amounts indexed by storage slot.
  if (!set.GetInstallmentAtRow(row, slot, data)) return {};
  switch (column) {
    case 1: {
      if (text.empty()) return Deleted(set, row);
      const std::string name = CutText(text, kMaxInstallmentNameLength);
      // A rename reports no recalculation.
      if (name == before || name == data.Name) return {};
      const bool ok = set.ChangeInstallment(row, name, KeepAll(), kKeep, 0);
      return {ok, false, 0};
    }
    case 3: {
      if (text.empty()) return Deleted(set, row);
      if (text == before) return {};
      const TEndDateResult checked = set.CheckEndDate(text, true);
      if (checked.Code != TEndDateCheck::Valid) return {};
      // Compares whole days, so a new time of day alone is not a move. A real move goes through
      // InsertInstallment, which makes the moved installment current, so its new grid row is
      // selected.
      if (std::floor(checked.Date) == std::floor(data.EndDate)) return {};
      if (!set.ChangeInstallment(row, data.Name, data.ComponentAmounts, data.Amount, checked.Date)) return {};
      return {true, true, set.CurrentRow()};
    }
    case 5: {
      if (text == before) return {};
      const std::optional<double> read = text.empty() ? 0.0 : TryReadInstallmentAmount(text);
      if (!read) return Refused(set, text);
      const double value = *read;
      if (value == data.Amount) return {};
      // The empty name keeps the stored one, so only the amount is replaced.
      const bool ok = set.ChangeInstallment(row, "", KeepAll(), value, 0);
      return {ok, ok, 0};
    }
    case 6: {
      if (text == before) return {};
      const TBDConfig* table = set.IndexTable();
      const int position = set.CurrentComponent();
      // Only a variable component selected in the grid can be edited here. Its display position is
      // mapped to the storage slot that the amounts are indexed by.
      if (!table || position < 1 || position > table->Count() || !table->GetComponent(position).Variable)
        return {};
      const int componentSlot = table->SlotAt(position);
      const std::optional<double> read = text.empty() ? 0.0 : TryReadInstallmentAmount(text);
      if (!read) return Refused(set, text);
      const double value = *read;
      if (value == data.ComponentAmounts[static_cast<std::size_t>(componentSlot)]) return {};
      TComponentAmounts amounts = KeepAll();
      amounts[static_cast<std::size_t>(componentSlot)] = value;
      const bool ok = set.ChangeInstallment(row, "", amounts, kKeep, 0);
      return {ok, ok, 0};
    }
    default: return {};
  }
}

}  // namespace

TCellEditResult CommitInstallmentCell(TTermijnConfig& set, int row, int column, std::string_view before,
                                      std::string_view after) {
  const std::string text = Trimmed(after);
  const std::string old = Trimmed(before);
  // The new-installment row follows the last grid row: with 4 grid rows, row 5 edits the new
  // entry.
  if (row == set.RowCount() + 1) return CommitNewRow(set, column, old, text);
  if (row < 1 || row > set.RowCount()) return {};
  return CommitInstallmentRow(set, row, column, old, text);
}

}  // namespace pc
