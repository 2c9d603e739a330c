// The document commands of the main window without the window: start a new
// project, open one, save it under its name or a new one, discard it after
// asking whether to save, and export its index table. The window implements
// TDocumentWindow (file dialogs and page refreshes); questions go through
// the message interface.
#pragma once

#include <optional>
#include <string>

#include "common/messages.h"
#include "project/picture.h"
#include "project/project_history.h"
#include "settings/kv_config.h"

namespace pc::project {

inline constexpr const char* kProjectFileFilter =
    "PrijsCorrectum Projecten (*.kvp)|*.kvp|Alle bestanden (*.*)|*.*";
inline constexpr const char* kProjectExtension = "kvp";
inline constexpr const char* kOpenProjectTitle = "Project openen";
inline constexpr const char* kSaveProjectTitle = "Project opslaan";
inline constexpr const char* kSwitchIndexQuestion =
    "Wilt u overschakelen naar het aanwezige indexbestand in deze map?";

// The question before writing over a file another program changed since it
// was read or last written; "%s" stands for the file name.
inline constexpr const char* kChangedFileQuestion =
    "Het bestand %s is gewijzigd door een ander programma.";
inline constexpr const char* kCaptionOverschrijven = "&Overschrijven";
inline constexpr const char* kCaptionOpslaanAls = "Opslaan &als\x85";
inline constexpr int kChangedFileDialogWidth = 460;

// The answer to the changed-file question.
enum class TChangedFileChoice : int { Overwrite, SaveAs, Cancel };
// Asks the changed-file question for `path`; Escape or the close box count
// as Cancel.
TChangedFileChoice AskChangedFile(TMessageUi& messages, const std::string& path);

// What the commands need from the main window.
class TDocumentWindow {
 public:
  virtual ~TDocumentWindow() = default;
  // The open dialog; nothing when the user cancels.
  virtual std::optional<std::string> ChooseProjectToOpen(const std::string& initialFolder,
                                                         const std::string& filter,
                                                         const std::string& title) = 0;
  // The save dialog with a proposed file name; nothing when cancelled.
  virtual std::optional<std::string> ChooseProjectToSave(const std::string& initialFolder,
                                                         const std::string& proposedName,
                                                         const std::string& defaultExtension,
                                                         const std::string& filter,
                                                         const std::string& title) = 0;
  // The folder browse dialog of the plain index export; nothing when cancelled.
  virtual std::optional<std::string> ChooseExportFolder() = 0;
  // The index export dialog (advanced mode): path and kind in and out, the
  // picture in and out (null for none). False when the user closed it.
  virtual bool ShowIndexExportDialog(std::string& path, int& exportKind,
                                     std::optional<TPicture>& picture) = 0;
  // Whether the window runs in the advanced index export mode.
  virtual bool AdvancedIndexExport() const = 0;
  // Reload every page from the document; refresh the window's state; forget
  // the grid cursors; refresh the logo; reload the periods box when the
  // components page is active.
  virtual void LoadPages() = 0;
  virtual void UpdateWindowState() = 0;
  virtual void ClearGridStates() = 0;
  virtual void RefreshLogo() = 0;
  virtual void ReloadPeriods() = 0;
  // A project was opened from `path` (not a recovery file): the window
  // compares it with the file as saved.
  virtual void ProjectOpened(const std::string& /*path*/) {}
};

// The file name a save-as proposes: the current file's name without folder
// and extension; else the project name with "*", ".", "/", "?" and "\"
// replaced by "_"; else "Nieuw Project".
std::string ProposedProjectFileName(const std::string& projectPath,
                                    const std::string& projectName);

inline constexpr const char* kCaptionAlleenLezen = "Alleen &lezen openen";
inline constexpr const char* kCaptionTochOpenen = "&Toch openen";

class TDocumentCommands {
 public:
  TDocumentCommands(TProject& history, settings::TKVConfig& settings, TMessageUi& messages,
                    TDocumentWindow& window);
  // Removes the lock file this instance placed.
  ~TDocumentCommands();
  TDocumentCommands(const TDocumentCommands&) = delete;
  TDocumentCommands& operator=(const TDocumentCommands&) = delete;

  // Whether the open project was opened read-only: it saves only through
  // save-as.
  bool ReadOnly() const { return readOnly_; }

  // Each returns whether it did its work; a cancelled question or dialog
  // gives false and changes nothing.
  bool CloseProject(bool ask);
  bool NewProject(bool ask);
  bool OpenProject(bool ask, const std::string& projectPath, const std::string& indexPath);
  bool SaveProject(bool saveAs);
  bool ExportIndexFile(const std::string& targetPath);
  // Opens a recovery file (after the save question for a modified
  // document) with the index file it was made with, as a modified document
  // that saves to `originalPath` (a save-as when that is empty). The
  // recent list is left alone.
  bool RestoreRecovery(const std::string& recoveryFile, const std::string& indexPath,
                       const std::string& originalPath);

 private:
  // The save question for a modified document: true to go on.
  bool AskToSave();
  // The lock of the open project: dropped, or placed for `path`.
  void ReleaseLock();
  void TakeLock(const std::string& path);

  TProject& history_;
  settings::TKVConfig& settings_;
  TMessageUi& messages_;
  TDocumentWindow& window_;
  std::string lockedPath_;  // the project whose lock file this instance placed
  bool readOnly_ = false;
};

}  // namespace pc::project
