// Exports of the annotation records (user text and user graphics), the
// searches, taps, undo snapshots, groups, crossings, generic item access,
// model append, sort and the network trace.
#pragma once

#include <cstdint>

#include "store/model/annotation_records.h"

extern "C" {

// ---- user text: the texts handed out hold at most 4096 characters, so a
// buffer of 4097 bytes takes any of them.
// `append` for both readers: 0 replaces the records; 1 adds those of the
// model ModelAppend has just appended, binding texts to its items; 2 adds
// those of another model copied from, whose items are not this model's:
// its bound texts come in unbound and its images stay behind.
int32_t ReadUserText(int16_t init_only, int16_t unused, const char* model, int16_t append);
// The records the last read left out for a value no field holds (past the
// field's range, no number, a fraction in a whole-number field): how many,
// the first one's place among the file's records and its field's name (41
// bytes), and why it was left out (0 a value past its field's range, 1 a
// line that is no number, 2 a text longer than a text holds); any may be
// null. A text whose line count is no count ends the read there, and counts
// once. What the read of the model's own file left out is written again,
// as the file held it, by every save.
int32_t GetGtxReadFault(int32_t* record, char* field, int16_t* reason = nullptr);
int32_t SaveUserText(const char* model, const char* version);
double GetGtxVal(int32_t index, char* text, int32_t code);
int32_t SetGtxVal(int32_t index, int32_t code, const char* text, double value);
int32_t GetGtxDeleted(int32_t index);
int32_t CopyGtx(int32_t from, int32_t to);
int32_t GetNextGtxCnt();
int32_t ReallocTXY(int32_t n);
int32_t GetLastGtx(int16_t include_special);
int32_t UpdateTXY(int32_t index, double x, double y, float height, int16_t rotation, int32_t color,
                  int16_t bold, int16_t italic, int16_t underline, int16_t facility, const char* text);
int32_t MoveTXY(int32_t index, double x, double y);
int32_t DelTXY(int32_t index);
int32_t SetAllTextColor(int32_t color);
int32_t HilitGTX(int32_t index, int32_t value);
int32_t CalcGroupTextPos(nv::store::GroupTextState* state, int32_t index, double* x, double* y);

// ---- user graphics
int32_t ReadUGData(int16_t init_only, int16_t unused, const char* model, int16_t append);
// As GetGtxReadFault, for the user graphics file's last read.
int32_t GetUgdReadFault(int32_t* record, char* field, int16_t* reason = nullptr);
int32_t SaveUGData(const char* model, const char* version);
double GetUgdVal(int32_t index, int32_t code);
int32_t SetUgdVal(int32_t index, int32_t code, double value);
int32_t GetUgdDeleted(int32_t index);
int32_t GetUGDID(int32_t index);
int32_t CopyUgd(int32_t from, int32_t to);
int32_t ReallocUgd(int32_t n);
int32_t GetNextUgdCnt();
int32_t GetNextUgdId();
int32_t HilitUGD(int32_t* index, int32_t value, int16_t whole_item);
}

extern "C" {
// ---- groups
int32_t GetNextGrpId();
int32_t SetGrpId(int32_t n);
int32_t UnGroup(int32_t texts, int32_t graphics, int32_t group);
int32_t FindFirstGrpID(int32_t group, int16_t texts_only, int16_t graphics_only);
// In: the group type; out: 9 user text or 8 user graphic when found.
int32_t FindFirstGrpType(int16_t* group_type_kind);
int32_t GroupHasPipe(int32_t group);
int32_t ChangeGrpType(int32_t group, int16_t type, int16_t links);
}

extern "C" {
// ---- user graphic geometry and search
int32_t FindUGDXY(int16_t any_type, int16_t type, double x, double y, int16_t active_only, int16_t* kind,
                  float* distance);
int32_t FindUGDSnapPix(double x, double y, float tolerance, double* sx, double* sy, float* sz);
int32_t FindUGEnd(double x, double y, double* nx, double* ny);
int32_t UpdateUGDXY(int32_t index, int16_t type, double x1, double y1, float z1, double x2, double y2,
                    float z2, float rotation, int16_t style, int32_t color, float width, int16_t facility);
int32_t DelUGDXY(int32_t index, int16_t whole);
int32_t MoveUGEndXY(int32_t index, double dx, double dy, float dz, int16_t which);
int32_t GetUGMoveEnd(int32_t index, double x, double y, double* ax, double* ay, double* bx, double* by);
int32_t MoveUGDLine(int32_t index, double dx, double dy, float dz);
int32_t GetUGDSegments(int32_t index, int32_t* first, int32_t* last);
int32_t GetLastUgd(int16_t include_special, int16_t type);
int32_t FindLeaderEnd(int32_t group);
int32_t FindTableRec(int32_t facility, int16_t which, int32_t* last);
int32_t CalcGroupGraphicPos(nv::store::GroupGraphicState* state, int32_t index, double* x1, double* y1,
                            double* x2, double* y2);
}

