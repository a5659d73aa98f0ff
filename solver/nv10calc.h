// Exports of the network solver and pipe-sizing optimiser (libnv10calc.so).
//
// The program's solve driver is the only caller, on its one thread, in this
// order: SetKVDll (start-up), SetBaseCond; per solve the Set<X>LutAddress
// calls, SetHdrData, ReadNodeData, ReadPipeData, (with diversity)
// ReadCustDivData and InitDiversity, CalcTrace, CalcColumns; then
// SetSolveArrays, CalcRows per iteration, FreeSolveArrays (repeated by the
// adjustment passes); SaveNV; and after every solve or failure
// FreeHeaderArrays, FreeCattArrays, FreeNodeArrays, FreePipeArrays, FreeAGA8.
//
// Record addresses are those the store hands out (null for run files: the
// solver then reads and rewrites <model>.ndt/.pdt itself). Units inside the
// solver: psia, feet, inches, cubic feet per hour, degrees Rankine.
#pragma once

#include <cstdint>

#include "platform/ui_hooks.h"

// Text buffers the caller provides.
#define NV_CALC_SOLVE_TEXT_SIZE 257
#define NV_CALC_NODE_NAME_SIZE 41  // a 40-character node name and its end mark
#define NV_CALC_SIZE_CODE_SIZE 21  // a 20-character Size/Type Code and its end mark

// ReadPipeData results for a pipe whose diameter or length is not a finite
// number (*record_out names the pipe).
#define NV_CALC_LINK_DIAMETER_NOT_FINITE (-31)
#define NV_CALC_LINK_LENGTH_NOT_FINITE (-32)
// ... whose efficiency, diameter or roughness is outside what its flow law
// can take (store/model/value_ranges.h).
#define NV_CALC_LINK_EFFICIENCY_OUT_OF_RANGE (-33)
#define NV_CALC_LINK_DIAMETER_OUT_OF_RANGE (-34)
#define NV_CALC_LINK_ROUGHNESS_OUT_OF_RANGE (-35)
// ... a regulator's set pressure or a compressor's control pressure (with
// the outlet's atmosphere) past what the laws take, as a node's pressure.
#define NV_CALC_LINK_SET_PRESSURE_OUT_OF_RANGE (-36)
// SetHdrData: a base temperature below absolute zero or past its range
// (store/model/value_ranges.h); a base pressure past its range is -3.
#define NV_CALC_HEADER_BASE_TEMPERATURE (-16)
// ... a diversity method (item 42) that is none of the methods known.
#define NV_CALC_HEADER_DIVERSITY_METHOD (-17)
// ReadNodeData: a node whose atmosphere, computed from its elevation, is not
// above 0 (past the formula's range); *record_out names the node.
#define NV_CALC_NODE_ATMOSPHERE_OUT_OF_RANGE (-24)
// ... a node whose atmosphere (entered or computed) or whose given pressure
// is outside what the laws can take (store/model/value_ranges.h).
#define NV_CALC_NODE_ATMOSPHERE_NOT_TAKEN (-25)
#define NV_CALC_NODE_PRESSURE_OUT_OF_RANGE (-26)

// ReadNodeData, ReadPipeData, ReadCustDivData: a record holding a value that
// its field's range refuses, as the store's setters would (the one table,
// store/model/field_ranges.h), met before anything is solved on it;
// GetRefusedField names the record and the field.
#define NV_CALC_NODE_FIELD_OUT_OF_RANGE (-27)
#define NV_CALC_LINK_FIELD_OUT_OF_RANGE (-37)
#define NV_CALC_CUSTOMER_FIELD_OUT_OF_RANGE (-2)

// CalcRows statuses.
#define NV_CALC_ROWS_PROGRESS 1
#define NV_CALC_ROWS_STALLED 3
#define NV_CALC_ROWS_CONVERGED 4
#define NV_CALC_ROWS_NO_MEMORY 6

