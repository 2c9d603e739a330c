/*
 * Converts between project JSON text and ProjectDescription in both directions, reporting the
 * first problem as a JsonProblem instead of throwing. ParseProject parses the whole text while
 * DuplicateKeyFinder watches the parser's events. It then walks the tree with one Reader, whose
 * field helpers leave the target untouched when a key is absent and record only the first failure.
 * Components and installments are read one by one, and CheckProject then checks the rules that
 * span several entries and sorts the installments. WriteProject goes the other way, building an
 * insertion-ordered tree so keys always come out in the same order.
 */
#include "project/project_json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <functional>
#include <set>
#include <vector>

#include "common/date_time.h"
#include "project/index_location.h"
#include "project/text_bridge.h"

namespace pc::project_json {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Inclusive year range for every date and month read from JSON; the Dutch error texts repeat 1981
// and 2100, so they must change together with these.
constexpr int kFirstYear = 1981;
constexpr int kLastYear = 2100;
// Amounts are accepted from -kAmountLimit to +kAmountLimit inclusive, figures from 0 to
// kFigureLimit; the two counts below are also spelled out in ParseProject's error messages.
constexpr double kAmountLimit = 99999999.0;
constexpr double kFigureLimit = 99999.99;
constexpr std::size_t kMaxInstallments = 999;
constexpr std::size_t kMaxComponents = 50;

// Rejects anything but ASCII digits before calling from_chars, because from_chars alone would
// accept a leading minus sign. Empty text fails, and the end check makes a partly read field fail
// too.
bool ReadDigits(std::string_view text, int& value) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// Accepts exactly "YYYY-MM" with a two-digit month, so each month has one spelling: "2024-03"
// gives {2024, 3}, while "2024-3" (length 6) and "2024-13" fail.
bool ParseMonthText(std::string_view text, YearMonth& out) {
  if (text.size() != 7 || text[4] != '-') return false;
  int y = 0, m = 0;
  if (!ReadDigits(text.substr(0, 4), y) || !ReadDigits(text.substr(5, 2), m)) return false;
  if (y < kFirstYear || y > kLastYear || m < 1 || m > 12) return false;
  out = {y, m};
  return true;
}

// The layout and year range are checked here; whether month and day form a real day is left to
// TryEncodeDate, whose result is returned.
bool ParseDateText(std::string_view text, double& out) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  int y = 0, m = 0, d = 0;
  if (!ReadDigits(text.substr(0, 4), y) || !ReadDigits(text.substr(5, 2), m) ||
      !ReadDigits(text.substr(8, 2), d))
    return false;
  if (y < kFirstYear || y > kLastYear) return false;
  return TryEncodeDate(y, m, d, out);
}

// Fixed notation with the shortest round-trip digits; the large buffer leaves room for the longest
// fixed form of a double, and a failure shows "?" in the message instead of a number.
std::string NumberText(double v) {
  char buf[400];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

// Judged on the digits of the shortest decimal text that reads back as the
// same double: for the values allowed here (at most 11 significant digits)
// that is the text that was written, whatever its trailing zeros.
bool HasAtMostTwoDecimals(double v) {
  char buf[400];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  if (ec != std::errc()) return false;
  const std::string_view text(buf, static_cast<std::size_t>(end - buf));
  // Counts the digits after the point: 12.5 prints as "12.5" (one, accepted), 12.345 has three
  // (rejected), and a whole number prints with no point at all.
  const std::size_t point = text.find('.');
  return point == std::string_view::npos || text.size() - point - 1 <= 2;
}

// Follows the parser's events to know where it is ("components[0].name")
// and finds the first key that appears twice in one object: JSON leaves
// that open, and taking the last one would lose a value without a word.
class DuplicateKeyFinder {
 public:
  std::optional<std::string> duplicate;  // the path of the first repeated key

  // Passed to Json::parse as its callback; returning true on every event keeps all values, so the
  // tree is built as without a callback. Each object or array start pushes one frame and each end
  // pops one, so the frames mirror the nesting.
  bool operator()(int /*depth*/, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
        frames_.push_back(Frame{false, 0, {}, {}});
        break;
      case Json::parse_event_t::array_start:
        frames_.push_back(Frame{true, 0, {}, {}});
        break;
      case Json::parse_event_t::key:
        if (!frames_.empty()) {
          Frame& top = frames_.back();
          top.key = parsed.get<std::string>();
          // The key is stored before the check so Path ends with the repeated key: for
          // {"components":[{"name":1,"name":2}]} the path is "components[0].name".
          if (!top.keys.insert(top.key).second && !duplicate) duplicate = Path();
        }
        break;
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end:
        if (!frames_.empty()) frames_.pop_back();
        // A finished nested container counts as one element of the enclosing array, so that
        // array's index moves on after the pop.
        ElementDone();
        break;
      case Json::parse_event_t::value:
        ElementDone();
        break;
    }
    return true;
  }

 private:
  // One frame per open container: index counts finished elements of an array, key is the latest
  // key of an object, and keys holds every key seen in it.
  struct Frame {
    bool is_array;
    std::size_t index;
    std::string key;
    std::set<std::string> keys;
  };

  // Only arrays count elements; values inside an object are tracked through their key instead.
  void ElementDone() {
    if (!frames_.empty() && frames_.back().is_array) ++frames_.back().index;
  }

  // Object frames add ".key" (no dot at the very start) and array frames add "[index]", giving
  // paths in the same form as the keys the Reader reports.
  std::string Path() const {
    std::string path;
    for (const Frame& f : frames_) {
      if (f.is_array) {
        path += "[" + std::to_string(f.index) + "]";
      } else {
        if (!path.empty()) path += ".";
        path += f.key;
      }
    }
    return path;
  }

  std::vector<Frame> frames_;
};

