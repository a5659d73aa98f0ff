// The panel's spine: its state, the one writer of rows, the show
// dispatcher, the button, the settings and actions page, the close helpers
// editing commands call, the release of the item's highlight and the row
// accessors.
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <cctype>
#include <cmath>

#include "base/engineering_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "editing/highlight.h"
#include "editor/find_items.h"
#include "editwin/GDI.h"
#include "editwin/coord_entry.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/picking.h"
#include "panel/data_panel.h"
#include "panel/panel.h"
#include "panel/panel_seams.h"
#include "platform/qt/flex_grid.h"
#include "platform/qt/twips.h"
#include "store/nv10gdi.h"

namespace nv::editor {

nv::platform::FlexGrid* panel_grid() {
  GDI* g = gdi();
  return g ? g->GRD : nullptr;
}

int16_t panel_page() {
  GDI* g = gdi();
  if (!g || !g->GRD_HDR || g->GRD_HDR->currentIndex() < 0) return -1;
  return int16_t(g->GRD_HDR->currentData().toInt());
}

void select_panel_page(int16_t page) {
  GDI* g = gdi();
  if (!g || !g->GRD_HDR || g->GRD_HDR->count() == 0) return;
  int16_t& building = editor_seams().Grd_Building_Page;
  building = 1;
  const int i = g->GRD_HDR->findData(int(page));
  g->GRD_HDR->setCurrentIndex(i < 0 ? 0 : i);
  building = 0;
}

int32_t panel_grid_client_width() {
  nv::platform::FlexGrid* g = panel_grid();
  if (!g) return 0;
  // The vertical scroll bar's room is kept, so the value column is never
  // cut off when a long page scrolls.
  const int bar = g->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * g->frameWidth();
  return std::max<int32_t>(0, nv::platform::control_width(g) - nv::platform::twips_from_px_x(bar));
}

void Grd_Fit_Columns() {
  nv::platform::FlexGrid* g = panel_grid();
  if (!g || g->Cols() < 2) return;
  const int32_t width = panel_grid_client_width();
  double share = panel_state().Panel_Caption_Share;
  if (!(share > 0 && share < 1)) share = 0.5;
  int32_t captions = 0, values = 0;
  for (int32_t r = 0; r < g->Rows(); ++r) {
    // Group headers and actions repeat their caption as the value and
    // span both columns.
    if (g->TextMatrix(r, 0) == g->TextMatrix(r, 1)) continue;
    captions = std::max(captions, g->text_width_twips(r, 0));
    values = std::max(values, g->text_width_twips(r, 1));
  }
  int32_t caption = int32_t(width * share);
  if (captions > caption) {
    const int32_t room =
        captions + values <= width ? captions : int32_t(double(width) * captions / double(captions + values));
    caption = std::max(caption, room);
  }
  g->setColWidth(0, caption);
  g->setColWidth(1, width - caption);
}

int32_t panel_row_height() {
  // The list editors must fit a row.
  GDI* g = gdi();
  int32_t h = 315;
  if (g && g->GRD_LST) h = std::max(h, nv::platform::twips_from_px_y(g->GRD_LST->sizeHint().height()));
  return h;
}

std::string panel_button_caption() {
  GDI* g = gdi();
  return g && g->GRD_CMD ? g->GRD_CMD->text().toStdString() : std::string();
}
bool panel_button_enabled() {
  GDI* g = gdi();
  return g && g->GRD_CMD && g->GRD_CMD->isEnabled();
}

void Grd_Add_Row(int16_t& counter, const std::string& caption, const std::string& value, int16_t code,
                 int16_t indent, int32_t style) {
  nv::platform::FlexGrid* g = panel_grid();
  if (!g) return;
  const int32_t target = counter < -1 ? -int32_t(counter) : int32_t(counter) + 1;
  // The grid keeps one spare row at its end while a page is built.
  if (target >= g->Rows()) g->setRows(g->Rows() + 1);
  g->AddItem("", target);
  g->setRowFlags(target, 0);
  g->setMergeRow(target, true);
  g->set_cell_back_color(target, 0, style == kStyleAction ? kActionColour : kCaptionColour);
  if (style == kStyleFixed) {
    g->setRows(g->Rows() + 1);
    g->setFixedRows(g->FixedRows() + 1);
  }
  if (!caption.empty())
    g->setTextMatrix(target, 0, std::string(size_t(std::max<int16_t>(indent, 0)), ' ') + caption);
  g->setTextMatrix(target, 1, value);
  g->setRowData(target, code);
  int32_t back = style;
  switch (style) {
    case kStyleFixed:
    case kStyleReadOnly:
      back = kReadOnlyColour;
      break;
    case kStyleAction:
      back = kActionColour;
      break;
    case kStyleEdit:
      back = kWindowColour;
      break;
    case 0:
      back = kBlackColour;
      break;  // 0 reads as the grid's own colour
    default:
      break;
  }
  g->set_cell_back_color(target, 1, back);
  if (style == kStyleAction) g->setRowData(target, int16_t(code + 10000));
  g->setRow(target);
  g->setCol(1);
  counter = int16_t(target);
}

void Grd_Show_Item(int16_t kind, int32_t record, int16_t mode, int32_t layer) {
  if (panel_button_enabled() && panel_button_caption().rfind("Apply", 0) == 0)
    if (Grd_Apply_Values(0) != 0) return;
  PickState& p = pick_state();
  p.Panel_Item_Record = record;
  auto build = [&](const char* name, std::vector<double> args, int16_t stored) {
    call_method(name, std::move(args));
    p.Panel_Item_Kind = stored;
  };
  switch (kind) {
    case 2: {
      int32_t r = record;
      int16_t m = mode;
      Grd_Show_Node(r, m);
      p.Panel_Item_Kind = 2;
      break;
    }
    case 3:
      Grd_Show_Pipe(record, mode);
      p.Panel_Item_Kind = 3;
      break;
    case 4:
      build("Grd_Show_Cust", {double(record), double(mode)}, 4);
      break;
    case 1:
      build("Grd_Show_UGD_Line", {double(record)}, 1);
      break;
    case 6:
      build("Grd_Show_Vtx", {double(record)}, 6);
      break;
    case 8:
      build("Grd_Show_UGD_Symbol", {double(record)}, 8);
      break;
    case 9:
      build("Grd_Show_Gtx", {double(record)}, 9);
      break;
    case 10:
      build("Grd_Show_UGD_Image", {double(record)}, 10);
      break;
    case 14:
      build("Grd_Show_Image", {double(record)}, 29);
      break;
    case 13:
      Grd_Show_Settings_Page(0);
      build("Grd_Show_Entity", {double(layer), double(record)}, 28);
      break;
    case 98:
      p.Panel_Item_Kind = 0;
      p.Panel_Item_Record = 0;
      panel_seams().Grd_Show_Favorites();
      return;
    case 99:
      Grd_Show_Settings_Page(1);
      return;
    default:
      break;
  }
  int16_t b = -1;
  Grd_Set_Button(b);
  panel_state().Panel_Unedited = 1;
  panel_state().Built_Page = Grd_Page_Values();
}

std::vector<std::string> Grd_Page_Values() {
  std::vector<std::string> out;
  nv::platform::FlexGrid* g = panel_grid();
  if (!g) return out;
  // A row's code, value and value colour: what the appliers read. Captions
  // (a group folded or opened) and row heights are no values.
  for (int32_t r = 0; r < g->Rows(); ++r)
    out.push_back(std::to_string(g->RowData(r)) + '\t' + std::to_string(g->cell_back_color(r, 1)) + '\t' +
                  g->TextMatrix(r, 1));
  out.push_back(panel_state().Panel_Text_Value);
  return out;
}

bool Grd_Row_As_Built(int32_t row) {
  nv::platform::FlexGrid* g = panel_grid();
  if (!g || row < 0 || row >= g->Rows()) return false;
  const std::string code = std::to_string(g->RowData(row)) + '\t';
  const std::string text = g->TextMatrix(row, 1);
  for (const std::string& built : panel_state().Built_Page) {
    if (built.rfind(code, 0) != 0) continue;
    const size_t tab = built.find('\t', code.size());
    if (tab != std::string::npos && built.compare(tab + 1, std::string::npos, text) == 0) return true;
  }
  return false;
}

bool Grd_Place_Refused(const char* item) {
  nv::platform::FlexGrid* g = panel_grid();
  if (!g) return false;
  // The first and second place of each kind of item, by the flag its
  // editor sets when it opens.
  struct Place {
    int16_t code;
    int flag;
    bool x;
  };
  static constexpr Place kPlaces[] = {
      {321, kX1, true},  {322, kY1, false}, {406, kX1, true},  {407, kY1, false}, {416, kX2, true},
      {417, kY2, false}, {617, kX1, true},  {618, kY1, false}, {703, kX1, true},  {704, kY1, false},
      {706, kX2, true},  {707, kY2, false}, {803, kX1, true},  {804, kY1, false}};
  const auto& flags = panel_state().Coord_Edit_Flags;
  for (int32_t row = 0; row < g->Rows(); ++row) {
    const int16_t code = int16_t(g->RowData(row));
    for (const Place& p : kPlaces) {
      if (p.code != code || flags[size_t(p.flag)] == 0) continue;
      const std::string text = nv::shell::Buffer_To_Text(g->TextMatrix(row, 1));
      const double v = Grd_Row_Number(code, text);
      if (nv::editor::Place_In_Range(v, p.x)) continue;
      nv::shell::Refuse_Out_Of_Range(p.x ? "X-Coordinate" : "Y-Coordinate", item, text);
      Grd_Show_Built_Value(code);
      return true;
    }
  }
  return false;
}

bool Grd_Text_Row_Kept(int32_t row) {
  nv::platform::FlexGrid* g = panel_grid();
  if (!g || row < 0 || row >= g->Rows()) return false;
  switch (int16_t(g->RowData(row))) {
    // Pipe: size, units, link ID; node: name, units; customer: units, link ID.
    case 7:
    case 10:
    case 13:
    case 15:
    case 43:
    case 49:
    case 301:
    case 304:
    case 309:
    case 405:
    case 422:
      return Grd_Row_As_Built(row);
    default:
      return false;
  }
}

void Grd_Save_Att_Row(int32_t row, const std::string& text, int16_t kind, int32_t position, int16_t field) {
  if (!Grd_Row_As_Built(row)) Grd_Save_Att_Cell(text, kind, position, field);
}

void Grd_Show_Built_Value(int16_t code) {
  nv::platform::FlexGrid* g = panel_grid();
  if (!g) return;
  const std::string key = std::to_string(code) + '\t';
  for (const std::string& built : panel_state().Built_Page) {
    if (built.rfind(key, 0) != 0) continue;
    const size_t tab = built.find('\t', key.size());
    const std::string text = tab == std::string::npos ? std::string() : built.substr(tab + 1);
    for (int32_t r = 0; r < g->Rows(); ++r)
      if (int16_t(g->RowData(r)) == code) g->setTextMatrix(r, 1, text);
    return;
  }
}

void Grd_Refresh_Item() {
  const PickState& p = pick_state();
  Grd_Show_Item(p.Panel_Hilit_Kind, p.Panel_Hilit_Record, 0, 0);
}

void Grd_Set_Button(int16_t& state) {
  GDI* g = gdi();
  const char* caption = state == -1  ? "Dismiss"
                        : state == 1 ? "Apply Data Values"
                        : state == 2 ? "Continue..."
                                     : "";
  const bool on = *caption != 0;
  if (g && g->GRD_CMD) {
    g->GRD_CMD->setText(QString::fromLatin1(caption));
    g->GRD_CMD->setEnabled(on);
  }
  state = on ? -1 : 0;
}

void Grd_Show_Settings_Page(int16_t state) {
  command_state().Panel_Entry_Lock = 0;
  if (!panel_grid()) return;
  panel_state().Panel_Edit_State = state;
  Grd_Commit_Cell_Edit(0);
  Grd_Build_Settings_Page();
}

namespace {

// The tool palette shows at least one tool besides its template.
bool palette_has_tools() {
  GDI* g = gdi();
  if (!g || !g->FRM_TP || !g->FRM_TP->isVisible()) return false;
  // The first palette image is the template the others are copied from.
  return g->FRM_TP->findChildren<QLabel*>(QStringLiteral("IMG_TP")).size() > 1;
}

}  // namespace

std::string Grd_Shown_Number(int16_t code, double value, const std::string& text) {
  panel_state().Shown_Numbers[code] = {text, value};
  return text;
}

double Grd_Row_Number(int16_t code, const std::string& text) {
  const auto& shown = panel_state().Shown_Numbers;
  const auto it = shown.find(code);
  const bool as_shown =
      it != shown.end() && nv::shell::Buffer_To_Text(it->second.first) == nv::shell::Buffer_To_Text(text);
  // A typed text reaches here only once the one reader took it whole.
  return as_shown ? it->second.second : nv::shell::Cell_Number(text);
}

Panel_Number_Row panel_number_row(int16_t page, int16_t code) {
  // The item pages' number rows (their codes differ from page to page):
  // node, link, customer, user text, user graphic and vertex rows.
  static constexpr int16_t kNumbers[] = {302, 305, 313, 314, 317, 318, 319, 320, 321, 322, 345, 349, 380,
                                         9,   11,  38,  76,  404, 406, 407, 416, 417, 421, 435, 439, 603,
                                         617, 618, 622, 703, 704, 705, 706, 707, 712, 803, 804, 805};
  // Label offsets, a text's and a symbol's rotation: or their list's "Default".
  static constexpr int16_t kOrDefault[] = {323, 324, 23, 24, 412, 413, 602, 709};
  // A label's rotation, shown with its unit.
  static constexpr int16_t kAngles[] = {325, 25, 414};
  const auto in = [code](const auto& codes) {
    return std::find(std::begin(codes), std::end(codes), code) != std::end(codes);
  };
  switch (page) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 6:
    case 8:
    case 9:
    case 10:
      if (in(kNumbers)) return Panel_Number_Row::Number;
      if (in(kOrDefault)) return Panel_Number_Row::Number_Or_Default;
      if (in(kAngles)) return Panel_Number_Row::Angle;
      return code == 621 ? Panel_Number_Row::Number_Or_Word : Panel_Number_Row::None;
    default:
      return Panel_Number_Row::None;
  }
}

