/*
 * Runs the installments page: a chooser picks one component, whose installments appear in an
 * editable grid with component and project totals, or its last entry switches to a read-only
 * totals table over all components. Both models read the document's installment set through Set()
 * on each call, so they follow the history's current document once Refill is called. Cell commits,
 * row deletions and pastes each open a history step, apply the core's rules to the set,
 * recalculate and commit when something changed or drop the step otherwise, then refill the views
 * and update the window's state. The grid's signals and the context menu route clipboard keys,
 * Delete, group clicks and focus changes back to the page.
 */
#include "gui/installments/installments_page.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include "common/date_text.h"
#include "common/typed_input.h"
#include "gui/common/qt_text.h"
#include "gui/installments/paste_installments_dialog.h"
#include "installments/amount_reading.h"
#include "installments/termijn_cell_edit.h"
#include "installments/termijn_grid.h"
#include "installments/termijn_paste.h"
#include "gui/common/label_look.h"
#include "ui_installments_page.h"

namespace pc::gui {
namespace {

const QColor kNavy(0, 0, 128);
// The chooser's last entry: the total per installment over all components.
const char* const kAllComponents = "Alle bestanddelen";
const QColor kMaroon(128, 0, 0);

// Writes a total into its value label and colours that label and its euro label together: maroon
// when negative, navy otherwise.
void ShowTotal(QLabel* value, QLabel* euro, const std::string& text, bool negative) {
  value->setText(ToQt(text));
  for (QLabel* label : {value, euro}) SetLabelTextColour(label, negative ? kMaroon : kNavy);
}

// Runs a change guarded against a second run from inside the first (a
// message box taking the focus from an open editor ends the edit again).
class TReentryGuard {
 public:
  // Only the outermost guard enters: it finds the flag false and sets it. A guard built while the
  // flag is already true reports Entered() false and leaves the flag untouched when destroyed.
  explicit TReentryGuard(bool& flag) : flag_(flag), entered_(!flag) { flag_ = true; }
  ~TReentryGuard() {
    if (entered_) flag_ = false;
  }
  bool Entered() const { return entered_; }

 private:
  bool& flag_;
  bool entered_;
};

}  // namespace

TInstallmentsPage::TInstallmentsPage(TWindowServices& window, QWidget* parent)
    : TWindowPage(window, parent), ui_(std::make_unique<Ui::TInstallmentsPage>()) {
  ui_->setupUi(this);
  // The models hold a callback instead of a set pointer, so each call reads the set of the
  // history's current document.
  model_ = new TInstallmentGridModel([this]() -> const TTermijnConfig* { return Set(); }, this);
  TInstallmentGrid* grid = Grid();
  grid->SetGridModel(model_);
  // Every editor commit from the model goes through CommitCell, which turns it into an undo step.
  model_->SetCommit([this](int row, int column, const QString& before, const QString& after) {
    CommitCell(row, column, before, after);
  });
  totalsModel_ = new TInstallmentTotalsModel([this]() -> const TTermijnConfig* { return Set(); }, this);
  totalsView_ = new TInstallmentTotalsView(this);
  totalsView_->setObjectName(QStringLiteral("TotalsGrid"));
  totalsView_->setModel(totalsModel_);
  totalsView_->hide();
  // The totals table sits right after the grid in the page layout with stretch 1, hidden at first;
  // ShowTotalsView keeps exactly one of the two visible.
  ui_->PageLayout->insertWidget(ui_->PageLayout->indexOf(grid) + 1, totalsView_, 1);
  connect(totalsView_, &TInstallmentTotalsView::focusEntered, this, [this] { SetFocusedGrid(true); });
  connect(totalsView_, &TInstallmentTotalsView::focusLeft, this, [this] { SetFocusedGrid(false); });
  connect(totalsView_, &TInstallmentTotalsView::copyRequested, this, &TInstallmentsPage::Copy);
  connect(ui_->edtTermCurBD, &QComboBox::currentIndexChanged, this, &TInstallmentsPage::ChooseComponent);
  connect(grid, &TInstallmentGrid::focusEntered, this, [this] { SetFocusedGrid(true); });
  connect(grid, &TInstallmentGrid::focusLeft, this, [this] { SetFocusedGrid(false); });
  connect(grid, &TInstallmentGrid::copyRequested, this, &TInstallmentsPage::Copy);
  connect(grid, &TInstallmentGrid::cutRequested, this, &TInstallmentsPage::Cut);
  connect(grid, &TInstallmentGrid::pasteRequested, this, &TInstallmentsPage::Paste);
  connect(grid, &TInstallmentGrid::deleteRequested, this, &TInstallmentsPage::DeleteInstallmentRows);
  connect(grid, &TInstallmentGrid::groupClicked, this, &TInstallmentsPage::ToggleGroup);
  connect(grid, &TInstallmentGrid::contextMenuAt, this, &TInstallmentsPage::ShowContextMenu);

  popup_ = new QMenu(this);
  popup_->setObjectName(QStringLiteral("TermGridPopup1"));
  struct TItem {
    const char* Name;
    const char* Caption;
    void (TInstallmentsPage::*Run)();
  };
  // ShowContextMenu enables these actions by their index 0 to 3, so this order must stay.
  const TItem items[] = {{"PopCut", "K&nippen", &TInstallmentsPage::Cut},
                         {"PopCopy", "&Kopi\u00ebren", &TInstallmentsPage::Copy},
                         {"PopPaste", "&Plakken", &TInstallmentsPage::Paste},
                         {"PopDelete", "&Verwijderen", &TInstallmentsPage::DeleteInstallmentRows}};
  for (const TItem& item : items) {
    QAction* action = popup_->addAction(QString::fromUtf8(item.Caption));
    action->setObjectName(QString::fromLatin1(item.Name));
    connect(action, &QAction::triggered, this, item.Run);
  }
  // The paste action follows what the clipboard holds.
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
    if (isVisible()) window_.UpdateWindowState();
  });
  // By default the paste dialog runs modally; SetPasteDialogRunner can replace this runner.
  pasteDialog_ = [](TTermijnAddForm& form) { return form.exec() == QDialog::Accepted; };
}

