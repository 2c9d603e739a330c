/*
 * Implements the report connections: each class maps a row and column number onto texts of the
 * prepared report data. The header classes derive from TSingleRow and copy their values in the
 * constructor. The detail, summary and totals classes keep a reference to the data, so that data
 * must outlive the connection. The index detail and the installment totals split the components
 * into column groups sized by the page-width helpers, repeating every month or installment row
 * once per group. Callers resolve column names once with ColumnIndex and then read by number.
 */
#include "reports/report_connections.h"

#include <algorithm>
#include <cmath>

#include "common/date_text.h"
#include "common/date_time.h"
#include "common/number_text.h"

namespace pc::reports {
namespace {

// The fixed number of cap, col and colI names the index detail always declares, whatever its
// columns per page.
constexpr int kIndexColumnsMax = 50;

// A header connection: one row of values in column order.
class TSingleRow : public TReportConnection {
 public:
  int RowCount() const override { return 1; }
  // Only row 0 exists; any other row, or a column beyond the stored values, gives empty.
  std::string Value(int row, int column) const override {
    if (row != 0 || column < 0 || column >= static_cast<int>(values_.size())) return {};
    return values_[static_cast<std::size_t>(column)];
  }

 protected:
  std::vector<std::string> values_;
};

class TIndexMain final : public TSingleRow {
 public:
  TIndexMain(const TIndexReportData& data, TDateTime today) {
    columns_ = {"opdrGvr", "rapDate", "www", "logo", "Trend"};
    // When both apply, the trend warning and the provisional legend are joined by three spaces;
    // either one alone stands without the separator. The logo column is always an empty text.
    std::string notes = data.TrendUsed ? kIndexTrendWarning : "";
    if (data.ProvisionalUsed) notes += std::string(notes.empty() ? "" : "   ") + kProvisionalLegend;
    values_ = {data.Header.Client, ReportDateText(today), kReportWebAddress, "", notes};
  }
};

class TIndexDetail final : public TReportConnection {
 public:
  // The per-page count is clamped to 1..50, but all 50 caption names and value pairs are still
  // declared, so the unused ones answer empty.
  TIndexDetail(const TIndexReportData& data, int columns)
      : data_(data), columns_per_page_(std::clamp(columns, 1, kIndexColumnsMax)) {
    columns_ = {"lastRow", "periode"};
    for (int j = 0; j < kIndexColumnsMax; ++j) columns_.push_back("cap" + std::to_string(j));
    for (int j = 0; j < kIndexColumnsMax; ++j) {
      columns_.push_back("col" + std::to_string(j));
      columns_.push_back("colI" + std::to_string(j));
    }
  }
  int RowCount() const override {
    const int months = static_cast<int>(data_.Rows.size());
    // One row per month per column group. For example, 3 months and 120 components at 50 per page
    // give 3 groups and 9 rows; no months give no rows.
    return months == 0 ? 0 : IndexColumnGroups(data_.Count(), columns_per_page_) * months;
  }
  std::string Value(int row, int column) const override {
    if (row < 0 || row >= RowCount() || column < 0) return {};
    const int months = static_cast<int>(data_.Rows.size());
    // Rows run group by group. In that example, row 7 is group 2, month 1, so cap0 there shows
    // component 100. lastRow is "1" on the final month of every group.
    const int group = row / months;
    const TIndexReportRow& month = data_.Rows[static_cast<std::size_t>(row % months)];
    if (column == 0) return (row + 1) % months == 0 ? "1" : "0";
    if (column == 1) return month.Month;
    // Columns 2..51 are captions. From 52 on they alternate colj and colIj, so column 52+2j holds
    // component j's plain value and 53+2j its italic one.
    if (column < 2 + kIndexColumnsMax) {
      const int position = group * columns_per_page_ + (column - 2);
      return position < data_.Count() ? data_.Captions[static_cast<std::size_t>(position)] : std::string();
    }
    const int pair = column - 2 - kIndexColumnsMax;
    if (pair >= 2 * kIndexColumnsMax) return {};
    const int position = group * columns_per_page_ + pair / 2;
    if (position >= static_cast<int>(month.Cells.size())) return {};
    const TIndexReportCell& cell = month.Cells[static_cast<std::size_t>(position)];
    const bool italicColumn = pair % 2 == 1;
    // The text goes to exactly one column of the pair: trend figures to the italic column, all
    // others to the plain one.
    return (cell.Kind == TFigureKind::Trend) == italicColumn ? cell.Text : std::string();
  }

