// Setting many figures of one component with one recomputation.
#include <cmath>

#include "indextable/bd_config.h"
#include "indextable/bd_series.h"

namespace pc {

bool TBDConfig::SetFigures(int position, const std::vector<TRowFigure>& figures) {
  const int slot = SlotAt(position);
  if (!UsedSlot(slot)) return false;
  ClearTrend(slot);
  bool changed = false;
  bool zeroSwitched = false;  // some month gained or lost its figure
  std::vector<TMonthKey> changedMonths;
  Series* s = nullptr;
  for (const TRowFigure& f : figures) {
    const TMonthKey key = MonthAt(f.Row);
    if (key == 0 || !std::isfinite(f.Value) || f.Value < 0 || f.Value > kMaxFigure) continue;
    const auto i = static_cast<std::size_t>(MonthIndexOf(key));
    const Series* cs = s != nullptr ? s : SeriesOf(slot);
    const double current = cs != nullptr ? cs->Value[i] : 0;
    if (current == f.Value) {
      // A figure given again is the user's own, no longer provisional.
      if (f.Value != 0 && IsProvisional(position, key)) {
        changedMonths.push_back(key);
        changed = true;
      }
      continue;
    }
    if (s == nullptr) s = MutableSeries(slot);
    zeroSwitched = zeroSwitched || (current == 0) != (f.Value == 0);
    s->Value[i] = f.Value;
    changedMonths.push_back(key);
    changed = true;
  }
  if (zeroSwitched) {
    ResetRangesOfSlot(slot, false);
    RebuildCarryForward(slot);
  }
  DropProvisional(slot, changedMonths);
  ComputeTrend(slot);
  FinishSeries(slot);
  return changed;
}

}  // namespace pc
