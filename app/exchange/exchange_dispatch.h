// The import and export dispatchers over their type numbers, the quick
// export of a file set, the import and export logs of the progress display,
// and the builders every importer appends its items with.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace nv::exchange {

struct ExchangeLog {
  std::vector<std::string> Import_Log, Export_Log;
  std::string Record_Status;  // the number of the record being processed
  // The list's width, in characters, that a line is shortened to fit.
  std::size_t Line_Width = 110;
  // The open dialog's repaint of its log, when one is open.
  std::function<void()> Show_Log;
};
ExchangeLog& exchange_log();
void reset_exchange_log();

// What the dispatchers keep between runs.
struct ExchangeState {
  int16_t Import_Type = 0;  // of the shapefile, CSV and node option dialogs
  std::string Import_Source_Path;
  // The projection file last named in the projection dialog.
  std::string Export_Projection_File;
  // Set when an export has none of the model's items to write (by the
  // dispatcher for the kinds of its type, by a writer for the choices of
  // its settings), so the run does not end as a completed export.
  bool Export_Empty = false;
  // Set by an import option dialog that could not read its source: the run
  // failed, it was not cancelled.
  bool Import_Source_Refused = false;
  // Links an import made that a solve refuses as the source gives them
  // (each named in the log by the reader): the run's closing line says so.
  int32_t Import_Unsolvable = 0;
  // Items of the source an import left out (each named in the log through
  // Import_Log_Left_Out): the run's closing line counts them.
  int32_t Import_Left_Out = 0;
  // A quick export's file set says itself which of its files had nothing
  // to write; the dispatcher then shows no box for them.
  bool Quiet_Empty = false;
};
ExchangeState& exchange_state();
void reset_exchange_state();

// The mode word of captions and log lines: "Import", "Merge", "Purge".
std::string import_mode_word(int16_t mode);

void Import_Dispatch(int16_t type, std::string path, int16_t mode, int16_t log);
// -1 when the caller may write the target, 0 when it must not.
int16_t Confirm_Target_Overwrite(const std::string& target, int16_t skip);
// projection: "" asks for a projection file (shapefiles), "-1" none, else
// the .prj to copy beside the target; left "-1" after a run that asked.
void Export_Dispatch(int16_t type, const std::string& target, int16_t log, int16_t scope,
                     std::string& projection);
void Export_File_Set(int16_t set);
// The names the dBase tables of the customers, nodes and pipes take after
// the model's name, in the quick set and as the Export dialog's first names.
inline constexpr const char* kDbfSetSuffixes[3] = {"_cust", "_node", "_pipe"};
// A table cell's text from a field text (cut at NUL, CR or LF, trimmed);
// an empty one stays an empty cell.
std::string Xls_Cell_Value(const std::string& text);

void Import_Log_Line(const std::string& head, const std::string& middle, const std::string& tail,
                     int16_t no_indent);
// After an import has written the model's header: each unit name of it
// that the unit table does not know (read as its set's base unit) is named,
// in the import's log when it keeps one, else in a box.
void Log_Unknown_Header_Units(int16_t log);
void Export_Log_Line(const std::string& head, const std::string& middle, const std::string& tail,
                     int16_t no_indent);
// Each line of a text a line of the export's log.
void Export_Log_Text(const std::string& text);
// When the open model holds a value past its field's range, the words that
// refuse an export of its records, naming them; else empty.
std::string Export_Past_Range_Refusal();
void Show_Last_Status();
// An import log line that says an item of the source was not imported; the
// run's closing line counts such lines.
void Import_Log_Left_Out(const std::string& head, const std::string& middle, const std::string& tail,
                         int16_t no_indent);
// The record number in the record-status box; from the eleventh record on
// the window is also given time to repaint.
void Show_Record_Status(int32_t record);
// A loop's progress in the record-status box: every tenth record and the
// last, so the box ends at the count the loop went through. True when shown.
bool Show_Record_Progress(int32_t record, int32_t last);

// Builders: each appends one item as a copy of record 0 of its kind and
// journals it as added under the importer's new-step flag; out is the new
// record's number (0 when there was no room).
// While one lives, the names the source gives are kept from the numbers
// handed out (Import_Reserve_Node_Name); scopes may nest.
struct ImportNameScope {
  ImportNameScope();
  ~ImportNameScope();
  ImportNameScope(const ImportNameScope&) = delete;
  ImportNameScope& operator=(const ImportNameScope&) = delete;
};
// One rule for every name an import gives a node. A name is compared as
// the store keeps it (trimmed, cut to 40 bytes): nv::editor::Stored_Node_Name.
// A name a source gives node `node` (0 for a node not made yet): false
// when duplicate node names are not allowed and another node has it; the
// import log then names it, after the source's record (`label`, "Record 7",
// where the source has one), followed by `instead` (what was done).
bool Import_Node_Name_Free(int32_t node, const std::string& given, const std::string& instead,
                           const std::string& label = {});
