/*
 * Turns the window's settings into a series reader. The base address is resolved once, from the
 * process environment and the stored address, and the proxy is copied into the closure. Each call
 * builds its own fetcher.
 */
#include "gui/series/window_series_reader.h"

#include "common/date_time.h"
#include "platform/environment.h"
#include "series/cbs_fetcher.h"
#include "settings/kv_config.h"

namespace pc::gui {

std::string WindowCbsBase(const settings::TKVConfig& settings) {
  return series::CbsBaseUrl(platform::ProcessEnvironment(), {}, settings.CbsUrl);
}

series::TSeriesReader WindowSeriesReader(const settings::TKVConfig& settings, std::function<bool()> stop) {
  const std::string base = WindowCbsBase(settings);
  const settings::proxyInfoRec proxy = settings.Proxy;
  return [base, proxy, stop](const series::TSeriesRequest& request) {
    series::TSeriesRequest r = request;
    // A request that names its own address keeps it; only an empty one falls back to the address
    // resolved when the reader was made.
    if (r.CbsBase.empty()) r.CbsBase = base;
    series::TCbsFetcher fetcher(r.CbsBase, proxy);
    if (stop) fetcher.SetStop(stop);
    return series::ReadSeriesFrom(r, &fetcher, NowLocal());
  };
}

}  // namespace pc::gui
