/*
 * Builds the pieces that the record table windows share and places modeless dialogs in the main
 * window. A tab's grid holds one page of records while a separate bar holds the position in the
 * whole list, so an event filter on the grid turns the keys that would leave the page into bar
 * actions. The widgets handed back through reference parameters belong to their Qt parents and
 * must not be deleted by the caller. A dialog opened by show_mdi_dialog is closed by
 * close_mdi_dialog, which finds the sub-window again through the form's parent.
 */
#include "tables/table_window.h"

#include "editwin/command_icons.h"
#include "platform/qt/key_codes.h"

#include <QKeyEvent>
#include <QPointer>

namespace nv::tables {

int add_tool_images(QWidget* form, const ToolImage* images, size_t count, int height,
                    std::map<std::string, QToolButton*>& out,
                    const std::function<void(const std::string&)>& click) {
  int x = 6;
  for (size_t i = 0; i < count; ++i) {
    const ToolImage& spec = images[i];
    auto* b = new QToolButton(form);
    b->setObjectName(spec.name);
    b->setText(spec.label);
    b->setToolTip(spec.tooltip);
    // A click leaves the keyboard focus where it was, for example in an open cell editor.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(true);
    QFont bf = form->font();
    bf.setBold(false);
    b->setFont(bf);
    nv::editor::show_tool_picture(b, spec.name);
    // The size hint depends on font and picture, so it is read after both are set. One pixel
    // separates the buttons: one at x = 6 with a width of 24 puts the next at 31.
    b->adjustSize();
    b->setGeometry(x, 3, b->sizeHint().width(), height);
    x += b->width() + 1;
    out[spec.name] = b;
    const std::string name = spec.name;
    QObject::connect(b, &QToolButton::clicked, form, [click, name] { click(name); });
  }
  return x;
}

void add_record_tab(QTabWidget* tb, int16_t t, const char* caption, const char* tip, FlexGrid*& grid,
                    QScrollBar*& bar) {
  auto* page = new QWidget;
  tb->addTab(page, caption);
  grid = new FlexGrid(page);
  grid->setObjectName(QString("GRD%1").arg(t));
  grid->setToolTip(tip);
  grid->setScrollBars(nv::platform::flexScrollBarHorizontal);
  grid->setHighLight(0);
  grid->setWordWrap(true);
  grid->move(4, 4);
  bar = new QScrollBar(Qt::Vertical, page);
  bar->setObjectName(QString("VSCRL%1").arg(t));
  bar->resize(17, 100);
  // A range of a single value leaves nothing to scroll; the window has to widen it for its
  // records.
  bar->setMinimum(1);
  bar->setMaximum(1);
  page_records_by_keys(grid, bar);
}

namespace {
// The keys that page a record table: the grid holds one page of rows, its
// records from the bar's place on, so the keys that would go past its
// rows move the bar as its arrows and page areas do. Down on the last row
// and Up on the first bring the next record in (the grid's own keys
// stopped at its edge and the view stood where it was).
class RecordKeys : public QObject {
 public:
  // The grid is the filter's parent and deletes it. The bar is held by a QPointer, so if it goes
  // first the keys simply fall through to the grid.
  RecordKeys(FlexGrid* grid, QScrollBar* bar) : QObject(grid), grid_(grid), bar_(bar) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o != grid_ || e->type() != QEvent::KeyPress || !bar_) return false;
    const auto* k = static_cast<QKeyEvent*>(e);
    const bool ctrl = k->modifiers() & Qt::ControlModifier;
    // With one header row and 21 rows in all, first is 1 and last is 20: Down on row 20 steps the
    // bar, on row 12 it is left to the grid.
    const int first = grid_->FixedRows(), last = grid_->Rows() - 1;
    QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
    switch (k->key()) {
      case Qt::Key_PageDown:
        action = QAbstractSlider::SliderPageStepAdd;
        break;
      case Qt::Key_PageUp:
        action = QAbstractSlider::SliderPageStepSub;
        break;
      case Qt::Key_Down:
        if (grid_->Row() >= last) action = QAbstractSlider::SliderSingleStepAdd;
        break;
      case Qt::Key_Up:
        if (grid_->Row() <= first) action = QAbstractSlider::SliderSingleStepSub;
        break;
      case Qt::Key_Home:
        if (ctrl) action = QAbstractSlider::SliderToMinimum;
        break;
      case Qt::Key_End:
        if (ctrl) action = QAbstractSlider::SliderToMaximum;
        break;
      default:
        break;
    }
    if (action == QAbstractSlider::SliderNoAction) return false;
    // triggerAction keeps the value within the bar's range, so at either end of the list nothing
    // moves, yet the key is still consumed.
    bar_->triggerAction(action);
    // Home and End get this far only with Ctrl, as no action is chosen without it. The bar moves
    // first, then the current row goes to the matching end of the page.
    if (k->key() == Qt::Key_Home) grid_->setRow(first);
    if (k->key() == Qt::Key_End) grid_->setRow(std::max(first, last));
    return true;
  }

 private:
  FlexGrid* grid_;
  QPointer<QScrollBar> bar_;
};
}  // namespace

void page_records_by_keys(FlexGrid* grid, QScrollBar* bar) { grid->installEventFilter(new RecordKeys(grid, bar)); }

void add_overlay_editors(QWidget* form, QObject* filter, QLineEdit*& dat, QComboBox*& list, QComboBox*& combo,
                         const std::function<void(int16_t&)>& key_press) {
  dat = new QLineEdit(form);
  dat->setObjectName("GRD_DAT");
  list = new QComboBox(form);
  list->setObjectName("GRD_LST");
  combo = new QComboBox(form);
  combo->setObjectName("GRD_COMBO");
  combo->setEditable(true);
  const int editor_h = list->sizeHint().height();
  for (QWidget* e : {static_cast<QWidget*>(dat), static_cast<QWidget*>(list), static_cast<QWidget*>(combo)}) {
    e->resize(100, editor_h);
    e->hide();
    e->installEventFilter(filter);
    auto* keys = nv::platform::KeyCodeFilter::install(e);
    keys->KeyPress = key_press;
  }
  // An editable combo box has an inner line edit with events of its own, such as mouse clicks,
  // which a filter on the combo box alone would miss.
  if (combo->lineEdit()) combo->lineEdit()->installEventFilter(filter);
}

void set_header_cell(FlexGrid* g, int32_t c, const std::string& text, bool left) {
  g->setTextMatrix(0, c, text);
  if (left) {
    // The alignment applies to the grid's current cell, so that cell is moved here and stays on
    // the header afterwards.
    g->setRow(0);
    g->setCol(c);
    g->setCellAlignment(nv::platform::flexAlignLeftCenter);
  }
}

void show_mdi_dialog(QWidget* form, const std::function<void()>& load) {
  QMdiArea* area =
      nv::shell::main_window_hooks().Mdi_Area ? nv::shell::main_window_hooks().Mdi_Area() : nullptr;
  if (area) {
    QMdiSubWindow* sub = area->addSubWindow(form, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    load();
    sub->show();
  } else {
    load();
    form->show();
  }
}

void close_mdi_dialog(QWidget* form) {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
    sub->close();
  else
    form->close();
  // Needed in both cases, since a form shown alone has no sub-window to delete it.
  form->deleteLater();
}

}  // namespace nv::tables
