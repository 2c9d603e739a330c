// Numbers to text and back with the program's fixed decimal comma. The
// convention never depends on the C or C++ locale: the same text gives the
// same number on every machine.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pc {

// The program's decimal separator and its thousands separator.
inline constexpr char kDecimalSeparator = ',';
inline constexpr char kThousandsSeparator = '.';

// Money text: "." between thousands, "," before two decimals, "-" in front
// when the amount is below zero: 1234567.891 -> "1.234.567,89",
// -0.5 -> "-0,50", 999 -> "999,00", -0.001 -> "-0,00". Exact to the cent for
// every amount below 10^15 (rounded half away from zero, see RoundToCents);
// a non-finite amount gives "0,00".
std::string FormatAmount(double amount);

// The value with exactly two decimals and a decimal comma, no grouping
// (35 -> "35,00", -1.5 -> "-1,50"; a value that rounds to zero has no sign).
// A value that cannot be formatted (NaN, infinity) gives "0", the decimal
// comma and `digits` zeros (`digits` taken in 0..20).
std::string FormatTwoDecimals(int digits, double value);

// Strict reading of a decimal number with "," as decimal separator: optional
// blanks around, optional sign, digits with at most one ",", optional
// exponent ("1,5E3"). Needs at least one digit. Nothing else is accepted; no
// "." and no thousands separators. Returns nothing when the text is not such
// a number or the number is not finite.
std::optional<double> TryReadDecimal(std::string_view text);

// The one reading rule for every number a person types or pastes (amounts,
// index figures, percentages), as a Dutch user or a spreadsheet writes it:
// - blanks are ignored, a sign may stand in front;
// - a text with a "," uses it as the decimal comma; the dots before it must
//   group thousands ("1.234,50" -> 1234.5, "1.031,5" -> 1031.5);
// - a text without "," whose dots each start a group of exactly three digits
//   reads them as thousands separators ("1.234" -> 1234, "1.234.567");
// - otherwise a single "." is the decimal point ("1234.50", "103.5", "0.75").
// Nothing for an empty text or one that is not such a number ("1.2.3",
// "12abc", "1,234.5", "1.000,00 EUR").
std::optional<double> ReadNumberText(std::string_view text);

// A typed or pasted index figure by the rule above, rounded half away from
// zero to two decimals. An empty text is 0 (no figure). Nothing for a text
// that does not read or a figure outside 0..99999,99.
std::optional<double> TryReadFigure(std::string_view text);

// A typed share percentage: one trailing "%" may follow; rounded half away
// from zero to two decimals; an empty text is 0. Nothing for a text that
// does not read or a percentage outside 0..100.
std::optional<double> TryReadPercentage(std::string_view text);

// A yearly trend percentage, which may be negative: one trailing "%" may
// follow; not rounded; an empty text is 0. Nothing for a text that does not
// read or a percentage outside -100..100.
std::optional<double> TryReadTrendPercentage(std::string_view text);

}  // namespace pc
