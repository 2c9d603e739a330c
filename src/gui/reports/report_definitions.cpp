/*
 * Builds the page definitions of three reports: the index figures, the installments (optionally
 * with a component overview and a totals page), and the changed figures. Each page is made of
 * bands, and each band holds fixed texts, fields bound to a named column of a report connection,
 * lines and shading. Positions are in millimetres, measured from the band's top and the page's
 * left edge. Each `Build…` function makes its connections and points the pages at them with raw
 * pointers. It then moves the `unique_ptr`s into `TBuiltReport`, which keeps each connection's
 * object at its address, so the pointers stay valid for as long as `built` holds them.
 */
#include "gui/reports/report_definitions.h"

#include <QByteArray>

#include "gui/reports/report_text.h"
#include "reports/report_connections.h"

namespace pc::gui {
namespace {

using reports::TReportConnection;

// The left and right page margin. The printable width used throughout is the page width minus
// twice this.
constexpr double kMarginX = 12;
constexpr int kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int kRight = Qt::AlignRight | Qt::AlignVCenter;
// Has the same flags as `kLeft`, under its own name for the index figure columns.
constexpr int kCutLeft = Qt::AlignLeft | Qt::AlignVCenter;  // index figures: fitted to the column by the layout
const TReportFontSpec kNormal{8, false, false};
const TReportFontSpec kBold{8, true, false};
const TReportFontSpec kItalic{8, false, true};
// Column headers of the installment lines: a point smaller, so the longest
// ("Termijnbedrag", "Te verrekenen") fit their columns whole.
const TReportFontSpec kColumnHeader{7, true, false};
// The shading colour of every column-header band.
const QColor kShade(223, 235, 249);

// Looks up a column of a connection by its name; the bands store only the column index that this
// returns.
int Col(const TReportConnection& c, const char* name) { return c.ColumnIndex(name); }

// A table's column-header band: shaded across the page between its margins.
void ShadedColumnHeader(TReportBand& band, const QString& name, double pageWidth, double height) {
  band.Name = name;
  band.Height = height;
  // The shade runs from the left margin to the right one; on a 210 mm page, for example, it spans
  // x 12 to 198.
  band.Shade = QRectF(kMarginX, 0, pageWidth - 2 * kMarginX, height);
  band.ShadeColor = kShade;
}

// Logo, title, the report's own header lines and the web address.
TReportBand HeaderBand(QSizeF page, const QString& title, double height) {
  TReportBand band;
  band.Name = QStringLiteral("pageHeader");
  band.Height = height;
  // The logo takes 40 by 22 mm at the left margin. The title starts at 58 mm and stops 45 mm
  // before the right margin, which leaves room for the right-aligned "www" field that the page
  // headers add there.
  band.Logo = QRectF(kMarginX, 0, 40, 22);
  band.AddText(QStringLiteral("title"), QRectF(58, 0, page.width() - 58 - kMarginX - 45, 9), title, {15, true, false});
  // The rule under the header sits 2 mm above the band's bottom.
  band.Lines.push_back({QLineF(kMarginX, height - 2, page.width() - kMarginX, height - 2), 0.3});
  return band;
}

void AddLabelled(TReportBand& band, const QString& name, double x, double y, const QString& label, int column,
                 double labelWidth = 32, double valueWidth = 70) {
  band.AddText(name + QStringLiteral("Label"), QRectF(x, y, labelWidth, 5), label, kNormal);
  band.AddField(name, QRectF(x + labelWidth, y, valueWidth, 5), column, kBold);
}

TReportBand FooterBand(QSizeF page, TDateTime today) {
  TReportBand band;
  band.Name = QStringLiteral("pageFooter");
  band.Height = 8;
  band.Lines.push_back({QLineF(kMarginX, 1, page.width() - kMarginX, 1), 0.2});
  // The print date is a fixed text made when the report is built, not a field.
  band.AddText(QStringLiteral("footerDate"), QRectF(kMarginX, 2, 80, 5),
               QStringLiteral("Afgedrukt op ") + ReportText(reports::ReportDateText(today)), {7, false, false});
  band.AddText(QStringLiteral("footerWww"), QRectF(page.width() / 2 - 30, 2, 60, 5),
               QString::fromLatin1(reports::kReportWebAddress), {7, false, false}, Qt::AlignCenter);
  band.AddText(QStringLiteral("footerPage"), QRectF(page.width() - kMarginX - 60, 2, 60, 5),
               QStringLiteral("Pagina {page} van {pages}"), {7, false, false}, kRight);
  return band;
}

// Adds the figure columns that fit the paper: a caption on the column
// header and the figure, plain or italic, on the detail band.
int AddFigureColumns(TReportPageDef& page, const TReportConnection& detail, double pageWidth) {
  // Both bands are found by the names `BuildIndexReport` gave them ("colHeader", "Details",
  // "LPer"). Renaming one there breaks this lookup.
  TReportBand& header = *page.FindBand(QStringLiteral("colHeader"));
  TReportBand& details = *page.FindBand(QStringLiteral("Details"));
  const QRectF month = details.FindText(QStringLiteral("LPer"))->Rect;  // texts are added below
  const double x0 = kIndexFigureLeft;  // the left of "HVLine"
  // Uses the same paper width and left edge as `BuildIndexReport`, so the count matches the detail
  // connection that was made for `k` columns.
  const int k = reports::IndexColumnsPerPage(pageWidth, x0);
  // Assumes that the connection's caption columns follow "cap0" one after another, and that the
  // figure columns follow "col0" in plain/italic pairs.
  const int capFirst = Col(detail, "cap0");
  const int colFirst = Col(detail, "col0");
  for (int p = 0; p < k; ++p) {
    // Each figure column is 17 mm wide on a 19 mm pitch, starting 1 mm after the vertical line;
    // column 2, for example, starts at `x0 + 39`.
    const double x = x0 + 1 + p * 19;
    TBandText& caption = header.AddField(QStringLiteral("hLabel%1").arg(p), QRectF(x, 0, 17, header.Height),
                                         capFirst + p, kNormal, Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap);
    caption.Text = QStringLiteral("Col%1").arg(p);
    // The plain and italic figure share one rectangle, bound to columns `col0 + 2p` and `col0 + 2p
    // + 1`. For p = 1 that is col0 + 2 and col0 + 3.
    details.AddField(QStringLiteral("dLabel%1").arg(p), QRectF(x, month.top(), 17, month.height()),
                     colFirst + 2 * p, kNormal, kCutLeft);
    details.AddField(QStringLiteral("dLabelI%1").arg(p), QRectF(x, month.top(), 17, month.height()),
                     colFirst + 2 * p + 1, kItalic, kCutLeft);
  }
  return k;
}

}  // namespace

QImage LogoImage(const reports::TReportHeader& header) {
  // A missing or empty logo gives a null image. `fromData` also gives a null image for bytes it
  // cannot decode.
  if (!header.Logo || header.Logo->Empty()) return {};
  return QImage::fromData(QByteArray::fromStdString(header.Logo->Data));
}

TBuiltReport BuildIndexReport(const reports::TIndexReportData& data, QSizeF pageMm, bool watermark,
                              TDateTime today) {
  TBuiltReport built;
  auto main = reports::IndexMainConnection(data, today);
  // The detail connection is made once the columns per sheet are known.
  const int k = reports::IndexColumnsPerPage(pageMm.width(), kIndexFigureLeft);
  auto detail = reports::IndexDetailConnection(data, k);

  TReportDefinition& def = built.Definition;
  def.Name = QStringLiteral("index");
  def.Title = QStringLiteral("PrijsCorrectum index rapport");
  def.PageSize = pageMm;
  def.Logo = LogoImage(data.Header);
  def.PageFooter = FooterBand(pageMm, today);

  TReportPageDef page;
  page.Name = QStringLiteral("index.Page1");
  page.MainData = main.get();
  page.DetailData = detail.get();
  page.PageHeader = HeaderBand(pageMm, QStringLiteral("Indexcijfers"), 34);
  AddLabelled(page.PageHeader, QStringLiteral("opdrGvr"), 58, 11, QStringLiteral("Opdrachtgever:"), Col(*main, "opdrGvr"));
  AddLabelled(page.PageHeader, QStringLiteral("rapDate"), 58, 16, QStringLiteral("Datum rapport:"), Col(*main, "rapDate"));
  page.PageHeader.AddField(QStringLiteral("www"), QRectF(pageMm.width() - kMarginX - 45, 0, 45, 5), Col(*main, "www"),
                           {7, false, false}, kRight);
  page.PageHeader.AddField(QStringLiteral("Trend"), QRectF(58, 23, pageMm.width() - 58 - kMarginX, 5),
                           Col(*main, "Trend"), {8, false, true});

  TReportBand& header = page.ColumnHeader;
  ShadedColumnHeader(header, QStringLiteral("colHeader"), pageMm.width(), 12);
  header.AddText(QStringLiteral("hPer"), QRectF(kMarginX + 1, 0, 30, 12), QStringLiteral("Periode"), kBold,
                 Qt::AlignLeft | Qt::AlignBottom);
  header.Lines.push_back({QLineF(kIndexFigureLeft, 0, kIndexFigureLeft, 12), 0.2});

  TReportBand& details = page.Detail;
  details.Name = QStringLiteral("Details");
  details.Height = 4.2;
  // The period text fills the space from the margin to the vertical line at `kIndexFigureLeft`,
  // with 1 mm kept free on each side.
  details.AddField(QStringLiteral("LPer"), QRectF(kMarginX + 1, 0, kIndexFigureLeft - kMarginX - 2, 4.2),
                   Col(*detail, "periode"), kNormal);
  details.Lines.push_back({QLineF(kIndexFigureLeft, 0, kIndexFigureLeft, 4.2), 0.2, Qt::black});
  page.LastRowColumn = Col(*detail, "lastRow");
  // Each group of rows starts a new sheet.
  page.NewSheetAfterGroup = true;
  page.Watermark = watermark;  // the component "watermark"
  def.Pages.push_back(std::move(page));

  // The figure columns are added to the page only once it is stored in `def.Pages`, and
  // `AddFigureColumns` finds its bands there by name.
  built.ColumnsPerPage = AddFigureColumns(def.Pages.front(), *detail, pageMm.width());
  built.Connections.push_back(std::move(main));
  built.Connections.push_back(std::move(detail));
  return built;
}

namespace {

// The installment columns: field, header, share of the printable width, alignment.
struct TLineColumn {
  const char* Field;
  const char* Header;
  double Share;
  int Flags;
};
// The shares add up to 186, so on a 210 mm wide page, whose printable width is 186 mm, each share
// is exactly its width in millimetres.
const TLineColumn kLineColumns[] = {
    {"termijn", "Termijnnaam", 29, kLeft},     {"startDatum", "Begindatum", 20, kRight},
    {"eindDatum", "Einddatum", 19, kRight},    {"dagen", "Dagen", 11, kRight},
    {"bedrag", "Termijnbedrag", 25, kRight},   {"bdPerc", "Aandeel", 14, kRight},
    {"bdBedrag", "Bestanddeel", 23, kRight},   {"corPerc", "Correctie", 18, kRight},
    {"corBedrag", "Te verrekenen", 27, kRight},
};

// The header of a page about one project: its name, the report date and
// the web address.
TReportBand ProjectPageHeader(QSizeF page, const TReportConnection& main, const QString& title) {
  TReportBand band = HeaderBand(page, title, 30);
  // The project name gets a 100 mm value field, wider than the default 70.
  AddLabelled(band, QStringLiteral("PrjName"), 58, 11, QStringLiteral("Project:"), Col(main, "PrjName"), 32, 100);
  AddLabelled(band, QStringLiteral("rapDate"), 58, 16, QStringLiteral("Datum rapport:"), Col(main, "rapDate"));
  band.AddField(QStringLiteral("www"), QRectF(page.width() - kMarginX - 45, 0, 45, 5), Col(main, "www"),
                {7, false, false}, kRight);
  return band;
}

TReportBand InstallmentPageHeader(QSizeF page, const TReportConnection& main, const QString& title) {
  TReportBand band = ProjectPageHeader(page, main, title);
  band.AddField(QStringLiteral("Trend"), QRectF(58, 21, page.width() - 58 - kMarginX, 5), Col(main, "Trend"),
                {8, false, true});
  return band;
}

// The total per installment over all components: the fixed columns on
// every sheet, the components in groups that fit the paper (a group that
// does not fit continues on the next sheet), the total in the last group,
// and the legend of the marked corrections at the end.
constexpr double kTotalsFixedWidth = 94;
constexpr double kTotalsColumnWidth = 23;

TReportPageDef InstallmentTotalsPage(const reports::TInstallmentReportData& data, QSizeF pageMm,
                                     const TReportConnection& main, const TReportConnection& totals,
                                     bool watermark) {
  const double width = pageMm.width() - 2 * kMarginX;
  // This must be the same count that `InstallmentTotalsConnection` was built with, so that the
  // "cap"/"val" columns it looks up below exist.
  const int k = reports::TotalsColumnsPerPage(pageMm.width(), kTotalsFixedWidth, kTotalsColumnWidth);
  TReportPageDef page;
  page.Name = QStringLiteral("termijnTotalsPage");
  page.MainData = &main;
  // `main` and `totals` are kept only by address, so both must outlive the built report's use of
  // this page.
  page.DetailData = &totals;
  page.PageHeader = InstallmentPageHeader(pageMm, main, QStringLiteral("Te verrekenen per termijn"));
  page.Watermark = watermark;
  page.LastRowColumn = Col(totals, "lastRow");
  page.NewSheetAfterGroup = true;

  TReportBand& header = page.ColumnHeader;
  ShadedColumnHeader(header, QStringLiteral("totHeader"), pageMm.width(), 9);
  TReportBand& lines = page.Detail;
  lines.Name = QStringLiteral("totDetails");
  lines.Height = 4.4;
  lines.BoldWhenColumn = Col(totals, "lastRow");
  struct TFixed {
    const char* Field;
    const char* Header;
    double Width;
    int Flags;
  };
  const TFixed fixed[] = {{"termijn", "Termijnnaam", 27, kLeft},
                          {"startDatum", "Begindatum", 18, kRight},
                          {"eindDatum", "Einddatum", 18, kRight},
                          {"dagen", "Dagen", 10, kRight},
                          {"bedrag", "Termijnbedrag", 21, kRight}};
  const int wrapBottom = Qt::AlignRight | Qt::AlignBottom | Qt::TextWordWrap;
  // The fixed columns start at the left margin; after them x is 12 + 94 = 106, where the component
  // columns begin.
  double x = kMarginX;
  for (const TFixed& f : fixed) {
    // One word each: not wrapped, so a caption wider than its column is
    // fitted like every other text instead of running into its neighbour.
    header.AddText(QStringLiteral("t_h_") + QString::fromLatin1(f.Field), QRectF(x + 0.5, 0, f.Width - 1, 9),
                   QString::fromLatin1(f.Header), kColumnHeader,
                   int(f.Flags == kLeft ? Qt::AlignLeft : Qt::AlignRight) | int(Qt::AlignBottom));
    lines.AddField(QStringLiteral("t_") + QString::fromLatin1(f.Field), QRectF(x + 0.5, 0, f.Width - 1, 4.4),
                   Col(totals, f.Field), kNormal, f.Flags);
    x += f.Width;
  }
  // Runs `k + 1` times. Steps 0 to k − 1 bind the component columns "cap i" / "val i", and the
  // last step binds the total column "capTot" / "tot" in bold. With k = 3, for example, the
  // component columns start at x 106, 129 and 152, and the total at 175.
  for (int i = 0; i <= k; ++i) {
    const bool total = i == k;
    const QString cap = total ? QStringLiteral("capTot") : QStringLiteral("cap%1").arg(i);
    const QString val = total ? QStringLiteral("tot") : QStringLiteral("val%1").arg(i);
    header.AddField(QStringLiteral("t_h_") + cap, QRectF(x + 0.5, 0, kTotalsColumnWidth - 1, 9),
                    Col(totals, cap.toLatin1().constData()), kColumnHeader, wrapBottom);
    lines.AddField(QStringLiteral("t_") + val, QRectF(x + 0.5, 0, kTotalsColumnWidth - 1, 4.4),
                   Col(totals, val.toLatin1().constData()), total ? kBold : kNormal, kRight);
    x += kTotalsColumnWidth;
  }

  // The legend of the marked corrections after the last row.
  TReportBand& legend = page.Summary;
  legend.Name = QStringLiteral("totLegend");
  const std::vector<std::string> texts = data.Totals.Legend();
  constexpr std::size_t kMaxLegendLines = 40;
  double y = 2;
  // At most 41 lines. Index 40 does not show its own text but says how many texts remain: 50
  // texts, for example, show texts 0 to 39 and then "… en nog 10".
  for (std::size_t i = 0; i < texts.size() && i <= kMaxLegendLines; ++i) {
    QString text = i == kMaxLegendLines ? QStringLiteral("... en nog %1").arg(texts.size() - kMaxLegendLines)
                                        : ReportText(texts[i]);
    // The first legend line is bold, and the lines after it are indented 3 mm.
    const TReportFontSpec& font = i == 0 ? kBold : kNormal;
    // A correction that rests on many estimated months has a long note: it
    // ends in "…" where the line does; the grid's tooltip has it whole.
    const double room = width - 3;
    if (ReportTextWidthMm(text, font) > room) {
      while (text.size() > 1 && ReportTextWidthMm(text + QChar(0x2026), font) > room) text.chop(1);
      text += QChar(0x2026);
    }
    legend.AddText(QStringLiteral("legend%1").arg(i), QRectF(kMarginX + (i ? 3 : 0), y, room, 4.4), text, font);
    y += 4.4;
  }
  // With no texts the legend takes no height. Otherwise its height is the lines plus 2 mm below;
  // three texts, for example, end at y = 2 + 3 × 4.4 = 15.2, which gives a height of 17.2.
  legend.Height = texts.empty() ? 0 : y + 2;
  return page;
}

}  // namespace

TBuiltReport BuildInstallmentReport(const reports::TInstallmentReportData& data, QSizeF pageMm, bool watermark,
                                    TDateTime today) {
  TBuiltReport built;
  auto main = reports::InstallmentMainConnection(data, today);
  auto detail = reports::InstallmentDetailConnection(data);
  auto summary = reports::InstallmentSummaryConnection(data);

  TReportDefinition& def = built.Definition;
  // The definition's name tells the two report forms apart, with and without the overview pages.
  def.Name = data.WithOverview ? QStringLiteral("termijnWithOverview") : QStringLiteral("termijn");
  def.Title = QStringLiteral("PrijsCorrectum termijn rapport");
  def.PageSize = pageMm;
  def.Logo = LogoImage(data.Header);
  def.PageFooter = FooterBand(pageMm, today);
  const double width = pageMm.width() - 2 * kMarginX;

  TReportPageDef page;
  page.Name = QStringLiteral("termijnPage");
  page.MainData = main.get();
  page.DetailData = detail.get();
  page.PageHeader = InstallmentPageHeader(pageMm, *main, QStringLiteral("Termijnoverzicht"));
  page.Watermark = watermark;

  TReportBand& group = page.GroupHeader;
  group.Name = QStringLiteral("groupHeader");
  group.Height = 24;
  group.AddText(QStringLiteral("bdnaamLabel"), QRectF(kMarginX, 1, 32, 6), QStringLiteral("Bestanddeel:"), {10, true, false});
  group.AddField(QStringLiteral("bdnaam"), QRectF(kMarginX + 32, 1, width - 32, 6), Col(*detail, "bdnaam"), {10, true, false});
  AddLabelled(group, QStringLiteral("opdrGev"), kMarginX, 8, QStringLiteral("Opdrachtgever:"), Col(*detail, "opdrGev"), 32, 60);
  AddLabelled(group, QStringLiteral("opdrNem"), kMarginX, 13, QStringLiteral("Opdrachtnemer:"), Col(*detail, "opdrNem"), 32, 60);
  // The right-hand column of the group header starts 8 mm past the middle of the printable width;
  // on a 210 mm page that is 12 + 93 + 8 = 113 mm.
  const double right = kMarginX + width / 2 + 8;
  AddLabelled(group, QStringLiteral("aanbesteding"), right, 8, QStringLiteral("Aanbesteding:"), Col(*detail, "aanbesteding"), 34, 50);
  AddLabelled(group, QStringLiteral("peilDatum"), right, 13, QStringLiteral("Prijspeildatum:"), Col(*detail, "peilDatum"), 34, 50);
  AddLabelled(group, QStringLiteral("aanvang"), right, 18, QStringLiteral("Aanvang uitvoering:"), Col(*detail, "aanvang"), 34, 50);
  // A new group, with its own group header, starts wherever the component name changes.
  page.GroupColumn = Col(*detail, "bdnaam");

  TReportBand& header = page.ColumnHeader;
  ShadedColumnHeader(header, QStringLiteral("colHeader"), pageMm.width(), 6);
  TReportBand& lines = page.Detail;
  lines.Name = QStringLiteral("Details");
  lines.Height = 4.4;
  lines.BoldWhenColumn = Col(*detail, "termijn");
  // An installment and its month lines form one block.
  page.BlockColumn = Col(*detail, "termijn");  // an installment with its month lines
  double total = 0;
  for (const TLineColumn& c : kLineColumns) total += c.Share;
  double x = kMarginX;
  for (const TLineColumn& c : kLineColumns) {
    // Each column gets its share of the printable width. "termijn" (share 29 of 186), for example,
    // gets 29 mm on a 186 mm printable width.
    const double w = width * c.Share / total;
    header.AddText(QStringLiteral("h_") + QString::fromLatin1(c.Field), QRectF(x + 0.5, 0, w - 1, 6),
                   QString::fromLatin1(c.Header), kColumnHeader, c.Flags);
    lines.AddField(QString::fromLatin1(c.Field), QRectF(x + 0.5, 0, w - 1, 4.4), Col(*detail, c.Field), kNormal, c.Flags);
    x += w;
  }
  page.LastRowColumn = Col(*detail, "lastRow");
  page.GroupFooter.Name = QStringLiteral("groupFooter");
  page.GroupFooter.Height = 6;

  // Sections that did not fit say so at the end of the report.
  TReportBand& end = page.Summary;
  end.Name = QStringLiteral("termijnSummary");
  double y = 2;
  for (const reports::TReportSection& section : data.Sections) {
    // Only sections that dropped lines get a warning line, one 5 mm line each.
    if (section.DroppedLines <= 0) continue;
    end.AddText(QStringLiteral("notFitted"), QRectF(kMarginX, y, width, 5),
                QStringLiteral("Let op: %1 termijnen van %2 passen niet in het rapport en zijn weggelaten; "
                               "de totalen tellen ze wel mee.")
                    .arg(section.DroppedLines)
                    .arg(ReportText(section.Summary.Caption)),
                {8, true, false})
        .Color = QColor(160, 0, 0);
    y += 5;
  }
  // When no section dropped lines, `y` is still 2 and the end band takes no height.
  end.Height = y > 2 ? y + 2 : 0;
  def.Pages.push_back(std::move(page));

  // The component overview page is added only for the form with the overview.
  if (data.WithOverview) {
    TReportPageDef sum;
    sum.Name = QStringLiteral("termijnSumPage");
    sum.MainData = main.get();
    sum.DetailData = summary.get();
    sum.PageHeader = InstallmentPageHeader(pageMm, *main, QStringLiteral("Overzicht bestanddelen"));
    sum.Watermark = watermark;
    TReportBand& h = sum.ColumnHeader;
    ShadedColumnHeader(h, QStringLiteral("sumHeader"), pageMm.width(), 6);
    h.AddText(QStringLiteral("hNaam"), QRectF(kMarginX + 1, 0, 90, 6), QStringLiteral("Bestanddeel"), kBold);
    h.AddText(QStringLiteral("hBedrag"), QRectF(kMarginX + 100, 0, 35, 6), QStringLiteral("Bedrag"), kBold, kRight);
    h.AddText(QStringLiteral("hCor"), QRectF(kMarginX + 140, 0, 35, 6), QStringLiteral("Te verrekenen"), kBold, kRight);
    TReportBand& d = sum.Detail;
    d.Name = QStringLiteral("sumDetails");
    d.Height = 5;
    d.AddField(QStringLiteral("Naam"), QRectF(kMarginX + 1, 0, 95, 5), Col(*summary, "Naam"), kNormal);
    d.AddField(QStringLiteral("Bedrag"), QRectF(kMarginX + 100, 0, 35, 5), Col(*summary, "Bedrag"), kNormal, kRight);
    d.AddField(QStringLiteral("Cor"), QRectF(kMarginX + 140, 0, 35, 5), Col(*summary, "Cor"), kNormal, kRight);
    TReportBand& t = sum.Summary;
    t.Name = QStringLiteral("sumTotals");
    t.Height = 30;
    t.Lines.push_back({QLineF(kMarginX, 1, kMarginX + width, 1), 0.3});
    t.AddText(QStringLiteral("lTot"), QRectF(kMarginX + 1, 2, 95, 5), QStringLiteral("Totaal bestanddelen"), kBold);
    t.AddField(QStringLiteral("TotBedrag"), QRectF(kMarginX + 100, 2, 35, 5), Col(*main, "TotBedrag"), kBold, kRight);
    t.AddField(QStringLiteral("TotCor"), QRectF(kMarginX + 140, 2, 35, 5), Col(*main, "TotCor"), kBold, kRight);
    t.AddText(QStringLiteral("lTermijn"), QRectF(kMarginX + 1, 10, 95, 5), QStringLiteral("Totaal termijnbedragen"), kNormal);
    t.AddField(QStringLiteral("TotTermijn"), QRectF(kMarginX + 100, 10, 35, 5), Col(*main, "TotTermijn"), kNormal, kRight);
    t.AddText(QStringLiteral("lVarPerc"), QRectF(kMarginX + 1, 15, 95, 5),
              QStringLiteral("Aandeel bestanddelen in de termijnbedragen (%)"), kNormal);
    t.AddField(QStringLiteral("TotVarPerc"), QRectF(kMarginX + 100, 15, 35, 5), Col(*main, "TotVarPerc"), kNormal, kRight);
    t.AddText(QStringLiteral("lCorPerc"), QRectF(kMarginX + 1, 20, 95, 5),
              QStringLiteral("Te verrekenen ten opzichte van de bestanddelen (%)"), kNormal);
    t.AddField(QStringLiteral("TotCorPerc"), QRectF(kMarginX + 100, 20, 35, 5), Col(*main, "TotCorPerc"), kNormal, kRight);
    def.Pages.push_back(std::move(sum));
  }
  std::unique_ptr<TReportConnection> totals;
  // The totals page also needs at least one component. Without one, no totals connection is made,
  // and `Connections` then holds three entries, not four.
  if (data.WithOverview && !data.Totals.Components.empty()) {
    totals = reports::InstallmentTotalsConnection(data, reports::TotalsColumnsPerPage(
                                                            pageMm.width(), kTotalsFixedWidth, kTotalsColumnWidth));
    def.Pages.push_back(InstallmentTotalsPage(data, pageMm, *main, *totals, watermark));
  }
  built.Connections.push_back(std::move(main));
  built.Connections.push_back(std::move(detail));
  built.Connections.push_back(std::move(summary));
  if (totals) built.Connections.push_back(std::move(totals));
  return built;
}

namespace {

// One table of the changes report: a heading with its count, the column
// headers and a line per row; its columns share the printable width.
TReportPageDef ChangesTablePage(const QString& name, const QString& heading, const reports::TChangesTable& table,
                                const std::vector<double>& shares, QSizeF pageMm, const TReportConnection& main,
                                const char* countColumn, const TReportConnection& rows) {
  const double width = pageMm.width() - 2 * kMarginX;
  TReportPageDef page;
  page.Name = name;
  page.MainData = &main;
  page.DetailData = &rows;
  page.PageHeader = ProjectPageHeader(pageMm, main, QStringLiteral("Gewijzigde indexcijfers"));
  page.Title.Name = QStringLiteral("title");
  page.Title.Height = 9;
  page.Title.AddText(QStringLiteral("heading"), QRectF(kMarginX, 1, 80, 6), heading, {10, true, false});
  // The count is a field of the main connection, named by `countColumn`, and it is printed
  // right-aligned beside the heading.
  page.Title.AddField(QStringLiteral("count"), QRectF(kMarginX + 80, 1, width - 80, 6), Col(main, countColumn),
                      kItalic, kRight);
  TReportBand& header = page.ColumnHeader;
  ShadedColumnHeader(header, QStringLiteral("colHeader"), pageMm.width(), 6);
  TReportBand& lines = page.Detail;
  lines.Name = QStringLiteral("Details");
  lines.Height = 4.4;
  double total = 0;
  for (double share : shares) total += share;
  double x = kMarginX;
  for (int i = 0; i < table.ColumnCount(); ++i) {
    // `shares` needs one entry per table column. Each width is the column's share of their sum:
    // with shares adding up to 124 and 186 mm to fill, a share of 40, for example, gives 60 mm.
    const double w = width * shares[static_cast<std::size_t>(i)] / total;
    const int flags = table.RightAligned[static_cast<std::size_t>(i)] ? kRight : kLeft;
    header.AddText(QStringLiteral("h%1").arg(i), QRectF(x + 0.5, 0, w - 1, 6),
                   ReportText(table.Headers[static_cast<std::size_t>(i)]), kColumnHeader, flags);
    lines.AddField(QStringLiteral("c%1").arg(i), QRectF(x + 0.5, 0, w - 1, 4.4),
                   Col(rows, ("c" + std::to_string(i)).c_str()), kNormal, flags);
    x += w;
  }
  return page;
}

}  // namespace

TBuiltReport BuildChangesReport(const reports::TChangesReportData& data, QSizeF pageMm, TDateTime today) {
  TBuiltReport built;
  auto main = reports::ChangesMainConnection(data, today);
  auto figures = reports::ChangesTableConnection(data.Figures);
  auto corrections = reports::ChangesTableConnection(data.Corrections);
  TReportDefinition& def = built.Definition;
  def.Name = QStringLiteral("wijzigingen");
  def.Title = QStringLiteral("PrijsCorrectum gewijzigde indexcijfers");
  def.PageSize = pageMm;
  def.Logo = LogoImage(data.Header);
  def.PageFooter = FooterBand(pageMm, today);
  // The figures page and the corrections page each lay out their own table. Both get their count
  // from `main`, and each gets its rows from its own connection.
  def.Pages.push_back(ChangesTablePage(QStringLiteral("wijzigingenMaanden"), QStringLiteral("Gewijzigde indexcijfers"),
                                       data.Figures, {40, 14, 14, 14, 14, 28}, pageMm, *main, "Figures", *figures));
  def.Pages.push_back(ChangesTablePage(QStringLiteral("wijzigingenTermijnen"),
                                       QStringLiteral("Gewijzigde correcties"), data.Corrections,
                                       {26, 15, 35, 20, 20, 20}, pageMm, *main, "Corrections", *corrections));
  built.Connections.push_back(std::move(main));
  built.Connections.push_back(std::move(figures));
  built.Connections.push_back(std::move(corrections));
  return built;
}

}  // namespace pc::gui
