/*
 * Compares two states of a project document by computing each state's installment totals and
 * diffing them, then turns the comparison into text tables and report connections. The saved-copy
 * and index-file comparisons build a second, temporary TProjectData with QuietServices, then pass
 * both documents to CompareDocuments, which runs TotalsOf on each. FigureChangesTable and
 * CorrectionChangesTable format a comparison's rows. FeedChangesReport bundles them with the
 * report header, and ChangesMainConnection and ChangesTableConnection expose the result to the
 * report through TRows. Nothing is cached: each call recomputes from the documents.
 */
#include "reports/figure_changes.h"

#include "common/date_text.h"
#include "common/number_text.h"
#include "indextable/bd_config.h"
#include "installments/termijn_config.h"
#include "reports/report_feeds.h"

namespace pc::reports {
namespace {

// The installment configuration is built from the document's installments and given the project
// dates, method and index table before computing, so the totals reflect this document's own
// figures. A document lacking either the index table or the installments gives empty totals.
TInstallmentTotals TotalsOf(const project::TProjectData& document) {
  if (!document.IndexTable || !document.Installments) return {};
  TTermijnConfig set(*document.Installments);
  set.SetProjectDates(document.PriceReferenceDate, document.TenderDate, document.StartOfWorks);
  set.SetSimplified(document.CalcMethod);
  set.SetIndexTable(document.IndexTable.get());
  return ComputeInstallmentTotals(set, false);
}

// An invalid key prints "-". Otherwise the text is the month's abbreviation, a space and the year
// derived from the key's year index.
std::string MonthText(TMonthKey key) {
  if (!IsValidMonthKey(key)) return "-";
  return MonthAbbreviation(KeyMonth(key)) + " " + std::to_string(YearOfIndex(KeyYearIndex(key)));
}

// A figure of exactly 0 counts as no figure and prints "-", matching how FigureChangesTable
// decides whether a difference exists. Money puts the fixed prefix and a space before
// FormatAmount's text.
std::string FigureText(double v) { return v == 0 ? std::string("-") : FormatTwoDecimals(2, v); }
std::string Money(double amount) { return "\x80 " + FormatAmount(amount); }

// A connection over rows of texts.
class TRows final : public TReportConnection {
 public:
  TRows(std::vector<std::string> columns, std::vector<std::vector<std::string>> rows) : rows_(std::move(rows)) {
    columns_ = std::move(columns);
  }
  int RowCount() const override { return static_cast<int>(rows_.size()); }
  // Answers empty for a row outside the table, for a negative column, or for a column past the end
  // of that row, so rows shorter than the column list are allowed.
  std::string Value(int row, int column) const override {
    if (row < 0 || row >= RowCount() || column < 0) return {};
    const auto& cells = rows_[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(column) < cells.size() ? cells[static_cast<std::size_t>(column)] : std::string();
  }

 private:
  std::vector<std::vector<std::string>> rows_;
};

}  // namespace

// Any value outside the five listed qualities gives an empty text.
std::string QualityText(TFigureQuality q) {
  switch (q) {
    case TFigureQuality::Own: return "definitief";
    case TFigureQuality::Provisional: return "voorlopig";
    case TFigureQuality::CarriedForward: return "doorgetrokken";
    case TFigureQuality::Trend: return "trend";
    case TFigureQuality::Missing: return "geen";
  }
  return {};
}


// Both index tables are needed. Without them the result is an empty comparison, which
// NothingChanged reports as no change.
TTotalsComparison CompareDocuments(const project::TProjectData& before, const project::TProjectData& after) {
  if (!before.IndexTable || !after.IndexTable) return {};
  return CompareTotals(*before.IndexTable, TotalsOf(before), *after.IndexTable, TotalsOf(after));
}

namespace {

// Services for a document read beside the open one: the same settings and
// file system, no messages, questions, grid or stamps.
project::TProjectServices QuietServices(const project::TProjectData& open) {
  // Only the settings, the files and today are copied; every other member keeps its default. If
  // the open document has no services, the result is all defaults.
  project::TProjectServices services;
  if (open.Services()) {
    services.Settings = open.Services()->Settings;
    services.Files = open.Services()->Files;
    services.Today = open.Services()->Today;
  }
  return services;
}

// Whether every component of `before` has, in `after` (matched by name),
// the same values and the same figure, kind and mark in every month: then
// no correction can differ and the totals need not be computed.
bool SameFigures(const TBDConfig& before, const TBDConfig& after) {
  // Positions are 1-based, and components are walked in `before`'s position order. Each one is
  // looked up by name in `after`, and a position of 0 counts as not found.
  for (int p = 1; p <= before.Count(); ++p) {
    const int q = after.PositionOf(after.FindComponent(before.GetComponentName(p)));
    if (q == 0) return false;
    const TComponentValues& a = before.GetComponent(p);
    const TComponentValues& b = after.GetComponent(q);
    if (a.Percentage != b.Percentage || a.Variable != b.Variable || a.StartRule != b.StartRule ||
        a.StartDate != b.StartDate)
      return false;
    // Every month key up to kMonthCount is compared on figure, code and provisional mark; the
    // first difference ends the check.
    for (int m = 0; m < kMonthCount; ++m) {
      const TMonthKey key = KeyOfMonthIndex(m);
      const TIndexLookup x = before.GetIndex(key, p), y = after.GetIndex(key, q);
      if (x.Figure != y.Figure || x.Code != y.Code || before.IsProvisional(p, key) != after.IsProvisional(q, key))
        return false;
    }
  }
  return true;
}

}  // namespace

std::unique_ptr<TTotalsComparison> CompareWithIndexFile(const project::TProjectData& open,
                                                        const std::string& indexPath) {
  // Returns nothing without a path or without an index table on the open document.
  if (indexPath.empty() || !open.IndexTable) return nullptr;
  // `services` is declared before the document that receives its address, so it is destroyed after
  // that document.
  const project::TProjectServices services = QuietServices(open);
  project::TProjectData synchronised(&services);
  // The copy starts out equal to the open document, so after loading only what the index file
  // changes will differ. CompareDocuments then treats the open document as the old state.
  synchronised.CopyFrom(open);
  if (!synchronised.LoadIndexFile(indexPath, project::TLoadMode::Synchronising)) return nullptr;
  if (synchronised.IndexPath.empty()) return nullptr;  // not taken over: the file lacks a component
  return std::make_unique<TTotalsComparison>(CompareDocuments(open, synchronised));
}

std::unique_ptr<TTotalsComparison> CompareWithSavedCopy(const std::string& projectPath,
                                                        const project::TProjectData& open) {
  if (projectPath.empty()) return nullptr;
  // Read quietly, without stamps: the open document has read this file already.
  const project::TProjectServices services = QuietServices(open);
  // A failed read returns null, which a caller can tell apart from an empty comparison that means
  // no change.
  project::TProjectData saved(&services);
  if (!saved.OpenProjectFile(projectPath)) return nullptr;
  // Usually the index file brought nothing new: no need to compute twice.
  if (saved.IndexTable && open.IndexTable && SameFigures(*saved.IndexTable, *open.IndexTable))
    return std::make_unique<TTotalsComparison>();
  // Here the saved copy is the old state and the open document the new one.
  return std::make_unique<TTotalsComparison>(CompareDocuments(saved, open));
}

TChangesTable FigureChangesTable(const TTotalsComparison& changes) {
  TChangesTable table;
  table.Headers = {"Bestanddeel", "Maand", "Oud", "Nieuw", "Verschil", "Status"};
  table.RightAligned = {false, false, true, true, true, false};
  for (const TFigureChange& f : changes.Figures) {
    // A difference is shown only when both figures are non-zero. For example, Old 101.5 and New
    // 103.25 give 1.75 with two decimals, while Old 0 and New 103.25 give "-". An unchanged
    // quality shows once; a change shows as old -> new, so Provisional to Own reads "voorlopig ->
    // definitief".
    const bool both = f.Old != 0 && f.New != 0;
    table.Rows.push_back({f.Component, MonthText(f.Month), FigureText(f.Old), FigureText(f.New),
                          both ? FormatTwoDecimals(2, f.New - f.Old) : std::string("-"),
                          f.OldQuality == f.NewQuality ? QualityText(f.NewQuality)
                                                       : QualityText(f.OldQuality) + " -> " + QualityText(f.NewQuality)});
  }
  return table;
}

TChangesTable CorrectionChangesTable(const TTotalsComparison& changes) {
  TChangesTable table;
  table.Headers = {"Termijnnaam", "Einddatum", "Bestanddeel", "Oud", "Nieuw", "Verschil"};
  table.RightAligned = {false, true, false, true, true, true};
  // One row per correction, in the comparison's order. The difference comes from
  // TCorrectionChange::Difference, not from subtracting here.
  for (const TCorrectionChange& c : changes.Corrections)
    table.Rows.push_back({c.Installment, FormatShortDate(c.EndDate), c.Component, Money(c.Old), Money(c.New),
                          Money(c.Difference())});
  return table;
}

TChangesReportData FeedChangesReport(const project::TProjectData& document, const TTotalsComparison& changes) {
  return {ReportHeaderOf(document), FigureChangesTable(changes), CorrectionChangesTable(changes)};
}

std::unique_ptr<TReportConnection> ChangesMainConnection(const TChangesReportData& data, TDateTime today) {
  // The singular text is used only for exactly 1: 1 gives "1 gewijzigd indexcijfer", while 0 or 3
  // take the plural form.
  auto count = [](int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
  };
  // A single row. The counts are the row counts of the tables already built, so they match what is
  // printed.
  return std::make_unique<TRows>(
      std::vector<std::string>{"PrjName", "rapDate", "www", "Figures", "Corrections"},
      std::vector<std::vector<std::string>>{{data.Header.ProjectName, ReportDateText(today), kReportWebAddress,
                                             count(data.Figures.RowCount(), "gewijzigd indexcijfer",
                                                   "gewijzigde indexcijfers"),
                                             count(data.Corrections.RowCount(), "gewijzigde correctie",
                                                   "gewijzigde correcties")}});
}

std::unique_ptr<TReportConnection> ChangesTableConnection(const TChangesTable& table) {
  // Column 0 is lastRow, followed by c0 onward, one per header, so cell i of a table row lands in
  // column i+1.
  std::vector<std::string> columns{"lastRow"};
  for (int i = 0; i < table.ColumnCount(); ++i) columns.push_back("c" + std::to_string(i));
  std::vector<std::vector<std::string>> rows;
  for (const auto& cells : table.Rows) {
    std::vector<std::string> row{""};
    row.insert(row.end(), cells.begin(), cells.end());
    rows.push_back(std::move(row));
  }
  // An empty table still yields one row, so the report prints "geen" under c0. The last row, real
  // or this placeholder, gets lastRow "1"; every other row keeps "".
  if (rows.empty()) rows.push_back({"", "geen"});
  rows.back()[0] = "1";
  return std::make_unique<TRows>(std::move(columns), std::move(rows));
}

}  // namespace pc::reports
