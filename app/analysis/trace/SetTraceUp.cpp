/*
 * Builds the modal window that sets up a trace and the field update that goes with it. The
 * constructor creates the controls and calls Form_Load, which fills the lists and has Ini_IO(1)
 * restore the last settings. Choosing a field in the first list runs LST0_Click, which refills the
 * second box with that field's values; the second box's tag names the kind of value and steers how
 * it is saved and restored. Trace checks the value, sets Dialog_Result, saves with Ini_IO(0) and
 * closes. The loaded_ flag holds back LST1_Click while the boxes are being filled.
 */
#include "analysis/trace/SetTraceUp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>
#include <cstdlib>

#include "analysis/trace/trace_window_helpers.h"
#include "base/form_placement.h"
#include "base/neighbour_seams.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "editor/selection/query_lists.h"
#include "lists/item_vocabulary.h"
#include "lists/list_control.h"
#include "lists/list_dispatcher.h"
#include "lists/pick_list_frame.h"
#include "model/model_file_set.h"
#include "platform/desktop_hooks.h"
#include "platform/num_text.h"
#include "platform/vb_file.h"
#include "store/nv10gdi.h"

namespace nv::analysis {
namespace {

int16_t& dialog_result() { return nv::shell::settings_globals().Dialog_Result; }



// Packs the colour with red in the low byte, the layout show_trace_colour unpacks. A window grey
// of 240, 240, 240 gives 240 + 61440 + 15728640 = 15790320.
int32_t window_colour(const QWidget* w) {
  const QColor c = w->palette().color(QPalette::Window);
  return c.red() | (c.green() << 8) | (c.blue() << 16);
}

}  // namespace

std::string traceup_ini_path() { return nv::shell::settings_globals().Settings_Folder + "traceup.ini"; }

SetTraceUp::SetTraceUp(QWidget* parent) : FormDialog(parent) {
  setObjectName("SetTraceUp");
  setWindowTitle("Trace & Update Data Specifications...");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* v = new QVBoxLayout(this);
  auto* style = new QGroupBox("Trace Style...", this);
  auto* sv = new QVBoxLayout(style);
  LST_STYLE = new QComboBox(style);
  LST_STYLE->setObjectName("LST_STYLE");
  LST_STYLE->setToolTip("Trace Style - Select An Item From The List");
  sv->addWidget(LST_STYLE);
  auto* start = new QGroupBox("Start Trace At...", this);
  auto* st = new QHBoxLayout(start);
  const char* starts[] = {"A Node", "A Pipe", "A Customer"};
  for (int i = 8; i <= 10; ++i) {
    OPT[size_t(i)] = new QRadioButton(starts[i - 8], start);
    OPT[size_t(i)]->installEventFilter(this);
    st->addWidget(OPT[size_t(i)]);
  }
  auto* options = new QGroupBox("Options...", this);
  auto* og = new QGridLayout(options);
  DAT = new QLineEdit(options);
  DAT->setObjectName("DAT");
  DAT->setReadOnly(true);
  DAT->setFixedWidth(60);
  DAT->setToolTip("Click In The Color Box To Set The Trace Highlight Color");
  DAT->installEventFilter(this);
  og->addWidget(DAT, 0, 0);
  og->addWidget(new QLabel("Trace Highlight Color", options), 0, 1);
  CK[5] = new QCheckBox("Highlight Customers", options);
  CK[5]->installEventFilter(this);
  og->addWidget(CK[5], 1, 0, 1, 2);
  auto* update = new QGroupBox("Update...", this);
  auto* ug = new QGridLayout(update);
  ug->addWidget(new QLabel("Set...", update), 0, 0);
  LST[0] = new QComboBox(update);
  LST[0]->setObjectName("LST0");
  LST[0]->setToolTip("Item To Set Value For - Select An Item From The List");
  LST[0]->setMinimumWidth(320);
  ug->addWidget(LST[0], 0, 1);
  ug->addWidget(new QLabel("Equal To...", update), 1, 0);
  LST[1] = new QComboBox(update);
  LST[1]->setObjectName("LST1");
  LST[1]->setEditable(true);
  LST[1]->setToolTip("Equal To Item - Either Type A Value Or Select An Item From The List");
  ug->addWidget(LST[1], 1, 1);
  ug->setColumnStretch(1, 1);
  CMD_CANCEL = new QPushButton("Ca&ncel", this);
  CMD_TRACE = new QPushButton("&Trace && Update", this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {CMD_CANCEL, CMD_TRACE}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  v->addWidget(style);
  v->addWidget(start);
  v->addWidget(options);
  v->addWidget(update);
  v->addLayout(buttons);
  connect(CMD_CANCEL, &QPushButton::clicked, this, [this] { CMD_CANCEL_Click(); });
  connect(CMD_TRACE, &QPushButton::clicked, this, [this] { CMD_TRACE_Click(); });
  // activated fires on a user's choice and not on an index set in code, so Ini_IO has to call
  // LST0_Click itself.
  connect(LST[0], QOverload<int>::of(&QComboBox::activated), this, [this](int) { LST0_Click(); });
  connect(LST[1], QOverload<int>::of(&QComboBox::activated), this, [this](int) { LST1_Click(); });
  Form_Load();
}

void SetTraceUp::Form_Load() {
  loaded_ = false;
  // Before any colour is stored the box shows the window's own.
  Highlight_Color = window_colour(this);
  show_trace_colour(DAT, Highlight_Color);
  nv::lists::ComboBoxList styles(LST_STYLE, true);
  nv::lists::Make_List(styles, "TRACE_STYLE", 1);
  LST_STYLE->setCurrentIndex(-1);
  nv::lists::ComboBoxList items(LST[0], true);
  // Node, pipe and customer fields share this one list. The code in an entry's item data picks the
  // value list in LST0_Click and goes into the settings file.
  nv::lists::Make_Node_List(items, "NDT_MUP", 1);
  nv::lists::Make_Node_List(items, "NDT_MUP_GRPH", 0);
  nv::lists::Make_Node_List(items, "NI_NATT_MUP_PREFIX", 0);
  nv::lists::Make_Pipe_List(items, "PDT_MUP", 0);
  nv::lists::Make_Pipe_List(items, "PDT_MUP_GRPH", 0);
  nv::lists::Make_Pipe_List(items, "PI_PATT_MUP_PREFIX", 0);
  char none[64] = {};
  // Customer fields are offered only when this query answers nonzero; the text buffer is passed
  // for the call and not read afterwards.
  if (GetCdtVal(0, none, 448) != 0) {
    nv::lists::Make_Cust_List(items, "CDT_MUP", 0);
    nv::lists::Make_Cust_List(items, "CDT_MUP_GRPH", 0);
    nv::lists::Make_Cust_List(items, "CI_CATT_MUP_PREFIX", 0);
  }
  LST[0]->setCurrentIndex(-1);
  // Runs after the lists are filled, because it selects entries by their codes, and while loaded_
  // is still false.
  Ini_IO(1);
  nv::shell::Restore_Form_Placement(this, 0, 0.5f, 0.5f, 0);
  loaded_ = true;
}

// Both directions share one line order: style, colour, start, customer flag, field code, value
// text, value kind, value code. On loading, a missing or short file counts as success and leaves
// the remaining controls alone.
bool SetTraceUp::Ini_IO(int16_t action) {
  const std::string path = traceup_ini_path();
  nv::lists::ComboBoxList styles(LST_STYLE, true), items(LST[0], true), values(LST[1]);
  if (action == 0) {
    nv::platform::VbTextWriter out;
    if (!nv::model::Side_File_Opened(out, path)) return false;
    int start = 0;
    for (int i = 8; i <= 10; ++i)
      if (OPT[size_t(i)]->isChecked()) start = i;
    const std::string kind = values.tag();
    out.print_line(std::to_string(nv::lists::Get_List_Code(styles)));
    out.print_line(std::to_string(Highlight_Color));
    out.print_line(std::to_string(start));
    out.print_line(CK[5]->isChecked() ? "1" : "0");
    out.print_line(std::to_string(items.list_index() >= 0 ? items.item_data(items.list_index()) : -1));
    out.print_line(values.text());
    out.print_line(kind);
    // A colour is the picked one whatever the caption of the entry that
    // asks for it ("Selected Color", "Click To Select Color...": code 0).
    const int at = values.list_index();
    // A free value writes 0, as its text line already holds it; a coded value writes its entry's
    // code, or -1 with no entry. A colour picked through an entry of code 0 writes the box's back
    // colour, so full yellow gives 65535.
    int32_t code = at >= 0 ? values.item_data(at) : -1;
    if (kind == nv::editor::kValueFree)
      code = 0;
    else if (kind == nv::editor::kValueColour && (at < 0 || code == 0))
      code = values.back_color();
    out.print_line(std::to_string(code));
    // A constant ninth line closes the file; the loading branch stops at the eighth.
    out.print_line("0");
    return nv::model::Side_File_Closed(out);
  }
  if (nv::model::File_Exists(path) == 0) return true;
  nv::platform::VbTextReader in;
  if (!in.open(path)) return true;
  std::string line;
  int64_t n = 0;
  if (!in.line_input(line)) return true;
  if (trace_line_number(line, n)) nv::lists::Select_List_Code(styles, int16_t(n));
  if (!in.line_input(line)) return true;
  if (trace_line_number(line, n)) {
    Highlight_Color = int32_t(n);
    show_trace_colour(DAT, Highlight_Color);
  }
  if (!in.line_input(line)) return true;
  if (trace_line_number(line, n) && n >= 8 && n <= 10) OPT[size_t(n)]->setChecked(true);
  if (!in.line_input(line)) return true;
  if (trace_line_number(line, n)) CK[5]->setChecked(std::llabs(n) != 0);
  if (!in.line_input(line)) return true;
  if (trace_line_number(line, n) && items.count() > 0) {
    // Entry 0 is used when no entry has the stored code, as with the -1 written for no selection;
    // among equal codes the last one wins.
    int at = 0;
    for (int i = 0; i < items.count(); ++i)
      if (items.item_data(i) == n) at = i;
    items.set_list_index(at);
    // Fills the value box for this field first, since the stored text, kind and code below are
    // applied to that box.
    LST0_Click();
  }
  std::string text;
  if (!in.line_input(text)) return true;
  std::string kind;
  if (!in.line_input(kind)) return true;
  kind = nv::shell::Buffer_To_Text(kind, 0);
  values.set_tag(kind);
  // A typed value comes back as typed; a listed one with its entry.
  if (values.list_index() >= 0 || kind == nv::editor::kValueFree) values.set_text(text);
  if (!in.line_input(line)) return true;
  if (trace_line_number(line, n)) {
    // The kind decides where the number goes: a colour becomes the box's back colour, a coded
    // value selects its entry, and a free value has already been restored as text.
    if (kind == nv::editor::kValueColour)
      values.set_back_color(int32_t(n));
    else if (kind != nv::editor::kValueFree)
      nv::lists::Select_List_Code(values, int16_t(n));
  }
  return true;
}

void SetTraceUp::LST0_Click() {
  // The flag goes back to what it was rather than to true, because Form_Load also gets here
  // through Ini_IO and must stay unloaded until it ends.
  const bool was = loaded_;
  loaded_ = false;
  const int32_t code = LST[0]->currentIndex() >= 0 ? LST[0]->currentData().toInt() : -1;
  if (code != -1) {
    nv::lists::ComboBoxList box(LST[1]);
    nv::editor::Fill_Value_List(int16_t(code), box, 1);
  }
  loaded_ = was;
}

void SetTraceUp::LST1_Click() {
  if (!loaded_) return;
  nv::lists::ComboBoxList box(LST[1]);
  if (box.tag() == nv::editor::kValueColour) nv::editor::Show_Color_In_Combo(box);
}

void SetTraceUp::DAT_Click() {
  DAT->clear();
  int32_t chosen = 0;
  if (!nv::platform::choose_color(Highlight_Color, 1, chosen)) return;
  Highlight_Color = chosen;
  show_trace_colour(DAT, chosen);
}

void SetTraceUp::CMD_CANCEL_Click() {
  dialog_result() = -1;
  done(QDialog::Rejected);
}

void SetTraceUp::CMD_TRACE_Click() {
  // A text typed into a list of coded entries names none of them: refused
  // here, before the settings file keeps it and the trace runs.
  const nv::lists::ComboBoxList items(LST[0], true), values(LST[1]);
  // Two cases are refused: typed text that a coded list does not hold, and a coded field whose
  // value box yields no entry. The index is tested first, so item_data is not asked for entry -1.
  if (nv::editor::Typed_Off_Coded_List(values) ||
      (items.list_index() >= 0 && nv::editor::Coded_Field(int16_t(items.item_data(items.list_index()))) &&
       !nv::editor::Value_Box_Entry(values))) {
    nv::platform::msg_box("The " + items.text() + " Value \"" + values.text() +
                              "\" Is Not An Entry Of Its List - No Records Were Updated...",
                          "Norvanta Error...", NV_MB_OK | NV_MB_EXCLAMATION);
    return;
  }
  // Form_Load ticks no start option by itself, so node is handed back when neither the file nor
  // the user chose one.
  int16_t start = 8;
  for (int i = 8; i <= 10; ++i)
    if (OPT[size_t(i)]->isChecked()) start = int16_t(i);
  dialog_result() = start;
  Ini_IO(0);
  done(QDialog::Accepted);
}

// Esc reaches QDialog's reject; routing it to Cancel puts -1 in Dialog_Result, so an older start
// kind does not remain there.
void SetTraceUp::reject() { CMD_CANCEL_Click(); }

void SetTraceUp::Form_Unload() { nv::shell::Save_Form_Placement(this, nv::shell::kFormSetTraceSum, 0, 0); }

// The list boxes have no filter installed, so Enter typed in the editable value box is not turned
// into a focus move here.
bool SetTraceUp::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonRelease && o == DAT) {
    DAT_Click();
    return true;
  }
  if (e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      focusNextChild();
      return true;
    }
  }
  return FormDialog::eventFilter(o, e);
}

void Show_SetTraceUp() {
  auto& f = nv::shell::neighbour_seams().Main_Window;
  SetTraceUp w(f ? f() : nullptr);
  nv::shell::run_modal(w, [&] { w.CMD_CANCEL_Click(); });
}

}  // namespace nv::analysis
