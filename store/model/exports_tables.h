// Exports of the store's tables and settings: the model header, the relate
// index, the six property tables, the calculation-library binding and base
// conditions, fittings, facility types and the facility settings of items.
#pragma once

#include <cstdint>
#include <cstdio>

#include "store/model/records_tables.h"

extern "C" {

// ---- model header: 201 items of up to 256 characters
// mode 0 writes, 1 reads; 200 done (and for any other mode), -1 the first
// line does not begin with the tag, -2 cannot open, -4 no memory.
int32_t HdrIo(const char* path, const char* tag, int16_t mode);
int32_t GetHdrVal(int16_t item, char* buffer);  // buffer of 257
int32_t SetHdrVal(int16_t item, const char* text);
int32_t GetValFromHdrFile(const char* path, const char* tag, char* buffer, int16_t item);
nv::store::Hdr* GetHdrAddress();

// ---- relate index
int32_t ReadRdx(int32_t count, const char* model_path);
int32_t PutRdx(int32_t index, const char* key, const char* text, const char* value);
nv::store::Rdx* GetRdxAddress();
int32_t WriteRdxRecord(std::FILE* file, int32_t index);
// text: 257 bytes, value: 41 bytes; the record number or 0.
int32_t FindRdx(int32_t count, const char* key, char* text, char* value);

// ---- property tables
// The count, or -1 cannot open, -2 no whole record, -3 (pipe: -4) memory,
// -5 a row refused (GetLutReadFault says which).
int32_t ReadPLut(const char* path);
int32_t ReadRLut(const char* path);
int32_t ReadCLut(const char* path);
int32_t ReadVLut(const char* path);
int32_t ReadWLut(const char* path);
int32_t ReadFLut(const char* path);
// Why the last table read was refused by a row: 0 none, 1 a number that is
// not finite; the row (from 1) into *row.
int32_t GetLutReadFault(int32_t* row);
int32_t InitPLut();
int32_t InitRLut();
int32_t InitCLut();
int32_t InitVLut();
int32_t InitWLut();
int32_t InitFLut();
int32_t FreeLut();
int32_t FreePLut();
nv::store::PLut* GetPLutAddress();
nv::store::RLut* GetRLutAddress();
nv::store::CLut* GetCLutAddress();
nv::store::VLut* GetVLutAddress();
nv::store::WLut* GetWLutAddress();
nv::store::FLut* GetFLutAddress();
nv::store::PPType* GetPPTypeAddress();
int16_t FindPLutRno(const char* key, int16_t mode);
// text: at least 81 bytes.
double GetPLutVal(int16_t row, char* text, int16_t code);
double GetRLutVal(int16_t row, char* text, int16_t code);
double GetCLutVal(int16_t row, char* text, int16_t code);
double GetVLutVal(int16_t row, char* text, int16_t code);
double GetWLutVal(int16_t row, char* text, int16_t code);
double GetFLutVal(int16_t row, char* text, int16_t code);
// The codes whose first argument is a link (regulator 6, compressor 8 and
// 9) with a 32-bit link record; the 16-bit entries above pass them on.
double GetRLutLinkVal(int32_t link, char* text, int16_t code);
double GetCLutLinkVal(int32_t link, char* text, int16_t code);
double GetSizeCodeDiameter(const char* code, double factor);
double GetSizeCodeEfficiency(const char* code, double efficiency);

// ---- calculation library and base conditions
int32_t SetKVDll();
int32_t FreeKVDll();
// Loads the calculation library from the given file (a path or a name) and
// binds it as SetKVDll does; 0 loaded, -1 not.
int32_t NvLoadKVDll(const char* file_name);
float CalcPave(float p1, float p2);
int32_t SetBaseCond(float base_pressure, float base_temperature, const char* pressure_units,
                    const char* temperature_units, const char* viscosity_units, const char* fourth_units);

// ---- fittings
int32_t ReadFtg(const char* model_path, int16_t append, int32_t id_offset, const char* version);
int32_t SaveFtg(const char* model_path, const char* header4);
double GetFdtVal(int32_t index, char* text, int32_t code);  // text: 21 bytes
int32_t SetFdtVal(int32_t index, int32_t code, const char* text, double value);
int32_t CopyFdt(int32_t from, int32_t to);
int32_t ReallocFdt(int32_t count);
int32_t FreeFdt();
float CalcEqLFtgNo(float inside_diameter, int16_t equation, int16_t row);

// ---- facility types
int32_t ReadFac(const char* path);
int32_t SaveFac(const char* path, const char* version);
int32_t DefaultFac();
// The table as a read of it from a file would hold it: the special rows it
// lacks appended as ReadFac appends them. A model's table settled so when
// it is read is written by a save as it was read. The row count, -1 when
// memory is short.
int32_t SettleReservedFac();
int32_t GetFacVal(int16_t row, int32_t facility_id, char* text, int16_t code);  // text: 41
int32_t SetFacVal(int16_t row, int16_t code, const char* text, int32_t value);
int16_t FindFacRnoIdx(int32_t facility_id);
int16_t FindFacRnoId(const char* name);
int32_t ReallocFac(int16_t n);
int32_t FreeFac();
int32_t GetNextFacCnt();
int32_t GetNextFacId();

// ---- facility settings of links, nodes and customers
int32_t ApplyLinkFacility(int32_t default_equation, int32_t link);
int32_t ApplyLinkFacilityToNodes(int32_t from_node, int32_t to_node, int32_t link,
                                 const char* default_pressure_units);
int32_t ResetPipeFacSettings(int32_t first_link, int32_t last_link, int32_t default_equation,
                             const char* default_pressure_units, int16_t recompute);
int32_t ResetFacSettings();
int32_t SetPipeFacSettings(int32_t facility_id, int16_t which, int16_t value);
int32_t SetFacNodePipe(int32_t link, int32_t node);
int32_t SetFacNodeDflt(int32_t node);
int32_t CopyFacPipe(int32_t from_link, int32_t to_link);
int32_t GetFacActivePipe(int32_t link);
int32_t GetFacDisplayPipe(int32_t link);
int32_t GetFacReportPipe(int32_t link);
int32_t GetFacActiveNode(int32_t node);
int32_t GetFacDisplayNode(int32_t node);
int32_t GetFacReportNode(int32_t node);
int32_t GetFacActiveCust(int32_t customer);
int32_t GetFacDisplayCust(int32_t customer);
int32_t GetFacReportCust(int32_t customer);
int32_t GetFacFlagById(int32_t facility_id, int16_t code);
int32_t TrimRight20(char* field);
int32_t cnull();
}
