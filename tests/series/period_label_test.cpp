/*
 * Table tests for period parsing. ReadPeriodCode takes service codes such as 2021MM05, 2021KW02
 * and 2021JJ00, and ReadPeriodLabel also takes written Dutch month and quarter labels. Both give a
 * kind, a month key and a provisional flag. Quarters and years are keyed at their first month, so
 * KW02 maps to April. Month keys must round-trip through MonthCode and ReadMonthCode, and
 * SeriesFigure must round to two decimals.
 */
#include "series/period_label.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace pc::series {
namespace {

// Year and Month give the first month the period covers, not the quarter number; a quarter 3 case
// expects month 7.
struct TPeriodCase {
  const char* Text;
  TPeriodKind Kind;
  int Year;  // 0 for Invalid
  int Month;
  bool Provisional;
};

// For an Invalid case only Kind and a zero Month are compared, because the remaining expected
// fields carry no meaning there.
void ExpectPeriod(const TPeriod& period, const TPeriodCase& c) {
  EXPECT_EQ(period.Kind, c.Kind) << '"' << c.Text << '"';
  if (c.Kind == TPeriodKind::Invalid) {
    EXPECT_EQ(period.Month, 0) << '"' << c.Text << '"';
    return;
  }
  EXPECT_EQ(period.Month, MonthKeyOfYearMonth(c.Year, c.Month)) << '"' << c.Text << '"';
  EXPECT_EQ(period.Provisional, c.Provisional) << '"' << c.Text << '"';
}

constexpr auto M = TPeriodKind::Month;
constexpr auto Q = TPeriodKind::Quarter;
constexpr auto Y = TPeriodKind::Year;
constexpr auto X = TPeriodKind::Invalid;

TEST(PeriodLabel, ServiceCodes) {
  // Years 1981 to 2100 are accepted. One or two trailing asterisks mark a figure provisional and
  // three are refused. The month needs exactly two digits. Surrounding blanks and a lowercase kind
  // are tolerated.
  const TPeriodCase cases[] = {
      {"2021MM01", M, 2021, 1, false},  {"2020MM12", M, 2020, 12, false},
      {"2021MM05*", M, 2021, 5, true},  {"2021MM05**", M, 2021, 5, true},
      {" 2021MM05 ", M, 2021, 5, false}, {"2021mm05", M, 2021, 5, false},
      {"2021KW01", Q, 2021, 1, false},  {"2021KW02", Q, 2021, 4, false},
      {"2021KW03*", Q, 2021, 7, true},  {"2021KW04", Q, 2021, 10, false},
      {"2021JJ00", Y, 2021, 1, false},  {"1981MM01", M, 1981, 1, false},
      {"2100MM12", M, 2100, 12, false},
      {"1980MM12", X, 0, 0, false},     {"2101MM01", X, 0, 0, false},
      {"2021MM00", X, 0, 0, false},     {"2021MM13", X, 0, 0, false},
      {"2021KW00", X, 0, 0, false},     {"2021KW05", X, 0, 0, false},
      {"2021JJ01", X, 0, 0, false},     {"2021XX01", X, 0, 0, false},
      {"2021MM5", X, 0, 0, false},      {"2021MM05***", X, 0, 0, false},
      {"2021 januari", X, 0, 0, false}, {"", X, 0, 0, false},
      {"*", X, 0, 0, false},            {"21MM0501", X, 0, 0, false},
  };
  for (const TPeriodCase& c : cases) ExpectPeriod(ReadPeriodCode(c.Text), c);
}

// The year may come first or last but not on both sides. Blanks include tabs and a no-break space,
// either as the single byte 0xA0 or as its two-byte UTF-8 form.
TEST(PeriodLabel, CsvLabels) {
  const TPeriodCase cases[] = {
      // Year first, month last, full and short names, any case.
      {"2021 januari", M, 2021, 1, false},   {"januari 2021", M, 2021, 1, false},
      {"2021 jan", M, 2021, 1, false},       {"2021 Jan.", M, 2021, 1, false},
      {"2021 FEBRUARI", M, 2021, 2, false},  {"2021 feb", M, 2021, 2, false},
      {"2021 maart", M, 2021, 3, false},     {"2021 mrt", M, 2021, 3, false},
      {"april 2021", M, 2021, 4, false},     {"2021 apr", M, 2021, 4, false},
      {"2021 mei", M, 2021, 5, false},       {"Mei 2021", M, 2021, 5, false},
      {"2021 juni", M, 2021, 6, false},      {"2021 jun", M, 2021, 6, false},
      {"2021 juli", M, 2021, 7, false},      {"2021 jul", M, 2021, 7, false},
      {"2021 augustus", M, 2021, 8, false},  {"2021 aug", M, 2021, 8, false},
      {"2021 september", M, 2021, 9, false}, {"2021 sep", M, 2021, 9, false},
      {"2021 sept", M, 2021, 9, false},      {"2021 oktober", M, 2021, 10, false},
      {"2021 okt", M, 2021, 10, false},      {"2021 november", M, 2021, 11, false},
      {"2021 nov", M, 2021, 11, false},      {"december 2021", M, 2021, 12, false},
      {"2021 dec", M, 2021, 12, false},
      // Numeric months.
      {"2021-01", M, 2021, 1, false},        {"2021-1", M, 2021, 1, false},
      {"2021-12*", M, 2021, 12, true},
      // Blanks and provisional marks.
      {"  2021   januari \t", M, 2021, 1, false}, {"2021 januari*", M, 2021, 1, true},
      {"2021 januari**", M, 2021, 1, true},  {"2021 januari *", M, 2021, 1, true},
      {"\xA0" "2021 mei\xA0", M, 2021, 5, false}, {"\xC2\xA0" "2021 mei\xC2\xA0", M, 2021, 5, false},
      // Quarters stand at their first month.
      {"2021 1e kwartaal", Q, 2021, 1, false}, {"2021 2e kwartaal", Q, 2021, 4, false},
      {"2021 3e kwartaal*", Q, 2021, 7, true}, {"2021 4E KWARTAAL", Q, 2021, 10, false},
      {"1e kwartaal 2021", Q, 2021, 1, false},
      // Whole years, and the service codes as labels.
      {"2021", Y, 2021, 1, false},           {"2021*", Y, 2021, 1, true},
      {"2021MM03", M, 2021, 3, false},       {"2021KW02", Q, 2021, 4, false},
      // Not a period.
      {"", X, 0, 0, false},                  {"   ", X, 0, 0, false},
      {"2021 janvier", X, 0, 0, false},      {"2021 ja", X, 0, 0, false},
      {"1980 december", X, 0, 0, false},     {"2101 januari", X, 0, 0, false},
      {"2021-13", X, 0, 0, false},           {"2021-00", X, 0, 0, false},
      {"2021 5e kwartaal", X, 0, 0, false},  {"2021 0e kwartaal", X, 0, 0, false},
      {"2021 1e", X, 0, 0, false},           {"2021 januari***", X, 0, 0, false},
      {"2021 januari 2022", X, 0, 0, false}, {"januari", X, 0, 0, false},
      {"21 januari", X, 0, 0, false},        {"Perioden", X, 0, 0, false},
      {"2010 = 100", X, 0, 0, false},        {"117,2", X, 0, 0, false},
      {"*2021 mei", X, 0, 0, false},         {"2021-01-15", X, 0, 0, false},
  };
  for (const TPeriodCase& c : cases) ExpectPeriod(ReadPeriodLabel(c.Text), c);
}

TEST(PeriodLabel, MonthCodesBothWays) {
  struct Case {
    int Year, Month;
    const char* Code;
  };
  const Case cases[] = {{1981, 1, "1981-01"}, {2021, 5, "2021-05"}, {2020, 12, "2020-12"}, {2100, 12, "2100-12"}};
  for (const Case& c : cases) {
    // The key built from year and month must print as the code, and the code must read back to the
    // same key.
    const TMonthKey key = MonthKeyOfYearMonth(c.Year, c.Month);
    EXPECT_EQ(MonthCode(key), c.Code);
    EXPECT_EQ(ReadMonthCode(c.Code), key) << c.Code;
  }
  // MonthCode prints "" for keys it cannot show as a valid month, starting with the zero key.
  EXPECT_EQ(MonthCode(0), "");
  EXPECT_EQ(MonthCode(MakeMonthKey(41, 13)), "");
  // ReadMonthCode takes only four year digits, a hyphen and two month digits, from 1981-01 through
  // 2100-12. Labels and service codes that ReadPeriodLabel accepts are refused here.
  for (const char* bad : {"", "2021-1", "2021-13", "2021-00", "1980-12", "2101-01", "2021/01", "21-01-01",
                          "2021-0a", "2021 januari", "2021MM01"})
    EXPECT_EQ(ReadMonthCode(bad), 0) << '"' << bad << '"';
}

TEST(PeriodLabel, FiguresKeepTwoDecimalsHalfAwayFromZero) {
  struct Case {
    double In, Out;
  };
  // 1.005 is stored slightly below 1.005, so 1.005 * 100 rounds to 100 and a plain
  // multiply-and-round would give 1.00. The expected 1.01 requires rounding the decimal value.
  // Negative halves go away from zero, so -0.125 becomes -0.13.
  const Case cases[] = {{117.2, 117.2}, {117.245, 117.25}, {117.244, 117.24}, {1.005, 1.01},
                        {0.125, 0.13},  {-0.125, -0.13},   {99999.994, 99999.99}, {0, 0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(SeriesFigure(c.In), c.Out) << c.In;
  // NaN passes through as NaN instead of becoming a number.
  EXPECT_TRUE(std::isnan(SeriesFigure(std::numeric_limits<double>::quiet_NaN())));
}

}  // namespace
}  // namespace pc::series
