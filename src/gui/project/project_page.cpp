/*
 * Implements the main window's project page: a panel container switched between properties,
 * open-project and new-project panels, the logo box, the date warning and the info balloons. Field
 * edits reach StoreProjectFields through HandleProjectDataChange; it opens one undo step per focus
 * session (fieldSnapshot_) and writes all properties into the current document, while
 * fieldsLoaded_ blocks this as long as the fields are being filled. A 40 ms timer drives hover
 * handling: on the properties panel it opens balloons over the two info icons, on the other panels
 * it passes the cursor to each tile. Tiles are made at each panel switch and freed with
 * deleteLater, and the focused field is kept across undo through numbered control ids.
 */
#include "gui/project/project_page.h"

#include "gui/common/index_indicator.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QStyle>

#include "common/date_time.h"
#include "common/text_routines.h"
#include "common/typed_input.h"
#include "gui/common/date_field.h"
#include "gui/common/balloon_hint.h"
#include "gui/common/label_look.h"
#include "gui/common/qt_text.h"
#include "gui/installments/calc_method_dialog.h"
#include "gui/project/logo_pixmap.h"
#include "gui/project/prj_page_new_item.h"
#include "gui/project/prj_page_open_item.h"
#include "installments/calc_method.h"
#include "project/document_commands.h"
#include "project/index_indicator.h"
#include "ui_project_page.h"

namespace pc::gui {

// Balloon texts for the two info icons and the date warning link; ShowInfoBalloon picks one by the
// widget that asked.
const char* const kPeilInfoText =
    "De prijspeildatum is de datum te opzichte waarvan de prijscorrectie wordt berekend. In de meeste "
    "gevallen is dit de aanbestedingsdatum.";
const char* const kAanvangInfoText =
    "De aanvang uitvoeringsdatum is de datum wanneer is gestart met het werk. In veel gevallen is dit "
    "gelijk aan de aanbestedingsdatum. Soms kan er pas later gestart worden met de uitvoering. Deze "
    "datum is van belang voor het berekenen van de eerste termijn.";
const char* const kDateWarningInfoText =
    "De prijspeildatum ligt na de uitvoeringsstart. Dit is ongebruikelijk bij het toepassen van de "
    "prijscorrectum. Het betekent dat de prijscompensatie wordt berekend ten opzichte van een datum die "
    "nog voor ons ligt.\n\nIndien dit inderdaad is wat u wilt, dan wilt u waarschijnlijk ook dat de "
    "verrekening pas start vanaf de prijspeildatum, en niet vanaf de uitvoeringsstart. Dit kunt u "
    "opgeven bij bestanddelen.";

namespace {

// Ids of the page's controls in TUiState::ActiveControl (kept apart from
// the other pages' ids).
constexpr int kFirstControlId = 101;
// Ids run from 101 to 107, one per entry of the array in ControlOfId, whose order fixes each id:
// 101 is the project name, 107 the concept box.
constexpr int kControlCount = 7;

// Adds `name` (trimmed, not empty) to a sorted list when it is not there.
void AddToSortedList(QComboBox* box, const QString& name) {
  const QString trimmed = name.trimmed();
  // Only the emptiness test uses the trimmed text; the lookup and the insert use the name as
  // given. The walk stops at the first item not below the name case-insensitively, so "beta" goes
  // between "Alpha" and "Gamma".
  if (trimmed.isEmpty() || box->findText(name, Qt::MatchExactly) >= 0) return;
  int at = 0;
  while (at < box->count() && QString::compare(box->itemText(at), name, Qt::CaseInsensitive) < 0) ++at;
  box->insertItem(at, name);
}

}  // namespace

TProjectPage::TProjectPage(TWindowServices& window, QWidget* parent)
    : TWindowPage(window, parent),
      ui_(std::make_unique<Ui::TProjectPageForm>()),
      balloon_(std::make_unique<TBalloonHint>(this)) {
  ui_->setupUi(this);
  for (QComboBox* box : {ui_->EdtOpdrGev, ui_->EdtOpdrNem}) {
    box->setInsertPolicy(QComboBox::NoInsert);
    // Typed client and contractor names are limited to the document's text length and are not
    // added to the list by the combo itself.
    box->lineEdit()->setMaxLength(static_cast<int>(project::kProjectTextLength));
  }
  const QPixmap info = style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16);
  for (QLabel* icon : {ui_->imgPrjPeilInfo, ui_->imgPrjAanvInfo}) {
    icon->setPixmap(info);
    icon->setAlignment(Qt::AlignCenter);
    // The icons are filtered so a left click opens their balloon.
    icon->installEventFilter(this);
  }
  ui_->imgDefLogo->setPixmap(DefaultLogoPixmap());
  // The logo box: white with a thin light-blue line around it.
  QPalette logoBox = ui_->Image12->palette();
  logoBox.setColor(QPalette::Window, Qt::white);
  logoBox.setColor(QPalette::WindowText, QColor(144, 195, 255));
  ui_->Image12->setPalette(logoBox);
  ui_->Image12->setAutoFillBackground(true);
  ui_->Image12->setFrameStyle(QFrame::Box | QFrame::Plain);
  ui_->Image12->setLineWidth(1);
  ApplyLabelLook(ui_->Label22, TLabelLook().InColour(Qt::red).InBold());
  for (QLabel* title : {ui_->LblPrjNewTitle, ui_->LblPrjOpenTitle}) ApplyLabelLook(title, TLabelLook().InBold().AtSize(11));
  ui_->Label23->SetLinkColour(Qt::red);
  ui_->Label23->setText(ToQt(kDateWarningLink));
  ui_->LCalcKind1->setToolTip(ToQt(kMethodLabelHint));
  // The warning starts hidden; it appears only once stored dates call for it.
  SetDateWarning(false);
  ConnectFields();

