/*
 * Lays out a report definition into numbered sheets and paints them. TLayout walks each page
 * definition in order: it places the page header and title, then each detail row under its group
 * and column headers, keeping blocks together, then group footers and the summary, and starts a
 * new sheet whenever a band does not fit above the footer room. Page footers are added only after
 * every sheet exists, so that the page total is known. Every text is first fitted to its box
 * through TTextMeasure. The result is held in millimetres, with fonts kept once each in an index
 * table, and PaintReportPage scales it to the device's logical resolution.
 */
#include "gui/reports/report_engine.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "gui/reports/report_text.h"
#include "gui/reports/report_fonts.h"

namespace pc::gui {
namespace {

// Texts are measured at a fine resolution, so that the widths hold on every
// device the sheets are drawn on; a small allowance covers rounding there.
constexpr double kMeasureDpi = 1200;
constexpr double kWidthAllowanceMm = 0.3;
// A text too wide for its box is printed down to this share of its size
// before the box is widened.
constexpr double kSmallestFontShare = 0.7;

// Measures texts in millimetres in the report fonts.
class TTextMeasure {
 public:
  TTextMeasure() : device_(1, 1, QImage::Format_RGB32) {
    // QImage stores resolution per metre: 1200 / 0.0254 is about 47244.09, and adding 0.5 before
    // truncating rounds this to 47244.
    const int dotsPerMeter = static_cast<int>(kMeasureDpi / 0.0254 + 0.5);
    device_.setDotsPerMeterX(dotsPerMeter);
    device_.setDotsPerMeterY(dotsPerMeter);
  }

  // Returns the widest of the text's lines. For example, an advance of 2400 units at 1200 dpi is 2
  // inches, which is 50.8 mm, plus the 0.3 mm allowance gives 51.1 mm.
  double WidthMm(const QString& text, const TReportFontSpec& spec) {
    const QFontMetricsF& metrics = Metrics(spec);
    double widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
      widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest * 25.4 / kMeasureDpi + kWidthAllowanceMm;
  }

 private:
  // Searches the list linearly, so each distinct spec's metrics are built against device_ only
  // once and reused for later measurements.
  const QFontMetricsF& Metrics(const TReportFontSpec& spec) {
    for (const auto& [known, metrics] : metrics_)
      if (known == spec) return metrics;
    metrics_.emplace_back(spec, QFontMetricsF(ReportFont(spec), &device_));
    return metrics_.back().second;
  }

  // A 1x1 image used only as the paint device whose resolution the metrics follow.
  QImage device_;
  std::vector<std::pair<TReportFontSpec, QFontMetricsF>> metrics_;
};

// Makes `text` fit its box: a smaller font, down to kSmallestFontShare of
// its size, and when that is not enough a box widened on the side its
// alignment leaves free. Figures are never cut. Word-wrapped texts keep
// their box and size.
void FitText(TTextMeasure& measure, QRectF& rect, TReportFontSpec& font, const QString& text, int flags) {
  if (flags & Qt::TextWordWrap) return;
  double width = measure.WidthMm(text, font);
  if (width <= rect.width()) return;
  const double points = font.Points;
  // Tries shares of 0.95, 0.90 and so on down to 0.70. The 1e-9 keeps the 0.70 step despite drift
  // from repeated subtraction, and each size is rounded to a tenth of a point, so 8 pt at 0.85
  // gives 6.8 pt.
  for (double share = 0.95; share >= kSmallestFontShare - 1e-9; share -= 0.05) {
    font.Points = std::round(points * share * 10) / 10;
    width = measure.WidthMm(text, font);
    if (width <= rect.width()) return;
  }
  // Here width is the width at the smallest tried size. For a 20 mm box and a 23 mm text, a
  // right-aligned box moves its left edge 3 mm, and a centred box grows 1.5 mm on each side.
  const double grow = width - rect.width();
  if (flags & Qt::AlignRight) {
    rect.setLeft(rect.left() - grow);
  } else if (flags & Qt::AlignHCenter) {
    rect.adjust(-grow / 2, 0, grow / 2, 0);
  } else {
    rect.setRight(rect.right() + grow);
  }
}

// Holds the definition by reference, so the definition must outlive Run; y_ is the current height
// in millimetres on the newest sheet.
class TLayout {
 public:
  explicit TLayout(const TReportDefinition& definition) : def_(definition) {
    out_.Title = definition.Title;
    out_.PageSize = definition.PageSize;
    out_.Logo = definition.Logo;
  }

  // Moves out_ away, so Run is meant to be called once per TLayout.
  TReportPages Run() {
    for (const TReportPageDef& page : def_.Pages) RunPage(page);
    AddFooters();
    return std::move(out_);
  }

