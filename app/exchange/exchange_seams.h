// What the import and export dispatchers call of the formats' own windows,
// readers and writers. Each member stands in for its routine until that
// format's code binds it: an option dialog goes on (Dialog_Result left 0),
// a reader or writer reports the format as unsupported and fails (-1).
// Tests bind recording fakes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace nv::exchange {

struct ExchangeSeams {
  // Import option dialogs, shown modally with their caption; non-zero
  // Dialog_Result afterwards cancels the run.
  std::function<void(const std::string&caption)> SetDXFImport, SetCustImport, SetSHPImport, SetKMLImport,
      SetNodeImport;
  // The purge match dialog; by_link_id forces "By Link Id Number" and
  // disables "By Location".
  std::function<void(const std::string& caption, bool by_link_id)> SetSHPPurge;

  // The fuzzy tolerance of a junction merge, -1 when cancelled.
  std::function<float()> Ask_Fuzzy_Tolerance;

  // Readers: each sets Dialog_Result -1 on failure.
  std::function<void(std::string& path)> Import_Stoner_PD;
  std::function<void(std::string&path, int16_t mode)> Import_Synergi_MDB, Import_DXF, Import_KML,
      Import_CSV_Cust;
  std::function<void(std::string&path, int16_t mode, int16_t att_table, int16_t zero)> Import_SHP_Cust,
      Import_SHP_Node;
  std::function<void(std::string&path, int16_t mode, int16_t att_table)> Import_SHP_Pipe, Import_SHP_Valve,
      Import_SHP_Service, Import_SHP_Service_Multi;
  std::function<void(std::string&path, int16_t mode, int16_t write_missing)> Import_CSV_Node, Import_CSV_Pipe;
  std::function<void(std::string& path, int16_t mode, float tolerance)> Import_SHP_Junction;
  std::function<void(std::string&header_path, int16_t log)> Import_Model_70, Import_Model_80;

  // Export option dialogs: non-zero Dialog_Result afterwards cancels.
  std::function<void()> SetDXFExport, SetKMLExport;
  // The whole-model conversion to longitude and latitude (-1 cancelled).
  std::function<void()> SetProjectCoords;
  // The export projection dialog (0 Continue, 1 Skip, -1 Cancel).
  std::function<void()> SetProjection;

  // Writers: each sets Dialog_Result -1 on failure.
  std::function<void(std::string&target, int16_t scope)> Write_Dxf_File, Export_KML;
  std::function<void(std::string&target, const std::string&folder, const std::string&name, int16_t a,
                     int16_t b, int16_t c)>
      Export_Cust_DB, Export_Node_DB, Export_Pipe_DB;
  std::function<void(std::string&target, int16_t scope, int16_t&flag)> Export_CSV_Cust, Export_CSV_Pipe,
      Export_CSV_Node;
  std::function<void(std::string&target)> Export_Stoner_PD, Export_DBF_Cust, Export_DBF_Node, Export_DBF_Pipe;
  std::function<void(const std::string& model, std::string& target, const std::string& folder,
                     const std::string& name, int16_t flag, const std::string& projection)>
      Export_SHP_Cust;
  std::function<void(std::string& target, const std::string& folder, const std::string& name, int16_t flag,
                     int16_t scope, const std::string& projection)>
      Export_SHP_Node;
  std::function<void(std::string& target, const std::string& folder, const std::string& name, int16_t scope,
                     int16_t flag, const std::string& projection)>
      Export_SHP_Pipe;
};

ExchangeSeams& exchange_seams();
void reset_exchange_seams();

}  // namespace nv::exchange
