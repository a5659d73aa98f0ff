/*
 * Builds the starting design record of a customer in a linked attribute table, for a single new
 * service or for a whole model at once. Add_Cust_Service_Att writes the defaults and link first,
 * then the segment fields, the length and the main's address, and clears the results last. Its
 * writes name no link and go to the customer row found last, so the order of searches matters.
 * Init_Design_Records walks the live pipes or customers of the store and has each customer's row
 * measured after it is written.
 */
#include "analysis/design/cust_service_att.h"

#include <cmath>

#include "analysis/design/att_segments.h"
#include "analysis/design/design_method.h"
#include "analysis/design/segment_upkeep.h"
#include "base/geometry_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "data/attributes/att_types.h"
#include "data/attributes/record_access.h"
#include "editing/edit_customers.h"
#include "editing/edit_pipes.h"
#include "editing/edit_seams.h"
#include "platform/num_text.h"
#include "store/nv10gdi.h"

namespace nv::analysis::design {

void Add_Cust_Service_Att(int32_t customer, const std::string& link_in, const std::string& main_in,
                          const std::vector<std::string>& defaults, double service_length) {
  using namespace nv::data;
  const int16_t type = nv::editor::Att_File_Type(kAttCust);
  if (type != kAttLinked && type != kAttLinkedUK && type != kAttLinkedUS) return;
  const std::string link = nv::shell::Buffer_To_Text(link_in, 0),
                    main = nv::shell::Buffer_To_Text(main_in, 0);
  if (Write_Att_Defaults(kAttCust, link, defaults) == 0) return;
  auto set = [](const std::string& name, const std::string& value) {
    Update_Att_Value(kAttCust, "", name, 0, value);
  };
  set("LINK_ID", link);
  // A plain linked table gets no more than the defaults and the link; the fields below are for the
  // UK and US types.
  if (type == kAttLinked) return;
  const bool uk = type == kAttLinkedUK;
  set("ADD_NUMBER", "");
  set("ALIAS", "");
  if (uk) set("BOM_OK", "1");
  set("SEG_IDX_1", "1");
  // Only set 1 starts in use. An index of 0 marks a set as free, and Order_Segment_Sets skips it.
  for (int n = 2; n <= kServiceSets; ++n) {
    set(family_field("SEG_IDX", n), "0");
    if (uk) {
      set(family_field("SIZE", n), "");
      set(family_field("LENGTH", n), "0");
    }
  }
  if (uk) set("COMP_SEG_1", "0"), set("COMP_SEG_2", "0");
  for (int n = 1; n <= kServiceSets; ++n) set(family_field("FTG_SEG", n), "0");
  const auto& mv = nv::shell::model_values();
  double length = 0;
  if (uk) {
    length = nv::shell::Calc_Distance(service_length, 0, 0, 0, 2, 0, 0);
  } else {
    const double lus = nv::shell::Get_Unit_Factor("LUS", mv.Length_Units);
    // The absolute value keeps the length positive when the coordinate factor is negative, and a
    // zero unit factor is replaced by 1. A factor of -2, a distance of 30 and a zero unit factor
    // give 60.
    length = std::fabs(mv.Coord_Unit_Factor) * service_length / (lus != 0 ? lus : 1);
  }
  set("LENGTH_1", nv::platform::number_written(length));
  // The address of the supply main, read before the customer's row is
  // found again.
  std::string address, number, alias;
  bool main_found = false;
  if (!main.empty() && Find_Att_Record(kAttPipe, main, 1)) {
    main_found = true;
    address = Get_Att_Value(kAttPipe, "ADDRESS", 0);
    number = Get_Att_Value(kAttPipe, "ADD_NUMBER", 0);
    alias = Get_Att_Value(kAttPipe, "ALIAS", 0);
  }
  if (!Find_Att_Record(kAttCust, link, 1)) return;
  if (main_found) {
    set("ADDRESS", address);
    // Under method 100 a UK row takes only the main's ADDRESS and keeps the blank number and alias
    // set above.
    if (mv.Design_Method == (uk ? 101 : 102)) {
      set("ADD_NUMBER", number);
      set("ALIAS", alias);
    }
  }
  set("GOVERNOR", "");
  set("GOV_SET_P", "0");
  // The results cleared on this customer's own row, the first size kept.
  if (begin_att_edit(kSegCust)) {
    Clear_Service_Results(1, customer);
    store_att_edit(kSegCust);
  }
}

void Init_Design_Records(int16_t kind) {
  using namespace nv::data;
  char t[257] = {};
  const auto trimmed = [](const std::string& v) { return nv::shell::Buffer_To_Text(v, 0); };
  // What the records' fields could not hold is said once, after them.
  att_write_tally() = {};
  // The destructor speaks on each way out, the early return of the pipe branch included.
  struct SaidAfter {
    ~SaidAfter() { Say_Att_Refusals("Design Records Initialised"); }
  } said;
  if (kind == kAttPipe) {
    const int32_t pipes = int32_t(GetPdtVal(0, t, 100));
    for (int32_t p = 1; p <= pipes; ++p)
      if (GetPdtChanged(p) >= 0)
        Init_Pipe_Att_Record(trimmed(nv::editor::Get_Pipe_Str(p, 43)), float(GetPdtVal(p, t, 9)), {});
    return;
  }
  if (kind != kAttCust) return;
  const int32_t customers = int32_t(GetCdtVal(1, t, 448));
  for (int32_t c = 1; c <= customers; ++c) {
    if (GetCdtChanged(c) < 0) continue;
    const std::string link = trimmed(nv::editor::Get_Cust_Str(c, 422));
    const int32_t main = int32_t(GetCdtVal(c, t, 433));
    const std::string main_link = main > 0 ? trimmed(nv::editor::Get_Pipe_Str(main, 43)) : std::string();
    // The zero length is a starting value only. The row has to exist before the next call can
    // measure the drawn line into it.
    Add_Cust_Service_Att(c, link, main_link, {}, 0);
    // Its length along the service line as drawn, bends and all.
    Update_Service_Seg_Lengths(c, link, 0, 1);
  }
}

}  // namespace nv::analysis::design
