/*
 * Holds the window's services for the page's subclasses. A hidden page reports zero size hints; a
 * visible one reports QWidget's own.
 */
#include "gui/common/window_page.h"

namespace pc::gui {

TWindowPage::TWindowPage(TWindowServices& window, QWidget* parent) : QWidget(parent), window_(window) {}

QSize TWindowPage::sizeHint() const { return isHidden() ? QSize(0, 0) : QWidget::sizeHint(); }

QSize TWindowPage::minimumSizeHint() const { return isHidden() ? QSize(0, 0) : QWidget::minimumSizeHint(); }

}  // namespace pc::gui
