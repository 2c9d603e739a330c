// Fills the main window's "&Indexen" menu and wires its component actions.
#pragma once

namespace pc::gui {

class TWindowHost;

void InstallIndexMenu(TWindowHost& window);

}  // namespace pc::gui
