/*
 * Turns a project's computed installment totals and its settings into reports: plain text with
 * aligned columns, semicolon CSV, and indented JSON, for the calc, compare and show commands. Text
 * and CSV are built in the single-byte Windows-1252 encoding of the project data and converted to
 * UTF-8 once at the end. JSON converts each string as it is stored, because the JSON library works
 * on UTF-8 strings. ComputeCalcTable must run first: it recalculates the document and produces the
 * TCalcTable that the three Calc formatters read.
 */
#include "cli/project_report.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "common/cp1252.h"
#include "common/date_text.h"
#include "common/number_text.h"
#include "indextable/month_key.h"
#include "project/project_json.h"
#include "reports/figure_changes.h"

namespace pc::cli {
namespace {

using project::TProjectData;

// Only method 1 selects the simplified name; every other value, unknown ones included, is shown as
// the official method.
const char* MethodName(int method) {
  // "Officiële" with the Windows-1252 e-diaeresis.
  return method == 1 ? "Vereenvoudigde berekeningsmethode" : "Offici\xEB" "le berekeningsmethode";
}

// Puts one single-byte sign and a space before the formatted amount; like every text here it stays
// Windows-1252 until the report is converted.
std::string Money(double amount) { return "\x80 " + FormatAmount(amount); }

// A table of single-byte texts with columns padded to their widest cell.
class TextTable {
 public:
  // The alignment vector fixes the column count: cells beyond it are dropped and missing cells
  // print empty.
  explicit TextTable(std::vector<bool> rightAligned) : right_(std::move(rightAligned)) {}
  void Row(std::vector<std::string> cells) { rows_.push_back(std::move(cells)); }
  // Widths are counted in bytes, which match characters only while cells are single-byte; for
  // example "ab" and "abcd" in a right-aligned column give width 4 and render as "  ab" and
  // "abcd".
  std::string Render() const {
    std::vector<std::size_t> width(right_.size(), 0);
    for (const auto& row : rows_)
      for (std::size_t i = 0; i < row.size() && i < width.size(); ++i)
        width[i] = std::max(width[i], row[i].size());
    std::string out;
    for (const auto& row : rows_) {
      std::string line;
      for (std::size_t i = 0; i < width.size(); ++i) {
        const std::string cell = i < row.size() ? row[i] : std::string();
        // Cannot underflow, since each width is at least the size of every cell in its column.
        const std::string pad(width[i] - cell.size(), ' ');
        if (i) line += "  ";
        line += right_[i] ? pad + cell : cell + pad;
      }
      while (!line.empty() && line.back() == ' ') line.pop_back();
      out += line + "\n";
    }
    return out;
  }

