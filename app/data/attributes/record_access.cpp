/*
 * Finds, reads, writes, copies and deletes rows of the table attached for a kind, with the
 * dynaset's current row as the main state the calls share. Find_Att_Record moves that row, and
 * calls that take neither a key nor a row position work on wherever it was left, so a find has to
 * come first. Typed values pass through field_takes, which tries them against the column before
 * the row is changed. Refused and shortened values are counted in one shared tally, which a batch
 * can report at its end through Say_Att_Refusals.
 */
#include "data/attributes/record_access.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "base/text_conversion.h"
#include "data/attributes/att_types.h"
#include "data/attributes/attach.h"
#include "data/attributes/data_lists.h"
#include "platform/ansi.h"
#include "platform/dbtable/table.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"

namespace nv::data {

namespace {

using nv::dbtable::Recordset;
using nv::shell::Buffer_To_Text;
using nv::shell::Text_To_Num;

// A non-null answer means that both recordsets exist, so callers dereference Dynaset and Table_Set
// without testing them again.
AttKindState* attached(int16_t kind) {
  if (kind < 0 || kind >= kAttKinds) return nullptr;
  AttKindState& k = att_state().kinds[size_t(kind)];
  return k.settings.Attached != 0 && k.Dynaset && k.Table_Set ? &k : nullptr;
}

// A name that is given but unknown does not fall back to the position. The name is looked up as
// passed: the readers upper-case it first, the writers do not.
int field_of(const Recordset& rs, const std::string& name, int16_t position) {
  if (!name.empty()) return rs.table().field_index(name);
  return position >= 0 && size_t(position) < rs.table().fields().size() ? position : -1;
}

// A missing field (-1) counts as not numeric, which keeps -1 from being used as an index.
bool numeric(const Recordset& rs, int field) {
  return field >= 0 && nv::dbtable::is_number_type(rs.table().fields()[size_t(field)].type);
}

// Infinity and NaN become 0, so neither is ever written out as text.
std::string number_text(double v) { return nv::platform::format_double(std::isfinite(v) ? v : 0); }

// "the field holds ..." as the message boxes write words.
std::string title_words(std::string s) {
  // Only the first letter and letters after a space change: "is not a number" becomes "Is Not A
  // Number".
  for (size_t i = 0; i < s.size(); ++i)
    if (i == 0 || s[i - 1] == ' ') s[i] = nv::platform::ascii_upper(s[i]);
  return s;
}

// A number field's value typed: the number it is, whole ("12abc", "+abc",
// two pasted lines and a number past a double are none), by the one reader
// of what a user types; else the text itself, which the field then refuses
// with its reason. A blank is the field's 0, as it always was.
std::string typed_number(const std::string& typed) {
  double n = 0;
  if (nv::shell::whole_number(typed, n)) return number_text(n);
  // The empty string also lands here, since it has no character other than blanks. A line break is
  // not in the set, so text holding one goes back as typed.
  if (typed.find_first_not_of(" \t") == std::string::npos) return number_text(0);
  return typed;
}

// One field in its own Edit and Update: 1 written, 0 refused (the row as
// it was). A refusal, or a number held otherwise than typed (the decimals
// its column keeps, a whole number), is told in note and counted.
void tell(std::string words, int32_t& count, std::string& first, std::string* note) {
  // The count rises with each call but the first text stays, so a batch of 40 refusals keeps the
  // reason of the first. The words are copied into first before they are moved into note.
  ++count;
  if (first.empty()) first = words;
  if (note) *note = std::move(words);
}

// Whether field f takes v as it is, or as it holds it otherwise (`held`);
// a refusal is told to the tally and the note.
bool field_takes(const Recordset& d, int f, const std::string& v, std::string& held, std::string* note) {
  std::string why;
  // normalise rewrites its argument to the form the column holds, so it works on held and leaves v
  // as the caller gave it.
  held = v;
  if (d.table().normalise(f, held, &why)) return true;
  AttWriteTally& tally = att_write_tally();
  tell("The Value Of " + d.table().fields()[size_t(f)].name + " Was Not Stored - " + title_words(why) + "...",
       tally.refused, tally.refusal, note);
  return false;
}

void tell_not_written(const Recordset& d, int f, std::string* note) {
  AttWriteTally& tally = att_write_tally();
  tell("The Value Of " + d.table().fields()[size_t(f)].name + " Could Not Be Written...", tally.refused,
       tally.refusal, note);
}

// The value is tried before Edit, so a refusal opens no edit. The note is not cleared here; the
// callers that pass one clear it on entry.
int16_t edit_field(Recordset& d, int f, const std::string& v, std::string* note = nullptr) {
  const nv::dbtable::Field& field = d.table().fields()[size_t(f)];
  std::string held;
  AttWriteTally& tally = att_write_tally();
  if (!field_takes(d, f, v, held, note)) return 0;
  d.Edit();
  if (!d.set_value(f, v) || !d.Update()) {
    // Closes the edit that was opened above, so the row keeps its old values and the next Edit
    // starts afresh.
    d.CancelUpdate();
    tell_not_written(d, f, note);
    return 0;
  }
  // Asked and held are compared as numbers, so "1" held as "1.00" raises no note. If 2.567 is held
  // as 2.57, the note names the column's decimals and the cut count rises, yet the answer is still
  // 1 because the value was written.
  double asked = 0, kept = 0;
  if (nv::dbtable::is_number_type(field.type) && nv::platform::parse_double(v, asked) &&
      nv::platform::parse_double(held, kept) && asked != kept) {
    const nv::dbtable::DbfColumn c = nv::dbtable::column_of(field);
    const std::string keeps =
        c.decimals == 0 ? "Holds Whole Numbers" : "Keeps " + std::to_string(int(c.decimals)) + " Decimals";
    tell("The Value Of " + field.name + " Is Stored As " + held + " - The Field " + keeps + "...", tally.cut,
         tally.cut_note, note);
  }
  return 1;
}

// Reads the recordset's current row. An unknown field gives empty text, while an empty number
// field gives "0", so callers can tell the two apart for numbers.
std::string read_value(const Recordset& rs, const std::string& name, int16_t position) {
  int f = field_of(rs, name, position);
  if (f < 0) return "";
  std::string v = rs.value(f);
  if (!numeric(rs, f)) return v;
  return v.empty() ? "0" : number_text(Text_To_Num(v));
}

// The rows of the key, in record order: through the key index when it is
// on the key field, else through a criteria of the number or text read.
bool key_rows(AttKindState& k, const std::string& key, std::vector<int32_t>& rows) {
  Recordset& d = *k.Dynaset;
  const std::string field =
      nv::platform::ascii_upper(k.settings.Key_Field.empty() ? "LINK_ID" : k.settings.Key_Field);
  const int f = d.table().field_index(field);
  if (f < 0) return false;
  // A number is sought as the number it reads as, never as typed.
  std::string value = numeric(d, f) ? number_text(Text_To_Num(key)) : key;
  if (d.table().key_field() == f) {
    // The index is searched with the number in the column's own form. A number the column cannot
    // hold cannot be in any row, so the search ends here.
    if (numeric(d, f) && !d.table().normalise(f, value)) return false;
    const std::vector<int32_t>* hits = d.table().find_key(value);
    // No hits is still a successful search: rows is emptied and the caller tests for that.
    rows = hits ? *hits : std::vector<int32_t>{};
    return true;
  }
  std::string criteria = "[" + field + "] = ";
  if (numeric(d, f)) {
    criteria += value;
  } else {
    criteria += "'";
    // A quote inside the key is doubled so that it does not end the literal: O'Brien is sought as
    // 'O''Brien'.
    for (char c : value) criteria += c == '\'' ? std::string("''") : std::string(1, c);
    criteria += "'";
  }
  nv::dbtable::SqlEngine sql;
  return sql.find(d.table(), criteria, rows);
}

}  // namespace

// Moves the dynaset to one of the key's rows. On false the dynaset stays where it was. The binary
// searches below depend on rows being in ascending record order.
bool Find_Att_Record(int16_t kind, const std::string& key_in, int16_t mode) {
  AttKindState* k = attached(kind);
  const std::string key = Buffer_To_Text(key_in);
  if (!k || key.empty()) return false;
  std::vector<int32_t> rows;
  if (!key_rows(*k, key, rows) || rows.empty()) return false;
  Recordset& d = *k->Dynaset;
  // With a Seek_Index, Get_Att_Value reads from Table_Set, so that recordset is placed too. It
  // goes to the key's first row whatever the mode, even if the dynaset ends on a later one.
  if (!k->settings.Seek_Index.empty()) k->Table_Set->go_to(rows.front());
  // A negative record means there is no current row; modes 1 and 2 then take the first and the
  // last row of the key.
  const int32_t at = d.record();
  int32_t pick = -1;
  // Strictly after r, or -1 when there is none.
  auto first_after = [&](int32_t r) {
    auto it = std::upper_bound(rows.begin(), rows.end(), r);
    return it == rows.end() ? -1 : *it;
  };
  // Strictly before r, or -1 when there is none.
  auto last_before = [&](int32_t r) {
    auto it = std::lower_bound(rows.begin(), rows.end(), r);
    return it == rows.begin() ? -1 : *(it - 1);
  };
  switch (mode) {
    case 0:
      pick = rows.front();
      break;
    // With rows 2, 5 and 9 and the current row 5, first_after(4) gives 5, so a row that already
    // matches is kept. From row 10, first_after(9) gives -1 and last_before(10) then gives 9.
    case 1:
      // Onward from the current row (itself included), then backward.
      pick = at < 0 ? rows.front() : first_after(at - 1);
      if (pick < 0) pick = last_before(at);
      break;
    // The current row itself is left out, so repeated calls step back through duplicates: with
    // rows 2, 5 and 9, from 9 to 5, then to 2, then false.
    case 2:
      pick = at < 0 ? rows.back() : last_before(at);
      break;
    default:
      pick = rows.back();
  }
  // Reached with -1 only in mode 2, when the current row is at or before the key's first row.
  if (pick < 0) return false;
  d.go_to(pick);
  return true;
}

// Reads the row the last find left. The recordset depends on Seek_Index, so after moving the
// dynaset alone use Get_Att_Scan_Value, which reads the dynaset in either case.
std::string Get_Att_Value(int16_t kind, const std::string& name, int16_t position) {
  AttKindState* k = attached(kind);
  if (!k) return "";
  return read_value(k->settings.Seek_Index.empty() ? *k->Dynaset : *k->Table_Set,
                    nv::platform::ascii_upper(name), position);
}

std::string Get_Att_Scan_Value(int16_t kind, const std::string& name, int16_t position) {
  AttKindState* k = attached(kind);
  return k ? read_value(*k->Dynaset, nv::platform::ascii_upper(name), position) : "";
}

// One tally for all kinds, living as long as the program. Nothing here resets it, so counts add up
// until a caller assigns a fresh one.
AttWriteTally& att_write_tally() {
  static AttWriteTally t;
  return t;
}

// No table, row or field, or a Link_On of 0, gives 0 with the note empty and the tally untouched;
// only a value that fails at the field is told.
int16_t Update_Att_Value(int16_t kind, const std::string& key, const std::string& name, int16_t position,
                         const std::string& value, std::string* note) {
  if (note) note->clear();
  AttKindState* k = attached(kind);
  if (!k || k->settings.Link_On == 0) return 0;
  // Mode 1 keeps the current row when it already has the key, so successive updates with one key
  // go to the same row even among duplicates.
  if (!Buffer_To_Text(key).empty() && !Find_Att_Record(kind, key, 1)) return 0;
  Recordset& d = *k->Dynaset;
  const int f = field_of(d, name, position);
  if (f < 0 || d.record() < 0) return 0;
  return edit_field(d, f, numeric(d, f) ? typed_number(value) : value, note);
}

namespace {
// The counterpart of edit_field for an edit the caller has open: it calls neither Edit nor Update,
// and on failure leaves it to the caller to cancel or go on. A number the column shortens is not
// noted, as held is dropped.
bool set_checked(Recordset& d, int f, const std::string& v) {
  std::string held;
  if (!field_takes(d, f, v, held, nullptr)) return false;
  if (!d.set_value(f, v)) {
    tell_not_written(d, f, nullptr);
    return false;
  }
  return true;
}
}  // namespace

bool Set_Att_Value(int16_t kind, const std::string& name, const std::string& value, int16_t position) {
  AttKindState* k = attached(kind);
  if (!k) return false;
  Recordset& d = *k->Dynaset;
  const int f = field_of(d, name, position);
  if (f < 0 || d.record() < 0) return false;
  return set_checked(d, f, numeric(d, f) ? typed_number(value) : value);
}

// Unlike Set_Att_Value, the text skips typed_number, so a blank meant for a number field reaches
// the column as a blank and not as 0.
bool Set_Att_Text(int16_t kind, int32_t position, const std::string& value) {
  AttKindState* k = attached(kind);
  if (!k) return false;
  Recordset& d = *k->Dynaset;
  if (position < 0 || size_t(position) >= d.table().fields().size() || d.record() < 0) return false;
  return set_checked(d, int(position), value);
}

// Reads the tally without clearing it, so a second call repeats the message until the tally is
// reset. Shortened values are not mentioned.
bool Say_Att_Refusals(const std::string& head) {
  const AttWriteTally& t = att_write_tally();
  if (t.refused == 0) return false;
  nv::platform::msg_box(head + " - " + std::to_string(t.refused) +
                            (t.refused == 1 ? " Attribute Value Was Not Stored...\n\n"
                                            : " Attribute Values Were Not Stored...\n\n") +
                            t.refusal,
                        "Norvanta Warning...", NV_MB_OK | NV_MB_EXCLAMATION);
  return true;
}

namespace {
// What a mass update writes into a definition's field: a numeric field with
// a data list the list code, one without the number of the text, any other
// field the text.
std::string definition_value(const Att_Field_Def& def, const std::string& value, int32_t list_code) {
  // For a numeric field with a data list the text is ignored: "Steel" with list code 3 writes "3".
  switch (def.Field_Type) {
    case 3:
    case 4:
    case 6:
    case 7:
    case 19:
    case 20:
    case 21:
      return def.Data_List_Name.empty() ? typed_number(value) : std::to_string(list_code);
    default:
      return Buffer_To_Text(value);
  }
}
}  // namespace

int16_t Write_Att_Definition(int16_t kind, int32_t definition, const std::string& value, int32_t list_code,
                             std::string* note) {
  if (note) note->clear();
  AttKindState* k = attached(kind);
  // Definitions count from 1 and slot 0 is a blank placeholder, hence the bounds.
  if (!k || definition < 1 || size_t(definition) >= k->Field_Defs.size()) return 0;
  const Att_Field_Def& def = k->Field_Defs[size_t(definition)];
  Recordset& d = *k->Dynaset;
  const int f = d.table().field_index(def.Field_Name);
  if (f < 0 || d.record() < 0) return 0;
  return edit_field(d, f, definition_value(def, value, list_code), note);
}

bool Att_Definition_Takes(int16_t kind, int32_t definition, const std::string& value, int32_t list_code,
                          std::string* why) {
  if (why) why->clear();
  AttKindState* k = attached(kind);
  if (!k || definition < 1 || size_t(definition) >= k->Field_Defs.size()) return true;
  const Att_Field_Def& def = k->Field_Defs[size_t(definition)];
  const int f = k->Dynaset->table().field_index(def.Field_Name);
  if (f < 0) return true;
  // Built by the same helper as in Write_Att_Definition, so the trial and the write judge the same
  // text. No current row is needed, since only the column is asked.
  std::string held = definition_value(def, value, list_code), reason;
  if (k->Dynaset->table().normalise(f, held, &reason)) return true;
  if (why) *why = reason;
  return false;
}

int16_t Write_Att_Defaults(int16_t kind, const std::string& link_in, const std::vector<std::string>& values) {
  AttKindState* k = attached(kind);
  if (!k || k->settings.Link_On == 0) return 0;
  // The link id trimmed both sides, as the row was added under it.
  std::string link = Buffer_To_Text(link_in);
  // For a link of blanks find_first_not_of gives npos, which min turns into the full length. The
  // link becomes empty and the find below refuses it.
  link.erase(0, std::min(link.find_first_not_of(' '), link.size()));
  if (!Find_Att_Record(kind, link, 1)) return 0;
  Recordset& d = *k->Dynaset;
  // Positions are 0-based, so the last is one less than the field count: a Field_Count of 8 over a
  // table of 6 fields stops at position 5.
  const int32_t last = std::min<int32_t>(k->settings.Field_Count, int32_t(d.table().fields().size()) - 1);
  // The key field keeps the new row's own link id: a default copied from
  // the previous row would make later finds take that row.
  const int key = d.table().field_index(k->settings.Key_Field.empty() ? "LINK_ID" : k->settings.Key_Field);
  // The empty key makes each update use the row found above. Positions past the end of values are
  // written as empty text, which a number field takes as 0. A refused default goes to the tally
  // and does not stop the loop.
  for (int32_t p = 1; p <= last; ++p)
    if (p != key)
      Update_Att_Value(kind, "", "", int16_t(p),
                       p >= 0 && size_t(p) < values.size() ? values[size_t(p)] : "");
  return 1;
}

void Init_Pipe_Att_Record(const std::string& link_in, float length, const std::vector<std::string>& values) {
  AttKindState* k = attached(kAttPipe);
  if (!k) return;
  const int16_t type = k->settings.File_Type;
  std::string link = Buffer_To_Text(link_in);
  link.erase(0, std::min(link.find_first_not_of(' '), link.size()));
  // The empty key writes to the dynaset's current row, so this must not be used before
  // Write_Att_Defaults has found the pipe's row. A field the table lacks is passed over.
  auto set = [&](const char* name, const std::string& v) { Update_Att_Value(kAttPipe, "", name, 0, v); };
  if (type != kAttLinked && type != kAttLinkedUK && type != kAttLinkedUS) return;
  if (Write_Att_Defaults(kAttPipe, link, values) == 0) return;
  set("LINK_ID", link);
  if (type == kAttLinkedUK || type == kAttLinkedUS) {
    // All five indexes are cleared because the template values may have filled them; the first is
    // then set to 1 again below.
    for (int n = 1; n <= 5; ++n) set(("SEG_IDX_" + std::to_string(n)).c_str(), "0");
    set("ADD_NUMBER", "");
    set("SEG_IDX_1", "1");
    set("LENGTH_1", number_text(double(length)));
    set("BOM_OK", "1");
  }
}

// Copies within one kind's table. If the target is not found nothing is written, but the dynaset
// is left on the source row.
void Copy_Att_Record(int16_t kind, const std::string& from_key, const std::string& to_key) {
  AttKindState* k = attached(kind);
  if (!k || !Find_Att_Record(kind, from_key, 1)) return;
  Recordset& d = *k->Dynaset;
  // Taken as a copy before the second find moves the dynaset off the source row.
  std::vector<std::string> values = d.table().row(d.record()).values;
  if (!Find_Att_Record(kind, to_key, 1)) return;
  // The key field stays, wherever it stands in the table.
  const int key = d.table().field_index(k->settings.Key_Field.empty() ? "LINK_ID" : k->settings.Key_Field);
  d.Edit();
  for (size_t f = 0; f < values.size(); ++f)
    if (int(f) != key) d.set_value(int(f), values[f]);
  d.Update();
}

// Removes one row, the one mode 1 picks; other rows with the same key remain.
void Delete_Att_Record(int16_t kind, const std::string& key) {
  AttKindState* k = attached(kind);
  if (k && Find_Att_Record(kind, Buffer_To_Text(key), 1)) k->Dynaset->Delete();
}

int16_t Att_Has_Records(int16_t kind) {
  AttKindState* k = attached(kind);
  if (!k || k->settings.Link_On == 0 || k->Dynaset->RecordCount() <= 0) return 0;
  Recordset& d = *k->Dynaset;
  // This moves the dynaset, so a caller that needs its former row must find it again. For stored
  // definition types, trailing shadow rows are stepped over: a real row followed by two shadow
  // rows takes two moves back, and a table of shadow rows alone ends at BOF and gives 0.
  d.MoveLast();
  if (is_stored_def_type(k->settings.File_Type)) {
    const int key = d.table().field_index("LINK_ID");
    while (!d.BOF() && key >= 0 && is_shadow_key(d.value(key))) d.MovePrevious();
  }
  return d.BOF() ? 0 : 1;
}

int16_t Save_Att_Cell(const std::string& text, int16_t kind, int32_t position, int16_t definition,
                      std::string* note) {
  if (note) note->clear();
  AttKindState* k = attached(kind);
  if (!k || position < 0 || !is_linked_type(k->settings.File_Type)) return 0;
  if (definition < 1 || size_t(definition) >= k->Field_Defs.size()) return 0;
  const Att_Field_Def& def = k->Field_Defs[size_t(definition)];
  Recordset& d = *k->Dynaset;
  // The cell's row becomes the dynaset's current row and stays so after the save.
  d.set_AbsolutePosition(position);
  const int f = d.table().field_index(def.Field_Name);
  if (f < 0 || d.record() < 0) return 0;
  std::string v;
  // Here only type 3 looks its text up in a data list; the other numeric types take the typed
  // number even when a list is named. Text the list does not hold is stored as code 0.
  switch (def.Field_Type) {
    case 4:
    case 6:
    case 7:
    case 19:
    case 20:
    case 21:
      v = typed_number(text);
      break;
    case 3:
      v = def.Data_List_Name.empty() ? typed_number(text)
                                     : std::to_string(Get_Data_List_Code(def.Data_List_Name, text, kind));
      break;
    default:
      v = Buffer_To_Text(text);
  }
  return edit_field(d, f, v, note);
}

namespace {

// Turns a stored value into what the user sees. A list code becomes its text, and a code the list
// lacks gives empty text, which the next test shows as "0".
std::string display_value(int16_t kind, const Att_Field_Def& def, std::string v) {
  if (def.Field_Type == 3 && !def.Data_List_Name.empty()) {
    int16_t code = 0;
    nv::platform::to_int16_half_even(Text_To_Num(v), code);
    v = Get_List_Text(def.Data_List_Name, code, kind);
  }
  if ((def.Field_Type == 3 || def.Field_Type == 6 || def.Field_Type == 7) && v.empty()) return "0";
  // A single-precision field shows the digits it holds.
  if (def.Field_Type == 6) {
    // The range test comes first because converting a double beyond the float range is undefined;
    // such a value is shown as its text stands.
    const double n = Text_To_Num(v);
    if (std::isfinite(n) && std::fabs(n) <= std::numeric_limits<float>::max())
      return nv::platform::format_single(float(n));
  }
  return v;
}

}  // namespace

std::string Get_Att_Field_Text(int16_t kind, const std::string& name) {
  // 0 means not found, as slot 0 of the definitions is the placeholder.
  int32_t n = Find_Att_Field(kind, name);
  if (n == 0) return "";
  const Att_Field_Def& def = att_state().kinds[size_t(kind)].Field_Defs[size_t(n)];
  return display_value(kind, def, Get_Att_Value(kind, name, 0));
}

std::string Get_Att_Column_Text(int16_t definition, int16_t kind, std::string& name) {
  if (kind < 0 || kind >= kAttKinds) return "";
  const AttKindState& k = att_state().kinds[size_t(kind)];
  // A given name wins and definition is worked out from it; otherwise name is filled in from
  // definition for the caller. An unknown name gives 0, which the range test below turns into
  // empty text.
  if (!name.empty())
    definition = int16_t(Find_Att_Field(kind, name));
  else if (definition >= 1 && size_t(definition) < k.Field_Defs.size())
    name = k.Field_Defs[size_t(definition)].Field_Name;
  if (definition < 1 || size_t(definition) >= k.Field_Defs.size()) return "";
  return display_value(kind, k.Field_Defs[size_t(definition)], Get_Att_Value(kind, name, 0));
}

}  // namespace nv::data
