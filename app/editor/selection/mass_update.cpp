#include "editor/selection/mass_update.h"

#include <cmath>
#include <set>
#include <utility>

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
#include "editor/pipe_vertices.h"
#include "editor/selection/query_engine.h"
#include "editwin/node_location.h"
#include "model/header_file.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

// Field codes from which on a code addresses the kind's attribute field
// (code minus base: its definition); the driver has positioned the row.
constexpr int16_t kCustAttBase = 1000, kPipeAttBase = 2000, kNodeAttBase = 3000;
// The store's kinds of record, as its table of fields names them.
constexpr int32_t kStoreNode = 1, kStoreLink = 2, kStoreCust = 3;

std::string trimmed(const std::string& v) { return nv::shell::Buffer_To_Text(v); }
std::string dll(const std::string& v) { return nv::shell::Make_Dll_Buffer(v); }

// A run of the setters is looked over before it writes (UpdateLook): every
// value a setter would write is asked of the store's table of fields and
// nothing is written; then the writing pass notes which records changed.
struct Pass {
  bool look = false;
  UpdateRefusal refusal;        // the look's first
  std::set<std::string> names;  // the look: node names given so far
  bool changed = false;         // the writing pass: the last setter call changed its record
};
Pass& pass() {
  static Pass p;
  return p;
}
bool looking() { return pass().look; }
void refuse(UpdateRefusal::Why why, std::string what = {}, std::string item = {}, int32_t width = 0) {
  UpdateRefusal& r = pass().refusal;
  if (r.why == UpdateRefusal::None) r = {why, std::move(what), std::move(item), width};
}

// A number as typed: the whole text one number by the user's mark, read
// by the one typed-number reader; anything else ("+abc", "12abc") is none.
bool read_number(const std::string& v, double& n) {
  if (nv::shell::whole_number(v, n)) return true;
  n = 0;
  refuse(UpdateRefusal::NotNumber);
  return false;
}
double number(const std::string& v) {
  double n = 0;
  read_number(v, n);
  return n;
}

std::string text_field(double (*get)(int32_t, char*, int32_t), int32_t r, int32_t code) {
  std::string b(257, '\0');
  get(r, b.data(), code);
  return trimmed(b);
}

// One record's fields as its setter writes them. In the look, a number is
// asked of the store for this record (its kind, unit and range) and a text
// against what the field keeps, and nothing is written; in the writing
// pass, a field left other than it was marks the record changed.
class Fields {
 public:
  using Get = double (*)(int32_t, char*, int32_t);
  using Put = int32_t (*)(int32_t, int32_t, const char*, double);
  Fields(int32_t kind, int32_t r, Get get, Put put) : kind_(kind), r_(r), get_(get), put_(put) {}

  double get(int32_t code) const { return get_(r_, nullptr, code); }
  std::string text(int32_t code) const { return text_field(get_, r_, code); }

  void set(int32_t code, double v) const {
    if (looking()) {
      char what[41] = {}, item[41] = {};
      if (TypedValueRefusedWords(kind_, r_, code, v, what, item) == 0)
        refuse(UpdateRefusal::PastRange, what, item);
      return;
    }
    const double before = get(code);
    put_(r_, code, "", v);
    if (!(get(code) == before)) pass().changed = true;
  }

  void set_text(int32_t code, const std::string& t) const {
    if (looking()) {
      const int32_t width = FieldTextWidth(kind_, code);
      if (width > 0 && t.size() > size_t(width)) refuse(UpdateRefusal::TooLong, "", "", width);
      return;
    }
    const std::string before = text(code);
    put_(r_, code, dll(t).c_str(), 0);
    if (text(code) != before) pass().changed = true;
  }

  // A write the store's setters make through another road (a known flag,
  // an assignment): done in the writing pass only.
  template <class F>
  void write(F&& f) const {
    if (looking()) return;
    f();
    pass().changed = true;
  }

 private:
  int32_t kind_, r_;
  Get get_;
  Put put_;
};

// The vertices the links a run made facilities lost, said once after it.
int32_t& vertices_dropped() {
  static int32_t n = 0;
  return n;
}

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

// A label's display code negated or not, keeping its magnitude.
double display_sign(double current, int32_t code) {
  return code != 0 ? -std::fabs(current) : std::fabs(current);
}

float heating_value_of(int32_t node) {
  return float(GetNdtVal(node, nullptr, 320) * nv::shell::model_values().Heating_Value_Unit_Factor);
}

