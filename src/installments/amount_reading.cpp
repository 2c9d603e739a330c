/*
 * Reads an installment amount through ReadNumberText, refusing non-finite values and magnitudes
 * above kMaxInstallmentAmount.
 */
#include "installments/amount_reading.h"

#include <cmath>

#include "common/number_text.h"

namespace pc {

std::optional<double> TryReadInstallmentAmount(std::string_view text) {
  const std::optional<double> value = ReadNumberText(text);
  if (!value || !std::isfinite(*value) || std::fabs(*value) > kMaxInstallmentAmount) return std::nullopt;
  // Turns -0 into 0.
  return *value == 0 ? 0.0 : *value;
}

}  // namespace pc
