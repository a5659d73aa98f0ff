// The CSV viewer's messages beside the common titles, so tests can list them.
#pragma once

#include <string>

namespace nv::tables::csvmsg {

// Fixed wording is kept as pointers to string literals, which nobody has to free, while texts that
// carry a count or a file name are built by functions returning a new string on each call. Nothing
// here shows a box or reads an answer; that is left to the caller.
inline constexpr const char* kFileSaved = "File Saved...";
inline constexpr const char* kSortNeedsColumn =
    "A Column Must Be Selected (Highlighted) Before Sorting - Please Try Again...";
inline constexpr const char* kAskSaveFile =
    "Changes Were Made To The Table - Save Changes To A File Before Closing...";
inline constexpr const char* kAskSaveModel =
    "The Table Contents Have Not Been Saved To The Model - Save Them Now...";
inline constexpr const char* kCopied = "The Table Contents Have Been Saved To The Windows Clipboard...";
// Both answers change the table: Yes replaces it, No inserts into it, so No must not be handled as
// a cancel.
inline constexpr const char* kAskPaste =
    "Replace Current Table With Clipboard Contents (Yes) - Or Insert Clipboard Contents (No) Into Current "
    "Table...";
inline constexpr const char* kClipboardEmpty =
    "The Windows Clipboard Is Empty - Nothing To Paste (Insert)...";
inline constexpr const char* kAskMoveTo = "Select The New Row Location...";
inline constexpr const char* kEnterData = "Enter Data...";
inline constexpr const char* kAskCloseSimilar =
    "At Least One Copy Of A Similar Report/Table Is Already Open - Close It Now...";

// Both counts are int, so swapped arguments still compile: 5 pasted items against 7 columns is (5,
// 7). They are not compared here, and equal counts would still be called different.
inline std::string paste_count_question(int fields, int columns) {
  return "The Number Of Data Items (" + std::to_string(fields) +
         ") To Be Pasted (Inserted) Is Different Than The Number Of Data Items (" + std::to_string(columns) +
         ") In The Current Property Table - Continue...";
}
// Ours: the system read such files field by field without a word.
inline std::string not_a_table(const std::string& file) {
  // The name goes in exactly as passed, without quotes or path trimming.
  return "The File " + file + " Is Not A Text Table - Nothing Was Read...";
}
inline std::string not_saved(const std::string& file) {
  return "Error Writing " + file + " - The File Was Not Saved...";
}

}  // namespace nv::tables::csvmsg
