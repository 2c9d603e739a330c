// TFrmMain: the program's one main window around one project document. It
// owns the settings, the project history and the pages; the pages, dialogs
// and hosted frames reach it through TWindowServices, the subsystems that
// plug into it through TWindowHost.
#pragma once

#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/app/info_form.h"
#include "gui/app/main_actions.h"
#include "gui/app/recovery_keeper.h"
#include "gui/common/index_indicator.h"
#include "gui/common/window_host.h"
#include "gui/common/window_page.h"
#include "gui/common/window_seams.h"
#include "gui/common/window_services.h"
#include "project/document_commands.h"
#include "project/project_history.h"
#include "settings/kv_config.h"

namespace Ui {
class TFrmMain;
}

namespace pc::gui {

class TFrmMain : public TWindowHost, public project::TDocumentWindow {
  Q_OBJECT
 public:
  explicit TFrmMain(TWindowSeams seams, QWidget* parent = nullptr);
  ~TFrmMain() override;

  // ---- TWindowServices ---------------------------------------------------
  project::TProject& History() override { return *history_; }
  settings::TKVConfig& Settings() override { return *settings_; }
  TMessageUi& Messages() override { return *messages_; }
  project::TDocumentCommands& Commands() override { return *commands_; }
  TRecoveryKeeper& Recovery() { return *recovery_; }
  platform::TMailer& Mailer() override { return *seams_.Mailer; }
  platform::TShellOpen& Shell() override { return *seams_.Shell; }
  void UpdateWindowState() override;
  void UpdateTitle() override;
  void ShowProjectPage(bool selectNavItem, bool force) override;
  void ShowIndexPage(bool selectNavItem) override;
  void ShowInstallmentsPage(bool selectNavItem) override;
  void ShowInstallmentsMessagePage() override;
  void RunDeferred(std::function<void()> task) override;
  int FocusedGrid() const override { return focusedGrid_; }
  void SetFocusedGrid(int grid) override;
  void RequestOpenProject(const std::string& path, bool deferred) override;
  void RequestNewProject(const TNewProjectTemplate* newTemplate) override;
  void SetCellEditMenus(bool editing) override;
  bool CommitEdits() override;
  void ShowFigureChanges(const TTotalsComparison& changes, const std::string& why) override;

  // ---- TDocumentWindow ---------------------------------------------------
  std::optional<std::string> ChooseProjectToOpen(const std::string& initialFolder,
                                                 const std::string& filter,
                                                 const std::string& title) override;
  std::optional<std::string> ChooseProjectToSave(const std::string& initialFolder,
                                                 const std::string& proposedName,
                                                 const std::string& defaultExtension,
                                                 const std::string& filter,
                                                 const std::string& title) override;
  std::optional<std::string> ChooseExportFolder() override;
  bool ShowIndexExportDialog(std::string& path, int& exportKind,
                             std::optional<project::TPicture>& picture) override;
  bool AdvancedIndexExport() const override { return advancedIndexExport_; }
  void LoadPages() override;
  void ClearGridStates() override;
  void RefreshLogo() override;
  void ReloadPeriods() override;
  void ProjectOpened(const std::string& path) override;

  // ---- TWindowHost: for the subsystems that plug into the window --------
  TPageId ActivePage() const override;
  TWindowPage* Page(TPageId id) const override;
  void WhenPageMade(TPageId id, std::function<void(TWindowPage&)> wire) override;
  QAction* Action(const char* name) const override { return FindAction(this, name); }
  const TMainMenus& Menus() const override { return menus_; }
  QStackedWidget* ClientStack() const override;
  bool PreviewMode() const override { return previewMode_; }
  void SetPreviewMode(bool on) override;
  bool StartedWithIndexFile() const override { return startedWithIndexFile_; }
  TWindowSeams& Seams() override { return seams_; }
  TFileDialogs& FileDialogs() override { return *fileDialogs_; }
  void SetIndexExportDialog(TIndexExportDialogFn dialog) override { indexExportDialog_ = std::move(dialog); }
  void SetDefaultMergeQuestions(std::unique_ptr<project::TMergeQuestions> questions) override;
  void SetClosingForSetup(bool on) override { closingForSetup_ = on; }
  void SetNewProjectFiller(TNewProjectFiller filler) override { newProjectFiller_ = std::move(filler); }

