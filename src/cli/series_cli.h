// The companion's series commands: series-info shows what a source offers,
// import-series puts a series into a component of a project or an index
// file. Sources are CSV files or "cbs:<table>" of the statistics office's
// open-data service.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cli/project_cli.h"
#include "series/series_odata.h"

namespace pc::cli {

// Makes the fetcher for the service at a base URL.
using TFetcherFactory = std::function<std::unique_ptr<series::TSeriesFetcher>(const std::string& base)>;

// series-info SOURCE [--select CODE,...] [--measure CODE] [--column N] [--cbs-url URL]
int RunSeriesInfo(const std::vector<std::string>& args, TCliContext& context, const TFetcherFactory& fetchers);
// import-series SOURCE FILE.kvp|FILE.kvi --component NAME [--create PERCENTAGE]
//   [--select CODE,...] [--measure CODE] [--column N] [--from YYYY-MM] [--to YYYY-MM]
//   [--link [YYYY-MM]] [--cbs-url URL] [--force]
int RunImportSeries(const std::vector<std::string>& args, TCliContext& context, const TFetcherFactory& fetchers);

// The fetcher of a real run: the program's HTTP client with the proxy of
// the settings.
TFetcherFactory SystemFetchers(TCliContext& context);

}  // namespace pc::cli
