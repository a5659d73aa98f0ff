// The texts of the import and export dispatch and of the version 9
// exchange: messages, titles and log lines.
#pragma once

#include <string>

namespace nv::exchange::msg {

inline constexpr const char* kTitleError = "Norvanta Error...";
inline constexpr const char* kTitleMessage = "Norvanta Message...";
inline constexpr const char* kTitleWarning = "Norvanta Warning...";
inline constexpr const char* kTitleReminder = "Norvanta Reminder...";
inline constexpr const char* kExportFailed = "An Error Has Occured During The Export Operation...";
inline constexpr const char* kExportCanceled = "The Export Operation Was Canceled By The User...";
inline constexpr const char* kSaveBeforeExport = "Save Model Before Exporting...";
// A file set that could not be written whole.
inline std::string export_kept(const std::string& target, const std::string& what) {
  return "The Model Could Not Be Exported To " + target + " - These Could Not Be Written:" + what +
         "\r\n\r\nNothing Was Exported: Any Earlier Export Of That Name Is Kept As It Was...";
}
inline std::string export_not_put_back(const std::string& target, const std::string& what,
                                       const std::string& left) {
  return "The Model Could Not Be Exported To " + target + " - These Could Not Be Written:" + what +
         "\r\n\r\n" + left;
}
inline constexpr const char* kTargetExistsHead = "The Target File ";
inline constexpr const char* kTargetExistsTail = " Already Exists - Overwrite It...";
inline constexpr const char* kOutOfDate90 =
    "At Least One Of The Model Files Is Out-Of-Date. Open And Save With The Latest Version Of Norvanta 9.0. "
    "Then Try Again...";

inline constexpr const char* kReallyMerge = "Really Merge New Data With The Current Model...";
inline constexpr const char* kReallyPurge = "Really Purge Data From The Current Model...";
inline constexpr const char* kSpecsTail = " Specifications...";
// A failure the dispatcher traps: head, the mode word, tail, then "...".
inline constexpr const char* kTrappedHead = "An Error Has Occured During The ";
inline constexpr const char* kTrappedTail = " Operation ";
inline constexpr const char* kOverwriteTail = " Already Exists - Overwrite It?";
inline constexpr const char* kReadOnlyTail =
    " Already Exists And Is Read Only - The File Cannot Be Overwritten...";
inline constexpr const char* kTargetReadOnlyHead = "The Target File ";
inline constexpr const char* kTargetReadOnlyTail = " Is Already Open Or Read-Only. Cannot Continue...";
inline constexpr const char* kExportCompleteHead = "Export Complete - Created ";
inline constexpr const char* kOpenNowTail = ". Open The File Now...";
inline constexpr const char* kPlaneCoordinates =
    "The Model Appears To Be In Plane Coordinates. Coordinates Must Be In Longitude & Latitude To Correctly "
    "Export - Project Now...";
inline constexpr const char* kUndoProjected = "Undo Projected Model Coordinates...";
inline constexpr const char* kKmlPlaneRefused =
    "The Model Is In Plane Coordinates. A KML File Holds Longitude & Latitude Only - Nothing Was "
    "Exported...";

inline constexpr const char* kAssignMains = "Assign Supply Main Connections During Import/Merge...";
inline constexpr const char* kOutOfRange =
    "Out-Of-range Coordinates Were Encountered. Coordinate Values Must Be Between -99,999,999 And "
    "99,999,999. Use "
    "XY-Shift Or Adjust Before Importing.";
inline constexpr const char* kNoPipesForServices =
    "Unable To Import Services. No Pipes Were Found In The Model.";
inline constexpr const char* kNoCustomersForServices =
    "Unable To Import Services. No Customers Were Found In The Model.";

// Log lines.
inline constexpr const char* kNoEntities = "Error - ENTITIES Section Not Found";
inline constexpr const char* kCanceledTail = " Canceled";
inline constexpr const char* kFailedTail = " Failed!!!";
inline constexpr const char* kCompleteTail = " Complete";
inline constexpr const char* kOperationCanceledTail = " Operation Canceled";
inline constexpr const char* kLogErrorHead = "Error - ";
inline constexpr const char* kLogUnsupported = "Error - Unsupported Format - Nothing To Do";
inline constexpr const char* kLogExportOperationCanceled = "Export Operation Canceled";
inline constexpr const char* kLogProcessingSource = "Processing Source File";
inline constexpr const char* kExportCanceledLine = " Export Canceled";
inline constexpr const char* kLogNotFoundHead = "Error - ";
inline constexpr const char* kLogNotFoundTail = " - Not Found!";
inline constexpr const char* kLogProcessing = "Processing ";
inline constexpr const char* kLogImportCanceled = "Import Canceled";
inline constexpr const char* kLogImportFailed = "Error - Import Failed!!!";
// A run's closing word for what it made: none is a failure.
inline const char* outcome_word(bool made) { return made ? "Successful" : "Failed"; }
// A run that made and changed no record, before its failure line.
inline constexpr const char* kLogNothingImported = "Error - Nothing Was Imported";
inline constexpr const char* kLogNothingMerged = "Error - Nothing Was Merged";
inline constexpr const char* kLogImportComplete = "Import Complete";
// A number or a point read from outside that its field or the model cannot
// hold: the record, the field, then what became of it.
inline constexpr const char* kLogRecordHead = "Record ";
// The value: past what the field holds, or no number at all ("nan").
inline constexpr const char* kLogValueOutOfRange = " - Value Out Of Range";
inline constexpr const char* kLogValueNotANumber = " - Value Is Not A Number";
inline constexpr const char* kLogDefaultKept = " - Default Kept";
// An item no field or column was assigned to: every item made takes its default.
inline constexpr const char* kLogNoFieldHead = "No Data Field Assigned To ";
inline constexpr const char* kLogNoFieldTail = " - Default Value Taken";
// The same in a merge: the nodes it matches keep what they hold.
inline constexpr const char* kLogNoFieldKeptTail = " - Node Values Kept";
inline constexpr const char* kLogNotAboveZeroTail = " - Value Not Above 0 - Default Kept";
// A pipe's length refused: what became of the pipe.
inline constexpr const char* kLogLengthFromPoints = " - Length Taken From The Pipe's Points";
inline constexpr const char* kLogLengthNoPipe = " - Pipe Not Imported";
// A pipe whose two ends are one node: "Record 5 - Pipe Has The Same From and
// To Node N1 - Pipe Not Imported".
inline constexpr const char* kLogSameEndsMid = "Pipe Has The Same From and To Node ";
// The node of such a pipe not yet made, by its place: "... Node At 10, 20".
inline constexpr const char* kLogAtPlace = "At ";
// A new node a row gives no place for: "Record 3 - Node N7 Made At 0, 0 -
// The Row Gives It No Place".
inline constexpr const char* kLogNodeHead = " - Node ";
inline constexpr const char* kLogPlacedAtMid = " Made At ";
inline constexpr const char* kLogNoPlaceTail = " - The Row Gives It No Place";
// A row's named end at the place of a node it does not name: "Record 6 -
// Node E9 Joined To Node E8 At Its Place".
// A pipe made of a polyline flagged closed: "Entity 2F - Closed Polyline -
// Its Closing Segment Not Imported".
inline constexpr const char* kLogClosedMid = " - Closed Polyline";
inline constexpr const char* kLogClosingSegmentTail = " - Its Closing Segment Not Imported";
inline constexpr const char* kLogJoinedMid = " Joined To Node ";
inline constexpr const char* kLogAtItsPlaceTail = " At Its Place";
// A link made as the source gives it that a solve refuses: "Record 43 - Pipe
// Has No Diameter - A Solve Refuses It", and the run's closing line counts
// them: "Import Complete - 1 Link Made That A Solve Refuses (Named Above)".
inline constexpr const char* kLogSolveRefusesTail = " - A Solve Refuses It";
inline constexpr const char* kLogSolveRefusesLink = " Link Made That A Solve Refuses (Named Above)";
inline constexpr const char* kLogSolveRefusesLinks = " Links Made That A Solve Refuses (Named Above)";
// The items of the source a run left out: "Import Complete - 1 Item Not
// Imported (Named Above)".
inline constexpr const char* kLogLeftOutItem = " Item Not Imported (Named Above)";
inline constexpr const char* kLogLeftOutItems = " Items Not Imported (Named Above)";
// A pipe whose points give no length (its ends at one place), or that has
// neither a length nor points: "Record 4 - Length Along Its Points Is 0 -
// Pipe Not Imported".
inline constexpr const char* kLogPointsNoLengthMid = " - Length Along Its Points Is 0";
inline constexpr const char* kLogPointsTooLongMid = " - Length Along Its Points Is Out Of Range";
inline constexpr const char* kLogNoLengthMid = " - No Length And No Points";
// "Node Name E Is Taken - Node Numbered" (a node made), "... - Name Kept" (a
// node renamed), when duplicate node names are not allowed.
inline constexpr const char* kLogNodeNameHead = "Node Name ";
inline constexpr const char* kLogNodeNameTakenMid = " Is Taken";
inline constexpr const char* kLogNodeNumberedTail = " - Node Numbered";
inline constexpr const char* kLogNameKeptTail = " - Name Kept";
inline constexpr const char* kLogPointNotFiniteTail = " - Coordinate Is Not A Number - Item Not Imported";
inline constexpr const char* kLogPointOutOfRangeTail = " - Coordinate Out Of Range - Item Not Imported";
// A shape record whose part offsets run backwards (a damaged file).
inline constexpr const char* kLogPartsOutOfOrderTail =
    " - Its Parts Are Listed Out Of Order (A Damaged File) - Item Not Imported";
inline constexpr const char* kLogExportComplete = "Export Complete";
inline constexpr const char* kNothingToExport = "Nothing To Export...";
inline constexpr const char* kLogOutOfDate = "Error - Out-Of-Date Model File";
inline constexpr const char* kLogError = "Error - ";
inline constexpr const char* kLogNdtMissing = ".ndt File Not Found";
inline constexpr const char* kLogPdtMissing = ".pdt File Not Found!";
inline constexpr const char* kLogSupportFiles = "Importing Support Files";
inline constexpr const char* kLogNodes = "Importing Nodes";
inline constexpr const char* kLogVertices = "Importing Vertex File";
inline constexpr const char* kLogPipes = "Importing Pipes";
inline constexpr const char* kLogCustomers = "Importing Customers";
inline constexpr const char* kLogTextGraphics = "Importing Text & Graphics Files";
// A link whose end node is not in the node file is left out.
inline constexpr const char* kLogBadLinkHead = "Error - Pipe ";
inline constexpr const char* kLogBadLinkTail = " Names A Node Not In The Node File - Pipe Skipped!";
// A stored unit factor that is no factor, with the field and its unit:
// "Error - " + item, then this tail.
inline std::string unit_factor_taken_tail(const std::string& field, const std::string& unit,
                                          bool not_a_number = false) {
  return " Has A " + field + (not_a_number ? " That Is Not A Number" : " Not Above 0") +
         " - The Factor Of Its Units (" + unit + ") Taken!";
}
inline constexpr const char* kLogSuccessful = "Successful - ";
// A linked attribute table of an older model, by its file.
inline constexpr const char* kLogAttMissing = "Error - Attribute Table Not Found - ";
inline constexpr const char* kLogAttNotOpened = "Error - Attribute Table Could Not Be Opened - ";
inline constexpr const char* kLogPipesAnd = " Pipes & ";
inline constexpr const char* kLogNodesCreated = " Nodes Created";
inline constexpr const char* kLogExportNodes = "Exporting Nodes";
inline constexpr const char* kLogNodesDone = "Node Creation Successful";
inline constexpr const char* kLogExportPipes = "Exporting Pipes";
inline constexpr const char* kLogPipesDone = "Pipe Creation Successful";
inline constexpr const char* kLogExportCustomers = "Exporting Customers";
inline constexpr const char* kLogCustomersDone = "Customer Creation Successful";
inline constexpr const char* kLogExportSupport = "Exporting Support Files";
inline constexpr const char* kLogExportTextGraphics = "Exporting Text & Graphics Files";
inline constexpr const char* kLogSupportDone = "Support File Creation Successful";

// The notes of an imported model.
inline constexpr const char* kNotesImported = " - Imported From Norvanta 9.0 File: ";
inline constexpr const char* kNotesDated = "   Source File Dated: ";

// The dBASE table exports.
inline constexpr const char* kLogTableNotCreated = " Not Created!";

}  // namespace nv::exchange::msg
