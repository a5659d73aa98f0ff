#include "platform/qt/flex_grid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleHints>
#include <QStyledItemDelegate>
#include <QThread>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/qt/twips.h"
#include "platform/qt/win_colour.h"

namespace nv::platform {

namespace {

constexpr int kDefaultColPx = 64;

Qt::Alignment qt_alignment(int16_t a, bool number) {
  if (a == flexAlignGeneral) return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
  Qt::Alignment h = a / 3 == 0 ? Qt::AlignLeft : a / 3 == 1 ? Qt::AlignHCenter : Qt::AlignRight;
  Qt::Alignment v = a % 3 == 0 ? Qt::AlignTop : a % 3 == 1 ? Qt::AlignVCenter : Qt::AlignBottom;
  if (a < 0 || a > 8) return Qt::AlignLeft | Qt::AlignVCenter;
  return h | v;
}

// The item views' margin either side of a cell's text (px).
int text_margin_px(const QWidget* w) {
  return w->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
}

// A cell's text that is one number ("1,234.5", "-0,25", "1.5E+30"): its
// value and its decimal mark. Of two marks the last is the decimal one;
// one mark seen more than once groups thousands.
bool number_text(const QString& text, double& value, QChar& mark) {
  const QString t = text.trimmed();
  static const QRegularExpression kNumber(
      QStringLiteral("^[+-]?(?:[0-9][0-9.,]*|[.,][0-9]+)(?:[eE][+-]?[0-9]+)?$"));
  if (t.isEmpty() || !kNumber.match(t).hasMatch()) return false;
  const int dot = t.lastIndexOf(QLatin1Char('.')), comma = t.lastIndexOf(QLatin1Char(','));
  mark = QLatin1Char('.');
  if (dot >= 0 && comma >= 0)
    mark = dot > comma ? QLatin1Char('.') : QLatin1Char(',');
  else if (comma >= 0 && t.count(QLatin1Char(',')) == 1)
    mark = QLatin1Char(',');
  else if (dot >= 0 && t.count(QLatin1Char('.')) > 1)
    mark = QLatin1Char(',');  // dots grouping thousands, no decimals
  std::string plain;
  for (QChar c : t) {
    if (c == mark)
      plain += '.';
    else if (c != QLatin1Char('.') && c != QLatin1Char(','))
      plain += char(c.toLatin1());
  }
  return parse_double(plain, value) && std::isfinite(value);
}

// A number too wide for its room, with fewer figures and its exponent kept
// ("1.0E+30" for 1000000015047466219876688855040.0), never other digits;
// marked "#" when not even one figure fits.
QString fitted_number(double value, QChar mark, const QFontMetrics& metrics, int width) {
  for (int figures = 6; figures >= 0; --figures) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.*E", figures, value);
    QString shown = QString::fromLatin1(buf);
    if (mark != QLatin1Char('.')) shown.replace(QLatin1Char('.'), mark);
    if (metrics.horizontalAdvance(shown) <= width) return shown;
  }
  QString marks(QStringLiteral("#"));
  while (metrics.horizontalAdvance(marks + QLatin1Char('#')) <= width) marks += QLatin1Char('#');
  return marks;
}

// Columns that elide draw their texts on one line with the column's mode.
class ElideDelegate : public QStyledItemDelegate {
 public:
  explicit ElideDelegate(const FlexGrid* grid)
      : QStyledItemDelegate(const_cast<FlexGrid*>(grid)), grid_(grid) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    const FlexElide mode = grid_->ColElide(index.column());
    const int room = option->rect.width() - 2 * text_margin_px(option->widget ? option->widget : grid_);
    // A number never wraps nor is cut, in any column: it is shown with
    // fewer figures.
    double value = 0;
    if (QChar mark; mode == flexElideWrap && number_text(option->text, value, mark) &&
                    option->fontMetrics.horizontalAdvance(option->text) > room) {
      option->features &= ~QStyleOptionViewItem::WrapText;
      option->text = fitted_number(value, mark, option->fontMetrics, room);
      return;
    }
    if (mode == flexElideWrap) return;
    option->features &= ~QStyleOptionViewItem::WrapText;
    option->textElideMode = Qt::ElideRight;
    option->text = FlexGrid::elided(option->text, mode, option->fontMetrics, room);
  }

 private:
  const FlexGrid* grid_;
};

void configure_view(QTableView* v) {
  v->horizontalHeader()->hide();
  v->verticalHeader()->hide();
  v->horizontalHeader()->setMinimumSectionSize(1);
  v->verticalHeader()->setMinimumSectionSize(1);
  v->horizontalHeader()->setDefaultSectionSize(kDefaultColPx);
  v->setSelectionMode(QAbstractItemView::NoSelection);
  v->setEditTriggers(QAbstractItemView::NoEditTriggers);
  v->setTextElideMode(Qt::ElideNone);
  v->setTabKeyNavigation(false);
  v->setCornerButtonEnabled(false);
  v->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  v->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  v->setWordWrap(true);
}

// Return and Tab in a cell's editor, for every window with a grid: the
// editor (and the form's handlers of it) take the key first as they always
// did; the key then goes no further, so a dialog's default button is never
// pressed by it (Qt makes the first button a dialog's default, which closed
// windows as Cancel with the typed value lost). Tab takes the value as
// Return does and moves to the next cell, the focus in the grid, never on a
// button that a Return would press next; a window whose Return itself goes
// on to the next cell's editor keeps that. A grid its window edits with
// editors takes typing: Return on the grid itself presses no button either.
// An editor is known by being one the window names to its grid, wherever
// it stands (over a row the grid's edge cuts, its middle below the cells).
class CellKeys : public QObject {
 public:
  static void install() {
    static CellKeys* keys = nullptr;
    if (keys || !QCoreApplication::instance()) return;
    keys = new CellKeys(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(keys);
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    // A key's way starts at the window system's window, and a release
    // follows its press: a Return that began in a cell is forgotten there
    // (its event object may be another key's next).
    if (e->type() == QEvent::KeyRelease || (e->type() == QEvent::KeyPress && !o->isWidgetType()))
      forget_finished();
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    const bool ret = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    const bool tab = (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
                     !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!ret && !tab) return false;
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) return false;
    if (w->isWindow()) {
      // The last step of the key's way up: a dialog presses its default
      // button here, which a Return typed into a cell never does: one that
      // began in a cell's editor or its grid (the form's handler may have
      // hidden the editor and left the keys on a button), or that finds the
      // dialog's keys there (the program's may be with no window while the
      // dialog waits to be made active).
      if (!ret || !qobject_cast<QDialog*>(w)) return false;
      QWidget* focus = w->focusWidget();
      const auto mine =
          std::find_if(from_cells_.begin(), from_cells_.end(), [e](const CellReturn& c) { return c.e == e; });
      const bool eat =
          mine != from_cells_.end() || (focus && (grid_of_editor(focus) || typing_grid_of(focus)));
      if (mine != from_cells_.end()) from_cells_.erase(mine);
      if (eat) e->accept();
      return eat;
    }
    // Return goes its way: the editor (or the grid) and its form take it.
    if (ret) {
      if (grid_of_editor(w) || typing_grid_of(w)) from_cells_.push_back({e, loop_level()});
      return false;
    }
    FlexGrid* g = grid_of_editor(w);
    if (!g) return false;  // Tab elsewhere, the grid's own included, moves on as in any window
    // Tab: the editor takes a Return, then the next cell is the grid's.
    const bool back = k->key() == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QPointer<QWidget> editor(w);
    QPointer<FlexGrid> grid(g);
    QCoreApplication::sendEvent(w, &enter);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
    if (editor) QCoreApplication::sendEvent(editor, &up);
    // An editor still on show: the value was refused and waits, or the
    // window went on to the next cell's editor itself.
    if (grid && grid->isVisible() && !grid->cell_editor_shown()) {
      grid->setFocus(Qt::TabFocusReason);
      grid->move_to_next_cell(back);
    }
    return true;
  }

