// Every text reader takes arbitrary bytes without crashing, and what it
// accepts stays inside its documented range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/cp1252.h"
#include "common/date_text.h"
#include "common/number_text.h"
#include "common/rounding.h"
#include "common/typed_input.h"
#include "common/text_routines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto figure = pc::TryReadFigure(text))
    if (!(*figure >= 0 && *figure <= 99999.99)) std::abort();
  if (const auto percentage = pc::TryReadPercentage(text))
    if (!(*percentage >= 0 && *percentage <= 100)) std::abort();
  if (const auto trend = pc::TryReadTrendPercentage(text))
    if (!(*trend >= -100 && *trend <= 100)) std::abort();
  if (const auto number = pc::ReadNumberText(text)) {
    if (!std::isfinite(*number)) std::abort();
    // A number read back from its money text is the same to the cent.
    if (std::fabs(*number) < 1e12) {
      const auto back = pc::ReadNumberText(pc::FormatAmount(*number));
      if (!back || std::fabs(*back - *number) > 0.0051) std::abort();
    }
  }
  (void)pc::RefusedInputMessage(pc::TInputKind::Amount, text);
  (void)pc::ParseInteger(text);
  if (const auto date = pc::ReadDateText(text, 2012)) {
    const pc::TYmd ymd = pc::DecodeDate(*date);
    if (*date != std::trunc(*date)) std::abort();
    if (ymd.Year != 2012 && (ymd.Year < 1981 || ymd.Year > 2100)) std::abort();
    // Short dates of 1981..2079 read back as the same day.
    if (ymd.Year <= 2079 && pc::ReadDateText(pc::FormatShortDate(*date), 2012) != date) std::abort();
  }
  const std::string bytes = pc::Utf8ToCp1252(text);
  (void)pc::Cp1252ToUtf8(text);
  if (pc::Utf8ToCp1252(pc::Cp1252ToUtf8(bytes)) != bytes) std::abort();
  (void)pc::SplitPath(text);
  (void)pc::FileBaseName(text);
  if (size >= 8) {
    double value;
    __builtin_memcpy(&value, data, sizeof value);
    (void)pc::FormatAmount(value);
    (void)pc::FormatTwoDecimals(static_cast<int>(data[0]) - 128, value);
    (void)pc::FormatShortDate(value);
    (void)pc::LongDateText(value);
  }
  return 0;
}
