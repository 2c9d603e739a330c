/*
 * Keeps the data of the report fed last and the watermark flag, lays that report out on a page
 * set-up, and passes the sheets on to printing or PDF writing. The printer that holds the shared
 * page set-up is made only at its first use.
 */
#include "gui/reports/report_module.h"

#include "common/date_time.h"
#include "gui/reports/report_output.h"

namespace pc::gui {

TReportModule::TReportModule() = default;

QPrinter& TReportModule::Printer() {
  if (!printer_) {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setFullPage(true);
    // Starts as A4 portrait without device margins, so the sheets fill the paper.
    printer_->setPageLayout(ReportPageLayout(false));
    printer_->setDocName(QStringLiteral("PrijsCorrectum rapport"));
  }
  return *printer_;
}

void TReportModule::SetIndexReport(reports::TIndexReportData data) {
  index_ = std::move(data);
  kind_ = TReportKind::Index;
}

void TReportModule::SetInstallmentReport(reports::TInstallmentReportData data) {
  installments_ = std::move(data);
  kind_ = TReportKind::Installments;
}

QPageLayout TReportModule::PageLayout() const {
  // Until the printer is made, the default A4 portrait set-up is used; the minimum margins are
  // cleared first so that zero margins are accepted.
  QPageLayout layout = printer_ ? printer_->pageLayout() : ReportPageLayout(false);
  layout.setMinimumMargins(QMarginsF(0, 0, 0, 0));
  layout.setMargins(QMarginsF(0, 0, 0, 0));
  return layout;
}

TReportPages TReportModule::LayOut(const QPageLayout& layout) const {
  const TDateTime today = TodayLocal();
  return kind_ == TReportKind::Index ? LayOutIndexReport(index_, layout, watermark_, today)
                                     : LayOutInstallmentReport(installments_, layout, watermark_, today);
}

bool TReportModule::Print(QPrinter& printer) const {
  // Full-page mode puts the painter's origin at the paper's corner, which the sheets expect, and
  // it is set before the layout is read.
  printer.setFullPage(true);
  const TReportPages pages = LayOut(printer.pageLayout());
  printer.setDocName(pages.Title);
  return PaintReport(printer, pages, progress_);
}

// One layout serves both the sheets and the PDF writer, so the sheet size matches the PDF's pages.
bool TReportModule::WritePdf(const QString& path, QString& error) const {
  const QPageLayout layout = PageLayout();
  return WriteReportPdf(LayOut(layout), layout, path, error, progress_);
}

}  // namespace pc::gui
