#include "gui/app/screenshot_run.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <filesystem>

#include "gui/app/info_form.h"
#include "gui/app/main_window.h"
#include "gui/common/frm_dlg.h"

namespace pc::gui {
namespace {

// Pending layout and paint events are handled first, so the grab shows the current page. The file
// is folder/name.png.
void Save(QWidget& widget, const QString& folder, const char* name) {
  QApplication::processEvents();
  widget.grab().save(folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

void TakeScreenshots(TFrmMain& window, const QString& folder) {
  // Creates the folder and any missing parents.
  QDir().mkpath(folder);
  window.ShowProjectPage(true, true);
  Save(window, folder, "main-window-project");
  window.ShowIndexPage(true);
  Save(window, folder, "main-window-index");
  window.ShowInstallmentsPage(true);
  Save(window, folder, "main-window-installments");
  window.ShowProjectPage(true, false);
  {
    // Each dialog lives in its own block, so it is destroyed right after its picture is taken.
    TInfoForm about(TInfoMode::About, window.Shell(), &window);
    about.show();
    Save(about, folder, "about-window");
  }
  {
    const project::TProjectData& doc = window.History().Current();
    TFrmDlg question(&window, TDialogMode::dmSaveQuery, doc.ProjectName,
                     std::filesystem::path(doc.ProjectPath).filename().string());
    question.show();
    Save(question, folder, "save-question");
  }
  // Closing the window ends the run once every picture is saved.
  window.close();
}

}  // namespace

void ScheduleScreenshots(TFrmMain& window, const QString& folder) {
  // The window is captured by reference and is also the connection's context, so the lambdas go
  // with the window. The folder is copied into them.
  QObject::connect(&window, &TFrmMain::windowShown, &window, [&window, folder] {
    // Give the window system a moment to map and paint the window.
    QTimer::singleShot(1000, &window, [&window, folder] { TakeScreenshots(window, folder); });
  });
}

}  // namespace pc::gui
