/*
 * Serves the read-only table of installment totals over all components to a Qt table view, and
 * provides a view that reports focus changes and the copy key to its owner. Refill resets the
 * model and asks the callback for the current set, so the table is computed again only when the
 * owner calls it; between refills every role is answered from the cached table_. The view allows
 * no editing and one contiguous selection, whose bounding box SelectedRect hands to the owner for
 * copying.
 */
#include "gui/installments/installment_totals_model.h"

#include <QColor>
#include <algorithm>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>

#include "gui/common/qt_text.h"

namespace pc::gui {

TInstallmentTotalsModel::TInstallmentTotalsModel(std::function<const TTermijnConfig*()> set, QObject* parent)
    : QAbstractTableModel(parent), set_(std::move(set)) {}

void TInstallmentTotalsModel::Refill() {
  beginResetModel();
  // The callback may be empty or return null when the document has no installments; the table is
  // then empty, with zero rows and columns.
  const TTermijnConfig* set = set_ ? set_() : nullptr;
  table_ = set ? ComputeInstallmentTotals(*set) : TInstallmentTotals{};
  endResetModel();
}

int TInstallmentTotalsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : table_.RowCount();
}

int TInstallmentTotalsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : table_.ColumnCount();
}

QVariant TInstallmentTotalsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int row = index.row();
  const int column = index.column();
  switch (role) {
    case Qt::DisplayRole:
      // A correction that rests on an estimated figure carries the sign.
      if (table_.Estimated(row, column))
        return ToQt(table_.CellText(row, column) + " " + std::string(kEstimateSign));
      return ToQt(table_.CellText(row, column));
    case Qt::ToolTipRole:
      return ToQt(table_.EstimateNotes(row, column));
    case Qt::TextAlignmentRole:
      return QVariant::fromValue((TInstallmentTotals::RightAligned(column) ? Qt::AlignRight : Qt::AlignLeft) |
                                 Qt::AlignVCenter);
    case Qt::ForegroundRole:
      // Only amount columns are coloured: a cell whose text begins with "-" turns maroon, and
      // every other cell keeps the view's default colour.
      if (table_.AmountColumn(column)) {
        const std::string text = table_.CellText(row, column);
        if (!text.empty() && text[0] == '-') return QColor(128, 0, 0);
      }
      return {};
    case Qt::FontRole:
      // The totals row and the last column are both drawn bold.
      if (table_.IsTotalsRow(row) || column == table_.ColumnCount() - 1) {
        QFont font;
        font.setBold(true);
        return font;
      }
      return {};
    default:
      return {};
  }
}

QVariant TInstallmentTotalsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  return ToQt(table_.Header(section));
}

Qt::ItemFlags TInstallmentTotalsModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

TInstallmentTotalsView::TInstallmentTotalsView(QWidget* parent) : QTableView(parent) {
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  verticalHeader()->hide();
  horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

// Takes the bounding box of every selected index, in model rows and columns: with cells (2,1) and
// (3,2) selected this gives top 2, left 1, bottom 3, right 2.
bool TInstallmentTotalsView::SelectedRect(int& top, int& left, int& bottom, int& right) const {
  const QModelIndexList selected = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
  if (selected.isEmpty()) return false;
  top = bottom = selected.front().row();
  left = right = selected.front().column();
  for (const QModelIndex& i : selected) {
    top = std::min(top, i.row());
    bottom = std::max(bottom, i.row());
    left = std::min(left, i.column());
    right = std::max(right, i.column());
  }
  return true;
}

void TInstallmentTotalsView::focusInEvent(QFocusEvent* event) {
  QTableView::focusInEvent(event);
  Q_EMIT focusEntered();
}

void TInstallmentTotalsView::focusOutEvent(QFocusEvent* event) {
  QTableView::focusOutEvent(event);
  Q_EMIT focusLeft();
}

void TInstallmentTotalsView::keyPressEvent(QKeyEvent* event) {
  // Copy is handed to the owner as a signal and the event is consumed, so the base class's own
  // handling of the copy key does not run; every other key goes to the table view.
  if (event->matches(QKeySequence::Copy)) {
    Q_EMIT copyRequested();
    return;
  }
  QTableView::keyPressEvent(event);
}

}  // namespace pc::gui
