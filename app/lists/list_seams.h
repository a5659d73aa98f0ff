// What the pick lists read of modules that come later: the sizing-group
// list, table validity flags, facility names and the pipe-table load (table
// support); saved views (editor); the background layers (the store's
// registry, a member so tests can fake it); the remembered mass-update and
// query values (query tools); attribute-link settings and data lists
// (attribute databases); the load-application captions (load tools); the
// view settings copy (editor services).
// Each owner replaces its members here; the defaults follow what those
// modules promise, so the lists behave in tests.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace nv::lists {

// A data list: entries 1 to count (index 0 unused).
struct DataList {
  std::string name;
  int16_t count = 0;
  std::vector<std::string> text{""};
  std::vector<int16_t> code{0};
  void add(const std::string& t, int16_t c) {
    text.push_back(t);
    code.push_back(c);
    ++count;
  }
};

// The current sizing-group list: index 1.. into lists, 0 when none.
struct SizeGroupList {
  int16_t index = 0;
  std::vector<DataList> lists;
  const DataList* loaded() const {
    return index >= 1 && index <= int(lists.size()) ? &lists[index - 1] : nullptr;
  }
};

struct AttFieldDef {
  std::string name, display_text;
  int16_t allow_edit = 0;
};

// One item kind's attribute-link settings; fields 1 to count (index 0 unused).
struct AttSettings {
  int16_t Att_File_Type = 0;
  int16_t attached = 0;
  int32_t field_count = 0;
  std::vector<AttFieldDef> fields{AttFieldDef{}};
};

struct SavedView {
  std::string name;
  double left = 0, top = 0, right = 0, bottom = 0;
  int16_t type = 0;  // 1 plan, 2 plot window, 3 isometric
};

struct ListSeams {
  // Table support.
  SizeGroupList Size_Group_List;
  std::array<int16_t, 6> Property_Table_Valid{};  // pipe, regulator, compressor, valve, well, fitting
  std::function<std::string(int32_t id)> Fac_Name;
  std::function<int32_t(const std::string& name)> Fac_ID_From_Name;
  std::function<int32_t(std::string& path, int16_t warn)> Load_Pipe_Table;
  // Editor: saved views 1 to count (index 0 unused).
  std::vector<SavedView> Saved_Views{SavedView{}};
  // The background layer registry: the store's by default.
  std::function<double(int16_t record, char* text, int16_t code)> GetImgVal;
  // Query tools: the ten recent values, newest first, of a remembered mass
  // update (0 customer, 1 node, 2 pipe, 3 user text, 4 user graphics) or
  // query (kQueryPipe, kQueryNode, kQueryCust).
  std::function<const std::array<std::string, 10>&(bool mass_update, int16_t index)> Recent_Values;
  // Attribute databases: the link of 0 customer, 1 pipe, 2 node as it
  // stands (the attribute layer's, bound at start-up; none until then).
  std::function<AttSettings(int16_t kind)> Att_Settings;
  std::function<int16_t(std::vector<DataList>& lists, int16_t& count, const std::string& name)>
      Load_Data_List;
  // Load tools.
  std::function<std::string(int16_t code)> Load_Application_Name;
  // Editor services: the current view's settings; element 20 nonzero when
  // nodes carry a Z coordinate.
  std::array<int32_t, 201> Tab_Settings_Copy{};
};

ListSeams& list_seams();
void reset_list_seams();

// Query kinds of the remembered queries.
constexpr int kQueryPipe = 0, kQueryNode = 1, kQueryCust = 2;

}  // namespace nv::lists
