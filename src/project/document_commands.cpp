#include "project/document_commands.h"

#include "common/text_routines.h"
#include "platform/folders.h"
#include "project/file_result.h"
#include "project/index_location.h"
#include "project/project_lock.h"
#include "storage/file_system.h"

#include <vector>

namespace pc::project {

std::string ProposedProjectFileName(const std::string& projectPath,
                                    const std::string& projectName) {
  if (!projectPath.empty()) {
    const std::string name = FileNameOf(projectPath);
    return name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
  }
  std::string name = projectName;
  for (char& c : name)
    if (c == '*' || c == '.' || c == '/' || c == '?' || c == '\\') c = '_';
  return name.empty() ? std::string(kNewProjectName) : name;
}

TChangedFileChoice AskChangedFile(TMessageUi& messages, const std::string& path) {
  std::string text = kChangedFileQuestion;
  text.replace(text.find("%s"), 2, FileNameOf(path));
  switch (messages.Ask(kAppTitle, text, kCaptionOverschrijven, kCaptionOpslaanAls,
                       kCaptionAnnuleren, kChangedFileDialogWidth, 3)) {
    case 1:
      return TChangedFileChoice::Overwrite;
    case 2:
      return TChangedFileChoice::SaveAs;
    default:
      return TChangedFileChoice::Cancel;
  }
}

TDocumentCommands::TDocumentCommands(TProject& history, settings::TKVConfig& settings,
                                     TMessageUi& messages, TDocumentWindow& window)
    : history_(history), settings_(settings), messages_(messages), window_(window) {}

TDocumentCommands::~TDocumentCommands() { ReleaseLock(); }

void TDocumentCommands::ReleaseLock() {
  if (!lockedPath_.empty()) RemoveOwnProjectLock(lockedPath_);
  lockedPath_.clear();
  readOnly_ = false;
}

void TDocumentCommands::TakeLock(const std::string& path) {
  ReleaseLock();
  // A folder where no lock can be placed does not stop the work.
  if (WriteProjectLock(path)) lockedPath_ = path;
}

bool TDocumentCommands::AskToSave() {
  const TProjectData& d = history_.Current();
  const TDialogAnswer answer =
      messages_.ExecuteDialog(TDialogMode::dmSaveQuery, d.ProjectName, FileNameOf(d.ProjectPath));
  if (answer == TDialogAnswer::daJa) return SaveProject(false);
  return answer == TDialogAnswer::daNee;
}

bool TDocumentCommands::CloseProject(bool ask) {
  bool result = true;
  if (ask && history_.IsModified()) result = AskToSave();
  if (result) {
    history_.Reset(true);
    ReleaseLock();
    window_.ClearGridStates();
  }
  window_.UpdateWindowState();
  return result;
}

bool TDocumentCommands::NewProject(bool ask) {
  bool result = false;
  if (CloseProject(ask)) {
    history_.NewDocument();
    window_.LoadPages();
    result = true;
  }
  window_.UpdateWindowState();
  return result;
}

bool TDocumentCommands::OpenProject(bool ask, const std::string& projectPath,
                                    const std::string& indexPath) {
  bool result = true;
  if (ask && history_.IsModified()) result = AskToSave();
  if (result) {
    std::string path = projectPath;
    if (path.empty()) {
      if (auto chosen =
              window_.ChooseProjectToOpen(settings_.filePath, kProjectFileFilter, kOpenProjectTitle)) {
        path = *chosen;
        settings_.filePath = FolderOf(path);
      }
    }
    // A project another instance holds open: the user decides. A lock of
    // an ended process on this machine is taken over without a word.
    bool readOnly = false;
    if (!path.empty() && path != lockedPath_) {
      if (auto lock = HoldingLock(path)) {
        const int answer = messages_.Ask(kAppTitle, ProjectLockedText(*lock), kCaptionAlleenLezen,
                                         kCaptionTochOpenen, kCaptionAnnuleren, 460, 1);
        if (answer != 1 && answer != 2) {
          window_.UpdateWindowState();
          return false;
        }
        readOnly = answer == 1;
      }
    }
    if (!path.empty()) {
      // The history keeps the open document when the file cannot be read.
      result = history_.OpenDocument(path, indexPath);
      if (result) {
        if (readOnly) {
          ReleaseLock();
          readOnly_ = true;
        } else if (path != lockedPath_) {
          TakeLock(path);
        }
        window_.ClearGridStates();
        window_.LoadPages();
        window_.RefreshLogo();
        settings_.AddRecentProject(path);
      }
    } else {
      result = false;
    }
  }
  window_.ReloadPeriods();
  window_.UpdateWindowState();
  if (result) window_.ProjectOpened(history_.Current().ProjectPath);
  return result;
}

bool TDocumentCommands::RestoreRecovery(const std::string& recoveryFile,
                                        const std::string& indexPath,
                                        const std::string& originalPath) {
  bool result = true;
  if (history_.IsModified()) result = AskToSave();
  if (result) result = history_.OpenDocument(recoveryFile, indexPath);
  if (result) {
    history_.Current().ProjectPath = originalPath;
    history_.Current().Modified = true;
    ReleaseLock();
    if (!originalPath.empty() && !HoldingLock(originalPath)) TakeLock(originalPath);
    window_.ClearGridStates();
    window_.LoadPages();
    window_.RefreshLogo();
  }
  window_.ReloadPeriods();
  window_.UpdateWindowState();
  return result;
}

bool TDocumentCommands::SaveProject(bool saveAs) {
  std::string path = history_.Current().ProjectPath;
  bool result = true;
  // A read-only project never writes over its file.
  const bool asNew = saveAs || path.empty() || readOnly_;
  if (asNew) {
    const std::string proposed = ProposedProjectFileName(path, history_.Current().ProjectName);
    auto chosen = window_.ChooseProjectToSave(settings_.filePath, proposed, kProjectExtension,
                                              kProjectFileFilter, kSaveProjectTitle);
    if (chosen) {
      path = *chosen;
      settings_.filePath = FolderOf(path);
    } else {
      result = false;
    }
  }
  // Files another program changed since they were read are not written
  // over without the user's word.
  bool keepDiskIndexMonths = false;
  const TProjectData& d = history_.Current();
  storage::TFileStamps* stamps = d.Services() ? d.Services()->Stamps : nullptr;
  if (result && stamps) {
    std::vector<std::string> changed;
    if (!asNew && stamps->Changed(path)) changed.push_back(path);
    const bool writesIndex =
        (d.IndexBinding == index_binding::kCentral || d.IndexBinding == index_binding::kLocal) &&
        !d.IndexPath.empty();
    if (writesIndex && stamps->Changed(d.IndexPath)) changed.push_back(d.IndexPath);
    for (const std::string& file : changed) {
      const TChangedFileChoice choice = AskChangedFile(messages_, file);
      if (choice == TChangedFileChoice::Cancel) {
        window_.UpdateWindowState();
        return false;
      }
      if (choice == TChangedFileChoice::SaveAs) {
        // Save as never writes over the project file that was changed;
        // a changed index file is asked about again there.
        window_.UpdateWindowState();
        return SaveProject(true);
      }
      // The central index file is shared by many projects: what only the
      // disk has stays.
      if (file == d.IndexPath && d.IndexBinding == index_binding::kCentral)
        keepDiskIndexMonths = true;
    }
  }
  if (result) result = history_.SaveDocument(path, keepDiskIndexMonths);
  // A saved project is the most recent one: the next start offers it.
  if (result) settings_.PutRecentProjectOnTop(path);
  if (result && path != lockedPath_) TakeLock(path);
  if (result && asNew) {
    const std::string folder = FolderOf(path);
    std::string found = SiblingIndexPath(path);
    if (!platform::FileExists(found)) found = folder + kDefaultIndexFileName;
    if (platform::FileExists(found) &&
        messages_.ExecuteDialog(TDialogMode::dmQuestion, kSwitchIndexQuestion, "") ==
            TDialogAnswer::daJa)
      result = OpenProject(false, path, found);
  }
  window_.UpdateWindowState();
  return result;
}

namespace {

bool IndexFileExists(const TProjectData& document, const std::string& path) {
  const TProjectServices* services = document.Services();
  storage::FileSystem& files = services && services->Files ? *services->Files : storage::DiskFileSystem();
  return files.FileExists(path);
}

}  // namespace

bool TDocumentCommands::ExportIndexFile(const std::string& targetPath) {
  std::string target = targetPath;
  int kind = 0;
  bool proceed = !target.empty();
  if (!proceed && window_.AdvancedIndexExport()) {
    const auto& current = history_.Current().IndexPicture;
    std::optional<TPicture> picture;
    if (current) picture = *current;
    proceed = window_.ShowIndexExportDialog(target, kind, picture);
    history_.SetIndexPicture(picture ? &*picture : nullptr);
  } else if (!proceed) {
    if (auto folder = window_.ChooseExportFolder(); folder && !folder->empty()) {
      target = *folder;
      if (target.back() != '/' && target.back() != '\\') target += '/';
      target += kDefaultIndexFileName;
      proceed = !IndexFileExists(history_.Current(), target) || AskToReplaceFile(messages_, target);
    }
  }
  if (!proceed) return false;
  const bool ok = history_.Current().ExportIndexFile(target, kind);
  window_.UpdateWindowState();
  return ok;
}

}  // namespace pc::project
