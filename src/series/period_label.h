// The periods of published series: the service's codes ("2021MM01",
// "2021KW01", "2021JJ00") and the labels of CSV downloads ("2021 januari",
// "januari 2021", "2021 jan", "2021-01", "2021 1e kwartaal"), each perhaps
// followed by "*" or "**" (provisional).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "indextable/month_key.h"

namespace pc::series {

enum class TPeriodKind : std::uint8_t {
  Invalid = 0,  // does not read as a period
  Month,
  Quarter,      // Month is the quarter's first month
  Year,         // a whole year: no monthly figure
};

struct TPeriod {
  TPeriodKind Kind = TPeriodKind::Invalid;
  TMonthKey Month = 0;       // for Month and Quarter; for Year its January
  bool Provisional = false;  // marked "*" or "**"
};

// A service period code. Years outside 1981..2100 give Invalid.
TPeriod ReadPeriodCode(std::string_view code);
// A CSV period label (Windows-1252 or UTF-8; letter case and surrounding
// blanks do not matter).
TPeriod ReadPeriodLabel(std::string_view label);
// "2021-01" of a month key: the form the files and the companion use.
std::string MonthCode(TMonthKey key);
// "2021-01" back to a key; 0 when it does not read.
TMonthKey ReadMonthCode(std::string_view text);

// A published figure kept to two decimals, half away from zero.
double SeriesFigure(double value);

}  // namespace pc::series
