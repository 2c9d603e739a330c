/*
 * A dialog that reads a series through the injected reader, lets the user pick the component it
 * goes into (an existing one or a new one), and previews what the import would change. The read
 * series is kept in series_. Editing or browsing the source drops it, and Read sets it again.
 * UpdatePlan runs after every input change: it recomputes the plan, fills the preview and enables
 * OK only when no problem is found.
 */
#include "gui/series/series_import_dialog.h"

#include <QApplication>
#include <QFormLayout>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>

#include "common/number_text.h"
#include "common/text_routines.h"
#include "gui/common/qt_text.h"
#include "gui/common/window_seams.h"
#include "gui/series/series_changes_model.h"
#include "series/period_label.h"
#include "series/series_odata.h"
#include "ui_series_import_dialog.h"

namespace pc::gui {
namespace {

constexpr const char* kCsvFilter = "CSV-bestanden (*.csv)|*.csv|Alle bestanden (*.*)|*.*";

// "dimension CaoSectoren" -> "CaoSectoren", "measure" -> "Onderwerp".
QString ChoiceCaption(const QString& kind) {
  if (kind == QStringLiteral("column")) return QStringLiteral("Kolom:");
  if (kind == QStringLiteral("measure")) return QStringLiteral("Onderwerp:");
  // mid(10) drops the ten characters of "dimension ".
  if (kind.startsWith(QStringLiteral("dimension "))) return kind.mid(10) + QStringLiteral(":");
  return kind + QStringLiteral(":");
}

}  // namespace

TSeriesImportDialog::TSeriesImportDialog(const TBDConfig& table, int position, series::TSeriesReader reader,
                                         TFileDialogs& files, QWidget* parent)
    : QDialog(parent),
      ui_(std::make_unique<Ui::TSeriesImportDialog>()),
      table_(table),
      reader_(std::move(reader)),
      files_(files) {
  ui_->setupUi(this);
  preview_ = new TSeriesChangesModel(this);
  ui_->GrdPreview->setModel(preview_);
  ui_->GrdPreview->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  ui_->GrdPreview->verticalHeader()->hide();
  ui_->GrdPreview->setSelectionMode(QAbstractItemView::NoSelection);

  // Each existing component is listed with its position as item data; the last item, with data 0,
  // stands for a new component.
  for (int p = 1; p <= table_.Count(); ++p) ui_->CmbComponent->addItem(ToQt(table_.GetComponentName(p)), p);
  ui_->CmbComponent->addItem(QStringLiteral("(nieuw bestanddeel)"), 0);
  const int index = ui_->CmbComponent->findData(position);
  // When the given position is not listed, the new-component item is selected.
  ui_->CmbComponent->setCurrentIndex(index >= 0 ? index : ui_->CmbComponent->count() - 1);
  ui_->EdtNewShare->setText(QStringLiteral("0"));
  ui_->EdtLinkMonth->setEnabled(false);
  RebuildChoices({});  // no choices until a source offers some
  // Room for the table's title, its measure and unit, or a message: a
  // wrapping label in a layout is otherwise given a single line.
  ui_->LTitle->setMinimumHeight(ui_->LTitle->fontMetrics().lineSpacing() * 3);

  connect(ui_->BtnBrowse, &QPushButton::clicked, this, [this] { Browse(); });
  connect(ui_->BtnRead, &QPushButton::clicked, this, [this] { Read(); });
  // Enter in the source field reads it: "Lezen" is the default button.
  connect(ui_->EdtSource, &QLineEdit::textEdited, this, [this] {
    // A changed source makes the read series and its choices invalid, so OK stays off until the
    // source is read again.
    series_.reset();
    RebuildChoices({});
    UpdatePlan();
  });
  connect(ui_->CmbComponent, &QComboBox::currentIndexChanged, this, [this] { UpdatePlan(); });
  connect(ui_->EdtNewName, &QLineEdit::textChanged, this, [this] { UpdatePlan(); });
  connect(ui_->EdtNewShare, &QLineEdit::textChanged, this, [this] { UpdatePlan(); });
  connect(ui_->ChkLink, &QCheckBox::toggled, this, [this](bool on) {
    ui_->EdtLinkMonth->setEnabled(on);
    UpdatePlan();
  });
  connect(ui_->EdtLinkMonth, &QLineEdit::textChanged, this, [this] { UpdatePlan(); });
  connect(ui_->BtnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui_->BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  // With no series yet, this leaves OK disabled and sets which fields are enabled for the selected
  // component.
  UpdatePlan();
}

TSeriesImportDialog::~TSeriesImportDialog() = default;

void TSeriesImportDialog::Browse() {
  const std::string current = PathFromQt(ui_->EdtSource->text());
  const std::size_t slash = current.find_last_of('/');
  // The file dialog opens in the folder of the current path, up to and including its last slash,
  // or with no folder when there is no slash.
  const auto path = files_.OpenFileName(slash == std::string::npos ? std::string() : current.substr(0, slash + 1),
                                        kCsvFilter, "Reeks importeren");
  if (!path) return;
  ui_->EdtSource->setText(PathToQt(*path));
  series_.reset();
  RebuildChoices({});
  Read();
}

std::string TSeriesImportDialog::SourceText() const {
  const QString text = ui_->EdtSource->text().trimmed();
  // A table number alone (letters and digits, no folder, no extension) is a
  // table of the statistics office.
  const std::string plain = FromQt(text);
  // A text already in source form passes unchanged, and a bare table number gets kCbsPrefix in
  // front; anything else is a file path.
  if (series::IsCbsSource(plain)) return plain;
  if (series::IsCbsTableId(plain) && !text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('/')))
    return std::string(series::kCbsPrefix) + plain;
  return PathFromQt(text);
}

series::TSeriesSelection TSeriesImportDialog::Selection() const {
  series::TSeriesSelection selection;
  for (QComboBox* box : choiceBoxes_) {
    const QString kind = box->property("choiceKind").toString();
    const std::string code = FromQt(box->currentData().toString());
    // Each box is read by the kind stored on it. A column answer is parsed as a number (0 when it
    // is none), and dimension codes are added in the order of the boxes.
    if (kind == QStringLiteral("column"))
      selection.Column = box->currentData().toString().toInt();
    else if (kind == QStringLiteral("measure"))
      selection.Measure = code;
    else
      selection.Codes.push_back(code);
  }
  return selection;
}

void TSeriesImportDialog::Read() {
  if (ui_->EdtSource->text().trimmed().isEmpty()) return;
  series::TSeriesRequest request;
  request.Source = SourceText();
  request.Selection = Selection();
  // The reader is called synchronously, so a wait cursor is shown for the length of the call.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const series::TSeriesReadResult result = reader_(request);
  QApplication::restoreOverrideCursor();
  if (result.Error == series::TSeriesError::Ambiguous) {
    series_.reset();
    // An ambiguous source yields no series but offers choices; earlier answers are kept where the
    // same kind comes back.
    RebuildChoices(result.Choices);
    ui_->LTitle->setText(ToQt(result.Message) + QStringLiteral("\nKies hieronder en klik op Lezen."));
  } else if (!result.Ok()) {
    series_.reset();
    // Any other failure keeps the current choice boxes and shows only the message.
    ui_->LTitle->setText(ToQt(result.Message));
  } else {
    series_ = result.Series;
    const series::TSeriesSource& s = result.Series.Source;
    QString title = ToQt(s.Title.empty() ? s.Table : s.Table + " - " + s.Title);
    if (!s.MeasureTitle.empty()) title += QStringLiteral("\n") + ToQt(s.MeasureTitle);
    if (!s.Unit.empty()) title += QStringLiteral(" (") + ToQt(s.Unit) + QStringLiteral(")");
    ui_->LTitle->setText(title);
    // A name is proposed only when the field is empty: the first code's title, else the measure
    // title, else the table, cut to the longest allowed name.
    if (ui_->EdtNewName->text().isEmpty()) {
      const std::string proposed = !s.Codes.empty() && !s.Codes.front().Title.empty() ? s.Codes.front().Title
                                   : !s.MeasureTitle.empty()                           ? s.MeasureTitle
                                                                                       : s.Table;
      ui_->EdtNewName->setText(ToQt(CutText(proposed, kMaxComponentNameLength)));
    }
  }
  UpdatePlan();
}

void TSeriesImportDialog::RebuildChoices(const std::vector<series::TSeriesChoice>& choices) {
  // The earlier answers stay chosen where the same kind is offered again.
  std::vector<std::pair<QString, QString>> chosen;
  for (QComboBox* box : choiceBoxes_)
    chosen.emplace_back(box->property("choiceKind").toString(), box->currentData().toString());
  auto* layout = static_cast<QFormLayout*>(ui_->PChoices->layout());
  while (layout->rowCount() > 0) layout->removeRow(0);
  // The rows removed above took their boxes with them, so the old pointers are dropped.
  choiceBoxes_.clear();
  for (const series::TSeriesChoice& c : choices) {
    const QString kind = ToQt(c.Kind);
    // A kind already seen in this list reuses its box, so each kind gets one box that holds all of
    // its codes.
    const auto at = std::find_if(choiceBoxes_.begin(), choiceBoxes_.end(),
                                 [&kind](QComboBox* b) { return b->property("choiceKind").toString() == kind; });
    QComboBox* box = at != choiceBoxes_.end() ? *at : nullptr;
    if (box == nullptr) {
      box = new QComboBox(ui_->PChoices);
      box->setObjectName(QStringLiteral("CmbChoice%1").arg(choiceBoxes_.size() + 1));
      box->setProperty("choiceKind", kind);
      layout->addRow(ChoiceCaption(kind), box);
      choiceBoxes_.push_back(box);
    }
    const QString code = ToQt(c.Code);
    const QString title = ToQt(c.Title);
    // An item shows its code alone when the title is empty or equals the code, and "title (code)"
    // otherwise; the code is the item data.
    box->addItem(title.isEmpty() || title == code ? code : title + QStringLiteral(" (") + code + QStringLiteral(")"),
                 code);
  }
  for (QComboBox* box : choiceBoxes_) {
    for (const auto& [kind, code] : chosen) {
      const int i = box->findData(code);
      // A box gets back the earlier answer for its kind only when that code is still among its
      // items; otherwise it keeps its first item.
      if (kind == box->property("choiceKind").toString() && i >= 0) box->setCurrentIndex(i);
    }
  }
  // The choices panel is hidden when there is nothing to choose.
  ui_->PChoices->setVisible(!choices.empty());
}

int TSeriesImportDialog::TargetPosition() const { return ui_->CmbComponent->currentData().toInt(); }

void TSeriesImportDialog::UpdatePlan() {
  const int position = TargetPosition();
  const bool isNew = position == 0;
  ui_->EdtNewName->setEnabled(isNew);
  ui_->EdtNewShare->setEnabled(isNew);
  ui_->ChkLink->setEnabled(!isNew);
  // Linking applies only to an existing component, so the box is unchecked when the target becomes
  // new.
  if (isNew && ui_->ChkLink->isChecked()) ui_->ChkLink->setChecked(false);
  // The preview and OK are reset first, so every early return leaves nothing to accept.
  preview_->SetRows({});
  ui_->BtnOk->setEnabled(false);
  ui_->LMessage->clear();
  if (!series_) return;

  QString problem;
  // The preview rows carry this name: the typed name for a new component, the existing name
  // otherwise.
  std::string name = isNew ? FromQt(ui_->EdtNewName->text().trimmed()) : table_.GetComponentName(position);
  if (isNew) {
    // Only the first failing check on the new component is kept.
    if (name.empty())
      problem = QStringLiteral("Geef de naam van het nieuwe bestanddeel.");
    else if (table_.ComponentExists(name))
      problem = QStringLiteral("Er is al een bestanddeel met deze naam.");
    else if (table_.NextPosition() == 0)
      problem = QStringLiteral("De indextabel heeft al 50 bestanddelen.");
    else if (!TryReadPercentage(FromQt(ui_->EdtNewShare->text())))
      problem = QStringLiteral("Het percentage moet tussen 0 en 100 liggen.");
  }
  const series::TImportOptions options = Choice().Options;
  // A link month that was typed but gave no month sets this problem, replacing any problem found
  // above.
  if (ui_->ChkLink->isChecked() && !ui_->EdtLinkMonth->text().trimmed().isEmpty() && options.LinkMonth == 0)
    problem = QStringLiteral("De koppelmaand is geen maand (bijvoorbeeld 2018-10 of oktober 2018).");
  // The plan is made even when a problem is found, so the preview still shows its changes.
  const series::TImportPlan plan = series::PlanImport(table_, position, *series_, options);
  std::vector<TSeriesChangeRow> rows;
  for (const series::TFigureChange& c : plan.Changes) rows.push_back({name, c});
  preview_->SetRows(std::move(rows));
  if (problem.isEmpty() && !plan.Ok()) problem = ToQt(plan.Error);
  // A new component may be added without changes, but an existing one with none cannot be
  // accepted.
  if (problem.isEmpty() && plan.Changes.empty() && !isNew) problem = QStringLiteral("Er verandert niets.");
  ui_->LMessage->setText(problem);
  ui_->BtnOk->setEnabled(problem.isEmpty());
}

TSeriesImportDialog::TChoice TSeriesImportDialog::Choice() const {
  TChoice choice;
  choice.Position = TargetPosition();
  choice.NewComponent.Name = CutText(FromQt(ui_->EdtNewName->text().trimmed()), kMaxComponentNameLength);
  // An unreadable percentage becomes 0 here, while UpdatePlan reports it as a problem.
  choice.NewComponent.Percentage = TryReadPercentage(FromQt(ui_->EdtNewShare->text())).value_or(0);
  // Linking is off for a new component, whatever the check box says.
  choice.Options.Link = ui_->ChkLink->isChecked() && choice.Position != 0;
  if (choice.Options.Link) {
    const series::TPeriod period = series::ReadPeriodLabel(FromQt(ui_->EdtLinkMonth->text()));
    // Only a label read as a month sets LinkMonth; any other text leaves it unset.
    if (period.Kind == series::TPeriodKind::Month) choice.Options.LinkMonth = period.Month;
  }
  // Without a read series, the choice carries none.
  if (series_) choice.Series = *series_;
  return choice;
}

}  // namespace pc::gui
