/*
 * Builds the main window's Index menu and connects its items to the index page. The page is looked
 * up through window.Page at each use, because it may not exist yet when the menu is built. Both
 * submenus are rebuilt on every aboutToShow: central index files from the document's central
 * folder, and online index tables from the settings. The Index menu's own aboutToShow enables the
 * items and labels them for the current component and table kind. WhenPageMade finishes wiring a
 * page once it is made.
 */
#include "gui/indextable/index_menu.h"

#include <QDir>
#include <algorithm>

#include "gui/common/qt_text.h"
#include "gui/common/window_host.h"
#include "gui/indextable/index_page.h"
#include "gui/project/index_export_dialog.h"
#include "gui/update/online_index_info_form.h"
#include "settings/kv_config.h"

namespace pc::gui {
namespace {

// Appended to the caption of the file whose name equals settings::kDefaultIndexFileName.
const QString kDefaultCaptionSuffix = QStringLiteral(" (standaard indextabelbestand)");

// The central index files as the submenu lists them: caption and file name.
struct TCentralFile {
  QString Caption;
  QString FileName;
  bool IsDefault = false;
};

std::vector<TCentralFile> CentralIndexFiles(const QString& folder) {
  std::vector<TCentralFile> files;
  const QStringList names = QDir(folder).entryList({QStringLiteral("*.kvi")}, QDir::Files, QDir::Name);
  for (const QString& name : names) {
    // Names are kept only if they end in ".kvi" in any case. The caption drops those four
    // characters, so "basis.kvi" shows as "basis".
    if (!name.endsWith(QStringLiteral(".kvi"), Qt::CaseInsensitive)) continue;
    TCentralFile f;
    f.FileName = name;
    f.IsDefault = name == QString::fromLatin1(settings::kDefaultIndexFileName.data(),
                                              static_cast<qsizetype>(settings::kDefaultIndexFileName.size()));
    f.Caption = name.left(name.size() - 4);
    if (f.IsDefault) f.Caption += kDefaultCaptionSuffix;
    files.push_back(f);
  }
  // Sorted on the caption, which for the default file includes its suffix.
  std::sort(files.begin(), files.end(),
            [](const TCentralFile& a, const TCentralFile& b) { return a.Caption < b.Caption; });
  return files;
}

void FillCentralMenu(TWindowHost& window, TIndexPage& page, QMenu& menu) {
  menu.clear();
  const project::TProjectData& doc = window.History().Current();
  const std::string central = doc.CentralFolder();
  std::string marked;
  // A file is checked only when the document's index path is that file directly inside the central
  // folder. The prefix up to and including the last '/' must equal `central` exactly: with central
  // "/d/c/", the path "/d/c/a.kvi" checks "a.kvi".
  const std::size_t slash = doc.IndexPath.find_last_of('/');
  if (slash != std::string::npos && doc.IndexPath.substr(0, slash + 1) == central)
    marked = doc.IndexPath.substr(slash + 1);
  for (const TCentralFile& f : CentralIndexFiles(PathToQt(central))) {
    QString caption = f.Caption;
    // An ampersand is doubled so the menu shows it instead of taking it as a mnemonic.
    QAction* item = menu.addAction(caption.replace(QLatin1Char('&'), QStringLiteral("&&")));
    item->setCheckable(true);
    item->setChecked(PathFromQt(f.FileName) == marked);
    // A file can be chosen only outside preview mode and while the Open action is enabled.
    item->setEnabled(!window.PreviewMode() && window.Action("ActOpen")->isEnabled());
    item->setData(f.IsDefault);
    const std::string fileName = PathFromQt(f.FileName);
    QObject::connect(item, &QAction::triggered, &page, [&page, fileName] { page.SwitchCentralIndexFile(fileName); });
  }
}

void FillOnlineMenu(TWindowHost& window, TIndexPage& page, QMenu& menu) {
  menu.clear();
  for (const settings::KVAvailOnlineIndexRec& entry : window.Settings().AvailOnlineIndices()) {
    const QString name = ToQt(entry.FileName);
    // The last four characters are cut without checking the extension; std::max keeps the length
    // at zero or more for shorter names.
    QString caption = name.left(std::max<qsizetype>(0, name.size() - 4));
    QAction* item = menu.addAction(caption.replace(QLatin1Char('&'), QStringLiteral("&&")));
    // Only the page's signal is sent here; the window's connection made in WhenPageMade opens the
    // information window.
    QObject::connect(item, &QAction::triggered, &page, [&page, name] { Q_EMIT page.onlineIndexChosen(name); });
  }
}

}  // namespace

void InstallIndexMenu(TWindowHost& window) {
  // The index page is made when first needed: the menu asks for it at use.
  const auto page = [&window] { return static_cast<TIndexPage*>(window.Page(TPageId::TSIndex)); };
  QMenu* menu = window.Menus().Index;
  QAction* add = window.Action("ActIndexAdd");
  QAction* mod = window.Action("ActIndexMod");
  QAction* del = window.Action("ActIndexDel");
  add->setText(QStringLiteral("&Toevoegen..."));
  add->setStatusTip(QStringLiteral("Voeg een bestanddeel aan de indextabel toe."));
  mod->setText(QStringLiteral("&Wijzigen "));
  mod->setStatusTip(QStringLiteral("Wijzig het geselecteerde bestanddeel."));
  del->setText(QStringLiteral("&Verwijderen "));
  del->setStatusTip(QStringLiteral("Verwijder het geselecteerde bestanddeel uit de indextabel."));
  menu->addAction(add);
  menu->addAction(mod);
  menu->addAction(del);
  menu->addSeparator();
  QMenu* local = menu->addMenu(QStringLiteral("&Centrale indexbestanden"));
  local->setObjectName(QStringLiteral("MnuIndexLocal"));
  QMenu* online = menu->addMenu(QStringLiteral("&Beschikbaar online"));
  online->setObjectName(QStringLiteral("MnuIndexOnline"));
  menu->addSeparator();
  QAction* import = window.Action("ActSeriesImport");
  QAction* refresh = window.Action("ActSeriesRefresh");
  menu->addAction(import);
  menu->addAction(refresh);
  menu->addSeparator();
  menu->addAction(window.Action("ActExpIndex"));
  QObject::connect(import, &QAction::triggered, &window, [page] { page()->ImportSeries(); });
  QObject::connect(refresh, &QAction::triggered, &window, [page] { page()->RefreshSeries(); });
  QObject::connect(add, &QAction::triggered, &window, [page] { page()->EditComponent(false); });
  QObject::connect(mod, &QAction::triggered, &window, [page] { page()->EditComponent(true); });
  QObject::connect(del, &QAction::triggered, &window, [page] { page()->DeleteSelectedComponent(); });
  QObject::connect(menu, &QMenu::aboutToShow, &window, [&window, page, mod, del] {
    // Runs on every opening of the menu, so the enabled state and the component name in the labels
    // follow the current selection and document.
    const int position = page()->CurrentPosition();
    const project::TProjectData& doc = window.History().Current();
    const bool editable = doc.IndexTable && doc.IndexTable->TableKind() == table_kind::kEditable;
    window.Action("ActSeriesImport")->setEnabled(!window.PreviewMode() && editable);
    window.Action("ActSeriesRefresh")->setEnabled(!window.PreviewMode() && editable && page()->HasSeriesSources());
    // Position 0, or a page that does not show its buttons, hides Wijzigen and Verwijderen and
    // skips their labels.
    const bool shown = position != 0 && page()->ButtonsShown();
    mod->setVisible(shown);
    del->setVisible(shown);
    if (!shown) return;
    const QString name = ToQt(window.History().Current().IndexTable->GetComponentName(position));
    QString escaped = name;
    escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
    mod->setText(QStringLiteral("&Wijzigen ") + escaped);
    del->setText(QStringLiteral("&Verwijderen ") + escaped);
    const std::uint8_t kind = window.History().Current().IndexTable->TableKind();
    // Wijzigen stays enabled for every table kind outside preview mode; Verwijderen needs an
    // editable table.
    mod->setEnabled(!window.PreviewMode());
    del->setEnabled(!window.PreviewMode() && kind == table_kind::kEditable);
  });
  QObject::connect(local, &QMenu::aboutToShow, &window, [&window, page, local] { FillCentralMenu(window, *page(), *local); });
  QObject::connect(online, &QMenu::aboutToShow, &window, [&window, page, online] { FillOnlineMenu(window, *page(), *online); });

  // Runs for each page made, so the page's signals and its window services are connected once per
  // page instance.
  window.WhenPageMade(TPageId::TSIndex, [&window](TWindowPage& made) {
    auto& indexPage = static_cast<TIndexPage&>(made);
    // An index table offered online: its information window.
    QObject::connect(&indexPage, &TIndexPage::onlineIndexChosen, &window, [&window](const QString& fileName) {
      // The first settings entry whose file name matches is shown. With no match, nothing opens.
      for (const settings::KVAvailOnlineIndexRec& entry : window.Settings().AvailOnlineIndices()) {
        if (ToQt(entry.FileName) == fileName) {
          ShowOnlineIndexInfo(window, entry, &window);
          return;
        }
      }
    });
    indexPage.SetFileDialogs(&window.FileDialogs());
    indexPage.SetClipboardActions(window.Action("ActCut"), window.Action("actCopy"), window.Action("actPaste"));
    indexPage.SetCellEditMenus([&window](bool editing) { window.SetCellEditMenus(editing); });
  });
  // The window gets the export dialog through this callback; the dialog fills `path`, `kind` and
  // `picture`.
  window.SetIndexExportDialog([&window](std::string& path, int& kind, std::optional<project::TPicture>& picture) {
    return RunIndexExportDialog(window, path, kind, picture);
  });
}

}  // namespace pc::gui
