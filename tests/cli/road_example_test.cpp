// The bundled road reconstruction (examples/wegreconstructie.*): the
// companion's corrections per installment against a table worked out apart
// from the program, and the bundled project file against its JSON source.
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "shell_command.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::day;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month;
using std::chrono::year_month_day;

// "Te verrekenen" per installment in cents, worked out by hand from the CBS
// figures in examples/README.md by the official method:
//   - an installment runs from the day after the previous one's end (the
//     first from the start of the works, 3-3-2008) to its end date; its
//     amount is spread evenly over its days;
//   - it is cut into calendar months; each month's part is corrected by
//     share × (index of that month ÷ index of January 2008 − 1), where a
//     quarterly figure holds for its own month and the two after it;
//   - the installment's correction is the sum over its months and the four
//     components, rounded to the cent once at the end.
// Termijn 1, for example (59 days, 185 000): March 29 days, April 30 days;
// Grondverzet 15 % at 133/133 and 134/133, Riolering 20 % at 126/126 and
// 128/126, Gesloten verharding 25 % at 142/142 and 140/142, Open verharding
// 20 % at 120/120 and 121/120: 185 000 × 30/59 × (0,15 × 1/133 + 0,20 ×
// 2/126 − 0,25 × 2/142 + 0,20 × 1/120) = 230,27.
const std::vector<std::pair<std::string, long>> kExpectedCents = {
    {"Termijn 1", 23027},   {"Termijn 2", 374735}, {"Termijn 3", 1317329}, {"Termijn 4", 429471},
    {"Termijn 5", -113385}, {"Termijn 6", -98805}, {"Termijn 7", 75109},
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RoadExample : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::temp_directory_path() / ("pc-road-" + std::to_string(::getpid()));
    fs::create_directories(home_);
  }
  void TearDown() override { fs::remove_all(home_); }

  // Runs the companion with a throw-away home, so no settings or central
  // index folder of the user take part.
  int Cli(const std::string& arguments, std::string& out) const {
    const std::string h = home_.string();
    return pc::cli::testing::RunShellCommand("env HOME=" + h + " XDG_CONFIG_HOME=" + h + "/config XDG_DATA_HOME=" + h +
                                                 "/data XDG_STATE_HOME=" + h + "/state " + PC_CLI_PATH + " " +
                                                 arguments,
                                             out);
  }

  std::map<std::string, double> CorrectionsOf(const fs::path& project) const {
    std::string out;
    EXPECT_EQ(Cli("calc '" + project.string() + "' --format json", out), 0) << out;
    std::map<std::string, double> corrections;
    const auto calc = nlohmann::json::parse(out);
    for (const auto& installment : calc.at("installments"))
      corrections[installment.at("name").get<std::string>()] = installment.at("correction").get<double>();
    return corrections;
  }

  fs::path home_;
};

// The same table computed again here from the JSON source, with whole days
// and plain doubles, so a slip in the hand-written table shows as well.
TEST_F(RoadExample, HandTableFollowsFromThePublishedFigures) {
  const auto project = nlohmann::json::parse(ReadFile(fs::path(PC_EXAMPLES_DIR) / "wegreconstructie.json"));
  auto date = [](const std::string& text) {
    return sys_days(year_month_day(year(std::stoi(text.substr(0, 4))), month(std::stoul(text.substr(5, 2))),
                                   day(std::stoul(text.substr(8, 2)))));
  };
  // The figure that holds in a month: its own, else the latest before it.
  auto figure = [](const nlohmann::json& component, year_month ym) {
    double value = 0;
    for (const auto& [key, v] : component.at("figures").items()) {
      const year_month k(year(std::stoi(key.substr(0, 4))), month(std::stoul(key.substr(5, 2))));
      if (k <= ym) value = v.get<double>();  // keys are in ascending order
    }
    return value;
  };
  const year_month_day reference(date(project.at("price_reference_date")));
  sys_days begin = date(project.at("start_of_works"));
  ASSERT_EQ(project.at("installments").size(), kExpectedCents.size());
  for (std::size_t i = 0; i < kExpectedCents.size(); ++i) {
    const auto& installment = project.at("installments")[i];
    const sys_days end = date(installment.at("end_date"));
    const double days = (end - begin).count() + 1;
    double correction = 0;
    for (sys_days from = begin; from <= end;) {
      const year_month_day f(from);
      const sys_days next_month = sys_days(year_month_day(f.year() / f.month() / 1) + std::chrono::months(1));
      const sys_days to = std::min(end, next_month - std::chrono::days(1));
      const double part = installment.at("amount").get<double>() * ((to - from).count() + 1) / days;
      for (const auto& component : project.at("components")) {
        const double base = figure(component, reference.year() / reference.month());
        const double now = figure(component, f.year() / f.month());
        correction += component.at("percentage").get<double>() / 100 * part * (now / base - 1);
      }
      from = to + std::chrono::days(1);
    }
    EXPECT_EQ(std::lround(correction * 100), kExpectedCents[i].second) << kExpectedCents[i].first;
    begin = end + std::chrono::days(1);
  }
}

TEST_F(RoadExample, CompanionCorrectsEveryInstallmentAsTheHandTable) {
  const auto corrections = CorrectionsOf(fs::path(PC_EXAMPLES_DIR) / "wegreconstructie.kvp");
  ASSERT_EQ(corrections.size(), kExpectedCents.size());
  for (const auto& [name, cents] : kExpectedCents) {
    ASSERT_TRUE(corrections.count(name)) << name;
    EXPECT_EQ(std::lround(corrections.at(name) * 100), cents) << name;
  }
}

// The bundled .kvp and .kvi are what import-json makes of the JSON source:
// importing it again gives the same corrections and the same JSON back.
TEST_F(RoadExample, BundledProjectIsItsJsonSource) {
  const fs::path examples(PC_EXAMPLES_DIR);
  const fs::path project = home_ / "wegreconstructie.kvp";
  std::string out;
  ASSERT_EQ(Cli("import-json '" + (examples / "wegreconstructie.json").string() + "' '" + project.string() +
                    "' --index '" + (home_ / "wegreconstructie.kvi").string() + "'",
                out),
            0)
      << out;
  EXPECT_EQ(CorrectionsOf(project), CorrectionsOf(examples / "wegreconstructie.kvp"));
  std::string fresh, bundled;
  ASSERT_EQ(Cli("export-json '" + project.string() + "'", fresh), 0);
  ASSERT_EQ(Cli("export-json '" + (examples / "wegreconstructie.kvp").string() + "'", bundled), 0);
  EXPECT_EQ(nlohmann::json::parse(fresh), nlohmann::json::parse(bundled));
  EXPECT_EQ(nlohmann::json::parse(bundled), nlohmann::json::parse(ReadFile(examples / "wegreconstructie.json")));
}

}  // namespace
