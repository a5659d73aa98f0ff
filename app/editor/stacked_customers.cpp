/*
 * Moves the selected customers together and lets the user open or delete one of several customers
 * on a main. Both move commands gather their points and the tap answer first, then run
 * each_selected, which passes each live customer's coordinates to a lambda and stores the result
 * through place_cust. The pipe command opens a lone attached customer directly and lists several
 * in the chooser. At most one chooser is current: loading unloads the one before it, and
 * Form_Unload stores the window's placement once, whichever way it closes.
 */
#include "editor/stacked_customers.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <vector>

#include "base/form_placement.h"
#include "base/main_window_hooks.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "editing/command_support.h"
#include "editing/edit_customers.h"
#include "editing/edit_fields.h"
#include "editing/edit_seams.h"
#include "editing/entry_page.h"
#include "editing/highlight.h"
#include "editing/undo_journal.h"
#include "editor/service_edits.h"
#include "editwin/edit_state.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"
#include "editwin/typed_point.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

constexpr int16_t kDeleteKey = 46;

// The chooser deletes itself on close, and the QPointer then turns null, so customer_chooser never
// hands out a dangling pointer.
QPointer<Pop_Cust_X>& chooser_ptr() {
  static QPointer<Pop_Cust_X> p;
  return p;
}
nv::shell::FormRecord& record() {
  return nv::shell::form_placement_state().Form_Table[nv::shell::kFormPop_Cust_X];
}

// A point typed or clicked at the last wait; false when it is refused.
bool typed_point(int16_t command, double& x, double& y) {
  float z = 0;
  int16_t status = 0;
  Parse_Typed_Point(x, y, z, status, 0, command, 0);
  return status == 0;
}

// One customer to its new location: with a tap answer of Yes and a main,
// its tap to the main's point nearest that location, a branch leaving its
// branch service on both sides.
void place_cust(int32_t c, double x, double y, bool move_tap, int16_t& new_step) {
  Undo_Save_Cust(c, new_step, 0);
  const int32_t main = cdi(c, 433);
  if (move_tap && main != 0) {
    double tx = x, ty = y;
    float tz = float(cd(c, 435));
    int16_t seg = 0, segs = 0;
    edit_seams().Find_Pipe_Tap_Point(main, tx, ty, tz, seg, segs, 0, 1, 0);
    set_cd(c, 416, tx);
    set_cd(c, 417, ty);
    if (cdi(c, 419) == 2) {
      // Field 420 names the other customer by ID, not by record. When the ID is zero or not found,
      // only this customer's own branch fields are cleared.
      const int32_t id = cdi(c, 420);
      if (const int32_t trunk = id != 0 ? FindCustByID(id) : 0; trunk > 0) {
        Undo_Save_Cust(trunk, new_step, 0);
        set_cd(trunk, 419, 0);
        set_cd(trunk, 420, 0);
        release_branch_vertex(trunk, new_step);
      }
      set_cd(c, 419, 0);
      set_cd(c, 420, 0);
    }
  }
  set_cd(c, 406, x);
  set_cd(c, 407, y);
}

// The lambda gets each customer's coordinates by reference and overwrites or shifts them. One
// new_step flag serves the whole set of undo saves.
template <class Place>
void each_selected(bool move_tap, Place place) {
  nv::shell::Set_Busy_Pointer(-1);
  int16_t new_step = 1;
  const std::vector<int32_t> set = pick_state().Selection_Set;
  // Entry 0 holds the count and the records start at 1. The count is held to what the vector has:
  // {5, 12, 30} gives min(5, 2) = 2.
  const int32_t n = set.empty() ? 0 : std::min<int32_t>(set[0], int32_t(set.size()) - 1);
  for (int32_t i = 1; i <= n; ++i) {
    const int32_t c = set[size_t(i)];
    if (!live_cust(c)) continue;
    double x = cd(c, 406), y = cd(c, 407);
    place(x, y);
    place_cust(c, x, y, move_tap, new_step);
  }
  nv::shell::Set_Busy_Pointer(0);
}

bool tap_answer() {
  return ask("Move Tap Location...", kTitleMessage, NV_MB_YESNO | NV_MB_QUESTION) == NV_ID_YES;
}

// Runs backwards because taking a row shifts the ones after it; takeItem gives up ownership, so
// the item is deleted here.
void remove_record(QListWidget* list, int32_t rec) {
  for (int i = list->count() - 1; i >= 0; --i)
    if (list->item(i)->data(Qt::UserRole).toInt() == rec) delete list->takeItem(i);
}

}  // namespace

