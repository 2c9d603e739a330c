/*
 * Draws and drives the installment grid: a QTableView over TInstallmentGridModel, with a delegate
 * that paints each cell from the model's roles and edits it in a QLineEdit. The view decides which
 * triggers and keys open an editor, turns clipboard keys, group-mark clicks and right clicks into
 * signals for its owner, and reports focus entering and leaving the grid. When an editor closes,
 * the cursor goes to the cell held in rowAfterCommit_ and then follows Tab, Shift+Tab or Enter to
 * the next editable cell. Rows passed in and out of its methods are grid rows, converted with the
 * model's GridRow and ModelRow.
 */
#include "gui/installments/installment_grid_view.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QFontMetrics>
#include <QPainter>

#include "gui/common/commit_on_enter.h"
#include "gui/installments/installment_grid_model.h"

namespace pc::gui {
namespace {

constexpr int kRowHeight = 18;

// Only the first character of the key's text is tested, so digits on the main keys and on the
// keypad both count.
bool IsDigitKey(const QKeyEvent& key) { return !key.text().isEmpty() && key.text().at(0).isDigit(); }

}  // namespace

TInstallmentGrid::TInstallmentGrid(QWidget* parent) : QTableView(parent) {
  setItemDelegate(new TInstallmentCellDelegate(this));
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  // AnyKeyPressed lets typing start an edit; edit() below narrows it per column to the keys
  // KeyOpensEditor accepts.
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed |
                  QAbstractItemView::EditKeyPressed);
  setTabKeyNavigation(true);
  setWordWrap(false);
  setCornerButtonEnabled(false);
  verticalHeader()->hide();
  // The minimum is set to the same 18 pixels as the default size.
  verticalHeader()->setDefaultSectionSize(kRowHeight);
  verticalHeader()->setMinimumSectionSize(kRowHeight);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  QFont grid(QStringLiteral("Arial"));
  grid.setPointSize(8);
  setFont(grid);
  setShowGrid(true);
  setGridStyle(Qt::SolidLine);
}

void TInstallmentGrid::SetGridModel(TInstallmentGridModel* model) {
  model_ = model;
  setModel(model);
}

void TInstallmentGrid::ApplyColumnWidths() {
  if (!model_ || !model_->Grid()) return;
  // Every column's width is derived from the width of column 6's caption in the header font;
  // nothing happens until the model has a grid.
  const QString caption = model_->headerData(6, Qt::Horizontal, Qt::DisplayRole).toString();
  const int captionWidth = horizontalHeader()->fontMetrics().horizontalAdvance(caption);
  for (int c = 0; c < kGridColumns; ++c) setColumnWidth(c, TTermijnGrid::ColumnWidth(c, captionWidth));
}

