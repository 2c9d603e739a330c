/*
 * Builds the Dutch source line of a component: the table and code titles when it has a source, the
 * link month, and the count of provisional figures, joined by "; ".
 */
#include "series/series_caption.h"

#include "common/date_text.h"

namespace pc::series {

std::string SourceCaption(const TComponentSeries& series) {
  std::string text;
  if (series.HasSource) {
    const TSeriesSource& s = series.Source;
    // A base starting with "http" marks a service series, which gets "CBS " before the table name.
    const bool service = s.Base.rfind("http", 0) == 0;
    text = "Bron: " + std::string(service ? "CBS " : "") + s.Table;
    for (const TSeriesCode& code : s.Codes)
      if (!code.Title.empty()) text += ", " + code.Title;
    if (s.LinkMonth != 0)
      text += "; gekoppeld in " + MonthName(KeyMonth(s.LinkMonth)) + " " +
              std::to_string(YearOfIndex(KeyYearIndex(s.LinkMonth)));
  }
  // The provisional count is added even without a source, and then it has no leading "; ".
  const std::size_t n = series.Provisional.size();
  if (n > 0) {
    if (!text.empty()) text += "; ";
    text += std::to_string(n) + (n == 1 ? " voorlopig cijfer" : " voorlopige cijfers");
  }
  return text;
}

}  // namespace pc::series
