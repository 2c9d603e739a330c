/*
 * Connects the window's printer set-up, preview, print and send-PDF actions to one `TReportModule`
 * that holds the report data and the printer. Each action first commits pending edits. It then
 * feeds the module with the report of the active page (index or installments) and prints it,
 * previews it, or writes it as a PDF. The preview is a frame in the window's client stack, tracked
 * by a `QPointer`, and while it is open, printing and saving use what was already fed.
 * `BeginProducing` and `EndProducing` surround each production, and in between the module's
 * progress callback drives the status bar gauge.
 */
#include "gui/reports/report_commands.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QProgressBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>

#include "common/date_text.h"
#include "common/text_routines.h"
#include "gui/common/qt_text.h"
#include "gui/common/send_mail.h"
#include "gui/common/window_host.h"
#include "gui/reports/print_bd_dialog.h"
#include "gui/reports/print_preview_frame.h"
#include "project/file_result.h"
#include "project/index_location.h"
#include "reports/report_feeds.h"

namespace pc::gui {
namespace {

const char kPdfFilter[] = "PDF Documenten (*.pdf)|*.pdf";

// Adds ".pdf" only when the last path part has no dot: "/a.b/rapport" gets it (the dot at 3 lies
// before the slash at 5), "rapport" becomes "rapport.pdf", and "/x/r.pdf" is left as it is.
std::string WithPdfExtension(std::string path) {
  const auto dot = path.find_last_of('.');
  const auto slash = path.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) path += ".pdf";
  return path;
}

bool FileExists(const std::string& path) { return QFileInfo::exists(PathToQt(path)); }

}  // namespace

// The commands object is parented to the window, which owns it and frees it with itself; no
// pointer to it is kept here.
void InstallReportCommands(TWindowHost& window) { new TReportCommands(window); }

TReportCommands::TReportCommands(TWindowHost& window) : QObject(&window), window_(window) {
  setObjectName(QStringLiteral("ReportCommands"));
  printDialog_ = [this](QPrinter& printer) {
    QPrintDialog dialog(&printer, &window_);
    return dialog.exec() == QDialog::Accepted;
  };
  pageSetupDialog_ = [this](QPrinter& printer) {
    QPageSetupDialog dialog(&printer, &window_);
    return dialog.exec() == QDialog::Accepted;
  };
  componentDialog_ = [](TPrintBD& dialog) { return dialog.exec() == QDialog::Accepted; };

  // A command runs only when `CommitEdits` succeeds, so an edit that cannot be committed blocks
  // it.
  connect(window.Action("ActPrintSetup"), &QAction::triggered, this, [this] {
    if (window_.CommitEdits()) PrinterSetup();
  });
  connect(window.Action("ActPreview"), &QAction::triggered, this, [this] {
    if (window_.CommitEdits()) PreviewReport();
  });
  connect(window.Action("ActPrint"), &QAction::triggered, this, [this] {
    if (window_.CommitEdits()) PrintReport();
  });
  connect(window.Action("actSendPDF"), &QAction::triggered, this, [this] {
    if (window_.CommitEdits()) SendPdf();
  });

  // Status bar panels 1 and 2, after the update panel.
  gauge_ = new QProgressBar(window.statusBar());
  gauge_->setObjectName(QStringLiteral("PrintGauge"));
  gauge_->setFixedWidth(70);
  gauge_->setTextVisible(false);
  gauge_->setValue(0);
  gauge_->hide();
  // The gauge and the report picture go into status bar positions 1 and 2, and both are empty or
  // hidden until a report is produced.
  window.statusBar()->insertWidget(1, gauge_);
  producingIcon_ = new QLabel(window.statusBar());
  producingIcon_->setObjectName(QStringLiteral("ReportIcon"));
  producingIcon_->setFixedWidth(23);
  window.statusBar()->insertWidget(2, producingIcon_);
  // The module reports the sheets it has drawn through this callback, and the callback moves the
  // gauge.
  module_.SetProgress([this](int done, int total) { ShowPageProgress(done, total); });
}

// The preview draws on the module's printer: it must not outlive it.
TReportCommands::~TReportCommands() { delete preview_.data(); }

TFrmePrintPreview* TReportCommands::Preview() const { return preview_.data(); }

QString TReportCommands::LastMailFolder() const {
  // Gives an empty string when no PDF has been sent yet; otherwise the path of the most recently
  // made folder.
  return mailFolders_.empty() ? QString() : mailFolders_.back()->path();
}

void TReportCommands::BeginProducing(bool printing) {
  // A theme icon when the platform has one; otherwise the style's standard icon.
  const QIcon icon = printing ? QIcon::fromTheme(QStringLiteral("document-print"),
                                                 window_.style()->standardIcon(QStyle::SP_DialogSaveButton))
                              : QIcon::fromTheme(QStringLiteral("document-print-preview"),
                                                 window_.style()->standardIcon(QStyle::SP_FileDialogContentsView));
  producingIcon_->setPixmap(icon.pixmap(16, 16));
  producingIcon_->setToolTip(printing ? QStringLiteral("Afdrukken") : QStringLiteral("Afdrukvoorbeeld"));
  // `repaint` draws at once rather than waiting for the event loop, which the following report
  // work keeps busy.
  producingIcon_->repaint();
}

