/*
 * Builds the installment totals grid for an installment set. ComputeInstallmentTotals calculates a
 * copy of the set once per component that takes part, collecting each installment's correction per
 * component, then once with 0 for names, dates, amounts and set totals. When quality is requested,
 * TQualityRun gathers the months each (component, installment) correction rests on into Months,
 * with offsets in MonthsFirst in component-major order that MonthsOf reads back. Estimated,
 * EstimateNotes and Legend turn those months into marks and notes. Header, CellAmount, CellText
 * and CopyText present columns 0–4 fixed, then one per component, then a total. TMonthGatherer
 * serves CorrectionMonths and SubPeriodMonths for a single component.
 */
#include "installments/installment_totals.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>

#include "common/date_text.h"
#include "common/number_text.h"
#include "indextable/bd_config.h"
#include "indextable/month_key.h"

namespace pc {
namespace {

// Gathers the months of corrections for one component, remembering the
// quality of the month looked up last (sub-periods follow the months).
class TMonthGatherer {
 public:
  // Without an index table or with a position outside 1..Count() the gatherer stays invalid and
  // Add adds nothing.
  TMonthGatherer(const TTermijnConfig& set, int position) : set_(set), position_(position) {
    const TBDConfig* table = set.IndexTable();
    valid_ = table != nullptr && position >= 1 && position <= table->Count();
    if (!valid_) return;
    start_ = set.StartRuleDate(position);
    // The month of the price reference date is looked up once; it joins each installment's months
    // only when its figure is an estimate.
    const TMonthKey reference = FigureMonthOfDay(set.PriceReferenceDate());
    if (reference != 0) {
      base_ = FigureQualityOf(*table, position, reference);
      baseEstimated_ = base_.Quality != TFigureQuality::Own;
    }
  }

  // Adds the months of the installment in `slot` (one sub-period with
  // `only` >= 0) to `out`.
  void Add(int slot, int only, std::vector<TMonthQuality>& out) {
    if (!valid_) return;
    // Marks where this installment's months start, so duplicates are checked only within this
    // call's additions.
    const std::size_t first = out.size();
    if (baseEstimated_) out.push_back(base_);
    const auto periods = set_.SubPeriods(slot);
    const TDateTime end = set_.EndDate(slot);
    for (std::size_t k = 0; k < periods.size(); ++k) {
      // With only >= 0 just that sub-period index is used; -1 takes them all.
      if (only >= 0 && k != static_cast<std::size_t>(only)) continue;
      const TTermijnPeriod& p = periods[k];
      // With a restricted settlement start, sub-periods beginning before its date are skipped.
      if (start_.Restricted && p.BeginDate < start_.Date) continue;
      // Simplified sets value every sub-period at the installment's end month, so the duplicate
      // check leaves that month once.
      const TMonthKey month = FigureMonthOfDay(set_.Simplified() ? end : p.BeginDate);
      if (month == 0) continue;
      bool seen = false;
      // Linear check that also keeps an estimated base month from appearing twice when a
      // sub-period falls in the same month.
      for (std::size_t i = first; i < out.size() && !seen; ++i) seen = out[i].Month == month;
      if (seen) continue;
      // last_ caches the latest lookup, so consecutive sub-periods in one month cost a single
      // FigureQualityOf call.
      if (month != last_.Month) last_ = FigureQualityOf(*set_.IndexTable(), position_, month);
      out.push_back(last_);
    }
  }

