#include "installments/totals_compare.h"

#include <algorithm>

#include "common/rounding.h"
#include "indextable/bd_config.h"

namespace pc {
namespace {

bool SameCents(double a, double b) { return RoundToCents(a) == RoundToCents(b); }

}  // namespace

TTotalsComparison CompareTotals(const TBDConfig& oldTable, const TInstallmentTotals& oldTotals,
                                const TBDConfig& newTable, const TInstallmentTotals& newTotals) {
  TTotalsComparison result;
  for (int position = 1; position <= newTable.Count(); ++position) {
    const std::string name = newTable.GetComponentName(position);
    const int oldSlot = oldTable.FindComponent(name);
    if (oldSlot == 0) continue;
    const int oldPosition = oldTable.PositionOf(oldSlot);
    const int newSlot = newTable.SlotAt(position);
    const TMonthKey first = std::min(oldTable.PeriodStart(), newTable.PeriodStart());
    const TMonthKey last = std::max(oldTable.PeriodEnd(), newTable.PeriodEnd());
    if (!IsValidMonthKey(first) || !IsValidMonthKey(last)) continue;
    for (TMonthKey m = first; IsValidMonthKey(m) && m <= last; m = NextMonth(m)) {
      const double before = oldTable.Cell(oldSlot, m).Value;
      const double after = newTable.Cell(newSlot, m).Value;
      const TFigureQuality qBefore = FigureQualityOf(oldTable, oldPosition, m).Quality;
      const TFigureQuality qAfter = FigureQualityOf(newTable, position, m).Quality;
      // Only a month with an own figure on either side: carried and trend
      // months follow from those.
      if (before == 0 && after == 0) continue;
      if (before == after && qBefore == qAfter) continue;
      result.Figures.push_back({newTable.ComponentCaptionAt(position), m, before, after, qBefore, qAfter});
    }
  }
  for (std::size_t r = 0; r < newTotals.Installments.size(); ++r) {
    const auto& now = newTotals.Installments[r];
    const auto was = std::find_if(oldTotals.Installments.begin(), oldTotals.Installments.end(),
                                  [&](const auto& i) { return i.EndDate == now.EndDate; });
    if (was == oldTotals.Installments.end()) continue;
    for (std::size_t i = 0; i < newTotals.Components.size(); ++i) {
      const auto& c = newTotals.Components[i];
      double before = 0;
      for (std::size_t k = 0; k < oldTotals.Components.size(); ++k)
        if (oldTotals.Components[k].Name == c.Name && k < was->Corrections.size()) before = was->Corrections[k];
      if (!SameCents(before, now.Corrections[i]))
        result.Corrections.push_back({now.Name, now.EndDate, c.Caption, before, now.Corrections[i]});
    }
    if (!SameCents(was->Total, now.Total))
      result.Corrections.push_back({now.Name, now.EndDate, "Totaal", was->Total, now.Total});
  }
  return result;
}

}  // namespace pc
