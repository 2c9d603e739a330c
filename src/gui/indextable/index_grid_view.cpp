/*
 * Sets up the index grid's table view so that it, and not Qt's edit triggers, decides when the
 * cell editor opens. Edit triggers stay off; Enter, F2, Backspace, a digit and a double click on
 * the current cell open the editor, each through MayOpenEditor. Clipboard keys are claimed at
 * ShortcutOverride so window shortcuts do not take them, and keyPressEvent then turns them into
 * signals. edit and closeEditor wrap Qt's versions to report each editor open and close through
 * editingChanged, and closeEditor turns Enter in the editor into a move one row down. The delegate
 * draws the text using the model's font and colour roles.
 */
#include "gui/indextable/index_grid_view.h"

#include <QHeaderView>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

namespace pc::gui {

QWidget* TFigureDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                       const QModelIndex& /*index*/) const {
  // The editor keeps every key as typed: the page reads the text with the
  // program's reading rule and quotes it when it refuses it.
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QStringLiteral("FigureEditor"));
  edit->setProperty(kCommitOnEnterProperty, true);
  edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  edit->setFrame(false);
  return edit;
}

// EditRole gives the figure without the provisional " *". Selecting it all means the first key
// typed replaces it.
void TFigureDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* edit = static_cast<QLineEdit*>(editor);
  edit->setText(index.data(Qt::EditRole).toString());
  edit->selectAll();
}

void TFigureDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // A selected cell uses the highlighted-text colour, so its own figure colour does not show while
  // selected.
  const bool selected = option.state & QStyle::State_Selected;
  if (selected) painter->fillRect(option.rect, option.palette.brush(QPalette::Highlight));
  const QString text = index.data(Qt::DisplayRole).toString();
  // An empty cell draws no text, but it still gets its focus frame below.
  if (!text.isEmpty()) {
    const QVariant font = index.data(Qt::FontRole);
    painter->setFont(font.isValid() ? font.value<QFont>() : option.font);
    const QVariant colour = index.data(Qt::ForegroundRole);
    if (selected)
      painter->setPen(option.palette.color(QPalette::HighlightedText));
    else
      painter->setPen(colour.isValid() ? colour.value<QColor>() : option.palette.color(QPalette::Text));
    // The text is inset 2 pixels on the left and 3 on the right, right-aligned like the model's
    // alignment role.
    painter->drawText(option.rect.adjusted(2, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, text);
  }
  if (option.state & QStyle::State_HasFocus) {
    QStyleOptionFocusRect focus;
    // Copies the common style fields (state, palette, direction) from the item option into the
    // focus option.
    focus.QStyleOption::operator=(option);
    focus.rect = option.rect.adjusted(1, 1, -1, -1);
    focus.backgroundColor = option.palette.color(selected ? QPalette::Highlight : QPalette::Base);
    const QWidget* widget = option.widget;
    (widget ? widget->style() : QApplication::style())->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
  }
}

TIndexGridView::TIndexGridView(QWidget* parent) : QTableView(parent) {
  setItemDelegate(new TFigureDelegate(this));
  // No edit triggers, so Qt never opens an editor on its own. Every opening goes through
  // keyPressEvent, mouseDoubleClickEvent or OpenEditor.
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setTabKeyNavigation(true);
  setWordWrap(false);
  setContextMenuPolicy(Qt::CustomContextMenu);
  // Sections can be moved, but the signals send the logical index plus one, so the page gets the
  // model's component position and not the visual order.
  horizontalHeader()->setSectionsMovable(true);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(18);
  verticalHeader()->setFixedWidth(92);
  verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
  verticalHeader()->setHighlightSections(false);
  connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
          [this](int logical) { Q_EMIT headerDoubleClicked(logical + 1); });
  connect(horizontalHeader(), &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    const int logical = horizontalHeader()->logicalIndexAt(pos);
    // Context menus are not offered while a cell editor is open.
    if (logical >= 0 && !IsEditing())
      Q_EMIT headerMenuRequested(horizontalHeader()->mapToGlobal(pos), logical + 1);
  });
  connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    const QModelIndex index = indexAt(pos);
    if (index.isValid() && !IsEditing()) Q_EMIT figureMenuRequested(viewport()->mapToGlobal(pos), index);
  });
}

QLineEdit* TIndexGridView::Editor() const {
  if (!IsEditing()) return nullptr;
  // The editor is the index widget of the current cell. It is null when no editor is open.
  return qobject_cast<QLineEdit*>(indexWidget(currentIndex()));
}