// Reads one object field by field; remembers the first problem.
class Reader {
 public:
  // Holds the first failure only; later Fail calls keep it, so the message names the earliest bad
  // field in reading order.
  std::optional<JsonProblem> problem;

  // Always returns false, so callers can write return r.Fail(...) or ok = r.Fail(...).
  bool Fail(const std::string& key, std::string text) {
    if (!problem) problem = JsonProblem{key, std::move(text)};
    return false;
  }

  // Fails on the first key not in known, before any field is read, so a misspelt optional key is
  // reported rather than quietly ignored. For nested objects the prefix ends in a dot.
  bool CheckKeys(const Json& object, const std::string& prefix,
                 std::initializer_list<std::string_view> known) {
    for (const auto& [key, value] : object.items()) {
      (void)value;
      if (std::find(known.begin(), known.end(), key) == known.end())
        return Fail(prefix + key, "onbekende sleutel");
    }
    return true;
  }

  // Text: converted to Windows-1252, at most `limit` characters.
  bool Text(const Json& object, const char* name, const std::string& key, std::size_t limit,
            bool required, std::string& out) {
    const auto it = object.find(name);
    if (it == object.end() || it->is_null()) {
      if (required) return Fail(key, "ontbreekt");
      return true;
    }
    if (!it->is_string()) return Fail(key, "moet een tekst zijn");
    // Converted before the length test, so limit counts single-byte characters, not UTF-8 bytes.
    // An absent or null optional key leaves out unchanged; an empty string is refused only when
    // required.
    std::string converted;
    if (!Utf8ToSingleByte(it->get_ref<const std::string&>(), converted))
      return Fail(key, "bevat een teken dat niet in Windows-1252 bestaat");
    if (converted.size() > limit)
      return Fail(key, "is langer dan " + std::to_string(limit) + " tekens");
    if (required && converted.empty()) return Fail(key, "mag niet leeg zijn");
    out = std::move(converted);
    return true;
  }

  bool Date(const Json& object, const char* name, const std::string& key, bool nullable,
            double& out) {
    const auto it = object.find(name);
    // A missing key leaves out as it was, which keeps the caller's default, such as today's date.
    if (it == object.end()) return true;
    if (it->is_null()) {
      if (!nullable) return Fail(key, "moet een datum \"JJJJ-MM-DD\" zijn");
      // Null gives 0, the value the descriptions use for no date.
      out = 0;
      return true;
    }
    if (!it->is_string() || !ParseDateText(it->get_ref<const std::string&>(), out))
      return Fail(key, "moet een datum \"JJJJ-MM-DD\" tussen 1981 en 2100 zijn");
    return true;
  }

