/*
 * Runs the index page: a grid of index figures with one column per component and one row per
 * month, a panel describing the component under the cursor, and two month/year pairs that set the
 * table's period. Every read goes through Document(), the history's current state, and Table(),
 * which makes sure the document's models exist first. Each change opens a history step, writes to
 * the index table, recalculates the document, then refreshes the grid model and the window state.
 * The grid and the table count components and months from 1, while Qt model indexes count from 0.
 * currentColumn_ and currentRow_ hold the cursor in table terms, with 0 meaning no cell.
 */
#include "gui/indextable/index_page.h"

#include "project/index_switch.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>
#include <algorithm>
#include <cstring>

#include "common/date_time.h"
#include "common/number_text.h"
#include "common/text_routines.h"
#include "common/typed_input.h"
#include "gui/common/label_look.h"
#include "gui/common/qt_text.h"
#include "gui/indextable/component_dialog.h"
#include "gui/indextable/index_grid_model.h"
#include "gui/indextable/index_grid_view.h"
#include "indextable/component_edit.h"
#include "indextable/share_total.h"
#include "platform/environment.h"
#include "series/series_caption.h"
#include "ui_index_page.h"
#include "update/server_url.h"

namespace pc::gui {
namespace {

// The order matches the month combo boxes, so list index 0 is month 1; ChosenMonth and
// ShowChosenMonth rely on it.
const char* const kMonthListNames[] = {"Januari", "Februari", "Maart",     "April",   "Mei",      "Juni",
                                       "Juli",    "Augustus", "September", "Oktober", "November", "December"};
constexpr int kExpandedHeaderHeight = 140;

// Builds day-month-year joined by hyphens, with day and month padded to two digits and the year to
// four.
QString DateText(TDateTime date) {
  const TYmd ymd = DecodeDate(date);
  return QStringLiteral("%1-%2-%3")
      .arg(ymd.Day, 2, 10, QLatin1Char('0'))
      .arg(ymd.Month, 2, 10, QLatin1Char('0'))
      .arg(ymd.Year, 4, 10, QLatin1Char('0'));
}

}  // namespace

// The order matters: the combo width policy is set before items are added, and the period handlers
// are connected only after all boxes are filled.
TIndexPage::TIndexPage(TWindowServices& window, QWidget* parent)
    : TWindowPage(window, parent), ui_(std::make_unique<Ui::TIndexPage>()) {
  ui_->setupUi(this);
  ApplyLabelLook(ui_->DCOutHeader2, HeaderBarLook());
  ApplyLabelLook(ui_->LNoIndex1, TLabelLook().InBold());
  ApplyLabelLook(ui_->LShareWarning, TLabelLook().InColour(QColor(0xb0, 0, 0)));
  // The dialog runner is held in a member so a different runner can stand in for the modal exec()
  // that EditComponent normally uses.
  runDialog_ = [](QDialog& dialog) { return dialog.exec(); };
  // The model reads the document through this callback on every request, so it always shows the
  // current undo state. Finished cell edits come back through CommitFigure.
  model_ = new TIndexGridModel([this]() -> const project::TProjectData* { return &window_.History().Current(); },
                               [this](int position, int row, const QString& text) { CommitFigure(position, row, text); },
                               this);
  QFont gridFont(QStringLiteral("Arial"), 8);
  ui_->GrdIndex->setFont(gridFont);
  model_->SetGridFont(gridFont);
  ui_->GrdIndex->setModel(model_);
  // An in-cell editor may open only on an editable table with exactly one cell selected.
  ui_->GrdIndex->SetCanOpenEditor([this] {
    const TFigureArea a = SelectedArea();
    return Table().TableKind() == table_kind::kEditable && a.Columns == 1 && a.Rows == 1;
  });

  // The boxes take their width from the longest text they can hold instead
  // of measuring all 120 years and 12 months whenever a layout asks; the
  // policy is set before the items go in, so they are never measured.
  int longestMonth = 0;
  for (const char* name : kMonthListNames)
    longestMonth = std::max(longestMonth, static_cast<int>(std::strlen(name)));
  for (QComboBox* box : {ui_->ComboBox1, ui_->ComboBox2, ui_->ComboBox3, ui_->ComboBox4}) {
    // Boxes 1 and 3 hold months and need room for the longest name. Boxes 2 and 4 hold four-digit
    // years.
    const bool monthBox = box == ui_->ComboBox1 || box == ui_->ComboBox3;
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(monthBox ? longestMonth : 4);
  }
  QStringList monthNames, years;
  for (const char* name : kMonthListNames) monthNames << QString::fromLatin1(name);
  // Year list index 0 is kFirstYear; ChosenMonth adds the index back onto kFirstYear.
  for (int year = kFirstYear; year <= kLastYear; ++year) years << QString::number(year);
  ui_->ComboBox1->addItems(monthNames);
  ui_->ComboBox3->addItems(monthNames);
  ui_->ComboBox2->addItems(years);
  ui_->ComboBox4->addItems(years);
  for (QComboBox* box : {ui_->ComboBox1, ui_->ComboBox2, ui_->ComboBox3, ui_->ComboBox4})
    connect(box, &QComboBox::currentIndexChanged, this, [this] { OnPeriodListsChanged(); });
  connect(ui_->Button1, &QPushButton::clicked, this, [this] { ApplyPeriod(); });
  connect(ui_->BtnBDAdd, &QPushButton::clicked, this, [this] { EditComponent(false); });
  connect(ui_->BtnBDEdit, &QPushButton::clicked, this, [this] { EditComponent(true); });
  connect(ui_->BtnBDDel, &QPushButton::clicked, this, [this] { DeleteSelectedComponent(); });

  TIndexGridView* grid = ui_->GrdIndex;
  connect(grid, &TIndexGridView::copyRequested, this, [this] { Copy(); });
  connect(grid, &TIndexGridView::cutRequested, this, [this] { Cut(); });
  connect(grid, &TIndexGridView::pasteRequested, this, [this] { Paste(); });
  connect(grid, &TIndexGridView::clearRequested, this, [this] { ClearSelection(); });
  connect(grid, &TIndexGridView::editingChanged, this, [this](bool editing) { OnEditingChanged(editing); });
  // A double click on a column header puts the cursor on that component's first month and opens
  // its change dialog, unless a cell is being edited.
  connect(grid, &TIndexGridView::headerDoubleClicked, this, [this](int position) {
    if (ui_->GrdIndex->IsEditing()) return;
    SelectIndexCell(position, 1, true);
    EditComponent(true);
  });
  connect(grid, &TIndexGridView::figureMenuRequested, this,
          [this](const QPoint& pos, const QModelIndex& index) { ShowFigurePopup(pos, index); });
  connect(grid, &TIndexGridView::headerMenuRequested, this,
          [this](const QPoint& pos, int position) { ShowHeaderPopup(pos, position); });
  connect(grid->horizontalHeader(), &QHeaderView::sectionMoved, this,
          [this](int logical, int oldVisual, int newVisual) { OnColumnMoved(logical, oldVisual, newVisual); });
  // Turns the view's 0-based cursor into 1-based table terms. moveCursor is false because the view
  // has already moved.
  connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
    if (current.isValid()) SelectIndexCell(current.column() + 1, current.row() + 1, false);
  });
  connect(grid->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    // Menu and toolbar state follows the selection only while this grid, number 1, has focus.
    if (window_.FocusedGrid() == 1) window_.UpdateWindowState();
  });
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) { OnFocusChanged(old, now); });

  // popup1_ is the cell menu and gets the shared clipboard actions from SetClipboardActions.
  // popup2_ is the header menu with delete and change.
  popup1_ = new QMenu(this);
  popup1_->setObjectName(QStringLiteral("IndexGridPopup1"));
  popup2_ = new QMenu(this);
  popup2_->setObjectName(QStringLiteral("IndexGridPopup2"));
  popupDelete_ = popup2_->addAction(QStringLiteral("Bestanddeel &Verwijderen"));
  popupChange_ = popup2_->addAction(QStringLiteral("Bestanddeel &Wijzigen"));
  connect(popupDelete_, &QAction::triggered, this, [this] { DeleteSelectedComponent(); });
  connect(popupChange_, &QAction::triggered, this, [this] { EditComponent(true); });

  ui_->imgIndexHeaderUp->setCursor(Qt::PointingHandCursor);
  // A click on the header caption or its arrow reaches eventFilter, which expands or collapses the
  // description of downloaded indexes.
  ui_->DCOutHeader2->installEventFilter(this);
  ui_->imgIndexHeaderUp->installEventFilter(this);
  ui_->PIndexCtrl->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  // The memo and source labels stay hidden until UpdatePageState finds the header expanded.
  ui_->LIndexMemo->hide();
  ui_->LIndexSrcInfo->hide();
}

