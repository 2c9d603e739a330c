/*
 * Reads one OData page with nlohmann's SAX interface, tracking nesting depth instead of building a
 * tree. Depth 1 is the top object; its 'value' array sits at depth 2, the row objects at depth 3,
 * and the row fields are scalars read at depth 3. PageHandler keeps per-row state and appends each
 * matching row to the caller's vector when the row closes; the first shape error stops the parse.
 * ReadObservationPage then cuts the vector back to its size before the call, so a failed page adds
 * nothing.
 */
#include "series/odata_observations.h"

#include <cstdint>
#include <nlohmann/json.hpp>

namespace pc::series {
namespace {

using json = nlohmann::json;

// Trims trailing spaces only; other whitespace is kept.
std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Field numbers of a row: the fixed ones, then one per filtered column.
enum : int { kOther = -1, kMeasure = 0, kAttribute = 1, kValue = 2, kPeriod = 3, kFirstCode = 4 };

class PageHandler {
 public:
  PageHandler(const TObservationFilter& filter, std::vector<TObservation>& taken, std::size_t budget)
      : filter_(filter), taken_(taken), budget_(budget) {}

  // Every scalar callback funnels into Scalar; binary data is treated as a bool, so it fails
  // wherever text or a number is required.
  bool null() { return Scalar(Kind::Null, nullptr, 0); }
  bool boolean(bool) { return Scalar(Kind::Bool, nullptr, 0); }
  bool number_integer(json::number_integer_t v) { return Scalar(Kind::Number, nullptr, static_cast<double>(v)); }
  bool number_unsigned(json::number_unsigned_t v) { return Scalar(Kind::Number, nullptr, static_cast<double>(v)); }
  bool number_float(json::number_float_t v, const json::string_t&) { return Scalar(Kind::Number, nullptr, v); }
  bool string(json::string_t& v) { return Scalar(Kind::String, &v, 0); }
  bool binary(json::binary_t&) { return Scalar(Kind::Bool, nullptr, 0); }

  // An object directly under 'value' or the next link, or inside a filtered row field, is the
  // wrong shape. An object at depth 3 inside the list starts a row, and objects elsewhere are
  // skipped over.
  bool start_object(std::size_t) {
    ++depth_;
    if (depth_ == 2 && top_key_ != TopKey::Other) return Fail(TopKeyName() + " heeft de verkeerde vorm");
    if (depth_ == 3 && in_list_) return BeginRow();
    if (depth_ == 4 && in_row_ && field_ != kOther) return Fail("een veld " + FieldName() + " heeft de verkeerde vorm");
    return true;
  }
  bool start_array(std::size_t) {
    ++depth_;
    // Reaching depth 1 with an array means the whole document is an array.
    if (depth_ == 1) return Fail("het antwoord is geen object");
    if (depth_ == 2 && top_key_ == TopKey::Value) {
      in_list_ = true;
      saw_list_ = true;
      return true;
    }
    if (depth_ == 2 && top_key_ == TopKey::NextLink) return Fail(TopKeyName() + " heeft de verkeerde vorm");
    if (depth_ == 3 && in_list_) return Fail("een rij is geen object");
    if (depth_ == 4 && in_row_ && field_ != kOther) return Fail("een veld " + FieldName() + " heeft de verkeerde vorm");
    return true;
  }
  bool end_object() {
    // The row is closed before depth drops, because EndRow can still fail the parse.
    if (depth_ == 3 && in_row_ && !EndRow()) return false;
    --depth_;
    return true;
  }
  bool end_array() {
    if (depth_ == 2 && in_list_) in_list_ = false;
    --depth_;
    return true;
  }
  bool key(json::string_t& k) {
    if (depth_ == 1) {
      // Top keys are tracked only at depth 1 and row fields only at depth 3, so keys inside nested
      // unknown values change nothing.
      top_key_ = k == "value" ? TopKey::Value : k == "@odata.nextLink" ? TopKey::NextLink : TopKey::Other;
    } else if (depth_ == 3 && in_row_) {
      field_ = FieldOf(k);
    }
    return true;
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) {
    // An earlier message from Fail takes precedence over the parser's byte position.
    if (message_.empty()) message_ = "geen geldige JSON (bij byte " + std::to_string(position) + ")";
    return false;
  }

  const std::string& Message() const { return message_; }
  const std::string& NextLink() const { return next_link_; }
  std::size_t Rows() const { return rows_; }
  bool SawList() const { return saw_list_; }

 private:
  enum class Kind { Null, Bool, Number, String };
  enum class TopKey { Other, Value, NextLink };

  // Only the first failure message is kept, and returning false stops the SAX parse.
  bool Fail(std::string message) {
    if (message_.empty()) message_ = std::move(message);
    return false;
  }

  std::string TopKeyName() const { return top_key_ == TopKey::Value ? "'value'" : "'@odata.nextLink'"; }

  std::string FieldName() const {
    switch (field_) {
      case kMeasure: return "'Measure'";
      case kAttribute: return "'ValueAttribute'";
      case kValue: return "'Value'";
      case kPeriod: return "'" + filter_.PeriodColumn + "'";
      default: break;
    }
    // Code fields are numbered after the fixed ones, e.g. field 6 names the column of Codes[2].
    if (field_ >= kFirstCode) return "'" + filter_.Codes[static_cast<std::size_t>(field_ - kFirstCode)].first + "'";
    return "?";
  }

