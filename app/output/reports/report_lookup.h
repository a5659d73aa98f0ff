// The report window's line lookup: a click on a solution-log or data-check
// line finds the node, pipe or customer the line names in the editor and
// marks the line. The lines are read by the fixed texts the solve driver and
// the data check write.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace nv::output {

inline constexpr int16_t kLookupNone = 0, kLookupSolutionLog = 1, kLookupDataCheck = 2;

// ".slg" and ".dck" reports answer clicks, and only while the editor is open.
int16_t lookup_mode_for(const std::string& report_path, bool editor_open);

struct LineLookup {
  enum Kind { None, NodeByName, NodeByRecord, PipeByRecord, PipeByEnds, CustByRecord };
  Kind kind = None;
  std::string name, to_name;  // a node's name; a pipe's end nodes
  int32_t record = 0;
  bool mark = false;  // the line turns red
};
// What a line of a report in that mode names; nothing is looked up yet.
LineLookup Read_Report_Line(int16_t mode, std::string_view line);

// The editor's finders and its bringing to the front, as the editor binds
// them; tests record them.
struct ReportLookupSeams {
  std::function<void(int16_t mode, int32_t record, const std::string& name)> CMD_Find_Node;
  std::function<void(int16_t mode, int32_t record)> CMD_Find_Pipe;
  std::function<void(int16_t mode, int32_t record)> CMD_Find_Cust;
  std::function<void()> Editor_To_Front;
  // The store's first live pipe joining two named nodes (0 none).
  std::function<int32_t(const std::string& from, const std::string& to)> FindPipeByNodeName;
};
ReportLookupSeams& report_lookup_seams();
void reset_report_lookup_seams();

// Reads the line and finds what it names; true when the line is to be marked.
bool Run_Line_Lookup(int16_t mode, std::string_view line);

}  // namespace nv::output
