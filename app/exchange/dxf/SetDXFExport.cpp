/*
 * Lets the user choose what a DXF export holds and keeps the choices in line-based settings files.
 * Ini_IO is the centre: it writes the form to a file and fills the form from one, and the box
 * order of number_boxes, the four checks and the four lists give the file its layout. Continue
 * stores the settings twice, once for the next opening of the dialog and once for
 * Read_Dxf_Export_Options, which turns that copy into the slot table. The outcome passes through
 * the shared Dialog_Result, which the file choosers set as well.
 */
#include "exchange/dxf/SetDXFExport.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

#include "base/form_placement.h"
#include "base/main_window_hooks.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "choosers/choose_file.h"
#include "model/model_file_set.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "store/nv10gdi.h"

namespace nv::exchange {
namespace {

// Settings and store texts are ANSI bytes, while Qt holds Unicode. qt and ansi convert through
// UTF-8, so a text passes one of them on its way into or out of a box.
QString qt(const std::string& ansi) { return QString::fromStdString(nv::platform::ansi_to_utf8(ansi)); }
std::string ansi(const QLineEdit* e) { return nv::platform::utf8_to_ansi(e->text().toStdString()); }

std::string int_line(int64_t v) { return " " + std::to_string(v) + " "; }
// A box's number as its line (an empty box is 0); none for a text that is
// no number, which no file is written with.
std::optional<std::string> number_line(QLineEdit* box) {
  std::optional<double> v = 0.0;
  if (!box->text().trimmed().isEmpty()) v = nv::shell::Box_Value(box);
  if (!v) return std::nullopt;
  std::string s = nv::platform::vb_str(*v);
  // vb_str puts a blank where a minus sign would stand, so 2.5 arrives with a leading blank and
  // loses it here, while -2.5 has none to lose.
  if (!s.empty() && s.front() == ' ') s.erase(0, 1);
  return s;
}
// A number as the user's locale shows it.
std::string shown(float v) {
  std::string s = nv::platform::vb_cstr_single(v);
  const char mark = nv::shell::text_conversion_state().Locale_Separators.decimal;
  for (char& c : s)
    if (c == '.') c = mark;
  return s;
}
// Infinity and NaN are refused along with text that does not parse, since most callers round the
// value to an integer next, which has no result for them.
bool as_number(const std::string& field, double& out) {
  return nv::platform::parse_double(field, out) && std::isfinite(out);
}

}  // namespace

// The settings files hold the codes, not captions or positions, so a caption can be reworded or
// moved within its list, while a changed code would no longer match saved files. list must be 0 to
// 3, since it indexes the array directly.
const std::vector<DxfOptionEntry>& dxf_option_list(int list) {
  static const std::array<std::vector<DxfOptionEntry>, 4> lists = {{
      {{"Export Coordinates As Flat In Isometric", 1023},
       {"Include Dimensional Units", 1010},
       {"Include User Graphics", 1012},
       {"Include User Text", 1008},
       {"Include Variable Identifers", 1009},
       {"Set Standard Text Style", 1027}},
      {{"Create Individual Pipe Size Layers", 1007},
       {"Export All Pipes As Polyline Pipes", 1018},
       {"Export Data Text As Multi-Line Text", 1020},
       {"Include Combined Size/Type Code & Length", 86},
       {"Include Customer Count", 22},
       {"Include Diameter (ID Value)", 35},
       {"Include Efficiency", 11},
       {"Include Flow Arrows", 1006},
       {"Include Flow Rate", 12},
       {"Include Graphics", 1005},
       {"Include ID Number", 1},
       {"Include Length", 9},
       {"Include Link ID Number", 43},
       {"Include Pipe Symbols", 1022},
       {"Include Pressure Drop", 14},
       {"Include Roughness", 38},
       {"Include Size/Type Code", 7},
       {"Include Text For Pipe Elements Only", 64},
       {"Use Solid Symbols", 1024}},
      {{"Export Data Text As Multi-Line Text", 1021},
       {"Include Atmospheric Pressure", 316},
       {"Include Base Load (Entered)", 305},
       {"Include Elevation", 313},
       {"Include External Load (Entered)", 310},
       {"Include Known/Unknown Status", 1004},
       {"Include Load (Total Adjusted)", 335},
       {"Include Node Name", 301},
       {"Include Node Symbols", 1003},
       {"Include Pressure", 302},
       {"Include Temperature", 314},
       {"Include Text Only For Nodes With Non-Zero Load Values", 358}},
      {{"Include Customer Symbols", 1001},
       {"Include ID Number", 401},
       {"Include Link ID Number", 422},
       {"Include Service Lines", 1002},
       {"Include Total Load", 404}},
  }};
  return lists[size_t(list)];
}

// Reads the lines in the order Ini_IO writes them: fifteen boxes, four checks, then a count and
// its codes for each list. A slot whose line is missing keeps what the caller put there, so the
// table should come in with known contents.
void Read_Dxf_Export_Options(DxfExportOptions& options) {
  auto& g = nv::shell::settings_globals();
  g.Dialog_Result = 0;
  const std::string path = g.Settings_Folder + "setdxfexport.dxe";
  if (nv::model::File_Exists(path, 0) == 0) {
    nv::platform::msg_box(path + " Not Found...", "Norvanta Error...", NV_MB_CRITICAL);
    g.Dialog_Result = -1;
    return;
  }
  nv::platform::VbTextReader in;
  if (!in.open(nv::model::find_file_on_disk(path))) {
    g.Dialog_Result = -1;
    return;
  }
  static constexpr int kSlots[19] = {0, 1, 2, 3, 4, 5, 6, 15, 16, 17, 18, 19, 200, 199, 198, 14, 11, 12, 13};
  std::string field;
  for (int i = 0; i < 19; ++i) {
    const bool ok = i == 5 ? in.line_input(field) : in.input_text(field);
    if (ok) options[size_t(kSlots[i])] = i == 5 ? field : nv::shell::Buffer_To_Text(field, 0);
  }
  // The codes fill slots 20 to 197; a file that claims more, or counts that
  // run past its end, stops there.
  int slot = 20;
  int64_t last = 0;
  auto read_int = [&](int64_t& v) {
    if (!in.input_text(field)) return false;
    double d = 0;
    // A field that is no number repeats the value read before it, be it count or code. The clamp
    // keeps the rounding in range: 1e12 becomes 2000000000.
    v = as_number(field, d) ? int64_t(std::llround(std::clamp(d, -2e9, 2e9))) : last;
    last = v;
    return true;
  };
  for (int list = 0; list < 4; ++list) {
    int64_t count = 0;
    if (!read_int(count)) break;
    if (count < 0) count = 0;
    // The count the writer walks is that of the codes the table holds.
    int64_t stored = 0;
    // Codes past the last free slot are still read, which keeps the reading in step with the next
    // list's count, but they are neither stored nor counted.
    for (int64_t k = 0; k < count; ++k) {
      int64_t code = 0;
      if (!read_int(code)) break;
      if (slot < 20 + kDxfCodeSlots) options[size_t(slot++)] = std::to_string(code), ++stored;
    }
    // Slots 7 to 10 hold the counts, which are needed to split the codes, as the lists follow each
    // other without a gap. Counts of 2, 3, 0 and 1 put the pipe codes in slots 22 to 24 and the
    // customer code in slot 25.
    options[size_t(7 + list)] = std::to_string(stored);
  }
}

// Builds the widgets, connects the signals and calls Form_Load last, because that fills and places
// widgets which must exist by then. The Qt parents own the widgets; the members only point at
// them.
SetDXFExport::SetDXFExport(QWidget* parent) : FormDialog(parent) {
  setObjectName("SetDXFExport");
  setWindowTitle("DXF Export Settings...");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                 Qt::WindowTitleHint);
  TB = new QTabWidget(this);
  const char* tabs[4] = {"General", "Pipe Items", "Node Items", "Customer Items"};
  std::array<QGroupBox**, 4> frames = {&FRM_GEN, &FRM_PIPE, &FRM_NODE, &FRM_CUST};
  std::array<QGridLayout*, 4> grids{};
  std::array<QWidget*, 4> pages{};
  for (int t = 0; t < 4; ++t) {
    auto* page = new QWidget(TB);
    auto* v = new QVBoxLayout(page);
    *frames[size_t(t)] = new QGroupBox("General Specifications...", page);
    v->addWidget(*frames[size_t(t)]);
    grids[size_t(t)] = new QGridLayout(*frames[size_t(t)]);
    pages[size_t(t)] = page;
  }
  // The next free grid row of each tab. check, box and the list loop advance it, so the order of
  // the calls below is the order on screen.
  std::array<int, 4> row{};
  auto check = [&](int t, const char* caption) {
    auto* c = new QCheckBox(caption, *frames[size_t(t)]);
    grids[size_t(t)]->addWidget(c, row[size_t(t)]++, 0, 1, 3);
    return c;
  };
  // Makes a row of caption, edit box and, if given, a unit. The whole row joins group, so that
  // apply_check_rule greys the caption and unit with the box; a null group leaves the row out of
  // that rule.
  auto box = [&](int t, const char* caption, const char* unit, std::vector<QWidget*>* group) {
    QGroupBox* f = *frames[size_t(t)];
    auto* label = new QLabel(caption, f);
    auto* e = new QLineEdit(f);
    e->setMinimumWidth(120);
    nv::shell::Select_On_Focus(e);
    grids[size_t(t)]->addWidget(label, row[size_t(t)], 0);
    grids[size_t(t)]->addWidget(e, row[size_t(t)], 1);
    QLabel* u = nullptr;
    if (unit) {
      u = new QLabel(unit, f);
      // Labels that read "UNITS" take the model's coordinate unit.
      if (std::string(unit) == "UNITS") u->setObjectName("UNITS");
      grids[size_t(t)]->addWidget(u, row[size_t(t)], 2);
    }
    ++row[size_t(t)];
    if (group) {
      group->push_back(label);
      group->push_back(e);
      if (u) group->push_back(u);
    }
    return e;
  };
  CK_TEMPLATE = check(0, "Use Template File");
  DAT_TEMPLATE = box(0, "Template Filename:", nullptr, &template_controls_);
  CMD_BROWSE = new QPushButton("&Browse", FRM_GEN);
  CMD_BROWSE->setToolTip("Click To Open The File Selection Screen");
  // box has already moved on to the next row, so the button goes one row back, into the unit
  // column that the template row leaves free.
  grids[0]->addWidget(CMD_BROWSE, row[0] - 1, 2);
  template_controls_.push_back(CMD_BROWSE);
  DAT_UGD_LTSCALE = box(0, "Line Type Scale For User Graphic Lines:", nullptr, nullptr);
  CK_PIPE = check(1, "Include Pipe Items...");
  DAT_PDT_TXTSIZE = box(1, "Text Size:", "UNITS", &pipe_controls_);
  DAT_PDT_TXTOFFSET = box(1, "Text Offset:", "% Line Thickness", &pipe_controls_);
  DAT_PDT_THICKNESS = box(1, "Line Thickness:", nullptr, &pipe_controls_);
  DAT_PDT_LTSCALE = box(1, "Line Pattern Scale:", nullptr, &pipe_controls_);
  DAT_PDT_SYMSIZE = box(1, "Pipe Symbol Size:", "UNITS", &pipe_controls_);
  DAT_PDT_ARROW = box(1, "Flow Arrow Size:", "UNITS", &pipe_controls_);
  CK_NODE = check(2, "Include Node Items...");
  DAT_NDT_SYMSIZE = box(2, "Symbol Size:", "UNITS", &node_controls_);
  DAT_NDT_TXTSIZE = box(2, "Text Size:", "UNITS", &node_controls_);
  DAT_NDT_TXTOFFSET = box(2, "Text Offset:", "% Symbol Size", &node_controls_);
  CK_CUST = check(3, "Include Customer Items...");
  DAT_CDT_SYMSIZE = box(3, "Symbol Size:", "UNITS", &cust_controls_);
  DAT_CDT_TXTSIZE = box(3, "Text Size:", "UNITS", &cust_controls_);
  DAT_CDT_TXTOFFSET = box(3, "Text Offset:", "% Symbol Size", &cust_controls_);
  DAT_CDT_SERVICE = box(3, "Service Line Thickness:", nullptr, &cust_controls_);
  // The General list has no owner, so no check switches it off.
  std::array<std::vector<QWidget*>*, 4> owners = {nullptr, &pipe_controls_, &node_controls_, &cust_controls_};
  for (int t = 0; t < 4; ++t) {
    LST[size_t(t)] = new QListWidget(*frames[size_t(t)]);
    LST[size_t(t)]->setSelectionMode(QAbstractItemView::MultiSelection);
    LST[size_t(t)]->setToolTip("Select The Desired Options");
    LST[size_t(t)]->setMinimumWidth(360);
    grids[size_t(t)]->addWidget(LST[size_t(t)], row[size_t(t)]++, 0, 1, 3);
    if (owners[size_t(t)]) owners[size_t(t)]->push_back(LST[size_t(t)]);
  }
  // The pages join the tabs full: a page added empty would keep the size
  // it had then until shown, and the dialog would be placed by a size
  // smaller than the one it shows at.
  for (int t = 0; t < 4; ++t) TB->addTab(pages[size_t(t)], tabs[t]);
  auto button = [&](const char* caption, const char* tip) {
    auto* b = new QPushButton(caption, this);
    b->setToolTip(tip);
    return b;
  };
  CMD_CLEAR = button("C&lear", "Click To Clear All Data Values");
  CMD_GET = button("&Open Settings", "Click To Open Previously Saved Settings");
  CMD_SAVE = button("&Save Settings", "Click To Save Current Settings");
  CMD[1] = button("Ca&ncel", "Click To Exit Without Saving Changes");
  CMD_CONTINUE = button("&Continue...", "Click To Proceed");
  auto* buttons = new QHBoxLayout;
  for (auto* b : {CMD_CLEAR, CMD_GET, CMD_SAVE, CMD[1], CMD_CONTINUE}) buttons->addWidget(b);
  auto* top = new QVBoxLayout(this);
  top->addWidget(TB);
  top->addLayout(buttons);
  top->setSizeConstraint(QLayout::SetFixedSize);
  // Connected after the tabs are added, since the first addTab already changes the current tab;
  // Form_Load calls TB_Click itself.
  connect(TB, &QTabWidget::currentChanged, this, [this] { TB_Click(); });
  for (auto* c : {CK_TEMPLATE, CK_PIPE, CK_NODE, CK_CUST})
    connect(c, &QCheckBox::toggled, this, [this] { apply_check_rule(); });
  connect(CMD_BROWSE, &QPushButton::clicked, this, &SetDXFExport::CMD_BROWSE_Click);
  connect(CMD_CLEAR, &QPushButton::clicked, this, &SetDXFExport::Clear_Form);
  connect(CMD_GET, &QPushButton::clicked, this, &SetDXFExport::CMD_GET_Click);
  connect(CMD_SAVE, &QPushButton::clicked, this, &SetDXFExport::CMD_SAVE_Click);
  connect(CMD[1], &QPushButton::clicked, this, &SetDXFExport::CMD_CANCEL_Click);
  connect(CMD_CONTINUE, &QPushButton::clicked, this, &SetDXFExport::CMD_CONTINUE_Click);
  Form_Load();
}

