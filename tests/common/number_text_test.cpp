/*
 * Tests the Dutch number texts. FormatAmount groups thousands with dots and uses a decimal comma,
 * and FormatTwoDecimals writes a fixed count of decimals. The readers run from strict
 * TryReadDecimal to the tolerant ReadNumberText and the range-checked figure and percentage
 * readers. The last test checks that formatted figures and amounts read back to the same value.
 */
#include "common/number_text.h"

#include <gtest/gtest.h>

#include <optional>

#include <limits>

namespace pc {
namespace {

// NaN and infinity are fed to the formatters, which write zero for them instead of failing.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(FormatAmount, GroupedWithDecimalComma) {
  struct Case {
    double in;
    const char* out;
  };
  // Halves round away from zero as written in decimal: 1.005 gives 1,01 and -1234.565 gives
  // -1.234,57, though neither is exact in binary. 999.995 carries into a new thousands group.
  const Case cases[] = {
      {1234567.891, "1.234.567,89"},
      {-0.5, "-0,50"},
      {999, "999,00"},
      {-0.001, "-0,00"},
      {0, "0,00"},
      {-0.0, "0,00"},
      {1000, "1.000,00"},
      {0.125, "0,13"},
      {1.005, "1,01"},
      {-1234.565, "-1.234,57"},
      {999.995, "1.000,00"},
      // Beyond ten significant digits the cents stay right.
      {123456789.12, "123.456.789,12"},
      {98765432109.87, "98.765.432.109,87"},
      {kNaN, "0,00"},
      {kInf, "0,00"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatAmount(c.in), c.out) << c.in;
}

TEST(FormatTwoDecimals, FixedTwoDecimalsWithFallback) {
  struct Case {
    int digits;
    double in;
    const char* out;
  };
  // Unlike FormatAmount, a negative value that rounds to zero loses its sign here (-0.001 gives
  // 0,00), and there is no grouping. With zero or negative digits, a non-number still gives "0,".
  const Case cases[] = {
      {2, 35, "35,00"},   {2, -1.5, "-1,50"}, {2, 1234.5, "1234,50"}, {2, -0.001, "0,00"},
      {2, 0.005, "0,01"}, {2, kNaN, "0,00"},  {3, kInf, "0,000"},     {0, kNaN, "0,"},
      {-4, kNaN, "0,"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatTwoDecimals(c.digits, c.in), c.out) << c.in;
}

TEST(TryReadDecimal, StrictDecimalComma) {
  struct Case {
    const char* in;
    bool ok;
    double value;
  };
  // Only a comma counts as a decimal separator here, so 12.5 is refused. An exponent is accepted,
  // but not one missing its digits or one whose result overflows (1e999).
  const Case cases[] = {
      {"12,5", true, 12.5},  {" -3 ", true, -3},   {"+4,25", true, 4.25}, {",5", true, 0.5},
      {"5,", true, 5},       {"1,5E3", true, 1500}, {"2e-2", true, 0.02},  {"", false, 0},
      {"   ", false, 0},     {",", false, 0},      {"12.5", false, 0},    {"1,2,3", false, 0},
      {"abc", false, 0},     {"1e", false, 0},     {"1e+", false, 0},     {"--1", false, 0},
      {"1 000", false, 0},   {"1e999", false, 0},  {"nan", false, 0},     {"inf", false, 0},
  };
  for (const Case& c : cases) {
    const std::optional<double> v = TryReadDecimal(c.in);
    EXPECT_EQ(v.has_value(), c.ok) << '"' << c.in << '"';
    if (v && c.ok) {
      EXPECT_DOUBLE_EQ(*v, c.value) << c.in;
    }
  }
}

// What a Dutch user or a spreadsheet types, read by the one rule for typed
// numbers; nothing where the text is no number.
TEST(ReadNumberText, OneRuleForEveryTypedNumber) {
  struct Case {
    const char* in;
    std::optional<double> out;
  };
  const Case cases[] = {
      // a "," is the decimal comma; dots before it group thousands
      {"180.000,00", 180000},  {"1.234,50", 1234.5},   {"1.031,5", 1031.5},    {"-1.234,5", -1234.5},
      {"12,5", 12.5},          {"1.234.567,89", 1234567.89},                    {",5", 0.5},
      // without ",": dots that each start three digits group thousands
      {"180.000", 180000},     {"1.234", 1234},        {"1.234.567", 1234567}, {"-1.000", -1000},
      // otherwise one "." is the decimal point
      {"1234.50", 1234.5},     {"103.5", 103.5},       {"0.75", 0.75},         {"1234.567", 1234.567},
      {"12.34", 12.34},        {".5", 0.5},
      // blanks, sign, whole numbers
      {" 10 000,00 ", 10000},  {"+7", 7},              {"105", 105},           {"0", 0},
      // no number: refused, never read as something else
      {"", std::nullopt},      {"  ", std::nullopt},   {"abc", std::nullopt},  {"12abc", std::nullopt},
      {"1.2.3", std::nullopt}, {"1,2,3", std::nullopt}, {"1,234.5", std::nullopt}, {"10.31,5", std::nullopt},
      {"1.000,00 EUR", std::nullopt}, {"\x80 12", std::nullopt}, {"1e5", std::nullopt}, {"-", std::nullopt},
      {".", std::nullopt},     {",", std::nullopt},    {"1..234", std::nullopt}, {"--1", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    const std::optional<double> v = ReadNumberText(c.in);
    // Presence is checked with ASSERT first, so the value comparison never dereferences an empty
    // optional.
    ASSERT_EQ(v.has_value(), c.out.has_value());
    if (v) {
      EXPECT_DOUBLE_EQ(*v, *c.out);
    }
  }
}

TEST(TryReadFigure, RoundedToCentsAndRefusedOutsideTheFigureRange) {
  struct Case {
    const char* in;
    std::optional<double> out;
  };
  // Figures are rounded to cents before the range check, so 100,005 becomes 100.01 and 99999.995
  // becomes 100000, above 99999,99 and refused. Empty text reads as 0 here, unlike ReadNumberText.
  const Case cases[] = {
      {"105,3", 105.3},         {"105.3", 105.3},        {" 1 05,25 ", 105.25},    {"100,005", 100.01},
      {"100,004", 100.0},       {"99.999,99", 99999.99}, {"1.031,5", 1031.5},      {"", 0},
      {"0", 0},                 {"0,001", 0},            {"100000", std::nullopt}, {"-5", std::nullopt},
      {"abc", std::nullopt},    {"1,031,5", std::nullopt}, {"99999.995", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    const std::optional<double> v = TryReadFigure(c.in);
    ASSERT_EQ(v.has_value(), c.out.has_value());
    if (v) {
      EXPECT_DOUBLE_EQ(*v, *c.out);
    }
  }
}

TEST(TryReadPercentage, SharesAndTrendsWithinTheirRange) {
  struct Case {
    const char* in;
    std::optional<double> share;
    std::optional<double> trend;
  };
  // A share must lie within 0..100 and is rounded to two decimals (35,555 gives 35.56); a trend
  // may be negative (-2,5) but not -101, and it keeps its decimals. 35.555 fails both because a
  // dot before three digits groups thousands, giving 35555.
  const Case cases[] = {
      {"35", 35, 35},          {"35%", 35, 35},         {"35,5 %", 35.5, 35.5},         {"12.5%", 12.5, 12.5},
      {"35.555", std::nullopt, std::nullopt}, {"35,555", 35.56, 35.555}, {"100", 100, 100},     {"", 0, 0},                     {"100,01", std::nullopt, std::nullopt},
      {"150", std::nullopt, std::nullopt},              {"-2,5", std::nullopt, -2.5},   {"-101", std::nullopt, std::nullopt},
      {"%", 0, 0},             {"35%%", std::nullopt, std::nullopt},                    {"x%", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    const std::optional<double> share = TryReadPercentage(c.in);
    ASSERT_EQ(share.has_value(), c.share.has_value());
    if (share) {
      EXPECT_DOUBLE_EQ(*share, *c.share);
    }
    const std::optional<double> trend = TryReadTrendPercentage(c.in);
    ASSERT_EQ(trend.has_value(), c.trend.has_value());
    if (trend) {
      EXPECT_DOUBLE_EQ(*trend, *c.trend);
    }
  }
}

TEST(NumberText, FormattedFiguresAndAmountsReadBack) {
  // Values above 99999,99 lie outside the figure range, so they skip the figure check but still
  // test the amount round trip.
  for (double v : {0.01, 1.0, 105.3, 99999.99, 1234.56, 12.34, 180000.0, 1234567.89}) {
    if (v <= 99999.99) {
      // EXPECT_EQ compares exactly, so the text must read back to the very same double, not merely
      // a close one.
      EXPECT_EQ(TryReadFigure(FormatTwoDecimals(2, v)), v) << v;
    }
    EXPECT_EQ(ReadNumberText(FormatAmount(v)), v) << v;
    // Negative amounts are checked too, since FormatAmount writes a leading minus.
    EXPECT_EQ(ReadNumberText(FormatAmount(-v)), -v) << v;
  }
}

}  // namespace
}  // namespace pc
