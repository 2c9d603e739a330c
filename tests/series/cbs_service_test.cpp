// The reader and the fetcher together against a local replay of the
// open-data service over real HTTP: paging, the $filter it sends, and
// every bad answer ending with a message by the client's limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "series/cbs_fetcher.h"
#include "series/series_odata.h"
#include "support/cbs_test_server.h"

namespace pc::series {
namespace {

using nlohmann::json;

// The table id also appears in the request paths that the server's log is checked against.
const std::string kTable = "82838NED";

// Picks one code and one measure. Reading with an empty selection gives the ambiguous case
// instead.
TSeriesSelection TotalMonthly() {
  TSeriesSelection selection;
  selection.Codes = {"T001020"};
  selection.Measure = "M001234";
  return selection;
}

// Small limits, so that a server that never stops or trickles is given up
// within a few seconds.
update::TransportOptions SmallLimits() {
  // Each limit is small, so every bad-server case ends within seconds. 256 * 1024 = 262144 is the
  // size that the BodyThatNeverEnds message is expected to name.
  update::TransportOptions options;
  options.timeouts.connectTimeoutMs = 5000;
  options.timeouts.stallTimeoutMs = 5000;
  options.timeouts.totalTimeoutMs = 30000;
  options.maxBytes = 256 * 1024;
  options.minBytesPerSecond = 1024;
  options.slowWindowMs = 1000;
  return options;
}

class CbsService : public ::testing::Test {
 protected:
  // Starts the local server before every test. If it cannot start, the test stops with the reason
  // the server gave.
  void SetUp() override {
    std::string why;
    ASSERT_TRUE(server_.Start(5, &why)) << why;
  }
  // Each read gets a fresh fetcher bound to the server's base URL and a cap of 12 pages. The
  // EndlessNextLinks case runs into that cap.
  TSeriesReadResult Read(const TSeriesSelection& selection = TotalMonthly()) {
    TCbsFetcher fetcher(server_.BaseUrl(), http::ProxyConfig{}, SmallLimits());
    TOdataLimits limits;
    limits.MaxPages = 12;
    return ReadCbsSeries(server_.BaseUrl(), kTable, selection, fetcher, limits);
  }
  testing::TCbsTestServer server_;
};

TEST_F(CbsService, ReadsThePublishedMonthsPageByPage) {
  const TSeriesReadResult result = Read();
  ASSERT_TRUE(result.Ok()) << result.Message;
  // Thirteen months, from May 2020 to May 2021, of which only the last is provisional.
  ASSERT_EQ(result.Series.Months.size(), 13U);
  EXPECT_EQ(result.Series.Months.front(), (TSeriesMonth{MonthKeyOfYearMonth(2020, 5), 117.2, false}));
  EXPECT_EQ(result.Series.Months[7], (TSeriesMonth{MonthKeyOfYearMonth(2020, 12), 118.8, false}));
  EXPECT_EQ(result.Series.Months.back(), (TSeriesMonth{MonthKeyOfYearMonth(2021, 5), 119.9, true}));
  EXPECT_EQ(result.Series.Source.Base, server_.BaseUrl());

  const std::vector<std::string> requests = server_.Requests();
  int observationPages = 0;
  // Counts the observation page requests among all the requests the server logged.
  for (const std::string& r : requests) observationPages += r.find("/82838NED/Observations") != std::string::npos;
  EXPECT_EQ(observationPages, 11);  // 52 rows in pages of 5: the server ignores the filter
  // One of the logged requests must be exactly this path, whose $filter names the measure, a fixed
  // branch code and the chosen code, percent-encoded.
  EXPECT_NE(std::find(requests.begin(), requests.end(),
                      "/odata/v1/CBS/82838NED/Observations?$filter=Measure%20eq%20%27M001234%27%20and%20"
                      "BedrijfstakkenBranchesSBI2008%20eq%20%27T001081%27%20and%20CaoSectoren%20eq%20%27T001020%27"),
            requests.end());
}

TEST_F(CbsService, AnAmbiguousChoiceListsTheCodes) {
  // With no codes and no measure, the reader returns four choices instead of a series.
  const TSeriesReadResult result = Read({});
  EXPECT_EQ(result.Error, TSeriesError::Ambiguous);
  EXPECT_EQ(result.Choices.size(), 4U);
}

struct BadServiceCase {
  const char* name;
  const char* collection;
  json behaviour;  // "{port}" in a text is replaced by the server's port
  TSeriesError error;
  const char* messagePart;
};

class CbsServiceBadAnswers : public CbsService, public ::testing::WithParamInterface<BadServiceCase> {};

// Replaces the first {port} in a string, and walks into the members of objects. Arrays and other
// values come back unchanged.
json WithPort(json value, int port) {
  if (value.is_string()) {
    std::string text = value.get<std::string>();
    // 6 is the length of "{port}".
    if (const auto at = text.find("{port}"); at != std::string::npos) text.replace(at, 6, std::to_string(port));
    return text;
  }
  if (value.is_object())
    for (auto& [key, item] : value.items()) item = WithPort(item, port);
  return value;
}

TEST_P(CbsServiceBadAnswers, EndWithAMessageAndNoSeries) {
  // The behaviour replaces the normal answer of one collection only.
  server_.SetBehaviour(GetParam().collection, WithPort(GetParam().behaviour, server_.port()));
  const TSeriesReadResult result = Read();
  EXPECT_EQ(result.Error, GetParam().error) << result.Message;
  EXPECT_NE(result.Message.find(GetParam().messagePart), std::string::npos) << result.Message;
  // Whichever way the read fails, no partial series is left in the result.
  EXPECT_TRUE(result.Series.Months.empty());
}

const char* const kHtml = "<html><head><title>Fout</title></head><body>Er ging iets mis</body></html>";

// Each case breaks one collection in one way: an HTTP status, an HTML page, broken JSON, a value
// given as text, only yearly periods, next links that loop or lead to another host, a redirect, an
// endless body or a trickle. Each test takes its name from the case's name field.
INSTANTIATE_TEST_SUITE_P(
    Cases, CbsServiceBadAnswers,
    ::testing::Values(
        BadServiceCase{"NotFound", "Properties", {{"status", 404}, {"body", "Not found"}}, TSeriesError::Transport,
                       "HTTP 404"},
        BadServiceCase{"ServerError", "Observations", {{"status", 500}, {"body", "{}"}}, TSeriesError::Transport,
                       "HTTP 500"},
        BadServiceCase{"HtmlPage", "Observations", {{"body", kHtml}}, TSeriesError::Transport, "webpagina"},
        BadServiceCase{"MalformedJson", "MeasureCodes", {{"body", "{\"value\": [{\"Identifier\": }"}},
                       TSeriesError::Content, "geen geldige JSON"},
        BadServiceCase{"ValueAsText", "Observations",
                       {{"body",
                         R"({"value": [{"Id": 0, "Measure": "M001234", "ValueAttribute": "None", "Value": "117.2",
                         "StringValue": null, "BedrijfstakkenBranchesSBI2008": "T001081",
                         "CaoSectoren": "T001020", "Perioden": "2020MM05"}]})"}},
                       TSeriesError::Content, "'Value' is geen getal"},
        BadServiceCase{"YearsOnly", "Observations",
                       {{"body",
                         R"({"value": [{"Id": 0, "Measure": "M001234", "ValueAttribute": "None", "Value": null,
                         "StringValue": null, "BedrijfstakkenBranchesSBI2008": "T001081",
                         "CaoSectoren": "T001020", "Perioden": "2020JJ00"}]})"}},
                       TSeriesError::Content, "jaarcijfers"},
        BadServiceCase{"EndlessNextLinks", "Observations",
                       {{"next", "http://127.0.0.1:{port}/odata/v1/CBS/82838NED/Observations"}},
                       TSeriesError::Transport, "12 pagina's"},
        BadServiceCase{"NextLinkToAnotherHost", "Observations",
                       {{"next", "http://localhost:{port}/odata/v1/CBS/82838NED/Observations?$skip=5"}},
                       TSeriesError::Transport, "ander adres"},
        BadServiceCase{"RedirectToAnotherHost", "Observations",
                       {{"redirect", "http://localhost:{port}/odata/v1/CBS/82838NED/Observations"}},
                       TSeriesError::Transport, "HTTP 302"},
        BadServiceCase{"BodyThatNeverEnds", "Observations", {{"endless", true}}, TSeriesError::Transport,
                       "groter dan 262144 bytes"},
        BadServiceCase{"Trickle", "PeriodenCodes", {{"drip", 0.2}}, TSeriesError::Transport, "te traag"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CbsService, TheFetcherAsksNoOtherServer) {
  TCbsFetcher fetcher(server_.BaseUrl(), http::ProxyConfig{}, SmallLimits());
  // The host is localhost rather than the base URL's host, even though the port is the server's
  // own. The fetcher refuses it before sending anything, so the server logs no request.
  const std::string elsewhere = "http://localhost:" + std::to_string(server_.port()) + "/odata/v1/CBS/82838NED/Properties";
  const TFetchAnswer answer = fetcher.Get(elsewhere);
  EXPECT_FALSE(answer.Ok);
  EXPECT_NE(answer.Message.find("niet op de server"), std::string::npos) << answer.Message;
  EXPECT_TRUE(server_.Requests().empty());

  // A path below the base URL is allowed and is answered with 200.
  const TFetchAnswer same = fetcher.Get(server_.BaseUrl() + "82838NED/Properties");
  EXPECT_TRUE(same.Ok) << same.Message;
  EXPECT_EQ(same.Status, 200);
}

