#include "exchange/csv/ViewCustCSV.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "background/geomap.h"
#include "base/form_placement.h"
#include "base/main_window_hooks.h"
#include "base/model_io.h"
#include "base/neighbour_seams.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/shell_messages.h"
#include "base/text_conversion.h"
#include "base/window_front.h"
#include "choosers/choose_file.h"
#include "editing/undo_journal.h"
#include "editwin/GDI.h"
#include "editwin/command_router.h"
#include "editwin/edit_state.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/prompt_wait.h"
#include "output/printing/print_state.h"
#include "platform/ansi.h"
#include "platform/csv_fields.h"
#include "platform/desktop_hooks.h"
#include "platform/private_files.h"
#include "platform/qt/twips.h"
#include "platform/ui_hooks.h"
#include "proptables/table_files.h"
#include "proptables/table_messages.h"
#include "proptables/table_seams.h"
#include "store/nv10gdi.h"
#include "tables/FindValue.h"
#include "tables/ViewCSV.h"
#include "tables/csv_messages.h"
#include "tables/fnct_csv_table.h"
#include "tables/grid_report.h"
#include "tables/table_view.h"
#include "tables/table_window.h"

namespace nv::exchange {

using nv::platform::FlexGrid;
using nv::platform::msg_box;
using nv::shell::Buffer_To_Text;
using nv::shell::settings_globals;

namespace {

constexpr int16_t kForm = nv::shell::kFormViewCustCSV;

QPointer<ViewCustCSV>& open_viewer() {
  static QPointer<ViewCustCSV> v;
  return v;
}

struct ImageSpec {
  int index;
  const char* label;
  const char* tooltip;
};
// Left to right as the toolbar shows them; 3, 6 and 7 are never shown.
const ImageSpec kImages[] = {
    {0, "Max", "Click To Maximize Window Size"},
    {1, "Normal", "Click To Normalize Window Size"},
    {2, "Find", "Click To Find A Record By Node Name"},
    {4, "Print", "Click To Print Report"},
    {5, "Add", "Click To Add A Customer"},
    {8, "Auto", "Click To Add An Auto Assigned Customer"},
    {13, "Dup", "Click To Add A Duplicate Customer"},
    {10, "Open", "Click To Open A Saved File"},
    {9, "Save", "Click To Save The Current File"},
    {12, "A-Z", "Click To Sort Ascending (A to Z)"},
    {11, "Z-A", "Click To Sort Decending (Z to A)"},
    {14, "Assign", "Click To Assign Link ID Number To Existing Customer"},
};

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

using nv::shell::frame_of;

void to_front(QWidget* w) {
  if (!w) return;
  frame_of(w)->show();
  nv::shell::Bring_Window_Forward(w);
}

void editor_to_front() {
  if (nv::editor::GDI* g = nv::editor::gdi()) to_front(g);
}

QWidget* main_window() {
  auto& n = nv::shell::neighbour_seams();
  return n.Main_Window ? n.Main_Window() : nullptr;
}

}  // namespace

std::string Next_Cust_CSV_Mark(const std::string& text) {
  if (text.empty()) return "X";
  if (text == "X") return "?";
  if (text == "?") return "G";
  if (text == "G") return "2X";
  return "";
}

bool Is_Cust_CSV_Marker(const std::string& header) {
  const std::string h = upper(header);
  return h == "NV_CHECKED" || h == "USED";
}

std::string Cust_CSV_Field(const std::string& cell) {
  // The cell whole, its blanks and line ends kept (the file once lost what
  // followed a line end); a quote is doubled inside quotes, so the reader
  // gives the field back.
  if (nv::platform::csv_needs_quotes(cell)) return nv::tables::Quote_Text(cell);
  return cell;
}

ViewCustCSV* cust_csv_viewer() { return open_viewer().data(); }

ViewCustCSV::ViewCustCSV(QWidget* parent) : FormDialog(parent) {
  setObjectName("ViewCustCSV");
  setWindowTitle("CSV Customer File Viewer...");
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPointSizeF(8.25);
  f.setBold(true);
  setFont(f);
  build();
  resize(nv::platform::px_from_twips_x(9765), nv::platform::px_from_twips_y(2625) + 120);
}

ViewCustCSV::~ViewCustCSV() {
  if (loaded_ && !unloaded()) Form_Unload();
}

void ViewCustCSV::build() {
  auto* top = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  bar->setSpacing(1);
  for (const auto& spec : kImages) {
    auto* b = new QToolButton(this);
    b->setText(spec.label);
    b->setToolTip(spec.tooltip);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(true);
    // The window never gets narrower than its toolbar.
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    b->setObjectName(QString("IMG_%1").arg(spec.index));
    IMG[spec.index] = b;
    const int index = spec.index;
    connect(b, &QToolButton::clicked, this, [this, index] { IMG_Click(index); });
    bar->addWidget(b);
  }
  bar->addStretch(1);
  top->addLayout(bar);
  GRD_ = new FlexGrid(this);
  GRD_->setObjectName("GRD");
  GRD_->setToolTip("Use Scroll Bar To Browse Report - Click A Cell To Edit A Value");
  GRD_->setFixedCols(1);
  GRD_->setFixedRows(0);
  GRD_->setCols(2);
  GRD_->setRows(0);
  top->addWidget(GRD_, 1);
  CMD0 = new QPushButton("&Close", this);
  CMD0->setObjectName("CMD(0)");
  CMD0->setToolTip("Click To Exit");
  CMD0->setAutoDefault(false);
  top->addWidget(CMD0);
  connect(CMD0, &QPushButton::clicked, this, [this] { CMD_Click(0); });
  GRD_LST_ = new QComboBox(this);
  GRD_LST_->setObjectName("GRD_LST");
  GRD_LST_->hide();
  connect(GRD_, &FlexGrid::Click, this, [this] { GRD_Click(); });
  connect(GRD_, &FlexGrid::DblClick, this, [this] { GRD_DblClick(); });
}

// ---- load, layout and closing

void ViewCustCSV::Form_Load(const std::string& file) {
  Hilit_Row_No = -1;
  Hilit_Col_No = -1;
  Changed = 0;
  Current_File = file;
  File_IO(1, Current_File);
  Form_Resize();
  GRD_->setRowHeightMin(nv::platform::twips_from_px_y(GRD_LST_->sizeHint().height()));
  loaded_ = true;
  open_viewer() = this;
  nv::shell::Register_Loaded_Form(this);
  nv::shell::Restore_Form_Placement(frame_of(this), kForm, 0.5f, 0.5f, 1);
}

void ViewCustCSV::Form_Resize() {
  if (isMinimized()) return;
  GRD_->setRowHeightMin(nv::platform::twips_from_px_y(GRD_LST_->sizeHint().height()));
}

void ViewCustCSV::resizeEvent(QResizeEvent* e) {
  nv::platform::LayoutScope in_resize;
  FormDialog::resizeEvent(e);
  Form_Resize();
}

void ViewCustCSV::Form_QueryUnload(int16_t& cancel) {
  cancel = 0;
  if (Changed == 0) return;
  const int32_t a = msg_box("Changes Were Made To The File - Save Changes...", nv::shell::msg::kTitleMessage,
                            NV_MB_QUESTION | NV_MB_YESNOCANCEL);
  if (a == NV_ID_CANCEL) {
    cancel = 1;
  } else if (a == NV_ID_YES) {
    Save_File();
    if (settings_globals().Dialog_Result != 0) cancel = 1;
  }
}

void ViewCustCSV::Form_Unload() {
  settings_globals().Dialog_Result = -1;
  nv::tables::table_seams().Find_Last_Record = 0;
  nv::shell::Save_Form_Placement(frame_of(this), kForm, 0, 1);
  nv::shell::form_placement_state().Form_Table[kForm].open = 0;
  if (open_viewer() == this) open_viewer() = nullptr;
}

void ViewCustCSV::request_close() {
  if (unloaded()) return;
  int16_t cancel = 0;
  Form_QueryUnload(cancel);
  if (cancel || unloaded()) return;
  done(QDialog::Accepted);
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    sub->close();
  }
  deleteLater();
}

