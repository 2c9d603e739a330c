/*
 * Turns pasted clipboard text into candidate installments, checks them, and adds the accepted ones
 * to a termijn set. SplitPastedRows cuts the text into rows of at most kPastedFieldsKept raw
 * fields. ReadPastedInstallments trims each row, reads it in the short or the grid layout, checks
 * the end date against the set and notes unreadable amounts; it then calls MarkPasteConflicts to
 * mark in-list duplicates and rows beyond the room left. AddPastedInstallments inserts the
 * Accepted candidates into a copy of the set and keeps the copy only when every insert succeeded.
 */
#include "installments/termijn_paste.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/date_text.h"
#include "common/date_time.h"
#include "common/number_text.h"
#include "common/text_routines.h"
#include "installments/amount_reading.h"

namespace pc {
namespace {

// Only spaces are stripped; tabs cannot reach here because they separate fields. Example: "  ab c
// " gives "ab c", and an all-space field gives "".
std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::string();
  const std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

bool AllEmpty(const std::vector<std::string>& fields) {
  return std::all_of(fields.begin(), fields.end(), [](const std::string& f) { return f.empty(); });
}

// Drops the fraction of the date value, so two end dates on the same day compare equal. Example:
// 45000.25 and 45000.9 both give 45000.
double Day(TDateTime date) { return std::floor(date); }

}  // namespace

std::string PasteStatusText(TPasteStatus status) {
  switch (status) {
    case TPasteStatus::Accepted: return "Goedgekeurd";
    case TPasteStatus::NoDate: return "Geen geldige datum!";
    case TPasteStatus::BeforeStartOfWorks: return "Datum ligt voor uitvoer-startdatum!";
    case TPasteStatus::EndDateTaken: return "Datum reeds in gebruik!";
    case TPasteStatus::DuplicateInList: return "Datum reeds in deze lijst!";
    case TPasteStatus::NoName: return "Geen termijnnaam!";
    case TPasteStatus::NoRoom: return "Maximum aantal termijnen bereikt!";
    case TPasteStatus::NoAmount: return "Geen geldig bedrag!";
  }
  // Reached only for a value outside the enumeration, for example one produced by a cast.
  return std::string();
}

std::string PasteStatusText(const TPastedTermijn& candidate) {
  if (candidate.Status != TPasteStatus::NoAmount) return PasteStatusText(candidate.Status);
  // UnreadAmount holds the first unreadable amount field of the row, already shortened by
  // ReadPastedInstallments.
  return "Geen geldig bedrag: \"" + candidate.UnreadAmount + "\"";
}

std::vector<std::vector<std::string>> SplitPastedRows(std::string_view text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string field;
  bool pending = false;  // the current row has begun
  // A field past the kept count is still ended and cleared, only not stored, so the fields after
  // it start empty.
  auto endField = [&] {
    if (row.size() < static_cast<std::size_t>(kPastedFieldsKept)) row.push_back(field);
    field.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\t') {
      endField();
      // Set after a TAB too, so a last row made only of tabs, with no line end, is still emitted.
      pending = true;
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;  // CR LF is one line end
      endField();
      // Every line end pushes a row, even a blank one; "a\tb\n\n" gives {"a","b"} and {""}.
      rows.push_back(std::move(row));
      row.clear();
      pending = false;
    } else if ((c >= 32 && c <= 126) || c >= 160) {
      field.push_back(ch);
      pending = true;
    }
  }
  // Text after the last line end makes one more row; "a\n" gives one row, not two.
  if (pending) {
    endField();
    rows.push_back(std::move(row));
  }
  return rows;
}

