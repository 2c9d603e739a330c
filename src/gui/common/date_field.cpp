#include "gui/common/date_field.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QVBoxLayout>
#include <cmath>

#include "common/date_text.h"
#include "gui/common/commit_on_enter.h"
#include "gui/common/qt_text.h"

namespace pc::gui {
namespace {

const QDate kDayZero(1899, 12, 30);

// The calendar button's arrow, drawn in the field's text colour: the
// style's standard icon costs as much as the rest of the page's start.
QIcon ArrowIcon(const QColor& colour) {
  QPixmap pixmap(12, 12);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPolygon(QPolygonF({QPointF(2, 4), QPointF(10, 4), QPointF(6, 9)}));
  return QIcon(pixmap);
}

}  // namespace

TDateField::TDateField(QWidget* parent) : QLineEdit(parent) {
  setProperty(kCommitOnEnterProperty, true);
  setPlaceholderText(QStringLiteral("dd-mm-jjjj"));
  setToolTip(QStringLiteral("Typ een datum, bijvoorbeeld 1-2-2008 of 1 februari 2008 (Alt+\u2193: kalender)"));
  QAction* open = addAction(ArrowIcon(palette().color(QPalette::Text)), QLineEdit::TrailingPosition);
  open->setObjectName(QStringLiteral("OpenCalendar"));
  open->setToolTip(QStringLiteral("Kalender"));
  connect(open, &QAction::triggered, this, &TDateField::ShowCalendar);
  connect(this, &QLineEdit::returnPressed, this, [this] { Commit(); });
}

QString TDateField::DateText(TDateTime date) {
  if (!std::isfinite(date) || date < 1) return QString();
  const TYmd ymd = DecodeDate(std::floor(date));
  return QStringLiteral("%1-%2-%3")
      .arg(ymd.Day, 2, 10, QLatin1Char('0'))
      .arg(ymd.Month, 2, 10, QLatin1Char('0'))
      .arg(ymd.Year, 4, 10, QLatin1Char('0'));
}

void TDateField::SetDayCount(TDateTime date) {
  date_ = (!std::isfinite(date) || date < 1) ? 0 : std::floor(date);
  ShowCommitted();
}

void TDateField::ShowCommitted() {
  // setText also forgets the field's own undo history: what is shown now is
  // committed.
  setText(DateText(date_));
}

bool TDateField::Commit() {
  if (committing_) return true;
  const QString typed = text().trimmed();
  if (typed == DateText(date_)) {
    if (text() != typed) ShowCommitted();
    return true;
  }
  committing_ = true;
  bool accepted = true;
  if (typed.isEmpty() && nullable_) {
    date_ = 0;
    ShowCommitted();
    Q_EMIT dateCommitted();
  } else if (const std::optional<TDateTime> read = ReadDateText(FromQt(typed))) {
    const bool changed = *read != date_;
    date_ = *read;
    ShowCommitted();
    if (changed) Q_EMIT dateCommitted();
  } else {
    // The old date comes back before the message, so a second commit from
    // the focus leaving for the message finds nothing to do.
    ShowCommitted();
    accepted = false;
    Q_EMIT refused(typed);
  }
  committing_ = false;
  return accepted;
}

void TDateField::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier)) || event->key() == Qt::Key_F4) {
    ShowCalendar();
    return;
  }
  if (event->key() == Qt::Key_Escape && text() != DateText(date_)) {
    ShowCommitted();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void TDateField::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (event->reason() != Qt::PopupFocusReason) Commit();
}

void TDateField::ShowCalendar() {
  if (!popup_) {
    // Made at first use: most fields are never opened.
    popup_ = new QFrame(this, Qt::Popup);
    popup_->setObjectName(QStringLiteral("CalendarPopup"));
    popup_->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(popup_);
    layout->setContentsMargins(0, 0, 0, 0);
    calendar_ = new QCalendarWidget(popup_);
    calendar_->setObjectName(QStringLiteral("Calendar"));
    calendar_->setGridVisible(true);
    calendar_->setMinimumDate(QDate(1981, 1, 1));
    calendar_->setMaximumDate(QDate(2100, 12, 31));
    layout->addWidget(calendar_);
    connect(calendar_, &QCalendarWidget::activated, this, &TDateField::PickDate);
    connect(calendar_, &QCalendarWidget::clicked, this, &TDateField::PickDate);
  }
  const QDate shown = date_ > 0 ? kDayZero.addDays(static_cast<qint64>(date_)) : QDate::currentDate();
  calendar_->setSelectedDate(shown);
  calendar_->setCurrentPage(shown.year(), shown.month());
  popup_->adjustSize();
  popup_->move(mapToGlobal(QPoint(0, height())));
  popup_->show();
  calendar_->setFocus(Qt::PopupFocusReason);
}

void TDateField::PickDate(const QDate& date) {
  popup_->hide();
  setText(DateText(static_cast<TDateTime>(kDayZero.daysTo(date))));
  // The focus comes back from the calendar: the same visit to the field.
  setFocus(Qt::PopupFocusReason);
  Commit();
}

}  // namespace pc::gui
