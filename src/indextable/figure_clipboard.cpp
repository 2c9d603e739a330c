/*
 * Shows a component's month in the index grid and exchanges rectangles of figures as tab and CR
 * separated text. ShownFigure turns the table's GetIndex result into a display state, and copying
 * walks an area row by row through ShownFigureText. Pasting splits the text with ReadPasteFields
 * and reads every field before any write, then stores the figures with one SetFigures call per
 * column. Clearing writes 0 over own figures only. Each area function first checks the area with
 * ValidArea.
 */
#include "indextable/figure_clipboard.h"

#include <algorithm>

#include "common/number_text.h"

namespace pc {
namespace {

bool ValidArea(const TBDConfig& table, const TFigureArea& a) {
  // The whole rectangle must lie inside positions 1..Count() and rows 1..MonthCount();
  // FirstPosition 3 with Columns 2 needs Count() of at least 4.
  return a.Columns > 0 && a.Rows > 0 && a.FirstPosition >= 1 && a.FirstRow >= 1 &&
         a.FirstPosition + a.Columns - 1 <= table.Count() && a.FirstRow + a.Rows - 1 <= table.MonthCount();
}

// The texts statistical tables and spreadsheets put where a month has no
// figure: such a field leaves the month as it is.
bool IsMissingFigureMark(std::string_view text) {
  // Blanks and tabs are removed and ASCII capitals lowered, so " N.B. " matches "n.b.".
  std::string t;
  for (char c : text)
    if (c != ' ' && c != '\t') t += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return t.empty() || t == "." || t == "x" || t == "-" || t == "n.b." || t == "nb" || t == "n.b";
}

}  // namespace

TShownFigure ShownFigure(const TBDConfig& table, int position, int row) {
  const TMonthKey key = table.MonthAt(row);
  // A row without a month key (0) or a position outside 1..Count() shows Empty.
  if (key == 0 || position < 1 || position > table.Count()) return {};
  const TIndexLookup l = table.GetIndex(key, position);
  switch (l.Code) {
    // Only own figures carry the provisional flag; any result code not listed shows as Empty.
    case TIndexResult::Own: return {l.Figure, TFigureState::Own, table.IsProvisional(position, key)};
    case TIndexResult::Trend: return {l.Figure, TFigureState::Trend};
    case TIndexResult::CarriedForward: return {l.Figure, TFigureState::CarriedForward};
    default: return {};
  }
}

std::string ShownFigureText(const TBDConfig& table, int position, int row) {
  const TShownFigure f = ShownFigure(table, position, row);
  return f.State == TFigureState::Empty ? std::string() : FormatTwoDecimals(2, f.Figure);
}

std::string CopyFiguresText(const TBDConfig& table, const TFigureArea& area) {
  std::string text;
  if (!ValidArea(table, area)) return text;
  for (int r = 0; r < area.Rows; ++r) {
    // A carriage return goes only between rows, never after the last.
    if (r > 0) text += '\r';
    for (int c = 0; c < area.Columns; ++c) {
      if (c > 0) text += '\t';
      const std::string cell = ShownFigureText(table, area.FirstPosition + c, area.FirstRow + r);
      // An empty cell becomes one blank, which IsMissingFigureMark reads as missing, so pasting
      // the text back leaves such months as they are.
      text += cell.empty() ? std::string(" ") : cell;
    }
  }
  return text;
}

std::vector<TPasteField> ReadPasteFields(std::string_view text, int columns, int rows) {
  std::vector<TPasteField> fields;
  if (columns <= 0 || rows <= 0) return fields;
  int column = 0;
  int row = 0;
  std::string field;
  auto endField = [&] {
    // Fields right of the area are dropped, but the column counter still advances past them.
    if (column < columns) fields.push_back({column, row, field});
    field.clear();
  };
  for (std::size_t i = 0; i < text.size() && row < rows; ++i) {
    const auto ch = static_cast<unsigned char>(text[i]);
    if (ch == '\t') {
      endField();
      ++column;
    } else if (ch == '\r' || ch == '\n') {
      // Consumes CR LF as one terminator, so it does not produce an extra empty row.
      if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      endField();
      column = 0;
      ++row;
    } else if (ch >= 32 && ch <= 126) {
      field += static_cast<char>(ch);
    }
  }
  // A trailing field without a terminator counts only when it has text, so a text ending in a tab
  // adds no empty field.
  if (!field.empty() && row < rows && column < columns) fields.push_back({column, row, field});
  return fields;
}

TPasteResult PasteFigures(TBDConfig& table, std::string_view text, const TFigureArea& area) {
  TPasteResult result;
  if (!ValidArea(table, area)) return result;
  const std::vector<TPasteField> fields = ReadPasteFields(text, area.Columns, area.Rows);
  std::vector<std::vector<TBDConfig::TRowFigure>> columns(static_cast<std::size_t>(area.Columns));
  for (const TPasteField& f : fields) {
    if (IsMissingFigureMark(f.Text)) continue;
    const std::optional<double> value = TryReadFigure(f.Text);
    if (!value) {
      // Refusal resets the count and returns before any SetFigures call, so the table is
      // untouched.
      result.Refused = f;
      result.FieldsWritten = 0;
      return result;
    }
    ++result.FieldsWritten;
    result.LastColumn = std::max(result.LastColumn, f.Column);
    // The row offset becomes a grid row; figures are grouped per column so each column is written
    // in one call.
    columns[static_cast<std::size_t>(f.Column)].push_back({area.FirstRow + f.Row, *value});
  }
  for (int c = 0; c < area.Columns; ++c) {
    const auto& figures = columns[static_cast<std::size_t>(c)];
    if (!figures.empty() && table.SetFigures(area.FirstPosition + c, figures)) result.Changed = true;
  }
  return result;
}

bool ClearFigureArea(TBDConfig& table, const TFigureArea& area) {
  if (!ValidArea(table, area)) return false;
  bool changed = false;
  for (int c = 0; c < area.Columns; ++c) {
    const int position = area.FirstPosition + c;
    std::vector<TBDConfig::TRowFigure> figures;
    for (int r = 0; r < area.Rows; ++r) {
      const int row = area.FirstRow + r;
      // Only cells showing their own figure are written as 0; carried-forward and trend cells are
      // left alone.
      if (ShownFigure(table, position, row).State == TFigureState::Own) figures.push_back({row, 0});
    }
    if (!figures.empty() && table.SetFigures(position, figures)) changed = true;
  }
  return changed;
}

}  // namespace pc