void TIndexGridView::CommitEditor() {
  if (QLineEdit* editor = Editor()) {
    // The text is stored before the editor closes. NoHint closes it without the move down that
    // Enter makes.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

void TIndexGridView::AbandonEditor() {
  // RevertModelCache drops the typed text, and the cell shows the model's figure again.
  if (QLineEdit* editor = Editor()) closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

bool TIndexGridView::MayOpenEditor() const {
  // Needs no editor open, a current cell whose model flags allow editing, and the page's canOpen_
  // answering yes when it is set.
  return !IsEditing() && currentIndex().isValid() && (currentIndex().flags() & Qt::ItemIsEditable) &&
         (!canOpen_ || canOpen_());
}

bool TIndexGridView::OpenEditor(bool emptied) {
  if (!MayOpenEditor()) return false;
  // AllEditTriggers lets Qt's edit accept the request even though the view's own triggers are off.
  if (!edit(currentIndex(), QAbstractItemView::AllEditTriggers, nullptr)) return false;
  if (emptied)
    if (QLineEdit* editor = Editor()) editor->clear();
  return true;
}

TIndexGridView::TGridKey TIndexGridView::ClipboardKey(const QKeyEvent* e) {
  // Only Shift, Ctrl and Alt count, so a keypad flag does not block a match. Ctrl+Alt+C matches
  // nothing and gives None.
  const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const int key = e->key();
  if (mods == Qt::ControlModifier) {
    if (key == Qt::Key_C || key == Qt::Key_Insert) return TGridKey::Copy;
    if (key == Qt::Key_X) return TGridKey::Cut;
    if (key == Qt::Key_V) return TGridKey::Paste;
  }
  if (mods == Qt::ShiftModifier && key == Qt::Key_Delete) return TGridKey::Cut;
  if (mods == Qt::ShiftModifier && key == Qt::Key_Insert) return TGridKey::Paste;
  if (mods == Qt::NoModifier && key == Qt::Key_Delete) return TGridKey::Clear;
  return TGridKey::None;
}

bool TIndexGridView::event(QEvent* e) {
  // The grid takes its clipboard keys itself, before the window's shortcuts.
  if (e->type() == QEvent::ShortcutOverride && !IsEditing() && model() && model()->columnCount() > 0 &&
      ClipboardKey(static_cast<QKeyEvent*>(e)) != TGridKey::None) {
    // Accepting ShortcutOverride makes Qt deliver the key to keyPressEvent instead of a window
    // shortcut. While editing, or with no columns, the shortcuts keep the key.
    e->accept();
    return true;
  }
  return QTableView::event(e);
}

void TIndexGridView::keyPressEvent(QKeyEvent* e) {
  // Without a model, without columns or while editing, every key gets Qt's default handling.
  if (!model() || model()->columnCount() == 0 || IsEditing()) {
    QTableView::keyPressEvent(e);
    return;
  }
  switch (ClipboardKey(e)) {
    case TGridKey::Copy: Q_EMIT copyRequested(); return;
    case TGridKey::Cut: Q_EMIT cutRequested(); return;
    case TGridKey::Paste: Q_EMIT pasteRequested(); return;
    case TGridKey::Clear: Q_EMIT clearRequested(); return;
    case TGridKey::None: break;
  }
  const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const int key = e->key();
  if (mods == Qt::NoModifier && MayOpenEditor()) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F2) {
      OpenEditor(false);
      return;
    }
    if (key == Qt::Key_Backspace) {
      OpenEditor(true);
      return;
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
      // The digit goes into the editor, replacing the selected text.
      setEditTriggers(QAbstractItemView::AnyKeyPressed);
      edit(currentIndex(), QAbstractItemView::AnyKeyPressed, e);
      setEditTriggers(QAbstractItemView::NoEditTriggers);
      return;
    }
  }
  QTableView::keyPressEvent(e);
}

void TIndexGridView::mouseDoubleClickEvent(QMouseEvent* e) {
  const QModelIndex index = indexAt(e->position().toPoint());
  // Only a double click on the cell that is already current opens the editor; elsewhere Qt's
  // default handling moves the current cell.
  if (index.isValid() && index == currentIndex() && MayOpenEditor()) {
    OpenEditor(false);
    return;
  }
  QTableView::mouseDoubleClickEvent(e);
}

bool TIndexGridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* e) {
  const bool wasEditing = IsEditing();
  // Qt also calls edit itself, so editingChanged(true) is sent only when an editor really appears
  // where none was.
  const bool opened = QTableView::edit(index, trigger, e);
  if (!wasEditing && IsEditing()) Q_EMIT editingChanged(true);
  return opened;
}

void TIndexGridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  const bool wasEditing = IsEditing();
  // The current cell is captured before closing, because the move down is taken from it
  // afterwards.
  const QModelIndex current = currentIndex();
  // Qt gets NoHint in place of SubmitModelCache; the move that this hint stands for is made below
  // instead.
  QTableView::closeEditor(editor, hint == QAbstractItemDelegate::SubmitModelCache ? QAbstractItemDelegate::NoHint : hint);
  if (wasEditing && !IsEditing()) Q_EMIT editingChanged(false);
  // Enter in the editor stores the figure and goes to the next month, as
  // a spreadsheet does.
  if (hint == QAbstractItemDelegate::SubmitModelCache && current.isValid() && !IsEditing()) {
    const QModelIndex below = model()->index(current.row() + 1, current.column());
    // On the last month there is no cell below, and the current cell stays where it is.
    if (below.isValid()) selectionModel()->setCurrentIndex(below, QItemSelectionModel::ClearAndSelect);
  }
}

}  // namespace pc::gui
