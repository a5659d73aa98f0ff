// Data lists at run time: the .lst files that pair codes with texts, loaded
// for each attribute kind from the list names of its definitions, and the
// lookups the tables, the data panel and the queries use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/attributes/att_types.h"

namespace nv::lists {
class ListControl;
}

namespace nv::data {

inline constexpr const char* kUnitsListKey = "NV_UNITS_LIST";
inline constexpr const char* kPropertyTableKey = "NV_PROPERTY_TABLE";

// The file of a list: Data_List_Folder + name + ".lst".
std::string data_list_path(const std::string& name);

// Each appends one list to lists (1-based, element 0 unused), raises count
// and returns it; Load_Data_List gives 0 (nothing added) for an empty name
// or a missing file.
int16_t Load_Data_List(std::vector<Data_List>& lists, int16_t& count, const std::string& name);
int16_t Read_Data_List_91(std::vector<Data_List>& lists, int16_t& count, const std::string& name);
int16_t Read_Data_List_90(std::vector<Data_List>& lists, int16_t& count, const std::string& name);
// The same readers on a file's text, for files read by others (and tests).
Data_List read_data_list_text(std::string text, const std::string& name, bool layout_91);

// Rebuilds a kind's lists from its definitions' list names (each name once,
// exact comparison) and sets List_Count; warns once, naming the last list
// whose file is missing.
void Load_Att_Data_Lists(Att_Settings& settings, const std::vector<Att_Field_Def>& defs,
                         std::vector<Data_List>& lists);
void Load_Att_Data_Lists(int16_t kind);

// The text of the first entry with the code; the code as text when the list
// name is empty or not loaded; empty when no entry has the code.
std::string Get_List_Text(const std::string& list_name, int16_t code, int16_t kind);
// The code of the last entry whose text matches exactly; 0 when none.
int16_t Get_Data_List_Code(const std::string& list_name, const std::string& text, int16_t kind);
// The words said of a data list its file was not found for.
std::string Data_List_Missing_Text(const std::string& list_name);
void Fill_Att_List_Combo(nv::lists::ListControl& combo, const std::string& list_name, int16_t clear,
                         int16_t kind);
// 1-based number of the first definition whose name matches ignoring case.
int32_t Find_Att_Field(const std::string& name, const Att_Settings& settings,
                       const std::vector<Att_Field_Def>& defs);
int32_t Find_Att_Field(int16_t kind, const std::string& name);

}  // namespace nv::data
