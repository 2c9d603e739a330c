// The companion's series commands: series-info and import-series, with CSV
// downloads and with a table of the open-data service served from memory.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "../project/project_test_support.h"
#include "cli/series_cli.h"
#include "project/project_lock.h"
#include "series/cbs_fetcher.h"
#include "storage/storage_file.h"
#include "support/cbs_test_server.h"

namespace pc::cli {
namespace {

using project::TProjectData;

// Folder of the CSV test data. The trailing slash lets file names be appended directly.
const std::string kSeriesData = std::string(PC_TEST_DATA_DIR) + "/series/";

// A project of 2020-2021 whose wages component has no figures yet.
const char kProjectJson[] = R"({
  "project_name": "Kademuur",
  "price_reference_date": "2020-05-15",
  "tender_date": "2020-05-15",
  "start_of_works": "2020-06-01",
  "components": [{"name": "Lonen", "percentage": 40}],
  "installments": [
    {"name": "Termijn 1", "end_date": "2020-12-31", "amount": 100000},
    {"name": "Termijn 2", "end_date": "2021-04-30", "amount": 80000}
  ]
})";

// Uses the temporary folder `temp_`, the settings `settings_` and the services `services_` of the
// project fixture. Each test builds its project from kProjectJson through the companion's own
// import-json.
class SeriesCommandsTest : public project::testing::ProjectFixture {
 protected:
  // Result of one command run: its status and everything it wrote to standard output and to the
  // error stream.
  struct TRun {
    int status = 0;
    std::string out, err;
  };

  // Any command of the companion, with this test's settings and day.
  TRun RunCommand(const std::function<int(const std::vector<std::string>&, TCliContext&)>& command,
                  const std::vector<std::string>& args) {
    std::ostringstream out, err;
    TCliContext context;
    context.services.Settings = &settings_;
    // Today is fixed, so results that depend on the current date don't change with the day the
    // test runs.
    context.services.Today = [] { return EncodeDate(2021, 6, 15); };
    context.out = &out;
    context.err = &err;
    TRun run;
    run.status = command(args, context);
    run.out = out.str();
    run.err = err.str();
    return run;
  }

  // Adapts the commands that also take a fetcher factory to RunCommand. The lambda captures by
  // reference, which holds because RunCommand calls it before returning. The factory defaults to
  // null for runs that read only local files.
  TRun Run(int (*command)(const std::vector<std::string>&, TCliContext&, const TFetcherFactory&),
           const std::vector<std::string>& args, const TFetcherFactory& fetchers = nullptr) {
    return RunCommand([&](const std::vector<std::string>& a, TCliContext& c) { return command(a, c, fetchers); },
                      args);
  }

  // The project above as Kademuur.kvp with its index file Kademuur.kvi.
  std::string MakeProject() {
    // Writing the JSON and importing it each time gives every test the same fresh .kvp and .kvi,
    // and a failed import shows its error text.
    const std::string json = temp_.Path("Kademuur.json");
    std::ofstream(json) << kProjectJson;
    const std::string kvp = temp_.Path("Kademuur.kvp");
    const TRun run = RunCommand(RunImportJson, {json, kvp, "--index", temp_.Path("Kademuur.kvi")});
    EXPECT_EQ(run.status, 0) << run.err;
    return kvp;
  }

  std::string Calc(const std::string& kvp) {
    // JSON output lets the test search for the "provisional" key instead of parsing text.
    const TRun run = RunCommand(RunCalc, {kvp, "--format", "json"});
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
  }
};