void ViewCustCSV::closeEvent(QCloseEvent* e) {
  if (!unloaded()) {
    int16_t cancel = 0;
    Form_QueryUnload(cancel);
    if (cancel) {
      e->ignore();
      return;
    }
    if (!unloaded()) done(QDialog::Accepted);
    // A viewer outside the main window's area has no frame to delete it.
    if (!qobject_cast<QMdiSubWindow*>(parentWidget())) deleteLater();
  }
  e->accept();
}

void ViewCustCSV::reject() { request_close(); }
void ViewCustCSV::CMD_Click(int index) {
  if (index == 0) request_close();
}

// ---- reading and writing

bool ViewCustCSV::read_file(const std::string& path) {
  if (nv::model::File_Exists(path, 0) == 0) return false;
  std::string bytes;
  {
    nv::platform::InputFile in(nv::tables::on_disk(path), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Bytes that are not a table are refused before the question and before
  // the grid changes.
  const std::string_view all(bytes);
  if (!nv::tables::csv_is_table(all.substr(all.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0))) {
    msg_box(nv::tables::csvmsg::not_a_table(path), nv::shell::msg::kTitleError, NV_MB_CRITICAL);
    return false;
  }
  Has_Header = msg_box("Does The File Contain A Header Row...", nv::shell::msg::kTitleMessage,
                       NV_MB_QUESTION | NV_MB_YESNO) == NV_ID_YES;
  const int16_t pointer = nv::shell::Set_Busy_Pointer(-1);
  GRD_->setRedraw(false);
  Hilit_Row(1);
  Hilit_Col(1);
  GRD_->setFixedRows(0);
  const nv::tables::GridTextWidths measure(GRD_->font());
  std::vector<int32_t> widths;
  // The CSV viewer's reading: one record a row with every field it holds,
  // after the row-number column.
  nv::tables::load_csv_grid(*GRD_, bytes, 1, [&](const std::string& t) { return measure.twips(t); }, form_,
                            widths, true);
  int32_t rows = GRD_->Rows();
  if (rows == 0) {
    // An empty file: one empty row of one field, written back as nothing
    // while it holds nothing.
    GRD_->setRows(1);
    GRD_->setRowData(0, nv::tables::kCsvRowNotInFile);
    rows = 1;
  }
  GRD_->setRows(rows);
  if (Has_Header && rows > 1) GRD_->setFixedRows(1);
  for (int32_t c = 0; c < GRD_->Cols(); ++c) {
    GRD_->setColWidth(c, std::max(widths[size_t(c)], measure.twips("")));
    GRD_->setColAlignment(c, nv::platform::flexAlignLeftCenter);
    GRD_->setFixedAlignment(c, nv::platform::flexAlignLeftCenter);
  }
  GRD_->setRedraw(true);
  Hilit_Row_No = -1;
  Hilit_Col_No = -1;
  nv::shell::Set_Busy_Pointer(pointer == -1 ? -1 : 0);
  return true;
}

void ViewCustCSV::File_IO(int16_t action, const std::string& path) {
  if (action == 1) {
    read_file(path);
    return;
  }
  const std::string out = nv::tables::csv_grid_text(*GRD_, 1, form_, false);
  // Built whole and renamed over the old file: a failed write keeps it.
  write_failed_ = !nv::tables::write_file_whole(nv::shell::to_native_path(path), out);
  if (write_failed_) {
    msg_box(nv::tables::csvmsg::not_saved(path), nv::shell::msg::kTitleError, NV_MB_CRITICAL);
    return;
  }
  if (settings_globals().Reminders_On != 0) msg_box("File Saved...", nv::shell::msg::kTitleMessage, NV_MB_OK);
  Changed = 0;
}

std::string ViewCustCSV::start_path() const {
  return Current_File.empty() ? settings_globals().Model_Folder + "*.csv" : Current_File;
}

void ViewCustCSV::Get_CSV_File() {
  // Unsaved marks are offered for saving before another file replaces them.
  if (Changed != 0) {
    const int32_t a = msg_box("Changes Were Made To The File - Save Changes...",
                              nv::shell::msg::kTitleMessage, NV_MB_QUESTION | NV_MB_YESNOCANCEL);
    if (a == NV_ID_CANCEL) return;
    if (a == NV_ID_YES) {
      Save_File();
      if (settings_globals().Dialog_Result != 0) return;
    }
  }
  std::string name = start_path();
  nv::shell::Choose_File(name, "File Name To Open...", 0, settings_globals().Dialog_Result,
                         nv::shell::kFileChooser);
  if (settings_globals().Dialog_Result != 0) return;
  Current_File = name;
  if (read_file(Current_File)) Changed = 0;
}

void ViewCustCSV::Save_File() {
  std::string name = start_path();
  nv::shell::Choose_File(name, "File Name To Save Changes To...", 2, settings_globals().Dialog_Result,
                         nv::shell::kFileChooser);
  if (settings_globals().Dialog_Result != 0) return;
  Current_File = name;
  File_IO(0, Current_File);
  // Closing must not go on as if the file were saved.
  if (write_failed_) settings_globals().Dialog_Result = -1;
}

// ---- clicks and highlight

void ViewCustCSV::click_at(int32_t mouse_row, int32_t mouse_col) {
  Hilit_Row(1);
  Hilit_Col(1);
  const bool fixed_row = mouse_row >= 0 && mouse_row < GRD_->FixedRows();
  if (fixed_row)
    Hilit_Col(0);
  else
    Hilit_Row(0);
  if (fixed_row || mouse_col < GRD_->FixedCols()) return;
  const int32_t r = GRD_->Row(), c = GRD_->Col();
  if (r < 0 || r >= GRD_->Rows() || c < 1 || c >= GRD_->Cols()) return;
  if (Is_Cust_CSV_Marker(GRD_->TextMatrix(0, c))) {
    GRD_->setTextMatrix(r, c, Next_Cust_CSV_Mark(GRD_->TextMatrix(r, c)));
    Changed = 1;
    return;
  }
  nv::platform::set_clipboard_text("");
  nv::platform::set_clipboard_text(Buffer_To_Text(GRD_->TextMatrix(r, c), 0));
}

void ViewCustCSV::GRD_Click() { click_at(GRD_->MouseRow(), GRD_->MouseCol()); }

void ViewCustCSV::GRD_DblClick() {
  nv::platform::set_clipboard_text("");
  const int32_t r = GRD_->Row(), c = GRD_->Col() + 1;
  if (r < 0 || r >= GRD_->Rows() || c >= GRD_->Cols()) return;
  const std::string text = GRD_->TextMatrix(r, c);
  nv::platform::set_clipboard_text(text);
  // The address is looked for on the map, with the installation's locality.
  const int16_t service = nv::editor::editor_seams().GeoMap_Service;
  if (service == nv::background::kGoogleMaps && !Buffer_To_Text(text, 0).empty()) {
    const std::string locality =
        nv::background::read_geomap_settings(nv::background::geomap_ini_path()).locality;
    nv::editor::call_method("Find_Google_Address", {}, locality.empty() ? text : text + " " + locality);
  } else if (service == nv::background::kBingMaps) {
    nv::editor::call_method("Find_Bing_Address");
  }
}

void ViewCustCSV::Hilit_Row(int16_t clear_only) {
  nv::tables::Hilit_Grid_Row(*GRD_, Hilit_Row_No, clear_only != 0);
}

void ViewCustCSV::Hilit_Col(int16_t clear_only) {
  const int32_t col = GRD_->Col();
  if (clear_only == 0 && col == Hilit_Col_No) return;
  if (Hilit_Col_No >= 0 && Hilit_Col_No < GRD_->Cols()) {
    for (int32_t r = 0; r < GRD_->Rows(); ++r) {
      const int32_t b = GRD_->cell_back_color(r, Hilit_Col_No);
      if (b == nv::tables::kCellFixedHilit || b == nv::tables::kCellPlainHilit)
        GRD_->set_cell_back_color(r, Hilit_Col_No, nv::tables::kCellPlain);
    }
    Hilit_Col_No = -1;
  }
  if (clear_only != 0) return;
  if (col < 0 || col >= GRD_->Cols() || GRD_->Rows() == 0 || GRD_->TextMatrix(0, col).empty()) return;
  Hilit_Col_No = static_cast<int16_t>(col);
  for (int32_t r = 0; r < GRD_->Rows(); ++r) {
    if (r < GRD_->FixedRows())
      GRD_->set_cell_back_color(r, col, nv::tables::kCellFixedHilit);
    else if (GRD_->cell_back_color(r, col) == nv::tables::kCellPlain)
      GRD_->set_cell_back_color(r, col, nv::tables::kCellPlainHilit);
  }
}

// ---- sorting and finding

void ViewCustCSV::Sort_Rows(int16_t order) {
  if (Hilit_Col_No < 0) {
    msg_box(nv::tables::csvmsg::kSortNeedsColumn, nv::shell::msg::kTitleError, NV_MB_CRITICAL);
    return;
  }
  if (GRD_->Rows() < 3) return;
  const int16_t pointer = nv::shell::Set_Busy_Pointer(-1);
  Hilit_Row(1);
  GRD_->setRow(1);
  GRD_->setRowSel(GRD_->Rows() - 1);
  GRD_->setCol(Hilit_Col_No);
  GRD_->setColSel(Hilit_Col_No);
  GRD_->setSort(order == 2 ? nv::platform::flexSortGenericDescending
                           : nv::platform::flexSortGenericAscending);
  nv::shell::Set_Busy_Pointer(pointer == -1 ? -1 : 0);
}

int32_t ViewCustCSV::Find_Val(const std::string& text, int32_t first_row, int16_t partial) {
  const std::string want = upper(text);
  auto& found_row = nv::tables::table_seams().Find_Last_Record;
  auto& found_col = nv::tables::find_globals().Find_Last_Col;
  for (int32_t r = std::max<int32_t>(1, first_row); r < GRD_->Rows(); ++r) {
    for (int32_t c = 1; c < GRD_->Cols(); ++c) {
      const std::string cell = upper(GRD_->TextMatrix(r, c));
      if (partial != 0 ? cell.find(want) != std::string::npos : cell == want) {
        GRD_->setTopRow(r);
        found_row = r;
        found_col = static_cast<int16_t>(c);
        return r;
      }
    }
  }
  // The find dialog says "No Matching Record Found..." itself: one message.
  found_row = 1;
  found_col = 1;
  return 0;
}

// ---- toolbar

void ViewCustCSV::IMG_Click(int index) {
  switch (index) {
    case 0: {
      QWidget* f = frame_of(this);
      QWidget* area = f->parentWidget() ? f->parentWidget() : main_window();
      if (area) f->setGeometry(QRect(QPoint(0, 0), area->size()));
      break;
    }
    case 1: {
      int32_t w = 2 * 120 + 15;
      for (int32_t c = 0; c < std::min<int32_t>(6, GRD_->Cols()); ++c)
        w += std::max(0, GRD_->ColWidth(c)) + 15;
      QWidget* f = frame_of(this);
      QWidget* area = f->parentWidget() ? f->parentWidget() : main_window();
      const int h = area ? area->height() / 2 : height();
      const int px = std::max(nv::platform::px_from_twips_x(w) + 24, minimumSizeHint().width());
      f->setGeometry(0, 0, px + (f->width() - width()), h);
      break;
    }
    case 2: {
      auto& s = nv::tables::table_seams();
      nv::tables::find_globals().Find_Target = nv::tables::kFindCustCSV;
      settings_globals().Dialog_Result = 0;
      if (s.FindValue) s.FindValue(nv::tables::kFindCustCSV, "Value To Find...", this);
      if (settings_globals().Dialog_Result != 0) break;
      const int32_t r = s.Find_Last_Record;
      const int32_t c = nv::tables::find_globals().Find_Last_Col;
      if (r > 0 && r < GRD_->Rows() && c > 0 && c < GRD_->Cols()) {
        GRD_->setTopRow(r);
        GRD_->setLeftCol(c);
        GRD_->setFocus();
        GRD_->setRow(r);
        GRD_->setCol(c);
        GRD_->setRowSel(r);
        GRD_->setColSel(c);
        // The found cell as if clicked, except that a find never changes
        // a mark: its row highlighted and its text copied.
        Hilit_Row(1);
        Hilit_Col(1);
        Hilit_Row(0);
        if (!Is_Cust_CSV_Marker(GRD_->TextMatrix(0, c)))
          nv::platform::set_clipboard_text(Buffer_To_Text(GRD_->TextMatrix(r, c), 0));
      }
      break;
    }
    case 4: {
      // Printed through the grid print settings, as the CSV viewer is.
      nv::output::print_state().Print_Source = kForm;
      nv::output::print_state().Print_Cancel = 0;
      settings_globals().Dialog_Result = 0;
      auto& s = nv::tables::table_seams();
      if (s.SetPrintGridReport) s.SetPrintGridReport(kForm);
      const int32_t copies = settings_globals().Dialog_Result;
      for (int32_t i = 0; i < copies; ++i) Print_Data();
      break;
    }
    case 5:
      Add_Customer(1);
      break;
    case 8:
      Add_Customer(0);
      break;
    case 13:
      Add_Customer(2);
      break;
    case 10:
      Get_CSV_File();
      break;
    case 9:
      Save_File();
      break;
    case 12:
      Sort_Rows(1);
      break;
    case 11:
      Sort_Rows(2);
      break;
    case 14:
      Assign_Customer();
      break;
    default:
      break;
  }
}

void ViewCustCSV::Print_Data() {
  const std::string title =
      nv::platform::utf8_to_ansi(windowTitle().toStdString()) + " - " + settings_globals().Current_Model;
  nv::tables::Print_Grid_Report(*this, GRD_, title, 1, 0, nullptr, 0);
}

std::string ViewCustCSV::Set_Col_Text(int16_t&, int16_t& col, int32_t& record, int32_t&, int16_t&, int16_t&,
                                      int32_t& colour) {
  colour = nv::tables::kCellKeep;
  return GRD_->TextMatrix(record, col);
}

// ---- the editor's side

void ViewCustCSV::Add_Customer(int16_t style) {
  const int32_t r = GRD_->Row(), c = GRD_->Col();
  const std::string text =
      r >= 0 && r < GRD_->Rows() && c >= 0 && c < GRD_->Cols() ? GRD_->TextMatrix(r, c) : "";
  nv::platform::set_clipboard_text(text);
  editor_to_front();
  nv::editor::CMD__Router(style == 0 ? 231 : style == 1 ? 230 : 234, 0);
  if (!unloaded()) to_front(this);
}

void ViewCustCSV::Assign_Customer() {
  const int32_t r = GRD_->Row(), c = GRD_->Col();
  const std::string text =
      r >= 0 && r < GRD_->Rows() && c >= 0 && c < GRD_->Cols() ? GRD_->TextMatrix(r, c) : "";
  // The pick needs the editor: without it the wait could never end.
  if (nv::shell::form_placement_state().Form_Table[nv::shell::kFormGDI].open == 0) {
    nv::platform::beep();
    return;
  }
  editor_to_front();
  int32_t cust = 0;
  while (cust == 0) {
    nv::editor::edit_prompt("Select Customer...");
    if (nv::editor::GDI_Mouse_Wait(0, 1, -1, 1, 0) != 0) return;
    const auto& p = nv::editor::wait_state().Click_Point;
    cust = FindCust(double(float(p.X)), double(float(p.Y)), 1);
    if (cust == 0) nv::platform::beep();
  }
  nv::editor::GDI_Clear_CMD_Line();
  int16_t new_step = 1;
  nv::editor::Undo_Save_Cust(cust, new_step, 0);
  SetCdtVal(cust, 422, nv::shell::Make_Dll_Buffer(text.substr(0, 40), 0).c_str(), 0);
  // A changed link ID is an unsaved change of the model; it is no input of
  // the solve, so the results stay current.
  nv::shell::model_io_state().Model_Saved = 0;
  if (!unloaded()) to_front(this);
}

// ---- showing

void Show_ViewCustCSV(const std::string& file) {
  if (ViewCustCSV* v = open_viewer().data()) {
    to_front(v);
    return;
  }
  auto* v = new ViewCustCSV;
  nv::tables::show_mdi_dialog(v, [v, file] { v->Form_Load(file); });
  to_front(v);
}

}  // namespace nv::exchange