TIndexPage::~TIndexPage() = default;

TIndexGridView* TIndexPage::Grid() const { return ui_->GrdIndex; }

project::TProjectData& TIndexPage::Document() const { return window_.History().Current(); }

// EnsureModels runs before IndexTable is dereferenced, so callers get a table even on a document
// whose models are not built yet.
const TBDConfig& TIndexPage::Table() const {
  project::TProjectData& doc = Document();
  doc.EnsureModels();
  return *doc.IndexTable;
}

void TIndexPage::SetClipboardActions(QAction* cut, QAction* copy, QAction* paste) {
  popup1_->addAction(cut);
  popup1_->addAction(copy);
  popup1_->addAction(paste);
}

// ---- TWindowPage -----------------------------------------------------------

void TIndexPage::LoadFromDocument() {
  // The open editor belongs to the previous document, so it is dropped without writing before the
  // period boxes and grid are rebuilt.
  ui_->GrdIndex->AbandonEditor();
  LoadPeriodBox();
}

void TIndexPage::Activate() {
  LoadPeriodBox();
  // The grid is hidden when there are no components; then the cursor is neither placed nor
  // focused.
  if (ui_->GrdIndex->isVisibleTo(this)) {
    SelectIndexCell(currentColumn_, currentRow_, true);
    ui_->GrdIndex->setFocus();
  }
}