  connect(ui_->Label9, &TLinkLabel::clicked, this, [this] { SetProjectPanel(TProjectPanel::OpenProject); });
  connect(ui_->Label21, &TLinkLabel::clicked, this, [this] { SetProjectPanel(TProjectPanel::NewProject); });
  connect(ui_->Label24, &TLinkLabel::clicked, this, [this] { SetProjectPanel(TProjectPanel::OpenProject); });
  connect(ui_->Label38, &TLinkLabel::clicked, this, [this] { SetProjectPanel(TProjectPanel::NewProject); });
  // Both links show the project page through the window.
  for (TLinkLabel* link : {ui_->Label25, ui_->Label37})
    connect(link, &TLinkLabel::clicked, this, [this] { window_.ShowProjectPage(true, true); });
  connect(ui_->Label27, &TLinkLabel::clicked, this, [this] {
    // The project page is shown only when the open command reports success.
    if (window_.Commands().OpenProject(true, {}, {})) window_.ShowProjectPage(true, true);
  });
  connect(ui_->LCalcKind1, &TLinkLabel::clicked, this, &TProjectPage::HandleCalcKindClick);
  connect(ui_->lChLogo, &TLinkLabel::clicked, this, &TProjectPage::ChangeLogo);
  connect(ui_->lDelLogo, &TLinkLabel::clicked, this, &TProjectPage::DeleteLogo);
  connect(ui_->Label23, &TLinkLabel::clicked, this, [this] { ShowInfoBalloon(ui_->Label23); });

  // Every 40 ms; kBalloonHoverTicks consecutive ticks over an info icon open its balloon.
  timer1_.setInterval(40);
  connect(&timer1_, &QTimer::timeout, this, &TProjectPage::Tick);
  timer1_.start();
}

// The timer is stopped before the tiles are freed, so no Tick reaches tiles being released.
TProjectPage::~TProjectPage() {
  timer1_.stop();
  FreeTiles();
}