 private:
  // Lowest height a band may reach; the page footer's room is kept free on every sheet, e.g. 297 -
  // 10 - 8 = 279 mm.
  double Bottom() const { return def_.PageSize.height() - def_.MarginBottom - def_.PageFooter.Height; }

  // Equal specs share one index into out_.Fonts, which PaintReportPage turns into fonts once per
  // call.
  std::uint16_t FontIndex(const TReportFontSpec& spec) {
    for (std::size_t i = 0; i < out_.Fonts.size(); ++i)
      if (out_.Fonts[i] == spec) return static_cast<std::uint16_t>(i);
    out_.Fonts.push_back(spec);
    return static_cast<std::uint16_t>(out_.Fonts.size() - 1);
  }

  // Puts `band` at the current height, its texts bound to `row` of `data`.
  void Place(const TReportBand& band, const reports::TReportConnection* data, int row) {
    // A zero-height band draws nothing and leaves y_ unchanged.
    if (band.Height <= 0) return;
    TPlacedPage& page = out_.Pages.back();
    const QPointF at(0, y_);
    if (!band.Shade.isEmpty()) page.Shades.emplace_back(band.Shade.translated(at), band.ShadeColor);
    if (!band.Logo.isEmpty()) page.Logos.push_back(band.Logo.translated(at));
    for (const TBandLine& line : band.Lines) page.Lines.push_back({line.Line.translated(at), line.Width, line.Color});
    // A non-empty value in BoldWhenColumn for this row makes every text of the band bold.
    const bool bold = band.BoldWhenColumn >= 0 && data != nullptr && !data->Value(row, band.BoldWhenColumn).empty();
    for (const TBandText& text : band.Texts) {
      if (!text.Visible) continue;
      // Bound texts read the row's value, or stay empty without data; empty values are skipped.
      QString value = text.Column >= 0 ? (data ? ReportText(data->Value(row, text.Column)) : QString()) : text.Text;
      if (value.isEmpty()) continue;
      TReportFontSpec font = text.Font;
      if (bold) font.Bold = true;
      QRectF rect = text.Rect.translated(at);
      FitText(measure_, rect, font, value, text.Flags);
      page.Texts.push_back({rect, std::move(value), FontIndex(font), text.Flags, text.Color});
    }
    y_ += band.Height;
  }

  // Every sheet starts at the top margin with the page header bound to row 0 of MainData.
  void NewSheet(const TReportPageDef& page) {
    out_.Pages.emplace_back();
    out_.Pages.back().Watermark = page.Watermark;
    out_.Pages.back().WatermarkText = page.WatermarkText;
    y_ = def_.MarginTop;
    Place(page.PageHeader, page.MainData, 0);
  }

  bool Fits(double height) const { return y_ + height <= Bottom() + 1e-9; }

  // Nothing but the page header is on the current sheet: a new one gains no room.
  bool AtTopOfSheet(const TReportPageDef& page) const {
    return y_ <= def_.MarginTop + page.PageHeader.Height + 1e-9;
  }

  // The height that must fit below `row` before it is placed: the row with
  // the rest of its block when the block fits on a sheet of its own, else
  // the row with the next row of its block, so a block's first row never
  // ends a sheet alone.
  double KeptHeight(const TReportPageDef& page, int row, double headers) const {
    const reports::TReportConnection& data = *page.DetailData;
    // A row with an empty block value is not a block start and only needs its own height. A block
    // is its start row plus the following rows with empty block values in the same group.
    if (page.BlockColumn < 0 || data.Value(row, page.BlockColumn).empty()) return page.Detail.Height;
    const std::string group = page.GroupColumn >= 0 ? data.Value(row, page.GroupColumn) : std::string();
    int count = 1;
    for (int next = row + 1; next < data.RowCount() && data.Value(next, page.BlockColumn).empty() &&
                             (page.GroupColumn < 0 || data.Value(next, page.GroupColumn) == group);
         ++next)
      ++count;
    const double room = Bottom() - def_.MarginTop - page.PageHeader.Height - headers;
    const double block = count * page.Detail.Height;
    // With a 5 mm detail band, a 6-row block needs 30 mm if that fits an empty sheet; an 80-row
    // block that cannot fit needs only 10 mm, the first two rows.
    return block <= room + 1e-9 ? block : std::min(count, 2) * page.Detail.Height;
  }