TInstallmentsPage::~TInstallmentsPage() = default;

TInstallmentGrid* TInstallmentsPage::Grid() const { return ui_->CoolStringGrid1; }

project::TProjectData& TInstallmentsPage::Document() const { return window_.History().Current(); }

TTermijnConfig* TInstallmentsPage::Set() const {
  project::TProjectData& doc = Document();
  if (!doc.Installments) return nullptr;
  // The entry checks tell the user through the window's messages.
  doc.Installments->SetMessageUi(&window_.Messages());
  return doc.Installments.get();
}

// ---- the page's part in the window ------------------------------------------

void TInstallmentsPage::LoadFromDocument() {
  // The open editor is dropped without storing, since the grid is refilled from the document next.
  AbandonEdit();
  FillComponentList();
  Recompute(false);
}

void TInstallmentsPage::Activate() {
  // False when the index table is missing or empty or no component can be shown; the window then
  // shows its installments message page instead.
  if (!FillComponentList()) {
    window_.ShowInstallmentsMessagePage();
    return;
  }
  Recompute(false);
  if (showTotals_) {
    totalsView_->setFocus(Qt::OtherFocusReason);
    return;
  }
  TInstallmentGrid* grid = Grid();
  // With no current cell yet, the cursor starts at grid row 1, column 1.
  if (!grid->currentIndex().isValid()) grid->SelectCell(1, 1);
  grid->setFocus(Qt::OtherFocusReason);
}

void TInstallmentsPage::StoreUiState(project::TUiState& state) const {
  const TInstallmentGrid* grid = Grid();
  state.InstallmentRow = grid->CurrentGridRow();
  state.InstallmentColumn = grid->CurrentColumn();
  state.CurrentComponent = currentComponent_;
}

void TInstallmentsPage::RestoreUiState(const project::TUiState& state) {
  AbandonEdit();
  currentComponent_ = state.CurrentComponent;
  FillComponentList();
  Recompute(false);
  // A stored row of 0 means no stored cell, so the grid keeps the cursor Refill left.
  if (state.InstallmentRow > 0) Grid()->SelectCell(state.InstallmentRow, state.InstallmentColumn);
  // 2 is the value SetFocusedGrid records for this page's grids; the focus is set later through
  // RunDeferred, and only if the page is visible by then.
  if (state.FocusedGrid == 2)
    window_.RunDeferred([this] {
      if (isVisible()) Grid()->setFocus(Qt::OtherFocusReason);
    });
}

