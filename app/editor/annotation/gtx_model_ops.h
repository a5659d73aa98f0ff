// Operations on all the model's user text: the size of every text, the
// colour of every text, the first lines written to a text file, the texts
// of another model appended, a selection through the multiple-edit dialog
// and the user-text table.
#pragma once

#include <cstdint>
#include <string>

namespace nv::editor {

// style -1 asks; 0 sets every size; 9 scales every size.
void CMD_Set_Gtx(int16_t style);
void CMD_Set_Gtx_Color();
void CMD_Export_Gtx();
void CMD_Copy_GTX_From_Model();
void CMD_Edit_Multi_Gtx();
void CMD_ViewGTX();

// The other model whose annotation file (`ext`) is to be appended, chosen
// until it is not the open model; false when the chooser was cancelled.
bool Choose_Other_Model(const std::string& ext, std::string& other);
// The multiple-edit dialog on a selection of texts or graphics of `kind`,
// and the dialog's action run on them (lines are not aligned).
void Edit_Multi_Annotation(int16_t kind);

// The export file's bytes: the first line of every live text, each ended
// by CR LF.
std::string Gtx_Export_Text();
// Written beside the target and renamed over it; false when that fails
// (an older file is then kept).
bool Write_Gtx_Export(const std::string& path);

}  // namespace nv::editor