extern "C" {
void NvSetPlatformHooks(const NvPlatformHooks* hooks);

// Binding and settings.
int32_t SetKVDll(void);
// SetKVDll for a named file (rebinds; tests use stand-in libraries).
int32_t NvLoadKVDll(const char* file_name);
int32_t SetBaseCond(float base_pressure, float base_temperature, const char* pressure_units,
                    const char* temperature_units, const char* viscosity_units,
                    const char* heating_value_units);
const void* SetPLutAddress(const void* rows, const void* key_index, int16_t count);
const void* SetRLutAddress(const void* rows, int16_t count);
const void* SetCLutAddress(const void* rows, int16_t count);
const void* SetVLutAddress(const void* rows, int16_t count);
const void* SetWLutAddress(const void* rows, int16_t count);
const void* SetFLutAddress(const void* rows, int16_t count);
const void* SetHdrAddress(const void* header);
int16_t SetHdrData(const void* header, int16_t sizing_off, float heating_value, int16_t design_method,
                   const char* model_path);

// Model input.
int32_t ReadNodeData(const char* model_path, const char* model_folder, int32_t node_count,
                     int32_t* record_out, void* node_records, const void* relate_records,
                     int32_t relate_count, int16_t patm_method, const char* version_tag, int16_t first_pass);
// The three device counts are 32-bit. -30: more than 100 regulators, check
// valves or compressors (the lists' size); *record_out names the first
// device left out.
int32_t ReadPipeData(int32_t link_count, int32_t* record_out, void* link_records, const void* link_display,
                     int32_t default_equation, int32_t* regulators, int32_t* check_valves,
                     int32_t* compressors);
int32_t ReadCustDivData(int32_t customer_count, const char* model_path, void* customer_records);

// Solving.
int32_t CalcTrace(int32_t* unknown_count);
int32_t CalcColumns(void);
int32_t SetSolveArrays(void);
int32_t FreeSolveArrays(void);
int32_t ResetPs(void);
int32_t ResetKdl(void);
int32_t CalcRows(int32_t first_call, int32_t iteration, float* largest_error, int32_t* largest_error_node,
                 int32_t* out_of_tolerance);

// Diversity.
int32_t InitDiversity(void);
int16_t CalcDiversity(void);
void CalcDiversityOptiD(void);
int32_t CheckDiversityOptiD(void);
int32_t FreeCattArrays(void);

// Adjustment passes.
int32_t CheckRegs(float tolerance);
int32_t CheckValves(void);
int32_t CheckComps(float tolerance);

// Results. `solve_text` holds NV_CALC_SOLVE_TEXT_SIZE characters, `node_name`
// NV_CALC_NODE_NAME_SIZE; `switches` ten 16-bit exception switches.
int32_t SaveNV(const char* model_path, char* solve_text, float* largest_error, char* node_name,
               const int16_t* switches);
int32_t SaveTraceLegs(void);
// The in-service nodes that the last SaveNV found at or below zero absolute
// pressure (a solution that holds one is not sound): returns their count;
// for k from 1 to the count, copies the k-th one's name into `node_name`
// (NV_CALC_NODE_NAME_SIZE characters).
int32_t GetZeroPressureNode(int32_t k, char* node_name);
// The first result the last SaveNV wrote that is not a finite number: 1 for
// a node's pressure or load (its name into `name`, its record into
// `record`), 2 for a link's flow or drop (its record into `record`), 0 when
// every one is finite. A solution that holds one is no solution.
int32_t GetNotFiniteResult(char* name, int32_t* record);

// Pipe sizing.
int32_t OptiInitVel(void);
int16_t OptiCheck(void);
int64_t OptiOverCheck(void);
int16_t OptiLongRun(void);
// 1 when the last OptiLongRun's sizing log (model.plg) could not be written
// whole: not opened, or a line or its close failed (no room); else 0.
int32_t GetSizingLogCut(void);

// Single values.
float CalcPatm(int16_t method, float elevation);
// The live nodes of gauge pressure that the last ReadNodeData gave an
// atmospheric pressure of 0 (a method of none and none entered): returns
// their count; for k from 1 to the count, copies the k-th one's name into
// `node_name` (NV_CALC_NODE_NAME_SIZE characters).
int32_t GetZeroPatmNode(int32_t k, char* node_name);
// The pipe Size/Type Codes the last ReadPipeData found in no row of the
// pipe table (their leading number was taken as the inside diameter), each
// once: returns their count; for k from 1 to the count, copies the k-th
// into `code` (NV_CALC_SIZE_CODE_SIZE characters).
int32_t GetUnlistedSizeCode(int32_t k, char* code);
// The pipes the last ReadPipeData solves on a size the tables do not give
// them as they stand: returns their count; for k from 1 to the count, gives
// the k-th one's kind, link record, present pipe-table row (0 for a code the
// table lacks) and the row the sizing put it on (0 none).
#define NV_CALC_SIZE_NOTICE_NO_BORE 1        // its row has no inside diameter above 0
#define NV_CALC_SIZE_NOTICE_NOT_SIZABLE 2    // its row may not be picked by the sizing
#define NV_CALC_SIZE_NOTICE_BORELESS_SIZE 3  // its row has no bore, so no candidate
#define NV_CALC_SIZE_NOTICE_NOT_IN_TABLE 4   // its code is in no row
#define NV_CALC_SIZE_NOTICE_OTHER_GROUP 5    // its row is no candidate of its sizing group
int32_t GetSizeNotice(int32_t k, int32_t* kind, int32_t* link, int32_t* row, int32_t* taken);
// The record and field of the last *_FIELD_OUT_OF_RANGE result: returns its
// kind (1 node, 2 link, 3 customer; 0 none), copies the field's name
// ("Load - Base") into `name` (NV_CALC_NODE_NAME_SIZE characters), its
// record into `record`, and 1 into `not_a_number` when it held no number.
int32_t GetRefusedField(char* name, int32_t* record, int32_t* not_a_number);
float ZFactor(double psq_a, double psq_b, float gravity, float temperature);

// Release.
int32_t FreeNodeArrays(void);
int32_t FreePipeArrays(void);
int32_t FreeHeaderArrays(void);
int32_t FreeAGA8(void);

// Property tables from files (the solver's own copies).
int32_t ReadPLut(const char* path);
int32_t ReadRLut(const char* path);
int32_t ReadCLut(const char* path);
int32_t ReadVLut(const char* path);
int32_t ReadWLut(const char* path);
int32_t ReadFLut(const char* path);
int32_t FreeLut(void);

// Diagnostics for tests and tools: one element of a working array by its
// name ("NodePsq", "LinkFlow", "NodeColumn", "RowLast", "UnknownCount" ...);
// 0 for an unknown name or an index outside the array. Sets *found.
double NvCalcInspect(const char* array_name, int32_t index, int32_t* found);
// The linear solve of the iteration, from the next SetSolveArrays on: 0 by
// the envelope's cost (the default), 1 the envelope elimination, 2 the sparse
// factorisation, 3 the sparse path with every factorisation refused (each
// pass falls back to the envelope). Returns the mode before; an unknown
// mode changes nothing. On the sparse path the envelope arrays (UpperSize,
// WorkRow) are empty unless a pass fell back; NvCalcInspect tells the path
// ("SolvePath": 1 envelope, 2 sparse), the upper rows made for the solve
// ("EnvelopeDoubles") and the sparse passes ("SparsePasses",
// "FallbackPasses", "LuPasses" (unsymmetric), "AssembleSeconds",
// "FactorSeconds") and the Cholesky analysis ("AnalyseSeconds", within
// FactorSeconds; "FactorOrdering" 2 minimum degree, 3 nested dissection;
// "FactorNonzeros", "FactorFlops").
int32_t NvCalcSolvePath(int32_t mode);
}
