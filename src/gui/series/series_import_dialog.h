// "Reeks importeren": the source (a CSV file or a CBS table number), the
// series choices the source offers with their titles, the component the
// figures go to (an existing one or a new one), linking onto the existing
// figures, and a preview of every month with its figure before and after.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <memory>
#include <optional>
#include <string>

#include "indextable/bd_config.h"
#include "series/series_import.h"
#include "series/series_refresh.h"

namespace Ui {
class TSeriesImportDialog;
}

namespace pc::gui {

class TFileDialogs;
class TSeriesChangesModel;

class TSeriesImportDialog final : public QDialog {
  Q_OBJECT
 public:
  // What the user chose once the dialog is accepted.
  struct TChoice {
    int Position = 0;                // the component; 0 = a new one
    TComponentValues NewComponent;   // for a new one: name and percentage
    series::TImportOptions Options;
    series::TOfficialSeries Series;
  };

  // `table` is the document's index table, read while the dialog is open;
  // `position` the component proposed as the target (0: a new one).
  TSeriesImportDialog(const TBDConfig& table, int position, series::TSeriesReader reader, TFileDialogs& files,
                      QWidget* parent = nullptr);
  ~TSeriesImportDialog() override;

  TChoice Choice() const;
  TSeriesChangesModel* Preview() const { return preview_; }

 private:
  void Browse();
  void Read();
  void RebuildChoices(const std::vector<series::TSeriesChoice>& choices);
  series::TSeriesSelection Selection() const;
  std::string SourceText() const;
  int TargetPosition() const;
  void UpdatePlan();

  std::unique_ptr<Ui::TSeriesImportDialog> ui_;
  const TBDConfig& table_;
  series::TSeriesReader reader_;
  TFileDialogs& files_;
  TSeriesChangesModel* preview_ = nullptr;
  std::optional<series::TOfficialSeries> series_;
  std::vector<QComboBox*> choiceBoxes_;  // one per kind of choice, in the source's order
};

}  // namespace pc::gui