// This order is the file format. It has to match the first fifteen entries of kSlots, and index 5
// must stay the template box, which Ini_IO and boxes_taken treat as text.
std::array<QLineEdit*, 15> SetDXFExport::number_boxes() const {
  return {DAT_NDT_SYMSIZE, DAT_PDT_TXTSIZE,   DAT_CDT_SYMSIZE, DAT_NDT_TXTSIZE,   DAT_CDT_TXTSIZE,
          DAT_TEMPLATE,    DAT_PDT_THICKNESS, DAT_UGD_LTSCALE, DAT_PDT_LTSCALE,   DAT_NDT_TXTOFFSET,
          DAT_PDT_SYMSIZE, DAT_PDT_ARROW,     DAT_CDT_SERVICE, DAT_CDT_TXTOFFSET, DAT_PDT_TXTOFFSET};
}

// Fills the lists before the settings are read, because Ini_IO selects entries by the code kept in
// each item's user data.
void SetDXFExport::Form_Load() {
  for (int t = 0; t < 4; ++t)
    for (const auto& e : dxf_option_list(t)) {
      auto* item = new QListWidgetItem(e.caption, LST[size_t(t)]);
      item->setData(Qt::UserRole, int(e.code));
    }
  // The scales a first export starts from; a settings file gives its own.
  for (QLineEdit* scale : {DAT_UGD_LTSCALE, DAT_PDT_LTSCALE}) scale->setText("1");
  Ini_IO(1, nv::shell::settings_globals().Settings_Folder + "setdxfexport_dat.ini");
  for (auto* u : findChildren<QLabel*>("UNITS")) u->setText(qt(nv::shell::model_values().Coord_Units));
  char none[64] = {};
  TB->setTabEnabled(3, GetCdtVal(1, none, 448) > 0);
  // Needed although Ini_IO ends with the same call: it returns early when there is no file, and
  // toggled fires only on a change, so checks that start off would leave their controls enabled.
  apply_check_rule();
  TB_Click();
  nv::shell::Place_Form_Over(this, nv::shell::kFormSetDXFExport, 0.5f, 0.5f,
                             nv::shell::main_window_hooks().Main_Window());
}

