// The quality of the index figures a correction rests on: the month's own
// definitive figure, or an estimate (a provisional, carried-forward or
// trend figure, or no figure at all). A correction that rests on any
// estimate is marked where it is shown, with a note per month saying why.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/date_time.h"
#include "indextable/month_key.h"

namespace pc {

class TBDConfig;

enum class TFigureQuality : std::uint8_t {
  Own = 0,             // the month's own, definitive figure
  Provisional = 1,     // a provisional figure, to be replaced by the definitive one
  CarriedForward = 2,  // an earlier month's figure carried forward
  Trend = 3,           // a trend figure
  Missing = 4,         // no figure at all: the month counts as no change
};

// One month a correction used, with the quality of its figure.
struct TMonthQuality {
  TMonthKey Month = 0;
  TFigureQuality Quality = TFigureQuality::Own;
  TMonthKey From = 0;  // a carried-forward month: the month whose figure it carries
};

// The quality of the figure of the component at `position` for the month
// of `key`.
TMonthQuality FigureQualityOf(const TBDConfig& table, int position, TMonthKey key);
// The month whose figure values a day: its own month, a day after the
// index table the table's last month, a day before it none (0).
TMonthKey FigureMonthOfDay(TDateTime day);

// Whether any of the months rests on an estimate.
bool HasEstimate(const std::vector<TMonthQuality>& months);
// "own", "provisional", "carried_forward", "trend", "missing".
std::string_view QualityKey(TFigureQuality quality);
// The note of one month: "december 2023 doorgetrokken uit november 2023",
// "december 2023 trendcijfer", "december 2023 voorlopig cijfer",
// "december 2023 zonder indexcijfer"; empty for an own figure.
std::string QualityNote(const TMonthQuality& month);
// The notes of every estimated month, one per line ("\n").
std::string QualityNotes(const std::vector<TMonthQuality>& months);
// The sign that marks a correction resting on an estimate.
inline constexpr std::string_view kEstimateSign = "*";

}  // namespace pc