  void RunPage(const TReportPageDef& page) {
    NewSheet(page);
    Place(page.Title, page.MainData, 0);
    const reports::TReportConnection* data = page.DetailData;
    const int rows = data ? data->RowCount() : 0;
    bool headed = false;  // the current sheet shows the headers of the current group
    std::string group;
    for (int row = 0; row < rows; ++row) {
      bool newGroup = false;
      if (page.GroupColumn >= 0) {
        std::string value = data->Value(row, page.GroupColumn);
        // A group is a run of consecutive equal values, so a value that reappears later starts a
        // new group.
        newGroup = row == 0 || value != group;
        group = std::move(value);
      }
      if (newGroup) headed = false;
      const double headers = page.GroupHeader.Height + page.ColumnHeader.Height;
      // Headers count only when not yet shown on this sheet. The AtTopOfSheet test keeps a row too
      // tall for any sheet from causing endless new sheets; that row is placed anyway and runs
      // past Bottom.
      if (!Fits((headed ? 0 : headers) + KeptHeight(page, row, headers)) && !AtTopOfSheet(page)) {
        NewSheet(page);
        headed = false;
      }
      // A group continuing onto a new sheet gets its headers again there.
      if (!headed) {
        Place(page.GroupHeader, data, row);
        Place(page.ColumnHeader, data, row);
        headed = true;
      }
      Place(page.Detail, data, row);
      // A value of "1" marks the group's last row. A footer that does not fit is dropped, not
      // moved, and no sheet follows the final row.
      if (page.LastRowColumn >= 0 && data->Value(row, page.LastRowColumn) == "1") {
        if (Fits(page.GroupFooter.Height)) Place(page.GroupFooter, data, row);
        if (page.NewSheetAfterGroup && row + 1 < rows) {
          NewSheet(page);
          headed = false;
        }
      }
    }
    // Place skips a zero-height summary, so only a real summary may start a sheet.
    if (page.Summary.Height > 0 && !Fits(page.Summary.Height)) NewSheet(page);
    Place(page.Summary, page.MainData, 0);
  }

  void AddFooters() {
    // The footer sits at the same height on every sheet, in the room Bottom kept free.
    const int count = out_.PageCount();
    const TReportBand& footer = def_.PageFooter;
    if (footer.Height <= 0) return;
    for (int i = 0; i < count; ++i) {
      TPlacedPage& page = out_.Pages[static_cast<std::size_t>(i)];
      const QPointF at(0, def_.PageSize.height() - def_.MarginBottom - footer.Height);
      for (const TBandLine& line : footer.Lines) page.Lines.push_back({line.Line.translated(at), line.Width, line.Color});
      // Footer texts are always constant; Visible and Column are not read. On the third of five
      // sheets, {page} becomes "3" and {pages} becomes "5".
      for (const TBandText& text : footer.Texts) {
        QString value = text.Text;
        value.replace(QStringLiteral("{page}"), QString::number(i + 1));
        value.replace(QStringLiteral("{pages}"), QString::number(count));
        QRectF rect = text.Rect.translated(at);
        TReportFontSpec font = text.Font;
        FitText(measure_, rect, font, value, text.Flags);
        page.Texts.push_back({rect, value, FontIndex(font), text.Flags, text.Color});
      }
    }
  }

