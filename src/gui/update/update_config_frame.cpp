/*
 * Implements the updates page. Load and Save map the settings' Enabled flag onto the two radio
 * buttons and the CBS address onto its field. Every click on either choice, and every edit of the
 * address, calls onChange when one is set.
 */
#include "gui/update/update_config_frame.h"

#include <QStyle>

#include "gui/common/qt_text.h"
#include "platform/environment.h"
#include "settings/kv_config.h"
#include "update/server_url.h"

#include "ui_update_config_frame.h"

namespace pc::gui {

TFrmeUpdateConfig::TFrmeUpdateConfig(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::TFrmeUpdateConfig>()) {
  ui_->setupUi(this);
  ui_->IOn->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(32, 32));
  ui_->IOff->setPixmap(style()->standardIcon(QStyle::SP_BrowserStop).pixmap(32, 32));
  for (QRadioButton* choice : {ui_->CBOn, ui_->CBOff})
    connect(choice, &QRadioButton::clicked, this, [this] {
      if (onChange) onChange();
    });
  connect(ui_->EdtCbsUrl, &QLineEdit::textEdited, this, [this] {
    if (onChange) onChange();
  });
}

TFrmeUpdateConfig::~TFrmeUpdateConfig() = default;

void TFrmeUpdateConfig::Load(const settings::TKVConfig& settings) {
  (settings.Enabled ? ui_->CBOn : ui_->CBOff)->setChecked(true);
  // The no-server note shows when the environment yields no update server address.
  ui_->LNoServer->setVisible(update::UpdateServerUrl(platform::ProcessEnvironment()).empty());
  ui_->EdtCbsUrl->setText(ToQt(settings.CbsUrl));
}

void TFrmeUpdateConfig::Save(settings::TKVConfig& settings) const {
  settings.Enabled = ui_->CBOn->isChecked();
  // An address that fails CbsUrlReads is not stored and the old one stays; the options dialog
  // checks this before calling Save.
  if (CbsUrlReads()) settings.CbsUrl = FromQt(ui_->EdtCbsUrl->text().trimmed());
}

bool TFrmeUpdateConfig::CbsUrlReads() const {
  const std::string url = FromQt(ui_->EdtCbsUrl->text().trimmed());
  return url.empty() || update::IsHttpUrl(url);
}

void TFrmeUpdateConfig::FocusCbsUrl() { ui_->EdtCbsUrl->setFocus(); }

}  // namespace pc::gui
