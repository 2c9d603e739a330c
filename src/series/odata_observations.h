// One page of a table's Observations from the open-data service, read in a
// single pass without building the JSON tree: only the rows that match the
// chosen measure and codes are kept, with their period and figure.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pc::series {

// What a row must carry to be taken. Codes are compared without trailing
// blanks.
struct TObservationFilter {
  std::string Measure;
  std::vector<std::pair<std::string, std::string>> Codes;  // column, code
  std::string PeriodColumn = "Perioden";
};

struct TObservation {
  std::string Period;   // the period code as given
  double Value = 0;
  bool HasValue = false;  // false: a ValueAttribute other than "None", or no Value
};

struct TObservationPage {
  bool Ok = false;
  std::string Message;   // Dutch: why the page does not read
  std::string NextLink;  // "@odata.nextLink", empty on the last page
  std::size_t Rows = 0;  // every row of the page, taken or not
};

// Reads `body` and appends the matching rows to `taken`. A row without the
// measure, period or a filtered column, a field of the wrong type, JSON that
// does not read or more than `rowBudget` rows ends it with a message.
TObservationPage ReadObservationPage(std::string_view body, const TObservationFilter& filter,
                                     std::vector<TObservation>& taken, std::size_t rowBudget);

}  // namespace pc::series
