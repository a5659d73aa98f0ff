// Numbers as the calculators show them: a forms-runtime pattern ("0" a
// digit always shown, "#" one shown only when significant) with the user's
// decimal mark; an empty pattern gives the general form of a single.
#pragma once

#include <string>
#include <string_view>

namespace nv::analysis {

std::string pattern_text(double v, std::string_view pattern);

// A calculator's last-inputs file, <Settings_Folder><form>_calc.ini.
std::string calc_ini_path(std::string_view form);
// A calculator's report beside the open model (<model><suffix>); with no
// model open, <Settings_Folder><form><suffix>, not the current folder.
std::string calc_report_path(std::string_view form, std::string_view suffix);
// Whether a report may be written over the one of its name: false, after
// the message, when that one is read-only or in use. The old report stays
// until the new one is written whole beside it and takes its place.
bool report_file_writable(const std::string& path);

}  // namespace nv::analysis
