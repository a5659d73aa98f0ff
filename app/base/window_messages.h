// The texts that the main window, the choosers and the model's open, save,
// close and new show the user, in one table so tests can list them.
#pragma once

#include <cstdint>
#include <string>

#include "base/model_messages.h"
#include "base/shell_messages.h"

namespace nv::shell::wmsg {

// The titles taken from msg here are the same pointers as in the shell's own table, so a wording
// changed there changes in both places. Being inline, each constant is one object however many
// sources include this header.
inline constexpr const char* kTitleError = msg::kTitleError;
inline constexpr const char* kTitleWarning = msg::kTitleWarning;
inline constexpr const char* kTitleMessage = msg::kTitleMessage;
inline constexpr const char* kTitleReminder = msg::kTitleReminder;
inline constexpr const char* kTitleFileSelection = "File Selection Error...";

// Choosers.
inline constexpr const char* kOverwrite = "File Already Exists - Overwrite It?";
inline constexpr const char* kFileNotFound = "File Not Found...";
inline constexpr const char* kCreateIt = "File Does Not Exist - Create It?";
inline constexpr const char* kDeleteSelected = "Delete The Selected File...";
inline constexpr const char* kVintage = "Vintage Or Unknown File Format.";
inline constexpr const char* kNoStatistics = "Unable To Display Statistics Or Preview.";

// Opening.
inline constexpr const char* kUnsupported80 =
    "The Selected Model Is Unsupported Norvanta 8.0 Format - Import And Save In Norvanta 9.0 Or Contact "
    "Vendor...";
inline constexpr const char* kUnsupportedFormat =
    "The Selected Model Is In An Unsupported Format - Contact The Vendor For Assistnace...";
inline constexpr const char* kHeaderReadOnly =
    "The Selected Model Is Already Open Or Set As Read-Only - Any Changes Will Need To Be Saved To A "
    "Different Model Filename...";
// Taken from the model's own messages, so a header that cannot be read is reported in the same
// words here as there.
inline constexpr const char* kErrorReadingHeader = nv::model::msg::kErrorReadingHeader;
inline constexpr const char* kErrorOpeningNode = "Error Opening Node File...";
inline constexpr const char* kErrorCreatingNode = "Error Creating Node Array...";
inline constexpr const char* kErrorOpeningVertex = "Error Opening Vertex File...";
inline constexpr const char* kErrorCreatingVertex = "Error Creating Vertex Array...";
inline constexpr const char* kErrorCreatingPipe = "Error Creating Pipe Array...";
inline constexpr const char* kErrorOpeningPipe = "Error Opening Pipe File...";
inline constexpr const char* kErrorCreatingCustomer = "Error Creating Customer Array...";
inline constexpr const char* kErrorOpeningCustomer = "Error Opening Customer File...";
// The number goes in exactly as passed, with no shift and no digit grouping: 12 gives "Invalid
// Node Number For Pipe Record 12 - Unable To Open Model...". The caller must pass the record
// number the user is to see.
inline std::string invalid_pipe_node(int32_t n) {
  return "Invalid Node Number For Pipe Record " + std::to_string(n) + " - Unable To Open Model...";
}
// Same condition as kSetLockedOnSave but other advice: here the changes are still to come, there
// they already exist and need another filename to be saved.
inline constexpr const char* kSetLockedOnOpen =
    "At Least One File In This Model Is Already Open Or Set As Read-Only - Changes Must Be Saved To A "
    "Different Model Filename...";
inline constexpr const char* kErrorOpeningModel = "Error Opening Model...";
// The name is shown as passed, with any folder it carries, and is not shortened here.
inline std::string model_loaded(const std::string& model) {
  return "Model " + model + " - Loaded. Use The View/Edit Item In The Graphics Menu List To Display...";
}

// Saving, closing, new.
inline constexpr const char* kSetLockedOnSave =
    "At Least One File In This Model Is Already Open Or Set As Read-Only - To Save Changes Select A "
    "Different Model Filename...";
inline constexpr const char* kErrorSavingPipe = "Error Saving Pipe Data...";
inline constexpr const char* kErrorSavingVertex = "Error Saving Vertex Data...";
inline constexpr const char* kErrorSavingNode = "Error Saving Node Data...";
inline constexpr const char* kErrorCreatingNodeData = "Error Creating Node Data Array...";
inline constexpr const char* kErrorSavingCustomer = "Error Saving Customer Data...";
inline constexpr const char* kSameName =
    "Cannot Save To Current Model Filename - Select Another Filename Or Use The Save Command To Save To The "
    "Current Model...";
inline constexpr const char* kNameReadOnly =
    "The Selected Name Is Associated With A Read Only File - Select Another Name...";
inline constexpr const char* kSaveChanges = "Save Changes To The Open Model...";
inline constexpr const char* kInvalidPath = "Invalid Path Specification...";
// The dots are added here, so the name is passed without them: "a.dat" gives "Error Opening
// a.dat...".
inline std::string error_opening(const std::string& name) { return "Error Opening " + name + "..."; }
inline constexpr const char* kModelSavedLog = "Model Saved";
// what: the writers' own words, each line starting with a line break;
// changes_open: the open model has changes no save has written.
inline std::string save_kept(const std::string& name, const std::string& what, bool changes_open) {
  // The text in what follows the colon directly, so without its leading line break the first entry
  // would run on behind the colon. The brackets around the choice of ending are needed because +
  // binds tighter than ?:. With changes_open the text ends "As It Was And The Changes Are Still
  // Open...", without it "As It Was...".
  return "The Model Could Not Be Saved To " + name + " - These Could Not Be Written:" + what +
         "\r\n\r\nNothing Was Saved: The Saved Model Is Kept As It Was" +
         (changes_open ? " And The Changes Are Still Open..." : "...");
}

// A save whose take-back could not put every file of the saved model back.
inline std::string save_not_put_back(const std::string& name, const std::string& what, bool changes_open) {
  // Unlike save_kept, this does not say the saved model is as it was. It sends the user to "The
  // Lines Above", so what must also name the place where each file is now kept.
  return "The Model Could Not Be Saved To " + name + " - These Could Not Be Written:" + what +
         "\r\n\r\nNothing Was Saved" + (changes_open ? " And The Changes Are Still Open" : "") +
         ", But Files Of The Saved Model Are Not All In Their Places: Each Is Kept Where The Lines Above Say...";
}
// A new model whose first files could not be written.
inline std::string new_model_not_made(const std::string& name, const std::string& what) {
  // Ends with what itself, adding no dots or closing sentence; an empty what would leave the
  // message ending at the colon.
  return "The Model " + name + " Could Not Be Created - These Could Not Be Written:" + what;
}

// Deleting a model from the chooser.
inline std::string really_delete(const std::string& target) {
  // The target stands in the middle of the sentence, so it is passed bare: "North" gives "Really
  // Delete North Model Files...".
  return "Really Delete " + target + " Model Files...";
}
inline constexpr const char* kDeleteLocked = "At Least One Model File Is Read-Only. Deletion Canceled...";
inline constexpr const char* kDeleteDone =
    "Deletion Completed - The Deleted Files Were Placed In The Recycle Bin...";

// Main window.
inline constexpr const char* kPrintRunning =
    "Cannot Exit Norvanta At This Time - A Print Or Plot Routine Is Executing. Wait For The Print Operation "
    "To "
    "Complete, Then Exit...";
// Differs from kPrintRunning in what the user can do: a print has to be waited for, a running
// command can be cancelled at once.
inline constexpr const char* kCommandRunning =
    "Cannot Exit Norvanta At This Time - A GDI Command Is Running. Cancel The Command And Exit Now...";

// Chooser captions.
inline constexpr const char* kCaptionModelName = "Norvanta Model Name...";
inline constexpr const char* kCaptionNewModelName = "New Model Name...";

}  // namespace nv::shell::wmsg
