/*
 * Copies one attribute field into one model field for each item in the selection, after warnings
 * for internal IDs and external loads. The entry point works out the item class, the operator and
 * the field position, then hands over to one of three loops. Each loop finds the item's attribute
 * record, tries the value in a look that writes nothing, saves the item for undo, writes it and
 * does the follow-up the setter's result asks for. That order matters: the look and the write
 * share one static pass state in the setters, and the undo save must come before the write.
 */
#include "editor/selection/db_update.h"

#include <cmath>
#include <vector>

#include "base/menu_seams.h"
#include "base/model_io.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/shell_messages.h"
#include "base/text_conversion.h"
#include "data/attributes/att_types.h"
#include "data/attributes/csv_att.h"
#include "data/attributes/record_access.h"
#include "editing/cust_loads.h"
#include "editing/edit_customers.h"
#include "editing/edit_pipes.h"
#include "editing/undo_journal.h"
#include "editor/selection/mass_update.h"
#include "editor/selection/query_engine.h"
#include "editwin/picking.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "proptables/facility_types.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

namespace msg = nv::shell::msg;
using nv::shell::Buffer_To_Text;
using nv::shell::Text_To_Num;

constexpr const char* kNoAccess = "No Changes Made - Unable To Access Attribute File...";
constexpr const char* kInternalId =
    "Changing The Internal ID Number Could Corrupt The Internal Model Links - Really Proceed...";
constexpr const char* kExternalLoad =
    "The External Load Is Automatically Managed By Norvanta. Changing The Value Could Corrupt The "
    "Customer/Node Load Relationship - Are You Sure That You Want To Continue...";
constexpr const char* kUpdateLoads = "A Pipe Assignment Was Changed - Update External Loads Now...";

bool yes(const char* question, const char* title) {
  return nv::platform::msg_box(question, title, NV_MB_YESNO | NV_MB_QUESTION) == NV_ID_YES;
}

// Attached with its table open (a CSV table: its records indexed).
bool usable(int16_t kind) {
  const nv::data::AttKindState& k = nv::data::att_state().kinds[size_t(kind)];
  // An attached CSV table with an empty index counts as unusable, so the run stops with the access
  // message rather than skipping every item.
  if (k.settings.Attached == 0) return false;
  if (k.settings.File_Type == nv::data::kAttCsv) return !k.CSV_Index.entries.empty();
  return k.Dynaset && k.Table_Set;
}

// The item's attribute value at the position; false when it has no record.
bool att_value(int16_t kind, const std::string& key, int32_t position, std::string& value) {
  nv::data::AttKindState& k = nv::data::att_state().kinds[size_t(kind)];
  if (k.settings.File_Type == nv::data::kAttCsv) {
    // The lookup gives an index into the CSV entries, where 0 or less means no match. The position
    // is zero-based, so the CSV reader gets it plus one: field code 2003 gives position 2 and CSV
    // field 3.
    const int32_t at = nv::data::CSV_DB_Find_Key(key, k.settings.CSV_Row_Count, k.CSV_Index);
    if (at <= 0 || size_t(at) >= k.CSV_Index.entries.size()) return false;
    value = nv::data::CSV_DB_Read_Value(k.CSV_File, int16_t(position + 1), k.CSV_Index.entries[size_t(at)],
                                        k.settings.Field_Count);
    return true;
  }
  if (!nv::data::Find_Att_Record(kind, key, 0)) return false;
  // No key is passed here, so this read depends on the record the line above has just found.
  value = nv::data::Get_Att_Value(kind, "", int16_t(position));
  return true;
}

// A coded model field takes its code from the attribute value, never from
// the attribute field's position.
int32_t value_code_of(const std::string& value) {
  // Text that does not convert to a 32-bit integer gives code 0, which list fields then receive as
  // their value.
  int32_t code = 0;
  return nv::platform::to_int32_half_even(Text_To_Num(value), code) ? code : 0;
}

// Load fields: "*" and "/" act on the number after them; "+" and "-" are
// the number's sign.
void load_prefix(int16_t& op, std::string& value) {
  if (op == 3 || op == 4)
    value = value.substr(1);
  else if (op == 1 || op == 2)
    op = 0;
}