  const TReportDefinition& def_;
  TTextMeasure measure_;
  TReportPages out_;
  double y_ = 0;
};

// sx and sy are device units per millimetre; at 300 dpi, 10 mm becomes about 118.1 units.
QRectF ToDevice(const QRectF& mm, double sx, double sy) {
  return QRectF(mm.x() * sx, mm.y() * sy, mm.width() * sx, mm.height() * sy);
}

// Draws the text rotated 55 degrees counter-clockwise about the page centre, in a box as wide as
// the page is tall and a quarter of that high.
void PaintWatermark(QPainter& painter, const QString& text, const QSizeF& pageMm, double sx, double sy) {
  painter.save();
  QFont font = ReportFont({90, true, false});
  painter.setFont(font);
  painter.setPen(QColor(200, 200, 200));
  painter.translate(pageMm.width() / 2 * sx, pageMm.height() / 2 * sy);
  painter.rotate(-55);
  const double w = pageMm.height() * sx;
  painter.drawText(QRectF(-w / 2, -w / 8, w, w / 4), Qt::AlignCenter, text);
  painter.restore();
}

}  // namespace

// Returns the first text with that name, or null.
TBandText* TReportBand::FindText(const QString& name) {
  for (TBandText& text : Texts)
    if (text.Name == name) return &text;
  return nullptr;
}

TBandText& TReportBand::AddText(const QString& name, const QRectF& rect, const QString& text,
                                TReportFontSpec font, int flags) {
  TBandText t;
  t.Name = name;
  t.Rect = rect;
  t.Text = text;
  t.Font = font;
  t.Flags = flags;
  Texts.push_back(std::move(t));
  return Texts.back();
}

// Text stays empty; the column makes Place read the value from the bound data.
TBandText& TReportBand::AddField(const QString& name, const QRectF& rect, int column, TReportFontSpec font,
                                 int flags) {
  TBandText& t = AddText(name, rect, QString(), font, flags);
  t.Column = column;
  return t;
}

// Searches the bands in this fixed order and returns the first whose name matches.
TReportBand* TReportPageDef::FindBand(const QString& name) {
  for (TReportBand* band : {&PageHeader, &Title, &GroupHeader, &ColumnHeader, &Detail, &GroupFooter, &Summary})
    if (band->Name == name) return band;
  return nullptr;
}

TReportPageDef* TReportDefinition::FindPage(const QString& name) {
  for (TReportPageDef& page : Pages)
    if (page.Name == name) return &page;
  return nullptr;
}

// An out-of-range page gives an empty list; texts come in placement order.
QStringList TReportPages::PageTexts(int page) const {
  QStringList texts;
  if (page < 0 || page >= PageCount()) return texts;
  for (const TPlacedText& text : Pages[static_cast<std::size_t>(page)].Texts) texts << text.Text;
  return texts;
}

TReportPages LayOutReport(const TReportDefinition& definition) { return TLayout(definition).Run(); }

// Builds a fresh measure on each call, so the font metrics are built again every time.
double ReportTextWidthMm(const QString& text, const TReportFontSpec& font) {
  TTextMeasure measure;
  return measure.WidthMm(text, font);
}

// Insets the box 2% horizontally and 5% vertically, then writes the two words in its upper and
// lower halves at a pixel size of a quarter of its height, at least 1.
void PaintDefaultLogo(QPainter& painter, const QRectF& rect) {
  painter.save();
  const QRectF box = rect.adjusted(rect.width() * 0.02, rect.height() * 0.05, -rect.width() * 0.02,
                                   -rect.height() * 0.05);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(31, 78, 140));
  painter.drawRoundedRect(box, box.height() * 0.15, box.height() * 0.15);
  painter.setPen(Qt::white);
  QFont font = ReportFont({10, true, false});
  font.setPixelSize(std::max(1, static_cast<int>(box.height() * 0.25)));
  painter.setFont(font);
  painter.drawText(box.adjusted(0, 0, 0, -box.height() * 0.5), Qt::AlignHCenter | Qt::AlignBottom,
                   QStringLiteral("Prijs"));
  painter.drawText(box.adjusted(0, box.height() * 0.5, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                   QStringLiteral("Correctum"));
  painter.restore();
}

// Draws the watermark, shades, logos, lines and texts in that order, each over the last; an
// out-of-range index draws nothing.
void PaintReportPage(QPainter& painter, const TReportPages& pages, int index) {
  if (index < 0 || index >= pages.PageCount()) return;
  const TPlacedPage& page = pages.Pages[static_cast<std::size_t>(index)];
  QPaintDevice* device = painter.device();
  const double sx = device->logicalDpiX() / 25.4;
  const double sy = device->logicalDpiY() / 25.4;
  if (page.Watermark) PaintWatermark(painter, page.WatermarkText, pages.PageSize, sx, sy);
  for (const auto& [rect, color] : page.Shades) painter.fillRect(ToDevice(rect, sx, sy), color);
  for (const QRectF& rect : page.Logos) {
    const QRectF target = ToDevice(rect, sx, sy);
    // The logo keeps its aspect ratio and is anchored top-left, so a 400x100 image in a 40x20
    // target fills 40x10.
    if (pages.Logo.isNull()) {
      PaintDefaultLogo(painter, target);
    } else {
      QSizeF size = pages.Logo.size();
      size.scale(target.size(), Qt::KeepAspectRatio);
      const QRectF placed(target.topLeft(), size);
      painter.drawImage(placed, pages.Logo);
    }
  }
  for (const TBandLine& line : page.Lines) {
    // Line widths are held in millimetres and scaled like positions.
    painter.setPen(QPen(line.Color, line.Width * sx));
    painter.drawLine(QLineF(line.Line.x1() * sx, line.Line.y1() * sy, line.Line.x2() * sx, line.Line.y2() * sy));
  }
  // Fonts and pen are set only when they change from one text to the next.
  std::vector<QFont> fonts;
  fonts.reserve(pages.Fonts.size());
  for (const TReportFontSpec& spec : pages.Fonts) fonts.push_back(ReportFont(spec));
  int current = -1;
  QColor color = Qt::black;
  painter.setPen(color);
  for (const TPlacedText& text : page.Texts) {
    if (text.Font != current) {
      current = text.Font;
      painter.setFont(fonts[text.Font]);
    }
    if (text.Color != color) {
      color = text.Color;
      painter.setPen(color);
    }
    // The layout made every text fit its box; should a device measure a
    // hair wider, the text runs over rather than losing a digit or a sign.
    painter.drawText(ToDevice(text.Rect, sx, sy), text.Flags | Qt::TextDontClip, text.Text);
  }
}

}  // namespace pc::gui