// The same, and the node given the name when it is free.
bool Import_Name_Node(int32_t node, const std::string& given, const std::string& instead);
// A name the source holds (read before the run makes nodes): no number
// handed out while the scope lives takes it.
void Import_Reserve_Node_Name(const std::string& given);
// The next node number by the default step that no node holds and the
// source does not give.
std::string Import_Node_Number();
// A node's name as the store holds it, trimmed.
std::string Import_Node_Text(int32_t node);
// A name another node has (duplicates not allowed) is given a number of its
// own, as an empty name is; the log names the record (`label`) that gave it.
void Add_Import_Node(int32_t& out, int32_t& counter, const std::string& name, int32_t id, double x, double y,
                     float z, int16_t& undo, const std::string& label = {});
void Add_Import_Vertex(int32_t& out, int32_t owner, double x, double y, float value, int16_t type,
                       int16_t& undo);
// out 0: no room, the import ends. A pipe whose two ends are one node is
// not made (out -1, nothing counted, its vertices taken away), the log
// naming it by the label the reader's own lines give its item ("Record 5 -
// Pipe Has The Same From and To Node N1 - Pipe Not Imported"); the import
// goes on.
// "Record 5 - Pipe Has The Same From and To Node N1 - Pipe Not Imported"
// (without a label when none is given).
void Import_Log_Same_Ends(const std::string& label, const std::string& node_name);
// A link whose end (0) the source never defines makes no pipe, which a save
// would refuse: "Error - Bad From Node Pipe ID 9007 - Pipe Not Imported"
// (the label "Pipe ID 9007"), a line for each end; false then.
bool Import_Ends_Found(int32_t from, int32_t to, const std::string& label);
// One end of a link as a source gives it: the node found for it (0: none
// yet), the name the source gives it (empty: none), and its place where the
// source joins its ends by place.
struct ImportEnd {
  int32_t node = 0;
  std::string name;
  bool placed = false;
  double x = 0, y = 0;
};
// The one rule of a link's two ends for every import, asked before any node
// is made for the link: true when they are two nodes. Ends that are one node
// (found as one; one name, where the source names its ends; within
// `tolerance` of one place, where it joins them by place) make no link, nor
// a node to make it with: the log names the item by its label and the names
// the source gives its ends, else by the node found or the place
// ("Record 2 - Pipe Has The Same From and To Node F2 - Pipe Not Imported",
// "Record 3 - A To B - Pipe Has The Same From and To Node At 5, 5 - ...").
bool Import_Ends_Two_Nodes(const std::string& label, const ImportEnd& from, const ImportEnd& to,
                           double tolerance);
void Add_Import_Pipe(int32_t& out, int32_t& counter, int32_t& id, int32_t from, int32_t to, float length,
                     int16_t style, int32_t first_vertex, int32_t last_vertex, int16_t& undo,
                     const std::string& label = std::string());
// A pipe's length along its points, drawn as they now stand, in its own
// length unit: for a length the source gave that an import refused. Points
// that give none a pipe can have (its ends at one place) take the pipe away
// again under the import's undo step, the log naming the record: false.
bool Set_Import_Length_From_Points(int32_t pipe, const std::string& record, int16_t& undo);
// The length a source gave a pipe it made (field 9, in the pipe's length
// unit), once its points stand: kept when a pipe can have it, else measured
// along them by the rule above, said so; false when the pipe was taken away.
// A link of another kind holds another value there: kept.
bool Import_Given_Length(int32_t pipe, double given, const std::string& record, int16_t& undo);
void Add_Import_Cust(int32_t& out, int32_t id, double x, double y, float value, int16_t& undo);
// A link's flow equation as a source gives it: a name the equation lists
// know ("Spitzglass-LP", "IGT"), a code, or "Facility Table" (the link then
// follows its facility type's). A text that names no equation (empty,
// unknown, code 0) leaves the equation the defaults gave.
void Set_Import_Equation(int32_t link, const std::string& text);
// An inside diameter given for a pipe (in its diameter units): the code of
// the first pipe-table row of that inside diameter, so that the pipe shows
// and solves as that row; with no such row the number as given as the code
// (the solver takes a code's leading number as its diameter) and, when the
// pipe has none, the roughness such a pipe is solved with.
void Set_Import_Inside_Diameter(int32_t link, double inside, const std::string& as_given);
// A unit of a link as a source names it (a 10-character field) with its
// factor in the unit set; the factor is returned. A blank name, or a length
// unit of no length (degrees), leaves the link's unit (0 returned).
double Set_Import_Unit(int32_t link, int32_t text_code, int32_t factor_code, const char* set,
                       const std::string& unit);
// The node at a point (marked as a valve node), its negative when already
// marked, or a new valve node tapped into the pipe there; 0 for neither.
int32_t Find_Or_Tap_Node(int16_t ignored, double x, double y, float tolerance, int16_t& undo);
// Feet between two imported points (great-circle in longitude/latitude).
double Calc_Import_Length(double x1, double y1, double x2, double y2, float z1, float z2,
                          const std::string& coord_units);

}  // namespace nv::exchange
