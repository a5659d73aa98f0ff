#include "panel/favourites.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>

#include "base/chooser_lists.h"
#include "base/form_placement.h"
#include "base/model_io.h"
#include "base/neighbour_seams.h"
#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "editwin/GDI.h"
#include "editwin/edit_state.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"
#include "lists/item_vocabulary.h"
#include "lists/list_control.h"
#include "lists/pick_list_frame.h"
#include "model/header_file.h"
#include "panel/panel.h"
#include "platform/desktop_hooks.h"
#include "platform/num_text.h"
#include "platform/private_files.h"
#include "platform/qt/flex_grid.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "proptables/table_codes.h"
#include "store/nv10gdi.h"

namespace nv::editor {

namespace {

constexpr const char* kMessageTitle = "Norvanta Message...";
constexpr const char* kFileError = "Error Reading Or Writing Favorite Results File...";

// Every store read of a favourite goes through one buffer wider than any
// text field: a favourite may name a text field (a node's name, a pipe's
// size) where a number is expected, and the store copies the whole field.
constexpr size_t kFieldBuffer = 256;
using FieldGetter = double (*)(int32_t, char*, int32_t);

double field(FieldGetter get, int32_t record, int32_t code, std::string* text = nullptr) {
  char buf[kFieldBuffer] = {};
  const double v = get(record, buf, code);
  if (text) *text = nv::shell::Buffer_To_Text(std::string_view(buf, strnlen(buf, sizeof buf - 1)));
  return v;
}
double ndt(int32_t record, int32_t code) { return field(GetNdtVal, record, code); }
double pdt(int32_t record, int32_t code) { return field(GetPdtVal, record, code); }
// A text field, cut at NUL, CR or LF, at most n characters.
std::string field_text(FieldGetter get, int32_t record, int32_t code, size_t n) {
  std::string t;
  field(get, record, code, &t);
  if (t.size() > n) t.resize(n);
  return t;
}
// A field the favourite names without a form of its own: its text where it
// is a text field, else its number.
std::string any_field(FieldGetter get, int32_t record, int32_t code,
                      const std::function<std::string(double)>& number) {
  std::string t;
  const double v = field(get, record, code, &t);
  return t.empty() ? number(v) : t;
}
std::string ndt_text(int32_t record, int32_t code, int n) {
  return field_text(GetNdtVal, record, code, size_t(n));
}
std::string pdt_text(int32_t record, int32_t code, int n) {
  return field_text(GetPdtVal, record, code, size_t(n));
}

int32_t whole(double v) {
  int32_t out = 0;
  nv::platform::to_int32_half_even(v, out);
  return out;
}

std::string fmt(double v, int16_t quantity) {
  return nv::tables::format_number(v, nv::shell::Get_Num_Format(quantity));
}

std::string pipe_caption(int32_t link) {
  return "Pipe: " + ndt_text(whole(pdt(link, 81)), 301, 40) + " To " +
         ndt_text(whole(pdt(link, 82)), 301, 40);
}

// The load a node load favourite watches, in the node's load units: the
// chosen load, where the stored base load alone would hide the others.
double node_load(int32_t node, int16_t code) {
  const double units = ndt(node, 363) != 0 ? ndt(node, 363) : 1;
  switch (code) {
    case 335:
      return CalcNodeQBase(node) + CalcNodeQExt(node);
    case 310: {
      double q = ndt(node, 310);
      if (ndt(node, 311) != 0) q *= nv::model::header_globals().Design_Factor;
      return q / units;
    }
    case 341:
      return ndt(node, 341) / units;
    default:
      return ndt(node, code);
  }
}

// Whether a favourite of this kind (2 node, 3 pipe) can show the value
// code: a load the panel works out, or a field the store reads.
bool favourite_code_known(int16_t kind, int16_t code) {
  if (kind == 2) return code == 335 || FieldCodeKnown(1, code) != 0;
  if (kind == 3) return FieldCodeKnown(2, code) != 0;
  return false;
}

int32_t find_item(int16_t kind, int32_t id) {
  if (id == 0) return 0;
  if (kind == 2) return FindNodeByID(id);
  if (kind == 3) return FindPipeByID(id);
  return 0;
}

}  // namespace

FavoriteList& Favorite_List() {
  static FavoriteList l;
  return l;
}

std::array<int16_t, 2>& Favorite_Selector() {
  static std::array<int16_t, 2> s{300, 0};
  return s;
}

bool Favorite_Texts(int16_t k, std::string& caption, std::string& value) {
  const FavoriteList& f = Favorite_List();
  if (k < 1 || k > f.count || k > kMaxFavorites || f.id[size_t(k)] == 0) return false;
  const int16_t kind = f.kind[size_t(k)], code = f.code[size_t(k)];
  const int32_t r = find_item(kind, f.id[size_t(k)]);
  if (r <= 0) return false;
  if (kind == 2) {
    caption = "Node: " + ndt_text(r, 301, 40);
    switch (code) {
      case 302:
        value = "P = " + fmt(ndt(r, 302), 7) + " " + ndt_text(r, 304, 10);
        break;
      case 305:
      case 310:
      case 334:
      case 335:
      case 341:
        value = "Q = " + fmt(node_load(r, code), 8) + " " + ndt_text(r, 309, 10);
        break;
      case 383:
        value = "Cal % = " + nv::tables::format_number(ndt(r, 383), "0.00");
        break;
      default:
        value = any_field(GetNdtVal, r, code, [](double v) { return nv::tables::format_single(float(v)); });
    }
  } else {
    caption = pipe_caption(r);
    switch (code) {
      case 12:
        value = "Q = " + fmt(pdt(r, 12), 4) + " " + pdt_text(r, 13, 10);
        break;
      case 14:
        value = "DP = " + fmt(pdt(r, 14), 5) + " " + nv::shell::Pressure_Difference_Unit(pdt_text(r, 15, 10));
        break;
      case 33:
        value = "Velocity = " + fmt(pdt(r, 33), 11) + " " + nv::model::header_globals().Velocity_Unit_Name;
        break;
      default:
        value = any_field(GetPdtVal, r, code, [](double v) { return nv::tables::format_number(v, ""); });
    }
  }
  return true;
}

std::vector<FavoriteRow> Favorite_Rows() {
  std::vector<FavoriteRow> rows;
  rows.push_back({"Favorite Results...", "Favorite Results...", 0, 0, kStyleEdit});
  const FavoriteList& f = Favorite_List();
  for (int16_t k = 1; k <= f.count && k <= kMaxFavorites; ++k) {
    FavoriteRow row{"", "", k, 3, kStyleReadOnly};
    if (Favorite_Texts(k, row.caption, row.value)) rows.push_back(row);
  }
  const char* actions = "[-] Actions - Select One...";
  rows.push_back({actions, actions, kGrpActions, 0, kStyleEdit});
  rows.push_back({"   Add A Favorite..", "   Add A Favorite..", 495, 0, kStyleAction});
  rows.push_back({"   Print Favorites..", "   Print Favorites..", 13, 0, kStyleAction});
  return rows;
}

void Grd_Show_Favorites() {
  Grd_Layout_IO(0);
  Grd_Clear_Hilit();
  pick_state().Panel_Item_Kind = 0;
  pick_state().Panel_Item_Record = 0;
  editor_seams().Grd_Building_Page = 1;
  select_panel_page(98);
  editor_seams().Grd_Building_Page = 0;
  panel_clear_grid();
  nv::platform::FlexGrid* g = panel_grid();
  if (!g) return;
  int16_t n = -1;
  for (const FavoriteRow& r : Favorite_Rows()) Grd_Add_Row(n, r.caption, r.value, r.code, r.indent, r.style);
  g->setRows(n + 1);
  g->setRow(0);
  g->setTopRow(0);
  Grd_Fit_Columns();
}

void SetFavorite() {
  class Form : public nv::shell::FormDialog {
   public:
    QComboBox* LST_FAV = nullptr;
    QPushButton *CMD_CONTINUE = nullptr, *CMD_CANCEL = nullptr;
    explicit Form(QWidget* parent) : FormDialog(parent) {
      setObjectName("SetFavorite");
      setWindowTitle("Favorite Options...");
      setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                     Qt::WindowTitleHint);
      auto* box = new QGroupBox("Item To Include...", this);
      LST_FAV = new QComboBox(box);
      LST_FAV->setObjectName("LST_FAV");
      LST_FAV->setMinimumWidth(280);
      auto* bl = new QVBoxLayout(box);
      bl->addWidget(LST_FAV);
      CMD_CONTINUE = new QPushButton("&Continue...", this);
      CMD_CONTINUE->setToolTip("Click To Proceed");
      CMD_CANCEL = new QPushButton("Ca&ncel", this);
      CMD_CANCEL->setToolTip("Click To Exit");
      auto* l = new QVBoxLayout(this);
      l->addWidget(box);
      l->addWidget(CMD_CONTINUE);
      l->addWidget(CMD_CANCEL);
      connect(CMD_CONTINUE, &QPushButton::clicked, this, [this] { Continue(); });
      connect(CMD_CANCEL, &QPushButton::clicked, this, [this] { Cancel(); });
      if (Favorite_Selector()[0] == 300) {
        nv::lists::ComboBoxList list(LST_FAV);
        nv::lists::Make_Node_List(list, "NDT_FAV_ITEM", 1);
        nv::lists::Select_List_Code(list, Favorite_Selector()[1]);
      }
      nv::shell::Restore_Form_Placement(this, nv::shell::kFormSetFavorite, 0.5f, 0.5f, 0);
    }
    void Continue() {
      nv::shell::settings_globals().Dialog_Result = 0;
      nv::lists::ComboBoxList list(LST_FAV);
      Favorite_Selector()[1] = int16_t(nv::lists::Get_List_Code(list));
      done(QDialog::Accepted);
    }
    void Cancel() {
      nv::shell::settings_globals().Dialog_Result = -1;
      done(QDialog::Rejected);
    }

   protected:
    void Form_Unload() override { nv::shell::Save_Form_Placement(this, nv::shell::kFormSetFavorite, 0, 0); }
  };
  auto& ns = nv::shell::neighbour_seams();
  Form d(ns.Main_Window ? ns.Main_Window() : nullptr);
  nv::shell::run_modal(d, [&] { d.Cancel(); });
}