std::string panel_angle_number_text(const std::string& text) {
  // The unit a label's rotation is shown with ("30.000 Deg"), which a user
  // editing the number keeps.
  std::string t = text;
  while (!t.empty() && (t.back() == ' ' || t.back() == '\0')) t.pop_back();
  if (t.size() >= 3) {
    std::string unit = t.substr(t.size() - 3);
    for (char& c : unit) c = char(std::toupper(static_cast<unsigned char>(c)));
    if (unit == "DEG") t.resize(t.size() - 3);
  }
  return t;
}

bool panel_number_text_taken(Panel_Number_Row kind, const std::string& typed) {
  double v = 0;
  if (kind == Panel_Number_Row::None || nv::shell::whole_number(typed, v)) return true;
  if (kind == Panel_Number_Row::Angle && nv::shell::whole_number(panel_angle_number_text(typed), v))
    return true;
  // The words the row's list offers, as its applier reads them, on one
  // line: blanks and line ends after them are no part of them.
  const size_t last = typed.find_last_not_of(std::string_view(" \t\r\n\0", 5));
  const std::string t = last == std::string::npos ? std::string() : typed.substr(0, last + 1);
  if (t.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) return false;
  if (kind == Panel_Number_Row::Number_Or_Default || kind == Panel_Number_Row::Angle) {
    std::string u = t;
    for (char& c : u) c = char(std::toupper(static_cast<unsigned char>(c)));
    return u == "DEFAULT";
  }
  // A width that is no number is worked out from the height.
  return kind == Panel_Number_Row::Number_Or_Word;
}

