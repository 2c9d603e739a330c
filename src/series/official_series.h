// A monthly index series as the statistics office publishes it, read from a
// StatLine CSV download, a plain two-column CSV or the open-data service:
// its months with figures and provisional marks, and where it came from.
//
// Texts are Windows-1252, as everywhere in the core; the readers convert
// from the UTF-8 of their sources.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/date_time.h"
#include "indextable/component_source.h"
#include "indextable/month_key.h"

namespace pc::series {

// The source and its codes are kept with the component in the files.
using pc::TSeriesCode;
using pc::TSeriesSource;

// One month of a series. Figures are rounded to two decimals (half away
// from zero) when read.
struct TSeriesMonth {
  TMonthKey Month = 0;
  double Figure = 0;
  bool Provisional = false;
  friend bool operator==(const TSeriesMonth&, const TSeriesMonth&) = default;
};

struct TOfficialSeries {
  TSeriesSource Source;
  std::vector<TSeriesMonth> Months;  // ascending, each month once
};

// How a reader ends.
enum class TSeriesError : std::uint8_t {
  None = 0,
  Ambiguous,   // several codes, measures or columns: the choices are listed
  Content,     // a figure or period that does not read, no series at all
  Transport,   // a file that cannot be read, a network or service failure
};

// One choice the user can make where a reader found several.
struct TSeriesChoice {
  std::string Kind;   // "dimension <id>", "measure", "column"
  std::string Code;   // what to pass: a code, a measure code, a column number
  std::string Title;
};

struct TSeriesReadResult {
  TSeriesError Error = TSeriesError::None;
  std::string Message;                  // Dutch, Windows-1252
  std::vector<TSeriesChoice> Choices;   // for Ambiguous
  TOfficialSeries Series;
  bool Ok() const { return Error == TSeriesError::None; }
};

// What the user chose; empty fields choose nothing.
struct TSeriesSelection {
  std::vector<std::string> Codes;  // dimension codes, any dimension
  std::string Measure;             // measure code
  int Column = 0;                  // 1-based value column of a CSV; 0 = the only one
  TMonthKey From = 0;              // keep months from (0 = all)
  TMonthKey To = 0;                // keep months up to (0 = all)
};

}  // namespace pc::series
