#include "editor/selection/mass_update.h"

#include <cmath>

#include "base/engineering_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "data/attributes/att_types.h"
#include "data/attributes/record_access.h"
#include "editing/command_support.h"
#include "editing/cust_loads.h"
#include "editing/edit_customers.h"
#include "editing/edit_nodes.h"
#include "editing/edit_pipes.h"
#include "editing/fittings.h"
#include "editing/node_atmosphere.h"
#include "editing/undo_journal.h"
#include "editor/selection/query_engine.h"
#include "editwin/node_location.h"
#include "model/header_file.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

// Widths the store cuts link and customer link IDs to.
constexpr size_t kLinkIdWidth = 20, kCustLinkIdWidth = 40;
// Field codes from which on a code addresses the kind's attribute field
// (code minus base: its definition); the driver has positioned the row.
constexpr int16_t kCustAttBase = 1000, kPipeAttBase = 2000, kNodeAttBase = 3000;

double number(const std::string& v) { return nv::shell::Text_To_Num(v); }
std::string trimmed(const std::string& v) { return nv::shell::Buffer_To_Text(v); }
std::string dll(const std::string& v) { return nv::shell::Make_Dll_Buffer(v); }

bool strict(const std::string& v, double& out) { return nv::platform::parse_double(trimmed(v), out); }

double apply_op(double current, int16_t op, double n) {
  switch (op) {
    case 1:
      return current + n;
    case 2:
      return current - n;
    case 3:
      return current * n;
    case 4:
      // Nothing to divide by: the value stays.
      return n != 0 ? current / n : current;
    default:
      return n;
  }
}

std::string text_field(double (*get)(int32_t, char*, int32_t), int32_t r, int32_t code) {
  std::string b(257, '\0');
  get(r, b.data(), code);
  return trimmed(b);
}

// A label's display code negated or not, keeping its magnitude.
double display_sign(double current, int32_t code) {
  return code != 0 ? -std::fabs(current) : std::fabs(current);
}

float heating_value_of(int32_t node) {
  return float(GetNdtVal(node, nullptr, 320) * nv::shell::model_values().Heating_Value_Unit_Factor);
}

// A prefix or suffix joined to an ID, counted when the store will cut it.
std::string joined_id(const std::string& a, const std::string& b, size_t width) {
  std::string id = trimmed(a) + trimmed(b);
  if (id.size() > width) ++mass_update_cut_count();
  return id;
}

// An attribute field's new value, refused with a reason when the field
// cannot hold it (the record keeps its own); the batch says the reason.
bool att_written(int16_t kind, int32_t definition, const std::string& value, int32_t list_code) {
  std::string note;
  return nv::data::Write_Att_Definition(kind, definition, value, list_code, &note) != 0 || note.empty();
}

}  // namespace

int32_t& mass_update_cut_count() {
  static int32_t n = 0;
  return n;
}

bool Strict_Number_Field(int16_t f) {
  switch (f) {
    case 12:
    case 38:
    case 76:
    case 117:
    case 602:
    case 603:
    case 616:
    case 617:
    case 618:
    case 619:
    case 709:
    case 712:
    case 732:
    case 734:
      return true;
    default:
      return false;
  }
}

bool Check_Update_Value(int16_t field, const std::string& value) {
  double v = 0;
  if (!Strict_Number_Field(field) || strict(value, v)) return true;
  nv::platform::msg_box("The Value \"" + trimmed(value) + "\" Is Not A Number - No Records Were Updated...",
                        kTitleError, NV_MB_OK | NV_MB_EXCLAMATION);
  return false;
}