void TIndexPage::StoreUiState(project::TUiState& state) const {
  state.IndexRow = currentRow_;
  state.IndexColumn = currentColumn_;
}

void TIndexPage::RestoreUiState(const project::TUiState& state) {
  textBeforeEdit_.clear();
  const TBDConfig& t = Table();
  // Stored positions are clamped to the current table. A value of 0 survives the clamp and leaves
  // the cursor off the grid, because SelectIndexCell only moves it for positions from 1 upward.
  const int column = std::clamp(state.IndexColumn, 0, t.Count());
  const int row = std::clamp(state.IndexRow, 0, t.MonthCount());
  SelectIndexCell(column, row, true);
  // Focus is taken only when the stored state says this grid was focused on the active page 1.
  if (state.FocusedGrid == 1 && state.ActivePage == 1) ui_->GrdIndex->setFocus();
}

void TIndexPage::UpdatePageState() {
  const project::TProjectData& doc = Document();
  const TBDConfig& t = Table();
  const std::uint8_t kind = t.TableKind();
  const bool hasComponents = t.Count() > 0;
  ui_->GrdIndex->setVisible(hasComponents);
  ui_->PNoIndex->setVisible(!hasComponents);
  // Dragging columns to reorder components is allowed unless the table is write-protected.
  ui_->GrdIndex->horizontalHeader()->setSectionsMovable(kind != table_kind::kWriteProtected);

  settings::DownloadedIndexInfoPtr info =
      doc.OnlineInfo ? window_.Settings().IsDownloadedIndexInfo(doc.OnlineInfo.get()) : nullptr;
  // The header can expand only for a document whose online info is known to the settings as
  // downloaded and whose binding is central-online.
  const bool canExpand = info != nullptr && doc.IndexBinding == project::index_binding::kCentralOnline;
  if (info) {
    ui_->LIndexMemo->setText(ToQt(info->Memo));
    const QString host = QUrl(QString::fromStdString(update::UpdateServerUrl(platform::ProcessEnvironment()))).host();
    ui_->LIndexSrcInfo->setText(QStringLiteral("Deze indexen zijn gedownload via %1. U kunt deze indexen niet wijzigen")
                                    .arg(host));
    ui_->DCOutHeader2->setCursor(Qt::PointingHandCursor);
  } else {
    ui_->DCOutHeader2->setCursor(Qt::ArrowCursor);
  }
  // A collapse is forced once the document no longer qualifies, so the expanded state does not
  // carry over to another document.
  if (!info || !canExpand) headerExpanded_ = false;
  ui_->LIndexMemo->setVisible(headerExpanded_);
  ui_->LIndexSrcInfo->setVisible(headerExpanded_);
  ui_->imgIndexHeaderUp->setVisible(canExpand);
  ui_->imgIndexHeaderUp->setText(headerExpanded_ ? QStringLiteral("\u25B2") : QStringLiteral("\u25BC"));
  // When expanded, the header is capped at kExpandedHeaderHeight pixels. Otherwise it has no
  // limit.
  ui_->PIndexHeader->setMaximumHeight(headerExpanded_ ? kExpandedHeaderHeight : QWIDGETSIZE_MAX);

  switch (kind) {
    case table_kind::kWriteProtected:
      ui_->DCOutHeader2->setText(QStringLiteral("Bestanddelen + Indexcijfers (Schrijfbeveiligd)"));
      break;
    case table_kind::kDownloaded:
      ui_->DCOutHeader2->setText(PathToQt(FileBaseName(doc.IndexPath)));
      break;
    default: ui_->DCOutHeader2->setText(QStringLiteral("Bestanddelen + Indexcijfers")); break;
  }
  // Write-protected tables hide both the component buttons and the period controls. Adding also
  // requires an editable table below kMaxComponents.
  ui_->PBDBtns->setVisible(kind != table_kind::kWriteProtected);
  ui_->PBDPeriodes->setVisible(kind != table_kind::kWriteProtected);
  ui_->BtnBDAdd->setEnabled(kind == table_kind::kEditable && t.Count() < kMaxComponents);
  ui_->LShareSum->setText(ToQt(ShareTotalText(t)));
  const std::string warning = ShareTotalWarning(t);
  ui_->LShareWarning->setText(ToQt(warning));
  ui_->LShareWarning->setVisible(!warning.empty());
  // Refreshes the component panel for the stored cursor without moving the grid's own cursor.
  SelectIndexCell(currentColumn_, currentRow_, false);
}

