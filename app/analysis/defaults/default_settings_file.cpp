// A named set of the default values dialog's controls, kept as a .dfs file:
// one value a line, CR LF, numbers in print form (" 1 ", "-1 "). The file
// holds the controls, not the stored defaults: reading it changes only what
// the dialog shows.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <cctype>

#include "analysis/defaults/SetDefaults.h"
#include "analysis/defaults/default_values_rows.h"
#include "base/chooser_lists.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_messages.h"
#include "base/text_conversion.h"
#include "choosers/choose_file.h"
#include "model/settings_fields.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"

namespace nv::analysis {
namespace {

std::string trimmed(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
  return s.substr(a, b - a);
}
std::string print_form(int64_t v) { return nv::platform::vb_str(double(v)) + " "; }

// A check line: 0, 1 or 2 (grey) is taken; a line without a number clears
// the box; any other number is refused.
bool put_check(QCheckBox* c, const std::string& line) {
  double v = 0;
  if (!nv::platform::parse_double(line, v)) {
    if (nv::platform::vb_val(line) == 0 && line.find_first_of("0123456789") == std::string::npos) {
      set_check_state(c, 0);
      return true;
    }
    return false;
  }
  if (v != 0 && v != 1 && v != 2) return false;
  set_check_state(c, int32_t(v));
  return true;
}
bool put_code(QComboBox* c, const std::string& line) {
  int64_t v = 0;
  if (!nv::platform::parse_int(line, v) || v < INT16_MIN || v > INT16_MAX) return false;
  select_code(c, int32_t(v));
  return true;
}
void put_equation(QComboBox* c, const std::string& line) {
  int16_t code = 0;
  nv::platform::to_int16_half_even(nv::shell::Text_To_Num(line), code);
  select_code(c, code);
}
void put_text(QComboBox* c, const std::string& line) {
  if (c->count() > 0) select_text(c, line);
}

}  // namespace

void SetDefaults::Default_Settings_IO(int16_t action, const std::string& file_name) {
  if (!file_name.empty()) {
    Settings_File_Name = file_name;
  } else {
    Settings_File_Name = nv::shell::settings_globals().Support_Settings_Folder + "*.dfs";
    int16_t result = 0;
    nv::shell::Choose_File(Settings_File_Name, "Default Settings Filename...", action == 0 ? 2 : 0, result,
                           nv::shell::kFileChooser);
    if (nv::shell::settings_globals().Dialog_Result == -1 || result == -1) return;
  }
  if (action == 0) {
    std::string upper =
        Settings_File_Name.size() >= 4 ? Settings_File_Name.substr(Settings_File_Name.size() - 4) : "";
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char ch) { return char(std::toupper(ch)); });
    if (upper != ".DFS") Settings_File_Name += ".dfs";
    nv::platform::VbTextWriter out;
    if (!out.open_replace(Settings_File_Name)) {
      nv::platform::msg_box("Error Writing " + Settings_File_Name + "...", nv::shell::msg::kTitleError,
                            NV_MB_OK | NV_MB_CRITICAL);
      return;
    }
    out.print_line("10.1");
    out.print_line(nv::shell::combo_text(LST_D));
    out.print_line(print_form(list_code(LST_EQ)));
    for (int k = 6; k <= 10; ++k) out.print_line(defaults_text(DAT[size_t(k)]));
    for (int k = 1; k <= 4; ++k) out.print_line(print_form(check_state(CK[size_t(k)])));
    for (int k = 2; k <= 5; ++k) out.print_line(defaults_text(DAT[size_t(k)]));
    out.print_line(print_form(check_state(CK[0])));
    for (QComboBox* c : {LST_XY, LST_DUS, LST_E, LST_Z, LST_HV, LST_L, LST_NQ, LST_P, LST_PQ, LST_CQ, LST_T,
                         LST_VEL, LST_MU})
      out.print_line(nv::shell::combo_text(c));
    const int32_t fac = list_code(LST_FAC), grp = list_code(LST_GRP);
    out.print_line(print_form(fac < 0 ? 0 : fac));
    out.print_line(nv::shell::combo_text(LST_INC));
    out.print_line(print_form(grp < 0 ? 0 : grp));
    if (!out.close()) {
      nv::platform::msg_box("Error Writing " + Settings_File_Name + "...", nv::shell::msg::kTitleError,
                            NV_MB_OK | NV_MB_CRITICAL);
      return;
    }
    nv::platform::msg_box("Current Default Settings Saved To " + Settings_File_Name + "...",
                          nv::shell::msg::kTitleMessage, NV_MB_OK | NV_MB_INFORMATION);
    return;
  }

  if (nv::model::File_Exists(Settings_File_Name, 0) == 0) {
    nv::platform::msg_box("The Default Settings File " + Settings_File_Name + " Not Found...",
                          nv::shell::msg::kTitleError, NV_MB_OK | NV_MB_CRITICAL);
    return;
  }
  nv::platform::VbTextReader in;
  std::vector<std::string> lines;
  if (in.open(Settings_File_Name)) {
    std::string line;
    // A file of CR-only line ends reaches here as one line: its values
    // are split at each CR, as at the other line ends.
    while (in.line_input(line)) {
      size_t at = 0;
      for (size_t cr; (cr = line.find('\r', at)) != std::string::npos; at = cr + 1)
        lines.push_back(line.substr(at, cr - at));
      lines.push_back(line.substr(at));
    }
  }
  in.close();
  const std::string version = lines.empty() ? std::string() : lines[0];
  std::vector<std::string> rest;
  for (size_t i = 1; i < lines.size(); ++i) rest.push_back(trimmed(lines[i]));
  if (version == "10.1" || version == "9.1" || version == "9.2") {
    // A file that ends early leaves the remaining controls as they were.
    rest.resize(std::max<size_t>(rest.size(), 32), std::string(1, '\0'));
    // A value a control refuses keeps the control as it stood; the file's
    // refusals are said once, when it has been read.
    auto& refused = nv::model::Settings_Values_Refused();
    refused = 0;
    auto has = [&rest](size_t i) { return rest[i].empty() || rest[i][0] != '\0'; };
    auto put_check = [&refused](QCheckBox* c, const std::string& line) {
      if (!analysis::put_check(c, line)) ++refused;
    };
    auto put_code = [&refused](QComboBox* c, const std::string& line) {
      if (!analysis::put_code(c, line)) ++refused;
    };
    size_t i = 0;
    if (has(i)) nv::shell::set_combo_text(LST_D, rest[i]);
    ++i;
    if (has(i)) put_equation(LST_EQ, rest[i]);
    ++i;
    for (int k = 6; k <= 10; ++k, ++i)
      if (has(i)) DAT[size_t(k)]->setText(QString::fromStdString(nv::platform::ansi_to_utf8(rest[i])));
    for (int k = 1; k <= 4; ++k, ++i)
      if (has(i)) put_check(CK[size_t(k)], rest[i]);
    for (int k = 2; k <= 5; ++k, ++i)
      if (has(i)) DAT[size_t(k)]->setText(QString::fromStdString(nv::platform::ansi_to_utf8(rest[i])));
    if (has(i)) put_check(CK[0], rest[i]);
    ++i;
    for (QComboBox* c : {LST_XY, LST_DUS, LST_E, LST_Z, LST_HV, LST_L, LST_NQ, LST_P, LST_PQ, LST_CQ, LST_T,
                         LST_VEL, LST_MU}) {
      if (has(i)) put_text(c, rest[i]);
      ++i;
    }
    if (has(i)) put_code(LST_FAC, rest[i]);
    ++i;
    if (has(i)) put_text(LST_INC, rest[i]);
    ++i;
    if (has(i)) put_code(LST_GRP, rest[i]);
    nv::model::Say_Settings_Values_Refused(Settings_File_Name);
    return;
  }
  if (version == "NV80_DFS" || version == "8.1" || version == "9.0") {
    nv::model::Settings_Values_Refused() = 0;
    Read_DFS_81(rest);
    nv::model::Say_Settings_Values_Refused(Settings_File_Name);
    return;
  }
  if (nv::platform::vb_val(version) > 10.1)
    nv::platform::msg_box(
        "The Default Data File Is From A Newer Norvanta Version - Update Your Software Then Retry...",
        nv::shell::msg::kTitleError, NV_MB_OK | NV_MB_CRITICAL);
  nv::platform::msg_box("Incorrect File Type...", nv::shell::msg::kTitleError, NV_MB_OK | NV_MB_CRITICAL);
}