TEST_F(SeriesCommandsTest, ImportsTheCaoWagesIntoAProjectAndItsIndexFile) {
  const std::string kvp = MakeProject();
  // The component is given as "lonen" while the project names it "Lonen", and the import is still
  // expected to succeed.
  const TRun run = Run(RunImportSeries, {kSeriesData + "cao_82838_table.csv", kvp, "--component", "lonen"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Lonen: 13 maanden uit cao_82838_table.csv, waarvan 5 voorlopig; 13 gewijzigd"),
            std::string::npos)
      << run.out;
  // The line for 2021-01 shows the month had no figure before ("-") and now holds 119,40.
  EXPECT_NE(run.out.find("2021-01  - -> 119,40*"), std::string::npos) << run.out;

  // Both files hold the figures, the provisional months and the source.
  for (const auto& [path, kind] : {std::pair{kvp, storage::StorageDocKind::Project},
                                   std::pair{temp_.Path("Kademuur.kvi"), storage::StorageDocKind::Index}}) {
    // The files are opened through the storage layer directly, so the figures are checked on disk
    // and not through the code that wrote them.
    storage::TStorageFile f(project::kFileVersion, kind, path);
    ASSERT_EQ(f.Load(), storage::StorageLoadResult::Ok) << path;
    // 2020-05 through 2021-05 is 13 months, the same span series-info reports for this CSV.
    EXPECT_EQ(f.FigureCount(), 13u) << path;
    EXPECT_EQ(f.Component(1).ProvisionalMonths.size(), 5u) << path;
    EXPECT_NE(f.Component(1).SeriesText.find("table=cao_82838_table.csv"), std::string::npos) << path;
  }
  // The second installment rests on provisional figures, the first does not.
  const std::string calc = Calc(kvp);
  EXPECT_NE(calc.find("\"provisional\""), std::string::npos) << calc;
}

TEST_F(SeriesCommandsTest, RefusedImportsWriteNothing) {
  const std::string kvp = MakeProject();
  // The bytes read here let each refused case prove the project file was left unchanged, byte for
  // byte.
  const std::string before = project::testing::ReadBytes(kvp);
  const std::string twoColumns = temp_.Path("twee.csv");
  std::ofstream(twoColumns) << "maand;lonen;materiaal\n2020-05;117,2;101\n2020-06;117,5;102\n";
  const std::string badFigure = temp_.Path("fout.csv");
  std::ofstream(badFigure) << "maand;cijfer\n2020-05;117,2\n2020-06;11x,5\n";
  const struct {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* message;
  } cases[] = {
      {"unknown component", {kSeriesData + "cao_82838_table.csv", kvp, "--component", "Staal"}, 2, "--create"},
      {"several columns", {twoColumns, kvp, "--component", "Lonen"}, 2, "column: 2"},
      {"figure that does not read", {badFigure, kvp, "--component", "Lonen"}, 4, "Regel 3"},
      {"nothing to link onto", {kSeriesData + "cao_82838_table.csv", kvp, "--component", "Lonen", "--link"}, 4,
       "geen maand om aan te koppelen"},
      {"missing file", {temp_.Path("weg.csv"), kvp, "--component", "Lonen"}, 3, "bestaat niet"},
      {"wrong target", {twoColumns, temp_.Path("x.txt"), "--component", "Lonen"}, 2, ".kvp"},
      {"bad month", {twoColumns, kvp, "--component", "Lonen", "--from", "mei"}, 2, "JJJJ-MM"},
  };
  // Each refusal is matched by status and by part of the error text. Usage and choice errors give
  // 2, unreadable figures and failed linking give 4, and a missing source file gives 3.
  for (const auto& c : cases) {
    const TRun run = Run(RunImportSeries, c.args);
    EXPECT_EQ(run.status, c.status) << c.name << ": " << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.name << ": " << run.err;
    EXPECT_EQ(project::testing::ReadBytes(kvp), before) << c.name;
  }
}

// The statistics office's own linking example: the GWW total of October
// 2018 is 114,5 on the old base and 112,1 on the new; January 2020 on the new
// base, 114,2, continues the old series as 116,6.
TEST_F(SeriesCommandsTest, CreatesAComponentInAnIndexFileAndLinksANewSeries) {
  // The index file starts from an empty TProjectData saved through SaveIndexFile. The block ends
  // that object before the companion's commands open the file.
  const std::string kvi = temp_.Path("GWW.kvi");
  const std::string oldBase = temp_.Path("gww-oud.csv");
  std::ofstream(oldBase) << "maand;cijfer\n2018-10;114,5\n";
  const std::string newBase = temp_.Path("gww-nieuw.csv");
  std::ofstream(newBase) << "maand;cijfer\n2018-10;112,1\n2020-01;114,2\n";
  {
    TProjectData empty(&services_);
    empty.EnsureModels();
    ASSERT_TRUE(empty.SaveIndexFile(kvi, false, false));
  }
  // The empty index has no components, so this first import creates one under the given name.
  const TRun created = Run(RunImportSeries, {oldBase, kvi, "--component", "GWW totaal", "--create", "0"});
  ASSERT_EQ(created.status, 0) << created.err;
  // Linking scales the new series onto the old one at the given month: 114,2 × 114,5 ÷ 112,1 ≈
  // 116,645, which the test expects to be kept as 116,6.
  const TRun linked = Run(RunImportSeries, {newBase, kvi, "--component", "GWW totaal", "--link", "2018-10"});
  ASSERT_EQ(linked.status, 0) << linked.err;
  EXPECT_NE(linked.out.find("gekoppeld in 2018-10"), std::string::npos) << linked.out;
  EXPECT_NE(linked.out.find("2020-01  - -> 116,60"), std::string::npos) << linked.out;
  TProjectData back(&services_);
  back.EnsureModels();
  ASSERT_TRUE(back.LoadIndexFile(kvi, project::TLoadMode::Fresh));
  // October 2018 keeps its old-base figure 114,5, so the old series stays as it was and the new
  // one is fitted to it.
  EXPECT_EQ(back.IndexTable->GetIndex(MonthKeyOfYearMonth(2018, 10), 1).Figure, 114.5);
  EXPECT_EQ(back.IndexTable->GetIndex(MonthKeyOfYearMonth(2020, 1), 1).Figure, 116.6);
}

TEST_F(SeriesCommandsTest, CompanionRefusesAProjectHeldElsewhereUnlessForced) {
  const std::string kvp = MakeProject();
  // The lock names a different host, the case the lock test also expects to be refused.
  std::ofstream(project::ProjectLockPath(kvp)) << "jan,andere-pc,1,12-12-2026 09:30\n";
  const std::vector<std::string> args = {kSeriesData + "cao_82838_table.csv", kvp, "--component", "Lonen"};
  const TRun refused = Run(RunImportSeries, args);
  EXPECT_EQ(refused.status, 3);
  EXPECT_NE(refused.err.find("Dit project is geopend door jan op andere-pc"), std::string::npos) << refused.err;
  std::vector<std::string> forced = args;
  forced.push_back("--force");
  // --force is added after the other arguments, and the same import then succeeds.
  EXPECT_EQ(Run(RunImportSeries, forced).status, 0);
}

TEST_F(SeriesCommandsTest, SeriesInfoTellsWhatAFileOffers) {
  const TRun info = Run(RunSeriesInfo, {kSeriesData + "cao_82838_table.csv"});
  ASSERT_EQ(info.status, 0) << info.err;
  EXPECT_NE(info.out.find("maanden: 2020-05 t/m 2021-05, 13 cijfers, waarvan 5 voorlopig"), std::string::npos)
      << info.out;
  EXPECT_NE(info.out.find("Totaal cao-sectoren"), std::string::npos) << info.out;
  // Without arguments series-info stops with the usage status 2.
  const TRun usage = Run(RunSeriesInfo, {});
  EXPECT_EQ(usage.status, 2);
}

// A table of the service (a local replay that pages its answers and ignores
// $filter): the choices are listed until the user makes them.
TEST_F(SeriesCommandsTest, ReadsATableOfTheServiceOnceTheChoicesAreMade) {
  pc::testing::TCbsTestServer server;
  std::string why;
  // When the local server fails to start, `why` carries the reason into the failure message.
  ASSERT_TRUE(server.Start(4, &why)) << why;
  // The factory builds a fetcher for whatever base URL the command passes from --cbs-url, with
  // default proxy settings.
  const TFetcherFactory fetchers = [](const std::string& base) -> std::unique_ptr<series::TSeriesFetcher> {
    return std::make_unique<series::TCbsFetcher>(base, http::ProxyConfig{});
  };
  const std::string url = server.BaseUrl();
  const TRun info = Run(RunSeriesInfo, {"cbs:82838NED", "--cbs-url", url}, fetchers);
  ASSERT_EQ(info.status, 0) << info.err;
  EXPECT_NE(info.out.find("T001020  Totaal cao-sectoren"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("waarvan 5 voorlopig"), std::string::npos) << info.out;

  const std::string kvp = MakeProject();
  const std::string before = project::testing::ReadBytes(kvp);
  // Without --select and --measure the import stops with status 2 and lists the choices, T001020
  // among them, in its error text. The project bytes stay as they were.
  const TRun choose = Run(RunImportSeries, {"cbs:82838NED", kvp, "--component", "Lonen", "--cbs-url", url}, fetchers);
  EXPECT_EQ(choose.status, 2);
  EXPECT_NE(choose.err.find("T001020"), std::string::npos) << choose.err;
  EXPECT_EQ(project::testing::ReadBytes(kvp), before);

  const TRun done = Run(RunImportSeries, {"cbs:82838NED", kvp, "--component", "Lonen", "--select", "T001020",
                                          "--measure", "M001234", "--cbs-url", url},
                        fetchers);
  ASSERT_EQ(done.status, 0) << done.err;
  EXPECT_NE(done.out.find("Lonen: 13 maanden uit 82838NED, waarvan 5 voorlopig"), std::string::npos) << done.out;

  // The same complete import against an address the test expects to be unreachable has to end with
  // status 3.
  const TRun unreachable = Run(RunImportSeries, {"cbs:82838NED", kvp, "--component", "Lonen", "--select", "T001020",
                                                 "--measure", "M001234", "--cbs-url", "http://127.0.0.1:9/odata/"},
                               fetchers);
  EXPECT_EQ(unreachable.status, 3) << unreachable.err;
}

}  // namespace
}  // namespace pc::cli
