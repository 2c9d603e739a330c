#include "gui/series/window_series_reader.h"

#include "common/date_time.h"
#include "platform/environment.h"
#include "series/cbs_fetcher.h"
#include "settings/kv_config.h"

namespace pc::gui {

std::string WindowCbsBase(const settings::TKVConfig& settings) {
  return series::CbsBaseUrl(platform::ProcessEnvironment(), {}, settings.CbsUrl);
}

series::TSeriesReader WindowSeriesReader(const settings::TKVConfig& settings) {
  const std::string base = WindowCbsBase(settings);
  const settings::proxyInfoRec proxy = settings.Proxy;
  return [base, proxy](const series::TSeriesRequest& request) {
    series::TSeriesRequest r = request;
    if (r.CbsBase.empty()) r.CbsBase = base;
    series::TCbsFetcher fetcher(r.CbsBase, proxy);
    return series::ReadSeriesFrom(r, &fetcher, NowLocal());
  };
}

}  // namespace pc::gui
