// Printing the current property table and opening a row's product
// data sheet.
#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "proptables/table_messages.h"
#include "proptables/table_seams.h"
#include "tables/ViewProp.h"

namespace nv::tables {

using namespace nv::platform;

namespace {

const char* const kKindWords[] = {"Pipe", "Regulator", "Compressor", "Valve", "Well", "Fitting"};
const char* const kSpecFolders[] = {"pipe", "regulator", "compressor", "valve", "", "fitting"};

// A name a table file may carry into the desktop's document opening: a
// plain file name of a PDF document, never a folder or a way out of the
// data-sheet folder.
bool plain_document_name(const std::string& name) {
  if (name.find_first_of("/\\:") != std::string::npos || name.find("..") != std::string::npos) return false;
  if (name.size() < 5) return false;
  std::string ext = name.substr(name.size() - 4);
  for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".pdf";
}

}  // namespace

int32_t ViewProp::spec_column(int16_t kind) const {
  switch (kind) {
    case kPropPipe:
      return pipe.spec;
    case kPropReg:
      return reg.spec;
    case kPropComp:
      return comp.spec;
    case kPropValve:
      return valve.spec;
    case kPropFit:
      return fit.spec;
    default:
      return 0;
  }
}

void ViewProp::Print_Data(int16_t first_copy, int16_t& result) {
  result = 0;
  const int16_t tab = current_tab();
  const std::string title = std::string(kKindWords[tab]) + " Property Table - " + Table_File_Names[tab];
  auto& print = table_seams().Print_Grid_Report;
  if (print) result = print(*this, tab, title, first_copy, 24);
}

void ViewProp::View_Spec(int16_t kind) {
  const int32_t col = spec_column(kind);
  const int32_t row = Hilit_Row_Index[kind];
  FlexGrid* g = grids_[kind];
  std::string name;
  if (col > 0 && row > 0 && row < g->Rows()) name = nv::shell::Buffer_To_Text(g->TextMatrix(row, col));
  if (name.empty()) {
    msg_box("No Specification File Assigned To The Selected Record...", msg::kTitleError, NV_MB_CRITICAL);
    return;
  }
  const std::string path = nv::shell::with_trailing_separator(
                               nv::shell::settings_globals().Specifications_Folder + kSpecFolders[kind]) +
                           name;
  if (!plain_document_name(name) || nv::model::File_Exists(path) == 0) {
    msg_box("The Specification Named (" + path + ") Could Not Be Found...", msg::kTitleError, NV_MB_CRITICAL);
    return;
  }
  if (!open_document(path))
    msg_box("An Error Occurred While Trying To Display The Specification (" + path + ")...", msg::kTitleError,
            NV_MB_CRITICAL);
}

}  // namespace nv::tables
