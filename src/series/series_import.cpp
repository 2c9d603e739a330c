/*
 * Works out, then carries out, the import of a published series into one component of the index
 * table. PlanImport only reads the table. It either takes the series' months as they are or scales
 * every month after a link month by the component's own figure there divided by the series' figure
 * there. It then merges the provisional marks and lists every month whose figure or mark differs.
 * ApplyImport writes such a plan into the table, widening the period before it looks up the row of
 * each imported month.
 */
#include "series/series_import.h"

#include <algorithm>
#include <cmath>

#include "common/date_text.h"

namespace pc::series {
namespace {

// "oktober 2018".
std::string MonthText(TMonthKey key) {
  return MonthName(KeyMonth(key)) + " " + std::to_string(YearOfIndex(KeyYearIndex(key)));
}

// A component's own figure in one month with its provisional mark; the default value (figure 0,
// not provisional) stands for no own figure.
struct TExisting {
  double Figure = 0;  // own figure; 0 = none
  bool Provisional = false;
};

// Position 0, a lookup result other than Own, or a zero figure all count as no figure, so only the
// component's own non-zero figures take part in linking and in change detection.
TExisting ExistingAt(const TBDConfig& table, int position, TMonthKey key) {
  if (position == 0) return {};
  const TIndexLookup found = table.GetIndex(key, position);
  if (found.Code != TIndexResult::Own || found.Figure == 0) return {};
  return {found.Figure, table.IsProvisional(position, key)};
}

// The default link month: the last month with a definitive own figure that
// the new series also has.
TMonthKey DefaultLinkMonth(const TBDConfig& table, int position, const TOfficialSeries& series) {
  // Walks from the latest month back, so the first hit is the latest qualifying month; for
  // position 0 ExistingAt gives no figure for any month and the result is 0.
  for (auto it = series.Months.rbegin(); it != series.Months.rend(); ++it) {
    const TExisting e = ExistingAt(table, position, it->Month);
    if (e.Figure != 0 && !e.Provisional && it->Figure != 0) return it->Month;
  }
  return 0;
}

// Binary search, so `months` must be sorted ascending by Month with each month once, as the series
// readers deliver them.
const TSeriesMonth* Find(const std::vector<TSeriesMonth>& months, TMonthKey key) {
  const auto it = std::lower_bound(months.begin(), months.end(), key,
                                   [](const TSeriesMonth& m, TMonthKey k) { return m.Month < k; });
  return it != months.end() && it->Month == key ? &*it : nullptr;
}

}  // namespace

double RoundToDecimals(double value, int decimals) {
  // Any `decimals` above 1 scales by 100, so only 0, 1 and 2 differ. Example: -2.345 with 2
  // decimals scales to 234.5 (nudged just above), floor(235.0) / 100 gives 2.35, and copysign
  // makes it -2.35.
  const double scale = decimals <= 0 ? 1.0 : decimals == 1 ? 10.0 : 100.0;
  // The nudge lets a half that the binary fraction shows as just below it
  // (116,45 as 116,4499...) round away from zero as written.
  const double scaled = std::fabs(value) * scale * (1 + 1e-12);
  return std::copysign(std::floor(scaled + 0.5) / scale, value);
}

TImportPlan PlanImport(const TBDConfig& table, int position, const TOfficialSeries& series,
                       const TImportOptions& options) {
  TImportPlan plan;
  if (series.Months.empty()) {
    plan.Error = "De reeks bevat geen maandcijfers.";
    return plan;
  }
  plan.Published.HasSource = true;
  plan.Published.Source = series.Source;
  // The link fields are cleared so that a plain import never carries a link; they are filled again
  // only after every linked month has been computed.
  plan.Published.Source.LinkMonth = 0;
  plan.Published.Source.LinkFactor = 0;

  if (!options.Link) {
    plan.Months = series.Months;
  } else {
    const TMonthKey link = options.LinkMonth != 0 ? options.LinkMonth
                                                  : DefaultLinkMonth(table, position, series);
    if (link == 0) {
      plan.Error = "Er is geen maand om aan te koppelen: het bestanddeel heeft geen definitief "
                   "cijfer in een maand die de nieuwe reeks ook heeft.";
      return plan;
    }
    const TExisting old = ExistingAt(table, position, link);
    const TSeriesMonth* fresh = Find(series.Months, link);
    if (old.Figure == 0 || fresh == nullptr || fresh->Figure == 0) {
      plan.Error = "Koppelen in " + MonthText(link) +
                   " kan niet: het bestanddeel en de nieuwe reeks moeten beide een cijfer "
                   "voor die maand hebben.";
      return plan;
    }
    // Example: an own figure of 120 and a series figure of 100 in the link month give factor 1.2,
    // so a later series figure of 105 becomes 126.
    const double factor = old.Figure / fresh->Figure;
    const int decimals = std::clamp(series.Source.Decimals, 0, 2);
    for (const TSeriesMonth& m : series.Months) {
      // The link month itself and every earlier month are left out, so the component keeps its own
      // figures there.
      if (m.Month <= link) continue;
      TSeriesMonth linked = m;
      linked.Figure = RoundToDecimals(m.Figure * old.Figure / fresh->Figure, decimals);
      // The check runs after rounding, and one month above the limit refuses the whole plan.
      if (linked.Figure > kMaxFigure) {
        plan.Error = MonthText(m.Month) + ": het gekoppelde cijfer ligt boven 99.999,99.";
        return plan;
      }
      plan.Months.push_back(linked);
    }
    plan.Published.Source.LinkMonth = link;
    plan.Published.Source.LinkFactor = factor;
  }

  // The provisional marks: the component's own outside the imported
  // months, the series' inside them.
  if (position != 0) {
    // Marks of months outside the plan are kept from the component; the loop below adds the
    // series' marks for the imported months.
    for (TMonthKey m : table.PublishedSeries(table.SlotAt(position)).Provisional)
      if (Find(plan.Months, m) == nullptr) plan.Published.Provisional.push_back(m);
  }
  for (const TSeriesMonth& m : plan.Months) {
    if (m.Provisional) plan.Published.Provisional.push_back(m.Month);
    const TExisting e = ExistingAt(table, position, m.Month);
    // Exact comparison: a figure that only differs after rounding still counts as a change.
    if (e.Figure != m.Figure || e.Provisional != m.Provisional)
      plan.Changes.push_back({m.Month, e.Figure, m.Figure, e.Provisional, m.Provisional});
  }
  // The two sources of marks are appended separately, so sorting restores month order.
  std::sort(plan.Published.Provisional.begin(), plan.Published.Provisional.end());

  plan.PeriodStart = table.PeriodStart();
  plan.PeriodEnd = table.PeriodEnd();
  // The period is only widened here, never narrowed.
  if (!plan.Months.empty()) {
    plan.PeriodStart = std::min(plan.PeriodStart, plan.Months.front().Month);
    plan.PeriodEnd = std::max(plan.PeriodEnd, plan.Months.back().Month);
  }
  return plan;
}

bool ApplyImport(TBDConfig& table, int position, const TImportPlan& plan) {
  const int slot = table.SlotAt(position);
  // A failed plan, or a position without a slot, changes nothing.
  if (!plan.Ok() || slot == 0) return false;
  bool changed = false;
  // The period only ever widens: a plan made before another import widened
  // it must not take months away.
  const TMonthKey start = std::min(plan.PeriodStart, table.PeriodStart());
  const TMonthKey end = std::max(plan.PeriodEnd, table.PeriodEnd());
  if (start != table.PeriodStart() || end != table.PeriodEnd()) {
    table.SetPeriodStart(start);
    table.SetPeriodEnd(end);
    table.RebuildMonthList();
    changed = true;
  }
  std::vector<TBDConfig::TRowFigure> rows;
  rows.reserve(plan.Months.size());
  for (const TSeriesMonth& m : plan.Months) rows.push_back({table.RowOfMonth(m.Month), m.Figure});
  changed = table.SetFigures(position, rows) || changed;
  // SetPublishedSeries runs even when nothing differs; the comparison only feeds the return value.
  changed = changed || table.PublishedSeries(slot) != plan.Published;
  table.SetPublishedSeries(slot, plan.Published);
  return changed;
}

}  // namespace pc::series
