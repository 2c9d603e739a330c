// The view "Alle bestanddelen" of the installments page: the total per
// installment over all components (installments/installment_totals.h),
// read-only, with the project totals as its last row. The table is
// computed by the core when the model is refilled.
#pragma once

#include <QAbstractTableModel>
#include <QTableView>
#include <functional>

#include "installments/installment_totals.h"

namespace pc::gui {

class TInstallmentTotalsModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TInstallmentTotalsModel(std::function<const TTermijnConfig*()> set, QObject* parent = nullptr);

  // Computes the table again from the set.
  void Refill();
  const TInstallmentTotals& Table() const { return table_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  std::function<const TTermijnConfig*()> set_;
  TInstallmentTotals table_;
};

// The grid of the view: tells when it gains and loses the focus and when
// the user asks for a copy.
class TInstallmentTotalsView : public QTableView {
  Q_OBJECT
 public:
  explicit TInstallmentTotalsView(QWidget* parent = nullptr);
  // The selected rectangle in table rows and columns; false when none.
  bool SelectedRect(int& top, int& left, int& bottom, int& right) const;

 Q_SIGNALS:
  void focusEntered();
  void focusLeft();
  void copyRequested();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace pc::gui