// Qt disables children with their parent, so a control works only if its tab is in front and
// apply_check_rule allows it. Neither setting overwrites the other.
void SetDXFExport::TB_Click() {
  const std::array<QGroupBox*, 4> f = {FRM_GEN, FRM_PIPE, FRM_NODE, FRM_CUST};
  for (int t = 0; t < 4; ++t) f[size_t(t)]->setEnabled(t == TB->currentIndex());
}

// Switching a check off only greys its controls. Their values stay in the form and are still
// written to the file.
void SetDXFExport::apply_check_rule() {
  for (auto* w : template_controls_) w->setEnabled(CK_TEMPLATE->isChecked());
  for (auto* w : pipe_controls_) w->setEnabled(CK_PIPE->isChecked());
  for (auto* w : node_controls_) w->setEnabled(CK_NODE->isChecked());
  for (auto* w : cust_controls_) w->setEnabled(CK_CUST->isChecked());
}

// The scale boxes are emptied too, not set back to their starting 1, so the line type scale must
// be typed again before Save or Continue accepts the form.
void SetDXFExport::Clear_Form() {
  for (auto* b : number_boxes()) b->clear();
  for (auto* c : {CK_TEMPLATE, CK_PIPE, CK_NODE, CK_CUST}) c->setChecked(false);
  for (auto* l : LST) l->clearSelection();
  apply_check_rule();
}

