// Editors whose text reaches the document only when it is committed (Enter,
// Tab, leaving the field, or a command that commits it first), unlike the
// fields that write every key. They carry a property so that the window can
// tell them apart: Ctrl+Z first undoes their uncommitted typing.
#pragma once

class QWidget;

namespace pc::gui {

inline constexpr char kCommitOnEnterProperty[] = "pcCommitOnEnter";

// Whether `widget` is such an editor and holds typing that is not committed.
bool HasUncommittedTyping(const QWidget* widget);

}  // namespace pc::gui
