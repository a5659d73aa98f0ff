// User text and user graphic records: finding one at a point, the defaults
// of a new one, reading a model's annotation files with their version tags,
// and a text's corner points.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace nv::editor {

int32_t Find_Ugd_XY(int16_t graphic_type, double x, double y, int16_t flag);
int32_t Find_Gtx_XY(double x, double y);
void Init_Ugd_Record(int32_t record);
void Init_Gtx_Record(int32_t record);

// The version code the store reads a file with, or -1 when the file is
// from a newer version and must not be read. The tag is read with '.' as
// the decimal point whatever the locale.
int16_t Ugd_Version_Code(const std::string& version);
int16_t Gtx_Version_Code(const std::string& version);
int32_t Read_Ugd_File(const std::string& version, const std::string& model, int16_t missing, int16_t append);
// The reader's result (the new count, -1 no memory, -2 no file), or -3
// when the file is from a newer version; the message shown for each.
int32_t Read_Gtx_File(const std::string& version, const std::string& model, int16_t missing, int16_t append);

// Corner items 0-7: X1, Y1 ... X4, Y4 of the text's box, each shifted by the
// offset.
void Get_Gtx_Corners(int32_t record, float offset_x, float offset_y, std::array<double, 8>& corners);

// The editor's first paint: the model's user text and user graphics, then
// the model's extents with their warnings.
void Load_User_Graphics();

// The text the "Edit User Text Value..." window edits.
std::string& Edit_Text_Value();

// Binds the readers into the File menu's append and the editor's first
// paint.
void bind_annotation_records();

}  // namespace nv::editor
