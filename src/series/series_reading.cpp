/*
 * Turns a TSeriesRequest into a series read result and rebuilds such requests from a kept source.
 * A "cbs:" source has its table identifier checked and goes through the supplied fetcher to
 * ReadCbsSeries. Any other source is read as a file, capped at kSeriesFileLimit, and parsed by
 * ReadSeriesCsv. ReadSeriesFrom stamps Retrieved only on success, and RequestOf goes the other way
 * so that the same codes and measure can be read again.
 */
#include "series/series_reading.h"

#include "common/cp1252.h"
#include "common/text_routines.h"
#include "platform/file_read.h"
#include "series/series_csv.h"
#include "series/series_odata.h"

namespace pc::series {
namespace {

TSeriesReadResult Failure(TSeriesError error, std::string message) {
  TSeriesReadResult r;
  r.Error = error;
  r.Message = std::move(message);
  return r;
}

// The name in messages is the part after the last "/", so "data/cpi.csv" reports "cpi.csv". A file
// that is too large is a Content error, while a missing or unreadable one is a Transport error.
TSeriesReadResult ReadFile(const TSeriesRequest& request) {
  const std::string& path = request.Source;
  const std::size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string bytes;
  switch (platform::ReadFileLimited(path, kSeriesFileLimit, bytes)) {
    case platform::FileReadResult::Ok: break;
    case platform::FileReadResult::TooLarge:
      return Failure(TSeriesError::Content, name + ": het bestand is te groot voor een reeks indexcijfers.");
    case platform::FileReadResult::Missing:
      return Failure(TSeriesError::Transport, name + ": het bestand bestaat niet.");
    default:
      return Failure(TSeriesError::Transport, name + ": het bestand kan niet worden gelezen.");
  }
  TSeriesReadResult r = ReadSeriesCsv(bytes, request.Selection, name);
  if (r.Ok()) {
    // On success Base keeps the folder with its trailing "/" ("data/"), or stays empty for a bare
    // name; RequestOf puts it back in front of Table.
    r.Series.Source.Base = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  }
  return r;
}

TSeriesReadResult ReadCbsSource(const TSeriesRequest& request, TSeriesFetcher* fetcher) {
  // Only reached when IsCbsSource holds, so the prefix is there to cut off.
  const std::string table = request.Source.substr(kCbsPrefix.size());
  // The identifier is checked before any fetch, so a bad one never reaches the fetcher.
  if (!IsCbsTableId(table))
    return Failure(TSeriesError::Content, "\"" + CutText(table, 40) + "\" is geen tabelnummer van het CBS.");
  if (fetcher == nullptr)
    return Failure(TSeriesError::Transport, "Er is geen verbinding met het CBS ingesteld.");
  // An empty configured base falls back to the default service address; the limits stay at their
  // defaults.
  const std::string base = request.CbsBase.empty() ? std::string(kDefaultCbsBase) : request.CbsBase;
  return ReadCbsSeries(base, table, request.Selection, *fetcher);
}

}  // namespace

// substr from 0 never throws, so a source shorter than the prefix is simply no match; the test is
// case-sensitive, so "CBS:x" is a file path.
bool IsCbsSource(std::string_view source) { return source.substr(0, kCbsPrefix.size()) == kCbsPrefix; }

TSeriesReadResult ReadSeriesFrom(const TSeriesRequest& request, TSeriesFetcher* fetcher, TDateTime now) {
  TSeriesReadResult r;
  if (IsCbsSource(request.Source)) {
    r = ReadCbsSource(request, fetcher);
  } else {
    r = ReadFile(request);
  }
  if (r.Ok()) r.Series.Source.Retrieved = now;
  return r;
}

TSeriesRequest RequestOf(const TSeriesSource& source, const std::string& cbsBase) {
  TSeriesRequest request;
  // A Base starting with "http" marks a service table; a file's Base is its folder.
  const bool service = source.Base.rfind("http", 0) == 0;
  if (service) {
    // The address configured now wins: the service may have moved since.
    request.Source = std::string(kCbsPrefix) + source.Table;
    request.CbsBase = cbsBase.empty() ? source.Base : cbsBase;
  } else {
    // The file path is rebuilt as folder + Table.
    request.Source = source.Base + source.Table;
    request.CbsBase = cbsBase;
  }
  // Only the codes go into the selection, not their titles.
  for (const TSeriesCode& code : source.Codes) request.Selection.Codes.push_back(code.Code);
  request.Selection.Measure = source.Measure;
  return request;
}

}  // namespace pc::series
