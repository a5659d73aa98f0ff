#include "data/attributes/ddf_file.h"

#include "base/path_helpers.h"
#include "base/text_conversion.h"
#include "platform/num_text.h"
#include "platform/vb_file.h"

namespace nv::data {

using nv::platform::VbTextReader;
using nv::shell::Buffer_To_Text;

int16_t int16_of(double v) {
  int16_t out = 0;
  return nv::platform::to_int16_half_even(v, out) ? out : int16_t(0);
}

std::string item_of_line(std::string_view line) {
  size_t b = line.find_first_not_of(" \t");
  if (b == std::string_view::npos) return "";
  std::string_view t = line.substr(b);
  if (t[0] == '"') {
    size_t q = t.find('"', 1);
    return std::string(t.substr(1, q == std::string_view::npos ? std::string_view::npos : q - 1));
  }
  t = t.substr(0, t.find(','));
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  return std::string(t);
}

std::string read_item(VbTextReader& in) {
  std::string line;
  in.line_input(line);
  return item_of_line(line);
}

int16_t read_int16_item(VbTextReader& in) {
  std::string item = read_item(in);
  size_t blank = item.find_first_of(" \t");
  return int16_of(nv::platform::vb_val(std::string_view(item).substr(0, blank)));
}

static std::string read_whole_line(VbTextReader& in) {
  std::string line;
  in.line_input(line);
  return line;
}

void read_field_def(VbTextReader& in, Att_Field_Def& def, bool width_as_line) {
  def = Att_Field_Def{};  // nothing carried over from an earlier read
  def.Field_Name = Buffer_To_Text(read_whole_line(in));
  def.Field_Type = read_int16_item(in);
  def.Field_Width = width_as_line ? int16_of(nv::platform::vb_val(read_whole_line(in))) : read_int16_item(in);
  def.Display_Text = Buffer_To_Text(read_whole_line(in));
  def.Display_Flag = read_int16_item(in) != 0 ? 1 : 0;
  def.Edit_Flag = read_int16_item(in) != 0 ? 1 : 0;
  def.Data_List_Name = Buffer_To_Text(read_whole_line(in));
}

int16_t Read_DDF_File(const std::string& path, std::vector<Att_Field_Def>& defs) {
  defs.assign(1, Att_Field_Def{});
  std::string on_disk = nv::model::find_file_on_disk(path);
  if (on_disk.empty()) return 0;
  VbTextReader in;
  if (!in.open(on_disk)) return 0;
  std::string version = read_item(in);
  int16_t n = read_int16_item(in);
  if (version != "9.0" || n < 1) return 0;
  defs.resize(size_t(n) + 1);
  for (int16_t i = 1; i <= n && !in.eof(); ++i) read_field_def(in, defs[size_t(i)], true);
  return n;
}

void print_number_line(nv::platform::VbTextWriter& out, double v) {
  out.print_line(nv::platform::print_form(v) + " ");
}

bool write_ddf_file(const std::string& path, const std::vector<Att_Field_Def>& defs, int16_t count) {
  nv::platform::VbTextWriter out;
  if (!out.open_replace(path)) return false;
  out.print_line("9.0");
  print_number_line(out, count);
  for (int16_t i = 1; i <= count && size_t(i) < defs.size(); ++i) {
    const Att_Field_Def& d = defs[size_t(i)];
    out.print_line(Buffer_To_Text(d.Field_Name));
    out.print_line(std::to_string(d.Field_Type));
    out.print_line(d.Field_Width != 0 ? std::to_string(d.Field_Width) : "");
    out.print_line(Buffer_To_Text(d.Display_Text));
    out.print_line(d.Display_Flag != 0 ? "1" : "0");
    out.print_line(d.Edit_Flag != 0 ? "1" : "0");
    out.print_line(Buffer_To_Text(d.Data_List_Name));
  }
  return out.close();
}

}  // namespace nv::data