void TInstallmentsPage::UpdatePageState() {
  ui_->LCalcKind2->setText(Document().CalcMethod == 1 ? QStringLiteral("Vereenvoudigde berekeningsmethode")
                                                      : QString::fromUtf8("Offici\u00eble berekeningsmethode"));
}

void TInstallmentsPage::AbandonEdit() { Grid()->AbandonEdit(); }

bool TInstallmentsPage::CommitEdit() {
  TInstallmentGrid* grid = Grid();
  // With the totals view shown or no editor open there is nothing to store, so the caller may go
  // on.
  if (showTotals_ || !grid->Editing()) return true;
  const int column = grid->CurrentColumn();
  const QString typed = grid->EditorText().trimmed();
  // Columns 5 and 6 must read as an amount and column 3 as a date; an empty text passes. On
  // refusal the user gets a message and false comes back with the editor still open, so the caller
  // can stop.
  if ((column == 5 || column == 6) && !typed.isEmpty() && !TryReadInstallmentAmount(FromQt(typed))) {
    window_.Messages().ShowMessage(RefusedInputMessage(TInputKind::Amount, FromQt(typed)));
    return false;
  }
  if (column == 3 && !typed.isEmpty() && !ReadDateText(FromQt(typed))) {
    window_.Messages().ShowMessage(RefusedInputMessage(TInputKind::Date, FromQt(typed)));
    return false;
  }
  grid->FinishEdit();
  return true;
}

// ---- component chooser, calculation and grid ---------------------------------

bool TInstallmentsPage::FillComponentList() {
  const TBDConfig* table = Document().IndexTable.get();
  if (!table || table->Count() == 0) return false;
  const std::vector<int> positions = ChoosableComponents(*table);
  const int preferred = PreferredComponent(*table, currentComponent_);
  // Blocks the chooser's signals so clearing and refilling it does not call ChooseComponent for
  // each index change.
  QSignalBlocker block(ui_->edtTermCurBD);
  ui_->edtTermCurBD->clear();
  // componentMap_[i] is the component position behind chooser entry i; the all-components entry,
  // when present, follows at index componentMap_.size().
  componentMap_ = positions;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    ui_->edtTermCurBD->addItem(ToQt(table->ComponentCaptionAt(positions[i])));
    if (positions[i] == preferred) ui_->edtTermCurBD->setCurrentIndex(static_cast<int>(i));
  }
  // The all-components entry is offered only when some component is shown; with preferred 0 the
  // totals view is hidden below as well.
  if (preferred != 0) {
    ui_->edtTermCurBD->addItem(QString::fromLatin1(kAllComponents));
    if (showTotals_) ui_->edtTermCurBD->setCurrentIndex(ui_->edtTermCurBD->count() - 1);
  }
  currentComponent_ = preferred;
  ShowTotalsView(showTotals_ && preferred != 0);
  return preferred != 0;
}

void TInstallmentsPage::ChooseComponent(int index) {
  // An index equal to componentMap_.size() is the all-components entry, hence > rather than >=; a
  // negative index from a cleared chooser is ignored.
  if (index < 0 || static_cast<std::size_t>(index) > componentMap_.size()) return;
  AbandonEdit();
  const bool totals = static_cast<std::size_t>(index) == componentMap_.size();
  if (!totals) currentComponent_ = componentMap_[static_cast<std::size_t>(index)];
  // The view switch comes before Recompute because Refill refills the totals model only while
  // showTotals_ is set.
  ShowTotalsView(totals);
  Recompute(false);
  window_.UpdateWindowState();
}

void TInstallmentsPage::ShowTotalsView(bool show) {
  // Focus is read before the visibility change, because hiding the focused widget moves the focus
  // away; it is then given to whichever of the two is now shown.
  const bool hadFocus = totalsView_->hasFocus() || Grid()->hasFocus();
  showTotals_ = show;
  Grid()->setVisible(!show);
  totalsView_->setVisible(show);
  if (hadFocus) (show ? static_cast<QWidget*>(totalsView_) : Grid())->setFocus(Qt::OtherFocusReason);
}

void TInstallmentsPage::Recompute(bool clearNewEntry) {
  Document().Recalculate(currentComponent_, clearNewEntry);
  Refill();
}

