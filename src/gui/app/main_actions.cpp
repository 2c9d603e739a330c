/*
 * Declares every main-window command once in a table and turns each row into a QAction child of
 * the window. It then builds the Bestand, Bewerken, Indexen and Help menus by looking those
 * actions up by object name. Every action is also added to the owner widget, so its shortcut works
 * whether or not a menu holds it. That includes the index actions, which no menu here takes.
 */
#include "gui/app/main_actions.h"

#include <iterator>

namespace pc::gui {
namespace {

// Each row gives the name, caption, shortcut and hint, and the name becomes the action's object
// name. An '&' in a caption marks the mnemonic letter; an empty string means no shortcut or no
// hint.
const TActionSpec kActions[] = {
    {"ActNew", "&Nieuw ...", "", "Begin een nieuw project."},
    {"ActOpen", "&Openen ...", "Ctrl+O", "Open een bestaand project."},
    {"ActSave", "Op&slaan", "Ctrl+S", "Sla het huidige project op."},
    {"ActSaveAs", "Opslaan &als ...", "", "Sla het huidige project op."},
    {"ActExpIndex", "&Export indexbestand", "", "Exporteer de indextabel naar een los bestand."},
    {"ActOpt", "O&pties", "", "Wijzig de applicatieopties."},
    {"ActPrintSetup", "Paginains&telling", "", "Wijzig de printerinstellingen."},
    {"ActPreview", "Afdrukvoorbeeld", "Ctrl+P", "Geef een afdrukvoorbeeld op het scherm."},
    {"ActPrint", "Af&drukken", "", ""},
    {"ActExit", "Afsl&uiten", "", "Beëindig de applicatie."},
    {"ActCut", "K&nippen", "Ctrl+X", ""},
    {"actCopy", "&Kopiëren", "Ctrl+C", ""},
    {"actPaste", "&Plakken", "Ctrl+V", ""},
    {"actUndo", "Ongedaan maken", "Ctrl+Z", ""},
    {"actRedo", "Opnieuw", "Ctrl+R", ""},
    {"actOnlineHelp", "&On-line ondersteuning", "", "Bezoek de online help via het web."},
    {"actOnlineTip", "&Tip aandragen", "", "Geef een tip door via het web."},
    {"actUpd", "&Update", "F9", "Controleer of er een nieuwe versie is van PrijsCorrectum."},
    {"actInstIgnoreVer", "Laatste versie installeren", "", ""},
    {"actInfo", "&Info", "", "Informatie over PrijsCorrectum."},
    {"actLog", "Logboek", "", ""},
    {"actClearRecent", "&Leeg lijst", "", ""},
    {"actSendPrj", "PrijsCorrectum projectbestand", "", ""},
    {"actSendPDF", "PDF Bestand", "", ""},
    // The index menu's actions; their captions and hints belong to the index page.
    {"ActIndexAdd", "&Toevoegen ...", "", ""},
    {"ActIndexMod", "&Wijzigen ...", "", ""},
    {"ActIndexDel", "&Verwijderen", "", ""},
    {"ActSeriesImport", "Reeks &importeren…", "", "Lees indexcijfers van het CBS of uit een CSV-bestand in een bestanddeel."},
    {"ActSeriesRefresh", "Reeksen &bijwerken", "", "Lees de reeksen van de bestanddelen opnieuw en toon wat er verandert."},
};

QMenu* AddMenu(QMenuBar* bar, const char* name, const char* caption) {
  QMenu* menu = bar->addMenu(QString::fromUtf8(caption));
  menu->setObjectName(QString::fromLatin1(name));
  return menu;
}

}  // namespace

const TActionSpec* MainActionSpecs(int& count) {
  // The count comes back through the out parameter. std::size takes it from the array, so adding a
  // row needs no other change.
  count = static_cast<int>(std::size(kActions));
  return kActions;
}

QAction* FindAction(const QObject* owner, const char* name) {
  // findChild searches every descendant of owner, not only direct children, and gives null when no
  // QAction has that name.
  return owner->findChild<QAction*>(QString::fromLatin1(name));
}

TMainMenus CreateMainMenus(QWidget* owner, QMenuBar* bar) {
  for (const TActionSpec& spec : kActions) {
    auto* action = new QAction(QString::fromUtf8(spec.caption), owner);
    action->setObjectName(QString::fromLatin1(spec.name));
    // An empty string holds only its terminating zero, so the first byte tells whether a shortcut
    // or hint is given. A hint becomes both the status tip and the tool tip.
    if (*spec.shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(spec.shortcut)));
    if (*spec.hint) {
      action->setStatusTip(QString::fromUtf8(spec.hint));
      action->setToolTip(QString::fromUtf8(spec.hint));
    }
    // Adding the action to the owner makes its shortcut active in the window, even when no menu
    // shows it.
    owner->addAction(action);
  }
  // Every name passed to a must be in kActions, because the pointer it returns is used without a
  // check.
  auto a = [owner](const char* name) { return FindAction(owner, name); };
  // Update starts off; TFrmMain::UpdateWindowState enables it later only when an update server is
  // configured.
  a("actUpd")->setEnabled(false);

  TMainMenus menus;
  menus.File = AddMenu(bar, "MnuFile", "&Bestand");
  menus.File->addAction(a("ActNew"));
  menus.File->addAction(a("ActOpen"));
  menus.File->addAction(a("ActSave"));
  menus.File->addAction(a("ActSaveAs"));
  menus.Send = menus.File->addMenu(QStringLiteral("Verzenden"));
  menus.Send->setObjectName(QStringLiteral("MnuSend"));
  menus.Send->addAction(a("actSendPrj"));
  menus.Send->addAction(a("actSendPDF"));
  menus.Recent = menus.File->addMenu(QStringLiteral("&Recent geopend"));
  menus.Recent->setObjectName(QStringLiteral("MnuRecent"));
  // The Recent submenu starts with just this separator and the clear action.
  // TFrmMain::RebuildRecentMenu removes everything above these two and inserts the project entries
  // there.
  menus.Recent->addSeparator();
  menus.Recent->addAction(a("actClearRecent"));
  menus.File->addSeparator();
  menus.File->addAction(a("ActOpt"));
  menus.File->addSeparator();
  menus.File->addAction(a("ActPrintSetup"));
  menus.File->addAction(a("ActPreview"));
  menus.File->addAction(a("ActPrint"));
  menus.File->addSeparator();
  menus.File->addAction(a("ActExit"));

  menus.Edit = AddMenu(bar, "MnuEdit", "Be&werken");
  menus.Edit->addAction(a("actUndo"));
  menus.Edit->addAction(a("actRedo"));
  menus.Edit->addSeparator();
  menus.Edit->addAction(a("ActCut"));
  menus.Edit->addAction(a("actCopy"));
  menus.Edit->addAction(a("actPaste"));

  // Filled by the index page: its component actions and the index files.
  menus.Index = AddMenu(bar, "MnuIndex", "&Indexen");

  menus.Help = AddMenu(bar, "MnuHelp", "&Help");
  menus.Help->addAction(a("actOnlineHelp"));
  menus.Help->addAction(a("actOnlineTip"));
  menus.Help->addAction(a("actUpd"));
  menus.Help->addAction(a("actInstIgnoreVer"));
  menus.Help->addAction(a("actInfo"));
  menus.Help->addAction(a("actLog"));
  return menus;
}

}  // namespace pc::gui