bool Grd_Typed_Number_Refused() {
  nv::platform::FlexGrid* g = panel_grid();
  if (!g) return false;
  const int16_t page = panel_page();
  bool refused = false;
  for (int32_t r = 0; r < g->Rows(); ++r) {
    const int16_t code = int16_t(g->RowData(r));
    const Panel_Number_Row kind = panel_number_row(page, code);
    // A row as its page was built holds the program's own text.
    if (kind == Panel_Number_Row::None || Grd_Row_As_Built(r)) continue;
    if (panel_number_text_taken(kind, g->TextMatrix(r, 1))) continue;
    // Said once, by the one typed-number reader; every such row shows
    // again what the item keeps.
    double number = 0;
    if (!refused) nv::shell::typed_cell_number(g->TextMatrix(r, 1), number, g->TextMatrix(r, 0));
    refused = true;
    Grd_Show_Built_Value(code);
  }
  return refused;
}

void panel_clear_grid() {
  panel_state().Shown_Numbers.clear();
  nv::platform::FlexGrid* g = panel_grid();
  if (!g) return;
  // An editor opened on a coordinate of the page left says nothing of the
  // next page's item.
  clear_coord_flags();
  g->setFixedRows(0);
  g->setFixedCols(0);
  g->Clear();
  g->setRows(0);
}