// The older layout: no coordinate or customer-load units, an unused value
// after the pipe flow unit, and none of the miscellaneous settings. The
// first value a control refuses ends the reading there.
void SetDefaults::Read_DFS_81(const std::vector<std::string>& lines) {
  size_t i = 0;
  auto next = [&](std::string& out) {
    if (i >= lines.size()) return false;
    out = lines[i++];
    return true;
  };
  std::string v;
  if (!next(v)) return;
  nv::shell::set_combo_text(LST_D, v);
  if (!next(v)) return;
  put_equation(LST_EQ, v);
  for (int k = 6; k <= 10; ++k) {
    if (!next(v)) return;
    DAT[size_t(k)]->setText(QString::fromStdString(nv::platform::ansi_to_utf8(v)));
  }
  // The first value a control refuses ends the reading, counted.
  const auto refused = [] {
    ++nv::model::Settings_Values_Refused();
    return false;
  };
  for (int k = 1; k <= 4; ++k)
    if (!next(v) || (!put_check(CK[size_t(k)], v) && refused())) return;
  for (int k = 2; k <= 5; ++k) {
    if (!next(v)) return;
    DAT[size_t(k)]->setText(QString::fromStdString(nv::platform::ansi_to_utf8(v)));
  }
  if (!next(v) || (!put_check(CK[0], v) && refused())) return;
  for (QComboBox* c : {LST_DUS, LST_E, LST_Z, LST_HV, LST_L, LST_NQ, LST_P, LST_PQ}) {
    if (!next(v)) return;
    put_text(c, v);
  }
  if (!next(v)) return;  // read and not used
  for (QComboBox* c : {LST_T, LST_VEL, LST_MU}) {
    if (!next(v)) return;
    put_text(c, v);
  }
  select_code(LST_FAC, 0);
  put_text(LST_INC, "5");
  select_code(LST_GRP, 0);
}

}  // namespace nv::analysis
