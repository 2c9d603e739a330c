// "Gewijzigde indexcijfers": a window beside the main window that lists what
// changed when the figures under the project changed without the user
// typing them: the changed months and the changed corrections, each in a
// read-only grid; it prints them, saves them as PDF and is closed. It
// changes nothing in the document.
#pragma once

#include <QAbstractTableModel>
#include <QDialog>
#include <functional>
#include <string>

#include "reports/figure_changes.h"

class QLabel;
class QPrinter;
class QTableView;

namespace pc::gui {

class TWindowHost;

// One of the two tables as a read-only grid model.
class TChangesTableModel final : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TChangesTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
  void SetTable(reports::TChangesTable table);
  const reports::TChangesTable& Table() const { return table_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  reports::TChangesTable table_;
};

class TFigureChangesDialog final : public QDialog {
  Q_OBJECT
 public:
  explicit TFigureChangesDialog(TWindowHost& window);
  // Shows `changes` of the open document (`why` says what changed the
  // figures), in place of what was shown.
  void SetChanges(const TTotalsComparison& changes, const QString& why);

  TChangesTableModel& Figures() const { return *figures_; }
  TChangesTableModel& Corrections() const { return *corrections_; }
  // The print dialog; a test puts its own in place.
  using TPrintDialogFn = std::function<bool(QPrinter&)>;
  void SetPrintDialog(TPrintDialogFn dialog) { printDialog_ = std::move(dialog); }

  void Print();
  void SavePdf();

 private:
  TWindowHost& window_;
  reports::TChangesReportData data_;
  QLabel* why_ = nullptr;
  TChangesTableModel* figures_ = nullptr;
  TChangesTableModel* corrections_ = nullptr;
  TPrintDialogFn printDialog_;
};

// Shows the changes in the window's one changes dialog, made on first use;
// nothing when nothing changed.
void ShowFigureChangesDialog(TWindowHost& window, const TTotalsComparison& changes, const QString& why);
// The window's changes dialog; null when it was never shown.
TFigureChangesDialog* FigureChangesDialogOf(const TWindowHost& window);

}  // namespace pc::gui