  bool Bool(const Json& object, const char* name, const std::string& key, bool& out) {
    const auto it = object.find(name);
    // Absent or null keeps the default already in out.
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_boolean()) return Fail(key, "moet true of false zijn");
    out = it->get<bool>();
    return true;
  }

  bool Number(const Json& value, const std::string& key, double low, double high,
              bool two_decimals, double& out) {
    // Integers and floating numbers are both accepted. The range is inclusive and is checked
    // before the decimals, so 1000.001 against a limit of 1000 reports the range, not the
    // decimals.
    if (!value.is_number()) return Fail(key, "moet een getal zijn");
    const double v = value.get<double>();
    if (!std::isfinite(v) || v < low || v > high)
      return Fail(key, NumberText(v) + " ligt niet tussen " + NumberText(low) + " en " +
                           NumberText(high));
    if (two_decimals && !HasAtMostTwoDecimals(v))
      return Fail(key, NumberText(v) + " heeft meer dan twee decimalen");
    out = v;
    return true;
  }

  bool OptionalNumber(const Json& object, const char* name, const std::string& key, double low,
                      double high, bool two_decimals, double& out) {
    const auto it = object.find(name);
    if (it == object.end() || it->is_null()) return true;
    return Number(*it, key, low, high, two_decimals, out);
  }

  // Stores the position of the matching name, e.g. "linear" in kTrendKinds gives 1. A non-string
  // and an unknown string fail alike, with all allowed names listed; absent or null keeps out.
  template <std::size_t N>
  bool Choice(const Json& object, const char* name, const std::string& key,
              const std::string_view (&names)[N], std::uint8_t& out) {
    const auto it = object.find(name);
    if (it == object.end() || it->is_null()) return true;
    if (it->is_string()) {
      for (std::size_t i = 0; i < N; ++i) {
        if (it->get_ref<const std::string&>() == names[i]) {
          out = static_cast<std::uint8_t>(i);
          return true;
        }
      }
    }
    std::string list;
    for (std::size_t i = 0; i < N; ++i) list += (i ? ", \"" : "\"") + std::string(names[i]) + "\"";
    return Fail(key, "moet een van " + list + " zijn");
  }
};

// The position in these arrays is the number stored in the descriptions, and WriteProject indexes
// them with that number, so reordering changes the meaning of stored values.
constexpr std::string_view kStartRules[] = {"start_of_works", "year_after_tender", "fixed_date",
                                            "year_after_start"};
constexpr std::string_view kTrendKinds[] = {"none", "linear", "yearly_percentage"};
constexpr std::string_view kCalcMethods[] = {"official", "simplified"};

