/*
 * True only for a line edit marked with the commit-on-Enter property that still has undoable
 * typing.
 */
#include "gui/common/commit_on_enter.h"

#include <QLineEdit>

namespace pc::gui {

bool HasUncommittedTyping(const QWidget* widget) {
  const auto* edit = qobject_cast<const QLineEdit*>(widget);
  return edit != nullptr && edit->property(kCommitOnEnterProperty).toBool() && edit->isUndoAvailable();
}

}  // namespace pc::gui
