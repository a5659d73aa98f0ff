// A DXF drawing imported as a network: the options of dxfimp.ini, the
// drawing read as group pairs, every LINE, ARC, POLYLINE, LWPOLYLINE and
// SPLINE on a listed layer made into one pipe with its nodes and vertices,
// then the customer, service-line and valve passes over the same drawing.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace nv::exchange {

struct DxfImportOptions {
  double Fuzzy_Tolerance = 0;  // model length units, as read
  float Arc_Resolution = 0;    // degrees
  std::string Valve_Layer, Drawing_Units, Customer_Layer;
  int16_t Customer_Entity_Type = 0;
  std::string Service_Layer, User_Text_Layer, Pipe_Length_Units, Regulator_Layer;
  int16_t Handle_To_Link_ID = 0, Allow_Multiple_Customers = 0, Text_To_Link_ID = 0;
  float Scale_Factor = 0;
  double Shift_X = 0, Shift_Y = 0;
  // Row 0 the number of rows as text; rows 1.. layer names and their sizes.
  std::vector<std::string> Layers{" 0"}, Sizes{""};
};
// False when the file cannot be read at all; unreadable values keep 0.
bool read_dxf_import_options(const std::string& path, DxfImportOptions& o);

// A drawing that cannot be read as one: the import stops there.
struct DxfReadFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The drawing's lines in memory, read as group pairs.
class DxfGroups {
 public:
  // False when the file cannot be read.
  bool open(const std::string& path);
  // The next group: false at the end of the file. A code line that is not
  // a 16-bit integer is a read failure.
  bool next(int& code, std::string& value);
  std::size_t position() const { return pos_; }
  void seek(std::size_t p) { pos_ = p; }
  bool utf8 = false;  // texts of drawings from release 2007 on

 private:
  bool line(std::string& out);
  std::string data_;
  std::size_t pos_ = 0;
};

// The running state the pipe pass and the other passes share.
struct DxfImportRun {
  DxfImportOptions o;
  DxfGroups in;
  std::size_t Entities_Position = 0;
  double tolerance = 0;  // coordinate units
  double arc_step = 0;   // radians, 0 none
  double length_factor = 1;
  std::string coord_units;
  int32_t pipes_made = 0, nodes_made = 0, pairs = 0;
  bool made_any = false;
  double min_x = 0, max_x = 0, min_y = 0, max_y = 0;
  int16_t Undo_New_Step = 1;
  int16_t mode = 0;
  void widen(double x, double y);
};

// Walks the entities from Entities_Position to ENDSEC, yielding every 100
// loops: read(name, code, value, more) is given each entity for which
// wants(name) holds and returns with the next group 0. False when a cancel
// arrived at a yield; a drawing that ends first is a read failure.
bool walk_entities(
    DxfImportRun& run, const std::function<bool(const std::string& name)>& wants,
    const std::function<void(const std::string& name, int& code, std::string& value, bool& more)>& read);
// A value line as a number of its type; a read failure when it is not one.
double dxf_number(const std::string& v);
float dxf_single(const std::string& v);
int32_t dxf_whole(const std::string& v);
// A layer value compared with an option's layer, both trimmed and upper-cased.
bool same_layer(const DxfImportRun& run, const std::string& value, const std::string& option);

// The passes after the pipes: customers from TEXT or INSERT entities,
// service lines from line-like entities ending at a customer, valve nodes
// from INSERT and POINT entities. Each ends at a cancel or a read failure
// (Dialog_Result -1), keeping what it made.
void Import_DXF_Cust(DxfImportRun& run, float cust_tolerance, int16_t assign_mains);
void Import_DXF_Service(DxfImportRun& run);
void Import_DXF_Valve(DxfImportRun& run);

void Import_DXF(std::string& path, int16_t mode);
// One pipe entity whose name was just read; the groups up to the next
// group 0 are read (that group's value, the next name, comes back).
void Import_DXF_Entity(DxfImportRun& run, const std::string& name, int& code, std::string& value, bool& more);

}  // namespace nv::exchange
