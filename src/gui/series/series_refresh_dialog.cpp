/*
 * Builds the refresh dialog from one result per component. A component whose series could not be
 * read adds a line to the problems label. Every figure change of the other components becomes one
 * row of the changes model, tagged with the component's name. The summary text and whether
 * Toepassen is enabled both come from series::ChangedComponents, so when nothing changes the user
 * can only close the dialog.
 */
#include "gui/series/series_refresh_dialog.h"

#include <QHeaderView>

#include "gui/common/qt_text.h"
#include "gui/series/series_changes_model.h"
#include "ui_series_refresh_dialog.h"

namespace pc::gui {

TSeriesRefreshDialog::TSeriesRefreshDialog(const std::vector<series::TComponentRefresh>& refresh, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TSeriesRefreshDialog>()) {
  ui_->setupUi(this);
  changes_ = new TSeriesChangesModel(this);
  ui_->GrdChanges->setModel(changes_);
  ui_->GrdChanges->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  ui_->GrdChanges->verticalHeader()->hide();
  ui_->GrdChanges->setSelectionMode(QAbstractItemView::NoSelection);

  std::vector<TSeriesChangeRow> rows;
  QString problems;
  // A component with an error contributes no rows at all, even if its plan holds changes; its name
  // and error go only into the problems text.
  for (const series::TComponentRefresh& r : refresh) {
    if (!r.Error.empty()) {
      problems += ToQt(r.Name + ": " + r.Error) + QStringLiteral("\n");
      continue;
    }
    for (const series::TFigureChange& c : r.Plan.Changes) rows.push_back({r.Name, c});
  }
  const int changed = series::ChangedComponents(refresh);
  ui_->LSummary->setText(changed == 0 ? QStringLiteral("De reeksen zijn gelezen; er verandert niets.")
                                      : ToQt(series::RefreshAlertText(changed)) +
                                            QStringLiteral(". Klik op Toepassen om ze over te nemen."));
  // trimmed() drops the newline left after the last problem, and the label stays hidden when no
  // component failed.
  ui_->LProblems->setText(problems.trimmed());
  ui_->LProblems->setVisible(!problems.isEmpty());
  ui_->BtnApply->setEnabled(changed > 0);
  changes_->SetRows(std::move(rows));
  connect(ui_->BtnApply, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui_->BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TSeriesRefreshDialog::~TSeriesRefreshDialog() = default;

}  // namespace pc::gui
