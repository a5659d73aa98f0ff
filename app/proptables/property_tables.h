// The six property tables a model names: their checks (where, empty,
// version), the offers to take them from the model's folder or to upgrade
// them, their loading into the store, Lut_Status for the solve driver and
// the pick lists, the sizing-group list, and the pipe size lookup.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "proptables/table_seams.h"

namespace nv::tables {

enum LutKind : int16_t {
  kLutPipe = 0,
  kLutRegulator = 1,
  kLutCompressor = 2,
  kLutValve = 3,
  kLutWell = 4,
  kLutFitting = 5
};

struct LutKindInfo {
  const char* caption;  // "The Pipe"
  int16_t header_item;
  const char* extension;
  const char* current_version;
};
extern const std::array<LutKindInfo, 6> kLutKinds;

struct PropertyTableState {
  // 1 usable, 0 not, -1 empty, -2 missing, -4 older than 8.1.
  std::array<int16_t, 6> Lut_Status{};
  // Why a table that is not usable cannot be used, as its loading found it
  // (empty when no more is known than its status).
  std::array<std::string, 6> Lut_Refusal{};
  // Set while a run file's records load their tables: what the loading
  // finds is kept, not put up in a box or asked; the run says it once.
  bool Quiet_Load = false;
  // The sizing-group list in force (position 1 once loaded; index 0 none).
  std::vector<DataList> Size_Group_List;
  int16_t Size_Group_List_Index = 0;
  int16_t Pipe_Color_Refresh = 0;
};
PropertyTableState& property_table_state();
void reset_property_table_state();
// The words the solve driver and the pick lists read.
inline std::array<int16_t, 6>& Lut_Status() { return property_table_state().Lut_Status; }
// What a solve says of a table it cannot use: why, when the loading found
// it, else that its version is not current.
std::string Lut_Refusal_Text(int16_t kind);
// Each row of the loaded table of a kind that no lookup can use as it
// stands, "Row N (code): why": a pipe row of no bore above zero, a code an
// earlier row holds, a last row the file cuts short. Loading says them once.
std::vector<std::string> Unusable_Table_Rows(int16_t kind, const std::string& path, int32_t count);
// Why a table's file cannot be read, as its loading and a solve's check
// say it ("... Does Not Exist...", "... Is Empty..."); empty when the file
// holds something. The caption names the kind ("The Pipe").
std::string Table_File_Problem_Text(const std::string& caption, const std::string& path);
// Whether a solve can take sizes from the pipe table as it was loaded.
inline bool pipe_table_usable() { return property_table_state().Lut_Status[kLutPipe] >= 1; }

// <Property_Folder><header item><extension>
std::string property_table_path(int16_t kind);
void Check_Property_Tables(int16_t& report);
int16_t Load_Property_Tables(int16_t& recalc_fittings, int16_t& recolour);
int16_t Load_Pipe_Table(std::string& path, int16_t report);
float Pipe_Size_Lookup(const std::string& size_text, float factor, float& efficiency, float& roughness,
                       int16_t& row);
// A link's wall roughness in inches, as the solver takes it: its table
// row's, else its own (kept in its diameter unit), and for none (or one not
// above 0) 0.0007 in. Writers divide by the unit they write in.
double Pipe_Roughness_Inches(int32_t link);

// The version text of a table file (its first 10 bytes, cut), and the
// status a check gives it: 1 current, 0 offer an upgrade, -4 too old.
std::string table_version_text(const std::string& path);
int16_t version_status(const std::string& version, const char* current, bool& offer);

}  // namespace nv::tables
