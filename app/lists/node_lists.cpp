// The node field vocabulary and the node choice lists.
#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "lists/folder_listing.h"
#include "lists/item_vocabulary.h"
#include "lists/list_seams.h"

namespace nv::lists {
namespace {

bool node_att_attached() { return list_seams().Att_Settings(2).attached != 0; }
bool three_d() { return list_seams().Tab_Settings_Copy[20] != 0; }
bool two_d() { return !three_d(); }

const std::vector<VocabEntry> kItem = {{"Adjust Base Q By DF", 307},
                                       {"Adjust External Q By DF", 311},
                                       {"Calibration Difference", 382},
                                       {"Calibration Difference, %", 383},
                                       {"Calibration Type", 381},
                                       {"Calibration Value", 380},
                                       {"Data Changed", 332},
                                       {"Elevation", 345},
                                       {"Flow Error", 375},
                                       {"Gas Properties Known", 333},
                                       {"Hydraulic Type", 371},
                                       {"Hydraulic Status", 360},
                                       {"Heating Value", 320},
                                       {"Internal ID Number", 377},
                                       {"Load - Base", 305},
                                       {"Load - External", 310},
                                       {"Load - External Fixed", 341},
                                       {"Load - Total Adjusted", 335},
                                       {"Load - Total Unadjusted", 334},
                                       {"Load Known", 306},
                                       {"Load Status - Base", 308},
                                       {"Load Status - External", 312},
                                       {"Load Units", 309},
                                       {"Name", 301},
                                       {"Matching Attribute Record", 373, node_att_attached},
                                       {"Pipe Facilities Not Equal", 374},
                                       {"Pressure", 302},
                                       {"Pressure Known", 303},
                                       {"Pressure Units", 304},
                                       {"Record Number", 347},
                                       {"Specific Gravity", 318},
                                       {"Specific Heat Ratio", 319},
                                       {"Temperature", 314},
                                       {"Temperature Known", 315},
                                       {"Viscosity", 317},
                                       {"X-Coordinate", 321},
                                       {"Y-Coordinate", 322},
                                       {"Z-Coordinate", 313, three_d}};

const std::vector<VocabEntry> kMup = {{"Adjust Base Q By DF", 307},
                                      {"Adjust External Q By DF", 311},
                                      {"Allow Intersection Flag", 361},
                                      {"Calibration Type", 381},
                                      {"Elevation", 345},
                                      {"Gas Properties Known", 333},
                                      {"Hydraulic Type", 371},
                                      {"Hydraulic Status", 360},
                                      {"Heating Value", 320},
                                      {"Link To Database", 348},
                                      {"Load - Base", 305},
                                      {"Load - External", 310},
                                      {"Load - External Fixed", 341},
                                      {"Load Known", 306},
                                      {"Load Status - Base", 308},
                                      {"Load Status - External", 312},
                                      {"Load Units", 309},
                                      {"Name", 301},
                                      {"Name Prefix", 337},
                                      {"Name Suffix", 338},
                                      {"Pressure", 302},
                                      {"Pressure Known", 303},
                                      {"Pressure Units", 304},
                                      {"Specific Gravity", 318},
                                      {"Specific Heat Ratio", 319},
                                      {"Temperature", 314},
                                      {"Temperature Known", 315},
                                      {"Viscosity", 317},
                                      {"Z-Coordinate", 313, three_d}};

const std::vector<VocabEntry> kGrph = {{"Flag", 367},         {"Symbol Color", 328}, {"Symbol Size", 329},
                                       {"Symbol Style", 330}, {"Text Display", 326}, {"Text Position", 327},
                                       {"Text Rotation", 325}};

const std::vector<VocabEntry> kMupGrph = {{"Symbol Color", 328}, {"Symbol Size", 329},
                                          {"Symbol Style", 330}, {"Text Default Rotation", 342},
                                          {"Text Display", 326}, {"Text Position", 327}};

const std::vector<VocabEntry> kText = {{"Name", 301},
                                       {"Atmospheric Pressure", 316},
                                       {"Coordinate Values (X,Y,Z)", 378, three_d},
                                       {"Coordinate Values (X,Y)", 379, two_d},
                                       {"Elevation", 345},
                                       {"Heating Value", 320},
                                       {"Load, Base", 305},
                                       {"Load, External", 310},
                                       {"Load, Total Adjusted", 335},
                                       {"Load, Total Unadjusted", 334},
                                       {"Pressure", 302},
                                       {"Pressure Known", 303},
                                       {"Record Number", 347},
                                       {"Specific Gravity", 318},
                                       {"Specific Heat Ratio", 319},
                                       {"Temperature", 314},
                                       {"Viscosity", 317}};

const std::vector<VocabEntry> kFav = {{"Calibration Difference", 382},
                                      {"Calibration Difference, %", 383},
                                      {"Calibration Value", 380},
                                      {"Flow Error", 375},
                                      {"Heating Value", 320},
                                      {"Load - Total Adjusted", 335},
                                      {"Pressure", 302},
                                      {"Specific Gravity", 318},
                                      {"Specific Heat Ratio", 319},
                                      {"Temperature", 314},
                                      {"Viscosity", 317}};

const std::vector<VocabEntry> kSearch = {{"Name", 0}, {"Record Number", 4}};
const std::vector<VocabEntry> kRelated = {{"Both", 3}, {"None", 0}, {"P Only", 2}, {"Q Only", 1}};

// The models beside the open one, or in the model folder when none is open.
void related_models(ListControl& control) {
  nv::shell::Set_Busy_Pointer(-1);
  const auto& g = nv::shell::settings_globals();
  std::string folder = g.Current_Model.empty()
                           ? g.Model_Folder
                           : nv::shell::with_trailing_separator(nv::model::Get_Dir_Part(g.Current_Model));
  for (const std::string& name : list_folder(folder, "*.hdr"))
    if (name.size() > 4) control.add_item(name.substr(0, name.size() - 4));
  nv::shell::Set_Busy_Pointer(0);
}

const Vocabulary& vocabulary() {
  static const Vocabulary v = [] {
    Vocabulary n;
    n.prefix = "Node ";
    n.att_kind = 2;
    add_pair(n.lists, "NDT_ITEM", kItem);
    add_pair(n.lists, "NDT_MUP", kMup);
    add_pair(n.lists, "NDT_GRPH", kGrph);
    add_pair(n.lists, "NDT_MUP_GRPH", kMupGrph);
    n.lists.push_back({"NDT_TEXT", true, &kText});
    n.lists.push_back({"NDT_FAV_ITEM", true, &kFav});
    n.lists.push_back({"N_SEARCH", false, &kSearch});
    n.lists.push_back({"RLTD_STYLE", false, &kRelated});
    n.att_keys = {{"NI_NATT", 0, 1},
                  {"NDT_NATT", 0, 1},
                  {"NI_NATT_PREFIX", 1, 1},
                  {"NI_NATT_MUP", 0, 0},
                  {"NI_NATT_MUP_PREFIX", 1, 0}};
    n.special = [](ListControl& c, const std::string& key) {
      if (key != "R_MODEL") return false;
      related_models(c);
      return true;
    };
    return n;
  }();
  return v;
}

}  // namespace

void Make_Node_List(ListControl& control, const std::string& key, int16_t clear) {
  fill_vocabulary(vocabulary(), control, key, clear);
}

}  // namespace nv::lists