void TProjectPage::ConnectFields() {
  connect(ui_->EdtPrjName, &QLineEdit::textChanged, this, [this] { HandleProjectDataChange(ui_->EdtPrjName); });
  for (QComboBox* box : {ui_->EdtOpdrGev, ui_->EdtOpdrNem})
    connect(box, &QComboBox::editTextChanged, this, [this, box] { HandleProjectDataChange(box); });
  // A committed date is stored like any other change; refused text is shown back in a message
  // instead of being stored.
  for (TDateField* edit : {ui_->edtPrjAanDat, ui_->EdtPeil, ui_->EdtAanvang}) {
    connect(edit, &TDateField::dateCommitted, this, [this, edit] { HandleProjectDataChange(edit); });
    connect(edit, &TDateField::refused, this, [this](const QString& typed) {
      window_.Messages().ShowMessage(RefusedInputMessage(TInputKind::Date, FromQt(typed)));
    });
  }
  ui_->EdtOpdrGev->lineEdit()->setMaxLength(static_cast<int>(project::kProjectTextLength));
  ui_->EdtOpdrNem->lineEdit()->setMaxLength(static_cast<int>(project::kProjectTextLength));
  ui_->EdtPrjName->setMaxLength(static_cast<int>(project::kProjectTextLength));
  // These fields are filtered so that gaining the focus can reset fieldSnapshot_.
  for (QWidget* field : std::initializer_list<QWidget*>{ui_->EdtPrjName, ui_->EdtOpdrGev, ui_->EdtOpdrNem,
                                                        ui_->edtPrjAanDat, ui_->EdtPeil, ui_->EdtAanvang})
    field->installEventFilter(this);
  connect(ui_->cbIsConcept, &QCheckBox::clicked, this, &TProjectPage::ConceptClicked);
}

// ---- TWindowPage -----------------------------------------------------------

bool TProjectPage::CommitEdit() {
  // Date fields are committed in turn; the first refusal returns false and the later fields are
  // not committed.
  for (TDateField* edit : {ui_->edtPrjAanDat, ui_->EdtPeil, ui_->EdtAanvang})
    if (!edit->Commit()) return false;
  return true;
}

void TProjectPage::LoadFromDocument() {
  LoadProjectFields();
  UpdateLogoDisplay();
}

// Coming to the page always shows the properties panel with fields reloaded from the document; the
// focus is set later through the window.
void TProjectPage::Activate() {
  SetProjectPanel(TProjectPanel::Properties);
  LoadProjectFields();
  UpdateLogoDisplay();
  SetDateWarning(false);
  window_.RunDeferred([this] { FocusFields(); });
}

void TProjectPage::StoreUiState(project::TUiState& state) const {
  // The focused widget or one of its parents up to the page is matched to an id. With none of this
  // page's controls focused, a stored id of this page is cleared, while an id of another page is
  // left alone.
  const int id = IdOfControl(QApplication::focusWidget());
  if (id != 0)
    state.ActiveControl = id;
  else if (ControlOfId(state.ActiveControl) != nullptr)
    state.ActiveControl = 0;
}

void TProjectPage::RestoreUiState(const project::TUiState& state) {
  // After undo and redo: the fields hold the restored document; only the
  // warning is evaluated again.
  StoreProjectFields(true);
  // An id not belonging to this page gives 0, and then no focus change is scheduled.
  restoreFocus_ = ControlOfId(state.ActiveControl) != nullptr ? state.ActiveControl : 0;
  if (restoreFocus_ != 0) window_.RunDeferred([this] { FocusFields(); });
}

