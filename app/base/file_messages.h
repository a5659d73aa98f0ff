// The texts of the preferences, the auto-save question, the model file
// operations, appending a model and the folder dialogs, in one table.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/window_messages.h"

namespace nv::shell::fmsg {

inline constexpr const char* kTitleError = msg::kTitleError;
inline constexpr const char* kTitleWarning = msg::kTitleWarning;
inline constexpr const char* kTitleMessage = msg::kTitleMessage;
inline constexpr const char* kTitleReminder = msg::kTitleReminder;

// Preferences and auto-save.
inline constexpr const char* kAutoSaveAsk = "Proceed With Automatic Save...";
inline constexpr const char* kAutoSaveDisable = "Would You Like To Disable The Automatic Save Feature...";
inline constexpr const char* kAutoSavePermanent =
    "Would You Like To Permenantly Disable The Automatic Save Feature (Yes) Or Temporarily Disable It "
    "(No)...";
inline constexpr const char* kPrefSaved = "Path & Preference Settings Saved...";
inline constexpr const char* kPrefOpened = "Path & Preference Settings Opened & Set...";
inline constexpr const char* kPrefSaveCaption = "Preference Settings Filename To Save...";
inline constexpr const char* kPrefOpenCaption = "Preference Filename To Open...";
// A preference set named by path that is not there changes nothing.
inline std::string pref_file_missing(const std::string& path) {
  return "Preference Settings File " + path + " Not Found - The Settings Were Not Changed...";
}
inline std::string pref_file_unwritable(const std::string& path) {
  return "Preference Settings File " + path + " Could Not Be Written...";
}

// Model file operations.
inline constexpr const char* kCopySaveFirst = "Save Changes To The Model Before Creating The Copy...";
inline constexpr const char* kCopyReadOnly =
    "At Least One File In This Model Is Read-Only - Save To A Different Name...";
inline std::string copy_caption(const std::string& m) { return "New Name To Copy " + m + " To..."; }
inline constexpr const char* kCopySameName = "Cannot Copy To Same Filename As The Current Model...";
inline constexpr const char* kCopyOpen = "Copy Completed - Open The New File?";
inline std::string rename_caption(const std::string& m) { return "New Name For Model " + m + "..."; }
inline constexpr const char* kRenameSameName = "Cannot Rename To The Same Name As The Current Model...";
inline constexpr const char* kInvalidPath = wmsg::kInvalidPath;
inline constexpr const char* kRenameDone = "Renaming Completed...";
// Files that could not be moved are named; the model keeps its old name.
inline std::string rename_incomplete(const std::string& files) {
  return "Renaming Incomplete - These Files Could Not Be Renamed And The Model Keeps Its Name:" + files;
}
inline constexpr const char* kDeleteOpenModel = "Delete The Currently Open Model...";
inline constexpr const char* kDeleteCaption = "Name Of Model To Delete...";
inline constexpr const char* kDeleteAnotherCaption = "Name Another Model To Delete...";
// Asked before the chooser comes back, so a key meant for the last box
// cannot start another deletion.
inline constexpr const char* kDeleteAnother = "Delete Another Model...";
using wmsg::really_delete;
// A typed model name that takes no model: none stands under it nor under a
// name that differs from it only in case, or two or more models do.
inline std::string model_not_found(const std::string& name) {
  return "No Model Named " + name + " Was Found - Nothing Was Changed...";
}
inline std::string model_name_ambiguous(const std::string& name, const std::string& models) {
  return "No Model Is Named " + name + ", And More Than One Model's Name Differs From It Only In Case:" +
         models + "\r\n\r\nType The Model's Own Name - Nothing Was Changed...";
}
// The same, naming each model on a line of its own.
inline std::string model_name_ambiguous(const std::string& name, const std::vector<std::string>& models) {
  std::string names;
  for (const std::string& m : models) names += "\r\n" + m;
  return model_name_ambiguous(name, names);
}
inline constexpr const char* kDeleteCurrent =
    "The Current Model Has Been Selected For Deletion - Close The Model and Continue...";
inline constexpr const char* kDeleteLocked = wmsg::kDeleteLocked;
inline constexpr const char* kDeleteDone = wmsg::kDeleteDone;
inline constexpr const char* kDriveMissing = "Drive Or Directory Not Available...";
inline constexpr const char* kRestoreDone = "Restoration Complete...";
// Restore brings back the backups: saving first would overwrite them.
inline constexpr const char* kRestoreUnsaved =
    "The Open Model Has Unsaved Changes - Restoring The Backup Files Will Discard Them - Continue...";
// Restoring changes the saved files with their backups: asked by name, and
// told where the saved files went.
inline std::string no_backups(const std::string& base) {
  return "No Backup Files Found For " + base + " - Nothing Was Restored...";
}
inline std::string restore_ask(const std::string& base) {
  return "Restore The Backup Files Of " + base + " - Its Saved Files Will Become Its Backup (.bak) Files - Continue...";
}
inline std::string restored(std::size_t count, const std::string& base) {
  return std::to_string(count) + " Backup Files Restored For " + base +
         " - Its Saved Files Are Now Its Backup (.bak) Files";
}
inline std::string restore_failed(const std::string& file) {
  return "Restoration Failed At " + file + " - The Model Files Were Left As They Were...";
}
inline constexpr const char* kPurgeAsk =
    "This Routine Will Delete All Zero Length Files And All Backup Files Associated With The Current Model - "
    "Continue...";
inline std::string purged(int32_t n) { return std::to_string(n) + " Files Were Deleted..."; }
inline std::string samples_missing(const std::string& f) {
  return "Sample Directory - " + f + " - Not Found...";
}
inline std::string samples_restored(int32_t n) {
  return "Original Sample Models Restored - " + std::to_string(n) + " Files Copied...";
}
// The user's files a restore of the samples replaced, named model by model
// ("District: .hdr .ndt"), so that they can be found in the trash and
// restored from there.
inline std::string samples_replaced(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  std::string list;
  std::string base;
  for (const std::string& n : names) {
    const std::size_t dot = n.find('.');
    const std::string b = n.substr(0, dot), ext = dot == std::string::npos ? std::string() : n.substr(dot);
    if (list.empty() || b != base) {
      list += (list.empty() ? "" : "\n") + b + ":";
      base = b;
    }
    list += " " + (ext.empty() ? b : ext);
  }
  if (names.size() == 1)
    return "The File Of The Same Name In The Models Folder Was Moved To The Desktop's Trash, Where It Can Be "
           "Restored From:\n" +
           list;
  return "The " + std::to_string(names.size()) +
         " Files Of The Same Names In The Models Folder Were Moved To The Desktop's Trash, "
         "Where They Can Be Restored From:\n" +
         list;
}
inline std::string samples_replaced_status(std::size_t n) {
  return n == 1 ? " - The File It Replaced Is In The Trash"
                : " - " + std::to_string(n) + " Files They Replaced Are In The Trash";
}
// A model that another running copy holds.
inline constexpr const char* kHeldByAnother = wmsg::kHeaderReadOnly;
inline std::string file_error(int32_t code) {
  return "File Error - Error Code:" + std::to_string(code) + "...";
}

// Appending a model.
inline constexpr const char* kAppendOpenEditor =
    "The Graphic Data Interface Must Be Displayed During The Import Process - Open It Now...";
inline std::string append_caption(const std::string& m) { return "Filename Of Model To Add To " + m + "..."; }
inline constexpr const char* kAppendSelf = "Cannot Append A File To Itself...";
inline std::string really_append(const std::string& s, const std::string& t) {
  return "Really Append " + s + " To " + t + "...";
}
inline constexpr const char* kAppendLinkedPipe =
    "A Linked Main/Pipe Attribute File Is Attached To The Target Model. An Empty Record Will Be Created For "
    "Each New Pipe Appended To The Model - Continue...";
inline constexpr const char* kAppendLinkedCust =
    "A Linked Customer Attribute File Is Attached To The Target Model. An Empty Record Will Be Created For "
    "Each New Customer Appended To The Model - Continue...";
inline constexpr const char* kAppendLinkedNode =
    "A Linked Node Attribute File Is Attached To The Target Model. An Empty Record Will Be Created For Each "
    "New Node Appended To The Model - Continue...";
inline constexpr const char* kAppendSourcePdb =
    "A Linked Main/Pipe Attribute File Is Attached To The Source Model. The Source Attribute Data Will Not "
    "Be "
    "Appended To The Target Model - Continue...";
inline constexpr const char* kAppendSourceCdb =
    "A Linked Customer File Is Attached To The Source Model. The Source Attribute Data Will Not Be Appended "
    "To The Target Model - Continue...";
inline constexpr const char* kAppendSourceNdb =
    "A Linked Node File Is Attached To The Source Model. The Source Attribute Data Will Not Be Appended To "
    "The Target Model - Continue...";
inline constexpr const char* kAppendRenumber = "Renumber New Nodes...";
inline std::string node_file_missing(const std::string& s) { return "Node File " + s + ".ndt Not Found..."; }
inline std::string pipe_file_missing(const std::string& s) { return "Pipe File " + s + ".pdt Not Found..."; }
inline constexpr const char* kAppendNodeVersion =
    "The Source Node Data File Is Not In The Current Version Format. The Append Process Cannot Continue...";
inline constexpr const char* kAppendPipeVersion =
    "The Source Pipe Data File Is Not In The Current Version Format. The Append Process Cannot Continue...";
inline constexpr const char* kAppendCustVersion =
    "The Source Customer Data File Is Not In The Current Version Format. The Append Process Cannot "
    "Continue...";
inline constexpr const char* kAppendUgdVersion =
    "The Source User Graphic Data File Is Not In The Current Version Format. The Append Process Cannot "
    "Continue...";
inline constexpr const char* kAppendGtxVersion =
    "The Source Graphic Text File Is Not In The Current Version Format. The Append Process Cannot "
    "Continue...";
inline constexpr const char* kAppendImgVersion =
    "The Image Data File Is Not Of The Current Version. The Data Will Not Be Appended...";
inline constexpr const char* kAppendFdtVersion =
    "The Fitting File Is Not In The Current Version Format. The Append Process Cannot Continue...";
inline constexpr const char* kAppendDone = "Append Completed...";
// "Append Completed - 2 Pipes Not Appended, Each From A Node To Itself:
// Pipe 8 At Node 9, Pipe 12 At Node 4...": the other model's links whose
// two ends merged onto one node of this model.
inline constexpr const char* kAppendLeftOutHead = "Append Completed - ";
inline constexpr const char* kAppendLeftOutOne = " Pipe Not Appended, From A Node To Itself: ";
inline constexpr const char* kAppendLeftOutMany = " Pipes Not Appended, Each From A Node To Itself: ";
// Nothing was appended (the store takes a failed append back): the model
// is unchanged, so Restore, which brings back the backups, is not needed.
inline constexpr const char* kAppendFailed = "Append Was Unsuccessful - The Model Was Not Changed...";

// Folder chooser and path settings.
inline constexpr const char* kPathMissing = "The Selected Path Location Does Not Exist - Continue...";

}  // namespace nv::shell::fmsg
