/*
 * A timer polls the project history twice a second and detects a new step when the current
 * document's address or the undo or redo count differs from what it saw last. Once such changes
 * have been quiet long enough, or pending too long, Submit hands a copy and a note to the
 * background writer. When the history reports no unsaved changes, the recovery file written
 * earlier is removed. A write failure is shown on the status bar once. OfferAbandoned puts each
 * abandoned recovery file to the user and restores at most one.
 */
#include "gui/app/recovery_keeper.h"

#include <unistd.h>

#include <QDateTime>

#include "common/text_routines.h"

namespace pc::gui {
namespace {

std::string HostName() {
  char name[256] = {};
  // The buffer is zeroed and one byte is held back, so the name stays terminated even when it is
  // cut off; a failing call gives an empty host.
  if (::gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

}  // namespace

TRecoveryKeeper::TRecoveryKeeper(QObject* parent, project::TProject& history,
                                 project::TDocumentCommands& commands, TMessageUi& messages,
                                 std::string folder, std::function<void(const QString&)> statusText)
    : QObject(parent),
      history_(history),
      commands_(commands),
      messages_(messages),
      folder_(std::move(folder)),
      statusText_(std::move(statusText)) {
  // Shared by all keepers in the process: the first passes 1 to its writer, the next 2, and so on.
  static int serial = 0;
  writer_ = std::make_unique<project::TRecoveryWriter>(folder_, ++serial);
  poll_.setInterval(500);
  connect(&poll_, &QTimer::timeout, this, [this] { Poll(); });
  poll_.start();
  // The starting point, so that the first Poll does not count the document already open as a step.
  seen_ = &history_.Current();
  seenUndo_ = history_.UndoCount();
  seenRedo_ = history_.RedoCount();
}

TRecoveryKeeper::~TRecoveryKeeper() { writer_->Remove(); }

void TRecoveryKeeper::Poll() {
  // The failure is taken from the writer on every poll, but failureShown_ is never reset, so the
  // line appears at most once per keeper.
  if (writer_->TakeFailure() && !failureShown_) {
    failureShown_ = true;
    if (statusText_) statusText_(QStringLiteral("Het herstelbestand kon niet worden geschreven."));
  }
  const project::TProjectData* current = &history_.Current();
  // The counts catch steps that keep the same document address. After an undo then a redo between
  // two polls, the address and counts may match again and no step is seen.
  const bool stepped = current != seen_ || history_.UndoCount() != seenUndo_ ||
                       history_.RedoCount() != seenRedo_;
  seen_ = current;
  seenUndo_ = history_.UndoCount();
  seenRedo_ = history_.RedoCount();
  // Clearing pending_ here keeps an earlier unsaved change from being written after a save.
  if (!history_.IsModified()) {
    // Saved, discarded or never changed: nothing to recover.
    pending_ = false;
    if (written_) {
      writer_->Remove();
      written_ = false;
    }
    return;
  }
  // Edits at 0, 1 and 2 s restart sinceChange_ each time, so Submit runs at 5 s. Edits every
  // second never reach the quiet time, so sinceFirstPending_ forces a write at 60 s.
  if (stepped) {
    sinceChange_.restart();
    if (!pending_) sinceFirstPending_.restart();
    pending_ = true;
  }
  if (pending_ && (sinceChange_.elapsed() >= kQuietMilliseconds ||
                   sinceFirstPending_.elapsed() >= kLongestMilliseconds))
    Submit();
}

void TRecoveryKeeper::Submit() {
  const project::TProjectData& d = history_.Current();
  project::TRecoveryNote note;
  note.OriginalPath = d.ProjectPath;
  note.IndexPath = d.IndexPath;
  note.ProjectName = d.ProjectName;
  note.Time = QDateTime::currentDateTime().toString(QStringLiteral("dd-MM-yyyy HH:mm:ss")).toStdString();
  note.Pid = static_cast<long>(::getpid());
  note.Host = HostName();
  // The copy is taken on this thread before the writer gets it.
  writer_->Submit(writer_->TakeCopy(d), std::move(note));
  pending_ = false;
  written_ = true;
}

// Does nothing without unsaved changes. Flush follows Submit so the copy is on its way before the
// call returns.
void TRecoveryKeeper::WriteNow() {
  if (!history_.IsModified()) return;
  Submit();
  writer_->Flush();
}

void TRecoveryKeeper::OfferAbandoned() {
  for (const project::TRecoveryEntry& entry : project::FindAbandonedRecoveries(folder_)) {
    const int answer = messages_.Ask(project::kRecoveryTitle, project::RecoveryQuestionText(entry.Note),
                                     project::kCaptionHerstellen, project::kCaptionVerwijderen,
                                     project::kCaptionLater, 460, 1);
    // Answer 1 restores, 2 deletes the file, and any other answer leaves it for a later start.
    if (answer == 1) {
      if (commands_.RestoreRecovery(entry.ProjectFile, entry.Note.IndexPath, entry.Note.OriginalPath)) {
        // The restored document gets this program's own recovery file
        // before the old one goes.
        seen_ = &history_.Current();
        seenUndo_ = history_.UndoCount();
        seenRedo_ = history_.RedoCount();
        WriteNow();
        project::RemoveRecovery(entry);
      }
      // Only one document is open at a time: the rest waits.
      return;
    }
    if (answer == 2) project::RemoveRecovery(entry);
  }
}

}  // namespace pc::gui
