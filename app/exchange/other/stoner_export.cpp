#include "exchange/other/stoner_export.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <unordered_map>
#include <vector>

#include "analysis/solve_items.h"
#include "base/geometry_helpers.h"
#include "base/model_io.h"
#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "editing/edit_nodes.h"
#include "exchange/csv/csv_export.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/other/stoner_format.h"
#include "model/defaults_file.h"
#include "model/header_file.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/vb_file.h"
#include "proptables/property_tables.h"
#include "store/nv10gdi.h"

namespace nv::exchange {
namespace {

using namespace nv::exchange::stoner;
using nv::editor::default_value;

double pval(int32_t r, int32_t code) {
  char b[264] = {};
  return GetPdtVal(r, b, code);
}
double nval(int32_t r, int32_t code) {
  char b[264] = {};
  return GetNdtVal(r, b, code);
}
std::string ptext(int32_t r, int32_t code, std::size_t width) {
  char b[264] = {};
  GetPdtVal(r, b, code);
  return nv::shell::Buffer_To_Text(std::string(b, strnlen(b, width)), 0);
}
std::string ntext(int32_t r, int32_t code) {
  char b[264] = {};
  GetNdtVal(r, b, code);
  return std::string(b, strnlen(b, 40));
}
double factor(const char* set, std::string_view unit) { return nv::shell::Get_Unit_Factor(set, unit); }
double inverse(double f) { return f != 0 ? 1 / f : 1; }
std::string first_line(std::string s) {
  s = s.substr(0, s.find_first_of(std::string("\r\n\0", 3)));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The conversions of one export, fixed before anything is written.
struct PdUnits {
  WriterUnit flow, pressure, length, diameter, viscosity, temperature, elevation;
  double q = 1, p = 1, l = 1, d = 1, v = 1, e = 1;
  std::string model_temperature;
};

PdUnits pd_units() {
  const auto& names = nv::shell::model_values().Unit_Names;
  PdUnits u;
  u.flow = writer_unit(Quantity::Flow, names[8]);
  u.q = inverse(factor("QUS", u.flow.unit));
  u.pressure = writer_unit(Quantity::Pressure, names[6]);
  u.p = inverse(factor("PUS", u.pressure.unit));
  u.length = writer_unit(Quantity::Length, names[2]);
  u.l = inverse(factor("LUS", u.length.unit));
  u.diameter = writer_unit(Quantity::Diameter, names[0]);
  u.d = inverse(factor("DUS", u.diameter.unit));
  u.viscosity = writer_unit(Quantity::Viscosity, nv::model::Get_Hdr_Text(5));
  u.v = factor("VUS", u.viscosity.unit);
  if (u.v == 0) u.v = 1;
  u.model_temperature = nv::model::Get_Hdr_Text(3);
  u.temperature = writer_unit(Quantity::Temperature, u.model_temperature);
  u.elevation = writer_unit(Quantity::Elevation, nv::model::Get_Hdr_Text(4));
  // A link's efficiency is held in the model's efficiency unit (header item
  // 7); the file carries it in the unit of the model defaults, the unit a
  // reading of the file gives it.
  u.e = factor("EUS", nv::model::Get_Hdr_Text(7)) * inverse(factor("EUS", names[3]));
  // The default viscosity is held in the model's viscosity unit.
  u.v = u.v / factor("VUS", nv::model::Get_Hdr_Text(5));
  if (!std::isfinite(u.v) || u.v == 0) u.v = 1;
  return u;
}
double to_pd_temperature(const PdUnits& u, double t) {
  return nv::shell::Convert_Temperature(u.model_temperature, u.temperature.unit, t);
}

std::string units_line(const char* quantity, const char* keyword) {
  std::string s = std::string(kRecordIndent) + quantity;
  s.resize(24, ' ');
  return s + keyword;
}

// Every live node's name as one word. Blanks and tabs become "_", and the
// reader reads every word in upper case, so "A B", "A_B" and "a_b" would be
// one node on reading: a later name that meets an earlier one gets a number
// behind it.
std::vector<std::string> node_words(int32_t nodes) {
  std::vector<std::string> out(size_t(nodes) + 1);
  auto as_read = [](const std::string& w) { return nv::platform::ascii_upper(w); };
  std::set<std::string> taken;
  for (int32_t r = 1; r <= nodes; ++r)
    if (int16_t(GetNdtChanged(r)) >= 0) taken.insert(as_read(name_word(ntext(r, 301))));
  std::set<std::string> used;
  for (int32_t r = 1; r <= nodes; ++r) {
    if (int16_t(GetNdtChanged(r)) < 0) continue;
    const std::string stored = ntext(r, 301);
    std::string w = name_word(stored);
    // A node with no name would leave its line and its links' lines a word
    // short: it gets one, which the log says.
    if (w.empty()) {
      w = "Node_" + std::to_string(r);
      Export_Log_Line("Node Record " + std::to_string(r) + " Has No Name - Written As ", w, "", 0);
    } else if (w[0] == '_' && (stored[0] == '*' || stored[0] == '&')) {
      Export_Log_Line("Node Name " + stored + " Written As ", w, "", 0);
    }
    if (used.count(as_read(w)) != 0) {
      for (int k = 2;; ++k) {
        const std::string c = w + "_" + std::to_string(k);
        if (used.count(as_read(c)) == 0 && taken.count(as_read(c)) == 0) {
          Export_Log_Line("Node Name " + w + " Written As ", c, "", 0);
          w = c;
          break;
        }
      }
    }
    used.insert(as_read(w));
    out[size_t(r)] = w;
  }
  return out;
}

bool fail(const std::string& path) {
  Export_Log_Line("Error - Unable To Create " + path, "", "", 1);
  nv::shell::settings_globals().Dialog_Result = -1;
  return false;
}

bool write_pd(const std::string& file, const PdUnits& u, const std::vector<std::string>& words, int32_t links,
              int32_t nodes) {
  nv::platform::VbTextWriter out;
  if (!out.open_replace(nv::shell::to_native_path(file))) return fail(file);
  auto rec = [&](const std::string& s) { out.print_line(kRecordIndent + s); };

  Export_Log_Line("", "", "Creating Title Chapter", 0);
  out.print_line("TITLE");
  rec(first_line(nv::shell::model_io_state().Notes));
  rec("ZZZZ");

  // The defaults held in units of their own, taken in the model's header
  // units (as a new item takes them) before the file's conversions.
  using nv::model::Default_Value_In_Model_Unit;
  const float gravity = float(default_value(9)),
              heating = float(Default_Value_In_Model_Unit(2) * factor("HVUS", nv::model::Get_Hdr_Text(9)));
  double node_temperature = Default_Value_In_Model_Unit(7);
  const double design_factor = model_design_factor();

  Export_Log_Line("", "", "Creating Units Chapter", 0);
  out.print_line("UNITS");
  out.print_line(units_line("FLOWRATE", u.flow.keyword));
  out.print_line(units_line("PRESSURE", u.pressure.keyword));
  out.print_line(units_line("LENGTH", u.length.keyword));
  out.print_line(units_line("DIAMETER", u.diameter.keyword));
  out.print_line(units_line("VISCOSITY", u.viscosity.keyword));
  out.print_line(units_line("TEMPERATURE", u.temperature.keyword));
  node_temperature = to_pd_temperature(u, node_temperature);
  out.print_line(units_line("ELEVATION", u.elevation.keyword));
  out.print_line(units_line("HEATCONTENT", "'BTU/SCF'"));
  rec("ZZZZ");

  Export_Log_Line("", "", "Creating System Chapter", 0);
  out.print_line("SYSTEM");
  const double base_p =
      nv::platform::vb_val(nv::model::Get_Hdr_Text(0)) * factor("PUS", nv::model::Get_Hdr_Text(1)) * u.p;
  rec("BASE PRESSURE=" + setting_form(base_p));
  rec("BASE TEMPERATURE=" +
      setting_form(to_pd_temperature(u, nv::platform::vb_val(nv::model::Get_Hdr_Text(2)))));
  rec("DEFAULT  BTU=" + setting_form(heating));
  rec("DEFAULT  GRAVITY=" + setting_form(gravity));
  rec("DEFAULT  TEMP=" + setting_form(node_temperature));
  rec("MAXITER=" + first_line(nv::model::Get_Hdr_Text(14)));
  rec(nv::platform::vb_val(nv::model::Get_Hdr_Text(17)) != 0 ? "SUPER=YES" : "SUPER=NO");
  rec("TOLERANCE FLOW=" + setting_form(nv::platform::vb_val(nv::model::Get_Hdr_Text(11)) *
                                       factor("QUS", nv::model::Get_Hdr_Text(12)) * u.q));
  rec("VISCOSITY=" + value_form(Default_Value_In_Model_Unit(1) / u.v));
  rec("ZZZZ");

  Export_Log_Line("", "", "Creating NCE Chapter", 0);
  out.print_line("NCE");
  // A pipe record has no place for fittings: their equivalent length,
  // held in the pipe's own length unit, goes into its length.
  int32_t fitted = 0;
  auto length_with_fittings = [&](int32_t r) {
    const double extra = pval(r, 19) * pval(r, 94);
    if (pval(r, 18) == 0 || !(extra > 0) || !std::isfinite(extra)) return pval(r, 95);
    ++fitted;
    return pval(r, 95) + extra;
  };
  const double heat = factor("HVUS", nv::model::Get_Hdr_Text(9));
  auto end_word = [&](int32_t r, int32_t index_code, int32_t name_code) {
    const int32_t n = int32_t(pval(r, index_code));
    if (n >= 1 && n <= nodes && !words[size_t(n)].empty()) return words[size_t(n)];
    return name_word(ptext(r, name_code, 40));
  };
  // What the file holds in forms of its reader's own (a valve's opening and
  // size, a compressor's control and size, a link turned off), and the
  // links it has no kind for, each said in the log.
  int32_t valves = 0, compressors = 0, off = 0;
  std::vector<std::string> as_gate, as_pipe;
  for (int32_t r = 1; r <= links; ++r) {
    Show_Record_Progress(r, links);
    if (int16_t(GetPdtChanged(r)) == -1) continue;
    const std::string id = std::to_string(int64_t(pval(r, 1)));
    std::string line = id + "  " + end_word(r, 81, 2) + "  " + end_word(r, 82, 3);
    const int32_t type = int32_t(pval(r, 4));
    const std::string size = ptext(r, 7, 20);
    char key[96] = {};
    std::snprintf(key, sizeof key, "%s", size.c_str());
    if (type == 0) {
      // Diameter and roughness from inches into the file's unit: the
      // store's roughness is in the pipe's own diameter unit.
      line += std::string("  ") + equation_key(int32_t(pval(r, 5))) + "  " + value_form(pval(r, 93) * u.d) +
              "  " + value_form(length_with_fittings(r) * u.l) + "  " + value_form(pval(r, 11) * u.e) + "  " +
              value_form(nv::tables::Pipe_Roughness_Inches(r) * u.d);
      rec(line);
    } else if (type == 1) {
      const double set = pval(r, 95) * u.p;
      const int16_t row = int16_t(std::max(0.0, GetRLutVal(1, key, 0)));
      if (row > 0 && GetRLutVal(row, key, 7) == 0) {
        line += "  FI  " + value_form(GetRLutVal(row, key, 4)) + "  " + value_form(GetRLutVal(row, key, 4)) +
                "  " + value_form(GetRLutVal(row, key, 8)) + "  " + value_form(GetRLutVal(row, key, 5) * u.p);
      } else if (row > 0) {
        line += "  DR " + value_form(GetRLutVal(row, key, 4)) + " " + value_form(GetRLutVal(row, key, 4)) +
                " " + value_form(GetRLutVal(row, key, 5) * u.p);
      } else {
        line += "  DR S  5000  10000  0";
      }
      rec(line + "  '" + size + "'");
      out.print_line(std::string(kOptionIndent) + "&SETPRES " + value_form(set));
    } else if (type == 5) {
      // The fitting as the solve takes it: the table's equation where the
      // row names one, its efficiency share and its roughness.
      const int16_t row = int16_t(std::max(0.0, GetFLutVal(1, key, 0)));
      const double law = row > 0 ? GetFLutVal(row, key, 19) : 0;
      line += std::string("  ") + equation_key(law > 0 ? int32_t(law) : std::abs(int32_t(pval(r, 5))));
      if (row > 0) {
        // The store holds the table's diameters and lengths in inches and
        // feet already, whatever units the table file gave them in.
        const double share = GetFLutVal(row, key, 18) > 0 ? GetFLutVal(row, key, 18) : 1;
        line += "  " + value_form(GetFLutVal(row, key, 11) * u.d) + "  " +
                value_form(GetFLutVal(row, key, 12) * u.l) + "  " + value_form(pval(r, 11) * share * u.e) +
                "  " + value_form(GetFLutVal(row, key, 15) * u.d) + "  0  0  '" + size + "'";
      } else {
        line += " 0  0  0  0  '" + size + " *Not Found In LUT*'";
      }
      as_pipe.push_back(id);
      rec(line);
    } else if (type == 2) {
      // Its control style, its efficiency and its size before the set
      // pressure, so that the links on either side stay joined and the
      // compressor solves as it did when the file is read.
      ++compressors;
      rec(line + "  CE  " + std::to_string(int32_t(pval(r, 5))) + "  " + value_form(pval(r, 11) * u.e) +
          "  '" + size + "'");
      out.print_line(std::string(kOptionIndent) + "&SETPRES " + value_form(pval(r, 95) * u.p));
    } else if (type == 3) {
      // A valve as the format's gate valve, with its opening (percent) and
      // its size, which the reader takes back into a valve of that size.
      ++valves;
      rec(line + "  GV  " + value_form(pval(r, 9)) + "  '" + size + "'");
    } else if (type == 4) {
      // The format has no well: its ends stay joined through a gate valve.
      as_gate.push_back(id);
      rec(line + "  GV");
    } else {
      continue;
    }
    if (pval(r, 6) != 0) {
      ++off;
      out.print_line(std::string(kOptionIndent) + kOffOption);
    }
  }
  rec("ZZZZ");
  if (fitted > 0)
    Export_Log_Line(
        std::to_string(fitted) +
            (fitted == 1 ? " Pipe Written With The Equivalent Length Of Its Fittings Added To Its Length"
                         : " Pipes Written With The Equivalent Length Of Their Fittings Added To "
                           "Their Length"),
        "", "", 0);
  auto counted = [](int32_t n, const std::string& one, const std::string& many) {
    if (n > 0) Export_Log_Line(std::to_string(n) + (n == 1 ? one : many), "", "", 0);
  };
  counted(valves, " Valve Written As GV With Its Opening And Size/Type Code",
          " Valves Written As GV With Their Opening And Size/Type Code");
  counted(compressors, " Compressor Written As CE With Its Control Style, Efficiency And Size/Type Code",
          " Compressors Written As CE With Their Control Style, Efficiency And Size/Type Code");
  counted(off, std::string(" Link Turned Off Written With The Option ") + kOffOption,
          std::string(" Links Turned Off Written With The Option ") + kOffOption);
  for (const std::string& id : as_pipe)
    Export_Log_Line("Fitting " + id + " Written As A Pipe Of Its Equivalent Diameter And Length", "", "", 0);
  for (const std::string& id : as_gate)
    Export_Log_Line("Well " + id + " Written As GV Without A Size - The Format Has No Wells", "", "", 0);
  // A solve counts customers' loads only under the header's diversity,
  // which the format has no place for: the nodes' own loads are written.
  char none[64] = {};
  if (nv::model::Get_Hdr_Whole(nv::analysis::kDiversity) != 0 && GetCdtVal(1, none, 448) > 0)
    Export_Log_Line("Customer Loads Not Written - The Format Has No Customers And No Diversity", "", "", 0);

  Export_Log_Line("", "", "Creating Node Chapter", 0);
  out.print_line("NODE");
  for (int32_t r = 1; r <= nodes; ++r) {
    Show_Record_Progress(r, nodes);
    if (int16_t(GetNdtChanged(r)) == -1) continue;
    std::string line =
        words[size_t(r)] + "  " + value_form(nval(r, 345)) + "  " + value_form(nval(r, 364) * u.p);
    // The load as the solve takes it, in the node's load unit: through the
    // base unit to the file's.
    const double units = nval(r, 363) != 0 ? nval(r, 363) : 1;
    line += "  " + value_form(float(node_total_load(r, design_factor) * units * u.q));
    const char* kind = node_type_key(int32_t(nval(r, 303)), int32_t(nval(r, 306)));
    if (*kind) line += std::string("  ") + kind;
    line += "  " + value_form(nval(r, 318)) + "  " + value_form(nval(r, 320) * heat);
    rec(line);
  }
  rec("ZZZZ");
  out.print_line("ZZZZ");
  if (!out.close()) return fail(file);
  return true;
}

bool write_xy(const std::string& file, const std::vector<std::string>& words, int32_t links, int32_t nodes) {
  Export_Log_Line("", "", "Creating XY File", 0);
  nv::platform::VbTextWriter out;
  if (!out.open_replace(nv::shell::to_native_path(file))) return fail(file);
  Export_Log_Line("", "", "Creating Node XY's", 0);
  // The format knows feet and metres: a length in another unit (read as
  // the one table reads its name) goes out in metres when it is a decimal
  // part or multiple of a metre, else in feet.
  const std::string& cu = nv::shell::model_values().Coord_Units;
  const char* keyword = "FEET";
  double k = 1;
  const double feet = nv::shell::Unit_Known("LUS", cu) ? factor("LUS", cu) : 1;
  if (nv::shell::is_geographic_units(cu)) {
    // The format knows feet and metres only; the reader takes the numbers as
    // they stand, so the degrees go out unchanged, with a word in the log.
    Export_Log_Line("Coordinates Are Longitude And Latitude, Written As Degrees", "", "", 0);
  } else if (feet > 0) {
    const double metres = feet / factor("LUS", "METRES"), decade = std::log10(metres);
    if (std::fabs(decade - std::round(decade)) < 1e-5) {
      keyword = "METRES";
      k = metres;
    } else {
      k = feet;
    }
  }
  out.print_line(std::string("UNITS = ") + keyword);
  out.print_line("NODE");
  for (int32_t r = 1; r <= nodes; ++r) {
    Show_Record_Progress(r, nodes);
    if (int16_t(GetNdtChanged(r)) == -1) continue;
    out.print_line(kRecordIndent + words[size_t(r)] + "  " + coord_form(nval(r, 321) * k) + "  " +
                   coord_form(nval(r, 322) * k));
  }
  out.print_line(std::string(kRecordIndent) + "ZZZZ");
  if (GetVtxVal(0, 807) != 0) {
    Export_Log_Line("", "", "Creating Graphic Node XY's", 0);
    out.print_line("GNODE");
    for (int32_t r = 1; r <= links; ++r) {
      Show_Record_Progress(r, links);
      if (int16_t(GetPdtChanged(r)) == -1) continue;
      const std::string id = std::to_string(int64_t(pval(r, 1)));
      auto point = [&](double x, double y) {
        out.print_line(kRecordIndent + id + "  " + coord_form(x * k) + "  " + coord_form(y * k));
      };
      const int32_t style = int32_t(pval(r, 28));
      if (style == 4) {
        const int32_t first = int32_t(pval(r, 106)), last = int32_t(pval(r, 107));
        for (int32_t v = first; v >= 1 && v <= last; ++v) point(GetVtxVal(v, 803), GetVtxVal(v, 804));
      } else if (style == 1 || style == 2) {
        int32_t vertex = 0, count = 0;
        double cx = 0, cy = 0;
        float z = 0, start = 0, end = 0, radius = 0, sweep = 0;
        GetArc(r, &vertex, &cx, &cy, &z, &start, &end, &radius, &sweep, &count);
        const float step = style == 1 ? -0.017453292f : 0.017453292f;
        float angle = (style == 1 ? end : start) + step;
        for (int32_t i = 0; i < count && i < 360; ++i, angle += step) {
          double x = 0, y = 0;
          nv::shell::Polar_Point(cx, cy, angle, radius, x, y);
          point(x, y);
        }
      }
    }
    out.print_line(std::string(kRecordIndent) + "ZZZZ");
  }
  out.print_line("ZZZZ");
  if (!out.close()) return fail(file);
  return true;
}

}  // namespace

void Export_Stoner_PD(std::string& path) {
  if (Confirm_Target_Overwrite(path, 0) == 0) return;
  // Asked here too for the callers that come by no dispatch.
  if (const std::string refused = Export_Past_Range_Refusal(); !refused.empty()) {
    Export_Log_Text(refused);
    nv::shell::settings_globals().Dialog_Result = -1;
    return;
  }
  path = nv::model::Strip_Extension(path);
  const int32_t links = int32_t(pval(0, 100)), nodes = int32_t(nval(0, 368));
  const PdUnits u = pd_units();
  const std::vector<std::string> words = node_words(nodes);
  if (!write_pd(path + ".pd", u, words, links, nodes)) return;
  if (!write_xy(path + ".xy", words, links, nodes)) return;
  Export_Log_Line("", "", "File Creation Successful", 0);
}

}  // namespace nv::exchange