// Changes ASCII letters only; bytes of accented Windows-1252 characters stay as they are, so "é"
// and "É" still differ in the case-insensitive comparisons.
std::string UpperCase(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// Reads one series source into s. Every text field may hold up to 400 characters, and only table
// is required.
bool ReadSource(Reader& r, const Json& value, const std::string& prefix, TSeriesSource& s) {
  if (!value.is_object()) return r.Fail(prefix, "moet een object zijn");
  const std::string p = prefix + ".";
  if (!r.CheckKeys(value, p,
                   {"table", "title", "codes", "measure", "measure_title", "unit", "base",
                    "retrieved", "link_month", "link_factor", "decimals"}))
    return false;
  constexpr std::size_t kLimit = 400;
  if (!r.Text(value, "table", p + "table", kLimit, true, s.Table) ||
      !r.Text(value, "title", p + "title", kLimit, false, s.Title) ||
      !r.Text(value, "measure", p + "measure", kLimit, false, s.Measure) ||
      !r.Text(value, "measure_title", p + "measure_title", kLimit, false, s.MeasureTitle) ||
      !r.Text(value, "unit", p + "unit", kLimit, false, s.Unit) ||
      !r.Text(value, "base", p + "base", kLimit, false, s.Base) ||
      !r.Date(value, "retrieved", p + "retrieved", true, s.Retrieved))
    return false;
  // At most 20 codes; each code object must carry a non-empty code, and the codes keep the order
  // of the JSON array.
  const auto codes = value.find("codes");
  if (codes != value.end() && !codes->is_null()) {
    if (!codes->is_array() || codes->size() > 20)
      return r.Fail(p + "codes", "moet een lijst van ten hoogste 20 codes zijn");
    for (std::size_t i = 0; i < codes->size(); ++i) {
      const std::string k = p + "codes[" + std::to_string(i) + "]";
      const Json& jc = (*codes)[i];
      if (!jc.is_object()) return r.Fail(k, "moet een object zijn");
      if (!r.CheckKeys(jc, k + ".", {"dimension", "dimension_title", "code", "title"})) return false;
      TSeriesCode code;
      if (!r.Text(jc, "dimension", k + ".dimension", kLimit, false, code.Dimension) ||
          !r.Text(jc, "dimension_title", k + ".dimension_title", kLimit, false, code.DimensionTitle) ||
          !r.Text(jc, "code", k + ".code", kLimit, true, code.Code) ||
          !r.Text(jc, "title", k + ".title", kLimit, false, code.Title))
        return false;
      s.Codes.push_back(std::move(code));
    }
  }
  const auto link = value.find("link_month");
  if (link != value.end() && !link->is_null()) {
    YearMonth month;
    if (!link->is_string() || !ParseMonthText(link->get_ref<const std::string&>(), month))
      return r.Fail(p + "link_month", "moet een maand \"JJJJ-MM\" tussen 1981 en 2100 zijn");
    // Stored as the key from MonthKeyOfYearMonth; SourceJson turns it back into "YYYY-MM" and
    // writes 0 as null.
    s.LinkMonth = MonthKeyOfYearMonth(month.year, month.month);
  }
  if (!r.OptionalNumber(value, "link_factor", p + "link_factor", 0, 1000, false, s.LinkFactor))
    return false;
  // Read as a double starting from the current value, then required to be whole: 2 passes, while
  // 1.5 passes the 0..2 range but fails the floor test.
  double decimals = s.Decimals;
  if (!r.OptionalNumber(value, "decimals", p + "decimals", 0, 2, false, decimals)) return false;
  if (decimals != std::floor(decimals)) return r.Fail(p + "decimals", "moet 0, 1 of 2 zijn");
  s.Decimals = static_cast<int>(decimals);
  return true;
}

// Writes every key, empty strings included, so the output always has the same shape; a zero
// retrieved date, link month or link factor becomes null.
OrderedJson SourceJson(const TSeriesSource& s) {
  OrderedJson js;
  js["table"] = SingleByteToUtf8(s.Table);
  js["title"] = SingleByteToUtf8(s.Title);
  OrderedJson codes = OrderedJson::array();
  for (const TSeriesCode& c : s.Codes) {
    OrderedJson jc;
    jc["dimension"] = SingleByteToUtf8(c.Dimension);
    jc["dimension_title"] = SingleByteToUtf8(c.DimensionTitle);
    jc["code"] = SingleByteToUtf8(c.Code);
    jc["title"] = SingleByteToUtf8(c.Title);
    codes.push_back(std::move(jc));
  }
  js["codes"] = std::move(codes);
  js["measure"] = SingleByteToUtf8(s.Measure);
  js["measure_title"] = SingleByteToUtf8(s.MeasureTitle);
  js["unit"] = SingleByteToUtf8(s.Unit);
  js["base"] = SingleByteToUtf8(s.Base);
  // Dates below day 1 count as unset.
  js["retrieved"] = s.Retrieved >= 1.0 ? OrderedJson(IsoDate(s.Retrieved)) : OrderedJson();
  js["link_month"] = s.LinkMonth != 0 ? OrderedJson(IsoMonth({YearOfIndex(KeyYearIndex(s.LinkMonth)), KeyMonth(s.LinkMonth)}))
                                      : OrderedJson();
  js["link_factor"] = s.LinkFactor != 0 ? OrderedJson(s.LinkFactor) : OrderedJson();
  js["decimals"] = s.Decimals;
  return js;
}

bool ReadComponent(Reader& r, const Json& value, const std::string& prefix,
                   ComponentDescription& c) {
  if (!value.is_object()) return r.Fail(prefix, "moet een object zijn");
  const std::string p = prefix + ".";
  if (!r.CheckKeys(value, p,
                   {"name", "percentage", "variable", "start_rule", "start_date", "trend_kind",
                    "trend_percentage", "figures", "source", "provisional"}))
    return false;
  // The name is the only required field of a component; the other fields keep their defaults when
  // absent.
  if (!r.Text(value, "name", p + "name", 25, true, c.name)) return false;
  if (!r.OptionalNumber(value, "percentage", p + "percentage", 0, 100, true, c.percentage))
    return false;
  if (!r.Bool(value, "variable", p + "variable", c.variable)) return false;
  if (!r.Choice(value, "start_rule", p + "start_rule", kStartRules, c.start_rule)) return false;
  if (!r.Date(value, "start_date", p + "start_date", true, c.start_date)) return false;
  if (!r.Choice(value, "trend_kind", p + "trend_kind", kTrendKinds, c.trend_kind)) return false;
  if (!r.OptionalNumber(value, "trend_percentage", p + "trend_percentage", -100, 100, false,
                        c.trend_percentage))
    return false;
  const auto figures = value.find("figures");
  if (figures != value.end() && !figures->is_null()) {
    if (!figures->is_object()) return r.Fail(p + "figures", "moet een object zijn");
    for (const auto& [month_text, figure] : figures->items()) {
      const std::string key = p + "figures." + month_text;
      YearMonth month;
      if (!ParseMonthText(month_text, month))
        return r.Fail(key, "moet een maand \"JJJJ-MM\" tussen 1981 en 2100 zijn");
      double v = 0;
      if (!r.Number(figure, key, 0, kFigureLimit, true, v)) return false;
      // Zero figures are not stored, so figures holds only non-zero values; a 0 in the JSON has
      // the same effect as leaving the month out.
      if (v != 0) c.figures[month] = v;
    }
  }
  const auto source = value.find("source");
  if (source != value.end() && !source->is_null()) {
    TSeriesSource s;
    // Read into a local so that c.source is set only once the whole source object has passed.
    if (!ReadSource(r, *source, p + "source", s)) return false;
    c.source = std::move(s);
  }
  const auto provisional = value.find("provisional");
  if (provisional != value.end() && !provisional->is_null()) {
    if (!provisional->is_array()) return r.Fail(p + "provisional", "moet een lijst van maanden zijn");
    // The set drops repeated months and sorts the rest: ["2024-05","2024-03","2024-05"] becomes
    // 2024-03, 2024-05.
    std::set<YearMonth> months;
    for (std::size_t i = 0; i < provisional->size(); ++i) {
      YearMonth month;
      const Json& m = (*provisional)[i];
      if (!m.is_string() || !ParseMonthText(m.get_ref<const std::string&>(), month))
        return r.Fail(p + "provisional[" + std::to_string(i) + "]",
                      "moet een maand \"JJJJ-MM\" tussen 1981 en 2100 zijn");
      months.insert(month);
    }
    c.provisional.assign(months.begin(), months.end());
  }
  return true;
}

bool ReadInstallment(Reader& r, const Json& value, const std::string& prefix,
                     InstallmentDescription& t) {
  if (!value.is_object()) return r.Fail(prefix, "moet een object zijn");
  const std::string p = prefix + ".";
  if (!r.CheckKeys(value, p, {"name", "end_date", "amount", "component_amounts"})) return false;
  if (!r.Text(value, "name", p + "name", 25, true, t.name)) return false;
  // Date accepts a missing key, so the required end date is tested here first.
  if (value.find("end_date") == value.end() || value["end_date"].is_null())
    return r.Fail(p + "end_date", "ontbreekt");
  if (!r.Date(value, "end_date", p + "end_date", false, t.end_date)) return false;
  if (!r.OptionalNumber(value, "amount", p + "amount", -kAmountLimit, kAmountLimit, false,
                        t.amount))
    return false;
  const auto amounts = value.find("component_amounts");
  if (amounts != value.end() && !amounts->is_null()) {
    if (!amounts->is_object()) return r.Fail(p + "component_amounts", "moet een object zijn");
    // Only the name's encoding and the amount's range are checked here; CheckProject later tests
    // each name against the components. nlohmann::json keeps object members sorted by key, so the
    // pairs come out in key order, not in the order written.
    for (const auto& [name, amount] : amounts->items()) {
      const std::string key = p + "component_amounts." + name;
      std::string converted;
      if (!Utf8ToSingleByte(name, converted))
        return r.Fail(key, "bevat een teken dat niet in Windows-1252 bestaat");
      double v = 0;
      if (!r.Number(amount, key, -kAmountLimit, kAmountLimit, false, v)) return false;
      t.component_amounts.emplace_back(std::move(converted), v);
    }
  }
  return true;
}

// Checks rules that span several entries, after everything was read. Names are checked before
// installments refer to them, and the sort comes after the per-installment checks so their keys
// still carry the indexes of the JSON array.
bool CheckProject(Reader& r, ProjectDescription& d) {
  std::set<std::string> names;
  for (std::size_t i = 0; i < d.components.size(); ++i) {
    // Names clash regardless of ASCII case: "Loon" followed by "LOON" fails, and the index of the
    // second one is reported.
    if (!names.insert(UpperCase(d.components[i].name)).second)
      return r.Fail("components[" + std::to_string(i) + "].name",
                    "er is reeds een bestanddeel met deze naam");
  }
  for (std::size_t i = 0; i < d.installments.size(); ++i) {
    const auto& t = d.installments[i];
    const std::string p = "installments[" + std::to_string(i) + "].";
    // start_of_works is either the value from the JSON or the today passed to ParseProject.
    if (t.end_date < d.start_of_works)
      return r.Fail(p + "end_date", "ligt voor de aanvang uitvoering (start_of_works)");
    std::set<std::string> seen;
    for (const auto& entry : t.component_amounts) {
      const std::string& name = entry.first;
      const std::string key = p + "component_amounts." + SingleByteToUtf8(name);
      const std::string upper = UpperCase(name);
      // An unknown name is reported before a repeat, and the same name given twice in different
      // case counts as a repeat.
      const auto it = std::find_if(d.components.begin(), d.components.end(),
                                   [&upper](const auto& c) { return UpperCase(c.name) == upper; });
      if (it == d.components.end()) return r.Fail(key, "geen bestanddeel van dit project");
      if (!it->variable) return r.Fail(key, "dit bestanddeel is niet variabel");
      if (!seen.insert(UpperCase(name)).second) return r.Fail(key, "komt twee keer voor");
    }
  }
  // Sorting puts equal end dates next to each other, so one pass over neighbours finds them; the
  // problem is then reported on "installments" with the date, not on an index.
  std::stable_sort(d.installments.begin(), d.installments.end(),
                   [](const auto& a, const auto& b) { return a.end_date < b.end_date; });
  for (std::size_t i = 1; i < d.installments.size(); ++i) {
    if (d.installments[i].end_date == d.installments[i - 1].end_date)
      return r.Fail("installments", "er zijn twee termijnen met de einddatum " +
                                        IsoDate(d.installments[i].end_date));
  }
  // YearMonth compares year first, then month, through its defaulted operator<=>, so 2023-12 comes
  // before 2024-01.
  if (d.index_period && d.index_period->first > d.index_period->second)
    return r.Fail("index_period", "\"first\" ligt na \"last\"");
  // A figure outside the period would be dropped without a word.
  if (d.index_period) {
    for (std::size_t i = 0; i < d.components.size(); ++i) {
      for (const auto& [month, figure] : d.components[i].figures) {
        if (month < d.index_period->first || d.index_period->second < month)
          return r.Fail("components[" + std::to_string(i) + "].figures." + IsoMonth(month),
                        "ligt buiten index_period");
      }
    }
  }
  return true;
}

}  // namespace

