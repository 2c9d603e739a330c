// The service reader against the fixture table (CBS 82838NED) served from
// memory: selection, paging, ambiguity and every kind of bad answer.
#include "series/series_odata.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/memory_service.h"

namespace pc::series {
namespace {

using nlohmann::json;
using testing::FixtureTable;
using testing::TMemoryService;

// Service root shared by the reader and the in-memory service. The service answers only URLs that
// begin with this root, then the table code, then a slash, so the reader must build its URLs from
// exactly this text.
const std::string kBase = "https://datasets.cbs.nl/odata/v1/CBS/";
const std::string kTable = "82838NED";

// Picks the sector total and the monthly wage measure but leaves the other dimension open. That
// dimension has one code in the fixture, and the filter test below expects the reader to add that
// code itself.
TSeriesSelection TotalMonthly() {
  TSeriesSelection selection;
  selection.Codes = {"T001020"};
  selection.Measure = "M001234";
  return selection;
}

// The published months of the fixture: 2020-05 .. 2021-05.
std::vector<TSeriesMonth> Published() {
  // Thirteen figures in period order, one per month from 2020-05. The loop pairs each figure with
  // its month key and sets the third field for the five 2021 months, the same count the table info
  // reports as provisional.
  const double figures[] = {117.2, 117.5, 118.5, 118.6, 118.6, 118.7, 118.7,
                            118.8, 119.4, 119.5, 119.6, 119.8, 119.9};
  std::vector<TSeriesMonth> months;
  TMonthKey key = MonthKeyOfYearMonth(2020, 5);
  for (const double figure : figures) {
    months.push_back({key, figure, KeyYearIndex(key) == YearIndex(2021)});
    // NextMonth steps across the year end, so the eighth figure belongs to 2020-12 and the ninth
    // to 2021-01.
    key = NextMonth(key);
  }
  return months;
}

// Keeps only the rows of the total, monthly series: a server that honours
// the $filter.
void FilterRows(TMemoryService& service) {
  // This is a reference into the served collection, so assigning the kept rows below changes what
  // every later Get answers.
  json& rows = service.Collection("Observations")["value"];
  json kept = json::array();
  for (const json& row : rows)
    if (row["Measure"] == "M001234" && row["CaoSectoren"] == "T001020") kept.push_back(row);
  rows = kept;
}

// Returns the served row itself, not a copy, so a test can change one field in place. A period
// with no row throws, which fails the test that asked for it.
json& RowOf(TMemoryService& service, const std::string& period) {
  for (json& row : service.Collection("Observations")["value"])
    if (row["Perioden"] == period && row["Measure"] == "M001234" && row["CaoSectoren"] == "T001020") return row;
  throw std::runtime_error("no row " + period);
}

// pageSize 0 serves each collection as one page. serverFilters drops the rows of all other series
// first, since otherwise the in-memory service ignores $filter.
struct PagingCase {
  const char* name;
  int pageSize;
  bool serverFilters;
};

class SeriesReadPaging : public ::testing::TestWithParam<PagingCase> {};

TEST_P(SeriesReadPaging, GivesThePublishedMonthsWithTheirSource) {
  TMemoryService service(FixtureTable(), kBase, kTable, GetParam().pageSize);
  if (GetParam().serverFilters) FilterRows(service);

  // With a page size above zero, the reader gets every row only by following each @odata.nextLink.
  // Without the server filter, it must also skip the rows of other measures and sectors itself.
  const TSeriesReadResult result = ReadCbsSeries(kBase, kTable, TotalMonthly(), service);

  ASSERT_TRUE(result.Ok()) << result.Message;
  // The same thirteen months must come back whatever the page size or filtering, so neither paging
  // nor extra rows may add, drop or reorder a month.
  EXPECT_EQ(result.Series.Months, Published());
  const TSeriesSource& source = result.Series.Source;
  EXPECT_EQ(source.Table, kTable);
  EXPECT_EQ(source.Title, "Cao-lonen, contractuele loonkosten en arbeidsduur; indexcijfers, 2010=100");
  // Source must list every dimension in table order with its code and titles, including the
  // dimension the selection left open.
  const std::vector<TSeriesCode> codes = {
      {"BedrijfstakkenBranchesSBI2008", "Bedrijfstakken/branches (SBI 2008)", "T001081", "Alle economische activiteiten"},
      {"CaoSectoren", "Cao-sectoren", "T001020", "Totaal cao-sectoren"}};
  EXPECT_EQ(source.Codes, codes);
  EXPECT_EQ(source.Measure, "M001234");
  EXPECT_EQ(source.MeasureTitle, "Cao-lonen per maand inclusief bijzondere beloningen");
  EXPECT_EQ(source.Unit, "2010=100");
  EXPECT_EQ(source.Decimals, 1);
  EXPECT_EQ(source.Base, kBase);
}

// The lambda turns each case name into the test name suffix. Page size one makes one observations
// request per row.
INSTANTIATE_TEST_SUITE_P(Pages, SeriesReadPaging,
                         ::testing::Values(PagingCase{"OnePageAllRows", 0, false},
                                           PagingCase{"PagesOfSevenAllRows", 7, false},
                                           PagingCase{"PagesOfOneRow", 1, false},
                                           PagingCase{"OnePageFilteredByServer", 0, true},
                                           PagingCase{"PagesOfFourFilteredByServer", 4, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The expected filter puts Measure first, then each dimension in table order, with blanks encoded
// as %20 and quotes as %27. The test expects the observations request to be the last request made.
TEST(SeriesRead, SendsTheChosenCodesAsAnEncodedFilter) {
  TMemoryService service(FixtureTable(), kBase, kTable);
  ASSERT_TRUE(ReadCbsSeries(kBase, kTable, TotalMonthly(), service).Ok());
  const std::string expected = kBase + kTable +
                               "/Observations?$filter=Measure%20eq%20%27M001234%27%20and%20"
                               "BedrijfstakkenBranchesSBI2008%20eq%20%27T001081%27%20and%20"
                               "CaoSectoren%20eq%20%27T001020%27";
  EXPECT_EQ(service.Requests().back(), expected);
}

// The base lacks its slash and the choices carry blanks. The reader must trim the choices and add
// the slash, as the Source.Base check shows.
TEST(SeriesRead, BaseWithoutSlashAndBlanksAroundChoices) {
  TMemoryService service(FixtureTable(), kBase, kTable);
  TSeriesSelection selection;
  selection.Codes = {" T001020 "};
  selection.Measure = "M001234 ";
  const TSeriesReadResult result = ReadCbsSeries(kBase.substr(0, kBase.size() - 1), kTable, selection, service);
  ASSERT_TRUE(result.Ok()) << result.Message;
  EXPECT_EQ(result.Series.Months.size(), 13U);
  EXPECT_EQ(result.Series.Source.Base, kBase);
}

TEST(SeriesRead, KeepsOnlyTheMonthsAskedFor) {
  TMemoryService service(FixtureTable(), kBase, kTable);
  TSeriesSelection selection = TotalMonthly();
  // From and To are both inclusive. 2020-12 is index 7 of the published list and 2021-02 is index
  // 9, hence the range begin+7 up to begin+10.
  selection.From = MonthKeyOfYearMonth(2020, 12);
  selection.To = MonthKeyOfYearMonth(2021, 2);
  const TSeriesReadResult result = ReadCbsSeries(kBase, kTable, selection, service);
  ASSERT_TRUE(result.Ok()) << result.Message;
  const std::vector<TSeriesMonth> published = Published();
  const std::vector<TSeriesMonth> expected(published.begin() + 7, published.begin() + 10);
  EXPECT_EQ(result.Series.Months, expected);
}

TEST(SeriesRead, MonthsWithoutAFigureAreLeftOut) {
  TMemoryService service(FixtureTable(), kBase, kTable, 5);
  // A row whose ValueAttribute marks it impossible and a row with a null Value are both left out,
  // and the read still succeeds.
  RowOf(service, "2021MM02")["ValueAttribute"] = "Impossible";
  RowOf(service, "2020MM07")["Value"] = nullptr;
  const TSeriesReadResult result = ReadCbsSeries(kBase, kTable, TotalMonthly(), service);
  ASSERT_TRUE(result.Ok()) << result.Message;
  std::vector<TSeriesMonth> expected = Published();
  // 2021-02 is index 9 and 2020-07 is index 2. Erasing the later one first keeps index 2 pointing
  // at the right month.
  expected.erase(expected.begin() + 9);
  expected.erase(expected.begin() + 2);
  EXPECT_EQ(result.Series.Months, expected);
}

TEST(SeriesRead, QuartersAloneGiveTheirFirstMonths) {
  // Stand-in figures: only the period codes matter here.
  TMemoryService service(FixtureTable(), kBase, kTable);
  json rows = json::array();
  // Only two quarter rows are served, with no monthly rows at all.
  for (const auto& [period, value] : {std::pair{"2020KW03", 1.0}, std::pair{"2020KW04", 2.0}})
    rows.push_back({{"Id", 0}, {"Measure", "M001234"}, {"ValueAttribute", "None"}, {"Value", value},
                    {"StringValue", nullptr}, {"BedrijfstakkenBranchesSBI2008", "T001081"},
                    {"CaoSectoren", "T001020"}, {"Perioden", period}});
  service.Collection("Observations")["value"] = rows;
  const TSeriesReadResult result = ReadCbsSeries(kBase, kTable, TotalMonthly(), service);
  ASSERT_TRUE(result.Ok()) << result.Message;
  // Quarter 3 maps to July and quarter 4 to October, the first month of each. The third field
  // stays false because these months fall in 2020.
  const std::vector<TSeriesMonth> expected = {{MonthKeyOfYearMonth(2020, 7), 1.0, false},
                                              {MonthKeyOfYearMonth(2020, 10), 2.0, false}};
  EXPECT_EQ(result.Series.Months, expected);
}

TEST(SeriesRead, OpenChoicesAreListed) {
  TMemoryService service(FixtureTable(), kBase, kTable);
  // An empty selection leaves both the sector and the measure open, so the reader must stop before
  // any observations are fetched.
  const TSeriesReadResult result = ReadCbsSeries(kBase, kTable, {}, service);
  ASSERT_EQ(result.Error, TSeriesError::Ambiguous);
  EXPECT_NE(result.Message.find("Cao-sectoren (CaoSectoren)"), std::string::npos) << result.Message;
  EXPECT_NE(result.Message.find("onderwerp"), std::string::npos) << result.Message;
  std::vector<std::string> choices;
  // Each choice is flattened to kind|code|title, so the whole list and its order can be compared
  // at once.
  for (const TSeriesChoice& c : result.Choices) choices.push_back(c.Kind + "|" + c.Code + "|" + c.Title);
  // The single-code dimension is not offered. Only the open sector dimension's two codes and the
  // two measures are listed.
  const std::vector<std::string> expected = {
      "dimension CaoSectoren|T001020|Totaal cao-sectoren", "dimension CaoSectoren|A028830|Overheid",
      "measure|M001234|Cao-lonen per maand inclusief bijzondere beloningen",
      "measure|M001237|Cao-lonen per uur inclusief bijzondere beloningen"};
  EXPECT_EQ(choices, expected);
  EXPECT_TRUE(result.Series.Months.empty());
  // Nothing was fetched beyond the descriptions.
  for (const std::string& url : service.Requests()) EXPECT_EQ(url.find("Observations"), std::string::npos) << url;
}

// codes and measure form the selection. messagePart is text that the reader's message must
// contain.
struct ChoiceCase {
  const char* name;
  std::vector<std::string> codes;
  std::string measure;
  TSeriesError error;
  std::string messagePart;
};

class SeriesReadChoices : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(SeriesReadChoices, SaySoWhenTheyDoNotSettleOneSeries) {
  TMemoryService service(FixtureTable(), kBase, kTable);
  TSeriesSelection selection;
  selection.Codes = GetParam().codes;
  selection.Measure = GetParam().measure;
  const TSeriesReadResult result = ReadCbsSeries(kBase, kTable, selection, service);
  EXPECT_EQ(result.Error, GetParam().error);
  EXPECT_NE(result.Message.find(GetParam().messagePart), std::string::npos) << result.Message;
  EXPECT_TRUE(result.Series.Months.empty());
}

// Missing a sector or a measure, naming two sectors, or naming an unknown measure all count as
// ambiguous, with a message saying what to choose. An unknown dimension code is instead a content
// error whose message names that code.
INSTANTIATE_TEST_SUITE_P(
    Cases, SeriesReadChoices,
    ::testing::Values(
        ChoiceCase{"OnlyTheMeasure", {}, "M001234", TSeriesError::Ambiguous, "kies een Cao-sectoren"},
        ChoiceCase{"OnlyTheSector", {"T001020"}, "", TSeriesError::Ambiguous, "kies een onderwerp"},
        ChoiceCase{"TwoSectors", {"T001020", "A028830"}, "M001234", TSeriesError::Ambiguous, "niet meerdere"},
        ChoiceCase{"UnknownMeasure", {"T001020"}, "M999999", TSeriesError::Ambiguous, "'M999999' bestaat niet"},
        ChoiceCase{"UnknownCode", {"T001020", "X123"}, "M001234", TSeriesError::Content, "X123"}),
    [](const auto& info) { return std::string(info.param.name); });

// A change to the served table and what the reader must say about it.
struct BadCase {
  // change edits the service before the read. error and messagePart are what the result must show.
  const char* name;
  std::function<void(TMemoryService&)> change;
  TSeriesError error;
  std::string messagePart;
};

// Replaces all observation rows at once, so the read sees only these rows.
void Rows(TMemoryService& s, const json& rows) { s.Collection("Observations")["value"] = rows; }

// Builds one row of the chosen series with the given period code and value. The value may be null.
json Row(const char* period, const json& value) {
  return {{"Id", 0},       {"Measure", "M001234"},  {"ValueAttribute", "None"}, {"Value", value},
          {"StringValue", nullptr}, {"BedrijfstakkenBranchesSBI2008", "T001081"}, {"CaoSectoren", "T001020"},
          {"Perioden", period}};
}

// An HTML page served where JSON is expected. It is used both as a plain body and as the body of
// an error status.
const std::string kHtml = "<!DOCTYPE html><html><body><h1>Service Unavailable</h1></body></html>";

class SeriesReadBadAnswers : public ::testing::TestWithParam<BadCase> {};

TEST_P(SeriesReadBadAnswers, EndWithAMessageAndNoSeries) {
  // Five rows per page, so the fixture's observations span several pages and the paging limit
  // below can be reached.
  TMemoryService service(FixtureTable(), kBase, kTable, 5);
  GetParam().change(service);
  // These lowered limits are the numbers that the endless-link and too-many-rows messages must
  // name.
  TOdataLimits limits;
  limits.MaxPages = 20;
  limits.MaxRows = 200;
  const TSeriesReadResult result = ReadCbsSeries(kBase, kTable, TotalMonthly(), service, limits);
  EXPECT_EQ(result.Error, GetParam().error) << result.Message;
  EXPECT_NE(result.Message.find(GetParam().messagePart), std::string::npos) << result.Message;
  EXPECT_TRUE(result.Series.Months.empty());
  // Even with endless next links the reader must stop, so the total number of requests stays
  // bounded.
  EXPECT_LE(service.Requests().size(), 30U);
}

// Getting no answer, HTML instead of JSON, bad statuses, endless or foreign next links, and too
// many rows are transport errors. Malformed JSON, wrong field types, and unusable rows or periods
// are content errors.
INSTANTIATE_TEST_SUITE_P(
    Cases, SeriesReadBadAnswers,
    ::testing::Values(
        BadCase{"HtmlErrorPage", [](auto& s) { s.ReplaceBody("Observations", "\r\n " + kHtml); },
                TSeriesError::Transport, "webpagina"},
        BadCase{"NotFound", [](auto& s) { s.Replace("Properties", {true, 404, "Not found", {}}); },
                TSeriesError::Transport, "HTTP 404"},
        BadCase{"ServerError", [](auto& s) { s.Replace("MeasureCodes", {true, 500, "{}", {}}); },
                TSeriesError::Transport, "HTTP 500"},
        BadCase{"NoConnection", [](auto& s) { s.Replace("Dimensions", {false, 0, "", "geen verbinding"}); },
                TSeriesError::Transport, "geen verbinding"},
        BadCase{"MalformedObservations", [](auto& s) { s.ReplaceBody("Observations", R"({"value": [{"Id": 1,)"); },
                TSeriesError::Content, "geen geldige JSON"},
        BadCase{"MalformedCodes", [](auto& s) { s.ReplaceBody("CaoSectorenCodes", "{\"value\": [}"); },
                TSeriesError::Content, "geen geldige JSON"},
        BadCase{"NumberBeyondDouble", [](auto& s) { s.ReplaceBody("Properties", R"({"Title": "x", "Id": 1E+400})"); },
                TSeriesError::Content, "geen geldige JSON"},
        BadCase{"FigureBeyondDouble",
                [](auto& s) {
                  // A figure beyond the double range must be refused as invalid JSON, just as
                  // 1E+400 in Properties is.
                  s.ReplaceBody("Observations", R"({"value": [{"Measure": "M001234", "Value": 1e400,
                    "BedrijfstakkenBranchesSBI2008": "T001081", "CaoSectoren": "T001020", "Perioden": "2020MM05"}]})");
                },
                TSeriesError::Content, "geen geldige JSON"},
        BadCase{"TrailingGarbage", [](auto& s) { s.ReplaceBody("Observations", R"({"value": []} x)"); },
                TSeriesError::Content, "geen geldige JSON"},
        BadCase{"ValueAsText", [](auto& s) { RowOf(s, "2020MM08")["Value"] = "118.6"; },
                TSeriesError::Content, "'Value' is geen getal"},
        BadCase{"PeriodAsNumber", [](auto& s) { RowOf(s, "2020MM08")["Perioden"] = 202008; },
                TSeriesError::Content, "'Perioden' is geen tekst"},
        BadCase{"RowWithoutSector", [](auto& s) { RowOf(s, "2020MM08").erase("CaoSectoren"); },
                TSeriesError::Content, "zonder 'CaoSectoren'"},
        BadCase{"RowNotAnObject", [](auto& s) { Rows(s, json::array({1, 2})); }, TSeriesError::Content,
                "geen object"},
        BadCase{"ValueNotAList", [](auto& s) { s.ReplaceBody("Observations", R"({"value": {}})"); },
                TSeriesError::Content, "'value'"},
        BadCase{"AnswerIsAList", [](auto& s) { s.ReplaceBody("Observations", "[]"); }, TSeriesError::Content,
                "geen object"},
        BadCase{"IdentifierAsNumber", [](auto& s) { s.Collection("MeasureCodes")["value"][0]["Identifier"] = 7; },
                TSeriesError::Content, "'Identifier' is geen tekst"},
        BadCase{"DecimalsAsText", [](auto& s) { s.Collection("MeasureCodes")["value"][0]["Decimals"] = "1"; },
                TSeriesError::Content, "'Decimals'"},
        BadCase{"NoTimeDimension", [](auto& s) { s.Collection("Dimensions")["value"].erase(2); },
                TSeriesError::Content, "tijddimensie"},
        BadCase{"EndlessNextLinks",
                [](auto& s) { s.Collection("Observations")["@odata.nextLink"] = kBase + kTable + "/Observations"; },
                TSeriesError::Transport, "20 pagina's"},
        BadCase{"EndlessNextLinksOfCodes",
                [](auto& s) { s.Collection("CaoSectorenCodes")["@odata.nextLink"] = kBase + kTable + "/CaoSectorenCodes"; },
                TSeriesError::Transport, "20 pagina's"},
        BadCase{"NextLinkElsewhere",
                [](auto& s) {
                  // This host name begins with the service's host name but is a different host, so
                  // the reader must refuse the link.
                  s.Collection("Observations")["@odata.nextLink"] = "https://datasets.cbs.nl.example.org/odata/x";
                },
                TSeriesError::Transport, "ander adres"},
        BadCase{"NextLinkOverPlainHttp",
                [](auto& s) {
                  // Same host and path but plain http, which the reader must also refuse as
                  // another address.
                  s.Collection("Observations")["@odata.nextLink"] = "http://datasets.cbs.nl/odata/v1/CBS/x";
                },
                TSeriesError::Transport, "ander adres"},
        BadCase{"TooManyRows",
                [](auto& s) {
                  // Copies the served page and appends every row three more times, four copies in
                  // all. The copy is served whole for every observations request, so the 200-row
                  // limit is passed without any paging.
                  json page = s.Collection("Observations");
                  const json once = page["value"];
                  for (int i = 0; i < 3; ++i)
                    for (const json& row : once) page["value"].push_back(row);
                  s.ReplaceBody("Observations", page.dump());
                },
                TSeriesError::Transport, "meer dan 200 rijen"},
        BadCase{"YearsOnly", [](auto& s) { Rows(s, json::array({Row("2019JJ00", nullptr), Row("2020JJ00", nullptr)})); },
                TSeriesError::Content, "jaarcijfers"},
        BadCase{"UnreadablePeriod", [](auto& s) { Rows(s, json::array({Row("mei 2020", 117.2)})); },
                TSeriesError::Content, "'mei 2020'"},
        BadCase{"MonthTwice", [](auto& s) { Rows(s, json::array({Row("2020MM05", 117.2), Row("2020MM05", 117.2)})); },
                TSeriesError::Content, "meer dan één cijfer"},
        BadCase{"NoRowsForTheChoice", [](auto& s) { Rows(s, json::array()); }, TSeriesError::Content,
                "geen cijfers"}),
    [](const auto& info) { return std::string(info.param.name); });

// Table codes that are empty, contain a path or a query, or run to 33 characters are content
// errors. A base with an ftp scheme is a transport error. All of these are refused before any
// request is made.
TEST(SeriesRead, RefusesATableCodeThatIsNoIdentifier) {
  TMemoryService service(FixtureTable(), kBase, kTable);
  for (const std::string& table : std::vector<std::string>{"", "82838NED/../x", "82838NED?$top=1", std::string(33, 'A')}) {
    const TSeriesReadResult result = ReadCbsSeries(kBase, table, TotalMonthly(), service);
    EXPECT_EQ(result.Error, TSeriesError::Content) << table;
  }
  EXPECT_EQ(ReadCbsSeries("ftp://datasets.cbs.nl/", kTable, TotalMonthly(), service).Error, TSeriesError::Transport);
  EXPECT_TRUE(service.Requests().empty());
}

// With page size 3, the longer description lists arrive in several pages.
TEST(SeriesTableInfo, DescribesDimensionsMeasuresAndPeriods) {
  TMemoryService service(FixtureTable(), kBase, kTable, 3);
  // The table info must come from descriptions and code lists alone, as the loop at the end
  // checks.
  const TCbsTableInfo info = ReadCbsTableInfo(kBase, kTable, service);
  ASSERT_TRUE(info.Ok()) << info.Message;
  EXPECT_EQ(info.Title, "Cao-lonen, contractuele loonkosten en arbeidsduur; indexcijfers, 2010=100");
  // Only two dimensions are listed; the time dimension is described by the period fields instead.
  ASSERT_EQ(info.Dimensions.size(), 2U);
  EXPECT_EQ(info.Dimensions[0].Identifier, "BedrijfstakkenBranchesSBI2008");
  EXPECT_EQ(info.Dimensions[0].Codes.size(), 1U);
  EXPECT_EQ(info.Dimensions[1].Title, "Cao-sectoren");
  ASSERT_EQ(info.Dimensions[1].Codes.size(), 2U);
  EXPECT_EQ(info.Dimensions[1].Codes[1].Code, "A028830");
  EXPECT_EQ(info.Dimensions[1].Codes[1].Title, "Overheid");
  ASSERT_EQ(info.Measures.size(), 2U);
  EXPECT_EQ(info.Measures[0].Unit, "2010=100");
  // Thirteen periods from 2020MM05 to 2021MM05, five of them provisional, matching the 2021 months
  // of the published series.
  EXPECT_EQ(info.FirstPeriod, "2020MM05");
  EXPECT_EQ(info.LastPeriod, "2021MM05");
  EXPECT_EQ(info.Periods, 13);
  EXPECT_EQ(info.ProvisionalPeriods, 5);
  for (const std::string& url : service.Requests()) EXPECT_EQ(url.find("Observations"), std::string::npos) << url;
}

TEST(SeriesTableInfo, TitlesBecomeWindows1252AndErrorsAreReported) {
  TMemoryService service(FixtureTable(), kBase, kTable);
  // A UTF-8 title must come back as Windows-1252 bytes. The service object is reused below, so
  // this changed title stays in place.
  service.Collection("CaoSectorenCodes")["value"][1]["Title"] = "Overheid \xE2\x80\x93 caf\xC3\xA9";
  EXPECT_EQ(ReadCbsTableInfo(kBase, kTable, service).Dimensions[1].Codes[1].Title, "Overheid \x96 caf\xE9");

  // Only the period code list fails here. A 503 with an HTML body must still be reported by its
  // status.
  service.Replace("PeriodenCodes", {true, 503, kHtml, {}});
  const TCbsTableInfo info = ReadCbsTableInfo(kBase, kTable, service);
  EXPECT_EQ(info.Error, TSeriesError::Transport);
  EXPECT_NE(info.Message.find("HTTP 503"), std::string::npos) << info.Message;
}

}  // namespace
}  // namespace pc::series