int16_t Update_Pipe_Value(int32_t r, const std::string& value, int16_t all_records, int16_t op, int16_t field,
                          int32_t list_code, int16_t& new_step) {
  double strict_value = 0;
  if (Strict_Number_Field(field) && !strict(value, strict_value)) return -1;
  const int16_t type = int16_t(std::lround(GetPdtVal(r, nullptr, 4)));
  // A pipe's new efficiency or roughness no law can take is not written.
  if (field == 38 && type == 0 && !nv::shell::Roughness_Value_In_Range(r, strict_value))
    return kValuePastRange;
  if (field == 11 && type == 0 &&
      !nv::shell::Efficiency_Value_In_Range(float(apply_op(GetPdtVal(r, nullptr, 11), op, number(value)))))
    return kValuePastRange;
  // So is a length no pipe can have, or a set pressure no law can take,
  // in the record's own unit.
  if (field == 9 && (type == 0 || (all_records == 0 && (type == 1 || type == 2)))) {
    const double v = float(apply_op(GetPdtVal(r, nullptr, 9), op, number(value)));
    const double unit = GetPdtVal(r, nullptr, 94);
    if (type == 0 ? !nv::shell::Length_Value_In_Range(v, unit)
                  : !nv::editor::Set_Pressure_Value_In_Range(int32_t(GetPdtVal(r, nullptr, 82)), v, unit))
      return kValuePastRange;
  }
  const int32_t to = int32_t(GetPdtVal(r, nullptr, 82));
  const int32_t from = int32_t(GetPdtVal(r, nullptr, 81));
  SetPdtVal(r, 32, "", 1);
  auto set = [r](int32_t code, double v) { SetPdtVal(r, code, "", v); };
  auto set_text = [r](int32_t code, const std::string& t) { SetPdtVal(r, code, dll(t).c_str(), 0); };
  const bool pipe = type == 0, pipe_or_fitting = type == 0 || type == 5;
  // With all records, a restriction to some types; a found set changes every record.
  auto all_only = [all_records](bool ok) { return all_records == 0 || ok; };
  bool fittings = false;
  int16_t result = 0;
  switch (field) {
    case 8:
    case 34:
    case 58:
    case 99:
      set(field, list_code);
      break;
    case 26:
      set(field, list_code);
      result = 1;
      break;
    case 6:
    case 27:
    case 30:
      set(field, list_code);
      result = 2;
      break;
    case 17:
    case 84:
      set(field, list_code);
      result = 3;
      break;
    case 22:
      set(22, number(value));
      break;
    case 23:
    case 24:
      set(field, number(value));
      result = 1;
      break;
    case 29:
      set(29, number(value));
      result = 2;
      break;
    case 12:
      set(12, strict_value);
      break;
    case 43:
      set_text(43, trimmed(value));
      break;
    case 4:
      set(4, list_code);
      fittings = true;
      result = 2;
      break;
    case 5:
      if (pipe_or_fitting) set(5, list_code);
      fittings = true;
      break;
    case 7:
    case 36:
      if (pipe) set_text(7, trimmed(value));
      fittings = true;
      result = 2;
      break;
    case 9:
      if (all_only(pipe)) set(9, float(apply_op(GetPdtVal(r, nullptr, 9), op, number(value))));
      break;
    case 10:
      if (all_only(type != 1 && type != 2)) {
        set_text(10, trimmed(value));
        // Regulators and compressors keep a pressure in their length.
        set(94, nv::shell::Get_Unit_Factor(type == 1 || type == 2 ? "PUS" : "LUS", trimmed(value)));
      }
      fittings = true;
      break;
    case 11:
      if (all_only(pipe_or_fitting)) set(11, float(apply_op(GetPdtVal(r, nullptr, 11), op, number(value))));
      break;
    case 13: {
      float hv = heating_value_of(from);
      set_text(13, trimmed(value));
      set(97, nv::shell::Get_Unit_Factor("QUS", trimmed(value), hv));
      break;
    }
    case 18:
      set(18, list_code);
      fittings = true;
      break;
    case 35:
      if (all_only(pipe_or_fitting)) SetPdtVal(r, 7, nv::shell::Num_To_Dll_Text(number(value)).c_str(), 0);
      fittings = true;
      break;
    case 37:
      set(23, list_code);
      set(24, list_code);
      if (list_code == 0) set(25, -1);
      result = 1;
      break;
    case 38:
    case 76:
      if (all_only(pipe_or_fitting)) set(field, strict_value);
      break;
    case 47:
      set(25, list_code);
      result = 1;
      break;
    case 49:
      if (type != 1 && type != 2) {
        set_text(49, trimmed(value));
        set(92, nv::shell::Get_Unit_Factor("DUS", trimmed(value)));
      }
      fittings = true;
      break;
    case 53:
    case 54:
    case 55:
    case 56:
    case 57:
      if (type == Size_Code_Link_Type(field)) set_text(7, trimmed(value));
      break;
    case 72:
      if (type == 2) set(5, list_code);
      break;
    case 73:
      set_text(7, text_field(GetPdtVal, r, 7).substr(0, 20) + trimmed(value));
      fittings = true;
      result = 2;
      break;
    case 75:
    case 122:
      Undo_Save_Node(to, new_step, 0);
      Set_Node_Known_Flag(to, field == 75 ? 303 : 306, int16_t(list_code));
      result = 4;
      break;
    case 85:
      set(26, display_sign(GetPdtVal(r, nullptr, 26), list_code));
      result = 1;
      break;
    case 117:
      if (type == 1) set(9, strict_value);
      break;
    case 118:
      if (type == 2) set(9, number(value));
      break;
    case 123:
      set_text(43, joined_id(value, Get_Pipe_Str(r, 43), kLinkIdWidth));
      break;
    case 124:
      set_text(43, joined_id(Get_Pipe_Str(r, 43), value, kLinkIdWidth));
      break;
    default:
      if (field >= kPipeAttBase && !att_written(nv::data::kAttPipe, field - kPipeAttBase, value, list_code))
        return kValuePastRange;
      break;
  }
  if (fittings) set(19, nv::tables::Calc_Pipe_Fitting_EqL(r));
  return result;
}

