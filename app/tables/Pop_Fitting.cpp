/*
 * Edits the list of fittings attached to one pipe and their total equivalent length. Form_Load
 * fills the list of available fittings, then Load_Fitting_List copies the pipe's own fittings into
 * the second list. Adding, removing and clearing touch only the widgets; the tables are written by
 * Save_Data alone, when the dialog is closed with a change. An attached item carries its name as
 * text and its row in the fitting table as user data, and the length is worked out from those
 * rows.
 */
#include "tables/Pop_Fitting.h"

#include <QKeyEvent>
#include <cmath>

#include "base/form_placement.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "editing/fittings.h"
#include "editing/undo_journal.h"
#include "editwin/editor_state.h"
#include "lists/file_lists.h"
#include "lists/list_control.h"
#include "platform/ansi.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "proptables/table_codes.h"
#include "proptables/table_messages.h"
#include "proptables/table_seams.h"
#include "store/nv10gdi.h"

namespace nv::tables {

using namespace nv::platform;

namespace {

// For values that are numbers; GetPdtVal also wants a text buffer, which is thrown away.
double pdt(int32_t r, int32_t code) {
  char none[2] = {};
  return GetPdtVal(r, none, code);
}
std::string pdt_text(int32_t r, int32_t code, size_t size) {
  // The zeroed buffer is longer than the length scanned, so the text ends inside it even when the
  // field is full.
  std::vector<char> buf(size + 2, '\0');
  GetPdtVal(r, buf.data(), code);
  return nv::shell::Buffer_To_Text(std::string(buf.data(), strnlen(buf.data(), size + 1)));
}
std::string node_name(int32_t node) {
  char buf[44] = {};
  GetNdtVal(node, buf, 301);
  return nv::shell::Buffer_To_Text(std::string(buf, strnlen(buf, 41)));
}
// The tables hold ANSI text and the widgets Unicode: q converts for display, a converts back for
// comparing and saving.
QString q(const std::string& ansi) { return QString::fromStdString(ansi_to_utf8(ansi)); }
std::string a(const QString& s) { return utf8_to_ansi(s.toStdString()); }

}  // namespace

Pop_Fitting::Pop_Fitting(QWidget* parent) : FormDialog(parent) {
  setObjectName("Pop_Fitting");
  setWindowTitle("Pipe Data...");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  QFont f = font();
  f.setPointSizeF(8.25);
  f.setBold(true);
  setFont(f);
  FRM4 = new QGroupBox("Fitting Data...", this);
  auto label = [&](int i, const char* text) {
    LBL[i] = new QLabel(text, FRM4);
    return LBL[i];
  };
  label(27, "Available Fittings:");
  LST0 = new QComboBox(FRM4);
  LST0->setToolTip("Available Fittings To Attach - Select An Item From The List");
  label(26, "Attached Fittings:");
  FIT_LST = new QListWidget(FRM4);
  FIT_LST->setToolTip("List Of Attached Fittings - Double-Click A Fitting To Remove It");
  label(25, "Total Equivalent Length:");
  DAT0 = new QLineEdit(FRM4);
  DAT0->setReadOnly(true);
  DAT0->setMaxLength(10);
  DAT0->setToolTip("Additional Length Of Attached Fittings - Calculated Value");
  label(0, "Units");
  // The first number is both the place in cmd and the code CMD_Click acts on. The tips below
  // follow the order of this list, not those numbers.
  const std::pair<int, const char*> buttons[] = {
      {7, "&Recalculate Length"}, {3, "Clea&r Attached Fittings List"}, {1, "Ca&ncel"}, {0, "&Close"}};
  const char* tips[] = {"Click To Recalculate The Equivalent Length Of The Attached Fittings",
                        "Click To Clear All Of The Attached Fittings From The List",
                        "Click To Exit Without Saving Changes", "Click To Exit & Save Changes"};
  for (int i = 0; i < 4; ++i) {
    const int n = buttons[i].first;
    // The first two buttons act on the list and sit inside the frame; the two exit buttons belong
    // to the dialog.
    cmd[n] = new QPushButton(buttons[i].second, i < 2 ? static_cast<QWidget*>(FRM4) : this);
    cmd[n]->setToolTip(tips[i]);
    connect(cmd[n], &QPushButton::clicked, this, [this, n] { CMD_Click(static_cast<int16_t>(n)); });
  }
  // Layout in pixels: a frame with the two lists and the total, the exit
  // buttons below it.
  const int w = 420;
  FRM4->setGeometry(8, 6, w, 300);
  LBL[27]->setGeometry(12, 24, 160, 20);
  LST0->setGeometry(12, 44, w - 24, 24);
  LBL[26]->setGeometry(12, 74, 160, 20);
  FIT_LST->setGeometry(12, 94, w - 24, 110);
  LBL[25]->setGeometry(12, 214, 170, 22);
  DAT0->setGeometry(184, 214, 110, 22);
  LBL[0]->setGeometry(302, 214, w - 314, 22);
  // With w at 420 both buttons are 192 wide: the first covers 12 to 204, the second 216 to 408,
  // leaving 12 at the frame's right edge.
  cmd[7]->setGeometry(12, 250, (w - 36) / 2, 30);
  cmd[3]->setGeometry(24 + (w - 36) / 2, 250, (w - 36) / 2, 30);
  cmd[1]->setGeometry(8, 314, (w - 8) / 2, 30);
  cmd[0]->setGeometry(16 + (w - 8) / 2, 314, (w - 8) / 2, 30);
  setFixedSize(w + 16, 352);
  // The activated signal comes from a choice by the user, not from setCurrentIndex in code, so
  // clearing the selection on loading attaches nothing.
  connect(LST0, QOverload<int>::of(&QComboBox::activated), this, [this](int) { LST_Click(); });
  connect(FIT_LST, &QListWidget::itemDoubleClicked, this, [this] { FIT_LST_DblClick(); });
  for (QWidget* x :
       {static_cast<QWidget*>(FIT_LST), static_cast<QWidget*>(DAT0), static_cast<QWidget*>(LST0)})
    x->installEventFilter(this);
}

// The available fittings must be listed before Load_Fitting_List runs, since it looks up the
// attached names among them. While loading_ is set, LST_Click ignores the list.
void Pop_Fitting::Form_Load(QWidget* over) {
  loading_ = true;
  LST0->clear();
  nv::lists::ComboBoxList l(LST0);
  nv::lists::Make_File_List(l, "FITTING", 1);
  QPalette p = DAT0->palette();
  p.setColor(QPalette::Base, QColor(255, 255, 192));
  DAT0->setPalette(p);
  nv::shell::Place_Form_Over(this, nv::shell::kFormPop_Fitting, 0.5f, 0.5f, over);
  Load_Fitting_List();
  loading_ = false;
}

void Pop_Fitting::Load_Fitting_List() {
  RNO = Fitting_Pipe();
  // Value 100 is the number of pipe records. For a number out of range or a pipe with a negative
  // change mark the lists stay empty, and Save_Data repeats the test before it writes.
  if (RNO < 1 || RNO > pdt(0, 100) || GetPdtChanged(RNO) < 0) {
    beep();
    return;
  }
  const int32_t n = static_cast<int32_t>(std::lround(pdt(RNO, 18)));
  const int32_t id = static_cast<int32_t>(pdt(RNO, 1));
  if (n != 0) {
    // Fittings belong to the pipe's ID number, not to its record number.
    for (int32_t k : owned_fittings(id, n)) {
      char buf[22] = {};
      GetFdtVal(k, buf, 901);
      const std::string name = nv::shell::Buffer_To_Text(std::string(buf, strnlen(buf, 21)));
      auto* item = new QListWidgetItem(q(name), FIT_LST);
      // Row 0 stays for a name that is not among the available fittings; the item is still shown
      // and its name is kept on saving.
      int32_t row = 0;
      for (int i = 0; i < LST0->count(); ++i)
        if (a(LST0->itemText(i)) == name) {
          row = LST0->itemData(i).toInt();
          break;
        }
      item->setData(Qt::UserRole, row);
    }
    DAT0->setText(q(format_number(pdt(RNO, 19), nv::shell::Get_Num_Format(2))));
  }
  // Taken once the list is filled; Close compares against it to tell whether anything was changed.
  loaded_names_ = shown_names();
  LST0->setCurrentIndex(-1);
  setWindowTitle(q("Fitting Data - Rec Number: " + std::to_string(RNO) + ", ID Number: " +
                   std::to_string(id) + ", Nodes: " + node_name(static_cast<int32_t>(pdt(RNO, 81))) + " to " +
                   node_name(static_cast<int32_t>(pdt(RNO, 82)))));
  LBL[0]->setText(q(pdt_text(RNO, 10, 10)));
}

// The names are in list order, so Elbow, Tee and Tee, Elbow count as different lists.
std::vector<std::string> Pop_Fitting::shown_names() const {
  std::vector<std::string> out;
  for (int i = 0; i < FIT_LST->count(); ++i) out.push_back(a(FIT_LST->item(i)->text()));
  return out;
}

// Works from the list on screen, so the total includes changes not yet saved. It is 0 without a
// pipe record or when the pipe's value 4 is not 0.
void Pop_Fitting::Display_Eq_L() {
  float total = 0;
  if (RNO >= 1 && pdt(RNO, 4) == 0) {
    std::vector<int16_t> rows;
    for (int i = 0; i < FIT_LST->count(); ++i)
      rows.push_back(static_cast<int16_t>(FIT_LST->item(i)->data(Qt::UserRole).toInt()));
    // Value 5 is passed without its sign and rounded, so -3 goes in as 3.
    total = Calc_Fitting_Rows_EqL(pdt_text(RNO, 7, 20), static_cast<float>(pdt(RNO, 92)),
                                  static_cast<int16_t>(std::lround(std::fabs(pdt(RNO, 5)))),
                                  static_cast<float>(pdt(RNO, 94)), rows);
  }
  DAT0->setText(q(format_number(total, "0.00")));
}

void Pop_Fitting::LST_Click() {
  if (loading_ || LST0->currentIndex() < 0) return;
  // The pipe's count is an 8-bit field: a 256th fitting cannot be kept.
  if (FIT_LST->count() >= kMaxPipeFittings) {
    msg_box("A Pipe Can Have At Most 255 Attached Fittings...", msg::kTitleError, NV_MB_EXCLAMATION);
    return;
  }
  const int16_t row = static_cast<int16_t>(LST0->currentData().toInt());
  // A refused fitting leaves both the list and the total as they were.
  if (!Fitting_Attachable(row, a(LST0->currentText()))) return;
  auto* item = new QListWidgetItem(LST0->currentText(), FIT_LST);
  item->setData(Qt::UserRole, row);
  Display_Eq_L();
}

void Pop_Fitting::FIT_LST_DblClick() {
  // takeItem hands the item over to the caller, so it must be deleted here; with no current row it
  // returns null and the delete does nothing.
  delete FIT_LST->takeItem(FIT_LST->currentRow());
  Display_Eq_L();
}

// Replaces the pipe's fittings as a whole: the old records are given up and the shown list is
// added at the end of the table. With 10 records, of which 4 and 5 are the pipe's, and three
// fittings shown, 4 and 5 lose their owner and 11, 12 and 13 are written.
void Pop_Fitting::Save_Data(double equivalent_length) {
  auto& g = nv::shell::settings_globals();
  g.Dialog_Result = 0;
  if (RNO < 1 || RNO > pdt(0, 100) || GetPdtChanged(RNO) < 0) return;
  const int32_t id = static_cast<int32_t>(pdt(RNO, 1));
  char none[22] = {};
  // The number of fitting records before the save. The loops below rely on it staying fixed while
  // new records are added after it.
  const int32_t c = std::max(0, static_cast<int32_t>(GetFdtVal(0, none, 907)));
  // The pipe and its fitting records in one undo step, so that undo gives
  // back the fittings with the count.
  int16_t step = 1;
  nv::editor::Undo_Save_Pipe(RNO, step, 0);
  const int32_t k = FIT_LST->count();
  bool journalled = false;
  for (int32_t r = 1; r <= c; ++r)
    if (static_cast<int32_t>(GetFdtVal(r, none, 903)) == id) {
      nv::editor::Undo_Save_Fitting(r, step);
      journalled = true;
    }
  // A pipe that had no fittings has no old record to save, so the first record about to be added
  // stands in the undo step instead.
  if (!journalled && k != 0) nv::editor::Undo_Save_Fitting(c + 1, step);
  SetPdtVal(RNO, 18, none, k);
  // The length from the box stands when no fittings are left or the fitting table cannot be used;
  // otherwise the recount below replaces it.
  SetPdtVal(RNO, 19, none, equivalent_length);
  // Owner 0 detaches a record without removing it, so the numbers of the other records do not
  // move.
  for (int32_t r = 1; r <= c; ++r)
    if (static_cast<int32_t>(GetFdtVal(r, none, 903)) == id) SetFdtVal(r, 903, none, 0);
  // The table must be enlarged before anything is written past record c.
  if (k != 0 && ReallocFdt(c + k) != 0) {
    for (int32_t j = 0; j < k; ++j) {
      SetFdtVal(c + 1 + j, 903, none, id);
      // Names are cut to 20 bytes to fit the field.
      SetFdtVal(c + 1 + j, 901, nv::shell::Make_Dll_Buffer(a(FIT_LST->item(j)->text()).substr(0, 20)).c_str(),
                0);
    }
  }
  // Counted from the records just written, as a reopen counts them.
  if (k != 0 && fitting_table_usable()) SetPdtVal(RNO, 19, none, Calc_Pipe_Fitting_EqL(RNO));
  SetPdtVal(RNO, 32, none, 1);
  UpdatePXY(RNO, -1, -1, 1);
  nv::shell::Set_Solution_State(0);
}

void Pop_Fitting::CMD_Click(int16_t index) {
  auto& g = nv::shell::settings_globals();
  switch (index) {
    case 7:
      Display_Eq_L();
      break;
    case 3:
      // Empties the list on screen only; the records stay until Close, so Cancel still brings them
      // back.
      FIT_LST->clear();
      DAT0->setText(q(format_number(0, nv::shell::Get_Num_Format(2))));
      break;
    case 0: {
      // An equivalent length is a length: one number, not below 0, read
      // once and saved as read.
      const std::optional<double> checked =
          nv::shell::Box_Value(DAT0, nv::shell::Not_Negative("Equivalent Length", "Pipe"));
      // A value that was not accepted keeps the dialog open, with nothing saved.
      if (!checked) break;
      const double typed = *checked;
      // The fittings and their total as they were: nothing to save, the
      // solution stays current.
      // (The total is shown to two decimals.)
      if (shown_names() == loaded_names_ && std::fabs(typed - pdt(RNO, 19)) < 0.0051) {
        g.Dialog_Result = 0;
        accept();
        break;
      }
      Save_Data(typed);
      nv::shell::Set_Solution_State(0);
      accept();
      break;
    }
    case 1:
      // Nothing has been written by now, so there is nothing to take back.
      g.Dialog_Result = -1;
      nv::editor::Cmd_Active() = 0;
      reject();
      break;
    default:
      break;
  }
}

bool Pop_Fitting::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // In the list of available fittings, Enter or a key that types a character moves the focus on,
    // while arrow keys have no text and still move through the list. In the other two widgets only
    // Enter is taken.
    if (watched == LST0 || ((watched == FIT_LST || watched == DAT0) && enter)) {
      if (watched != LST0 || !k->text().isEmpty() || enter) {
        focusNextChild();
        // Stops the key here, so Enter does not go on to press a button of the dialog.
        return true;
      }
    }
  } else if (event->type() == QEvent::FocusIn && watched == DAT0) {
    DAT0->selectAll();
  }
  return FormDialog::eventFilter(watched, event);
}

void Pop_Fitting::Form_Unload() { nv::shell::Save_Form_Placement(this, nv::shell::kFormPop_Fitting, 0, 0); }

void Show_Pop_Fitting(QWidget* over) {
  auto& g = nv::shell::settings_globals();
  // Starts as cancelled; only the Close button's two ways out set it to 0, so leaving by any other
  // way reads as a cancel.
  g.Dialog_Result = -1;
  Pop_Fitting d(over);
  d.Form_Load(over);
  nv::shell::run_modal(d, [&] { d.reject(); });
}

}  // namespace nv::tables
