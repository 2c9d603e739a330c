// A published index series read from the statistics office's open-data
// service (OData v4): the table's title, dimensions, measures and periods,
// then the Observations of the chosen codes and measure, page after page.
//
// No network here: the pages come from a TSeriesFetcher, so the reader is
// the same for the real service, a test server and a fuzzer. The reader
// sends a $filter for the chosen codes but selects the rows itself as
// well, follows "@odata.nextLink" only on the server of the base URL, and
// stops at a cap on pages and rows.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "indextable/month_key.h"
#include "series/official_series.h"

namespace pc::series {

inline constexpr std::string_view kDefaultCbsBase = "https://datasets.cbs.nl/odata/v1/CBS/";

// The answer to one GET.
struct TFetchAnswer {
  bool Ok = false;       // an answer came, whatever its status
  int Status = 0;        // its HTTP status
  std::string Body;
  std::string Message;   // when not Ok: why not, Dutch, Windows-1252
};

class TSeriesFetcher {
 public:
  virtual ~TSeriesFetcher() = default;
  virtual TFetchAnswer Get(const std::string& url) = 0;
};

struct TOdataLimits {
  int MaxPages = 500;                // pages of one collection
  std::size_t MaxRows = 2'000'000;   // rows of one collection, over all its pages
};

// The series of `table` at `base` (ending in "/"; one is added when not).
// Every non-time dimension with more than one code needs one of its codes in
// selection.Codes, and a table with several measures selection.Measure;
// otherwise the result is Ambiguous with every open choice listed. Only
// monthly periods are kept when the table has any; a table with quarters
// only gives each quarter as its first month; years alone are refused.
// Months whose figure is missing are left out. Source.Retrieved is left 0.
TSeriesReadResult ReadCbsSeries(const std::string& base, const std::string& table, const TSeriesSelection& selection,
                                TSeriesFetcher& fetcher, const TOdataLimits& limits = {});

struct TCbsCode {
  std::string Code;
  std::string Title;
};

struct TCbsDimension {
  std::string Identifier;
  std::string Title;
  std::vector<TCbsCode> Codes;
};

struct TCbsMeasure {
  std::string Code;
  std::string Title;
  std::string Unit;
  int Decimals = 1;
};

// What a table offers, for choosing a series.
struct TCbsTableInfo {
  TSeriesError Error = TSeriesError::None;
  std::string Message;  // Dutch, Windows-1252
  std::string Table;
  std::string Title;
  std::string Base;
  std::vector<TCbsDimension> Dimensions;  // the non-time dimensions, in the service's order
  std::vector<TCbsMeasure> Measures;
  std::string FirstPeriod;   // period codes of the earliest and latest month or quarter
  std::string LastPeriod;
  int Periods = 0;           // all periods, years included
  int ProvisionalPeriods = 0;  // with a Status other than "Definitief"
  bool Ok() const { return Error == TSeriesError::None; }
};

TCbsTableInfo ReadCbsTableInfo(const std::string& base, const std::string& table, TSeriesFetcher& fetcher,
                               const TOdataLimits& limits = {});

// True for a table identifier the service could have: 1 to 32 letters,
// digits and "_".
bool IsCbsTableId(std::string_view table);

}  // namespace pc::series