// The range is reset on each call; for example, `done` 3 of `total` 10 fills the gauge to 30%.
void TReportCommands::ShowPageProgress(int done, int total) {
  gauge_->setRange(0, total);
  gauge_->setValue(done);
  gauge_->show();
  gauge_->repaint();
}

void TReportCommands::EndProducing() {
  producingIcon_->clear();
  producingIcon_->setToolTip(QString());
  gauge_->setValue(0);
  gauge_->hide();
  window_.statusBar()->repaint();
}

std::string TReportCommands::IndexFileName() const {
  const project::TProjectData& doc = window_.History().Current();
  // The document's stored index file name wins; when it is empty, the name is taken from the index
  // path.
  return doc.IndexFileName.empty() ? project::FileNameOf(doc.IndexPath) : doc.IndexFileName;
}

bool TReportCommands::FeedIndexReport() {
  const project::TProjectData& doc = window_.History().Current();
  // Nothing is fed for a missing or empty index table, so the callers leave the module as it was.
  if (!doc.IndexTable || doc.IndexTable->Count() == 0) return false;
  module_.SetIndexReport(reports::FeedIndexReport(reports::ReportHeaderOf(doc), *doc.IndexTable));
  // The concept flag of the document decides the watermark.
  module_.SetWatermark(doc.Concept);
  return true;
}

bool TReportCommands::FeedInstallmentReport() {
  const project::TProjectData& doc = window_.History().Current();
  if (!reports::CanReportInstallments(doc)) return false;
  TPrintBD dialog(&window_);
  const int current = doc.Installments->CurrentComponent();
  // Components are counted from 1 here and choices from 0: current component 3 preselects choice
  // 2, and a current value of 0 or less preselects the first choice.
  dialog.SetChoices(reports::ReportComponentChoices(*doc.IndexTable), current > 0 ? current - 1 : 0);
  if (!componentDialog_(dialog)) return false;
  window_.statusBar()->showMessage(QStringLiteral("Bezig met rekenen; een moment geduld.."));
  window_.statusBar()->repaint();  // the calculation keeps the event loop busy
  auto data = reports::FeedInstallmentReport(doc, dialog.CheckedPositions(), dialog.WithOverview());
  window_.statusBar()->clearMessage();
  // A calculation that gives no sections counts as producing nothing, so the caller neither
  // previews nor prints.
  if (data.Sections.empty()) return false;
  module_.SetInstallmentReport(std::move(data));
  module_.SetWatermark(doc.Concept);
  return true;
}

bool TReportCommands::FeedActivePage(bool& isIndexReport) {
  // The index page gets the index report; every other page gets the installment report.
  isIndexReport = window_.ActivePage() == TPageId::TSIndex;
  return isIndexReport ? FeedIndexReport() : FeedInstallmentReport();
}

void TReportCommands::PrinterSetup() {
  // The page set-up works on the module's own printer, and is applied only when the user confirms
  // it.
  if (!pageSetupDialog_(module_.Printer())) return;
  if (preview_) preview_->Refresh();
}

void TReportCommands::PreviewReport() {
  // At most one preview is hosted, so a second request while it is open does nothing.
  if (preview_) return;
  BeginProducing(false);
  bool isIndex = true;
  if (FeedActivePage(isIndex)) ShowPreview(isIndex);
  // The status bar is reset even when feeding produced nothing.
  EndProducing();
}

void TReportCommands::PrintReport() {
  // While a preview is open, its already-fed report is printed without feeding again, so it
  // matches what is on the screen.
  if (preview_) {  // what the preview shows
    PrintPreviewed();
    return;
  }
  bool isIndex = true;
  if (FeedActivePage(isIndex)) PrintFed();
}

void TReportCommands::PrintPreviewed() { PrintFed(); }

void TReportCommands::PrintFed() {
  // A cancelled print dialog leaves the status bar as it was and prints nothing.
  if (!printDialog_(module_.Printer())) return;
  BeginProducing(true);
  const bool printed = module_.Print(module_.Printer());
  EndProducing();
  if (!printed) window_.Messages().ShowMessage("Het rapport kon niet worden afgedrukt.");
}