void TIndexPage::AbandonEdit() {
  ui_->GrdIndex->AbandonEditor();
  textBeforeEdit_.clear();
}

// ---- the grid's cursor, editor and focus -----------------------------------

int TIndexPage::CurrentPosition() const {
  // Returns the cursor's component position, or 0 when the cursor is off the table, for example
  // after a delete has shrunk it.
  return currentColumn_ >= 1 && currentColumn_ <= Table().Count() ? currentColumn_ : 0;
}

bool TIndexPage::ButtonsShown() const { return Table().TableKind() != table_kind::kWriteProtected; }

void TIndexPage::SelectIndexCell(int position, int row, bool moveCursor) {
  const TBDConfig& t = Table();
  // The grid cursor moves only for a cell inside the table. The stored position is kept either
  // way, so the panel can show "no component" for 0 or out-of-range values.
  if (moveCursor && position >= 1 && position <= t.Count() && row >= 1 && row <= t.MonthCount()) {
    const QModelIndex index = model_->index(row - 1, position - 1);
    // Setting the same index again would emit currentChanged and re-enter this method for nothing.
    if (ui_->GrdIndex->currentIndex() != index)
      ui_->GrdIndex->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  }
  currentColumn_ = position;
  currentRow_ = row;
  const std::uint8_t kind = t.TableKind();
  if (position >= 1 && position <= t.Count()) {
    const TBDRecord& c = t.GetComponent(position);
    // Delete needs an editable table. Change is also offered for downloaded tables, where the
    // dialog gets the table kind.
    ui_->BtnBDDel->setEnabled(kind == table_kind::kEditable);
    ui_->BtnBDEdit->setEnabled(kind == table_kind::kEditable || kind == table_kind::kDownloaded);
    ui_->LBDName->setText(QStringLiteral("Bestanddeelnaam: ") + ToQt(c.Name));
    ui_->LBDValue->setText(c.Variable ? QStringLiteral("Bestanddeelpercentage: variabel")
                                      : QStringLiteral("Bestanddeelpercentage: %1%")
                                            .arg(QString::fromLatin1(FormatTwoDecimals(2, c.Percentage))));
    QString start;
    switch (c.StartRule) {
      case start_rule::kStartOfWorks: start = QStringLiteral("Start: Start uitvoering"); break;
      case start_rule::kYearAfterTender: start = QStringLiteral("Start: Een jaar na aanbesteding"); break;
      case start_rule::kFixedDate: start = QStringLiteral("Start: Per ") + DateText(c.StartDate); break;
      default: start = QStringLiteral("Start: Een jaar na start uitvoering"); break;
    }
    ui_->LBDStart->setText(start);
    // The source caption comes from the published series in the component's slot. The label is
    // hidden when the caption is empty.
    const QString source = ToQt(series::SourceCaption(t.PublishedSeries(t.SlotAt(position))));
    ui_->LBDSource->setText(source);
    ui_->LBDSource->setVisible(!source.isEmpty());
  } else {
    ui_->BtnBDDel->setEnabled(false);
    ui_->BtnBDEdit->setEnabled(false);
    ui_->LBDName->clear();
    ui_->LBDValue->clear();
    ui_->LBDStart->clear();
    ui_->LBDSource->clear();
    ui_->LBDSource->setVisible(false);
  }
}

void TIndexPage::OnEditingChanged(bool editing) {
  if (editing) {
    const QModelIndex index = ui_->GrdIndex->currentIndex();
    // The text shown when editing starts is kept, so CommitEdit and CommitFigure can skip the
    // check and the undo step when nothing was changed.
    textBeforeEdit_ = index.data(Qt::DisplayRole).toString();
  }
  if (setCellEditMenus_) setCellEditMenus_(editing);
  window_.UpdateWindowState();
}

void TIndexPage::OnFocusChanged(QWidget* old, QWidget* now) {
  TIndexGridView* grid = ui_->GrdIndex;
  // Counts the grid and any child of it, such as the in-cell editor, as "in the grid".
  auto inGrid = [grid](QWidget* w) { return w != nullptr && (w == grid || grid->isAncestorOf(w)); };
  const bool wasIn = inGrid(old);
  const bool isIn = inGrid(now);
  // Only entering or leaving the grid changes the focused-grid number. On leaving, it is reset
  // only if it still says 1, so a number set by another grid is not overwritten.
  if (wasIn == isIn) return;
  if (isIn)
    window_.SetFocusedGrid(1);
  else if (window_.FocusedGrid() == 1)
    window_.SetFocusedGrid(0);
}

bool TIndexPage::CommitEdit() {
  QLineEdit* editor = ui_->GrdIndex->Editor();
  if (editor == nullptr) return true;
  // Unchanged text is accepted without parsing. Changed text that is not a figure is refused, and
  // the editor keeps focus. The false result lets callers cancel whatever needed the edit
  // finished.
  if (editor->text() != textBeforeEdit_ && !TryReadFigure(FromQt(editor->text()))) {
    window_.Messages().ShowMessage(RefusedInputMessage(TInputKind::Figure, FromQt(editor->text())));
    editor->setFocus();
    return false;
  }
  ui_->GrdIndex->CommitEditor();
  return true;
}

