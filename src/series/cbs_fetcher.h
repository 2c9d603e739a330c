// The pages of the statistics office's open-data service over the
// program's own HTTP client: the connection settings of the update pass,
// https certificates verified, and its limits on every answer (bounded
// waits, a floor speed, a size cap). Only the server of the base URL is
// asked; any other address is refused before a connection is made.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "http/http_client.h"
#include "platform/environment.h"
#include "series/series_odata.h"
#include "settings/proxy_info.h"
#include "update/transport_host.h"

namespace pc::series {

inline constexpr std::string_view kCbsUrlVariable = "PRIJSCORRECTUM_CBS_URL";

// The service's base URL: `commandLine` (--cbs-url) when not empty, else
// PRIJSCORRECTUM_CBS_URL when set and not empty, else `settingsValue` (the
// options dialog's field) when not empty, else kDefaultCbsBase; ending in "/".
std::string CbsBaseUrl(const platform::Environment& env, std::string_view commandLine = {},
                       std::string_view settingsValue = {});

class TCbsFetcher final : public TSeriesFetcher {
 public:
  TCbsFetcher(std::string base, const settings::proxyInfoRec& proxy, update::TransportOptions options = {});
  TCbsFetcher(std::string base, http::ProxyConfig proxy, update::TransportOptions options = {});

  // Polled during every request; true ends it.
  void SetStop(std::function<bool()> stop) { stop_ = std::move(stop); }

  TFetchAnswer Get(const std::string& url) override;

 private:
  std::string base_;
  http::ProxyConfig proxy_;
  update::TransportOptions options_;
  std::function<bool()> stop_;
};

}  // namespace pc::series