extern "C" {
// ---- links by position
int32_t FindPipeXY(double x, double y, float* best, int16_t active_only, int16_t filter, int16_t label,
                   int32_t excluded_node);
// Between these two calls FindPipeXY, FindPipeClosePno and FindPipeWithTap
// search a grid over the links' extents (plan views only); the links must
// not move meanwhile (a change of their count turns the grid off).
int32_t BeginNearestLinkSearch();
int32_t EndNearestLinkSearch();
int32_t FindPipeByLocation(double x1, double y1, float z1, double x2, double y2, float z2, const double* vx,
                           const double* vy, int32_t vertex_count, float tolerance);
int32_t FindPipeClosePno(double x, double y, double tolerance);
int32_t FindPipeCloseMid(double x, double y, double tolerance, double* ox, double* oy, float* oz);
}

extern "C" {
// ---- items by position
int32_t FindAnyItemXY(int16_t nodes, int16_t links, int16_t customers, int16_t texts, int16_t graphics,
                      int16_t vertices, double x, double y, int16_t active_only, int16_t link_filter,
                      int16_t* kind);
int32_t FindNodeClose(double x, double y, float z);
// The same search in plan, for a point that has no Z of its own (a click
// on a plan view): each node is taken at its own Z.
int32_t FindNodeClosePlan(double x, double y);
int32_t FindNodeSnap(double x, double y, float z, float radius, int16_t three_d);
int32_t FindNodeSnapPix(double x, double y, float radius);
int32_t FindNodeFuzzy(double x, double y, float tolerance);
int32_t FindNodeFuzzyRno(int32_t node, float tolerance);
int32_t FindNodeFuzzy2x(double x1, double y1, double x2, double y2, float tolerance, int32_t* node1,
                        int32_t* node2);
// Between these two calls FindNodeFuzzy, FindNodeFuzzy2x, FindPipeByLocation,
// FindCustFuzzy and FindCustFuzzyOnce with this tolerance search a grid over
// the positions; items must not move meanwhile (records appended are taken
// in; fewer records turn the grid off).
int32_t BeginLocationSearch(float tolerance);
int32_t EndLocationSearch();
int32_t FindCust(double x, double y, int16_t active_only);
int32_t FindCustFuzzy(double x, double y, float tolerance, int32_t start);
int32_t FindCustFuzzyOnce(double x, double y, float tolerance, int32_t start, const uint8_t* done);
// list: room for one entry more than the number of customers.
int32_t FindCustMultiRno(int32_t customer, int32_t* list);
int32_t FindVTXY(int16_t vertex_class, double x, double y);
int32_t FindVTXYFuzzy(int16_t vertex_class, double x, double y, float tolerance, int32_t* owner);
int32_t FindVTXYAssoc(int32_t item, int16_t vertex_class, double x, double y);
}

extern "C" {
// ---- taps and service lines
float FindPipeTap(int32_t link, double* x, double* y, float* height, int16_t* leg, int16_t* leg_count,
                  int16_t* coincident, int16_t keep_tap, int16_t isometric);
int32_t FindPipeWithTap(double* x, double* y, float* height, int32_t exclude_link);
int32_t FindServiceTap(int32_t customer, int32_t link, float tolerance);
int32_t FindServiceLineTap(int32_t customer, double* x, double* y, float* height, int16_t* leg);
}

extern "C" {
// ---- items by name, identifier and text
int32_t FindNodeByName(const char* pattern, int16_t length, int32_t start, int16_t contains);
int32_t FindNodeByID(int32_t internal_id);
int32_t FindPipeByID(int32_t internal_id);
int32_t FindPipeByNodeName(const char* name1, const char* name2);
int32_t FindPipeByLinkID(const char* pattern, int32_t start, int16_t contains);
int32_t FindCustByLinkID(const char* pattern, int32_t start, int16_t contains);
int32_t CreateCidIndex();
int32_t FindCustByLinkIDIndex(const char* link_id);
int32_t FreeCidIdx();
// pattern is right-trimmed in place.
int32_t FindTextValue(int32_t start, double* x, double* y, char* pattern, int16_t mode);
int32_t FindLegend(int16_t facility);
int32_t FindFirstVtxById(int32_t owner, int16_t vertex_class);
int32_t FindLastVtxById(int32_t owner, int16_t vertex_class);
int32_t FindVtxGroupEnd(int32_t vertex, int16_t vertex_class);
}

