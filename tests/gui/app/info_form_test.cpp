// The About window: closed by a click or Escape in about mode, closing
// itself after seven ticks in splash mode.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include "gui/app/info_form.h"
#include "gui/support/gui_test_support.h"

namespace pc::guitest {
namespace {

using gui::TInfoForm;
using gui::TInfoMode;

TEST(AboutWindow, AboutModeShowsVersionAndClosesOnClickOrEscape) {
  TRecordingShell shell;
  {
    // The form is built in about mode with the recording shell, so no real browser can be opened.
    TInfoForm about(TInfoMode::About, shell);
    about.open();
    // In about mode the form has a fixed size of 480 by 423.
    EXPECT_EQ(about.size(), QSize(480, 423));
    auto* version = about.findChild<QLabel*>(QStringLiteral("LblVersion"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), QStringLiteral("Versie 2007.07 Beta"));
    auto* close = about.findChild<QLabel*>(QStringLiteral("LblClose"));
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->isVisible());
    // The close label carries a tooltip, and about mode shows it.
    EXPECT_EQ(close->toolTip(), QStringLiteral("Sluit het infoscherm"));
    SaveScreenshot(&about, QStringLiteral("about_window"));
    // In about mode a click anywhere on the form, here at (100, 250), hides it.
    QTest::mouseClick(&about, Qt::LeftButton, {}, QPoint(100, 250));
    EXPECT_FALSE(about.isVisible());
  }
  {
    TInfoForm about(TInfoMode::About, shell);
    about.open();
    // Escape closes the about window as well.
    QTest::keyClick(&about, Qt::Key_Escape);
    EXPECT_FALSE(about.isVisible());
  }
  {
    TInfoForm about(TInfoMode::About, shell);
    about.open();
    // A click on the version label also closes the form, so the labels do not keep the press for
    // themselves.
    QTest::mouseClick(about.findChild<QLabel*>(QStringLiteral("LblVersion")), Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
  }
}

TEST(AboutWindow, CreditsLinkOpensTheLibraryPage) {
  TRecordingShell shell;
  TInfoForm about(TInfoMode::About, shell);
  about.open();
  // Waiting until the window is exposed gives the label its final geometry before the scan for the
  // link.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
  auto* credits = about.findChild<QLabel*>(QStringLiteral("LblCredits"));
  ASSERT_NE(credits, nullptr);
  // Where the link is: the pointer is moved over the line until the line
  // reports the link under it.
  QString hovered;
  // The label reports a link under the pointer through linkHovered, and that report is what marks
  // a point as on the link.
  QObject::connect(credits, &QLabel::linkHovered, [&](const QString& link) { hovered = link; });
  QPoint onLink(-1, -1);
  // The scan starts at (2, 2) and steps 3 pixels down and 4 across. It sends synthetic move events
  // and stops at the first point where a link was reported.
  for (int y = 2; y < credits->height() && onLink.x() < 0; y += 3) {
    for (int x = 2; x < credits->width() && onLink.x() < 0; x += 4) {
      QMouseEvent move(QEvent::MouseMove, QPointF(x, y), credits->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                       Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(credits, &move);
      if (!hovered.isEmpty()) onLink = QPoint(x, y);
    }
  }
  ASSERT_GE(onLink.x(), 0);
  // The click lands on the point found by the scan, so it hits the link and not the surrounding
  // text.
  QTest::mouseClick(credits, Qt::LeftButton, {}, onLink);
  // Exactly one address was opened: the library page.
  EXPECT_EQ(shell.Opened, std::vector<std::string>{gui::kLibraryPage});
  // The press was the link's: the window did not close under the pointer.
  EXPECT_TRUE(about.isVisible());
}

TEST(AboutWindow, SplashIgnoresClicksAndClosesItselfAfterSevenTicks) {
  TRecordingShell shell;
  TInfoForm splash(TInfoMode::Splash, shell);
  splash.open();
  // In splash mode the close label is hidden.
  EXPECT_FALSE(splash.findChild<QLabel*>(QStringLiteral("LblClose"))->isVisible());
  // In splash mode a click and Escape both leave the window open.
  QTest::mouseClick(&splash, Qt::LeftButton, {}, QPoint(100, 250));
  QTest::keyClick(&splash, Qt::Key_Escape);
  EXPECT_TRUE(splash.isVisible());
  // Tick is driven by hand here instead of by the timer, so the count is exact: after six ticks
  // the window still shows.
  for (int i = 0; i < 3; ++i) splash.Tick();
  SaveScreenshot(&splash, QStringLiteral("splash_window"));
  for (int i = 3; i < 6; ++i) splash.Tick();
  EXPECT_TRUE(splash.isVisible());
  // The seventh tick closes it, and Step reports 7.
  splash.Tick();
  EXPECT_EQ(splash.Step(), 7);
  EXPECT_FALSE(splash.isVisible());
}

TEST(AboutWindow, SplashTimerClosesItAboutThreeAndAHalfSecondsLater) {
  TRecordingShell shell;
  TInfoForm splash(TInfoMode::Splash, shell);
  splash.open();
  // Here the form's own timer runs. The test waits up to ten seconds for it to close the window,
  // then checks that Step reached kSplashTicks.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !splash.isVisible(); }, 10000));
  EXPECT_EQ(splash.Step(), TInfoForm::kSplashTicks);
}

}  // namespace
}  // namespace pc::guitest
