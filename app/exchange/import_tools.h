// The small tools the importers and their option dialogs share: the lists
// of items a source column can be assigned to, the scaling of imported
// coordinates, a big-endian read for shapefile headers, the name sort that
// keeps where each name came from and the halving searches over it, the
// pipe-layer lookup and the colour numbers of drawings.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "lists/list_control.h"

namespace nv::exchange {

struct ImportItem {
  const char* caption;
  int32_t code;  // the field the imported value goes to
};
// The entries of an item-list key ("CI", "NI", "NI+XY", "PI", "PI_XY",
// "VI_NODE", "VTXI"); none for another key.
std::vector<ImportItem> import_items(const std::string& key);
void Fill_Import_Items(const std::string& key, nv::lists::ListControl& control, int16_t clear);
// The assignments a table of our own shapefile or CSV export takes before
// any were chosen: each of its fields, in table order, that the export names
// after an item of the list key ("PI" pipes, "NI" nodes), with that item. A
// CSV column is given as its list entry ("3 - FROM_NODE").
struct FieldAssignment {
  std::string field;
  ImportItem item;
};
std::vector<FieldAssignment> own_export_assignments(const std::string& key,
                                                    const std::vector<std::string>& fields);
// The name of a source field as an assignment names it: a CSV column's
// list entry ("3 - FROM_NODE") by its header name, upper-cased; a table's
// field by itself.
std::string source_field_key(const std::string& entry);

double Scale_Offset(float scale, double offset, double value);
// The latitude a reader converts its tolerance at: the middle of the
// model's Y extent.
double import_latitude();
float Scale_Value(float scale, double value);
// Four bytes at a 1-based position as a big-endian signed number; 0 when
// the file is shorter.
int32_t Read_Long_BE(const std::string& path, int32_t position);

// Name arrays are indexed from 1 (element 0 unused). The sort is ascending by
// character codes; index[i] is where the name now at i stood before.
void Sort_Str_Index(std::vector<std::string>& names, std::vector<int32_t>& index, int32_t count);
inline void Sort_Str_Index2(std::vector<std::string>& n, std::vector<int32_t>& i, int32_t c) {
  Sort_Str_Index(n, i, c);
}
inline void Sort_Str_Index3(std::vector<std::string>& n, std::vector<int32_t>& i, int32_t c) {
  Sort_Str_Index(n, i, c);
}
int32_t Bin_Search_Str(const std::vector<std::string>& names, const std::string& key, int32_t count);
int32_t Find_Str_Sorted(const std::vector<std::string>& names, const std::string& key, int32_t count);
inline int32_t Find_Str_Sorted2(const std::vector<std::string>& n, const std::string& k, int32_t c) {
  return Find_Str_Sorted(n, k, c);
}

// The row of a layer in the table (row 0 holds the row count), 0 when none.
int16_t Find_Pipe_Layer(const std::string& layer, const std::vector<std::string>& table);
// An imported drawing's colour number as a display colour, -1 for none.
// (The background reader keeps its own table: its greys differ.)
int32_t DXF_Color_To_RGB(int32_t aci);

// What a store field holds, for a number read from outside into it: the
// pipe's efficiency (in the model's efficiency unit) and roughness are
// singles within what a flow law takes (store/model/value_ranges.h), and a
// customer's unit count none to what its field holds, never fewer.
enum class FieldHolds : uint8_t { single, unit_count, whole32, byte, efficiency, roughness };
// A number read from outside for a store field: true when it is finite and
// within what the field holds; otherwise the import log names the record
// and the field and false, and the field keeps its default.
bool Import_Number_Fits(double v, FieldHolds holds, const std::string& record, const std::string& field);
// The same check, nothing logged.
bool Import_Number_Holds(double v, FieldHolds holds);
// The number of a text read from outside, as Text_To_Num reads it, with
// the same check: a text of a number past any (1e400) is past range too;
// an empty text for an efficiency is none given (false, nothing logged).
bool Import_Number(const std::string& text, FieldHolds holds, const std::string& record,
                   const std::string& field, double& v);
// A pipe's length read from outside as text, by Import_Number's rule, and
// no shorter than any pipe can be (store/model/value_ranges.h), in feet by
// the length's unit (feet_per_unit). One it refuses (0, below 0, an empty
// text, 1e-50, past a single, "nan", "inf", "1e400") is never the pipe's
// length: where the source gives the pipe's points (points_given) the
// caller takes the length along them (from_points), else it makes no pipe
// (refused); the log names the record and the field and says which.
enum class ImportLength : uint8_t { given, from_points, refused };
// The factor of the model's length unit, which new pipes take.
double Import_Feet_Per_Length_Unit();
ImportLength Import_Length(const std::string& text, const std::string& record, const std::string& field,
                           bool points_given, double& v,
                           double feet_per_unit = Import_Feet_Per_Length_Unit());
// Whether a number a reader has read is a length a pipe can have, unsaid.
bool Import_Length_Holds(double v, double feet_per_unit = Import_Feet_Per_Length_Unit());
// The same for a number a reader has read already.
ImportLength Import_Length_Fits(double v, const std::string& record, const std::string& field,
                                bool points_given, double feet_per_unit = Import_Feet_Per_Length_Unit());
// A length along a pipe's points, in feet, for a pipe whose length unit is
// feet_per_unit feet: false, and the log names the item by its label
// ("Record 5"), when it is none a pipe can have (its ends at one place), or
// more than the record holds in that unit; the caller then makes no pipe.
bool Import_Points_Length_Fits(double feet, const std::string& label, double feet_per_unit);
// A pipe size read from outside (an inside or outside diameter, a wall, a
// numeric nominal size): a number as Import_Number reads it, within a
// single's range and above 0 (a wall may be 0); otherwise the import log
// names the record and the field and false, and the size keeps its default.
// A size past any pipe's (store/model/value_ranges.h) is out of range too.
bool Import_Size_Fits(double v, const std::string& record, const std::string& field,
                      bool zero_allowed = false);
bool Import_Size(const std::string& text, const std::string& record, const std::string& field, double& v,
                 bool zero_allowed = false);
// The number a text of a file begins with, by the store's and the solver's
// rule ("." its only decimal mark); a text that is no number ("nan") gives
// NaN and one past any ("inf", "1e400") infinity, which the checks above
// refuse, saying which.
double Import_Leading_Number(const std::string& text);
// A coordinate read from outside as text: its number, or false (nothing
// logged) for a text that is not one ("nan", "inf", a number past any).
bool Import_Coordinate(const std::string& text, double& v);
// A point read from outside, where the item would stand: true when both
// coordinates lie within the store's range of a place and within the
// model's coordinate limits (Coord_Limits, when set); otherwise the import
// log names the record (no number, out of range, or past the model's
// limits, naming them), counts it left out, and false: the item is refused.
bool Import_Point_Fits(double x, double y, const std::string& record);
// The same for a reader that names its items its own way ("Entity 2F").
bool Import_Place_Fits(double x, double y, const std::string& head);
// The log's tail naming the model's coordinate limits
// (nv::model::Coord_Limits_Words) for an item left out past them.
std::string Import_Model_Limits_Tail();

// The items of a list key that no field or column was assigned to, so that
// every item an import makes takes their defaults: one log line each
// ("No Data Field Assigned To Length - Default Value Taken"), and the tail
// for the import's closing line (" - 3 Data Items Took Their Defaults", ""
// for none). Items the shapes give (given) are none of them; the pipe's
// ways of giving a size count as one, the size code. A run that made no
// item (made 0) gave no item a default: nothing is said.
std::string Log_Unassigned_Items(int32_t made, const std::string& key, const std::vector<int32_t>& assigned,
                                 const std::vector<int32_t>& given = {});
// A merge's items that no field or column was assigned to: the nodes keep
// theirs ("No Data Field Assigned To Elevation - Node Values Kept"); the
// tail for the closing line (" - 1 Data Item Not Assigned", "" for none).
std::string Log_Unmerged_Items(const std::string& key, const std::vector<int32_t>& assigned);

// A unit factor read from a stored model beside its unit's name. The store
// divides by it, so one that is no number or not above 0 is no factor: it
// becomes the factor of the name, and false.
bool Stored_Unit_Factor(double& factor, const char* set, const std::string& unit);
// The unit factors of a pipe, node or customer read from a stored model,
// each checked by that rule against the record's unit names; every factor
// replaced is given to said (its caption and its unit's name).
using UnitFactorSaid = std::function<void(const char* field, const std::string& unit, bool not_a_number)>;
// no_number: the factor fields (codes) whose source value was no number,
// which the store keeps as 0; said so.
void Check_Pipe_Unit_Factors(int32_t pipe, const UnitFactorSaid& said,
                             const std::vector<int32_t>& no_number = {});
void Check_Node_Unit_Factors(int32_t node, const UnitFactorSaid& said,
                             const std::vector<int32_t>& no_number = {});

// The links made of a link pass: its record numbers' links, 0 where a
// record was left out.
int32_t links_made(const std::vector<int32_t>& made);
// Whether an import made anything: links or nodes, or files that held no
// record (records: how many the link and node files held). When the log is
// on, files of which nothing was made say so, and a complete import ends
// with the links and nodes made.
bool Log_Import_Made(int16_t log, int32_t links, int32_t nodes, int32_t records, bool complete = true);

}  // namespace nv::exchange