// Gives "0000-00-00" for any value TryDecodeDate refuses, instead of failing.
std::string IsoDate(double date) {
  TYmd ymd;
  if (!TryDecodeDate(date, ymd)) return "0000-00-00";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", ymd.Year, ymd.Month, ymd.Day);
  return buf;
}

std::string IsoMonth(YearMonth month) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d", month.year, month.month);
  return buf;
}

ParseResult ParseProject(std::string_view utf8_json, double today) {
  Json root;
  DuplicateKeyFinder duplicates;
  try {
    // Library exceptions are caught below and turned into a JsonProblem with an empty key, so no
    // exception leaves this function.
    root = Json::parse(utf8_json.begin(), utf8_json.end(), std::ref(duplicates));
  } catch (const Json::parse_error& e) {
    // In Dutch, with where it went wrong; the library's English text is not shown.
    return JsonProblem{"", "geen geldige JSON: fout bij teken " + std::to_string(e.byte)};
  } catch (const Json::out_of_range& e) {
    return JsonProblem{"", "geen geldige JSON: een getal is te groot (fout " + std::to_string(e.id) + ")"};
  } catch (const Json::exception& e) {
    return JsonProblem{"", "geen geldige JSON (fout " + std::to_string(e.id) + ")"};
  }
  // Duplicate keys are reported before anything else about the tree is checked, even before the
  // root type.
  if (duplicates.duplicate) return JsonProblem{*duplicates.duplicate, "staat er twee keer"};
  Reader r;
  if (!root.is_object()) return JsonProblem{"", "het bestand moet een JSON-object bevatten"};
  ProjectDescription d;
  // Defaults are set before reading, so a missing key keeps today's date.
  d.price_reference_date = today;
  d.start_of_works = today;
  bool ok = r.CheckKeys(root, "",
                        {"project_name", "client", "contractor", "price_reference_date",
                         "tender_date", "start_of_works", "calc_method", "concept",
                         "index_file_name", "index_period", "components", "installments"}) &&
            r.Text(root, "project_name", "project_name", 50, false, d.project_name) &&
            r.Text(root, "client", "client", 50, false, d.client) &&
            r.Text(root, "contractor", "contractor", 50, false, d.contractor) &&
            r.Date(root, "price_reference_date", "price_reference_date", false,
                   d.price_reference_date);
  // Set after price_reference_date is read, so a missing tender_date takes that date: with
  // price_reference_date "2024-01-15" and no tender_date, both become 2024-01-15.
  d.tender_date = d.price_reference_date;
  std::uint8_t method = 0;
  // The && chain stops at the first failure, so no further field is read.
  ok = ok && r.Date(root, "tender_date", "tender_date", false, d.tender_date) &&
       r.Date(root, "start_of_works", "start_of_works", false, d.start_of_works) &&
       r.Choice(root, "calc_method", "calc_method", kCalcMethods, method) &&
       r.Bool(root, "concept", "concept", d.is_concept) &&
       r.Text(root, "index_file_name", "index_file_name", 64, false, d.index_file_name);
  // The file name is tested only when it was read without a problem and is non-empty.
  if (ok && !d.index_file_name.empty() && !project::IsPlainIndexFileName(d.index_file_name))
    ok = r.Fail("index_file_name", "moet een bestandsnaam zonder map zijn");
  // Assigned in every case; when ok is false the description is dropped anyway.
  d.calc_method = method;
  if (ok) {
    const auto period = root.find("index_period");
    if (period != root.end() && !period->is_null()) {
      YearMonth first, last;
      if (!period->is_object()) {
        ok = r.Fail("index_period", "moet een object met \"first\" en \"last\" zijn");
      } else if (!r.CheckKeys(*period, "index_period.", {"first", "last"})) {
        ok = false;
      } else if (!period->contains("first") || !(*period)["first"].is_string() ||
                 !ParseMonthText((*period)["first"].get_ref<const std::string&>(), first)) {
        // A missing first or last is reported here too, since CheckKeys only refuses extra keys;
        // whether first comes after last is left to CheckProject.
        ok = r.Fail("index_period.first", "moet een maand \"JJJJ-MM\" tussen 1981 en 2100 zijn");
      } else if (!period->contains("last") || !(*period)["last"].is_string() ||
                 !ParseMonthText((*period)["last"].get_ref<const std::string&>(), last)) {
        ok = r.Fail("index_period.last", "moet een maand \"JJJJ-MM\" tussen 1981 en 2100 zijn");
      } else {
        d.index_period = std::make_pair(first, last);
      }
    }
  }
  if (ok) {
    const auto components = root.find("components");
    if (components != root.end() && !components->is_null()) {
      if (!components->is_array()) {
        ok = r.Fail("components", "moet een lijst zijn");
      } else if (components->size() > kMaxComponents) {
        ok = r.Fail("components", "meer dan 50 bestanddelen");
      } else {
        // Each element is appended before it is read so the reader fills it in place, and the loop
        // stops at the first bad component.
        for (std::size_t i = 0; ok && i < components->size(); ++i) {
          d.components.emplace_back();
          ok = ReadComponent(r, (*components)[i], "components[" + std::to_string(i) + "]",
                             d.components.back());
        }
      }
    }
  }
  if (ok) {
    const auto installments = root.find("installments");
    if (installments != root.end() && !installments->is_null()) {
      if (!installments->is_array()) {
        ok = r.Fail("installments", "moet een lijst zijn");
      } else if (installments->size() > kMaxInstallments) {
        ok = r.Fail("installments", "meer dan 999 termijnen");
      } else {
        for (std::size_t i = 0; ok && i < installments->size(); ++i) {
          d.installments.emplace_back();
          ok = ReadInstallment(r, (*installments)[i], "installments[" + std::to_string(i) + "]",
                               d.installments.back());
        }
      }
    }
  }
  // Cross checks run only when every field was read, since they rely on complete components and
  // installments.
  if (ok) ok = CheckProject(r, d);
  // Fallback text for a failure that recorded no problem.
  if (!ok) return r.problem ? *r.problem : JsonProblem{"", "onbekende fout"};
  return d;
}