 private:
  std::vector<bool> right_;
  // Rows in insertion order; a header is simply the first row and is rendered like any other.
  std::vector<std::vector<std::string>> rows_;
};

// Known bindings show their name with the numeric value; any other value prints as "onbekend" with
// its number.
std::string BindingText(std::uint8_t binding) {
  switch (binding) {
    case project::index_binding::kCentral: return "centraal (0)";
    case project::index_binding::kLocal: return "lokaal (1)";
    case project::index_binding::kNone: return "geen, schrijfbeveiligd (2)";
    case project::index_binding::kCentralOnline: return "centraal online (3)";
    default: return "onbekend (" + std::to_string(binding) + ")";
  }
}

// A fixed-date rule also shows the component's StartDate; unknown rules fall back to the
// start-of-works text.
std::string StartRuleText(const TBDRecord& c) {
  switch (c.StartRule) {
    case start_rule::kStartOfWorks: return "Start uitvoering";
    case start_rule::kYearAfterTender: return "Een jaar na aanbesteding";
    case start_rule::kFixedDate: return "Per " + FormatShortDate(c.StartDate);
    case start_rule::kYearAfterStartOfWorks: return "Een jaar na start uitvoering";
    default: return "Start uitvoering";
  }
}

// Only the fixed-percentage trend prints its percentage, with two decimals; any unrecognised kind
// reads as no trend.
std::string TrendText(const TBDRecord& c) {
  switch (c.TrendKind) {
    case trend_kind::kFromFigures: return "Lineaire trend op basis van indexwaardes";
    case trend_kind::kFixedPercentage:
      return "Lineaire trend op basis van vast jaarlijks percentage (" +
             FormatTwoDecimals(2, c.TrendPercentage) + "%)";
    default: return "Geen";
  }
}

// Invalid keys print "-"; a valid key prints the month abbreviation and the year derived from its
// year index.
std::string MonthText(TMonthKey key) {
  if (!IsValidMonthKey(key)) return "-";
  return MonthAbbreviation(KeyMonth(key)) + " " + std::to_string(YearOfIndex(KeyYearIndex(key)));
}

// Always day-month-year with leading zeros: day 5 of month 3 starts "05-03-", followed by the
// four-digit year.
std::string CsvDate(TDateTime date) {
  const TYmd ymd = DecodeDate(date);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", ymd.Day, ymd.Month, ymd.Year);
  return buf;
}

// Gives an empty string for an invalid key, so JSON carries "" rather than a made-up month.
std::string IsoMonthOf(TMonthKey key) {
  if (!IsValidMonthKey(key)) return {};
  return project_json::IsoMonth({YearOfIndex(KeyYearIndex(key)), KeyMonth(key)});
}

// JSON has no literal for NaN or infinity, so such amounts are written as null.
nlohmann::ordered_json JsonNumber(double v) {
  return std::isfinite(v) ? nlohmann::ordered_json(v) : nlohmann::ordered_json(nullptr);
}

}  // namespace

// Returns an empty table when either model is missing. Otherwise it recalculates the document in
// place, which is why it takes a non-const reference, and then totals the installments.
TCalcTable ComputeCalcTable(TProjectData& document) {
  if (!document.IndexTable || !document.Installments) return {};
  document.Recalculate(0, false);
  return ComputeInstallmentTotals(*document.Installments);
}

std::string CalcAsText(const TProjectData& document, const TCalcTable& table) {
  std::string out;
  out += "Projectnaam:        " + document.ProjectName + "\n";
  out += "Prijspeildatum:     " + FormatShortDate(document.PriceReferenceDate) + "\n";
  out += "Aanvang uitvoering: " + FormatShortDate(document.StartOfWorks) + "\n";
  out += "Berekeningsmethode: " + std::string(MethodName(document.CalcMethod)) + "\n\n";

  // The five fixed columns are name, two dates, days and amount. They are followed by one column
  // per component and a final total column, and every column except the name is right-aligned.
  std::vector<bool> right = {false, true, true, true, true};
  std::vector<std::string> header = {"Termijnnaam", "Begindatum", "Einddatum", "Dagen",
                                     "Termijnbedrag"};
  for (const auto& c : table.Components) {
    right.push_back(true);
    header.push_back(c.Caption);
  }
  right.push_back(true);
  header.push_back("Te verrekenen");
  TextTable text(right);
  text.Row(header);
  // A correction resting on an estimated figure carries the sign.
  bool marked = false;
  // Formats a correction cell and appends the estimate sign when the table marks it as estimated.
  // The captured flag records that at least one sign was shown, which triggers the legend.
  auto cell = [&](int row, int column) {
    std::string shown = Money(table.CellAmount(row, column));
    if (table.Estimated(row, column)) {
      shown += " " + std::string(kEstimateSign);
      marked = true;
    }
    return shown;
  };
  for (int r = 0; r < table.RowCount(); ++r) {
    std::vector<std::string> cells;
    // Columns 0 to 3 are already text in the table; column 4, the installment amount, never gets
    // an estimate sign.
    for (int c = 0; c < 4; ++c) cells.push_back(table.CellText(r, c));
    cells.push_back(Money(table.CellAmount(r, 4)));
    // Runs to ColumnCount, so the component columns and the final total column all get the
    // estimate check.
    for (int c = 5; c < table.ColumnCount(); ++c) cells.push_back(cell(r, c));
    text.Row(cells);
  }
  out += text.Render();
  // Printed only when a sign appeared; the legend's first line is flush left and later lines are
  // indented by two spaces.
  if (marked) {
    const std::vector<std::string> legend = table.Legend();
    out += "\n";
    for (std::size_t i = 0; i < legend.size(); ++i) out += (i ? "  " : "") + legend[i] + "\n";
  }

  out += "\nCorrectietotaal\n";
  TextTable sums({false, true, true});
  sums.Row({"Bestanddeel", "Bedrag", "Te verrekenen"});
  for (const auto& c : table.Components)
    sums.Row({c.Caption, Money(c.AmountTotal), Money(c.CorrectionTotal)});
  sums.Row({"Project:", Money(table.AmountTotal), Money(table.CorrectionTotal)});
  out += sums.Render();
  // The project name, captions and the sign from Money are all Windows-1252, so one conversion
  // here turns the whole report into UTF-8.
  return Cp1252ToUtf8(out);
}

// For example a;b"c becomes "a;b""c"; text without any of the four characters, an empty string
// included, is returned unchanged.
std::string CsvField(const std::string& text) {
  if (text.find_first_of(";\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string CsvNumber(double value) { return FormatTwoDecimals(2, value); }

// Every line ends in CRLF, and the columns follow the header: five fixed fields, one per
// component, then the total.
std::string CalcAsCsv(const TCalcTable& table) {
  std::string out = "Termijnnaam;Begindatum;Einddatum;Dagen;Termijnbedrag";
  for (const auto& c : table.Components) out += ";" + CsvField(c.Caption);
  out += ";Te verrekenen\r\n";
  for (const auto& row : table.Installments) {
    out += CsvField(row.Name) + ";" + CsvDate(row.BeginDate) + ";" + CsvDate(row.EndDate) + ";" +
           std::to_string(row.Days) + ";" + CsvNumber(row.Amount);
    for (double correction : row.Corrections) out += ";" + CsvNumber(correction);
    out += ";" + CsvNumber(row.Total) + "\r\n";
  }
  // The four separators leave the date and days columns empty, so the amount total lands under
  // Termijnbedrag.
  out += "Totalen:;;;;" + CsvNumber(table.AmountTotal);
  for (const auto& c : table.Components) out += ";" + CsvNumber(c.CorrectionTotal);
  out += ";" + CsvNumber(table.CorrectionTotal) + "\r\n";
  return Cp1252ToUtf8(out);
}

// Unlike the text and CSV forms, numbers stay unrounded and names are converted to UTF-8 one by
// one. ordered_json keeps keys in the order the code inserts them.
std::string CalcAsJson(const TProjectData& document, const TCalcTable& table) {
  using Json = nlohmann::ordered_json;
  Json root;
  root["project_name"] = Cp1252ToUtf8(document.ProjectName);
  root["calc_method"] = document.CalcMethod == 1 ? "simplified" : "official";
  root["price_reference_date"] = project_json::IsoDate(document.PriceReferenceDate);
  Json components = Json::array();
  for (const auto& c : table.Components) {
    Json jc;
    jc["position"] = c.Position;
    jc["name"] = Cp1252ToUtf8(c.Name);
    jc["amount_total"] = JsonNumber(c.AmountTotal);
    jc["correction_total"] = JsonNumber(c.CorrectionTotal);
    components.push_back(std::move(jc));
  }
  root["components"] = std::move(components);
  Json installments = Json::array();
  for (const auto& row : table.Installments) {
    Json jt;
    jt["name"] = Cp1252ToUtf8(row.Name);
    jt["begin_date"] = project_json::IsoDate(row.BeginDate);
    jt["end_date"] = project_json::IsoDate(row.EndDate);
    jt["days"] = row.Days;
    jt["amount"] = JsonNumber(row.Amount);
    Json corrections = Json::object();
    // Stops at the shorter of the component list and the row's corrections; components with the
    // same name share one key, and the later value wins.
    for (std::size_t i = 0; i < table.Components.size() && i < row.Corrections.size(); ++i)
      corrections[Cp1252ToUtf8(table.Components[i].Name)] = JsonNumber(row.Corrections[i]);
    jt["corrections"] = std::move(corrections);
    // Per-month detail is written only when the table tracks figure quality.
    if (table.HasQuality()) {
      // Per correction the months it rests on with the quality of each figure.
      Json figures = Json::object();
      // Recovers the row's index from its address, which relies on Installments being contiguous
      // and on row referring into it, as the range-for gives.
      const int rowIndex = static_cast<int>(&row - table.Installments.data());
      for (std::size_t i = 0; i < table.Components.size(); ++i) {
        Json months = Json::array();
        for (const TMonthQuality& m : table.MonthsOf(rowIndex, static_cast<int>(i))) {
          Json jm;
          jm["month"] = IsoMonthOf(m.Month);
          jm["quality"] = std::string(QualityKey(m.Quality));
          // A carried-forward figure names the month it came from, unless that month is 0.
          if (m.Quality == TFigureQuality::CarriedForward && m.From != 0)
            jm["from"] = IsoMonthOf(m.From);
          months.push_back(std::move(jm));
        }
        figures[Cp1252ToUtf8(table.Components[i].Name)] = std::move(months);
      }
      jt["figures"] = std::move(figures);
    }
    jt["correction"] = JsonNumber(row.Total);
    installments.push_back(std::move(jt));
  }
  root["installments"] = std::move(installments);
  Json totals;
  totals["amount"] = JsonNumber(table.AmountTotal);
  totals["correction"] = JsonNumber(table.CorrectionTotal);
  root["totals"] = std::move(totals);
  return root.dump(2) + "\n";
}


// Each section prints "geen" instead of an empty table when it has no rows.
std::string CompareAsText(const TTotalsComparison& changes) {
  // The same tables as the window's "Gewijzigde indexcijfers".
  auto render = [](const reports::TChangesTable& table) {
    if (table.Rows.empty()) return std::string("  geen\n");
    // Alignment, headers and rows come ready-made from the shared changes tables; here they are
    // only laid out.
    TextTable t(table.RightAligned);
    t.Row(table.Headers);
    for (const auto& row : table.Rows) t.Row(row);
    return t.Render();
  };
  std::string out = "Gewijzigde indexcijfers\n" + render(reports::FigureChangesTable(changes));
  out += "\nGewijzigde correcties\n" + render(reports::CorrectionChangesTable(changes));
  return Cp1252ToUtf8(out);
}

std::string CompareAsCsv(const TTotalsComparison& changes) {
  // Figure rows leave Einddatum empty and correction rows leave Status empty. "Maand of termijn"
  // holds a month for figures and an installment name for corrections.
  std::string out = "Soort;Bestanddeel;Maand of termijn;Einddatum;Oud;Nieuw;Verschil;Status\r\n";
  for (const auto& f : changes.Figures)
    out += "indexcijfer;" + CsvField(f.Component) + ";" + MonthText(f.Month) + ";;" + CsvNumber(f.Old) + ";" +
           CsvNumber(f.New) + ";" + CsvNumber(f.New - f.Old) + ";" + reports::QualityText(f.OldQuality) + " -> " +
           reports::QualityText(f.NewQuality) + "\r\n";
  for (const auto& c : changes.Corrections)
    out += "correctie;" + CsvField(c.Component) + ";" + CsvField(c.Installment) + ";" + CsvDate(c.EndDate) + ";" +
           CsvNumber(c.Old) + ";" + CsvNumber(c.New) + ";" + CsvNumber(c.Difference()) + ";\r\n";
  return Cp1252ToUtf8(out);
}

// Figures and corrections are separate arrays, and qualities use their JSON keys.
std::string CompareAsJson(const TTotalsComparison& changes) {
  using Json = nlohmann::ordered_json;
  Json root;
  Json figures = Json::array();
  for (const auto& f : changes.Figures) {
    Json j;
    j["component"] = Cp1252ToUtf8(f.Component);
    j["month"] = IsoMonthOf(f.Month);
    j["old"] = JsonNumber(f.Old);
    j["new"] = JsonNumber(f.New);
    j["old_quality"] = std::string(QualityKey(f.OldQuality));
    j["new_quality"] = std::string(QualityKey(f.NewQuality));
    figures.push_back(std::move(j));
  }
  root["figures"] = std::move(figures);
  Json corrections = Json::array();
  for (const auto& c : changes.Corrections) {
    Json j;
    j["installment"] = Cp1252ToUtf8(c.Installment);
    j["end_date"] = project_json::IsoDate(c.EndDate);
    j["component"] = Cp1252ToUtf8(c.Component);
    j["old"] = JsonNumber(c.Old);
    j["new"] = JsonNumber(c.New);
    j["difference"] = JsonNumber(c.Difference());
    corrections.push_back(std::move(j));
  }
  root["corrections"] = std::move(corrections);
  return root.dump(2) + "\n";
}

// Lists the properties, then a component table only when an index table is loaded and an
// installment table only when installments exist.
std::string ShowAsText(const TProjectData& d) {
  std::string out;
  TextTable props({false, false});
  props.Row({"Projectnaam:", d.ProjectName});
  props.Row({"Opdrachtgever:", d.Client});
  props.Row({"Opdrachtnemer:", d.Contractor});
  props.Row({"Prijspeildatum:", FormatShortDate(d.PriceReferenceDate)});
  props.Row({"Aanbestedingsdatum:", FormatShortDate(d.TenderDate)});
  props.Row({"Aanvang uitvoering:", FormatShortDate(d.StartOfWorks)});
  props.Row({"Berekeningsmethode:", MethodName(d.CalcMethod)});
  props.Row({"Concept:", d.Concept ? "ja" : "nee"});
  props.Row({"Projectbestand:", d.ProjectPath});
  props.Row({"Indexbestand:", d.IndexPath.empty() ? std::string("(geen)") : d.IndexPath});
  props.Row({"Koppeling:", BindingText(d.IndexBinding)});
  if (d.OnlineInfo) props.Row({"Online index:", d.OnlineInfo->Memo});
  out += props.Render();

  if (d.IndexTable) {
    const TBDConfig& index = *d.IndexTable;
    out += "\nBestanddelen (" + std::to_string(index.Count()) + "), periode " +
           MonthText(index.PeriodStart()) + " - " + MonthText(index.PeriodEnd()) + ":\n";
    TextTable components({true, false, false, false, true});
    components.Row({"Nr", "Bestanddeel", "Verrekening", "Trend", "Indexcijfers"});
    for (int position = 1; position <= index.Count(); ++position) {
      const TBDRecord& c = index.GetComponent(position);
      int figures = 0;
      // Counts the months in the whole month range where the component has its own nonzero figure;
      // inherited or missing figures are not counted.
      for (int m = 0; m < kMonthCount; ++m) {
        const TIndexLookup found = index.GetIndex(KeyOfMonthIndex(m), position);
        if (found.Code == TIndexResult::Own && found.Figure != 0) ++figures;
      }
      components.Row({std::to_string(position), index.ComponentCaptionAt(position),
                      StartRuleText(c), TrendText(c), std::to_string(figures)});
    }
    out += components.Render();
  }
  if (d.Installments) {
    const TTermijnConfig& set = *d.Installments;
    out += "\nTermijnen (" + std::to_string(set.Count()) + "):\n";
    TextTable rows({false, true, true});
    rows.Row({"Termijnnaam", "Einddatum", "Termijnbedrag"});
    // Installment slots, like component positions above, are 1-based.
    for (int slot = 1; slot <= set.Count(); ++slot)
      rows.Row({set.Name(slot), FormatShortDate(set.EndDate(slot)), Money(set.Amount(slot))});
    out += rows.Render();
  }
  return Cp1252ToUtf8(out);
}

}  // namespace pc::cli
