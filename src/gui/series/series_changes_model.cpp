/*
 * Shows a list of figure changes as a read-only table with four columns: component, month, old
 * figure and new figure. SetRows replaces the whole list with a model reset. data derives each
 * cell's text, alignment, tooltip and colour from the row's change.
 */
#include "gui/series/series_changes_model.h"

#include <QColor>

#include "common/date_text.h"
#include "common/number_text.h"
#include "gui/common/qt_text.h"

namespace pc::gui {
namespace {

QString FigureText(double figure, bool provisional) {
  // A zero figure shows as a dash, and a provisional one gets " *" after the number.
  if (figure == 0) return QStringLiteral("-");
  QString text = QString::fromLatin1(FormatTwoDecimals(2, figure));
  if (provisional) text += QStringLiteral(" *");
  return text;
}

}  // namespace

void TSeriesChangesModel::SetRows(std::vector<TSeriesChangeRow> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

int TSeriesChangesModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TSeriesChangesModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 4; }

QVariant TSeriesChangesModel::data(const QModelIndex& index, int role) const {
  // A row past the end gives an empty value.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const TSeriesChangeRow& row = rows_[static_cast<std::size_t>(index.row())];
  const series::TFigureChange& c = row.Change;
  switch (role) {
    case Qt::DisplayRole:
      switch (index.column()) {
        case 0: return ToQt(row.Component);
        case 1:
          return ToQt(MonthName(KeyMonth(c.Month)) + " " + std::to_string(YearOfIndex(KeyYearIndex(c.Month))));
        case 2: return FigureText(c.Old, c.OldProvisional);
        // Column 3, and any column number above it, shows the new figure.
        default: return FigureText(c.New, c.NewProvisional);
      }
    case Qt::TextAlignmentRole:
      // The two figure columns are right-aligned and the others left-aligned.
      return index.column() >= 2 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ToolTipRole:
      // This is checked before the provisional case, so a figure that turns final from a nonzero
      // provisional one gets its own tip.
      if (c.OldProvisional && !c.NewProvisional && c.Old != 0) return QStringLiteral("voorlopig wordt definitief");
      if (c.NewProvisional) return QStringLiteral("voorlopig cijfer");
      return {};
    case Qt::ForegroundRole:
      // Only the new-figure column is coloured, and only while that figure is provisional.
      if (index.column() == 3 && c.NewProvisional) return QColor(176, 88, 0);
      return {};
    default: return {};
  }
}

QVariant TSeriesChangesModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case 0: return QStringLiteral("Bestanddeel");
    case 1: return QStringLiteral("Maand");
    case 2: return QStringLiteral("Was");
    default: return QStringLiteral("Wordt");
  }
}

}  // namespace pc::gui