void Grd_Add_Favorite(int32_t& record, int16_t& kind) {
  const bool picked = record == 0;
  if (picked) {
    WaitState& w = wait_state();
    for (;;) {
      edit_prompt("Select A Node Or Pipe...");
      if (GDI_Mouse_Wait(0, 1, 1, 1, 0) != 0) return;
      int16_t found_kind = -1;
      const int32_t r = FindAnyItemXY(1, 1, 0, 0, 0, 0, w.Click_Point.X, w.Click_Point.Y, 0, 0, &found_kind);
      if (r > 0 && (found_kind == 2 || found_kind == 3)) {
        record = r;
        kind = found_kind;
        break;
      }
      nv::platform::beep();
    }
    const std::string question =
        kind == 2 ? "Add Node " + ndt_text(record, 301, 40) + " To Favorite Results List..."
                  : "Add Pipe From " + ndt_text(whole(pdt(record, 81)), 301, 40) + " To " +
                        ndt_text(whole(pdt(record, 82)), 301, 40) + " To Favorite Results List...";
    if (nv::platform::msg_box(question, kMessageTitle, NV_MB_YESNO | NV_MB_QUESTION) != NV_ID_YES) return;
  }
  if (kind != 2 && kind != 3) return;
  int16_t code = 12;
  if (kind == 2) {
    Favorite_Selector()[0] = 300;
    SetFavorite();
    if (nv::shell::settings_globals().Dialog_Result != 0) return;
    code = Favorite_Selector()[1];
  }
  FavoriteList& f = Favorite_List();
  if (f.count >= kMaxFavorites) return;
  const int32_t id = whole(kind == 2 ? ndt(record, 377) : pdt(record, 1));
  ++f.count;
  f.id[size_t(f.count)] = id;
  f.kind[size_t(f.count)] = kind;
  f.code[size_t(f.count)] = code;
  // The list is written with the model at every save.
  nv::shell::model_io_state().Model_Saved = 0;
  if (picked)
    Grd_Show_Favorites();
  else
    nv::platform::msg_box("Record Added To Favorite Results...", kMessageTitle, NV_MB_OK);
}

