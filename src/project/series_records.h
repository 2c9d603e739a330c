// The published-series information of a component as the index and project
// files keep it: the source as "key=value" lines, the provisional months as
// the first days of those months.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "indextable/component_source.h"

namespace pc::project {

// "table=82838NED\ntitle=...\ncode=<dimension>\t<title>\t<code>\t<title>\n..."
// Line breaks and tabs inside values are written as blanks.
std::string SourceToText(const TSeriesSource& source);
// Reads what SourceToText wrote; unknown keys and malformed lines are
// skipped. False when no table is named (the text is then ignored).
bool SourceFromText(std::string_view text, TSeriesSource& source);

// The provisional months as dates and back (invalid dates are dropped).
std::vector<double> MonthsToDates(const std::vector<TMonthKey>& months);
std::vector<TMonthKey> DatesToMonths(const std::vector<double>& dates);

}  // namespace pc::project
