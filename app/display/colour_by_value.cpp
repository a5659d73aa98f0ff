#include "display/colour_by_value.h"

#include <algorithm>
#include <cmath>

#include "base/engineering_helpers.h"
#include "base/form_placement.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "display/Legend.h"
#include "editing/edit_fields.h"
#include "editing/undo_journal.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/picking.h"
#include "editwin/store_counts.h"
#include "editwin/view_settings.h"
#include "model/header_file.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

// The quantities the definition may name. The list offers the first 23;
// 9 and 16 come only from stored definitions; 38, 39 and 44 carry a unit
// set but read no value.
constexpr RangeItem kItems[] = {
    {404, "QUS", 1},   {421, nullptr, 0}, {313, nullptr, 0}, {320, nullptr, 0}, {305, "QUS", 8},
    {310, "QUS", 8},   {335, "QUS", 8},   {334, "QUS", 8},   {302, "PUS", 6},   {318, nullptr, 0},
    {319, nullptr, 0}, {314, nullptr, 0}, {317, nullptr, 0}, {22, nullptr, 0},  {35, "DUS", 0},
    {11, nullptr, 0},  {12, "QUS", 4},    {40, "PUS", 6},    {42, "PUS", 6},    {41, "PUS", 6},
    {14, "PUS", 6},    {65, nullptr, 0},  {33, "VELUS", 14}, {9, "LUS", 2},     {16, nullptr, 0},
    {38, "DUS", 0},    {39, "VOLUS", 0},  {44, "PUS", 0},
};

bool is_pipe(int32_t link) { return pdi(link, 4) == 0; }

// Inlet (larger) or outlet (smaller) end pressure, each end in the unit,
// gauge as the link's average is.
float end_pressure(int32_t link, float f, bool inlet) {
  const float a = float(nv::shell::Node_Gauge_Pressure(pdi(link, 81)) / f);
  const float b = float(nv::shell::Node_Gauge_Pressure(pdi(link, 82)) / f);
  return inlet ? std::max(a, b) : std::min(a, b);
}

void busy(bool on) { nv::shell::Set_Busy_Pointer(on ? -1 : 0); }

std::string text_setting(int16_t s) { return Get_View_Setting_Text(s); }

int32_t colour_of_text(const std::string& t) {
  int32_t c = 0;
  nv::platform::to_int32_half_even(nv::shell::Text_To_Num(t), c);
  return c;
}

// The solve settings' "Update Color Coding" (a header item).
constexpr int16_t kHdrUpdateColorCoding = 41;

int16_t reset_slot(int16_t kind) { return kind == 0 ? 0 : kind == 300 ? 1 : kind == 400 ? 2 : -1; }

// The picture shows the items' own colours again: no legend for it.
void picture_uncoded() {
  paint_state().Coded_Kind = -1;
  unload_legend();
}

// The ranges applied to the display colours; journalled when the user or
// a solve colours the model, not when the editor only draws it coded.
void apply_ranges(bool journal, int16_t& new_step) {
  busy(true);
  std::array<float, 7> limits{};
  std::array<int32_t, 8> colours{};
  for (int16_t k = 0; k < 7; ++k)
    limits[size_t(k)] = float(nv::shell::Text_To_Num(text_setting(kRangeLimitText + k)));
  for (int16_t k = 0; k < 8; ++k) colours[size_t(k)] = colour_of_text(text_setting(kRangeColourText + k));
  const int32_t code = nv::shell::Text_To_Whole(text_setting(kRangeCodeText));
  const float f = range_unit_factor(code, text_setting(kRangeUnitText));
  const int16_t kind = range_kind(code);
  const int32_t n = range_record_count(kind);
  // Links are journalled like nodes and customers, so one undo puts every
  // recoloured item back.
  for (int32_t r = 1; r <= n; ++r) {
    if (range_record_deleted(kind, r)) continue;
    const std::optional<float> v = Range_Item_Value(code, r, f);
    if (!v) continue;  // keeps its colour
    const int32_t c = colours[size_t(Match_Range(*v, limits))];
    if (journal) {
      Set_Item_Colour(kind, r, c, new_step);
    } else if (kind == 0) {
      SetColorPXY(r, c, c, 0);
    } else if (kind == 300) {
      SetColorNXY(r, c);
    } else {
      SetColorCXY(r, c);
    }
  }
  PaintState& p = paint_state();
  // A reset still pending for the kind would put the items' own colours
  // back at the next repaint.
  if (const int16_t slot = reset_slot(kind); slot >= 0) p.Color_Reset_Flags[size_t(slot)] = 0;
  if (kind >= 0) {
    // One kind is coded at a time: the kind coded before gets its own colours.
    if (p.Coded_Kind >= 0 && p.Coded_Kind != kind) p.Color_Reset_Flags[size_t(reset_slot(p.Coded_Kind))] = 1;
    p.Coded_Kind = kind;
  }
  busy(false);
}

}  // namespace

