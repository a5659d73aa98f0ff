/*
 * Writes nodes and link symbols as INSERT entities that refer to named blocks. Write_Node_Entities
 * gathers the node numbers for the scope, then walks them, skipping deleted and undisplayed ones,
 * and hands each to the symbol writer and, if it has a label, to the label writer. Both symbol
 * writers start with the same entity head and then append position, scale and colour groups, so
 * nothing else may be written to the output in between.
 */
#include "exchange/dxf/dxf_nodes.h"

#include <cmath>
#include <unordered_set>
#include <vector>

#include "base/shell_globals.h"
#include "editwin/picking.h"
#include "editwin/view_settings.h"
#include "exchange/dxf/dxf_labels.h"
#include "exchange/exchange_dispatch.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::exchange {
namespace {

constexpr float kDegreesPerRadian = float(1 / 0.0174532925194444);

// Leaves the entity open: the caller must add its position and scale groups next. The handle and
// subclass markers belong to the template form and have to come before the layer.
void insert_head(DxfOut& out, DxfExportRun& run, const std::string& layer, const std::string& block) {
  out.group("  0", "INSERT");
  if (run.template_form) {
    Write_Handle(out, run.handle);
    Write_Subclass_Markers(out, "Entity", "BlockReference");
  }
  out.group("  8", layer);
  out.group("  2", block);
}

}  // namespace

void Write_Node_Symbol(DxfOut& out, double x, double y, float z, float size, int16_t aci, DxfExportRun& run,
                       bool flat_iso, const std::string& block, int16_t hydraulic_type) {
  // These types override the block passed in and are drawn half as large again: size 10 becomes
  // 15.
  const bool valve = hydraulic_type >= 1 && hydraulic_type <= 3;
  insert_head(out, run, "NV_NODE_SYM", valve ? "NV_NODE_VALVE_HOLLOW" : block);
  if (valve) size = size * 1.5f;
  if (flat_iso) {
    double ix = 0, iy = 0;
    CalcIsoXY(x, y, z, &ix, &iy);
    // The elevation is already part of the projected point, so z is written as 0.
    x = ix, y = iy, z = 0;
  }
  out.group(" 10", dxf_plain(x));
  out.group(" 20", dxf_plain(y));
  out.group(" 30", dxf_plain_single(z));
  for (const char* c : {" 41", " 42", " 43"}) out.group(c, dxf_plain_single(size));
  // Without a group 62 the DXF entity takes the colour of its layer, which is what an aci of 0
  // asks for.
  if (aci > 0) out.group(" 62", dxf_plain_int(aci));
}

void Write_Link_Symbol(DxfOut& out, const std::string& layer, double x, double y, float z, float direction,
                       int16_t style, DxfExportRun& run, float scale, int32_t aci) {
  // The direction as it is: its absolute value would mirror an arrow that
  // points below the axis.
  float rotation = kDegreesPerRadian * direction;
  // Turns the arrow round for flow against the link: a direction of 1.5708 gives 90 degrees, and
  // -90 for style -2.
  if (style == -2) rotation -= 180;
  const bool solid = run.pipe.count(1024) != 0;
  std::string block;
  switch (style) {
    case 1:
      block = solid ? "NV_REG_SOLID" : "NV_REG_HOLLOW";
      break;
    case 2:
      block = solid ? "NV_COMP_SOLID" : "NV_COMP_HOLLOW";
      break;
    case 3:
      block = solid ? "NV_VALVE_SOLID" : "NV_VALVE_HOLLOW";
      break;
    default:
      block = "NV_FLOW";
      break;
  }
  insert_head(out, run, layer, block);
  out.group(" 10", dxf_plain(x));
  out.group(" 20", dxf_plain(y));
  out.group(" 30", dxf_plain_single(z));
  for (const char* c : {" 41", " 42", " 43"}) out.group(c, dxf_plain_single(scale));
  out.group(" 50", dxf_plain_single(rotation));
  if (aci > 0) out.group(" 62", dxf_plain_int(aci));
}

int32_t Write_Node_Entities(DxfOut& out, DxfExportRun& run, int16_t scope) {
  char none[64] = {};
  const int32_t n = int32_t(GetNdtVal(0, none, 368));
  const std::string default_block =
      Symbol_Block_Name(int16_t(nv::editor::Get_View_Whole(21, INT16_MIN, INT16_MAX)));
  Export_Log_Line("", "", "Processing Node Data", 0);
  std::vector<int32_t> list;
  if (scope == 2) {
    // The ends of the selected pipes, each once, in the order met; an end
    // that names no node is left out.
    std::unordered_set<int32_t> seen;
    const auto& sel = nv::editor::pick_state().Selection_Set;
    // Element 0 holds the count and the pipes start at 1. The count is capped by the real length,
    // so a stale one cannot read past the end.
    const int32_t count = sel.empty() ? 0 : std::min<int32_t>(sel[0], int32_t(sel.size()) - 1);
    for (int32_t k = 1; k <= count; ++k) {
      const int32_t p = sel[size_t(k)];
      if (int16_t(GetPdtChanged(p)) < 0) continue;
      for (int32_t code : {81, 82}) {
        const int32_t node = int32_t(GetPdtVal(p, none, code));
        // insert reports whether the node is new, so one shared by several selected pipes is
        // listed once.
        if (node >= 1 && node <= n && seen.insert(node).second) list.push_back(node);
      }
    }
  } else {
    for (int32_t i = 1; i <= n; ++i) list.push_back(i);
  }
  const bool flat = run.general.count(1023) != 0;
  const bool symbols = run.node.count(1003) != 0;
  const float size = float(run.option(0));
  int32_t written = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    // Lets a pending cancel arrive before the flag is tested. On a cancel the loop ends and the
    // count so far is returned.
    nv::platform::process_events();
    if (nv::shell::settings_globals().Dialog_Result != 0) break;
    exchange_log().Record_Status = "Node Record - " + std::to_string(i + 1);
    const int32_t node = list[i];
    if (int16_t(GetNdtChanged(node)) < 0 || (GetFacDisplayNode(node) & 0xFFFF) == 0) continue;
    // Counted before option 9 is looked at: with that option at 0 nothing is drawn, but the nodes
    // still count.
    ++written;
    if (run.option(9) == 0) continue;
    if (symbols) {
      // A stored colour of -1 gives 0, so the symbol writer leaves the colour group out.
      const int16_t aci = GetNdtVal(node, none, 328) != -1 ? Color_To_ACI(GetColorNXY(node)) : int16_t(0);
      const int16_t style = int16_t(GetNdtVal(node, none, 330));
      Write_Node_Symbol(out, GetNdtVal(node, none, 321), GetNdtVal(node, none, 322),
                        float(GetNdtVal(node, none, 313)), size, aci, run, flat,
                        style != 0 ? Symbol_Block_Name(style) : default_block,
                        int16_t(GetNdtVal(node, none, 371)));
    }
    if (GetNdtVal(node, none, 326) != 0 && run.node_labels) Write_Node_Label(out, run, node);
  }
  return written;
}

}  // namespace nv::exchange
