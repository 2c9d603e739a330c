#include "gui/app/application.h"

#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <algorithm>
#include <map>

#include "common/messages.h"
#include "gui/app/info_form.h"

namespace pc::gui {
namespace {

// The window icon, drawn at a size only when something asks for it (the
// window manager, the task switcher) instead of at five sizes at start.
class TProgramIconEngine : public QIconEngine {
 public:
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
    const int side = std::max(1, std::min(size.width(), size.height()));
    auto found = drawn_.find(side);
    if (found == drawn_.end()) found = drawn_.emplace(side, ProgramPicture(side)).first;
    return found->second;
  }
  QList<QSize> availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
    return {QSize(16, 16), QSize(32, 32), QSize(48, 48), QSize(64, 64), QSize(128, 128)};
  }
  QIconEngine* clone() const override { return new TProgramIconEngine; }

 private:
  std::map<int, QPixmap> drawn_;
};

}  // namespace

void SetUpApplication(QApplication& app) {
  QApplication::setApplicationName(QString::fromLatin1(kAppTitle));
  // No display name: the desktop would append it to every window title.
  QApplication::setOrganizationName(QString::fromLatin1(kAppTitle));
  QApplication::setDesktopFileName(QStringLiteral("prijscorrectum"));
  QApplication::setWindowIcon(QIcon(new TProgramIconEngine));
  // Everything the user sees is Dutch, Qt's own dialogs included, whatever
  // the machine's language; the core formats its numbers itself.
  QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
  auto* translator = new QTranslator(&app);
  if (translator->load(QLocale(QLocale::Dutch), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(translator);
}

}  // namespace pc::gui
