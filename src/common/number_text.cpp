/*
 * Formats amounts and two-decimal values with the fixed decimal comma and reads typed numbers.
 * Formatting goes through ToCents, whose digit string SplitCents cuts into a whole part and cents.
 * For reading, ReadNumberText turns a user's text into a single comma form, and the strict
 * TryReadDecimal turns that into a double with std::from_chars. The figure and percentage readers
 * add rounding and range checks on top.
 */
#include "common/number_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "common/decimal_digits.h"
#include "common/rounding.h"
#include "common/text_routines.h"

namespace pc {
namespace {

// "12345" (cents) -> integer part "123", decimals "45".
void SplitCents(const std::string& cents, std::string& whole, std::string& decimals) {
  // The last two characters are the cents and the rest is the whole part, which is empty unless
  // Digits holds more than two characters.
  whole = cents.substr(0, cents.size() - 2);
  decimals = cents.substr(cents.size() - 2);
}

std::string GroupDigitText(const std::string& digits, char separator) {
  std::string out;
  out.reserve(digits.size() + digits.size() / 3);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // For "1234567", separators go before positions 1 and 4, where 6 and 3 digits remain, giving
    // "1.234.567"; none is ever put at the front.
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(separator);
    out.push_back(digits[i]);
  }
  return out;
}

// Whether every "." of `digits` (a text of digits and dots, no sign) starts
// a group of exactly three digits after one to three leading digits.
bool DotsGroupThousands(std::string_view digits) {
  const std::size_t first = digits.find('.');
  // Without a dot, find gives npos, which is over 3, so such a text never counts as grouped;
  // "1234.567" fails on its four leading digits.
  if (first == 0 || first > 3) return false;
  std::size_t i = first;
  while (i < digits.size()) {
    if (digits[i] != '.') return false;
    std::size_t count = 0;
    ++i;
    // Each dot needs exactly three digits before the next dot or the end, so "1.23" and "1.2345"
    // fail. Digits before the first dot are not checked, because callers pass only digits and
    // dots.
    while (i < digits.size() && digits[i] >= '0' && digits[i] <= '9') {
      ++count;
      ++i;
    }
    if (count != 3) return false;
  }
  return true;
}

// `text` without blanks and with one trailing "%" removed, when there is one.
std::string WithoutPercentSign(std::string_view text) {
  std::string t = RemoveCharacters(text, " \t");
  if (!t.empty() && t.back() == '%') t.pop_back();
  return t;
}

}  // namespace

std::string FormatAmount(double amount) {
  const TCents cents = ToCents(amount);
  if (!cents.Exact) return "0,00";
  std::string whole;
  std::string decimals;
  SplitCents(cents.Digits, whole, decimals);
  std::string out = cents.Negative ? "-" : "";
  out += GroupDigitText(whole, kThousandsSeparator);
  out += kDecimalSeparator;
  out += decimals;
  return out;
}

std::string FormatTwoDecimals(int digits, double value) {
  const TCents cents = ToCents(value);
  if (!cents.Exact) {
    const int zeros = digits < 0 ? 0 : (digits > 20 ? 20 : digits);
    return std::string("0") + kDecimalSeparator + std::string(static_cast<std::size_t>(zeros), '0');
  }
  std::string whole;
  std::string decimals;
  SplitCents(cents.Digits, whole, decimals);
  // A cent string of only zeros drops the sign, so -0.001 gives "0,00" here, whereas FormatAmount
  // writes "-0,00".
  const bool isZero = cents.Digits.find_first_not_of('0') == std::string::npos;
  std::string out = (cents.Negative && !isZero) ? "-" : "";
  out += whole;
  out += kDecimalSeparator;
  out += decimals;
  return out;
}