 private:
  using QObject::QObject;
  // The Returns that began in a cell and are still on their way up. The
  // cell's handler may run a box of its own (a refusal) whose keys come and
  // go in a loop inside it: the Return that answered the box is the box's,
  // and the one that began in the cell still goes no further than its
  // window when the box has gone.
  struct CellReturn {
    const QEvent* e;
    int level;
  };
  std::vector<CellReturn> from_cells_;
  static int loop_level() { return QThread::currentThread()->loopLevel(); }
  // A key starting (or released) in a loop ends every Return recorded in
  // that loop or one inside it; those of the loops around it still wait.
  void forget_finished() {
    const int level = loop_level();
    std::erase_if(from_cells_, [level](const CellReturn& c) { return c.level >= level; });
  }

  // The grid of the window whose cell editor w is (or is a part of).
  static FlexGrid* grid_of_editor(QWidget* w) {
    if (!w->isVisible() || qobject_cast<QAbstractButton*>(w) || qobject_cast<FlexGrid*>(w)) return nullptr;
    for (FlexGrid* g : w->window()->findChildren<FlexGrid*>())
      if (g->isVisible() && g->has_cell_editor(w)) return g;
    return nullptr;
  }
  // The grid that w is or is part of, when it takes typing: its window
  // edits its cells with editors it names to it.
  static FlexGrid* typing_grid_of(QWidget* w) {
    for (QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
      if (auto* g = qobject_cast<FlexGrid*>(p)) return g->takes_typing() ? g : nullptr;
    return nullptr;
  }
};

}  // namespace

// ---- the model ----

FlexGridModel::FlexGridModel(FlexGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

int FlexGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}
int FlexGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(cols_.size());
}

QVariant FlexGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int r = index.row(), c = index.column();
  const Cell& x = cell(r, c);
  const bool fixed = grid_->fixed_cell(r, c);
  switch (role) {
    case Qt::DisplayRole:
      return qtext(r, c);
    case Qt::BackgroundRole: {
      if (!fixed && grid_->highlight_ != 0 && grid_->in_selection(r, c) &&
          (grid_->row_ != grid_->row_sel_ || grid_->col_ != grid_->col_sel_) &&
          (grid_->highlight_ == 1 || grid_->hasFocus()))
        return QBrush(qcolor_from_win(kSysHighlight));
      int32_t b = x.back != 0 ? x.back : fixed ? grid_->back_fixed_ : grid_->back_;
      return QBrush(qcolor_from_win(b));
    }
    case Qt::ForegroundRole: {
      if (!fixed && grid_->highlight_ != 0 && grid_->in_selection(r, c) &&
          (grid_->row_ != grid_->row_sel_ || grid_->col_ != grid_->col_sel_) &&
          (grid_->highlight_ == 1 || grid_->hasFocus()))
        return QBrush(qcolor_from_win(kSysHighlightText));
      int32_t f = x.fore != 0 ? x.fore : fixed ? grid_->fore_fixed_ : grid_->fore_;
      return QBrush(qcolor_from_win(f));
    }
    case Qt::TextAlignmentRole: {
      const Column& col = cols_[c];
      int16_t a = x.align >= 0 ? x.align : (fixed && col.fixed_align >= 0) ? col.fixed_align : col.align;
      double n = 0;
      return static_cast<int>(
          qt_alignment(a, a == flexAlignGeneral && FlexGrid::sort_number(qtext(r, c), n)));
    }
    case Qt::ToolTipRole: {
      // A cut text shows whole beside the pointer.
      if (cols_[c].elide == flexElideWrap) return {};
      int px = 0;
      for (int k = c; k < c + std::max(1, grid_->columnSpan(r, c)) && k < columnCount(); ++k)
        px += grid_->col_px(k);
      if (grid_->text_width_twips(r, c) <= twips_from_px_x(px)) return {};
      return qtext(r, c);
    }
    case Qt::FontRole:
      if (x.bold) {
        QFont f = grid_->font();
        f.setBold(true);
        return f;
      }
      return {};
    default:
      return {};
  }
}

void FlexGridModel::resize(int rows, int cols) {
  beginResetModel();
  const int old_cols = static_cast<int>(cols_.size());
  const int keep_r = std::min<int>(rows, static_cast<int>(rows_.size()));
  const int keep_c = std::min<int>(cols, old_cols);
  if (cols == old_cols) {
    const bool shrink = rows < static_cast<int>(rows_.size());
    if (!cells_.empty()) cells_.resize(static_cast<size_t>(rows) * cols);
    ends_.resize(static_cast<size_t>(rows) * cols, 0);
    texts_.resize(rows);
    // Rows added at the end start empty.
    for (int r = keep_r; r < rows; ++r) {
      if (!cells_.empty()) std::fill_n(cells_.begin() + static_cast<ptrdiff_t>(r) * cols, cols, Cell{});
      std::fill_n(ends_.begin() + static_cast<ptrdiff_t>(r) * cols, cols, 0u);
      texts_[r].clear();
    }
    if (shrink) {
      cells_.shrink_to_fit();
      ends_.shrink_to_fit();
      texts_.shrink_to_fit();
    }
  } else {
    std::vector<Cell> cells(cells_.empty() ? 0 : static_cast<size_t>(rows) * cols);
    std::vector<uint32_t> ends(static_cast<size_t>(rows) * cols, 0);
    std::vector<std::string> texts(rows);
    for (int r = 0; r < keep_r; ++r) {
      std::string& t = texts[r];
      for (int c = 0; c < keep_c; ++c) {
        if (!cells.empty()) cells[static_cast<size_t>(r) * cols + c] = at(r, c);
        t += text(r, c);
        ends[static_cast<size_t>(r) * cols + c] = static_cast<uint32_t>(t.size());
      }
      for (int c = keep_c; c < cols; ++c)
        ends[static_cast<size_t>(r) * cols + c] = static_cast<uint32_t>(t.size());
    }
    cells_ = std::move(cells);
    ends_ = std::move(ends);
    texts_ = std::move(texts);
  }
  rows_.resize(rows);
  cols_.resize(cols);
  endResetModel();
}

std::string_view FlexGridModel::text(int r, int c) const {
  const size_t i = static_cast<size_t>(r) * cols_.size() + c;
  const uint32_t begin = c == 0 ? 0 : ends_[i - 1];
  return std::string_view(texts_[r]).substr(begin, ends_[i] - begin);
}

