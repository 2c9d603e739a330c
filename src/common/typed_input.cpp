/*
 * Builds the Dutch refusal message for a typed value. The user's text is quoted through
 * QuotedInput and followed by a sentence for the field kind, giving the accepted range, an
 * example, and the fact that the old value stays.
 */
#include "common/typed_input.h"

#include "common/text_routines.h"

namespace pc {
namespace {

std::string_view WhatItTakes(TInputKind kind) {
  switch (kind) {
    case TInputKind::Amount:
      return "is geen bedrag tussen -99.999.999,00 en 99.999.999,00 (bijvoorbeeld 1.234,50). "
             "Het bedrag is niet gewijzigd.";
    case TInputKind::Figure:
      return "is geen indexcijfer tussen 0,00 en 99.999,99 (bijvoorbeeld 103,5). "
             "Het indexcijfer is niet gewijzigd.";
    case TInputKind::Percentage:
      return "is geen percentage tussen 0 en 100 (bijvoorbeeld 45 of 12,5). "
             "Het percentage is niet gewijzigd.";
    case TInputKind::TrendPercentage:
      return "is geen jaarlijks percentage tussen -100 en 100 (bijvoorbeeld 2,5). "
             "Het percentage is niet gewijzigd.";
    case TInputKind::Date:
      return "is geen geldige datum tussen 1981 en 2100 (bijvoorbeeld 1-2-2008 of 1 februari 2008). "
             "De datum is niet gewijzigd.";
  }
  // Reached only for a value outside the five enumerators, since the switch returns for each of
  // them.
  return "is ongeldig.";
}

}  // namespace

std::string RefusedInputMessage(TInputKind kind, std::string_view typed) {
  return "Fout: \"" + QuotedInput(typed) + "\" " + std::string(WhatItTakes(kind));
}

}  // namespace pc