namespace {

// The unique-name rule: the name goes in, as the record keeps it (a prefix
// can push it past 40 characters), unless another node bears that.
int16_t set_node_name(int32_t r, const std::string& name) {
  if (nv::editor::Node_Name_Refused(r, name)) return 0;
  SetNdtVal(r, 301, dll(nv::editor::Stored_Node_Name(name)).c_str(), 0);
  return 3;
}

}  // namespace

int16_t Update_Node_Value(int32_t r, const std::string& value, int16_t op, int16_t field, int32_t list_code) {
  if (field == 302 && !nv::shell::Pressure_Value_In_Range(
                          number(value), GetNdtVal(r, nullptr, 362) != 0 ? GetNdtVal(r, nullptr, 362) : 1))
    return kValuePastRange;
  if (field == 316 && !nv::shell::Atmosphere_Value_In_Range(number(value))) return kValuePastRange;
  if (field >= 317 && field <= 320 && !nv::shell::Gas_Property_Value_In_Range(field, number(value)))
    return kValuePastRange;
  if (field == 314 &&
      !nv::shell::Temperature_Value_In_Range(number(value), nv::shell::model_values().Temperature_Unit_Name))
    return kValuePastRange;
  if (field == 345) {
    const std::string t = trimmed(value);
    const double z = t == "Z" || t == "z" ? GetNdtVal(r, nullptr, 313) : number(value);
    if (!nv::editor::Elevation_Value_In_Range(z, nv::model::header_globals().Elevation_Unit_Factor))
      return kValuePastRange;
  }
  SetNdtVal(r, 332, "", 1);
  auto get = [r](int32_t code) { return GetNdtVal(r, nullptr, code); };
  auto set = [r](int32_t code, double v) { SetNdtVal(r, code, "", v); };
  auto set_text = [r](int32_t code, const std::string& t) { SetNdtVal(r, code, dll(t).c_str(), 0); };
  switch (field) {
    case 303:
    case 306:
      Set_Node_Known_Flag(r, field, int16_t(list_code));
      return 0;
    case 307:
    case 308:
    case 311:
    case 312:
    case 315:
    case 348:
    case 360:
    case 367:
    case 371:
    case 381:
      set(field, list_code);
      return 0;
    case 326:
    case 330:
      set(field, list_code);
      return 1;
    case 328:
      set(field, list_code);
      return 2;
    case 302:
    case 310:
    case 313:
    case 314:
    case 316:
    case 317:
    case 319:
    case 321:
    case 322:
    case 323:
    case 324:
    case 341:
      set(field, number(value));
      return 0;
    case 329:
      set(329, number(value));
      return 1;
    case 301:
      return set_node_name(r, trimmed(value));
    case 337:
      return set_node_name(r, trimmed(value) + text_field(GetNdtVal, r, 301));
    case 338:
      return set_node_name(r, text_field(GetNdtVal, r, 301) + trimmed(value));
    case 304:
      set_text(304, trimmed(value));
      set(362, nv::shell::Get_Unit_Factor("PUS", trimmed(value)));
      return 0;
    case 305: {
      const double n = number(value);
      set(305, op == 3 ? get(305) * n : op == 4 ? apply_op(get(305), 4, n) : n);
      return 0;
    }
    case 309: {
      float hv = heating_value_of(r);
      set_text(309, trimmed(value));
      set(363, nv::shell::Get_Unit_Factor("QUS", trimmed(value), hv));
      return 0;
    }
    case 318: {
      const double n = number(value);
      set(318, get(318) < 0 ? -n : n);
      return 0;
    }
    case 320: {
      set(320, number(value));
      float hv = heating_value_of(r);
      set(363, nv::shell::Get_Unit_Factor("QUS", text_field(GetNdtVal, r, 309), hv));
      return 0;
    }
    case 327:
      set(323, list_code);
      set(324, list_code);
      if (list_code == 0) set(325, -1);
      return 1;
    case 331:
      set(331, get(331) < 0 ? -double(list_code) : double(list_code));
      return 0;
    case 333:
      set(318, list_code == 1 ? std::fabs(get(318)) : -std::fabs(get(318)));
      return 0;
    case 339:
      set(321, get(321) + number(value));
      return 0;
    case 340:
      set(322, get(322) + number(value));
      return 0;
    case 342:
      set(325, list_code);
      return 1;
    case 345: {
      const std::string t = trimmed(value);
      set(345, t == "Z" || t == "z" ? get(313) : number(value));
      return 0;
    }
    case 357:
      set(326, display_sign(get(326), list_code));
      return 1;
    case 361:
      // Allowed on a pipe is the one negative flag the flag reset knows.
      set(367, list_code != 0 ? -3 : 0);
      return 0;
    default:
      if (field >= kNodeAttBase && !att_written(nv::data::kAttNode, field - kNodeAttBase, value, list_code))
        return kValuePastRange;
      return 0;
  }
}