// Action 0 writes the form to path; any other value reads path into the form. Both directions and
// Read_Dxf_Export_Options walk the same sequence, so a change to the layout has to be made in all
// three.
void SetDXFExport::Ini_IO(int16_t action, const std::string& path) {
  const auto boxes = number_boxes();
  const std::array<QCheckBox*, 4> checks = {CK_TEMPLATE, CK_PIPE, CK_NODE, CK_CUST};
  if (action == 0) {
    // A box that is no number keeps the file as it stood.
    std::vector<std::string> lines;
    for (int i = 0; i < 15; ++i) {
      if (i == 5) {
        lines.push_back(nv::shell::Buffer_To_Text(ansi(boxes[size_t(i)]), 0));
        continue;
      }
      const std::optional<std::string> line = number_line(boxes[size_t(i)]);
      if (!line) return;
      lines.push_back(*line);
    }
    nv::platform::VbTextWriter out;
    if (!nv::model::Side_File_Opened(out, path)) return;
    for (const std::string& line : lines) out.print_line(line);
    for (auto* c : checks) out.print_line(int_line(c->isChecked() ? 1 : 0));
    // The count goes ahead of its codes because nothing else marks the end of a list. With 1010
    // and 1008 selected under General, the lines hold 2, 1010 and 1008.
    for (auto* l : LST) {
      std::vector<int> codes;
      for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->isSelected()) codes.push_back(l->item(i)->data(Qt::UserRole).toInt());
      out.print_line(int_line(int64_t(codes.size())));
      for (int c : codes) out.print_line(int_line(c));
    }
    nv::model::Side_File_Closed(out);
    return;
  }
  if (nv::model::File_Exists(path, 0) == 0) return;
  nv::platform::VbTextReader in;
  if (!in.open(nv::model::find_file_on_disk(path))) return;
  std::string field;
  double d = 0;
  for (int i = 0; i < 15; ++i) {
    // The first five lines are shown again in the locale's form, and one that is no number leaves
    // its box as it was. From the sixth on, the line goes into the box as it stands.
    if (i < 5) {
      if (in.input_text(field) && as_number(field, d)) boxes[size_t(i)]->setText(qt(shown(float(d))));
    } else if (in.line_input(field)) {
      boxes[size_t(i)]->setText(qt(field));
    }
  }
  // A value that rounds to anything but 0 sets the check, so 1 and -1 both do; a field that is no
  // number leaves the check alone.
  for (auto* c : checks)
    if (in.input_text(field) && as_number(field, d)) c->setChecked(std::llround(d) != 0);
  for (auto* l : LST) {
    // Without a count the start of the next list is unknown, so the remaining lists are left
    // alone.
    if (!in.input_text(field) || !as_number(field, d)) break;
    // A count larger than the file ends with the file.
    for (int64_t k = 0, n = std::llround(std::clamp(d, 0.0, 1e9)); k < n; ++k) {
      if (!in.input_text(field)) break;
      // A bad field still uses up one of the n codes, which keeps the following ones in step.
      if (!as_number(field, d)) continue;
      for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->data(Qt::UserRole).toInt() == std::llround(d)) {
          l->item(i)->setSelected(true);
          break;
        }
    }
  }
  apply_check_rule();
}

