// Moving and copying single files of a model so that a failure half way
// loses nothing: a move across file systems copies, checks the length and
// only then removes the source; a copy never replaces an existing file.
// Every move and copy asks one hook first, so tests can make any chosen
// step fail.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace nv::model {

enum class FileOp { Move, Copy };
// Answers false to make the operation fail before it touches anything.
using FileOpHook = std::function<bool(FileOp op, const std::string& from, const std::string& to)>;
FileOpHook& file_op_hook();
bool file_op_allowed(FileOp op, const std::string& from, const std::string& to);

// Paths as the program keeps them. False (and both names as they were)
// when the source is missing, the target exists or the move fails.
bool Move_File(std::string_view from, std::string_view to);
// A byte copy to a new file, checked by length; false (no target left)
// when the target exists or anything fails. bits: those the copy has from
// the moment it exists (-1: the source's, narrowed to the model's beside it).
bool Copy_File_Checked(std::string_view from, std::string_view to, int bits = -1);

}  // namespace nv::model

namespace nv::model {

// True when the two model bases name the same model: the same text, or
// headers the open finds under them that are one file.
bool Same_Model(std::string_view a, std::string_view b);

}  // namespace nv::model
