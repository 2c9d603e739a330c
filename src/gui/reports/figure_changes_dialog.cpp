/*
 * Shows, in a non-modal window owned by the main window, two read-only grids that compare the open
 * document's figures and corrections with what they were. `ShowFigureChangesDialog` finds the
 * window's one dialog by object name, or makes it on first use, then calls `SetChanges`.
 * `SetChanges` builds the report data from the current document and the comparison, keeps it in
 * `data_` and copies each table into its own `TChangesTableModel`. `Print` and `SavePdf` both lay
 * out that same kept data as a report, so what they produce always matches the grids. Loading
 * another document hides the dialog.
 */
#include "gui/reports/figure_changes_dialog.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

#include "common/date_time.h"
#include "gui/common/qt_text.h"
#include "gui/common/window_host.h"
#include "gui/reports/report_output.h"
#include "project/file_result.h"
#include "project/index_location.h"

namespace pc::gui {
namespace {

// `FigureChangesDialogOf` looks the dialog up by this object name, so this name is what makes the
// dialog a single reused instance per window.
const char kObjectName[] = "DlgFigureChanges";

// Builds a grid that cannot be edited and selects whole rows. The row-number header is hidden, and
// the last column stretches to fill the view's width.
QTableView* Grid(QWidget* parent, const char* name, QAbstractTableModel* model) {
  auto* view = new QTableView(parent);
  view->setObjectName(QString::fromLatin1(name));
  view->setModel(model);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->verticalHeader()->hide();
  view->horizontalHeader()->setStretchLastSection(true);
  return view;
}

QLabel* Heading(QWidget* parent, const QString& text) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

}  // namespace

void TChangesTableModel::SetTable(reports::TChangesTable table) {
  beginResetModel();
  table_ = std::move(table);
  endResetModel();
}

// A flat table: any valid parent gets 0 rows, so the view never looks for child rows.
int TChangesTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : table_.RowCount(); }

int TChangesTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : table_.ColumnCount();
}

QVariant TChangesTableModel::data(const QModelIndex& index, int role) const {
  // Indexes past the table's size give an empty QVariant. This guards the vector lookups below
  // when a view asks about a row that the last `SetTable` reset removed.
  if (!index.isValid() || index.row() >= table_.RowCount() || index.column() >= table_.ColumnCount()) return {};
  const auto column = static_cast<std::size_t>(index.column());
  if (role == Qt::DisplayRole) return ToQt(table_.Rows[static_cast<std::size_t>(index.row())][column]);
  // Each column's horizontal alignment comes from `RightAligned`; for example, a right-aligned
  // column gives `AlignRight | AlignVCenter`. Cells are always centred vertically.
  if (role == Qt::TextAlignmentRole)
    return int(table_.RightAligned[column] ? Qt::AlignRight : Qt::AlignLeft) | int(Qt::AlignVCenter);
  return {};
}

// Only the horizontal display header has text. The vertical header is hidden by `Grid`, and other
// roles fall back to the view's defaults.
QVariant TChangesTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= table_.ColumnCount())
    return {};
  return ToQt(table_.Headers[static_cast<std::size_t>(section)]);
}

TFigureChangesDialog::TFigureChangesDialog(TWindowHost& window) : QDialog(&window), window_(window) {
  setObjectName(QString::fromLatin1(kObjectName));
  setWindowTitle(QStringLiteral("Gewijzigde indexcijfers"));
  setModal(false);
  // Closing only hides the dialog. It stays a child of the window, so `FigureChangesDialogOf`
  // finds it again and the next `ShowFigureChangesDialog` reuses it.
  setAttribute(Qt::WA_DeleteOnClose, false);
  resize(760, 560);
  // The real print dialog, modal to this window. It returns true only when the user accepts it,
  // and `SetPrintDialog` can put another function in its place.
  printDialog_ = [this](QPrinter& printer) {
    QPrintDialog dialog(&printer, this);
    return dialog.exec() == QDialog::Accepted;
  };
  figures_ = new TChangesTableModel(this);
  corrections_ = new TChangesTableModel(this);
  auto* layout = new QVBoxLayout(this);
  why_ = new QLabel(this);
  why_->setObjectName(QStringLiteral("LblWhy"));
  why_->setWordWrap(true);
  layout->addWidget(why_);
  layout->addWidget(Heading(this, QStringLiteral("Gewijzigde indexcijfers")));
  // The stretch factors 1 and 2 give the corrections grid twice the spare height that the figures
  // grid gets.
  layout->addWidget(Grid(this, "GrdFigures", figures_), 1);
  layout->addWidget(Heading(this, QStringLiteral("Gewijzigde correcties")));
  layout->addWidget(Grid(this, "GrdCorrections", corrections_), 2);
  auto* buttons = new QHBoxLayout;
  auto button = [this, buttons](const char* name, const QString& text) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    buttons->addWidget(b);
    return b;
  };
  buttons->addStretch(1);
  connect(button("BtnPrint", QStringLiteral("&Afdrukken")), &QPushButton::clicked, this, [this] { Print(); });
  connect(button("BtnPdf", QStringLiteral("Opslaan als &PDF")), &QPushButton::clicked, this, [this] { SavePdf(); });
  connect(button("BtnClose", QStringLiteral("&Sluiten")), &QPushButton::clicked, this, [this] { close(); });
  layout->addLayout(buttons);
  // Another document: what changed under this one is no longer shown.
  connect(&window, &TWindowHost::documentLoaded, this, [this] { hide(); });
}

