// The shell's message titles and texts, in one place so tests can list them.
#pragma once

#include <string>

namespace nv::shell::msg {

inline constexpr const char* kTitleError = "Norvanta Error...";
// A typed value that is not a number, refused (tables and calculators).
inline constexpr const char* kInvalidNumber = "Invalid Number - Enter A Numeric Value...";
// A text typed or pasted into a one-line cell or box that holds a line end.
inline constexpr const char* kMoreThanOneLine =
    "The Text Holds More Than One Line - Enter One Line Only...";
inline constexpr const char* kTitleWarning = "Norvanta Warning...";
inline constexpr const char* kTitleMessage = "Norvanta Message...";
inline constexpr const char* kTitleReminder = "Norvanta Reminder...";

inline constexpr const char* kIniNewer =
    "The Norvanta Initialization File Is From A Newer Norvanta Version - Default Values Will Be Set...";
inline constexpr const char* kIniNotFound =
    "The Norvanta Initialization File Was Not Found. Previous Settings Could Not Be Used. Default "
    "Values Have Been Set...";
inline constexpr const char* kInvalidPathTail = ") Is Invalid - Use The Paths Routine To Set A New Value...";

inline std::string model_folder_invalid(const std::string& f) {
  return "The Default Path For The Model Files (" + f + kInvalidPathTail;
}
inline std::string settings_folder_invalid(const std::string& f) {
  return "The Path For The Initialization Files (" + f + kInvalidPathTail;
}
inline std::string support_folder_invalid(const std::string& f) {
  return "The Path For The Support Files (" + f + kInvalidPathTail;
}
inline std::string property_folder_invalid(const std::string& f) {
  return "The Path For The Property Table Files (" + f + kInvalidPathTail;
}
inline std::string copy_error(const std::string& source) {
  return "Error Copying " + source + " - Check For Valid Path And Filename...";
}

// A file written for the user (a report, an export) that could not be
// written whole: the file of that name, if any, is as it was.
inline std::string handed_file_not_written(const std::string& path) {
  return "The File " + path + " Could Not Be Written Whole - Nothing Was Written To It...";
}

// What became of a model that stood under the name a new set was written to.
inline std::string replaced_model_kept(const std::string& name) {
  return "The Model Already Saved As " + name + " Is Kept As It Was...";
}
inline std::string replaced_model_trashed(const std::string& name) {
  return "The Model That Stood As " + name + " Was Moved To The Recycle Bin...";
}
// The trash would not take them: they stay in the folder named, for the
// user to move or delete.
inline std::string replaced_model_left(const std::string& name, const std::string& folder) {
  return "The Model That Stood As " + name +
         " Could Not Be Moved To The Recycle Bin - Its Files Are Kept In " + folder + "...";
}
// Files that stepped aside for a new set and could not take their names
// again: each stays where the line before says.
inline std::string file_not_put_back(const std::string& file, const std::string& where) {
  return file + " Could Not Be Put Back And Is Kept As " + where;
}
inline std::string replaced_files_left(const std::string& folder) {
  return "The Files That Were Replaced Could Not Be Moved To The Recycle Bin - They Are Kept In " + folder +
         "...";
}
// A file the user asked to delete that the trash would not take.
inline std::string file_not_trashed_kept(const std::string& file) {
  return "The File " + file + " Could Not Be Moved To The Recycle Bin - It Is Kept Where It Stands...";
}
inline std::string replaced_model_not_back(const std::string& name) {
  return "The Model Already Saved As " + name +
         " Could Not Be Put Back Whole - The Files Named Above Are Kept Where They Stand...";
}

// Why a file could not be written, from the error the system gave.
inline std::string no_room_in(const std::string& folder) {
  return "There Is No Room Left On The Disk Of " + folder;
}
inline std::string no_permission_in(const std::string& folder) {
  return "There Is No Permission To Write In " + folder;
}
inline std::string read_only_disk(const std::string& folder) {
  return "The Disk Of " + folder + " Is Read-Only";
}
inline std::string too_large_in(const std::string& folder) {
  return "A File Would Be Larger Than The System Allows In " + folder;
}
inline std::string folder_missing(const std::string& folder) {
  return "The Folder " + folder + " Does Not Exist";
}
inline std::string name_is_folder(const std::string& path) { return path + " Is A Folder, Not A File"; }
// A model's name too long for the files beside it (its lock probe, its
// backups) to stay within the 255 bytes a file's name may hold.
inline std::string model_name_too_long(std::size_t bytes, std::size_t most) {
  return "The Model Name Is Too Long (" + std::to_string(bytes) + " Bytes) - The Names Of Its Files, Such As Its "
         "Lock (.hdr.fck), Would Pass The 255 Bytes A File Name May Hold: Use A Name Of At Most " +
         std::to_string(most) + " Bytes...";
}
// An append or a write in place refused: the name leads to a file another
// name holds too (a link, a hard link), which is never written through.
inline constexpr const char* kNameIsALink = "The Name Is A Link To A File Elsewhere, Which Is Not Written Through";
inline std::string write_refused(const std::string& folder, const std::string& system) {
  return "The System Refused To Write In " + folder + ": " + system;
}
inline std::string copy_failed_because(const std::string& target, const std::string& reason) {
  return "Error Copying " + target + " - " + reason + "...";
}

inline constexpr const char* kSolutionStale = "*** Data Was Changed Since Solution";

// An address search asked for with no search address on the map service
// page of the background settings.
inline constexpr const char* kNoAddressService = "No Address Service Is Set...";

}  // namespace nv::shell::msg
