/*
 * Converts the core's pipe-separated filters to Qt name filters and implements the file-dialog
 * seam with Qt's dialogs. Paths pass through PathToQt and PathFromQt. A cancel or an empty result
 * gives nullopt.
 */
#include "gui/common/qt_seams.h"

#include <QFileDialog>
#include <QStringList>

#include "gui/common/qt_text.h"

namespace pc::gui {

// "Projects|*.prj;*.bak|All|*.*" splits into two caption and pattern pairs and becomes "Projects
// (*.prj *.bak);;All (*.*)". A last caption without a pattern is dropped.
QString QtNameFilter(const std::string& filter) {
  const QStringList parts = ToQt(filter).split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString pattern = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
    // A caption that already contains its pattern is kept as it is, so "All (*.*)" does not become
    // "All (*.*) (*.*)".
    filters << (parts[i].contains(pattern) ? parts[i] : parts[i] + QStringLiteral(" (") + pattern + QLatin1Char(')'));
  }
  return filters.join(QStringLiteral(";;"));
}

std::optional<std::string> TQtFileDialogs::OpenFileName(const std::string& initialFolder,
                                                        const std::string& filter,
                                                        const std::string& title) {
  const QString path = QFileDialog::getOpenFileName(parent_, ToQt(title), PathToQt(initialFolder),
                                                    QtNameFilter(filter));
  if (path.isEmpty()) return std::nullopt;
  return PathFromQt(path);
}

std::optional<std::string> TQtFileDialogs::SaveFileName(const std::string& initialFolder,
                                                        const std::string& proposedName,
                                                        const std::string& defaultExtension,
                                                        const std::string& filter,
                                                        const std::string& title) {
  // A dialog object rather than the static call, so the default suffix and the proposed name can
  // be set.
  QFileDialog dialog(parent_, ToQt(title), PathToQt(initialFolder), QtNameFilter(filter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(ToQt(defaultExtension));
  dialog.selectFile(ToQt(proposedName));
  // A rejected dialog, or one with no file selected, counts as cancelled.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return PathFromQt(dialog.selectedFiles().front());
}

std::optional<std::string> TQtFileDialogs::ExistingFolder(const std::string& initialFolder,
                                                          const std::string& title) {
  const QString path = QFileDialog::getExistingDirectory(parent_, ToQt(title), PathToQt(initialFolder));
  if (path.isEmpty()) return std::nullopt;
  return PathFromQt(path);
}

}  // namespace pc::gui