void TProjectPage::UpdatePageState() {
  const project::TProjectData& doc = window_.History().Current();
  ui_->LCalcKind1->setText(ToQt(CalculationMethodName(doc.CalcMethod)));
  ui_->lCurIndex->setText(gui::IndexIndicatorText(doc));
  // The same picture as the status bar's, made again only when it changes.
  const TIndexPictureKey key{doc.IndexBinding, doc.IndexPicture.get()};
  // The key holds the binding and the picture pointer, so a new picture object redraws the image
  // even with an unchanged binding.
  if (key != shownIndexPicture_) {
    shownIndexPicture_ = key;
    ui_->imgIndex->setPixmap(IndexIndicatorPicture(doc));
  }
}

// ---- properties ----------------------------------------------------------------

void TProjectPage::LoadProjectFields() {
  const project::TProjectData& doc = window_.History().Current();
  // Both flags are cleared first: setting texts fires the change signals, and with fieldsLoaded_
  // false StoreProjectFields returns without touching the document; fieldSnapshot_ false makes the
  // next real edit open a new undo step.
  fieldsLoaded_ = false;
  fieldSnapshot_ = false;
  ui_->EdtPrjName->setText(ToQt(doc.ProjectName));
  ui_->cbIsConcept->setChecked(doc.Concept);
  // The stored name is added to the drop-down before it is shown, so earlier names stay
  // selectable.
  AddToSortedList(ui_->EdtOpdrGev, ToQt(doc.Client));
  ui_->EdtOpdrGev->setEditText(ToQt(doc.Client));
  AddToSortedList(ui_->EdtOpdrNem, ToQt(doc.Contractor));
  ui_->EdtOpdrNem->setEditText(ToQt(doc.Contractor));
  ui_->EdtPeil->SetDayCount(DateOf(doc.PriceReferenceDate));
  ui_->EdtAanvang->SetDayCount(DateOf(doc.StartOfWorks));
  ui_->edtPrjAanDat->SetDayCount(DateOf(doc.TenderDate));
  SetDateWarning(false);
  fieldsLoaded_ = true;
}

void TProjectPage::StoreProjectFields(bool restoreOnly) {
  bool warning = false;
  if (restoreOnly) {
    // In restore mode nothing is written: the warning follows the shown dates alone, so a price
    // reference day count of 45000 against a start of 44990 shows it.
    warning = ui_->EdtPeil->DayCount() > ui_->EdtAanvang->DayCount();
    UpdateLogoDisplay();
  } else {
    if (!fieldsLoaded_) return;
    if (!fieldSnapshot_) {
      window_.History().BeginStep(true);
      window_.UpdateWindowState();
      fieldSnapshot_ = true;
    }
    project::TProjectData& doc = window_.History().Current();
    warning = !doc.SetProperties(FromQt(ui_->EdtPrjName->text()), FromQt(ui_->EdtOpdrGev->currentText()),
                                 ui_->EdtAanvang->DayCount(), ui_->EdtPeil->DayCount(),
                                 FromQt(ui_->EdtOpdrNem->currentText()));
    // The tender date is written directly after SetProperties, whose false result is what shows
    // the date warning.
    doc.TenderDate = ui_->edtPrjAanDat->DayCount();
  }
  window_.UpdateTitle();
  SetDateWarning(warning);
}

void TProjectPage::HandleProjectDataChange(QWidget* field) {
  StoreProjectFields(false);
  // Only a price reference date change calls ExtendPeriodToPriceMonth, after the new date is
  // stored.
  if (field == ui_->EdtPeil) window_.History().ExtendPeriodToPriceMonth();
}

void TProjectPage::SetDateWarning(bool shown) {
  ui_->Label22->setVisible(shown);
  ui_->Label23->setVisible(shown);
  // The link text is set again each time the warning appears.
  if (shown) ui_->Label23->setText(ToQt(kDateWarningLink));
}

// isHidden rather than isVisible, so the answer does not depend on whether the page itself is on
// screen.
bool TProjectPage::DateWarningShown() const { return !ui_->Label23->isHidden(); }

void TProjectPage::ConceptClicked(bool checked) {
  project::TProject& history = window_.History();
  // Only a real change opens an undo step; the window state is refreshed either way.
  if (checked != history.Current().Concept) {
    history.BeginStep(true);
    history.Current().Concept = checked;
  }
  window_.UpdateWindowState();
}