QString FlexGridModel::qtext(int r, int c) const {
  const std::string_view t = text(r, c);
  // A text may begin with U+FEFF, which QString::fromUtf8 would drop as a
  // byte-order mark: the cell gives back the text it holds.
  if (t.substr(0, 3) == "\xEF\xBB\xBF")
    return QChar(0xFEFF) + QString::fromUtf8(t.data() + 3, static_cast<qsizetype>(t.size() - 3));
  return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

void FlexGridModel::set_text(int r, int c, std::string_view utf8) {
  const size_t cols = cols_.size(), i = static_cast<size_t>(r) * cols + c;
  const uint32_t begin = c == 0 ? 0 : ends_[i - 1];
  const uint32_t old = ends_[i] - begin;
  texts_[r].replace(begin, old, utf8);
  const int64_t delta = static_cast<int64_t>(utf8.size()) - old;
  if (delta != 0)
    for (size_t k = i; k < static_cast<size_t>(r + 1) * cols; ++k)
      ends_[k] = static_cast<uint32_t>(static_cast<int64_t>(ends_[k]) + delta);
}

void FlexGridModel::set_row(int r, const std::vector<std::string>& utf8) {
  const size_t cols = cols_.size();
  std::string& t = texts_[r];
  t.clear();
  size_t total = 0;
  for (size_t c = 0; c < cols && c < utf8.size(); ++c) total += utf8[c].size();
  t.reserve(total);
  for (size_t c = 0; c < cols; ++c) {
    if (c < utf8.size()) t += utf8[c];
    ends_[static_cast<size_t>(r) * cols + c] = static_cast<uint32_t>(t.size());
  }
  t.shrink_to_fit();
}

void FlexGridModel::move_row(int to, int from) {
  if (to == from) return;
  const size_t cols = cols_.size();
  texts_[to] = std::move(texts_[from]);
  texts_[from].clear();
  std::copy_n(ends_.begin() + static_cast<ptrdiff_t>(from * cols), cols,
              ends_.begin() + static_cast<ptrdiff_t>(to * cols));
  if (!cells_.empty())
    std::copy_n(cells_.begin() + static_cast<ptrdiff_t>(from * cols), cols,
                cells_.begin() + static_cast<ptrdiff_t>(to * cols));
  rows_[to] = rows_[from];
}

void FlexGridModel::clear_row(int r) {
  const size_t cols = cols_.size();
  texts_[r].clear();
  std::fill_n(ends_.begin() + static_cast<ptrdiff_t>(r * cols), cols, 0u);
  if (!cells_.empty()) std::fill_n(cells_.begin() + static_cast<ptrdiff_t>(r * cols), cols, Cell{});
  rows_[r] = Row{};
}

void FlexGridModel::changed(int r0, int c0, int r1, int c1) {
  if (grid_->merge_cells_ != 0) grid_->merges_dirty_ = true;
  if (batch_) {
    batch_dirty_ = true;
    return;
  }
  emit dataChanged(index(r0, c0), index(r1, c1));
}

// ---- the grid ----

FlexGrid::FlexGrid(QWidget* parent)
    : QTableView(parent),
      model_(new FlexGridModel(this)),
      back_(kSysWindow),
      fore_(kSysWindowText),
      back_fixed_(kSysButtonFace),
      fore_fixed_(kSysButtonText),
      back_bkg_(static_cast<int32_t>(0x8000000Cu)) {
  CellKeys::install();
  configure_view(this);
  setModel(model_);
  auto* delegate = new ElideDelegate(this);
  setItemDelegate(delegate);
  for (auto*& f : frozen_) {
    f = new QTableView(this);
    configure_view(f);
    f->setModel(model_);
    f->setItemDelegate(delegate);
    f->setFocusPolicy(Qt::NoFocus);
    f->setFrameShape(QFrame::NoFrame);
    f->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    f->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    f->viewport()->installEventFilter(this);
    f->hide();
  }
  viewport()->setMouseTracking(true);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
    frozen_[0]->verticalScrollBar()->setValue(v);
    snap_scroll(Qt::Vertical);
  });
  // The bar's arrows move one row and its pages the rows shown less one, so
  // the row last shown whole is the next page's first and no row is passed
  // over: the bar's own steps are pixels (a page the whole view, the frozen
  // rows included, passed over a row a page).
  auto step_rows = [this](int action) {
    const bool down =
        action == QAbstractSlider::SliderSingleStepAdd || action == QAbstractSlider::SliderPageStepAdd;
    const bool page =
        action == QAbstractSlider::SliderPageStepAdd || action == QAbstractSlider::SliderPageStepSub;
    if (!page && !down && action != QAbstractSlider::SliderSingleStepSub) return;
    QScrollBar* bar = verticalScrollBar();
    QHeaderView* head = verticalHeader();
    const int frozen = frozen_height_px();
    const int room = viewport()->height() - frozen;
    int top = rowAt(frozen);
    if (top < fixed_rows_) top = std::min(fixed_rows_, Rows() - 1);
    if (top < 0) return;
    auto shown = [&](int r) { return r >= fixed_rows_ && r < Rows() && !isRowHidden(r); };
    int target = top;
    if (page && down) {
      // The last row shown whole becomes the top.
      for (int r = top + 1; r < Rows(); ++r) {
        if (!shown(r)) continue;
        if (head->sectionPosition(r) + rowHeight(r) - head->sectionPosition(top) > room) break;
        target = r;
      }
    } else if (page) {
      // The top row becomes the last shown whole.
      for (int r = top - 1; r >= fixed_rows_; --r) {
        if (!shown(r)) continue;
        if (head->sectionPosition(top) + rowHeight(top) - head->sectionPosition(r) > room) break;
        target = r;
      }
    }
    if (target == top) {
      const int step = down ? 1 : -1;
      for (int r = top + step; r >= fixed_rows_ && r < Rows(); r += step)
        if (shown(r)) {
          target = r;
          break;
        }
    }
    bar->setSliderPosition(
        std::clamp(head->sectionPosition(target) - frozen, bar->minimum(), bar->maximum()));
  };
  connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, step_rows);
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
    frozen_[1]->horizontalScrollBar()->setValue(v);
    snap_scroll(Qt::Horizontal);
  });
  setBackColorBkg(back_bkg_);
  model_->resize(2, 2);
  apply_all_sizes();
  sync_current();
}

FlexGrid::~FlexGrid() = default;

bool FlexGrid::in_range(int32_t r, int32_t c) const { return r >= 0 && c >= 0 && r < Rows() && c < Cols(); }

bool FlexGrid::in_selection(int r, int c) const {
  return r >= std::min(row_, row_sel_) && r <= std::max(row_, row_sel_) && c >= std::min(col_, col_sel_) &&
         c <= std::max(col_, col_sel_);
}

int32_t FlexGrid::Rows() const { return static_cast<int32_t>(model_->rows_.size()); }
int32_t FlexGrid::Cols() const { return static_cast<int32_t>(model_->cols_.size()); }

void FlexGrid::setRows(int32_t n) {
  n = std::max(n, fixed_rows_);
  if (n == Rows()) return;
  model_->resize(n, Cols());
  row_ = std::min(row_, n - 1);
  row_sel_ = std::min(row_sel_, n - 1);
  if (row_ < fixed_rows_ && n > fixed_rows_) row_ = row_sel_ = fixed_rows_;
  merges_dirty_ = merge_cells_ != 0;
  apply_all_sizes();
  sync_current();
}

void FlexGrid::setCols(int32_t n) {
  n = std::max(n, fixed_cols_);
  if (n == Cols()) return;
  model_->resize(Rows(), n);
  col_ = std::min(col_, n - 1);
  col_sel_ = std::min(col_sel_, n - 1);
  if (col_ < fixed_cols_ && n > fixed_cols_) col_ = col_sel_ = fixed_cols_;
  merges_dirty_ = merge_cells_ != 0;
  apply_all_sizes();
  sync_current();
}

void FlexGrid::setFixedRows(int32_t n) {
  fixed_rows_ = std::clamp(n, 0, Rows());
  if (row_ < fixed_rows_ && Rows() > fixed_rows_) row_ = row_sel_ = fixed_rows_;
  layout_frozen();
  sync_current();
  viewport()->update();
}

void FlexGrid::setFixedCols(int32_t n) {
  fixed_cols_ = std::clamp(n, 0, Cols());
  if (col_ < fixed_cols_ && Cols() > fixed_cols_) col_ = col_sel_ = fixed_cols_;
  layout_frozen();
  sync_current();
  viewport()->update();
}

void FlexGrid::setRow(int32_t r) {
  if (r < 0 || r >= Rows()) return;
  row_ = row_sel_ = r;
  sync_current();
}
void FlexGrid::setCol(int32_t c) {
  if (c < 0 || c >= Cols()) return;
  col_ = col_sel_ = c;
  sync_current();
}
void FlexGrid::setRowSel(int32_t r) {
  if (r < 0 || r >= Rows()) return;
  row_sel_ = r;
  viewport()->update();
}
void FlexGrid::setColSel(int32_t c) {
  if (c < 0 || c >= Cols()) return;
  col_sel_ = c;
  viewport()->update();
}

void FlexGrid::sync_current() {
  if (!in_range(row_, col_)) return;
  const QModelIndex i = model_->index(row_, col_);
  if (currentIndex() != i) {
    QSignalBlocker b(selectionModel());
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
  }
  viewport()->update();
}

void FlexGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (!current.isValid() || (current.row() == row_ && current.column() == col_)) return;
  row_ = row_sel_ = current.row();
  col_ = col_sel_ = current.column();
  viewport()->update();
  emit RowColChange();
}