bool Colour_Coding_Wanted() {
  return nv::shell::helper_globals().Solution_Current != 0 &&
         nv::shell::Text_To_Num(nv::model::Get_Hdr_Text(kHdrUpdateColorCoding)) != 0 &&
         !text_setting(kRangeTitleText).empty();
}

bool Code_Picture(bool only_when_wanted) {
  if (only_when_wanted && !Colour_Coding_Wanted()) return false;
  int16_t new_step = 1;
  apply_ranges(false, new_step);
  return paint_state().Coded_Kind >= 0;
}

void Picture_Recoloured(int16_t kind) {
  if (kind < 0 || kind == paint_state().Coded_Kind) picture_uncoded();
}

const RangeItem* find_range_item(int32_t code) {
  for (const RangeItem& r : kItems)
    if (r.code == code) return &r;
  return nullptr;
}

int16_t range_kind(int32_t code) {
  if (code >= 0 && code <= 199) return 0;
  if (code >= 300 && code <= 399) return 300;
  if (code >= 400 && code <= 499) return 400;
  return -1;
}

int32_t range_record_count(int16_t kind) {
  switch (kind) {
    case 0:
      return pipe_count();
    case 300:
      return node_count();
    case 400:
      return cust_count();
    default:
      return 0;
  }
}

bool range_record_deleted(int16_t kind, int32_t record) {
  switch (kind) {
    case 0:
      return GetPdtChanged(record) < 0;
    case 300:
      return GetNdtChanged(record) < 0;
    case 400:
      return GetCdtChanged(record) < 0;
    default:
      return true;
  }
}

float range_unit_factor(int32_t code, const std::string& unit_name) {
  const RangeItem* item = find_range_item(code);
  if (!item || !item->unit_set) return 1;
  return float(nv::shell::Get_Unit_Factor(item->unit_set, unit_name));
}

std::optional<float> Range_Item_Value(int32_t code, int32_t r, float f) {
  double v = 0;
  switch (code) {
    case 404:
      v = cd(r, 445) / f;
      break;
    case 421:
      v = cd(r, 421);
      break;
    case 313:
      v = nd(r, 345);
      break;
    case 320:
    case 318:
    case 319:
    case 314:
    case 317:
      v = nd(r, code);
      break;
    case 305:
      v = CalcNodeQBase(r) * nd(r, 363) / f;
      break;
    case 310:
      v = CalcNodeQExt(r) * nd(r, 363) / f;
      break;
    case 335:
      v = (CalcNodeQBase(r) + CalcNodeQExt(r)) * nd(r, 363) / f;
      break;
    // The stored loads summed in the node's own units, then to base
    // units like the other load quantities, so one unit factor fits all.
    case 334:
      v = (nd(r, 310) + nd(r, 341) + nd(r, 305) * nd(r, 363)) / f;
      break;
    case 302:
      v = nd(r, 364) / f;
      break;
    case 22:
    case 11:
    case 16:
      v = pd(r, code);
      break;
    case 35:
      v = pd(r, 93) / f;
      break;
    case 9:
      v = pd(r, 95) / f;
      break;
    case 12:
      v = std::fabs(pd(r, 98)) / f;
      break;
    case 40:
      v = pd(r, 130) / f;
      break;
    case 42:
      return end_pressure(r, f, true);
    case 41:
      return end_pressure(r, f, false);
    case 14:
      v = std::fabs(pd(r, 14)) * std::fabs(pd(r, 96)) / f;
      break;
    // A regulator, valve or other link has no velocity or Reynolds number.
    case 65:
      if (!is_pipe(r)) return std::nullopt;
      v = pd(r, 65);
      break;
    case 33:
      if (!is_pipe(r)) return std::nullopt;
      v = pd(r, 33) / f;
      break;
    default:
      v = 0;
      break;
  }
  return float(v);
}

std::vector<float> range_values(int32_t code, float f) {
  std::vector<float> out;
  const int16_t kind = range_kind(code);
  const int32_t n = range_record_count(kind);
  out.reserve(size_t(std::max(n, 0)));
  for (int32_t r = 1; r <= n; ++r) {
    if (range_record_deleted(kind, r)) continue;
    if (auto v = Range_Item_Value(code, r, f)) out.push_back(*v);
  }
  return out;
}

int16_t Match_Range(float value, const std::array<float, 7>& limits) {
  for (int16_t k = 0; k < 7; ++k)
    if (value <= limits[size_t(k)]) return k;
  return 7;
}

