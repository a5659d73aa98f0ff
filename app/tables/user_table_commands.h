// User tables edited in the CSV table viewer: a template table written and
// opened as a new table, and a drawn table's texts and column widths
// handed to the viewer, which draws it again when it is placed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace nv::tables {

// The bytes of the template: a quoted header line, a quoted line of
// placeholders and rows - 1 lines of empty fields, each ended by CR LF.
std::string New_User_Table_Text(int32_t rows, int32_t columns);

void CMD_Create_CSV_Table();
// record 0: a user text is picked; otherwise that item (kind 9 a user
// text, 1 a user-graphic line) is the table's member.
void CMD_Edit_CSV_Table(int32_t record, int16_t kind);

// How the viewer is opened (Open_CSV_Table; tests put their own here).
std::function<void(const std::string& file, const std::string& caption)>& User_Table_Opener();

}  // namespace nv::tables
