// The months a series import or refresh changes, as a read-only grid:
// component, month, the figure before and after ("*" marks a provisional
// figure).
#pragma once

#include <QAbstractTableModel>
#include <string>
#include <vector>

#include "series/series_import.h"

namespace pc::gui {

struct TSeriesChangeRow {
  std::string Component;
  series::TFigureChange Change;
};

class TSeriesChangesModel final : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TSeriesChangesModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
  void SetRows(std::vector<TSeriesChangeRow> rows);
  const std::vector<TSeriesChangeRow>& Rows() const { return rows_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  std::vector<TSeriesChangeRow> rows_;
};

}  // namespace pc::gui