 private:
  const TTermijnConfig& set_;
  int position_;
  bool valid_ = false;
  TSettlementStart start_;
  TMonthQuality base_;
  bool baseEstimated_ = false;
  TMonthQuality last_;
};

}  // namespace

std::vector<TMonthQuality> CorrectionMonths(const TTermijnConfig& set, int slot) {
  std::vector<TMonthQuality> months;
  // Uses the set's computed component, with -1 for all sub-periods.
  TMonthGatherer(set, set.ComputedComponent()).Add(slot, -1, months);
  return months;
}

std::vector<TMonthQuality> SubPeriodMonths(const TTermijnConfig& set, int slot, int subPeriod) {
  std::vector<TMonthQuality> months;
  // A negative sub-period gives an empty list.
  if (subPeriod >= 0) TMonthGatherer(set, set.ComputedComponent()).Add(slot, subPeriod, months);
  return months;
}

std::span<const TMonthQuality> TInstallmentTotals::MonthsOf(int row, int component) const {
  // Spans are stored component-major: with 3 installments, component 1 row 2 gives k = 5, spanning
  // MonthsFirst[5]..MonthsFirst[6].
  const std::size_t k = static_cast<std::size_t>(component) * Installments.size() + static_cast<std::size_t>(row);
  // The entry at k + 1 closes the span, so it must exist; without quality data MonthsFirst is
  // empty and every span is empty.
  if (row < 0 || component < 0 || static_cast<std::size_t>(component) >= Components.size() ||
      static_cast<std::size_t>(row) >= Installments.size() || k + 1 >= MonthsFirst.size())
    return {};
  return std::span<const TMonthQuality>(Months).subspan(MonthsFirst[k], MonthsFirst[k + 1] - MonthsFirst[k]);
}

namespace {

bool AnyEstimate(std::span<const TMonthQuality> months) {
  for (const TMonthQuality& m : months)
    if (m.Quality != TFigureQuality::Own) return true;
  return false;
}

}  // namespace

bool TInstallmentTotals::Estimated(int row, int column) const {
  // Only component columns (from 5) and the total column can be marked.
  if (!HasQuality() || row < 0 || row >= RowCount() || column < 5 || column >= ColumnCount()) return false;
  const int components = static_cast<int>(Components.size());
  const bool total = column == ColumnCount() - 1;
  // The totals row covers every installment row above it, rows 0..RowCount() - 2.
  const int rowFirst = IsTotalsRow(row) ? 0 : row;
  const int rowLast = IsTotalsRow(row) ? RowCount() - 2 : row;
  // The total column checks every component; a component column checks only its own, column - 5.
  for (int r = rowFirst; r <= rowLast; ++r)
    for (int c = total ? 0 : column - 5; c <= (total ? components - 1 : column - 5); ++c)
      if (AnyEstimate(MonthsOf(r, c))) return true;
  return false;
}

std::string TInstallmentTotals::EstimateNotes(int row, int column) const {
  if (!Estimated(row, column)) return {};
  const int components = static_cast<int>(Components.size());
  const bool total = column == ColumnCount() - 1;
  const int rowFirst = IsTotalsRow(row) ? 0 : row;
  const int rowLast = IsTotalsRow(row) ? RowCount() - 2 : row;
  std::vector<std::string> notes;
  for (int r = rowFirst; r <= rowLast; ++r)
    for (int c = total ? 0 : column - 5; c <= (total ? components - 1 : column - 5); ++c)
      for (const TMonthQuality& m : MonthsOf(r, c)) {
        std::string note = QualityNote(m);
        // In the total column with several components, each note gets the component caption so
        // equal months of different components stay apart.
        if (total && components > 1 && !note.empty())
          note = Components[static_cast<std::size_t>(c)].Caption + ": " + note;
        // Repeated notes are dropped, keeping first-seen order.
        if (!note.empty() && std::find(notes.begin(), notes.end(), note) == notes.end()) notes.push_back(note);
      }
  std::string text;
  for (const std::string& n : notes) text += (text.empty() ? "" : "\n") + n;
  return text;
}

std::vector<std::string> TInstallmentTotals::Legend() const {
  std::vector<std::string> lines;
  for (std::size_t r = 0; r < Installments.size(); ++r)
    for (std::size_t i = 0; i < Components.size(); ++i) {
      // Component i is grid column i + 5, so each legend line covers one installment and one
      // component.
      const std::string notes = EstimateNotes(static_cast<int>(r), static_cast<int>(i) + 5);
      if (notes.empty()) continue;
      std::string line = Installments[r].Name + ", " + Components[i].Caption + ": ";
      // Newlines become "; " so one installment-component pair fits a single line.
      for (char ch : notes) line += ch == '\n' ? std::string("; ") : std::string(1, ch);
      lines.push_back(std::move(line));
    }
  // The heading is added only when at least one line follows.
  if (!lines.empty()) lines.insert(lines.begin(), std::string(kEstimateSign) + " berust op geschatte indexcijfers:");
  return lines;
}

namespace {

// The month ordinal (year * 12 + month - 1) whose figure values a day:
// a day after the table counts in its last month; -1 before the table.
std::int32_t OrdinalOfDay(TDateTime day) {
  TYmd ymd;
  // Same clamping as FigureMonthOfDay, but as an ordinal: 15 March 2024 gives 2024 * 12 + 2 =
  // 24290.
  if (!TryDecodeDate(day, ymd) || ymd.Year < kFirstYear) return -1;
  if (ymd.Year > kLastYear) return kLastYear * 12 + 11;
  return ymd.Year * 12 + ymd.Month - 1;
}

// Ordinal of January of kFirstYear.
constexpr std::int32_t kFirstTableMonth = kFirstYear * 12;

// Inverse of OrdinalOfDay: 24290 / 12 = 2024 and 24290 % 12 + 1 = 3, March 2024.
TMonthKey KeyOfOrdinal(std::int32_t ordinal) { return MonthKeyOfYearMonth(ordinal / 12, ordinal % 12 + 1); }

// The same months as TMonthGatherer finds from the sub-periods, for every
// component of a run: the day ranges of the installments are read once,
// and each component's figure quality once per month.
class TQualityRun {
 public:
  TQualityRun(const TTermijnConfig& set, bool active) : set_(set) {
    // Inactive or without a table, spans_ stays empty and Add does nothing.
    if (!active || !set.IndexTable()) return;
    spans_.resize(static_cast<std::size_t>(set.Count()));
    std::int32_t low = std::numeric_limits<std::int32_t>::max();
    std::int32_t high = -1;
    for (int slot = 1; slot <= set.Count(); ++slot) {
      TSpan& sp = spans_[static_cast<std::size_t>(slot - 1)];
      sp.Begin = set.BeginDate(slot);
      sp.End = set.EndDate(slot);
      sp.BeginMonth = OrdinalOfDay(sp.Begin);
      sp.EndMonth = OrdinalOfDay(sp.End);
      // Days before the table have no figure; the rest start at its first month.
      if (sp.BeginMonth < 0 && sp.EndMonth >= 0) sp.BeginMonth = kFirstTableMonth;
      // low and high span every known month of all installments, so one cache indexed by ordinal -
      // low_ serves each component.
      for (std::int32_t m : {sp.BeginMonth, sp.EndMonth})
        if (m >= 0) {
          low = std::min(low, m);
          high = std::max(high, m);
        }
    }
    low_ = low;
    // With no month in the table's range the cache stays empty.
    if (high >= low) cache_.resize(static_cast<std::size_t>(high - low + 1));
    for (const TSpan& sp : spans_)
      if (sp.EndMonth >= sp.BeginMonth) monthsPerComponent_ += static_cast<std::size_t>(sp.EndMonth - sp.BeginMonth + 1);
  }

