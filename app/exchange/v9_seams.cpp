#include "exchange/v9_seams.h"

#include "base/seam_binders.h"
#include "editing/annotation_records.h"
#include "editing/edit_customers.h"
#include "editing/edit_nodes.h"
#include "editing/edit_pipes.h"
#include "editor/tap_pipe.h"
#include "proptables/facility_types.h"
#include "proptables/property_tables.h"

namespace nv::model {
namespace {

V9Seams defaults() {
  V9Seams s;
  s.Init_Gtx_Record = [](int32_t record) { nv::editor::Init_Gtx_Record(record); };
  s.Init_Ugd_Record = [](int32_t record) { nv::editor::Init_Ugd_Record(record); };
  s.Init_Node_Record = [](int32_t record, int16_t copy_last) {
    nv::editor::Init_Node_Record(record, copy_last);
  };
  s.Init_Pipe_Record = [](int32_t record, int16_t kind, int16_t copy_last) {
    nv::editor::Init_Pipe_Record(record, copy_last, kind);
  };
  s.Init_Cust_Record = [](int32_t record, int16_t copy_last) {
    nv::editor::Init_Cust_Record(record, copy_last);
  };
  s.Get_Pipe_Str = [](int32_t record, int32_t code) { return nv::editor::Get_Pipe_Str(record, code); };
  s.Get_Cust_Str = [](int32_t record, int32_t code) { return nv::editor::Get_Cust_Str(record, code); };
  // The importers' tap: the pipe and the point given, so it never waits.
  s.CMD_Tap_Pipe = [](int32_t link, int32_t& node, int16_t undo, int16_t mode, double x, double y, float z) {
    nv::editor::CMD_Tap_Pipe(link, node, undo, mode, x, y, z);
  };
  s.Undo_Add_Entry = nv::base::standin("V9Seams.Undo_Add_Entry", [](int16_t, int32_t) {});
  s.Load_Att_Data_Lists = nv::base::standin("V9Seams.Load_Att_Data_Lists", [](AttLinkSettings&) {});
  s.Open_Att_DB = nv::base::standin("V9Seams.Open_Att_DB",
                                    [](int16_t, AttLinkSettings&, int16_t, int16_t, const std::string&) {});
  s.Check_Property_Tables = [](int16_t mode) { nv::tables::Check_Property_Tables(mode); };
  s.Apply_Fac_Defaults = [] { nv::tables::Apply_Fac_Defaults(); };
  s.Save_Preview = nv::base::standin("V9Seams.Save_Preview", [](const std::string&) {});
  return s;
}

}  // namespace

V9Seams& v9_seams() {
  static V9Seams s = defaults();
  return s;
}

void reset_v9_seams() { v9_seams() = defaults(); }

}  // namespace nv::model
