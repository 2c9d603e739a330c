// Reading a series from where the user points: a CSV file, or a table of
// the statistics office's open-data service ("cbs:82838NED"); and reading a
// component's series again from the source it keeps.
#pragma once

#include <string>

#include "series/official_series.h"

namespace pc::series {

class TSeriesFetcher;

inline constexpr std::string_view kCbsPrefix = "cbs:";

struct TSeriesRequest {
  std::string Source;  // a file path, or "cbs:" and a table identifier
  TSeriesSelection Selection;
  std::string CbsBase;  // the service's base URL, for "cbs:" sources
};

// A CSV file this large is no series.
inline constexpr std::size_t kSeriesFileLimit = 16u * 1024 * 1024;

// Whether the source names a table of the service.
bool IsCbsSource(std::string_view source);

// Reads the series. Files are read here; tables of the service through
// `fetcher` (null: refused as a transport error). Source.Base and
// Source.Retrieved (`now`) are set on success.
TSeriesReadResult ReadSeriesFrom(const TSeriesRequest& request, TSeriesFetcher* fetcher, TDateTime now);

// The request that reads the series of `source` again with the same
// choices; `cbsBase` is used when the source kept none.
TSeriesRequest RequestOf(const TSeriesSource& source, const std::string& cbsBase);

}  // namespace pc::series
