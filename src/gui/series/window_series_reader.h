// How the window reads a published series: files from disk, tables of the
// statistics office through the program's HTTP client with the proxy of
// the settings, at the address of --cbs-url, PRIJSCORRECTUM_CBS_URL or the
// options.
#pragma once

#include <functional>
#include <string>

#include "series/series_refresh.h"

namespace pc::settings {
class TKVConfig;
}

namespace pc::gui {

std::string WindowCbsBase(const settings::TKVConfig& settings);
// The address and proxy are taken now, so the reader may run on another
// thread; `stop`, when given, is polled during every request.
series::TSeriesReader WindowSeriesReader(const settings::TKVConfig& settings, std::function<bool()> stop = {});

}  // namespace pc::gui
