// The index page's series commands: importing a published series into a
// component and reading every component's series again.
#include "gui/common/window_seams.h"
#include "gui/indextable/index_page.h"
#include "gui/series/series_import_dialog.h"
#include "gui/series/series_refresh_dialog.h"
#include "gui/series/window_series_reader.h"
#include "reports/figure_changes.h"
#include "series/series_refresh.h"

namespace pc::gui {

// Asks series::HasSeriesSources about the document's index table; RefreshSeries returns early when
// this is false.
bool TIndexPage::HasSeriesSources() const { return series::HasSeriesSources(Table()); }

void TIndexPage::ImportSeries() {
  // Open cell edits are committed first so the dialog reads the stored table; a failed commit, or
  // no file dialogs for its browse button, ends the command before any undo step begins.
  if (!window_.CommitEdits() || files_ == nullptr) return;
  if (Table().TableKind() != table_kind::kEditable) return;
  TSeriesImportDialog dialog(Table(), CurrentPosition(), WindowSeriesReader(window_.Settings()), *files_, window());
  if (runDialog_(dialog) != QDialog::Accepted) return;
  const TSeriesImportDialog::TChoice choice = dialog.Choice();

  project::TProject& history = window_.History();
  history.BeginStep(false);
  TBDConfig& table = *Document().IndexTable;
  int position = choice.Position;
  // Position 0 from the dialog means a new component: it is added with the document's start of
  // works as its start date, and a name already in the table gives slot 0 instead of a second
  // component of that name.
  if (position == 0) {
    TComponentValues values = choice.NewComponent;
    values.StartDate = Document().StartOfWorks;
    const int slot = table.ComponentExists(values.Name) ? 0 : table.AddComponent(values);
    position = table.PositionOf(slot);
  }
  const series::TImportPlan plan =
      position != 0 ? series::PlanImport(table, position, choice.Series, choice.Options) : series::TImportPlan{};
  // Any failure (no position, a plan that is not Ok, or ApplyImport refusing) drops the step begun
  // above instead of committing it; plan.Error is shown only when planning produced one.
  if (position == 0 || !plan.Ok() || !series::ApplyImport(table, position, plan)) {
    history.DropStep();
    if (!plan.Error.empty()) window_.Messages().ShowMessage(plan.Error);
    window_.UpdateWindowState();
    return;
  }
  history.CommitStep();
  // The cursor goes to the imported component, at the row of the plan's first month and never
  // above row 1.
  ShowSeriesStep("De ge\xEFmporteerde reeks heeft deze indexcijfers en correcties gewijzigd.", position,
                 std::max(1, table.RowOfMonth(plan.Months.front().Month)));
}

void TIndexPage::RefreshSeries() {
  if (!window_.CommitEdits()) return;
  if (Table().TableKind() != table_kind::kEditable || !HasSeriesSources()) return;
  const std::vector<series::TComponentRefresh> refresh =
      series::PlanRefresh(Table(), WindowSeriesReader(window_.Settings()), WindowCbsBase(window_.Settings()));
  TSeriesRefreshDialog dialog(refresh, window());
  // A cancelled dialog or a plan that changes no component returns before BeginStep, so no undo
  // step is opened.
  if (runDialog_(dialog) != QDialog::Accepted || series::ChangedComponents(refresh) == 0) return;
  project::TProject& history = window_.History();
  history.BeginStep(false);
  if (!series::ApplyRefresh(*Document().IndexTable, refresh)) {
    history.DropStep();
    window_.UpdateWindowState();
    return;
  }
  history.CommitStep();
  ShowSeriesStep("Het bijwerken van de reeksen heeft deze indexcijfers en correcties gewijzigd.");
}

void TIndexPage::ShowSeriesStep(const char* why, int position, int row) {
  // The period lists and the grid (LoadPeriodBox rebuilds it) follow the
  // table; the corrections are computed again.
  LoadPeriodBox();
  Recalculate();
  // The cell is selected only after LoadPeriodBox has rebuilt the grid, so the row and column
  // exist.
  if (position != 0) SelectIndexCell(position, row, true);
  window_.UpdateWindowState();
  const project::TProject& history = window_.History();
  // The comparison needs the state before the committed step: with 5 undo entries, entry 3 is
  // compared with the current document; with fewer than two entries the changes window is not
  // shown.
  if (history.UndoCount() < 2) return;
  const TTotalsComparison changes =
      reports::CompareDocuments(history.UndoEntry(history.UndoCount() - 2), history.Current());
  window_.ShowFigureChanges(changes, why);
}

}  // namespace pc::gui
