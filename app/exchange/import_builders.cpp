// The builders every importer appends nodes, vertices, links and customers
// with: a copy of record 0 of the kind, the values given, the display
// record refreshed and the item entered in the undo journal. The importer
// hands one new-step flag to every builder, so a whole import is one step.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_set>

#include "base/geometry_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "editing/delete_pipes.h"
#include "editing/edit_nodes.h"
#include "editing/edit_pipes.h"
#include "editing/undo_journal.h"
#include "editor/tap_pipe.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/exchange_messages.h"
#include "exchange/import_tools.h"
#include "lists/code_conversions.h"
#include "platform/num_text.h"
#include "proptables/facility_types.h"
#include "store/nv10gdi.h"

namespace nv::exchange {

std::string Import_Node_Text(int32_t n) {
  char b[64] = {};
  GetNdtVal(n, b, 301);
  return nv::shell::Buffer_To_Text(std::string(b, strnlen(b, sizeof b - 1)), 0);
}

namespace {

// The names the source gives while an import runs: a number handed out
// takes none of them. The model's own names are judged by the store.
struct NodeNameIndex {
  int32_t depth = 0;
  std::unordered_set<std::string> reserved;
};
NodeNameIndex& name_index() {
  static NodeNameIndex x;
  return x;
}

// Another node than `node` bears the name (as stored).
bool name_taken(int32_t node, const std::string& name) {
  return CkNodeName(node, nv::shell::Make_Dll_Buffer(name).c_str()) > 0;
}

}  // namespace

ImportNameScope::ImportNameScope() {
  NodeNameIndex& x = name_index();
  if (x.depth++ == 0) x.reserved.clear();
}
ImportNameScope::~ImportNameScope() {
  NodeNameIndex& x = name_index();
  if (--x.depth == 0) x.reserved.clear();
}

void Import_Reserve_Node_Name(const std::string& given) {
  NodeNameIndex& x = name_index();
  const std::string name = nv::editor::Stored_Node_Name(given);
  if (x.depth > 0 && !name.empty()) x.reserved.insert(name);
}

std::string Import_Node_Number() {
  // The store's rule, judged by the names of the model and of the source.
  const auto taken = [](const char* text, void*) -> int32_t {
    return name_index().reserved.count(text) != 0 || name_taken(0, text) ? 1 : 0;
  };
  return std::to_string(GetFreeNodeNumber(nv::editor::default_code(10), taken, nullptr));
}

bool Import_Node_Name_Free(int32_t node, const std::string& given, const std::string& instead,
                           const std::string& label) {
  const std::string name = nv::editor::Stored_Node_Name(given);
  if (nv::shell::settings_globals().Preferences[17] != 0) return true;
  // A node given its own name again makes no duplicate, whatever the model holds.
  if (node > 0 && Import_Node_Text(node) == name) return true;
  if (name_taken(node, name)) {
    Import_Log_Line((label.empty() ? std::string() : label + " - ") + msg::kLogNodeNameHead + name,
                    msg::kLogNodeNameTakenMid, instead, 0);
    return false;
  }
  return true;
}

bool Import_Name_Node(int32_t node, const std::string& given, const std::string& instead) {
  if (!Import_Node_Name_Free(node, given, instead)) return false;
  SetNdtVal(node, 301, nv::shell::Make_Dll_Buffer(nv::editor::Stored_Node_Name(given)).c_str(), 0);
  return true;
}

void Add_Import_Node(int32_t& out, int32_t& counter, const std::string& name, int32_t id, double x, double y,
                     float z, int16_t& undo, const std::string& label) {
  // No name, or one another node has, is a number of the node's own. (A
  // name of blanks is the source's: the node keeps it, empty, unchecked.)
  std::string text = nv::editor::Stored_Node_Name(name);
  if (name.substr(0, name.find('\0')).empty() ||
      (!text.empty() && !Import_Node_Name_Free(0, text, msg::kLogNodeNumberedTail, label)))
    text = Import_Node_Number();
  // The record is counted once its name is settled: the name index takes in
  // every record up to the count.
  const int32_t n = GetNextNdtCnt();
  ++counter;
  if (id == 0) id = GetNextNid();
  if (ReallocNdt(n) == 0 || ReallocNXY(n) == 0) {
    SetNdtVal(0, 368, "", n - 1);
    out = 0;
    return;
  }
  InitNXY(n);
  CopyNdt(0, n);
  // As the editor's new nodes: journalled as a deleted image, which undo
  // puts back and redo takes away again.
  SetNdtVal(n, 332, "", -1);
  nv::editor::Undo_Save_Node(n, undo, 0);
  SetNdtVal(n, 301, nv::shell::Make_Dll_Buffer(text).c_str(), 0);
  SetNdtVal(n, 377, "", id);
  SetNdtVal(n, 321, "", x);
  SetNdtVal(n, 322, "", y);
  SetNdtVal(n, 313, "", z);
  SetNdtVal(n, 345, "", z);
  SetNdtVal(n, 332, "", 1);
  UpdateNXY(n, 1);
  out = n;
}

void Add_Import_Vertex(int32_t& out, int32_t owner, double x, double y, float value, int16_t type,
                       int16_t& undo) {
  const int32_t n = GetNextVtxCnt();
  if (ReallocVtx(n) == 0) {
    SetVtxVal(0, 807, n - 1);
    out = 0;
    return;
  }
  SetVtxVal(n, 801, owner);
  SetVtxVal(n, 803, x);
  SetVtxVal(n, 804, y);
  SetVtxVal(n, 805, value);
  SetVtxVal(n, 802, type);
  SetVtxVal(n, 808, 0);
  out = n;
  nv::editor::Undo_Save_Vtx(n, undo, 1);
}

void Import_Log_Same_Ends(const std::string& label, const std::string& node_name) {
  Import_Log_Left_Out(label.empty() ? std::string() : label + " - ", msg::kLogSameEndsMid + node_name,
                      msg::kLogLengthNoPipe, 0);
}

bool Import_Ends_Found(int32_t from, int32_t to, const std::string& label) {
  // One link left out, however many of its ends are missing.
  if (from == 0 && to != 0)
    Import_Log_Left_Out("Error - Bad From Node " + label + msg::kLogLengthNoPipe, "", "", 1);
  if (from == 0 && to == 0) Import_Log_Line("Error - Bad From Node " + label, "", "", 1);
  if (to == 0) Import_Log_Left_Out("Error - Bad To Node " + label + msg::kLogLengthNoPipe, "", "", 1);
  return from != 0 && to != 0;
}

bool Import_Ends_Two_Nodes(const std::string& label, const ImportEnd& from, const ImportEnd& to,
                           double tolerance) {
  const std::string a = nv::editor::Stored_Node_Name(from.name), b = nv::editor::Stored_Node_Name(to.name);
  const bool one_name = !a.empty() && a == b;
  const bool one_place = from.placed && to.placed && std::hypot(to.x - from.x, to.y - from.y) <= tolerance;
  if (!one_name && !one_place && !nv::editor::Link_Ends_One_Node(from.node, to.node)) return true;
  // The source's own names first: the node found at a place may be another's.
  std::string head = label, node;
  if (one_name) {
    node = a;
  } else {
    if (!a.empty() || !b.empty()) {
      const auto shown = [](const std::string& n) { return n.empty() ? std::string("(No Name)") : n; };
      head += (head.empty() ? "" : " - ") + shown(a) + " To " + shown(b);
    }
    node = from.node != 0 && from.node == to.node
               ? Import_Node_Text(from.node)
               : msg::kLogAtPlace + nv::platform::vb_cstr(from.x) + ", " + nv::platform::vb_cstr(from.y);
  }
  Import_Log_Same_Ends(head, node);
  return false;
}

void Add_Import_Pipe(int32_t& out, int32_t& counter, int32_t& id, int32_t from, int32_t to, float length,
                     int16_t style, int32_t first_vertex, int32_t last_vertex, int16_t& undo,
                     const std::string& label) {
  // The readers that join their ends by place or by name have asked the
  // rule before making nodes; here it sees the nodes every reader found.
  if (!Import_Ends_Two_Nodes(label, {from, "", false, 0, 0}, {to, "", false, 0, 0}, 0)) {
    for (int32_t v = first_vertex; v >= 1 && v <= last_vertex; ++v) KillVtx(v);
    out = -1;
    return;
  }
  const int32_t n = nv::editor::New_Link_Record(from, to);
  out = 0;
  if (n <= 0) return;
  ++counter;
  if (id == 0) id = GetNextPid();
  CopyPdt(0, n, 0, 0);
  SetPdtVal(n, 1, "", id);
  SetPdtVal(n, 81, "", from);
  SetPdtVal(n, 82, "", to);
  SetPdtVal(n, 9, "", length);
  SetPdtVal(n, 28, "", style);
  SetPdtVal(n, 32, "", 1);
  ResetPipeFacSettings(n, n, nv::tables::Default_Flow_Equation(),
                       nv::tables::Fac_Default_Pressure_Units().c_str(), 0);
  // The drawn length follows from the points once they are attached.
  UpdatePXY(n, first_vertex, last_vertex, 1);
  out = n;
  nv::editor::Undo_Save_Pipe(n, undo, 1);
}

void Set_Import_Equation(int32_t link, const std::string& text) {
  int16_t code = nv::lists::Flow_Eq_Code(text);
  int64_t number = 0;
  if (code == 0 && nv::platform::parse_int(nv::shell::Buffer_To_Text(text, 0), number) && number >= -32768 &&
      number <= 32767)
    code = static_cast<int16_t>(number);
  if (code == 0) return;
  char none[64] = {};
  if (code < 0) code = nv::tables::Fac_Equation_Code(static_cast<int32_t>(GetPdtVal(link, none, 17)));
  SetPdtVal(link, 5, "", code);
}

void Set_Import_Inside_Diameter(int32_t link, double inside, const std::string& as_given) {
  if (!(inside > 0)) return;
  char none[64] = {};
  double factor = std::fabs(GetPdtVal(link, none, 92));
  if (!(factor > 0)) factor = 1;
  const double inches = inside * factor;
  const auto rows = static_cast<int32_t>(GetPLutVal(0, none, 13));
  for (int32_t r = 1; r <= rows; ++r) {
    // Half a thousandth of an inch: the table's inside diameters are given to three places.
    if (std::fabs(GetPLutVal(static_cast<int16_t>(r), none, 2) - inches) > 0.0005) continue;
    char code[257] = {};
    GetPLutVal(static_cast<int16_t>(r), code, 6);
    SetPdtVal(link, 7, code, 0);
    return;
  }
  SetPdtVal(link, 7, nv::shell::Make_Dll_Buffer(as_given.substr(0, 20)).c_str(), 0);
  // The solver's roughness for a pipe of no row and none of its own, in inches.
  constexpr double kUnlistedRoughness = 0.0007;
  if (GetPdtVal(link, none, 38) == 0) SetPdtVal(link, 38, "", kUnlistedRoughness / factor);
}

double Set_Import_Unit(int32_t link, int32_t text_code, int32_t factor_code, const char* set,
                       const std::string& unit) {
  if (nv::shell::Buffer_To_Text(unit, 0).find_first_not_of(' ') == std::string::npos) return 0;
  const double f = nv::shell::Get_Unit_Factor(set, unit);
  // A coordinate unit (degrees) has no length in feet: no pipe's length
  // unit, the link keeps its own.
  if (std::string_view(set) == "LUS" && !(f > 0)) return 0;
  // A unit the file names in any of its spellings is written in the one
  // its records hold; a name no set knows as the file gives it.
  SetPdtVal(link, text_code,
            nv::shell::Make_Dll_Buffer(nv::shell::Unit_Spelling(set, unit).substr(0, 10)).c_str(), 0);
  SetPdtVal(link, factor_code, "", f);
  return f;
}

bool Set_Import_Length_From_Points(int32_t pipe, const std::string& record, int16_t& undo) {
  // In feet, from the model's coordinate unit, as the editor measures.
  const double feet = CalcPipeLength(pipe, 0);
  char none[8] = {};
  const double unit = std::fabs(GetPdtVal(pipe, none, 94));
  if (!Import_Points_Length_Fits(feet, msg::kLogRecordHead + record, unit > 0 ? unit : 1)) {
    int16_t journal = 1, orphans = 0, customers = 0, take_off = 0;
    nv::editor::Delete_Pipe_Rec(pipe, journal, orphans, customers, undo, take_off);
    return false;
  }
  SetPdtVal(pipe, 9, "", feet / (unit > 0 ? unit : 1));
  return true;
}

bool Import_Given_Length(int32_t pipe, double given, const std::string& record, int16_t& undo) {
  char none[8] = {};
  // Points so far apart that no drawn length holds their distance make no
  // link, whatever length the record gives: said, and the link taken away.
  if (!(std::fabs(CalcPipeLength(pipe, 0)) <= std::numeric_limits<float>::max()))
    return Set_Import_Length_From_Points(pipe, record, undo);
  if (GetPdtVal(pipe, none, 4) != 0) return true;
  if (Import_Length_Fits(given, record, "Length", true, std::fabs(GetPdtVal(pipe, none, 94))) ==
      ImportLength::given)
    return true;
  return Set_Import_Length_From_Points(pipe, record, undo);
}

void Add_Import_Cust(int32_t& out, int32_t id, double x, double y, float value, int16_t& undo) {
  const int32_t n = GetNextCdtCnt();
  if (ReallocCdt(n) == 0 || ReallocCXY(n) == 0) {
    SetCdtVal(0, 448, "", n - 1);
    out = 0;
    return;
  }
  InitCXY(n);
  CopyCdt(0, n);
  SetCdtVal(n, 401, "", id != 0 ? id : GetNextCid());
  SetCdtVal(n, 406, "", x);
  SetCdtVal(n, 407, "", y);
  SetCdtVal(n, 435, "", value);
  SetCdtVal(n, 443, "", 1);
  UpdateCXY(n, 0, 0, 1, 1);
  out = n;
  nv::editor::Undo_Save_Cust(n, undo, 1);
}

int32_t Find_Or_Tap_Node(int16_t /*ignored*/, double x, double y, float tolerance, int16_t& undo) {
  char none[64] = {};
  const int32_t found = FindNodeFuzzy(x, y, tolerance);
  if (found > 0) {
    if (GetNdtVal(found, none, 371) != 0) return -found;
    // Marking an existing node is a change like any other: undo takes it back.
    nv::editor::Undo_Save_Node(found, undo, 0);
    SetNdtVal(found, 371, "", 1);
    UpdateNXY(found, 1);
    return found;
  }
  int32_t pipe = FindPipeClosePno(x, y, tolerance);
  if (pipe <= 0) return 0;
  const int32_t nodes_before = static_cast<int32_t>(GetNdtVal(0, none, 368));
  const int32_t pipes_before = static_cast<int32_t>(GetPdtVal(0, none, 100));
  int32_t common = 0;
  double tx = x, ty = y;
  float tz = 0;
  // The tap journals the split pipe's old image and the records it adds.
  nv::editor::CMD_Tap_Pipe(pipe, common, undo, 0, tx, ty, tz);
  const int32_t node = static_cast<int32_t>(GetNdtVal(0, none, 368));
  const int32_t last_pipe = static_cast<int32_t>(GetPdtVal(0, none, 100));
  if (node <= nodes_before) return 0;  // nothing was tapped: no node to rename
  char name[64] = {};
  GetNdtVal(node, name, 301);
  const std::string renamed = "V_" + nv::shell::Buffer_To_Text(std::string(name, sizeof name - 1), 0);
  Import_Name_Node(node, renamed, msg::kLogNameKeptTail);
  SetNdtVal(node, 371, "", 1);
  UpdateNXY(node, 1);
  if (last_pipe > pipes_before) {
    char link_id[64] = {};
    GetPdtVal(pipe, link_id, 43);
    SetPdtVal(last_pipe, 43, link_id, 0);
  }
  return node;
}

double Calc_Import_Length(double x1, double y1, double x2, double y2, float z1, float z2,
                          const std::string& coord_units) {
  if (nv::shell::is_geographic_units(coord_units)) return CalcGreatCircleDist(x1, y1, x2, y2, z1, z2);
  const double dz = double(z1) - double(z2);
  return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2) + dz * dz) *
         nv::shell::Get_Unit_Factor("LUS", coord_units);
}

}  // namespace nv::exchange
