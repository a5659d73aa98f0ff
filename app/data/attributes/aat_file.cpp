#include "data/attributes/aat_file.h"

#include "base/path_helpers.h"
#include "base/text_conversion.h"
#include "data/attributes/att_types.h"
#include "data/attributes/data_lists.h"
#include "data/attributes/ddf_file.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"

namespace nv::data {

namespace {

using nv::platform::VbTextReader;
using nv::platform::VbTextWriter;

// A value stands on one line: a line break inside one (a multi-line SQL
// statement) is written as a blank, which SQL reads alike, so the values
// after it keep their places.
std::string one_line(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += (c == '\r' || c == '\n') ? ' ' : c;
  }
  return out;
}

void write_kind(VbTextWriter& out, const AttKindState& k, const std::string& model) {
  const Att_Settings& s = k.settings;
  int16_t type = s.Use_Model_Folder == 1 ? int16_t(-s.File_Type) : s.File_Type;
  print_number_line(out, type);
  std::string file = s.File_Name;
  if (s.Use_Model_Folder == 1)
    file = nv::model::Get_Dir_Part(model) + "\\" +
           nv::shell::Buffer_To_Text(nv::model::Get_File_Part(s.File_Name));
  out.print_line(one_line(file));
  out.print_line(one_line(s.Key_Field));
  out.print_line(one_line(s.Load_Field));
  out.print_line(one_line(s.Load_Units));
  out.print_line(one_line(s.SQL_Text));
  print_number_line(out, s.Update_By);
  out.print_line(one_line(s.Update_Field_1));
  out.print_line(one_line(s.Update_Field_2));
  print_number_line(out, s.Zero_Loads);
  out.print_line(one_line(s.Desc_Field));
  print_number_line(out, s.Link_On);
  int16_t count = is_stored_def_type(type) ? s.Field_Count : int16_t(-1);
  print_number_line(out, count);
  for (int16_t i = 1; i <= count; ++i) {
    Att_Field_Def d = size_t(i) < k.Field_Defs.size() ? k.Field_Defs[size_t(i)] : Att_Field_Def{};
    out.print_line(one_line(d.Field_Name));
    print_number_line(out, d.Field_Type);
    print_number_line(out, d.Field_Width);
    out.print_line(one_line(d.Display_Text));
    print_number_line(out, d.Display_Flag);
    print_number_line(out, d.Edit_Flag);
    out.print_line(one_line(d.Data_List_Name));
  }
}

std::string line_of(VbTextReader& in) {
  std::string t;
  in.line_input(t);
  return t;
}

std::string item_of(VbTextReader& in) { return read_item(in); }

void read_kind(VbTextReader& in, AttKindState& k) {
  AttKindState fresh;  // the section replaces the whole record, run-time state cleared
  Att_Settings& s = fresh.settings;
  s.File_Type = read_int16_item(in);
  s.File_Name = line_of(in);
  s.Key_Field = line_of(in);
  s.Load_Field = line_of(in);
  s.Load_Units = item_of(in);
  s.SQL_Text = line_of(in);
  s.Update_By = read_int16_item(in);
  s.Update_Field_1 = item_of(in);
  s.Update_Field_2 = item_of(in);
  s.Zero_Loads = read_int16_item(in);
  s.Desc_Field = line_of(in);
  s.Link_On = read_int16_item(in);
  s.Field_Count = read_int16_item(in);
  // A damaged count is kept as read, but only the definitions the file
  // holds are read; the others stay empty.
  if (s.Field_Count > 0) {
    fresh.Field_Defs.resize(size_t(s.Field_Count) + 1);
    for (int16_t i = 1; i <= s.Field_Count && !in.eof(); ++i)
      read_field_def(in, fresh.Field_Defs[size_t(i)], false);
  }
  if (s.File_Type < 0) {
    s.File_Type = int16_t(-s.File_Type);
    s.Use_Model_Folder = 1;
  }
  if (is_linked_type(s.File_Type)) Load_Att_Data_Lists(s, fresh.Field_Defs, fresh.Data_Lists);
  k = std::move(fresh);
}

}  // namespace

bool Att_Settings_IO(const std::string& model, int16_t action, const std::string& write_to) {
  AttState& st = att_state();
  std::string path = action == 0 && !write_to.empty() ? write_to : model + ".aat";
  if (action == 0) {
    VbTextWriter out;
    bool ok = out.open_replace(path);
    if (ok) {
      out.print_line("10.0");
      print_number_line(out, kAttKinds);
      for (const AttKindState& k : st.kinds) write_kind(out, k, model);
      ok = out.close();
    }
    // A model saved without its attribute settings would reopen with no
    // tables attached: the save counts this box as a file not written.
    if (!ok)
      nv::platform::msg_box("The Attribute Settings Could Not Be Saved - " + path + "...", "Norvanta Error...",
                            NV_MB_CRITICAL);
    return ok;
  }
  std::string on_disk = nv::model::find_file_on_disk(path);
  if (on_disk.empty()) {
    for (AttKindState& k : st.kinds) k = AttKindState{};
    return true;
  }
  VbTextReader in;
  if (!in.open(on_disk)) return true;
  line_of(in);  // the version: every version has this layout
  int16_t sections = read_int16_item(in);
  // Every counted section is assigned, a short file leaving values empty;
  // sections past the third are read and dropped.
  for (int16_t i = 0; i < sections; ++i) {
    if (i < kAttKinds) {
      read_kind(in, st.kinds[size_t(i)]);
    } else {
      if (in.eof()) break;
      AttKindState dropped;
      read_kind(in, dropped);
    }
  }
  return true;
}

}  // namespace nv::data