void TInstallmentsPage::Refill(int firstRow) {
  if (showTotals_) totalsModel_->Refill();
  model_->Refill(firstRow);
  // Column widths are applied again only on a full refill; ToggleGroup refills from the row after
  // the group and keeps them.
  if (firstRow == 0) Grid()->ApplyColumnWidths();
  UpdateTotals();
}

void TInstallmentsPage::UpdateTotals() {
  const TTermijnGrid* grid = model_->Grid();
  // With no grid data, such as when there is no set, the labels keep their last text.
  if (!grid) return;
  ShowTotal(ui_->LblCompTotal, ui_->LblCompEuro, grid->ComponentTotalText(), grid->ComponentTotalNegative());
  ShowTotal(ui_->LblPrjTotal, ui_->LblPrjEuro, grid->ProjectTotalText(), grid->ProjectTotalNegative());
}

void TInstallmentsPage::ToggleGroup(int row) {
  TTermijnConfig* set = Set();
  if (!set) return;
  // Collapse and Expand report whether anything changed; when nothing did, the page is left as it
  // is, otherwise the new-entry row is cleared and only rows from row + 1 on are refilled.
  const bool changed = set->IsExpanded(row) ? set->Collapse(row) : set->Expand(row);
  if (!changed) return;
  set->ClearNewEntry();
  Refill(row + 1);
}

// ---- editing -------------------------------------------------------------------

void TInstallmentsPage::CommitCell(int row, int column, const QString& before, const QString& after) {
  // A nested call returns at once, so one edit never opens two history steps.
  const TReentryGuard guard(committing_);
  if (!guard.Entered() || !Set()) return;
  project::TProject& history = window_.History();
  // Each commit is one history step: committed when the core reports a change, after a
  // recalculation if it asks for one, dropped otherwise, with the grid refilled either way.
  history.BeginStep(false);
  const TCellEditResult result = CommitInstallmentCell(*Set(), row, column, FromQt(before), FromQt(after));
  if (result.Changed) {
    if (result.Recalculate) Document().Recalculate(currentComponent_, false);
    history.CommitStep();
  } else {
    history.DropStep();
  }
  Refill();
  window_.UpdateWindowState();
  // A SelectRow above 0 is the row the cursor should go to, such as a new installment's row. With
  // an editor still open the grid moves there when it closes; otherwise the move goes through
  // RunDeferred.
  if (result.SelectRow > 0) {
    const int selectRow = result.SelectRow;
    if (Grid()->Editing())
      Grid()->SetCellAfterCommit(selectRow, column);
    else
      window_.RunDeferred([this, selectRow, column] { Grid()->SelectCell(selectRow, column); });
  }
}

void TInstallmentsPage::SetFocusedGrid(bool focused) {
  // Losing focus clears the window's record only while it still holds this page's 2, so it does
  // not undo the value another grid set on taking the focus.
  if (focused)
    window_.SetFocusedGrid(2);
  else if (window_.FocusedGrid() == 2)
    window_.SetFocusedGrid(0);
}

void TInstallmentsPage::ShowContextMenu(const QPoint& globalPos) {
  const QList<QAction*> items = popup_->actions();
  // Delete is enabled under the same condition as Cut.
  items[0]->setEnabled(CanCut());
  items[1]->setEnabled(CanCopy());
  items[2]->setEnabled(CanPaste());
  items[3]->setEnabled(CanCut());
  window_.UpdateWindowState();
  popup_->popup(globalPos);
}

// ---- clipboard and delete --------------------------------------------------------

bool TInstallmentsPage::SelectionRect(int& top, int& left, int& bottom, int& right) const {
  // False when there is no grid data or nothing is selected.
  return model_->Grid() && Grid()->SelectedRect(top, left, bottom, right);
}

bool TInstallmentsPage::CanCut() const {
  int top = 0, left = 0, bottom = 0, right = 0;
  if (showTotals_ || Grid()->Editing() || !SelectionRect(top, left, bottom, right)) return false;
  // Cut and Delete need the selection to start above the new-entry row.
  return top < model_->Grid()->NewEntryRow();
}

bool TInstallmentsPage::CanCopy() const {
  int top = 0, left = 0, bottom = 0, right = 0;
  // In the totals view any selection may be copied.
  if (showTotals_) return totalsView_->SelectedRect(top, left, bottom, right);
  if (Grid()->Editing() || !SelectionRect(top, left, bottom, right)) return false;
  return model_->Grid()->HasCopyText(top, left, bottom, right);
}

