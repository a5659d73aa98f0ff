// The exports of the solver and the store that the solve driver calls, as
// one table of function pointers bound by name in each library (the two
// headers declare some of the same names, so no file includes both).
// Tests replace entries with scripted fakes; a null entry (an export the
// library lacks) makes the driver take its failure path.
#pragma once

#include <cstdint>

// The record types the address getters return: a call through a pointer of
// another type is undefined, so each getter keeps its own.
struct Ndt;
struct Pdt;
struct Cdt;
struct PXY;
namespace nv::store {
struct Rdx;
struct PLut;
struct PPType;
struct RLut;
struct CLut;
struct VLut;
struct WLut;
struct FLut;
}  // namespace nv::store

namespace nv::analysis {

struct SolveCalls {
  // Solver: tables and header.
  const void* (*SetPLutAddress)(const void* rows, const void* key_index, int16_t count) = nullptr;
  const void* (*SetRLutAddress)(const void* rows, int16_t count) = nullptr;
  const void* (*SetCLutAddress)(const void* rows, int16_t count) = nullptr;
  const void* (*SetVLutAddress)(const void* rows, int16_t count) = nullptr;
  const void* (*SetWLutAddress)(const void* rows, int16_t count) = nullptr;
  const void* (*SetFLutAddress)(const void* rows, int16_t count) = nullptr;
  // Solver: model input.
  int32_t (*ReadNodeData)(const char* model_path, const char* model_folder, int32_t node_count,
                          int32_t* record_out, void* node_records, const void* relate_records,
                          int32_t relate_count, int16_t patm_method, const char* version_tag,
                          int16_t first_pass) = nullptr;
  int32_t (*ReadPipeData)(int32_t link_count, int32_t* record_out, void* link_records,
                          const void* link_display, int32_t default_equation, int32_t* regulators,
                          int32_t* check_valves, int32_t* compressors) = nullptr;
  int32_t (*ReadCustDivData)(int32_t customer_count, const char* model_path,
                             void* customer_records) = nullptr;
  // Solver: solving.
  int32_t (*CalcTrace)(int32_t* unknown_count) = nullptr;
  int32_t (*CalcColumns)() = nullptr;
  int32_t (*SetSolveArrays)() = nullptr;
  int32_t (*FreeSolveArrays)() = nullptr;
  int32_t (*ResetPs)() = nullptr;
  int32_t (*ResetKdl)() = nullptr;
  int32_t (*CalcRows)(int32_t first_call, int32_t iteration, float* largest_error,
                      int32_t* largest_error_node, int32_t* out_of_tolerance) = nullptr;
  int32_t (*InitDiversity)() = nullptr;
  int16_t (*CalcDiversity)() = nullptr;
  int32_t (*CheckRegs)(float tolerance) = nullptr;
  int32_t (*CheckValves)() = nullptr;
  int32_t (*CheckComps)(float tolerance) = nullptr;
  int32_t (*SaveNV)(const char* model_path, char* solve_text, float* largest_error, char* node_name,
                    const int16_t* switches) = nullptr;
  int32_t (*GetZeroPressureNode)(int32_t k, char* node_name) = nullptr;
  int32_t (*GetZeroPatmNode)(int32_t k, char* node_name) = nullptr;
  int32_t (*GetUnlistedSizeCode)(int32_t k, char* code) = nullptr;
  int32_t (*GetSizeNotice)(int32_t k, int32_t* kind, int32_t* link, int32_t* row, int32_t* taken) = nullptr;
  int32_t (*GetNotFiniteResult)(char* name, int32_t* record) = nullptr;
  int32_t (*GetRefusedField)(char* name, int32_t* record, int32_t* not_a_number) = nullptr;
  // Solver: pipe sizing.
  int32_t (*OptiInitVel)() = nullptr;
  int16_t (*OptiCheck)() = nullptr;
  int64_t (*OptiOverCheck)() = nullptr;
  int16_t (*OptiLongRun)() = nullptr;
  int32_t (*GetSizingLogCut)() = nullptr;
  // Solver: release.
  int32_t (*FreeHeaderArrays)() = nullptr;
  int32_t (*FreeCattArrays)() = nullptr;
  int32_t (*FreeNodeArrays)() = nullptr;
  int32_t (*FreePipeArrays)() = nullptr;
  int32_t (*FreeAGA8)() = nullptr;

  // Store: record arrays and tables by address.
  ::Ndt* (*GetNdtAddress)() = nullptr;
  ::Pdt* (*GetPdtAddress)() = nullptr;
  ::Cdt* (*GetCdtAddress)() = nullptr;
  ::PXY* (*GetPXYAddress)() = nullptr;
  nv::store::Rdx* (*GetRdxAddress)() = nullptr;
  nv::store::PLut* (*GetPLutAddress)() = nullptr;
  nv::store::PPType* (*GetPPTypeAddress)() = nullptr;
  nv::store::RLut* (*GetRLutAddress)() = nullptr;
  nv::store::CLut* (*GetCLutAddress)() = nullptr;
  nv::store::VLut* (*GetVLutAddress)() = nullptr;
  nv::store::WLut* (*GetWLutAddress)() = nullptr;
  nv::store::FLut* (*GetFLutAddress)() = nullptr;
  double (*GetPLutVal)(int16_t row, char* text, int16_t code) = nullptr;
  double (*GetRLutVal)(int16_t row, char* text, int16_t code) = nullptr;
  double (*GetCLutVal)(int16_t row, char* text, int16_t code) = nullptr;
  double (*GetVLutVal)(int16_t row, char* text, int16_t code) = nullptr;
  double (*GetWLutVal)(int16_t row, char* text, int16_t code) = nullptr;
  double (*GetFLutVal)(int16_t row, char* text, int16_t code) = nullptr;
  // Store: fields.
  double (*GetNdtVal)(int32_t record, char* text, int32_t code) = nullptr;
  int32_t (*SetNdtVal)(int32_t record, int32_t code, const char* text, double value) = nullptr;
  double (*GetPdtVal)(int32_t record, char* text, int32_t code) = nullptr;
  double (*GetCdtVal)(int32_t record, char* text, int32_t code) = nullptr;
  int32_t (*ResetPipeColors)() = nullptr;
};

// The table in use; bound from the loaded libraries at the first call.
SolveCalls& solve_calls();
// Binds every entry again from the libraries (tests undo their fakes).
void bind_solve_calls();
// The two halves of the binding, one per library.
void bind_solver_calls(SolveCalls& c);
void bind_store_calls(SolveCalls& c);

}  // namespace nv::analysis
