// Answers of the open-data service come from the network: any bytes as the
// Observations page or as one of the description pages must end in a
// series or a message, never a crash or a hang, and a series must hold
// valid months, ascending, each once.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "series/odata_observations.h"
#include "series/odata_url.h"
#include "series/series_odata.h"

namespace {

using namespace pc::series;

// The fetcher serves pages only under this base and table.
const std::string kBase = "https://datasets.cbs.nl/odata/v1/CBS/";
const std::string kTable = "82838NED";

// A minimal consistent set of pages under which the selection below reads one month. Each input
// replaces exactly one of them.
std::map<std::string, std::string> Pages() {
  auto list = [](const std::string& items) { return "{\"value\":[" + items + "]}"; };
  return {
      {"Properties", "{\"Title\":\"Cao-lonen; indexcijfers\"}"},
      {"Dimensions", list("{\"Identifier\":\"CaoSectoren\",\"Title\":\"Cao-sectoren\",\"Kind\":\"Dimension\"},"
                          "{\"Identifier\":\"Perioden\",\"Kind\":\"TimeDimension\"}")},
      {"MeasureCodes", list("{\"Identifier\":\"M001234\",\"Title\":\"Cao-lonen\",\"Unit\":\"2010=100\",\"Decimals\":1}")},
      {"CaoSectorenCodes", list("{\"Identifier\":\"T001020\",\"Title\":\"Totaal\"},{\"Identifier\":\"A028830\"}")},
      {"PeriodenCodes", list("{\"Identifier\":\"2020MM05\",\"Status\":\"Definitief\"},"
                             "{\"Identifier\":\"2021MM01\",\"Status\":\"Voorlopig\"}")},
      {"Observations", list("{\"Measure\":\"M001234\",\"ValueAttribute\":\"None\",\"Value\":117.2,"
                            "\"CaoSectoren\":\"T001020\",\"Perioden\":\"2020MM05\"}")},
  };
}

// Leaving the base's origin is treated as a crash-level failure. Paths on that server but outside
// this table get a 404.
class TFuzzFetcher final : public TSeriesFetcher {
 public:
  explicit TFuzzFetcher(std::map<std::string, std::string> pages) : pages_(std::move(pages)) {}
  TFetchAnswer Get(const std::string& url) override {
    if (!SameOrigin(url, kBase)) std::abort();  // the reader left the service's server
    // `rfind` with position 0 acts as a prefix test.
    if (url.rfind(kBase + kTable + "/", 0) != 0) return {true, 404, "", {}};
    const std::string rest = url.substr(kBase.size() + kTable.size() + 1);
    const auto it = pages_.find(rest.substr(0, rest.find('?')));
    if (it == pages_.end()) return {true, 404, "", {}};
    return {true, 200, it->second, {}};
  }

 private:
  std::map<std::string, std::string> pages_;
};

// A refusal must carry a message and no months. A success must have at least one month, and the
// strictly rising check also rules out duplicates.
void CheckSeries(const TSeriesReadResult& result) {
  if (!result.Ok()) {
    if (result.Message.empty() || !result.Series.Months.empty()) std::abort();
    return;
  }
  const auto& months = result.Series.Months;
  if (months.empty()) std::abort();
  for (std::size_t i = 0; i < months.size(); ++i) {
    if (!pc::IsValidMonthKey(months[i].Month)) std::abort();
    if (i > 0 && months[i].Month <= months[i - 1].Month) std::abort();
  }
}

}  // namespace

// The first byte picks the page to replace and the remaining bytes become its body.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const char* const kTargets[] = {"Observations", "CaoSectorenCodes", "MeasureCodes", "Dimensions",
                                         "PeriodenCodes", "Properties"};
  // The remainder modulo 6 covers all six entries of kTargets.
  const std::string target = kTargets[data[0] % 6];
  const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);

  std::map<std::string, std::string> pages = Pages();
  pages[target] = body;
  TFuzzFetcher fetcher(pages);
  // These limits bound how much paging and how many rows a hostile answer can make the reader go
  // through.
  TOdataLimits limits;
  limits.MaxPages = 8;
  limits.MaxRows = 10000;
  TSeriesSelection selection;
  selection.Codes = {"T001020"};
  selection.Measure = "M001234";
  CheckSeries(ReadCbsSeries(kBase, kTable, selection, fetcher, limits));

  // Description pages are also read on their own through the table-info path, where a failure must
  // carry a message.
  if (target != "Observations") {
    const TCbsTableInfo info = ReadCbsTableInfo(kBase, kTable, fetcher, limits);
    if (!info.Ok() && info.Message.empty()) std::abort();
  } else {
    TObservationFilter filter;
    filter.Measure = "M001234";
    filter.Codes = {{"CaoSectoren", "T001020"}};
    std::vector<TObservation> taken;
    // The page reader is also fed the raw body directly, with a limit of 1000 rows.
    const TObservationPage page = ReadObservationPage(body, filter, taken, 1000);
    if (!page.Ok && (page.Message.empty() || !taken.empty())) std::abort();
    // The counted rows may exceed the limit by at most one, and the rows taken can never outnumber
    // the rows counted.
    if (page.Rows > 1001 || taken.size() > page.Rows) std::abort();
  }
  return 0;
}
