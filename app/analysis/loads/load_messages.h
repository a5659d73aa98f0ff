// The texts of the node-load tools, in one place so tests can list them.
#pragma once

namespace nv::analysis::load_msg {

inline constexpr const char* kTitleError = "Norvanta Error...";
inline constexpr const char* kTitleMessage = "Norvanta Message...";
inline constexpr const char* kTitleWarning = "Norvanta Warning...";
inline constexpr const char* kTitleReminder = "Norvanta Reminder...";

// The whole-model update.
inline constexpr const char* kZeroAll = "Set All External Node Loads To Zero...";
inline constexpr const char* kNeedCustomers = "Graphical Customers Or External Database Must Be Present...";
// An external node table with no load field stops here with result 0, before the options dialog
// opens.
inline constexpr const char* kNoLoadField = "The Load Field Is Not Assigned - Update Cannot Continue...";
// In the node update this means LoadTable came out unusable after the options were accepted; no
// load has been written by then.
inline constexpr const char* kOpenError = "Error Opening Attribute Database...";
inline constexpr const char* kCheckMains = "Check/Validate Supply Main Assignments...";
inline constexpr const char* kUpdated = "External Node Loads Updated...";
inline constexpr const char* kCanceled =
    "External Load Update Canceled. Loads & Results May Be Unreliable...";
inline constexpr const char* kCanceledUnchanged = "External Load Update Canceled - No Loads Were Changed...";
inline constexpr const char* kReportCaption = "Unassigned Customers...";
inline constexpr const char* kReportWriteFailed = "Unable To Write The Unassigned Customer File ";

// The table-only update.
inline constexpr const char* kNodeFields = "Node Fields Not Assigned...";
inline constexpr const char* kPipeField = "Pipe ID Field Not Assigned...";
inline constexpr const char* kDatabaseError = "Error Opening Database...";
inline constexpr const char* kTableUpdated = "External Node Loads Have Been Updated...";

// Node loads from the node attribute table.
inline constexpr const char* kNoNodes = "The Model Does Not Contain Nodes...";
// Goes with result -1: the table is switched off, an external one is not attached, or a linked one
// names no load field.
inline constexpr const char* kNodeAccessError = "Error Accessing Attribute File - Cannot Contiue...";
// The node update shows this only for a table that is not external; an external one gets a summary
// of counts instead.
inline constexpr const char* kNodeLoadsUpdated = "Node Loads Updated...";
// Shown on the way out when Dialog_Result is not 0. Nodes written before the cancel keep their new
// loads, hence the warning.
inline constexpr const char* kNodeLoadsCanceled =
    "Node Load Update Canceled. Loads & Results May Be Unreliable...";
// Handed to Show_Report_File after the user answers Yes to opening the list of unmatched records.
inline constexpr const char* kNodeReportCaption = "Unassigned Nodes...";

}  // namespace nv::analysis::load_msg