void TReportCommands::ShowPreview(bool isIndexReport) {
  // Any hosted preview is closed first, so the client stack never holds two preview frames.
  if (preview_) ClosePreview();
  auto* frame = new TFrmePrintPreview(module_, window_.ClientStack());
  preview_ = frame;
  connect(frame, &TFrmePrintPreview::closeRequested, this, [this] { ClosePreview(); });
  connect(frame, &TFrmePrintPreview::printRequested, this, [this] { PrintPreviewed(); });
  connect(frame, &TFrmePrintPreview::pdfRequested, this, [this] { SavePreviewPdf(); });
  connect(frame, &TFrmePrintPreview::printerSetupRequested, this, [this] {
    if (window_.CommitEdits()) PrinterSetup();
  });
  window_.ClientStack()->addWidget(frame);
  window_.ClientStack()->setCurrentWidget(frame);
  window_.SetPreviewMode(true);
  // Lets pending non-input events, such as showing the switched-to frame, be handled before `Show`
  // starts its work, without letting user input in between.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  const project::TProjectData& doc = window_.History().Current();
  frame->Show(isIndexReport, doc.Concept, project::FileNameOf(doc.ProjectPath), IndexFileName());
}

void TReportCommands::ClosePreview() {
  // The pointer is cleared first, so calls made while the frame is being taken down already see no
  // preview.
  TFrmePrintPreview* frame = preview_.data();
  if (!frame) return;
  preview_.clear();
  frame->hide();
  // Page 0 of the client stack is shown before the frame leaves it.
  window_.ClientStack()->setCurrentIndex(0);
  window_.ClientStack()->removeWidget(frame);
  // Freed once its own click handler has returned.
  frame->deleteLater();
  window_.SetPreviewMode(false);
}

void TReportCommands::SavePreviewPdf() {
  if (!preview_) return;
  const std::string proposal = preview_->ProposedPdfName(window_.Settings().filePath);
  // Splits the proposal after its last '/': "/p/x.pdf" gives folder "/p/" and name "x.pdf". With
  // no '/', `npos + 1` is 0, so the folder is empty.
  std::string folder = proposal.substr(0, proposal.find_last_of('/') + 1);
  std::string name = project::FileNameOf(proposal);
  for (;;) {
    const auto chosen = window_.FileDialogs().SaveFileName(folder, name, "pdf", kPdfFilter, "PDF opslaan");
    if (!chosen) return;
    const std::string path = WithPdfExtension(*chosen);
    // Declining to replace the file reopens the dialog with that name, while the folder stays the
    // proposed one.
    if (FileExists(path)) {
      if (!project::AskToReplaceFile(window_.Messages(), path)) {
        name = project::FileNameOf(path);
        continue;
      }
    }
    QString error;
    BeginProducing(true);
    // The PDF is written from what the module already holds, the report the preview shows.
    const bool written = module_.WritePdf(PathToQt(path), error);
    EndProducing();
    if (written)
      window_.statusBar()->showMessage(QStringLiteral("PDF opgeslagen als ") + PathToQt(path));
    else
      window_.Messages().ShowMessage(FromQt(error));
    return;
  }
}

void TReportCommands::SendPdf() {
  const project::TProjectData& doc = window_.History().Current();
  std::string subject = doc.ProjectName;
  // Like `FeedActivePage`, only the index page gets the index report. The mail subject and file
  // base name follow the same choice.
  const bool isIndex = window_.ActivePage() == TPageId::TSIndex;
  std::string base;
  if (isIndex) {
    if (!FeedIndexReport()) return;
    const std::string file = IndexFileName();
    base = file.empty() ? std::string("Nieuw indexbestand") : FileBaseName(file);
    subject += " bestanddelen PDF";
  } else {
    if (!FeedInstallmentReport()) return;
    base = doc.ProjectPath.empty() ? std::string("Nieuw project") : FileBaseName(doc.ProjectPath);
    subject += " termijnen PDF";
  }
  // A private folder of our own: never a predictable name in the shared
  // temporary folder.
  const QString root = mailFolderRoot_.isEmpty() ? QDir::tempPath() : mailFolderRoot_;
  // `QTemporaryDir` replaces the trailing "XXXXXX" with unique characters and makes the folder
  // when the object is constructed.
  auto folder = std::make_unique<QTemporaryDir>(root + QStringLiteral("/PrijsCorrectum-XXXXXX"));
  if (!folder->isValid()) {
    window_.Messages().ShowMessage("Fout bij het maken van het PDF-bestand: er kan geen tijdelijke map worden "
                                   "aangemaakt in \"" + QuotedInput(FromQt(root), 200) + "\".");
    return;
  }
  // The attachment is named from the base name plus a date stamp.
  const QString path = folder->filePath(ToQt(base + " " + DateStamp() + ".pdf"));
  QString error;
  BeginProducing(true);
  const bool written = module_.WritePdf(path, error);
  EndProducing();
  // On failure the folder is not kept: the `unique_ptr` ends here and the temporary folder goes
  // with it.
  if (!written) {
    window_.Messages().ShowMessage("Fout bij het maken van het PDF-bestand: " + FromQt(error));
    return;
  }
  // The folder is kept before the mail is handed over, so the attachment outlives this call.
  mailFolders_.push_back(std::move(folder));
  SendMail(window_, subject, "Bij deze de gevraagde PDF", PathFromQt(path), "");
}

}  // namespace pc::gui