QModelIndex FlexGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  QModelIndex i = QTableView::moveCursor(action, modifiers);
  if (!i.isValid()) return i;
  int r = std::max(i.row(), std::min(fixed_rows_, Rows() - 1));
  int c = std::max(i.column(), std::min(fixed_cols_, Cols() - 1));
  return model_->index(r, c);
}

std::string FlexGrid::Text() const { return TextMatrix(row_, col_); }
void FlexGrid::setText(std::string_view text) {
  if (fill_style_ == 1) {
    const std::string u = ansi_to_utf8(text);
    for_each_range_cell([&](int r, int c) { model_->set_text(r, c, u); });
  } else {
    setTextMatrix(row_, col_, text);
  }
}

std::string FlexGrid::TextMatrix(int32_t r, int32_t c) const {
  return in_range(r, c) ? utf8_to_ansi(model_->text(r, c)) : std::string();
}
void FlexGrid::setTextMatrix(int32_t r, int32_t c, std::string_view text) {
  if (!in_range(r, c)) return;
  const std::string u = ansi_to_utf8(text);
  if (model_->text(r, c) == u) return;
  model_->set_text(r, c, u);
  model_->changed(r, c, r, c);
}
void FlexGrid::set_row_texts(int32_t r, const std::vector<std::string>& texts) {
  if (r < 0 || r >= Rows()) return;
  std::vector<std::string> u;
  u.reserve(texts.size());
  for (const auto& t : texts) u.push_back(ansi_to_utf8(t));
  model_->set_row(r, u);
  model_->changed(r, 0, r, Cols() - 1);
}

std::string FlexGrid::text_utf8(int32_t r, int32_t c) const {
  return in_range(r, c) ? std::string(model_->text(r, c)) : std::string();
}
void FlexGrid::set_row_utf8(int32_t r, const std::vector<std::string>& utf8) {
  if (r < 0 || r >= Rows()) return;
  model_->set_row(r, utf8);
  model_->changed(r, 0, r, Cols() - 1);
}

QString FlexGrid::text_q(int32_t r, int32_t c) const {
  return in_range(r, c) ? model_->qtext(r, c) : QString();
}
void FlexGrid::set_text_q(int32_t r, int32_t c, const QString& text) {
  if (!in_range(r, c)) return;
  const QByteArray u = text.toUtf8();
  const std::string_view v(u.constData(), static_cast<size_t>(u.size()));
  if (model_->text(r, c) == v) return;
  model_->set_text(r, c, v);
  model_->changed(r, c, r, c);
}

template <class F>
void FlexGrid::for_each_range_cell(F f) {
  if (!in_range(row_, col_)) return;
  int r0 = row_, r1 = row_, c0 = col_, c1 = col_;
  if (fill_style_ == 1) {
    r0 = std::min(row_, row_sel_), r1 = std::max(row_, row_sel_);
    c0 = std::min(col_, col_sel_), c1 = std::max(col_, col_sel_);
  }
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) f(r, c);
  model_->changed(r0, c0, r1, c1);
}

int32_t FlexGrid::CellBackColor() const { return in_range(row_, col_) ? model_->at(row_, col_).back : 0; }
void FlexGrid::setCellBackColor(int32_t colour) {
  for_each_range_cell([&](int r, int c) { model_->cell(r, c).back = colour; });
}
int32_t FlexGrid::CellForeColor() const { return in_range(row_, col_) ? model_->at(row_, col_).fore : 0; }
void FlexGrid::setCellForeColor(int32_t colour) {
  for_each_range_cell([&](int r, int c) { model_->cell(r, c).fore = colour; });
}
int16_t FlexGrid::CellAlignment() const {
  if (!in_range(row_, col_)) return 0;
  int16_t a = model_->at(row_, col_).align;
  return a >= 0 ? a : model_->cols_[col_].align;
}
void FlexGrid::setCellAlignment(int16_t a) {
  for_each_range_cell([&](int r, int c) { model_->cell(r, c).align = a; });
}
bool FlexGrid::CellFontBold() const { return in_range(row_, col_) && model_->at(row_, col_).bold; }
void FlexGrid::setCellFontBold(bool b) {
  for_each_range_cell([&](int r, int c) { model_->cell(r, c).bold = b; });
}

int32_t FlexGrid::cell_back_color(int32_t r, int32_t c) const {
  return in_range(r, c) ? model_->at(r, c).back : 0;
}
void FlexGrid::set_cell_back_color(int32_t r, int32_t c, int32_t colour) {
  if (!in_range(r, c) || model_->at(r, c).back == colour) return;
  model_->cell(r, c).back = colour;
  model_->changed(r, c, r, c);
}

void FlexGrid::setBackColor(int32_t c) {
  back_ = c;
  viewport()->update();
}
void FlexGrid::setForeColor(int32_t c) {
  fore_ = c;
  viewport()->update();
}
void FlexGrid::setBackColorFixed(int32_t c) {
  back_fixed_ = c;
  viewport()->update();
}
void FlexGrid::setForeColorFixed(int32_t c) {
  fore_fixed_ = c;
  viewport()->update();
}
void FlexGrid::setBackColorBkg(int32_t c) {
  back_bkg_ = c;
  for (QWidget* w : {viewport(), frozen_[0]->viewport(), frozen_[1]->viewport(), frozen_[2]->viewport()}) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, qcolor_from_win(c));
    w->setPalette(p);
  }
}

int32_t FlexGrid::ColData(int32_t c) const { return c >= 0 && c < Cols() ? model_->cols_[c].data : 0; }
void FlexGrid::setColData(int32_t c, int32_t v) {
  if (c >= 0 && c < Cols()) model_->cols_[c].data = v;
}
int16_t FlexGrid::ColAlignment(int32_t c) const { return c >= 0 && c < Cols() ? model_->cols_[c].align : 0; }
void FlexGrid::setColAlignment(int32_t c, int16_t a) {
  if (c < 0 || c >= Cols()) return;
  model_->cols_[c].align = a;
  model_->changed(0, c, Rows() - 1, c);
}
int16_t FlexGrid::FixedAlignment(int32_t c) const {
  if (c < 0 || c >= Cols()) return 0;
  return model_->cols_[c].fixed_align >= 0 ? model_->cols_[c].fixed_align : model_->cols_[c].align;
}
void FlexGrid::setFixedAlignment(int32_t c, int16_t a) {
  if (c < 0 || c >= Cols()) return;
  model_->cols_[c].fixed_align = a;
  model_->changed(0, c, Rows() - 1, c);
}

int32_t FlexGrid::ColWidth(int32_t c) const { return c >= 0 && c < Cols() ? model_->cols_[c].width : 0; }
void FlexGrid::setColWidth(int32_t c, int32_t twips) {
  if (c < 0 || c >= Cols()) return;
  model_->cols_[c].width = twips < 0 ? -1 : twips;
  apply_col(c);
  layout_frozen();
}

void FlexGrid::setColElide(int32_t c, FlexElide mode) {
  if (c < 0 || c >= Cols()) return;
  model_->cols_[c].elide = mode;
  model_->changed(0, c, Rows() - 1, c);
}

FlexElide FlexGrid::ColElide(int32_t c) const {
  return c < 0 || c >= Cols() ? flexElideWrap : static_cast<FlexElide>(model_->cols_[c].elide);
}

