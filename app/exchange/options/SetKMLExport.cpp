/*
 * Shows a tabbed form where the user ticks pipes, nodes and customers for a KML export, picks the
 * items to include for each and pairs pipe sizes with colours. The constructor builds the widgets
 * and runs Form_Load, which fills the lists and then reads kmlexp.ini through Ini_IO. Ini_IO is
 * both writer and reader of one line-based format, used for that file and for the .kme files of
 * the Save and Open buttons, so its two halves must change together. Continue and Cancel leave
 * their answer in Dialog_Result before closing.
 */
#include "exchange/options/SetKMLExport.h"

#include <QKeyEvent>
#include <QShowEvent>
#include <QVBoxLayout>

#include "base/form_placement.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "exchange/options/layer_dialogs.h"
#include "exchange/options/option_files.h"
#include "lists/file_lists.h"
#include "model/model_file_set.h"
#include "platform/qt/twips.h"
#include "platform/vb_file.h"

namespace nv::exchange {
namespace {

constexpr int16_t kForm = nv::shell::kFormSetKMLExport;
constexpr int kCodeRole = Qt::UserRole;

struct Entry {
  const char* caption;
  int32_t code;
};
// Kind 1 gives the pipe items, 2 the node items and anything else the customer items. The files
// hold the codes, not the captions or positions, so a caption can be reworded or an entry moved,
// while a changed code would no longer match the files already saved. The lists are static, so the
// returned reference stays valid.
const std::vector<Entry>& entries(int kind) {
  static const std::vector<Entry> kPipe = {{"Include Diameter (ID Value)", 35}, {"Include Efficiency", 11},
                                           {"Include Flow Rate", 12},           {"Include Length", 9},
                                           {"Include Link ID Number", 43},      {"Include Pressure Drop", 14},
                                           {"Include Roughness", 38},           {"Include Size/Type Code", 7}};
  static const std::vector<Entry> kNode = {
      {"Include Atmospheric Pressure", 316},    {"Include Base Load (Entered)", 305},
      {"Include Elevation", 345},               {"Include External Load (Entered)", 310},
      {"Include Load (Total Adjusted)", 335},   {"Include Node Name", 301},
      {"Include Pressure", 302},                {"Include Temperature", 314}};
  static const std::vector<Entry> kCust = {{"Include ID Number", 401},
                                           {"Include Link ID Number", 422},
                                           {"Include Service Lines", 1002},
                                           {"Include Total Load", 404}};
  return kind == 1 ? kPipe : kind == 2 ? kNode : kCust;
}

}  // namespace

SetKMLExport::SetKMLExport(QWidget* parent) : FormDialog(parent) {
  setObjectName("SetKMLExport");
  setWindowTitle("KML Export Settings...");
  fixed_bold_dialog(this);
  auto* outer = new QVBoxLayout(this);
  TB = new QTabWidget(this);
  outer->addWidget(TB, 1);
  const char* tabs[] = {"", "Pipe Items", "Node Items", "Customer Items"};
  const char* boxes[] = {"", "Include Pipe Items...", "Include Node Items...", "Include Customer Items..."};
  // Index 0 of the arrays stays null so that k is the kind throughout; the page of kind k sits at
  // tab index k - 1.
  for (int k = 1; k <= 3; ++k) {
    auto* page = new QWidget(TB);
    auto* pl = new QVBoxLayout(page);
    FRM[size_t(k)] = new QGroupBox("General Specifications...", page);
    pl->addWidget(FRM[size_t(k)]);
    auto* l = new QVBoxLayout(FRM[size_t(k)]);
    CK[size_t(k)] = new QCheckBox(boxes[k], FRM[size_t(k)]);
    l->addWidget(CK[size_t(k)]);
    LST[size_t(k)] = new QListWidget(FRM[size_t(k)]);
    for (const Entry& e : entries(k)) {
      auto* item = new QListWidgetItem(e.caption, LST[size_t(k)]);
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
      item->setCheckState(Qt::Unchecked);
      item->setData(kCodeRole, e.code);
    }
    LST[size_t(k)]->installEventFilter(this);
    l->addWidget(LST[size_t(k)], k == 1 ? 0 : 1);
    if (k == 1) {
      Grid = std::make_unique<AssignmentGrid>(FRM[1], "Pipe Size", "Color Assignment", kRows,
                                              AssignmentGrid::Kind::Layers);
      // Both point at editors the grid made. Form_Load reaches its lists through Grid, so the grid
      // has to exist before that runs.
      LST_ED_ST = Grid->LST_GRD_SHP;
      LST_ED_COLOR = Grid->LST_GRD_NV;
      l->addWidget(Grid->GRD, 1);
      // Caps the pipe list near eight rows and leaves the rest of the page to the grid, which has
      // the stretch. With a row of 17 pixels and a frame of 1 the limit is 17 * 8 + 2 + 4 = 142.
      // The items must be in by now, as there is no row to measure in an empty list.
      LST[1]->setMaximumHeight(LST[1]->sizeHintForRow(0) * 8 + 2 * LST[1]->frameWidth() + 4);
    }
    TB->addTab(page, tabs[k]);
    connect(CK[size_t(k)], &QCheckBox::toggled, this, [this, k] { CK_Click(k); });
  }
  auto* buttons = new QHBoxLayout;
  outer->addLayout(buttons);
  auto button = [&](const char* text) {
    auto* b = new QPushButton(text, this);
    b->setAutoDefault(false);
    buttons->addWidget(b);
    return b;
  };
  CMD_CLEAR = button("C&lear");
  CMD_SAVE = button("&Save Settings");
  CMD_GET = button("&Open Settings");
  CMD_CANCEL = button("Ca&ncel");
  CMD_CONTINUE = button("&Continue...");
  connect(CMD_CLEAR, &QPushButton::clicked, this, [this] { Clear_Form(); });
  connect(CMD_SAVE, &QPushButton::clicked, this, [this] { CMD_SAVE_Click(); });
  connect(CMD_GET, &QPushButton::clicked, this, [this] { CMD_GET_Click(); });
  connect(CMD_CANCEL, &QPushButton::clicked, this, [this] { CMD_CANCEL_Click(); });
  connect(CMD_CONTINUE, &QPushButton::clicked, this, [this] { CMD_CONTINUE_Click(); });
  resize(nv::platform::px_from_twips_x(7000), nv::platform::px_from_twips_y(8200));
  Form_Load();
}

void SetKMLExport::Form_Load() {
  auto& sizes = Grid->shp_list();
  sizes.clear();
  sizes.add_item("", 0);
  nv::lists::Make_File_List(sizes, "PIPE", 0);
  auto& colours = Grid->nv_list();
  colours.clear();
  for (const char* c : {"Aqua", "Black", "Blue", "Green", "Orange", "Purple", "Red", "White", "Yellow"})
    colours.add_item(c, 0);
  Ini_IO(1, nv::shell::settings_globals().Settings_Folder + "kmlexp.ini");
  // Needed even after Ini_IO: with no file it returns before its own CK_Click loop, and a box that
  // never changed state has sent no toggled signal, so the lists of unticked kinds would stay
  // enabled.
  for (int k = 1; k <= 3; ++k) CK_Click(k);
  nv::shell::Restore_Form_Placement(this, kForm, 0.5f, 0.5f, 0);
}

void SetKMLExport::showEvent(QShowEvent* e) {
  FormDialog::showEvent(e);
  Grid->Layout_Grid();
}

// Mode 0 writes, 1 reads, any other does nothing. Three flag lines come first, then for each
// ticked kind its item count and codes; the pipe section has a count of size rows and their pairs
// of lines before that. With only nodes ticked, and Elevation and Pressure chosen, the lines are
// 0, 1, 0, 2, 345, 302.
void SetKMLExport::Ini_IO(int16_t mode, const std::string& path) {
  if (mode == 0) {
    nv::platform::VbTextWriter out;
    if (!nv::model::Side_File_Opened(out, path)) return;
    for (int k = 1; k <= 3; ++k) out.print_line(CK[size_t(k)]->isChecked() ? "1" : "0");
    for (int k = 1; k <= 3; ++k) {
      if (!CK[size_t(k)]->isChecked()) continue;
      if (k == 1) {
        int n = 0;
        // The count must use the same test as the loop below, or the reader would take item lines
        // for pairs. Blank rows close up: rows 1 and 4 filled are written as 2 pairs and come back
        // in rows 1 and 2.
        for (int r = 1; r < kRows; ++r) n += nv::shell::Buffer_To_Text(Grid->GRD->TextMatrix(r, 0)).empty() ? 0 : 1;
        out.print_line(std::to_string(n));
        for (int r = 1; r < kRows; ++r) {
          if (nv::shell::Buffer_To_Text(Grid->GRD->TextMatrix(r, 0)).empty()) continue;
          out.print_line(Grid->GRD->TextMatrix(r, 0));
          out.print_line(Grid->GRD->TextMatrix(r, 1));
        }
      }
      std::vector<int32_t> codes;
      for (int i = 0; i < LST[size_t(k)]->count(); ++i)
        if (LST[size_t(k)]->item(i)->checkState() == Qt::Checked)
          codes.push_back(LST[size_t(k)]->item(i)->data(kCodeRole).toInt());
      out.print_line(std::to_string(codes.size()));
      for (int32_t c : codes) out.print_line(std::to_string(c));
    }
    nv::model::Side_File_Closed(out);
    return;
  }
  if (mode != 1) return;
  nv::platform::VbTextReader in;
  if (path.empty() || nv::model::File_Exists(path, 0) == 0 || !in.open(nv::model::find_file_on_disk(path))) return;
  int64_t v = 0;
  // The flags say which sections follow, so all three are read before the first section.
  for (int k = 1; k <= 3; ++k)
    if (option_int(in, v, INT16_MIN, INT16_MAX)) CK[size_t(k)]->setChecked(v != 0);
  for (int k = 1; k <= 3; ++k) {
    if (!CK[size_t(k)]->isChecked()) continue;
    if (k == 1 && option_int(in, v, 0, INT32_MAX)) {
      // Rows past the grid are read and dropped, so the lines after them
      // are still read in their places.
      std::string size, colour;
      for (int64_t r = 1; r <= v && !in.eof(); ++r) {
        const bool a = in.line_input(size), b = in.line_input(colour);
        if (r >= kRows) continue;
        if (a) Grid->GRD->setTextMatrix(int(r), 0, size);
        if (b) Grid->GRD->setTextMatrix(int(r), 1, colour);
      }
    }
    int64_t n = 0;
    if (!option_int(in, n, 0, INT32_MAX)) continue;
    for (int64_t i = 0; i < n && !in.eof(); ++i) {
      int64_t code = 0;
      // A line without a usable number still uses up one turn of the count, and a code that no
      // item carries ticks nothing.
      if (!option_int(in, code, INT32_MIN, INT32_MAX)) continue;
      for (int e = 0; e < LST[size_t(k)]->count(); ++e)
        if (LST[size_t(k)]->item(e)->data(kCodeRole).toInt() == code) LST[size_t(k)]->item(e)->setCheckState(Qt::Checked);
    }
  }
  for (int k = 3; k >= 1; --k) CK_Click(k);
}

void SetKMLExport::Clear_Form() {
  // An edit left open would write into a cleared row at the next click.
  Grid->Hide_Edit(false);
  for (int k = 1; k <= 3; ++k) {
    CK[size_t(k)]->setChecked(false);
    for (int i = 0; i < LST[size_t(k)]->count(); ++i) LST[size_t(k)]->item(i)->setCheckState(Qt::Unchecked);
  }
  Grid->Clear_Texts();
}

// Only the item list follows the box. Its ticks stay as they are while it is disabled, and the
// colour grid is not touched.
void SetKMLExport::CK_Click(int kind) { LST[size_t(kind)]->setEnabled(CK[size_t(kind)]->isChecked()); }

void SetKMLExport::CMD_CONTINUE_Click() {
  Grid->Hide_Edit(true);  // a colour typed and not yet left counts
  nv::shell::settings_globals().Dialog_Result = 0;
  done(QDialog::Accepted);
}

void SetKMLExport::CMD_CANCEL_Click() {
  nv::shell::settings_globals().Dialog_Result = -1;
  done(QDialog::Rejected);
}

void SetKMLExport::CMD_GET_Click() {
  Grid->Hide_Edit(false);
  std::string path;
  if (choose_spec("*.kme", "KML Export Specification Filename...", 0, path)) Ini_IO(1, path);
}

void SetKMLExport::CMD_SAVE_Click() {
  Grid->Hide_Edit(true);
  std::string path;
  if (!choose_spec("*.kme", "KML Export Specification Filename...", 2, path)) return;
  // The ending is put on here whatever was typed, so the file matches the *.kme pattern that Open
  // looks for.
  Ini_IO(0, nv::model::Strip_Extension(path) + ".kme");
  spec_saved();
}

// Enter in an item list, main or keypad, moves the focus on and goes no further; otherwise the
// dialog would get the key. Other keys and other objects take the base class's path.
bool SetKMLExport::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter)
      for (int i = 1; i <= 3; ++i)
        if (o == LST[size_t(i)]) {
          focusNextChild();
          return true;
        }
  }
  return FormDialog::eventFilter(o, e);
}

void SetKMLExport::Form_Unload() {
  unload_options(
      this, kForm, 0, [this] { Ini_IO(0, nv::shell::settings_globals().Settings_Folder + "kmlexp.ini"); }, 0);
}

void Show_SetKMLExport() {
  SetKMLExport dialog;
  nv::shell::run_modal(dialog, [&] { dialog.CMD_CONTINUE_Click(); });
}

}  // namespace nv::exchange