void TProjectPage::HandleCalcKindClick() {
  project::TProject& history = window_.History();
  // The chosen method is applied inside a new step; when ApplyCalculationMethod returns false the
  // step is dropped and the window state is not refreshed.
  const int chosen = ChooseCalculationMethod(window(), history.Current().CalcMethod, window_.Shell());
  history.BeginStep(false);
  if (!history.Current().ApplyCalculationMethod(chosen)) {
    history.DropStep();
    return;
  }
  history.CommitStep();
  window_.UpdateWindowState();
}

// ---- logo ----------------------------------------------------------------------

void TProjectPage::UpdateLogoDisplay() {
  const project::TProjectData& doc = window_.History().Current();
  // A logo is shown only with the flag set, the pointer set and a non-empty picture; otherwise the
  // default logo takes its place and the delete link is hidden.
  const bool hasLogo = doc.HasLogo && doc.Logo && !doc.Logo->Empty();
  ui_->lChLogo->setEnabled(true);
  // FitLogo only shrinks pictures larger than the logo box, keeping their aspect ratio.
  ui_->imgPrjLogo->setPixmap(hasLogo ? FitLogo(PictureToPixmap(*doc.Logo)) : QPixmap());
  ui_->imgPrjLogo->setVisible(hasLogo);
  ui_->lDelLogo->setVisible(hasLogo);
  ui_->imgDefLogo->setVisible(!hasLogo);
}

void TProjectPage::ChangeLogo() {
  // Without an installed chooser the link does nothing.
  if (!chooseLogoFile_) return;
  const std::optional<std::string> path =
      chooseLogoFile_(window_.Settings().filePath, kLogoFilter, kLogoDialogTitle);
  project::TFileDates dates;
  // A cancelled choice or a file whose dates cannot be read ends here, before any undo step is
  // opened.
  if (!path || !project::ReadFileDates(*path, dates)) return;
  project::TProject& history = window_.History();
  history.BeginStep(false);
  if (history.Current().LoadLogo(*path)) {
    history.CommitStep();
  } else {
    // The old logo stays: the step that would have cleared it is dropped.
    history.DropStep();
    window_.Messages().ShowMessage("Het bestand \"" + FromQt(PathToQt(*path)) +
                                   "\" kan niet als afdruklogo worden gelezen (geen bmp-, jpg-, png-, ico-, "
                                   "emf- of wmf-afbeelding). Het huidige afdruklogo blijft staan.");
  }
  UpdateLogoDisplay();
  window_.UpdateWindowState();
}

void TProjectPage::DeleteLogo() {
  project::TProject& history = window_.History();
  history.BeginStep(true);
  history.Current().ClearLogo();
  UpdateLogoDisplay();
  window_.UpdateWindowState();
}

// ---- balloons ------------------------------------------------------------------

void TProjectPage::ShowInfoBalloon(QWidget* source) {
  // Info icons keep their balloon 5 seconds, the date warning 30 seconds; any other source shows
  // nothing.
  if (source == ui_->imgPrjPeilInfo)
    balloon_->ShowFor(source, QString::fromUtf8(kPeilInfoText), 5000);
  else if (source == ui_->imgPrjAanvInfo)
    balloon_->ShowFor(source, QString::fromUtf8(kAanvangInfoText), 5000);
  else if (source == ui_->Label23)
    balloon_->ShowFor(source, QString::fromUtf8(kDateWarningInfoText), 30000);
}