TPasteRead ReadPastedInstallments(const TTermijnConfig& set, std::string_view text, bool componentVariable,
                                  int currentYear) {
  TPasteRead read;
  const std::vector<std::vector<std::string>> rows = SplitPastedRows(text);
  bool firstRow = true;
  for (const std::vector<std::string>& raw : rows) {
    std::vector<std::string> fields;
    fields.reserve(raw.size());
    for (const std::string& f : raw) fields.push_back(Trimmed(f));
    if (firstRow) {
      // Taken from the first row even when that row is skipped below, so a single-value paste can
      // still use it.
      read.FirstField = fields.empty() ? std::string() : fields[0];
      firstRow = false;
    }
    // Set before the skip, so a row of empty fields such as "\t" still counts as multi-column.
    if (fields.size() > 1) read.MultiColumn = true;
    if (fields.size() <= 1 || AllEmpty(fields)) continue;
    // Only rows with values reach this check, so RowsBeyondLimit counts only rows that would have
    // become candidates.
    if (static_cast<int>(read.Candidates.size()) >= kMaxPastedInstallments) {
      ++read.RowsBeyondLimit;
      continue;
    }
    // Example: a row "T\tbegin\tend\tdays\tamount" has five fields, so the date is field 2 and the
    // amount field 4. A row "T\tend\tamount" reads its date from field 1 and its amount from field
    // 2.
    const bool gridLayout = fields.size() >= 5;
    const std::size_t dateField = gridLayout ? 2 : 1;
    const std::size_t amountField = gridLayout ? 4 : 2;
    const std::size_t componentField = gridLayout ? 5 : 3;
    // A missing column reads as "", so the amount of a two-field row is 0.
    auto field = [&](std::size_t i) { return i < fields.size() ? fields[i] : std::string(); };

    TPastedTermijn c;
    // The name is cut before it is trimmed, so spaces exposed by the cut are removed too.
    c.Name = Trimmed(CutText(fields[0], kMaxInstallmentNameLength));
    // An empty amount is 0; a text that is no amount is shown, never read as 0.
    bool amountsRead = true;
    // Only the first unreadable field, amount before component, goes to UnreadAmount. Every
    // unreadable field shows its pasted text instead of a formatted 0.
    auto readAmount = [&](const std::string& text, std::string& shown) {
      const std::optional<double> value = text.empty() ? std::optional<double>(0.0) : TryReadInstallmentAmount(text);
      if (value) {
        shown = FormatAmount(*value);
        return *value;
      }
      if (amountsRead) c.UnreadAmount = QuotedInput(text, 14);
      amountsRead = false;
      shown = QuotedInput(text, 14);
      return 0.0;
    };
    c.Amount = readAmount(field(amountField), c.AmountText);
    if (componentVariable) c.ComponentAmount = readAmount(field(componentField), c.ComponentAmountText);
    else c.ComponentAmountText = FormatAmount(0.0);
    const TEndDateResult checked = set.CheckEndDate(field(dateField), false, currentYear);
    if (checked.Code == TEndDateCheck::NoDate) {
      c.Status = TPasteStatus::NoDate;
      c.DateText = CutText(field(dateField), 9);
    } else {
      c.EndDate = checked.Date;
      c.DateText = FormatShortDate(checked.Date);
      // The check's code becomes the status number for number, so the values of the two
      // enumerations must line up.
      c.Status = static_cast<TPasteStatus>(checked.Code);
    }
    // NoDate outranks NoAmount, and NoName, set last, outranks both.
    if (!amountsRead && c.Status != TPasteStatus::NoDate) c.Status = TPasteStatus::NoAmount;
    if (c.Name.empty()) c.Status = TPasteStatus::NoName;
    read.Candidates.push_back(std::move(c));
  }
  // Runs after all rows are read, because duplicates are judged against earlier candidates.
  MarkPasteConflicts(set, read.Candidates);
  return read;
}

TPasteRead ReadPastedInstallments(const TTermijnConfig& set, std::string_view text, bool componentVariable) {
  return ReadPastedInstallments(set, text, componentVariable, CurrentYear());
}

void MarkPasteConflicts(const TTermijnConfig& set, std::vector<TPastedTermijn>& candidates) {
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (candidates[i].Status != TPasteStatus::Accepted) continue;
    for (std::size_t j = 0; j < i; ++j)
      if (candidates[j].EndDate != 0 && Day(candidates[j].EndDate) == Day(candidates[i].EndDate)) {
        candidates[i].Status = TPasteStatus::DuplicateInList;
        break;
      }
  }
  // Example: with 2 places left and three Accepted candidates, the third becomes NoRoom. A
  // negative room turns every Accepted candidate into NoRoom.
  int room = kMaxInstallments - set.Count();
  for (TPastedTermijn& c : candidates) {
    if (c.Status != TPasteStatus::Accepted) continue;
    if (room > 0)
      --room;
    else
      c.Status = TPasteStatus::NoRoom;
  }
}

int AcceptedCount(const std::vector<TPastedTermijn>& candidates) {
  return static_cast<int>(std::count_if(candidates.begin(), candidates.end(),
                                        [](const TPastedTermijn& c) { return c.Status == TPasteStatus::Accepted; }));
}

bool PasteNeedsConfirmation(const TPasteRead& read) {
  // An empty candidate list needs no confirmation unless rows were beyond the limit.
  return read.RowsBeyondLimit > 0 || AcceptedCount(read.Candidates) != static_cast<int>(read.Candidates.size());
}

int AddPastedInstallments(TTermijnConfig& set, const std::vector<TPastedTermijn>& candidates, int componentSlot) {
  // Inserts go into a copy, so a failure part way leaves `set` as it was.
  TTermijnConfig trial(set);
  int added = 0;
  for (const TPastedTermijn& c : candidates) {
    if (c.Status != TPasteStatus::Accepted) continue;
    TComponentAmounts amounts{};
    // Outside 1..kMaxComponents no component amount is set; the slot number is used directly as
    // the index.
    if (componentSlot >= 1 && componentSlot <= kMaxComponents)
      amounts[static_cast<std::size_t>(componentSlot)] = c.ComponentAmount;
    if (!trial.InsertInstallment(c.Name, amounts, 0, c.Amount, c.EndDate)) return 0;
    ++added;
  }
  // With nothing accepted, `set` is left alone and 0 is returned.
  if (added > 0) set = std::move(trial);
  return added;
}

}  // namespace pc
