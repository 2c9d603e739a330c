// Reading every component's published series again: what changed (new
// months, revised figures, provisional figures become definitive), to be
// shown before anything changes, and applied as one step when the user
// accepts.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "indextable/bd_config.h"
#include "series/series_import.h"
#include "series/series_reading.h"

namespace pc::series {

struct TComponentRefresh {
  int Slot = 0;
  std::string Name;
  std::string Error;  // why the series could not be read again; Dutch
  TImportPlan Plan;   // when no error: what reading it again changes
};

// Reads a series; the window and the companion pass the real reading, the
// tests their own.
using TSeriesReader = std::function<TSeriesReadResult(const TSeriesRequest&)>;

// Whether some component keeps a source (of the service only, with
// `serviceOnly`): whether PlanRefresh has anything to read.
bool HasSeriesSources(const TBDConfig& table, bool serviceOnly = false);
// Every component with a source of the kind asked (service tables only, for
// the automatic check; else every source), in display order.
std::vector<TComponentRefresh> PlanRefresh(const TBDConfig& table, const TSeriesReader& read,
                                           const std::string& cbsBase, bool serviceOnly = false);
// The components whose figures or marks would change.
int ChangedComponents(const std::vector<TComponentRefresh>& refresh);
// Applies every plan that has changes. Returns whether anything changed.
bool ApplyRefresh(TBDConfig& table, const std::vector<TComponentRefresh>& refresh);
// "Nieuwe of herziene indexcijfers voor 2 bestanddelen" ("1 bestanddeel").
std::string RefreshAlertText(int components);
// Whether a component's series comes from the service.
bool IsServiceSource(const TSeriesSource& source);

}  // namespace pc::series