void Set_Item_Colour(int16_t kind, int32_t r, int32_t c, int16_t& new_step) {
  switch (kind) {
    case 0:
      Undo_Save_Pipe(r, new_step, 0);
      SetColorPXY(r, c, c, 0);
      break;
    case 300:
      Undo_Save_Node(r, new_step, 0);
      SetColorNXY(r, c);
      break;
    case 400:
      Undo_Save_Cust(r, new_step, 0);
      SetColorCXY(r, c);
      break;
  }
}

void Apply_Color_By_Value() {
  int16_t new_step = 1;
  Apply_Color_By_Value(new_step);
}

void Apply_Color_By_Value(int16_t& new_step) { apply_ranges(true, new_step); }

void Save_Current_Colors() {
  busy(true);
  int16_t new_step = 1;
  for (int32_t r = 1, n = pipe_count(); r <= n; ++r) {
    if (GetPdtChanged(r) < 0) continue;
    Undo_Save_Pipe(r, new_step, 0);
    set_pd(r, 27, GetColorPXY(r));
  }
  for (int32_t r = 1, n = node_count(); r <= n; ++r) {
    if (GetNdtChanged(r) < 0) continue;
    Undo_Save_Node(r, new_step, 0);
    set_nd(r, 328, GetColorNXY(r));
  }
  // Deleted customers are left alone like deleted pipes and nodes.
  for (int32_t r = 1, n = cust_count(); r <= n; ++r) {
    if (GetCdtChanged(r) < 0) continue;
    Undo_Save_Cust(r, new_step, 0);
    set_cd(r, 408, GetColorCXY(r));
  }
  busy(false);
  if (nv::shell::settings_globals().Preferences[1] != 0)
    nv::platform::msg_box("Current Colors Saved...", "Norvanta Reminder...", NV_MB_INFORMATION);
}

void Reset_Selection_Colors(int16_t kind, int16_t journal, int16_t& new_step) {
  if (kind != 0 && kind != 300 && kind != 400) return;
  busy(true);
  const std::vector<int32_t>& set = pick_state().Selection_Set;
  const int32_t n = set.empty() ? 0 : std::min<int32_t>(set[0], int32_t(set.size()) - 1);
  for (int32_t i = 1; i <= n; ++i) {
    const int32_t r = set[size_t(i)];
    switch (kind) {
      case 0:
        if (journal != 0) Undo_Save_Pipe(r, new_step, 0);
        SetColorPXY(r, 0, 0, 1);
        break;
      case 300:
        if (journal != 0) Undo_Save_Node(r, new_step, 0);
        SetColorNXY(r, ndi(r, 328));
        break;
      case 400:
        if (journal != 0) Undo_Save_Cust(r, new_step, 0);
        SetColorCXY(r, cdi(r, 408));
        break;
    }
  }
  // Uncoded once the step holds the items: the step keeps the coding it
  // takes back.
  Picture_Recoloured(kind);
  busy(false);
}

void Apply_Solved_Color_Coding() {
  // Its own step: an undo says it takes back the solve's colours.
  UndoStepName name("Color Coding Of The Solution");
  Apply_Color_By_Value();
  if (Show_Legend_If_Set() != 0) Set_View_Setting(22, 1);
}

int16_t Show_Legend_If_Set() {
  // The legend tells what the picture shows, never colours it does not.
  if (text_setting(kRangeTitleText).empty() || paint_state().Coded_Kind < 0) return 0;
  Legend* l = load_legend();
  QWidget* frame = nv::shell::frame_of(l);
  frame->show();
  l->show();
  l->keep_in_picture();
  return 1;
}

void Update_Color_Legend_Text() {
  int16_t new_step = 1;
  Update_Color_Legend_Text(new_step);
}

void Update_Color_Legend_Text(int16_t& new_step) {
  static char b[4097];
  const int32_t n = int32_t(GetGtxVal(0, b, 615));
  if (n == 0) return;
  if (Get_View_Setting(28) == 0) {
    Set_View_Setting(28, -1);
    Paint_Image(0, 0);
  }
  const bool was_open = nv::shell::form_placement_state().Form_Table[nv::shell::kFormLegend].open == 1;
  int32_t r = FindLegend(Color_Legend_Mark);
  if (r == 0) return;
  Legend* l = load_legend();
  Undo_Save_Gtx(r, new_step, 0);
  SetGtxVal(r, 601, nv::shell::Make_Dll_Buffer(l->caption_text()).c_str(), 0);
  for (int16_t k = 0; k < 8; ++k) {
    if (++r > n) break;
    if (GetGtxDeleted(r) != 0) continue;
    if (int32_t(GetGtxVal(r, b, 609)) != Color_Legend_Mark) break;
    Undo_Save_Gtx(r, new_step, 0);
    SetGtxVal(r, 608, "", l->box_colour(k));
    SetGtxVal(r, 601, nv::shell::Make_Dll_Buffer(l->label_text(k)).c_str(), 0);
  }
  if (!was_open) unload_legend();
}

}  // namespace nv::editor