// Gives every live selected customer the same coordinates. A non-zero wait or a result of -1
// returns before anything is moved, and a refused point asks again.
void Stack_X_Cust(int16_t& command) {
  WaitState& w = wait_state();
  int16_t& result = dialog_result_ref();
  call_method("Grd_Close_Cust_Page");
  double px = 0, py = 0;
  for (;;) {
    result = 0;
    edit_prompt("New Location");
    if (GDI_Mouse_Wait(8, 2, 0, 1, 1) != 0) return;
    if (!typed_point(command, px, py)) continue;
    if (result == -1) return;
    break;
  }
  (void)w;
  const bool move_tap = tap_answer();
  each_selected(move_tap, [&](double& x, double& y) { x = px, y = py; });
}

// Shifts every live selected customer by the vector from the base to the target, keeping their
// spacing. A refused target point starts again at the base.
void Move_X_Cust(int16_t& command) {
  WaitState& w = wait_state();
  int16_t& result = dialog_result_ref();
  call_method("Grd_Close_Cust_Page");
  double bx = 0, by = 0, tx = 0, ty = 0;
  for (;;) {
    result = 0;
    edit_prompt("Move Base (From) Location");
    if (GDI_Mouse_Wait(0, 2, 0, 1, 1) != 0) return;
    if (!typed_point(command, bx, by)) continue;
    if (result == -1) return;
    w.Band_Anchor = Point3{bx, by, 0};
    edit_prompt("Move To Location");
    if (GDI_Mouse_Wait(1, 2, 0, 1, 1) != 0) return;
    if (!typed_point(command, tx, ty)) continue;
    break;
  }
  if (result == -1) return;
  const bool move_tap = tap_answer();
  // Base (100, 50) and target (130, 45) give dx = 30 and dy = -5, so a customer at (10, 10) lands
  // on (40, 5).
  const double dx = tx - bx, dy = ty - by;
  each_selected(move_tap, [&](double& x, double& y) { x += dx, y += dy; });
}

void CMD_Edit_Cust_By_Pipe() {
  if (cdi(1, 448) <= 0) {
    nv::platform::beep();
    if (nv::editor::paint_target().set_status)
      nv::editor::paint_target().set_status(" The Model Has No Customers");
    return;
  }
  int32_t pipe = 0;
  if (Pick_Pipe(1, pipe, "Select A Pipe...", "", 1, 0) == 0 || pipe == 0) return;
  const int32_t counted = pdi(pipe, 22);
  if (counted == 0) {
    ask("No Customers Attached To The Selected Pipe...", kTitleWarning, NV_MB_OK | NV_MB_CRITICAL);
  } else {
    // Room for every customer: a main's count can be lower than the
    // customers that name it (customers without units are not counted).
    std::vector<int32_t> list(size_t(std::max(cdi(1, 448), counted)) + 2, 0);
    const int32_t found = GetAttachedCustomers(pipe, list.data());
    if (found == 0) {
      ask("Attached Customers Could Not Be Found...", kTitleWarning, NV_MB_OK | NV_MB_CRITICAL);
    } else if (found == 1) {
      New_Item_Data_Entry(list[1], 4, "Enter The New Customer Data...", false, 1);
    } else {
      Pop_Cust_X* f = load_customer_chooser();
      for (int32_t i = 1; i <= found; ++i) {
        const int32_t c = list[size_t(i)];
        f->add_entry(std::to_string(cdi(c, 401)), Get_Cust_Str(c, 422), c);
      }
      f->show();
    }
  }
  Hilit_Pipe_Off(pipe, 1);
}

Pop_Cust_X::Pop_Cust_X(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("Pop_Cust_X");
  setWindowTitle("Multiple Customers Found...");
  setAttribute(Qt::WA_DeleteOnClose);
  TB = new QTabWidget(this);
  const char* tips[] = {"Double-Click A Number To View Or Edit The Customer Data",
                        "Double-Click A Link ID Number To View Or Edit The Customer Data"};
  const char* tabs[] = {"&Record/ID Numbers", "&Link ID Numbers"};
  for (int i = 0; i < 2; ++i) {
    LST[i] = new QListWidget;
    // Each list sorts by its own text, so one customer can sit on different rows in the two; the
    // record number in UserRole ties them together.
    LST[i]->setSortingEnabled(true);
    LST[i]->setToolTip(tips[i]);
    LST[i]->installEventFilter(this);
    TB->addTab(LST[i], tabs[i]);
    connect(LST[i], &QListWidget::itemDoubleClicked, this, [this, i] { LST_DblClick(int16_t(i)); });
  }
  connect(TB, &QTabWidget::currentChanged, this, [this](int) { TB_Click(); });
  CMD_CLOSE = new QPushButton("&Close", this);
  CMD_CLOSE->setToolTip("Click To Exit");
  connect(CMD_CLOSE, &QPushButton::clicked, this, [this] { CMD_CLOSE_Click(); });
  // Both tab captions whole, whatever the font.
  TB->tabBar()->setElideMode(Qt::ElideNone);
  TB->tabBar()->setUsesScrollButtons(false);
  // Wide enough for both captions: a tab bar of 300 gives 324, tabs 308 wide and the button at x =
  // 118.
  const int w = std::max(280, TB->tabBar()->sizeHint().width() + 24);
  TB->setGeometry(8, 8, w - 16, 260);
  CMD_CLOSE->setGeometry((w - 88) / 2, 276, 88, 28);
  setFixedSize(w, 312);
}