QString FlexGrid::elided(const QString& text, FlexElide mode, const QFontMetrics& metrics, int width) {
  if (mode == flexElideWrap || metrics.horizontalAdvance(text) <= width) return text;
  double value = 0;
  if (QChar mark; number_text(text, value, mark)) return fitted_number(value, mark, metrics, width);
  if (mode == flexElideKeepLastWord) {
    // The indent stays, and the head keeps at least one letter before its
    // ellipsis; else the text is cut at its end like any other.
    int first = 0;
    while (first < text.size() && text[first] == QLatin1Char(' ')) ++first;
    const int blank = text.lastIndexOf(QLatin1Char(' '));
    if (blank > first) {
      // The whole is measured again: a head and a tail measured apart can
      // come to a pixel more together, and the view would cut it once more.
      const QString tail = text.mid(blank);
      for (int room = width - metrics.horizontalAdvance(tail); room > 0; --room) {
        const QString head = metrics.elidedText(text.left(blank), Qt::ElideRight, room);
        if (head.size() <= first + 1) break;
        if (metrics.horizontalAdvance(head + tail) < width) return head + tail;
      }
    }
  }
  return metrics.elidedText(text, Qt::ElideRight, width);
}

int32_t FlexGrid::text_width_twips(int32_t r, int32_t c) const {
  if (!in_range(r, c)) return 0;
  QFont f = font();
  if (model_->at(r, c).bold) f.setBold(true);
  return twips_from_px_x(QFontMetrics(f).horizontalAdvance(model_->qtext(r, c)) + 2 * text_margin_px(this));
}

int FlexGrid::col_px(int c) const {
  int32_t w = model_->cols_[c].width;
  return w < 0 ? kDefaultColPx : px_from_twips_x(w);
}

int FlexGrid::default_row_px() const { return fontMetrics().height() + 3; }

int FlexGrid::row_px(int r) const {
  int32_t h = model_->rows_[r].height;
  if (h == 0) return 0;
  int px = h < 0 ? default_row_px() : px_from_twips_y(h);
  return std::max(px, px_from_twips_y(row_height_min_));
}

void FlexGrid::apply_col(int c) {
  int px = col_px(c);
  for (QTableView* v : {static_cast<QTableView*>(this), frozen_[0], frozen_[1], frozen_[2]}) {
    v->setColumnHidden(c, px == 0);
    if (px > 0) v->setColumnWidth(c, px);
  }
}

void FlexGrid::apply_row(int r) {
  int px = row_px(r);
  for (QTableView* v : {static_cast<QTableView*>(this), frozen_[0], frozen_[1], frozen_[2]}) {
    v->setRowHidden(r, px == 0);
    if (px > 0) v->setRowHeight(r, px);
  }
}

// Only rows whose shown height differs from what they should have: a sort
// or an insertion in a long table then touches few rows.
void FlexGrid::apply_row_if_needed(int r) {
  const int px = row_px(r);
  if (isRowHidden(r) != (px == 0) || (px > 0 && rowHeight(r) != px)) apply_row(r);
}

void FlexGrid::apply_all_sizes() {
  const int def = std::max(default_row_px(), px_from_twips_y(row_height_min_));
  for (QTableView* v : {static_cast<QTableView*>(this), frozen_[0], frozen_[1], frozen_[2]})
    v->verticalHeader()->setDefaultSectionSize(def);
  for (int c = 0; c < Cols(); ++c) apply_col(c);
  for (int r = 0; r < Rows(); ++r)
    if (model_->rows_[r].height >= 0 || isRowHidden(r)) apply_row(r);
  layout_frozen();
}

bool FlexGrid::ColIsVisible(int32_t c) const {
  if (c < 0 || c >= Cols() || isColumnHidden(c)) return false;
  if (c < fixed_cols_) return true;
  int x = columnViewportPosition(c);
  return x >= frozen_width_px() && x + columnWidth(c) <= viewport()->width();
}

int32_t FlexGrid::ColPos(int32_t c) const {
  if (c < 0 || c >= Cols()) return 0;
  return twips_from_px_x(cell_rect_px(fixed_rows_ < Rows() ? fixed_rows_ : 0, c).x());
}

int32_t FlexGrid::LeftCol() const {
  int c = columnAt(frozen_width_px());
  return c < fixed_cols_ ? std::min(fixed_cols_, Cols() - 1) : c;
}
void FlexGrid::setLeftCol(int32_t c) {
  if (c < fixed_cols_ || c >= Cols()) return;
  horizontalScrollBar()->setValue(horizontalHeader()->sectionPosition(c) - frozen_width_px());
}

int32_t FlexGrid::RowFlags(int32_t r) const { return r >= 0 && r < Rows() ? model_->rows_[r].flags : 0; }
void FlexGrid::setRowFlags(int32_t r, int32_t v) {
  if (r >= 0 && r < Rows()) model_->rows_[r].flags = v;
}

int32_t FlexGrid::RowData(int32_t r) const { return r >= 0 && r < Rows() ? model_->rows_[r].data : 0; }
void FlexGrid::setRowData(int32_t r, int32_t v) {
  if (r >= 0 && r < Rows()) model_->rows_[r].data = v;
}

int32_t FlexGrid::RowHeight(int32_t r) const {
  if (r < 0 || r >= Rows()) return 0;
  int32_t h = model_->rows_[r].height;
  if (h == 0) return 0;
  if (h > 0 && h >= row_height_min_) return h;
  return twips_from_px_y(row_px(r));
}
void FlexGrid::setRowHeight(int32_t r, int32_t twips) {
  if (r < 0 || r >= Rows()) return;
  model_->rows_[r].height = twips < 0 ? -1 : twips;
  apply_row(r);
  layout_frozen();
}
void FlexGrid::setRowHeightMin(int32_t twips) {
  row_height_min_ = std::max(0, twips);
  apply_all_sizes();
}

bool FlexGrid::RowIsVisible(int32_t r) const {
  if (r < 0 || r >= Rows() || isRowHidden(r)) return false;
  if (r < fixed_rows_) return true;
  int y = rowViewportPosition(r);
  return y >= frozen_height_px() && y + rowHeight(r) <= viewport()->height();
}

int32_t FlexGrid::RowPos(int32_t r) const {
  if (r < 0 || r >= Rows()) return 0;
  return twips_from_px_y(cell_rect_px(r, fixed_cols_ < Cols() ? fixed_cols_ : 0).y());
}

int32_t FlexGrid::TopRow() const {
  int r = rowAt(frozen_height_px());
  return r < fixed_rows_ ? std::min(fixed_rows_, Rows() - 1) : r;
}
void FlexGrid::setTopRow(int32_t r) {
  if (r < fixed_rows_ || r >= Rows()) return;
  // The scroll range follows rows added a moment ago only once the view has
  // laid itself out again: without this, a new last row could not be
  // scrolled to.
  updateGeometries();
  verticalScrollBar()->setValue(verticalHeader()->sectionPosition(r) - frozen_height_px());
}

void FlexGrid::show_row_whole(int32_t r, int32_t height_px) {
  if (r < fixed_rows_ || r >= Rows() || isRowHidden(r)) return;
  updateGeometries();
  QScrollBar* bar = verticalScrollBar();
  QHeaderView* head = verticalHeader();
  const int frozen = frozen_height_px();
  const int start = head->sectionPosition(r) - frozen;
  const int end = head->sectionPosition(r) + std::max(rowHeight(r), int(height_px)) - viewport()->height();
  if (bar->value() > start) {
    bar->setValue(start);
    return;
  }
  if (bar->value() >= end) return;
  // The grid scrolls by whole rows (the first one shown stands whole): the
  // first row edge at or past the one wanted, never past the row's top.
  int lo = fixed_rows_, hi = r;
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (head->sectionPosition(mid) - frozen >= end)
      hi = mid;
    else
      lo = mid + 1;
  }
  bar->setValue(std::min(head->sectionPosition(lo) - frozen, start));
}

void FlexGrid::show_cell_whole(int32_t editor_height_px) {
  show_row_whole(row_, editor_height_px);
  if (col_ < fixed_cols_ || col_ >= Cols() || isColumnHidden(col_)) return;
  // A column the right edge cuts keeps its place: its editor is as wide as
  // what shows of it.
  QScrollBar* bar = horizontalScrollBar();
  const int start = horizontalHeader()->sectionPosition(col_) - frozen_width_px();
  if (bar->value() > start) bar->setValue(start);
}