  // Room for the months of `components` components (at most one more each
  // for an estimated base month).
  std::size_t MonthsFor(std::size_t components) const {
    // Adds one slot per installment for an estimated base month.
    return components * (monthsPerComponent_ + spans_.size());
  }

  // Must run before Add for each component: it sets the position, settlement start and base month,
  // and resets known_ so the previous component's qualities are not reused.
  void BeginComponent(int position) {
    position_ = position;
    start_ = set_.StartRuleDate(position);
    baseEstimated_ = false;
    const TMonthKey reference = FigureMonthOfDay(set_.PriceReferenceDate());
    if (reference != 0 && set_.IndexTable()) {
      base_ = FigureQualityOf(*set_.IndexTable(), position, reference);
      baseEstimated_ = base_.Quality != TFigureQuality::Own;
    }
    known_.assign(cache_.size(), 0);
  }

  void Add(int slot, std::vector<TMonthQuality>& out) {
    if (spans_.empty()) return;
    const TSpan& sp = spans_[static_cast<std::size_t>(slot - 1)];
    // The estimated base month leads each installment's months.
    if (baseEstimated_) out.push_back(base_);
    const bool restricted = start_.Restricted;
    const TDateTime settled = start_.Date;
    std::int32_t first, last;
    // An installment whose end lies before its begin has no days and is treated as one sub-period.
    if (sp.End < sp.Begin) {
      // No days: one sub-period at its begin (simplified: end) month.
      if (restricted && sp.Begin < settled) return;
      first = last = set_.Simplified() ? sp.EndMonth : OrdinalOfDay(sp.Begin);
      if (first < 0) return;
    } else if (restricted && sp.End < settled) {
      return;
    } else if (set_.Simplified()) {
      first = last = sp.EndMonth;
    } else {
      // Begin month, or the settlement month when restricted and the installment starts earlier,
      // through the end month: Begin 10 Jan, End 20 Mar, settled 5 Feb gives Feb..Mar.
      first = restricted && sp.Begin < settled ? OrdinalOfDay(settled) : sp.BeginMonth;
      last = sp.EndMonth;
    }
    // A begin before the table with an end inside starts at the table's first month.
    if (first < 0 && last >= 0) first = kFirstTableMonth;
    // Adds nothing when both ends lie before the table or first > last.
    for (std::int32_t m = first; m >= 0 && m <= last; ++m) out.push_back(Quality(m));
  }