void TIndexPage::CommitFigure(int position, int row, const QString& text) {
  // Called by the model when an editor closes. A refused figure shows a message and leaves the
  // table untouched.
  if (text == textBeforeEdit_) return;
  const std::string typed = FromQt(text);
  const std::optional<double> value = TryReadFigure(typed);
  if (!value) {
    window_.Messages().ShowMessage(RefusedInputMessage(TInputKind::Figure, typed));
    return;
  }
  window_.History().BeginStep(true);
  Document().IndexTable->SetFigure(position, row, false, *value);
  AfterFigureChange(position, position);
}

void TIndexPage::AfterFigureChange(int firstPosition, int lastPosition) {
  Recalculate();
  // A change to one column refreshes only that column. A range refreshes the whole model.
  if (firstPosition == lastPosition)
    model_->RefreshColumn(firstPosition);
  else
    model_->RefreshAll();
  window_.UpdateWindowState();
}

void TIndexPage::Recalculate() {
  project::TProjectData& doc = Document();
  // The installments' current component is passed on, or 0 when the document has no installments.
  doc.Recalculate(doc.Installments ? doc.Installments->CurrentComponent() : 0, false);
}

void TIndexPage::RebuildGrid() {
  const TBDConfig& t = Table();
  TIndexGridView* grid = ui_->GrdIndex;
  model_->Rebuild();
  const QFontMetrics metrics(grid->horizontalHeader()->font());
  // Columns get one width: the widest component caption, at least 25 pixels, plus 15. A widest
  // caption of 60 pixels gives sections of 75.
  int widest = 25;
  for (int position = 1; position <= t.Count(); ++position)
    widest = std::max(widest, metrics.horizontalAdvance(ToQt(t.ComponentCaptionAt(position))));
  // The month column is 92 pixels, or wider where the font needs it.
  const QFontMetrics monthMetrics(grid->verticalHeader()->font());
  grid->verticalHeader()->setFixedWidth(std::max(92, monthMetrics.horizontalAdvance(QStringLiteral("september, 2000")) + 12));
  grid->horizontalHeader()->setDefaultSectionSize(widest + 15);
  for (int c = 0; c < t.Count(); ++c) grid->horizontalHeader()->resizeSection(c, widest + 15);
  // The cursor stays where it was, or starts on the first figure.
  const int column = currentColumn_ >= 1 ? std::min(currentColumn_, t.Count()) : std::min(1, t.Count());
  const int row = currentRow_ >= 1 ? std::min(currentRow_, t.MonthCount()) : std::min(1, t.MonthCount());
  SelectIndexCell(column, row, true);
}

// ---- clipboard --------------------------------------------------------------

TFigureArea TIndexPage::SelectedArea() const {
  const TIndexGridView* grid = ui_->GrdIndex;
  const QItemSelection selection = grid->selectionModel()->selection();
  TFigureArea area;
  // With nothing selected, the area is the current cell alone. If there is no current cell either,
  // a default-constructed area is returned.
  if (selection.isEmpty()) {
    const QModelIndex current = grid->currentIndex();
    if (!current.isValid()) return area;
    return {current.column() + 1, current.row() + 1, 1, 1};
  }
  // Several selected ranges become the rectangle that covers them all. For example, rows 2–3 of
  // column 0 plus row 5 of column 2 give first position 1, first row 3, 3 columns and 4 rows.
  int top = INT32_MAX, left = INT32_MAX, bottom = -1, right = -1;
  for (const QItemSelectionRange& r : selection) {
    top = std::min(top, r.top());
    left = std::min(left, r.left());
    bottom = std::max(bottom, r.bottom());
    right = std::max(right, r.right());
  }
  return {left + 1, top + 1, right - left + 1, bottom - top + 1};
}

bool TIndexPage::CanCopy() const {
  if (ui_->GrdIndex->IsEditing() || Table().Count() == 0) return false;
  const TFigureArea a = SelectedArea();
  // Copy is possible as soon as any cell in the area shows something other than Empty.
  for (int c = 0; c < a.Columns; ++c)
    for (int r = 0; r < a.Rows; ++r)
      if (ShownFigure(Table(), a.FirstPosition + c, a.FirstRow + r).State != TFigureState::Empty) return true;
  return false;
}

