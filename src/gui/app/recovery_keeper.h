// Keeps the recovery file of the window's document: a few seconds after the
// last change, and at least every minute while changes go on, a copy of the
// document goes to the background writer; a document without unsaved
// changes has no recovery file. At start it offers the recovery files of
// programs that ended without removing theirs.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

#include "project/document_commands.h"
#include "project/recovery.h"

namespace pc::gui {

class TRecoveryKeeper : public QObject {
  Q_OBJECT
 public:
  // `folder`: the recovery folder. `statusText` shows a line on the status
  // bar.
  TRecoveryKeeper(QObject* parent, project::TProject& history, project::TDocumentCommands& commands,
                  TMessageUi& messages, std::string folder, std::function<void(const QString&)> statusText);
  ~TRecoveryKeeper() override;  // a normal end: the recovery file goes

  // Offers every abandoned recovery file, one question each.
  void OfferAbandoned();
  // Looks at the history now (the timer does so twice a second).
  void Poll();
  // Writes a copy now when the document has unsaved changes, and waits.
  void WriteNow();
  const project::TRecoveryWriter& Writer() const { return *writer_; }

  static constexpr int kQuietMilliseconds = 3000;
  static constexpr int kLongestMilliseconds = 60000;

 private:
  void Submit();

  project::TProject& history_;
  project::TDocumentCommands& commands_;
  TMessageUi& messages_;
  std::string folder_;
  std::function<void(const QString&)> statusText_;
  std::unique_ptr<project::TRecoveryWriter> writer_;
  QTimer poll_;
  const project::TProjectData* seen_ = nullptr;
  std::size_t seenUndo_ = 0, seenRedo_ = 0;
  bool pending_ = false, written_ = false, failureShown_ = false;
  QElapsedTimer sinceChange_, sinceFirstPending_;
};

}  // namespace pc::gui