  // Fixed names are tested first, so a filter column named like a fixed field is read as that
  // fixed field. Among duplicate code columns, the first one wins.
  int FieldOf(const std::string& k) const {
    if (k == "Measure") return kMeasure;
    if (k == "ValueAttribute") return kAttribute;
    if (k == "Value") return kValue;
    if (k == filter_.PeriodColumn) return kPeriod;
    for (std::size_t i = 0; i < filter_.Codes.size(); ++i)
      if (k == filter_.Codes[i].first) return kFirstCode + static_cast<int>(i);
    return kOther;
  }

  bool BeginRow() {
    in_row_ = true;
    field_ = kOther;
    match_ = true;
    seen_ = 0;
    value_ = 0;
    has_number_ = false;
    attribute_none_ = true;
    period_.clear();
    return true;
  }

  bool EndRow() {
    in_row_ = false;
    field_ = kOther;
    // Every row counts, matching or not; with a budget of 1000 the 1001st row fails.
    if (++rows_ > budget_) return Fail("meer rijen dan de grens van " + std::to_string(budget_));
    // seen_ holds one bit per field number. 'Measure', the period and every filtered column are
    // required, while 'Value' and 'ValueAttribute' may be absent.
    const auto need = [this](int field) { return (seen_ >> field) & 1U; };
    if (!need(kMeasure)) return Fail("een rij zonder 'Measure'");
    if (!need(kPeriod)) return Fail("een rij zonder '" + filter_.PeriodColumn + "'");
    for (std::size_t i = 0; i < filter_.Codes.size(); ++i)
      if (!need(kFirstCode + static_cast<int>(i))) return Fail("een rij zonder '" + filter_.Codes[i].first + "'");
    // HasValue holds only when a number was read and the attribute was "None" or missing.
    if (match_) taken_.push_back(TObservation{period_, value_, has_number_ && attribute_none_});
    return true;
  }

  bool Scalar(Kind kind, json::string_t* text, double number) {
    if (depth_ == 1) {
      if (top_key_ == TopKey::Value) return Fail("'value' is geen lijst");
      if (top_key_ == TopKey::NextLink) {
        // A null next link is accepted and leaves the link empty, as on a last page.
        if (kind == Kind::String) next_link_ = *text;
        else if (kind != Kind::Null) return Fail("'@odata.nextLink' is geen tekst");
      }
      return true;
    }
    if (depth_ == 0) return Fail("het antwoord is geen object");
    if (depth_ == 2 && in_list_) return Fail("een rij is geen object");
    // Scalars outside a row, and fields of a row that the filter does not name, are ignored.
    if (depth_ != 3 || !in_row_ || field_ == kOther) return true;

    const int field = field_;
    // The field is marked as seen before its type is checked, so a null 'Value' still counts as
    // present.
    seen_ |= 1ULL << field;
    if (field == kValue) {
      if (kind == Kind::Number) {
        value_ = number;
        has_number_ = true;
        return true;
      }
      if (kind == Kind::Null) return true;
      return Fail("'Value' is geen getal");
    }
    if (kind != Kind::String) return Fail("een veld " + FieldName() + " is geen tekst");
    switch (field) {
      // The conditions are combined with AND, so one mismatching column excludes the row while the
      // remaining fields are still checked.
      case kMeasure: match_ = match_ && TrimRight(*text) == filter_.Measure; break;
      case kAttribute: attribute_none_ = *text == "None"; break;
      // The period is stored as given, without trimming.
      case kPeriod: period_.assign(*text); break;
      default:
        match_ = match_ && TrimRight(*text) == filter_.Codes[static_cast<std::size_t>(field - kFirstCode)].second;
        break;
    }
    return true;
  }

  const TObservationFilter& filter_;
  std::vector<TObservation>& taken_;
  std::size_t budget_;
  std::string message_;
  std::string next_link_;
  std::size_t rows_ = 0;
  int depth_ = 0;
  TopKey top_key_ = TopKey::Other;
  bool in_list_ = false;
  bool saw_list_ = false;
  // the row being read
  bool in_row_ = false;
  int field_ = kOther;
  bool match_ = true;
  std::uint64_t seen_ = 0;
  double value_ = 0;
  bool has_number_ = false;
  bool attribute_none_ = true;
  std::string period_;
};

}  // namespace

TObservationPage ReadObservationPage(std::string_view body, const TObservationFilter& filter,
                                     std::vector<TObservation>& taken, std::size_t rowBudget) {
  TObservationPage page;
  // 60 codes plus the four fixed fields use bits 0 to 63, which still fit in the 64-bit seen_
  // mask.
  if (filter.Codes.size() > 60) {
    page.Message = "te veel dimensies";
    return page;
  }
  const std::size_t before = taken.size();
  PageHandler handler(filter, taken, rowBudget);
  const bool parsed = json::sax_parse(body.begin(), body.end(), &handler);
  page.Rows = handler.Rows();
  // A parse that succeeds but never met a 'value' array also fails.
  if (!parsed || !handler.SawList()) {
    page.Message = handler.Message().empty() ? std::string("geen lijst 'value'") : handler.Message();
    // Removes the rows this page appended before it failed.
    taken.resize(before);
    return page;
  }
  page.NextLink = handler.NextLink();
  page.Ok = true;
  return page;
}

}  // namespace pc::series
