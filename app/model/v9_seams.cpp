#include "model/v9_seams.h"

#include "shell/text_conversion.h"
#include "store/nv10gdi.h"
#include "tables/facility_types.h"
#include "tables/property_tables.h"

namespace nv::model {
namespace {

V9Seams defaults() {
  V9Seams s;
  s.Init_Gtx_Record = [](int32_t) {};
  s.Init_Ugd_Record = [](int32_t) {};
  s.Init_Node_Record = [](int32_t, int16_t) {};
  s.Init_Pipe_Record = [](int32_t, int16_t, int16_t) {};
  s.Init_Cust_Record = [](int32_t, int16_t) {};
  // The two texts are what the store holds, as the feature operations
  // hand them out: the pipe's untrimmed, the customer's trimmed.
  s.Get_Pipe_Str = [](int32_t record, int32_t code) -> std::string {
    if (code != 43) return {};
    char buf[21];
    std::fill(buf, buf + 20, ' ');
    buf[20] = '\0';
    GetPdtVal(record, buf, 43);
    buf[20] = '\0';
    return std::string(buf);
  };
  s.Get_Cust_Str = [](int32_t record, int32_t code) -> std::string {
    if (code != 422) return {};
    char buf[42] = {};
    GetCdtVal(record, buf, 422);
    buf[41] = '\0';
    return nv::shell::Buffer_To_Text(buf, 0);
  };
  s.CMD_Tap_Pipe = [](int32_t, int32_t& node, int16_t, int16_t, double, double, float) { node = 0; };
  s.Undo_Add_Entry = [](int16_t, int32_t) {};
  s.Load_Att_Data_Lists = [](AttLinkSettings&) {};
  s.Open_Att_DB = [](int16_t, AttLinkSettings&, int16_t, int16_t, const std::string&) {};
  s.Check_Property_Tables = [](int16_t mode) { nv::tables::Check_Property_Tables(mode); };
  s.Apply_Fac_Defaults = [] { nv::tables::Apply_Fac_Defaults(); };
  s.Save_Preview = [](const std::string&) {};
  return s;
}

}  // namespace

V9Seams& v9_seams() {
  static V9Seams s = defaults();
  return s;
}

void reset_v9_seams() { v9_seams() = defaults(); }

}  // namespace nv::model
