#include "lists/list_seams.h"

#include <cmath>

#include "base/path_helpers.h"
#include "base/seam_binders.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "store/nv10gdi.h"

namespace nv::lists {
namespace {

std::string fac_row_name(int16_t row) {
  char buf[64] = {};
  GetFacVal(row, 0, buf, 1);
  return nv::shell::Buffer_To_Text(buf, 0);
}

// The facility table the store holds, by id.
std::string store_fac_name(int32_t id) {
  if (id == -2) return "Varies";
  int32_t rows = GetFacVal(0, 0, nullptr, 13);
  for (int16_t r = 1; r <= rows; ++r) {
    char none[64] = {};
    if (GetFacVal(r, 0, none, 2) == id) return fac_row_name(r);
  }
  return "";
}

int32_t store_fac_id(const std::string& name) {
  std::string want = nv::shell::Buffer_To_Text(name, 0);
  int32_t rows = GetFacVal(0, 0, nullptr, 13);
  for (int16_t r = 1; r <= rows; ++r) {
    if (fac_row_name(r) != want) continue;
    char none[64] = {};
    int32_t id = GetFacVal(r, 0, none, 2);
    return id < 0 ? 0 : id;
  }
  return 0;
}

// The plain read of the pipe table; the owner adds the questions and the
// messages of a missing or empty table.
int32_t read_pipe_table(std::string& path, int16_t) {
  if (path.empty()) {
    const auto& g = nv::shell::settings_globals();
    char item[260] = {};
    GetHdrVal(65, item);
    std::string name = nv::shell::Buffer_To_Text(item, 0);
    if (name.empty() || name == "0") name = "pipe";
    path = g.Property_Folder + name + ".ppf";
  }
  std::string file = nv::model::find_file_on_disk(path);
  if (file.empty()) return 0;
  return ReadPLut(file.c_str());
}

ListSeams defaults() {
  ListSeams s;
  s.Fac_Name = store_fac_name;
  s.Fac_ID_From_Name = store_fac_id;
  s.Load_Pipe_Table = read_pipe_table;
  // The store's layer registry; the lists pass buffers of 260 bytes, more
  // than a layer's file name holds.
  s.GetImgVal = [](int16_t record, char* text, int16_t code) { return ::GetImgVal(record, text, code); };
  s.Load_Data_List =
      nv::base::standin("ListSeams.Load_Data_List",
                        [](std::vector<DataList>&, int16_t&, const std::string&) -> int16_t { return 0; });
  s.Att_Settings = nv::base::standin("ListSeams.Att_Settings", [](int16_t) { return AttSettings{}; });
  s.Load_Application_Name =
      nv::base::standin("ListSeams.Load_Application_Name", [](int16_t) { return std::string(); });
  s.Recent_Values =
      nv::base::standin("ListSeams.Recent_Values", [](bool, int16_t) -> const std::array<std::string, 10>& {
        static const std::array<std::string, 10> none{};
        return none;
      });
  nv::base::apply_binders(s);
  return s;
}

}  // namespace

ListSeams& list_seams() {
  static ListSeams s = defaults();
  return s;
}

void reset_list_seams() { list_seams() = defaults(); }

}  // namespace nv::lists
