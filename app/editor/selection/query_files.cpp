/*
 * Carries a search condition between a dialog's field, relation and value boxes and two stores:
 * the remembered records in query_memory and small text files in the settings folder. Memory keeps
 * codes, texts and colours; files name the field by its caption and the relation by its code.
 * Whatever the source, the field is selected first, the field handler then runs, and only after
 * that are the remaining boxes set, because the handler refills them. Writers and readers share
 * one line order, so a change to one needs the same change in the other. The rest lists the saved
 * files and finds an unused name for a new one.
 */
#include "editor/selection/query_files.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "editor/selection/query_lists.h"
#include "editor/selection/query_memory.h"
#include "editwin/view_settings.h"
#include "lists/pick_list_frame.h"
#include "model/model_file_set.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"

namespace nv::editor {
namespace {

using nv::lists::Get_List_Code;
using nv::lists::Select_List_Code;
using nv::shell::Buffer_To_Text;

// Depends on the tag the value box has at the moment of the call, so the restoring functions ask
// only after the field handler has run.
bool free_value(const ListControl& box) { return box.tag() == kValueFree || box.tag() == kValueNamed; }

// The mass-update record of a field code: 0 customer, 1 node, 2 pipe, 3
// user text, 4 user graphics; anything else the customer record.
size_t mass_update_record(int32_t f) {
  // Both the short and the long code ranges lead to one record: 328 and 3050 give 1, 27 and 2050
  // give 2. A negative code, as from a box with no choice, ends at 0.
  if ((f >= 300 && f <= 399) || (f >= 3000 && f <= 3999)) return 1;
  if ((f >= 0 && f <= 199) || (f >= 2000 && f <= 2999)) return 2;
  if (f >= 600 && f <= 699) return 3;
  if (f >= 700 && f <= 799) return 4;
  return 0;
}

// Clamps instead of wrapping: 40000 becomes 32767, not a negative code.
int16_t to_int16(int32_t v) { return int16_t(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX)); }

// The handlers default to an empty function, and calling an empty std::function throws, hence the
// test.
void notify(const FieldChanged& changed) {
  if (changed) changed();
}

// Strips blanks only, not tabs; a text of nothing but blanks comes back empty.
std::string trim_blanks(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string upper_text(const std::string& s) { return nv::platform::ascii_upper(Buffer_To_Text(s)); }

// Lines 2 to 4 of a saved query (3 to 5 of a saved mass update): the
// field by its caption, the relation by code, the value by its caption or
// typed in.
void read_condition(nv::platform::VbTextReader& r, ListControl& field, ListControl& relation,
                    ListControl& value, const FieldChanged& changed) {
  std::string line;
  if (!r.line_input(line)) return;
  const std::string caption = upper_text(line);
  // The first caption that matches, ignoring ASCII case, counts. The search comes before any box
  // is touched, so an unknown caption returns with all three boxes as they were and the handler
  // not called.
  int found = -1;
  for (int i = 0; i < field.count() && found < 0; ++i)
    if (nv::platform::ascii_upper(field.caption(i)) == caption) found = i;
  if (found < 0) return;
  nv::lists::Select_List_Text(field, caption);
  // Must run before the relation and value are read in: it refills those boxes, and would undo
  // choices made earlier.
  notify(changed);
  if (!r.line_input(line)) return;
  // A relation line that does not convert to 16 bits passes on -1 in place of a code.
  int16_t code = -1;
  if (!nv::platform::to_int16_half_even(nv::shell::Text_To_Num(line), code)) code = -1;
  Select_List_Code(relation, code);
  if (!r.line_input(line)) return;
  // Blanks around the stored value and its case do not matter when it is compared with the
  // captions.
  const std::string want = nv::platform::ascii_upper(trim_blanks(line));
  for (int i = 0; i < value.count(); ++i) {
    if (nv::platform::ascii_upper(value.caption(i)) == want) {
      value.set_list_index(i);
      return;
    }
  }
  // No caption matched, so the line goes in as typed text, with its blanks kept.
  value.set_text(line);
}

// A whole number line; false for a line that is no number or does not
// fit 16 bits.
bool int16_line(const std::string& line, int16_t& out) {
  const std::string t = trim_blanks(line);
  if (t.empty()) return false;
  int32_t v = 0;
  // The number must use up the whole trimmed text: " 5 " gives 5, while "5a" and "70000" are
  // refused and leave the output unchanged.
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (ec != std::errc() || end != t.data() + t.size() || v < INT16_MIN || v > INT16_MAX) return false;
  out = int16_t(v);
  return true;
}

void read_query(nv::platform::VbTextReader& r, ListControl& field, ListControl& relation, ListControl& value,
                const FieldChanged& changed) {
  std::string line;
  // The first line is the description shown in the list of saved files; it is read only to step
  // past it.
  r.line_input(line);
  read_condition(r, field, relation, value, changed);
}

// The selection type on line 2 is chosen before the field is looked for:
// the field box then lists the fields of the type the search was saved on.
void read_mass_update(nv::platform::VbTextReader& r, ListControl& field, ListControl& relation,
                      ListControl& value, ListControl& selection_type, const FieldChanged& changed,
                      const FieldChanged& selection_changed) {
  std::string line;
  r.line_input(line);
  int16_t type = 0;
  // The type line is used up even when it is no number or the box lacks that type, so the
  // condition still starts at the third line. The selection then stays as it was.
  if (r.line_input(line) && int16_line(line, type)) {
    for (int i = 0; i < selection_type.count(); ++i) {
      if (selection_type.item_data(i) != type) continue;
      selection_type.set_list_index(i);
      notify(selection_changed);
      break;
    }
  }
  read_condition(r, field, relation, value, changed);
}

// The field caption, the relation code and the value, one line each: a text
// is cut at its first line break, which would shift the lines after it.
void write_condition(nv::platform::VbTextWriter& w, const ListControl& field, const ListControl& relation,
                     const ListControl& value) {
  w.print_line(Buffer_To_Text(field.text()));
  w.print_line(Number_Line(Get_List_Code(relation)));
  w.print_line(Buffer_To_Text(value.text()));
  nv::model::Side_File_Closed(w);
}

// File names are appended directly to this text, so it must already end with a path separator.
std::string settings_folder() { return nv::shell::settings_globals().Settings_Folder; }

}  // namespace

void Save_Last_Query(const ListControl& field, const ListControl& relation, const ListControl& value) {
  int32_t code = Get_List_Code(field);
  if (code < 0) code = 0;
  // The code picks the part of the memory to overwrite; a code that belongs to no part stores
  // nothing.
  const int16_t part = Last_Query_Part(to_int16(code));
  if (part < 0) return;
  LastQueryPart& q = query_memory().Last_Query[size_t(part)];
  q.field = to_int16(code);
  // A negative code from the relation box is stored as 0, the equal relation.
  q.relation = to_int16(std::max<int32_t>(Get_List_Code(relation), 0));
  q.value_text = Buffer_To_Text(value.text());
  // Cut like the value text: a line break would shift every later line of
  // query.ini.
  if (free_value(value))
    Add_Recent_Value(q.value_text, q.recent);
  else if (value.tag() == kValueColour)
    q.colour = value.back_color();
  else
    q.value_code = to_int16(std::max<int32_t>(Get_List_Code(value), 0));
}

void Restore_Last_Query(int16_t code, ListControl& field, ListControl& relation, ListControl& value,
                        const FieldChanged& changed) {
  // Without a usable code the dialog starts on field 300.
  if (code <= 0) code = 300;
  Select_List_Code(field, code);
  notify(changed);
  const int16_t part = Last_Query_Part(code);
  if (part < 0) return;
  const LastQueryPart& q = query_memory().Last_Query[size_t(part)];
  Select_List_Code(relation, q.relation);
  if (free_value(value))
    value.set_text(q.value_text);
  else if (value.tag() != kValueColour)
    Select_List_Code(value, q.value_code);
}

void Save_Last_Mass_Update(const ListControl& field, const ListControl& value, int16_t command) {
  const int32_t code = Get_List_Code(field);
  LastMassUpdateRecord& u = query_memory().Last_Mass_Update[mass_update_record(code)];
  u.field = to_int16(code);
  u.value_text = Buffer_To_Text(value.text());
  if (command >= 0) u.command = command;
  if (free_value(value))
    Add_Recent_Value(u.value_text, u.recent);
  else if (value.tag() == kValueColour)
    u.colour = value.list_index() >= 0 ? value.item_data(value.list_index()) : value.back_color();
  else
    u.value_code = to_int16(std::max<int32_t>(Get_List_Code(value), 0));
}

void Restore_Last_Mass_Update(int16_t code, ListControl& field, ListControl& value, ListControl& command,
                              const FieldChanged& changed) {
  if (code < 1) code = 300;
  Select_List_Code(field, code);
  notify(changed);
  // Starts from the field box's background, so a colour shown for an earlier field does not
  // linger; the cases below may replace it.
  value.set_back_color(field.back_color());
  const size_t record = mass_update_record(code);
  const LastMassUpdateRecord& u = query_memory().Last_Mass_Update[record];
  // Clears the selection as well as the text: a later save then takes the background colour and
  // not the data of an old item.
  auto show_colour = [&value](int32_t c) {
    value.set_back_color(c);
    value.set_list_index(-1);
    value.set_text("");
  };
  // These codes keep their value as a colour, and differ in what a negative one means: 408 and 328
  // show nothing, 27 takes it as a list code, 608 and 711 fall back to a view setting.
  switch (code) {
    case 408:
    case 328:
      if (u.colour >= 0) show_colour(u.colour);
      break;
    case 27:
      if (u.colour < 0)
        Select_List_Code(value, to_int16(u.colour));
      else
        show_colour(u.colour);
      break;
    case 608:
    case 711:
      if (u.colour < 0)
        value.set_back_color(Get_View_Whole(code == 608 ? 29 : 34));
      else
        show_colour(u.colour);
      break;
    default:
      if (free_value(value))
        value.set_text(u.value_text);
      else if (value.tag() != kValueColour)
        Select_List_Code(value, u.value_code);
      break;
  }
  Select_List_Code(command, u.command);
}

void read_query_spec(std::string_view bytes, ListControl& field, ListControl& relation, ListControl& value,
                     const FieldChanged& changed) {
  nv::platform::VbTextReader r;
  r.open_text(std::string(bytes));
  read_query(r, field, relation, value, changed);
}

void read_mass_update_spec(std::string_view bytes, ListControl& field, ListControl& relation,
                           ListControl& value, ListControl& selection_type, const FieldChanged& changed,
                           const FieldChanged& selection_changed) {
  nv::platform::VbTextReader r;
  r.open_text(std::string(bytes));
  read_mass_update(r, field, relation, value, selection_type, changed, selection_changed);
}

void Query_File_IO(int16_t mode, const std::string& path, ListControl& field, ListControl& relation,
                   ListControl& value, const FieldChanged& changed) {
  // Only 0 writes; every other mode reads.
  if (mode == 0) {
    nv::platform::VbTextWriter w;
    if (!nv::model::Side_File_Opened(w, path)) return;
    w.print_line(Buffer_To_Text(field.text()) + " " + Buffer_To_Text(relation.text()) + " " +
                 Buffer_To_Text(value.text()));
    write_condition(w, field, relation, value);
    return;
  }
  nv::platform::VbTextReader r;
  if (r.open(path)) read_query(r, field, relation, value, changed);
}

void Mass_Update_File_IO(int16_t mode, const std::string& path, ListControl& field, ListControl& relation,
                         ListControl& value, ListControl& selection_type, const FieldChanged& changed,
                         const FieldChanged& selection_changed) {
  if (mode == 0) {
    nv::platform::VbTextWriter w;
    if (!nv::model::Side_File_Opened(w, path)) return;
    w.print_line(Buffer_To_Text(selection_type.text()) + ": " + Buffer_To_Text(field.text()) + " " +
                 Buffer_To_Text(relation.text()) + " " + Buffer_To_Text(value.text()));
    w.print_line(Number_Line(Get_List_Code(selection_type)));
    write_condition(w, field, relation, value);
    return;
  }
  nv::platform::VbTextReader r;
  if (r.open(path)) read_mass_update(r, field, relation, value, selection_type, changed, selection_changed);
}

// For example, 5 gives " 5 " and -12 gives "-12 ".
std::string Number_Line(int64_t v) { return (v >= 0 ? " " : "") + std::to_string(v) + " "; }

void List_Saved_Queries(ListControl& box, std::vector<std::string>& names) {
  List_Saved_Files(box, names, ".qry", false);
}

void List_Saved_Files(ListControl& box, std::vector<std::string>& names, const std::string& extension,
                      bool list_empty) {
  const std::string ext = nv::platform::ascii_upper(extension);
  // Starts with 11 empty names and grows by 10, so the size of the vector is not the number of
  // files; unused places stay empty.
  names.assign(11, std::string());
  box.clear();
  // The directory gives no order of its own: by name.
  std::vector<std::string> files;
  // With an error code in place of exceptions, a folder that cannot be opened simply gives an
  // empty list.
  std::error_code ec;
  for (std::filesystem::directory_iterator it(nv::shell::to_native_path(settings_folder()), ec), end;
       !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The strict length test keeps the subtraction from wrapping below zero and passes over a file
    // named by the extension alone.
    if (name.size() > ext.size() && nv::platform::ascii_upper(name.substr(name.size() - ext.size())) == ext &&
        it->is_regular_file(ec))
      files.push_back(name);
  }
  // Compares characters, not numbers: "1080000.qry" comes before "720000.qry".
  std::sort(files.begin(), files.end());
  int32_t index = 0;
  for (const std::string& name : files) {
    nv::platform::VbTextReader r;
    std::string first;
    // A file that cannot be opened leaves the line empty and is treated like one with an empty
    // first line.
    if (r.open(settings_folder() + name)) r.line_input(first);
    if (list_empty || !first.empty()) box.add_item(first, index);
    if (size_t(index) >= names.size()) names.resize(names.size() + 10);
    names[size_t(index)] = name;
    ++index;
  }
}

std::string New_Query_File_Path(const std::string& extension) {
  // At 13:05:09 the number is (46800 + 300 + 9) * 100 = 4710900, and the first name tried is
  // "4710900.qry".
  const NvLocalTime t = nv::platform::local_time();
  // Two saved in one hundredth, or at the same time on another day, would
  // share a name: the next number no file holds keeps the older one.
  int64_t n = (int64_t(t.hour) * 3600 + t.minute * 60 + t.second) * 100;
  std::error_code ec;
  for (;; ++n) {
    std::string path = settings_folder() + std::to_string(n) + extension;
    // Nothing is created here, so a second call before the caller writes the file can return the
    // same path. A failed check counts as not existing, which ends the loop.
    if (!std::filesystem::exists(nv::shell::to_native_path(path), ec)) return path;
  }
}

}  // namespace nv::editor
