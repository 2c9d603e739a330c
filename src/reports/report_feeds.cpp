/*
 * Turns a project's index table and installments into plain report data: a shared header, an index
 * grid of months by component, and one installment section per chosen component. FeedIndexReport
 * asks the table for every month and position and maps each lookup to a cell kind and text,
 * marking provisional own figures with a trailing " *". FeedInstallmentReport works on its own
 * copy of the installment set, binds it to the table and recalculates it once per component before
 * emitting each installment line, its sub-period lines and a closing totals line. Both limit their
 * rows to kMaxReportRows and record what they left out.
 */
#include "reports/report_feeds.h"

#include <algorithm>

#include "common/date_text.h"
#include "common/number_text.h"
#include "common/text_routines.h"
#include "indextable/month_key.h"

namespace pc::reports {
namespace {

// Longest component caption kept, both for index-report captions and for installment-section
// summary captions.
constexpr std::size_t kCaptionLength = 64;
constexpr std::size_t kMonthLength = 15;

// The key gives a month and a year index; the index is turned into a calendar year through
// YearOfIndex before printing.
std::string MonthCaption(TMonthKey key) {
  return MonthName(KeyMonth(key)) + ", " + std::to_string(YearOfIndex(KeyYearIndex(key)));
}

// Maps the table's lookup code onto the report's figure kind; WalkedBack returns a default cell
// with no text, so such a month prints empty.
TIndexReportCell CellOf(const TBDConfig& table, TMonthKey key, int position) {
  const TIndexLookup found = table.GetIndex(key, position);
  TIndexReportCell cell;
  switch (found.Code) {
    case TIndexResult::Own: cell.Kind = TFigureKind::Own; break;
    case TIndexResult::CarriedForward: cell.Kind = TFigureKind::CarriedForward; break;
    case TIndexResult::Trend: cell.Kind = TFigureKind::Trend; break;
    case TIndexResult::WalkedBack: return cell;  // an empty month
  }
  // A zero or negative figure keeps its kind but leaves the text empty.
  if (found.Figure > 0) cell.Text = FormatTwoDecimals(2, found.Figure);
  // Only own figures can be marked provisional. FeedIndexReport detects the " *" suffix to set
  // ProvisionalUsed, so the two must stay in step.
  if (found.Code == TIndexResult::Own && !cell.Text.empty() && table.IsProvisional(position, key))
    cell.Text += " *";
  return cell;
}

// Both cut after formatting, so a value too wide for its column loses its trailing characters.
std::string Percent(double value) { return CutText(FormatTwoDecimals(2, value) + "%", 8); }
std::string Money(double value) { return CutText(FormatAmount(value), 15); }

TReportLine InstallmentLine(const TTermijnConfig& set, int slot, const TBDRecord& component) {
  TReportLine line;
  line.Kind = TReportLine::TKind::Installment;
  const double amount = set.Amount(slot);
  const double componentAmount = set.InstallmentComponentAmount(slot);
  line.Name = CutText(set.Name(slot), 25);
  line.BeginDate = CutText(FormatShortDate(set.BeginDate(slot)), 25);
  line.EndDate = CutText(FormatShortDate(set.EndDate(slot)), 10);
  line.Days = CutText(std::to_string(set.Days(slot)), 5);
  line.Amount = Money(amount);
  line.ComponentAmount = Money(componentAmount);
  line.Correction = Money(set.InstallmentCorrection(slot));
  // A variable component shows its part of the installment in percent, e.g. component amount 250
  // of amount 1000 gives 25; an amount of zero gives 0 instead of dividing. A fixed component
  // shows its configured percentage.
  const double share =
      component.Variable ? (amount > 0 ? componentAmount / amount * 100 : 0) : component.Percentage;
  line.Share = Percent(share);
  line.AmountValue = amount;
  return line;
}

// Sub-period lines have no name or share; they carry the period's own calculation result and its
// change percentage.
TReportLine SubPeriodLine(const TTermijnPeriod& period) {
  TReportLine line;
  line.Kind = TReportLine::TKind::SubPeriod;
  line.BeginDate = CutText(FormatShortDate(period.BeginDate), 25);
  line.EndDate = CutText(FormatShortDate(period.EndDate), 10);
  line.Days = CutText(std::to_string(period.Days), 5);
  line.Amount = Money(period.Amount);
  line.ComponentAmount = Money(period.Result.ComponentAmount);
  line.Correction = Money(period.Result.Correction);
  line.Change = Percent(period.Result.Change);
  return line;
}

// The lines of one installment, or nothing when they would not leave room
// for the closing line.
bool AddInstallment(TReportSection& section, const TTermijnConfig& set, int slot,
                    const TBDRecord& component) {
  const auto periods = set.SubPeriods(slot);
  const std::size_t needed = 1 + periods.size();
  // The extra 1 reserves room for the closing totals line. E.g. 10 lines present, 3 sub-periods,
  // limit 15: 10 + 4 + 1 = 15 still fits; a fourth sub-period would not. An installment is added
  // whole or not at all.
  if (section.Lines.size() + needed + 1 > static_cast<std::size_t>(kMaxReportRows)) return false;
  section.Lines.push_back(InstallmentLine(set, slot, component));
  for (const TTermijnPeriod& period : periods) section.Lines.push_back(SubPeriodLine(period));
  return true;
}

}  // namespace

// Text fields are cut to 50 characters. The logo is attached only when it is flagged, present and
// not empty.
TReportHeader ReportHeaderOf(const project::TProjectData& document) {
  TReportHeader header;
  header.ProjectName = CutText(document.ProjectName, 50);
  header.Client = CutText(document.Client, 50);
  header.Contractor = CutText(document.Contractor, 50);
  header.PriceReferenceDate = document.PriceReferenceDate;
  header.StartOfWorks = document.StartOfWorks;
  header.TenderDate = document.TenderDate;
  if (document.HasLogo && document.Logo && !document.Logo->Empty()) header.Logo = document.Logo;
  return header;
}

TIndexReportData FeedIndexReport(const TReportHeader& header, const TBDConfig& table) {
  TIndexReportData data;
  data.Header = header;
  data.TrendUsed = table.HasTrendFigures();
  const int count = table.Count();
  // Component positions are 1-based, up to and including Count().
  for (int position = 1; position <= count; ++position)
    data.Captions.push_back(CutText(table.ComponentCaptionAt(position), kCaptionLength));
  const int months = table.MonthCount();
  // Months past kMaxReportRows are not printed. E.g. with 130 months and a limit of 120, 120 rows
  // are kept and DroppedRows is 10.
  const int kept = std::min(months, kMaxReportRows);
  data.DroppedRows = months - kept;
  // Rows are sized first and then filled by index, row 1 going to element 0.
  data.Rows.resize(static_cast<std::size_t>(kept));
  for (int row = 1; row <= kept; ++row) {
    const TMonthKey key = table.MonthAt(row);
    TIndexReportRow& out = data.Rows[static_cast<std::size_t>(row - 1)];
    out.Month = CutText(MonthCaption(key), kMonthLength);
    out.Cells.reserve(static_cast<std::size_t>(count));
    for (int position = 1; position <= count; ++position) {
      out.Cells.push_back(CellOf(table, key, position));
      // Set once any cell carries the provisional suffix added by CellOf.
      data.ProvisionalUsed = data.ProvisionalUsed || out.Cells.back().Text.ends_with(" *");
    }
  }
  return data;
}

// One choice per component in position order; only components for which TakesPart holds are
// enabled.
std::vector<TComponentChoice> ReportComponentChoices(const TBDConfig& table) {
  std::vector<TComponentChoice> choices;
  for (int position = 1; position <= table.Count(); ++position) {
    const TBDRecord& component = table.GetComponent(position);
    choices.push_back({table.ComponentCaptionAt(position), TakesPart(component)});
  }
  return choices;
}

bool CanReportInstallments(const project::TProjectData& document) {
  // Requires an index table and at least one installment, then at least one enabled component.
  if (!document.IndexTable || !document.Installments || document.Installments->Count() == 0) return false;
  for (const TComponentChoice& choice : ReportComponentChoices(*document.IndexTable))
    if (choice.Enabled) return true;
  return false;
}

// `installments` is taken by value, so SetIndexTable and every Calculate change only this copy.
TInstallmentReportData FeedInstallmentReport(const TReportHeader& header, const TBDConfig& table,
                                             TTermijnConfig installments,
                                             const std::vector<int>& positions, bool withOverview) {
  TInstallmentReportData data;
  data.Header = header;
  data.TrendUsed = table.HasTrendFigures();
  data.WithOverview = withOverview;
  // Must come before ComputeInstallmentTotals and Calculate, which work against the bound table.
  installments.SetIndexTable(&table);
  if (withOverview) data.Totals = ComputeInstallmentTotals(installments);
  double installmentsTotal = 0;
  // The grand total of all installment amounts; the same figure appears in every section.
  for (int slot = 1; slot <= installments.Count(); ++slot) installmentsTotal += installments.Amount(slot);

  // Positions are sorted and de-duplicated, so each component gets exactly one section, in
  // ascending order.
  std::vector<int> chosen(positions);
  std::sort(chosen.begin(), chosen.end());
  chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
  for (int position : chosen) {
    // Out-of-range and non-participating positions are skipped without a message.
    if (position < 1 || position > table.Count()) continue;
    const TBDRecord& component = table.GetComponent(position);
    if (!TakesPart(component)) continue;
    // Recalculated for this component before any line or total is read, because the line builders
    // read the results of the latest calculation.
    installments.Calculate(position);
    TReportSection section;
    for (int slot = 1; slot <= installments.Count(); ++slot) {
      if (!AddInstallment(section, installments, slot, component)) {
        // Counts installments, not lines: with 8 installments, stopping at slot 6 gives 3.
        section.DroppedLines = installments.Count() - slot + 1;
        break;
      }
    }
    const double amountTotal = installments.AmountTotal(position);
    const double correctionTotal = installments.CorrectionTotal(position);
    section.Summary.Caption = CutText(table.ComponentCaptionAt(position), kCaptionLength);
    section.Summary.TotalAmount = amountTotal;
    section.Summary.TotalAmountText = Money(amountTotal);
    section.Summary.TotalCorrection = correctionTotal;
    section.Summary.TotalCorrectionText = Money(correctionTotal);
    section.Summary.InstallmentsTotal = installmentsTotal;
    // Added after the loop, even when installments were dropped; AddInstallment kept one row free
    // for it.
    TReportLine totals;
    totals.Name = "Totalen:";
    totals.Amount = Money(installmentsTotal);
    totals.ComponentAmount = Money(amountTotal);
    totals.Correction = Money(correctionTotal);
    section.Lines.push_back(std::move(totals));
    data.Sections.push_back(std::move(section));
  }
  return data;
}

TInstallmentReportData FeedInstallmentReport(const project::TProjectData& document,
                                             const std::vector<int>& positions, bool withOverview) {
  // Without an index table or installment set, the report carries only the header and the overview
  // flag.
  if (!document.IndexTable || !document.Installments) {
    TInstallmentReportData empty;
    empty.Header = ReportHeaderOf(document);
    empty.WithOverview = withOverview;
    return empty;
  }
  // A copy of the document's installments; project dates and calculation method are set on the
  // copy, so the document is not modified.
  TTermijnConfig set(*document.Installments);
  set.SetProjectDates(document.PriceReferenceDate, document.TenderDate, document.StartOfWorks);
  set.SetSimplified(document.CalcMethod);
  return FeedInstallmentReport(ReportHeaderOf(document), *document.IndexTable, std::move(set), positions,
                               withOverview);
}

}  // namespace pc::reports
