/*
 * Builds a dialog listing each missing component with a drop-down of replacement answers, and
 * hands back the chosen answers in row order. The constructor makes one fixed-height row per entry
 * of `missing`, each with the same choices from ReplacementChoices, inserts it into the scroll
 * content's layout and records its panel and combo box in rows_. The dialog filters the events of
 * each row and of the scroll content: resizes keep the combo at the row's right edge, hovering
 * lights one row at a time through highlighted_, and a click in a row gives its combo the focus.
 */
#include "gui/project/index_switch_dialog.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>

#include "gui/common/qt_text.h"
#include "ui_index_switch_dialog.h"

namespace pc::gui {
namespace {
constexpr int kRowHeight = 32;
constexpr int kChoiceWidth = 220;
}  // namespace

TFrmIndexSwitchBDMerge::TFrmIndexSwitchBDMerge(const std::vector<std::string>& fileComponents,
                                               const std::vector<project::TMissingComponent>& missing,
                                               QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TFrmIndexSwitchBDMerge>()) {
  ui_->setupUi(this);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  ui_->Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(40, 40));
  ui_->Image2->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(40, 40));
  ui_->Image3->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(40, 40));
  ui_->Label4->setText(QStringLiteral("Selecteer nieuwe indexen voor de onderstaande ") +
                       QStringLiteral("bestanddelen"));
  const std::vector<project::TReplacementChoice> choices = project::ReplacementChoices(fileComponents);
  // Rows go in before the layout's final item, so they keep the order of `missing` and that item
  // stays at the bottom.
  auto* layout = static_cast<QBoxLayout*>(ui_->sbContent->layout());
  for (const project::TMissingComponent& component : missing) {
    auto* panel = new QFrame(ui_->sbContent);
    panel->setFixedHeight(kRowHeight);
    panel->setAutoFillBackground(true);
    panel->setMouseTracking(true);
    // The row's events are handled in eventFilter; mouse tracking makes moves inside the row
    // arrive there.
    panel->installEventFilter(this);
    auto* name = new QLabel(ToQt(component.Name), panel);
    name->move(4, 4);
    // An empty text means no second line; otherwise it sits under the name.
    const std::string percentage = project::MissingPercentageText(component.Percentage);
    if (!percentage.empty()) {
      auto* second = new QLabel(ToQt(percentage), panel);
      second->move(4, 16);
    }
    auto* choice = new QComboBox(panel);
    // Each item carries its answer as user data, which Answers() reads back; the first choice
    // starts selected.
    for (const project::TReplacementChoice& c : choices) choice->addItem(ToQt(c.Caption), c.Answer);
    choice->setCurrentIndex(0);
    choice->setFixedWidth(kChoiceWidth);
    layout->insertWidget(layout->count() - 1, panel);
    rows_.push_back({panel, choice});
  }
  ui_->sbContent->installEventFilter(this);
  connect(ui_->BtnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui_->btnCan, &QPushButton::clicked, this, &QDialog::reject);
  ui_->BtnOk->setDefault(true);
}

TFrmIndexSwitchBDMerge::~TFrmIndexSwitchBDMerge() = default;

// One answer per row, in the order of `missing`; with no missing components the list is empty.
std::vector<int> TFrmIndexSwitchBDMerge::Answers() const {
  std::vector<int> answers;
  for (const TRow& row : rows_) answers.push_back(row.Choice->currentData().toInt());
  return answers;
}

// Only one row is lit at a time: the previous row gets the dialog's palette back and the new one a
// copy of its palette with another window colour. nullptr only unlights; the early return skips
// palette changes on repeated mouse moves over the same row.
void TFrmIndexSwitchBDMerge::Highlight(QFrame* panel) {
  if (highlighted_ == panel) return;
  if (highlighted_) highlighted_->setPalette(palette());
  highlighted_ = panel;
  if (panel) {
    QPalette lit = panel->palette();
    lit.setColor(QPalette::Window, QColor(213, 225, 227));
    panel->setPalette(lit);
  }
}

// The combo is not laid out inside the panel, so each resize moves it to 4 px from the right edge:
// a 500 px wide row puts it at x = 500 - 4 - 220 = 276.
bool TFrmIndexSwitchBDMerge::eventFilter(QObject* watched, QEvent* event) {
  for (const TRow& row : rows_) {
    if (watched != row.Panel) continue;
    if (event->type() == QEvent::Resize)
      row.Choice->move(row.Panel->width() - 4 - kChoiceWidth, 6);
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) Highlight(row.Panel);
    // Onto the form or the empty part of the scroll box (the row's own
    // list is inside the row and leaves it lit).
    if (event->type() == QEvent::Leave && highlighted_ == row.Panel) Highlight(nullptr);
    // A click anywhere in the row focuses that row's combo box.
    if (event->type() == QEvent::MouseButtonRelease) row.Choice->setFocus(Qt::MouseFocusReason);
  }
  // Entering the scroll content itself, the part not covered by rows, clears the highlight.
  if (watched == ui_->sbContent && event->type() == QEvent::Enter) Highlight(nullptr);
  // Nothing is consumed here; the base class decides.
  return QDialog::eventFilter(watched, event);
}

}  // namespace pc::gui
