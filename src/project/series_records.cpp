/*
 * Turns a component's published-series source into "key=value" lines and back, and converts
 * provisional month keys to and from the dates of their first days. Values are cleaned of line
 * breaks and tabs when written, and empty or zero values are left out. On reading, any key that is
 * absent or unreadable keeps or gets its default.
 */
#include "project/series_records.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "common/date_time.h"

namespace pc::project {
namespace {

std::string Clean(std::string_view value) {
  std::string s(value);
  for (char& c : s)
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  return s;
}

void Put(std::string& out, std::string_view key, std::string_view value) {
  // Empty values write no line, so reading leaves the field at its default.
  if (value.empty()) return;
  out.append(key).append("=").append(Clean(value)).append("\n");
}

std::string NumberText(double value) {
  char buffer[40];
  // Seventeen significant digits let any finite double read back to the same value.
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

double ReadNumber(std::string_view text) {
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be one finite number; "1.5x", "inf" or an empty text give 0.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return 0;
  return value;
}

// N tabs give N + 1 parts: "a\tb" gives "a" and "b", "a\t" gives "a" and an empty part, and an
// empty text gives one empty part.
std::vector<std::string_view> SplitTabs(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = text.find('\t', start);
    parts.push_back(text.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return parts;
    start = tab + 1;
  }
}

}  // namespace

std::string SourceToText(const TSeriesSource& source) {
  std::string out;
  Put(out, "table", source.Table);
  Put(out, "title", source.Title);
  for (const TSeriesCode& c : source.Codes)
    out += "code=" + Clean(c.Dimension) + "\t" + Clean(c.DimensionTitle) + "\t" + Clean(c.Code) +
           "\t" + Clean(c.Title) + "\n";
  Put(out, "measure", source.Measure);
  Put(out, "measuretitle", source.MeasureTitle);
  Put(out, "unit", source.Unit);
  Put(out, "base", source.Base);
  // A zero retrieved time, link month or link factor is left out; decimals are always written.
  if (source.Retrieved != 0) Put(out, "retrieved", NumberText(source.Retrieved));
  if (source.LinkMonth != 0) Put(out, "linkmonth", std::to_string(source.LinkMonth));
  if (source.LinkFactor != 0) Put(out, "linkfactor", NumberText(source.LinkFactor));
  Put(out, "decimals", std::to_string(source.Decimals));
  return out;
}

bool SourceFromText(std::string_view text, TSeriesSource& source) {
  source = TSeriesSource{};
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // The last line need not end with a line break; a "\r" before a break stays in the value.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string_view key = line.substr(0, eq);
    const std::string_view value = line.substr(eq + 1);
    if (key == "table") source.Table = value;
    else if (key == "title") source.Title = value;
    else if (key == "code") {
      const auto parts = SplitTabs(value);
      // A code line with more or fewer than four parts is dropped.
      if (parts.size() == 4)
        source.Codes.push_back({std::string(parts[0]), std::string(parts[1]), std::string(parts[2]),
                                std::string(parts[3])});
    } else if (key == "measure") source.Measure = value;
    else if (key == "measuretitle") source.MeasureTitle = value;
    else if (key == "unit") source.Unit = value;
    else if (key == "base") source.Base = value;
    else if (key == "retrieved") source.Retrieved = ReadNumber(value);
    else if (key == "linkmonth") {
      const double m = ReadNumber(value);
      // Numbers outside 0..65535 become 0 before the cast, and a fraction is truncated. A key
      // IsValidMonthKey rejects is stored as 0.
      const auto key16 = m >= 0 && m <= 65535 ? static_cast<TMonthKey>(m) : TMonthKey{0};
      source.LinkMonth = IsValidMonthKey(key16) ? key16 : 0;
    } else if (key == "linkfactor") source.LinkFactor = ReadNumber(value);
    else if (key == "decimals") {
      const double d = ReadNumber(value);
      // Numbers outside 0..2 give 1, but an unreadable value reads as 0 and so gives 0 decimals;
      // "1.9" gives 1.
      source.Decimals = d >= 0 && d <= 2 ? static_cast<int>(d) : 1;
    }
  }
  // For a repeated key the last value wins, except code lines, which accumulate.
  return !source.Table.empty();
}

std::vector<double> MonthsToDates(const std::vector<TMonthKey>& months) {
  std::vector<double> dates;
  dates.reserve(months.size());
  // Invalid keys are dropped, so the result can be shorter than the input.
  for (TMonthKey m : months)
    if (IsValidMonthKey(m)) dates.push_back(FirstDayOf(m));
  return dates;
}

std::vector<TMonthKey> DatesToMonths(const std::vector<double>& dates) {
  std::vector<TMonthKey> months;
  for (double d : dates) {
    TYmd ymd;
    if (!TryDecodeDate(d, ymd)) continue;
    const TMonthKey key = MonthKeyOfYearMonth(ymd.Year, ymd.Month);
    // Any day of a month gives that month's key; dates that do not decode and keys of 0 are
    // dropped.
    if (key != 0) months.push_back(key);
  }
  return months;
}

}  // namespace pc::project
