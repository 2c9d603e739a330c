// What changed between two calculations of a project: every month whose
// figure changed (old -> new, and a change of quality such as provisional
// -> definitive), and every installment whose correction changed (old ->
// new -> difference, per component and in total), sorted by installment.
#pragma once

#include <string>
#include <vector>

#include "installments/figure_quality.h"
#include "installments/installment_totals.h"

namespace pc {

struct TFigureChange {
  std::string Component;  // caption in the new table (Windows-1252)
  TMonthKey Month = 0;
  double Old = 0;
  double New = 0;
  TFigureQuality OldQuality = TFigureQuality::Own;
  TFigureQuality NewQuality = TFigureQuality::Own;
};

struct TCorrectionChange {
  std::string Installment;  // name
  TDateTime EndDate = 0;
  std::string Component;    // caption, or "Totaal" for the installment's total
  double Old = 0;
  double New = 0;
  double Difference() const { return New - Old; }
};

struct TTotalsComparison {
  std::vector<TFigureChange> Figures;
  std::vector<TCorrectionChange> Corrections;
};

// Compares the own figures of the components both tables have (matched by
// name) over the months of both periods, and the corrections of the
// installments both sets have (matched by end date) to the cent.
TTotalsComparison CompareTotals(const TBDConfig& oldTable, const TInstallmentTotals& oldTotals,
                                const TBDConfig& newTable, const TInstallmentTotals& newTotals);

}  // namespace pc
