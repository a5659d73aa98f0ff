// Attribute segments of pipes and service lines: marker vertices divide a
// pipe into at most 5 and a service line into at most 10 segments,
// numbered from the from-node or the tap. Field set n of the attribute
// record (the fields ending in _n) describes the segment its SEG_IDX_n
// names. The field-set routines work on the current record of the kind's
// attribute table, which the caller positions (and, for edits, opens with
// begin_att_edit and stores with store_att_edit).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace nv::analysis::design {

inline constexpr int16_t kSegCust = 0, kSegPipe = 1;
inline constexpr int16_t kPipeSets = 5, kServiceSets = 10;

// Vertex kinds.
inline constexpr int16_t kVtxPipeAttr = 2, kVtxServiceAttr = 3, kVtxGovernor = 5, kVtxBranchTap = 7,
                         kVtxArcCentre = 8;

// Field sets of a kind: 10 a customer, 5 a pipe, 0 another kind.
int16_t field_set_count(int16_t kind);
// "SEG_IDX" and 3 give "SEG_IDX_3".
std::string family_field(const std::string& family, int n);

// The current record's field as text or number (0 when empty or absent).
std::string att_text(int16_t kind, const std::string& name);
double att_num(int16_t kind, const std::string& name);
// The same as a whole number (a segment, a group, a switch) through the one
// checked reading: 0 for a table's value beyond a 16-bit field.
int16_t att_int16(int16_t kind, const std::string& name);
// Assigns a field of the current record (within an edit).
void att_set(int16_t kind, const std::string& name, const std::string& value);
void att_set(int16_t kind, const std::string& name, double value);
// Opens and stores the current record of the kind's dynaset.
bool begin_att_edit(int16_t kind);
void store_att_edit(int16_t kind);

int16_t Count_Att_Markers(int32_t record, int16_t kind);
int16_t Vertex_Seg_Number(int32_t record, int32_t vertex, int16_t kind);
std::string Segment_Field_Set(int16_t segment, int16_t kind);
int16_t Free_Seg_Field_Set(int16_t kind);

// Element 0 the number of segments, 1 up the lengths along the path in the
// model's length unit; returns their sum. Markers past the field sets'
// limit close no further segment: the rest of the path goes to the last.
using PipeLengths = std::array<float, 6>;
using ServiceLengths = std::array<float, 11>;
float Calc_Pipe_Seg_Lengths(int32_t pipe, PipeLengths& lengths);
float Calc_Service_Seg_Lengths(int32_t customer, ServiceLengths& lengths);

void Clear_Dup_Pipe_Field_Sets();
void Tidy_Service_Field_Sets();
void Clear_Composite_Results(int32_t customer);

// Segment v merges into v - 1 on the positioned record: its length is
// added, later segments and fittings move down one, its field set is freed.
void Remove_Seg_Boundary(int16_t kind, int16_t v);

void Insert_Service_Segment(const std::string& link, int16_t q, int16_t count);
void Insert_Pipe_Segment(const std::string& link, int16_t q, int16_t count);

// The layout version of the customer table's definitions: "9.1" the
// current UK layout, "9.0" the US one, empty for another (an older UK
// layout among them). Neither the definition files nor the model's
// attribute settings record it, so the layout is known by its fields.
std::string Cust_Layout_Version();

int16_t Governor_Segment(int32_t customer);
int16_t Branch_Tap_Segment(int32_t customer);

// One line: the texts joined by ",", as they are.
std::string CSV_Row_Text(const std::vector<std::string>& texts);
void Write_CSV_Row(std::string& out, const std::vector<std::string>& texts);
void Clear_Row_Texts(std::vector<std::string>& texts);

}  // namespace nv::analysis::design
