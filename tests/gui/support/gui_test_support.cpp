/*
 * Holds helpers shared by the window tests. TTestHome points HOME and the three XDG folders into
 * its own temporary folder while it lives, and copies example files there. The recording mailer
 * and shell capture what the window sends out. TScriptedWindow wires its scripted message, file
 * dialog, question and shell objects into a real TFrmMain.
 */
#include "gui/support/gui_test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "gui/common/qt_text.h"

namespace pc::guitest {

void SaveScreenshot(QWidget* widget, const QString& name) {
  // Without the folder the save would fail, so it is made first along with any parents.
  QDir().mkpath(QStringLiteral(PC_SCREENSHOT_DIR));
  widget->grab().save(QStringLiteral(PC_SCREENSHOT_DIR "/") + name + QStringLiteral(".png"));
}

namespace {
const char* const kHomeVariables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"};
}

TTestHome::TTestHome() {
  for (const char* name : kHomeVariables) {
    const char* old = std::getenv(name);
    // An unset variable is saved as "", so the destructor unsets it. A variable that was set to ""
    // is unset as well.
    saved_.emplace_back(name, old ? old : "");
  }
  // dir_ is built before this body runs, so its folder already exists here.
  const std::string home = gui::PathFromQt(dir_.path());
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
  setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
  setenv("XDG_STATE_HOME", (home + "/state").c_str(), 1);
}

TTestHome::~TTestHome() {
  for (const auto& [name, value] : saved_) {
    if (value.empty())
      unsetenv(name.c_str());
    else
      setenv(name.c_str(), value.c_str(), 1);
  }
}

std::string TTestHome::File(const char* name) const { return gui::PathFromQt(dir_.filePath(QString::fromUtf8(name))); }

std::string TTestHome::CopyExample(const char* name) const {
  const QString target = dir_.filePath(QString::fromUtf8(name));
  // QFile::copy does not overwrite, so any earlier copy is removed first. Owner read/write lets
  // the window save the copy.
  QFile::remove(target);
  QFile::copy(QStringLiteral(PC_EXAMPLES_DIR "/") + QString::fromUtf8(name), target);
  QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  return gui::PathFromQt(target);
}

std::string TTestHome::CopyExampleProject(const QString& folder, const QString& name) const {
  const QString dir = dir_.filePath(folder);
  QDir().mkpath(dir);
  // Both files are copied from worked-example, so name "a" gives a.kvp and a.kvi in the folder.
  for (const char* ext : {".kvp", ".kvi"}) {
    const QString target = dir + QLatin1Char('/') + name + QLatin1String(ext);
    QFile::copy(QStringLiteral(PC_EXAMPLES_DIR "/worked-example") + QLatin1String(ext), target);
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
  return gui::PathFromQt(dir + QLatin1Char('/') + name + QStringLiteral(".kvp"));
}

void RenameProject(gui::TFrmMain& window, const std::string& name) {
  project::TProject& history = window.History();
  // The change is made inside one history step, and the window state is refreshed afterwards.
  history.BeginStep(false);
  history.Current().ProjectName = name;
  history.CommitStep();
  window.UpdateWindowState();
}

platform::TMailResult TRecordingMailer::Send(const platform::TMailMessage& message) {
  Sent.push_back(message);
  // Each attachment is read at send time. A missing file records false and empty text, keeping
  // both vectors aligned with the attachments.
  for (const std::string& file : message.Attachments) {
    std::ifstream in(file, std::ios::binary);
    AttachmentExisted.push_back(static_cast<bool>(in));
    AttachmentTexts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return platform::TMailResult::Sent;
}

TScriptedWindow::TScriptedWindow(std::vector<std::string> arguments,
                                 const std::function<void(TScriptedWindow&)>& beforeStart) {
  // beforeStart runs before the window exists, so answers it queues are ready for questions the
  // constructor asks.
  if (beforeStart) beforeStart(*this);
  gui::TWindowSeams seams;
  seams.Messages = &messages;
  seams.FileDialogs = &files;
  seams.Questions = &questions;
  seams.Shell = &shell;
  seams.Arguments = std::move(arguments);
  seams.ShowSplash = false;
  // The seams point at members declared before window, so the window is destroyed before the
  // objects it uses.
  window = std::make_unique<gui::TFrmMain>(std::move(seams));
}

bool TScriptedWindow::Close() { return window->close(); }

void TScriptedWindow::Trigger(const char* name) {
  QAction* action = window->Action(name);
  // A failed ASSERT returns from this function, so a missing or disabled action is never
  // triggered.
  ASSERT_NE(action, nullptr) << name;
  ASSERT_TRUE(action->isEnabled()) << name;
  action->trigger();
}

}  // namespace pc::guitest