 private:
  const TIndexReportData& data_;
  int columns_per_page_;
};

// Gives the share of part in whole as a percentage with two decimals; a whole of 0 or less gives
// 0. For example, 250 of 1000 gives 25.
std::string Ratio(double part, double whole) {
  return FormatTwoDecimals(2, whole > 0 ? part / whole * 100 : 0);
}

class TInstallmentMain final : public TSingleRow {
 public:
  TInstallmentMain(const TInstallmentReportData& data, TDateTime today) {
    columns_ = {"PrjName", "rapDate", "www", "logo", "TotBedrag", "TotCor",
                "TotTermijn", "TotVarPerc", "TotCorPerc", "Trend"};
    // Amounts and corrections are summed over all sections, but the installments total comes from
    // the last section's summary, and is 0 without sections. TotVarPerc sets the amount against
    // the installments, and TotCorPerc sets the correction against the amount.
    double amount = 0;
    double correction = 0;
    for (const TReportSection& section : data.Sections) {
      amount += section.Summary.TotalAmount;
      correction += section.Summary.TotalCorrection;
    }
    const double installments = data.Sections.empty() ? 0 : data.Sections.back().Summary.InstallmentsTotal;
    values_ = {data.Header.ProjectName,
               ReportDateText(today),
               kReportWebAddress,
               "",
               FormatAmount(amount),
               FormatAmount(correction),
               FormatAmount(installments),
               Ratio(amount, installments),
               Ratio(correction, amount),
               data.TrendUsed ? kInstallmentTrendWarning : ""};
  }
};

class TInstallmentDetail final : public TReportConnection {
 public:
  explicit TInstallmentDetail(const TInstallmentReportData& data) : data_(data) {
    columns_ = {"opdrGev",  "opdrNem",    "aanbesteding", "peilDatum", "aanvang", "bdnaam",
                "termijn",  "startDatum", "eindDatum",    "dagen",     "bedrag",  "bdPerc",
                "bdBedrag", "corPerc",    "corBedrag",    "lastRow"};
    // firstRow_ holds each section's first flat row: sections with 4, 0 and 3 lines give {0, 4, 4}
    // and 7 rows. The header dates are formatted once here rather than on every row.
    int first = 0;
    for (const TReportSection& section : data.Sections) {
      firstRow_.push_back(first);
      first += static_cast<int>(section.Lines.size());
    }
    rows_ = first;
    tender_ = ReportDateText(data.Header.TenderDate);
    reference_ = ReportDateText(data.Header.PriceReferenceDate);
    start_ = ReportDateText(data.Header.StartOfWorks);
  }
  int RowCount() const override { return rows_; }
  std::string Value(int row, int column) const override {
    if (row < 0 || row >= rows_) return {};
    const auto next = std::upper_bound(firstRow_.begin(), firstRow_.end(), row);
    const auto s = static_cast<std::size_t>(next - firstRow_.begin() - 1);
    const TReportSection& section = data_.Sections[s];
    const int index = row - firstRow_[s];
    const TReportLine& line = section.Lines[static_cast<std::size_t>(index)];
    switch (column) {
      case 0: return data_.Header.Client;
      case 1: return data_.Header.Contractor;
      case 2: return tender_;
      case 3: return reference_;
      case 4: return start_;
      case 5: return section.Summary.Caption;
      case 6: return line.Name;
      case 7: return line.BeginDate;
      case 8: return line.EndDate;
      case 9: return line.Days;
      case 10: return line.Amount;
      case 11: return line.Share;
      case 12: return line.ComponentAmount;
      case 13: return line.Change;
      case 14: return line.Correction;
      // lastRow is "1" only on the last line of a section that has at least two lines.
      case 15: {
        const int count = static_cast<int>(section.Lines.size());
        return count >= 2 && index == count - 1 ? "1" : "0";
      }
      default: return {};
    }
  }

