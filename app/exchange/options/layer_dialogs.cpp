/*
 * Builds the window parts that two-page option dialogs share and carries them from loading to
 * unloading. A LayerDialogFrame makes the tabs and the button grid, and its page() fills the
 * caller's page array, which restore_tab and enable_tab_page read later. Dialog_Result in the
 * shared settings carries the outcome between steps: source_missing sets it to -1 for cancelled,
 * choose_spec resets it before asking, and unload_options decides by it whether to write. The
 * other helpers select list entries, find a projection file's unit and prepare texts for files.
 */
#include "exchange/options/layer_dialogs.h"

#include "platform/private_files.h"

#include <QVBoxLayout>
#include <cmath>
#include <fstream>
#include <iterator>

#include "background/projection_crs.h"
#include "base/form_placement.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "choosers/choose_file.h"
#include "exchange/exchange_dispatch.h"
#include "lists/list_control.h"
#include "lists/pick_list_frame.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"

namespace nv::exchange {

void fixed_bold_dialog(QWidget* dialog, bool close_box) {
  Qt::WindowFlags flags =
      Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (close_box) flags |= Qt::WindowCloseButtonHint;
  dialog->setWindowFlags(flags);
  QFont f = dialog->font();
  f.setBold(true);
  dialog->setFont(f);
}

// The frame keeps a reference to pages, so the caller's array must outlive it. The array is filled
// by page() alone, and both pages must exist before enable_tab_page uses them.
LayerDialogFrame::LayerDialogFrame(QWidget* dialog, QTabWidget*& tabs, std::array<QWidget*, 2>& pages)
    : dialog_(dialog), pages_(pages) {
  fixed_bold_dialog(dialog);
  auto* outer = new QVBoxLayout(dialog);
  tabs_ = tabs = new QTabWidget(dialog);
  tabs->setObjectName("TB");
  outer->addWidget(tabs, 1);
  buttons_ = new QGridLayout;
  outer->addLayout(buttons_);
}

// i must be 0 or 1, as it indexes the array unchecked. Tabs are appended in call order, so page 0
// has to be made first for tab index and page index to agree.
QGridLayout* LayerDialogFrame::page(int i, const char* caption) {
  auto* w = new QWidget(tabs_);
  w->setObjectName(QString("FRM_%1").arg(i));
  pages_[size_t(i)] = w;
  tabs_->addTab(w, caption);
  auto* g = new QGridLayout(w);
  g->setColumnStretch(1, 1);
  return g;
}

QPushButton* LayerDialogFrame::button(QGridLayout* g, int row, int col, const char* text, const char* tip,
                                      int span) {
  auto* b = new QPushButton(text, g ? g->parentWidget() : dialog_);
  b->setToolTip(tip);
  // An auto-default button in a dialog would be pressed by Enter typed in one of the boxes.
  b->setAutoDefault(false);
  (g ? g : buttons_)->addWidget(b, row, col, 1, span);
  return b;
}

QComboBox* LayerDialogFrame::list(QGridLayout* g, int row, const char* tip, bool editable) {
  auto* l = new QComboBox(g->parentWidget());
  l->setToolTip(tip);
  if (editable) {
    l->setEditable(true);
    // Otherwise Enter in the edit field would add the typed text to the list as a new entry.
    l->setInsertPolicy(QComboBox::NoInsert);
  }
  g->addWidget(l, row, 1);
  return l;
}

QComboBox* LayerDialogFrame::hidden_list(QWidget* parent, const char* tip) {
  auto* l = new QComboBox(parent);
  l->setToolTip(tip);
  l->hide();
  return l;
}

bool source_missing(const std::string& source) {
  if (nv::model::File_Exists(source, 0) != 0) return false;
  Export_Log_Line("Import Error - Source File Empty...", "", "", 1);
  exchange_state().Import_Source_Refused = true;
  // With -1 here unload_options leaves the last-used file as it was.
  nv::shell::settings_globals().Dialog_Result = -1;
  Show_Last_Status();
  return true;
}

void restore_tab(QTabWidget* tabs, std::array<QWidget*, 2>& pages, int16_t form) {
  const int tab = nv::shell::form_placement_state().Form_Table[size_t(form)].tab_index;
  // A recorded index outside the present tabs falls back to the first one. The pages are then set
  // directly, because setCurrentIndex signals no change when that tab is already current.
  tabs->setCurrentIndex(tab >= 0 && tab < tabs->count() ? tab : 0);
  enable_tab_page(tabs, pages);
}

void enable_tab_page(QTabWidget* tabs, std::array<QWidget*, 2>& pages) {
  const int t = tabs->currentIndex();
  // Any other index, such as -1 for no current tab, leaves both pages as they are.
  if (t != 0 && t != 1) return;
  pages[0]->setEnabled(t == 0);
  pages[1]->setEnabled(t == 1);
}

void unload_options(QWidget* dialog, int16_t form, int16_t tab, const std::function<void()>& write,
                    uint8_t placement_file) {
  auto& g = nv::shell::settings_globals();
  // The write comes before the result is folded: a result of 1 still writes and then becomes -1,
  // while 0 writes and stays 0.
  if (g.Dialog_Result != -1) write();
  if (g.Dialog_Result != 0) g.Dialog_Result = -1;
  nv::shell::Save_Form_Placement(dialog, form, tab, placement_file);
}

QString qt_text(const std::string& ansi) { return QString::fromStdString(nv::platform::ansi_to_utf8(ansi)); }

void select_text(QComboBox* box, const std::string& text) {
  nv::lists::ComboBoxList l(box);
  nv::lists::Select_List_Text(l, text);
}

void select_code(QComboBox* box, int16_t code) {
  nv::lists::ComboBoxList l(box);
  nv::lists::Select_List_Code(l, code);
}

bool select_unit(QComboBox* box, std::string_view key, const std::string& unit) {
  nv::lists::ComboBoxList l(box);
  if (nv::lists::Select_List_Unit(l, key, unit)) return true;
  nv::lists::Select_List_Text(l, unit);
  return false;
}

std::string prj_coordinate_unit(const std::string& path) {
  nv::platform::InputFile in(nv::model::find_file_on_disk(path), std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // PROJ reads every form; a text it does not read is judged by its own
  // leading keyword and last unit node.
  double metres = nv::background::crs_linear_unit(text);
  // -1 stands for a geographic system and must be tested before the next check, which would take
  // it for an unread text.
  if (metres == -1) return "Degrees L/L";
  if (!(metres > 0)) {
    const std::string upper = nv::platform::ascii_upper(text);
    const std::size_t start = upper.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) return {};
    if (upper.compare(start, 6, "GEOGCS") == 0) return "Degrees L/L";
    // The projected system's own unit is its last UNIT node.
    const std::size_t unit = upper.rfind("UNIT[");
    if (unit == std::string::npos) return {};
    const std::size_t comma = upper.find(',', unit);
    if (comma == std::string::npos) return {};
    // The size follows the unit's name: UNIT["Metre",1] leaves "1]" after the comma, which reads
    // as 1.
    metres = nv::platform::vb_val(upper.substr(comma + 1));
  }
  // The two feet differ by about 6e-7, less than the tolerance of 1e-6, and share one name. A size
  // that matches no entry, such as 1000 for a kilometre, gives an empty text.
  const std::pair<double, const char*> units[] = {
      {0.3048, "Feet"}, {1200.0 / 3937.0, "Feet"}, {1, "Metres"}, {0.0254, "Inches"}, {0.01, "Centimetre"}};
  for (const auto& [size, name] : units)
    if (std::fabs(metres - size) < 1e-6) return name;
  return {};
}

void default_placement(QComboBox* source_units, QComboBox* model_units, QLineEdit* scale, QLineEdit* x,
                       QLineEdit* y, const std::string& source) {
  const std::string units = nv::shell::model_values().Coord_Units;
  const std::string declared =
      source.empty() ? std::string() : prj_coordinate_unit(nv::model::Strip_Extension(source) + ".prj");
  // A declared unit that the list does not know counts as none: select_unit returns false and the
  // model's unit is selected over whatever its text fallback chose.
  if (declared.empty() || !select_unit(source_units, "XYUS", declared))
    select_unit(source_units, "XYUS", units);
  select_unit(model_units, "XYUS", units);
  scale->setText("1");
  x->setText("0");
  y->setText("0");
}

void copy_entries(QComboBox* from, std::initializer_list<QComboBox*> to) {
  for (QComboBox* l : to) {
    // Each target is emptied first, so from must not be among the targets. Only the texts are
    // copied, not any data attached to the entries.
    l->clear();
    for (int i = 0; i < from->count(); ++i) l->addItem(from->itemText(i));
  }
}

std::optional<std::string> tolerance_text(QComboBox* box, const std::string& what) {
  const std::optional<double> v = nv::shell::Box_Value(box, nv::shell::Within_Single(what, "Import"));
  if (!v) return std::nullopt;
  // Both 0 and -2 give "0", so a caller must tell that text from the empty optional of a refused
  // entry.
  return *v > 0 ? nv::platform::vb_cstr(*v) : "0";
}

bool ask_clear_layers() {
  // The second button, No, is the preselected one, so a stray Enter clears nothing.
  return nv::platform::msg_box("Really Clear Current Layer Assigments...", "Norvanta Warning...",
                               NV_MB_YESNO | NV_MB_DEFBUTTON2 | NV_MB_QUESTION) == NV_ID_YES;
}

bool choose_spec(const char* pattern, const char* title, int16_t mode, std::string& path) {
  auto& g = nv::shell::settings_globals();
  // A -1 left from an earlier step would make an accepted choice look cancelled in the test below.
  // path is overwritten too, so after a false return it must not be used as a chosen file.
  g.Dialog_Result = 0;
  path = g.Settings_Folder + pattern;
  nv::shell::Choose_File(path, title, mode, g.Dialog_Result, nv::shell::kFileChooser);
  return g.Dialog_Result != -1 && !nv::shell::Buffer_To_Text(path).empty();
}

void spec_saved() {
  nv::platform::msg_box("Current Specification Saved...", "Norvanta Message...",
                        NV_MB_OK | NV_MB_INFORMATION);
}

}  // namespace nv::exchange