void Grd_Build_Settings_Page() {
  Grd_Layout_IO(0);
  Grd_Clear_Hilit();
  PickState& p = pick_state();
  p.Panel_Item_Kind = 0;
  p.Panel_Item_Record = 0;
  select_panel_page(99);
  panel_clear_grid();
  nv::platform::FlexGrid* g = panel_grid();
  if (!g) return;
  int16_t n = -1;
  auto row = [&](const std::string& text, int16_t code, int32_t style) {
    Grd_Add_Row(n, text, text, code, 0, style);
  };
  row("[-] Settings...", kGrpSettings, kStyleEdit);
  row("   Set Data Panel Width", 294, kStyleAction);
  row("   Background Image Settings", 296, kStyleAction);
  row("   Color Display Settings", 15, kStyleAction);
  row("   Facility Settings", 391, kStyleAction);
  row("   Graphic Settings", 295, kStyleAction);
  row("   Text Display Settings", 10, kStyleAction);
  row("[-] Actions - Select One...", kGrpActions, kStyleEdit);
  row("   Cancel Current GDI Command", 14, kStyleAction);
  if (palette_has_tools()) row("   Reset Tool Palette", 36, kStyleAction);
  row("   Undo Last Change", 220, kStyleAction);
  const auto& sg = nv::shell::settings_globals();
  const int count = std::clamp<int>(sg.Favorite_Count, 0, int(sg.Favorite_Actions.size()) - 1);
  for (int k = 1; k <= count; ++k)
    row("   " + sg.Favorite_Actions[size_t(k)].caption, sg.Favorite_Actions[size_t(k)].command, kStyleAction);
  row("   Add An Action...", 497, kStyleAction);
  if (count > 0) row("   Delete An Action...", 496, kStyleAction);
  g->setRows(n + 1);
  g->setRow(0);
  g->setTopRow(0);
  Grd_Fit_Columns();
}

