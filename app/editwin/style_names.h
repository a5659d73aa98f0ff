// The names under which the settings dialogs and tables show symbol and
// arrow styles (line styles: nv::lists::Line_Style_Code), and the codes the view settings and table files keep.
// Names compare whole and exactly; an unknown name gives the fallback.
#pragma once

#include <cstdint>
#include <string>

namespace nv::editor {

int16_t Symbol_Style_Code(const std::string& name);
std::string Arrow_Style_Name(int16_t code);
int16_t Arrow_Style_Code(const std::string& name);

}  // namespace nv::editor
