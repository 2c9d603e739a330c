// The sum of the fixed shares of an index table's components, which the
// index page shows with a warning when it is not 100 %.
#pragma once

#include <string>

#include "indextable/bd_config.h"

namespace pc {

// The sum of the percentages of the components that have a fixed share.
double FixedShareTotal(const TBDConfig& table);

// "Som van de vaste percentages: 100,00%"; empty without components.
std::string ShareTotalText(const TBDConfig& table);

// A plain warning when the fixed shares do not add up to 100 % (to the
// cent); empty when they do or there are no components. It does not block
// anything: variable components and partial tables exist.
std::string ShareTotalWarning(const TBDConfig& table);

}  // namespace pc