 private:
  struct TSpan {
    TDateTime Begin = 0;
    TDateTime End = 0;
    std::int32_t BeginMonth = -1;
    std::int32_t EndMonth = -1;
  };

  const TMonthQuality& Quality(std::int32_t ordinal) {
    const auto i = static_cast<std::size_t>(ordinal - low_);
    // known_ marks filled cache entries, so each month is looked up at most once per component.
    if (!known_[i]) {
      cache_[i] = FigureQualityOf(*set_.IndexTable(), position_, KeyOfOrdinal(ordinal));
      known_[i] = 1;
    }
    return cache_[i];
  }

  const TTermijnConfig& set_;
  std::vector<TSpan> spans_;
  std::int32_t low_ = 0;
  std::vector<TMonthQuality> cache_;
  std::vector<std::uint8_t> known_;
  std::size_t monthsPerComponent_ = 0;
  int position_ = 0;
  TSettlementStart start_;
  TMonthQuality base_;
  bool baseEstimated_ = false;
};

}  // namespace

TInstallmentTotals ComputeInstallmentTotals(const TTermijnConfig& set, bool withQuality) {
  TInstallmentTotals table;
  const TBDConfig* index = set.IndexTable();
  // Without an index table the result is empty.
  if (!index) return table;
  // Calculate runs on this copy, so the caller's set keeps its own state.
  TTermijnConfig work(set);
  for (int position = 1; position <= index->Count(); ++position) {
    const TBDRecord& c = index->GetComponent(position);
    // Only components for which TakesPart holds get a column; their totals start at 0 and are
    // filled after calculation.
    if (!TakesPart(c)) continue;
    table.Components.push_back({position, c.Name, index->ComponentCaptionAt(position), 0, 0});
  }
  table.Installments.resize(static_cast<std::size_t>(work.Count()));
  for (auto& row : table.Installments) row.Corrections.reserve(table.Components.size());
  // The months of every correction are gathered with each component's
  // corrections: the months each installment's settled days fall in,
  // known once for the whole run, valued per component by the quality of
  // its figure in that month (looked up once per month).
  // The begin dates it reads are derived by the first calculation.
  std::optional<TQualityRun> quality;
  if (withQuality) {
    table.MonthsFirst.reserve(table.Components.size() * table.Installments.size() + 1);
    // MonthsFirst starts with 0 and gets one entry per component per installment, so entries k and
    // k + 1 bound span k.
    table.MonthsFirst.push_back(0);
  }
  for (auto& component : table.Components) {
    work.Calculate(component.Position);
    component.AmountTotal = work.AmountTotal(component.Position);
    component.CorrectionTotal = work.CorrectionTotal(component.Position);
    if (withQuality && !quality) {
      quality.emplace(work, true);
      // Months is reserved once the run knows the months per component.
      table.Months.reserve(quality->MonthsFor(table.Components.size()));
    }
    // Resets the per-component state before this component's installments.
    if (quality) quality->BeginComponent(component.Position);
    for (int slot = 1; slot <= work.Count(); ++slot) {
      table.Installments[static_cast<std::size_t>(slot - 1)].Corrections.push_back(
          work.InstallmentCorrection(slot));
      if (quality) {
        quality->Add(slot, table.Months);
        // The offset after each Add closes this component-installment span.
        table.MonthsFirst.push_back(static_cast<std::uint32_t>(table.Months.size()));
      }
    }
  }
  // A last run with position 0 supplies the names, dates, days, amounts and set totals read below.
  work.Calculate(0);
  for (int slot = 1; slot <= work.Count(); ++slot) {
    auto& row = table.Installments[static_cast<std::size_t>(slot - 1)];
    row.Name = work.Name(slot);
    row.BeginDate = work.BeginDate(slot);
    row.EndDate = work.EndDate(slot);
    row.Days = work.Days(slot);
    row.Amount = work.Amount(slot);
    // The row total is the sum of the per-component corrections collected above.
    row.Total = 0;
    for (double correction : row.Corrections) row.Total += correction;
  }
  table.AmountTotal = work.AmountTotal(0);
  table.CorrectionTotal = work.CorrectionTotal(0);
  return table;
}

std::string TInstallmentTotals::Header(int column) const {
  static const char* const kFixed[] = {"Termijnnaam", "Begindatum", "Einddatum", "Dagen",
                                       "Termijnbedrag"};
  if (column < 0 || column >= ColumnCount()) return {};
  // Columns 0–4 are the fixed headings.
  if (column < 5) return kFixed[column];
  // The last column holds the total to settle.
  if (column == ColumnCount() - 1) return "Te verrekenen";
  return Components[static_cast<std::size_t>(column - 5)].Caption;
}

double TInstallmentTotals::CellAmount(int row, int column) const {
  if (row < 0 || row >= RowCount() || !AmountColumn(column)) return 0;
  const bool last = column == ColumnCount() - 1;
  if (IsTotalsRow(row)) {
    // Column 4 is the installment amount; the totals row takes the stored totals.
    if (column == 4) return AmountTotal;
    if (last) return CorrectionTotal;
    return Components[static_cast<std::size_t>(column - 5)].CorrectionTotal;
  }
  const Installment& r = Installments[static_cast<std::size_t>(row)];
  if (column == 4) return r.Amount;
  if (last) return r.Total;
  const auto i = static_cast<std::size_t>(column - 5);
  // A missing correction reads as 0.
  return i < r.Corrections.size() ? r.Corrections[i] : 0;
}

std::string TInstallmentTotals::CellText(int row, int column) const {
  if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount()) return {};
  if (AmountColumn(column)) return FormatAmount(CellAmount(row, column));
  // The totals row shows only "Totalen:" in column 0 among text columns.
  if (IsTotalsRow(row)) return column == 0 ? "Totalen:" : std::string();
  const Installment& r = Installments[static_cast<std::size_t>(row)];
  switch (column) {
    case 0: return r.Name;
    case 1: return FormatShortDate(r.BeginDate);
    case 2: return FormatShortDate(r.EndDate);
    // Any other text column shows the day count.
    default: return std::to_string(r.Days);
  }
}