 private:
  const TInstallmentReportData& data_;
  std::vector<int> firstRow_;
  int rows_ = 0;
  std::string tender_, reference_, start_;
};

class TInstallmentSummary final : public TReportConnection {
 public:
  explicit TInstallmentSummary(const TInstallmentReportData& data) : data_(data) {
    columns_ = {"Naam", "Bedrag", "Cor"};
  }
  // One row per section, in order.
  int RowCount() const override { return static_cast<int>(data_.Sections.size()); }
  std::string Value(int row, int column) const override {
    if (row < 0 || row >= RowCount()) return {};
    const TComponentSummary& s = data_.Sections[static_cast<std::size_t>(row)].Summary;
    switch (column) {
      case 0: return s.Caption;
      case 1: return s.TotalAmountText;
      case 2: return s.TotalCorrectionText;
      default: return {};
    }
  }

 private:
  const TInstallmentReportData& data_;
};

class TInstallmentTotalsData final : public TReportConnection {
 public:
  TInstallmentTotalsData(const TInstallmentReportData& data, int columns)
      : table_(data.Totals), columns_per_(std::max(1, columns)) {
    columns_ = {"lastRow", "termijn", "startDatum", "eindDatum", "dagen", "bedrag"};
    for (int i = 0; i < columns_per_; ++i) columns_.push_back("cap" + std::to_string(i));
    for (int i = 0; i < columns_per_; ++i) columns_.push_back("val" + std::to_string(i));
    columns_.push_back("capTot");
    columns_.push_back("tot");
    const int n = static_cast<int>(table_.Components.size());
    groups_ = n == 0 ? 0 : (n + columns_per_ - 1) / columns_per_;
  }
  // For example, 7 components at 3 per group give 3 groups, and a table of 5 rows then gives 15
  // rows. A table without rows gives 0 here, so Value returns before dividing by its row count.
  int RowCount() const override { return groups_ * table_.RowCount(); }
  std::string Value(int row, int column) const override {
    if (row < 0 || row >= RowCount() || column < 0) return {};
    const int group = row / table_.RowCount();
    const int r = row % table_.RowCount();
    const bool lastGroup = group == groups_ - 1;
    if (column == 0) return r == table_.RowCount() - 1 ? "1" : "";
    // Columns 1..4 map to table columns 0..3, and bedrag maps to table column 4. Components start
    // at table column 5.
    if (column <= 4) return table_.CellText(r, column - 1);
    if (column == 5) return table_.CellText(r, 4);
    const int k = column - 6;
    if (k < 2 * columns_per_) {
      // The first columns_per_ values of k select captions and the next columns_per_ select
      // values, both for the same component. In the last group of the example only component 6
      // appears, so cap1 and cap2 are empty.
      const int component = group * columns_per_ + k % columns_per_;
      if (component >= static_cast<int>(table_.Components.size())) return {};
      if (k < columns_per_) return table_.Header(5 + component);
      return Shown(r, 5 + component);
    }
    // capTot and tot, taken from the table's last column, appear only in the last group.
    if (!lastGroup) return {};
    if (k == 2 * columns_per_) return table_.Header(table_.ColumnCount() - 1);
    if (k == 2 * columns_per_ + 1) return Shown(r, table_.ColumnCount() - 1);
    return {};
  }

