// Recovery files: while a document has unsaved changes, a copy of it is
// written now and then to the recovery folder as an ordinary project file
// with a small note beside it (the original project and index file, the
// time and the process). A program that ends normally removes its own; the
// next start offers those whose process is gone.
//
// Writing happens on a worker thread from a copy of the document, so the
// open document is never touched by it and a failure never disturbs it.
// The worker runs at the lowest priority; only Flush and the writer's end
// wait for it.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "project/project_data.h"

namespace pc::project {

inline constexpr const char* kRecoveryTitle = "PrijsCorrectum - Herstellen";
inline constexpr const char* kCaptionHerstellen = "&Herstellen";
inline constexpr const char* kCaptionVerwijderen = "&Verwijderen";
inline constexpr const char* kCaptionLater = "&Later";
inline constexpr const char* kRecoveryWriteFailed =
    "Het herstelbestand kon niet worden geschreven.";
inline constexpr const char* kRecoveryNoteExtension = ".herstel";

// The recovery folder: `stateHome` + "/PrijsCorrectum/Herstel/".
std::string RecoveryFolder(const std::string& stateHome);

struct TRecoveryNote {
  std::string OriginalPath;  // empty for a project never saved
  std::string IndexPath;
  std::string ProjectName;
  std::string Time;  // "dd-mm-jjjj uu:mm:ss", local time of the last change
  long Pid = 0;
  std::string Host;
};
std::string NoteToText(const TRecoveryNote& note);
// False for a text that is no note (a missing pid or project name line is
// allowed, a line without "=" is not).
bool NoteFromText(const std::string& text, TRecoveryNote& note);

// A recovery file found in the folder.
struct TRecoveryEntry {
  std::string ProjectFile;  // the recovery project file
  std::string NoteFile;
  TRecoveryNote Note;
};
// The recovery files in `folder` whose process no longer runs on this
// machine (a note of another machine is left alone), oldest name first.
std::vector<TRecoveryEntry> FindAbandonedRecoveries(const std::string& folder);
// Removes both files of an entry.
void RemoveRecovery(const TRecoveryEntry& entry);
// The question offering `entry`: 1 Herstellen, 2 Verwijderen, 3 Later.
std::string RecoveryQuestionText(const TRecoveryNote& note);

// Writes the recovery files of one document in the background.
class TRecoveryWriter {
 public:
  // `folder`: the recovery folder (created when missing); the files are
  // named after the process id and `serial`. `files`: the file system the
  // project files are written through (tests; null: the disk).
  TRecoveryWriter(std::string folder, int serial, storage::FileSystem* files = nullptr);
  ~TRecoveryWriter();  // waits for a write in progress
  TRecoveryWriter(const TRecoveryWriter&) = delete;
  TRecoveryWriter& operator=(const TRecoveryWriter&) = delete;

  // A copy of `document` for the worker, made on the caller's thread. The
  // copy has no messages, questions or stamps.
  std::unique_ptr<TProjectData> TakeCopy(const TProjectData& document) const;
  // Hands a copy and its note to the worker; a copy not yet written is
  // replaced by the newer one.
  void Submit(std::unique_ptr<TProjectData> copy, TRecoveryNote note);
  // Waits until the worker is idle.
  void Flush();
  // Removes this writer's files: a write not yet begun is dropped; one in
  // progress removes them when it ends (this does not wait for it).
  void Remove();
  // Whether a write failed since the last call (then reset).
  bool TakeFailure();

  const std::string& ProjectFile() const { return projectFile_; }
  const std::string& NoteFile() const { return noteFile_; }

 private:
  void Run();
  bool Write(const TProjectData& copy, const TRecoveryNote& note);
  void RemoveFiles();

  std::string folder_, projectFile_, noteFile_;
  TProjectServices quiet_;
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::unique_ptr<TProjectData> pending_;
  TRecoveryNote pendingNote_;
  bool busy_ = false, stop_ = false, failed_ = false, removeAfterWrite_ = false;
  std::thread worker_;
};

}  // namespace pc::project
