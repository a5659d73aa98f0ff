// The texts of the Import and Export dialogs and of the shapefile
// exchange: captions, messages and log lines.
#pragma once

#include <cstdint>
#include <string>

namespace nv::exchange::msg {

inline constexpr const char* kNoFileType = "No File Type Selected...";
inline constexpr const char* kMergeNotSupported = "Merge Is Not Supported For This Format...";
inline constexpr const char* kUnsupportedFormat = "Unsupported Format...";
inline constexpr const char* kExportNotSupported = "Export Not Supported For This Format...";
inline constexpr const char* kFileTypeHead = "File Type: ";
inline constexpr const char* kNameOfHead = "Name Of ";
inline constexpr const char* kSourceFileTail = " Source File...";
inline constexpr const char* kTargetFileTail = " To Recieve The Exported Data...";
inline constexpr const char* kExportIdle = "Export Idle...";

inline constexpr const char* kExportServiceLines = "Export Service Lines...";
inline constexpr const char* kShpCreated = ".shp Created";
inline constexpr const char* kDbfCreated = " Created";
inline constexpr const char* kWrongTypeShapefile = "Wrong Type Shapefile...";
inline constexpr const char* kAssignedFieldMissing =
    "An Assigned Data Field Does Not Exist In The Source File - The Import Cannot Continue...";
// The message and the log line, with the field and the item it was
// assigned to.
inline std::string field_and_item(const std::string& field, const std::string& item) {
  return field + (item.empty() ? "" : " (" + item + ")");
}
inline std::string assigned_field_missing(const std::string& field, const std::string& item) {
  return std::string(kAssignedFieldMissing) + "\r\n\r\nData Field: " + field_and_item(field, item);
}
inline std::string assigned_field_missing_log(const std::string& field, const std::string& item) {
  return "Error - Assigned Data Field " + field_and_item(field, item) + " Does Not Exist In The Source File";
}
inline std::string unreadable_table(const std::string& path) {
  return "The Attribute Table " + path + " Cannot Be Read - The Import Cannot Continue...";
}
// A whole table with fewer rows than its main file has records: the
// records past its end would take the default values unseen.
inline std::string short_table(const std::string& table, int32_t rows, const std::string& shapes,
                               int32_t records) {
  return "The Attribute Table " + table + " Holds " + std::to_string(rows) + " Rows For The " +
         std::to_string(records) + " Shapes Of " + shapes + " - The Import Cannot Continue...";
}
inline constexpr const char* kInvalidCoordinates =
    "***At Least One Customer Record Had Invalid Coordinate Values";
inline constexpr const char* kServiceMustMerge = "Service Shapefile Must Be Merged...";
inline constexpr const char* kNeedPipe = "Existing Model Must Have At Least One Pipe...";
inline constexpr const char* kNeedCust = "Existing Model Must Have At Least One Customer...";

}  // namespace nv::exchange::msg
