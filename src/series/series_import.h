// Putting a published series into a component of the index table: plainly
// (the series' months replace the component's figures in those months) or
// linked onto the component's earlier figures at a link month, the way the
// statistics office links a new base year onto an old series.
#pragma once

#include <string>
#include <vector>

#include "indextable/bd_config.h"
#include "series/official_series.h"

namespace pc::series {

struct TImportOptions {
  bool Link = false;
  // The link month; 0 = the last month whose existing figure is definitive
  // and which the new series also has.
  TMonthKey LinkMonth = 0;
};

// One month the import changes.
struct TFigureChange {
  TMonthKey Month = 0;
  double Old = 0;  // the month's own figure before; 0 = none
  double New = 0;
  bool OldProvisional = false;
  bool NewProvisional = false;
  friend bool operator==(const TFigureChange&, const TFigureChange&) = default;
};

// What an import will do, worked out before anything changes.
struct TImportPlan {
  std::string Error;                 // Dutch; empty when the import can go ahead
  std::vector<TSeriesMonth> Months;  // the figures the component gets (linked when linking)
  std::vector<TFigureChange> Changes;  // the months whose figure or mark changes
  TComponentSeries Published;          // the component's series information afterwards
  TMonthKey PeriodStart = 0, PeriodEnd = 0;  // the table's period afterwards
  bool Ok() const { return Error.empty(); }
};

// The plan for the component at `position` (0: a component yet to be made,
// which has no figures).
TImportPlan PlanImport(const TBDConfig& table, int position, const TOfficialSeries& series,
                       const TImportOptions& options);
// Carries out a plan made for the same table and position: widens the
// period when needed, sets the figures with one recomputation and keeps the
// series information. Returns whether anything changed.
bool ApplyImport(TBDConfig& table, int position, const TImportPlan& plan);

// A figure rounded to `decimals` (0..2), half away from zero.
double RoundToDecimals(double value, int decimals);

}  // namespace pc::series