int16_t Update_Cust_Value(int32_t r, const std::string& value, int16_t op, int16_t field, int32_t list_code,
                          int16_t& follow_up) {
  auto get = [r](int32_t code) { return GetCdtVal(r, nullptr, code); };
  auto set = [r](int32_t code, double v) { SetCdtVal(r, code, "", v); };
  auto set_text = [r](int32_t code, const std::string& t) { SetCdtVal(r, code, dll(t).c_str(), 0); };
  switch (field) {
    case 403:
    case 425:
    case 426:
    case 427:
      set(field, list_code);
      follow_up = 1;
      return 0;
    case 422:
      set_text(422, trimmed(value));
      follow_up = 1;
      return 0;
    case 446:
      set(446, list_code);
      return 0;
    case 410:
    case 411:
      set(field, list_code);
      return 1;
    case 408:
      set(408, list_code);
      return 2;
    case 409:
    case 412:
    case 413:
      set(field, number(value));
      return 1;
    case 404: {
      const double n = number(value);
      set(404, op == 3 ? get(404) * n : op == 4 ? apply_op(get(404), 4, n) : n);
      follow_up = 1;
      return 0;
    }
    case 405: {
      const int32_t pipe = int32_t(get(433));
      float hv = 0;  // on no pipe: the model's default heating value
      if (pipe > 0) hv = heating_value_of(int32_t(GetPdtVal(pipe, nullptr, 81)));
      set_text(405, trimmed(value));
      set(444, nv::shell::Get_Unit_Factor("QUS", trimmed(value), hv));
      follow_up = 1;
      return 0;
    }
    case 415:
      set(412, list_code);
      set(413, list_code);
      if (list_code == 0) set(414, -1);
      return 1;
    case 419:
      set(419, list_code);
      follow_up = 2;
      return 0;
    case 421:
      if (get(421) != 0) {
        const double n = number(value);
        set(421, n > 0 ? n : 1);
      }
      follow_up = 1;
      return 0;
    case 423:
      if (list_code != 0) return 0;
      {
        int16_t step = 0;
        Unassign_Cust(r, step);
      }
      return 1;
    case 424:
      set(414, list_code);
      return 1;
    case 429:
      set_text(422, joined_id(value, Get_Cust_Str(r, 422), kCustLinkIdWidth));
      return 3;
    case 430:
      set_text(422, joined_id(Get_Cust_Str(r, 422), value, kCustLinkIdWidth));
      return 3;
    case 441:
      set(411, display_sign(get(411), list_code));
      return 1;
    case 461:
      set_text(422, joined_id(Get_Cust_Str(r, 422), value, kCustLinkIdWidth));
      follow_up = 1;
      return 0;
    default:
      if (field >= kCustAttBase && !att_written(nv::data::kAttCust, field - kCustAttBase, value, list_code))
        return kValuePastRange;
      return 0;
  }
}