// A size with "%" is a percentage of the display, kept negative.
std::string size_value(const std::string& value) {
  // If the number read is 5, a percent sign turns it into -500; without one it stays 5.
  double n = Text_To_Num(value);
  if (value.find('%') != std::string::npos) n *= -100;
  return nv::shell::invariant_number_text(n);
}

// A record whose value its field cannot take (no number where it takes
// one, past its range, longer than it keeps) is left as it is: the setter
// is run once writing nothing, and asked again only when it refused nothing.
template <class Setter>
bool takes(Setter setter) {
  // The look lives only until this function returns. Its destructor clears the pass state, so the
  // caller's next setter call really writes. The refusal is read before that happens.
  const UpdateLook look;
  return setter() >= 0 && look.refusal().why == UpdateRefusal::None;
}

void reset_facility(int32_t pipe) {
  ResetPipeFacSettings(pipe, pipe, nv::tables::Default_Flow_Equation(),
                       nv::tables::Fac_Default_Pressure_Units().c_str(), 1);
  SetColorPXY(pipe, 0, 0, 1);
}

int32_t update_pipes(int16_t field, int16_t op, int16_t all, int32_t position, int16_t& step) {
  // A copy, so the loop does not depend on the live selection while records are written and
  // redrawn. Element 0 holds the count and must exist; the items start at 1, and the size test
  // stops a count larger than the list.
  const std::vector<int32_t> set = pick_state().Selection_Set;
  int32_t count = 0;
  for (int32_t i = 1; i <= set[0] && size_t(i) < set.size(); ++i) {
    const int32_t r = set[size_t(i)];
    std::string value;
    if (!att_value(nv::data::kAttPipe, Buffer_To_Text(Get_Pipe_Str(r, 43)), position, value)) continue;
    if (field == 9 || field == 11)
      value =
          nv::shell::invariant_number_text(Text_To_Num(op != 0 && !value.empty() ? value.substr(1) : value));
    // Run twice, first by the look and then to write, so both passes see the same arguments.
    auto setter = [&] { return Update_Pipe_Value(r, value, all, op, field, value_code_of(value), step); };
    if (!takes(setter)) continue;
    // Saved after the look, so a refused record adds no undo entry, and before the write, so the
    // old values are kept.
    Undo_Save_Pipe(r, step, 0);
    const int16_t result = setter();
    // A record that already held the value is neither counted nor redrawn.
    if (result < 0 || !Update_Changed()) continue;
    ++count;
    if (result == 1)
      UpdatePXY(r, -1, -1, 0);
    else if (result == 2)
      SetColorPXY(r, 0, 0, 1);
    else if (result == 3)
      reset_facility(r);
  }
  return count;
}

int32_t update_custs(int16_t field, int16_t op, int32_t position, int16_t& step, bool& assignment_changed) {
  const std::vector<int32_t> set = pick_state().Selection_Set;
  int32_t count = 0;
  for (int32_t i = 1; i <= set[0] && size_t(i) < set.size(); ++i) {
    const int32_t c = set[size_t(i)];
    CopyCdt(c, 0);
    std::string value;
    if (!att_value(nv::data::kAttCust, Buffer_To_Text(Get_Cust_Str(c, 422)), position, value)) continue;
    // A fresh copy for each customer, because load_prefix may change it.
    int16_t record_op = op;
    if (field == 404) load_prefix(record_op, value);
    if (field == 409) value = size_value(value);
    // Stays 0 through the look; the setter fills it only when writing.
    int16_t follow_up = 0;
    auto setter = [&] { return Update_Cust_Value(c, value, record_op, field, value_code_of(value), follow_up); };
    if (!takes(setter)) continue;
    Undo_Save_Cust(c, step, 0);
    const int16_t result = setter();
    if (result < 0 || !Update_Changed()) continue;
    ++count;
    if (result != 0) UpdateCXY(c, -1, -1, 1, 0);
    if (follow_up == 1) Update_Cust_Load_Change(c, 0, step);
    // Only noted here, so the user is asked once after the run instead of once per customer.
    if (follow_up == 2) assignment_changed = true;
  }
  return count;
}

