#include "uk_sample.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/shell_globals.h"
#include "data/attributes/aat_file.h"
#include "data/attributes/attach.h"
#include "data/attributes/record_access.h"
#include "editing/cust_loads.h"
#include "model/graphic_settings_file.h"
#include "platform/ui_hooks.h"
#include "sample_graphics.h"
#include "shell/sample_model.h"
#include "store/model/exports_records.h"

namespace nv::tools {
namespace {

using nv::data::kAttCust;
using nv::data::kAttPipe;

constexpr double kX0 = 1000.0, kY0 = 1000.0;  // feet
// The governor's outlet into the street, about 22 mbar.
constexpr double kFeedPsig = 0.32;
// The low-pressure equation (Spitzglass) of the district's streets.
constexpr int kLpEquation = 2;
// A house's hourly load, drawn from the network.
constexpr double kHouseCfh = 70;
constexpr int32_t kLabelLimit = 1500;  // feet of view diagonal
constexpr int kUkMethod = 100;

struct House {
  int32_t pipe;
  double x, y, tap_x, tap_y;
  const char* number;
  const char* street;
};

// The services' limits (in the model's pressure unit, psig): 2 mbar of drop
// to the meter, and no less than 17 mbar there.
constexpr const char* kDropPsi = "0.03";
constexpr const char* kMinimumPsig = "0.25";

void set(int16_t kind, const std::string& link, const char* field, const std::string& value) {
  nv::data::Update_Att_Value(kind, link, field, 0, value);
}

// Each house's design record: sized in the services' size group, tapped
// with a small tee and ended at a meter control valve in a surface box.
// The first house keeps a fixed 25 mm service (calculated only), the last
// may be sized as a composite.
void describe_house(const House& h, const std::string& link, size_t index, size_t last) {
  const bool fixed = index == 0, composite = index == last;
  const std::pair<const char*, std::string> values[] = {
      {"ADDRESS", h.street},
      {"ADD_NUMBER", h.number},
      {"SERV_TYPE", "1"},
      {"PROD_TYPE", "1"},
      {"CONNECT", "1"},
      {"TERM", "10"},
      {"METER", "1"},
      {"HOUSING", "1"},
      {"GOVERNOR", "0"},
      {"DP_MAX_1", kDropPsi},
      {"P_MIN_1", kMinimumPsig},
      {"HOURLY_Q", std::to_string(-kHouseCfh)},
      {"HOURLY_QUS", "CFH"},
      {"ALLOW_CALC", fixed       ? "0"
                     : composite ? "2"
                                 : "1"},
      {"SIZE_GP_1", fixed ? "-1" : "1"},
      {"SIZE_1", fixed ? "25 PE" : ""},
      {"SURFACE_1", "1"},
      {"OWNER_1", "2"},
      {"ORIENT_1", "1"},
      {"JOINT_1", "1"},
      {"PACKAGE_1", "1"},
      {"RESTATE_1", "1"},
  };
  for (const auto& [field, value] : values) set(kAttCust, link, field, value);
}

// A linked UK table of the kind, made as the attribute settings dialog
// makes one for the open model: from the method's definition, a row for
// each item under its own link id.
bool make_uk_table(int16_t kind, const std::string& base) {
  nv::data::AttKindState& k = nv::data::att_state().kinds[size_t(kind)];
  k = nv::data::AttKindState{};
  k.settings.File_Type = nv::data::kAttLinkedUK;
  const std::string name = base.substr(base.find_last_of('/') + 1);
  k.settings.File_Name = name + (kind == kAttCust ? ".cdb" : ".pdb");
  k.settings.Key_Field = "LINK_ID";
  k.settings.Desc_Field = "ADDRESS";
  k.settings.Link_On = 1;
  // The items keep their own link ids: no new numbers.
  nv::platform::script_answers({NV_ID_NO});
  nv::data::Open_Att_DB(kind, 0, 1, base);
  return k.settings.Attached != 0;
}

}  // namespace

bool Write_UK_Sample(const std::string& base, const std::string& support) {
  auto& mv = nv::shell::model_values();
  auto& g = nv::shell::settings_globals();
  const int16_t method = mv.Design_Method;
  const std::string definitions = g.Definitions_Folder, lists = g.Datalists_Folder;
  mv.Design_Method = kUkMethod;
  g.Definitions_Folder = support + "Definitions/";
  g.Datalists_Folder = support + "Datalists/";
  const auto restore = [&] {
    mv.Design_Method = method;
    g.Definitions_Folder = definitions;
    g.Datalists_Folder = lists;
  };

  // The header names the UK method's tables and size groups, as a new
  // model's under the method does, and the method it was made with.
  nv::shell::Begin_Sample_Model(base);
  nv::shell::Set_Sample_Header_Items(base + ".hdr", {{92, std::to_string(kUkMethod)}, {11, "0.01"}});
  // Mill Lane runs east from the governor; Church Close leaves it north.
  struct NodeAt {
    const char* name;
    double x, y;
  };
  const NodeAt nodes[] = {{"GOV-OUT", kX0, kY0},    {"ML-1", kX0 + 150, kY0}, {"ML-2", kX0 + 300, kY0},
                          {"ML-3", kX0 + 450, kY0}, {"ML-4", kX0 + 600, kY0}, {"CC-1", kX0 + 300, kY0 + 200}};
  int32_t n = 0;
  for (const NodeAt& at : nodes) {
    ++n;
    nv::shell::Add_Sample_Node(n, at.name, at.x, at.y, n == 1, kFeedPsig, 0);
    // The feed supplies what the street draws.
    if (n == 1) SetNdtVal(n, 306, "", 1);
  }
  struct PipeAt {
    int32_t from, to;
    const char* size;
    double length;
  };
  const PipeAt pipes[] = {{1, 2, "125 PE", 150},
                          {2, 3, "90 PE", 150},
                          {3, 4, "90 PE", 150},
                          {4, 5, "63 PE", 150},
                          {3, 6, "63 PE", 200}};
  int32_t p = 0;
  for (const PipeAt& at : pipes) {
    nv::shell::Add_Sample_Link(++p, at.from, at.to, 0, at.size, at.length, kLpEquation);
    SetPdtVal(p, 43, ("M-" + std::to_string(100 + p)).c_str(), 0);
  }
  const double y = kY0;
  const House houses[] = {{2, kX0 + 190, y + 50, kX0 + 190, y, "2", "Mill Lane"},
                          {2, kX0 + 190, y - 50, kX0 + 190, y, "1", "Mill Lane"},
                          {2, kX0 + 260, y + 50, kX0 + 260, y, "4", "Mill Lane"},
                          {2, kX0 + 260, y - 50, kX0 + 260, y, "3", "Mill Lane"},
                          {3, kX0 + 340, y + 50, kX0 + 340, y, "6", "Mill Lane"},
                          {3, kX0 + 340, y - 50, kX0 + 340, y, "5", "Mill Lane"},
                          {3, kX0 + 410, y + 50, kX0 + 410, y, "8", "Mill Lane"},
                          {3, kX0 + 410, y - 50, kX0 + 410, y, "7", "Mill Lane"},
                          {4, kX0 + 520, y - 50, kX0 + 520, y, "9", "Mill Lane"},
                          {5, kX0 + 345, y + 130, kX0 + 300, y + 130, "1", "Church Close"},
                          {5, kX0 + 255, y + 160, kX0 + 300, y + 160, "2", "Church Close"},
                          // The farm at the lane's end, on a long service across its yard.
                          {4, kX0 + 570, y - 160, kX0 + 570, y, "11", "Mill Lane"}};
  int32_t c = 0;
  int16_t step = 1;
  for (const House& h : houses) {
    nv::shell::Add_Sample_Customer(++c, h.pipe, h.x, h.y, h.tap_x, h.tap_y, -kHouseCfh);
    SetCdtVal(c, 422, ("C-" + std::to_string(2000 + c)).c_str(), 0);
    // Its load, in base units, half on each end node of its main.
    SetCdtVal(c, 445, "", -kHouseCfh);
    SetCdtVal(c, 403, "", 3);
    // Its load on its main's nodes.
    char t[8] = {};
    nv::editor::Add_Cust_Load_To_Nodes(c, int32_t(GetPdtVal(h.pipe, t, 81)),
                                       int32_t(GetPdtVal(h.pipe, t, 82)), 0, step);
  }

  // The linked UK tables: the mains first, so that each service takes the
  // address of its main.
  bool ok = make_uk_table(kAttPipe, base);
  for (int32_t m = 1; ok && m <= p; ++m) {
    const std::string link = "M-" + std::to_string(100 + m);
    set(kAttPipe, link, "ADDRESS", m == 5 ? "Church Close" : "Mill Lane");
    set(kAttPipe, link, "PROD_TYPE", "1");
    set(kAttPipe, link, "SURFACE_1", "2");
    set(kAttPipe, link, "OWNER_1", "1");
    set(kAttPipe, link, "ORIENT_1", "1");
    set(kAttPipe, link, "JOINT_1", "1");
    // The lane's main leaves the district's main through a tee.
    set(kAttPipe, link, "CON_TYPE", m == 1 ? "1" : "0");
    set(kAttPipe, link, "CON_SIZE", m == 1 ? "3" : "0");
  }
  ok = ok && make_uk_table(kAttCust, base);
  for (size_t i = 0; ok && i < std::size(houses); ++i)
    describe_house(houses[i], "C-" + std::to_string(2001 + i), i, std::size(houses) - 1);
  ok = ok && nv::data::Save_Att_DB_As(kAttPipe, base) && nv::data::Save_Att_DB_As(kAttCust, base);
  if (ok) nv::data::Att_Settings_IO(base, 0);
  nv::data::Reset_Att_Links();
  ok = nv::shell::End_Sample_Model(base) && ok;
  restore();
  if (!ok) return false;

  // Drawn at the scale of a street: link symbols of 15 ft, node dots of 5
  // and houses of 8.
  nv::model::Grf_File_IO(0, "");
  auto& gs = nv::model::graphic_settings();
  for (int v = 0; v < nv::model::kViews; ++v) {
    gs.view(35, v) = 150;
    gs.view(0, v) = 50;
    gs.view(30, v) = 80;
  }
  Label_Sample_Results(gs, kLabelLimit);
  nv::model::Grf_File_IO(1, base);
  return true;
}

}  // namespace nv::tools
