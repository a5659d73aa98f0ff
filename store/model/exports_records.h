// Exports of the network records: arrays and counts, field access by code,
// display records, link topology, the network record files, and the drawing
// and geometry services the store itself uses.
#pragma once

#include <cstdint>

#include "store/draw/exports_draw.h"
#include "store/model/records.h"

extern "C" {

// ---- the changed mark: the hook is called whenever a writer leaves a
// record of the model other than it found it (store/model/write_mark.h);
// the count of such writes since the library was loaded.
typedef void (*NvRecordWrittenFn)(void);
void SetRecordWrittenHook(NvRecordWrittenFn hook);
int32_t GetRecordWrites();
// The node, link and customer records as they stand are those the model's
// last save wrote (or its open read): a write that leaves a record's values
// as they were then leaves its edit mark and date as they were then too.
void NoteRecordsSaved(void);

// ---- values refused: a setter given a value its field does not hold
// (store/model/field_ranges.h) keeps what the record held, returns -2 and
// calls the hook with the record's kind (1 node, 2 link, 3 customer, 4
// vertex, 5 user graphic, 6 user text, 7 fitting), its index, the field code, the value and the words of the
// refusal ("Set Pressure", "Regulator").
typedef void (*NvValueRefusedFn)(int32_t kind, int32_t index, int32_t code, double value, const char* what,
                                 const char* item);
void SetValueRefusedHook(NvValueRefusedFn hook);
// Whether the setter of that kind (1 node, 2 link, 3 customer, 4 vertex)
// would take the value into field `code` of record `index` as the record
// now stands: 1, or 0 with nothing said and nothing changed.
int32_t ValueFitsField(int32_t kind, int32_t index, int32_t code, double v);
// The same, with the words of a refusal ("Load", "Customer"; 41 bytes each,
// either may be null) for a road that says it once for many records.
int32_t ValueRefusedWords(int32_t kind, int32_t index, int32_t code, double v, char* what, char* item);
// The same for a value a user typed, which a whole-number field also refuses
// as a fraction (the setter stores one toward zero, as older files need).
int32_t TypedValueRefusedWords(int32_t kind, int32_t index, int32_t code, double v, char* what, char* item);
// 1 when GetNdtVal (kind 1), GetPdtVal (2) or GetCdtVal (3) reads field
// `code`, else 0: a code named from outside is asked for here before it is
// read, where a read of an unknown code shows the store's box.
int32_t FieldCodeKnown(int32_t kind, int32_t code);
// How many characters text field `code` of a record of that kind (1 node,
// 2 link, 3 customer) keeps; 0 for a field that holds no text.
int32_t FieldTextWidth(int32_t kind, int32_t code);
// Records holding a value past their field's range, which no setter takes
// (a model written elsewhere, or by an older release). k 0 looks over the
// open model's live records and returns how many do; k from 1 names the
// k-th of the first hundred the last look found (the open model's, or those
// of the model a refused append read): its kind (1 node, 2 link, 3
// customer, 4 vertex), record, field name (41 bytes) and whether it held no
// number. Returns the count (k below 0: the last look's, looking again at
// nothing).
int32_t GetRecordPastRange(int32_t k, int32_t* kind, int32_t* record, char* field, int32_t* not_a_number);
// The fields of the open model's record `index` of kind (1 node, 2 link, 3
// customer) that hold a value past their range: how many; k from 1 names
// the k-th in the table's order (field code, field name of 41 bytes, and
// whether it held no number), as GetRecordPastRange names a record's first.
int32_t GetRecordFieldPastRange(int32_t kind, int32_t index, int32_t k, int32_t* code, char* field,
                                int32_t* not_a_number);

// ---- arrays, counts and counters
int32_t ReallocNdt(int32_t n);
int32_t ReallocPdt(int32_t n);
int32_t ReallocCdt(int32_t n);
int32_t ReallocVtx(int32_t n);
int32_t ReallocNXY(int32_t n);
int32_t ReallocPXY(int32_t n);
int32_t ReallocCXY(int32_t n);
int32_t GetNextNdtCnt();
int32_t GetNextPdtCnt();
int32_t GetNextCdtCnt();
int32_t GetNextVtxCnt();
int32_t GetNextNid();
int32_t GetNextPid();
int32_t GetNextCid();
// The counter of numeric node names moved on by the step; past the largest
// 32-bit number it starts again from 0 rather than overflow.
int32_t GetNextNode(int16_t step);
// Judges whether a node name is taken, for GetFreeNodeNumber.
typedef int32_t (*NodeNameTaken)(const char* name, void* context);
// The next node number by the step (1 for a step below 1) that no node
// bears; `taken`, when given, judges in place of the store's nodes (a caller
// that also knows names not made yet, as an import's source). 0 when the
// step reaches no free number.
int32_t GetFreeNodeNumber(int16_t step, NodeNameTaken taken, void* context);
int32_t GetLastNdt();
int32_t GetLastPdt();
int32_t GetLastCdt();
int32_t CopyNdt(int32_t from, int32_t to);
int32_t CopyPdt(int32_t from, int32_t to, int16_t fitting_mode, int32_t new_id);
int32_t CopyCdt(int32_t from, int32_t to);
int32_t CopyVtx(int32_t from, int32_t to);
int32_t DelNode(int32_t index);
int32_t DelPipe(int32_t index);
int32_t DelCust(int32_t index);
int32_t KillVtx(int32_t index);
int32_t GetNdtChanged(int32_t index);
int32_t GetPdtChanged(int32_t index);
int32_t GetCdtChanged(int32_t index);
Ndt* GetNdtAddress();
Pdt* GetPdtAddress();
Cdt* GetCdtAddress();
PXY* GetPXYAddress();
int32_t FreeModel();
int32_t SetGlobalGDI(const char* settings_folder, const char* second_folder);
int32_t SetGlobalUnits(const char* unit1, const char* unit2, const char* unit3, float n1, float n2, float n3,
                       float n4);
int32_t SetAppCancel(int16_t flag);
int32_t FloorLong(double x);
double CalcFloor(double x);
double CalcCeil(double x);

// ---- nodes
double GetNdtVal(int32_t index, char* text, int32_t code);
int32_t SetNdtVal(int32_t index, int32_t code, const char* text, double value);
int32_t CkNodeName(int32_t index, const char* name);
double CalcNodeQBase(int32_t index);
double CalcNodeQExt(int32_t index);
// Holds (1) or releases (0) the links' balance at every node: while held, a
// node's flow error (field 375) reads it from one pass over the links made
// at the first read. For readers of many nodes that change no link in
// between (a table's repaint, export or print). Holds nest; returns the
// depth.
int32_t HoldNodeBalances(int16_t hold);

// ---- links
double GetPdtVal(int32_t index, char* text, int32_t code);
int32_t SetPdtVal(int32_t index, int32_t code, const char* text, double value);
double CalcVolPno(int32_t index, double multiplier, double divisor);
int32_t SetPipeColor(int32_t index);
int32_t ResetPipeColors();
int32_t GetPipeColor(int32_t color, int32_t hydraulic_type, int32_t facility_type, const char* size_code);
int32_t GetNodeColor(int32_t color);
int32_t GetCustColor(int32_t color);

// ---- customers
double GetCdtVal(int32_t index, char* text, int32_t code);
int32_t SetCdtVal(int32_t index, int32_t code, const char* text, double value);
int32_t GetAttachedCustomers(int32_t link, int32_t* list);
int32_t GetCustomerCount(int32_t link);
int32_t GetCXY(int32_t index, double* x, double* y, double* tap_x, double* tap_y, int32_t* first_vertex,
               int32_t* last_vertex);
int32_t SetCXYChange(int32_t index, int32_t a, float b, int32_t c, float d);
int32_t FindCustByID(int32_t internal_id);

// ---- vertices
double GetVtxVal(int32_t index, int32_t code);
int32_t SetVtxVal(int32_t index, int32_t code, double value);
int32_t GetVTXY(int32_t index, double* x, double* y, float* z);
int32_t GetVTXYType(int32_t index, double* x, double* y, int16_t* type);
int32_t GetVtxAttCount(int32_t first, int32_t last);
int32_t GetXY(double x0, double y0, double angle, double distance, double* x, double* y);

// ---- link topology
int32_t PipeConnects(int32_t node, int32_t* list, double* x, double* y, float* z);
int32_t GetPipeCount(int32_t node);
int32_t GetPXY(int32_t link, int32_t* first, int32_t* last);
int32_t GetPolyMidVtx(int32_t link);
float GetPipeTextZ(int32_t link);
int32_t DelPipePXY(int32_t link, int16_t nodes_flag, int16_t customers_flag, int32_t state);

// ---- display records
int32_t InitNXY(int32_t node);
int32_t InitPXY(int32_t link);
int32_t InitCXY(int32_t customer);
int32_t CopyNXY(int32_t from, int32_t to);
int32_t CopyPXY(int32_t from, int32_t to);
int32_t CopyCXY(int32_t from, int32_t to);
int32_t UpdateNXY(int32_t node, int16_t recolor);
int32_t UpdatePXY(int32_t link, int32_t first_vertex, int32_t last_vertex, int16_t recolor);
int32_t UpdateCXY(int32_t customer, int32_t first_vertex, int32_t last_vertex, int16_t recolor, int16_t mark);
int32_t SetColorNXY(int32_t node, int32_t color);
int32_t SetColorPXY(int32_t link, int32_t color_a, int32_t color_b, int16_t recolor);
int32_t SetColorCXY(int32_t customer, int32_t color);
int32_t GetColorNXY(int32_t node);
int32_t GetColorPXY(int32_t link);
int32_t GetColorCXY(int32_t customer);
int32_t FlagPipe(int32_t link, int32_t value);
int32_t FlagCust(int32_t customer, int32_t value);
int32_t HilitNode(int32_t node, int32_t value);
int32_t HilitPipe(int32_t link, int32_t value);
int32_t HilitCust(int32_t customer, int32_t value);
int32_t HilitVtx(int32_t vertex, int32_t value);
int32_t HilitGrp(int32_t group_id, int32_t value);
int32_t MakeDecimalsFormat(int32_t value_kind, char* buffer);

// ---- network record files
int32_t ReadNdt(const char* model, int16_t empty, float version);
int32_t ReadVtx(const char* model, int16_t empty);
int32_t ReadPdt(const char* model, int16_t default_equation, const char* default_pressure_units,
                int16_t empty);
int32_t ReadCdt(const char* model, int16_t empty);
int32_t SavePipe(int32_t relate_entries, const char* model);

// ---- record files in numbered slots, one record at a time
// Failures are negative: FileOpen -1 table full, -2 cannot open (the slot
// stays, empty); the others -1 no suitable open file in the slot, -2 record
// number below 1 or array index outside the array, -3 the record could not
// be read or written whole. FilePutFdt returns 1 written, 0 not.
int32_t FileOpen(const char* path, int16_t mode);
int32_t FileClose(int32_t slot);
int32_t FileFree();
int32_t FileRecCount(int32_t slot, int16_t record_size);
int32_t FileNdtSize();
int32_t FilePdtSize();
int32_t FileCdtSize();
int32_t FileGetNdt(int32_t slot, int32_t record, int32_t index);
int32_t FileGetPdt(int32_t slot, int32_t record, int32_t index);
int32_t FileGetCdt(int32_t slot, int32_t record, int32_t index);
int32_t FileGetVtx(int32_t slot, int32_t record, int32_t index);
int32_t FilePutNdt(int32_t slot, int32_t index, int32_t record);
int32_t FilePutPdt(int32_t slot, int32_t index, int32_t record);
int32_t FilePutCdt(int32_t slot, int32_t index, int32_t record);
int32_t FilePutVtx(int32_t slot, int32_t index, int32_t record);
int32_t FilePutFdt(int32_t slot, int32_t index, int32_t record);
// The records of a second model's files open in read slots (a slot below 1:
// none of that kind) looked over by the table of ranges, as an append looks
// at them: how many hold a value past a field's range, GetRecordPastRange
// naming them; negative as the others when a slot given is no read file.
int32_t FileRecordsPastRange(int32_t node_slot, int32_t link_slot, int32_t customer_slot,
                             int32_t vertex_slot);

// ---- geometry and units
double CalcUnitFactor(const char* unit_class, const char* unit_name, float x);
float TempToRankine(float t);
float TempUnitToRankine(const char* unit_letter, float t);
float CalcPipeLength(int32_t link, int16_t three_d);
double GetBrg(double x1, double y1, double x2, double y2);
double CalcGeoY(double latitude, double left_x, double top_y, double right_x, double bottom_y,
                int16_t zoom_level);
double CalcGeoY_(double latitude);
uint16_t CalcIsoDeg(float angle);
float CalcIsoRad(float angle);
double CalcLatFromPictY(double pict_y, double left_x, double top_y, double right_x, double bottom_y,
                        int16_t zoom_level);
int32_t CalcArcGeometry(float height_a, float height_b, double* center_x, double* center_y, double* radius,
                        float* start_angle, float* end_angle, float* central_angle, double* mid_x,
                        double* mid_y, float* mid_height, double ax, double ay, double bx, double by,
                        int32_t arc_vertex, int16_t style);
}