// path goes in as folder and mask and comes back as the chosen file. The chooser reports through
// the same Dialog_Result that carries this dialog's own outcome.
void SetDXFExport::CMD_BROWSE_Click() {
  auto& g = nv::shell::settings_globals();
  std::string path = g.Support_Folder + "cad\\*.dxf";
  nv::shell::Choose_File(path, "DXF Filename...", 0, g.Dialog_Result, nv::shell::kFileChooser);
  if (g.Dialog_Result != -1 && !path.empty()) DAT_TEMPLATE->setText(qt(path));
}

void SetDXFExport::CMD_GET_Click() {
  auto& g = nv::shell::settings_globals();
  std::string path = g.Settings_Folder + "*.dxe";
  nv::shell::Choose_File(path, "DXF Export Specification Filename...", 0, g.Dialog_Result,
                         nv::shell::kFileChooser);
  if (g.Dialog_Result != -1 && !path.empty()) Ini_IO(1, path);
}

bool SetDXFExport::boxes_taken() {
  // Each size and offset box one number by the one check, or empty (0); the
  // template box holds a file name. A line type scale multiplies every
  // dash: it is a number given (an empty box was taken as 0 with no word),
  // not below 0 (0, as older settings hold it, is the drawing's own scale).
  const auto boxes = number_boxes();
  for (size_t i = 0; i < boxes.size(); ++i) {
    double v = 0;
    // The pattern scale is demanded only when pipes are exported; otherwise it falls to the check
    // below, where an empty box passes.
    if (boxes[i] == DAT_UGD_LTSCALE || (boxes[i] == DAT_PDT_LTSCALE && CK_PIPE->isChecked())) {
      const char* what = boxes[i] == DAT_UGD_LTSCALE ? "Line Type Scale" : "Line Pattern Scale";
      if (!nv::shell::Typed_Box_Number(boxes[i], v, nv::shell::Not_Negative(what, "Specification")))
        return false;
      continue;
    }
    if (i != 5 && !boxes[i]->text().trimmed().isEmpty() && !nv::shell::Typed_Box_Number(boxes[i], v))
      return false;
  }
  return true;
}

