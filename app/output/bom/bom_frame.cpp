#include "output/bom/bom_frame.h"

#include <algorithm>
#include <cmath>

#include "base/model_store_calls.h"
#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"

namespace nv::output {

std::string bom_path(const std::string& model) { return model + ".bom.csv"; }

bool bom_refused(const std::string& model) {
  // A length that is no number was counted as 0 of its size: the records
  // past their range are named, as the exports name them, and no bill is
  // written.
  if (nv::shell::Records_Past_Range_Look() > 0) {
    nv::platform::msg_box(nv::shell::Records_Past_Range_Text(true, " - No Bill Of Materials Was Written:"),
                          "Norvanta Error...", NV_MB_OK | NV_MB_CRITICAL);
    return true;
  }
  if (nv::model::File_Exists(bom_path(model), 1) != 2) return false;
  nv::platform::msg_box(
      "The Output File, " + bom_path(model) + ", Is Open Or Set As Read Only - Cannot Continue...",
      "Norvanta Error...", NV_MB_OK | NV_MB_CRITICAL);
  return true;
}

std::string bom_cell(std::string_view text) {
  if (text.find_first_of(",\"") == std::string_view::npos) return std::string(text);
  std::string q = "\"";
  for (char c : text) {
    if (c == '"') q += '"';
    q += c;
  }
  return q + "\"";
}

void append_bom_line(std::string& out, const std::vector<std::string>& cells) {
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i) out += ',';
    out += bom_cell(cells[i]);
  }
  out += "\r\n";
}

std::string bom_quantity(double quantity) {
  const float d = nv::shell::model_values().Decimals_Table[2];
  const int decimals = std::isfinite(d) && d > 0 ? std::min(int(d), 15) : 0;
  if (!std::isfinite(quantity)) quantity = 0;
  return nv::platform::format_fixed(quantity, decimals);
}

bool write_bom_file(const std::string& model, const std::string& text) {
  if (nv::platform::replace_file_contents(nv::shell::to_native_path(bom_path(model)), text)) return true;
  nv::platform::msg_box("The Output File, " + bom_path(model) + ", Could Not Be Written - Cannot Continue...",
                        "Norvanta Error...", NV_MB_OK | NV_MB_CRITICAL);
  return false;
}

}  // namespace nv::output