int16_t Update_Gtx_Value(int32_t r, const std::string& value, int16_t field, int32_t list_code,
                         const std::string& search_text) {
  double n = 0;
  if (Strict_Number_Field(field) && !strict(value, n)) return -1;
  auto set = [r](int32_t code, double v) { SetGtxVal(r, code, "", v); };
  switch (field) {
    case 602: {
      int32_t a = 0;
      nv::platform::to_int32_half_even(Convert_Text_Angle(float(n), 1), a);
      set(602, a);
      break;
    }
    case 603:
    case 616:
    case 617:
    case 618:
    case 619:
      set(field, n);
      break;
    case 605:
    case 606:
    case 607:
    case 608:
    case 609:
    case 623:
    case 624:
    case 634:
      set(field, list_code);
      break;
    case 631: {
      if (search_text.empty()) break;
      std::string b(4097, '\0');
      GetGtxVal(r, b.data(), 601);
      std::string t = b.substr(0, b.find('\0'));
      while (!t.empty() && t.back() == ' ') t.pop_back();
      auto up = [](std::string s) {
        for (char& c : s)
          if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        return s;
      };
      const std::string find = up(search_text);
      for (size_t at = 0;;) {
        const size_t p = up(t).find(find, at);
        if (p == std::string::npos) break;
        t = t.substr(0, p) + value + t.substr(p + search_text.size());
        at = p + value.size();
      }
      SetGtxVal(r, 601, t.c_str(), 0);
      break;
    }
    default:
      break;
  }
  return 0;
}

int16_t Update_Ugd_Value(int32_t r, const std::string& value, int16_t field, int32_t list_code) {
  double n = 0;
  if (Strict_Number_Field(field) && !strict(value, n)) return -1;
  const double style = GetUgdVal(r, 710);
  switch (field) {
    case 709:
    case 712:
      SetUgdVal(r, field, n);
      break;
    case 710:
    case 733:
      SetUgdVal(r, 710, list_code);
      break;
    case 711:
    case 713:
    case 720:
      SetUgdVal(r, field, list_code);
      break;
    case 717:
      SetUgdVal(r, 712, std::fabs(GetUgdVal(r, 712)) * list_code);
      break;
    case 732:
      if (style == 10) SetUgdVal(r, 709, n);
      break;
    case 734:
      if (style != 10 && style != 1) SetUgdVal(r, 709, n);
      break;
    default:
      break;
  }
  return 0;
}

void Set_Keyed_Text(const std::string& key, const std::string& text, int32_t count,
                    std::vector<KeyedText>& entries) {
  auto padded = [](const std::string& t, size_t width) {
    std::string s(width, ' ');
    s.replace(0, std::min(width, t.size()), t, 0, width);
    return s;
  };
  const std::string k = padded(key, 40);
  for (int32_t i = 1; i <= count && size_t(i) < entries.size(); ++i) {
    if (padded(entries[size_t(i)].key, 40) != k) continue;
    entries[size_t(i)].text = padded(text, 256);
    return;
  }
}

}  // namespace nv::editor
