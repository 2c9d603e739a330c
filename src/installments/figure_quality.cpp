/*
 * Classifies a component's figure for a month from the GetIndex result code, the figure itself and
 * the table's provisional marks. For carried-forward figures it also finds the month the figure
 * came from. It maps days to month keys clamped to the table's years, and renders qualities as
 * fixed keys and Dutch notes. QualityNotes joins the QualityNote of each month, so callers first
 * gather TMonthQuality values and then ask for the text.
 */
#include "installments/figure_quality.h"

#include <algorithm>

#include "common/date_text.h"
#include "indextable/bd_config.h"

namespace pc {

TMonthQuality FigureQualityOf(const TBDConfig& table, int position, TMonthKey key) {
  TMonthQuality q;
  q.Month = key;
  const TIndexLookup found = table.GetIndex(key, position);
  // A zero figure counts as Missing whatever the result code, so this check comes before the
  // switch.
  if (found.Figure == 0) {
    q.Quality = TFigureQuality::Missing;
    return q;
  }
  switch (found.Code) {
    case TIndexResult::Own:
      q.Quality = table.IsProvisional(position, key) ? TFigureQuality::Provisional : TFigureQuality::Own;
      break;
    case TIndexResult::Trend:
      q.Quality = TFigureQuality::Trend;
      break;
    case TIndexResult::CarriedForward:
    case TIndexResult::WalkedBack: {
      q.Quality = TFigureQuality::CarriedForward;
      // The cell's recorded CarriedFrom month is preferred, and the walk below runs only when it
      // is 0.
      q.From = table.Cell(table.SlotAt(position), key).CarriedFrom;
      if (q.From == 0) {
        // Walking back: the first earlier month with the same figure of its own.
        for (TMonthKey m = PreviousMonth(key); IsValidMonthKey(m); m = PreviousMonth(m)) {
          const TIndexLookup earlier = table.GetIndex(m, position);
          if (earlier.Code == TIndexResult::Own || earlier.Code == TIndexResult::Trend) {
            // A different figure leaves From at 0, and the note then says only "doorgetrokken".
            if (earlier.Figure == found.Figure) q.From = m;
            break;
          }
        }
      }
      break;
    }
  }
  return q;
}

TMonthKey FigureMonthOfDay(TDateTime day) {
  TYmd ymd;
  // An undecodable day or one before kFirstYear gives 0, and a day after kLastYear clamps to
  // kLastMonthKey.
  if (!TryDecodeDate(day, ymd) || ymd.Year < kFirstYear) return 0;
  if (ymd.Year > kLastYear) return kLastMonthKey;
  return MonthKeyOfYearMonth(ymd.Year, ymd.Month);
}

bool HasEstimate(const std::vector<TMonthQuality>& months) {
  // Provisional and Missing also count as estimates, since every quality except Own does.
  return std::any_of(months.begin(), months.end(),
                     [](const TMonthQuality& m) { return m.Quality != TFigureQuality::Own; });
}

std::string_view QualityKey(TFigureQuality quality) {
  switch (quality) {
    case TFigureQuality::Own: return "own";
    case TFigureQuality::Provisional: return "provisional";
    case TFigureQuality::CarriedForward: return "carried_forward";
    case TFigureQuality::Trend: return "trend";
    case TFigureQuality::Missing: return "missing";
  }
  // Reached only for a value outside the enumerators.
  return "own";
}

namespace {

std::string MonthText(TMonthKey key) {
  if (!IsValidMonthKey(key)) return {};
  // Month name, then the year, as in "december 2023".
  return MonthName(KeyMonth(key)) + " " + std::to_string(YearOfIndex(KeyYearIndex(key)));
}

}  // namespace

std::string QualityNote(const TMonthQuality& month) {
  const std::string name = MonthText(month.Month);
  switch (month.Quality) {
    case TFigureQuality::Own: return {};
    case TFigureQuality::Provisional: return name + " voorlopig cijfer";
    case TFigureQuality::CarriedForward:
      return month.From != 0 ? name + " doorgetrokken uit " + MonthText(month.From) : name + " doorgetrokken";
    case TFigureQuality::Trend: return name + " trendcijfer";
    case TFigureQuality::Missing: return name + " zonder indexcijfer";
  }
  return {};
}

std::string QualityNotes(const std::vector<TMonthQuality>& months) {
  std::string notes;
  for (const TMonthQuality& m : months) {
    const std::string note = QualityNote(m);
    if (note.empty()) continue;
    // Own months give empty notes and are skipped; lines are joined by "\n" with none after the
    // last.
    if (!notes.empty()) notes += "\n";
    notes += note;
  }
  return notes;
}

}  // namespace pc