namespace {

// Whole numbers below 9e15, which is under 2^53, are written as integers, so 12.0 appears as 12.
// Non-finite values become null because JSON has no form for them, and the rest are written as
// doubles.
OrderedJson NumberValue(double v) {
  if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 9.0e15)
    return OrderedJson(static_cast<std::int64_t>(v));
  if (!std::isfinite(v)) return OrderedJson(nullptr);
  return OrderedJson(v);
}

}  // namespace

std::string WriteProject(const ProjectDescription& d) {
  // OrderedJson keeps insertion order, so keys appear in the order they are assigned below.
  OrderedJson root;
  root["project_name"] = SingleByteToUtf8(d.project_name);
  root["client"] = SingleByteToUtf8(d.client);
  root["contractor"] = SingleByteToUtf8(d.contractor);
  root["price_reference_date"] = IsoDate(d.price_reference_date);
  root["tender_date"] = IsoDate(d.tender_date);
  root["start_of_works"] = IsoDate(d.start_of_works);
  // Any value other than 1 is written as official.
  root["calc_method"] = d.calc_method == 1 ? "simplified" : "official";
  root["concept"] = d.is_concept;
  if (!d.index_file_name.empty()) root["index_file_name"] = SingleByteToUtf8(d.index_file_name);
  if (d.index_period) {
    OrderedJson period;
    period["first"] = IsoMonth(d.index_period->first);
    period["last"] = IsoMonth(d.index_period->second);
    root["index_period"] = std::move(period);
  }
  OrderedJson components = OrderedJson::array();
  for (const auto& c : d.components) {
    OrderedJson jc;
    jc["name"] = SingleByteToUtf8(c.name);
    jc["percentage"] = NumberValue(c.percentage);
    jc["variable"] = c.variable;
    // A stored number past the end of a name table is written as the first name, so the index
    // never reads outside the array.
    jc["start_rule"] = std::string(kStartRules[c.start_rule < 4 ? c.start_rule : 0]);
    jc["start_date"] = c.start_date >= 1.0 ? OrderedJson(IsoDate(c.start_date)) : OrderedJson();
    jc["trend_kind"] = std::string(kTrendKinds[c.trend_kind < 3 ? c.trend_kind : 0]);
    jc["trend_percentage"] = NumberValue(c.trend_percentage);
    // figures is always written, as an empty object when there are none; source and provisional
    // are written only when present.
    OrderedJson figures = OrderedJson::object();
    for (const auto& [month, value] : c.figures) figures[IsoMonth(month)] = NumberValue(value);
    jc["figures"] = std::move(figures);
    if (c.source) jc["source"] = SourceJson(*c.source);
    if (!c.provisional.empty()) {
      OrderedJson provisional = OrderedJson::array();
      for (const YearMonth& m : c.provisional) provisional.push_back(IsoMonth(m));
      jc["provisional"] = std::move(provisional);
    }
    components.push_back(std::move(jc));
  }
  root["components"] = std::move(components);
  OrderedJson installments = OrderedJson::array();
  for (const auto& t : d.installments) {
    OrderedJson jt;
    jt["name"] = SingleByteToUtf8(t.name);
    jt["end_date"] = IsoDate(t.end_date);
    jt["amount"] = NumberValue(t.amount);
    if (!t.component_amounts.empty()) {
      OrderedJson amounts = OrderedJson::object();
      for (const auto& [name, amount] : t.component_amounts)
        amounts[SingleByteToUtf8(name)] = NumberValue(amount);
      jt["component_amounts"] = std::move(amounts);
    }
    installments.push_back(std::move(jt));
  }
  root["installments"] = std::move(installments);
  // Indented by two blanks, with a final newline.
  return root.dump(2) + "\n";
}

}  // namespace pc::project_json
