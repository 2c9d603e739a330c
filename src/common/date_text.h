// Dutch date texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/date_time.h"

namespace pc {

// "januari" .. "december" for 1..12; empty for any other number.
std::string MonthName(int month);
// "Jan", "Feb", "Mrt", "Apr", "Mei", "Jun", "Jul", "Aug", "Sep", "Okt",
// "Nov", "Dec" for 1..12; empty for any other number.
std::string MonthAbbreviation(int month);

// "5 juli 2007": day without leading zero, month name, four-digit year.
// Empty for a date that cannot be decoded.
std::string LongDateText(TDateTime date);

// "(20070705) 05 juli 2007" for the given date; the overload without
// argument uses today's local date. Empty for a date that cannot be decoded.
std::string DateStamp(TDateTime date);
std::string DateStamp();

// "5-Mrt-08": day without leading zero, "-", Dutch month abbreviation, "-",
// last two digits of the year. ReadDateText reads it back. Empty for a date
// that cannot be decoded.
std::string FormatShortDate(TDateTime date);

// Reads a date as a Dutch user types it: day, month and year separated by
// "-", "/", "." or blanks ("1-2-2008", "01-02-2008", "1/2/2008", "1.2.2008",
// "1 feb 2008", "1 februari 2008", "5-Mrt-08"), the digits alone
// ("01022008", "010208"), or year-month-day ("2008-02-01"). The month is a
// number 1..12 or a Dutch or English month name or abbreviation in any
// letter case ("mrt", "MAART", "oct"). A year of one or two digits is
// 2000 + year when below 80, else 1900 + year; without a year ("5-3") it is
// `currentYear`. Gives nothing for any other text, an impossible date
// ("31-02-2023") or a year outside 1981..2100: such a text is refused,
// never turned into another date. The result is always a whole day.
std::optional<TDateTime> ReadDateText(std::string_view text, int currentYear);
// As above with the current year of the system clock.
std::optional<TDateTime> ReadDateText(std::string_view text);

}  // namespace pc