void Grd_Close_Pipe_Page() {
  if (panel_page() == 3) Grd_Show_Settings_Page(1);
}
void Grd_Close_Node_Page() {
  if (panel_page() == 2) Grd_Show_Settings_Page(1);
}
void Grd_Close_Cust_Page() {
  if (panel_page() == 4) Grd_Show_Settings_Page(1);
}
void Grd_Close_Gtx_Page() {
  if (panel_page() == 9) Grd_Show_Settings_Page(1);
}
void Grd_Close_Item_Pages() {
  Grd_Close_Pipe_Page();
  Grd_Close_Node_Page();
  Grd_Close_Cust_Page();
}

void Grd_Clear_Hilit() {
  PickState& p = pick_state();
  int32_t r = p.Panel_Hilit_Record;
  // A found item's flag stood over what lies beside it (a customer's
  // symbol, another pipe): drawing the item again over it would leave the
  // flag's box, so the picture is drawn anew without it.
  const bool flag_off = Take_Find_Flag_Off(p.Panel_Hilit_Kind, r);
  const int16_t single = flag_off ? 0 : 1;
  int16_t redraw = 1;
  switch (p.Panel_Hilit_Kind) {
    case 1:
    case 8:
      Hilit_Ugd_Off(r, 1);
      break;
    case 2:
      Hilit_Node_Off(r, single);
      break;
    case 3:
      Hilit_Pipe_Off(r, single);
      break;
    case 4:
      Hilit_Cust_Off(r, single);
      break;
    case 6:
      Hilit_Vtx_Off(r, 1);
      break;
    case 9:
      Hilit_Gtx_Off(r, 1);
      break;
    case 10:
      Hilit_Ugd_Off(r, 1);
      Paint_Image(1, 0);
      break;
    case 13:
      SetDXFHilit(p.Panel_Hilit_Sub, r, 0);
      Paint_Image(1, 1);
      break;
    case 14:
      Hilit_Image(r, 0, redraw);
      Paint_Image(1, 0);
      break;
    default:
      break;
  }
  if (flag_off) Paint_Image(1, 0);
  p.Panel_Hilit_Record = 0;
  p.Panel_Hilit_Kind = -1;
}

namespace {
int32_t row_of(int16_t code) {
  nv::platform::FlexGrid* g = panel_grid();
  if (!g) return -1;
  for (int32_t r = 0; r < g->Rows(); ++r)
    if (int16_t(g->RowData(r)) == code) return r;
  return -1;
}
}  // namespace

