// The total per installment over all components: one row per installment
// with its dates and amount, the correction of every component that takes
// part and the installment's total ("Te verrekenen"), followed by the
// project totals. This is the figure that is invoiced per installment; the
// installments page, the installment report and the companion all show
// this one table.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "installments/figure_quality.h"
#include "installments/termijn_config.h"

namespace pc {

struct TInstallmentTotals {
  struct Component {
    int Position = 0;
    std::string Name;     // Windows-1252
    std::string Caption;  // ComponentCaptionAt
    double AmountTotal = 0;
    double CorrectionTotal = 0;
  };
  struct Installment {
    std::string Name;  // Windows-1252
    TDateTime BeginDate = 0;
    TDateTime EndDate = 0;
    unsigned Days = 0;
    double Amount = 0;
    std::vector<double> Corrections;  // one per component, same order
    double Total = 0;
  };
  std::vector<Component> Components;  // those taking part, display order
  std::vector<Installment> Installments;
  double AmountTotal = 0;      // sum of all installment amounts
  double CorrectionTotal = 0;  // the project's total correction

  // ---- The quality of the figures every correction rests on -------------------
  // The months of each correction (installment row, component index) with
  // their quality, gathered while the corrections are computed: flat, in
  // component and row order; correction k = component * installments +
  // row owns Months[MonthsFirst[k], MonthsFirst[k + 1]). Empty when the
  // table was computed without them.
  std::vector<TMonthQuality> Months;
  std::vector<std::uint32_t> MonthsFirst;
  bool HasQuality() const { return !MonthsFirst.empty(); }
  std::span<const TMonthQuality> MonthsOf(int row, int component) const;
  // Whether a cell shows a correction that rests on an estimated figure:
  // a component's correction, an installment's total (any component), a
  // component's total (any installment) or the project total (any).
  bool Estimated(int row, int column) const;
  // The notes of a marked cell's estimated months, one per line, each
  // month once; empty for a cell that is not marked.
  std::string EstimateNotes(int row, int column) const;
  // The legend of the marked corrections: a line that explains the sign,
  // then one line per marked correction ("Termijn 4, Arbeid (40,00%):
  // juni 2023 doorgetrokken uit mei 2023"); empty when nothing is marked.
  std::vector<std::string> Legend() const;

  // ---- The table as shown ----------------------------------------------------
  // Columns: 0 name, 1 begin date, 2 end date, 3 days, 4 amount, one per
  // component, and last the installment's total "Te verrekenen". Rows: one
  // per installment, then the totals row ("Totalen:").
  int ColumnCount() const { return 6 + static_cast<int>(Components.size()); }
  int RowCount() const { return static_cast<int>(Installments.size()) + 1; }
  bool IsTotalsRow(int row) const { return row == static_cast<int>(Installments.size()); }
  std::string Header(int column) const;
  // Dates as the window shows them ("1-Mrt-08"), amounts as money
  // ("1.234,56"); empty outside the table.
  std::string CellText(int row, int column) const;
  // The amount a cell shows, for the colour of negative amounts; 0 for
  // cells that show no amount.
  double CellAmount(int row, int column) const;
  static bool RightAligned(int column) { return column >= 1; }
  bool AmountColumn(int column) const { return column >= 4 && column < ColumnCount(); }
  // The rectangle as clipboard text, as a spreadsheet reads it: fields
  // joined by TAB, rows by CR LF, dates as "dd-mm-jjjj", amounts without
  // thousands dots.
  std::string CopyText(int top, int left, int bottom, int right) const;
};

// Computes the table for the installments of `set` with its index table,
// project dates and method as they are set, with the quality of the
// figures of every correction unless `withQuality` is false. The set
// itself is left as it is: every component is computed in a copy.
TInstallmentTotals ComputeInstallmentTotals(const TTermijnConfig& set, bool withQuality = true);

// The months the correction of the installment in `slot` rests on, with
// their quality, for the component whose results the set holds: the month
// of each sub-period that is settled (simplified: the end month), each
// month once, and the price reference month when its figure is estimated.
std::vector<TMonthQuality> CorrectionMonths(const TTermijnConfig& set, int slot);
// The same for one sub-period (index from 0) of that installment.
std::vector<TMonthQuality> SubPeriodMonths(const TTermijnConfig& set, int slot, int subPeriod);

}  // namespace pc
