#include "gui/common/link_label.h"

#include <QKeyEvent>
#include <QFont>
#include <QPalette>
#include <QMouseEvent>

namespace pc::gui {

TLinkLabel::TLinkLabel(QWidget* parent) : QLabel(parent) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  SetLinkColour(QColor(0, 0, 255));
}

void TLinkLabel::SetLinkColour(const QColor& colour) {
  // A palette and an underlined font rather than a style sheet: a style
  // sheet puts the label under the style-sheet style, which makes every size
  // hint and paint of the label (and the window has a dozen) much dearer.
  QPalette links = palette();
  links.setColor(QPalette::WindowText, colour);
  setPalette(links);
  QFont underlined = font();
  underlined.setUnderline(true);
  setFont(underlined);
}

void TLinkLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    event->accept();
  else
    QLabel::mousePressEvent(event);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    event->accept();
    Q_EMIT clicked();
    return;
  }
  QLabel::mouseReleaseEvent(event);
}

void TLinkLabel::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space) {
    event->accept();
    Q_EMIT clicked();
    return;
  }
  QLabel::keyPressEvent(event);
}

}  // namespace pc::gui
