// The published-series information of the components: source and
// provisional months.
#include <algorithm>

#include "indextable/bd_config.h"

namespace pc {
namespace {
// Shared empty series returned by reference whenever a slot is unused or has nothing stored, so
// callers always get a valid object.
const TComponentSeries kNoSeries{};
}  // namespace

const TComponentSeries& TBDConfig::PublishedSeries(int slot) const {
  // published_ holds a shared pointer to a const series per slot, and a null pointer means nothing
  // is published for that slot.
  if (!UsedSlot(slot)) return kNoSeries;
  const auto& p = published_[static_cast<std::size_t>(slot)];
  return p ? *p : kNoSeries;
}

void TBDConfig::SetPublishedSeries(int slot, TComponentSeries series) {
  if (!UsedSlot(slot)) return;
  auto& months = series.Provisional;
  // Drops invalid months, then sorts and de-duplicates, so {7, 3, 7} becomes {3, 7};
  // IsProvisional's binary search depends on this order.
  std::erase_if(months, [](TMonthKey key) { return !IsValidMonthKey(key); });
  std::sort(months.begin(), months.end());
  months.erase(std::unique(months.begin(), months.end()), months.end());
  auto& p = published_[static_cast<std::size_t>(slot)];
  // A series with no source and no provisional months clears the slot; otherwise a fresh const
  // object replaces the stored one instead of editing it.
  if (series.Empty())
    p.reset();
  else
    p = std::make_shared<const TComponentSeries>(std::move(series));
}

bool TBDConfig::IsProvisional(int position, TMonthKey key) const {
  // Takes a grid position, not a slot; slot 0 means no component there.
  const int slot = SlotAt(position);
  if (slot == 0) return false;
  const auto& p = published_[static_cast<std::size_t>(slot)];
  if (!p || p->Provisional.empty()) return false;
  return std::binary_search(p->Provisional.begin(), p->Provisional.end(), key);
}

void TBDConfig::DropProvisional(int slot, const std::vector<TMonthKey>& months) {
  if (!ValidSlot(slot) || months.empty()) return;
  const auto& p = published_[static_cast<std::size_t>(slot)];
  if (!p || p->Provisional.empty()) return;
  // Works on a copy, removing each listed month: provisional {3, 7} with months {7, 9} leaves {3}.
  // It stores only when something was removed, and SetPublishedSeries clears the slot if the copy
  // became empty.
  TComponentSeries next = *p;
  std::erase_if(next.Provisional, [&months](TMonthKey key) {
    return std::find(months.begin(), months.end(), key) != months.end();
  });
  if (next.Provisional.size() != p->Provisional.size()) SetPublishedSeries(slot, std::move(next));
}

}  // namespace pc
