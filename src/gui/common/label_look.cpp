/*
 * Applies a TLabelLook part by part through the palette, font and margins. Parts left unset leave
 * the label's own values.
 */
#include "gui/common/label_look.h"

#include <QFont>
#include <QPalette>

namespace pc::gui {

void SetLabelTextColour(QLabel* label, const QColor& colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

void ApplyLabelLook(QLabel* label, const TLabelLook& look) {
  if (look.Text.isValid()) SetLabelTextColour(label, look.Text);
  if (look.Background.isValid()) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, look.Background);
    label->setPalette(palette);
    // Without this the label does not paint its Window colour.
    label->setAutoFillBackground(true);
  }
  // The font is copied and set once for both bold and size.
  if (look.Bold || look.PointSize > 0) {
    QFont font = label->font();
    if (look.Bold) font.setBold(true);
    if (look.PointSize > 0) font.setPointSize(look.PointSize);
    label->setFont(font);
  }
  if (!look.Padding.isNull()) label->setContentsMargins(look.Padding);
}

}  // namespace pc::gui
