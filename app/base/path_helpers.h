// Small operations on path texts that almost every file operation uses:
// folder, file name, title and extension of a path, and the existence
// tests of a file and of a model's node file.
//
// Stored paths may carry Windows separators; `\` and `/` both separate
// folders here, and a colon counts only as the drive mark of an "X:"
// prefix, so a colon inside a Linux file name stays part of the name.
// Only File_Exists and Node_File_In_Use touch the file system.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nv::model {

std::string Strip_Extension(std::string_view path);
std::string Get_Extension(std::string_view path);
// 0 blank name or not found, 1 found, 2 found and locked (check nonzero).
int16_t File_Exists(std::string_view path, int16_t check = 0);
// True (after telling the user) when <base>.ndt exists and is held.
bool Node_File_In_Use(std::string_view base);
std::string Get_Dir_Part(std::string_view path);
void Split_Path_Upper(std::string_view path, std::string& folder, std::string& name);
std::string Get_File_Part(std::string_view path);
std::string Get_Parent_Dir(std::string_view folder);
std::string Get_File_Title(std::string_view path);

// The file on disk that a path names: the exact name, else the one file of
// its folder whose name matches ignoring ASCII case (files written on a
// case-blind system keep their stored spelling). Empty when there is none.
std::string find_file_on_disk(std::string_view path);
// Whether a model's header stands under exactly this name (its extension in
// any case): the test of a road that writes, renames or replaces under a
// name, where a model whose name differs only in case is another one.
bool Model_Stands(std::string_view base);
// The models a typed name takes, as the open finds them, each by its own
// spelling (the folder as given): the name itself when a model stands under
// it, else every model whose name differs from it only in case. One names
// the model a road takes; none or more than one names no model.
std::vector<std::string> Models_Named(std::string_view base);

}  // namespace nv::model