  // The status bar's index indicator text (what a person reads there).
  QString IndexIndicatorText() const;
  bool ClosingForSetup() const { return closingForSetup_; }

  // Puts the user back where the restored document says (after undo/redo).
  void RestoreFromHistory();
  void StartRecovery();
  // Enables the export and print actions for what the document holds.
  void UpdatePrintActions();
  // The About window, modal: about mode (actInfo) or splash mode (start-up).
  void ShowAboutWindow(TInfoMode mode);
  // Whether a cell editor is open (SetCellEditMenus).
  bool CellEditActive() const { return cellEditActive_; }

 protected:
  // Ctrl+Z and Ctrl+R are the document's undo and redo wherever the focus
  // is in the window, except that Ctrl+Z first undoes typing an editor has
  // not committed yet.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreatePages();
  // Makes page `index` (its TPageId) and puts it in the stack in page order.
  void MakePage(int index);
  TWindowPage* EnsurePage(int index);
  void CreateStatusBar();
  void ConnectActions();
  void StartSequence();
  void ReadCommandLine();
  void ApplySavedPlacement();
  void StorePlacement();
  void RebuildRecentMenu();
  void StartWithEmptyDocument();
  void ShowStartScreen();
  void ScheduleIdle();
  void OnIdle();
  void FillNewProject(const TNewProjectTemplate& newTemplate);
  int FocusedControlNumber() const;
  QWidget* ControlByNumber(int number) const;
  project::TUiState CurrentUiState() const;
  TWindowPage* FocusedGridPage() const;

  std::unique_ptr<Ui::TFrmMain> ui_;
  TWindowSeams seams_;
  std::unique_ptr<platform::Registry> ownRegistry_;
  std::unique_ptr<platform::SystemProxy> ownProxy_;
  std::unique_ptr<TMessageUi> ownMessages_;
  std::unique_ptr<TFileDialogs> ownFileDialogs_;
  std::unique_ptr<platform::TMailer> ownMailer_;
  std::unique_ptr<platform::TShellOpen> ownShell_;
  std::unique_ptr<project::TMergeQuestions> ownQuestions_;
  TIndexExportDialogFn indexExportDialog_;
  TMessageUi* messages_ = nullptr;
  TFileDialogs* fileDialogs_ = nullptr;
  std::unique_ptr<settings::TKVConfig> settings_;
  storage::TFileStamps fileStamps_;
  project::TProjectServices services_;
  std::unique_ptr<project::TProject> history_;
  std::unique_ptr<project::TDocumentCommands> commands_;
  std::unique_ptr<TRecoveryKeeper> recovery_;  // after commands_: ends first
  TMainMenus menus_;
  TWindowPage* pages_[4] = {};  // null until made (see Page())
  std::vector<std::function<void(TWindowPage&)>> pageWiring_[4];
  QLabel* indexLabel_ = nullptr;
  QLabel* indexIcon_ = nullptr;
  QLabel* updatePanel_ = nullptr;
  bool advancedIndexExport_ = false;
  bool previewMode_ = false;
  bool startedWithIndexFile_ = false;
  bool shownOnce_ = false;
  bool closingForSetup_ = false;
  int focusedGrid_ = 0;  // 0 none, 1 index grid, 2 installments grid
  TIndexPictureKey shownIndexPicture_;  // what the status bar's picture shows
  bool closed_ = false;  // windowClosing was emitted
  bool cellEditActive_ = false;
  bool idleScheduled_ = false;
  std::optional<std::string> pendingOpen_;
  std::optional<TNewProjectTemplate> pendingNew_;
  TNewProjectFiller newProjectFiller_;
  QString baseTitle_;
  bool updateServerSet_ = false;  // without an update server the update pass is off
};

}  // namespace pc::gui