bool TIndexPage::CanCut() const {
  if (ui_->GrdIndex->IsEditing() || Table().Count() == 0 || Table().TableKind() != table_kind::kEditable)
    return false;
  const TFigureArea a = SelectedArea();
  bool someNotEmpty = false, someNotCarried = false;
  // Cut needs a non-empty cell and a cell that is not CarriedForward, which may be two different
  // cells. The outer loop stops once both are found.
  for (int c = 0; c < a.Columns && !(someNotEmpty && someNotCarried); ++c)
    for (int r = 0; r < a.Rows; ++r) {
      const TFigureState s = ShownFigure(Table(), a.FirstPosition + c, a.FirstRow + r).State;
      someNotEmpty = someNotEmpty || s != TFigureState::Empty;
      someNotCarried = someNotCarried || s != TFigureState::CarriedForward;
    }
  return someNotEmpty && someNotCarried;
}

bool TIndexPage::CanPaste() const {
  if (ui_->GrdIndex->IsEditing() || Table().Count() == 0 || Table().TableKind() != table_kind::kEditable)
    return false;
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  // A paste needs a selected area and text on the clipboard. Its content is checked only by Paste.
  return SelectedArea().Columns > 0 && data != nullptr && data->hasText();
}

void TIndexPage::Copy() {
  if (ui_->GrdIndex->IsEditing() || Table().Count() == 0) return;
  const std::string text = CopyFiguresText(Table(), SelectedArea());
  QGuiApplication::clipboard()->setText(ToQt(text));
  window_.UpdateWindowState();
}

void TIndexPage::Cut() {
  if (ui_->GrdIndex->IsEditing() || Table().TableKind() != table_kind::kEditable) return;
  // Copy runs before the clear, so the clipboard gets the figures before they go.
  Copy();
  ClearSelection();
}

void TIndexPage::ClearSelection() {
  if (ui_->GrdIndex->IsEditing() || Table().Count() == 0 || Table().TableKind() != table_kind::kEditable) return;
  const TFigureArea area = SelectedArea();
  project::TProject& history = window_.History();
  history.BeginStep(false);
  // The undo step is dropped when ClearFigureArea reports that nothing changed, so an empty clear
  // leaves no step behind.
  if (!ClearFigureArea(*Document().IndexTable, area)) {
    history.DropStep();
    return;
  }
  history.CommitStep();
  AfterFigureChange(area.FirstPosition, area.FirstPosition + area.Columns - 1);
}

void TIndexPage::Paste() {
  if (ui_->GrdIndex->IsEditing() || Table().Count() == 0 || Table().TableKind() != table_kind::kEditable) return;
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (data == nullptr || !data->hasText()) {
    QApplication::beep();
    return;
  }
  TFigureArea area = SelectedArea();
  if (area.Columns == 0) return;
  // A single selected cell is stretched to the table's last component and last month. With 5
  // components and 24 months, position 2 and row 10 give 4 columns and 15 rows.
  if (area.Columns == 1 && area.Rows == 1) {
    area.Columns = Table().Count() - area.FirstPosition + 1;
    area.Rows = Table().MonthCount() - area.FirstRow + 1;
  }
  const std::string text = FromQt(data->text());
  project::TProject& history = window_.History();
  history.BeginStep(false);
  const TPasteResult result = PasteFigures(*Document().IndexTable, text, area);
  // The step is dropped before the refusal check, so a refused block never leaves an undo step
  // that made no change.
  if (!result.Changed) history.DropStep();
  if (result.Refused) {
    // Row and Column of the refused field are 0-based within the pasted text, so 1 is added for
    // the message.
    window_.Messages().ShowMessage("Fout: \"" + QuotedInput(result.Refused->Text) + "\" in rij " +
                                   std::to_string(result.Refused->Row + 1) + ", kolom " +
                                   std::to_string(result.Refused->Column + 1) +
                                   " van het geplakte blok is geen indexcijfer. Er is niets geplakt.");
    return;
  }
  if (result.FieldsWritten == 0) QApplication::beep();
  if (!result.Changed) return;
  history.CommitStep();
  // LastColumn is an offset from the first position, so the refresh covers only the columns the
  // paste reached.
  AfterFigureChange(area.FirstPosition, area.FirstPosition + result.LastColumn);
}

// ---- components ---------------------------------------------------------------

