// The report engine's layout of the two reports: sheets, column groups,
// italics for trend figures, the watermark and the page footer.
#include <gtest/gtest.h>

#include <algorithm>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "gui/reports/report_definitions.h"
#include "gui/reports/report_fonts.h"
#include "gui/reports/report_output.h"
#include "gui/support/gui_test_support.h"
#include "installments/calc_fixture.h"
#include "reports/figure_changes.h"
#include "reports/report_feeds.h"
#include "reports/report_projects.h"

namespace pc::gui {
namespace {

// Builds a report project of the given number of components and feeds it to the index report. With
// trend set, component 1 gets a fixed-percentage trend of 12 and its figure in the last month is
// cleared. The italics test below reads that last row.
reports::TIndexReportData IndexData(int components, bool trend = false) {
  project::TProjectData document;
  reports::testing::BuildReportProject(document, {components, 2, false, "Engine"});
  if (trend) {
    TComponentValues values = document.IndexTable->GetComponent(1);
    values.TrendKind = trend_kind::kFixedPercentage;
    values.TrendPercentage = 12;
    document.IndexTable->ClearFigure(1, document.IndexTable->MonthCount(), false);
    document.IndexTable->ChangeComponent(1, values);
  }
  return reports::FeedIndexReport(reports::ReportHeaderOf(document), *document.IndexTable);
}

TEST(ReportEngine, ColumnGroupsFollowThePaperWidth) {
  const auto data = IndexData(12);
  struct Case {
    bool landscape;
    int columns, sheets;
  };
  // Upright A4 fits 7 of the 12 component columns, so it takes two sheets (7 + 5). Landscape fits
  // all 12 on one sheet.
  for (const Case c : {Case{false, 7, 2}, Case{true, 12, 1}}) {
    const QPageLayout layout = ReportPageLayout(c.landscape);
    // The printing date of 1 May 2008 comes back on the first sheet as "Afgedrukt op 01 mei 2008".
    const TBuiltReport built = BuildIndexReport(data, PaperSizeMm(layout), false, EncodeDate(2008, 5, 1));
    EXPECT_EQ(built.ColumnsPerPage, c.columns);
    const TReportPages pages = LayOutReport(built.Definition);
    ASSERT_EQ(pages.PageCount(), c.sheets) << c.landscape;
    // The twelfth component lands on the last sheet, whose footer numbers it as the last page.
    EXPECT_TRUE(pages.PageTexts(c.sheets - 1).contains(QStringLiteral("Bestanddeel 12 (5,00%)")));
    EXPECT_TRUE(pages.PageTexts(c.sheets - 1).contains(QStringLiteral("Pagina %1 van %1").arg(c.sheets)));
    EXPECT_TRUE(pages.PageTexts(0).contains(QStringLiteral("Afgedrukt op 01 mei 2008")));
  }
  // Narrow paper still shows one column per sheet.
  const TBuiltReport narrow = BuildIndexReport(data, QSizeF(50, 297), false, 0);
  // Paper 50 mm wide still gets one column, so the 12 components take 12 sheets.
  EXPECT_EQ(narrow.ColumnsPerPage, 1);
  EXPECT_EQ(LayOutReport(narrow.Definition).PageCount(), 12);
}

TEST(ReportEngine, TrendFiguresPrintInItalicsAndTheWarningShows) {
  const auto data = IndexData(1, true);
  ASSERT_TRUE(data.TrendUsed);
  const TReportPages pages = LayOutIndexReport(data, ReportPageLayout(false), false, 0);
  // The first cell of the last row is the month whose entered figure was cleared in IndexData.
  const QString last = QString::fromStdString(data.Rows.back().Cells[0].Text);
  bool found = false;
  for (const TPlacedText& text : pages.Pages[0].Texts) {
    if (text.Text == last) {
      found = true;
      EXPECT_TRUE(pages.Fonts[text.Font].Italic);
    }
    // A month caption keeps the plain font, so only the trend figures turn italic.
    if (text.Text == QStringLiteral("januari, 2008")) {
      EXPECT_FALSE(pages.Fonts[text.Font].Italic);
    }
  }
  EXPECT_TRUE(found) << last.toStdString();
  EXPECT_TRUE(pages.PageTexts(0).contains(
      QStringLiteral("waarschuwing: Trend indexen gebruikt. (waarden zijn schuingedrukt)")));
}

TEST(ReportEngine, WatermarkOnEverySheetOfAConceptReportOnly) {
  project::TProjectData document;
  // Three components, 60 installments and the concept flag. The layout's own concept argument
  // below decides the watermark.
  reports::testing::BuildReportProject(document, {3, 60, true, "Concept"});
  const auto data = reports::FeedInstallmentReport(document, {1, 2, 3}, true);
  for (const bool isConcept : {true, false}) {
    const TReportPages pages = LayOutInstallmentReport(data, ReportPageLayout(false), isConcept, 0);
    // More than three sheets, so the watermark is checked on many sheets, not just the first.
    ASSERT_GT(pages.PageCount(), 3);
    for (const TPlacedPage& page : pages.Pages) EXPECT_EQ(page.Watermark, isConcept);
  }
}

TEST(ReportEngine, ASectionThatDoesNotFitSaysSoAndKeepsItsTotals) {
  testing_support::TTableBuilder tables(2007, 2007);
  // One component, "Lonen" at 40%, with a single figure of 100 for January 2007.
  const int position = tables.Add("Lonen", 40);
  tables.Figure(position, 2007, 1, 100);
  TTermijnConfig set(&tables.Table());
  set.SetProjectDates(EncodeDate(2007, 1, 1), EncodeDate(2007, 1, 1), EncodeDate(2007, 1, 1));
  // 999 installments 120 days apart, the first 119 days after the start, which is more lines than
  // the report holds.
  for (int i = 0; i < 999; ++i)
    set.InsertInstallment("T" + std::to_string(i + 1), {}, 0, 100, EncodeDate(2007, 1, 1) + 119 + 120 * i);
  // Uses an empty header and reports only the position of "Lonen".
  const auto data = reports::FeedInstallmentReport({}, tables.Table(), set, {position}, false);
  // Some lines must be dropped, yet the last sheet must still carry the totals and a note giving
  // the dropped count.
  ASSERT_GT(data.Sections[0].DroppedLines, 0);
  const TReportPages pages = LayOutInstallmentReport(data, ReportPageLayout(false), false, 0);
  const QStringList last = pages.PageTexts(pages.PageCount() - 1);
  EXPECT_TRUE(last.contains(QStringLiteral("Totalen:")));
  EXPECT_TRUE(last.contains(QStringLiteral("Let op: %1 termijnen van Lonen (40,00%) passen niet in het rapport en "
                                           "zijn weggelaten; de totalen tellen ze wel mee.")
                                .arg(data.Sections[0].DroppedLines)))
      << last.join(QLatin1Char('|')).toStdString();
}

TEST(ReportEngine, TheProjectsPrintLogoReplacesTheProgramsOwn) {
  QImage image(20, 10, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  reports::TReportHeader header;
  // A header without a logo gives a null image.
  EXPECT_TRUE(LogoImage(header).isNull());
  header.Logo = std::make_shared<const project::TPicture>(
      project::TPicture{project::PictureKind::Png, bytes.toStdString(), 20, 10});
  // A readable PNG gives an image of its own size, 20 by 10.
  EXPECT_EQ(LogoImage(header).size(), QSize(20, 10));
  reports::TIndexReportData data = IndexData(1);
  data.Header = header;
  const TReportPages pages = LayOutIndexReport(data, ReportPageLayout(false), false, 0);
  EXPECT_EQ(pages.Logo.size(), QSize(20, 10));
  // The first sheet places the logo once.
  EXPECT_EQ(pages.Pages[0].Logos.size(), 1u);
  // Bytes that are not a PNG give a null image again.
  header.Logo = std::make_shared<const project::TPicture>(project::TPicture{project::PictureKind::Png, "kapot", 1, 1});
  EXPECT_TRUE(LogoImage(header).isNull());  // unreadable: the program's own logo
}

// The part of its box a text covers: its measured width, placed as its
// alignment places it.
QRectF UsedRect(const TPlacedText& text, const TReportFontSpec& font) {
  // A text wider than its box counts only as wide as the box. A right-aligned text takes the box's
  // right end, a centred one its middle, and any other the left end. For example, a 10 mm text in
  // a 30 mm right-aligned box covers the last 10 mm.
  const double width = std::min(ReportTextWidthMm(text.Text, font), text.Rect.width());
  QRectF used = text.Rect;
  if (text.Flags & Qt::AlignRight)
    used.setLeft(used.right() - width);
  else if (text.Flags & Qt::AlignHCenter)
    used = QRectF(used.center().x() - width / 2, used.top(), width, used.height());
  else
    used.setWidth(width);
  return used;
}

// Two texts of a sheet that would print over each other; empty when none.
std::string OverlappingTexts(const TReportPages& pages, const TPlacedPage& page) {
  std::vector<std::pair<QRectF, const TPlacedText*>> used;
  // Word-wrapped texts are left out, since UsedRect measures a text as a single line.
  for (const TPlacedText& text : page.Texts)
    if (!(text.Flags & Qt::TextWordWrap))
      used.emplace_back(UsedRect(text, pages.Fonts[text.Font]).adjusted(0.05, 0.05, -0.05, -0.05), &text);
  // Every pair is compared once, and the first overlapping pair is reported by its two texts.
  for (std::size_t i = 0; i < used.size(); ++i)
    for (std::size_t j = i + 1; j < used.size(); ++j)
      if (used[i].first.intersects(used[j].first))
        return used[i].second->Text.toStdString() + " | " + used[j].second->Text.toStdString();
  return {};
}

// Draws the texts of a sheet alone at 100 dots per inch and counts the ink
// pixels that fall outside every text box (a pixel of leeway).
int InkOutsideTheBoxes(const TReportPages& pages, int index) {
  // A copy holding only this sheet's texts, with the same page size and fonts, so the painting
  // below draws the texts and nothing else.
  TReportPages textsOnly;
  textsOnly.PageSize = pages.PageSize;
  textsOnly.Fonts = pages.Fonts;
  textsOnly.Pages.push_back({});
  textsOnly.Pages[0].Texts = pages.Pages[static_cast<std::size_t>(index)].Texts;
  const double dpi = 100;
  // Pixels per millimetre at 100 dpi are 100 / 25.4, about 3.94. An A4 sheet of 210 by 297 mm
  // becomes 826 by 1169 pixels.
  const double mm = dpi / 25.4;
  QImage image(static_cast<int>(pages.PageSize.width() * mm), static_cast<int>(pages.PageSize.height() * mm),
               QImage::Format_RGB32);
  // 100 / 0.0254 = 3937.01 dots per metre, rounded to 3937. The image then reports the same 100
  // dpi that the boxes below are scaled by.
  image.setDotsPerMeterX(static_cast<int>(dpi / 0.0254 + 0.5));
  image.setDotsPerMeterY(static_cast<int>(dpi / 0.0254 + 0.5));
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    PaintReportPage(painter, textsOnly, 0);
  }
  // A mask in which every text box, grown by one pixel on each side, is black.
  QImage boxes(image.size(), QImage::Format_RGB32);
  boxes.fill(Qt::white);
  {
    QPainter painter(&boxes);
    for (const TPlacedText& text : textsOnly.Pages[0].Texts) {
      const QRectF r = text.Rect;
      painter.fillRect(QRectF(r.x() * mm - 1, r.y() * mm - 1, r.width() * mm + 2, r.height() * mm + 2), Qt::black);
    }
  }
  int outside = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 160 && qGray(boxes.pixel(x, y)) != 0) ++outside;
  return outside;
}

TEST(ReportEngine, NoFigureIsEverCut) {
  struct Case {
    const char* name;
    reports::testing::TReportProjectSpec spec;
    reports::testing::TReportAmounts amounts;
    std::vector<QString> printed;  // texts the report must hold whole
  };
  const Case cases[] = {
      {"twelve of the largest amount", {1, 12, false, "Groot"}, {{99999999}, true},
       {QStringLiteral("1.199.999.988,00"), QStringLiteral("99.999.999,00")}},
      {"a large negative installment", {2, 3, false, "Negatief"}, {{1000, -12345678.90, 500}, true},
       {QStringLiteral("-12.345.678,90"), QStringLiteral("-12.344.178,90"), QStringLiteral("-12.961.387,85")}},
      {"999 of the largest amount", {1, 999, false, "Maximaal"}, {{99999999}, true},
       {QStringLiteral("99.899.999.001,00")}},
      {"999 of the most negative amount", {2, 999, false, "Minimaal"}, {{-99999999}, false},
       {QStringLiteral("-99.899.999.001,00")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    project::TProjectData document;
    reports::testing::BuildReportProject(document, c.spec, c.amounts);
    std::vector<int> positions;
    // Every component, from 1 to Components, is reported.
    for (int p = 1; p <= c.spec.Components; ++p) positions.push_back(p);
    const auto data = reports::FeedInstallmentReport(document, positions, true);
    const TReportPages pages = LayOutInstallmentReport(data, ReportPageLayout(false), false, 0);
    QStringList all;
    for (int p = 0; p < pages.PageCount(); ++p) {
      const TPlacedPage& page = pages.Pages[static_cast<std::size_t>(p)];
      for (const TPlacedText& text : page.Texts) {
        all << text.Text;
        // Wrapped texts run over several lines, so their one-line width is not checked.
        if (text.Flags & Qt::TextWordWrap) continue;
        const TReportFontSpec& font = pages.Fonts[text.Font];
        // The measured width must fit the box; the 1e-6 mm absorbs floating-point rounding.
        EXPECT_LE(ReportTextWidthMm(text.Text, font), text.Rect.width() + 1e-6)
            << "page " << p + 1 << ": \"" << text.Text.toStdString() << "\" in " << font.Points << " pt";
        // No text may be set smaller than 5.5 points.
        EXPECT_GE(font.Points, 5.5) << text.Text.toStdString();
        // Each box must lie within the page width.
        EXPECT_GE(text.Rect.left(), 0);
        EXPECT_LE(text.Rect.right(), pages.PageSize.width());
      }
      EXPECT_EQ(OverlappingTexts(pages, page), "") << "page " << p + 1;
    }
    for (const QString& printed : c.printed)
      EXPECT_TRUE(all.contains(printed)) << printed.toStdString() << " not in " << all.join(QLatin1Char('|')).right(3000).toStdString();
    // Rendering: the first, a middle and the last two sheets.
    for (const int p : {0, pages.PageCount() / 2, pages.PageCount() - 2, pages.PageCount() - 1})
      EXPECT_EQ(InkOutsideTheBoxes(pages, p), 0) << "page " << p + 1;
  }
}

// The changes report: each table on sheets of its own, the column headers
// on every sheet, every row printed; a table without rows says "geen".
TEST(ReportEngine, TheChangesReportPrintsEveryRowOfBothTables) {
  project::TProjectData before;
  project::TProjectData after;
  reports::testing::BuildReportProject(before, {3, 60, false, "Wijzigingen"});
  // Two identical projects; only the second one is changed below.
  reports::testing::BuildReportProject(after, {3, 60, false, "Wijzigingen"});
  // Every month of the first component 1,00 higher: the installments change
  // (but for one whose change stays below a cent), each in its component
  // and its total.
  for (int row = 1; row <= after.IndexTable->MonthCount(); ++row)
    after.IndexTable->SetFigure(1, row, false, 101 + 1 + row * 0.5);
  // The differences from before to after feed the changes report.
  const auto changes = reports::CompareDocuments(before, after);
  const auto data = reports::FeedChangesReport(after, changes);
  const int rows = data.Corrections.RowCount();
  // At least 110 correction rows, enough to run past one sheet.
  ASSERT_GE(rows, 110);
  const QPageLayout layout = ReportPageLayout(false);
  // 5 January 2009 is the printing date.
  const TReportPages pages = LayOutChangesReport(data, layout, EncodeDate(2009, 1, 5));
  ASSERT_GE(pages.PageCount(), 3);
  int headed = 0;
  QStringList all;
  for (int p = 0; p < pages.PageCount(); ++p) {
    const QStringList texts = pages.PageTexts(p);
    // A sheet of the corrections table carries the column header "Termijnnaam", so this counts
    // that table's sheets.
    headed += texts.contains(QStringLiteral("Termijnnaam")) ? 1 : 0;
    all += texts;
  }
  EXPECT_GE(headed, 2);  // the corrections run over more than one sheet
  EXPECT_TRUE(all.contains(QStringLiteral("24 gewijzigde indexcijfers")));
  EXPECT_TRUE(all.contains(QStringLiteral("%1 gewijzigde correcties").arg(rows)));
  EXPECT_EQ(all.count(QStringLiteral("Termijn 60")), 2);
  // Half the correction rows are "Totaal" rows: one component row and one total per changed
  // installment.
  EXPECT_EQ(all.count(QStringLiteral("Totaal")), rows / 2);

  // Comparing a project with itself gives no changes. The report then has two sheets, one per
  // table, each saying "geen".
  const auto none = reports::FeedChangesReport(after, reports::CompareDocuments(before, before));
  const TReportPages empty = LayOutChangesReport(none, layout, 0);
  ASSERT_EQ(empty.PageCount(), 2);
  EXPECT_TRUE(empty.PageTexts(0).contains(QStringLiteral("geen")));
  EXPECT_TRUE(empty.PageTexts(1).contains(QStringLiteral("geen")));
}

TEST(ReportEngine, FontsAreDejaVu) {
  EXPECT_TRUE(EnsureReportFonts());
  // A font of 8 points with the third flag set resolves to italic DejaVu Sans once the fonts are
  // ensured.
  EXPECT_EQ(QFontInfo(ReportFont({8, false, true})).family(), QStringLiteral("DejaVu Sans"));
  EXPECT_TRUE(QFontInfo(ReportFont({8, false, true})).italic());
}

}  // namespace
}  // namespace pc::gui
