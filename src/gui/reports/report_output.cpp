/*
 * Turns report data into sheets laid out on the paper of a page set-up, and draws those sheets on
 * a paged device. For a PDF, the sheets are drawn into memory and then saved through an atomic
 * file write. Failures give Dutch texts that carry the path and a result code.
 */
#include "gui/reports/report_output.h"

#include <QBuffer>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cerrno>
#include <string>

#include "common/cp1252.h"
#include "common/text_routines.h"
#include "gui/reports/report_definitions.h"
#include "gui/reports/report_text.h"
#include "platform/file_read.h"
#include "storage/atomic_file.h"
#include "storage/kl_result.h"

namespace pc::gui {

QPageLayout ReportPageLayout(bool landscape) {
  return QPageLayout(QPageSize(QPageSize::A4), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// fullRect ignores margins, so this is the whole paper; landscape A4 gives 297 by 210.
QSizeF PaperSizeMm(const QPageLayout& layout) { return layout.fullRect(QPageLayout::Millimeter).size(); }

TReportPages LayOutIndexReport(const reports::TIndexReportData& data, const QPageLayout& layout, bool watermark,
                               TDateTime today) {
  const TBuiltReport built = BuildIndexReport(data, PaperSizeMm(layout), watermark, today);
  return LayOutReport(built.Definition);
}

TReportPages LayOutInstallmentReport(const reports::TInstallmentReportData& data, const QPageLayout& layout,
                                     bool watermark, TDateTime today) {
  const TBuiltReport built = BuildInstallmentReport(data, PaperSizeMm(layout), watermark, today);
  return LayOutReport(built.Definition);
}

TReportPages LayOutChangesReport(const reports::TChangesReportData& data, const QPageLayout& layout, TDateTime today) {
  const TBuiltReport built = BuildChangesReport(data, PaperSizeMm(layout), today);
  return LayOutReport(built.Definition);
}

bool PaintReport(QPagedPaintDevice& device, const TReportPages& pages, const TPageProgress& progress) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  for (int page = 0; page < pages.PageCount(); ++page) {
    // The first sheet uses the page the device starts with; every later sheet needs a new page
    // first.
    if (page > 0 && !device.newPage()) return false;
    PaintReportPage(painter, pages, page);
    // Counts start at 1, e.g. 1 of 3 after the first sheet.
    if (progress) progress(page + 1, pages.PageCount());
  }
  return painter.end();
}

bool WriteReportPdf(const TReportPages& pages, const QPageLayout& layout, const QString& path, QString& error,
                    const TPageProgress& progress) {
  const std::string file = QFile::encodeName(path).toStdString();
  // The path as it appears in the error texts.
  const QString named = ReportText(QuotedInput(Utf8ToCp1252(path.toStdString()), 200));
  // The PDF is made in memory and saved like a project file: through a
  // temporary file that replaces the old one in one step. A folder, FIFO,
  // device or socket at the path is never opened or replaced.
  if (platform::IsSpecialFile(file)) {
    error = QStringLiteral("Het bestand \"%1\" kan niet worden aangemaakt: het is geen gewoon bestand (code %2).")
                .arg(named)
                .arg(storage::ToInt(storage::KlWriteResult::FileNotCreated));
    return false;
  }
  // The inner block destroys the writer and its buffer before the bytes are saved.
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageLayout(layout);
    // 300 dots per inch; the painter's device units follow this resolution.
    writer.setResolution(300);
    writer.setTitle(pages.Title);
    writer.setCreator(QStringLiteral("PrijsCorrectum"));
    if (!PaintReport(writer, pages, progress)) {
      error = QStringLiteral("Het rapport kon niet als PDF worden getekend.");
      return false;
    }
  }
  // errno is cleared so that a value read afterwards comes from the write. It is copied at once,
  // before later calls can change it.
  errno = 0;
  const storage::AtomicWriteResult result =
      storage::WriteFileAtomically(file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  const int reason = errno;
  if (result == storage::AtomicWriteResult::Ok) return true;
  // Every failure other than CreateFailed is reported as a failed write to a file that was made.
  const bool created = result != storage::AtomicWriteResult::CreateFailed;
  // When the write left no errno, a fixed text takes the place of the system reason.
  const QString because = reason != 0 ? ReportText(SystemReasonText(reason)) : QStringLiteral("onbekende oorzaak");
  error = (created ? QStringLiteral("Fout bij schrijven van het bestand \"%1\": %2 (code %3).")
                   : QStringLiteral("Het bestand \"%1\" kan niet worden aangemaakt: %2 (code %3)."))
              .arg(named, because)
              .arg(storage::ToInt(created ? storage::KlWriteResult::WriteFailed : storage::KlWriteResult::FileNotCreated));
  return false;
}

}  // namespace pc::gui
