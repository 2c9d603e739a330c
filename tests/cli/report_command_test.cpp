// prijscorrectum-cli report, run as a user runs it; the PDFs are read back
// with pdftotext and kept as PNG pages (pdftoppm) for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "cli/shell_command.h"
#include "reports/report_projects.h"

namespace pc::cli {
namespace {

namespace fs = std::filesystem;
using testing::RunShellCommand;

// Paths come from compile definitions: the companion binary, the bundled examples, and a folder
// under the build where PDFs and PNG pages stay after the run.
const std::string kCli = PC_CLI_PATH;
const std::string kExamples = PC_EXAMPLES_DIR;
const std::string kArtefacts = PC_REPORT_ARTEFACTS;

// Wraps `s` in single quotes, so the shell passes a path with spaces as one argument.
std::string Quote(const std::string& s) { return "'" + s + "'"; }

class ReportCommandTest : public ::testing::Test {
 protected:
  // mkdtemp replaces the XXXXXX in place and creates the folder, so each test gets its own empty
  // folder. The artefact folder is made here because KeepAsPng copies into it.
  void SetUp() override {
    char pattern[] = "/tmp/pc-report-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    fs::create_directories(kArtefacts);
  }
  // This also removes the HOME, config and data folders the companion was pointed at, along with
  // any projects and PDFs the test wrote.
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the companion with HOME in the test folder; returns its status.
  int Report(const std::string& arguments, std::string* err = nullptr) {
    std::string out;
    const std::string errFile = dir_ + "/stderr.txt";
    // Under a time limit: a FIFO that the program waited on would otherwise
    // hang the test run (status 124 then).
    const int status = RunShellCommand("HOME=" + Quote(dir_) + " XDG_CONFIG_HOME=" + Quote(dir_ + "/config") +
                                           " XDG_DATA_HOME=" + Quote(dir_ + "/data") + " timeout 120 " + kCli + " report " +
                                           arguments + " 2>" + Quote(errFile),
                                       out);
    // The command's error stream went to a file in the test folder through the redirect, so it is
    // read back with a second command, and only when the caller asks for it.
    if (err) RunShellCommand("cat " + Quote(errFile), *err);
    return status;
  }
  // The text of a page (0: of all), in reading order; with `raw` also the
  // turned text of the watermark, lines joined.
  static std::string PageText(const std::string& pdf, int page = 0, bool raw = false) {
    std::string text;
    // A page number sets first and last page to the same value; page 2, for example, gives " -f 2
    // -l 2". Page 0 leaves the range empty, so pdftotext reads every page.
    const std::string range = page > 0 ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
    // -layout keeps the columns in place, so amounts stay on their rows. The trailing "-" sends
    // the text to standard output, where RunShellCommand collects it.
    RunShellCommand(std::string("pdftotext ") + (raw ? "-raw" : "-layout") + range + " " + Quote(pdf) + " -", text);
    if (raw) std::erase(text, '\n');  // turned text comes a letter a line
    return text;
  }
  static int PageCount(const std::string& pdf) {
    std::string info;
    // pdfinfo prints a "Pages:" line and sed keeps only the number after it. If nothing matches,
    // atoi yields 0.
    RunShellCommand("pdfinfo " + Quote(pdf) + " | sed -n 's/^Pages: *//p'", info);
    return std::atoi(info.c_str());
  }
  // Keeps the pages of `pdf` as PNGs under the build folder.
  static void KeepAsPng(const std::string& pdf, const std::string& name) {
    // Copying with overwrite lets reruns replace earlier artefacts. pdftoppm at 70 dpi writes one
    // PNG per page, named after `name` with a page suffix.
    fs::copy_file(pdf, kArtefacts + "/" + name + ".pdf", fs::copy_options::overwrite_existing);
    std::string out;
    ASSERT_EQ(RunShellCommand("pdftoppm -r 70 -png " + Quote(pdf) + " " + Quote(kArtefacts + "/" + name), out), 0);
  }
  std::string Project(const reports::testing::TReportProjectSpec& spec, const std::string& name,
                      const reports::testing::TReportAmounts& amounts = {}) {
    // Writes the project and its index file side by side in the test folder. It returns the
    // command-line part naming both, ready for more options to be appended.
    const std::string kvp = dir_ + "/" + name + ".kvp";
    EXPECT_TRUE(reports::testing::WriteReportProject(kvp, dir_ + "/" + name + ".kvi", spec, amounts));
    return Quote(kvp) + " --index " + Quote(dir_ + "/" + name + ".kvi");
  }
  std::string dir_;
};

TEST_F(ReportCommandTest, InstallmentReportOfTheWorkedExampleShowsItsCorrections) {
  const std::string pdf = dir_ + "/termijnen.pdf";
  ASSERT_EQ(Report(Quote(kExamples + "/worked-example.kvp") + " --index " + Quote(kExamples + "/worked-example.kvi") +
                   " --report installments -o " + Quote(pdf)),
            0);
  const std::string text = PageText(pdf);
  for (const char* expected : {"Voorbeeldproject", "Termijn 1", "100,45", "52,73", "47,73", "Totalen:",
                               "Arbeid (40,00%)", "Gemeente Voorbeeld", "Pagina 1 van 3", "Pagina 3 van 3",
                               "Te verrekenen per termijn"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  // The worked example carries no watermark. Raw mode is needed to find it, because the watermark
  // is turned text.
  EXPECT_EQ(PageText(pdf, 0, true).find("CONCEPT"), std::string::npos);
  KeepAsPng(pdf, "worked-example-installments");
}

TEST_F(ReportCommandTest, IndexReportOfTheWorkedExampleListsTheMonths) {
  const std::string pdf = dir_ + "/index.pdf";
  ASSERT_EQ(Report(Quote(kExamples + "/worked-example.kvp") + " --index " + Quote(kExamples + "/worked-example.kvi") +
                   " --report index -o " + Quote(pdf)),
            0);
  const std::string text = PageText(pdf);
  for (const char* expected : {"januari, 2008", "maart, 2008", "100,00", "103,50", "Arbeid", "Pagina 1 van 1"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  KeepAsPng(pdf, "worked-example-index");
}

TEST_F(ReportCommandTest, TwelveComponentsTakeTwoColumnGroupsUprightAndOneInLandscape) {
  const std::string project = Project({12, 2, false, "Twaalf"}, "twaalf");
  const std::string portrait = dir_ + "/staand.pdf";
  const std::string landscape = dir_ + "/liggend.pdf";
  ASSERT_EQ(Report(project + " --report index -o " + Quote(portrait)), 0);
  ASSERT_EQ(Report(project + " --report index --landscape -o " + Quote(landscape)), 0);
  // 24 months fit on one sheet: one sheet per column group.
  EXPECT_EQ(PageCount(portrait), 2);
  EXPECT_EQ(PageCount(landscape), 1);
  const std::string first = PageText(portrait, 1);
  const std::string second = PageText(portrait, 2);
  // Captions wrap under "Bestanddeel": the number and share stand on their own line.
  EXPECT_NE(first.find("7 (5,00%)"), std::string::npos) << first;
  // In portrait the first sheet stops after component 7, so 8 through 12 fall on the second sheet.
  // Landscape holds all twelve on its single sheet.
  EXPECT_EQ(first.find("8 (5,00%)"), std::string::npos) << first;
  EXPECT_NE(second.find("12 (5,00%)"), std::string::npos) << second;
  EXPECT_NE(PageText(landscape).find("12 (5,00%)"), std::string::npos);
  KeepAsPng(portrait, "twelve-components-portrait");
  KeepAsPng(landscape, "twelve-components-landscape");
}

TEST_F(ReportCommandTest, AConceptProjectCarriesTheWatermarkOnEverySheet) {
  const std::string project = Project({12, 40, true, "Concept"}, "concept");
  const std::string pdf = dir_ + "/concept.pdf";
  // The components are given as one quoted, comma-separated list with a space after the comma.
  ASSERT_EQ(Report(project + " --report installments --components 'bestanddeel 1, Bestanddeel 3' -o " + Quote(pdf)), 0);
  const int pages = PageCount(pdf);
  // At least three pages, so the watermark is checked on section sheets as well as on the closing
  // table.
  ASSERT_GE(pages, 3);
  for (int page = 1; page <= pages; ++page)
    EXPECT_NE(PageText(pdf, page, true).find("CONCEPT"), std::string::npos) << "page " << page;
  // The chosen components have sections; the closing table of what is
  // invoiced per installment counts every component.
  const std::string text = PageText(pdf);
  // Only text before the closing table is searched, because that table lists every component and
  // would also contain "Bestanddeel 2".
  const std::size_t totals = text.find("Te verrekenen per termijn");
  ASSERT_NE(totals, std::string::npos);
  EXPECT_NE(text.substr(0, totals).find("Bestanddeel 3 (5,00%)"), std::string::npos);
  EXPECT_EQ(text.substr(0, totals).find("Bestanddeel 2 (5,00%)"), std::string::npos);
  KeepAsPng(pdf, "concept-installments");
}

TEST_F(ReportCommandTest, WrongInputIsRefusedWithoutAFile) {
  const std::string project = Project({3, 1, false, "Fout"}, "fout");
  struct Case {
    std::string arguments;
    int status;
    const char* message;
  };
  const std::string pdf = dir_ + "/out.pdf";
  // Each case expects status 2 for a missing or wrong option, 4 for an unknown component, and 3
  // when the output can't be made or the project isn't there. The message is matched as part of
  // the error text, and out.pdf must not exist afterwards, not even partly written.
  const Case cases[] = {
      {project + " -o " + Quote(pdf), 2, "--report moet index of installments zijn"},
      {project + " --report index", 2, "geef het PDF-bestand met -o"},
      {project + " --report installments --components Onbekend -o " + Quote(pdf), 4, "onbekend bestanddeel: Onbekend"},
      {project + " --report index -o " + Quote(dir_ + "/geen/map/out.pdf"), 3, "kan niet worden aangemaakt"},
      {Quote(dir_ + "/weg.kvp") + " --report index -o " + Quote(pdf), 3, "weg.kvp"},
  };
  for (const Case& c : cases) {
    std::string err;
    EXPECT_EQ(Report(c.arguments, &err), c.status) << c.arguments;
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(pdf)) << c.arguments;
  }
}

TEST_F(ReportCommandTest, TheLargestAmountsPrintWhole) {
  struct Case {
    const char* name;
    reports::testing::TReportProjectSpec spec;
    reports::testing::TReportAmounts amounts;
    std::vector<std::string> printed;
  };
  const Case cases[] = {
      {"grootste-bedragen", {1, 12, false, "Groot"}, {{99999999}, true}, {"1.199.999.988,00", "99.999.999,00"}},
      {"negatieve-termijn", {2, 3, false, "Negatief"}, {{1000, -12345678.90, 500}, true}, {"-12.345.678,90", "-12.344.178,90", "-12.961.387,85"}},
  };
  for (const Case& c : cases) {
    const std::string pdf = dir_ + "/" + c.name + ".pdf";
    // The project is built inside the loop, so each case writes its own .kvp and .kvi under its
    // own name.
    ASSERT_EQ(Report(Project(c.spec, c.name, c.amounts) + " --report installments -o " + Quote(pdf)), 0) << c.name;
    const std::string text = PageText(pdf);
    for (const std::string& printed : c.printed) EXPECT_NE(text.find(printed), std::string::npos) << c.name << ": " << printed;
    KeepAsPng(pdf, c.name);
  }
}

TEST_F(ReportCommandTest, SpecialFilesAreNeitherWaitedOnNorReplaced) {
  const std::string project = Project({3, 1, false, "Speciaal"}, "speciaal");
  const std::string fifo = dir_ + "/uit.fifo";
  // Opening a named pipe blocks until the other end is opened, which is why Report runs the
  // companion under the 120-second timeout.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  // A directory whose name looks like a PDF file, used as a second kind of non-regular output.
  fs::create_directories(dir_ + "/map.pdf");
  struct Case {
    std::string arguments;
    const char* message;
  };
  // The first two cases use a special file as output, the last two as project input and as index
  // input. All are expected to end with status 3.
  const Case cases[] = {
      {project + " --report index -o " + Quote(fifo), "geen gewoon bestand (code 4)"},
      {project + " --report index -o " + Quote(dir_ + "/map.pdf"), "geen gewoon bestand (code 4)"},
      {Quote(fifo) + " --report index -o " + Quote(dir_ + "/uit.pdf"), "Fout bij lezen (code 4)"},
      {Quote(dir_ + "/speciaal.kvp") + " --index " + Quote(fifo) + " --report index -o " + Quote(dir_ + "/uit.pdf"),
       "Fout bij lezen (code 4)"},
  };
  for (const Case& c : cases) {
    std::string err;
    EXPECT_EQ(Report(c.arguments, &err), 3) << c.arguments;
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
  // After all runs the pipe and the directory are unchanged and no uit.pdf appeared, so the
  // command neither replaced them nor wrote output for the failing input.
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_directory(dir_ + "/map.pdf"));
  EXPECT_FALSE(fs::exists(dir_ + "/uit.pdf"));
}

}  // namespace
}  // namespace pc::cli