// The boxes are checked before the chooser opens, because Ini_IO writes nothing if one of them is
// no number.
void SetDXFExport::CMD_SAVE_Click() {
  if (!boxes_taken()) return;
  auto& g = nv::shell::settings_globals();
  std::string path = g.Settings_Folder + "*.dxe";
  nv::shell::Choose_File(path, "DXF Export Specification Filename...", 2, g.Dialog_Result,
                         nv::shell::kFileChooser);
  if (g.Dialog_Result == -1 || path.empty()) return;
  // The extension is replaced, so north.txt is saved as north.dxe.
  Ini_IO(0, nv::model::Strip_Extension(path) + ".dxe");
  nv::platform::msg_box("Current Specification Saved...", "Norvanta Message...",
                        NV_MB_OK | NV_MB_INFORMATION);
}

void SetDXFExport::CMD_CANCEL_Click() {
  nv::shell::settings_globals().Dialog_Result = -1;
  done(QDialog::Rejected);
}

void SetDXFExport::CMD_CONTINUE_Click() {
  if (!boxes_taken()) return;
  auto& g = nv::shell::settings_globals();
  // Set afresh because a chooser cancelled earlier may have left -1 here, which would read as a
  // cancelled dialog.
  g.Dialog_Result = 0;
  // The .ini copy refills the form in Form_Load and the .dxe copy feeds Read_Dxf_Export_Options;
  // writing only one would let the form and the export differ.
  Ini_IO(0, g.Settings_Folder + "setdxfexport_dat.ini");
  Ini_IO(0, g.Settings_Folder + "setdxfexport.dxe");
  done(QDialog::Accepted);
}

void SetDXFExport::Form_Unload() { nv::shell::Save_Form_Placement(this, nv::shell::kFormSetDXFExport, 0, 1); }

void Show_SetDXFExport() {
  SetDXFExport dialog;
  nv::shell::run_modal(dialog, [&] { dialog.CMD_CANCEL_Click(); });
}

}  // namespace nv::exchange