void FlexGrid::add_cell_editor(QWidget* editor) {
  if (!editor || has_cell_editor(editor)) return;
  editors_.erase(
      std::remove_if(editors_.begin(), editors_.end(), [](const QPointer<QWidget>& e) { return !e; }),
      editors_.end());
  editors_.emplace_back(editor);
}

bool FlexGrid::has_cell_editor(const QWidget* w) const {
  for (const QPointer<QWidget>& e : editors_)
    if (e && (e == w || e->isAncestorOf(w))) return true;
  return false;
}

bool FlexGrid::takes_typing() const {
  for (const QPointer<QWidget>& e : editors_)
    if (e) return true;
  return false;
}

bool FlexGrid::cell_editor_shown() const {
  for (const QPointer<QWidget>& e : editors_)
    if (e && e->isVisible()) return true;
  return false;
}

bool FlexGrid::move_to_next_cell(bool back) {
  int32_t r = row_, c = col_;
  bool found = false;
  if (next_cell_) {
    found = next_cell_(*this, r, c, back);
  } else {
    auto shown_col = [&](int32_t k) {
      return k >= fixed_cols_ && k < Cols() && !isColumnHidden(k) && columnWidth(k) > 0;
    };
    auto shown_row = [&](int32_t k) {
      return k >= fixed_rows_ && k < Rows() && !isRowHidden(k) && rowHeight(k) > 0;
    };
    const int32_t step = back ? -1 : 1;
    for (int32_t k = c + step; !found && k >= 0 && k < Cols(); k += step)
      if (shown_col(k)) c = k, found = true;
    for (int32_t k = r + step; !found && k >= 0 && k < Rows(); k += step) {
      if (!shown_row(k)) continue;
      for (int32_t j = back ? Cols() - 1 : 0; !found && j >= 0 && j < Cols(); j += step)
        if (shown_col(j)) r = k, c = j, found = true;
    }
  }
  if (!found || !in_range(r, c)) return false;
  setRow(r);
  setCol(c);
  show_row_whole(r);
  scrollTo(model_->index(r, c));
  emit Tabbed();
  return true;
}

int FlexGrid::frozen_width_px() const {
  int w = 0;
  for (int c = 0; c < fixed_cols_ && c < Cols(); ++c)
    if (!isColumnHidden(c)) w += columnWidth(c);
  return w;
}
int FlexGrid::frozen_height_px() const {
  int h = 0;
  for (int r = 0; r < fixed_rows_ && r < Rows(); ++r)
    if (!isRowHidden(r)) h += rowHeight(r);
  return h;
}

QRect FlexGrid::cell_rect_px(int r, int c) const {
  if (!in_range(r, c)) return {};
  int x = horizontalHeader()->sectionPosition(c) - (c >= fixed_cols_ ? horizontalScrollBar()->value() : 0);
  int y = verticalHeader()->sectionPosition(r) - (r >= fixed_rows_ ? verticalScrollBar()->value() : 0);
  int w = isColumnHidden(c) ? 0 : columnWidth(c);
  int h = isRowHidden(r) ? 0 : rowHeight(r);
  return QRect(viewport()->x() + x, viewport()->y() + y, w, h);
}

int32_t FlexGrid::CellLeft() const { return twips_from_px_x(cell_rect_px(row_, col_).x()); }
int32_t FlexGrid::CellTop() const { return twips_from_px_y(cell_rect_px(row_, col_).y()); }
int32_t FlexGrid::CellWidth() const { return twips_from_px_x(cell_rect_px(row_, col_).width()); }
int32_t FlexGrid::CellHeight() const { return twips_from_px_y(cell_rect_px(row_, col_).height()); }

int32_t FlexGrid::Left() const { return control_left(this); }
int32_t FlexGrid::Top() const { return control_top(this); }
int32_t FlexGrid::Width() const { return control_width(this); }
int32_t FlexGrid::Height() const { return control_height(this); }
void FlexGrid::setLeft(double twips) { set_control_left(this, twips); }
void FlexGrid::setTop(double twips) { set_control_top(this, twips); }
void FlexGrid::setWidth(double twips) { set_control_width(this, twips); }
void FlexGrid::setHeight(double twips) { set_control_height(this, twips); }

void FlexGrid::setRedraw(bool on) {
  if (on == redraw_) return;
  redraw_ = on;
  model_->batch_ = !on;
  if (on && model_->batch_dirty_) {
    model_->batch_dirty_ = false;
    if (Rows() > 0 && Cols() > 0)
      emit model_->dataChanged(model_->index(0, 0), model_->index(Rows() - 1, Cols() - 1));
  }
  setUpdatesEnabled(on);
  if (on) viewport()->update();
}

void FlexGrid::setHighLight(int16_t h) {
  highlight_ = h;
  viewport()->update();
}