void TFigureChangesDialog::SetChanges(const TTotalsComparison& changes, const QString& why) {
  // The report data is kept so that a later `Print` or `SavePdf` lays out exactly what the grids
  // show, even if the document changes in the meantime.
  data_ = reports::FeedChangesReport(window_.History().Current(), changes);
  why_->setText(why);
  figures_->SetTable(data_.Figures);
  corrections_->SetTable(data_.Corrections);
  // Both grids are sized to their new contents; this finds them as the dialog's `QTableView`
  // children.
  for (auto* view : findChildren<QTableView*>()) view->resizeColumnsToContents();
}

void TFigureChangesDialog::Print() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(ReportPageLayout(false));
  // An empty dialog function, or a cancelled dialog, prints nothing and shows no message.
  if (!printDialog_ || !printDialog_(printer)) return;
  // The report is laid out for the page layout that the print dialog left on the printer, with
  // today's date on it.
  if (!PaintReport(printer, LayOutChangesReport(data_, printer.pageLayout(), DateOf(NowLocal()))))
    window_.Messages().ShowMessage("Het rapport kon niet worden afgedrukt.");
}

void TFigureChangesDialog::SavePdf() {
  const std::string folder = window_.Settings().filePath;
  std::string name = "Gewijzigde indexcijfers.pdf";
  // The loop runs again only when the user declines to replace an existing file. Every other way
  // out returns.
  for (;;) {
    const auto chosen = window_.FileDialogs().SaveFileName(folder, name, "pdf", "PDF Documenten (*.pdf)|*.pdf",
                                                           "PDF opslaan");
    if (!chosen) return;
    std::string path = *chosen;
    // A chosen name with no suffix gets ".pdf"; for example, "rapport" becomes "rapport.pdf".
    if (QFileInfo(PathToQt(path)).suffix().isEmpty()) path += ".pdf";
    // If the user declines to replace the file, the save dialog opens again in the same folder,
    // proposing the name just chosen.
    if (QFileInfo::exists(PathToQt(path)) && !project::AskToReplaceFile(window_.Messages(), path)) {
      name = project::FileNameOf(path);
      continue;
    }
    const QPageLayout layout = ReportPageLayout(false);
    QString error;
    // Saving lays the report out again with the default report page layout, not with a printer's
    // layout.
    if (WriteReportPdf(LayOutChangesReport(data_, layout, DateOf(NowLocal())), layout, PathToQt(path), error))
      window_.statusBar()->showMessage(QStringLiteral("PDF opgeslagen als ") + PathToQt(path));
    else
      window_.Messages().ShowMessage(FromQt(error));
    return;
  }
}

TFigureChangesDialog* FigureChangesDialogOf(const TWindowHost& window) {
  // Only direct children of the window count, so a dialog with the same name deeper in the widget
  // tree is never returned.
  return window.findChild<TFigureChangesDialog*>(QString::fromLatin1(kObjectName), Qt::FindDirectChildrenOnly);
}

void ShowFigureChangesDialog(TWindowHost& window, const TTotalsComparison& changes, const QString& why) {
  // When nothing changed, no dialog is made, and one that is already shown keeps its old contents.
  if (reports::NothingChanged(changes)) return;
  TFigureChangesDialog* dialog = FigureChangesDialogOf(window);
  if (!dialog) dialog = new TFigureChangesDialog(window);
  dialog->SetChanges(changes, why);
  dialog->show();
  // `raise` brings a dialog that was already open, but behind the main window, to the front.
  dialog->raise();
}

}  // namespace pc::gui
