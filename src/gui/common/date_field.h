// A date field that reads what a Dutch user types ("1-2-2008", "01022008",
// "1 februari 2008", ...) with the core's date reading, with a calendar to
// pick from. The typed text is read when it is committed: Enter, leaving
// the field, a date picked in the calendar, or Commit() called by a command
// that needs the document up to date. A text that is no date is refused:
// the field shows its old date again and emits `refused` with the text.
// A nullable field may be emptied ("no date"); the others refuse it.
#pragma once

#include <QLineEdit>

#include "common/date_time.h"

class QCalendarWidget;
class QFrame;

namespace pc::gui {

class TDateField : public QLineEdit {
  Q_OBJECT
 public:
  explicit TDateField(QWidget* parent = nullptr);

  void SetNullable(bool nullable) { nullable_ = nullable; }
  bool IsEmpty() const { return date_ == 0; }
  // The committed date as the program counts days (whole days); 0 when empty.
  TDateTime DayCount() const { return date_; }
  // Shows a day count cut to whole days; 0 (or below) empties the field.
  void SetDayCount(TDateTime date);
  void Clear() { SetDayCount(0); }

  // Reads the typed text, as Enter does. False when it is refused (after
  // `refused` was emitted); true when the field holds a date (or is empty).
  bool Commit();
  // Opens the calendar on the committed date (today when empty).
  void ShowCalendar();
  QCalendarWidget* Calendar() const { return calendar_; }

  // "01-02-2008": how the field shows a day count.
  static QString DateText(TDateTime date);

 Q_SIGNALS:
  // The user committed another date (or emptied the field).
  void dateCommitted();
  // The user committed a text that is no date; the field shows its old date.
  void refused(const QString& typed);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void PickDate(const QDate& date);
  void ShowCommitted();

  TDateTime date_ = 0;
  bool nullable_ = true;
  bool committing_ = false;
  QFrame* popup_ = nullptr;
  QCalendarWidget* calendar_ = nullptr;
};

}  // namespace pc::gui