TEST(CbsFetcher, AClosedPortIsAConnectionFailure) {
  // A loopback port with nothing listening on it, so the read cannot connect.
  const int port = testing::FreeLoopbackPort();
  const std::string base = "http://127.0.0.1:" + std::to_string(port) + "/odata/v1/CBS/";
  TCbsFetcher fetcher(base, http::ProxyConfig{}, SmallLimits());
  // No page limits are passed here, so the reader's defaults apply.
  const TSeriesReadResult result = ReadCbsSeries(base, kTable, TotalMonthly(), fetcher);
  EXPECT_EQ(result.Error, TSeriesError::Transport);
  EXPECT_NE(result.Message.find("geen verbinding"), std::string::npos) << result.Message;
}

struct BaseUrlCase {
  const char* name;
  const char* commandLine;
  const char* variable;  // null: not set
  const char* setting;
  const char* expected;
};

TEST(CbsBaseUrl, CommandLineThenEnvironmentThenSettingThenDefault) {
  // Each case adds a source of higher priority than the one before. An empty variable counts as
  // not set, and a base without a trailing slash gets one.
  const BaseUrlCase cases[] = {
      {"default", "", nullptr, "", "https://datasets.cbs.nl/odata/v1/CBS/"},
      {"empty variable", "", "", "", "https://datasets.cbs.nl/odata/v1/CBS/"},
      {"setting", "", nullptr, "https://mirror.example/cbs", "https://mirror.example/cbs/"},
      {"variable", "", "http://127.0.0.1:8000/odata/", "https://mirror.example/cbs", "http://127.0.0.1:8000/odata/"},
      {"command line", "https://cli.example/v1/", "http://127.0.0.1:8000/odata/", "https://mirror.example/cbs",
       "https://cli.example/v1/"},
  };
  for (const BaseUrlCase& c : cases) {
    // Each case gets a fresh in-memory environment, so a variable set for one case cannot leak
    // into the next.
    platform::MemoryEnvironment env;
    if (c.variable != nullptr) env.Set(std::string(kCbsUrlVariable), c.variable);
    EXPECT_EQ(CbsBaseUrl(env, c.commandLine, c.setting), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace pc::series
