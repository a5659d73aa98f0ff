/*
 * Reads the clicked line of a report, works out which node, pipe or customer it names, and calls
 * the editor's matching finder. Read_Report_Line only takes the text apart; Run_Line_Lookup acts
 * on the result through the shared set of replaceable functions. The rules search an upper-case
 * copy u and cut from the original t, which works because both have the same length and so share
 * offsets.
 */
#include "output/reports/report_lookup.h"

#include <algorithm>
#include <cmath>

#include "base/path_helpers.h"
#include "base/seam_binders.h"
#include "base/text_conversion.h"
#include "platform/ansi.h"
#include "store/nv10gdi.h"

namespace nv::output {
namespace {

constexpr size_t npos = std::string_view::npos;

// Strips spaces only, so a leading tab stays. The result is a view into the caller's text.
std::string_view trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The leading number of a text, rounded to a record number (0 when none).
int32_t record_of(std::string_view text) {
  // The clamp precedes the cast because converting a double outside the int32 range is undefined;
  // 3000000000 becomes 2147483647.
  const double v = std::round(nv::shell::Text_To_Num(text));
  return static_cast<int32_t>(std::clamp(v, -2147483648.0, 2147483647.0));
}

// The record after "RECORD " up to the next ", "; without one the number
// that follows is taken, so the line still reads.
LineLookup record_rule(std::string_view t, std::string_view u, LineLookup::Kind kind) {
  // "Pipe: Record 12, Main" gives record 12. A number that reads as 0 leaves kind at None, so the
  // line is marked but nothing is looked up.
  LineLookup r;
  const size_t p = u.find("RECORD ");
  if (p == npos) return r;
  r.mark = true;
  const size_t comma = t.find(", ", p);
  const std::string_view text = t.substr(p + 7, comma == npos ? npos : comma - (p + 7));
  r.record = record_of(text);
  if (r.record != 0) r.kind = kind;
  return r;
}

// "... Node <name>, ...": the name cut before its first ", ".
LineLookup node_name_rule(std::string_view t, std::string_view u, bool mark_without_comma) {
  // Without a ", " there is no telling where the name ends, so no name is taken and the caller
  // decides whether the line is still marked.
  LineLookup r;
  const size_t p = u.find("NODE ");
  if (p == npos) return r;
  const std::string_view rest = t.substr(p + 5);
  const size_t comma = rest.find(", ");
  if (comma == npos) {
    r.mark = mark_without_comma;
    return r;
  }
  r.mark = true;
  r.name = std::string(rest.substr(0, comma));
  if (!r.name.empty()) r.kind = LineLookup::NodeByName;
  return r;
}

// The three "EXC" forms are tried from most to least specific. The plain " - " also occurs inside
// the other two, so testing it earlier would take their lines.
LineLookup solution_log_line(std::string_view t, std::string_view u) {
  LineLookup r;
  if (u.substr(0, 3) == "EXC") {
    r.mark = true;
    if (size_t p = u.find("AT NODE - "); p != npos) {
      // The value follows the last ", ", so a name holding ", " stays whole.
      const std::string_view rest = t.substr(p + 10);
      if (const size_t comma = rest.rfind(", "); comma != npos) {
        r.name = std::string(rest.substr(0, comma));
        if (!r.name.empty()) r.kind = LineLookup::NodeByName;
      }
    } else if (size_t q = u.find("PRESSURE NODE - "); q != npos) {
      r.name = std::string(t.substr(q + 16));
      if (!r.name.empty()) r.kind = LineLookup::NodeByName;
    } else if (size_t d = u.find(" - "); d != npos) {
      const std::string_view rest = t.substr(d + 3);
      // Splitting at the last " to " turns "A to B to C" into the ends "A to B" and "C". The
      // search runs on t, so only lower case matches.
      if (const size_t to = rest.rfind(" to "); to != npos) {
        r.name = std::string(rest.substr(0, to));
        r.to_name = std::string(rest.substr(to + 4));
        r.kind = LineLookup::PipeByEnds;
      }
    }
  } else if (u.substr(0, 3) == "IND") {
    const size_t p = u.find("RECORD: ");
    if (p == npos) return r;
    r.mark = true;
    r.record = record_of(t.substr(p + 8));
    if (r.record != 0) r.kind = LineLookup::PipeByRecord;
  }
  return r;
}

// Five letters select the rule. A line shorter than that yields a shorter head and matches none,
// which leaves it unmarked.
LineLookup data_check_line(std::string_view t, std::string_view u) {
  const std::string_view head = u.substr(0, 5);
  if (head == "CUSTO") return record_rule(t, u, LineLookup::CustByRecord);
  if (head == "PIPE:") return record_rule(t, u, LineLookup::PipeByRecord);
  if (head == "CONNE") return node_name_rule(t, u, true);
  if (head == "LARGE") return node_name_rule(t, u, false);
  LineLookup r;
  if (head == "NODE:") {
    // This report writes "Record " in this letter case.
    const size_t p = t.find("Record ");
    if (p == npos) return r;
    r.mark = true;
    // Unlike record_rule, this one needs the comma: without it the line is marked but names no
    // node.
    const size_t comma = t.find(", ", p);
    if (comma == npos) return r;
    const std::string_view text = t.substr(p + 7, comma - (p + 7));
    if (text.empty()) return r;
    r.record = record_of(text);
    r.kind = LineLookup::NodeByRecord;
  }
  return r;
}

// The editor calls begin as functions that do nothing; apply_binders comes last so that bound ones
// are not overwritten. The search by node names goes straight to the store.
void fill(ReportLookupSeams& s) {
  s.CMD_Find_Node =
      nv::base::standin("ReportLookupSeams.CMD_Find_Node", [](int16_t, int32_t, const std::string&) {});
  s.CMD_Find_Pipe = nv::base::standin("ReportLookupSeams.CMD_Find_Pipe", [](int16_t, int32_t) {});
  s.CMD_Find_Cust = nv::base::standin("ReportLookupSeams.CMD_Find_Cust", [](int16_t, int32_t) {});
  s.Editor_To_Front = nv::base::standin("ReportLookupSeams.Editor_To_Front", [] {});
  s.FindPipeByNodeName = [](const std::string& from, const std::string& to) {
    return FindPipeByNodeName(from.c_str(), to.c_str());
  };
  nv::base::apply_binders(s);
}

}  // namespace

// The extension is compared in upper case, so "run.slg" and "RUN.SLG" both give the solution-log
// mode.
int16_t lookup_mode_for(const std::string& report_path, bool editor_open) {
  if (!editor_open) return kLookupNone;
  const std::string ext = nv::platform::ascii_upper(nv::model::Get_Extension(report_path));
  if (ext == "SLG") return kLookupSolutionLog;
  if (ext == "DCK") return kLookupDataCheck;
  return kLookupNone;
}

// t points into the caller's line and u ends with this call; the result holds its names as own
// strings and outlives both.
LineLookup Read_Report_Line(int16_t mode, std::string_view line) {
  const std::string_view t = trim(line);
  const std::string u = nv::platform::ascii_upper(t);
  if (mode == kLookupSolutionLog) return solution_log_line(t, u);
  if (mode == kLookupDataCheck) return data_check_line(t, u);
  return {};
}

// The finders are called with mode 0 for a name and mode 4 for a record number. The editor comes
// to the front only after a finder was called, while the return value depends on the line's text
// alone.
bool Run_Line_Lookup(int16_t mode, std::string_view line) {
  const LineLookup r = Read_Report_Line(mode, line);
  ReportLookupSeams& s = report_lookup_seams();
  switch (r.kind) {
    case LineLookup::NodeByName:
      s.CMD_Find_Node(0, 0, r.name);
      break;
    case LineLookup::NodeByRecord:
      s.CMD_Find_Node(4, r.record, "");
      break;
    case LineLookup::PipeByRecord:
      s.CMD_Find_Pipe(4, r.record);
      break;
    case LineLookup::CustByRecord:
      s.CMD_Find_Cust(4, r.record);
      break;
    case LineLookup::PipeByEnds: {
      const int32_t pipe = s.FindPipeByNodeName(r.name, r.to_name);
      // No pipe joins the two nodes: the editor stays where it is, though the line may still turn
      // red.
      if (pipe == 0) return r.mark;
      s.CMD_Find_Pipe(4, pipe);
      break;
    }
    case LineLookup::None:
      return r.mark;
  }
  s.Editor_To_Front();
  return r.mark;
}

ReportLookupSeams& report_lookup_seams() {
  static ReportLookupSeams s;
  // The static initializer runs fill once, on the first call, so later calls keep whatever
  // functions were assigned since.
  static const bool filled = (fill(s), true);
  (void)filled;
  return s;
}

// Refills the same object, so references handed out earlier stay valid and see the restored
// functions.
void reset_report_lookup_seams() { fill(report_lookup_seams()); }

}  // namespace nv::output
