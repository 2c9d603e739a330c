/*
 * Tests ReadSeriesCsv, which reads one monthly or quarterly index series from CSV text in three
 * shapes. A published table carries title and caption rows, a data export has ID, dimension code
 * and period columns, and a plain file is just period and figure. A read gives either a series
 * with months, source texts and a decimal count, or an error kind with a Dutch message. An
 * Ambiguous error also lists choices of column or dimension code, which a TSeriesSelection can
 * then name. Fixtures are loaded from the test data directory and edited in place to make bad or
 * multi-column variants.
 */
#include "series/series_csv.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "series/period_label.h"

namespace pc::series {
namespace {

// Opened in binary so line ends and high bytes reach the parser exactly as stored.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(PC_TEST_DATA_DIR) + "/series/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Keys here come from YYYY-MM codes, so a mistyped code yields the zero key and the comparison
// fails visibly.
TMonthKey Key(const char* code) { return ReadMonthCode(code); }

// CBS, StatLine table 82838NED "Cao-lonen, contractuele loonkosten en
// arbeidsduur; indexcijfers, 2010 = 100": cao wages per month including
// special payments, all sectors, as published in June 2021 (January to May
// 2021 provisional).
const std::vector<TSeriesMonth> kCaoWages = {
    {Key("2020-05"), 117.2, false}, {Key("2020-06"), 117.5, false}, {Key("2020-07"), 118.5, false},
    {Key("2020-08"), 118.6, false}, {Key("2020-09"), 118.6, false}, {Key("2020-10"), 118.7, false},
    {Key("2020-11"), 118.7, false}, {Key("2020-12"), 118.8, false}, {Key("2021-01"), 119.4, true},
    {Key("2021-02"), 119.5, true},  {Key("2021-03"), 119.6, true},  {Key("2021-04"), 119.8, true},
    {Key("2021-05"), 119.9, true},
};

// The fixed name ends up in Source.Table, as the shape test shows for fixture names.
TSeriesReadResult Read(std::string_view text, const TSeriesSelection& selection = {}) {
  return ReadSeriesCsv(text, selection, "reeks.csv");
}

// The cao-wage series in its three shapes reads to the same months.
struct TShapeCase {
  const char* File;
  std::string Title;
  // The table shape fills the second and fourth fields with captions, and the export fills the
  // first and third with identifiers. The plain shape has none.
  std::vector<TSeriesCode> Codes;
  std::string Measure;
  std::string Unit;
};

// All three fixtures must give the same months and one decimal. They differ only in how much
// source text survives: the plain file keeps just a measure caption.
TEST(SeriesCsv, PublishedSeriesInEveryShape) {
  const TShapeCase cases[] = {
      {"cao_82838_table.csv", "Cao-lonen, contractuele loonkosten en arbeidsduur; indexcijfers, 2010 = 100",
       {{"", "Cao-sectoren", "", "Totaal cao-sectoren"}},
       "Cao-lonen per maand inclusief bijzondere beloningen", "2010 = 100"},
      {"cao_82838_export.csv", "", {{"CaoSectoren", "", "T001020", ""}}, "CaoLonenPerMaandInclBijzBeloningen_1", ""},
      {"cao_82838_plain.csv", "", {}, "cijfer", ""},
  };
  for (const TShapeCase& c : cases) {
    SCOPED_TRACE(c.File);
    const TSeriesReadResult r = ReadSeriesCsv(Fixture(c.File), {}, c.File);
    ASSERT_TRUE(r.Ok()) << r.Message;
    EXPECT_EQ(r.Series.Months, kCaoWages);
    const TSeriesSource& s = r.Series.Source;
    EXPECT_EQ(s.Table, c.File);
    EXPECT_EQ(s.Title, c.Title);
    EXPECT_EQ(s.Codes, c.Codes);
    EXPECT_EQ(s.MeasureTitle, c.Measure);
    EXPECT_EQ(s.Unit, c.Unit);
    EXPECT_EQ(s.Decimals, 1);
  }
}

TEST(SeriesCsv, SelectionKeepsMonthsFromTo) {
  TSeriesSelection selection;
  // From and To are both inclusive. 2020-09 to 2021-01 keeps elements 4 through 8 of kCaoWages,
  // five months.
  selection.From = Key("2020-09");
  selection.To = Key("2021-01");
  const TSeriesReadResult r = ReadSeriesCsv(Fixture("cao_82838_table.csv"), selection, "t.csv");
  ASSERT_TRUE(r.Ok()) << r.Message;
  EXPECT_EQ(r.Series.Months, std::vector<TSeriesMonth>(kCaoWages.begin() + 4, kCaoWages.begin() + 9));

  selection.From = Key("2022-01");
  // A zero To means no upper bound, which the message words as the end. With no month left, the
  // read fails as Content.
  selection.To = 0;
  const TSeriesReadResult none = ReadSeriesCsv(Fixture("cao_82838_table.csv"), selection, "t.csv");
  EXPECT_EQ(none.Error, TSeriesError::Content);
  EXPECT_EQ(none.Message, "Het bestand bevat geen cijfers van 2022-01 tot en met het einde.");
}

// Plain files as spreadsheets write them.
TEST(SeriesCsv, PlainFilesInSpreadsheetForms) {
  struct Case {
    const char* Name;
    std::string Text;
    std::vector<TSeriesMonth> Months;
    int Decimals;
  };
  const TSeriesMonth may{Key("2020-05"), 117.2, false};
  const TSeriesMonth june{Key("2020-06"), 117.5, false};
  // The separator is found per file: semicolon, comma or tab. A dot followed by three digits is a
  // thousands mark. Decimals follows the longest fraction, so 117,50 gives 2. Output is ascending,
  // and a later duplicate line replaces an earlier one. Dot, dash, empty and zero figures are
  // skipped as missing, and stray text lines between periods are ignored.
  const Case cases[] = {
      {"no header", "2020-05;117,2\n2020-06;117,5\n", {may, june}, 1},
      {"comma, English decimals", "maand,cijfer\n2020-05,117.2\n2020-06,117.5\n", {may, june}, 1},
      {"comma, quoted Dutch decimals", "2020-05,\"117,2\"\n2020-06,\"117,5\"\n", {may, june}, 1},
      {"tab", "maand\tcijfer\r\n2020 mei\t117,2\r\n2020 juni\t117,50\r\n", {may, june}, 2},
      {"old Mac line ends", "2020-05;117,2\r2020-06;117,5\r", {may, june}, 1},
      {"thousands dot", "2020-05;1.031,5\n", {{Key("2020-05"), 1031.5, false}}, 1},
      {"whole figures", "2020-05;117\n", {{Key("2020-05"), 117, false}}, 0},
      {"more decimals rounded", "2020-05;117,245\n", {{Key("2020-05"), 117.25, false}}, 2},
      {"descending, later line wins", "2020-06;117,5\n2020-05;999\n2020-05;117,2\n", {may, june}, 1},
      {"missing values skipped", "2020-04;.\n2020-05;117,2\n2020-07;-\n2020-06;117,5\n2020-08;\n2020-09;0\n",
       {may, june}, 1},
      {"blank lines and trailing separators", "\n\nmaand;cijfer;\n\n2020-05;117,2;\n;;\n2020-06;117,5;\n", {may, june},
       1},
      {"quarters at their first month", "2020 2e kwartaal;117,5\n2020 3e kwartaal*;118,6\n",
       {{Key("2020-04"), 117.5, false}, {Key("2020-07"), 118.6, true}}, 1},
      {"Windows-1252 caption", "maand;cijfer \xE9\xE9n\n2020-05;117,2\n2020-06;117,5\n", {may, june}, 1},
      {"note between the periods", "2020-05;117,2\nvoetnoot\n2020-06;117,5\nBron: CBS\n", {may, june}, 1},
  };
  for (const Case& c : cases) {
    const TSeriesReadResult r = Read(c.Text);
    ASSERT_TRUE(r.Ok()) << c.Name << ": " << r.Message;
    EXPECT_EQ(r.Series.Months, c.Months) << c.Name;
    EXPECT_EQ(r.Series.Source.Decimals, c.Decimals) << c.Name;
  }
}

TEST(SeriesCsv, TextsBecomeWindows1252) {
  // UTF-8 input with é, â and the euro sign must come back as the single bytes 0xE9, 0xE2 and
  // 0x80. The "Regio: ..." row becomes a code whose title is the text after the colon.
  const std::string utf8 = "\"Prijzen; caf\xC3\xA9s\"\n\"Regio: Fryslân\"\n\"Perioden\";\"Index \xE2\x82\xAC\"\n"
                           "\"2020 mei\";\"117,2\"\n";
  const TSeriesReadResult r = Read(utf8);
  ASSERT_TRUE(r.Ok()) << r.Message;
  EXPECT_EQ(r.Series.Source.Title, "Prijzen; caf\xE9s");
  ASSERT_EQ(r.Series.Source.Codes.size(), 1u);
  EXPECT_EQ(r.Series.Source.Codes[0].Title, "Frysl\xE2n");
  EXPECT_EQ(r.Series.Source.MeasureTitle, "Index \x80");
  // No unit row is present, so Unit stays empty.
  EXPECT_EQ(r.Series.Source.Unit, "");
}

// The export's point is always a decimal point, never a thousands separator.
TEST(SeriesCsv, DataExportFiguresReadWithAPoint) {
  struct Case {
    const char* Figure;
    double Value;
    int Decimals;
  };
  // A comma still reads as a decimal mark in an export. A fraction longer than two digits, as in
  // 1031.500, counts as two decimals, and 0.005 rounds up to 0.01.
  const Case cases[] = {{"   117.2", 117.2, 1}, {"1031.500", 1031.5, 2}, {"117", 117, 0},
                        {"117,25", 117.25, 2}, {" 99999.99", 99999.99, 2}, {"0.005", 0.01, 2}};
  for (const Case& c : cases) {
    // Each case is a one-row export: the header ID, Perioden, X_1, then one row for 2020MM05 with
    // the figure under test.
    const std::string text = std::string("\"ID\";\"Perioden\";\"X_1\"\n\"0\";\"2020MM05\";\"") + c.Figure + "\"\n";
    const TSeriesReadResult r = Read(text);
    ASSERT_TRUE(r.Ok()) << c.Figure << ": " << r.Message;
    ASSERT_EQ(r.Series.Months.size(), 1u);
    EXPECT_DOUBLE_EQ(r.Series.Months[0].Figure, c.Value) << c.Figure;
    EXPECT_EQ(r.Series.Source.Decimals, c.Decimals) << c.Figure;
  }
}

// Several value columns: the choices, then the chosen column.
TEST(SeriesCsv, SeveralColumnsAskForAChoice) {
  const std::string table =
      "\"Reeksen\"\n\"Perioden\";\"Eerste reeks\";\"Tweede \"\"reeks\"\"\"\n\"Perioden\";\"2010 = 100\";\"2015 = 100\"\n"
      "\"2020 mei\";\"117,2\";\"117,5\"\n\"2020 juni\";\"117,5\";\"12a,3\"\n";
  const TSeriesReadResult ask = Read(table);
  EXPECT_EQ(ask.Error, TSeriesError::Ambiguous);
  EXPECT_EQ(ask.Message, "Het bestand heeft 2 kolommen met cijfers; kies er \xE9\xE9n.");
  ASSERT_EQ(ask.Choices.size(), 2u);
  EXPECT_EQ(ask.Choices[0].Kind, "column");
  // Choice codes are 1-based positions among the figure columns only. The period column is not
  // counted, so "1" is the second field.
  EXPECT_EQ(ask.Choices[0].Code, "1");
  EXPECT_EQ(ask.Choices[0].Title, "Eerste reeks");
  EXPECT_EQ(ask.Choices[1].Code, "2");
  EXPECT_EQ(ask.Choices[1].Title, "Tweede \"reeks\"");

  TSeriesSelection first;
  first.Column = 1;
  const TSeriesReadResult one = Read(table, first);
  ASSERT_TRUE(one.Ok()) << one.Message;
  EXPECT_EQ(one.Series.Months,
            (std::vector<TSeriesMonth>{{Key("2020-05"), 117.2, false}, {Key("2020-06"), 117.5, false}}));
  EXPECT_EQ(one.Series.Source.MeasureTitle, "Eerste reeks");
  EXPECT_EQ(one.Series.Source.Unit, "2010 = 100");

  TSeriesSelection byCaption;
  // Measure matches a column caption without regard to case.
  byCaption.Measure = "eerste reeks";
  EXPECT_TRUE(Read(table, byCaption).Ok());

  TSeriesSelection second;
  second.Column = 2;
  const TSeriesReadResult two = Read(table, second);
  EXPECT_EQ(two.Error, TSeriesError::Content);
  EXPECT_EQ(two.Message, "Regel 5: \"12a,3\" is geen indexcijfer.");

  TSeriesSelection beyond;
  beyond.Column = 3;
  const TSeriesReadResult none = Read(table, beyond);
  // A Column past the last figure column is Ambiguous, not Content, and the two choices are still
  // returned.
  EXPECT_EQ(none.Error, TSeriesError::Ambiguous);
  EXPECT_EQ(none.Message, "Kolom 3 bestaat niet; het bestand heeft 2 kolommen met cijfers.");
  EXPECT_EQ(none.Choices.size(), 2u);

  const TSeriesReadResult uncaptioned = Read("2020-05;117,2;117,5\n");
  ASSERT_EQ(uncaptioned.Choices.size(), 2u);
  // Uncaptioned columns are titled by their field position, counting the period field, so the
  // second figure column is Kolom 3.
  EXPECT_EQ(uncaptioned.Choices[1].Title, "Kolom 3");
}

// A data export with several sectors and measures: a code per dimension and
// a column must be chosen.
TEST(SeriesCsv, DataExportDimensionsAskForACode) {
  // The export fixture is widened in place. A second measure column is appended to the header,
  // every data row gets a missing figure, and a row for a second sector code is added.
  std::string text = Fixture("cao_82838_export.csv");
  text.replace(text.find("_1\""), 3, "_1\";\"Arbeidsduur_2\"");
  // Each pass starts at a newline, finds the next line end and inserts the extra field just before
  // it. The final newline has no line after it, which ends the loop.
  for (std::size_t at = text.find("\n\"0\""); at != std::string::npos; at = text.find('\n', at + 1)) {
    const std::size_t end = text.find('\n', at + 1);
    if (end == std::string::npos) break;
    text.insert(end, ";\"       .\"");
  }
  text += "\"14\";\"A000010\";\"2020MM05\";\"       .\";\"       .\"\n";
  const TSeriesReadResult ask = Read(text);
  EXPECT_EQ(ask.Error, TSeriesError::Ambiguous);
  // Both questions share one message, dimension first, and the choices list codes before columns
  // in that same order.
  EXPECT_EQ(ask.Message,
            "Het bestand bevat cijfers voor 2 codes van CaoSectoren; kies er \xE9\xE9n. "
            "Het bestand heeft 2 kolommen met cijfers; kies er \xE9\xE9n.");
  ASSERT_EQ(ask.Choices.size(), 4u);
  EXPECT_EQ(ask.Choices[0].Kind, "dimension CaoSectoren");
  EXPECT_EQ(ask.Choices[0].Code, "T001020");
  EXPECT_EQ(ask.Choices[1].Code, "A000010");
  EXPECT_EQ(ask.Choices[2].Kind, "column");
  EXPECT_EQ(ask.Choices[3].Title, "Arbeidsduur_2");

  TSeriesSelection selection;
  // Codes holds one code per dimension, and Column still has to be named because there are two
  // measures.
  selection.Codes = {"T001020"};
  selection.Column = 1;
  const TSeriesReadResult r = Read(text, selection);
  ASSERT_TRUE(r.Ok()) << r.Message;
  EXPECT_EQ(r.Series.Months, kCaoWages);
  EXPECT_EQ(r.Series.Source.Measure, "CaoLonenPerMaandInclBijzBeloningen_1");

  selection.Codes = {"A000010"};
  // The second sector has only missing figures, so choosing it reads like a file without periods.
  const TSeriesReadResult empty = Read(text, selection);
  EXPECT_EQ(empty.Error, TSeriesError::Content);
  EXPECT_EQ(empty.Message, "Het bestand bevat geen maand- of kwartaalcijfers.");
}

// Whatever is wrong with a file gives a message, never a crash, a hang or a
// partial series.
TEST(SeriesCsv, BadFilesAreRefusedWithAMessage) {
  // Each variant edits the first place a figure or code appears in a fixture. The line numbers in
  // the expected messages depend on where that text sits.
  std::string badFigure = Fixture("cao_82838_table.csv");
  badFigure.replace(badFigure.find("119,5"), 5, "12a,3");
  std::string tooHigh = Fixture("cao_82838_plain.csv");
  tooHigh.replace(tooHigh.find("118,8"), 5, "100000");
  std::string badExport = Fixture("cao_82838_export.csv");
  badExport.replace(badExport.find("117.5"), 5, "1.17.5");
  std::string badCode = Fixture("cao_82838_export.csv");
  badCode.replace(badCode.find("2020MM07"), 8, "2020MM13");
  // A three-million-digit field and a line of 200000 fields check that size alone gives a message
  // rather than a crash or a hang.
  std::string hugeField(3'000'000, '7');
  std::string manyFields = "2020-05";
  for (int i = 0; i < 200'000; ++i) manyFields += ";1";
  std::string garbage;
  // The formula yields 4096 bytes, each between 1 and 251, so none is zero. Only the binary case,
  // which adds zero bytes, counts as not a text file.
  for (int i = 0; i < 4096; ++i) garbage.push_back(static_cast<char>((i * 7919 + 13) % 251 + 1));

  struct Case {
    const char* Name;
    std::string Text;
    TSeriesError Error;
    std::string Message;
  };
  // Negative figures and 100000 are not index figures, while 99999.99 elsewhere reads. A year
  // period is refused even among months, and months and quarters may not mix. A byte-order mark,
  // blanks or separators alone count as empty. An unclosed quote leaves no period to find. An
  // over-long field is shortened in the message, which gives its length with spaces between the
  // thousands.
  const Case cases[] = {
      {"bad figure", badFigure, TSeriesError::Content, "Regel 14: \"12a,3\" is geen indexcijfer."},
      {"figure too high", tooHigh, TSeriesError::Content, "Regel 9: \"100000\" is geen indexcijfer."},
      {"negative figure", "2020-05;-1,5\n", TSeriesError::Content, "Regel 1: \"-1,5\" is geen indexcijfer."},
      {"two points in an export", badExport, TSeriesError::Content, "Regel 3: \"1.17.5\" is geen indexcijfer."},
      {"bad period code", badCode, TSeriesError::Content, "Regel 4: \"2020MM13\" is geen periode."},
      {"bad label between periods", "2020-05;117,2\n2020-13;117,5\n2020-07;118,5\n", TSeriesError::Content,
       "Regel 2: \"2020-13\" is geen periode."},
      {"year", "\"Perioden\";\"Index\"\n\"2020 mei\";\"117,2\"\n\"2021\";\"119,0\"\n", TSeriesError::Content,
       "Jaarcijfers (2021) kunnen niet worden ingelezen; kies een maand- of kwartaalreeks."},
      {"year code", "\"ID\";\"Perioden\";\"X_1\"\n\"0\";\"2021JJ00\";\"119.0\"\n", TSeriesError::Content,
       "Jaarcijfers (2021) kunnen niet worden ingelezen; kies een maand- of kwartaalreeks."},
      {"months and quarters", "2020 1e kwartaal;117,2\n2020 mei;117,5\n", TSeriesError::Content,
       "Het bestand bevat maand- en kwartaalcijfers door elkaar; kies een maand- of kwartaalreeks."},
      {"empty", "", TSeriesError::Content, "Het bestand is leeg."},
      {"blank lines only", "\r\n \n;;\n", TSeriesError::Content, "Het bestand is leeg."},
      {"byte-order mark only", "\xEF\xBB\xBF", TSeriesError::Content, "Het bestand is leeg."},
      {"no periods", "maand;cijfer\nmei;117,2\n", TSeriesError::Content,
       "Het bestand bevat geen maand- of kwartaalcijfers."},
      {"periods without figures", "2020-05\n2020-06;.\n", TSeriesError::Content,
       "Het bestand bevat geen maand- of kwartaalcijfers."},
      {"binary", std::string("PK\x03\x04\0\0", 6) + garbage, TSeriesError::Content,
       "Het bestand is geen tekstbestand; kies een CSV-bestand."},
      {"garbage without zero bytes", garbage, TSeriesError::Content,
       "Het bestand bevat geen maand- of kwartaalcijfers."},
      {"unclosed quote", "\"2020-05;117,2\n2020-06;117,5\n", TSeriesError::Content,
       "Het bestand bevat geen maand- of kwartaalcijfers."},
      {"huge field", "2020-05;" + hugeField + "\n", TSeriesError::Content,
       "Regel 1: \"7777777777777777777777777777777777777777\x85 (3 000 000 tekens)\" is geen indexcijfer."},
      {"huge line of fields", manyFields, TSeriesError::Ambiguous,
       "Het bestand heeft 200000 kolommen met cijfers; kies er \xE9\xE9n."},
  };
  for (const Case& c : cases) {
    const TSeriesReadResult r = Read(c.Text);
    EXPECT_EQ(r.Error, c.Error) << c.Name;
    EXPECT_EQ(r.Message, c.Message) << c.Name;
    // A Content error must come with no months, so no partial series is returned. Ambiguous
    // results are not checked for this.
    if (r.Error == TSeriesError::Content) {
      EXPECT_TRUE(r.Series.Months.empty()) << c.Name;
    }
  }
}

}  // namespace
}  // namespace pc::series