// An attribute field's new value, refused with a reason when the field
// cannot hold it (the record keeps its own); the batch says the reason.
// The attribute layer checks its own fields as it writes them.
bool att_written(int16_t kind, int32_t definition, const std::string& value, int32_t list_code) {
  // The look asks the field too: a value it refuses ("12abc" in a number
  // field) is refused for the run before any record is written.
  if (looking()) {
    std::string why;
    if (!nv::data::Att_Definition_Takes(kind, definition, value, list_code, &why)) {
      double n = 0;
      if (why.find("numbers") != std::string::npos && !nv::shell::whole_number(value, n))
        refuse(UpdateRefusal::NotNumber);
      else
        refuse(UpdateRefusal::PastRange, why);
    }
    return true;
  }
  std::string note;
  const bool written =
      nv::data::Write_Att_Definition(kind, definition, value, list_code, &note) != 0 || note.empty();
  if (written) pass().changed = true;
  return written;
}

}  // namespace

UpdateLook::UpdateLook() {
  pass() = Pass{};
  pass().look = true;
}

UpdateLook::~UpdateLook() { pass() = Pass{}; }

const UpdateRefusal& UpdateLook::refusal() const { return pass().refusal; }

bool Update_Changed() { return pass().changed; }

int32_t Take_Update_Vertices_Dropped() { return std::exchange(vertices_dropped(), 0); }

int16_t Update_Pipe_Value(int32_t r, const std::string& value, int16_t all_records, int16_t op, int16_t field,
                          int32_t list_code, int16_t& new_step) {
  pass().changed = false;
  const Fields f(kStoreLink, r, GetPdtVal, SetPdtVal);
  const int16_t type = int16_t(std::lround(f.get(4)));
  // A pipe's new efficiency, roughness or length no law can take is not
  // written; nor is a set pressure in the record's own unit.
  if (field == 38 && type == 0) {
    double v = 0;
    if (read_number(value, v) && !nv::shell::Roughness_Value_In_Range(r, v)) return kValuePastRange;
  }
  if (field == 11 && type == 0 &&
      !nv::shell::Efficiency_Value_In_Range(float(apply_op(f.get(11), op, number(value)))))
    return kValuePastRange;
  if (field == 9 && (type == 0 || (all_records == 0 && (type == 1 || type == 2)))) {
    const double v = float(apply_op(f.get(9), op, number(value)));
    const double unit = f.get(94);
    if (type == 0 ? !nv::shell::Length_Value_In_Range(v, unit)
                  : !nv::editor::Set_Pressure_Value_In_Range(int32_t(f.get(82)), v, unit))
      return kValuePastRange;
  }
  const int32_t to = int32_t(f.get(82));
  const int32_t from = int32_t(f.get(81));
  auto set = [&f](int32_t code, double v) { f.set(code, v); };
  auto set_text = [&f](int32_t code, const std::string& t) { f.set_text(code, t); };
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
    case 12:
    case 22:
      set(field, number(value));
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
    case 43:
      set_text(43, trimmed(value));
      break;
    case 4:
      set(4, list_code);
      // A facility takes no vertex: made one, the link is drawn straight.
      if (list_code != 0)
        f.write([&] { vertices_dropped() += Drop_Link_Vertices_If_Facility(r, new_step); });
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
      if (all_only(pipe)) set(9, float(apply_op(f.get(9), op, number(value))));
      break;
    case 10:
      if (all_only(type != 1 && type != 2)) {
        // Each unit as its records spell it, whichever entry named it.
        set_text(10, nv::shell::Unit_Spelling("LUS", trimmed(value)));
        // Regulators and compressors keep a pressure in their length.
        set(94, nv::shell::Get_Unit_Factor(type == 1 || type == 2 ? "PUS" : "LUS", trimmed(value)));
      }
      fittings = true;
      break;
    case 11:
      if (all_only(pipe_or_fitting)) set(11, float(apply_op(f.get(11), op, number(value))));
      break;
    case 13: {
      float hv = heating_value_of(from);
      set_text(13, nv::shell::Unit_Spelling("QUS", trimmed(value)));
      set(97, nv::shell::Get_Unit_Factor("QUS", trimmed(value), hv));
      break;
    }
    case 18:
      set(18, list_code);
      fittings = true;
      break;
    case 35:
      if (all_only(pipe_or_fitting)) set_text(7, trimmed(nv::shell::Num_To_Dll_Text(number(value))));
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
      if (all_only(pipe_or_fitting)) set(field, number(value));
      break;
    case 47:
      set(25, list_code);
      result = 1;
      break;
    case 49:
      if (type != 1 && type != 2) {
        set_text(49, nv::shell::Unit_Spelling("DUS", trimmed(value)));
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
      set_text(7, f.text(7).substr(0, 20) + trimmed(value));
      fittings = true;
      result = 2;
      break;
    case 75:
    case 122:
      f.write([&] {
        Undo_Save_Node(to, new_step, 0);
        Set_Node_Known_Flag(to, field == 75 ? 303 : 306, int16_t(list_code));
      });
      result = 4;
      break;
    case 85:
      set(26, display_sign(f.get(26), list_code));
      result = 1;
      break;
    case 117:
      if (type == 1) set(9, number(value));
      break;
    case 118:
      if (type == 2) set(9, number(value));
      break;
    case 123:
      set_text(43, trimmed(value) + trimmed(Get_Pipe_Str(r, 43)));
      break;
    case 124:
      set_text(43, trimmed(Get_Pipe_Str(r, 43)) + trimmed(value));
      break;
    default:
      if (field >= kPipeAttBase && !att_written(nv::data::kAttPipe, field - kPipeAttBase, value, list_code))
        return kValuePastRange;
      break;
  }
  if (looking() || !pass().changed) return result;
  if (fittings) SetPdtVal(r, 19, "", nv::tables::Calc_Pipe_Fitting_EqL(r));
  SetPdtVal(r, 32, "", 1);
  return result;
}