bool TInstallmentsPage::CanPaste() const {
  if (showTotals_ || Grid()->Editing()) return false;
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  // Paste is offered whenever the clipboard holds text; whether that text holds installments is
  // decided only in Paste.
  return data && data->hasText();
}

void TInstallmentsPage::Copy() {
  int top = 0, left = 0, bottom = 0, right = 0;
  if (showTotals_) {
    if (!totalsView_->SelectedRect(top, left, bottom, right)) return;
    QGuiApplication::clipboard()->setText(ToQt(totalsModel_->Table().CopyText(top, left, bottom, right)));
    window_.UpdateWindowState();
    return;
  }
  if (Grid()->Editing() || !SelectionRect(top, left, bottom, right)) return;
  if (!model_->Grid()->HasCopyText(top, left, bottom, right)) return;
  QGuiApplication::clipboard()->setText(ToQt(model_->Grid()->CopyText(top, left, bottom, right)));
  window_.UpdateWindowState();
}

void TInstallmentsPage::Cut() {
  if (!CanCut()) return;
  Copy();
  // Copy runs first, then the same selection is deleted as its own undo step.
  DeleteInstallmentRows();
}

void TInstallmentsPage::DeleteInstallmentRows() {
  int top = 0, left = 0, bottom = 0, right = 0;
  if (showTotals_ || Grid()->Editing() || !SelectionRect(top, left, bottom, right) || !Set()) return;
  project::TProject& history = window_.History();
  history.BeginStep(false);
  // Rows top to bottom of the selection are removed whatever its columns; a count of zero drops
  // the step.
  if (pc::DeleteInstallmentRows(*Set(), top, bottom) > 0) {
    Document().Recalculate(currentComponent_, false);
    history.CommitStep();
  } else {
    history.DropStep();
  }
  Refill();
  window_.UpdateWindowState();
}

void TInstallmentsPage::Paste() {
  if (showTotals_ || Grid()->Editing()) return;
  const QString clip = QGuiApplication::clipboard()->text();
  TTermijnConfig* set = Set();
  // An empty clipboard, a missing set or missing grid data only beeps.
  if (clip.isEmpty() || !set || !model_->Grid()) {
    QApplication::beep();
    return;
  }
  // For a variable component the rows go to this component's slot; otherwise slot 0 is passed.
  const bool variable = model_->Grid()->ComponentVariable();
  const int componentSlot = variable ? model_->Grid()->ComponentSlot() : 0;
  const TPasteRead read = ReadPastedInstallments(*set, FromQt(clip), variable);
  // A clipboard that reads as a single field is treated as typing into the current cell.
  if (!read.MultiColumn) {
    PasteSingleValue(read.FirstField);
    return;
  }
  // The dialog appears when nothing could be read or the core asks for confirmation; cancelling,
  // or confirming with no accepted candidates, leaves the document untouched.
  if (read.Candidates.empty() || PasteNeedsConfirmation(read)) {
    TTermijnAddForm form(this);
    form.ShowCandidates(read, variable);
    const bool confirmed = pasteDialog_(form);
    if (!confirmed || AcceptedCount(read.Candidates) == 0) return;
  }
  project::TProject& history = window_.History();
  history.BeginStep(false);
  // Added rows are followed by a recalculation that clears the new-entry row.
  if (AddPastedInstallments(*Set(), read.Candidates, componentSlot) > 0) {
    Document().Recalculate(currentComponent_, true);
    history.CommitStep();
  } else {
    history.DropStep();
  }
  Refill();
  window_.UpdateWindowState();
}

void TInstallmentsPage::PasteSingleValue(const std::string& text) {
  TInstallmentGrid* grid = Grid();
  const QModelIndex current = grid->currentIndex();
  // Beeps when there is no text, no current cell, or the current cell is not editable.
  if (text.empty() || !current.isValid() || !(model_->flags(current) & Qt::ItemIsEditable)) {
    QApplication::beep();
    return;
  }
  // Counts exactly as a typed edit, with the edit's own undo step.
  CommitCell(TInstallmentGridModel::GridRow(current.row()), current.column(),
             model_->data(current, Qt::EditRole).toString(), ToQt(text));
}

}  // namespace pc::gui
