/*
 * Reads the kept sources of a table's components again and turns each result into an import plan.
 * This happens in two steps, so that the changes can be shown before anything is touched.
 * PlanRefresh reads and plans without changing the table, ChangedComponents counts the plans worth
 * applying, and ApplyRefresh applies them afterwards. Plans carry the slot rather than the
 * position, so the position is looked up again when they are applied.
 */
#include "series/series_refresh.h"

namespace pc::series {

bool IsServiceSource(const TSeriesSource& source) { return source.Base.rfind("http", 0) == 0; }

namespace {

bool Refreshable(const TComponentSeries& published, bool serviceOnly) {
  return published.HasSource && (!serviceOnly || IsServiceSource(published.Source));
}

}  // namespace

bool HasSeriesSources(const TBDConfig& table, bool serviceOnly) {
  // Positions run from 1 to Count, in display order.
  for (int position = 1; position <= table.Count(); ++position)
    if (Refreshable(table.PublishedSeries(table.SlotAt(position)), serviceOnly)) return true;
  return false;
}

std::vector<TComponentRefresh> PlanRefresh(const TBDConfig& table, const TSeriesReader& read,
                                           const std::string& cbsBase, bool serviceOnly) {
  std::vector<TComponentRefresh> refresh;
  for (int position = 1; position <= table.Count(); ++position) {
    const int slot = table.SlotAt(position);
    const TComponentSeries& published = table.PublishedSeries(slot);
    if (!Refreshable(published, serviceOnly)) continue;
    TComponentRefresh r;
    r.Slot = slot;
    r.Name = table.GetComponentName(position);
    // A failed read still gives an entry, carrying the message, so the user sees which component
    // could not be read.
    const TSeriesReadResult result = read(RequestOf(published.Source, cbsBase));
    if (!result.Ok()) {
      r.Error = result.Message;
    } else {
      TImportOptions options;
      // A LinkMonth of 0 means no link.
      options.Link = published.Source.LinkMonth != 0;
      options.LinkMonth = published.Source.LinkMonth;
      r.Plan = PlanImport(table, position, result.Series, options);
      // A plan error is treated like a read error, so ApplyRefresh and ChangedComponents skip that
      // component.
      r.Error = r.Plan.Error;
    }
    refresh.push_back(std::move(r));
  }
  return refresh;
}

int ChangedComponents(const std::vector<TComponentRefresh>& refresh) {
  int n = 0;
  for (const TComponentRefresh& r : refresh)
    if (r.Error.empty() && !r.Plan.Changes.empty()) ++n;
  return n;
}

bool ApplyRefresh(TBDConfig& table, const std::vector<TComponentRefresh>& refresh) {
  bool changed = false;
  for (const TComponentRefresh& r : refresh) {
    if (!r.Error.empty() || r.Plan.Changes.empty()) continue;
    // Position 0 means the slot left the table after planning; that plan is then skipped.
    const int position = table.PositionOf(r.Slot);
    // The call comes before "|| changed" so that every plan is applied, not just those up to the
    // first change.
    if (position != 0) changed = ApplyImport(table, position, r.Plan) || changed;
  }
  return changed;
}

std::string RefreshAlertText(int components) {
  // 1 gives "... voor 1 bestanddeel"; 0 and 2 give "bestanddelen".
  return "Nieuwe of herziene indexcijfers voor " + std::to_string(components) +
         (components == 1 ? " bestanddeel" : " bestanddelen");
}

}  // namespace pc::series