namespace {

// The unique-name rule: the name goes in unless another node bears it, or
// another node of the same run is given it; one the record cannot keep
// whole is refused, not cut.
int16_t set_node_name(const Fields& f, int32_t r, const std::string& name) {
  if (!looking()) {
    if (nv::editor::Node_Name_Refused(r, name)) return 0;
    f.set_text(301, name);
    return 3;
  }
  const bool unique = nv::shell::settings_globals().Preferences[17] == 0;
  if (name.size() > size_t(FieldTextWidth(kStoreNode, 301)))
    f.set_text(301, name);
  else if (nv::editor::Node_Name_Refused(r, name) || (unique && !pass().names.insert(name).second))
    refuse(UpdateRefusal::NameInUse, name);
  return 3;
}

}  // namespace

namespace {

int16_t node_field(const Fields& f, int32_t r, const std::string& value, int16_t op, int16_t field,
                   int32_t list_code) {
  if (field == 302 &&
      !nv::shell::Pressure_Value_In_Range(number(value), f.get(362) != 0 ? f.get(362) : 1))
    return kValuePastRange;
  if (field == 316 && !nv::shell::Atmosphere_Value_In_Range(number(value))) return kValuePastRange;
  if (field >= 317 && field <= 320 && !nv::shell::Gas_Property_Value_In_Range(field, number(value)))
    return kValuePastRange;
  if (field == 314 &&
      !nv::shell::Temperature_Value_In_Range(number(value), nv::shell::model_values().Temperature_Unit_Name))
    return kValuePastRange;
  const std::string t = trimmed(value);
  // The elevation "Z" copies the node's own Z.
  const bool own_z = field == 345 && (t == "Z" || t == "z");
  if (field == 345 && !nv::editor::Elevation_Value_In_Range(own_z ? f.get(313) : number(value),
                                                            nv::model::header_globals().Elevation_Unit_Factor))
    return kValuePastRange;
  auto get = [&f](int32_t code) { return f.get(code); };
  auto set = [&f](int32_t code, double v) { f.set(code, v); };
  auto set_text = [&f](int32_t code, const std::string& t) { f.set_text(code, t); };
  switch (field) {
    case 303:
    case 306:
      f.write([&] { Set_Node_Known_Flag(r, field, int16_t(list_code)); });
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
      return set_node_name(f, r, t);
    case 337:
      return set_node_name(f, r, t + f.text(301));
    case 338:
      return set_node_name(f, r, f.text(301) + t);
    case 304:
      set_text(304, nv::shell::Unit_Spelling("PUS", trimmed(value)));
      set(362, nv::shell::Get_Unit_Factor("PUS", trimmed(value)));
      return 0;
    case 305: {
      const double n = number(value);
      set(305, op == 3 ? get(305) * n : op == 4 ? apply_op(get(305), 4, n) : n);
      return 0;
    }
    case 309: {
      float hv = heating_value_of(r);
      set_text(309, nv::shell::Unit_Spelling("QUS", trimmed(value)));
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
      set(363, nv::shell::Get_Unit_Factor("QUS", f.text(309), hv));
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
    case 345:
      set(345, own_z ? get(313) : number(value));
      return 0;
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

}  // namespace

int16_t Update_Node_Value(int32_t r, const std::string& value, int16_t op, int16_t field, int32_t list_code) {
  pass().changed = false;
  const Fields f(kStoreNode, r, GetNdtVal, SetNdtVal);
  const int16_t result = node_field(f, r, value, op, field, list_code);
  if (!looking() && pass().changed) SetNdtVal(r, 332, "", 1);
  return result;
}

namespace {

int16_t cust_field(const Fields& f, int32_t r, const std::string& value, int16_t op, int16_t field,
                   int32_t list_code, int16_t& follow_up) {
  auto get = [&f](int32_t code) { return f.get(code); };
  auto set = [&f](int32_t code, double v) { f.set(code, v); };
  auto set_text = [&f](int32_t code, const std::string& t) { f.set_text(code, t); };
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
      set_text(405, nv::shell::Unit_Spelling("QUS", trimmed(value)));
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
        // None is kept as one; fewer than none is refused by the store's
        // table, as the look asks it.
        const double n = number(value);
        set(421, n == 0 ? 1 : n);
      }
      follow_up = 1;
      return 0;
    case 423:
      if (list_code != 0) return 0;
      f.write([r] {
        int16_t step = 0;
        Unassign_Cust(r, step);
      });
      return 1;
    case 424:
      set(414, list_code);
      return 1;
    case 429:
      set_text(422, trimmed(value) + trimmed(Get_Cust_Str(r, 422)));
      return 3;
    case 430:
      set_text(422, trimmed(Get_Cust_Str(r, 422)) + trimmed(value));
      return 3;
    case 441:
      set(411, display_sign(get(411), list_code));
      return 1;
    case 461:
      set_text(422, trimmed(Get_Cust_Str(r, 422)) + trimmed(value));
      follow_up = 1;
      return 0;
    default:
      if (field >= kCustAttBase && !att_written(nv::data::kAttCust, field - kCustAttBase, value, list_code))
        return kValuePastRange;
      return 0;
  }
}

}  // namespace

int16_t Update_Cust_Value(int32_t r, const std::string& value, int16_t op, int16_t field, int32_t list_code,
                          int16_t& follow_up) {
  pass().changed = false;
  const Fields f(kStoreCust, r, GetCdtVal, SetCdtVal);
  // The follow-up tells the driver to move a load that changed.
  int16_t follow = 0;
  const int16_t result = cust_field(f, r, value, op, field, list_code, follow);
  if (follow != 0 && !looking()) follow_up = follow;
  return result;
}

int16_t Update_Gtx_Value(int32_t r, const std::string& value, int16_t field, int32_t list_code,
                         const std::string& search_text) {
  // A number is read only by the fields that take one; the look writes nothing.
  double n = 0;
  const auto num = [&] { return read_number(value, n); };
  auto set = [r](int32_t code, double v) {
    if (!looking()) SetGtxVal(r, code, "", v);
  };
  switch (field) {
    case 602: {
      if (!num()) return -1;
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
      if (!num()) return -1;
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
      if (search_text.empty() || looking()) break;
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
  // A number is read only by the fields that take one; the look writes nothing.
  double n = 0;
  const double style = GetUgdVal(r, 710);
  auto set = [r](int32_t code, double v) {
    if (!looking()) SetUgdVal(r, code, v);
  };
  switch (field) {
    case 709:
    case 712:
      if (!read_number(value, n)) return -1;
      set(field, n);
      break;
    case 710:
    case 733:
      set(710, list_code);
      break;
    case 711:
    case 713:
    case 720:
      set(field, list_code);
      break;
    case 717:
      set(712, std::fabs(GetUgdVal(r, 712)) * list_code);
      break;
    case 732:
      if (!read_number(value, n)) return -1;
      if (style == 10) set(709, n);
      break;
    case 734:
      if (!read_number(value, n)) return -1;
      if (style != 10 && style != 1) set(709, n);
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
