/*
 * Fills the relation and value boxes for a numeric field code and reads the value box back. The
 * code's range picks the item class, a table row picks the list and its builder, and a field with
 * no row falls back to an attribute data list or to recent values; annotation fields fall back to
 * an empty box. Filling also sets the box's tag, and the reading functions go by that tag to
 * choose between text, colour and entry code, so a box must be filled before it is read. Questions
 * about a field alone fill a list in memory through the same path.
 */
#include "editor/selection/query_lists.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "base/shell_messages.h"
#include "base/text_conversion.h"
#include "data/attributes/att_types.h"
#include "data/attributes/data_lists.h"
#include "editor/selection/query_engine.h"
#include "editor/selection/query_memory.h"
#include "lists/file_lists.h"
#include "lists/item_vocabulary.h"
#include "lists/list_dispatcher.h"
#include "lists/pick_list_frame.h"
#include "lists/unit_lists.h"
#include "platform/ansi.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"

namespace nv::editor {
namespace {

bool in(int16_t f, std::initializer_list<int> codes) {
  return std::find(codes.begin(), codes.end(), f) != codes.end();
}

// Which builder fills a value list: Make_List, the pipe, node and customer
// vocabularies, the unit lists, the property-table codes.
enum class Builder { List, Pipe, Node, Cust, Unit, File };

// One row gives a list to each field it names. The field sets are initializer lists whose arrays
// live only through the call that passes the table, so a row must not be stored for later.
struct ValueRow {
  std::initializer_list<int> fields;
  const char* set_key;  // mode 1; null: the same as key
  const char* key;
  Builder builder;
  const char* tag;
};

// The same key can be handed to different builders, so a row needs both key and builder. With
// clear 1 the list replaces what the box holds; with 0 it is added behind it, which is how two
// sources are joined in one box.
void build(nv::lists::ListControl& box, Builder b, const std::string& key, int16_t clear) {
  switch (b) {
    case Builder::List:
      nv::lists::Make_List(box, key, clear);
      break;
    case Builder::Pipe:
      nv::lists::Make_Pipe_List(box, key, clear);
      break;
    case Builder::Node:
      nv::lists::Make_Node_List(box, key, clear);
      break;
    case Builder::Cust:
      nv::lists::Make_Cust_List(box, key, clear);
      break;
    case Builder::Unit:
      nv::lists::Make_Unit_List(box, key, clear);
      break;
    case Builder::File:
      nv::lists::Make_File_List(box, key, clear);
      break;
  }
}

// Fills the box by the row of the field; false when the table has none.
bool fill_by_row(std::initializer_list<ValueRow> rows, int16_t field, nv::lists::ListControl& box,
                 int16_t mode) {
  // The first row that holds the field wins, so a field repeated in a later row would never reach
  // it.
  for (const ValueRow& r : rows) {
    if (!in(field, r.fields)) continue;
    // Only mode 1 looks at set_key. Field 18 takes "N0" in mode 1 and "Y/N" in any other mode,
    // while field 6, with a null set_key, takes "OFF/ON" in both.
    build(box, r.builder, mode == 1 && r.set_key ? r.set_key : r.key, 1);
    // The tag is set whatever the builder added, so a coded box can turn out empty. Coded_Field
    // and Entry_Code_Known test the count for that case.
    box.set_tag(r.tag);
    return true;
  }
  return false;
}

// An attribute field whose definition names a data list takes that list.
bool fill_att_list(int16_t kind, int32_t k, nv::lists::ListControl& box) {
  const auto& defs = nv::data::att_state().kinds[size_t(kind)].Field_Defs;
  // k is the field code less the base of its class: field 2005 gives 5. Zero, a negative number
  // and one past the definitions are refused before the vector is indexed. False lets the caller
  // go on to the recent values.
  if (k < 1 || size_t(k) >= defs.size() || defs[size_t(k)].Data_List_Name.empty()) return false;
  nv::data::Fill_Att_List_Combo(box, defs[size_t(k)].Data_List_Name, 1, kind);
  box.set_tag(kValueCoded);
  return true;
}

// Recent values are tagged free because the text itself is the value; Value_Box_Entry gives 0 for
// such a box.
void fill_recent(nv::lists::ListControl& box, int16_t mode, const char* set_key, const char* key) {
  nv::lists::Make_List(box, mode == 1 ? set_key : key, 1);
  box.set_tag(kValueFree);
}

// The last value text of the field's class; empty for user text and user
// graphics, which remember none.
std::string last_value_text(int16_t field) {
  // The sign must be tested before the cast, as -1 would become a huge index. Node attribute
  // fields, 3000 to 3999, also get -1 and so an empty text.
  const int16_t part = Last_Query_Part(field);
  return part >= 0 ? query_memory().Last_Query[size_t(part)].value_text : std::string();
}

}  // namespace

// In each range the text, yes/no and equality fields are listed and the rest fall through to
// "SEARCH_OP_NUM", so a new code counts as a number until it is listed: 2 gives "SEARCH_OP_STR", 4
// gives "SEARCH_OP_BOL", 1 gives "SEARCH_OP_NUM". Codes outside the four ranges, 250 or 711 for
// instance, give an empty key, never null, so the result can go straight into a string.
const char* Relation_List_Key(int16_t f) {
  if (f >= 0 && f <= 199) {
    if (in(f, {2, 3, 7, 10, 13, 15, 36, 43, 46, 49, 53, 54, 55, 56, 57})) return "SEARCH_OP_STR";
    if (in(f, {4, 5, 6, 8, 17, 18, 26, 27, 28, 30, 32, 34, 37, 47, 58, 72, 75, 84, 115, 116, 122}))
      return "SEARCH_OP_BOL";
    return "SEARCH_OP_NUM";
  }
  if (f >= 300 && f <= 399) {
    if (in(f, {301, 304, 309, 336, 337, 338, 398})) return "SEARCH_OP_STR";
    if (in(f, {303, 306, 307, 308, 311, 312, 315, 326, 327, 328, 330, 331, 332, 333, 342, 367, 371, 373}))
      return "SEARCH_OP_BOL";
    return "SEARCH_OP_NUM";
  }
  if (f >= 400 && f <= 499) {
    if (in(f, {405, 420, 422})) return "SEARCH_OP_STR";
    if (in(f, {408, 410, 415, 418, 419, 423, 424, 425, 427, 432, 455})) return "SEARCH_OP_BOL";
    return "SEARCH_OP_NUM";
  }
  if (f >= 600 && f <= 699) {
    if (f == 601) return "SEARCH_OP_STR";
    if (in(f, {605, 606, 607, 608, 610, 611, 623, 624, 634})) return "SEARCH_OP_BOL";
    if (f == 631) return "SEARCH_OP_EQ";
    return "SEARCH_OP_NUM";
  }
  return "";
}

namespace {
// The relation list of a field, an attribute field's by its data type; a
// type that cannot be read gives none.
std::string relation_key(int16_t field) {
  // Attribute codes get an empty key here and are settled below. Field 1005 asks for field 5 of
  // kind 0, field 2005 for field 5 of kind 1.
  std::string key = Relation_List_Key(field);
  const bool cust_att = field >= 1000 && field <= 1999, pipe_att = field >= 2000 && field <= 2999;
  if (cust_att || pipe_att) {
    const int16_t kind = cust_att ? 0 : 1;
    const int16_t file_type = query_seams().Att_File_Type(kind);
    const int16_t type = query_seams().Att_Field_Type(kind, field - (cust_att ? 1000 : 2000));
    // File type 11 decides for every customer attribute at once; the field's own type, even a
    // negative one, is then not looked at. Otherwise types 8, 10 and 18 compare as text, other
    // types from 0 up as numbers, and a negative type leaves the key empty.
    if (cust_att && file_type == 11)
      key = "SEARCH_OP_STR";
    else if (type >= 0)
      key = type == 8 || type == 10 || type == 18 ? "SEARCH_OP_STR" : "SEARCH_OP_NUM";
  }
  return key;
}
}  // namespace

void Fill_Operator_List(int16_t field, nv::lists::ListControl& box) {
  // A field whose relations cannot be told leaves the box as it was.
  const std::string key = relation_key(field);
  if (!key.empty()) nv::lists::Make_List(box, key, 1);
  // The relation is remembered per item class, not per field, so the one last used with field 2 is
  // also asked for when field 4 is shown. A class without memory asks for code 0. When the key was
  // empty, the selection is made among the entries the box already had.
  const int16_t part = Last_Query_Part(field);
  const int16_t code = part >= 0 ? query_memory().Last_Query[size_t(part)].relation : 0;
  if (box.count() > 0) nv::lists::Select_List_Code(box, code);
}

// Four sources are tried in order and the first that applies ends the call: the two lists made by
// hand, the table, the attribute's data list, the recent values. The tag is emptied first so that
// none is left over from another field.
void Fill_Pipe_Value_List(int16_t f, nv::lists::ListControl& box, int16_t mode) {
  box.set_tag("");
  using B = Builder;
  if (f == 29) {
    box.clear();
    box.add_item("Default", 0);
    box.add_item("Facility Table", 98);
    box.add_item("Pipe Property Table", 99);
    // Clear is 0 here because the three entries just added must stay at the head of the list.
    nv::lists::Make_List(box, "1TO10", 0);
    box.set_tag(kValueCoded);
    return;
  }
  if (f == 115) {
    box.clear();
    box.add_item("Same Value", 0);
    box.set_tag(kValueCoded);
    return;
  }
  if (fill_by_row({{{4}, nullptr, "HYD_TYPE", B::Pipe, "3"},
                   {{5}, nullptr, "EQ_PIPE_FAC", B::Pipe, "3"},
                   {{6}, nullptr, "OFF/ON", B::List, "3"},
                   {{7}, nullptr, "PIPE", B::File, "4"},
                   {{8, 32, 58, 85}, nullptr, "Y/N", B::List, "3"},
                   {{10}, nullptr, "LUS", B::Unit, "4"},
                   {{13}, nullptr, "QUS", B::Unit, "4"},
                   {{15}, nullptr, "PUS", B::Unit, "4"},
                   {{17}, nullptr, "FACILITY", B::Pipe, "3"},
                   {{18}, "N0", "Y/N", B::List, "3"},
                   {{26}, nullptr, "ON/OFF", B::List, "3"},
                   {{27}, nullptr, "PIPE_COLOR", B::Pipe, "2"},
                   {{28}, nullptr, "P_GTYPE", B::Pipe, "3"},
                   {{30}, nullptr, "PIPE_LINE_TYPE+", B::Pipe, "3"},
                   {{34}, nullptr, "SIZE_GRP", B::List, "3"},
                   {{37}, "DFLT0", "DFLT", B::List, "3"},
                   {{47}, "Y-1", "N/Y", B::List, "3"},
                   {{49}, nullptr, "DUS", B::Unit, "4"},
                   {{53}, nullptr, "REG", B::File, "4"},
                   {{54}, nullptr, "COMP", B::File, "4"},
                   {{55}, nullptr, "FITTING", B::File, "4"},
                   {{56}, nullptr, "VALVE", B::File, "4"},
                   {{57}, nullptr, "WELL", B::File, "4"},
                   {{72}, nullptr, "PCONTROL", B::Pipe, "3"},
                   {{75, 122}, nullptr, "N/Y", B::List, "3"},
                   {{84}, nullptr, "GRP_TYPE", B::List, "3"},
                   {{116}, nullptr, "ATT_MATCH", B::List, ""}},
                  f, box, mode))
    return;
  // Only codes from 2000 up can name a data list. An attribute without one drops to the recent
  // values, like a plain field that has no row.
  if (f >= 2000 && f <= 2999 && fill_att_list(nv::data::kAttPipe, f - 2000, box)) return;
  fill_recent(box, mode, "LAST_MUP_P", "LAST_QRY_P");
}

// Works as the pipe filler does, without lists made by hand. Rows with an empty tag are still read
// by entry code, because coded_entries treats as coded whatever is not marked free, named or
// colour.
void Fill_Node_Value_List(int16_t f, nv::lists::ListControl& box, int16_t mode) {
  box.set_tag("");
  using B = Builder;
  if (fill_by_row({{{303, 306, 315, 361}, nullptr, "N/Y", B::List, ""},
                   {{304}, nullptr, "PUS", B::Unit, "4"},
                   {{307, 311, 331, 332, 333, 357}, nullptr, "Y/N", B::List, ""},
                   {{308, 312, 360}, nullptr, "OFF/ON", B::List, ""},
                   {{309}, nullptr, "QUS", B::Unit, "4"},
                   {{326}, nullptr, "ON/OFF", B::List, ""},
                   {{327}, "DFLT0", "DFLT", B::List, ""},
                   {{328}, nullptr, "NODE_COLOR", B::List, "2"},
                   {{330}, nullptr, "NODE_SYM_TYPE+", B::Node, ""},
                   {{342}, "Y-1", "N/Y", B::List, "3"},
                   {{348}, nullptr, "Y/N", B::List, "3"},
                   {{367}, nullptr, "NODE_FLAG", B::Node, ""},
                   {{371}, nullptr, "NODE_HYD_TYPE", B::List, ""},
                   {{373}, nullptr, "ATT_MATCH", B::List, ""},
                   {{381}, nullptr, "CAL_STYLE", B::List, ""}},
                  f, box, mode))
    return;
  if (f >= 3000 && f <= 3999 && fill_att_list(nv::data::kAttNode, f - 3000, box)) return;
  fill_recent(box, mode, "LAST_MUP_N", "LAST_QRY_N");
}

// The builder follows the vocabulary that owns the list, not the class of the field: customer
// field 410 uses the node builder, 418 and 432 the pipe builder.
void Fill_Cust_Value_List(int16_t f, nv::lists::ListControl& box, int16_t mode) {
  box.set_tag("");
  using B = Builder;
  if (f == 405) {
    // Flow units, then energy units, in one list.
    nv::lists::Make_Unit_List(box, "QUS", 1);
    // Clear is 0 so that the energy units follow the flow units instead of replacing them.
    nv::lists::Make_Unit_List(box, "ENERGY", 0);
    box.set_tag(kValueNamed);
    return;
  }
  if (fill_by_row({{{403}, nullptr, "LOAD_APP_LONG", B::Cust, ""},
                   {{408}, nullptr, "COLOR", B::List, "2"},
                   {{410}, nullptr, "NODE_SYM_TYPE+", B::Node, ""},
                   {{411, 426}, nullptr, "ON/OFF", B::List, ""},
                   {{415}, "DFLT0", "DFLT", B::List, "3"},
                   {{418}, nullptr, "P_GTYPE", B::Pipe, ""},
                   {{419}, nullptr, "BRANCH", B::Cust, ""},
                   {{423}, nullptr, "ASGND", B::List, ""},
                   {{424}, "Y-1", "N/Y", B::List, "3"},
                   {{425, 427, 441}, nullptr, "Y/N", B::List, ""},
                   {{432}, nullptr, "FACILITY", B::Pipe, "3"},
                   {{455}, nullptr, "ATT_MATCH", B::List, ""}},
                  f, box, mode))
    return;
  if (f >= 1000 && f <= 1999 && fill_att_list(nv::data::kAttCust, f - 1000, box)) return;
  fill_recent(box, mode, "LAST_MUP_C", "LAST_QRY_C");
}

// The mode is ignored and 0 passed on, which changes nothing while no row here has a set_key. A
// row given one would need the real mode.
void Fill_Annotation_Value_List(int16_t f, nv::lists::ListControl& box, int16_t) {
  box.set_tag("");
  using B = Builder;
  // The symbol size style is a code like any other list value: read as a
  // colour, its code would stand where a colour belongs.
  if (fill_by_row({{{605, 606, 607, 634}, nullptr, "Y/N", B::List, "3"},
                   {{608}, nullptr, "COLOR", B::List, "2"},
                   {{609, 713}, nullptr, "FACILITY_ANNOTATION", B::Pipe, "3"},
                   {{611, 715}, nullptr, "GRP_TYPE_SEL", B::List, "3"},
                   {{624}, nullptr, "N/Y", B::List, "3"},
                   {{710}, nullptr, "US", B::List, "3"},
                   {{711}, nullptr, "COLOR_ONLY", B::List, "2"},
                   {{717}, nullptr, "SYM_SIZE_STYLE", B::List, "3"},
                   {{720}, nullptr, "ISO", B::List, "3"},
                   {{733}, nullptr, "UL", B::List, "3"}},
                  f, box, 0))
    return;
  // Annotation fields have neither attribute lists nor recent values, so the rest get an empty box
  // to type in.
  box.clear();
  box.set_tag(kValueFree);
}

// These are the five fields whose rows above carry the tag "2". A new colour row needs its field
// added here as well, or the two disagree.
bool Colour_Field(int16_t f) { return in(f, {27, 328, 408, 608, 711}); }

namespace {
// Coded is what remains once the three other marks are ruled out, so an empty tag counts as coded
// along with "3".
bool coded_entries(const nv::lists::ListControl& box) {
  const std::string kind = box.tag();
  return kind != kValueFree && kind != kValueNamed && kind != kValueColour;
}

// Strips spaces only, not tabs. For "  ab " the first non-blank is at 2 and the last at 3, so two
// characters are kept; a text of nothing but blanks gives an empty one.
std::string without_blanks(const std::string& t) {
  const size_t a = t.find_first_not_of(' ');
  return a == std::string::npos ? std::string() : t.substr(a, t.find_last_not_of(' ') - a + 1);
}
}  // namespace

std::optional<int32_t> Value_Box_Entry(const nv::lists::ListControl& box) {
  const std::string kind = box.tag();
  if (kind == kValueFree || kind == kValueNamed) return 0;
  const int i = box.list_index();
  // Show_Color_In_Combo clears the list index when a colour is chosen freely, which is what sends
  // this line to the background colour.
  if (kind == kValueColour) return i >= 0 ? box.item_data(i) : box.back_color();
  // The index may still stand on an entry while the text says something else, so both must agree.
  // The index is tested first because -1 has no caption.
  if (i < 0 || box.caption(i) != box.text()) return std::nullopt;
  return box.item_data(i);
}

bool Typed_Off_Coded_List(const nv::lists::ListControl& box) {
  if (!coded_entries(box)) return false;
  const std::string text = box.text();
  // An emptied box is not a typed text. Value_Box_Entry gives none for it, yet this function gives
  // false, so callers can tell blank from mistyped.
  if (text.empty() || box.count() == 0) return false;
  const int i = box.list_index();
  return i < 0 || box.caption(i) != text;
}

bool Typed_Query_Value(int16_t field, int16_t relation, const nv::lists::ListControl& box) {
  // These two relations need no value, so whatever the box holds is accepted.
  if (relation == kRelAll || relation == kRelEveryRecord) return true;
  const bool ranks = relation == kRelMin || relation == kRelMax;
  const std::string kind = box.tag();
  // A date is read as a date; a list's entry, a colour or a name by its code.
  const bool typed = (kind == kValueFree || kind.empty()) && !in(field, {87, 442});
  if (!ranks && !(typed && relation_key(field) == "SEARCH_OP_NUM")) return true;
  double v = 0;
  // For a ranking the number is a count: 5 and 0 pass, 2.5 and -3 do not, and the upper bound
  // keeps it within 32 bits. For a plain comparison 2.5 and -3 are good values.
  if (nv::shell::whole_number(box.text(), v) && (!ranks || (v >= 0 && v == std::floor(v) && v <= INT32_MAX)))
    return true;
  nv::platform::msg_box(nv::shell::Invalid_Number_Words("Search Value"), nv::shell::msg::kTitleError,
                        NV_MB_OK | NV_MB_EXCLAMATION);
  return false;
}

namespace {
// The field's value list as the dialogs that set it fill it.
nv::lists::MemoryList value_entries(int16_t field) {
  // The list is built anew for each question, so no dialog's box is touched. Mode 1 makes the
  // set_key lists apply: the answers are about values to set, not about conditions.
  nv::lists::MemoryList entries(nv::lists::MemoryList::Kind::Editable);
  Fill_Value_List(field, entries, 1);
  return entries;
}
}  // namespace

bool Coded_Field(int16_t field) {
  const nv::lists::MemoryList entries = value_entries(field);
  return coded_entries(entries) && entries.count() > 0;
}

std::optional<int32_t> Field_Entry_Code(int16_t field, const std::string& text) {
  const nv::lists::MemoryList entries = value_entries(field);
  if (!coded_entries(entries)) return std::nullopt;
  const std::string wanted = without_blanks(text);
  // The comparison minds case, and when two entries share a caption the first one's code is
  // returned.
  for (int i = 0; i < entries.count(); ++i)
    if (without_blanks(entries.caption(i)) == wanted) return entries.item_data(i);
  return std::nullopt;
}

bool Entry_Code_Known(int16_t field, int32_t code) {
  const nv::lists::MemoryList entries = value_entries(field);
  // A coded list without entries gives nothing to check against, so any code passes, while
  // Coded_Field answers false for the same field.
  if (!coded_entries(entries) || entries.count() == 0) return true;
  for (int i = 0; i < entries.count(); ++i)
    if (entries.item_data(i) == code) return true;
  return false;
}

// Background and tag are reset before the class is chosen, because a colour left from the last
// field would otherwise be read back as this field's value. Attribute codes go with their class:
// 1000s customer, 2000s pipe, 3000s node.
void Fill_Value_List(int16_t f, nv::lists::ListControl& box, int16_t mode) {
  box.set_back_color(nv::lists::kWindowBackgroundColor);
  box.set_tag("");
  if ((f >= 400 && f <= 499) || (f >= 1000 && f <= 1999))
    Fill_Cust_Value_List(f, box, mode);
  else if ((f >= 300 && f <= 399) || (f >= 3000 && f <= 3999))
    Fill_Node_Value_List(f, box, mode);
  else if ((f >= 0 && f <= 199) || (f >= 2000 && f <= 2999))
    Fill_Pipe_Value_List(f, box, mode);
  else if (f >= 600 && f <= 799)
    Fill_Annotation_Value_List(f, box, mode);
  // The text is the class's last one, whichever field it was used with, and it is looked for in
  // both modes.
  if (box.count() > 0) nv::lists::Select_List_Text(box, last_value_text(f));
}

void Show_Color_In_Combo(nv::lists::ListControl& box) {
  // The text is put in upper case first, so the literals compared with it must be all upper case
  // too.
  const std::string text = nv::platform::ascii_upper(box.text());
  if (text != "CLICK TO SELECT COLOR..." && text != "SELECTED COLOR") {
    box.set_back_color(nv::lists::kWindowBackgroundColor);
    return;
  }
  const int i = box.list_index();
  // A chosen entry with non-zero item data already carries its colour, so the chooser is not
  // opened and the background stays.
  if (i >= 0 && box.item_data(i) != 0) return;
  int32_t chosen = 0;
  // Cancelling the chooser leaves text, index and background as they were.
  if (!nv::platform::choose_color(box.back_color(), nv::platform::NV_CC_RGBINIT, chosen)) return;
  box.set_back_color(chosen);
  box.set_list_index(-1);
  box.set_text("");
}

}  // namespace nv::editor
