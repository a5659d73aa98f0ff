// The shapefile imports of pipes and customers: import, merge and purge,
// each run one undo step. The main file is walked by the store's shared
// record walk; row k of the table belongs to the (k + 1)-th record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nv::exchange {

// An assignment row of an import settings file.
struct ShpAssignment {
  int32_t code = 0;
  std::string caption, field;  // field in upper case
};

// shpimp_p.ini (and its CSV twin) as the pipe import reads it.
struct ShpPipeSettings {
  std::string tolerance;  // model length units, as written
  float scale = 1;
  double shift_x = 0, shift_y = 0;
  std::vector<ShpAssignment> rows;
};
bool Read_Shp_Pipe_Settings(const std::string& path, ShpPipeSettings& out);

// shpimp_c.ini as the customer import reads it.
struct ShpCustSettings {
  std::string tolerance;
  int16_t search = 0;     // 0 none, 1 by location, 2 by link ID
  int16_t load_rule = 0;  // -1 keep, 0 add, 1 replace, 2 larger
  float scale = 1;
  double shift_x = 0, shift_y = 0;
  float max_service = 0;
  int16_t service = 0;  // 0 off, -1 nearest main, 1 main's link ID
  int16_t negate = 0;
  std::vector<ShpAssignment> rows;
};
bool Read_Shp_Cust_Settings(const std::string& path, ShpCustSettings& out);

void Import_SHP_Pipe(const std::string& path, int16_t mode, int16_t table);
void Import_SHP_Cust(const std::string& path, int16_t mode, int16_t table);

}  // namespace nv::exchange