// Nodes are keyed to their attribute records as the node conditions key
// them: only nodes linked to the table, by name or internal ID.
int32_t update_nodes(int16_t field, int16_t op, int32_t position, int16_t& step) {
  const std::vector<int32_t> set = pick_state().Selection_Set;
  const int16_t type = nv::data::att_state().kinds[nv::data::kAttNode].settings.File_Type;
  int32_t count = 0;
  for (int32_t i = 1; i <= set[0] && size_t(i) < set.size(); ++i) {
    const int32_t n = set[size_t(i)];
    if (GetNdtVal(n, nullptr, 348) == 0) continue;
    std::string value;
    if (!att_value(nv::data::kAttNode, Node_Att_Key(n, type), position, value)) continue;
    int16_t record_op = op;
    if (field == 305) load_prefix(record_op, value);
    if (field == 329) value = size_value(value);
    // Kept in a variable because the redraw below needs it too: result 2 comes only from field
    // 328, whose new value is this code.
    const int32_t code = value_code_of(value);
    auto setter = [&] { return Update_Node_Value(n, value, record_op, field, code); };
    if (!takes(setter)) continue;
    Undo_Save_Node(n, step, 0);
    const int16_t result = setter();
    if (result < 0 || !Update_Changed()) continue;
    ++count;
    if (result == 2) SetColorNXY(n, code);
  }
  return count;
}

}  // namespace

void Apply_DB_Update(int16_t field, const std::string& value_text, int16_t relation, int32_t value_code) {
  const int16_t cls = Field_Item_Class(field);
  int16_t op = 0;
  // An operator needs something after it, so a lone "+" leaves op at 0.
  if (value_text.size() > 1) {
    const char c = value_text[0];
    op = c == '+' ? 1 : c == '-' ? 2 : c == '*' ? 3 : c == '/' ? 4 : 0;
  }
  // Only pipes use this: over all records the setter limits some fields to certain link types,
  // while a found set is not limited that way.
  const int16_t all = relation == kRelAll ? 1 : 0;
  // Declining here ends the run with no message, whereas declining the external load question
  // below still reports 0 records.
  if ((cls == 3 && field == 1) || (cls == 4 && field == 401))
    if (!yes(kInternalId, msg::kTitleWarning)) return;
  const int16_t kind = cls == 3 ? nv::data::kAttPipe : cls == 4 ? nv::data::kAttCust : nv::data::kAttNode;
  // Makes the position zero-based: pipe code 2001 gives 0, and a code below its class's first
  // field gives a negative position, caught below.
  const int32_t position = value_code - (cls == 3 ? 2001 : cls == 4 ? 1001 : 3001);
  bool go = true;
  if (cls == 2 && field == 310) go = yes(kExternalLoad, msg::kTitleWarning);
  // A value typed in place of an attribute field names no field to copy.
  if (position < 0) go = false;
  nv::shell::Set_Busy_Pointer(-1);
  if ((cls == 2 || cls == 3 || cls == 4) && go && !usable(kind)) {
    nv::shell::Set_Busy_Pointer(0);
    nv::platform::msg_box(kNoAccess, msg::kTitleError, NV_MB_OK | NV_MB_CRITICAL);
    return;
  }
  // Shared by reference with every undo save in the run, so the records are undone together.
  int16_t step = 1;
  int32_t count = 0;
  bool assignment_changed = false;
  if (go && cls == 3) count = update_pipes(field, op, all, position, step);
  if (go && cls == 4) count = update_custs(field, op, position, step, assignment_changed);
  if (go && cls == 2) count = update_nodes(field, op, position, step);
  // With nothing changed, the saved flag and the solution state are left alone.
  if (count > 0) {
    nv::shell::model_io_state().Model_Saved = 0;
    nv::shell::Set_Solution_State(0);
  }
  nv::shell::Set_Busy_Pointer(0);
  nv::platform::msg_box(std::to_string(count) + " Records Were Updated...", msg::kTitleMessage,
                        NV_MB_OK | NV_MB_INFORMATION);
  // Asked after the count is shown, and only if a counted customer had field 419 changed. The
  // handler may be unset, in which case a yes does nothing.
  if (assignment_changed && yes(kUpdateLoads, msg::kTitleMessage)) {
    auto& update = nv::shell::menu_seams().Update_External_Loads;
    if (update) update(1, 0, 1);
  }
}

}  // namespace nv::editor