extern "C" {
// ---- undo snapshots: steps 0 to n, step 0 the redo step
int32_t AllocateUndo(int16_t n);
int32_t InitUndo();
int32_t ReallocUndo(int16_t step);
int32_t FreeUndo(int16_t n);
int32_t SetUndoNode(int32_t slot, int32_t index, int16_t step);
int32_t SetUndoPipe(int32_t slot, int32_t index, int16_t step);
int32_t SetUndoCust(int32_t slot, int32_t index, int16_t step);
int32_t SetUndoVtx(int32_t slot, int32_t index, int16_t step);
int32_t SetUndoGtx(int32_t slot, int32_t index, int16_t step);
int32_t SetUndoUGD(int32_t slot, int32_t index, int16_t step);
int32_t SetUndoRdx(int32_t slot, int32_t index, int16_t step);
int32_t RestoreUndoNode(int32_t index, int32_t slot, int16_t step);
int32_t RestoreUndoPipe(int32_t index, int32_t slot, int16_t step);
int32_t RestoreUndoCust(int32_t index, int32_t slot, int16_t step);
int32_t RestoreUndoVtx(int32_t index, int32_t slot, int16_t step);
int32_t RestoreUndoGtx(int32_t index, int32_t slot, int16_t step);
int32_t RestoreUndoUGD(int32_t index, int32_t slot, int16_t step);
int32_t RestoreUndoRdx(int32_t index, int32_t slot, int16_t step);
int32_t SetUndoFdt(int32_t fitting_count, int16_t step);
int32_t RestoreUndoFdt(int32_t fitting_count, int16_t step);
// The capacity of a kind's slots in a step (1 node, 2 link, 3 customer,
// 4 vertex, 5 user text, 6 user graphic, 7 relate index); -1 no such step.
int32_t GetUndoCapacity(int16_t step, int16_t kind);
}

extern "C" {
// ---- model append: 2 done; -1 memory, -2 the other model's node, link or
// customer file cannot be read, -4 its vertex file cannot, -5 one of its
// records holds a value past its field's range (GetRecordPastRange names
// it); on failure the loaded model is left as it was.
int32_t ModelAppend(const char* model, int16_t name_step, int16_t default_equation,
                    const char* default_pressure_units, int16_t renumber);
// The other model's links the last append left out, each of whose two ends
// merged onto one node: their count; for k from 1 the k-th link's own ID
// and that node's name (41 bytes).
int32_t GetAppendLeftOut(int32_t k, int32_t* link_id, char* node_name);
}

extern "C" {
// ---- sort: 0 done, -1 no memory
int32_t SortModel(int16_t type);
int32_t SortNode(int16_t type, int32_t count, int32_t* list);
int32_t SortCust(int16_t type, int32_t count, int32_t* list);
int32_t SortPipe(int16_t type, int32_t count, int32_t* list);
int32_t SwapVertices(int32_t link);
}

extern "C" {
// ---- network trace: the number of links traced; -1 no trace settings file,
// -2 it ends after line 1 or a results file cannot be created, -3 it ends
// after line 2, -4 a later line is missing, -6 no memory.
int32_t CalcSystemTrace(int32_t start_node, int32_t stop_node, int32_t start_link, int16_t update_spec,
                        int32_t* list, int16_t blend);
}

extern "C" {
// ---- items of several kinds, and annotation deletes
double GetItemVal(int32_t index, int16_t kind, int16_t attribute);
int32_t SetItemVal(int32_t graphic_count, int32_t index, int16_t kind, int16_t attribute, double value);
int32_t DelLegend(int32_t first, int16_t facility);
int32_t DelBOM(int32_t first, int16_t facility);
int32_t DelView(int32_t index, int16_t marked_only);

// ---- intersections and crossings
int32_t FindIntersect(float tolerance, int16_t use_list, const int32_t* list);
int32_t FindCrossings(float tolerance, int16_t use_list, const int32_t* list, int16_t clear_old);
int32_t DeleteCrossings();
}

namespace nv::store {

// A batch of location searches (BeginLocationSearch) for as long as the
// scope lasts; nothing for a tolerance of zero or less.
class LocationSearchScope {
 public:
  explicit LocationSearchScope(float tolerance) { BeginLocationSearch(tolerance); }
  ~LocationSearchScope() { EndLocationSearch(); }
  LocationSearchScope(const LocationSearchScope&) = delete;
  LocationSearchScope& operator=(const LocationSearchScope&) = delete;
};

// A batch of nearest-link searches (BeginNearestLinkSearch) for as long as
// the scope lasts, when on.
class NearestLinkSearchScope {
 public:
  explicit NearestLinkSearchScope(bool on = true) : on_(on) {
    if (on_) BeginNearestLinkSearch();
  }
  ~NearestLinkSearchScope() {
    if (on_) EndNearestLinkSearch();
  }
  NearestLinkSearchScope(const NearestLinkSearchScope&) = delete;
  NearestLinkSearchScope& operator=(const NearestLinkSearchScope&) = delete;

 private:
  bool on_;
};

}  // namespace nv::store