std::optional<double> TryReadDecimal(std::string_view text) {
  // Only spaces are trimmed, not tabs; ReadNumberText strips tabs before calling.
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  std::size_t last = text.find_last_not_of(' ');
  std::string_view t = text.substr(first, last - first + 1);
  // Validate the shape and build the text from_chars reads.
  std::string plain;
  plain.reserve(t.size());
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
    // std::from_chars takes no leading '+', so only a minus is copied. The comma becomes '.'
    // because from_chars reads the C form whatever the locale.
    if (t[i] == '-') plain.push_back('-');
    ++i;
  }
  int digits = 0;
  bool comma = false;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (c >= '0' && c <= '9') {
      plain.push_back(c);
      ++digits;
    } else if (c == kDecimalSeparator && !comma) {
      comma = true;
      plain.push_back('.');
    } else {
      break;
    }
  }
  if (digits == 0) return std::nullopt;
  if (i < t.size()) {
    // Any other character after the digits, such as a second comma or a letter, refuses the text.
    if (t[i] != 'e' && t[i] != 'E') return std::nullopt;
    plain.push_back('e');
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
      if (t[i] == '-') plain.push_back('-');
      ++i;
    }
    int exponentDigits = 0;
    for (; i < t.size(); ++i) {
      if (t[i] < '0' || t[i] > '9') return std::nullopt;
      plain.push_back(t[i]);
      ++exponentDigits;
    }
    if (exponentDigits == 0) return std::nullopt;
  }
  double value = 0;
  auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  // An overflowing text such as "1e999" makes from_chars report result_out_of_range, which gives
  // nothing.
  if (ec != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<double> ReadNumberText(std::string_view text) {
  const std::string t = RemoveCharacters(text, " \t");
  if (t.empty()) return std::nullopt;
  const std::size_t signLength = (t[0] == '-' || t[0] == '+') ? 1 : 0;
  const std::string_view body = std::string_view(t).substr(signLength);
  if (body.empty()) return std::nullopt;
  for (char c : body)
    if (!(c >= '0' && c <= '9') && c != '.' && c != kDecimalSeparator) return std::nullopt;
  const std::size_t comma = body.find(kDecimalSeparator);
  const std::size_t dot = body.find('.');
  std::string number(t.substr(0, signLength));
  if (comma != std::string_view::npos) {
    const std::string_view whole = body.substr(0, comma);
    // A dot after the comma, as in "1,234.5", refuses the text.
    if (body.find('.', comma) != std::string_view::npos) return std::nullopt;
    if (dot != std::string_view::npos && !DotsGroupThousands(whole)) return std::nullopt;
    // For "1.234,50" the grouping dots are dropped, leaving "1234,50", which TryReadDecimal reads
    // as 1234.5. A second comma is refused later by TryReadDecimal.
    for (char c : body)
      if (c != '.') number.push_back(c);
  } else if (dot == std::string_view::npos) {
    number += body;
  } else if (DotsGroupThousands(body)) {
    for (char c : body)
      if (c != '.') number.push_back(c);
  } else if (body.find('.', dot + 1) == std::string_view::npos) {
    // A single dot that does not start a group of three is the decimal point, so "103.5" becomes
    // "103,5"; adding signLength skips a sign at the front of `number`.
    number += body;
    number[signLength + dot] = kDecimalSeparator;
  } else {
    // Two or more dots that do not all group thousands, as in "1.2.3", refuse the text.
    return std::nullopt;
  }
  return TryReadDecimal(number);
}

std::optional<double> TryReadFigure(std::string_view text) {
  // A text of only blanks or tabs is 0; this is checked first because ReadNumberText refuses empty
  // text.
  if (RemoveCharacters(text, " \t").empty()) return 0.0;
  const std::optional<double> value = ReadNumberText(text);
  if (!value) return std::nullopt;
  const double rounded = RoundToCents(*value);
  if (rounded < 0 || rounded > 99999.99) return std::nullopt;
  // A value that rounds to zero, with or without a sign, is accepted and returned as plain 0.
  return rounded == 0 ? 0.0 : rounded;
}

std::optional<double> TryReadPercentage(std::string_view text) {
  const std::string t = WithoutPercentSign(text);
  // "%" alone or only blanks gives 0, and "50 %" reads as 50.
  if (t.empty()) return 0.0;
  const std::optional<double> value = ReadNumberText(t);
  if (!value) return std::nullopt;
  const double rounded = RoundToCents(*value);
  if (rounded < 0 || rounded > 100) return std::nullopt;
  return rounded == 0 ? 0.0 : rounded;
}

std::optional<double> TryReadTrendPercentage(std::string_view text) {
  const std::string t = WithoutPercentSign(text);
  if (t.empty()) return 0.0;
  const std::optional<double> value = ReadNumberText(t);
  // The range is checked on the unrounded value, and the value is returned as read.
  if (!value || *value < -100 || *value > 100) return std::nullopt;
  return *value;
}

}  // namespace pc
