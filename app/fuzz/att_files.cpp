// The attribute files' readers: a model's attribute settings (.aat), a
// definition (.ddf), a data list (.lst) and a CSV attribute table (its
// header, index and values), each read from the input, the settings also
// written out again.
#include "base/shell_globals.h"
#include "data/attributes/aat_file.h"
#include "data/attributes/att_types.h"
#include "data/attributes/csv_att.h"
#include "data/attributes/data_lists.h"
#include "data/attributes/ddf_file.h"
#include "platform/fuzz/fuzz_input.h"

#define NV_STR2(x) #x
#define NV_STR(x) NV_STR2(x)

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::platform::set_hooks(nv::fuzz::quiet_hooks());
  nv::shell::settings_globals().Datalists_Folder = nv::fuzz::scratch_dir() + "/";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string reader = NV_STR(NV_FUZZ_READER);
  if (reader == "aat") {
    nv::fuzz::write_file("m.aat", data, size);
    nv::data::Att_Settings_IO(nv::fuzz::scratch_path("m"), 1);
    nv::data::Att_Settings_IO(nv::fuzz::scratch_path("out"), 0);
    nv::data::reset_att_state();
  } else if (reader == "ddf") {
    std::vector<nv::data::Att_Field_Def> defs;
    int16_t n = nv::data::Read_DDF_File(nv::fuzz::write_file("d.ddf", data, size), defs);
    nv::data::write_ddf_file(nv::fuzz::scratch_path("out.ddf"), defs, n);
  } else if (reader == "csv_att") {
    nv::data::CsvFile file{std::string(reinterpret_cast<const char*>(data), size)};
    std::vector<nv::data::Att_Field_Def> defs;
    int16_t n = nv::data::CSV_DB_Read_Fields(file, defs);
    nv::data::CsvIndex index;
    int32_t lines = nv::data::CSV_DB_Build_Index(file, 1, index, n);
    for (int32_t e = 0; e <= lines && size_t(e) < index.entries.size(); ++e)
      nv::data::CSV_DB_Read_Value(file, n, index.entries[size_t(e)], n);
    nv::data::CSV_DB_Find_Key("1", lines, index);
  } else {
    nv::fuzz::write_file("l.lst", data, size);
    std::vector<nv::data::Data_List> lists;
    int16_t count = 0;
    nv::data::Load_Data_List(lists, count, "l");
  }
  return 0;
}
