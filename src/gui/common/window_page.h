// One page of the main window's page area. The main window knows its pages
// only through this interface: it asks them to reload from the document, to
// say and restore where the user is, to refresh their part of the window
// state, and to carry out the clipboard commands of a focused grid.
#pragma once

#include <QWidget>

#include "gui/common/window_services.h"
#include "project/project_data.h"

namespace pc::gui {

enum class TProjectPanel { Properties, NewProject, OpenProject };

class TWindowPage : public QWidget {
  Q_OBJECT
 public:
  TWindowPage(TWindowServices& window, QWidget* parent = nullptr);

  // Reloads everything the page shows from the open document.
  virtual void LoadFromDocument() {}
  // Called when the page becomes the active page.
  virtual void Activate() {}
  // Where the user is on this page, stored in a document by an undo step.
  virtual void StoreUiState(project::TUiState& /*state*/) const {}
  // Puts the user back where `state` says (after undo and redo).
  virtual void RestoreUiState(const project::TUiState& /*state*/) {}
  // This page's part of the window's refresh.
  virtual void UpdatePageState() {}
  // Abandons an open cell edit: the cell gets back its text from before.
  virtual void AbandonEdit() {}
  // Commits an open cell editor or typed date as Enter would, before a
  // command reads or writes the document. False when the typed text is
  // refused: its message was shown and the command must not run.
  virtual bool CommitEdit() { return true; }
  // The project page's panels: properties, the new-project tiles or the
  // open-project tiles. Other pages ignore it.
  virtual void SetProjectPanel(TProjectPanel /*panel*/) {}

  // Clipboard commands of the page's grid while it has the focus.
  virtual bool CanCut() const { return false; }
  virtual bool CanCopy() const { return false; }
  virtual bool CanPaste() const { return false; }
  virtual void Cut() {}
  virtual void Copy() {}
  virtual void Paste() {}

  // A page the stack is not showing asks for no room: the page area takes
  // the size of the page shown, and the start does not lay out the pages
  // behind it.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  TWindowServices& window_;
};

}  // namespace pc::gui
