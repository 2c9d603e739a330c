// "Reeksen bijwerken": what reading every component's series again
// changes, month by month, with the components whose series could not be
// read; "Toepassen" applies it.
#pragma once

#include <QDialog>
#include <memory>
#include <vector>

#include "series/series_refresh.h"

namespace Ui {
class TSeriesRefreshDialog;
}

namespace pc::gui {

class TSeriesChangesModel;

class TSeriesRefreshDialog final : public QDialog {
  Q_OBJECT
 public:
  TSeriesRefreshDialog(const std::vector<series::TComponentRefresh>& refresh, QWidget* parent = nullptr);
  ~TSeriesRefreshDialog() override;
  TSeriesChangesModel* Changes() const { return changes_; }

 private:
  std::unique_ptr<Ui::TSeriesRefreshDialog> ui_;
  TSeriesChangesModel* changes_ = nullptr;
};

}  // namespace pc::gui
