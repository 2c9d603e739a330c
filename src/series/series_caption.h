// The line that names where a component's figures come from.
#pragma once

#include <string>

#include "indextable/component_source.h"

namespace pc::series {

// "Bron: CBS 82838NED, Totaal cao-sectoren; gekoppeld in oktober 2018;
// 5 voorlopige cijfers", "Bron: cao.csv"; empty when the component has no
// published series.
std::string SourceCaption(const TComponentSeries& series);

}  // namespace pc::series
