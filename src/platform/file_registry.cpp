/*
 * Keeps the user's settings in one JSON file and the machine-wide shell folders in memory only.
 * The constructor fills the machine tree, reads the file with a size cap, decodes it into the user
 * tree and records the load state and the change count. OpenKey and DeleteKey route to one of the
 * two trees; callers cannot create or delete in the machine tree. Flush writes the user tree back
 * only when its change count moved, saving a damaged original beside it first. flush_mutex_ guards
 * state_ and the kept texts between Flush and NoteUnusableValues.
 */
#include "platform/file_registry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_read.h"
#include "platform/file_write.h"

namespace pc::platform {
namespace {

// Far beyond any real settings file; a larger one is not read at all.
constexpr std::size_t kMaxSettingsFileSize = 64u << 20;

// Only Missing stays distinct: a missing file starts empty, and any other failure makes the file
// Unreadable.
enum class ReadOutcome { Ok, Missing, Failed };

ReadOutcome ReadWholeFile(const std::string& path, std::string& text) {
  text.clear();
  FileReadResult opened;
  const int fd = OpenRegularFileForRead(path, opened);
  if (fd < 0) return opened == FileReadResult::Missing ? ReadOutcome::Missing : ReadOutcome::Failed;
  struct stat st {};
  // The size from fstat refuses a large file before reading. The check in the loop still catches a
  // file that grows while it is read.
  if (::fstat(fd, &st) != 0 || static_cast<std::size_t>(st.st_size) > kMaxSettingsFileSize) {
    ::close(fd);
    return ReadOutcome::Failed;
  }
  char buffer[16384];
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return ReadOutcome::Failed;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    if (text.size() > kMaxSettingsFileSize) {
      ::close(fd);
      return ReadOutcome::Failed;
    }
  }
  ::close(fd);
  return ReadOutcome::Ok;
}

// The settings folder holds the proxy password: only its owner may look in.
bool MakeSettingsFolder(const std::string& file) {
  const std::size_t slash = file.rfind(kPathSeparator);
  // A name with no separator, or only a leading one, needs no folder.
  if (slash == std::string::npos || slash == 0) return true;
  const std::string folder = file.substr(0, slash);
  if (FileExists(folder)) return true;
  const std::size_t parentEnd = folder.rfind(kPathSeparator);
  // Parents are made by CreateFolderWithParents; only the last folder gets mode 0700 here. EEXIST
  // covers the folder appearing meanwhile.
  if (parentEnd != std::string::npos && parentEnd > 0 && !CreateFolderWithParents(folder.substr(0, parentEnd))) {
    return false;
  }
  return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

}  // namespace

FileRegistry::FileRegistry(std::string file, const ShellFolders& folders) : file_(std::move(file)) {
  if (!folders.commonDocuments.empty()) {
    machine_.SetString(kShellFoldersKey, kCommonDocumentsValue, folders.commonDocuments);
  }
  if (!folders.commonAppData.empty()) {
    machine_.SetString(kShellFoldersKey, kCommonAppDataValue, folders.commonAppData);
  }

  std::string text;
  // An empty file name counts as unreadable, so Flush never writes it.
  switch (file_.empty() ? ReadOutcome::Failed : ReadWholeFile(file_, text)) {
    case ReadOutcome::Missing:
      state_ = SettingsFileState::Missing;
      break;
    case ReadOutcome::Failed:
      state_ = SettingsFileState::Unreadable;
      break;
    case ReadOutcome::Ok:
      state_ = DecodeSettingsFile(text, user_);
      // The damaged text waits for the next Flush to be copied aside. The loaded text stays so
      // NoteUnusableValues can still turn it into a damaged copy.
      if (state_ == SettingsFileState::Damaged) damaged_text_ = std::move(text);
      else loaded_text_ = std::move(text);
      break;
  }
  // Decoding fills user_, so the count is taken afterwards; only edits made after loading trigger
  // a write.
  flushed_changes_ = user_.ChangeCount();
}

RegistryResult FileRegistry::OpenKey(RegistryRoot root, std::string_view path, KeyAccess access,
                                     std::unique_ptr<RegistryKey>& key) {
  key.reset();
  const bool machine = root == RegistryRoot::LocalMachine;
  if (machine && access == KeyAccess::Create) return RegistryResult::AccessDenied;
  RegistryTree& tree = machine ? machine_ : user_;
  const RegistryResult r = tree.OpenKey(path, access == KeyAccess::Create);
  if (r != RegistryResult::Ok) return r;
  // The last argument is true only for the user hive opened with access other than ReadOnly.
  key = MakeTreeKey(tree, std::string(path), !machine && access != KeyAccess::ReadOnly);
  return RegistryResult::Ok;
}

RegistryResult FileRegistry::DeleteKey(RegistryRoot root, std::string_view path) {
  if (root == RegistryRoot::LocalMachine) return RegistryResult::AccessDenied;
  return user_.DeleteKey(path);
}

void FileRegistry::NoteUnusableValues() {
  std::lock_guard lock(flush_mutex_);
  // After a Flush, loaded_text_ is empty, so a rewritten file is never marked damaged.
  if (state_ != SettingsFileState::Loaded || loaded_text_.empty()) return;
  state_ = SettingsFileState::Damaged;
  damaged_text_ = std::move(loaded_text_);
  loaded_text_.clear();
}

RegistryResult FileRegistry::Flush() {
  std::lock_guard lock(flush_mutex_);
  if (state_ == SettingsFileState::Unreadable) return RegistryResult::AccessDenied;
  const std::uint64_t changes = user_.ChangeCount();
  // Nothing changed means nothing is written, not even the damaged copy.
  if (changes == flushed_changes_) return RegistryResult::Ok;
  if (!MakeSettingsFolder(file_)) return RegistryResult::WriteFailed;
  if (state_ == SettingsFileState::Damaged && !damaged_text_.empty()) {
    // What could not be read may still matter to whoever repairs it.
    if (WriteFileReplacing(file_ + ".damaged", damaged_text_, 0600) != FileWriteResult::Ok) {
      return RegistryResult::WriteFailed;
    }
    damaged_text_.clear();
  }
  if (WriteFileReplacing(file_, EncodeSettingsFile(user_), 0600) != FileWriteResult::Ok) {
    return RegistryResult::WriteFailed;
  }
  flushed_changes_ = changes;
  state_ = SettingsFileState::Loaded;
  // With loaded_text_ empty and state_ Loaded, a later NoteUnusableValues does nothing.
  loaded_text_.clear();
  return RegistryResult::Ok;
}

std::string DefaultSettingsFile(const Environment& env) {
  const std::string home = ConfigHome(env);
  // An empty result makes FileRegistry treat the file as unreadable.
  if (home.empty()) return {};
  return JoinPath(JoinPath(home, "PrijsCorrectum"), "settings.json");
}

}  // namespace pc::platform