void Grd_Delete_Favorite() {
  nv::platform::FlexGrid* grd = panel_grid();
  if (!grd) return;
  const int32_t row = grd->Row();
  if (row < 0 || row >= grd->Rows()) return;
  const int32_t k = grd->RowData(row);
  FavoriteList& f = Favorite_List();
  if (k < 1 || k > f.count || k > kMaxFavorites) return;
  std::string caption = grd->TextMatrix(row, 0);
  caption.erase(0, caption.find_first_not_of(' ') == std::string::npos ? caption.size()
                                                                       : caption.find_first_not_of(' '));
  if (nv::platform::msg_box("Really Delete Favorite - " + caption + "...", kMessageTitle,
                            NV_MB_YESNO | NV_MB_QUESTION | NV_MB_DEFBUTTON2) != NV_ID_YES)
    return;
  f.id[size_t(k)] = 0;
  nv::shell::model_io_state().Model_Saved = 0;
  grd->RemoveItem(row);
}

void Fav_File_IO(int16_t& mode, const std::string& model) {
  FavoriteList& f = Favorite_List();
  const std::string path = nv::shell::to_native_path(model + ".fav");
  if (mode == 0) {
    std::string on_disk = nv::model::find_file_on_disk(path);
    nv::platform::VbTextReader in;
    std::string version;
    if (on_disk.empty() || !in.open(on_disk) || !in.line_input(version)) {
      nv::platform::msg_box(kFileError, "Norvanta Error...", NV_MB_OK | NV_MB_CRITICAL);
      mode = -1;
      return;
    }
    if (version != "10.0") {
      mode = -1;
      return;
    }
    int32_t n = 0;
    if (!in.input_int32(n)) {
      nv::platform::msg_box(kFileError, "Norvanta Error...", NV_MB_OK | NV_MB_CRITICAL);
      mode = -1;
      return;
    }
    // The count comes from the file: never more slots than the list has.
    f = FavoriteList{};
    f.count = int16_t(std::clamp<int32_t>(n, 0, kMaxFavorites));
    // An entry naming a value no record of its kind holds (a code the store
    // does not read) is passed over, its slot left empty as a deleted one,
    // all of them said in one line.
    std::string unknown;
    int16_t passed_over = 0;
    for (int16_t k = 1; k <= f.count; ++k) {
      int32_t id = 0;
      int16_t kind = 0, code = 0;
      if (!in.input_int32(id) || !in.input_int16(kind) || !in.input_int16(code)) break;
      if (id != 0 && (kind == 2 || kind == 3) && !favourite_code_known(kind, code)) {
        ++passed_over;
        unknown += (unknown.empty() ? "" : ", ") + std::to_string(code);
        continue;
      }
      f.id[size_t(k)] = id;
      f.kind[size_t(k)] = kind;
      f.code[size_t(k)] = code;
    }
    if (passed_over > 0)
      nv::platform::msg_box("The Favorite Results File Names " + std::to_string(passed_over) +
                                (passed_over == 1 ? " Value No Node Or Pipe Holds (Code "
                                                  : " Values No Node Or Pipe Holds (Codes ") +
                                unknown + ") - Passed Over...",
                            "Norvanta Warning...", NV_MB_OK | NV_MB_EXCLAMATION);
    return;
  }
  // Only the favourites still there are written, and the count is theirs,
  // so that reopening does not start from a list filled with dead slots.
  std::string body;
  int16_t live = 0;
  auto number = [](int64_t v) { return (v >= 0 ? " " : "") + std::to_string(v) + " \r\n"; };
  for (int16_t k = 1; k <= f.count && k <= kMaxFavorites; ++k) {
    if (f.id[size_t(k)] == 0 || find_item(f.kind[size_t(k)], f.id[size_t(k)]) <= 0) continue;
    ++live;
    body += number(f.id[size_t(k)]) + number(f.kind[size_t(k)]) + number(f.code[size_t(k)]);
  }
  const std::string text = "10.0\r\n" + number(live) + body;
  // A new file renamed over the old one: a failure leaves the old file.
  if (!nv::platform::replace_file_contents(path, text)) {
    nv::platform::msg_box(kFileError, "Norvanta Error...", NV_MB_OK | NV_MB_CRITICAL);
    mode = -1;
  }
}

}  // namespace nv::editor