void TInstallmentGrid::AbandonEdit() {
  if (!Editing()) return;
  // No commitData is called, so the typed text never reaches the model.
  if (QWidget* editor = indexWidget(currentIndex()))
    closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

void TInstallmentGrid::FinishEdit() {
  if (!Editing()) return;
  if (QWidget* editor = indexWidget(currentIndex())) {
    // commitData runs the delegate's setModelData, which passes the text to the model's commit
    // callback; only then is the editor closed.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

QString TInstallmentGrid::EditorText() const {
  // Empty when no editor is open or the current cell's editor is not a line edit.
  if (!Editing()) return QString();
  const auto* line = qobject_cast<const QLineEdit*>(indexWidget(currentIndex()));
  return line ? line->text() : QString();
}

int TInstallmentGrid::CurrentGridRow() const {
  const QModelIndex current = currentIndex();
  // 0 means no current cell, since a valid cell's grid row is at least 1.
  return current.isValid() ? TInstallmentGridModel::GridRow(current.row()) : 0;
}

int TInstallmentGrid::CurrentColumn() const {
  const QModelIndex current = currentIndex();
  return current.isValid() ? current.column() : 0;
}

void TInstallmentGrid::SelectCell(int row, int column) {
  if (!model_ || model_->rowCount() == 0) return;
  // Both are clamped into the model: grid row 0 becomes model row 0, and a row past the end
  // selects the last row.
  const int r = std::clamp(TInstallmentGridModel::ModelRow(row), 0, model_->rowCount() - 1);
  const int c = std::clamp(column, 0, kGridColumns - 1);
  setCurrentIndex(model_->index(r, c));
}

bool TInstallmentGrid::SelectedRect(int& top, int& left, int& bottom, int& right) const {
  if (!model_ || model_->rowCount() == 0) return false;
  const QModelIndexList selected = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
  // With nothing selected the current cell alone is the rectangle, in grid rows.
  if (selected.isEmpty()) {
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return false;
    top = bottom = TInstallmentGridModel::GridRow(current.row());
    left = right = current.column();
    return true;
  }
  // The smallest rectangle holding every selected index; rows stay model rows until converted
  // below.
  top = left = std::numeric_limits<int>::max();
  bottom = right = -1;
  for (const QModelIndex& i : selected) {
    top = std::min(top, i.row());
    bottom = std::max(bottom, i.row());
    left = std::min(left, i.column());
    right = std::max(right, i.column());
  }
  top = TInstallmentGridModel::GridRow(top);
  bottom = TInstallmentGridModel::GridRow(bottom);
  return true;
}

bool TInstallmentGrid::KeyOpensEditor(int column, const QKeyEvent& key) const {
  const int k = key.key();
  // Backspace, Return, Enter, F2 and digits open any editable cell.
  if (k == Qt::Key_Backspace || k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_F2) return true;
  if (IsDigitKey(key)) return true;
  const bool keypad = key.modifiers() & Qt::KeypadModifier;
  // Column 1 also opens on a letter or any keypad key, columns 5 and 6 (the cells with the euro
  // sign) on a minus sign, and every other column on nothing more.
  switch (column) {
    case 1: return keypad || (!key.text().isEmpty() && key.text().at(0).isLetter());
    case 5:
    case 6: return k == Qt::Key_Minus;
    default: return false;
  }
}

bool TInstallmentGrid::ClipboardKey(const QKeyEvent& key) const {
  // Only Shift, Ctrl and Alt are compared, so Keypad or Meta do not stop a match; the keys caught
  // are Ctrl+C, Ctrl+Insert, Ctrl+X, Ctrl+V, Shift+Delete, Shift+Insert and a plain Delete.
  const Qt::KeyboardModifiers mods = key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const int k = key.key();
  if (mods == Qt::ControlModifier) return k == Qt::Key_C || k == Qt::Key_Insert || k == Qt::Key_X || k == Qt::Key_V;
  if (mods == Qt::ShiftModifier) return k == Qt::Key_Delete || k == Qt::Key_Insert;
  return mods == Qt::NoModifier && k == Qt::Key_Delete;
}

bool TInstallmentGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  if (trigger == AnyKeyPressed || trigger == EditKeyPressed || trigger == DoubleClicked) {
    // A selection of more than one cell, or a cell the model does not mark editable, never opens
    // an editor by click or key.
    if (selectionModel() && selectionModel()->selectedIndexes().size() > 1) return false;
    if (!index.isValid() || !(model_ && model_->flags(index) & Qt::ItemIsEditable)) return false;
    // A key press the column does not accept is refused here, before Qt creates the editor.
    if (trigger == AnyKeyPressed && event && event->type() == QEvent::KeyPress &&
        !KeyOpensEditor(index.column(), *static_cast<QKeyEvent*>(event)))
      return false;
  }
  return QTableView::edit(index, trigger, event);
}

void TInstallmentGrid::MoveToEditableCell(bool forward) {
  if (!model_ || !model_->Grid() || !currentIndex().isValid()) return;
  int row = CurrentGridRow();
  int column = CurrentColumn();
  // NextEditableCell moves row and column in place to the next editable cell in the chosen
  // direction; SelectCell then clamps them into the model.
  model_->Grid()->NextEditableCell(row, column, forward);
  SelectCell(row, column);
}

void TInstallmentGrid::MoveDownToEditableCell() {
  const QModelIndex current = currentIndex();
  if (!model_ || !current.isValid()) return;
  // Searches down the same column for the first editable cell; when there is none the cursor stays
  // where it is.
  for (int r = current.row() + 1; r < model_->rowCount(); ++r) {
    const QModelIndex below = model_->index(r, current.column());
    if (model_->flags(below) & Qt::ItemIsEditable) {
      setCurrentIndex(below);
      return;
    }
  }
}

void TInstallmentGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // Tab in an editor: the edit is stored, then the cursor moves as Tab does
  // without an editor; no editor opens on the next cell. Enter stores it and
  // goes down a row, as a spreadsheet does.
  const bool next = hint == QAbstractItemDelegate::EditNextItem;
  const bool previous = hint == QAbstractItemDelegate::EditPreviousItem;
  const bool down = hint == QAbstractItemDelegate::SubmitModelCache;
  // The Tab and Enter hints are turned into NoHint so QTableView neither moves the cursor nor
  // opens the next editor; the moves below replace them.
  QTableView::closeEditor(editor, next || previous || down ? QAbstractItemDelegate::NoHint : hint);
  // A nonzero rowAfterCommit_ places the cursor on that grid row and columnAfterCommit_ once and
  // is then cleared, so a Tab or Enter move below starts from that cell.
  if (rowAfterCommit_ > 0) {
    SelectCell(rowAfterCommit_, columnAfterCommit_);
    rowAfterCommit_ = 0;
  }
  if (next || previous) MoveToEditableCell(next);
  if (down) MoveDownToEditableCell();
}

bool TInstallmentGrid::event(QEvent* e) {
  // Accepting ShortcutOverride for the clipboard keys keeps window shortcuts from taking them, so
  // they reach keyPressEvent; while an editor is open the line edit gets them instead.
  if (e->type() == QEvent::ShortcutOverride && !Editing()) {
    auto* key = static_cast<QKeyEvent*>(e);
    if (ClipboardKey(*key)) {
      e->accept();
      return true;
    }
  }
  return QTableView::event(e);
}

void TInstallmentGrid::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers mods =
      event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const int k = event->key();
  // Tab and Shift+Tab (Backtab) jump between editable cells only; with Ctrl or Alt held they go to
  // QTableView.
  if ((k == Qt::Key_Tab || k == Qt::Key_Backtab) && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
    MoveToEditableCell(k == Qt::Key_Tab && !(mods & Qt::ShiftModifier));
    return;
  }
  if (!Editing() && ClipboardKey(*event)) {
    // A plain Delete asks for deletion; with Ctrl, X cuts, V pastes and C or Insert copies; with
    // Shift, Delete cuts and Insert pastes.
    if (mods == Qt::NoModifier) {
      Q_EMIT deleteRequested();
    } else if (mods == Qt::ControlModifier) {
      if (k == Qt::Key_X) Q_EMIT cutRequested();
      if (k == Qt::Key_V) Q_EMIT pasteRequested();
      if (k == Qt::Key_C || k == Qt::Key_Insert) Q_EMIT copyRequested();
    } else {
      if (k == Qt::Key_Delete) Q_EMIT cutRequested();
      if (k == Qt::Key_Insert) Q_EMIT pasteRequested();
    }
    return;
  }
  // Return, Enter and F2 go through edit(), which still checks editability and the selection size.
  if (!Editing() && (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_F2)) {
    edit(currentIndex(), EditKeyPressed, nullptr);
    return;
  }
  QTableView::keyPressEvent(event);
}

