/*
 * Reads one index series, or only a table's description, from a CBS OData table service through
 * the given fetcher. TOdataReader builds every address from the base and the table code and reads
 * each collection page after page within the page and row limits, following next links only
 * through ResolveNextLink. ReadMeta fills TTableMeta in a fixed order: title, dimensions (which
 * yields the time dimension), measures, periods, then the codes of each other dimension, because
 * those collections are named after dimension identifiers. ReadCbsSeries lets Choose settle one
 * code per dimension and one measure, fetches the matching observations and turns month or quarter
 * periods into a sorted, range-limited series.
 */
#include "series/series_odata.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "common/cp1252.h"
#include "series/odata_observations.h"
#include "series/odata_url.h"
#include "series/period_label.h"

namespace pc::series {
namespace {

using json = nlohmann::json;

// An error kind with its Dutch message; the default value (None) means success, which lets the
// chains of `if (TFail f = ...; f.Failed())` fall through.
struct TFail {
  TSeriesError Error = TSeriesError::None;
  std::string Message;
  bool Failed() const { return Error != TSeriesError::None; }
};

TFail Fail(TSeriesError error, std::string message) { return TFail{error, std::move(message)}; }

// One code of the time dimension; Provisional comes from its Status field.
struct TPeriodCode {
  std::string Code;
  bool Provisional = false;
};

// The descriptive collections of a table.
struct TTableMeta {
  std::string Title;
  // Identifier of the single dimension of Kind "TimeDimension"; that dimension is kept out of
  // Dimensions.
  std::string TimeDimension;
  std::vector<TCbsDimension> Dimensions;
  std::vector<TCbsMeasure> Measures;
  // Every code of the time dimension, in the order the service lists them.
  std::vector<TPeriodCode> Periods;
};

// Strips spaces only; tabs and other whitespace stay.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// One to 64 ASCII letters, digits or underscores; dimension identifiers and table codes are pasted
// into request paths and filter conditions, so they are checked with this first.
bool IsIdentifier(std::string_view s) {
  if (s.empty() || s.size() > 64) return false;
  return std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// A text field of an item: absent or null gives `out` empty, unless required.
// Empty return: fine; otherwise what is wrong.
std::string TextField(const json& item, const char* name, bool required, std::string& out) {
  // `out` is emptied first, so a field that fails to read leaves it empty.
  out.clear();
  const auto it = item.find(name);
  // A missing required field gives for instance "een item zonder 'Identifier'", which ForEachItem
  // turns into a Content failure.
  if (it == item.end() || it->is_null()) return required ? std::string("een item zonder '") + name + "'" : "";
  if (!it->is_string()) return std::string("'") + name + "' is geen tekst";
  out = it->get_ref<const std::string&>();
  return {};
}

// "2021MM01"-like: four digits, two capitals, two digits. Such a code of a
// year outside the months the program holds is passed over, not refused.
bool HasPeriodShape(std::string_view code) {
  if (code.size() != 8) return false;
  for (const std::size_t i : {0U, 1U, 2U, 3U, 6U, 7U})
    if (code[i] < '0' || code[i] > '9') return false;
  return code[4] >= 'A' && code[4] <= 'Z' && code[5] >= 'A' && code[5] <= 'Z';
}

class TOdataReader {
 public:
  // A trailing slash is added so that `base_ + table_` always forms a path.
  TOdataReader(std::string base, std::string table, TSeriesFetcher& fetcher, const TOdataLimits& limits)
      : base_(std::move(base)), table_(std::move(table)), fetcher_(fetcher), limits_(limits) {
    if (!base_.empty() && base_.back() != '/') base_.push_back('/');
  }

  const std::string& Base() const { return base_; }

  // Run before any fetch, so a malformed address or table code costs no request.
  TFail CheckTarget() const {
    if (UrlOrigin(base_).empty())
      return Fail(TSeriesError::Transport, "Het adres van de CBS-dienst is geen http- of https-adres: " + base_);
    if (!IsCbsTableId(table_)) return Fail(TSeriesError::Content, "'" + table_ + "' is geen tabelcode van het CBS.");
    return {};
  }

  // The first failing step ends the read, and the later collections are never fetched.
  TFail ReadMeta(TTableMeta& meta) {
    if (TFail f = ReadTitle(meta.Title); f.Failed()) return f;
    if (TFail f = ReadDimensions(meta); f.Failed()) return f;
    if (TFail f = ReadMeasures(meta.Measures); f.Failed()) return f;
    if (TFail f = ReadPeriods(meta); f.Failed()) return f;
    for (TCbsDimension& dimension : meta.Dimensions) {
      const TFail f = ForEachItem(dimension.Identifier + "Codes", "", [&dimension](const json& item) {
        TCbsCode code;
        std::string error = TextField(item, "Identifier", true, code.Code);
        if (error.empty()) error = TextField(item, "Title", false, code.Title);
        code.Code = std::string(Trim(code.Code));
        code.Title = Utf8ToCp1252(code.Title);
        if (error.empty() && code.Code.empty()) error = "een lege code";
        if (error.empty()) dimension.Codes.push_back(std::move(code));
        return error;
      });
      if (f.Failed()) return f;
      // A dimension without codes could never be settled by Choose, so the table is refused here.
      if (dimension.Codes.empty())
        return Fail(TSeriesError::Content, Where(dimension.Identifier + "Codes") + "de dimensie heeft geen codes.");
    }
    return {};
  }

  TFail ReadObservations(const std::string& query, const TObservationFilter& filter,
                         std::vector<TObservation>& taken) {
    const std::string what = "Observations";
    return WalkPages(what, query, [&](std::string& body, std::size_t& rows, std::string& next) -> TFail {
      // The page reader gets only the rows still allowed; because a page that goes past them fails
      // below, `rows` never exceeds MaxRows and the subtraction cannot wrap.
      const TObservationPage read = ReadObservationPage(body, filter, taken, limits_.MaxRows - rows);
      if (!read.Ok) {
        if (read.Rows > limits_.MaxRows - rows) return TooManyRows(what);
        return Fail(TSeriesError::Content, Where(what) + read.Message + ".");
      }
      rows += read.Rows;
      next = read.NextLink;
      return {};
    });
  }

 private:
  std::string Where(const std::string& what) const {
    return "Onbruikbaar antwoord van de CBS-dienst (tabel " + table_ + ", " + what + "): ";
  }

  TFail TooManyPages(const std::string& what) const {
    return Fail(TSeriesError::Transport, "De CBS-dienst blijft naar een volgende pagina verwijzen (tabel " + table_ +
                                             ", " + what + "); na " + std::to_string(limits_.MaxPages) +
                                             " pagina's is het lezen gestopt.");
  }
  TFail TooManyRows(const std::string& what) const {
    return Fail(TSeriesError::Transport, "De CBS-dienst geeft meer dan " + std::to_string(limits_.MaxRows) +
                                             " rijen (tabel " + table_ + ", " + what + "); het lezen is gestopt.");
  }

  // An empty result from ResolveNextLink means the link leads elsewhere; the link is cut to 200
  // characters for the message.
  TFail Next(const std::string& link, std::string& url, const std::string& what) const {
    const std::string next = ResolveNextLink(link, url, base_);
    if (next.empty())
      return Fail(TSeriesError::Transport, "De CBS-dienst verwijst voor de volgende pagina (tabel " + table_ + ", " +
                                               what + ") naar een ander adres; dat wordt niet gevolgd: " +
                                               Utf8ToCp1252(link.substr(0, 200)));
    url = next;
    return {};
  }

  // Checks run in this order: transport failure, then 404 with its own message, then any status
  // outside 200..299, then a body whose first non-whitespace character is '<', which is taken as
  // an HTML page rather than JSON.
  TFail Fetch(const std::string& url, const std::string& what, std::string& body) {
    TFetchAnswer answer = fetcher_.Get(url);
    if (!answer.Ok)
      return Fail(TSeriesError::Transport, "De CBS-dienst kon niet worden gelezen (tabel " + table_ + ", " + what +
                                               "): " + answer.Message);
    if (answer.Status == 404)
      return Fail(TSeriesError::Transport, "De CBS-dienst kent tabel " + table_ + " niet, of geeft geen " + what +
                                               " (HTTP 404).");
    if (answer.Status < 200 || answer.Status >= 300)
      return Fail(TSeriesError::Transport, "De CBS-dienst antwoordde met een fout (HTTP " +
                                               std::to_string(answer.Status) + ", tabel " + table_ + ", " + what +
                                               ").");
    const std::size_t first = answer.Body.find_first_not_of(" \t\r\n");
    if (first != std::string::npos && answer.Body[first] == '<')
      return Fail(TSeriesError::Transport, "De CBS-dienst gaf een webpagina in plaats van gegevens (tabel " + table_ +
                                               ", " + what + "); klopt het adres van de dienst?");
    body = std::move(answer.Body);
    return {};
  }

  // The first handler reports the byte offset; any other library exception is reported as a number
  // out of range. Only a JSON object is accepted at the top level.
  TFail Parse(const std::string& body, const std::string& what, json& out) const {
    try {
      out = json::parse(body);
    } catch (const json::parse_error& e) {
      return Fail(TSeriesError::Content, Where(what) + "geen geldige JSON (bij byte " + std::to_string(e.byte) + ").");
    } catch (const json::exception&) {
      // a number beyond the range of a double
      return Fail(TSeriesError::Content, Where(what) + "geen geldige JSON (een getal buiten bereik).");
    }
    if (!out.is_object()) return Fail(TSeriesError::Content, Where(what) + "het antwoord is geen object.");
    return {};
  }

  // Every item of a collection, page after page; `each` gives an empty
  // text or what is wrong with the item.
  TFail ForEachItem(const std::string& what, const std::string& query,
                    const std::function<std::string(const json&)>& each) {
    return WalkPages(what, query, [&](std::string& body, std::size_t& rows, std::string& next) -> TFail {
      json doc;
      if (TFail f = Parse(body, what, doc); f.Failed()) return f;
      // The raw text is no longer needed once it has been parsed.
      body.clear();
      const auto list = doc.find("value");
      if (list == doc.end() || !list->is_array())
        return Fail(TSeriesError::Content, Where(what) + "geen lijst 'value'.");
      for (const json& item : *list) {
        // `rows` counts items across all pages of this collection, and the cap is checked before
        // the item is handled.
        if (++rows > limits_.MaxRows) return TooManyRows(what);
        if (!item.is_object()) return Fail(TSeriesError::Content, Where(what) + "een item is geen object.");
        if (std::string error = each(item); !error.empty()) return Fail(TSeriesError::Content, Where(what) + error + ".");
      }
      const auto link = doc.find("@odata.nextLink");
      // An absent or null nextLink ends the walk; anything other than text is refused.
      if (link == doc.end() || link->is_null()) return {};
      if (!link->is_string()) return Fail(TSeriesError::Content, Where(what) + "'@odata.nextLink' is geen tekst.");
      next = link->get_ref<const std::string&>();
      return {};
    });
  }

  // A collection page after page, on the base's server only and within the
  // caps on pages: `readPage` reads one answer, counts its rows and names
  // the next page (empty: this was the last).
  TFail WalkPages(const std::string& what, const std::string& query,
                  const std::function<TFail(std::string& body, std::size_t& rows, std::string& next)>& readPage) {
    // The query is sent only with the first page; later pages use the next link as resolved.
    std::string url = base_ + table_ + "/" + what + query;
    std::size_t rows = 0;
    for (int page = 1;; ++page) {
      // Checked before fetching, so at most MaxPages requests are made per collection.
      if (page > limits_.MaxPages) return TooManyPages(what);
      std::string body;
      if (TFail f = Fetch(url, what, body); f.Failed()) return f;
      std::string next;
      if (TFail f = readPage(body, rows, next); f.Failed()) return f;
      if (next.empty()) return {};
      if (TFail f = Next(next, url, what); f.Failed()) return f;
    }
  }

  TFail ReadTitle(std::string& title) {
    const std::string what = "Properties";
    std::string body;
    // A single request without paging.
    if (TFail f = Fetch(base_ + table_ + "/" + what, what, body); f.Failed()) return f;
    json doc;
    if (TFail f = Parse(body, what, doc); f.Failed()) return f;
    const json* properties = &doc;
    // Accepts either a bare object or a 'value' list, in which case the first item holds the
    // properties.
    if (const auto list = doc.find("value"); list != doc.end() && list->is_array() && !list->empty())
      properties = &list->front();
    if (!properties->is_object()) return Fail(TSeriesError::Content, Where(what) + "het antwoord is geen object.");
    if (std::string error = TextField(*properties, "Title", false, title); !error.empty())
      return Fail(TSeriesError::Content, Where(what) + error + ".");
    title = Utf8ToCp1252(title);
    return {};
  }

  TFail ReadDimensions(TTableMeta& meta) {
    const std::string what = "Dimensions";
    int timeDimensions = 0;
    TFail f = ForEachItem(what, "", [&](const json& item) {
      TCbsDimension dimension;
      std::string kind;
      std::string error = TextField(item, "Identifier", true, dimension.Identifier);
      if (error.empty()) error = TextField(item, "Title", false, dimension.Title);
      if (error.empty()) error = TextField(item, "Kind", false, kind);
      if (!error.empty()) return error;
      // The identifier is later used in paths and filters, hence the check.
      if (!IsIdentifier(dimension.Identifier)) return "de dimensie '" + Utf8ToCp1252(dimension.Identifier) + "'";
      // The time dimension is kept apart; with several, the last one is remembered, but the count
      // below then refuses the table.
      if (kind == "TimeDimension") {
        ++timeDimensions;
        meta.TimeDimension = dimension.Identifier;
      } else {
        dimension.Title = Utf8ToCp1252(dimension.Title);
        meta.Dimensions.push_back(std::move(dimension));
      }
      return std::string();
    });
    if (f.Failed()) return f;
    if (timeDimensions != 1)
      return Fail(TSeriesError::Content, Where(what) + (timeDimensions == 0 ? "geen" : "meer dan één") +
                                             " tijddimensie; er is er precies één nodig.");
    if (meta.Dimensions.size() > 60) return Fail(TSeriesError::Content, Where(what) + "te veel dimensies.");
    return {};
  }

  TFail ReadMeasures(std::vector<TCbsMeasure>& measures) {
    const std::string what = "MeasureCodes";
    TFail f = ForEachItem(what, "", [&measures](const json& item) {
      TCbsMeasure measure;
      std::string error = TextField(item, "Identifier", true, measure.Code);
      if (error.empty()) error = TextField(item, "Title", false, measure.Title);
      if (error.empty()) error = TextField(item, "Unit", false, measure.Unit);
      if (!error.empty()) return error;
      // Absent or null keeps the measure's default; otherwise an integer from 0 to 9 is required.
      if (const auto decimals = item.find("Decimals"); decimals != item.end() && !decimals->is_null()) {
        if (!decimals->is_number_integer() || decimals->get<std::int64_t>() < 0 || decimals->get<std::int64_t>() > 9)
          return std::string("'Decimals' is geen aantal decimalen");
        measure.Decimals = decimals->get<int>();
      }
      measure.Code = std::string(Trim(measure.Code));
      if (measure.Code.empty()) return std::string("een lege meetwaarde");
      measure.Title = Utf8ToCp1252(measure.Title);
      measure.Unit = Utf8ToCp1252(measure.Unit);
      measures.push_back(std::move(measure));
      return std::string();
    });
    if (f.Failed()) return f;
    if (measures.empty()) return Fail(TSeriesError::Content, Where(what) + "de tabel heeft geen meetwaarden.");
    return {};
  }

  TFail ReadPeriods(TTableMeta& meta) {
    return ForEachItem(meta.TimeDimension + "Codes", "", [&meta](const json& item) {
      TPeriodCode period;
      std::string status;
      std::string error = TextField(item, "Identifier", true, period.Code);
      if (error.empty()) error = TextField(item, "Status", false, status);
      if (!error.empty()) return error;
      // An empty Status counts as definitive; any other text than "Definitief" marks the period
      // provisional.
      period.Provisional = !status.empty() && status != "Definitief";
      meta.Periods.push_back(std::move(period));
      return std::string();
    });
  }

  std::string base_;
  std::string table_;
  TSeriesFetcher& fetcher_;
  TOdataLimits limits_;
};

TSeriesReadResult Failed(const TFail& f) {
  TSeriesReadResult result;
  result.Error = f.Error;
  result.Message = f.Message;
  return result;
}

// The chosen code of every dimension and the measure; Ambiguous or Content
// with the choices when the selection does not settle them.
TSeriesReadResult Choose(const std::string& table, const TTableMeta& meta, const TSeriesSelection& selection,
                         std::vector<const TCbsCode*>& codes, const TCbsMeasure*& measure) {
  // Each wanted code is matched in every dimension. A dimension is settled by exactly one match,
  // or by having only one code when nothing matches. Example: wanted {"A"} with codes {A, B} picks
  // A, while codes {X, Y} stay open and add their codes to the choices.
  TSeriesReadResult result;
  std::vector<std::string> wanted;
  for (const std::string& code : selection.Codes)
    if (!Trim(code).empty()) wanted.emplace_back(Trim(code));
  std::vector<bool> used(wanted.size(), false);
  std::vector<std::string> open;

  for (const TCbsDimension& dimension : meta.Dimensions) {
    std::vector<const TCbsCode*> matches;
    for (const TCbsCode& code : dimension.Codes)
      for (std::size_t i = 0; i < wanted.size(); ++i)
        if (code.Code == wanted[i]) {
          used[i] = true;
          matches.push_back(&code);
        }
    if (matches.size() == 1 || (matches.empty() && dimension.Codes.size() == 1)) {
      codes.push_back(matches.empty() ? &dimension.Codes.front() : matches.front());
      continue;
    }
    // A null entry keeps `codes` aligned by index with meta.Dimensions.
    codes.push_back(nullptr);
    const std::string name = dimension.Title.empty() ? dimension.Identifier : dimension.Title;
    open.push_back(matches.empty() ? "kies een " + name + " (" + dimension.Identifier + ")"
                                   : "kies één " + name + " (" + dimension.Identifier + "), niet meerdere");
    for (const TCbsCode& code : dimension.Codes)
      result.Choices.push_back({"dimension " + dimension.Identifier, code.Code, code.Title});
  }

  measure = nullptr;
  const std::string wantedMeasure(Trim(selection.Measure));
  for (const TCbsMeasure& m : meta.Measures)
    if (wantedMeasure.empty() ? meta.Measures.size() == 1 : m.Code == wantedMeasure) measure = &m;
  if (measure == nullptr) {
    open.push_back(wantedMeasure.empty() ? std::string("kies een onderwerp (meetwaarde)")
                                         : "onderwerp '" + wantedMeasure + "' bestaat niet; kies er een");
    for (const TCbsMeasure& m : meta.Measures) result.Choices.push_back({"measure", m.Code, m.Title});
  }

  std::string unknown;
  for (std::size_t i = 0; i < wanted.size(); ++i)
    if (!used[i]) unknown += (unknown.empty() ? "" : ", ") + wanted[i];
  // A code that matched no dimension gives Content, which takes precedence over an open choice;
  // the choices gathered so far are kept.
  if (!unknown.empty()) {
    result.Error = TSeriesError::Content;
    result.Message = "Tabel " + table + " kent de code(s) " + unknown + " niet.";
    return result;
  }
  if (!open.empty() || (!wantedMeasure.empty() && measure == nullptr)) {
    result.Error = TSeriesError::Ambiguous;
    result.Message = "Tabel " + table + " bevat meer dan één reeks: ";
    for (std::size_t i = 0; i < open.size(); ++i) result.Message += (i == 0 ? "" : "; ") + open[i];
    result.Message += ".";
  } else {
    // Once everything is settled, the choices are dropped so a successful result carries none.
    result.Choices.clear();
  }
  return result;
}

}  // namespace

bool IsCbsTableId(std::string_view table) { return table.size() <= 32 && IsIdentifier(table); }

TSeriesReadResult ReadCbsSeries(const std::string& base, const std::string& table, const TSeriesSelection& selection,
                                TSeriesFetcher& fetcher, const TOdataLimits& limits) {
  TOdataReader reader(base, table, fetcher, limits);
  if (TFail f = reader.CheckTarget(); f.Failed()) return Failed(f);
  TTableMeta meta;
  if (TFail f = reader.ReadMeta(meta); f.Failed()) return Failed(f);

  std::vector<const TCbsCode*> codes;
  const TCbsMeasure* measure = nullptr;
  // When Choose does not succeed, its result with the choices goes back unchanged. When it
  // succeeds, every entry of `codes` is non-null.
  TSeriesReadResult result = Choose(table, meta, selection, codes, measure);
  if (!result.Ok()) return result;

  TObservationFilter filter;
  filter.Measure = measure->Code;
  filter.PeriodColumn = meta.TimeDimension;
  // The same selection goes to the service as a filter condition and to the page reader as a
  // TObservationFilter.
  std::string condition = "Measure eq " + ODataLiteral(measure->Code);
  for (std::size_t i = 0; i < meta.Dimensions.size(); ++i) {
    filter.Codes.emplace_back(meta.Dimensions[i].Identifier, codes[i]->Code);
    condition += " and " + meta.Dimensions[i].Identifier + " eq " + ODataLiteral(codes[i]->Code);
  }
  std::vector<TObservation> taken;
  if (TFail f = reader.ReadObservations("?$filter=" + QueryEncode(condition), filter, taken); f.Failed())
    return Failed(f);

  // The transparent comparator lets lookups use the period text of a row directly.
  std::map<std::string, bool, std::less<>> provisional;
  for (const TPeriodCode& period : meta.Periods) provisional[period.Code] = period.Provisional;
  std::vector<TSeriesMonth> months;
  std::vector<TSeriesMonth> quarters;
  bool years = false;
  for (const TObservation& row : taken) {
    const TPeriod period = ReadPeriodCode(row.Period);
    if (period.Kind == TPeriodKind::Invalid && !HasPeriodShape(row.Period)) {
      result.Error = TSeriesError::Content;
      result.Message = "Tabel " + table + " heeft een periode die niet te lezen is: '" +
                       Utf8ToCp1252(std::string_view(row.Period).substr(0, 40)) + "'.";
      return result;
    }
    // Years are noted even without a value, only to pick the message when no figure remains.
    years = years || period.Kind == TPeriodKind::Year;
    if (!row.HasValue || (period.Kind != TPeriodKind::Month && period.Kind != TPeriodKind::Quarter)) continue;
    const double figure = SeriesFigure(row.Value);
    if (!std::isfinite(figure)) {
      result.Error = TSeriesError::Content;
      result.Message = "Tabel " + table + " geeft voor " + row.Period + " een cijfer dat niet te gebruiken is.";
      return result;
    }
    const auto mark = provisional.find(row.Period);
    // A month is provisional when its period code says so or its time-dimension Status does.
    const TSeriesMonth month{period.Month, figure, period.Provisional || (mark != provisional.end() && mark->second)};
    (period.Kind == TPeriodKind::Month ? months : quarters).push_back(month);
  }
  // Quarters are used only when there is no monthly figure at all; when both occur, the quarters
  // are dropped.
  if (months.empty()) months = std::move(quarters);
  std::sort(months.begin(), months.end(), [](const TSeriesMonth& a, const TSeriesMonth& b) { return a.Month < b.Month; });
  // After sorting, duplicates sit next to each other; a quarter and a month starting at the same
  // month would also collide here, but the quarters are gone by now.
  for (std::size_t i = 1; i < months.size(); ++i)
    if (months[i].Month == months[i - 1].Month) {
      result.Error = TSeriesError::Content;
      result.Message = "Tabel " + table + " geeft voor " + MonthCode(months[i].Month) + " meer dan één cijfer.";
      return result;
    }
  std::erase_if(months, [&selection](const TSeriesMonth& m) {
    // A From or To of 0 leaves that end of the range open.
    return (selection.From != 0 && m.Month < selection.From) || (selection.To != 0 && m.Month > selection.To);
  });
  if (months.empty()) {
    result.Error = TSeriesError::Content;
    result.Message = years
                         ? "Tabel " + table + " geeft voor deze keuze alleen jaarcijfers; een reeks per maand of "
                                              "kwartaal is nodig."
                         : "Tabel " + table + " geeft voor deze keuze geen cijfers.";
    return result;
  }

  TSeriesSource& source = result.Series.Source;
  source.Table = table;
  source.Title = meta.Title;
  for (std::size_t i = 0; i < meta.Dimensions.size(); ++i)
    source.Codes.push_back({meta.Dimensions[i].Identifier, meta.Dimensions[i].Title, codes[i]->Code, codes[i]->Title});
  source.Measure = measure->Code;
  source.MeasureTitle = measure->Title;
  source.Unit = measure->Unit;
  source.Decimals = measure->Decimals;
  source.Base = reader.Base();
  result.Series.Months = std::move(months);
  return result;
}

// Fills a description of the table from the metadata alone and makes no observation request.
TCbsTableInfo ReadCbsTableInfo(const std::string& base, const std::string& table, TSeriesFetcher& fetcher,
                               const TOdataLimits& limits) {
  TCbsTableInfo info;
  TOdataReader reader(base, table, fetcher, limits);
  TTableMeta meta;
  TFail f = reader.CheckTarget();
  if (!f.Failed()) f = reader.ReadMeta(meta);
  if (f.Failed()) {
    info.Error = f.Error;
    info.Message = f.Message;
    return info;
  }
  info.Table = table;
  info.Title = meta.Title;
  info.Base = reader.Base();
  info.Dimensions = std::move(meta.Dimensions);
  info.Measures = std::move(meta.Measures);
  // Periods and ProvisionalPeriods count every period code, years included; only months and
  // quarters decide the first and last periods.
  info.Periods = static_cast<int>(meta.Periods.size());
  TMonthKey first = 0;
  TMonthKey last = 0;
  for (const TPeriodCode& period : meta.Periods) {
    if (period.Provisional) ++info.ProvisionalPeriods;
    const TPeriod p = ReadPeriodCode(period.Code);
    if (p.Kind != TPeriodKind::Month && p.Kind != TPeriodKind::Quarter) continue;
    if (first == 0 || p.Month < first) {
      first = p.Month;
      info.FirstPeriod = period.Code;
    }
    // With `>=`, a later code at the same month key wins the last period, while `<` keeps the
    // earliest listed code for the first.
    if (last == 0 || p.Month >= last) {
      last = p.Month;
      info.LastPeriod = period.Code;
    }
  }
  return info;
}

}  // namespace pc::series
