// The store's exports that opening, saving and closing a model call, bound
// by name from libnv10gdi.so at the first call. An export the store does
// not have yet stays null and its step is left out; tests replace entries
// to watch the calls or to give failure answers.
#pragma once

#include <cstdint>
#include <string>

namespace nv::shell {

struct ModelStoreCalls {
  int32_t (*ReadNdt)(const char* model, int16_t empty, float version) = nullptr;
  int32_t (*ReadVtx)(const char* model, int16_t empty) = nullptr;
  int32_t (*ReadPdt)(const char* model, int16_t default_equation, const char* default_pressure_units,
                     int16_t empty) = nullptr;
  int32_t (*ReadCdt)(const char* model, int16_t empty) = nullptr;
  int32_t (*ReadRdx)(int32_t count, const char* model) = nullptr;
  int32_t (*SavePipe)(int32_t relate_entries, const char* model) = nullptr;
  int32_t (*SaveUserText)(const char* model, const char* version) = nullptr;
  int32_t (*SaveUGData)(const char* model, const char* version) = nullptr;
  int32_t (*SaveFac)(const char* path, const char* version) = nullptr;
  int32_t (*SaveImg)(const char* path, const char* version) = nullptr;
  int32_t (*GetFacVal)(int16_t row, int32_t facility_id, char* text, int16_t code) = nullptr;
  int32_t (*DefaultFac)() = nullptr;
  int32_t (*SetIso)(int16_t flag) = nullptr;
  int32_t (*FreeModel)() = nullptr;
  int32_t (*FreeImg)(int32_t first, int32_t last, int16_t release_all, int16_t with_layer_tables) = nullptr;
  int32_t (*FreeLut)() = nullptr;
  int32_t (*FreeFac)() = nullptr;
  int32_t (*FreeUndo)(int16_t steps) = nullptr;
  double (*GetNdtVal)(int32_t index, char* text, int32_t code) = nullptr;
  double (*GetPdtVal)(int32_t index, char* text, int32_t code) = nullptr;
  double (*GetCdtVal)(int32_t index, char* text, int32_t code) = nullptr;
  int32_t (*SetNdtVal)(int32_t index, int32_t code, const char* text, double value) = nullptr;
  int32_t (*SetPdtVal)(int32_t index, int32_t code, const char* text, double value) = nullptr;
  int32_t (*SetCdtVal)(int32_t index, int32_t code, const char* text, double value) = nullptr;
  // Appending another model.
  int32_t (*ModelAppend)(const char* source, int16_t node_increment, int16_t default_equation,
                         const char* default_pressure_units, int16_t renumber) = nullptr;
  int32_t (*GetAppendLeftOut)(int32_t k, int32_t* link_id, char* node_name) = nullptr;
  int32_t (*ReadFtg)(const char* model, int16_t append, int32_t pipe_id_offset,
                     const char* version) = nullptr;
  // Records holding a value past their field's range (the open model's, or
  // a refused append's).
  int32_t (*GetRecordPastRange)(int32_t k, int32_t* kind, int32_t* record, char* field,
                                int32_t* not_a_number) = nullptr;
  // Each field of an open model's record past its range.
  int32_t (*GetRecordFieldPastRange)(int32_t kind, int32_t index, int32_t k, int32_t* code, char* field,
                                     int32_t* not_a_number) = nullptr;
};

ModelStoreCalls& model_store_calls();
// Binds every entry from the store again (tests undo their fakes).
void bind_model_store_calls();

// The store's look over the open model's records for values past their
// field's range: how many hold one.
int32_t Records_Past_Range_Look();
// The records the store's last look found holding a value past their
// field's range, the first few named ("Node Record 5 (N5): Load - Base Out
// Of Range"), after the count and `then` (" - Nothing Was Exported:");
// `open_model` names nodes and pipes by the open model's names, and each
// field of such a record past its range. Empty when
// none does.
std::string Records_Past_Range_Text(bool open_model, const char* then);
// The look every road that writes the open model's record values to a file
// makes before any question or write: true, the records named after `then`
// in an error box, when any holds a value past its field's range (the file
// would carry another number in its place).
bool Records_Past_Range_Refused(const char* then);

}  // namespace nv::shell
