// Reading an installment amount typed in the grid or pasted from a
// spreadsheet, by the program's one rule for typed numbers.
#pragma once

#include <optional>
#include <string_view>

namespace pc {

// The editors' and the paste's range of installment amounts.
inline constexpr double kMaxInstallmentAmount = 99999999.0;

// The amount of a typed or pasted text, read with ReadNumberText
// (common/number_text.h): "1.234,50", "1234,50", "1234.50" and "1.234"
// are amounts, "1.2.3" and "12abc" are not. Not rounded. Nothing for a text
// that is empty, is not a number, or lies outside
// -99 999 999..99 999 999: such a text is refused, never changed into
// another amount.
std::optional<double> TryReadInstallmentAmount(std::string_view text);

}  // namespace pc
