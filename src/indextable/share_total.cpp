/*
 * Sums the Percentage of every component not marked Variable, and formats that sum as a status
 * line and a warning.
 */
#include "indextable/share_total.h"

#include "common/number_text.h"
#include "common/rounding.h"

namespace pc {

double FixedShareTotal(const TBDConfig& table) {
  double total = 0;
  for (int position = 1; position <= table.Count(); ++position) {
    const TBDRecord& c = table.GetComponent(position);
    if (!c.Variable) total += c.Percentage;
  }
  return total;
}

std::string ShareTotalText(const TBDConfig& table) {
  if (table.Count() == 0) return std::string();
  return "Som van de vaste percentages: " + FormatTwoDecimals(2, FixedShareTotal(table)) + "%";
}

std::string ShareTotalWarning(const TBDConfig& table) {
  if (table.Count() == 0) return std::string();
  // Rounded to cents before comparing, so a float sum such as 99.999999 reads as 100.00 and gives
  // no warning.
  const double total = RoundToCents(FixedShareTotal(table));
  if (total == 100.0) return std::string();
  return "Let op: de vaste percentages tellen op tot " + FormatTwoDecimals(2, total) +
         "% in plaats van 100%.";
}

}  // namespace pc
