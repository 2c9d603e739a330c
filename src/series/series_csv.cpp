/*
 * Reads a monthly or quarterly series from the bytes of a CSV file. ReadSeriesCsv turns the bytes
 * into Windows-1252 text, guesses the separator, splits the records and then picks one of two
 * readers. ReadExport handles a header with a "Perioden" column whose first value is a service
 * period code; ReadLabelled handles files with written-out periods in the first column. Both pick
 * a value column through ChooseColumn, which may make the result Ambiguous and list the choices,
 * and both feed each line to a TCollector, whose Finish fills the months or sets the error.
 */
#include "series/series_csv.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/cp1252.h"
#include "common/number_text.h"
#include "common/text_routines.h"
#include "indextable/bd_config.h"
#include "series/period_label.h"

namespace pc::series {
namespace {

// One record of the file: its fields and the line it starts on (1-based).
struct TRecord {
  // The line the record starts on, so a quoted field with line ends still reports its first line
  // in messages.
  int Line = 0;
  std::vector<std::string> Fields;
};

// Only spaces and tabs are cut, unlike the period reader's Trim, which also takes off no-break
// spaces.
std::string_view TrimField(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Fields up to and including the last one that is not blank.
std::size_t FilledCount(const TRecord& record) {
  std::size_t n = record.Fields.size();
  while (n > 0 && TrimField(record.Fields[n - 1]).empty()) --n;
  return n;
}

std::string_view FieldOf(const TRecord& record, std::size_t index) {
  // A field past the end reads as empty, so short rows behave like rows with blank trailing
  // fields.
  return index < record.Fields.size() ? TrimField(record.Fields[index]) : std::string_view();
}

bool IsUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    unsigned minimum = 0;
    unsigned code = 0;
    if (c < 0x80) {
      ++i;
      continue;
    }
    // Leads 0x80..0xC1 and 0xF5..0xFF never start a valid sequence here.
    if (c >= 0xC2 && c <= 0xDF) {
      length = 2, code = c & 0x1F, minimum = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3, code = c & 0x0F, minimum = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4, code = c & 0x07, minimum = 0x10000;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text makes the whole text not UTF-8.
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and code points past 0x10FFFF are refused. A Windows-1252 "é"
    // (0xE9) followed by a plain letter fails the continuation test, so such text is kept as
    // written.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

// The file's text in Windows-1252: UTF-8 (with or without byte-order mark)
// is converted, anything else is taken to be Windows-1252 already, as a
// spreadsheet on Windows writes it.
std::string TextOf(std::string_view bytes) {
  // A byte-order mark is dropped and the rest is converted as UTF-8 without the validity check.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return Utf8ToCp1252(bytes.substr(3));
  if (IsUtf8(bytes)) return Utf8ToCp1252(bytes);
  return std::string(bytes);
}

// The separator that the most of the first lines use outside quotes: ";",
// then TAB, then "," when as many lines use them.
char DetectSeparator(std::string_view text) {
  constexpr std::string_view kCandidates = ";\t,";
  int lines[3] = {0, 0, 0};
  bool seen[3] = {false, false, false};
  bool quoted = false;
  int lineCount = 0;
  // The scan runs one past the end with a made-up line end, so a last line without a line end
  // still counts. At most 50 lines are looked at.
  for (std::size_t i = 0; i <= text.size() && lineCount < 50; ++i) {
    const char c = i < text.size() ? text[i] : '\n';
    if (c == '"') {
      // A doubled quote inside a quoted field flips the state twice and leaves it as it was.
      // Separators and line ends inside quotes do not count.
      quoted = !quoted;
    } else if (!quoted && (c == '\n' || c == '\r')) {
      // CR LF counts as one line end; a lone CR also ends a line.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      for (int k = 0; k < 3; ++k) {
        if (seen[k]) ++lines[k];
        seen[k] = false;
      }
      ++lineCount;
    } else if (!quoted) {
      const std::size_t k = kCandidates.find(c);
      if (k != std::string_view::npos) seen[k] = true;
    }
  }
  int best = 0;
  // Only a strictly larger count replaces the best, so ties go to the earlier candidate. A line
  // "2021 januari;101,5" counts for both ";" and ",", and the semicolon wins. With no candidate
  // anywhere the result is ";".
  for (int k = 1; k < 3; ++k)
    if (lines[k] > lines[best]) best = k;
  return kCandidates[static_cast<std::size_t>(best)];
}

// The records of the text. A field that starts with a quote runs to the
// closing quote, with "" for a quote inside and line ends kept; anything
// between the closing quote and the next separator is added as written.
// Records without any non-blank field are left out.
std::vector<TRecord> SplitRecords(std::string_view text, char separator) {
  std::vector<TRecord> records;
  TRecord record;
  std::string field;
  int line = 1;
  // Line numbers start at 1; endRecord gives the next record its starting line.
  record.Line = 1;
  bool quoted = false;
  bool fieldStart = true;
  auto endField = [&] {
    record.Fields.push_back(std::move(field));
    field.clear();
    fieldStart = true;
  };
  auto endRecord = [&](int nextLine) {
    endField();
    // Records whose fields are all blank are dropped here, including the empty one after a final
    // line end.
    if (FilledCount(record) > 0) records.push_back(std::move(record));
    record = TRecord{};
    record.Line = nextLine;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"') {
        // Inside quotes, "" gives one quote. A single quote ends the quoted part, and bytes after
        // it join the same field.
        if (i + 1 < text.size() && text[i + 1] == '"') {
          field.push_back('"');
          ++i;
        } else {
          quoted = false;
        }
      } else {
        // Line ends inside a quoted field still advance the line count: an LF, or a CR not
        // followed by LF, so CR LF counts once.
        if (c == '\n' || (c == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++line;
        field.push_back(c);
      }
    } else if (c == '"' && fieldStart) {
      quoted = true;
      fieldStart = false;
    } else if (c == separator) {
      endField();
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      ++line;
      endRecord(line);
    } else {
      if (c != ' ' && c != '\t') fieldStart = false;
      field.push_back(c);
    }
  }
  // The last record is ended even without a final line end. An unclosed quote runs to the end of
  // the text, and everything after it goes into this record.
  endRecord(line);
  return records;
}

bool IsMissing(std::string_view text) {
  // These texts mark a missing figure, which the collector skips just like an empty field.
  return text.empty() || text == "." || text == "-" || text == "x" || text == "X";
}

// How a figure text reads.
struct TFigureText {
  enum class TKind : std::uint8_t { Missing, Figure, Bad } Kind = TKind::Missing;
  double Value = 0;
  // The number of decimals as written; it sets the series' decimals.
  int Decimals = 0;
};

int DigitsAfter(std::string_view text, std::size_t separator) {
  int digits = 0;
  // Every digit after the position counts, wherever it stands.
  for (std::size_t i = separator + 1; i < text.size(); ++i)
    if (text[i] >= '0' && text[i] <= '9') ++digits;
  return digits;
}

// A figure as a person or a spreadsheet writes it: decimal comma with
// thousands dots, or a single decimal point (see ReadNumberText).
TFigureText ReadWrittenFigure(std::string_view text) {
  text = TrimField(text);
  if (IsMissing(text)) return {};
  const std::optional<double> value = ReadNumberText(text);
  if (!value) return {TFigureText::TKind::Bad};
  int decimals = 0;
  // With a comma, the digits after the first comma are the decimals.
  if (const std::size_t comma = text.find(','); comma != std::string_view::npos) {
    decimals = DigitsAfter(text, comma);
  } else if (const std::size_t dot = text.rfind('.'); dot != std::string_view::npos) {
    // A dot that groups thousands leaves the number as its digits say.
    const std::optional<double> digitsOnly = ReadNumberText(RemoveCharacters(text, "."));
    // When dropping the dots changes the value, the last dot was a decimal point. If "101.5" reads
    // as 101.5, "1015" gives 1015, which differs, so there is one decimal.
    if (digitsOnly && *digitsOnly != *value) decimals = DigitsAfter(text, dot);
  }
  return {TFigureText::TKind::Figure, *value, decimals};
}

// A figure of the data export: digits with perhaps one decimal point, never
// a thousands separator ("1031.500" is 1031,5). A decimal comma is taken as
// well, as a spreadsheet writes the export back.
TFigureText ReadPointFigure(std::string_view text) {
  text = TrimField(text);
  if (IsMissing(text)) return {};
  std::string_view digits = text;
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
  const std::size_t separator = digits.find_first_of(".,");
  // Well formed means an optional sign, then digits with at most one "." or ",", which is neither
  // first nor last. "1031.500" passes with three decimals; ".5", "5.", "1,2.3" and "+" are Bad.
  const bool wellFormed = !digits.empty() && separator != 0 && separator + 1 != digits.size() &&
                          (separator == std::string_view::npos ||
                           digits.find_first_of(".,", separator + 1) == std::string_view::npos) &&
                          AllCharactersInSet(digits, "0123456789.,");
  if (!wellFormed) return {TFigureText::TKind::Bad};
  std::string decimalComma(text);
  // The point is replaced by the program's decimal separator before TryReadDecimal reads the text;
  // a comma is left as written.
  std::replace(decimalComma.begin(), decimalComma.end(), '.', kDecimalSeparator);
  const std::optional<double> value = TryReadDecimal(decimalComma);
  if (!value) return {TFigureText::TKind::Bad};
  return {TFigureText::TKind::Figure, *value, separator == std::string_view::npos ? 0 : DigitsAfter(digits, separator)};
}

// The months as they are read, with what the read has seen so far.
class TCollector {
 public:
  // Keeps a reference to the selection, so the collector must not outlive it.
  explicit TCollector(const TSeriesSelection& selection) : selection_(selection) {}

  // Takes one line's period and figure (as written and as read); false
  // (with the message) when the line refuses the read.
  bool Take(int line, std::string_view periodText, const TPeriod& period, std::string_view figureText,
            const TFigureText& figure) {
    // An unreadable period fails the read even when its figure is missing.
    if (period.Kind == TPeriodKind::Invalid)
      return Fail("Regel " + std::to_string(line) + ": \"" + QuotedInput(periodText) + "\" is geen periode.");
    if (figure.Kind == TFigureText::TKind::Missing) return true;
    const double value = SeriesFigure(figure.Value);
    // The range is checked after rounding; negative figures and figures above kMaxFigure are
    // refused.
    if (figure.Kind == TFigureText::TKind::Bad || !(value >= 0 && value <= kMaxFigure))
      return Fail("Regel " + std::to_string(line) + ": \"" + QuotedInput(figureText) + "\" is geen indexcijfer.");
    if (value == 0) return true;  // 0 stands for no figure everywhere in the program
    if (period.Kind == TPeriodKind::Year)
      return Fail("Jaarcijfers (" + std::to_string(YearOfIndex(KeyYearIndex(period.Month))) +
                  ") kunnen niet worden ingelezen; kies een maand- of kwartaalreeks.");
    (period.Kind == TPeriodKind::Month ? anyMonth_ : anyQuarter_) = true;
    ++figuresRead_;
    // Figures are counted before the From/To filter, so Finish can tell a file without figures
    // from an empty range. Decimals over 2 count as 2, as figures are rounded to two.
    decimals_ = std::max(decimals_, std::min(figure.Decimals, 2));
    if (selection_.From != 0 && period.Month < selection_.From) return true;
    if (selection_.To != 0 && period.Month > selection_.To) return true;
    // A repeated month replaces the earlier one, and the map keeps each month once. A quarter is
    // stored under its first month.
    months_[period.Month] = TSeriesMonth{period.Month, value, period.Provisional};
    return true;
  }

  // Completes the result: the months, or the message why there are none.
  void Finish(TSeriesReadResult& result) const {
    // A message from Take wins over every other check, and any months already in the result are
    // dropped.
    if (!message_.empty()) {
      result.Error = TSeriesError::Content;
      result.Message = message_;
      result.Series.Months.clear();
      return;
    }
    if (anyMonth_ && anyQuarter_) {
      result.Error = TSeriesError::Content;
      result.Message = "Het bestand bevat maand- en kwartaalcijfers door elkaar; kies een maand- of kwartaalreeks.";
      return;
    }
    if (figuresRead_ == 0) {
      result.Error = TSeriesError::Content;
      result.Message = "Het bestand bevat geen maand- of kwartaalcijfers.";
      return;
    }
    if (months_.empty()) {
      result.Error = TSeriesError::Content;
      // With From 2021-01 and no To this reads "... van 2021-01 tot en met het einde."
      result.Message = "Het bestand bevat geen cijfers van " + PeriodText(selection_.From, "het begin") +
                       " tot en met " + PeriodText(selection_.To, "het einde") + ".";
      return;
    }
    result.Series.Source.Decimals = decimals_;
    result.Series.Months.reserve(months_.size());
    // The map's order gives the ascending months that TOfficialSeries requires.
    for (const auto& [key, month] : months_) result.Series.Months.push_back(month);
  }

 private:
  static std::string PeriodText(TMonthKey key, const char* open) {
    return key == 0 ? std::string(open) : MonthCode(key);
  }
  bool Fail(std::string message) {
    message_ = std::move(message);
    return false;
  }

  const TSeriesSelection& selection_;
  std::map<TMonthKey, TSeriesMonth> months_;
  std::string message_;
  int decimals_ = 0;
  int figuresRead_ = 0;
  bool anyMonth_ = false;
  bool anyQuarter_ = false;
};

TSeriesReadResult ContentError(std::string message) {
  TSeriesReadResult result;
  result.Error = TSeriesError::Content;
  result.Message = std::move(message);
  return result;
}

// The value column the selection picks among `captions` (1-based), or the
// Ambiguous result that lists them. 0 when `result` was made Ambiguous.
std::size_t ChooseColumn(const std::vector<std::string>& captions, const TSeriesSelection& selection,
                         TSeriesReadResult& result) {
  const std::size_t count = captions.size();
  // The order is: a column number in range, then a caption equal to the measure code ignoring case
  // (only without a column number), then the only column. A column number out of range is
  // Ambiguous even when there is one column.
  if (selection.Column > 0 && static_cast<std::size_t>(selection.Column) <= count)
    return static_cast<std::size_t>(selection.Column);
  if (selection.Column <= 0 && !selection.Measure.empty())
    for (std::size_t i = 0; i < count; ++i)
      if (SameTextIgnoringCase(captions[i], selection.Measure)) return i + 1;
  if (selection.Column <= 0 && count == 1) return 1;
  result.Error = TSeriesError::Ambiguous;
  // The message is added to any earlier one, so dimension and column choices end up in one answer.
  if (!result.Message.empty()) result.Message += ' ';
  result.Message += selection.Column > 0
                        ? "Kolom " + std::to_string(selection.Column) + " bestaat niet; het bestand heeft " +
                              std::to_string(count) + " kolommen met cijfers."
                        : "Het bestand heeft " + std::to_string(count) + " kolommen met cijfers; kies er \xE9\xE9n.";
  for (std::size_t i = 0; i < count; ++i)
    result.Choices.push_back({"column", std::to_string(i + 1), captions[i]});
  // 0 comes with the Ambiguous result, so callers check the error before using the column, which
  // is otherwise 1-based.
  return 0;
}

// --- The data export: one header row with "Perioden", period codes ---------

bool IsPeriodColumn(std::string_view caption) { return SameTextIgnoringCase(caption, "Perioden"); }

// A measure column of the export: its identifier ends in "_<digits>".
bool HasMeasureSuffix(std::string_view caption) {
  const std::size_t underscore = caption.rfind('_');
  // "Indexcijfers_1" has the suffix; "Waarde_" and "Waarde_a" do not.
  return underscore != std::string_view::npos && underscore + 1 < caption.size() &&
         AllCharactersInSet(caption.substr(underscore + 1), "0123456789");
}

std::optional<std::size_t> ExportPeriodColumn(const std::vector<TRecord>& records) {
  // Needs a header of at least two filled fields and at least one row after it.
  if (records.size() < 2 || FilledCount(records[0]) < 2) return std::nullopt;
  for (std::size_t i = 0; i < records[0].Fields.size(); ++i)
    if (IsPeriodColumn(FieldOf(records[0], i)))
      return ReadPeriodCode(FieldOf(records[1], i)).Kind != TPeriodKind::Invalid ? std::optional(i) : std::nullopt;
  return std::nullopt;
}

TSeriesReadResult ReadExport(const std::vector<TRecord>& records, std::size_t periodColumn,
                             const TSeriesSelection& selection) {
  const TRecord& header = records[0];
  const std::size_t width = FilledCount(header);
  std::vector<std::size_t> measures;
  std::vector<std::size_t> dimensions;
  bool anySuffix = false;
  // All captions are scanned first, because a single suffixed caption makes the suffix the only
  // sign of a measure column.
  for (std::size_t i = 0; i < width; ++i) anySuffix = anySuffix || HasMeasureSuffix(FieldOf(header, i));
  for (std::size_t i = 0; i < width; ++i) {
    const std::string_view caption = FieldOf(header, i);
    if (i == periodColumn || SameTextIgnoringCase(caption, "ID")) continue;
    bool measure = HasMeasureSuffix(caption);
    if (!anySuffix) {
      // Without measure identifiers, a column of only figures is a measure.
      measure = true;
      // A column counts as a measure when every row holds a well-formed point figure or a missing
      // one; a single other value makes it a dimension.
      for (std::size_t r = 1; r < records.size() && measure; ++r)
        measure = ReadPointFigure(FieldOf(records[r], i)).Kind != TFigureText::TKind::Bad;
    }
    (measure ? measures : dimensions).push_back(i);
  }
  if (measures.empty()) return ContentError("Het bestand bevat geen kolom met cijfers.");

  TSeriesReadResult result;
  // Each dimension keeps one code: the only one, or the one selected.
  std::vector<std::string> chosen(dimensions.size());
  for (std::size_t d = 0; d < dimensions.size(); ++d) {
    // Distinct codes in order of first appearance; a blank value counts as a code.
    std::vector<std::string> codes;
    for (std::size_t r = 1; r < records.size(); ++r) {
      const std::string code(FieldOf(records[r], dimensions[d]));
      if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
    }
    if (codes.size() == 1) {
      chosen[d] = codes[0];
      continue;
    }
    for (const std::string& code : codes)
      if (std::find(selection.Codes.begin(), selection.Codes.end(), code) != selection.Codes.end()) chosen[d] = code;
    if (!chosen[d].empty()) continue;
    const std::string name(FieldOf(header, dimensions[d]));
    result.Error = TSeriesError::Ambiguous;
    if (!result.Message.empty()) result.Message += ' ';
    result.Message += "Het bestand bevat cijfers voor " + std::to_string(codes.size()) + " codes van " +
                      QuotedInput(name) + "; kies er \xE9\xE9n.";
    for (const std::string& code : codes) result.Choices.push_back({"dimension " + name, code, code});
  }
  std::vector<std::string> captions;
  for (std::size_t i : measures) captions.emplace_back(FieldOf(header, i));
  // The column is chosen even after a dimension came out Ambiguous, so all choices are listed
  // together.
  const std::size_t column = ChooseColumn(captions, selection, result);
  if (result.Error != TSeriesError::None) return result;

  // The chosen 1-based column indexes the measure columns, not the file's fields.
  const std::size_t valueColumn = measures[column - 1];
  TCollector collector(selection);
  for (std::size_t r = 1; r < records.size(); ++r) {
    const TRecord& record = records[r];
    bool selected = true;
    for (std::size_t d = 0; d < dimensions.size() && selected; ++d)
      selected = FieldOf(record, dimensions[d]) == chosen[d];
    if (!selected) continue;
    const std::string_view periodText = FieldOf(record, periodColumn);
    const std::string_view figureText = FieldOf(record, valueColumn);
    // The first line that Take refuses ends the read, and Finish then returns its message.
    if (!collector.Take(record.Line, periodText, ReadPeriodCode(periodText), figureText, ReadPointFigure(figureText)))
      break;
  }
  collector.Finish(result);
  if (!result.Ok()) return result;
  for (std::size_t d = 0; d < dimensions.size(); ++d)
    result.Series.Source.Codes.push_back({std::string(FieldOf(header, dimensions[d])), "", chosen[d], ""});
  // The caption serves as both the measure code and its title.
  result.Series.Source.Measure = captions[column - 1];
  result.Series.Source.MeasureTitle = captions[column - 1];
  return result;
}

// --- Table layout and plain files: periods written out in the first column ---

bool IsDataRecord(const TRecord& record) {
  // Periods are read with ReadPeriodLabel, so service codes are accepted here as well.
  return ReadPeriodLabel(FieldOf(record, 0)).Kind != TPeriodKind::Invalid;
}

// A units row holds texts such as "2010 = 100" under every value column.
bool IsUnitsRow(const TRecord& record) {
  const std::size_t width = FilledCount(record);
  for (std::size_t i = 1; i < width; ++i) {
    const std::string_view text = FieldOf(record, i);
    // The first field is ignored, and at least one value field is needed: ";2010 = 100;%" is a
    // units row.
    if (!text.empty() && text.find('=') == std::string_view::npos && text != "%") return false;
  }
  return width > 1;
}

TSeriesReadResult ReadLabelled(const std::vector<TRecord>& records, const TSeriesSelection& selection) {
  std::size_t first = records.size();
  std::size_t last = 0;
  // The data runs from the first to the last readable period, and the records in between are read
  // even when their period does not read.
  for (std::size_t r = 0; r < records.size(); ++r)
    if (IsDataRecord(records[r])) {
      first = std::min(first, r);
      last = r;
    }
  if (first == records.size()) return ContentError("Het bestand bevat geen maand- of kwartaalcijfers.");

  TSeriesReadResult result;
  TSeriesSource& source = result.Series.Source;
  // Before the periods: the title, the filters ("Cao-sectoren: Totaal
  // cao-sectoren"), the captions and the units.
  std::vector<const TRecord*> headers;
  for (std::size_t r = 0; r < first; ++r) {
    const TRecord& record = records[r];
    const std::string_view text = FieldOf(record, 0);
    // Before the periods, rows of two or more fields are captions. The single field of the first
    // record is the title. A later single field with ": " before any caption row is a filter, kept
    // as a code with the text before and after the colon. Other rows are ignored.
    if (FilledCount(record) >= 2) {
      headers.push_back(&record);
    } else if (r == 0) {
      source.Title = std::string(text);
    } else if (const std::size_t colon = text.find(": "); colon != std::string_view::npos && headers.empty()) {
      source.Codes.push_back({"", std::string(TrimField(text.substr(0, colon))), "",
                              std::string(TrimField(text.substr(colon + 2)))});
    }
  }
  const TRecord* units = nullptr;
  // With two or more caption rows the last one is always taken as the units; a single row is taken
  // only when it looks like one.
  if (!headers.empty() && (headers.size() >= 2 || IsUnitsRow(*headers.back()))) {
    units = headers.back();
    headers.pop_back();
  }

  std::size_t width = 0;
  for (const TRecord* header : headers) width = std::max(width, FilledCount(*header));
  if (units != nullptr) width = std::max(width, FilledCount(*units));
  // The width is the widest of the captions, the units and the data rows, so a value column named
  // nowhere still gets a caption.
  for (std::size_t r = first; r <= last; ++r) width = std::max(width, FilledCount(records[r]));
  if (width < 2) return ContentError("Het bestand bevat geen maand- of kwartaalcijfers.");

  std::vector<std::string> captions;
  for (std::size_t i = 1; i < width; ++i) {
    std::string caption;
    for (const TRecord* header : headers) {
      const std::string_view text = FieldOf(*header, i);
      // A text equal to the whole caption built so far is skipped, so the same text in successive
      // caption rows appears once.
      if (text.empty() || caption == text) continue;
      if (!caption.empty()) caption += ", ";
      caption += text;
    }
    // Caption i - 1 belongs to field i, so the fallback uses the 1-based field number: the first
    // value column is "Kolom 2".
    captions.push_back(caption.empty() ? "Kolom " + std::to_string(i + 1) : caption);
  }
  // captions[0] belongs to field 1, so the 1-based choice is also the 0-based field index used
  // below.
  const std::size_t column = ChooseColumn(captions, selection, result);
  if (result.Error != TSeriesError::None) return result;

  TCollector collector(selection);
  for (std::size_t r = first; r <= last; ++r) {
    const TRecord& record = records[r];
    const std::string_view periodText = FieldOf(record, 0);
    const TPeriod period = ReadPeriodLabel(periodText);
    // A note between the periods has no figures; a line with figures must
    // have a period.
    if (period.Kind == TPeriodKind::Invalid && FilledCount(record) < 2) continue;
    const std::string_view figureText = FieldOf(record, column);
    if (!collector.Take(record.Line, periodText, period, figureText, ReadWrittenFigure(figureText))) break;
  }
  collector.Finish(result);
  if (!result.Ok()) return result;
  source.Measure = captions[column - 1];
  source.MeasureTitle = captions[column - 1];
  // The unit is the units row's field in the chosen column.
  if (units != nullptr) source.Unit = std::string(FieldOf(*units, column));
  return result;
}

}  // namespace

TSeriesReadResult ReadSeriesCsv(std::string_view bytes, const TSeriesSelection& selection,
                                std::string_view fileName) {
  // A NUL byte marks the file as not text, before any conversion.
  if (bytes.find('\0') != std::string_view::npos)
    return ContentError("Het bestand is geen tekstbestand; kies een CSV-bestand.");
  const std::string text = TextOf(bytes);
  const std::vector<TRecord> records = SplitRecords(text, DetectSeparator(text));
  if (records.empty()) return ContentError("Het bestand is leeg.");

  TSeriesReadResult result;
  if (const std::optional<std::size_t> periodColumn = ExportPeriodColumn(records))
    result = ReadExport(records, *periodColumn, selection);
  else
    result = ReadLabelled(records, selection);
  // The file name is set as the table even on an error result.
  result.Series.Source.Table = std::string(fileName);
  return result;
}

}  // namespace pc::series
