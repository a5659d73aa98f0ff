/*
 * Builds everything around the entities of a drawing, either generated or copied from a template.
 * derive_dxf_switches must run first, since the tables depend on its code sets. Write_Dxf_Frame
 * then writes up to the start of the entities, the caller appends them, and Finish_Dxf_File closes
 * the drawing. In the template form run.template_pos remembers where copying stopped, and
 * run.handle and run.handseed_position let the end of the run fill in the handle seed near the
 * top.
 */
#include "exchange/dxf/dxf_frame.h"

#include "platform/private_files.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "editwin/editor_state.h"
#include "editwin/view_extents.h"
#include "editwin/view_settings.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "store/nv10gdi.h"

namespace nv::exchange {
namespace {

std::string upper_trimmed(const std::string& v) {
  std::string s = nv::shell::Buffer_To_Text(v, 0);
  return nv::platform::ascii_upper(s);
}
std::string left_trimmed(const std::string& v) {
  const std::size_t a = v.find_first_not_of(" \t");
  return a == std::string::npos ? std::string() : v.substr(a);
}

// Lines of a text drawing held in memory, read from a position.
bool next_line(const std::string& text, std::size_t& pos, std::string& out) {
  if (pos >= text.size()) return false;
  std::size_t end = text.find('\n', pos);
  if (end == std::string::npos) end = text.size();
  std::size_t stop = end;
  if (stop > pos && text[stop - 1] == '\r') --stop;
  out.assign(text, pos, stop - pos);
  pos = end + 1;
  return true;
}
// A drawing is a sequence of two lines, group code and value. A code on the very last line still
// counts as a pair, with an empty value.
bool next_pair(const std::string& text, std::size_t& pos, int64_t& code, std::string& value) {
  std::string c;
  if (!next_line(text, pos, c)) return false;
  code = nv::platform::whole_or(nv::platform::vb_val(c), -1);  // no code a drawing has
  if (!next_line(text, pos, value)) value.clear();
  return true;
}
// Reads hex digits of either case up to the first other character: "2A" gives 42, and a text
// without digits gives 0. The sum is unsigned so that a long value wraps to its low 32 bits
// instead of overflowing.
int32_t hex_value(const std::string& v) {
  const std::string s = nv::shell::Buffer_To_Text(v, 0);
  uint32_t out = 0;
  for (char c : left_trimmed(s)) {
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    if (d < 0) break;
    out = out * 16 + uint32_t(d);
  }
  return static_cast<int32_t>(out);
}

void layer_entry(DxfOut& out, const std::string& name, int16_t aci) {
  out.group("  0", "LAYER");
  out.group("  2", name);
  out.group(" 70", "    64");
  out.group(" 62", dxf_plain_int(aci));
  out.group("  6", "CONTINUOUS");
}
// Turns the colour held in a view setting into the colour number that group 62 takes.
int16_t view_colour(int16_t setting) { return Color_To_ACI(nv::editor::Get_View_Whole(setting)); }

// The line types the entities name: a drawing that names one it does not
// define is refused by CAD programs.
void write_line_types(DxfOut& out) {
  out.group("  0", "TABLE");
  out.group("  2", "LTYPE");
  auto entry = [&](const char* name, const char* description, const std::vector<double>& elements) {
    out.group("  0", "LTYPE");
    out.group("  2", name);
    out.group(" 70", "    64");
    out.group("  3", description);
    out.group(" 72", "65");
    out.group(" 73", dxf_plain_int(int64_t(elements.size())));
    // Group 40 is the length of the whole pattern, so gaps, which are negative, count by their
    // size: elements 0.5 and -0.25 give 0.75. Group 49 keeps the signs.
    double total = 0;
    for (double e : elements) total += std::fabs(e);
    out.group(" 40", dxf_plain(total));
    for (double e : elements) out.group(" 49", dxf_plain(e));
  };
  // Needed by every layer, since layer_entry names this line type; it has no elements and a length
  // of 0.
  entry("CONTINUOUS", "Solid line", {});
  for (const LineTypePattern& p : line_type_patterns()) entry(p.name, p.description, p.elements);
  out.group("  0", "ENDTAB");
}

void write_tables(DxfOut& out, DxfExportRun& run) {
  out.group("  0", "SECTION");
  out.group("  2", "TABLES");
  // The line types come before the layers that refer to them.
  write_line_types(out);
  if (run.general.count(1027)) {
    out.group("  0", "TABLE");
    out.group("  2", "STYLE");
    out.group(" 70", "    1");
    out.group("  0", "STYLE");
    out.group("  2", "STANDARD");
    out.group(" 70", "    0");
    out.group(" 40", dxf_padded_int(0));
    out.group(" 41", dxf_padded_int(1));
    out.group(" 50", dxf_padded_int(0));
    out.group(" 71", dxf_padded_int(0));
    out.group(" 42", dxf_padded_int(1));
    out.group("  3", "ARIAL.TTF");
    out.group("  0", "ENDTAB");
  }
  out.group("  0", "TABLE");
  out.group("  2", "LAYER");
  layer_entry(out, "NV_NODE_SYM", view_colour(1));
  layer_entry(out, "NV_NODE_TEXT", view_colour(47));
  if (run.pipe.count(1007)) {
    // With size layers each entry from index 1 on gets its own pipe layer; entry 0 is passed over.
    for (std::size_t k = 1; k < run.size_layers.entries.size(); ++k)
      layer_entry(out, "NV_PIPE_" + run.size_layers.entries[k], view_colour(2));
    // Links other than pipes stay on the pipe layer: it must exist for them.
    char none[64] = {};
    // Index 0 asks for the number of records, as the other table loops here do. One remaining link
    // whose field 4 is not 0 is enough to define the layer, and the break keeps it from being
    // defined twice.
    const int32_t n = int32_t(GetPdtVal(0, none, 100));
    for (int32_t j = 1; j <= n; ++j)
      if (int16_t(GetPdtChanged(j)) >= 0 && GetPdtVal(j, none, 4) != 0) {
        layer_entry(out, "NV_PIPE", view_colour(2));
        break;
      }
  } else {
    layer_entry(out, "NV_PIPE", view_colour(2));
  }
  layer_entry(out, "NV_PIPE_SYM", view_colour(9));
  // The layer the fittings are drawn on.
  layer_entry(out, "NV_FITTING", view_colour(9));
  layer_entry(out, "NV_PIPE_FLOW", view_colour(2));
  layer_entry(out, "NV_PIPE_TEXT", view_colour(46));
  layer_entry(out, "NV_USER_TEXT", view_colour(29));
  layer_entry(out, "NV_USER_GRAPHICS", view_colour(34));
  layer_entry(out, "NV_USER_TABLES", 7);
  layer_entry(out, "NV_CUST_SYM", view_colour(31));
  layer_entry(out, "NV_CUST_TEXT", view_colour(48));
  layer_entry(out, "NV_CUST_SERVICE", view_colour(31));
  out.group("  0", "ENDTAB");
  out.group("  0", "ENDSEC");
}

void write_blocks(DxfOut& out, DxfExportRun& run) {
  out.group("  0", "SECTION");
  out.group("  2", "BLOCKS");
  // Copies each named block once, however many nodes, customers or graphics use it, because
  // run.blocks remembers the names. An empty name is remembered but not copied, and once 256 names
  // are held a new one is passed over.
  auto listed = [&](const std::string& name) {
    if (std::find(run.blocks.begin(), run.blocks.end(), name) != run.blocks.end()) return;
    if (run.blocks.size() >= 256) return;  // the list's room
    run.blocks.push_back(name);
    if (!name.empty()) Copy_Symbol_Block(out, name, name);
  };
  // The default symbols as the entity writers take them, so that every
  // block a node or customer inserts is defined.
  char none[64] = {};
  listed(Symbol_Block_Name(int16_t(nv::editor::Get_View_Whole(112, INT16_MIN, INT16_MAX))));
  const int32_t custs = int32_t(GetCdtVal(0, none, 448));
  for (int32_t c = 1; c <= custs; ++c)
    if (int16_t(GetCdtChanged(c)) != -1 && GetCdtVal(c, none, 410) != 0)
      listed(Symbol_Block_Name(int16_t(GetCdtVal(c, none, 410))));
  // These blocks have fixed names that differ from their file names, so they are copied directly
  // and take no room in the list.
  Copy_Symbol_Block(out, "nv_chevron", "NV_FLOW");
  Copy_Symbol_Block(out, "nv_node_valve_hollow", "NV_NODE_VALVE_HOLLOW");
  listed(Symbol_Block_Name(int16_t(nv::editor::Get_View_Whole(21, INT16_MIN, INT16_MAX))));
  const int32_t nodes = int32_t(GetNdtVal(0, none, 368));
  for (int32_t n = 1; n <= nodes; ++n)
    if (int16_t(GetNdtChanged(n)) != -1 && GetNdtVal(n, none, 330) != 0)
      listed(Symbol_Block_Name(int16_t(GetNdtVal(n, none, 330))));
  Copy_Symbol_Block(out, "nv_comp_hollow", "NV_COMP_HOLLOW");
  Copy_Symbol_Block(out, "nv_comp_solid", "NV_COMP_SOLID");
  // The arrowhead that leader lines of the user graphics insert.
  const int32_t ugds = int32_t(GetUgdVal(0, 726));
  // Defined only if a remaining graphic has 1 in field 702 and 10 in field 710, and then just
  // once.
  for (int32_t u = 1; u <= ugds; ++u)
    if ((GetUgdDeleted(u) & 0xFFFF) == 0 && GetUgdVal(u, 702) == 1 && GetUgdVal(u, 710) == 10) {
      Copy_Symbol_Block(out, "nv_arrowhead", "NV_ARROWHEAD");
      break;
    }
  for (int32_t u = 1; u <= ugds; ++u)
    if ((GetUgdDeleted(u) & 0xFFFF) == 0 && GetUgdVal(u, 702) == 0)
      listed(Symbol_Block_Name(int16_t(GetUgdVal(u, 710))));
  out.group("  0", "ENDSEC");
}

}  // namespace

// A slot outside 0 to 200 or a text that is not a number reads as 0, so callers can treat a blank
// option as switched off.
double DxfExportRun::option(int slot) const {
  double v = 0;
  return slot >= 0 && slot <= 200 && nv::platform::parse_double(options[size_t(slot)], v) ? v : 0;
}

void derive_dxf_switches(DxfExportRun& run) {
  static const std::set<int32_t> general = {1008, 1009, 1010, 1011, 1012, 1023, 1027};
  static const std::set<int32_t> pipe = {1005, 1006, 1007, 1018, 1019, 1020, 1022, 1024, 64, 1,
                                         7,    9,    11,   12,   14,   22,   35,   38,   43, 86};
  static const std::set<int32_t> pipe_labels = {1, 7, 9, 11, 12, 14, 22, 35, 38, 43, 86};
  static const std::set<int32_t> node = {1003, 1004, 1016, 1021, 358, 301, 302, 305, 310, 313, 314, 316, 335};
  static const std::set<int32_t> node_labels = {301, 302, 305, 310, 313, 314, 316, 335};
  static const std::set<int32_t> cust = {1001, 1002, 1017, 401, 404, 422};
  static const std::set<int32_t> cust_labels = {401, 404, 422};
  const std::set<int32_t>* lists[4] = {&general, &pipe, &node, &cust};
  std::set<int32_t>* targets[4] = {&run.general, &run.pipe, &run.node, &run.cust};
  // The four lists lie back to back from slot 20, with their lengths in slots 7 to 10. Lengths of
  // 2, 1, 0 and 3 put the general codes in 20 and 21, the pipe code in 22, no node codes, and the
  // customer codes in 23 to 25.
  int k = 20;
  for (int list = 0; list < 4; ++list) {
    const int count = std::clamp(nv::platform::whole_or(run.option(7 + list), 0), 0, int(kDxfCodeSlots));
    for (int t = 0; t < count && k < 20 + kDxfCodeSlots; ++t, ++k) {
      const int32_t code = nv::platform::whole_or(run.option(k), 0);
      // A code its list does not know is dropped but still uses up its slot, so the codes after it
      // stay in step.
      if (!lists[list]->count(code)) continue;
      if ((code == 1020 || code == 1021) && !run.template_form) continue;
      targets[list]->insert(code);
    }
  }
  // The label flags let the writers skip label work when none of the chosen codes puts out text.
  for (int32_t c : run.pipe) run.pipe_labels = run.pipe_labels || pipe_labels.count(c);
  for (int32_t c : run.node) run.node_labels = run.node_labels || node_labels.count(c);
  for (int32_t c : run.cust) run.cust_labels = run.cust_labels || cust_labels.count(c);
  // A flat drawing drops these three codes. For customers this means that labels are written with
  // a width flag of 0.
  if (run.general.count(1023)) run.node.erase(1016), run.cust.erase(1017), run.pipe.erase(1019);
}

void Write_Dxf_Frame(DxfOut& out, DxfExportRun& run) {
  const auto& s = nv::shell::startup_globals();
  // Being first in the text, this line also ensures that a recorded handseed_position is never 0,
  // the value Finish_Dxf_File takes as none.
  out.group("999", s.Caption_Base + " " + s.Revision_Text);
  if (run.template_form) {
    // The template brings its own header, tables and blocks, so none are generated. Copying ends
    // just after the ENTITIES pair, where the new entities are to follow.
    run.handle = Read_Template_Handseed(run.template_text);
    run.template_pos = 0;
    Copy_Template_Through(out, run, "ENTITIES");
    return;
  }
  out.group("  0", "SECTION");
  out.group("  2", "HEADER");
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  nv::editor::Calc_Model_Extents(0, x0, y0, x1, y1, 1);
  // A value that is not negative gets a blank where the minus sign would stand.
  auto padded = [](double v) { return (v >= 0 ? " " : "") + dxf_plain(v) + " "; };
  out.group("  9", "$LIMMAX");
  out.group(" 10", padded(x1));
  out.group(" 20", padded(y1));
  out.group("  9", "$LIMMIN");
  out.group(" 10", padded(x0));
  out.group(" 20", padded(y0));
  out.group("  0", "ENDSEC");
  write_tables(out, run);
  write_blocks(out, run);
  out.group("  0", "SECTION");
  out.group("  2", "ENTITIES");
}

// Copies pairs from run.template_pos up to and including the one whose value is stop, or to the
// end of the text. A later call goes on from there, which is how the frame and the ending share
// one template.
void Copy_Template_Through(DxfOut& out, DxfExportRun& run, const std::string& stop) {
  int64_t code = 0;
  std::string value;
  while (next_pair(run.template_text, run.template_pos, code, value)) {
    if (code == 9 && upper_trimmed(value) == "$HANDSEED") {
      out.group(dxf_padded_int(code).c_str(), value);
      if (!next_pair(run.template_text, run.template_pos, code, value)) return;
      run.handle = hex_value(value);
      // The final seed is known only after the entities are written, so ten characters are
      // reserved and their place noted. The code line is added by hand because the position
      // between code and value is needed.
      out.text += dxf_padded_int(code) + "\r\n";
      run.handseed_position = out.text.size();
      out.text += "XXXXXXXXXX\r\n";
      continue;
    }
    out.group(dxf_padded_int(code).c_str(), value);
    if (upper_trimmed(value) == stop) return;
  }
}

// Scans from the start without moving run.template_pos. A template with no seed, or one that ends
// right after the name, gives 1.
int32_t Read_Template_Handseed(const std::string& text) {
  std::size_t pos = 0;
  int64_t code = 0;
  std::string value;
  while (next_pair(text, pos, code, value))
    if (code == 9 && upper_trimmed(value) == "$HANDSEED")
      return next_pair(text, pos, code, value) ? hex_value(value) : 1;
  return 1;
}

// Wraps the entities of a symbol drawing in a block definition with its base point at the origin.
// If the file is not found or has no ENTITIES pair, nothing is written and the block stays
// undefined.
void Copy_Symbol_Block(DxfOut& out, const std::string& file_name, const std::string& block_name) {
  const std::string path = nv::shell::settings_globals().Support_Folder + "cad\\" + file_name + "_r12.dxf";
  const std::string found = nv::model::find_file_on_disk(path);
  if (found.empty()) return;
  nv::platform::InputFile f(found, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  const std::string text = s.str();
  std::size_t pos = 0;
  int64_t code = 0;
  std::string value;
  bool at_entities = false;
  while (next_pair(text, pos, code, value))
    if (upper_trimmed(value) == "ENTITIES") {
      at_entities = true;
      break;
    }
  if (!at_entities) return;
  for (const char* l : {"  0", "BLOCK", "  8", "0", "  2"}) out.text += std::string(l) + "\r\n";
  out.text += block_name + "\r\n";
  out.group(" 70", "64");
  out.group(" 10", "0.0");
  out.group(" 20", "0.0");
  out.group(" 30", "0.0");
  out.group("  3", block_name);
  // A value is its whole line: a comma inside it does not split it.
  while (next_pair(text, pos, code, value)) {
    if (upper_trimmed(value) == "ENDSEC") break;
    // These codes carry handles, references to handles and the brackets around them. They belong
    // to the symbol's own drawing and could clash with or point to wrong objects in this one.
    if (code == 5 || code == 102 || code == 330 || code == 340) continue;
    out.group(dxf_padded_int(code).c_str(), left_trimmed(value));
  }
  out.group("  0", "ENDBLK");
  out.group("  8", "0");
}

void Finish_Dxf_File(DxfOut& out, DxfExportRun& run) {
  if (run.template_form) {
    // The rest of the template follows the new entities, including the end of their section.
    Copy_Template_Through(out, run, "EOF");
  } else {
    out.group("  0", "ENDSEC");
    out.group("  0", "EOF");
  }
  if (run.handseed_position != 0) {
    // The seed must lie above the handles in use, hence one more than the last value. It is padded
    // to exactly the ten reserved characters so that the text behind it does not shift: a handle
    // of 31 gives hex 20 and eight blanks.
    std::string seed = dxf_hex(run.handle + 1);
    seed.resize(10, ' ');
    out.text.replace(run.handseed_position, 10, seed);
  }
}

}  // namespace nv::exchange
