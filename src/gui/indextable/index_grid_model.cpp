/*
 * Presents the open document's index table as a Qt table model without holding a copy of it: every
 * call fetches the document through document_, so the model follows each undo step. Qt's 0-based
 * rows and columns become the table's 1-based months and component positions. Each cell's text,
 * colour, font and tooltip come from ShownFigure's state, with the price reference month
 * overriding the colour. Typed text goes to commit_ unchanged. Rebuild, RefreshColumn and
 * RefreshAll are how attached views learn that the document changed, since the model has nothing
 * of its own to compare.
 */
#include "gui/indextable/index_grid_model.h"

#include "common/number_text.h"
#include "gui/common/qt_text.h"
#include "indextable/figure_clipboard.h"

namespace pc::gui {
namespace {

// Indexed by KeyMonth(key) - 1, so month 1 gives "januari".
const char* const kMonthNames[] = {"januari", "februari", "maart",     "april",   "mei",      "juni",
                                   "juli",    "augustus", "september", "oktober", "november", "december"};

}  // namespace

TIndexGridModel::TIndexGridModel(TDocumentSource document, TCommit commit, QObject* parent)
    : QAbstractTableModel(parent), document_(std::move(document)), commit_(std::move(commit)) {
  italic_.setItalic(true);
}

// Null when there is no document or the document has no index table. Every Qt callback checks for
// this and then reports no rows, no columns and empty data.
const TBDConfig* TIndexGridModel::Table() const {
  const project::TProjectData* doc = document_();
  return doc ? doc->IndexTable.get() : nullptr;
}

// Without a document the key is 0. Table() is then null too, so the callbacks return before
// comparing months.
TMonthKey TIndexGridModel::HighlightMonth() const {
  const project::TProjectData* doc = document_();
  return doc ? MonthKeyOf(doc->PriceReferenceDate) : 0;
}

QString TIndexGridModel::MonthCaption(TMonthKey key) {
  // An invalid key gives an empty caption instead of indexing past the month names.
  if (!IsValidMonthKey(key)) return {};
  return QStringLiteral("%1, %2")
      .arg(QString::fromLatin1(kMonthNames[KeyMonth(key) - 1]))
      .arg(YearOfIndex(KeyYearIndex(key)));
}

int TIndexGridModel::rowCount(const QModelIndex& parent) const {
  const TBDConfig* t = Table();
  return parent.isValid() || !t ? 0 : t->MonthCount();
}

int TIndexGridModel::columnCount(const QModelIndex& parent) const {
  const TBDConfig* t = Table();
  return parent.isValid() || !t ? 0 : t->Count();
}

QVariant TIndexGridModel::data(const QModelIndex& index, int role) const {
  const TBDConfig* t = Table();
  if (!t || !index.isValid()) return {};
  // Position and row count from 1, as ShownFigure and MonthAt expect; column 0 is component
  // position 1.
  const int position = index.column() + 1;
  const int row = index.row() + 1;
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
      const TShownFigure f = ShownFigure(*t, position, row);
      // An empty figure gives empty text in both roles, so an editor opened on it starts blank.
      if (f.State == TFigureState::Empty) return QString();
      const QString text = QString::fromLatin1(FormatTwoDecimals(2, f.Figure));
      // The editor gets the figure alone; the grid marks a provisional one.
      return role == Qt::DisplayRole && f.Provisional ? text + QStringLiteral(" *") : text;
    }
    case Qt::ToolTipRole:
      if (ShownFigure(*t, position, row).Provisional) return QStringLiteral("voorlopig cijfer");
      return {};
    case Qt::TextAlignmentRole: return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    // Precedence is highlight month, then carried forward, then trend, then provisional, then own.
    // A carried-forward figure in the price reference month is therefore red, yet still italic
    // under FontRole.
    case Qt::ForegroundRole: {
      const TFigureState state = ShownFigure(*t, position, row).State;
      if (t->MonthAt(row) == HighlightMonth()) return kHighlightColour;
      if (state == TFigureState::CarriedForward) return kCarriedColour;
      if (state == TFigureState::Trend) return kTrendColour;
      if (ShownFigure(*t, position, row).Provisional) return kProvisionalColour;
      return kOwnColour;
    }
    case Qt::FontRole: {
      const TFigureState state = ShownFigure(*t, position, row).State;
      const bool highlight = t->MonthAt(row) == HighlightMonth();
      // Carried-forward figures are always italic. Trend figures are italic except in the
      // highlighted month.
      if (state == TFigureState::CarriedForward || (state == TFigureState::Trend && !highlight)) return italic_;
      return {};
    }
    default: return {};
  }
}

QVariant TIndexGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  const TBDConfig* t = Table();
  if (!t) return {};
  if (orientation == Qt::Horizontal) {
    if (role == Qt::DisplayRole) return ToQt(t->ComponentCaptionAt(section + 1));
    if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignCenter);
    return {};
  }
  const TMonthKey key = t->MonthAt(section + 1);
  if (role == Qt::DisplayRole) return MonthCaption(key);
  if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
  if (role == Qt::ForegroundRole) return key == HighlightMonth() ? kHighlightColour : kOwnColour;
  return {};
}

Qt::ItemFlags TIndexGridModel::flags(const QModelIndex& index) const {
  const TBDConfig* t = Table();
  if (!index.isValid() || !t) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  // Cells can be edited only in an editable table; other kinds allow selection alone.
  if (t->TableKind() == table_kind::kEditable) f |= Qt::ItemIsEditable;
  return f;
}

bool TIndexGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // The text is passed to commit_ as typed. The model stores nothing itself, so what the cell
  // shows next is read from the document through data().
  if (role != Qt::EditRole || !index.isValid() || !commit_) return false;
  commit_(index.column() + 1, index.row() + 1, value.toString());
  return true;
}

// A copy of the grid's font, made italic, so italic cells keep the grid's family and size.
void TIndexGridModel::SetGridFont(const QFont& font) {
  italic_ = font;
  italic_.setItalic(true);
}

// With no internal state, an empty reset just makes the views ask again for the row and column
// counts and every cell.
void TIndexGridModel::Rebuild() {
  beginResetModel();
  endResetModel();
}

// `position` counts from 1. A position outside the columns, or a table with no months, sends no
// signal.
void TIndexGridModel::RefreshColumn(int position) {
  const int rows = rowCount();
  if (position < 1 || position > columnCount() || rows == 0) return;
  Q_EMIT dataChanged(index(0, position - 1), index(rows - 1, position - 1));
}

void TIndexGridModel::RefreshAll() {
  const int rows = rowCount();
  const int columns = columnCount();
  if (rows > 0 && columns > 0) Q_EMIT dataChanged(index(0, 0), index(rows - 1, columns - 1));
  // The component captions are refreshed as well; the month captions in the vertical header are
  // not.
  if (columns > 0) Q_EMIT headerDataChanged(Qt::Horizontal, 0, columns - 1);
}

}  // namespace pc::gui
