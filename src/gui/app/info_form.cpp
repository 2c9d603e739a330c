/*
 * Draws the program's picture and runs the borderless window that shows it, either as the About
 * box or as the start splash. The constructor fills the designer labels, sends the credits link to
 * the shell opener, and starts the tick timer only in splash mode. Each Tick advances the step
 * counter and asks for a repaint; paintEvent draws the background, the cached picture and the
 * texts, plus one progress dot per tick in splash mode. The input handlers close the window only
 * in About mode.
 */
#include "gui/app/info_form.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include "ui_info_form.h"

namespace pc::gui {

QPixmap ProgramPicture(int size) {
  QPixmap picture(size, size);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  // Everything below is drawn on a 64 by 64 grid. At size 112 the scale is 1.75, so the rounded
  // square at 2..62 covers 3.5 to 108.5 pixels.
  p.scale(size / 64.0, size / 64.0);
  QLinearGradient back(0, 0, 0, 64);
  back.setColorAt(0, QColor(0x3a, 0x6e, 0xa5));
  back.setColorAt(1, QColor(0x1f, 0x3f, 0x66));
  p.setPen(Qt::NoPen);
  p.setBrush(back);
  p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
  // Three columns of index figures on a base line, rising.
  p.setBrush(QColor(0xff, 0xff, 0xff));
  p.drawRect(QRectF(12, 38, 9, 14));
  p.drawRect(QRectF(25, 30, 9, 22));
  p.drawRect(QRectF(38, 22, 9, 30));
  p.drawRect(QRectF(9, 52, 46, 3));
  // The correction: an arrow over the columns.
  QPen arrow(QColor(0xf5, 0xa6, 0x23), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(arrow);
  p.setBrush(Qt::NoBrush);
  QPainterPath line;
  line.moveTo(10, 34);
  line.lineTo(26, 22);
  line.lineTo(34, 26);
  line.lineTo(52, 11);
  p.drawPath(line);
  QPainterPath head;
  head.moveTo(44, 10);
  head.lineTo(53, 10);
  head.lineTo(53, 19);
  p.drawPath(head);
  return picture;
}

TInfoForm::TInfoForm(TInfoMode mode, platform::TShellOpen& shell, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ui_(std::make_unique<Ui::TInfoForm>()),
      mode_(mode), shell_(shell) {
  ui_->setupUi(this);
  setFixedSize(480, 423);
  // Centres the window on the primary screen's available area, which leaves out task bars. Without
  // a screen, the window stays where Qt places it.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  ui_->LblVersion->setText(QStringLiteral("Versie ") + QString::fromLatin1(kProgramVersion));
  ui_->LblCredits->setText(QStringLiteral("De vensters van PrijsCorrectum zijn gebouwd met de Qt-bibliotheek: "
                                          "<a href=\"%1\" style=\"color:#ffffff\">%1</a>")
                               .arg(QString::fromLatin1(kLibraryPage)));
  connect(ui_->LblCredits, &QLabel::linkActivated, this,
          [this](const QString& link) { shell_.Open(link.toStdString()); });
  connect(ui_->LblClose, &QLabel::linkActivated, this, [this] {
    // The close link is hidden in splash mode, and this mode check also keeps it from closing the
    // splash.
    if (mode_ == TInfoMode::About) accept();
  });
  ui_->LblVersion->installEventFilter(this);
  ui_->LblClose->setVisible(mode == TInfoMode::About);
  timer_.setInterval(kTickInterval);
  connect(&timer_, &QTimer::timeout, this, &TInfoForm::Tick);
  if (mode == TInfoMode::Splash) timer_.start();
}

TInfoForm::~TInfoForm() = default;

void TInfoForm::Tick() {
  ++step_;
  update();
  // With 7 ticks of 500 ms each, the splash closes itself 3.5 seconds after the timer starts.
  if (step_ >= kSplashTicks) {
    timer_.stop();
    accept();
  }
}

void TInfoForm::paintEvent(QPaintEvent* /*event*/) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient back(0, 0, 0, height());
  back.setColorAt(0, QColor(0x2b, 0x57, 0x88));
  back.setColorAt(1, QColor(0x12, 0x2a, 0x47));
  p.fillRect(rect(), back);
  if (picture_.isNull()) picture_ = ProgramPicture(112);
  p.drawPixmap(32, 56, picture_);
  p.setPen(Qt::white);
  QFont title = font();
  title.setPointSize(26);
  title.setBold(true);
  p.setFont(title);
  p.drawText(QRect(160, 64, 300, 48), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("PrijsCorrectum"));
  QFont sub = font();
  sub.setPointSize(11);
  p.setFont(sub);
  p.setPen(QColor(0xdc, 0xe8, 0xf5));
  p.drawText(QRect(160, 112, 300, 60), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
             QStringLiteral("Prijsverrekening van bouwcontracten met indexcijfers, tot op de cent."));
  p.setPen(QColor(0xf5, 0xa6, 0x23));
  p.drawLine(32, 200, 448, 200);
  if (mode_ == TInfoMode::Splash) {
    // One dot per tick: how far the start has come.
    for (int i = 0; i < kSplashTicks; ++i) {
      p.setPen(Qt::NoPen);
      p.setBrush(i < step_ ? QColor(0xf5, 0xa6, 0x23) : QColor(0xff, 0xff, 0xff, 60));
      // The dots sit 22 pixels apart around x = 240: i = 0 is at 174, i = 3 at 240 and i = 6 at
      // 306. A dot is lit once its index is below step_.
      p.drawEllipse(QPointF(240 - 3 * 22 + i * 22, 270), 6, 6);
    }
  }
}

void TInfoForm::mousePressEvent(QMouseEvent* event) {
  // The credits line passes on the presses its link does not take; the
  // release that follows goes to the line and opens the link.
  const bool onCredits = childAt(event->position().toPoint()) == ui_->LblCredits;
  if (mode_ == TInfoMode::About && event->button() == Qt::LeftButton && !onCredits)
    accept();
  else
    QDialog::mousePressEvent(event);
}

void TInfoForm::keyPressEvent(QKeyEvent* event) {
  // Escape is taken in both modes, so QDialog's own handling, which would reject the dialog, can
  // never end the splash early.
  if (event->key() == Qt::Key_Escape) {
    if (mode_ == TInfoMode::About) reject();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool TInfoForm::eventFilter(QObject* watched, QEvent* event) {
  // In About mode the press on the version line is consumed, so the label does not handle it as
  // well. In splash mode the press goes on to the label.
  if (watched == ui_->LblVersion && event->type() == QEvent::MouseButtonPress && mode_ == TInfoMode::About) {
    accept();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace pc::gui
