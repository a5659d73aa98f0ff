// The texts of the Edit, Analysis, Report, Graphics, Utilities and Help
// menus, the notes, the sort, the help request, the bundles and the
// projects, in one table so tests can list them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/shell_messages.h"

namespace nv::shell::smsg {

inline constexpr const char* kTitleError = msg::kTitleError;
inline constexpr const char* kTitleWarning = msg::kTitleWarning;
inline constexpr const char* kTitleMessage = msg::kTitleMessage;
inline constexpr const char* kTitleReminder = msg::kTitleReminder;
inline constexpr const char* kTitleInformation = "Norvanta Information...";
inline constexpr const char* kTitleContact = "Norvanta Contact Information...";

// Notes.
inline constexpr const char* kNotesWriteError = "Error Writing Notes File...";
inline constexpr const char* kNotesReadError = "Error Reading Notes File...";
inline constexpr const char* kKeepNotesChanges = "Keep The Changes To The Model Notes...";

// Report menu.
inline constexpr const char* kNoSolutionLog = "Solution Log File Not Found - Solve The Model Now...";
inline constexpr const char* kNoNodeErrors = "Node Error File Not Found - Solve The Model First...";
inline constexpr const char* kNoSizingLog =
    "Pipe Sizing Log Not Found - Solve & Calculate Pipe Sizes First...";

// Graphics menu.
inline constexpr const char* kBitmapCaption = "Bitmap Filename...";
inline constexpr const char* kBitmapSaved = "GDI Image Saved As Bitmap File...";
inline constexpr const char* kClipboardSaved = "GDI Image Saved To Clipboard...";
// Said instead of the confirmations when the picture did not get there.
inline std::string bitmap_not_saved(const std::string& path) {
  return "GDI Image Could Not Be Saved As Bitmap File " + path + "...";
}
inline constexpr const char* kClipboardFailed = "GDI Image Could Not Be Copied To The Clipboard...";

// Sort.
inline constexpr const char* kNoSortMethod = "No Sort Method Selected...";
inline constexpr const char* kSortArrays = "Error Allocating Temporary Sort Arrays...";
inline constexpr const char* kSortDone = "Model Sorting Complete...";

// Help menu.
inline constexpr const char* kDocumentError = "An Error Occurred While Trying To Access The Document...";
inline std::string guide_missing(const std::string& path) {
  return "The Guide (" + path +
         ") Could Not Be Found - To Use This Feature, Copy The File To The Norvanta Application Directory...";
}
inline constexpr const char* kUpdatesError =
    "An Error Occurred While Trying To Access The Updates Webpage...";
inline constexpr const char* kSiteError = "An Error Occurred While Trying To Access The Site...";
inline constexpr const char* kTermsError = "An Error Occurred While Trying To Access This Document...";

// Help request.
inline constexpr const char* kBundleForHelp = "Bundle And Attach Model To Help Request...";
inline constexpr const char* kNoMailSession = "Message Session Could Not Be Initialized...";
inline constexpr const char* kHelpSubject = "Norvanta Help";
inline constexpr const char* kHelpBody = "Type problem/issue description here...";
// Without the mail program's own helper: the mail opens from a link, and
// the files to attach are named.
inline std::string attach_by_hand(const std::string& files) {
  return "The Mail Program Was Opened Without Attachments - Attach These Files To The Message:" + files;
}

// Bundles.
inline constexpr const char* kSaveBeforeBundling = "Save Model Changes Before Bundling...";
inline std::string zip_read_only(const std::string& zip) {
  return "The ZIP File " + zip + " Already Exists And Is Read-only. The Bundle Operation Cannot Continue...";
}
inline constexpr const char* kBadModelName = "Bad Model Filename...";
inline constexpr const char* kNoModelFiles = "Error No Model Files Found...";
inline constexpr const char* kNothingToBundle =
    "No Files Were Chosen To Bundle - Tick The Files To Include...";
inline std::string bundling_error(int32_t code) {
  return "Error Bundling Model Files (" + std::to_string(code) + ")...";
}
inline std::string bundled(int32_t n, const std::string& model) {
  return std::to_string(n) + " Model Files Were Bundled Into " + model + ".zip...";
}
inline constexpr const char* kUnbundleCaption = "Norvanta Bundled Model Filename...";
inline constexpr const char* kOverwriteCurrent = "The Current Model Will Be Overwritten - Continue...";
// The status line after an unbundling that changed nothing.
inline std::string unbundle_stopped(const std::string& zip, bool reopened) {
  return "Unbundling Of " + zip + " Stopped - No File Was Changed" +
         (reopened ? std::string(" And The Model Was Opened Again") : std::string());
}
inline std::string unbundling_error(int32_t code) {
  return "Error Unbundling Model Files (" + std::to_string(code) + ")...";
}
// A size as the bundle's words give it: bytes, or MB past a megabyte.
inline std::string size_words(uint64_t bytes) {
  if (bytes < (uint64_t{1} << 20)) return std::to_string(bytes) + " Bytes";
  const uint64_t tenths = (bytes * 10 + (uint64_t{1} << 19)) >> 20;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " MB";
}
inline std::string unbundle_takes(uint64_t bytes, uint64_t free, const std::string& folder) {
  return "Unbundling Takes " + size_words(bytes) + " In " + folder + " (" + size_words(free) + " Free)...";
}
inline std::string unbundle_no_room(uint64_t bytes, uint64_t free, const std::string& folder) {
  return "The Bundle Needs " + size_words(bytes) + " But The Disk Of " + folder + " Has " + size_words(free) +
         " Free - Nothing Was Unbundled...";
}
inline std::string unbundle_entry_past_size(const std::string& entry, uint64_t declared) {
  return "The Bundle's Entry " + entry + " Holds More Than The " + size_words(declared) +
         " It Declares - Nothing Was Unbundled...";
}
inline std::string unbundled_open(int32_t n) {
  return std::to_string(n) + " Model Files Unbundled - Open The Model Now...";
}
inline std::string unbundled_use_open(int32_t n) {
  return std::to_string(n) +
         " Model Files Unbundled - Use The Open Item From The File Menu To Open The Model...";
}
inline constexpr const char* kReplaceFiles = "Existing Files Are About To Be Replaced - Continue...";
// The one question for all of them, naming each (the first 30, then a count).
inline std::string replace_files(const std::vector<std::string>& paths) {
  std::string text = kReplaceFiles;
  text += "\r\n";
  constexpr std::size_t kNamed = 30;
  for (std::size_t i = 0; i < paths.size() && i < kNamed; ++i) text += "\r\n" + paths[i];
  if (paths.size() > kNamed) text += "\r\n... And " + std::to_string(paths.size() - kNamed) + " More";
  return text;
}

// Projects.
inline constexpr const char* kNoBackground =
    "No Background Image Files Attached - Attach A File Before Continuing...";
inline constexpr const char* kModelExists = "The Specified Model File Already Exists - Overwrite It...";
inline constexpr const char* kBadModelPath = "The Path Portion Of The Model Filename Is Not Valid...";
inline constexpr const char* kTemplateMissing = "Template Model Not Found - Try Again...";
inline constexpr const char* kProjectSaveCaption = "Project Specifications Filename To Save...";
inline constexpr const char* kProjectOpenCaption = "Project Specifications Filename To Open...";
inline constexpr const char* kExistingModelsCaption = "Existing Model Filenames...";
inline constexpr const char* kExistingDxfCaption = "Existing DXF Filenames...";
inline std::string error_opening(const std::string& base) { return "Error Opening " + base + "..."; }

}  // namespace nv::shell::smsg