void TInstallmentGrid::mousePressEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  // A left click on a group mark in column 0 finishes any open edit first, then signals the grid
  // row; QTableView never sees the click, so the cursor does not move.
  if (event->button() == Qt::LeftButton && index.isValid() && index.column() == 0 &&
      index.data(TInstallmentGridModel::GroupMarkRole).toInt() != 0) {
    if (Editing()) FinishEdit();
    Q_EMIT groupClicked(TInstallmentGridModel::GridRow(index.row()));
    return;
  }
  if (event->button() == Qt::RightButton && !Editing()) {
    // The menu belongs to the cells: none on the empty part of the grid.
    if (!index.isValid()) return;
    // A right click moves the cursor to the clicked cell unless it falls inside a multi-cell
    // selection, which is kept for the menu; while editing, the click goes to QTableView.
    const bool single = !selectionModel() || selectionModel()->selectedIndexes().size() <= 1;
    if (single || !selectionModel()->isSelected(index)) setCurrentIndex(index);
    Q_EMIT contextMenuAt(event->globalPosition().toPoint());
    return;
  }
  QTableView::mousePressEvent(event);
}

void TInstallmentGrid::focusInEvent(QFocusEvent* event) {
  QTableView::focusInEvent(event);
  Q_EMIT focusEntered();
}

void TInstallmentGrid::focusOutEvent(QFocusEvent* event) {
  QTableView::focusOutEvent(event);
  // The grid's own editor and popups keep the grid the focused grid.
  if (event->reason() == Qt::PopupFocusReason) return;
  const QWidget* next = QApplication::focusWidget();
  if (next && isAncestorOf(next)) return;
  Q_EMIT focusLeft();
}

// ---- delegate ---------------------------------------------------------------

void TInstallmentCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
  painter->save();
  const QRect r = option.rect;
  // The highlight is drawn with alpha 70 of 255 over the background, so a selected cell keeps its
  // own colour visible.
  painter->fillRect(r, index.data(Qt::BackgroundRole).value<QColor>());
  const bool selected = option.state & QStyle::State_Selected;
  if (selected) {
    QColor highlight = option.palette.color(QPalette::Highlight);
    highlight.setAlpha(70);
    painter->fillRect(r, highlight);
  }
  const int mark = index.data(TInstallmentGridModel::GroupMarkRole).toInt();
  if (mark != 0) {
    // A 9 by 9 box centred in the cell shows a minus for any mark, with a vertical stroke added
    // for Collapsed to make a plus.
    const QRect box(r.center().x() - 4, r.center().y() - 4, 9, 9);
    painter->setPen(QColor(128, 128, 128));
    painter->setBrush(Qt::white);
    painter->drawRect(box);
    painter->setPen(Qt::black);
    painter->drawLine(box.left() + 2, box.center().y(), box.right() - 2, box.center().y());
    if (mark == static_cast<int>(TGroupMark::Collapsed))
      painter->drawLine(box.center().x(), box.top() + 2, box.center().x(), box.bottom() - 2);
  }
  QFont font = option.font;
  // Only the bold flag is taken from FontRole; family and size stay those of the view.
  font.setBold(index.data(Qt::FontRole).value<QFont>().bold());
  painter->setFont(font);
  painter->setPen(index.data(Qt::ForegroundRole).value<QColor>());
  const QRect textRect = r.adjusted(3, 0, -3, 0);
  const QString unit = index.data(TInstallmentGridModel::UnitRole).toString();
  // The euro sign is drawn at the left of the same rectangle, inset 3 pixels each side, while the
  // text keeps its own alignment.
  if (!unit.isEmpty()) painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, unit);
  const auto align = index.data(Qt::TextAlignmentRole).value<Qt::Alignment>();
  painter->drawText(textRect, static_cast<int>(align), index.data(Qt::DisplayRole).toString());
  // A correction resting on estimated figures: its sign after the unit.
  const QString sign = index.data(TInstallmentGridModel::EstimateRole).toString();
  if (!sign.isEmpty()) {
    // With a unit the sign starts 4 pixels after it: a 7-pixel euro sign puts the sign 11 pixels
    // into the text rectangle.
    const int offset = unit.isEmpty() ? 0 : QFontMetrics(font).horizontalAdvance(unit) + 4;
    painter->setPen(QColor(128, 0, 128));
    painter->drawText(textRect.adjusted(offset, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, sign);
  }
  // A black frame inset by one pixel marks each editable cell; the focus frame is drawn inside it.
  if (index.data(TInstallmentGridModel::EditableRole).toBool()) {
    painter->setPen(Qt::black);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(r.adjusted(1, 1, -2, -2));
  }
  if (option.state & QStyle::State_HasFocus) {
    painter->setPen(QPen(QColor(0, 0, 128), 1, Qt::DotLine));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(r.adjusted(2, 2, -3, -3));
  }
  painter->restore();
}

QWidget* TInstallmentCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                                const QModelIndex& index) const {
  auto* editor = new QLineEdit(parent);
  editor->setFrame(false);
  QFont font = option.font;
  font.setBold(true);
  editor->setFont(font);
  const int column = index.column();
  // The name column is left aligned and capped at kMaxInstallmentNameLength characters; every
  // other column is right aligned.
  editor->setAlignment(column == 1 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
  if (column == 1) editor->setMaxLength(static_cast<int>(kMaxInstallmentNameLength));
  // Every key stays as typed: the amount is read with the program's reading
  // rule, and a text that does not read is quoted in its message.
  editor->setProperty(kCommitOnEnterProperty, true);
  if (column == 5 || column == 6) {
    // The amount cells' "€" stays in view while the amount is typed.
    auto* unit = new QLabel(QString::fromUtf8("\u20ac"), editor);
    unit->setObjectName(QStringLiteral("UnitMark"));
    unit->setFont(font);
    unit->adjustSize();
    // The label is centred in the cell's height, never above the editor's top, and the text margin
    // keeps typed text 4 pixels clear of it.
    unit->move(3, std::max(0, (option.rect.height() - unit->height()) / 2));
    editor->setTextMargins(unit->width() + 4, 0, 0, 0);
  }
  return editor;
}

void TInstallmentCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  // The editor starts from EditRole: empty for a placeholder cell and the amount without thousands
  // dots.
  if (auto* line = qobject_cast<QLineEdit*>(editor)) line->setText(index.data(Qt::EditRole).toString());
}

void TInstallmentCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                            const QModelIndex& index) const {
  // setData hands the text to the model's commit callback; what the view shows changes only after
  // the model is refilled.
  if (auto* line = qobject_cast<QLineEdit*>(editor)) model->setData(index, line->text(), Qt::EditRole);
}

}  // namespace pc::gui
