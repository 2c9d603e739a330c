/*
 * Lists what changed between an old and a new calculation, in two passes. The first pass takes
 * each component of the new table that the old table has by name and walks every month from the
 * earlier period start to the later period end, recording a month whose value or quality differs.
 * The second pass pairs installments of the two totals by equal end date in one forward walk. It
 * records each component correction, and each total, that differs to the cent.
 */
#include "installments/totals_compare.h"

#include <algorithm>

#include "common/rounding.h"
#include "indextable/bd_config.h"

namespace pc {
namespace {

// Amounts count as equal when RoundToCents gives the same value, so differences below the cent are
// not reported.
bool SameCents(double a, double b) { return RoundToCents(a) == RoundToCents(b); }

}  // namespace

TTotalsComparison CompareTotals(const TBDConfig& oldTable, const TInstallmentTotals& oldTotals,
                                const TBDConfig& newTable, const TInstallmentTotals& newTotals) {
  TTotalsComparison result;
  for (int position = 1; position <= newTable.Count(); ++position) {
    const std::string name = newTable.GetComponentName(position);
    const int oldSlot = oldTable.FindComponent(name);
    // A component only in the new table has no old figures to compare.
    if (oldSlot == 0) continue;
    const int oldPosition = oldTable.PositionOf(oldSlot);
    const int newSlot = newTable.SlotAt(position);
    const std::string caption = newTable.ComponentCaptionAt(position);
    const TMonthKey first = std::min(oldTable.PeriodStart(), newTable.PeriodStart());
    const TMonthKey last = std::max(oldTable.PeriodEnd(), newTable.PeriodEnd());
    // An invalid start or end month on either side skips this component.
    if (!IsValidMonthKey(first) || !IsValidMonthKey(last)) continue;
    for (TMonthKey m = first; IsValidMonthKey(m) && m <= last; m = NextMonth(m)) {
      const double before = oldTable.Cell(oldSlot, m).Value;
      const double after = newTable.Cell(newSlot, m).Value;
      // Only a month with an own figure on either side: carried and trend
      // months follow from those.
      if (before == 0 && after == 0) continue;
      const TFigureQuality qBefore = FigureQualityOf(oldTable, oldPosition, m).Quality;
      const TFigureQuality qAfter = FigureQualityOf(newTable, position, m).Quality;
      // A change of quality alone, with the same value, is still reported.
      if (before == after && qBefore == qAfter) continue;
      result.Figures.push_back({caption, m, before, after, qBefore, qAfter});
    }
  }
  // The old column of every new component (-1: the component is new).
  std::vector<int> oldColumn(newTotals.Components.size(), -1);
  for (std::size_t i = 0; i < newTotals.Components.size(); ++i)
    for (std::size_t k = 0; k < oldTotals.Components.size(); ++k)
      if (oldTotals.Components[k].Name == newTotals.Components[i].Name) oldColumn[i] = static_cast<int>(k);
  // Both sets are sorted by end date: one walk matches them.
  std::size_t o = 0;
  for (const auto& now : newTotals.Installments) {
    while (o < oldTotals.Installments.size() && oldTotals.Installments[o].EndDate < now.EndDate) ++o;
    // Once the old list is used up, no later new installment can match.
    if (o == oldTotals.Installments.size()) break;
    const auto& was = oldTotals.Installments[o];
    if (was.EndDate != now.EndDate) continue;
    for (std::size_t i = 0; i < newTotals.Components.size(); ++i) {
      const int k = oldColumn[i];
      // A component with no old column, or a short Corrections list, compares against 0.
      const double before = k >= 0 && static_cast<std::size_t>(k) < was.Corrections.size() ? was.Corrections[k] : 0;
      if (!SameCents(before, now.Corrections[i]))
        result.Corrections.push_back({now.Name, now.EndDate, newTotals.Components[i].Caption, before, now.Corrections[i]});
    }
    if (!SameCents(was.Total, now.Total))
      result.Corrections.push_back({now.Name, now.EndDate, "Totaal", was.Total, now.Total});
  }
  return result;
}

}  // namespace pc
