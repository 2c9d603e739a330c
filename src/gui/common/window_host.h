// What a subsystem that plugs into the main window (its menu, its commands,
// its status-bar part, a preview hosted in the client area) may ask of the
// window beyond TWindowServices. The main window implements it; a hook never
// reaches the window otherwise.
#pragma once

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QStackedWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "gui/common/window_page.h"
#include "gui/common/window_seams.h"
#include "gui/common/window_services.h"
#include "project/merge_questions.h"
#include "project/picture.h"

namespace pc::gui {

// The pages of the page control, in the order of TUiState::ActivePage.
enum class TPageId : int { TSPrj = 0, TSIndex = 1, TSTermijn = 2, TSTermijnMsg = 3 };

// The menus of the main window, with their object names.
struct TMainMenus {
  QMenu* File = nullptr;       // "MnuFile"
  QMenu* Send = nullptr;       // "MnuSend"
  QMenu* Recent = nullptr;     // "MnuRecent"
  QMenu* Edit = nullptr;       // "MnuEdit"
  QMenu* Index = nullptr;      // "MnuIndex"
  QMenu* Help = nullptr;       // "MnuHelp"
};

class TWindowHost : public QMainWindow, public TWindowServices {
  Q_OBJECT
 public:
  explicit TWindowHost(QWidget* parent = nullptr) : QMainWindow(parent) {}

  virtual TPageId ActivePage() const = 0;
  // The page `id`. The pages other than the project page are made the first
  // time they are shown or asked for; this makes one when it is not there yet.
  virtual TWindowPage* Page(TPageId id) const = 0;
  // Runs `wire` on page `id` once it exists: now when it does, else right
  // after the page is made (before it is loaded from the document). For the
  // subsystems' connections to a page.
  virtual void WhenPageMade(TPageId id, std::function<void(TWindowPage&)> wire) = 0;
  // The action named `name`; null when none.
  virtual QAction* Action(const char* name) const = 0;
  virtual const TMainMenus& Menus() const = 0;
  // The client area's stack: page 0 is the pages; a hosted preview adds its own.
  virtual QStackedWidget* ClientStack() const = 0;
  // While true most commands are off (a print preview is hosted).
  virtual bool PreviewMode() const = 0;
  virtual void SetPreviewMode(bool on) = 0;
  // Whether the default index file could be ensured at start-up.
  virtual bool StartedWithIndexFile() const = 0;
  virtual TWindowSeams& Seams() = 0;
  // The file dialogs in use: the seams' or Qt's.
  virtual TFileDialogs& FileDialogs() = 0;
  // The index export dialog of the advanced export; without one the export
  // is cancelled.
  using TIndexExportDialogFn =
      std::function<bool(std::string& path, int& exportKind, std::optional<project::TPicture>& picture)>;
  virtual void SetIndexExportDialog(TIndexExportDialogFn dialog) = 0;
  // The switch and merge dialogs used when the seams name none.
  virtual void SetDefaultMergeQuestions(std::unique_ptr<project::TMergeQuestions> questions) = 0;
  // Set when the window closes to run a downloaded set-up whose save
  // question has been settled: the close then asks nothing more.
  virtual void SetClosingForSetup(bool on) = 0;
  // What a new-project request does with its template once the new project
  // exists; the project page puts its own in place (fields, then one undo
  // step). The default stores the template's values as one undo step.
  using TNewProjectFiller = std::function<void(const TNewProjectTemplate&)>;
  virtual void SetNewProjectFiller(TNewProjectFiller filler) = 0;

 Q_SIGNALS:
  // The window was shown for the first time / is about to close for good
  // (once per window: when it closes, else when it is destroyed) / the open
  // document was replaced. Subsystems hook their work onto these.
  void windowShown();
  void windowClosing();
  void documentLoaded();
  // UpdateWindowState has set the window's commands; subsystems adjust theirs.
  void windowStateUpdated();
  // The window is being destroyed (first step, everything still exists):
  // subsystems end their threads here when no close came before.
  void windowDestroying();
};

}  // namespace pc::gui
