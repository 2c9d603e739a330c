#include "gui/project/logo_pixmap.h"

#include <QPixmap>

// Q_INIT_RESOURCE names a function in the global namespace.
static bool RegisterProjectPictures() {
  Q_INIT_RESOURCE(project_pictures);
  return true;
}

namespace pc::gui {

QPixmap PictureToPixmap(const project::TPicture& picture) {
  QPixmap pixmap;
  if (picture.Empty() || picture.Data.empty()) return pixmap;
  pixmap.loadFromData(reinterpret_cast<const uchar*>(picture.Data.data()),
                      static_cast<uint>(picture.Data.size()));
  return pixmap;
}

QPixmap FitLogo(const QPixmap& pixmap) {
  if (pixmap.isNull()) return pixmap;
  if (pixmap.width() <= kLogoBoxWidth && pixmap.height() <= kLogoBoxHeight) return pixmap;
  return pixmap.scaled(kLogoBoxWidth, kLogoBoxHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QPixmap DefaultLogoPixmap() {
  // A picture drawn once and kept with the program: drawing it here would
  // load two extra fonts at every start.
  static const bool registered = RegisterProjectPictures();
  (void)registered;
  QPixmap pixmap(QStringLiteral(":/project/default_logo.png"));
  return pixmap;
}

}  // namespace pc::gui