void FlexGrid::setScrollBars(int16_t s) {
  scroll_bars_ = s;
  setHorizontalScrollBarPolicy((s & 1) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy((s & 2) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void FlexGrid::setMergeCells(int16_t m) {
  merge_cells_ = m;
  merges_dirty_ = true;
  viewport()->update();
}
bool FlexGrid::MergeRow(int32_t r) const { return r >= 0 && r < Rows() && model_->rows_[r].merge; }
void FlexGrid::setMergeRow(int32_t r, bool on) {
  if (r < 0 || r >= Rows()) return;
  model_->rows_[r].merge = on;
  merges_dirty_ = true;
  viewport()->update();
}
bool FlexGrid::MergeCol(int32_t c) const { return c >= 0 && c < Cols() && model_->cols_[c].merge; }
void FlexGrid::setMergeCol(int32_t c, bool on) {
  if (c < 0 || c >= Cols()) return;
  model_->cols_[c].merge = on;
  merges_dirty_ = true;
  viewport()->update();
}

void FlexGrid::update_merges() {
  merges_dirty_ = false;
  std::array<QTableView*, 4> views{this, frozen_[0], frozen_[1], frozen_[2]};
  for (QTableView* v : views) v->clearSpans();
  if (merge_cells_ == flexMergeNever) return;
  const int rows = Rows(), cols = Cols();
  std::vector<char> taken(static_cast<size_t>(rows) * cols, 0);
  auto span = [&](int r, int c, int nr, int nc) {
    for (QTableView* v : views) v->setSpan(r, c, nr, nc);
    for (int i = r; i < r + nr; ++i)
      for (int j = c; j < c + nc; ++j) taken[static_cast<size_t>(i) * cols + j] = 1;
  };
  // Rows first: neighbours with the same text join. Merging stays inside
  // the frozen or the scrolling part, so a span never straddles an overlay.
  for (int r = 0; r < rows; ++r) {
    if (!model_->rows_[r].merge) continue;
    for (int c = 0; c < cols;) {
      const std::string_view t = model_->text(r, c);
      int e = c + 1;
      while (e < cols && !t.empty() && model_->text(r, e) == t && (e < fixed_cols_) == (c < fixed_cols_)) ++e;
      if (e - c > 1) span(r, c, 1, e - c);
      c = e;
    }
  }
  for (int c = 0; c < cols; ++c) {
    if (!model_->cols_[c].merge) continue;
    for (int r = 0; r < rows;) {
      const std::string_view t = model_->text(r, c);
      int e = r + 1;
      if (!taken[static_cast<size_t>(r) * cols + c])
        while (e < rows && !t.empty() && !taken[static_cast<size_t>(e) * cols + c] &&
               model_->text(e, c) == t && (e < fixed_rows_) == (r < fixed_rows_) &&
               ((merge_cells_ != flexMergeRestrictColumns && merge_cells_ != flexMergeRestrictAll) ||
                c == 0 || model_->text(e, c - 1) == model_->text(r, c - 1)))
          ++e;
      if (e - r > 1) span(r, c, e - r, 1);
      r = e;
    }
  }
}

bool FlexGrid::sort_number(const QString& text, double& out) {
  const std::string s = text.trimmed().toStdString();
  if (s.empty()) return false;
  if (parse_double(s, out)) return true;
  std::string t = s;
  if (t.find('.') == std::string::npos) std::replace(t.begin(), t.end(), ',', '.');
  return parse_double(t, out);
}

void FlexGrid::setSort(int16_t mode) {
  if (mode <= flexSortNone || mode > flexSortStringDescending || Rows() <= fixed_rows_) return;
  int r0 = std::min(row_, row_sel_), r1 = std::max(row_, row_sel_);
  if (r0 == r1 || r0 < fixed_rows_) r0 = fixed_rows_, r1 = Rows() - 1;
  const int c0 = std::min(col_, col_sel_), c1 = std::max(col_, col_sel_);
  const bool descending = mode % 2 == 0;
  // Each row's keys once: a sort of many rows compares each row often.
  struct Key {
    QString text;
    double number = 0;
    bool is_number = false;
  };
  const int key_cols = c1 - c0 + 1;
  std::vector<Key> keys(static_cast<size_t>(r1 - r0 + 1) * key_cols);
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) {
      Key& k = keys[static_cast<size_t>(r - r0) * key_cols + (c - c0)];
      k.text = model_->qtext(r, c);
      if (mode <= flexSortGenericDescending)
        k.is_number = sort_number(k.text, k.number);
      else if (mode <= flexSortNumericDescending)
        k.number = vb_val(k.text.toStdString());
    }
  auto compare = [&](int a, int b) -> int {  // <0, 0, >0 ascending
    for (int c = 0; c < key_cols; ++c) {
      const Key& x = keys[static_cast<size_t>(a - r0) * key_cols + c];
      const Key& y = keys[static_cast<size_t>(b - r0) * key_cols + c];
      int v = 0;
      if (mode <= flexSortGenericDescending) {
        if (x.is_number && y.is_number)
          v = x.number < y.number ? -1 : x.number > y.number ? 1 : 0;
        else if (x.is_number != y.is_number)
          v = x.is_number ? -1 : 1;
        else
          v = x.text.compare(y.text, Qt::CaseInsensitive);
      } else if (mode <= flexSortNumericDescending) {
        v = x.number < y.number ? -1 : x.number > y.number ? 1 : 0;
      } else {
        v = x.text.compare(y.text,
                           mode <= flexSortStringNoCaseDescending ? Qt::CaseInsensitive : Qt::CaseSensitive);
      }
      if (v != 0) return v;
    }
    return 0;
  };
  std::vector<int> order(r1 - r0 + 1);
  std::iota(order.begin(), order.end(), r0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    int v = compare(a, b);
    return descending ? v > 0 : v < 0;
  });
  const int cols = Cols();
  std::vector<FlexGridModel::Cell> cells(static_cast<size_t>(order.size()) * cols);
  std::vector<uint32_t> ends(static_cast<size_t>(order.size()) * cols);
  std::vector<std::string> texts(order.size());
  std::vector<FlexGridModel::Row> rows(order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    rows[i] = model_->rows_[order[i]];
    texts[i] = std::move(model_->texts_[order[i]]);
    for (int c = 0; c < cols; ++c) {
      cells[i * cols + c] = model_->at(order[i], c);
      ends[i * cols + c] = model_->ends_[static_cast<size_t>(order[i]) * cols + c];
    }
  }
  for (size_t i = 0; i < order.size(); ++i) {
    const int r = r0 + static_cast<int>(i);
    model_->rows_[r] = rows[i];
    model_->texts_[r] = std::move(texts[i]);
    for (int c = 0; c < cols; ++c) {
      if (!model_->cells_.empty()) model_->cell(r, c) = cells[i * cols + c];
      model_->ends_[static_cast<size_t>(r) * cols + c] = ends[i * cols + c];
    }
  }
  for (int r = r0; r <= r1; ++r) apply_row_if_needed(r);
  model_->changed(r0, 0, r1, cols - 1);
}

void FlexGrid::Clear() {
  model_->cells_.clear();
  model_->cells_.shrink_to_fit();
  for (auto& t : model_->texts_) t.clear();
  std::fill(model_->ends_.begin(), model_->ends_.end(), 0u);
  if (Rows() > 0 && Cols() > 0) model_->changed(0, 0, Rows() - 1, Cols() - 1);
}

void FlexGrid::AddItem(std::string_view tab_separated, int32_t index) {
  const int rows = Rows();
  if (index < 0 || index > rows) index = rows;
  setRows(rows + 1);
  // Move the rows below the insertion point down by one.
  for (int r = rows; r > index; --r) model_->move_row(r, r - 1);
  model_->clear_row(index);
  size_t start = 0;
  for (int c = 0; c < Cols() && start <= tab_separated.size(); ++c) {
    size_t end = tab_separated.find('\t', start);
    if (end == std::string_view::npos) end = tab_separated.size();
    model_->set_text(index, c, ansi_to_utf8(tab_separated.substr(start, end - start)));
    start = end + 1;
  }
  for (int r = index; r < Rows(); ++r) apply_row_if_needed(r);
  model_->changed(index, 0, Rows() - 1, Cols() - 1);
}

void FlexGrid::RemoveItem(int32_t index) {
  if (index < fixed_rows_ || index >= Rows() || Rows() <= fixed_rows_ + 1) return;
  for (int r = index; r + 1 < Rows(); ++r) model_->move_row(r, r + 1);
  setRows(Rows() - 1);
  for (int r = index; r < Rows(); ++r) apply_row_if_needed(r);
  model_->changed(index, 0, Rows() - 1, Cols() - 1);
}

void FlexGrid::layout_frozen() {
  const QRect vp = viewport()->geometry();
  const int fw = std::min(frozen_width_px(), vp.width());
  const int fh = std::min(frozen_height_px(), vp.height());
  frozen_[0]->setGeometry(vp.x(), vp.y(), fw, vp.height());
  frozen_[1]->setGeometry(vp.x(), vp.y(), vp.width(), fh);
  frozen_[2]->setGeometry(vp.x(), vp.y(), fw, fh);
  frozen_[0]->setVisible(fw > 0);
  frozen_[1]->setVisible(fh > 0);
  frozen_[2]->setVisible(fw > 0 && fh > 0);
  frozen_[0]->verticalScrollBar()->setValue(verticalScrollBar()->value());
  frozen_[1]->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
  frozen_[0]->raise();
  frozen_[1]->raise();
  frozen_[2]->raise();
}

void FlexGrid::snap_scroll(Qt::Orientation o) {
  if (snapping_) return;
  QScrollBar* bar = o == Qt::Vertical ? verticalScrollBar() : horizontalScrollBar();
  if (bar->value() >= bar->maximum()) return;
  const int frozen = o == Qt::Vertical ? frozen_height_px() : frozen_width_px();
  const int k = o == Qt::Vertical ? rowAt(frozen) : columnAt(frozen);
  if (k < 0) return;
  const int pos = o == Qt::Vertical ? rowViewportPosition(k) : columnViewportPosition(k);
  const int size = o == Qt::Vertical ? rowHeight(k) : columnWidth(k);
  int shift = pos - frozen;  // <= 0: part of section k is under the frozen part
  if (shift == 0) return;
  if (-shift * 2 > size) shift += size;
  snapping_ = true;
  bar->setValue(bar->value() + shift);
  snapping_ = false;
}

void FlexGrid::resizeEvent(QResizeEvent* e) {
  QTableView::resizeEvent(e);
  layout_frozen();
}

void FlexGrid::paintEvent(QPaintEvent* e) {
  if (merges_dirty_) update_merges();
  QTableView::paintEvent(e);
}

void FlexGrid::scrollContentsBy(int dx, int dy) {
  QTableView::scrollContentsBy(dx, dy);
  layout_frozen();
  emit Scroll();
}

// The cell a mouse event is on. A click or double-click stays on the cell
// it began on: where its first press (or the click) brought a cut row into
// view, its editor laid over it, the grid has scrolled under the pointer,
// and the point of the release, the second press or the double-click now
// stands over another row, whose editor it would open. The toolkit sends
// these events in more than one order (a second press before or after the
// double-click, or none), so each is weighed alone: near the first press
// and, for a press, within the double-click time of it; a release ends a
// press of the gesture.
QModelIndex FlexGrid::gesture_index(QTableView* view, const QMouseEvent* e) {
  const QStyleHints* hints = QGuiApplication::styleHints();
  Gesture& g = gesture_;
  const bool near = g.row >= 0 && (e->globalPosition() - g.global).manhattanLength() <=
                                      std::max(hints->mouseDoubleClickDistance(), 1);
  const bool release = e->type() == QEvent::MouseButtonRelease;
  const bool ours = near && (release ? g.held
                                     : e->timestamp() >= g.time &&
                                           e->timestamp() - g.time <= quint64(hints->mouseDoubleClickInterval()));
  const QModelIndex here = view->indexAt(e->position().toPoint());
  if (!ours) {
    if (release) {
      g.held = false;
      return here;
    }
    g = {e->timestamp(),
         e->globalPosition(),
         horizontalScrollBar()->value(),
         verticalScrollBar()->value(),
         here.isValid() ? here.row() : -1,
         here.isValid() ? here.column() : -1,
         true,
         e->type() == QEvent::MouseButtonDblClick,
         false,
         false};
    return here;
  }
  g.held = !release;
  // A second press the window system timed, or its double-click, makes
  // the gesture a double-click (a press of no time, as a program sends
  // one, is a click of its own).
  if (!release && (e->type() == QEvent::MouseButtonDblClick || e->timestamp() != 0)) g.doubled = true;
  const bool scrolled = horizontalScrollBar()->value() != g.scroll_x || verticalScrollBar()->value() != g.scroll_y;
  if (scrolled && g.row < Rows() && g.col < Cols()) return model_->index(g.row, g.col);
  return here;
}

void FlexGrid::handle_double_click(QTableView* view, QMouseEvent* e) {
  const QModelIndex i = gesture_index(view, e);
  if (i.isValid()) {
    mouse_row_ = i.row();
    mouse_col_ = i.column();
  }
  emit DblClick();
}

void FlexGrid::handle_press(QTableView* view, QMouseEvent* e, bool press) {
  const QModelIndex i = gesture_index(view, e);
  if (i.isValid()) {
    mouse_row_ = i.row();
    mouse_col_ = i.column();
  }
  const int button = e->button() == Qt::LeftButton ? 1 : e->button() == Qt::RightButton ? 2 : 4;
  int shift = 0;
  if (e->modifiers() & Qt::ShiftModifier) shift |= 1;
  if (e->modifiers() & Qt::ControlModifier) shift |= 2;
  if (e->modifiers() & Qt::AltModifier) shift |= 4;
  const QPointF p = view->viewport()->mapTo(this, e->position().toPoint());
  const float x = static_cast<float>(twips_from_px_x(static_cast<int>(p.x())));
  const float y = static_cast<float>(twips_from_px_y(static_cast<int>(p.y())));
  if (press) {
    setFocus(Qt::MouseFocusReason);
    if (i.isValid() && !fixed_cell(i.row(), i.column())) {
      bool moved = i.row() != row_ || i.column() != col_;
      row_ = row_sel_ = i.row();
      col_ = col_sel_ = i.column();
      sync_current();
      if (moved) emit RowColChange();
    }
    emit MouseDown(button, shift, x, y);
  } else {
    emit MouseUp(button, shift, x, y);
    if (e->button() != Qt::LeftButton || !i.isValid()) return;
    // A double-click is one click and its DblClick, as the old grid raised
    // them: the release of its second press clicks no more, so a cell a
    // click flips is flipped once. A click that laid an editor over its
    // cell is the exception: the window lays it again (the second press may
    // have closed it), as it always did.
    if (gesture_.doubled) {
      if (in_click_)
        gesture_.second_waits = true;
      else if (gesture_.opened_editor)
        emit Click();
      return;
    }
    in_click_ = true;
    emit Click();
    in_click_ = false;
    gesture_.opened_editor = cell_editor_shown();
    if (gesture_.second_waits) {
      gesture_.second_waits = false;
      if (gesture_.opened_editor) emit Click();
    }
  }
}

bool FlexGrid::eventFilter(QObject* o, QEvent* e) {
  for (QTableView* f : frozen_) {
    if (o != f->viewport()) continue;
    switch (e->type()) {
      case QEvent::MouseButtonPress:
        handle_press(f, static_cast<QMouseEvent*>(e), true);
        return true;
      case QEvent::MouseButtonRelease:
        handle_press(f, static_cast<QMouseEvent*>(e), false);
        return true;
      case QEvent::MouseButtonDblClick:
        handle_double_click(f, static_cast<QMouseEvent*>(e));
        return true;
      case QEvent::MouseMove: {
        const QModelIndex i = f->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint());
        if (i.isValid()) set_mouse_cell(i.row(), i.column());
        return true;
      }
      case QEvent::Wheel:
        wheelEvent(static_cast<QWheelEvent*>(e));
        return true;
      default:
        return false;
    }
  }
  return QTableView::eventFilter(o, e);
}

