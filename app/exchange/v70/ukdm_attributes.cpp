#include "exchange/v70/ukdm_attributes.h"

#include <cmath>

#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "editing/edit_customers.h"
#include "editing/edit_pipes.h"
#include "exchange/v70/att_conversion.h"
#include "exchange/v70/ukdm_codes.h"
#include "store/nv10gdi.h"

namespace nv::model::v70 {
namespace {

// Segment blocks of a UK record: the n-th block is used when the item has
// at least n segments, and every block carries the record's values.
template <typename R>
void set_segments(RowValues& row, const R& r, int32_t segments, int blocks) {
  for (int n = 1; n <= blocks; ++n) {
    const std::size_t e = std::size_t(n - 1);
    const std::string k = std::to_string(n);
    row.set_int(("SEG_IDX_" + k).c_str(), segments >= n ? n : 0);
    row.set(("LENGTH_" + k).c_str(), r.length[e]);
    row.set_int(("SURFACE_" + k).c_str(), r.surface[e]);
    row.set_int(("OWNER_" + k).c_str(), r.owner[e]);
    row.set_int(("ORIENT_" + k).c_str(), r.orient[e]);
    row.set_int(("JOINT_" + k).c_str(), r.joint[e]);
    row.set_int(("PACKAGE_" + k).c_str(), r.package[e]);
    row.set_int(("RESTATE_" + k).c_str(), UKDM_Restate_Code(r.restate[e]));
  }
}

// A polyline's own run of vertices holds its markers; an arc's fields name
// no run (0 and its centre), and a straight link has none.
int32_t link_segments(int32_t link) {
  char none[64] = {};
  const auto first = static_cast<int32_t>(GetPdtVal(link, none, 106));
  const auto last = static_cast<int32_t>(GetPdtVal(link, none, 107));
  if (static_cast<int32_t>(GetPdtVal(link, none, 28)) != 4 || first <= 0 || last < first) return 1;
  return GetVtxAttCount(first, last) + 1;
}

// A service line's markers lie in its run of vertices (fields 451 and 452).
int32_t service_segments(int32_t cust) {
  char none[64] = {};
  const auto first = static_cast<int32_t>(GetCdtVal(cust, none, 451));
  const auto last = static_cast<int32_t>(GetCdtVal(cust, none, 452));
  if (first <= 0 || last < first) return 1;
  return GetVtxAttCount(first, last) + 1;
}

}  // namespace

int16_t Convert_Pipe_Att_UKDM(const std::string& old_model, const std::string& new_model) {
  char none[64] = {};
  const auto items = static_cast<int32_t>(GetPdtVal(0, none, 100));
  const AttFrame fr{1, 7, "ukdm_def_p.ddf", ".pdb", ".pt1", sizeof(UK_Pipe_Att_Record), false, nullptr, ""};
  return convert_att_file(fr, old_model, new_model, items, [](int32_t i, const Records70& old, const Records70*,
                                                               RowValues& row) {
    // A link is made with its old record's number as internal ID.
    char none[64] = {};
    const auto id = static_cast<int32_t>(GetPdtVal(i, none, 1));
    const auto r = old.get<UK_Pipe_Att_Record>(id > 0 ? id : i);
    // The item's own Link ID, which the import gave it: the record's old
    // text would tie the row to no link.
    row.set("LINK_ID", nv::shell::Buffer_To_Text(nv::editor::Get_Pipe_Str(i, 43)));
    set_text(row, "ADD_NUMBER", r.add_number);
    set_text(row, "ADDRESS", r.address);
    set_text(row, "ALIAS", r.alias);
    row.set_int("BOM_OK", r.bom_ok);
    row.set_int("CON_TYPE", r.con_type);
    set_stored(row, "CON_SIZE", r.con_size);
    row.set_int("PROD_TYPE", r.prod_type);
    set_segments(row, r, link_segments(i), 5);
  });
}

int16_t Convert_Cust_Att_UKDM(const std::string& old_model, const std::string& new_model) {
  char none[64] = {};
  const auto items = static_cast<int32_t>(GetCdtVal(0, none, 448));
  const AttFrame fr{0, 7, "ukdm_def_c.ddf", ".cdb", ".ct1", sizeof(UK_Cust_Att_Record), false, nullptr, ""};
  return convert_att_file(fr, old_model, new_model, items, [](int32_t i, const Records70& old, const Records70*,
                                                               RowValues& row) {
    const auto r = old.get<UK_Cust_Att_Record>(i);
    row.set("LINK_ID", nv::shell::Buffer_To_Text(nv::editor::Get_Cust_Str(i, 422)));
    set_text(row, "ADD_NUMBER", r.add_number);
    set_text(row, "ADDRESS", r.address);
    set_text(row, "ALIAS", r.alias);
    row.set_int("BOM_OK", r.bom_ok);
    row.set_int("ALLOW_CALC", r.calculate == 0 ? 0 : 2);
    row.set_int("SERV_TYPE", r.serv_type);
    row.set_int("PROD_TYPE", r.prod_type);
    row.set_int("CONNECT", r.connect);
    row.set_int("GOVERNOR", r.governor);
    row.set_int("TERM", UKDM_Term_Meter_Code(r.term));
    row.set_int("METER", UKDM_Term_Meter_Code(r.meter));
    row.set_int("HOUSING", UKDM_Housing_Code(r.housing));
    row.set("DP_MAX_1", r.dp_max_1);
    set_segments(row, r, service_segments(i), 10);
    int counts[11] = {};
    for (int n = 1; n <= 10; ++n) {
      const std::size_t e = std::size_t(n - 1);
      const std::string k = std::to_string(n);
      set_stored(row, ("SIZE_" + k).c_str(), r.size[e]);
      row.set_int(("SIZE_GP_" + k).c_str(), r.size_gp[e]);
      row.set_int(("FITTING_" + k).c_str(), r.fitting[e]);
      row.set_int(("FTG_SEG_" + k).c_str(), r.ftg_seg[e]);
      if (r.ftg_seg[e] >= 1 && r.ftg_seg[e] <= 10) ++counts[r.ftg_seg[e]];
    }
    for (int n = 1; n <= 10; ++n) row.set_int(("FTG_CNT_" + std::to_string(n)).c_str(), counts[n]);
    row.set("GOV_SET_P", r.gov_set_p);
    // The load the old customer file gave, kept in the row before the
    // service line's own load replaces it.
    char buffer[64] = {};
    row.set("HOURLY_Q", num_text(GetCdtVal(i, buffer, 404)));
    GetCdtVal(i, buffer, 405);
    row.set("HOURLY_QUS", text_of(buffer, 10));
    // Diversity types 1 to 4 become 11 to 14; any other keeps the
    // application the import gave, as no list names 10 or beyond 14.
    if (r.diversity >= 1 && r.diversity <= 4) SetCdtVal(i, 403, "", r.diversity + 10);
    const std::string units = trimmed(r.load_units);
    SetCdtVal(i, 404, "", std::isfinite(r.load) ? r.load : 0);
    SetCdtVal(i, 405, nv::shell::Make_Dll_Buffer(units).c_str(), 0);
    float heating = 0;
    SetCdtVal(i, 444, "", nv::shell::Get_Unit_Factor("QUS", units, heating));
  });
}

}  // namespace nv::model::v70
