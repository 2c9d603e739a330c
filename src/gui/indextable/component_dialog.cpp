/*
 * Fills the component dialog from a TComponentValues, keeps its fields in step with their choices,
 * and hands the values back after a checked confirmation. The constructor sets every control,
 * switches off what the table kind forbids, wires the signals, and then calls UpdateFields so the
 * first view already matches the check boxes. accept checks the date, the share and the trend
 * percentage in that order and stops at the first that does not read. As a result, Values falls
 * back to 0 only for a share or trend text whose choice leaves it unused.
 */
#include "gui/indextable/component_dialog.h"

#include <QKeyEvent>

#include "common/number_text.h"
#include "common/typed_input.h"
#include "gui/common/date_field.h"
#include "gui/common/qt_text.h"
#include "indextable/bd_config.h"
#include "ui_component_dialog.h"

namespace pc::gui {
namespace {

}  // namespace

TBDWijzigForm::TBDWijzigForm(bool adding, std::uint8_t tableKind, const TComponentValues& values,
                             TMessageUi& messages, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TBDWijzigForm>()), messages_(messages) {
  ui_->setupUi(this);
  if (adding) setWindowTitle(QStringLiteral("Bestanddeel toevoegen"));
  ui_->EdtName->setText(ToQt(values.Name));
  ui_->CBVar->setChecked(values.Variable);
  ui_->EdtPro->setText(QString::fromLatin1(FormatTwoDecimals(2, values.Percentage)));
  // A start rule other than the three named ones shows as the fixed-date choice, and Values reads
  // that choice back as kFixedDate.
  switch (values.StartRule) {
    case start_rule::kStartOfWorks: ui_->CBStart->setChecked(true); break;
    case start_rule::kYearAfterStartOfWorks: ui_->CBJaarUit->setChecked(true); break;
    case start_rule::kYearAfterTender: ui_->cbJaarAan->setChecked(true); break;
    default: ui_->CBPer->setChecked(true); break;
  }
  // The date field may not be left empty, so it needs a real day from values.StartDate to show.
  ui_->EdtPer->SetNullable(false);
  ui_->EdtPer->SetDayCount(values.StartDate);
  // Any trend kind other than none or from figures shows as the fixed-percentage choice, which
  // Values returns as kFixedPercentage.
  switch (values.TrendKind) {
    case trend_kind::kNone: ui_->cbTrendA->setChecked(true); break;
    case trend_kind::kFromFigures: ui_->cbTrendB->setChecked(true); break;
    default: ui_->cbTrendC->setChecked(true); break;
  }
  ui_->edtTrendPerc->setText(QString::fromLatin1(FormatTwoDecimals(2, values.TrendPercentage)));

  // The name can be changed only in an editable table; every other kind shows it greyed.
  if (tableKind != table_kind::kEditable) {
    ui_->LName->setEnabled(false);
    ui_->EdtName->setEnabled(false);
  }
  // For a write-protected table OK is off and is no longer the default button, so Enter does not
  // confirm and the dialog can only be left without confirming.
  if (tableKind == table_kind::kWriteProtected) {
    ui_->P1->setEnabled(false);
    ui_->BtnOk->setEnabled(false);
    ui_->BtnOk->setDefault(false);
  }
  connect(ui_->CBVar, &QCheckBox::toggled, this, [this] { UpdateFields(); });
  connect(ui_->cbTrendC, &QRadioButton::toggled, this, [this] { UpdateFields(); });
  // Typing or committing a date selects the fixed-date rule, so a date the user enters is not
  // silently ignored under another rule.
  connect(ui_->EdtPer, &QLineEdit::textEdited, this, [this] { ui_->CBPer->setChecked(true); });
  connect(ui_->EdtPer, &TDateField::dateCommitted, this, [this] { ui_->CBPer->setChecked(true); });
  // The refused text is passed on as typed, so the message can quote it.
  connect(ui_->EdtPer, &TDateField::refused, this, [this](const QString& typed) {
    messages_.ShowMessage(RefusedInputMessage(TInputKind::Date, FromQt(typed)));
  });
  connect(ui_->BtnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui_->Button2, &QPushButton::clicked, this, &QDialog::reject);
  UpdateFields();
}

TBDWijzigForm::~TBDWijzigForm() = default;

// The share fields are hidden while the component is variable, and the trend percentage can be
// typed only when the fixed-percentage trend is chosen.
void TBDWijzigForm::UpdateFields() {
  const bool fixedShare = !ui_->CBVar->isChecked();
  ui_->LPro->setVisible(fixedShare);
  ui_->EdtPro->setVisible(fixedShare);
  ui_->LProUnit->setVisible(fixedShare);
  ui_->edtTrendPerc->setEnabled(ui_->cbTrendC->isChecked());
}

TComponentValues TBDWijzigForm::Values() const {
  TComponentValues v;
  v.Name = FromQt(ui_->EdtName->text());
  v.Variable = ui_->CBVar->isChecked();
  // A share that does not read becomes 0. accept lets that through only for a variable component,
  // whose share field is hidden.
  v.Percentage = TryReadPercentage(FromQt(ui_->EdtPro->text())).value_or(0.0);
  if (ui_->CBStart->isChecked())
    v.StartRule = start_rule::kStartOfWorks;
  else if (ui_->CBJaarUit->isChecked())
    v.StartRule = start_rule::kYearAfterStartOfWorks;
  else if (ui_->cbJaarAan->isChecked())
    v.StartRule = start_rule::kYearAfterTender;
  else
    v.StartRule = start_rule::kFixedDate;
  v.StartDate = ui_->EdtPer->DayCount();
  if (ui_->cbTrendA->isChecked())
    v.TrendKind = trend_kind::kNone;
  else if (ui_->cbTrendB->isChecked())
    v.TrendKind = trend_kind::kFromFigures;
  else
    v.TrendKind = trend_kind::kFixedPercentage;
  v.TrendPercentage = TryReadTrendPercentage(FromQt(ui_->edtTrendPerc->text())).value_or(0.0);
  return v;
}

void TBDWijzigForm::accept() {
  // A date that cannot be committed keeps the dialog open, with the focus back on the date field.
  if (!ui_->EdtPer->Commit()) {
    ui_->EdtPer->setFocus();
    return;
  }
  const std::string share = FromQt(ui_->EdtPro->text());
  // The share is checked only for a component with a fixed share; a variable one may carry any
  // text there.
  if (!ui_->CBVar->isChecked() && !TryReadPercentage(share)) {
    messages_.ShowMessage(RefusedInputMessage(TInputKind::Percentage, share));
    ui_->EdtPro->setFocus();
    ui_->EdtPro->selectAll();
    return;
  }
  const std::string trend = FromQt(ui_->edtTrendPerc->text());
  // The trend text matters only under the fixed-percentage trend, so only then does it block
  // confirmation.
  if (ui_->cbTrendC->isChecked() && !TryReadTrendPercentage(trend)) {
    messages_.ShowMessage(RefusedInputMessage(TInputKind::TrendPercentage, trend));
    ui_->edtTrendPerc->setFocus();
    ui_->edtTrendPerc->selectAll();
    return;
  }
  QDialog::accept();
}

}  // namespace pc::gui