void TProjectPage::BalloonHoverTick(const QPoint& globalCursor) {
  // The start-of-works icon is tested first.
  QWidget* icon = nullptr;
  // Checked in this order, so where both icons contain the cursor the start-of-works icon wins.
  for (QLabel* candidate : {ui_->imgPrjAanvInfo, ui_->imgPrjPeilInfo}) {
    if (candidate->isVisible() && candidate->rect().contains(candidate->mapFromGlobal(globalCursor))) {
      icon = candidate;
      break;
    }
  }
  // The counter counts consecutive ticks over the same icon, or over none; a change of icon
  // restarts it at zero.
  if (icon == hoverIcon_) {
    ++hoverTicks_;
  } else {
    hoverIcon_ = icon;
    hoverTicks_ = 0;
  }
  // The balloon opens exactly when the count reaches kBalloonHoverTicks, so staying longer over
  // the icon does not open it again.
  if (icon && hoverTicks_ == kBalloonHoverTicks) ShowInfoBalloon(icon);
}

void TProjectPage::Tick() {
  // While the page is hidden, ticks neither count hovering nor reach the tiles.
  if (!isVisible()) return;
  const QPoint cursor = QCursor::pos();
  if (ProjectPanel() == TProjectPanel::Properties) {
    BalloonHoverTick(cursor);
  } else {
    for (TfrmePrjPageItem* tile : tiles_) tile->HoverTick(cursor);
  }
}

// ---- panels and tiles ------------------------------------------------------------

TProjectPanel TProjectPage::ProjectPanel() const {
  // The panel index equals the enum value, so TProjectPanel's order must match the order of the
  // panels.
  return static_cast<TProjectPanel>(ui_->PrjPanels->currentIndex());
}

void TProjectPage::SetProjectPanel(TProjectPanel mode) {
  // Nothing happens when the panel is already shown, so its tiles are not rebuilt. Otherwise the
  // old tiles are freed first; the new-project panel gets one free-project tile and the open panel
  // one tile per path from ShownRecentProjects.
  if (ProjectPanel() == mode) return;
  FreeTiles();
  ui_->PrjPanels->setCurrentIndex(static_cast<int>(mode));
  if (mode == TProjectPanel::NewProject) {
    project::TNewProjectTemplate free;
    free.Caption = project::kFreeProjectCaption;
    AddNewTile(free);
  } else if (mode == TProjectPanel::OpenProject) {
    for (const std::string& path : project::ShownRecentProjects(window_.Settings().RecentProjects))
      AddOpenTile(path);
  }
}

void TProjectPage::ShowStartScreen() {
  window_.ShowProjectPage(true, false);
  // With no recent projects the start screen shows the new-project panel, otherwise the
  // open-project panel.
  SetProjectPanel(window_.Settings().RecentProjects.empty() ? TProjectPanel::NewProject : TProjectPanel::OpenProject);
}

void TProjectPage::AddOpenTile(const std::string& path) {
  auto* tile = new TfrmePrjPageOpenItem(ui_->sPrjOpenContent);
  AddTile(tile, ui_->sPrjOpenContent);
  tile->Init({path});
  connect(tile, &TfrmePrjPageItem::activated, this, [this, tile] { window_.RequestOpenProject(tile->Path(), true); });
}

void TProjectPage::AddNewTile(const project::TNewProjectTemplate& data) {
  auto* tile = new TfrmePrjPageNewItem(ui_->sPrjNewContent);
  AddTile(tile, ui_->sPrjNewContent);
  tile->Init(data);
  connect(tile, &TfrmePrjPageItem::activated, this, [this, tile] { window_.RequestNewProject(&tile->Data()); });
}

void TProjectPage::AddTile(TfrmePrjPageItem* tile, QWidget* scrollContent) {
  auto* layout = static_cast<QBoxLayout*>(scrollContent->layout());
  // count() includes the closing spacer, so names run from prjPageItem0: with two tiles already
  // there count() is 3 and the new tile becomes prjPageItem2.
  tile->setObjectName(QStringLiteral("prjPageItem%1").arg(layout->count() - 1));
  // Below the tiles already there, above the closing spacer.
  layout->insertWidget(layout->count() - 1, tile);
  tiles_.push_back(tile);
}

