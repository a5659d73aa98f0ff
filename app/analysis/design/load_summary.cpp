#include "analysis/design/load_summary.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "analysis/design/design_seams.h"
#include "analysis/design/uk_reports.h"
#include "base/model_store_calls.h"
#include "base/path_helpers.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "data/attributes/att_types.h"
#include "data/attributes/data_lists.h"
#include "data/attributes/record_access.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "store/nv10gdi.h"

namespace nv::analysis::design {

namespace {

int decimals_of(int16_t quantity) {
  const std::string pattern = nv::shell::Get_Num_Format(quantity);
  const size_t dot = pattern.find('.');
  return dot == std::string::npos ? 0 : int(pattern.size() - dot - 1);
}

std::string node_text(int32_t node, int32_t code) {
  char t[257] = {};
  GetNdtVal(node, t, code);
  return nv::shell::Buffer_To_Text(t);
}

// The line of cells, each quoted only when a comma or quote would split it.
std::string line_of(const std::vector<std::string>& cells) {
  std::string line;
  for (size_t i = 0; i < cells.size(); ++i) line += (i ? "," : "") + report_text_cell(cells[i]);
  return line;
}

}  // namespace

void Sort_Load_Summary(int32_t count, std::vector<std::string>& names, std::vector<std::string>& rows) {
  const int32_t n = std::clamp<int32_t>(count, 0, int32_t(std::min(names.size(), rows.size())) - 1);
  std::vector<std::pair<std::string, std::string>> entries;
  for (int32_t i = 1; i <= n; ++i)
    entries.emplace_back(std::move(names[size_t(i)]), std::move(rows[size_t(i)]));
  // By character code, so capitals come before small letters; equal names
  // keep their node order.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (int32_t i = 1; i <= n; ++i) {
    names[size_t(i)] = std::move(entries[size_t(i - 1)].first);
    rows[size_t(i)] = std::move(entries[size_t(i - 1)].second);
  }
}

int16_t Write_Load_Summary(const std::string& model) {
  // Without an open model there is nothing to summarise, and no place for it.
  if (nv::shell::Buffer_To_Text(model).empty()) return -1;
  const std::string path = model + ".lsm.csv";
  // A value past its field's range would be listed as another value (a
  // load that is no number as an empty cell, totalled as none): the records
  // are named, as the exports name them, and no summary is written.
  if (nv::shell::Records_Past_Range_Look() > 0) {
    nv::platform::msg_box(nv::shell::Records_Past_Range_Text(true, " - No Load Summary Was Written:"),
                          "Norvanta Error...", NV_MB_CRITICAL);
    return -1;
  }
  if (nv::model::File_Exists(path, 1) == 2) {
    nv::platform::msg_box("The Output File, " + path + ", Is Open Or Set As Read Only - Cannot Continue...",
                          "Norvanta Error...", NV_MB_CRITICAL);
    return -1;
  }
  const int16_t pointer = nv::shell::Set_Busy_Pointer(-1);
  char t[257] = {};
  const int32_t N = std::max<int32_t>(0, int32_t(GetNdtVal(0, t, 368)));
  const int d8 = decimals_of(8), d7 = decimals_of(7);

  // The node attribute table, when it is on and attached: its fields from
  // the second give the extra columns, its rows are found by the key its
  // file type uses, and LSM_OK (when the table has it) leaves nodes out.
  using namespace nv::data;
  const AttKindState& k = att_state().kinds[size_t(kAttNode)];
  const bool in_use = att_link_on(kAttNode) != 0 && att_attached(kAttNode) != 0;
  const int16_t type = att_file_type(kAttNode);
  const bool by_id = is_linked_type(type),
             by_name = type == kAttDbase3 || type == kAttDbase4 || type == kAttExcel8;
  const int32_t fields =
      in_use ? std::clamp<int32_t>(k.settings.Field_Count, 0, int32_t(k.Field_Defs.size()) - 1) : 0;
  const bool has_lsm_ok = in_use && Find_Att_Field(kAttNode, "LSM_OK") > 0;
  std::vector<std::string> header{"Location", "Rating", "Pressure"};
  for (int32_t f = 2; f <= fields; ++f)
    header.push_back(nv::shell::Buffer_To_Text(k.Field_Defs[size_t(f)].Display_Text));
  const size_t width = header.size();

  std::vector<std::string> names(1), rows(1);
  double total_base = 0, total_own = 0;
  std::string unit;
  bool one_unit = true;
  for (int32_t i = 1; i <= N; ++i) {
    if (GetNdtChanged(i) < 0 || GetFacReportNode(i) == 0) continue;
    const double L = GetNdtVal(i, t, 305);
    if (!(L < 0)) continue;
    const std::string name = node_text(i, 301);
    bool found = false;
    if (in_use && (by_id || by_name)) {
      const std::string key = by_id ? nv::platform::format_double(GetNdtVal(i, t, 377)) : name;
      found = Find_Att_Record(kAttNode, key, 1);
      if (found && has_lsm_ok && nv::shell::Text_To_Num(Get_Att_Value(kAttNode, "LSM_OK", 0)) == 0) continue;
    }
    const double R = std::fabs(L);
    const std::string U = node_text(i, 309);
    std::vector<std::string> cells{
        name, nv::platform::format_fixed(R, d8) + " " + U,
        nv::platform::format_fixed(GetNdtVal(i, t, 302), d7) + " " + node_text(i, 304)};
    for (int32_t f = 2; found && f <= fields; ++f)
      cells.push_back(
          nv::shell::Buffer_To_Text(Get_Att_Value(kAttNode, k.Field_Defs[size_t(f)].Field_Name, 0)));
    // Every row as wide as the header, found or not.
    cells.resize(width);
    if (names.size() > 1 && U != unit) one_unit = false;
    unit = U;
    total_own += R;
    total_base += R * GetNdtVal(i, t, 363);
    names.push_back(name);
    rows.push_back(line_of(cells));
  }
  const int32_t count = int32_t(names.size()) - 1;
  Sort_Load_Summary(count, names, rows);
  // Loads of one unit total in it; mixed units total in the base flow
  // unit, cubic feet per hour, which the unit factors convert to.
  std::vector<std::string> total{"Total",
                                 count == 0 ? nv::platform::format_fixed(0, d8) + " "
                                 : one_unit ? nv::platform::format_fixed(total_own, d8) + " " + unit
                                            : nv::platform::format_fixed(total_base, d8) + " CFH",
                                 ""};
  total.resize(width);
  nv::platform::VbTextWriter out;
  bool ok = out.open_replace(path);
  if (ok) {
    out.print_line(line_of(header));
    for (int32_t r = 1; r <= count; ++r) out.print_line(rows[size_t(r)]);
    out.print_line(line_of(total));
    ok = out.close();
  }
  nv::shell::Set_Busy_Pointer(pointer);
  if (!ok) {
    nv::platform::msg_box("The Output File, " + path + ", Is Open Or Set As Read Only - Cannot Continue...",
                          "Norvanta Error...", NV_MB_CRITICAL);
    return -1;
  }
  design_seams().Show_Load_Summary(path);
  return 0;
}

}  // namespace nv::analysis::design