void Pop_Cust_X::add_entry(const std::string& row, const std::string& link, int32_t rec) {
  const std::string texts[] = {row, link};
  for (int i = 0; i < 2; ++i) {
    auto* item = new QListWidgetItem(QString::fromLatin1(texts[i].c_str()));
    item->setData(Qt::UserRole, rec);
    LST[i]->addItem(item);
  }
}

void Pop_Cust_X::Form_Load() {
  nv::shell::Restore_Form_Placement(this, nv::shell::kFormPop_Cust_X, 0.5f, 0.5f, 0);
  record().open = -1;
  // A stored index outside 0 to 1 is clamped. TB_Click is called directly because setCurrentIndex
  // sends no signal when the tab is already current.
  TB->setCurrentIndex(std::clamp<int>(record().tab_index, 0, 1));
  TB_Click();
}

void Pop_Cust_X::Form_Unload() {
  // The flag matters because unloading and a close event can both come here; the second must not
  // save the placement or repaint again.
  if (unloaded_) return;
  unloaded_ = true;
  nv::shell::Save_Form_Placement(this, nv::shell::kFormPop_Cust_X, int16_t(TB->currentIndex()), 0);
  record().open = 0;
  // The listed customers' highlights go with the repaint.
  Paint_Image(1, 0);
}

void Pop_Cust_X::TB_Click() {
  const int t = TB->currentIndex();
  LST[0]->setEnabled(t == 0);
  LST[1]->setEnabled(t == 1);
}

void Pop_Cust_X::LST_DblClick(int16_t i) {
  QListWidgetItem* item = LST[i]->currentItem();
  if (!item) return;
  int32_t rec = item->data(Qt::UserRole).toInt();
  dialog_result_ref() = 0;
  if (editor_seams().Grd_Show_Settings_Page) editor_seams().Grd_Show_Settings_Page(1);
  int16_t kind = -4;
  Show_Item_In_Data_Panel(rec, kind, 1, 0, "", 0);
}

void Pop_Cust_X::LST_KeyDown(int16_t i, int16_t& key) {
  if (key != kDeleteKey) return;
  QListWidgetItem* item = LST[i]->currentItem();
  if (!item) return;
  // Read before the deletion, because the rows that hold it are freed below. A record that is no
  // longer live is left alone.
  const int32_t rec = item->data(Qt::UserRole).toInt();
  if (rec <= 0 || !live_cust(rec)) return;
  int16_t new_step = 1;
  Delete_Cust_Rec(rec, 1, new_step);
  remove_record(LST[0], rec);
  remove_record(LST[1], rec);
}

void Pop_Cust_X::CMD_CLOSE_Click() { unload_customer_chooser(); }

// Key presses go to the list that has the focus, so they are caught here. Delete is translated to
// the code LST_KeyDown expects and consumed; other keys go on to the list.
bool Pop_Cust_X::eventFilter(QObject* watched, QEvent* event) {
  for (int16_t i = 0; i < 2; ++i) {
    if (watched != LST[i] || event->type() != QEvent::KeyPress) continue;
    int16_t key = int16_t(static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete ? kDeleteKey : 0);
    if (key == kDeleteKey) {
      LST_KeyDown(i, key);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void Pop_Cust_X::closeEvent(QCloseEvent* e) {
  Form_Unload();
  QWidget::closeEvent(e);
}

Pop_Cust_X* customer_chooser() { return chooser_ptr().data(); }

Pop_Cust_X* load_customer_chooser() {
  // The old window goes first, so its placement is saved before the new one restores from the same
  // record.
  unload_customer_chooser();
  auto* f = new Pop_Cust_X(nv::shell::main_window_hooks().Main_Window());
  chooser_ptr() = f;
  router_window().close_customer_chooser = [] { unload_customer_chooser(); };
  f->Form_Load();
  return f;
}

void unload_customer_chooser() {
  Pop_Cust_X* f = customer_chooser();
  if (!f) return;
  // Placement is saved before the window is hidden. deleteLater is used because this can run
  // inside the Close button's own click handler, where deleting at once would destroy the sender.
  f->Form_Unload();
  chooser_ptr() = nullptr;
  f->hide();
  f->deleteLater();
}

}  // namespace nv::editor
