#include "editing/panel_values.h"

#include "base/text_conversion.h"
#include "proptables/table_codes.h"

namespace nv::editor {

std::string fmt_q(double v, int16_t q) { return nv::tables::format_number(v, nv::shell::Get_Num_Format(q)); }
std::string fmt_p(double v, const char* pattern) { return nv::tables::format_number(v, pattern); }
std::string plain(double v) { return nv::tables::format_single(float(v)); }
std::string with_unit(const std::string& number, const std::string& unit) { return number + " " + unit; }

}  // namespace nv::editor
