// The messages that refuse a typed or pasted value. Each quotes what the
// user typed, so the message names the text on the screen, and says what the
// field takes; the field keeps its old value.
#pragma once

#include <string>
#include <string_view>

namespace pc {

enum class TInputKind {
  Amount,           // an installment amount
  Figure,           // an index figure
  Percentage,       // a component's share
  TrendPercentage,  // a yearly trend percentage
  Date,             // a date field or an installment's end date
};

// "Fout: "<typed>" is geen ... ." for `kind`. A long text is quoted by its
// first characters and its length (QuotedInput, common/text_routines.h).
std::string RefusedInputMessage(TInputKind kind, std::string_view typed);

}  // namespace pc