void FlexGrid::mousePressEvent(QMouseEvent* e) { handle_press(this, e, true); }
void FlexGrid::mouseReleaseEvent(QMouseEvent* e) { handle_press(this, e, false); }
void FlexGrid::mouseDoubleClickEvent(QMouseEvent* e) { handle_double_click(this, e); }
void FlexGrid::mouseMoveEvent(QMouseEvent* e) {
  const QModelIndex i = indexAt(e->position().toPoint());
  if (i.isValid()) set_mouse_cell(i.row(), i.column());
}

void FlexGrid::wheelEvent(QWheelEvent* e) {
  const int steps = e->angleDelta().y() / 120;
  if (steps != 0) emit Wheel(steps);
  // Record tables page with their own scroll bar: the grid itself moves
  // only when it shows a vertical scroll bar.
  if (scroll_bars_ & 2)
    QTableView::wheelEvent(e);
  else
    e->accept();
}

namespace {

class GridKeyPass : public QObject {
 public:
  GridKeyPass(QComboBox* list, std::function<FlexGrid*()> grid, std::function<void()> leave)
      : QObject(list), list_(list), grid_(std::move(grid)), leave_(std::move(leave)) {}

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    switch (k->key()) {
      case Qt::Key_Home:
      case Qt::Key_End:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
        break;
      default:
        return false;
    }
    if (list_->isEditable() || (list_->view() && list_->view()->isVisible())) return false;
    if (e->type() == QEvent::KeyRelease) return true;
    if (leave_) leave_();
    if (FlexGrid* g = grid_ ? grid_() : nullptr) {
      QKeyEvent copy(QEvent::KeyPress, k->key(), k->modifiers(), k->text(), k->isAutoRepeat(), k->count());
      QApplication::sendEvent(g, &copy);
      if (list_->isHidden()) g->setFocus();
    }
    return true;
  }

 private:
  QComboBox* list_;
  std::function<FlexGrid*()> grid_;
  std::function<void()> leave_;
};

}  // namespace

bool focus_leaves_cell(const QObject* editor, const QEvent* e) {
  if (e->type() != QEvent::FocusOut) return false;
  if (static_cast<const QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason) return true;
  const auto* w = qobject_cast<const QWidget*>(editor);
  const QWidget* modal = QApplication::activeModalWidget();
  return !(w && modal && modal->window() != w->window());
}

void hide_cell_editor(QWidget* editor, QWidget* grid) {
  if (!editor) return;
  // The window's own focus child: right after a box its window may not be
  // active again yet, and takes the focus back only when it is.
  const QWidget* focus = editor->window()->focusWidget();
  if (grid && grid->isVisible() && focus && (focus == editor || editor->isAncestorOf(focus))) grid->setFocus();
  editor->hide();
}

void pass_grid_keys(QComboBox* list, std::function<FlexGrid*()> grid, std::function<void()> leave) {
  if (list) list->installEventFilter(new GridKeyPass(list, std::move(grid), std::move(leave)));
}

}  // namespace nv::platform