 private:
  std::string Shown(int row, int column) const {
    std::string text = table_.CellText(row, column);
    // An estimated cell gets a space and kEstimateSign appended.
    if (table_.Estimated(row, column)) text += " " + std::string(kEstimateSign);
    return text;
  }

  const TInstallmentTotals& table_;
  int columns_per_ = 1;
  int groups_ = 0;
};

}  // namespace

int TotalsColumnsPerPage(double pageWidthMm, double fixedMm, double componentMm) {
  // A component width that is not positive, including NaN, gives 1. The room left subtracts two 12
  // mm margins, the fixed columns and one componentMm for the total column. For example, width
  // 297, fixed 90 and component 25 give 158/25 = 6.32, so 6. Below 1 gives 1, and anything above
  // kMaxComponents is capped.
  if (!(componentMm > 0)) return 1;
  const double room = (pageWidthMm - 24.0 - fixedMm - componentMm) / componentMm;
  if (!(room >= 1)) return 1;
  return room > kMaxComponents ? kMaxComponents : static_cast<int>(room);
}

std::unique_ptr<TReportConnection> InstallmentTotalsConnection(const TInstallmentReportData& data, int columns) {
  return std::make_unique<TInstallmentTotalsData>(data, columns);
}

std::string ReportDateText(TDateTime date) {
  // Keeps the text after the first ") " of the stamp, dropping the parenthesised prefix; a stamp
  // without that separator gives empty.
  const std::string stamp = DateStamp(date);  // "(20070705) 05 juli 2007"
  const auto close = stamp.find(") ");
  return close == std::string::npos ? std::string() : stamp.substr(close + 2);
}

int IndexColumnsPerPage(double pageWidthMm, double figureLeftMm) {
  // For example, width 297 with figures starting at 40 mm gives 239/19 = 12.58, so 12 columns. NaN
  // or less than 1 gives 1.
  const double room = (pageWidthMm - figureLeftMm - 18.0) / 19.0;
  if (std::isnan(room) || room < 1) return 1;
  return room >= kIndexColumnsMax ? kIndexColumnsMax : static_cast<int>(room);
}

int IndexColumnGroups(int componentCount, int columns) {
  // Rounds up: 120 components at 50 per page give 119/50+1 = 3 groups, and no components give 0.
  if (componentCount <= 0) return 0;
  const int k = std::clamp(columns, 1, kIndexColumnsMax);
  return (componentCount - 1) / k + 1;
}

int TReportConnection::ColumnIndex(std::string_view name) const {
  // A linear search that returns the first match. The -1 for an unknown name flows into Value,
  // where every connection here answers empty for a negative column.
  const auto it = std::find(columns_.begin(), columns_.end(), name);
  return it == columns_.end() ? -1 : static_cast<int>(it - columns_.begin());
}

std::string TReportConnection::Value(int row, std::string_view name) const {
  return Value(row, ColumnIndex(name));
}

// The header connections copy their values, while the detail, summary and totals connections
// returned below keep references to `data`.
std::unique_ptr<TReportConnection> IndexMainConnection(const TIndexReportData& data, TDateTime today) {
  return std::make_unique<TIndexMain>(data, today);
}
std::unique_ptr<TReportConnection> IndexDetailConnection(const TIndexReportData& data, int columns) {
  return std::make_unique<TIndexDetail>(data, columns);
}
std::unique_ptr<TReportConnection> InstallmentMainConnection(const TInstallmentReportData& data,
                                                             TDateTime today) {
  return std::make_unique<TInstallmentMain>(data, today);
}
std::unique_ptr<TReportConnection> InstallmentDetailConnection(const TInstallmentReportData& data) {
  return std::make_unique<TInstallmentDetail>(data);
}
std::unique_ptr<TReportConnection> InstallmentSummaryConnection(const TInstallmentReportData& data) {
  return std::make_unique<TInstallmentSummary>(data);
}

}  // namespace pc::reports
