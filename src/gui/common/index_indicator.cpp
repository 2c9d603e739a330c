/*
 * Turns a document's index binding into the status-bar text and a 16 x 16 picture. An index
 * picture that loads is scaled to fit; otherwise a sheet is drawn in the binding's colour.
 */
#include "gui/common/index_indicator.h"

#include <QPainter>

#include "common/text_routines.h"
#include "gui/common/qt_text.h"
#include "project/index_indicator.h"

namespace pc::gui {

QString IndexIndicatorText(const project::TProjectData& doc) { return ToQt(project::IndexIndicatorText(doc)); }

namespace {

// A sheet of figures in the kind's colour; write-protected adds a bar.
QPixmap KindPicture(std::uint8_t binding) {
  // Any binding other than the three checked below keeps this colour.
  QColor colour(0x2e, 0x6d, 0xb4);  // central
  if (binding == project::index_binding::kLocal) colour = QColor(0x3c, 0x8d, 0x2f);
  if (binding == project::index_binding::kCentralOnline) colour = QColor(0xe0, 0x8a, 0x00);
  if (binding == project::index_binding::kNone) colour = QColor(0x80, 0x80, 0x80);
  QPixmap picture(16, 16);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(colour.darker(140));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(2.5, 1.5, 11, 13));
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  for (int row = 0; row < 3; ++row) p.drawRect(QRectF(4, 4 + row * 3.5, 8, 2));
  // Only kNone gets the diagonal stroke across the sheet.
  if (binding == project::index_binding::kNone) {
    p.setPen(QPen(QColor(0xc0, 0x20, 0x20), 2));
    p.drawLine(QPointF(2, 14), QPointF(14, 2));
  }
  return picture;
}

}  // namespace

QPixmap IndexIndicatorPicture(const project::TProjectData& doc) {
  // Data that fails to load falls back to the drawn picture.
  if (doc.IndexPicture && !doc.IndexPicture->Empty()) {
    QPixmap own;
    const std::string& data = doc.IndexPicture->Data;
    // KeepAspectRatio fits within 16 x 16: a 32 x 16 picture becomes 16 x 8.
    if (own.loadFromData(reinterpret_cast<const uchar*>(data.data()), static_cast<uint>(data.size())))
      return own.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  return KindPicture(doc.IndexBinding);
}

}  // namespace pc::gui