void TIndexPage::EditComponent(bool isChange) {
  // An open cell edit must commit first. A refused figure stops the dialog from opening.
  if (!window_.CommitEdits()) return;
  const project::TProjectData& doc = Document();
  const TBDConfig& t = Table();
  const int position = isChange ? CurrentPosition() : 0;
  if (isChange && position == 0) return;
  // Position 0 means add. Adding needs an editable table and a free position, which NextPosition
  // reports as non-zero.
  if (!isChange && (t.TableKind() != table_kind::kEditable || t.NextPosition() == 0)) return;
  TComponentValues values;
  if (isChange) values = t.GetComponent(position);
  // A component without a start date defaults to the start of works, then the price reference
  // date, then today.
  if (values.StartDate == 0) {
    values.StartDate = doc.StartOfWorks != 0 ? doc.StartOfWorks
                       : doc.PriceReferenceDate != 0 ? doc.PriceReferenceDate
                                                     : TodayLocal();
  }
  values.StartDate = DateOf(values.StartDate);
  TBDWijzigForm dialog(!isChange, t.TableKind(), values, window_.Messages(), window());
  if (runDialog_(dialog) != QDialog::Accepted) return;
  const TComponentValues chosen = dialog.Values();
  // Leaving the dialog with an empty name changes nothing.
  if (chosen.Name.empty()) return;

  project::TProject& history = window_.History();
  history.BeginStep(false);
  // The first component ever added moves the cursor to position 1, month 1, since the grid only
  // just became visible.
  const bool wasEmpty = Document().IndexTable->Count() == 0;
  const TComponentEditResult result = ApplyComponentEdit(*Document().IndexTable, position, chosen);
  // Any result other than Changed drops the step. A duplicate name also gets a message.
  if (result != TComponentEditResult::Changed) {
    history.DropStep();
    if (result == TComponentEditResult::DuplicateName) window_.Messages().ShowMessage(kDuplicateComponentMessage);
    window_.UpdateWindowState();
    return;
  }
  history.CommitStep();
  Recalculate();
  RebuildGrid();
  // After a change the cursor stays on the same component, on at least row 1.
  if (isChange)
    SelectIndexCell(position, std::max(currentRow_, 1), true);
  else if (wasEmpty)
    SelectIndexCell(1, 1, true);
  window_.UpdateWindowState();
}

void TIndexPage::DeleteSelectedComponent() {
  if (!window_.CommitEdits()) return;
  const int position = CurrentPosition();
  if (position == 0 || Table().TableKind() != table_kind::kEditable) return;
  if (window_.Messages().ExecuteDialog(TDialogMode::dmQuestion, kDeleteComponentQuestion, "") != TDialogAnswer::daJa)
    return;
  // The cursor is saved before the delete, because the rebuild below may move it.
  const int column = currentColumn_;
  const int row = currentRow_;
  window_.History().DeleteComponent(position);
  project::TProjectData& doc = Document();
  // Stored component numbers after the deleted one shift down, and a reference to the deleted one
  // becomes 0. Deleting position 2 turns 4 into 3 and 2 into 0.
  if (doc.Installments) {
    const int current = doc.Installments->CurrentComponent();
    if (current == position)
      doc.Installments->SetCurrentComponent(0);
    else if (current > position)
      doc.Installments->SetCurrentComponent(current - 1);
  }
  int& uiCurrent = doc.Ui.CurrentComponent;
  if (uiCurrent == position)
    uiCurrent = 0;
  else if (uiCurrent > position)
    --uiCurrent;
  Recalculate();
  RebuildGrid();
  window_.UpdateWindowState();
  // The cursor returns to its column, clamped to the shortened table.
  SelectIndexCell(std::min(column, Table().Count()), row, true);
}

void TIndexPage::OnColumnMoved(int /*logical*/, int oldVisual, int newVisual) {
  QHeaderView* header = ui_->GrdIndex->horizontalHeader();
  {
    // The model keeps the order: the header goes back, the table moves.
    QSignalBlocker block(header);
    // QSignalBlocker keeps moving the header back from re-entering this handler through
    // sectionMoved.
    header->moveSection(newVisual, oldVisual);
  }
  // On a write-protected table the drag is only undone.
  if (oldVisual == newVisual || Table().TableKind() == table_kind::kWriteProtected) return;
  // The open editor is committed before the columns change, so its text lands on the component it
  // was typed for.
  ui_->GrdIndex->CommitEditor();
  window_.History().BeginStep(true);
  Document().IndexTable->MoveComponent(oldVisual + 1, newVisual + 1);
  // Visual positions are 0-based and table positions 1-based. The cursor follows the moved
  // component.
  currentColumn_ = newVisual + 1;
  Recalculate();
  RebuildGrid();
  window_.UpdateWindowState();
}

// ---- context menus and header ------------------------------------------------------

void TIndexPage::ShowFigurePopup(const QPoint& globalPos, const QModelIndex& index) {
  if (Table().Count() == 0) return;
  TIndexGridView* grid = ui_->GrdIndex;
  const TFigureArea a = SelectedArea();
  // A right click inside a multi-cell selection keeps that selection for the clipboard actions.
  // Anywhere else, the clicked cell becomes the whole selection.
  if ((a.Columns == 1 && a.Rows == 1) || !grid->selectionModel()->isSelected(index))
    grid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  window_.UpdateWindowState();
  popup1_->popup(globalPos);
}

void TIndexPage::ShowHeaderPopup(const QPoint& globalPos, int position) {
  const std::uint8_t kind = Table().TableKind();
  if (Table().Count() == 0 || kind == table_kind::kWriteProtected) return;
  // Moves the cursor to the clicked component, so the menu's delete and change act on it. Delete
  // is offered only on an editable table.
  SelectIndexCell(position, 1, true);
  popupDelete_->setEnabled(kind == table_kind::kEditable);
  popup2_->popup(globalPos);
}

