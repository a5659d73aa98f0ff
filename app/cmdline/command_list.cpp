#include "cmdline/command_list.h"

#include <QLineEdit>

#include "base/shell_globals.h"
#include "data/attributes/att_types.h"
#include "editwin/GDI.h"
#include "editwin/editor_seams.h"
#include "editwin/view_settings.h"
#include "lists/list_control.h"
#include "platform/ansi.h"

namespace nv::editor {

namespace {

enum When : int8_t {
  kAlways,
  kMethod104,  // design method 104
  kUkUs,       // design methods 100 and 102
  kBom,        // design methods 100, 102 and 104
  kService,    // see service_caption
};

struct Place {
  const char* caption;
  const char* regulator_caption;  // the service entries' second caption
  int16_t number;
  When when;
};

// Alphabetical by caption, with the zoom entries in the order users know.
constexpr Place kPlaces[] = {
    {"Add 2-Point Pipe", nullptr, 1, kAlways},
    {"Add Arc Pipe", nullptr, 46, kAlways},
    {"Add Branch Customer", nullptr, 141, kAlways},
    {"Add Compressor", nullptr, 168, kAlways},
    {"Add Customer", nullptr, 53, kAlways},
    {"Add Customer - Auto Assign Main", nullptr, 143, kAlways},
    {"Add Customer - Duplicate", nullptr, 120, kAlways},
    {"Add Customer - Unassigned", nullptr, 214, kAlways},
    {"Add Customer - With Tap", nullptr, 114, kAlways},
    {"Add Feature To Group", nullptr, 368, kAlways},
    {"Add Fitting", nullptr, 307, kAlways},
    {"Add Manifold", nullptr, 381, kMethod104},
    {"Add Multiple Customers", nullptr, 94, kAlways},
    {"Add Multiple Customers - Auto Assign Main", nullptr, 144, kAlways},
    {"Add Polyline Pipe", nullptr, 45, kAlways},
    {"Add Polyline Pipe Vertex", nullptr, 88, kAlways},
    {"Add Polyline Service Customer", nullptr, 142, kAlways},
    {"Add Regulator", nullptr, 167, kAlways},
    {"Add Service Attribute Marker", nullptr, 145, kUkUs},
    {"Add Service Governor", "Add Service Regulator", 253, kService},
    {"Add Service Line Vertex", nullptr, 130, kAlways},
    {"Add User Graphic Image", nullptr, 244, kAlways},
    {"Add User Graphic Line", nullptr, 156, kAlways},
    {"Add User Graphic Symbol", nullptr, 150, kAlways},
    {"Add User Text", nullptr, 61, kAlways},
    {"Add User Text - Associated", nullptr, 335, kAlways},
    {"Add User Text - Predefined", nullptr, 278, kUkUs},
    {"Add User Text - With Leader Line", nullptr, 365, kAlways},
    {"Add Valve", nullptr, 172, kAlways},
    {"Add Valve Node", nullptr, 420, kAlways},
    {"Add Well", nullptr, 169, kAlways},
    {"Adjust Arc Pipe", nullptr, 162, kAlways},
    {"Assign Customer Service Lines", nullptr, 137, kAlways},
    {"Break Flagged Intersections", nullptr, 139, kAlways},
    {"Calculate All Service Sizes", nullptr, 250, kUkUs},
    {"Calculate Delta P (Linear)", nullptr, 105, kAlways},
    {"Calculate Delta P (Squared)", nullptr, 104, kAlways},
    {"Calculate Design Factor", nullptr, 394, kAlways},
    {"Calculate Efficiency", nullptr, 106, kAlways},
    {"Calibrate Digitizing Tablet (2-Point)", nullptr, 95, kAlways},
    {"Calibrate Digitizing Tablet (Multi-Point)", nullptr, 109, kAlways},
    {"Cancel Current GDI Command", nullptr, 14, kAlways},
    {"Clear All Customer Flags", nullptr, 272, kAlways},
    {"Clear All Flags", nullptr, 276, kAlways},
    {"Clear All Node Flags", nullptr, 273, kAlways},
    {"Clear All Pipe Flags", nullptr, 274, kAlways},
    {"Clear Change Log", nullptr, 403, kAlways},
    {"Clear Customer Find Flag", nullptr, 57, kAlways},
    {"Clear Customer Flag", nullptr, 386, kAlways},
    {"Clear Customer Item Flags", nullptr, 209, kAlways},
    {"Clear DXF Find Flag", nullptr, 155, kAlways},
    {"Clear Error Flags", nullptr, 217, kAlways},
    {"Clear GeoFind Flag", nullptr, 454, kAlways},
    {"Clear Node Find Flag", nullptr, 22, kAlways},
    {"Clear Node Flag", nullptr, 334, kAlways},
    {"Clear Node Item Flags", nullptr, 207, kAlways},
    {"Clear Pipe Find Flag", nullptr, 202, kAlways},
    {"Clear Pipe Flag", nullptr, 440, kAlways},
    {"Clear Pipe Item Flags", nullptr, 211, kAlways},
    {"Clear Supply Flags", nullptr, 99, kAlways},
    {"Clear Unbroken Intersection Flags", nullptr, 215, kAlways},
    {"Clear User Text Find Flag", nullptr, 92, kAlways},
    {"Close GDI Window", nullptr, 100, kAlways},
    {"Color Display Settings", nullptr, 15, kAlways},
    {"Combine Pipes", nullptr, 283, kAlways},
    {"Compare Two Models", nullptr, 414, kAlways},
    {"Connect Pipe Ends", nullptr, 160, kAlways},
    {"Convert All Arc Pipes To Polyline Pipes", nullptr, 126, kAlways},
    {"Convert Arc Pipe To Polyline Pipe", nullptr, 125, kAlways},
    {"Convert Color Legend To User Text", nullptr, 83, kAlways},
    {"Convert DXF Line To Pipe", nullptr, 240, kUkUs},
    {"Convert DXF Line To Pipe - Offset", nullptr, 241, kUkUs},
    {"Convert Service Lines To Customers", nullptr, 282, kAlways},
    {"Copy Customer", nullptr, 136, kAlways},
    {"Copy Customer & Service", nullptr, 396, kAlways},
    {"Copy Group", nullptr, 366, kAlways},
    {"Copy Pipe", nullptr, 287, kAlways},
    {"Copy Pipe - Offset", nullptr, 285, kUkUs},
    {"Copy Saved Views From Model", nullptr, 281, kAlways},
    {"Copy User Graphic Image", nullptr, 279, kAlways},
    {"Copy User Graphic Line", nullptr, 236, kAlways},
    {"Copy User Graphic Symbol", nullptr, 224, kAlways},
    {"Copy User Graphics From Model", nullptr, 413, kAlways},
    {"Copy User Table", nullptr, 333, kAlways},
    {"Copy User Text", nullptr, 11, kAlways},
    {"Copy User Text From Model", nullptr, 411, kAlways},
    {"Create Bill Of Materials", nullptr, 350, kBom},
    {"Create Branch Customer Tap", nullptr, 134, kAlways},
    {"Create Group", nullptr, 364, kAlways},
    {"Create Load Summary", nullptr, 355, kMethod104},
    {"Create Symbol Legend", nullptr, 356, kAlways},
    {"Create User Table", nullptr, 380, kAlways},
    {"Delete All Customers", nullptr, 171, kAlways},
    {"Delete All Marked Views", nullptr, 257, kAlways},
    {"Delete All User Graphics", nullptr, 412, kAlways},
    {"Delete All User Text", nullptr, 410, kAlways},
    {"Delete All Valve Nodes", nullptr, 148, kAlways},
    {"Delete Bill Of Materials Table", nullptr, 353, kBom},
    {"Delete Color Legend Text", nullptr, 82, kAlways},
    {"Delete Customer", nullptr, 54, kAlways},
    {"Delete Group", nullptr, 362, kAlways},
    {"Delete Marked View", nullptr, 256, kAlways},
    {"Delete Node", nullptr, 55, kAlways},
    {"Delete Pipe", nullptr, 7, kAlways},
    {"Delete Polyline Pipe Vertex", nullptr, 78, kAlways},
    {"Delete Saved View", nullptr, 118, kAlways},
    {"Delete Service Governor", "Delete Service Regulator", 254, kService},
    {"Delete Service Line Vertex", nullptr, 132, kAlways},
    {"Delete User Graphic Image", nullptr, 245, kAlways},
    {"Delete User Graphic Line", nullptr, 158, kAlways},
    {"Delete User Graphic Symbol", nullptr, 151, kAlways},
    {"Delete User Table", nullptr, 299, kAlways},
    {"Delete User Text", nullptr, 62, kAlways},
    {"Delete Valve Node", nullptr, 421, kAlways},
    {"Delete Zero Length Pipes", nullptr, 173, kAlways},
    {"Display Background Image", nullptr, 23, kAlways},
    {"Display Color Legend", nullptr, 0, kAlways},
    {"Display Crosshairs", nullptr, 32, kAlways},
    {"Display Customer Symbols", nullptr, 49, kAlways},
    {"Display Flow Arrows", nullptr, 24, kAlways},
    {"Display Isometric View", nullptr, 300, kAlways},
    {"Display Node Symbols", nullptr, 33, kAlways},
    {"Display Pipe Symbols", nullptr, 16, kAlways},
    {"Display Plan View", nullptr, 302, kAlways},
    {"Display Tool Palette", nullptr, 498, kAlways},
    {"Display User Graphics", nullptr, 154, kAlways},
    {"Display User Text", nullptr, 63, kAlways},
    {"Dissolve All Groups", nullptr, 336, kAlways},
    {"Dissolve Group", nullptr, 363, kAlways},
    {"DXF Layer Identification", nullptr, 243, kAlways},
    {"Edit Customer Data", nullptr, 70, kAlways},
    {"Edit Customer Data By Pipe Selection", nullptr, 201, kAlways},
    {"Edit Multiple Customers", nullptr, 87, kAlways},
    {"Edit Multiple Nodes", nullptr, 79, kAlways},
    {"Edit Multiple Pipes", nullptr, 72, kAlways},
    {"Edit Multiple User Graphic Images", nullptr, 392, kAlways},
    {"Edit Multiple User Graphic Lines", nullptr, 389, kAlways},
    {"Edit Multiple User Graphic Symbols", nullptr, 388, kAlways},
    {"Edit Multiple User Text", nullptr, 387, kAlways},
    {"Edit Node Data", nullptr, 9, kAlways},
    {"Edit Node External Load", nullptr, 77, kAlways},
    {"Edit Node External Load (Fixed)", nullptr, 225, kAlways},
    {"Edit Pipe Customer Count", nullptr, 76, kAlways},
    {"Edit Pipe Data", nullptr, 8, kAlways},
    {"Edit Polyline Pipe Vertex", nullptr, 277, kAlways},
    {"Edit User Graphic Image", nullptr, 246, kAlways},
    {"Edit User Graphic Line", nullptr, 157, kAlways},
    {"Edit User Graphic Symbol", nullptr, 153, kAlways},
    {"Edit User Table", nullptr, 359, kAlways},
    {"Edit User Text", nullptr, 65, kAlways},
    {"Export User Text", nullptr, 321, kAlways},
    {"Feature Snap", nullptr, 50, kAlways},
    {"Find Any Feature", nullptr, 191, kAlways},
    {"Find Customer", nullptr, 48, kAlways},
    {"Find Customer By Address", nullptr, 113, kAlways},
    {"Find Customer By Attribute", nullptr, 197, kAlways},
    {"Find Customer By Internal ID Number", nullptr, 112, kAlways},
    {"Find Customer By Link ID Number", nullptr, 146, kAlways},
    {"Find Customer By Record Number", nullptr, 213, kAlways},
    {"Find DXF Text", nullptr, 128, kAlways},
    {"Find Geographic Location", nullptr, 453, kAlways},
    {"Find Node", nullptr, 21, kAlways},
    {"Find Node By Name", nullptr, 198, kAlways},
    {"Find Node By Record Number", nullptr, 90, kAlways},
    {"Find Pipe", nullptr, 212, kAlways},
    {"Find Pipe By Address", nullptr, 195, kAlways},
    {"Find Pipe By Attribute", nullptr, 196, kAlways},
    {"Find Pipe By Internal ID Number", nullptr, 194, kAlways},
    {"Find Pipe By Link ID Number", nullptr, 193, kAlways},
    {"Find Pipe By Record Number", nullptr, 192, kAlways},
    {"Find User Text", nullptr, 91, kAlways},
    {"Flag Customer", nullptr, 338, kAlways},
    {"Flag Customers By Item Value", nullptr, 208, kAlways},
    {"Flag Customers - Invalid Link ID Numbers", nullptr, 271, kAlways},
    {"Flag Customers - Redundant Link ID Numbers", nullptr, 270, kAlways},
    {"Flag Customers - Unassigned", nullptr, 123, kAlways},
    {"Flag Node", nullptr, 337, kAlways},
    {"Flag Nodes By Item Value", nullptr, 206, kAlways},
    {"Flag Pipe", nullptr, 441, kAlways},
    {"Flag Pipes By Item Value", nullptr, 210, kAlways},
    {"Flag Supply Nodes", nullptr, 98, kAlways},
    {"Flag Unbroken Intersections", nullptr, 138, kAlways},
    {"Get Group ID", nullptr, 367, kAlways},
    {"Go To XY Location", nullptr, 38, kAlways},
    {"Highlight DXF Entity", nullptr, 242, kUkUs},
    {"Highlight Group", nullptr, 297, kAlways},
    {"Highlight Pipe", nullptr, 119, kAlways},
    {"Insert Compressor", nullptr, 175, kAlways},
    {"Insert Regulator", nullptr, 174, kAlways},
    {"Insert Valve", nullptr, 176, kAlways},
    {"Join Adjacent Pipes", nullptr, 17, kAlways},
    {"Mark Current View", nullptr, 255, kAlways},
    {"Match Customer Attribute Properties", nullptr, 268, kUkUs},
    {"Match Customer Graphic Properties", nullptr, 180, kAlways},
    {"Match Customer Hydraulic Properties", nullptr, 183, kAlways},
    {"Match Customer Properties (All)", nullptr, 205, kAlways},
    {"Match Node Graphic Properties", nullptr, 181, kAlways},
    {"Match Node Hydraulic Properties", nullptr, 184, kAlways},
    {"Match Node Properties (All)", nullptr, 204, kAlways},
    {"Match Pipe Attribute Properties", nullptr, 269, kUkUs},
    {"Match Pipe Facility", nullptr, 189, kAlways},
    {"Match Pipe Graphic Properties", nullptr, 182, kAlways},
    {"Match Pipe Hydraulic Properties", nullptr, 185, kAlways},
    {"Match Pipe Properties (All)", nullptr, 203, kAlways},
    {"Match User Graphic Line Properties", nullptr, 186, kAlways},
    {"Match User Graphic Symbol Properties", nullptr, 187, kAlways},
    {"Match User Text Properties", nullptr, 188, kAlways},
    {"Maximize GDI Window", nullptr, 47, kAlways},
    {"Measure Angle", nullptr, 219, kAlways},
    {"Measure Distance", nullptr, 20, kAlways},
    {"Measure X Distance", nullptr, 370, kAlways},
    {"Measure Y Distance", nullptr, 371, kAlways},
    {"Measure Z Distance", nullptr, 372, kAlways},
    {"Move Background Image", nullptr, 223, kAlways},
    {"Move Bill Of Materials Table", nullptr, 354, kBom},
    {"Move Branch Service Tap", nullptr, 135, kAlways},
    {"Move Color Legend Text", nullptr, 84, kAlways},
    {"Move Customer", nullptr, 67, kAlways},
    {"Move Customer - Reassign Main", nullptr, 275, kAlways},
    {"Move Customer Text", nullptr, 75, kAlways},
    {"Move Group", nullptr, 361, kAlways},
    {"Move Node", nullptr, 18, kAlways},
    {"Move Node Text", nullptr, 80, kAlways},
    {"Move Node Text - Multiple", nullptr, 385, kAlways},
    {"Move Pipe", nullptr, 286, kAlways},
    {"Move Pipe End", nullptr, 68, kAlways},
    {"Move Pipe Text", nullptr, 81, kAlways},
    {"Move Pipe Text - Multiple", nullptr, 384, kAlways},
    {"Move Polyline Pipe Vertex", nullptr, 73, kAlways},
    {"Move Service Line Vertex", nullptr, 131, kAlways},
    {"Move Service Tap", nullptr, 133, kAlways},
    {"Move User Graphic Image", nullptr, 247, kAlways},
    {"Move User Graphic Line", nullptr, 235, kAlways},
    {"Move User Graphic Line End", nullptr, 159, kAlways},
    {"Move User Graphic Symbol", nullptr, 152, kAlways},
    {"Move User Table", nullptr, 383, kAlways},
    {"Move User Text", nullptr, 66, kAlways},
    {"Multiply Customer Loads", nullptr, 89, kAlways},
    {"Multiply Node Loads", nullptr, 108, kAlways},
    {"Pan GDI Image", nullptr, 26, kAlways},
    {"Plot GDI Image", nullptr, 12, kAlways},
    {"Project Coordinates", nullptr, 322, kAlways},
    {"Purge Customers", nullptr, 93, kAlways},
    {"Purge User Text", nullptr, 221, kAlways},
    {"Quick Size", nullptr, 293, kAlways},
    {"Quick Solve", nullptr, 288, kAlways},
    {"Quick Text", nullptr, 306, kAlways},
    {"Quick Trace", nullptr, 305, kAlways},
    {"Reassign Customer Supply Main", nullptr, 44, kAlways},
    {"Reassign Customer Supply Main Numbers", nullptr, 122, kAlways},
    {"Redo (Restore Last Undo)", nullptr, 35, kAlways},
    {"Reduce Nodes", nullptr, 177, kAlways},
    {"Regenerate Model Data", nullptr, 28, kAlways},
    {"Remove Feature From Group", nullptr, 369, kAlways},
    {"Remove Fittings", nullptr, 382, kAlways},
    {"Renumber Nodes", nullptr, 424, kAlways},
    {"Repaint GDI Image", nullptr, 6, kAlways},
    {"Report Customers With Invalid Coordinates", nullptr, 110, kAlways},
    {"Reset Customer Symbol Colors", nullptr, 164, kAlways},
    {"Reset Feature Colors", nullptr, 163, kAlways},
    {"Reset Node Symbol Colors", nullptr, 165, kAlways},
    {"Reset Pipe Colors", nullptr, 166, kAlways},
    {"Reset Tool Palette", nullptr, 36, kAlways},
    {"Resize GDI Window", nullptr, 56, kAlways},
    {"Save Current View", nullptr, 117, kAlways},
    {"Save Feature Colors", nullptr, 179, kAlways},
    {"Scale Background Image", nullptr, 222, kAlways},
    {"Segment Pipe", nullptr, 262, kAlways},
    {"Set Flat Isometric Coordinates", nullptr, 376, kAlways},
    {"Set Intersection Flag", nullptr, 218, kAlways},
    {"Set Orthogonal Coordinates", nullptr, 258, kAlways},
    {"Set Orthogonal Coordinates - Plus", nullptr, 259, kAlways},
    {"Set Pipe Attribute Marker", nullptr, 266, kUkUs},
    {"Set Service Attribute Marker", nullptr, 263, kUkUs},
    {"Set Service Governor Location", "Set Service Regulator Location", 252, kService},
    {"Set User Graphic Line Size (All)", nullptr, 332, kAlways},
    {"Set User Graphic Symbol Size (All)", nullptr, 331, kAlways},
    {"Set User Text Size (All)", nullptr, 330, kAlways},
    {"Set Valve Node", nullptr, 422, kAlways},
    {"Shift Model Coordinates", nullptr, 149, kAlways},
    {"Show Route Profile", nullptr, 107, kAlways},
    {"Snap Grid Intersections", nullptr, 304, kAlways},
    {"Snap Loose Pipe Ends", nullptr, 161, kAlways},
    {"Solve Model", nullptr, 58, kAlways},
    {"Straighten Polyline Pipe", nullptr, 226, kAlways},
    {"Swap Pipe Ends", nullptr, 86, kAlways},
    {"Tap Pipe", nullptr, 2, kAlways},
    {"Text Display Settings", nullptr, 10, kAlways},
    {"Trace", nullptr, 34, kAlways},
    {"Trace & Update Data", nullptr, 127, kAlways},
    {"Turn Background Image Display Off", nullptr, 309, kAlways},
    {"Turn Change Log Off", nullptr, 402, kAlways},
    {"Turn Change Log On", nullptr, 401, kAlways},
    {"Turn Digitizing Tablet On/Off", nullptr, 96, kAlways},
    {"Turn DXF Layer Off", nullptr, 190, kAlways},
    {"Undo Last Change", nullptr, 220, kAlways},
    {"Unhighlight Group", nullptr, 298, kAlways},
    {"Unset Intersection Flag", nullptr, 216, kAlways},
    {"Unset Pipe Attribute Marker", nullptr, 267, kUkUs},
    {"Unset Service Attribute Marker", nullptr, 264, kUkUs},
    {"Unset Valve Node", nullptr, 423, kAlways},
    {"Update Pipe Customer Count", nullptr, 129, kAlways},
    {"View Change Log", nullptr, 404, kAlways},
    {"View CSV Table", nullptr, 233, kAlways},
    {"View Load Summary", nullptr, 358, kMethod104},
    {"View Trace Results", nullptr, 39, kAlways},
    {"Zoom To Fit", nullptr, 5, kAlways},
    {"Zoom In", nullptr, 3, kAlways},
    {"Zoom Model", nullptr, 121, kAlways},
    {"Zoom Next", nullptr, 27, kAlways},
    {"Zoom Out", nullptr, 4, kAlways},
    {"Zoom Previous", nullptr, 60, kAlways},
    {"Zoom To Saved View", nullptr, 140, kAlways},
    {"Zoom By Scale Factor", nullptr, 25, kAlways},
    {"Zoom Window", nullptr, 43, kAlways},
    {"Zoom World", nullptr, 451, kAlways},
};

// The service entries: only under design methods 100 to 102 with the
// customer attribute file's connection status on; its type picks the word.
const char* service_caption(const Place& p, int16_t method) {
  if (method < 100 || method > 102 || nv::data::att_link_on(0) == 0) return nullptr;
  if (nv::data::att_file_type(0) == 7) return p.caption;
  if (nv::data::att_file_type(0) == 9) return p.regulator_caption;
  return nullptr;
}

// The caption the entry shows now, or none while it is not offered.
const char* caption_now(const Place& p, int16_t m) {
  switch (p.when) {
    case kAlways:
      return p.caption;
    case kMethod104:
      return m == 104 ? p.caption : nullptr;
    case kUkUs:
      return m == 100 || m == 102 ? p.caption : nullptr;
    case kBom:
      return m == 100 || m == 102 || m == 104 ? p.caption : nullptr;
    case kService:
      return service_caption(p, m);
  }
  return nullptr;
}

// Upper case without blanks, as typed keywords are compared.
std::string squeezed(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out += c;
  return nv::platform::ascii_upper(out);
}

}  // namespace

void Fill_Cmd_List(nv::lists::ListControl& list) {
  list.clear();
  const int16_t m = nv::shell::model_values().Design_Method;
  for (const Place& p : kPlaces)
    if (const char* caption = caption_now(p, m)) list.add_item(caption, p.number);
}

std::vector<std::string> Cmd_List_Captions() {
  std::vector<std::string> out;
  const int16_t m = nv::shell::model_values().Design_Method;
  for (const Place& p : kPlaces)
    if (const char* caption = caption_now(p, m)) out.emplace_back(caption);
  return out;
}

int16_t Find_Cmd_List_Caption(const std::string& typed) {
  const std::string key = squeezed(typed);
  if (key.empty()) return -1;
  // A caption the list leaves out under this design method or attribute
  // table still names its command: the router then says why it cannot run,
  // where a beep alone would leave the user guessing.
  for (const Place& p : kPlaces)
    for (const char* caption : {p.caption, p.regulator_caption})
      if (caption && squeezed(caption) == key) return p.number;
  return -1;
}

std::string Toggle_Status_Text(int16_t command) {
  struct Toggle {
    int16_t command;
    const char* prefix;
    int16_t setting;  // -1 the tablet
  };
  static constexpr Toggle kToggles[] = {
      {0, " The Color Legend Display Is ", 22},
      {16, " The Pipe Symbol Display Is ", 8},
      {23, " The Background Image Display Is ", 27},
      {24, " The Flow Arrow Display Is ", 4},
      {33, " The Node Symbol Display Is ", 109},
      {49, " The Customer Symbol Display Is ", 32},
      {50, " Feature Snap Is ", 7},
      {51, " Feature Snap Is ", 7},
      {63, " The User Text Display Is ", 28},
      {96, " The Digitizing Tablet Is ", -1},
      {154, " The User Graphics Display Is ", 33},
  };
  for (const Toggle& t : kToggles) {
    if (t.command != command) continue;
    const double v = t.setting < 0 ? editor_seams().Tablet_On : Get_View_Setting(t.setting);
    return std::string(t.prefix) + (v != 0 ? "On" : "Off");
  }
  return {};
}

void Show_Toggle_Status(int16_t command) {
  if (GDI* g = gdi())
    if (g->PNL0) g->PNL0->setText(QString::fromLatin1(Toggle_Status_Text(command)));
}

}  // namespace nv::editor
