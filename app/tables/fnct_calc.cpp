#include "tables/fnct_calc.h"

#include <cmath>
#include <optional>

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "base/menu_seams.h"
#include "base/seam_binders.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "data/attributes/att_types.h"
#include "data/attributes/record_access.h"
#include "editing/cust_loads.h"
#include "editing/fittings.h"
#include "editing/undo_journal.h"
#include "editor/pipe_vertices.h"
#include "editor/selection/mass_update.h"
#include "editor/selection/query_engine.h"
#include "editor/selection/query_lists.h"
#include "editwin/editor_seams.h"
#include "editwin/picking.h"
#include "lists/item_vocabulary.h"
#include "lists/list_control.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "proptables/facility_types.h"
#include "store/nv10gdi.h"

namespace nv::tables {
namespace {

constexpr const char* kTitleMessage = "Norvanta Message...";
constexpr const char* kTitleWarning = "Norvanta Warning...";
constexpr const char* kTitleError = "Norvanta Error...";
constexpr const char* kInvalidEqualTo = "Invalid 'Equal To' Value - Try Again...";

FieldUpdateOutcome& outcome() {
  static FieldUpdateOutcome o;
  return o;
}

std::vector<int32_t>& selection() { return nv::editor::pick_state().Selection_Set; }

void replace_selection(const std::vector<int32_t>& list) {
  std::vector<int32_t>& set = selection();
  set.assign(list.size() + 1, 0);
  set[0] = int32_t(list.size());
  std::copy(list.begin(), list.end(), set.begin() + 1);
}

// Puts the records related to the found ones in place of the selection. A
// record reached through two found records would be updated, counted and
// journalled twice (x0.9 becoming x0.81): each is listed once, first place
// kept.
template <class Related>
void convert_found(size_t room_per_found, Related related) {
  const std::vector<int32_t> set = selection();
  const int32_t found = set[0];
  std::vector<int32_t> list;
  list.reserve(size_t(found) * room_per_found);
  std::unordered_set<int32_t> seen;
  auto add = [&](int32_t record) {
    if (record > 0 && seen.insert(record).second) list.push_back(record);
  };
  for (int32_t i = 1; i <= found; ++i) related(set[size_t(i)], add);
  replace_selection(list);
}

void links_at_found_nodes() {
  convert_found(2, [](int32_t node, auto& add) {
    int32_t links[7] = {};
    double x[7] = {}, y[7] = {};
    float z[7] = {};
    PipeConnects(node, links, x, y, z);
    const int32_t n = std::clamp(links[0], 0, 6);
    for (int32_t k = 1; k <= n; ++k) add(links[k]);
  });
}

void end_nodes_of_found_links() {
  convert_found(2, [](int32_t link, auto& add) {
    add(int32_t(GetPdtVal(link, nullptr, 81)));
    add(int32_t(GetPdtVal(link, nullptr, 82)));
  });
}

void customers_of_found_links() {
  // The store fills as many customers as it finds on the link, up to every
  // customer of the model.
  char none[2] = {};
  const int32_t customers = std::max(int32_t(GetCdtVal(1, none, 448)), 0);
  std::vector<int32_t> attached(size_t(customers) + 2, 0);
  convert_found(1, [&](int32_t link, auto& add) {
    if (GetPdtVal(link, nullptr, 22) == 0) return;
    const int32_t n = std::clamp(GetAttachedCustomers(link, attached.data()), 0, customers);
    for (int32_t k = 1; k <= n; ++k) add(attached[size_t(k)]);
  });
}

bool all_records(int16_t relation) { return relation == 12 || relation == -12; }

std::string number_text(double v) { return nv::platform::format_double(v); }

std::string att_key(int16_t item_class, int32_t record) {
  if (item_class == 2) return std::to_string(int64_t(std::llround(GetNdtVal(record, nullptr, 377))));
  std::string b(64, '\0');
  if (item_class == 3) {
    GetPdtVal(record, b.data(), 43);
    return nv::shell::Buffer_To_Text(b.substr(0, b.find('\0')));
  }
  GetCdtVal(record, b.data(), 422);
  return nv::shell::Buffer_To_Text(b);
}

void count_message(int32_t n) {
  nv::shell::Set_Busy_Pointer(0);
  nv::platform::msg_box(std::to_string(n) + " Records Were Updated...", kTitleMessage, NV_MB_INFORMATION);
}

bool ask(const std::string& text) {
  return nv::platform::msg_box(text, kTitleWarning, NV_MB_YESNO | NV_MB_DEFBUTTON2 | NV_MB_QUESTION) ==
         NV_ID_YES;
}

// Fields whose setter combines the number with the current value.
bool arithmetic_field(int16_t item_class, int16_t field) {
  return (item_class == 2 && field == 305) || (item_class == 4 && field == 404) ||
         (item_class == 3 && (field == 9 || field == 11));
}

// The field as the lists offer it ("Customer Load Per Unit"), else as the
// store's refusal names it.
std::string field_caption(int16_t item_class, int16_t field, const std::string& store_words) {
  using Filler = void (*)(nv::lists::ListControl&, const std::string&, int16_t);
  struct Keys {
    int16_t item_class;
    Filler fill;
    const char* keys[2];
  };
  static const Keys kKeys[] = {{2, nv::lists::Make_Node_List, {"NDT_MUP", "NDT_MUP_GRPH"}},
                               {3, nv::lists::Make_Pipe_List, {"PDT_MUP", "PDT_MUP_GRPH"}},
                               {4, nv::lists::Make_Cust_List, {"CDT_ITEM", "CDT_GRPH"}}};
  for (const Keys& k : kKeys) {
    if (k.item_class != item_class) continue;
    nv::lists::MemoryList list;
    for (const char* key : k.keys) k.fill(list, key, 0);
    for (int i = 0; i < list.count(); ++i)
      if (list.item_data(i) == field) return list.caption(i);
    // The link ID prefix and suffix the customer lists add of their own.
    if (field == 429) return "Customer Link ID Number Prefix";
    if (field == 430 || field == 461) return "Customer Link ID Number Suffix";
  }
  return store_words.empty() ? "Value" : store_words;
}

// One box for a run refused before it wrote: the field and the value as
// typed.
void say_refusal(const nv::editor::UpdateRefusal& r, int16_t item_class, int16_t field, const std::string& typed_in) {
  using Why = nv::editor::UpdateRefusal;
  const std::string typed = nv::shell::Buffer_To_Text(typed_in);
  const std::string name = field_caption(item_class, field, r.what);
  std::string text;
  switch (r.why) {
    case Why::NotNumber:
      text = "The " + name + " Value \"" + typed + "\" Is Not A Number";
      break;
    case Why::TooLong:
      text = "The " + name + " \"" + typed + "\" Gives A Text Longer Than The Field Holds (" +
             std::to_string(r.width) + " Characters)";
      break;
    case Why::NameInUse:
      text = "The Node Name \"" + r.what + "\" Is Already In Use";
      break;
    default:
      text = name + " Out Of Range (" + typed + ")";
      break;
  }
  nv::platform::msg_box(text + " - No Records Were Updated...", kTitleError, NV_MB_OK | NV_MB_EXCLAMATION);
}

}  // namespace

int16_t Field_Item_Class(int16_t field) {
  const int16_t c = nv::editor::Field_Item_Class(field);
  return c == 2 || c == 3 || c == 4 || c == 9 || c == 25 ? c : int16_t(-1);
}

void Run_Item_Search(int16_t target_field, int16_t search_field, int16_t& relation, const std::string& value,
                     int32_t value_code, int16_t& mode) {
  // A mode with no class leaves nothing found, not the previous selection.
  selection().assign(2, 0);
  // The class the query engine visits decides the conversion: with every
  // record that is the target field's, so a mode that names another kind
  // converts nothing.
  const int16_t searched_class = nv::editor::Search_Item_Class(target_field, search_field, relation, mode);
  auto searched = [&](int16_t item_class) { return searched_class == item_class; };
  if (all_records(relation) && Field_Item_Class(target_field) < 0) return;
  const bool ignore_facility = nv::shell::settings_globals().Preferences[8] != 0;
  nv::editor::Run_Item_Search(target_field, search_field, relation, value, value_code, mode);
  if (relation == 12 && !ignore_facility) relation = -12;
  if (mode == 8 && searched(25)) mode = 0;
  if (relation == 12) return;
  if (selection()[0] <= 0) return;
  if ((mode == 15 || mode == 24) && searched(2)) links_at_found_nodes();
  if (mode == 14 && searched(3)) end_nodes_of_found_links();
  if ((mode == 16 || mode == 23) && searched(3)) customers_of_found_links();
}

const FieldUpdateOutcome& last_field_update() { return outcome(); }

void Apply_Field_Update(int16_t field, const std::string& value_in, int16_t relation, std::optional<int32_t> entry,
                        const std::string& search_text) {
  outcome() = FieldUpdateOutcome{};
  // The value as its caller typed it, whole: one with a line end or NUL
  // inside is refused in the one-line words for every caller, never cut at
  // it ("5<LF>7" was written as 5).
  if (!nv::shell::Typed_Line(value_in)) return;
  const int16_t item_class = Field_Item_Class(field);
  int16_t op = 0;
  if (value_in.size() > 1) {
    switch (value_in[0]) {
      case '+':
        op = 1;
        break;
      case '-':
        op = 2;
        break;
      case '*':
        op = 3;
        break;
      case '/':
        op = 4;
        break;
      default:
        break;
    }
  }
  const int16_t all = all_records(relation) ? 1 : 0;
  if (item_class < 0) {
    count_message(0);
    return;
  }
  std::string value = value_in;
  const std::string after_op = value_in.size() > 1 ? value_in.substr(1) : std::string();
  // A number typed into the 'Equal To' box, an operator form's and a
  // percentage's included, is one number by the user's decimal mark: a text
  // that only begins with one ("+abc", "+1,5" where the mark is ".") is
  // refused, where it was read by its leading digits.
  double typed = 0;
  const auto typed_number = [&](std::string t) {
    if (nv::shell::whole_number(t, typed)) return true;
    nv::platform::msg_box(kInvalidEqualTo, kTitleError, NV_MB_OK | NV_MB_CRITICAL);
    return false;
  };
  if ((item_class == 2 && field == 305) || (item_class == 4 && field == 404)) {
    if (op == 1 || op == 2) op = 0;
    if (op == 3 || op == 4) {
      if (!typed_number(after_op)) return;
      value = number_text(typed);
    }
  } else if ((item_class == 2 && field == 329) || (item_class == 4 && field == 409)) {
    const size_t percent = value_in.find('%');
    if (!typed_number(percent == std::string::npos ? value_in : value_in.substr(0, percent))) return;
    // "50%" is half: the field keeps a percentage as its negative.
    value = number_text(percent == std::string::npos ? typed : -typed);
  } else if ((item_class == 3 && field == 1) || (item_class == 4 && field == 401)) {
    if (!ask("Changing The Internal ID Number Could Corrupt The Internal Model Links - Really Proceed..."))
      return;
    value.clear();
  } else if (item_class == 3 && (field == 9 || field == 11)) {
    if (!typed_number(op != 0 ? after_op : value_in)) return;
    value = number_text(typed);
  } else if (item_class == 3 && field == 29) {
    if (entry) value = number_text(*entry);
  } else if (item_class == 4 && field == 423) {
    if (entry != 0) {
      nv::platform::msg_box("Invalid Value - Try Again...", kTitleError, NV_MB_OK | NV_MB_CRITICAL);
      return;
    }
    value.clear();
  } else if (item_class == 9 && field == 603) {
    const double h = nv::shell::whole_number(value_in, typed) ? typed : 0;
    if (h <= 0) {
      nv::platform::msg_box(kInvalidEqualTo, kTitleError, NV_MB_OK | NV_MB_CRITICAL);
      count_message(0);
      return;
    }
    value = number_text(h);
  }
  // A coded field takes only a code one of its entries gives: a text that
  // names none (no entry, whatever code a caller might have taken for it),
  // or a code from a settings file no entry has, is refused here for every
  // caller, not written into every record.
  if (nv::editor::Coded_Field(field) && (!entry || !nv::editor::Entry_Code_Known(field, *entry))) {
    nv::shell::Set_Busy_Pointer(0);
    nv::platform::msg_box("The " + field_caption(item_class, field, "Field") + " Value \"" +
                              nv::shell::Buffer_To_Text(value_in) +
                              "\" Is Not An Entry Of Its List - No Records Were Updated...",
                          kTitleError, NV_MB_OK | NV_MB_EXCLAMATION);
    return;
  }
  // A field of no entries takes the code its caller gave (0 for a typed value).
  const int32_t value_code = entry.value_or(0);
  // Dividing by a number that reads as 0 would leave the records unchanged
  // yet counted as updated: refused before anything is journalled.
  if (op == 4 && arithmetic_field(item_class, field) && typed == 0) {
    nv::platform::msg_box(kInvalidEqualTo, kTitleError, NV_MB_OK | NV_MB_CRITICAL);
    return;
  }
  if (item_class == 2 && field == 310 &&
      !ask("The External Load Is Automatically Managed By Norvanta. Changing The Value Could Corrupt The "
           "Customer/Node Load Relationship - Are You Sure That You Want To Continue...")) {
    count_message(0);
    return;
  }
  nv::shell::Set_Busy_Pointer(-1);
  int16_t new_step = 1;
  const std::vector<int32_t> set = selection();
  const int32_t n = set.empty() ? 0 : std::min<int32_t>(set[0], int32_t(set.size()) - 1);
  const int16_t att_kind = item_class == 4   ? nv::data::kAttCust
                           : item_class == 3 ? nv::data::kAttPipe
                                             : nv::data::kAttNode;
  const bool att_field = (item_class == 2 && field >= 3000) || (item_class == 3 && field >= 2000) ||
                         (item_class == 4 && field >= 1000);
  const bool filter = (item_class == 2 || item_class == 3 || item_class == 4) && att_field &&
                      nv::data::att_linked_table_open(att_kind);
  auto has_att_record = [&](int32_t r) {
    return !filter || nv::data::Find_Att_Record(att_kind, att_key(item_class, r), 1);
  };
  // One setter call per record, the look's and the writing pass's alike.
  auto update = [&](int32_t r, int16_t& indicator) -> int16_t {
    switch (item_class) {
      case 2:
        return nv::editor::Update_Node_Value(r, value, op, field, value_code);
      case 3:
        return nv::editor::Update_Pipe_Value(r, value, all, op, field, value_code, new_step);
      case 4:
        return nv::editor::Update_Cust_Value(r, value, op, field, value_code, indicator);
      case 9:
        return nv::editor::Update_Gtx_Value(r, value, field, value_code, search_text);
      default:
        return nv::editor::Update_Ugd_Value(r, value, field, value_code);
    }
  };
  // The value is looked over against every record before any is touched:
  // one refusal, in one box, and nothing changes.
  {
    const nv::editor::UpdateLook look;
    bool past = false;
    int16_t indicator = 0;
    for (int32_t i = 1; i <= n; ++i) {
      const int32_t r = set[size_t(i)];
      if (has_att_record(r) && update(r, indicator) == nv::editor::kValuePastRange) past = true;
    }
    nv::editor::UpdateRefusal refused = look.refusal();
    if (refused.why == nv::editor::UpdateRefusal::None && past)
      refused.why = nv::editor::UpdateRefusal::PastRange;
    if (refused.why != nv::editor::UpdateRefusal::None) {
      nv::shell::Set_Busy_Pointer(0);
      say_refusal(refused, item_class, field, value_in);
      return;
    }
  }
  outcome().walked = true;
  int32_t count = 0, past_range = 0;
  int16_t indicator = 0;
  nv::data::att_write_tally() = {};
  // A record is counted when its setter left it other than it was.
  auto changed = [&](int16_t result) {
    if (result == nv::editor::kValuePastRange) ++past_range;
    if (result < 0 || !nv::editor::Update_Changed()) return false;
    ++count;
    return true;
  };
  for (int32_t i = 1; i <= n; ++i) {
    const int32_t r = set[size_t(i)];
    switch (item_class) {
      case 2: {
        nv::editor::Undo_Save_Node(r, new_step, 0);
        if (!has_att_record(r)) break;
        const int16_t result = update(r, indicator);
        if (changed(result) && result == 2) SetColorNXY(r, value_code);
        break;
      }
      case 3: {
        nv::editor::Undo_Save_Pipe(r, new_step, 0);
        if (!has_att_record(r)) break;
        const int16_t result = update(r, indicator);
        if (!changed(result)) break;
        if (result == 1) UpdatePXY(r, -1, -1, 0);
        if (result == 2) SetColorPXY(r, 0, 0, 1);
        if (result == 3) {
          Reset_Pipe_Fac_Defaults(r, r);
          nv::tables::Recount_Pipe_Fitting_EqL(r);
          SetColorPXY(r, 0, 0, 1);
        }
        break;
      }
      case 4: {
        CopyCdt(r, 0);
        nv::editor::Undo_Save_Cust(r, new_step, 0);
        if (!has_att_record(r)) break;
        const int16_t result = update(r, indicator);
        if (changed(result) && result != 0) UpdateCXY(r, -1, -1, 1, 0);
        if (indicator != 0) nv::editor::Update_Cust_Load_Change(r, 0, new_step);
        break;
      }
      case 9:
        nv::editor::Undo_Save_Gtx(r, new_step, 0);
        if (update(r, indicator) >= 0) ++count;
        break;
      case 25:
        nv::editor::Undo_Save_Ugd(r, new_step, -1, 0, 0);
        if (update(r, indicator) >= 0) ++count;
        break;
      default:
        break;
    }
  }
  outcome().updated = count;
  count_message(count);
  nv::editor::Say_Facility_Vertices_Dropped(nv::editor::Take_Update_Vertices_Dropped());
  // An attribute field says why it holds no such value, and what a number
  // it keeps otherwise was stored as.
  const nv::data::AttWriteTally& att = nv::data::att_write_tally();
  if (past_range > 0)
    nv::platform::msg_box(std::to_string(past_range) +
                              " Records Kept Their Value - The New Value Is Out Of Range (" +
                              nv::shell::Buffer_To_Text(value_in) + ")..." +
                              (att.refusal.empty() ? "" : "\n\n" + att.refusal),
                          kTitleError, NV_MB_OK | NV_MB_EXCLAMATION);
  if (att.cut > 0)
    nv::platform::msg_box(
        std::to_string(att.cut) + " Records Hold The New Value Otherwise Than Typed...\n\n" + att.cut_note,
        kTitleMessage, NV_MB_OK | NV_MB_INFORMATION);
  if (item_class == 4 && indicator == 2) {
    nv::shell::Set_Busy_Pointer(0);
    if (nv::platform::msg_box("A Pipe Assignment Was Changed - Update External Loads Now...", kTitleMessage,
                              NV_MB_YESNO | NV_MB_QUESTION) == NV_ID_YES) {
      if (auto& f = nv::shell::menu_seams().Update_External_Loads) f(1, 0, 1);
    }
  }
}

namespace {

void fill_editor_methods(nv::editor::EditorSeams& s) {
  // The editor's clear-flag commands: the field and 0. The trace update:
  // the field, 0 and the list code, with its value text as it stands.
  s.methods["Apply_Field_Update"] = [](nv::editor::MethodCall& c) {
    const int16_t field = c.args.empty() ? int16_t(-1) : int16_t(c.args[0]);
    if (c.args.size() > 2) {
      // No entry comes as no number: no code stands for it.
      const double code = c.args[2];
      Apply_Field_Update(field, c.text, 0,
                         std::isfinite(code) && code >= INT32_MIN && code <= INT32_MAX
                             ? std::optional<int32_t>(int32_t(code))
                             : std::nullopt,
                         "");
      return;
    }
    const std::string value = c.text.empty() ? number_text(c.args.size() > 1 ? c.args[1] : 0) : c.text;
    Apply_Field_Update(field, value, 0, 0, "");
  };
}

}  // namespace

void bind_fnct_calc_hooks() { nv::base::add_binder(fill_editor_methods, nv::editor::editor_seams()); }

}  // namespace nv::tables