bool TIndexPage::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == ui_->DCOutHeader2 || watched == ui_->imgIndexHeaderUp) &&
      event->type() == QEvent::MouseButtonRelease)
    ToggleHeader();
  // The click is passed on, not consumed.
  return TWindowPage::eventFilter(watched, event);
}

void TIndexPage::ToggleHeader() {
  const project::TProjectData& doc = Document();
  // These are the same conditions UpdatePageState uses for canExpand; a header that cannot expand
  // ignores clicks.
  if (!doc.OnlineInfo || doc.IndexBinding != project::index_binding::kCentralOnline ||
      !window_.Settings().IsDownloadedIndexInfo(doc.OnlineInfo.get()))
    return;
  headerExpanded_ = !headerExpanded_;
  if (headerExpanded_) ui_->LIndexMemo->setStyleSheet(QStringLiteral("background: rgb(216, 231, 251);"));
  UpdatePageState();
}

// ---- period box -----------------------------------------------------------------

TMonthKey TIndexPage::ChosenMonth(int monthList, int yearList) const {
  QComboBox* months[] = {ui_->ComboBox1, ui_->ComboBox3};
  QComboBox* years[] = {ui_->ComboBox2, ui_->ComboBox4};
  // List index 0 is kFirstYear for years and month 1 for months. The arguments choose the start
  // pair (0, 0) or the end pair (1, 1).
  return MonthKeyOfYearMonth(kFirstYear + years[yearList]->currentIndex(), months[monthList]->currentIndex() + 1);
}

void TIndexPage::ShowChosenMonth(TMonthKey key, int monthList, int yearList) {
  // An invalid key leaves the boxes as they were.
  if (!IsValidMonthKey(key)) return;
  QComboBox* months[] = {ui_->ComboBox1, ui_->ComboBox3};
  QComboBox* years[] = {ui_->ComboBox2, ui_->ComboBox4};
  // Signals are blocked so showing a stored period does not run OnPeriodListsChanged and enable
  // the apply button.
  QSignalBlocker blockMonth(months[monthList]);
  QSignalBlocker blockYear(years[yearList]);
  months[monthList]->setCurrentIndex(KeyMonth(key) - 1);
  years[yearList]->setCurrentIndex(KeyYearIndex(key) - 1);
}

void TIndexPage::LoadPeriodBox() {
  const TBDConfig& t = Table();
  ShowChosenMonth(t.PeriodStart(), 0, 0);
  ShowChosenMonth(t.PeriodEnd(), 1, 1);
  // The boxes now match the table, so there is nothing to apply.
  ui_->Button1->setEnabled(false);
  RebuildGrid();
}

void TIndexPage::OnPeriodListsChanged() {
  const TBDConfig& t = Table();
  const TMonthKey first = ChosenMonth(0, 0);
  const TMonthKey last = ChosenMonth(1, 1);
  // Apply is offered only when the chosen period differs from the table's and does not end before
  // it starts.
  ui_->Button1->setEnabled(!(first == t.PeriodStart() && last == t.PeriodEnd()) && last >= first);
}

void TIndexPage::ApplyPeriod() {
  ui_->GrdIndex->CommitEditor();
  TMonthKey first = ChosenMonth(0, 0);
  TMonthKey last = ChosenMonth(1, 1);
  if (last < first) return;
  project::TProject& history = window_.History();
  // When the period is adjusted to the price month, the boxes are updated to show the adjusted
  // months before the confirmation.
  if (history.AdjustPeriodToPriceMonth(first, last)) {
    ShowChosenMonth(first, 0, 0);
    ShowChosenMonth(last, 1, 1);
  }
  const TBDConfig& t = Table();
  const int count = t.CountFiguresOutside(first, last);
  // Dropping figures outside the new period needs confirmation, with their count in the question.
  // Downloaded tables skip the question.
  if (count > 0 && t.TableKind() != table_kind::kDownloaded &&
      window_.Messages().ExecuteDialog(TDialogMode::dmIndexDelete, std::to_string(count), "") != TDialogAnswer::daJa)
    return;
  // The button is disabled before the period changes, so it cannot fire again while the change
  // runs.
  ui_->Button1->setEnabled(false);
  history.SetIndexPeriod(first, last, false);
  Recalculate();
  LoadPeriodBox();
  window_.UpdateWindowState();
}

void TIndexPage::SwitchCentralIndexFile(const std::string& fileName) {
  // An unfinished cell edit must commit first. If it is refused, the switch does not happen.
  if (!window_.CommitEdits()) return;
  // One undo step: the switch may take components and their amounts away.
  project::SwitchIndexFileStep(window_.History(), Document().CentralFolder() + fileName, false);
  // The file name is joined directly onto the document's central folder. After the switch, the
  // document is recalculated and the period boxes and grid are reloaded.
  Recalculate();
  LoadPeriodBox();
  window_.UpdateWindowState();
}

}  // namespace pc::gui