std::string Grd_Row_Text(int16_t code) {
  const int32_t r = row_of(code);
  return r < 0 ? std::string() : panel_grid()->TextMatrix(r, 1);
}

void Grd_Set_Row_Text(int16_t code, const std::string& text) {
  const int32_t r = row_of(code);
  if (r >= 0) panel_grid()->setTextMatrix(r, 1, text);
}

int32_t Grd_Row_Int(int16_t code) {
  nv::platform::FlexGrid* g = panel_grid();
  if (!g) return 0;
  int32_t r = -1;
  if (code == -1) {
    for (int32_t i = 0; i < g->Rows() && r < 0; ++i) switch (int16_t(g->RowData(i))) {
        case 78:
        case 347:
        case 438:
        case 620:
        case 719:
        case 806:
          r = i;
          break;
        default:
          break;
      }
  } else {
    r = row_of(code);
  }
  if (r < 0) return 0;
  return nv::shell::Text_To_Whole(g->TextMatrix(r, 1));
}

}  // namespace nv::editor

namespace nv::editor {

namespace {}  // namespace

void Lay_Out_Panel_Grid() {
  GDI* w = gdi();
  nv::platform::FlexGrid* g = panel_grid();
  if (!w || !g) return;
  g->setCols(2);
  g->setFixedCols(0);
  // Captions keep their last word (which tells "... Units" from
  // "... Known"), values their beginning.
  g->setColElide(0, nv::platform::flexElideKeepLastWord);
  g->setColElide(1, nv::platform::flexElideEnd);
  Grd_Fit_Columns();
  g->setColAlignment(0, nv::platform::flexAlignLeftCenter);
  g->setColAlignment(1, nv::platform::flexAlignLeftCenter);
  g->setRowHeightMin(panel_row_height());
  g->setMergeCells(nv::platform::flexMergeFree);
  g->setScrollBars(nv::platform::flexScrollBarVertical);
  // The first layout opens the settings page; later ones keep the page.
  if (panel_page() < 0) {
    select_panel_page(99);
    GRD_HDR_Click(99);
  }
}

void bind_panel(EditorSeams& s) {
  s.Grd_Apply_Values = [](int16_t repaint) { return Grd_Apply_Values(repaint); };
  s.Grd_Show_Settings_Page = [](int16_t state) { Grd_Show_Settings_Page(state); };
  s.Grd_Commit_Cell_Edit = [](int16_t act) { Grd_Commit_Cell_Edit(act); };
  s.Grd_Click_Row = [](int32_t row, int32_t col) { Grd_Click_Row(int16_t(row), int16_t(col)); };
  auto arg = [](const MethodCall& c, size_t i) { return c.args.size() > i ? c.args[i] : 0.0; };
  s.methods["Grd_Show_Item"] = [arg](MethodCall& c) {
    Grd_Show_Item(int16_t(arg(c, 0)), int32_t(arg(c, 1)), int16_t(arg(c, 2)), int32_t(arg(c, 3)));
  };
  s.methods["Grd_Clear_Hilit"] = [](MethodCall&) { Grd_Clear_Hilit(); };
  s.methods["Grd_Commit_Cell_Edit"] = [arg](MethodCall& c) { Grd_Commit_Cell_Edit(int16_t(arg(c, 0))); };
  s.methods["Grd_Set_Button"] = [arg](MethodCall& c) {
    int16_t b = int16_t(arg(c, 0));
    Grd_Set_Button(b);
  };
  s.methods["Grd_Refresh_Item"] = [](MethodCall&) { Grd_Refresh_Item(); };
  s.methods["Grd_Close_Pipe_Page"] = [](MethodCall&) { Grd_Close_Pipe_Page(); };
  s.methods["Grd_Close_Node_Page"] = [](MethodCall&) { Grd_Close_Node_Page(); };
  s.methods["Grd_Close_Cust_Page"] = [](MethodCall&) { Grd_Close_Cust_Page(); };
  s.methods["Grd_Close_Gtx_Page"] = [](MethodCall&) { Grd_Close_Gtx_Page(); };
  s.methods["Grd_Close_Item_Pages"] = [](MethodCall&) { Grd_Close_Item_Pages(); };
  bind_cust_panel(s);
  bind_panel_annotation(s);
}

}  // namespace nv::editor
