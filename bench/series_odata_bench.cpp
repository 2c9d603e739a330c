// Reading a series from one large Observations answer of the open-data
// service, against nlohmann::json::parse of the same bytes in the same run.
//
// The answer is synthetic but shaped like the service's: 100 000 rows of
// Id, Measure, ValueAttribute, Value, StringValue, two dimension columns and
// Perioden (about 16 MB), as a server that ignores $filter sends them; the
// reader keeps the 144 rows of one series. BM_SeriesVsParse times both in
// every iteration and reports the medians "reader_ms", "parse_ms" and their
// ratio "ratio_to_parse" (goal <= 1.5; reader goal < 300 ms).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "series/series_odata.h"

namespace pc::series {
namespace {

const std::string kBase = "https://datasets.cbs.nl/odata/v1/CBS/";
const std::string kTable = "82838NED";
// The number of Observations rows the answer holds; the nested loops below stop as soon as this
// many are written.
constexpr int kRows = 100000;

// Wraps comma-separated `items` in a collection page with an `@odata.context` naming it. With
// empty items the text ends in `[]}`, which the Observations answer below relies on when it cuts
// off the last two characters.
std::string Collection(const std::string& name, const std::string& items) {
  return "{\"@odata.context\":\"" + kBase + kTable + "/$metadata#" + name + "\",\"value\":[" + items + "]}";
}

// The pages are keyed by the path after the table and before any query, the way the fetcher looks
// them up. `branches` is left at 0 here and set in Service so that the cross product of all four
// dimensions reaches kRows.
struct TService {
  std::map<std::string, std::string> bodies;
  int sectors = 5;
  int measures = 4;
  int branches = 0;
};

// Writes the letter and then `n` padded to six digits, so Code('T', 3) gives "T000003".
std::string Code(char letter, int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%c%06d", letter, n);
  return text;
}

// `i` counts months from the first period, so Period(13) gives "2011MM02".
std::string Period(int i) {
  char text[16];
  std::snprintf(text, sizeof text, "%04dMM%02d", 2010 + i / 12, i % 12 + 1);
  return text;
}

// Built once, on the first call, through a function-local static. The benchmarks call it before
// their loops so that building the 16 MB answer is never timed.
const TService& Service() {
  static const TService service = [] {
    TService s;
    constexpr int periods = 144;
    // This is a ceiling division by the rows per branch. Each branch holds 144 × 5 × 4 = 2880
    // rows, so (100000 + 2879) / 2880 = 35 branches, or 100800 combinations, of which only the
    // first 100000 are written.
    s.branches = (kRows + periods * s.sectors * s.measures - 1) / (periods * s.sectors * s.measures);
    s.bodies["Properties"] = "{\"Identifier\":\"" + kTable + "\",\"Title\":\"Cao-lonen; indexcijfers\",\"Status\":\"Regulier\"}";
    s.bodies["Dimensions"] = Collection(
        "Dimensions",
        "{\"Identifier\":\"BedrijfstakkenBranchesSBI2008\",\"Title\":\"Bedrijfstakken\",\"Kind\":\"Dimension\"},"
        "{\"Identifier\":\"CaoSectoren\",\"Title\":\"Cao-sectoren\",\"Kind\":\"Dimension\"},"
        "{\"Identifier\":\"Perioden\",\"Title\":\"Perioden\",\"Kind\":\"TimeDimension\"}");
    std::string items;
    for (int m = 0; m < s.measures; ++m)
      items += std::string(m ? "," : "") + "{\"Identifier\":\"" + Code('M', m) +
               "\",\"Title\":\"Onderwerp\",\"Unit\":\"2010=100\",\"Decimals\":1}";
    s.bodies["MeasureCodes"] = Collection("MeasureCodes", items);
    items.clear();
    for (int b = 0; b < s.branches; ++b)
      items += std::string(b ? "," : "") + "{\"Identifier\":\"" + Code('T', b) + "\",\"Title\":\"Tak\"}";
    s.bodies["BedrijfstakkenBranchesSBI2008Codes"] = Collection("BedrijfstakkenBranchesSBI2008Codes", items);
    items.clear();
    for (int c = 0; c < s.sectors; ++c)
      items += std::string(c ? "," : "") + "{\"Identifier\":\"" + Code('A', c) + "\",\"Title\":\"Sector\"}";
    s.bodies["CaoSectorenCodes"] = Collection("CaoSectorenCodes", items);
    items.clear();
    // The last twelve periods are marked provisional and the earlier ones final.
    for (int p = 0; p < periods; ++p)
      items += std::string(p ? "," : "") + "{\"Identifier\":\"" + Period(p) + "\",\"Title\":\"maand\",\"Status\":\"" +
               (p >= periods - 12 ? "Voorlopig" : "Definitief") + "\"}";
    s.bodies["PeriodenCodes"] = Collection("PeriodenCodes", items);

    // Written in place: the answer is held once, as a fetched page would be.
    const std::string frame = Collection("Observations", "");
    // The empty frame ends in `]}`. Dropping those two characters leaves the array open, so rows
    // can be appended straight into one string and closed at the end.
    std::string rows = frame.substr(0, frame.size() - 2);
    // The reservation is an estimate of the row size. It keeps the string from reallocating
    // repeatedly while 100000 rows are appended.
    rows.reserve(static_cast<std::size_t>(kRows) * 180);
    int id = 0;
    char row[320];
    // Measures are outermost and every loop also tests `id < kRows`. The first three measures get
    // all 35 × 720 rows, and the fourth stops partway through its branches once the 100000th row
    // is written.
    for (int m = 0; m < s.measures && id < kRows; ++m)
      for (int b = 0; b < s.branches && id < kRows; ++b)
        for (int c = 0; c < s.sectors && id < kRows; ++c)
          for (int p = 0; p < periods && id < kRows; ++p, ++id) {
            // The values cycle with `id` modulo 997, running from 100.0 to 199.6 in steps of 0.1.
            const double value = 100.0 + (id % 997) * 0.1;
            // Every row but the first starts with a comma, so the rows concatenate into a valid
            // array.
            std::snprintf(row, sizeof row,
                          "%s{\"Id\":%d,\"Measure\":\"%s\",\"ValueAttribute\":\"None\",\"Value\":%.1f,"
                          "\"StringValue\":null,\"BedrijfstakkenBranchesSBI2008\":\"%s\",\"CaoSectoren\":\"%s\","
                          "\"Perioden\":\"%s\"}",
                          id ? "," : "", id, Code('M', m).c_str(), value, Code('T', b).c_str(), Code('A', c).c_str(),
                          Period(p).c_str());
            rows += row;
          }
    rows += "]}";
    s.bodies["Observations"] = std::move(rows);
    return s;
  }();
  return service;
}

// Answers every request from the prebuilt pages. The query string, including any `$filter`, is cut
// off, so Observations always returns all rows. Any other path gets a 404.
class TBenchFetcher final : public TSeriesFetcher {
 public:
  TFetchAnswer Get(const std::string& url) override {
    // This assumes the reader only asks for URLs that begin with the base, the table and a slash.
    const std::string rest = url.substr(kBase.size() + kTable.size() + 1);
    const auto it = Service().bodies.find(rest.substr(0, rest.find('?')));
    if (it == Service().bodies.end()) return {true, 404, "", {}};
    return {true, 200, it->second, {}};
  }
};

// The selection is branch 3, sector 2 and measure 1, all inside the generated ranges. Measure 1 is
// one of the fully written measures, so this combination has exactly 144 periods.
TSeriesSelection Selection() {
  TSeriesSelection selection;
  selection.Codes = {Code('T', 3), Code('A', 2)};
  selection.Measure = Code('M', 1);
  return selection;
}

// A failed read or a wrong month count aborts the whole run, so no timing is reported for a wrong
// result.
double ReadOnce() {
  TBenchFetcher fetcher;
  const auto start = std::chrono::steady_clock::now();
  const TSeriesReadResult result = ReadCbsSeries(kBase, kTable, Selection(), fetcher);
  const auto end = std::chrono::steady_clock::now();
  if (!result.Ok() || result.Series.Months.size() != 144) std::abort();
  return std::chrono::duration<double, std::milli>(end - start).count();
}

// Only the parse is timed; the page lookup happens before the clock starts.
double ParseOnce() {
  const std::string& body = Service().bodies.at("Observations");
  const auto start = std::chrono::steady_clock::now();
  const nlohmann::json doc = nlohmann::json::parse(body);
  benchmark::DoNotOptimize(doc.size());
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(end - start).count();
}

// Takes the middle element of a sorted copy. With nine iterations, that is the fifth-smallest
// value.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Both reads run in each iteration, one after the other, so they meet the same machine load. Only
// the reader's time becomes the iteration time.
void BM_SeriesVsParse(benchmark::State& state) {
  std::vector<double> reader, parse;
  for (auto _ : state) {
    const double r = ReadOnce();
    const double p = ParseOnce();
    reader.push_back(r);
    parse.push_back(p);
    // Converts milliseconds to the seconds SetIterationTime expects.
    state.SetIterationTime(r / 1e3);
  }
  state.counters["reader_ms"] = Median(reader);
  state.counters["parse_ms"] = Median(parse);
  state.counters["ratio_to_parse"] = Median(reader) / Median(parse);
  // Reports the answer's size in decimal megabytes.
  state.counters["answer_mb"] = static_cast<double>(Service().bodies.at("Observations").size()) / 1e6;
}
BENCHMARK(BM_SeriesVsParse)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

// Calling Service() here builds the answer before the timed loop.
void BM_ReadCbsSeries(benchmark::State& state) {
  Service();
  for (auto _ : state) benchmark::DoNotOptimize(ReadOnce());
}
BENCHMARK(BM_ReadCbsSeries)->Unit(benchmark::kMillisecond);

// Calling Service() here builds the answer before the timed loop, as in BM_ReadCbsSeries.
void BM_Baseline_JsonParse(benchmark::State& state) {
  Service();
  for (auto _ : state) benchmark::DoNotOptimize(ParseOnce());
}
BENCHMARK(BM_Baseline_JsonParse)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pc::series
