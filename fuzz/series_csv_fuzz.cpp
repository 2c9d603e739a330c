// Reading arbitrary bytes as a series CSV never crashes or hangs, and what
// it accepts is a proper series: months valid, ascending and each once,
// figures inside the figure range with two decimals; a refusal carries a
// message and no months.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "indextable/bd_config.h"
#include "series/period_label.h"
#include "series/series_csv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  pc::series::TSeriesSelection selection;
  selection.Column = data[0] % 4;
  if (data[0] & 0x10) selection.Codes = {"T001020"};
  if (data[0] & 0x20) selection.From = pc::MonthKeyOfYearMonth(2020, 6);
  if (data[0] & 0x40) selection.To = pc::MonthKeyOfYearMonth(2021, 3);
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  const pc::series::TSeriesReadResult r = pc::series::ReadSeriesCsv(bytes, selection, "fuzz.csv");
  if (!r.Ok()) {
    if (r.Message.empty() || !r.Series.Months.empty()) std::abort();
    if (r.Error == pc::series::TSeriesError::Ambiguous && r.Choices.empty()) std::abort();
    return 0;
  }
  if (r.Series.Months.empty() || r.Series.Source.Table != "fuzz.csv") std::abort();
  if (r.Series.Source.Decimals < 0 || r.Series.Source.Decimals > 2) std::abort();
  pc::TMonthKey previous = 0;
  for (const pc::series::TSeriesMonth& m : r.Series.Months) {
    if (!pc::IsValidMonthKey(m.Month) || m.Month <= previous) std::abort();
    if (!(m.Figure > 0 && m.Figure <= pc::kMaxFigure) || pc::series::SeriesFigure(m.Figure) != m.Figure) std::abort();
    if ((selection.From != 0 && m.Month < selection.From) || (selection.To != 0 && m.Month > selection.To))
      std::abort();
    previous = m.Month;
  }
  return 0;
}
