// The window's coloured and bold labels, set through the palette and the
// font instead of a style sheet. A style sheet puts a widget under Qt's
// style-sheet style, which makes every size hint and paint of it several
// times dearer; the start of the program would pay for each such label on
// every page.
#pragma once

#include <QColor>
#include <QLabel>
#include <QMargins>

namespace pc::gui {

struct TLabelLook {
  QColor Text;        // the palette's own when invalid
  QColor Background;  // none when invalid
  bool Bold = false;
  int PointSize = 0;  // the font's own when 0
  QMargins Padding;   // room between the edge and the text

  TLabelLook& InColour(const QColor& colour) { Text = colour; return *this; }
  TLabelLook& On(const QColor& colour) { Background = colour; return *this; }
  TLabelLook& InBold() { Bold = true; return *this; }
  TLabelLook& AtSize(int pointSize) { PointSize = pointSize; return *this; }
  TLabelLook& Padded(const QMargins& padding) { Padding = padding; return *this; }
};

void ApplyLabelLook(QLabel* label, const TLabelLook& look);
// The text colour alone (the installment totals: navy, maroon when negative).
void SetLabelTextColour(QLabel* label, const QColor& colour);

// The blue header bar over the pages (there at 12 points) and over the index
// table.
inline const QColor kHeaderBarColour(0x3a, 0x6e, 0xa5);
inline TLabelLook HeaderBarLook() {
  return TLabelLook().InColour(Qt::white).On(kHeaderBarColour).InBold().Padded(QMargins(8, 4, 8, 4));
}

}  // namespace pc::gui
