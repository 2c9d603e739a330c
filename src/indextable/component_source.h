// Where a component's figures come from when they were read from a
// published series, and which of its months hold provisional figures. Kept
// with the component in the index and project files.
#pragma once

#include <string>
#include <vector>

#include "common/date_time.h"
#include "indextable/month_key.h"

namespace pc {

// One chosen code of a dimension of a published table, with the titles the
// source gives them: "Cao-sectoren" = "Totaal cao-sectoren".
struct TSeriesCode {
  std::string Dimension;       // identifier, e.g. "CaoSectoren"
  std::string DimensionTitle;  // e.g. "Cao-sectoren"
  std::string Code;            // e.g. "T001020"
  std::string Title;           // e.g. "Totaal cao-sectoren"
  friend bool operator==(const TSeriesCode&, const TSeriesCode&) = default;
};

// The series a component's figures were read from.
struct TSeriesSource {
  std::string Table;    // CBS table identifier ("82838NED"), or the file name of a CSV
  std::string Title;    // the table's title
  std::vector<TSeriesCode> Codes;
  std::string Measure;       // measure code (service) or column caption (CSV)
  std::string MeasureTitle;
  std::string Unit;          // e.g. "2010 = 100"
  std::string Base;          // service base URL, or the folder of a CSV file
  TDateTime Retrieved = 0;   // when the figures were read
  TMonthKey LinkMonth = 0;   // 0 = not linked onto earlier figures
  double LinkFactor = 0;     // old(link) / new(link); 0 when not linked
  int Decimals = 1;          // decimals the source publishes
  friend bool operator==(const TSeriesSource&, const TSeriesSource&) = default;
};

// What the table keeps of a component's published series.
struct TComponentSeries {
  bool HasSource = false;
  TSeriesSource Source;
  std::vector<TMonthKey> Provisional;  // ascending, each month once
  bool Empty() const { return !HasSource && Provisional.empty(); }
  friend bool operator==(const TComponentSeries&, const TComponentSeries&) = default;
};

}  // namespace pc
