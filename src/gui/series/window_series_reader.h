// How the window reads a published series: files from disk, tables of the
// statistics office through the program's HTTP client with the proxy of
// the settings, at the address of --cbs-url, PRIJSCORRECTUM_CBS_URL or the
// options.
#pragma once

#include <string>

#include "series/series_refresh.h"

namespace pc::settings {
class TKVConfig;
}

namespace pc::gui {

std::string WindowCbsBase(const settings::TKVConfig& settings);
series::TSeriesReader WindowSeriesReader(const settings::TKVConfig& settings);

}  // namespace pc::gui
