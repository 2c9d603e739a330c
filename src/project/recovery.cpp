/*
 * Keeps recovery copies of documents: notes are written as "key=value" lines and read back, a
 * folder scan picks the entries whose process is gone, and TRecoveryWriter writes copies on its
 * own thread. The caller takes a copy with TakeCopy and hands it over with Submit. The worker
 * takes the latest pending copy, writes the project and then the note, and reports failures
 * through TakeFailure. All state shared with the worker is guarded by one mutex; wake_ wakes the
 * worker and idle_ wakes Flush.
 */
#include "project/recovery.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/file_write.h"
#include "platform/folders.h"
#include "platform/thread_priority.h"

namespace pc::project {
namespace {

std::string ThisHost() {
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

// A pid of 0 or less, as a note without a Proces line gives, counts as not running. EPERM means
// the process exists under another user.
bool ProcessRuns(long pid) {
  if (pid <= 0) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // An unreadable file gives an empty text, which NoteFromText rejects.
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

std::string RecoveryFolder(const std::string& stateHome) {
  return stateHome + "/PrijsCorrectum/Herstel/";
}

std::string NoteToText(const TRecoveryNote& note) {
  std::string text;
  auto line = [&](const char* key, const std::string& value) {
    std::string clean = value;
    // A line break would end the line early and turn the rest of the value into another key.
    std::replace(clean.begin(), clean.end(), '\n', ' ');
    text += std::string(key) + "=" + clean + "\n";
  };
  line("Project", note.OriginalPath);
  line("Index", note.IndexPath);
  line("Naam", note.ProjectName);
  line("Tijd", note.Time);
  line("Proces", std::to_string(note.Pid));
  line("Computer", note.Host);
  return text;
}

bool NoteFromText(const std::string& text, TRecoveryNote& note) {
  note = {};
  std::istringstream in(text);
  std::string line;
  bool any = false;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    // The line is split at the first "=", so a value may itself contain "=".
    const auto eq = line.find('=');
    if (eq == std::string::npos) return false;
    const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    // Unknown keys still count, so a note with only unknown keys is accepted.
    any = true;
    if (key == "Project") note.OriginalPath = value;
    else if (key == "Index") note.IndexPath = value;
    else if (key == "Naam") note.ProjectName = value;
    else if (key == "Tijd") note.Time = value;
    else if (key == "Computer") note.Host = value;
    else if (key == "Proces") {
      char* end = nullptr;
      note.Pid = std::strtol(value.c_str(), &end, 10);
      if (end == value.c_str()) note.Pid = 0;
    }
  }
  return any;
}

std::vector<TRecoveryEntry> FindAbandonedRecoveries(const std::string& folder) {
  std::vector<TRecoveryEntry> found;
  std::error_code ec;
  const std::string host = ThisHost();
  // With an error code, a missing or unreadable folder gives no entries instead of an exception.
  for (const auto& item : std::filesystem::directory_iterator(folder, ec)) {
    const std::filesystem::path path = item.path();
    if (path.extension() != kRecoveryNoteExtension) continue;
    TRecoveryEntry entry;
    entry.NoteFile = path.string();
    std::filesystem::path project = path;
    // The project file is the note's name with ".kvp" in place of the note extension, as the
    // writer names both.
    project.replace_extension(".kvp");
    entry.ProjectFile = project.string();
    if (!NoteFromText(ReadAll(entry.NoteFile), entry.Note)) continue;
    if (!std::filesystem::exists(project, ec)) continue;
    // A note without a host is taken as this machine's.
    if (!entry.Note.Host.empty() && entry.Note.Host != host) continue;
    if (ProcessRuns(entry.Note.Pid)) continue;
    found.push_back(std::move(entry));
  }
  // Sorts by plain string order of the "<pid>-<serial>" names: "123-2.herstel" comes before
  // "45-1.herstel".
  std::sort(found.begin(), found.end(),
            [](const TRecoveryEntry& a, const TRecoveryEntry& b) { return a.NoteFile < b.NoteFile; });
  return found;
}

void RemoveRecovery(const TRecoveryEntry& entry) {
  std::error_code ec;
  std::filesystem::remove(entry.NoteFile, ec);
  std::filesystem::remove(entry.ProjectFile, ec);
}

std::string RecoveryQuestionText(const TRecoveryNote& note) {
  std::string text = "Er is een herstelbestand van het project \"" + note.ProjectName + "\"";
  text += note.OriginalPath.empty() ? std::string(" (nog niet opgeslagen)")
                                    : " (" + note.OriginalPath + ")";
  text += ", laatst gewijzigd op " + note.Time + ".";
  return text;
}

TRecoveryWriter::TRecoveryWriter(std::string folder, int serial, storage::FileSystem* files)
    : folder_(std::move(folder)) {
  quiet_.Files = files;
  const std::string base = folder_ + std::to_string(::getpid()) + "-" + std::to_string(serial);
  projectFile_ = base + ".kvp";
  noteFile_ = base + kRecoveryNoteExtension;
  // The thread starts last, after the file names it writes to are set.
  worker_ = std::thread([this] { Run(); });
}

TRecoveryWriter::~TRecoveryWriter() {
  {
    // Run checks stop_ before pending_, so a copy submitted but not yet begun is dropped. A write
    // in progress still finishes before join returns.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

std::unique_ptr<TProjectData> TRecoveryWriter::TakeCopy(const TProjectData& document) const {
  auto copy = std::make_unique<TProjectData>(&quiet_);
  copy->CopyFrom(document);
  return copy;
}

void TRecoveryWriter::Submit(std::unique_ptr<TProjectData> copy, TRecoveryNote note) {
  {
    std::lock_guard lock(mutex_);
    // An earlier copy still pending is destroyed here without being written.
    pending_ = std::move(copy);
    pendingNote_ = std::move(note);
  }
  wake_.notify_all();
}

void TRecoveryWriter::Flush() {
  std::unique_lock lock(mutex_);
  // Returns at once when nothing is pending or being written.
  idle_.wait(lock, [this] { return !pending_ && !busy_; });
}

void TRecoveryWriter::Remove() {
  std::lock_guard lock(mutex_);
  pending_.reset();
  // The worker runs on what other threads leave, so the caller (the
  // window's thread) does not wait for a write in progress: the worker
  // removes the files when it ends.
  if (busy_)
    removeAfterWrite_ = true;
  else
    RemoveFiles();
}

void TRecoveryWriter::RemoveFiles() {
  std::error_code ec;
  std::filesystem::remove(noteFile_, ec);
  std::filesystem::remove(projectFile_, ec);
}

bool TRecoveryWriter::TakeFailure() {
  std::lock_guard lock(mutex_);
  const bool failed = failed_;
  // Reads and resets under the lock, so each failure is reported once.
  failed_ = false;
  return failed;
}

void TRecoveryWriter::Run() {
  // A write takes the processor only when the window's thread and other
  // programs leave it: typing goes on at full speed while a copy is
  // written.
  platform::LowerThisThreadsPriority();
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || pending_; });
    if (stop_) return;
    std::unique_ptr<TProjectData> copy = std::move(pending_);
    TRecoveryNote note = std::move(pendingNote_);
    busy_ = true;
    // The lock is released for the write so Submit, Remove and TakeFailure do not wait on it;
    // busy_ tells Remove and Flush that a write is running.
    lock.unlock();
    const bool ok = Write(*copy, note);
    // The copy is destroyed before the lock is taken again.
    copy.reset();
    lock.lock();
    busy_ = false;
    // failed_ stays set until TakeFailure reads it, even when later writes succeed.
    if (!ok) failed_ = true;
    if (removeAfterWrite_) {
      removeAfterWrite_ = false;
      RemoveFiles();
    }
    // Wakes Flush, which then rechecks pending_ for a copy submitted during the write.
    idle_.notify_all();
  }
}

bool TRecoveryWriter::Write(const TProjectData& copy, const TRecoveryNote& note) {
  // Runs before each write, so a folder removed meanwhile is created again.
  if (!platform::CreateFolderWithParents(folder_)) return false;
  // The project first: a note always stands beside a whole project file.
  // Packed as fast as the compression goes: about half the processor time
  // of a save's packing.
  if (!copy.SaveProjectFile(projectFile_, TProjectData::TPacking::Fastest)) return false;
  // The note gets mode 0600, so only this user can read or write it.
  return platform::WriteFileReplacing(noteFile_, NoteToText(note), 0600) ==
         platform::FileWriteResult::Ok;
}

}  // namespace pc::project