void TProjectPage::FreeTiles() {
  for (TfrmePrjPageItem* tile : tiles_) {
    tile->ReleaseContent();
    tile->hide();
    // A tile may be the one whose click led here: it goes once its handler
    // has returned.
    tile->deleteLater();
  }
  tiles_.clear();
}

void TProjectPage::FillNewProject(const project::TNewProjectTemplate& data) {
  // Switching panels frees the tiles; data may belong to one of them, and since FreeTiles only
  // schedules deletion it stays readable for the rest of this call.
  SetProjectPanel(TProjectPanel::Properties);
  fieldSnapshot_ = false;
  fieldsLoaded_ = false;
  ui_->EdtPrjName->setText(ToQt(data.Name));
  ui_->EdtOpdrGev->setEditText(ToQt(data.Client));
  ui_->EdtOpdrNem->setEditText(ToQt(data.Contractor));
  // A price reference date of -1 in the template means today.
  ui_->EdtPeil->SetDayCount(data.PriceReferenceDate == -1 ? TodayLocal() : data.PriceReferenceDate);
  fieldsLoaded_ = true;
  // The template goes into the document as one undo step: the new project
  // counts as changed.
  StoreProjectFields(false);
  window_.ShowProjectPage(true, true);
}

// ---- focus -------------------------------------------------------------------------

QWidget* TProjectPage::ControlOfId(int id) const {
  QWidget* const controls[] = {ui_->EdtPrjName, ui_->EdtOpdrGev, ui_->EdtOpdrNem, ui_->edtPrjAanDat,
                               ui_->EdtPeil,    ui_->EdtAanvang, ui_->cbIsConcept};
  const int index = id - kFirstControlId;
  // Any id outside 101 to 107, including 0, gives nullptr.
  return index >= 0 && index < kControlCount ? controls[index] : nullptr;
}

int TProjectPage::IdOfControl(const QWidget* widget) const {
  // Walks from the widget up through its parents and stops at the page, so the line edit inside an
  // editable combo box maps to the combo's id.
  for (; widget != nullptr && widget != this; widget = widget->parentWidget())
    for (int id = kFirstControlId; id < kFirstControlId + kControlCount; ++id)
      if (ControlOfId(id) == widget) return id;
  return 0;
}

void TProjectPage::FocusFields() {
  // Focus is only moved with the window and page visible and the properties panel shown; otherwise
  // a pending restoreFocus_ stays set.
  if (!window()->isVisible() || !isVisible() || ProjectPanel() != TProjectPanel::Properties) return;
  if (restoreFocus_ != 0) {
    QWidget* control = ControlOfId(restoreFocus_);
    restoreFocus_ = 0;
    if (control && control->isEnabled()) control->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The client box is focused first and the project name last, so the name ends up with the focus.
  if (!ui_->EdtPrjName->isEnabled() || !ui_->EdtOpdrGev->isEnabled()) return;
  ui_->EdtOpdrGev->setFocus(Qt::OtherFocusReason);
  ui_->EdtPrjName->setFocus(Qt::OtherFocusReason);
}

bool TProjectPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    // A field that gets the focus starts a new undo step at its first
    // change; the focus coming back from its own popup or from another
    // window does not.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) fieldSnapshot_ = false;
  } else if (event->type() == QEvent::MouseButtonPress &&
             (watched == ui_->imgPrjPeilInfo || watched == ui_->imgPrjAanvInfo)) {
    // Presses on the info icons are swallowed, so only the left-button release opens the balloon.
    return true;
  } else if (event->type() == QEvent::MouseButtonRelease &&
             static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
             (watched == ui_->imgPrjPeilInfo || watched == ui_->imgPrjAanvInfo)) {
    ShowInfoBalloon(static_cast<QWidget*>(watched));
    return true;
  }
  return TWindowPage::eventFilter(watched, event);
}

}  // namespace pc::gui