namespace {

// "dd-mm-jjjj", as spreadsheets read a date.
std::string NumericDate(TDateTime date) {
  TYmd ymd;
  if (!TryDecodeDate(date, ymd)) return {};
  char buf[16];
  // The moduli keep each field within its printed width, so the text fits buf.
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", ymd.Day % 100, ymd.Month % 100, ymd.Year % 10000);
  return buf;
}

}  // namespace

std::string TInstallmentTotals::CopyText(int top, int left, int bottom, int right) const {
  std::string text;
  // The range is clipped to the grid, so top -1 starts at row 0. Rows are joined by CR LF and
  // cells by tabs; amounts use FormatTwoDecimals and dates the numeric form spreadsheets read.
  for (int r = std::max(0, top); r <= bottom && r < RowCount(); ++r) {
    if (!text.empty()) text += "\r\n";
    for (int c = std::max(0, left); c <= right && c < ColumnCount(); ++c) {
      if (c > std::max(0, left)) text.push_back('\t');
      if (AmountColumn(c))
        text += FormatTwoDecimals(2, CellAmount(r, c));
      else if ((c == 1 || c == 2) && !IsTotalsRow(r))
        text += NumericDate(c == 1 ? Installments[static_cast<std::size_t>(r)].BeginDate
                                   : Installments[static_cast<std::size_t>(r)].EndDate);
      else
        text += CellText(r, c);
    }
  }
  return text;
}

}  // namespace pc
