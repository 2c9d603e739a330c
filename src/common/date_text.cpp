/*
 * Formats dates as Dutch texts and reads dates that users type. Formatting decodes a TDateTime
 * into year, month and day and joins them with the month tables. Reading splits the text with
 * DateParts and picks a layout from the number and shape of the parts. It then reads month and
 * year with ReadMonth and ReadYear, and MakeDate checks the range and encodes the day.
 */
#include "common/date_text.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "common/text_routines.h"

namespace pc {
namespace {

constexpr std::array<const char*, 12> kMonthNames = {
    "januari", "februari", "maart",     "april",   "mei",      "juni",
    "juli",    "augustus", "september", "oktober", "november", "december"};
constexpr std::array<const char*, 12> kMonthAbbreviations = {
    "Jan", "Feb", "Mrt", "Apr", "Mei", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dec"};

struct MonthText {
  const char* Text;
  int Month;
};
constexpr MonthText kMonthTexts[] = {
    {"JAN", 1},  {"JANUARI", 1},   {"FEB", 2},  {"FEBRUARI", 2},  {"MAR", 3},     {"MAA", 3},
    {"MRT", 3},  {"MAART", 3},     {"APR", 4},  {"APRIL", 4},     {"MEI", 5},     {"JUN", 6},
    {"JUNI", 6}, {"JUL", 7},       {"JULI", 7}, {"AUG", 8},       {"AUGUSTUS", 8}, {"SEP", 9},
    {"SEPTEMBER", 9}, {"OKT", 10}, {"OCT", 10}, {"OKTOBER", 10},  {"OCTOBER", 10}, {"NOV", 11},
    {"NOVEMBER", 11}, {"DEC", 12}, {"DECEMBER", 12},
};

std::string TwoDigits(int value) {
  return PadLeft(std::to_string(value), 2, '0');
}

// A number 1..12 is the month and any other nonzero number is refused. When ParseInteger gives 0,
// the text is trimmed of spaces, upper-cased and looked up in kMonthTexts, so letter case and
// surrounding spaces do not matter. 0 means no month.
int ReadMonth(std::string_view text) {
  const int number = ParseInteger(text);
  if (number >= 1 && number <= 12) return number;
  if (number != 0) return 0;
  std::string_view t = text;
  const std::size_t first = t.find_first_not_of(' ');
  if (first == std::string_view::npos) return 0;
  t = t.substr(first, t.find_last_not_of(' ') - first + 1);
  const std::string upper = UpperCase(t);
  for (const MonthText& m : kMonthTexts) {
    if (upper == m.Text) return m.Month;
  }
  return 0;
}

}  // namespace

std::string MonthName(int month) {
  if (month < 1 || month > 12) return std::string();
  return kMonthNames[static_cast<std::size_t>(month - 1)];
}

std::string MonthAbbreviation(int month) {
  if (month < 1 || month > 12) return std::string();
  return kMonthAbbreviations[static_cast<std::size_t>(month - 1)];
}

std::string LongDateText(TDateTime date) {
  TYmd d;
  if (!TryDecodeDate(date, d)) return std::string();
  return std::to_string(d.Day) + " " + MonthName(d.Month) + " " +
         PadLeft(std::to_string(d.Year), 4, '0');
}

std::string DateStamp(TDateTime date) {
  TYmd d;
  if (!TryDecodeDate(date, d)) return std::string();
  const std::string year = PadLeft(std::to_string(d.Year), 4, '0');
  return "(" + year + TwoDigits(d.Month) + TwoDigits(d.Day) + ") " + TwoDigits(d.Day) + " " +
         MonthName(d.Month) + " " + year;
}

std::string DateStamp() { return DateStamp(TodayLocal()); }

std::string FormatShortDate(TDateTime date) {
  TYmd d;
  if (!TryDecodeDate(date, d)) return std::string();
  // Year % 100 keeps two digits, which ReadYear maps back to 1980..2079, so FormatShortDate and
  // ReadDateText agree only for years 1981..2079.
  return std::to_string(d.Day) + "-" + MonthAbbreviation(d.Month) + "-" + TwoDigits(d.Year % 100);
}

namespace {

bool IsDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsSeparator(char c) { return c == '-' || c == '/' || c == '.'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Splits a date text into its parts. Parts are separated by blanks and at
// most one "-", "/" or "." between them; a separator at the start or the
// end, or two in a row, make no date.
std::optional<std::vector<std::string_view>> DateParts(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  while (i < text.size()) {
    const std::size_t start = i;
    while (i < text.size() && !IsBlank(text[i]) && !IsSeparator(text[i])) ++i;
    // Reached when a separator stands where a part should start, which is at the very beginning of
    // the text.
    if (i == start) return std::nullopt;
    parts.push_back(text.substr(start, i - start));
    int separators = 0;
    while (i < text.size() && (IsBlank(text[i]) || IsSeparator(text[i]))) {
      if (IsSeparator(text[i])) ++separators;
      ++i;
    }
    // "1--2" has two separators in one gap and "1-2-" ends in one; both are refused. Blanks around
    // a single separator, as in "1 - 2", are allowed.
    if (separators > 1 || (separators == 1 && i == text.size())) return std::nullopt;
    if (parts.size() > 3) return std::nullopt;
  }
  return parts;
}

// A year of one, two or four digits; one or two digits are 2000 + year when
// below 80, else 1900 + year. 0 when it is no year.
int ReadYear(std::string_view text) {
  // Three digits, or more than four, give 0, which MakeDate then refuses as a year below 1981.
  if (!IsDigits(text) || text.size() == 3 || text.size() > 4) return 0;
  int year = ParseInteger(text);
  // "07" gives 2007 and "95" gives 1995; a four-digit year is kept as written.
  if (text.size() <= 2) year += year < 80 ? 2000 : 1900;
  return year;
}

std::optional<TDateTime> MakeDate(int year, int month, int day) {
  // A year of 0 from a failed ReadYear is refused here as well.
  if (year < 1981 || year > 2100) return std::nullopt;
  TDateTime date = 0;
  if (!TryEncodeDate(year, month, day, date)) return std::nullopt;
  return date;
}

}  // namespace

std::optional<TDateTime> ReadDateText(std::string_view text, int currentYear) {
  const std::optional<std::vector<std::string_view>> found = DateParts(text);
  if (!found || found->empty()) return std::nullopt;
  const std::vector<std::string_view>& parts = *found;
  if (parts.size() == 1) {
    // Digits only: "01022008" or "010208".
    const std::string_view d = parts[0];
    if (!IsDigits(d) || (d.size() != 8 && d.size() != 6)) return std::nullopt;
    // "010208" gives day "01", month "02" and year "08", which is 2008; the eight-digit form
    // passes "2008" as the year.
    return MakeDate(ReadYear(d.substr(4)), ParseInteger(d.substr(2, 2)), ParseInteger(d.substr(0, 2)));
  }
  // A four-digit first part means year-month-day. The other two parts must then be one or two
  // digits, so a month name is not accepted in this form.
  if (parts.size() == 3 && parts[0].size() == 4 && IsDigits(parts[0])) {
    // "2008-02-01", as spreadsheets and files write dates.
    if (!IsDigits(parts[1]) || parts[1].size() > 2 || !IsDigits(parts[2]) || parts[2].size() > 2)
      return std::nullopt;
    return MakeDate(ParseInteger(parts[0]), ParseInteger(parts[1]), ParseInteger(parts[2]));
  }
  if (!IsDigits(parts[0]) || parts[0].size() > 2) return std::nullopt;
  const int day = ParseInteger(parts[0]);
  // Otherwise the day comes first, and a numeric month may have at most two digits.
  if (IsDigits(parts[1]) && parts[1].size() > 2) return std::nullopt;
  const int month = ReadMonth(parts[1]);
  // Two parts ("5-3") take the caller's year. "5-Mrt-08" gives day 5, month 3 from "MRT" and year
  // 2008.
  const int year = parts.size() == 3 ? ReadYear(parts[2]) : currentYear;
  return MakeDate(year, month, day);
}

std::optional<TDateTime> ReadDateText(std::string_view text) {
  return ReadDateText(text, CurrentYear());
}

}  // namespace pc
